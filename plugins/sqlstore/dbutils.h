#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QHash>

class QSqlDatabase;

// Connections of the five files, generic SQL, clean-up and the one-time data
// fixes that connectDb runs.
class DbUtils : public virtual AbstractDbAccess, public AbstractDbUtil
{
public:
    QString selectQuery(const QString& sql, QString& rows, const QString& connection) override;
    QString execQuery(const QString& sql, const QString& connection) override;
    int deleteQuery(const QString& table, const QString& connection, const QString& where) override;
    int connectDb(const QString& dbPath) override;
    bool checkConnection(const QString& connection) override;
    int disconnectDb() override;
    QStringList getTables(const QString& connection) override;
    void compressDB(const QString& filePath) override;
    void compressAllDB(const QString& dbPath) override;
    void clearOldData() override;
    bool clearCommands(const QList<int>& keepTypes) override;
    int tableExists(const QString& table, const QString& connection) override;
    int tableSqlContains(const QString& table, const QString& text, const QString& connection) override;
    int execBaseQuery(const QString& sql) override;
    int columnExists(const QString& table, const QString& column) override;
    bool setBusyTimeout(const QString& connection, int ms) override;
    bool canWrite(const QString& connection) override;

    // One-time data fixes (dbutilsfixes.cpp).
    void runOneTimeFunctions();
    bool isOneTimeFunctionDone(const QString& name);
    void saveOneTimeFunctionResult(const QString& name, bool ok, const QString& result);
    void transferAcceptedBill();
    void fixBugTransferAcceptedBills();
    void fixBug2200();
    void transferEncashmentNotes();
    void transferToService();
    void fixNegativeCountInBoxState();

private:
    // One write probe that changes nothing; the SQLite code of its refusal
    // (0 when it took the write, -1 when the connection is not open).
    int probeWrite(const QString& connection);
    // What a connection needs beyond its options, each time it is opened.
    void setUpOpened(const QString& connection);

    QHash<QString, int> m_busyTimeouts;   // set by setBusyTimeout, kept over a new opening

    // The payment store's registration of note kinds and boxes, as far as the
    // accepted-bill migration needs it.
    void registerMigrationNoteKind(double nominal, bool coin, int currency);
    void registerMigrationBox(int boxId, int target, int boxType);

    // Runs one fix: skipped when recorded, else inside one BEGIN IMMEDIATE
    // transaction together with its record, so that two programs connecting
    // at once cannot both run it.
    template <typename Work>
    void runOnce(const QString& name, Work work);
};

namespace SqlStore {
// The value as XML attribute text: & < > " and line breaks escaped.
QString xmlAttributeText(const QString& value);
}

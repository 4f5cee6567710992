#pragma once

#include "eventcodes.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QThread;

// The updater's own access to the kiosk's databases: its commands in the
// command queue, its hwstatus row, its events and the catalogue's ids.
//
// The service's main thread and the program controller's thread call it as
// well as the worker that made it; Qt lets a connection serve only the thread
// that opened it, so every calling thread gets a connection set of its own,
// opened on first use under the same files.
class DBManager : public QObject
{
    Q_OBJECT
public:
    explicit DBManager(const QString& dbPath, QObject* parent = nullptr);
    ~DBManager() override;

    bool connectDatabases();
    bool isConnected() const;
    void closeDatabases();

    QString addCommand(const QString& params, const QString& type, const QString& runOrder, const QString& whom);
    bool isCommandDone(const QString& id);
    QString getUpdateFilesCommand();
    QString getCheckUpdateManualCommand();
    QString getLoadFilesManualCommand();
    void getRestoreFilesCommand(QString& id, QDateTime& date);
    void getSendFilesStep1Command(QString& id, QString& params);
    void getSendFilesStep2Command(QString& id, QString& params);
    void getGetFilesCommand(QString& id, QString& params);
    void setCommandStatus(const QString& id, int status, const QString& report);
    // The row's sender ("who"); empty when there is no such row.
    QString commandSender(const QString& id);
    // The row's type; empty when there is no such row.
    QString commandType(const QString& id);
    // The row's status, 0 when there is no such row.
    int commandStatus(const QString& id);
    // New rows for the updater of none of the given types.
    QStringList newCommandsNotOf(const QStringList& types);
    // A program command the updater queued for procwarden, as the start
    // found it.
    struct ProgramCommand
    {
        QString type;
        QString params;
    };
    // Withdraws the program, service and stop-all commands an updater that
    // died left for procwarden: those not yet taken, and those taken and
    // never finished (procwarden would take them again), get their own
    // status with the report. With afterRow >= 0, carriedOut gets the
    // commands of rows after it that procwarden took or carried out.
    // Returns the count withdrawn while still new.
    int withdrawProgramCommands(const QString& report, qint64 afterRow, QList<ProgramCommand>* carriedOut);
    // The queue's last row number, 0 for an empty queue, -1 on a failure.
    qint64 lastCommandRow();
    QString addUpdateCompleteCommand(const QString& report);
    QString addNeedRebootCommand();
    QStringList providerAndGroupIds();

    // The events table's data text of (id, value) pairs; null below two
    // strings. A last id without value is left out.
    static QString eventData(const QStringList& params);

    // Whether the file is an SQLite database.
    static bool isDatabaseFile(const QString& path);
    // Writes a copy of a database for a package that leaves the kiosk: one
    // consistent file (a journal's or WAL's content included) in which the
    // collectors' passwords are blank and the commands' parameters hold no
    // secret setting's value. The source is only read.
    static bool writePackageCopy(const QString& source, const QString& target, QString* error);

    QString eventConnectionName() const { return m_eventName; }
    QString commandConnectionName() const { return m_commandName; }
    QString staticConnectionName() const { return m_staticName; }
    bool noInfo() const { return m_noInfo; }

public slots:
    bool addEvent(EventCodes code, QStringList params);
    void setHWStatus(QString state, bool ready, QString description);

private:
    enum Role { EventRole, CommandRole, StaticRole };
    static bool maskCommandSecrets(QSqlDatabase& db, QString* failure);
    // The calling thread's connection of that role; invalid when not connected.
    QSqlDatabase database(Role role);
    bool openConnection(const QString& name, const QString& file);
    void logTables(const QString& connectionName);
    QString newCommandQuery(const QString& type);
    // The first column of a one-row statement on a command id; invalid when none.
    QVariant commandValue(const char* statement, const QString& id);
    void retakeQuery(const QString& type, QString& id, QString& params);
    QString insertCommand(const QString& params, const QString& type, const QString& runOrder,
                          const QString& whom, const QString& report);

    QString m_dbPath;
    QString m_eventName;
    QString m_eventFile;
    QString m_commandName;
    QString m_commandFile;
    QString m_staticName;
    QString m_staticFile;
    bool m_connected = false;
    bool m_noInfo = false;
    QThread* m_ownerThread = nullptr;   // the thread of the named connections

    QMutex m_namesLock;
    QSet<QString> m_threadNames;   // connections opened for other threads
    QSet<QString> m_closed;        // connection names closed by closeDatabases
};

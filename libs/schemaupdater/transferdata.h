#pragma once

#include <common/ccmsgtype.h>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QFile;

struct RegulationTarget
{
    QString newDBName;
    QString newDBVersion;
    QString newTableName;
    QString prev;
    QString select;
    QString post;
};

struct RegulationTable
{
    QString name;
    QList<RegulationTarget> targets;
};

struct RegulationFrom
{
    QString version;
    QList<RegulationTable> tables;
};

struct RegulationDb
{
    QString name;
    QList<RegulationFrom> froms;
};

struct TransferField
{
    QString name;
    QString value; // Base64 text while read from the transfer file
};

struct TransferRow
{
    QString hash;
    QList<TransferField> fields;
};

struct TransferTable
{
    QString name;
    QList<TransferRow> rows;
};

struct TransferDb
{
    QString name;
    QString version;
    QList<TransferTable> tables;
};

// Keeps the rows the transfer regulations name across a schema update or a
// rebuild: backupDataBases() writes them to the transfer file and puts a zip
// copy beside each database file; restoreDataBases() puts them back.
class TransferData : public QObject
{
    Q_OBJECT
public:
    explicit TransferData(QObject* parent = nullptr);
    ~TransferData() override;

    void setRegulationsFile(const QString& path);
    QString regulationsFile() const { return m_regulationsFile; }
    void setTransferFile(const QString& path);
    QString transferFile() const { return m_transferFile; }

    // 1 read, 0 no file ("NA"), -1 not open, -2 no readable version.
    int readDbVersion(const QString& path, QString& version);
    static int compareVersions(const QString& first, const QString& second);

    bool parseRegulations();
    const QList<RegulationDb>& regulations() const { return m_regulations; }

    // The transfer file's records with every row whose hash holds.
    QList<TransferDb> readDataTransferFile();
    static QString rowHash(const QList<TransferField>& fields);

    // Files of the last backupDataBases() whose rows were all read and whose
    // zip copy was written: only these may be deleted and rebuilt.
    QStringList savedFiles() const { return m_savedFiles; }
    qint64 lastZipMilliseconds() const { return m_zipMs; }

    // Zips one database file into folder (its own folder when empty) as
    // "<base name>_<yyyyMMdd>[_n].zip", owner-only; answers the archive path,
    // empty when it could not be written.
    QString zipDatabase(const QString& path, const QString& folder = QString());

    // Renames the transfer file with today's date so that no later run
    // restores it again; answers the new path, empty when there was none.
    QString keepDataTransferFile();

public slots:
    bool backupDataBases(const QStringList& fullBasesName);
    // True when every record and row of the transfer file was restored.
    // The transfer file itself is left to removeDataTransferFile() or
    // keepDataTransferFile().
    bool restoreDataBases(const QStringList& fullBasesName);
    void removeDataTransferFile();
    bool dataTransferFileExist() const;

signals:
    void writeToLog(QString error, CcMsgType type);
    void writeToLog(QString error);
    void logToSplash(QString text);
    void addEvent(qlonglong eventCode, QString data);

private:
    struct BackupTable;
    struct BackupDb;
    class Restorer;

    void log(const QString& text, CcMsgType type);
    void backupDataBase(const QString& path);
    bool backupTables(const QString& path, const QString& version, const RegulationDb& regulation);
    void mergeBackup(const RegulationTarget& target, BackupTable&& table);
    void spill(BackupTable& table);
    QSet<QString> allowedTables(const QString& dbName, const QString& version) const;

    QList<RegulationDb> m_regulations;
    QList<BackupDb>* m_backups;
    QString m_regulationsFile;
    QString m_transferFile;
    QStringList m_savedFiles;
    qint64 m_zipMs = 0;
    // The rows read by a backup, while it runs; none when it could not be made.
    QFile* m_spool = nullptr;
    // Set when the spool could not take more rows: they stay in memory.
    bool m_spoolFull = false;
};

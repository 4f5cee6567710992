#pragma once

#include <common/ccmsgtype.h>
#include <schemaupdater/stepfromfile.h>
#include <schemaupdater/transferdata.h>

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>

class QSqlDatabase;

struct EventItem
{
    qint32 code = 0;
    QString data;
    QDateTime time; // UTC
};

// Brings every database file to the newest version of the embedded scripts,
// saving the regulated rows around the update and rebuilding files over the
// size limit. Each script runs in one transaction: a failed step rolls the
// script back, stops that database's chain and makes the run false.
class SchemaUpdater : public QObject
{
    Q_OBJECT
public:
    explicit SchemaUpdater(QObject* parent = nullptr);
    ~SchemaUpdater() override;

    bool initialize(const QString& dbPath, const QString& scriptRoot, const QString& backupPath);
    bool haveNewVersion();
    // The database files of the scripts that are not in the folder.
    QStringList missingDatabases() const;
    // Makes only the missing files, from their scripts; the others are left
    // as they are (another program may be working on them).
    bool createMissingDatabases();
    // A non-empty scriptRoot replaces the one given to initialize().
    bool updateDatabases(const QString& scriptRoot = QString());
    // VACUUMs the database files: every file with full, else those with free pages.
    bool compress(bool full);
    QString lastTextError() const;
    QString dbPath() const;
    QString scriptRoot() const { return m_scriptRoot; }

    TransferData* transferData() { return &m_transferData; }
    // Events collected by the last run (written to info.dat at its end).
    QList<EventItem> lastRunEvents() const { return m_lastRunEvents; }

    // Whether a file over the size limit is backed up and made anew (the
    // default, procwarden's start). A tool run for a settings change leaves
    // it as it is and only names it (oversizeFiles).
    void setRebuildOversize(bool rebuild) { m_rebuildOversize = rebuild; }
    // The database files of the folder over the size limit.
    QStringList oversizeFiles() const;

public slots:
    void addEventToQueue(qlonglong code, QString data);
    qint32 addEventToDB(const EventItem& item);

signals:
    void writeToLog(QString text, CcMsgType type);
    void logToSplash(QString text);

private:
    enum class ScriptResult { Applied, Failed };

    QString scriptFolder() const;
    QList<ScriptFile> scripts() const;
    static QStringList scriptDatabases(const QList<ScriptFile>& scripts);
    QStringList databaseFiles(const QString& path) const;
    QString relocateSingleFile();
    bool needsUpdate(const QString& file, const QList<ScriptFile>& scripts);
    bool needsRebuild(const QString& file, const QList<ScriptFile>& scripts);
    // Whether the file is over the size limit and such files are rebuilt.
    bool rebuildsOversize(const QFileInfo& info) const;
    bool updateDatabase(const QString& name, const QList<ScriptFile>& scripts);
    ScriptResult applyScript(const ScriptFile& script);
    bool runStep(QSqlDatabase& db, const QString& dbName, const QString& sql, QString& error);
    bool runComplexStep(QSqlDatabase& scriptDb, const QString& scriptDbName, const ComplexStep& step, QString& error);
    void writeEvents();
    void storeDbPath(const QString& path);
    void fail(const QString& error);
    QString scriptEventData(const ScriptFile& script) const;

    QString m_dbPath;
    QString m_scriptRoot;
    QString m_backupPath;
    TransferData m_transferData;
    QList<EventItem> m_eventQueue;
    QList<EventItem> m_lastRunEvents;
    QString m_lastError;
    bool m_rebuildOversize = true;
};

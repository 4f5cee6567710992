#pragma once

#include "authinfo.h"
#include "eventcodes.h"
#include "mirrorpair.h"

#include <translator/translator.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class DBManager;
class FileInfoParser;
class LoadManager;
class ProgramController;

// The update engine: one object per run of the updater's worker thread, which
// drives it through its slots and hears back through its signals.
class UpdateManager : public QObject
{
    Q_OBJECT
public:
    explicit UpdateManager(QObject* parent = nullptr);
    ~UpdateManager() override;

    // The url with the pair's one form (matched without case) replaced by the
    // other as stored: first wins when both occur; a pair with an empty side
    // changes nothing.
    static QString applyMirror(const MirrorPair& pair, const QString& url);
    // The url through the first mirror pair that changes it beyond letter
    // case; unchanged when none does.
    QString mirrorUrl(const QString& url) const;
    // "512.00 bytes", "1.50 Kb", "5.00 Mb".
    static QString sizeToText(qint64 bytes);
    // The run logs' folder: the logs folder with "updater" appended.
    static QString updaterLogDir();

    DBManager* dbManager() const { return m_dbManager; }
    ProgramController* programController() const { return m_programController; }
    int workState() const { return m_workState; }
    QString logFileName() const { return m_logFileName; }
    QString logStamp() const { return m_logStamp; }
    const MirrorList& mirrors() const { return *m_mirrors; }
    AuthInfo downloadAuth() const { return m_downloadAuth; }
    AuthInfo uploadAuth() const { return m_uploadAuth; }

signals:
    void loadInfoComplite(int totalFiles, int countFiles, qint64 sizeFiles);
    void loadFilesComplite(bool canUpdate, int countLoadedFiles, int countNoLoadedFiles, QStringList stoppedProcess);
    void updateFilesComplite(QString report);
    void myCurrentWork(QString text);
    void progressDownloadFile(int id, QString fileName, qint64 done, qint64 total);
    void restoreComplite(bool restored, int countRestoredFiles);
    void uploadingComplite(bool haveError, QStringList files, QString errorMsg);
    void setHWStatus(QString state, bool ready, QString description);

public slots:
    void writeToLog(QString text);
    void startRestore(QDateTime date);

private slots:
    void programQueuedEmpty();
    void prepareToReboot();

private:
    void storeSettingsDefaults();
    void openNewLog();
    void removeOldLogs();
    // The copy of the updater kept for the program that finishes an update
    // after a reboot; filled with the locked-file handling.
    void copyToForUpdate();

    Translator m_translator;
    LoadManager* m_loadManager = nullptr;
    FileInfoParser* m_parser = nullptr;
    ProgramController* m_programController = nullptr;
    MirrorList m_ownMirrors;
    MirrorList* m_mirrors = &m_ownMirrors;
    QString m_logFileName;
    QString m_logStamp;
    AuthInfo m_downloadAuth;
    AuthInfo m_uploadAuth;
    DBManager* m_dbManager = nullptr;
    int m_workState = 0;
};

#pragma once

#include "applyrecord.h"
#include "authinfo.h"
#include "dbmanager.h"
#include "descriptionentry.h"
#include "eventcodes.h"
#include "mirrorpair.h"
#include "queuefile.h"
#include "filegroup.h"
#include "filereplacer.h"
#include "programfiles.h"

#include <translator/translator.h>

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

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
    QList<DescriptionEntry*> descriptions() const { return m_descriptions; }
    const FileQueue& files() const;
    QList<int> updateGroups() const { return m_updateGroups; }
    const GroupTable& groups() const;
    // The groups whose files may be put in place when the given ones failed:
    // a failed group blocks its ancestors and the descendants met after them.
    QList<int> groupsToUpdate(const QList<int>& failedGroups) const;
    static QString descriptionFolder();
    // The general description's file name: the setting, update.xml when it
    // is empty.
    static QString descriptionName();

    // Time-outs of one download; a test may shorten them.
    int descriptionTimeoutMs = 300000;
    int minDownloadTimeoutMs = 240000;
    int maxDownloadTimeoutMs = 3600000;
    // Declared size plus a minute, in ms, within the two bounds.
    int downloadTimeout(qint64 size) const;
    QList<QPair<int, int>> loadedFiles() const { return m_loadedFiles; }
    QString updateReport() const { return m_updateReport; }
    // Whether the engine finishes a restore a crash cut short (from its start
    // until the restore's end is told).
    bool resumesRestore() const
    {
        return (m_workState == 9 || m_workState == 11) && m_record.kind == ApplyRecord::Kind::Restore;
    }
    // Why the last restore put nothing back; empty when it did.
    QString restoreError() const { return m_restoreError; }
    // The file of the update's backup folder for this run.
    QString backupFolder() const;
    // The folder the updater's copy for after a reboot lies in, and its
    // marker.
    static QString forUpdateFolder();
    static QString rebootMarker();
    // The GUI folder (programms 1 made absolute, else the application root).
    static QString guiFolder();
    // A whole backup copy of target at names.first and, withInfo, its info
    // file at names.second: made under another name and renamed when whole,
    // so that a kill leaves nothing cut short among the backups. False with
    // error set.
    static bool writeBackup(const QString& target, const QPair<QString, QString>& names, bool withInfo, QString* error);
    // The info file beside a backup copy, and the permissions its file had
    // when it was backed up (the copy's own where the info keeps none).
    static QString backupInfoFile(const QString& copy);
    static QFileDevice::Permissions backupPermissions(const QString& copy);
    // Removes what a kill left of backup copies not yet whole (the engine's
    // start does it).
    static void removeUnfinishedBackups();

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
    void loadInfo();
    void loadFiles();
    void writeToLog(QString text);
    void updateFiles();
    void startRestore(QDateTime date);
    // Sends the files to the update server or by e-mail; the end comes as
    // uploadingComplite. Always true.
    bool uploadFile(QStringList fileNames, QString message);

private slots:
    void uploadNextFile(QString prevErrorMessage = QString());
    void uploadingFileComplite(int fileNumber, bool haveError, QString errorMsg);
    void loadingFileComplite(int fileNumber, bool haveError, QString errorStr);
    void programQueuedEmpty();
    void prepareToReboot();

private:
    void storeSettingsDefaults();
    void openNewLog();
    void removeOldLogs();
    // The copy of the updater and its libraries kept for after a reboot.
    void copyToForUpdate();
    void copyIntoForUpdate(const QString& source, const QString& folder);
    // Whether the file belongs to a group this update may replace.
    bool takesPart(const QueueFile& file) const;
    // Whether the update puts the file in place: loaded (or, after the copy,
    // moved), of a group that takes part, and not its target's bytes already.
    bool replaces(const QueueFile& file, bool afterCopy = false) const;
    // The loaded files of the groups that take part whose targets lack their
    // bytes; the others are noted as in place.
    QList<int> toReplace();
    // Takes the entries the updater refuses out of the queue, each told once
    // by an event; their groups count as failed.
    void dropRefused();
    // One update log line for each program the controller stopped or started.
    void logProgramEvent(EventCodes code, const QStringList& params);
    // One update log line on what the start found of a copy cut short and
    // did with it.
    void logRecovery(FileReplacer::Recovery recovery, int files);
    // A start after a crash: tells in one line what a cut update or restore
    // had done and what the replacement's recovery did, then starts the
    // programs its start phase was to start.
    void resumeCutRun(const ApplyRecord& cut, FileReplacer::Recovery recovery,
                      const QList<DBManager::ProgramCommand>& carriedOut);
    static int filesInPlace(const ApplyRecord& record);
    // The restore items of a cut restore's record; why they cannot be put
    // back (a backup copy gone), or empty.
    QString restoreItemsOf(const ApplyRecord& cut);
    // Puts a cut restore's files back from its backup copies; what keeps it
    // from that, or empty.
    QString finishCutRestore(const ApplyRecord& cut);
    // Adds to the start phase what the stops procwarden carried out for the
    // run that died took down.
    void startAgainWhatWasCarriedOut(const ApplyRecord& cut, const QList<DBManager::ProgramCommand>& carriedOut);
    // The run's record at the phase it enters.
    void saveRecord(ApplyRecord::Phase phase);
    // The described programs a file names; ids the description lacks are skipped.
    QList<ProgramFiles> programsOf(const QueueFile& file) const;
    // What the description asks to do with each program after every update,
    // appended to the run's record.
    void recordAfterUpdatePrograms();
    void backupFiles();
    // Takes back the backups of a run that replaced nothing: a backup of a
    // file still in place is no backup, and the disk gets its room again.
    void discardBackups();
    // Whether what the backup and the copy write fits beside what is
    // downloaded already, every disk keeping its reserve: empty when it
    // does, else the line of the first file that does not fit, with its url.
    QString roomForUpdate(QString* url) const;
    // The backup copy's and info file's names for a target: the first counter
    // mark whose two names are both free in the folder.
    QPair<QString, QString> backupNames(const QString& folder, const QString& target) const;
    void programsBeforeUpdate();
    void copyNewFiles();
    void programsAfterUpdate();
    void cleanUpdateFolder();
    // Work states 9 to 12: the restore by date.
    void restoreFilesToDate();
    // The files the restore puts back and the programs of those files, read
    // from the backup folders before anything is stopped.
    void planRestore();
    void loadNextDescription(bool failed);
    void descriptionLoaded(bool failed);
    void endOfCheck();
    void endOfCycle();
    void fileCompleted(QueueFile& file, bool haveError, const QString& errorStr);
    void partCompleted(QueueFile& file, bool haveError, const QString& errorStr);
    // A file its disk has no room for: told once, left for the next check.
    void outOfSpace(QueueFile& file, const QString& why);
    void abandonParts(QueueFile& file);
    // Duplicates, progress and their log lines after any update-file completion.
    void completionTail(const QueueFile& file, bool haveError, const QString& errorStr);
    void downloadFailed(const QString& error);
    // True when the loader is busy with an upload: the step is tried again
    // once it is free, told once in the log.
    bool waitForLoader(void (UpdateManager::*step)());
    QStringList processesToStop(const QList<int>& programIds);
    void descriptionTry();
    // Marks the try of the current entry failed with that error.
    void descriptionFailed(const QString& error);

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
    QList<DescriptionEntry*> m_descriptions;
    DescriptionEntry* m_generalEntry = nullptr;
    FileQueue* m_files = nullptr;
    GroupTable* m_groups = nullptr;
    ProgramTable* m_programs = nullptr;
    QDateTime m_descriptionDate;
    QList<QPair<int, int>> m_loadedFiles;
    QList<int> m_updateGroups;
    // Groups that held a refused entry, and the loaded files whose targets
    // already have their bytes.
    QList<int> m_refusedGroups;
    QSet<int> m_inPlace;
    QString m_lastUrl;
    int m_currentDescription = -1;
    int m_currentPartId = 0;
    int m_needLoadCount = 0;
    int m_loadedCount = 0;
    qint64 m_loadedBytes = 0;
    qint64 m_bytesToLoad = 0;   // the cycle's bytes, for the progress figure
    QString m_updateReport;
    // Backups of this run: target -> backup copy.
    QMap<QString, QString> m_backups;
    // The entries of this run in its backup folder's list of programs.
    int m_notedPrograms = 0;
    QDateTime m_restoreDate;
    int m_restoredCount = 0;
    // Why the restore under way did not put its files back; empty while it did.
    QString m_restoreError;
    QList<FileReplacer::Item> m_restoreItems;
    QList<ProgramFiles> m_restorePrograms;
    // The update or restore under way, as a start after a crash finds it.
    ApplyRecord m_record;

    enum UploadState { usWaiting = 0, usSending = 2, usSent = 3, usFailed = 4 };
    struct UploadEntry
    {
        QString fileName;
        int state = usWaiting;
        int number = 0;
    };
    // The kiosk tag ("dealer D point P user U") and the upload prefix.
    static QString kioskTag();
    static QString uploadPrefix();
    void sendUploadEmail();
    QList<UploadEntry> m_uploadList;
    QString m_uploadText;
    // A transfer of the request under way; completions of a replaced
    // request's transfer are dropped.
    bool m_uploadInFlight = false;
    int m_staleUploads = 0;
    int m_uploadGeneration = 0;
    // A download step waits for the loader.
    bool m_waitingForLoader = false;
    bool m_toldLoaderWait = false;
};

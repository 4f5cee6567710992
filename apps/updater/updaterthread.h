#pragma once

#include "uploadpackage.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class DBManager;
class Parser;
class UpdateManager;

// The updater's worker: once a second it takes the commands addressed to
// "updater" from the command queue, starts their runs through the update
// engine and, when the period has passed, a timed update check.
class UpdaterThread : public QThread
{
    Q_OBJECT
public:
    explicit UpdaterThread(QObject* parent = nullptr);
    ~UpdaterThread() override;

    void setStarted();
    void setStopped();
    int updatePeriod() const;

    // The only sender whose commands the updater serves.
    static const char* const AllowedSender;
    // The file that keeps the ids of the rows a run took until their end.
    static QString takenRowsFile();
    // "<report><param name='updater_version'>...</param>...</report>" of
    // (name, value) pairs, values escaped.
    static QString report(const QList<QPair<QString, QString>>& params);

public slots:
    void startUpdate();
    void startManualUpdate();
    void loadInfoComplite(int totalFiles, int countFiles, qint64 sizeFiles);
    void loadFilesComplite(bool canUpdate, int countLoadedFiles, int countNoLoadedFiles, QStringList stoppedProcess);
    void updateFilesComplite(QString report);
    void startRestore();
    void restoreFilesComplite(bool restored, int countRestoredFiles);
    void startPrepareFiles(QString params);
    void startUploadFiles(QString params, bool step2);
    void uploadFilesComplite(bool haveError, QStringList files, QString errorMsg);

protected:
    void run() override;

private:
    // Waits in this thread's event loop, serving what arrives meanwhile.
    void waitMs(int ms);
    bool engineIdle() const;
    // The queue commands of a tick; true when one was taken.
    bool takeQueueCommand();
    // False (and the row closed) when the row's sender may not command.
    bool senderAllowed(const QString& id);
    void closeUnsupported();
    void finishRow(const QString& id, int status, const QString& report);
    void rememberTaken(const QString& id);
    void forgetTaken(const QString& id);
    void closeInterrupted();
    void hwStatus(const QString& state, const QString& description);
    void takeUploadCommands();
    // The getter's next row of an allowed sender; rows of others are closed.
    QString pollUploadCommand(void (DBManager::*getter)(QString&, QString&), QString& params);
    void writeUploadReport(bool prepare, bool haveError, const QString& error, const QList<UploadFile>& files,
                           const QString& message);

    UpdateManager* updateManager = nullptr;
    DBManager* dbManager = nullptr;
    Parser* parser = nullptr;
    QString updateCommandId;
    QString restoreCommandId;
    QString prepareCommandId;
    QString sendCommandId;
    QString getFilesCommandId;
    QString checkManualCommandId;
    QString loadManualCommandId;
    QList<UploadFile> uploadFiles;
    QDateTime restoreDate;
    QAtomicInt running;
    bool databaseReady = false;
    bool manualUpdate = false;

    // Guards dbManager against the service's thread while run() ends.
    QMutex m_dbLock;
};

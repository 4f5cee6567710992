#include "updaterthread.h"

#include "dbmanager.h"
#include "eventcodes.h"
#include "parser.h"
#include "updatemanager.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTimer>

namespace {

const char Marker[] = "[updaterThread]";
const int TickMs = 1000;
// Foreign senders closed per type and tick, so that a flood cannot hold a tick.
const int MaxRejectsPerTick = 32;

const QStringList& servedTypes()
{
    static const QStringList types {"sendFilesStep1", "sendFilesStep2", "getFiles", "restoreFiles",
                                    "updateFiles", "checkUpdateManual", "loadFilesManual"};
    return types;
}

QString escapedValue(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

QString infoReport(const QString& info)
{
    return UpdaterThread::report({{QStringLiteral("info"), info}});
}

} // namespace

const char* const UpdaterThread::AllowedSender = "server";

UpdaterThread::UpdaterThread(QObject* parent)
    : QThread(parent)
{
    setStarted();
}

UpdaterThread::~UpdaterThread()
{
    delete parser;
    delete updateManager;
}

QString UpdaterThread::takenRowsFile()
{
    return ApplicationPaths::getInstance()->rootPath() + QStringLiteral("updater_taken.lst");
}

QString UpdaterThread::report(const QList<QPair<QString, QString>>& params)
{
    QString text = QStringLiteral("<report><param name='updater_version'>")
                   + escapedValue(QCoreApplication::applicationVersion());
    for (const auto& param : params)
        text += QStringLiteral("</param><param name='") + param.first + QStringLiteral("'>")
                + escapedValue(param.second);
    return text + QStringLiteral("</param></report>");
}

void UpdaterThread::hwStatus(const QString& state, const QString& description)
{
    QMutexLocker locker(&m_dbLock);
    if (dbManager)
        dbManager->setHWStatus(state, true, description);
}

void UpdaterThread::setStarted()
{
    running.storeRelease(1);
    hwStatus(QStringLiteral("STARTED"), tr("Service started. Waiting for next command."));
}

void UpdaterThread::setStopped()
{
    running.storeRelease(0);
    QMutexLocker locker(&m_dbLock);
    if (!dbManager)
        return;
    dbManager->addEvent(UpdaterStopped, QStringList());
    dbManager->setHWStatus(QStringLiteral("STOPED"), true, tr("Service stopped."));
}

int UpdaterThread::updatePeriod() const
{
    return Settings::instance()->getValue<Setting::timeouts>(Setting::timeouts::updatePeriod).toInt() * 60000;
}

void UpdaterThread::waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool UpdaterThread::engineIdle() const
{
    const int state = updateManager->workState();
    return state == 0 || state == 8 || state == 12 || (state == 2 && manualUpdate);
}

void UpdaterThread::run()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    updateManager = new UpdateManager;
    // The context is the engine, which lives in this thread: the slots run
    // here, between two steps of the loop or inside the step that called it.
    connect(updateManager, &UpdateManager::loadInfoComplite, updateManager,
            [this](int total, int count, qint64 size) { loadInfoComplite(total, count, size); });
    connect(updateManager, &UpdateManager::loadFilesComplite, updateManager,
            [this](bool can, int loaded, int notLoaded, QStringList processes) {
                loadFilesComplite(can, loaded, notLoaded, processes);
            });
    connect(updateManager, &UpdateManager::updateFilesComplite, updateManager,
            [this](QString text) { updateFilesComplite(text); });
    connect(updateManager, &UpdateManager::restoreComplite, updateManager,
            [this](bool restored, int count) { restoreFilesComplite(restored, count); });
    connect(updateManager, &UpdateManager::uploadingComplite, updateManager,
            [this](bool error, QStringList files, QString text) { uploadFilesComplite(error, files, text); });
    delete parser;
    parser = new Parser;
    {
        QMutexLocker locker(&m_dbLock);
        dbManager = updateManager->dbManager();
    }
    databaseReady = dbManager->isConnected();
    setStarted();

    // A pause cut the runs under way: none of the ids survives it.
    updateCommandId.clear();
    restoreCommandId.clear();
    prepareCommandId.clear();
    sendCommandId.clear();
    getFilesCommandId.clear();
    checkManualCommandId.clear();
    loadManualCommandId.clear();
    manualUpdate = false;
    uploadFiles.clear();
    Settings* settings = Settings::instance();
    settings->save();
    if (databaseReady)
        closeInterrupted();

    dbManager->addEvent(UpdaterStarted,
                        {QStringLiteral("version"), QCoreApplication::applicationVersion(),
                         QStringLiteral("updateDelay"),
                         settings->getValue<Setting::timeouts>(Setting::timeouts::updatePeriod).toString(),
                         QStringLiteral("autoUpdate"),
                         settings->getValue<Setting::updater>(Setting::updater::timedUpdates).toString(),
                         QStringLiteral("descrFile"),
                         UpdateManager::descriptionName()});

    const int delay = settings->getValue<Setting::timeouts>(Setting::timeouts::updaterStartDelay).toInt();
    for (int left = delay; left > 0 && running.loadAcquire(); --left)
        waitMs(TickMs);

    qint64 sinceUpdateMs = updatePeriod();
    while (running.loadAcquire()) {
        takeUploadCommands();
        if (!engineIdle()) {
            sinceUpdateMs += TickMs;
        } else {
            const bool found = databaseReady && takeQueueCommand();
            if (found)
                sinceUpdateMs = qint64(updatePeriod()) + 10;
            if (sinceUpdateMs < updatePeriod()) {
                hwStatus(QStringLiteral("WAITING"), tr("Service expects the onset of the scheduled time of renewal."));
                sinceUpdateMs += TickMs;
            } else if (!found
                       && settings->getValue<Setting::updater>(Setting::updater::timedUpdates).toInt() == 0) {
                hwStatus(QStringLiteral("WAITING"), tr("Service expects the onset of the scheduled time of renewal."));
                sinceUpdateMs += TickMs;
            } else {
                if (!found) {
                    startUpdate();
                } else if (!restoreCommandId.isEmpty()) {
                    startRestore();
                } else if (!updateCommandId.isEmpty() || !checkManualCommandId.isEmpty()) {
                    startUpdate();
                } else if (!loadManualCommandId.isEmpty()) {
                    if (manualUpdate) {
                        startManualUpdate();
                    } else {
                        finishRow(loadManualCommandId, 4, QString());
                        loadManualCommandId.clear();
                    }
                }
                const int period = updatePeriod();
                qDebug() << tr("Next update will take place in %1 millisecond (~ %2)")
                                .arg(period)
                                .arg(QDateTime::currentDateTime().addMSecs(period).toString(
                                    QStringLiteral("dd.MM hh:mm:ss")));
                sinceUpdateMs = TickMs;
            }
        }
        waitMs(TickMs);
        if ((sinceUpdateMs / 60000) % 5 == 0)
            settings->save();
    }

    {
        QMutexLocker locker(&m_dbLock);
        dbManager = nullptr;
    }
    delete updateManager;
    updateManager = nullptr;
    delete parser;
    parser = nullptr;
}

bool UpdaterThread::senderAllowed(const QString& id)
{
    if (dbManager->commandSender(id) == QLatin1String(AllowedSender))
        return true;
    qDebug() << QStringLiteral("Command %1 refused: sender not allowed").arg(id);
    dbManager->setCommandStatus(id, 4, infoReport(QStringLiteral("Sender not allowed")));
    return false;
}

void UpdaterThread::closeUnsupported()
{
    for (const QString& id : dbManager->newCommandsNotOf(servedTypes())) {
        qDebug() << QStringLiteral("Command %1 refused: unsupported type").arg(id);
        dbManager->setCommandStatus(id, 4, infoReport(QStringLiteral("Unsupported command")));
    }
}

bool UpdaterThread::takeQueueCommand()
{
    closeUnsupported();
    // Each getter again until a row of the allowed sender or none is found.
    auto poll = [this](auto getter) {
        for (int i = 0; i < MaxRejectsPerTick; ++i) {
            const QString id = getter();
            if (id.isEmpty() || senderAllowed(id))
                return id;
        }
        return QString();
    };
    restoreCommandId = poll([this] {
        QString id;
        restoreDate = QDateTime();
        dbManager->getRestoreFilesCommand(id, restoreDate);
        return id;
    });
    QString taken = restoreCommandId;
    if (!taken.isEmpty()) {
        qDebug() << QStringLiteral("Started the process of restore files to a team from the database");
    } else {
        updateCommandId = poll([this] { return dbManager->getUpdateFilesCommand(); });
        taken = updateCommandId;
        if (!taken.isEmpty()) {
            qDebug() << QStringLiteral("Started the process of upgrading to a team from the database");
        } else {
            checkManualCommandId = poll([this] { return dbManager->getCheckUpdateManualCommand(); });
            taken = checkManualCommandId;
            if (!taken.isEmpty()) {
                qDebug() << QStringLiteral("Started the manual process of check updates");
            } else {
                loadManualCommandId = poll([this] { return dbManager->getLoadFilesManualCommand(); });
                taken = loadManualCommandId;
                if (!taken.isEmpty())
                    qDebug() << QStringLiteral("Started the manual process of load new files");
            }
        }
    }
    if (taken.isEmpty())
        return false;
    rememberTaken(taken);
    dbManager->setCommandStatus(taken, 2, QString());
    return true;
}

void UpdaterThread::finishRow(const QString& id, int status, const QString& report)
{
    dbManager->setCommandStatus(id, status, report);
    forgetTaken(id);
}

static QStringList readTaken()
{
    QFile file(UpdaterThread::takenRowsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

static void writeTaken(const QStringList& ids)
{
    if (ids.isEmpty()) {
        QFile::remove(UpdaterThread::takenRowsFile());
        return;
    }
    QSaveFile file(UpdaterThread::takenRowsFile());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(ids.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.commit();
}

void UpdaterThread::rememberTaken(const QString& id)
{
    QStringList ids = readTaken();
    if (!ids.contains(id)) {
        ids << id;
        writeTaken(ids);
    }
}

void UpdaterThread::forgetTaken(const QString& id)
{
    QStringList ids = readTaken();
    if (ids.removeAll(id) > 0)
        writeTaken(ids);
}

void UpdaterThread::closeInterrupted()
{
    const QStringList ids = readTaken();
    QStringList kept;
    for (const QString& id : ids) {
        if (dbManager->commandStatus(id) != 2)
            continue;
        // The engine finishes a restore cut short: its row gets the end.
        if (restoreCommandId.isEmpty() && updateManager->resumesRestore()
            && dbManager->commandType(id) == QLatin1String("restoreFiles")) {
            restoreCommandId = id;
            kept << id;
            continue;
        }
        dbManager->setCommandStatus(id, 4, infoReport(QStringLiteral("Interrupted by a restart of the updater")));
    }
    writeTaken(kept);
}

void UpdaterThread::startUpdate()
{
    qDebug() << Marker << QStringLiteral("startUpdate");
    manualUpdate = false;
    const QString kind = !checkManualCommandId.isEmpty() ? QStringLiteral("command")
                         : !updateCommandId.isEmpty()    ? QStringLiteral("manual")
                                                         : QStringLiteral("timer");
    dbManager->addEvent(LookingForUpdates,
                        {QStringLiteral("descrFile"),
                         UpdateManager::descriptionName(),
                         QStringLiteral("type"), kind});
    updateManager->loadInfo();
}

void UpdaterThread::startManualUpdate()
{
    qDebug() << Marker << QStringLiteral("startManualUpdate");
    if (!manualUpdate || loadManualCommandId.isEmpty())
        return;
    hwStatus(QStringLiteral("UPDATE_STEP_2"), tr("Loading new files..."));
    Settings::instance()->save();
    updateManager->loadFiles();
}

void UpdaterThread::loadInfoComplite(int totalFiles, int countFiles, qint64 sizeFiles)
{
    qDebug() << Marker << QStringLiteral("infoFileDownload");
    const bool manualCheck = !checkManualCommandId.isEmpty();
    if (manualCheck && dbManager)
        finishRow(checkManualCommandId, 3,
                  report({{QStringLiteral("totalFiles"), QString::number(totalFiles)},
                          {QStringLiteral("countFiles"), QString::number(countFiles)},
                          {QStringLiteral("sizeFiles"), QString::number(sizeFiles)}}));
    checkManualCommandId.clear();
    manualUpdate = countFiles > 0;
    if (!manualCheck && countFiles > 0) {
        Settings::instance()->save();
        updateManager->loadFiles();
    }
}

void UpdaterThread::loadFilesComplite(bool canUpdate, int countLoadedFiles, int countNoLoadedFiles,
                                      QStringList stoppedProcess)
{
    qDebug() << Marker << QStringLiteral("loadFilesComplite");
    manualUpdate = false;
    if (dbManager) {
        QString processes;
        for (const QString& process : stoppedProcess)
            processes += QStringLiteral("<proc>%1</proc>").arg(escapedValue(process));
        QString text = report({{QStringLiteral("canUpdate"), canUpdate ? QStringLiteral("true") : QStringLiteral("false")},
                               {QStringLiteral("countLoadedFiles"), QString::number(countLoadedFiles)},
                               {QStringLiteral("countNoLoadedFiles"), QString::number(countNoLoadedFiles)},
                               {QStringLiteral("stoppedProcess"), QString()}});
        // The process elements are markup of their own, not an escaped value.
        text.insert(text.size() - int(qstrlen("</param></report>")), processes);
        if (!loadManualCommandId.isEmpty()) {
            finishRow(loadManualCommandId, 3, text);
            loadManualCommandId.clear();
        }
        if (!updateCommandId.isEmpty())
            dbManager->setCommandStatus(updateCommandId, 2, text);
    }
    if (canUpdate)
        updateManager->updateFiles();
}

void UpdaterThread::updateFilesComplite(QString report)
{
    if (!updateCommandId.isEmpty() && dbManager)
        finishRow(updateCommandId, 3, QString());
    updateCommandId.clear();
    if (!report.isEmpty()
        && Settings::instance()->getValue<Setting::updater>(Setting::updater::reportUpdateComplete).toInt() != 0) {
        qDebug() << QStringLiteral("Add command to monitorind with report of update");
        if (dbManager)
            dbManager->addUpdateCompleteCommand(report);
    }
}

void UpdaterThread::startRestore()
{
    qDebug() << Marker
             << tr("start restore files to date %1").arg(restoreDate.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
    updateManager->startRestore(QDateTime(restoreDate));
}

void UpdaterThread::restoreFilesComplite(bool restored, int countRestoredFiles)
{
    if (restoreCommandId.isEmpty())
        return;
    QList<QPair<QString, QString>> fields{
        {QStringLiteral("restored"), restored ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("countRestoredFiles"), QString::number(countRestoredFiles)}};
    if (!restored && !updateManager->restoreError().isEmpty())
        fields << qMakePair(QStringLiteral("info"), updateManager->restoreError());
    const QString text = report(fields);
    if (dbManager)
        finishRow(restoreCommandId, restored ? 3 : 4, text);
    restoreCommandId.clear();
    qDebug().noquote() << QString(79, QLatin1Char('='));
}

QString UpdaterThread::pollUploadCommand(void (DBManager::*getter)(QString&, QString&), QString& params)
{
    for (int i = 0; i < MaxRejectsPerTick; ++i) {
        QString id;
        (dbManager->*getter)(id, params);
        if (id.isEmpty() || senderAllowed(id))
            return id;
    }
    params.clear();
    return QString();
}

void UpdaterThread::takeUploadCommands()
{
    QString params;
    if (prepareCommandId.isEmpty()) {
        const QString id = pollUploadCommand(&DBManager::getSendFilesStep1Command, params);
        if (!id.isEmpty()) {
            prepareCommandId = id;
            qDebug() << QStringLiteral("Started the process of prepare files to a team from the database");
            dbManager->setCommandStatus(id, 2, QString());
            startPrepareFiles(params);
        }
    }
    // One upload run at a time: the engine keeps a single list.
    const struct { void (DBManager::*getter)(QString&, QString&); QString* id; bool step2; } uploads[] = {
        {&DBManager::getSendFilesStep2Command, &sendCommandId, true},
        {&DBManager::getGetFilesCommand, &getFilesCommandId, false}};
    for (const auto& upload : uploads) {
        if (!sendCommandId.isEmpty() || !getFilesCommandId.isEmpty())
            return;
        const QString id = pollUploadCommand(upload.getter, params);
        if (id.isEmpty())
            continue;
        *upload.id = id;
        qDebug() << QStringLiteral("Started the process of uploading files to a team from the database");
        dbManager->setCommandStatus(id, 2, QString());
        startUploadFiles(params, upload.step2);
    }
}

void UpdaterThread::startPrepareFiles(QString params)
{
    qDebug() << Marker << QStringLiteral("start prepare files");
    UploadPackage package;
    parser->parseParams(params, package, true);
    package.archive = true;
    uploadFiles = parser->prepareFiles(package);
    writeUploadReport(true, false, QString(), uploadFiles, package.message);
    QStringList data;
    for (const QString& file : qAsConst(package.files))
        data << QStringLiteral("file") << file;
    dbManager->addEvent(LogsPreparing, data);
}

void UpdaterThread::startUploadFiles(QString params, bool step2)
{
    qDebug() << Marker << QStringLiteral("start upload files");
    UploadPackage package;
    parser->parseParams(params, package, !step2);
    QStringList data {QStringLiteral("text"), package.message};
    if (step2) {
        for (const QString& file : qAsConst(package.files)) {
            const QFileInfo info(file);
            uploadFiles.append({file, info.exists() ? info.size() : 0, false});
            data << QStringLiteral("file") << file;
        }
    } else {
        package.archive = true;
        uploadFiles = parser->prepareFiles(package);
    }
    dbManager->addEvent(LogsSendingStarted, data);
    if (uploadFiles.isEmpty()) {
        // A refused path is told apart from a missing file.
        const bool refused = package.files.isEmpty() && !package.refused.isEmpty();
        uploadFilesComplite(true, QStringList(),
                            refused ? QStringLiteral("File to send refused: outside the installation or protected")
                                    : QStringLiteral("File to send not found"));
        return;
    }
    QStringList names;
    for (const UploadFile& file : qAsConst(uploadFiles))
        names << file.fileName;
    if (!updateManager->uploadFile(names, package.message)) {
        QString& id = step2 ? sendCommandId : getFilesCommandId;
        dbManager->setCommandStatus(id, 1, QString());
        id.clear();
        waitMs(10000);
    }
}

void UpdaterThread::uploadFilesComplite(bool haveError, QStringList files, QString errorMsg)
{
    if (sendCommandId.isEmpty() && getFilesCommandId.isEmpty())
        return;
    QStringList data;
    for (const QString& name : qAsConst(files)) {
        data << QStringLiteral("file") << name;
        for (UploadFile& entry : uploadFiles) {
            if (!entry.sended && entry.fileName.compare(name, Qt::CaseInsensitive) == 0) {
                entry.sended = true;
                break;
            }
        }
    }
    if (haveError) {
        data << QStringLiteral("error") << errorMsg;
        dbManager->addEvent(LogsSendingFailed, data);
    } else {
        dbManager->addEvent(LogsSent, data);
    }
    writeUploadReport(false, haveError, errorMsg, uploadFiles, QString());
    uploadFiles.clear();
    parser->clearTemp();
}

void UpdaterThread::writeUploadReport(bool prepare, bool haveError, const QString& error,
                                      const QList<UploadFile>& files, const QString& message)
{
    QString lines;
    for (const UploadFile& file : files) {
        if (prepare)
            lines += QStringLiteral("<file size='%1'>%2</file>").arg(file.size).arg(escapedValue(file.fileName));
        else
            lines += QStringLiteral("<file size='%1' sended='%2'>%3</file>")
                         .arg(file.size)
                         .arg(file.sended ? QStringLiteral("true") : QStringLiteral("false"), escapedValue(file.fileName));
    }
    QString text = QStringLiteral("<report><param name='updater_version'>")
                   + escapedValue(QCoreApplication::applicationVersion()) + QStringLiteral("</param><param name='haveError'>")
                   + (haveError ? QStringLiteral("true") : QStringLiteral("false"))
                   + QStringLiteral("</param><param name='error'>") + escapedValue(error) + QStringLiteral("</param>");
    if (prepare)
        text += QStringLiteral("<param name='message'>") + escapedValue(message) + QStringLiteral("</param>");
    text += QStringLiteral("<param name='fileNames'>") + lines + QStringLiteral("</param></report>");
    if (dbManager) {
        const QString& row = prepare ? prepareCommandId : (!sendCommandId.isEmpty() ? sendCommandId : getFilesCommandId);
        dbManager->setCommandStatus(row, haveError ? 4 : 3, text);
    }
    if (prepare) {
        prepareCommandId.clear();
    } else {
        sendCommandId.clear();
        getFilesCommandId.clear();
    }
    qDebug().noquote() << QString(80, QLatin1Char('='));
}

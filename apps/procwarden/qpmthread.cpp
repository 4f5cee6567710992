#include "qpmthread.h"

#include "archlogs.h"
#include "internetwatcher.h"
#include "qcommandexecuter.h"
#include "qnightlywork.h"

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/rootaccess.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>
#include <devices/abstractdevice.h>
#include <ipclink/splashscreenclient.h>
#include <moduleloader/moduleloader.h>
#include <platform/monitorutl.h>
#include <platform/procwarden.h>
#include <platform/registryutl.h>
#include <platform/rootowner.h>
#include <servicehost/servicehost.h>
#include <utils/logger.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <QThread>
#include <QTimer>

namespace {

const char UpdaterProcess[] = "Updater";
const char UpdaterService[] = "Tarvik Updater Daemon";

QString flashTrustFolder()
{
    const QByteArray overridden = qgetenv("TARVIK_FLASH_TRUST");
    return overridden.isEmpty() ? QStringLiteral("/etc/adobe/FlashPlayerTrust") : QString::fromLocal8Bit(overridden);
}

} // namespace

const char* const QPMThread::WatchedPrograms[3] = {"tarvikmonitoring", "tarvikservice", "tarvikinterface"};

QPMThread::QPMThread(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
}

QPMThread::~QPMThread()
{
    delete workTimer;
    delete blocker;
}

void QPMThread::setLogger(Logger* l)
{
    logger = l;
}

void QPMThread::writeToLog(QString text, CcMsgType type)
{
    if (!logger)
        return;
    QObject* from = sender();
    const QString name = from ? QString::fromLatin1(from->metaObject()->className()) : QString();
    logger->writeMessage(QStringLiteral("%1: %2").arg(name, text), type);
}

void QPMThread::writeToLog(QString text)
{
    writeToLog(text, CcDebug);
}

void QPMThread::onDeviceLog(QString text)
{
    writeToLog(text, CcDebug);
}

void QPMThread::logToSplash(QString text)
{
    splashClient->log(text, m_waits.splashCallMs);
}

void QPMThread::requestExit(int code)
{
    emit exitRequested(code);
}

QObject* QPMThread::loadPlugin(const QString& file)
{
    return ServiceHost::loadPlugin(file);
}

void QPMThread::start()
{
    Settings* settings = Settings::instance();
    ApplicationPaths* paths = ApplicationPaths::getInstance();

    // A root an older version or a wide umask left open to other accounts.
    const QString narrowed = RootAccess::narrow(*paths);
    if (!narrowed.isEmpty())
        writeToLog(narrowed, CcWarning);

    tuneDisplay();
    tuneRegistry();
    createFlashTrustFile();

    nightlyWork = new QNightlyWork(this);
    connect(nightlyWork, QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog));
    if (nightlyWork->runDueTasks({QNightlyWork::Reboot}, m_waits.rebootDelayMs).contains(QNightlyWork::Reboot)) {
        writeToLog(QStringLiteral("Ignore starting by reboot. Reboot after %1 msecs").arg(m_waits.rebootDelayMs));
        emit startupFinished();
        return;
    }
    writeToLog(QStringLiteral("Start nightly work"));
    nightlyWork->startChecking();

    splashClient = new SplashScreenClient(this);
    procWarden = new ProcWarden(this);
    connect(procWarden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog));

    static const char* const steps[3] = {"monitoring", "gate", "interface"};
    const QString captions[3] = {tr("Start Monitoring"), tr("Start Gate"), tr("Start Interface")};
    WorkerStepList programSteps;
    m_running.clear();
    for (int i = 0; i < 3; ++i) {
        const QString name = QLatin1String(WatchedPrograms[i]);
        if (procWarden->isRunning(name))
            m_running.append(name);
        else
            programSteps.append(WorkerStep(QLatin1String(steps[i]), captions[i]));
    }

    const int ms = m_waits.splashCallMs;
    if (!m_running.isEmpty()) {
        writeToLog(QObject::tr("Splashscren, TransferConfig, UpdateDb, Portprobe will not work, because %1 is/are running")
                       .arg(m_running.join(QLatin1Char(','))));
        restoreMissingDatabases();
    } else {
        WorkerStepList stepList{WorkerStep(QStringLiteral("updatedb"), tr("Update database")),
                                WorkerStep(QStringLiteral("portprobe"), tr("Start device detector")),
                                WorkerStep(QStringLiteral("plugins"), tr("Load plugins")),
                                WorkerStep(QStringLiteral("internet"), tr("Connect with internet"))};
        bool started = false;
        for (int attempt = 0; attempt < m_waits.splashAttempts && !started; ++attempt)
            started = startSplashScreen();
        if (started) {
            if (!SplashScreenClient::ping(m_waits.splashPingMs)) {
                writeToLog(QStringLiteral("Error ping SplashScreen server"));
            } else {
                SplashScreenClient::init(programSteps.size() + 2, ms);
                SplashScreenClient::show(ms);
                stepList.append(programSteps);
                splashClient->registration(Worker(QStringLiteral("pm"), tr("Process Manager"), stepList), ms);
            }
        }
        transferConfig();

        splashClient->setStep(QStringLiteral("updatedb"), ms);
        QString updateError;
        const bool updated = initDatabases(&updateError);
        // A failed update is shown as failed, with its reason.
        splashClient->completeStep(QStringLiteral("updatedb"), updated, updateError, ms);

        splashClient->setStep(QStringLiteral("portprobe"), ms);
        const bool probed = startPortprobeAndWaitStop();
        splashClient->finishWorker(QStringLiteral("detector"), ms);
        settings->save();
        RootOwner::apply(paths->settingsFile());
        splashClient->completeStep(QStringLiteral("portprobe"), probed, QString(), ms);
    }

    connect(ModuleLoader::instance(), &ModuleLoader::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog), Qt::UniqueConnection);
    splashClient->setStep(QStringLiteral("plugins"), ms);

    writeToLog(QStringLiteral("Loading db plugin"));
    dbPlugin = loadPlugin(settings->getValue<Setting::plugins>(Setting::plugins::database).toString());
    if (!dbPlugin || !dbInterface<AbstractDbUtil>(AbstractDbUtil_iid)) {
        dbPlugin = nullptr;
        writeToLog(QStringLiteral("Loading db plugin - fail"), CcFatal);
        splashClient->completeStep(QStringLiteral("plugins"), false,
                                   tr("Error loading database plugin. Exit from programm"), ms);
        // Not a clean stop: the service manager is to see the failure.
        requestExit(ServiceHost::FatalExitCode);
        emit startupFinished();
        return;
    }
    writeToLog(QStringLiteral("Loading db plugin - done"), CcSuccess);
    splashClient->log(tr("Loading db plugin complite"), ms);

    writeToLog(QStringLiteral("Loading modem plugin"));
    modemPlugin = loadPlugin(settings->getValue<Setting::plugins>(Setting::plugins::modem).toString());
    if (modemPlugin) {
        writeToLog(QStringLiteral("Loading modem plugin - done"), CcSuccess);
        splashClient->log(tr("Loading modem plugin complite"), ms);
        connect(modemPlugin, SIGNAL(toLog(QString)), this, SLOT(onDeviceLog(QString)));
    } else {
        writeToLog(QStringLiteral("Loading modem plugin - fail"));
        splashClient->log(tr("Error loading modem plugin"), ms);
    }

    writeToLog(QStringLiteral("Loading watchdog plugin"));
    watchdogPlugin = loadPlugin(settings->getValue<Setting::plugins>(Setting::plugins::watchdog).toString());
    if (watchdogPlugin) {
        writeToLog(QStringLiteral("Loading watchdog plugin - done"), CcSuccess);
        splashClient->log(tr("Loading watchdog plugin complite"), ms);
        connect(watchdogPlugin, SIGNAL(toLog(QString)), this, SLOT(onDeviceLog(QString)));
        writeToLog(QStringLiteral("tuning WatchDog"));
        AbstractDevice* device = dynamic_cast<AbstractDevice*>(watchdogPlugin);
        if (device && device->startDevice())
            if (QThread* thread = qobject_cast<QThread*>(watchdogPlugin))
                thread->start(QThread::InheritPriority);
    } else {
        writeToLog(QStringLiteral("Loading watchdog plugin - fail"));
        splashClient->log(tr("Error loading watchdog plugin"), ms);
    }
    splashClient->completeStep(QStringLiteral("plugins"), true, QString(), ms);

    const QString dbPath = paths->dbPath();
    connect(dbPlugin, SIGNAL(logMessage(QString, CcMsgType)), this, SLOT(writeToLog(QString, CcMsgType)));
    AbstractDbUtil* util = dbInterface<AbstractDbUtil>(AbstractDbUtil_iid);
    if (util->connectDb(dbPath) != 1) {
        writeToLog(QStringLiteral("Error connect to database. Exit from programm"), CcFatal);
        splashClient->log(tr("Error connect to database. Exit from programm"), ms);
        // Stops here: nothing after this may run without the databases.
        requestExit(ServiceHost::FatalExitCode);
        emit startupFinished();
        return;
    }
    writeToLog(tr("db connection succesfull"), CcSuccess);
    if (!m_running.isEmpty()) {
        writeToLog(QStringLiteral("Skip clear db, working apps %1").arg(m_running.join(QLatin1Char(','))));
    } else {
        util->clearOldData();
        util->compressAllDB(dbPath);
        if (settings->getValue<Setting::general>(Setting::general::clearCommandQueue).toInt() != 0) {
            if (!util->clearCommands({0, 6, 7, 2, 11})) {
                writeToLog(QStringLiteral("Error truncate table CommandQueue."));
                splashClient->log(tr("Error truncate table CommandQueue."), ms);
            }
        }
    }
    RootOwner::applyToFolder(dbPath);

    emit updateTranslate();

    if (QDate::currentDate() > QDate(2016, 1, 1)) {
        ArchLogs* archiver = new ArchLogs(nullptr);
        archiver->setLogsFolder(paths->logsPath());
        archiver->setChecksFolder(paths->checksPath());
        archiver->setBackupsFolder(paths->sharedPath() + QStringLiteral("backups"));
        connect(archiver, &QThread::finished, archiver, &QObject::deleteLater);
        archiver->start(QThread::InheritPriority);
    } else {
        splashClient->log(tr("Warning! The terminal time is broken."), ms);
        writeToLog(QStringLiteral("Warning! The terminal time is broken. Arch logs ignored"));
    }

    splashClient->setStep(QStringLiteral("internet"), ms);
    internetWatcher = new InternetWatcher(dbPlugin, modemPlugin, watchdogPlugin, this);
    connect(internetWatcher, &InternetWatcher::needReboot, this, &QPMThread::onInternetWatcherNeedReboot);
    connect(internetWatcher, &InternetWatcher::stateChanged, this, &QPMThread::onInternetWatcherStateChanged);
    connect(internetWatcher, QOverload<QString, CcMsgType>::of(&InternetWatcher::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog));
    connect(internetWatcher, &InternetWatcher::logToSplash, this, &QPMThread::logToSplash);
    if (internetWatcher->init()) {
        internetWatcher->start();
    } else {
        splashClient->completeStep(QStringLiteral("internet"), true, tr("GPRS is not used"), ms);
        internetWatcher->deleteLater();
        internetWatcher = nullptr;
        startAfterConnected();
    }
    emit startupFinished();
}

bool QPMThread::startSplashScreen()
{
    const QString name = QStringLiteral("tarviksplashscreen");
    bool killFailed = false;
    if (procWarden->isRunning(name))
        killFailed = procWarden->killProcess(name) == -1;
    writeToLog(QStringLiteral("Starting %1...").arg(name));
    // An old copy that stays is the splash screen to talk to.
    if (killFailed)
        return true;
    const QString app = ApplicationPaths::getInstance()->appPath();
    int error = 0;
    return procWarden->runInActiveSession(app + name, QString(), app, error) > 0;
}

bool QPMThread::startPortprobeAndWaitStop()
{
    const QString name = QStringLiteral("portprobe");
    if (!procWarden->isRunning(name)) {
        const QString app = ApplicationPaths::getInstance()->appPath();
        int error = 0;
        if (procWarden->runInActiveSession(app + name, QString(), app, error) == -1)
            return false;
    }
    QElapsedTimer started;
    started.start();
    for (;;) {
        if (started.elapsed() > m_waits.portprobeLimitMs) {
            writeToLog(QStringLiteral("Timeout in startPortprobeAndWaitStop"));
            procWarden->killProcess(name);
            return false;
        }
        QThread::msleep(m_waits.portprobePollMs);
        if (!procWarden->isRunning(name))
            return true;
    }
}

bool QPMThread::initDatabases(QString* error)
{
    DatabaseTools::Logger* relay = DatabaseTools::Logger::logger(QStringLiteral("DatabaseUpdater"));
    connect(relay, &DatabaseTools::Logger::writeToLog, this, QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog),
            Qt::UniqueConnection);
    connect(relay, &DatabaseTools::Logger::logToSplash, this, &QPMThread::logToSplash, Qt::UniqueConnection);
    writeToLog(QStringLiteral("Start initialize databases"));
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    if (!databaseUpdater.initialize(dbPath, QStringLiteral(":/xml"), dbPath + QStringLiteral("backup")))
        writeToLog(QStringLiteral("Error initialize databases: %1").arg(databaseUpdater.lastTextError()), CcFatal);
    for (const QString& name : databaseUpdater.missingDatabases())
        writeToLog(QStringLiteral("Database file %1 is missing: the schema update makes it").arg(QDir(dbPath).filePath(name)),
                   CcWarning);
    bool ok = true;
    if (databaseUpdater.haveNewVersion()) {
        ok = runDatabaseUpdate(error);
    } else {
        splashClient->log(QObject::tr("Skip update databases (no found rule)"), m_waits.splashCallMs);
        if (!databaseUpdater.compress(false))
            writeToLog(QStringLiteral("Error compress databases: %1").arg(databaseUpdater.lastTextError()), CcFatal);
    }
    RootOwner::applyToFolder(dbPath);
    return ok;
}

void QPMThread::restoreMissingDatabases()
{
    DatabaseTools::Logger* relay = DatabaseTools::Logger::logger(QStringLiteral("DatabaseUpdater"));
    connect(relay, &DatabaseTools::Logger::writeToLog, this, QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog),
            Qt::UniqueConnection);
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    if (!databaseUpdater.initialize(dbPath, QStringLiteral(":/xml"), dbPath + QStringLiteral("backup"))) {
        writeToLog(QStringLiteral("Error initialize databases: %1").arg(databaseUpdater.lastTextError()), CcFatal);
        return;
    }
    if (databaseUpdater.missingDatabases().isEmpty())
        return;
    if (!databaseUpdater.createMissingDatabases())
        writeToLog(QStringLiteral("Error making missing databases: %1").arg(databaseUpdater.lastTextError()), CcFatal);
    RootOwner::applyToFolder(dbPath);
}

bool QPMThread::runDatabaseUpdate(QString* error)
{
    const QString process = QLatin1String(UpdaterProcess);
    const QString service = QLatin1String(UpdaterService);
    bool updaterRan = procWarden->isRunning(process);
    if (!updaterRan) {
        QCoreApplication::processEvents();
        for (int i = 0; i < 30; ++i)
            QThread::msleep(30);
        updaterRan = procWarden->isRunning(process);
    }
    // The update must not run beside the updater: it is given its time to
    // end, and when it does not, the update waits for the next start.
    bool ok = false;
    if (updaterRan && (!procWarden->stopService(service, m_waits.updaterStopMs) || procWarden->isRunning(process))) {
        *error = QStringLiteral("%1 did not stop").arg(service);
        writeToLog(QStringLiteral("Error update databases: %1").arg(*error), CcFatal);
    } else if (databaseUpdater.updateDatabases()) {
        writeToLog(QStringLiteral("Success update databases"));
        ok = true;
    } else {
        *error = databaseUpdater.lastTextError();
        writeToLog(QStringLiteral("Error update databases: %1").arg(*error), CcFatal);
    }
    if (updaterRan)
        procWarden->startService(service);
    return ok;
}

void QPMThread::startAfterConnected()
{
    if (m_workStarted)
        return;
    m_workStarted = true;
    writeToLog(QStringLiteral("Start after connected"));
    addEvent(3300, QStringLiteral("Tarvik process manager %1.%2 started")
                       .arg(QLatin1String(ServiceHost::Version), QLatin1String(ServiceHost::Revision)),
             esProcWarden);
    blocker = new InterfaceBlocker(QStringLiteral("procwarden"), dbInterface<AbstractDbMon>(AbstractDbMon_iid), nullptr);
    writeToLog(tr("Creating QCommandExecuter"));
    commandExecuter = new QCommandExecuter(dbPlugin, blocker, this);
    connect(commandExecuter, &QCommandExecuter::processStarted, this, &QPMThread::onCommandExecuterProcessStarted);
    connect(commandExecuter, &QCommandExecuter::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog));
    connect(commandExecuter, &QCommandExecuter::addEvent, this, &QPMThread::addEvent);
    commandExecuter->createWorkers();
    const int ms = m_waits.splashCallMs;
    splashClient->setStep(QStringLiteral("interface"), ms);
    splashClient->setStep(QStringLiteral("monitoring"), ms);
    splashClient->setStep(QStringLiteral("gate"), ms);
    commandExecuter->emitDoWork();
    workTimer = new QTimer;
    connect(workTimer, &QTimer::timeout, this, &QPMThread::onTimerTimeout);
    workTimer->start(m_waits.workIntervalMs);
}

void QPMThread::onTimerTimeout()
{
    if (commandExecuter)
        commandExecuter->emitDoWork();
}

void QPMThread::addEvent(qlonglong code, QString data, EventSender sender)
{
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid))
        hw->addEvent(code, data, sender);
    splashClient->log(QStringLiteral("%1 - %2").arg(code).arg(data), m_waits.splashCallMs);
}

void QPMThread::onInternetWatcherStateChanged(bool connected)
{
    writeToLog(QStringLiteral("Internet state is %1").arg(connected ? QStringLiteral("connected")
                                                                      : QStringLiteral("disconnected")));
    if (!m_workStarted && connected) {
        splashClient->completeStep(QStringLiteral("internet"), true, tr("Using GPRS"), m_waits.splashCallMs);
        startAfterConnected();
    }
}

void QPMThread::onInternetWatcherNeedReboot()
{
    if (rebootRequested)
        return;
    if (m_workStarted) {
        Command command;
        command.type = Command::RebootComputer;
        command.who = QStringLiteral("procwarden");
        command.whom = QStringLiteral("procwarden");
        AbstractDbMon* mon = dbInterface<AbstractDbMon>(AbstractDbMon_iid);
        if (mon && mon->addCommand(command) == 0) {
            rebootRequested = true;
            writeToLog(QStringLiteral("WARNING. Send reboot"));
        } else {
            writeToLog(QStringLiteral("Error send reboot"));
        }
        return;
    }
    rebootRequested = true;
    ProcWarden warden;
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog));
    warden.shoot(true, true);
}

void QPMThread::onCommandExecuterProcessStarted(QString name)
{
    const QString n = name.toLower();
    QString step;
    if (n.contains(QLatin1String("tarvikmonitoring")))
        step = QStringLiteral("monitoring");
    else if (n.contains(QLatin1String("tarvikservice")))
        step = QStringLiteral("gate");
    else if (n.contains(QLatin1String("tarvikinterface")))
        step = QStringLiteral("interface");
    if (!step.isEmpty())
        splashClient->completeStep(step, true, QString(), m_waits.splashCallMs);
}

void QPMThread::tuneDisplay()
{
    MonitorUtl monitor;
    connect(&monitor, QOverload<QString, CcMsgType>::of(&MonitorUtl::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QPMThread::writeToLog));
    Settings* s = Settings::instance();
    const int height = s->getValue<Setting::general>(Setting::general::screenHeight).toInt();
    const int width = s->getValue<Setting::general>(Setting::general::screenWidth).toInt();
    monitor.setResolution(width, height);
    monitor.disablePowerOffActive();
    monitor.disableScreensaver();
}

void QPMThread::tuneRegistry()
{
    RegistryUtl registry;
    const QString winlogon = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon");
    registry.setValue(winlogon, QStringLiteral("Shell"), QStringLiteral("nonexplorer.exe"), 1);
    const QString reporting = QStringLiteral("SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting\\");
    writeToLog(registry.setValue(reporting, QStringLiteral("DoReport"), QStringLiteral("0"), 4) == 1
                   ? QStringLiteral("DoReport is set to 0")
                   : QStringLiteral("DoReport isn`t set to 0"));
    writeToLog(registry.setValue(reporting, QStringLiteral("ShowUI"), QStringLiteral("0"), 4) == 1
                   ? QStringLiteral("ShowUI is set to 0")
                   : QStringLiteral("ShowUI isn`t set to 0"));
    writeToLog((registry.setValue(winlogon, QStringLiteral("AutoLogonCount"), QStringLiteral("255"), 4) == 1
                    ? QStringLiteral("AutoLogonCount is set to %1")
                    : QStringLiteral("AutoLogonCount isn`t set to %1"))
                   .arg(QStringLiteral("255")));
}

void QPMThread::createFlashTrustFile()
{
    const QString folder = flashTrustFolder();
    const QString path = QStringLiteral("%1/tarvik2.cfg").arg(folder);
    if (QFile::exists(path)) {
        writeToLog(QStringLiteral("%1 exists").arg(path));
        return;
    }
    writeToLog(QStringLiteral("%1 not exists").arg(path));
    // The player reads it as the console user.
    RootAccess::makeOpenFolder(folder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        writeToLog(QStringLiteral("%1 creating error").arg(path));
        return;
    }
    RootAccess::openFile(path);
    QTextStream(&file) << QCoreApplication::applicationDirPath() << '\n';
    file.close();
    writeToLog(QStringLiteral("%1 created").arg(path));
}

void QPMThread::transferConfig()
{
    const QString shared = ApplicationPaths::getInstance()->sharedPath();
    const QString path = shared + QStringLiteral("Config.conf");
    if (!QFile::exists(path)) {
        writeToLog(QStringLiteral("%1 %2").arg(path, QObject::tr("not exists, no transfer needed")));
        return;
    }
    QSettings old(path, QSettings::IniFormat);
    const QStringList keys = old.allKeys();
    // Qt's INI reading takes a section "[general]" for the top level; its keys
    // belong to the group general of the store.
    bool generalSection = false;
    {
        QFile raw(path);
        if (raw.open(QIODevice::ReadOnly | QIODevice::Text))
            while (!raw.atEnd() && !generalSection)
                generalSection = raw.readLine().trimmed().toLower() == "[general]";
    }
    Settings* settings = Settings::instance();
    for (const QString& key : keys) {
        const bool topLevel = !key.contains(QLatin1Char('/'));
        settings->setStorageValue(generalSection && topLevel ? QStringLiteral("general/") + key : key, old.value(key));
    }
    settings->save();
    RootOwner::apply(ApplicationPaths::getInstance()->settingsFile());
    writeToLog(QStringLiteral("Transfered %1 settings from %2 to registry").arg(keys.size()).arg(path));
    const QString renamed = shared + QStringLiteral("noUse_%1.bak").arg(QStringLiteral("Config.conf"));
    if (QFile::exists(renamed))
        QFile::remove(renamed);
    QFile::rename(path, renamed);
    writeToLog(QStringLiteral("Rename %1 to %2").arg(path, renamed));
}

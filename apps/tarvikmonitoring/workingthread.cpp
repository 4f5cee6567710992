#include "workingthread.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbutil.h>
#include <gatecore/abstracthttpcourier.h>
#include <gatecore/abstractmonhandler.h>
#include <moduleloader/moduleloader.h>
#include <servicehost/servicehost.h>
#include <utils/logger.h>

#include <QCoreApplication>
#include <QDate>

#include <ipclink/splashscreenclient.h>

namespace {
const char ServiceName[] = "Tarvik Monitoring Daemon";
const char TrafficName[] = "Monitoring";
const qlonglong StartedEvent = 3200;
const int BannerPadding = 23;
const int SplashTimeoutMs = 2000;

template <typename T>
T* dbInterface(QObject* db, const char* iid)
{
    return db ? static_cast<T*>(db->qt_metacast(iid)) : nullptr;
}
}

WorkingThread::WorkingThread()
    : QObject(nullptr), logger(nullptr), translator(nullptr), splash(nullptr), db(nullptr), handler(nullptr),
      courier(nullptr), failed(false)
{
    splash = new SplashScreenClient(this);
    Settings* s = Settings::instance();
    translator.setLanguage(s->getValue<Setting::general>(Setting::general::language).toString());
    qRegisterMetaType<CcMsgType>("CcMsgType");

    logger = Logger::InitInstance();
    logger->openFile(ApplicationPaths::getInstance()->logsPath() + QStringLiteral("mon/mon_")
                     + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
    if (s->getValue<Setting::general>(Setting::general::echoToConsole).toInt() != 0)
        logger->setEchoToConsole(true);
    for (const QString& line : ServiceHost::banner(QLatin1String(ServiceName), BannerPadding))
        writeToLog(line, CcDebug);

    connect(ModuleLoader::instance(), &ModuleLoader::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&WorkingThread::writeToLog));
    if (!loadPlugins())
        return;
    translator.updateTranslate();
    splashLog(tr("Monitoring started"));
}

WorkingThread::~WorkingThread() = default;

void WorkingThread::fail(const QString& line)
{
    writeToLog(line, CcFatal);
    failed = true;
    QCoreApplication::exit(ServiceHost::FatalExitCode);
}

bool WorkingThread::loadPlugins()
{
    Settings* s = Settings::instance();
    const ServiceHost::LogFunction log = [this](const QString& text, CcMsgType type) { writeToLog(text, type); };
    db = ServiceHost::loadPluginStep<QObject>(
        s->getValue<Setting::plugins>(Setting::plugins::database).toString(),
        QStringLiteral("Loading db plugin"), log);
    if (!db) {
        fail(QStringLiteral("Loading db plugin - fail"));
        return false;
    }

    courier = ServiceHost::loadPluginStep<AbstractHttpCourier>(
        s->getValue<Setting::plugins>(Setting::plugins::httpTransport).toString(),
        QStringLiteral("Loading HttpCourier plugin"), log);
    if (!courier) {
        fail(QStringLiteral("Loading HttpCourier plugin - fail"));
        return false;
    }

    handler = ServiceHost::loadPluginStep<AbstractMonHandler>(
        s->getValue<Setting::plugins>(Setting::plugins::monitoringHandler).toString(),
        QStringLiteral("Loading MonHandler plugin"), log);
    if (!handler) {
        fail(QStringLiteral("Loading MonHandler plugin - fail"));
        return false;
    }
    return true;
}

void WorkingThread::tryStartWorking()
{
    if (failed)
        return;
    if (!handler) {
        writeToLog(QStringLiteral("monHandler IS NULL"), CcFatal);
        fail(tr("Abnormal termination!!!"));
        return;
    }
    startWorking();
}

void WorkingThread::startWorking()
{
    writeToLog(QStringLiteral("Monitoring thread starting"), CcDebug);
    splash->registration(Worker(QStringLiteral("monitoring"), tr("Monitoring"),
                                WorkerStepList() << WorkerStep(QStringLiteral("init"), tr("Initialize"))),
                         SplashTimeoutMs);
    splash->setStep(QStringLiteral("init"), SplashTimeoutMs);
    Settings* s = Settings::instance();

    connect(db, SIGNAL(logMessage(QString, CcMsgType)), this, SLOT(writeToLog(QString, CcMsgType)));
    if (AbstractDbUtil* util = dbInterface<AbstractDbUtil>(db, AbstractDbUtil_iid))
        util->connectDb(ApplicationPaths::getInstance()->dbPath());

    connect(courier, &AbstractHttpCourier::queryReplyRecived, this, &WorkingThread::queryReply);
    connect(courier, &AbstractHttpCourier::writeToLog, this, QOverload<QString, CcMsgType>::of(&WorkingThread::writeToLog));
    connect(courier, &AbstractHttpCourier::bytesTransferred, this, &WorkingThread::bytesSent);
    connect(courier, &AbstractHttpCourier::transportLevelError, this, QOverload<QString>::of(&WorkingThread::writeToLog));
    // The reports carry the monitoring password: no request body in the log.
    courier->setProperty("logRequestBodies", false);
    courier->addUrl(s->getValue<Setting::uri>(Setting::uri::monitoringServer).toString(), 0);

    s->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::monitoringHandler),
                       Settings::getDefaultValue<Setting::uri>(Setting::uri::monitoringHandler));
    ServiceHost::configureCourier(courier);

    handler->setDbPlugin(db);
    handler->setHttpCourier(courier);
    connect(handler, &AbstractMonHandler::writeToLog, this, QOverload<QString, CcMsgType>::of(&WorkingThread::writeToLog));
    handler->initWorkers();
    runMonitoring();
    splash->completeStep(QStringLiteral("init"), true, QString(), SplashTimeoutMs);
    splash->finish(SplashTimeoutMs);
}

void WorkingThread::runMonitoring()
{
    writeToLog(QStringLiteral("Monitoring thread started"), CcSuccess);
    handler->runTimers();
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->addEvent(StartedEvent, QStringLiteral("Tarvik monitoring %1.%2 started")
                                       .arg(QLatin1String(ServiceHost::Version), QLatin1String(ServiceHost::Revision)),
                     esMonitoring);
}

void WorkingThread::stopMonitoring()
{
    if (!handler || failed)
        return;
    writeToLog(QStringLiteral("Monitoring thread stopped"), CcDebug);
    handler->stopTimers();
}

void WorkingThread::splashLog(const QString& text)
{
    splash->log(text, SplashTimeoutMs);
}

void WorkingThread::writeToLog(QString error, CcMsgType type)
{
    if (logger)
        logger->writeMessage(error, type);
}

void WorkingThread::writeToLog(QString error)
{
    writeToLog(error, CcDebug);
}

void WorkingThread::addEvent(qlonglong eventCode, QString data, EventSender source)
{
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->addEvent(eventCode, data, source);
    splashLog(QStringLiteral("%1 - %2").arg(eventCode).arg(data));
}

void WorkingThread::queryReply(Command aCommand, QString aReply, qint32 requestId, quint16 httpStatusCode)
{
    handler->parseAnswer(aCommand, aReply, requestId, httpStatusCode);
    courier->deleteReply(qlonglong(requestId));
}

void WorkingThread::bytesSent(qulonglong send, qulonglong receive)
{
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->addTransferredBytes(QLatin1String(TrafficName), send, receive);
}

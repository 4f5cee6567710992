#include "workingthread.h"

#include <common/settings.h>
#include <gatecore/abstracthttpcourier.h>
#include <gatecore/abstractmonhandler.h>
#include <ipclink/splashscreenclient.h>

namespace {
const char TrafficName[] = "Monitoring";
const qlonglong StartedEvent = 3200;
const int BannerPadding = 23;
const int SplashTimeoutMs = 2000;
}

WorkingThread::WorkingThread()
    : ServiceWorker(QStringLiteral("mon"), QStringLiteral("mon")), translator(nullptr), splash(nullptr), handler(nullptr)
{
    splash = new SplashScreenClient(this);
    translator.setLanguage(Settings::instance()->getValue<Setting::general>(Setting::general::language).toString());
    qRegisterMetaType<CcMsgType>("CcMsgType");
    logBanner(QLatin1String(ServiceName), BannerPadding);
    if (!loadPlugins())
        return;
    translator.updateTranslate();
    splashLog(tr("Monitoring started"));
}

WorkingThread::~WorkingThread() = default;

bool WorkingThread::loadPlugins()
{
    if (!loadDbAndCourier())
        return false;
    handler = ServiceHost::loadPluginStep<AbstractMonHandler>(
        Settings::instance()->getValue<Setting::plugins>(Setting::plugins::monitoringHandler).toString(),
        QStringLiteral("Loading MonHandler plugin"), logFunction());
    if (!handler) {
        fail(QStringLiteral("Loading MonHandler plugin - fail"));
        return false;
    }
    replyHandler = handler;
    return true;
}

void WorkingThread::tryStartWorking()
{
    if (failed())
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

    // Without its database files (the store names a missing one) the service
    // stops rather than report from nothing.
    if (connectDatabase() != 1) {
        fail(QStringLiteral("Error connect to database. Exit from programm"));
        return;
    }

    connectCourier(QLatin1String(TrafficName));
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
    watchStore();
    splash->completeStep(QStringLiteral("init"), true, QString(), SplashTimeoutMs);
    splash->finish(SplashTimeoutMs);
}

void WorkingThread::runMonitoring()
{
    writeToLog(QStringLiteral("Monitoring thread started"), CcSuccess);
    handler->runTimers();
    addStartedEvent(StartedEvent, QStringLiteral("monitoring"), esMonitoring);
}

void WorkingThread::stopMonitoring()
{
    if (!handler || failed())
        return;
    writeToLog(QStringLiteral("Monitoring thread stopped"), CcDebug);
    handler->stopTimers();
}

void WorkingThread::splashLog(const QString& text)
{
    splash->log(text, SplashTimeoutMs);
}

void WorkingThread::addEvent(qlonglong eventCode, QString data, EventSender source)
{
    ServiceWorker::addEvent(eventCode, data, source);
    splashLog(QStringLiteral("%1 - %2").arg(eventCode).arg(data));
}

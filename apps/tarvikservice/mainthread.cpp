#include "mainthread.h"

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <gatecore/abstractgatehandler.h>
#include <gatecore/abstracthttpcourier.h>

namespace {
const char HardwareId[] = "gate";
const char HardwareError[] = "KP7Error";
const char TrafficName[] = "Gate";
const char BlockerName[] = "tarvikgate";
const qlonglong StartedEvent = 3407;
const int BannerPadding = 29;
}

MainThread::MainThread(QObject* parent)
    : ServiceWorker(QStringLiteral("gate"), QStringLiteral("gate"), parent), translator(nullptr), handler(nullptr)
{
    writeToLog(QStringLiteral("%1").arg(qRegisterMetaType<Command>("Command")), CcDebug);
    writeToLog(QStringLiteral("%1").arg(qRegisterMetaType<CcMsgType>("CcMsgType")), CcDebug);
    writeToLog(QStringLiteral("%1").arg(qRegisterMetaType<EventSender>("EventSender")), CcDebug);
    logBanner(QLatin1String(ServiceName), BannerPadding);
    writeToLog(QStringLiteral("Constricting MainThread - done"), CcSuccess);
}

MainThread::~MainThread() = default;

bool MainThread::initPlugins()
{
    writeToLog(QStringLiteral("Loading plugins"), CcDebug);
    if (!loadDbAndCourier())
        return false;
    writeToLog(QStringLiteral("Loading Gate Handler plugin"), CcDebug);
    handler = dynamic_cast<AbstractGateHandler*>(ServiceHost::loadPlugin(
        Settings::instance()->getValue<Setting::plugins>(Setting::plugins::gateHandler).toString()));
    if (!handler) {
        fail(QStringLiteral("Loading Gate Handler - fail"));
        return false;
    }
    replyHandler = handler;
    writeToLog(QStringLiteral("Loading Gate Handler - done"), CcSuccess);
    writeToLog(QStringLiteral("Loading plugins - done"), CcSuccess);
    return true;
}

void MainThread::tunePlugins()
{
    writeToLog(QStringLiteral("initPlugins"), CcDebug);
    if (!initPlugins())
        return;
    writeToLog(QStringLiteral("initPlugins - done"), CcSuccess);
    Settings* s = Settings::instance();

    writeToLog(QStringLiteral("tuning liteWrk"), CcDebug);
    if (connectDatabase() != 1) {
        // Payments are not sent from databases that are not there (the
        // store names a missing file); the service stops instead.
        fail(QStringLiteral("db->connect==false filename=") + ApplicationPaths::getInstance()->dbPath());
        return;
    }
    writeToLog(QStringLiteral("db->connect==true"), CcSuccess);
    writeToLog(QStringLiteral("tuning liteWrk - done"), CcSuccess);

    writeToLog(QStringLiteral("tuning httpCourier"), CcDebug);
    connectCourier(QLatin1String(TrafficName));
    connect(courier, &AbstractHttpCourier::transportLevelError, this, &MainThread::httpTransportLevelError);
    ServiceHost::configureCourier(courier);
    QSettings* storage = s->getStorage();
    const int count = storage->beginReadArray(QStringLiteral("gateUrls"));
    for (int i = 0; i < count; ++i) {
        storage->setArrayIndex(i);
        courier->addUrl(storage->value(QStringLiteral("url")).toString(),
                        storage->value(QStringLiteral("priority")).toInt());
    }
    storage->endArray();
    writeToLog(QStringLiteral("tuning httpCourier - done"), CcSuccess);

    writeToLog(QStringLiteral("tuning handler"), CcDebug);
    connect(handler, &AbstractGateHandler::writeToLog, this, QOverload<QString, CcMsgType>::of(&MainThread::writeToLog));
    connect(handler, &AbstractGateHandler::addEvent, this, &MainThread::addEvent);
    handler->setHttpCourier(courier);
    translator.setLanguage(s->getValue<Setting::general>(Setting::general::language).toString());
    // Lives until the process ends.
    auto* blocker = new InterfaceBlocker(QLatin1String(BlockerName), dbInterface<AbstractDbMon>(AbstractDbMon_iid),
                                         nullptr);
    handler->setInterfaceBlocker(blocker);
    handler->setDbPlugin(db);
    handler->initWorkers();
    handler->startWork();
    watchStore();
    writeToLog(QStringLiteral("tuning handler - done"), CcSuccess);

    addStartedEvent(StartedEvent, QStringLiteral("service"), esGate);
}

void MainThread::pause()
{
    if (handler)
        handler->setDisable(true);
}

void MainThread::resume()
{
    if (handler)
        handler->setDisable(false);
}

void MainThread::storeWritableChanged(bool writable)
{
    if (handler)
        handler->setStoreWritable(writable);
}

void MainThread::httpTransportLevelError(QString errorMsg)
{
    // The row names the store's refusal until the store takes writes again.
    if (!storeWritable())
        return;
    if (AbstractDbHW* store = hw())
        store->setHwsStatus(QLatin1String(HardwareId), QLatin1String(HardwareError), false, errorMsg,
                            Settings::instance()->getValue<Setting::version>(Setting::version::gate).toString(), true);
}

#include "mainthread.h"

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>
#include <gatecore/abstractgatehandler.h>
#include <gatecore/abstracthttpcourier.h>
#include <moduleloader/moduleloader.h>
#include <servicehost/servicehost.h>
#include <utils/logger.h>

#include <QCoreApplication>
#include <QDate>


namespace {
const char ServiceName[] = "Tarvik Gate Daemon";
const char HardwareId[] = "gate";
const char HardwareError[] = "KP7Error";
const char TrafficName[] = "Gate";
const char BlockerName[] = "tarvikgate";
const qlonglong StartedEvent = 3407;
const int BannerPadding = 29;

template <typename T>
T* dbInterface(QObject* db, const char* iid)
{
    return db ? static_cast<T*>(db->qt_metacast(iid)) : nullptr;
}
}

MainThread::MainThread(QObject* parent)
    : QObject(parent), translator(nullptr), db(nullptr), handler(nullptr), courier(nullptr), logger(nullptr)
{
    logDir = ApplicationPaths::getInstance()->logsPath() + QStringLiteral("gate/");
    logger = Logger::InitInstance();
    logger->openFile(logDir + QStringLiteral("gate_") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                     + QStringLiteral(".log"));
    if (Settings::instance()->getValue<Setting::general>(Setting::general::echoToConsole).toInt() != 0)
        logger->setEchoToConsole(true);

    writeToLog(QStringLiteral("%1").arg(qRegisterMetaType<Command>("Command")), CcDebug);
    writeToLog(QStringLiteral("%1").arg(qRegisterMetaType<CcMsgType>("CcMsgType")), CcDebug);
    writeToLog(QStringLiteral("%1").arg(qRegisterMetaType<EventSender>("EventSender")), CcDebug);
    for (const QString& line : ServiceHost::banner(QLatin1String(ServiceName), BannerPadding))
        writeToLog(line, CcDebug);
    writeToLog(QStringLiteral("Constricting MainThread - done"), CcSuccess);
}

MainThread::~MainThread() = default;

void MainThread::fail(const QString& line)
{
    writeToLog(line, CcFatal);
    QCoreApplication::exit(ServiceHost::FatalExitCode);
}

bool MainThread::initPlugins()
{
    writeToLog(QStringLiteral("Loading plugins"), CcDebug);
    connect(ModuleLoader::instance(), &ModuleLoader::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&MainThread::writeToLog));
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

    writeToLog(QStringLiteral("Loading Gate Handler plugin"), CcDebug);
    handler = dynamic_cast<AbstractGateHandler*>(
        ServiceHost::loadPlugin(s->getValue<Setting::plugins>(Setting::plugins::gateHandler).toString()));
    if (!handler) {
        fail(QStringLiteral("Loading Gate Handler - fail"));
        return false;
    }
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
    connect(db, SIGNAL(logMessage(QString, CcMsgType)), this, SLOT(writeToLog(QString, CcMsgType)));
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    AbstractDbUtil* util = dbInterface<AbstractDbUtil>(db, AbstractDbUtil_iid);
    if (util && util->connectDb(dbPath) == 1)
        writeToLog(QStringLiteral("db->connect==true"), CcSuccess);
    else
        writeToLog(QStringLiteral("db->connect==false filename=") + dbPath, CcFatal);
    writeToLog(QStringLiteral("tuning liteWrk - done"), CcSuccess);

    writeToLog(QStringLiteral("tuning httpCourier"), CcDebug);
    connect(courier, &AbstractHttpCourier::queryReplyRecived, this, &MainThread::queryReply);
    connect(courier, &AbstractHttpCourier::writeToLog, this, QOverload<QString, CcMsgType>::of(&MainThread::writeToLog));
    connect(courier, &AbstractHttpCourier::transportLevelError, this, &MainThread::httpTransportLevelError);
    connect(courier, &AbstractHttpCourier::bytesTransferred, this, &MainThread::bytesSent);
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
    auto* blocker = new InterfaceBlocker(QLatin1String(BlockerName), dbInterface<AbstractDbMon>(db, AbstractDbMon_iid),
                                         nullptr);
    handler->setInterfaceBlocker(blocker);
    handler->setDbPlugin(db);
    handler->initWorkers();
    handler->startWork();
    writeToLog(QStringLiteral("tuning handler - done"), CcSuccess);

    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->addEvent(StartedEvent, QStringLiteral("Tarvik service %1.%2 started")
                                       .arg(QLatin1String(ServiceHost::Version), QLatin1String(ServiceHost::Revision)),
                     esGate);
}

void MainThread::queryReply(Command aCommand, QString aReply, qint32 requestId, quint16 httpStatusCode)
{
    handler->parseAnswer(aCommand, aReply, requestId, httpStatusCode);
    courier->deleteReply(qlonglong(requestId));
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

void MainThread::writeToLog(QString error, CcMsgType type)
{
    if (logger)
        logger->writeMessage(error, type);
}

void MainThread::writeToLog(QString error)
{
    writeToLog(error, CcDebug);
}

void MainThread::addEvent(qlonglong eventCode, QString data, EventSender source)
{
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->addEvent(eventCode, data, source);
}

void MainThread::httpTransportLevelError(QString errorMsg)
{
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->setHwsStatus(QLatin1String(HardwareId), QLatin1String(HardwareError), false, errorMsg,
                         Settings::instance()->getValue<Setting::version>(Setting::version::gate).toString(), true);
}

void MainThread::bytesSent(qulonglong send, qulonglong receive)
{
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(db, AbstractDbHW_iid))
        hw->addTransferredBytes(QLatin1String(TrafficName), send, receive);
}

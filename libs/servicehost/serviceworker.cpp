/*
 * Gives a derived service program its common parts: a log, the database and transport plug-ins,
 * and the wiring between them and the program's handler. The steps build on each other:
 * loadDbAndCourier() sets db and courier, and connectDatabase() and connectCourier() expect them
 * to be set. Lines from the loader and both plug-ins end in writeToLog(), while replies travel
 * from the courier through handleReply() to replyHandler. What is stored goes through an interface
 * asked of db by its id, and the call is skipped when there is none.
 */
#include "servicehost/serviceworker.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbutil.h>
#include <gatecore/abstracthandler.h>
#include <gatecore/abstracthttpcourier.h>
#include <moduleloader/moduleloader.h>
#include <utils/logger.h>

#include <QCoreApplication>
#include <QDate>

ServiceWorker::ServiceWorker(const QString& logFolder, const QString& logPrefix, QObject* parent)
    : QObject(parent)
{
    logger = Logger::InitInstance();
    // The date is read once, here: the name passed on is that of the day on which the worker was
    // built.
    logger->openFile(ApplicationPaths::getInstance()->logsPath() + logFolder + QLatin1Char('/') + logPrefix
                     + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                     + QStringLiteral(".log"));
    if (Settings::instance()->getValue<Setting::general>(Setting::general::echoToConsole).toInt() != 0)
        logger->setEchoToConsole(true);
}

ServiceWorker::~ServiceWorker() = default;

void ServiceWorker::logBanner(const QString& serviceName, int padding)
{
    for (const QString& line : ServiceHost::banner(serviceName, padding))
        writeToLog(line, CcDebug);
    logSettingsProblem();
}

// Both problems are only warned about; neither stops the start.
void ServiceWorker::logSettingsProblem()
{
    const QString problem = Settings::instance()->readProblemLine();
    if (!problem.isEmpty())
        writeToLog(problem, CcWarning);
    const QString owner = RootAccess::ownerProblem(*ApplicationPaths::getInstance());
    if (!owner.isEmpty())
        writeToLog(owner, CcWarning);
}

// QCoreApplication::exit() only asks the event loop to end and then returns, so a caller still has
// to leave its own sequence, as loadDbAndCourier() does with its return. Without a running loop
// the call has no effect; failed() still tells the outcome.
void ServiceWorker::fail(const QString& line)
{
    writeToLog(line, CcFatal);
    m_failed = true;
    QCoreApplication::exit(ServiceHost::FatalExitCode);
}

ServiceHost::LogFunction ServiceWorker::logFunction()
{
    // The function holds a bare this, so it must not be called after the worker is gone.
    return [this](const QString& text, CcMsgType type) { writeToLog(text, type); };
}

bool ServiceWorker::loadDbAndCourier()
{
    // The unique connection keeps a repeated call from logging each loader line twice.
    connect(ModuleLoader::instance(), &ModuleLoader::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&ServiceWorker::writeToLog), Qt::UniqueConnection);
    Settings* s = Settings::instance();
    db = ServiceHost::loadPluginStep<QObject>(s->getValue<Setting::plugins>(Setting::plugins::database).toString(),
                                              QStringLiteral("Loading db plugin"), logFunction());
    if (!db) {
        fail(QStringLiteral("Loading db plugin - fail"));
        return false;
    }
    courier = ServiceHost::loadPluginStep<AbstractHttpCourier>(
        s->getValue<Setting::plugins>(Setting::plugins::httpTransport).toString(),
        QStringLiteral("Loading HttpCourier plugin"), logFunction());
    if (!courier) {
        fail(QStringLiteral("Loading HttpCourier plugin - fail"));
        return false;
    }
    return true;
}

int ServiceWorker::connectDatabase()
{
    // Connected by name because db is known only as a QObject, so a mismatch shows at run time and
    // not at build time. Done before connectDb(), so that lines sent while connecting reach the
    // log.
    connect(db, SIGNAL(logMessage(QString, CcMsgType)), this, SLOT(writeToLog(QString, CcMsgType)));
    AbstractDbUtil* util = dbInterface<AbstractDbUtil>(AbstractDbUtil_iid);
    return util ? util->connectDb(ApplicationPaths::getInstance()->dbPath()) : -1;
}

void ServiceWorker::connectCourier(const QString& trafficName)
{
    // The command arrives by value, so a handler that changes it through handleReply()'s reference
    // changes this copy only.
    connect(courier, &AbstractHttpCourier::queryReplyRecived, this,
            [this](Command command, QString reply, qint32 requestId, quint16 status) {
                handleReply(command, reply, requestId, status);
                courier->deleteReply(qlonglong(requestId));
            });
    connect(courier, &AbstractHttpCourier::writeToLog, this, QOverload<QString, CcMsgType>::of(&ServiceWorker::writeToLog));
    connect(courier, &AbstractHttpCourier::bytesTransferred, this, [this, trafficName](qulonglong sent, qulonglong received) {
        if (AbstractDbHW* store = hw())
            store->addTransferredBytes(trafficName, sent, received);
    });
}

void ServiceWorker::watchStore()
{
    if (m_storeTimer.isActive())
        return;
    m_storeTimer.setInterval(AbstractDbUtil::StoreLookMs);
    connect(&m_storeTimer, &QTimer::timeout, this, &ServiceWorker::lookAtStore, Qt::UniqueConnection);
    m_storeTimer.start();
    // The first look comes at once; without it storeWritable() would give its initial true for a
    // whole interval.
    lookAtStore();
}

// Acts on the first answer and on changes only. Answers of true, true, false, false, true give: no
// line, nothing, a warning, nothing, a success line. storeWritableChanged() runs for the first,
// third and fifth.
void ServiceWorker::lookAtStore()
{
    AbstractDbUtil* util = dbInterface<AbstractDbUtil>(AbstractDbUtil_iid);
    if (!util)
        return;
    const bool writable = util->canWrite(QLatin1String(AbstractDbUtil::PaymentStore));
    if (m_storeLooked && writable == m_storeWritable)
        return;
    // A store that takes writes at the start is the usual case: no line for it.
    if (!writable || m_storeLooked)
        writeToLog(writable ? QStringLiteral("Payment store takes writes again")
                            : QStringLiteral("Payment store refuses writes"),
                   writable ? CcSuccess : CcWarning);
    // Both fields are set before the hook runs, so an override that asks storeWritable() gets the
    // new answer.
    m_storeLooked = true;
    m_storeWritable = writable;
    storeWritableChanged(writable);
}

void ServiceWorker::handleReply(Command& command, const QString& reply, qint32 requestId, quint16 httpStatusCode)
{
    // Without a handler the reply is dropped here, yet the courier is still told to delete it,
    // since that call follows in connectCourier().
    if (replyHandler)
        replyHandler->parseAnswer(command, reply, requestId, httpStatusCode);
}

void ServiceWorker::addStartedEvent(qlonglong code, const QString& what, EventSender source)
{
    if (AbstractDbHW* store = hw())
        store->addEvent(code, QStringLiteral("Tarvik %1 %2.%3 started")
                                  .arg(what, QLatin1String(ServiceHost::Version), QLatin1String(ServiceHost::Revision)),
                        source);
}

void ServiceWorker::writeToLog(QString error, CcMsgType type)
{
    if (logger)
        logger->writeMessage(error, type);
}

void ServiceWorker::writeToLog(QString error)
{
    writeToLog(error, CcDebug);
}

void ServiceWorker::addEvent(qlonglong eventCode, QString data, EventSender source)
{
    if (AbstractDbHW* store = hw())
        store->addEvent(eventCode, data, source);
}

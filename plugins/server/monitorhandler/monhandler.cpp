/*
 * Owns the report workers and drives them from one timer: each tick calls doWork on every worker,
 * which decides for itself whether to send. Replies come back through parseAnswer, are offered to
 * all workers and are then released at the courier. The database and courier must be set before
 * initWorkers, because workers receive both pointers when they are constructed.
 */
#include "monhandler.h"

#include "commandreport.h"
#include "encashmentreport.h"
#include "eventreport.h"
#include "hardwarereport.h"
#include "lastencashmentworker.h"
#include "monclock.h"
#include "monitorconstants.h"
#include "pingreport.h"
#include "tarvikreport.h"
#include "trafficcounterworker.h"
#include "transferreport.h"

#include <gatecore/abstracthttpcourier.h>

#include <QTimer>

MonHandler::MonHandler(QObject* parent)
    : AbstractMonHandler(parent), db(nullptr), courier(nullptr), mainTimer(new QTimer(this))
{
    disabled = false;
    connect(mainTimer, &QTimer::timeout, this, &MonHandler::timerMainFunc);
}

MonHandler::~MonHandler()
{
    // The timer goes first, so no tick can reach a worker that is being deleted.
    delete mainTimer;
    mainTimer = nullptr;
    // Each pointer leaves the list before its worker is deleted, so the list never holds a dead
    // one.
    while (!workers.isEmpty())
        delete workers.takeFirst();
}

qint64 MonHandler::clockOffset() const
{
    return MonClock::offsetSeconds();
}

void MonHandler::setClockOffset(qint64 seconds)
{
    MonClock::setOffsetSeconds(seconds);
}

void MonHandler::setDbPlugin(QObject* dbPlugin)
{
    db = dbPlugin;
}

void MonHandler::setHttpCourier(AbstractHttpCourier* transport)
{
    courier = transport;
}

template <typename W>
void MonHandler::addWorker(const QString& startedText)
{
    W* worker = new W(db, courier, this);
    connect(worker, &MonWorker::writeToLog, this, &AbstractHandler::writeToLog);
    // The first worker announces sessions to those added after it; it is not connected to itself,
    // because the list is still empty when it is added.
    if (!workers.isEmpty())
        connect(workers.first(), &MonWorker::sessionStarted, worker, &MonWorker::newSession);
    workers.append(worker);
    emit writeToLog(startedText, CcDebug);
}

void MonHandler::initWorkers()
{
    // Must stay first, since addWorker takes the session signal from the head of the list.
    addWorker<PingReport>(tr("+++PingReport worker started+++"));
    addWorker<CommandReport>(tr("+++CommandReport worker started+++"));
    addWorker<LastEncashmentWorker>(tr("+++OneTimeWork worker started+++"));
    addWorker<EventReport>(tr("+++EventReport worker started+++"));
    addWorker<EncashmentReport>(tr("+++EncashmentReport worker started+++"));
    addWorker<HardwareReport>(tr("+++HardwareReport worker started+++"));
    addWorker<TrafficCounterWorker>(tr("+++TrafficCounterWorker worker started+++"));
    addWorker<TarvikReport>(tr("+++TarvikReport worker started+++"));
    addWorker<TransferReport>(tr("+++TransferReport worker started+++"));
    emit writeToLog(QStringLiteral("workers count is %1").arg(workers.size()), CcDebug);
}

void MonHandler::doWork()
{
    for (MonWorker* worker : qAsConst(workers)) {
        if (worker)
            worker->doWork();
    }
}

void MonHandler::runTimers()
{
    // Starting a running QTimer would begin its interval anew, so repeated calls could hold back
    // the tick.
    if (mainTimer->isActive())
        return;
    emit writeToLog(QStringLiteral("run timers"), CcDebug);
    mainTimer->start(MonitorConstants::MainTimerMs);
    emit writeToLog(QStringLiteral("run timers end"), CcDebug);
}

void MonHandler::stopTimers()
{
    if (!mainTimer->isActive())
        return;
    emit writeToLog(QStringLiteral("stop timers"), CcDebug);
    mainTimer->stop();
    emit writeToLog(QStringLiteral("stop timers end"), CcDebug);
}

void MonHandler::timerMainFunc()
{
    // Checked at each tick while the timer runs on, so clearing the flag resumes work at the next
    // tick without a restart.
    if (!disabled)
        doWork();
}

void MonHandler::parseAnswer(Command& command, QString answer, qint32 requestId, quint16 status)
{
    // Every worker sees every reply; the owner of the kind takes it.
    for (MonWorker* worker : qAsConst(workers)) {
        if (worker)
            worker->parseAnswer(command, answer, requestId, status);
    }
    // Done once, after the loop, whether or not a worker took the reply; the courier keeps a
    // request queued until this call.
    if (courier)
        courier->deleteReply(qlonglong(requestId));
}

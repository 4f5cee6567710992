#include "qcommandexecuter.h"

#include "cmdprocess.h"
#include "cmdregistry.h"
#include "cmdservice.h"
#include "cmdsettings.h"
#include "cmdsql.h"
#include "cmdwatch.h"
#include "cmdwrkinterface.h"

QCommandExecuter::QCommandExecuter(QObject* db, InterfaceBlocker* blocker, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_blocker(blocker)
{
    connect(this, &QCommandExecuter::doWork, this, &QCommandExecuter::runPass);
}

QCommandExecuter::~QCommandExecuter()
{
    while (!m_workers.isEmpty())
        delete m_workers.takeFirst();
}

void QCommandExecuter::createWorkers()
{
    addWorker(new CmdSql(this), tr("Creating CmdWrkInterface"));
    addWorker(new CmdSettings(this), tr("Creating CmdSettings"));
    addWorker(new CmdRegistry(this), tr("Creating CmdRegistry"));
    addWorker(new CmdService(this), tr("Creating CmdService"));
    addWorker(new CmdProcess(this), tr("Creating CmdProcess"));
    CmdWatch* watch = new CmdWatch(this);
    addWorker(watch, tr("Creating CmdWatch"));
    connect(watch, &CmdWatch::processStarted, this, &QCommandExecuter::processStarted);
    connectStoppers();
}

void QCommandExecuter::addWorker(CmdWrkInterface* worker, const QString& line)
{
    emit writeToLog(line, CcDebug);
    m_workers.append(worker);
    connect(worker, &CmdWrkInterface::writeToLog, this, &QCommandExecuter::writeToLog);
    connect(worker, &CmdWrkInterface::mayDelete, this, &QCommandExecuter::deleteWorker);
    connect(worker, &CmdWrkInterface::addEvent, this, &QCommandExecuter::addEvent);
}

void QCommandExecuter::connectStoppers()
{
    for (CmdWrkInterface* w : qAsConst(m_workers)) {
        if (!w->stopsOthers())
            continue;
        for (CmdWrkInterface* other : qAsConst(m_workers)) {
            if (other == w)
                continue;
            connect(w, &CmdWrkInterface::stopToAll, other, &CmdWrkInterface::stopWork);
            connect(w, &CmdWrkInterface::startToAll, other, &CmdWrkInterface::startWork);
        }
    }
}

void QCommandExecuter::runPass()
{
    if (m_inPass)
        return;
    m_inPass = true;
    ++m_doWorkCount;
    // A worker may retire itself (mayDelete) during the pass: iterate a copy
    // and skip the ones gone.
    const QList<CmdWrkInterface*> pass = m_workers;
    for (CmdWrkInterface* w : pass) {
        if (m_workers.contains(w))
            w->doWork();
    }
    m_inPass = false;
}

void QCommandExecuter::deleteWorker()
{
    QObject* s = sender();
    const int index = m_workers.indexOf(static_cast<CmdWrkInterface*>(s));
    emit writeToLog(QStringLiteral("deleteWorker sender is %1 indexOf=%2")
                        .arg(QLatin1String(s ? s->metaObject()->className() : "null"))
                        .arg(index),
                    CcDebug);
    if (index >= 0)
        m_workers.takeAt(index)->deleteLater();
}

void QCommandExecuter::slotStopAll()
{
    for (CmdWrkInterface* w : qAsConst(m_workers))
        w->stopWork();
}

void QCommandExecuter::slotStartAll()
{
    for (CmdWrkInterface* w : qAsConst(m_workers))
        w->startWork();
}

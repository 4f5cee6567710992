#include "qcommandexecuter.h"

#include "cmdprocess.h"
#include "cmdregistry.h"
#include "cmdscreenshot.h"
#include "cmdservice.h"
#include "cmdsettings.h"
#include "cmdsql.h"
#include "cmdwatch.h"
#include "cmdwrkinterface.h"

#include <dbinterfaces/abstractdbmon.h>
#include <platform/procwarden.h>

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
    addWorker(new CmdScreenShot(this), tr("Creating CmdScreenShot"));
    connectStoppers();
    // A new procwarden holds nothing.
    reportHolds();
}

void QCommandExecuter::holdProgram(const QString& name)
{
    const QString key = ProcWarden::normalizedName(name);
    if (key.isEmpty())
        return;
    QElapsedTimer since;
    since.start();
    m_held.insert(key, since);
    emit writeToLog(QStringLiteral("%1 is held stopped until it is started").arg(key), CcDebug);
    reportHolds();
}

void QCommandExecuter::releaseProgram(const QString& name)
{
    if (m_held.remove(ProcWarden::normalizedName(name)) > 0) {
        emit writeToLog(QStringLiteral("%1 is no longer held").arg(ProcWarden::normalizedName(name)), CcDebug);
        reportHolds();
    }
}

void QCommandExecuter::reportHolds()
{
    AbstractDbHW* hw = qobject_cast<AbstractDbHW*>(m_db);
    if (!hw)
        return;
    if (m_held.isEmpty()) {
        hw->setHwsStatus(QLatin1String(HoldStatusId), QStringLiteral("Ok"), true,
                         QStringLiteral("No program held stopped for an update"), QString(), false);
        return;
    }
    QStringList names = m_held.keys();
    names.sort();
    // The oldest hold, told in wall-clock time as the operator reads it.
    qint64 longest = 0;
    for (const QElapsedTimer& held : qAsConst(m_held))
        longest = qMax(longest, held.elapsed());
    const QDateTime since = QDateTime::currentDateTimeUtc().addMSecs(-longest);
    hw->setHwsStatus(QLatin1String(HoldStatusId), QLatin1String(HoldStatusError), false,
                     QStringLiteral("Held stopped until the update starts them again, at most %1 minutes (since %2 UTC): %3")
                         .arg(HoldLimitSecs / 60)
                         .arg(since.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), names.join(QStringLiteral(", "))),
                     QString(), true);
}

bool QCommandExecuter::isHeld(const QString& name)
{
    const QString key = ProcWarden::normalizedName(name);
    const auto it = m_held.constFind(key);
    if (it == m_held.constEnd())
        return false;
    if (it.value().elapsed() <= qint64(HoldLimitSecs) * 1000)
        return true;
    m_held.remove(key);
    emit writeToLog(QStringLiteral("%1 was held too long: the watch starts it again").arg(key), CcWarning);
    reportHolds();
    return false;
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
    closeUnsupported();
    m_inPass = false;
}

QList<int> QCommandExecuter::takenKinds()
{
    return {Command::Sql,          Command::Settings, Command::Registry,   Command::Service,
            Command::Program,      Command::KillAll,  Command::KillAllWoPM, Command::RebootComputer,
            Command::PowerOff,     Command::ScreenShot};
}

void QCommandExecuter::closeUnsupported()
{
    AbstractDbMon* mon = qobject_cast<AbstractDbMon*>(m_db);
    if (!mon)
        return;
    Command cmd;
    cmd.whom = QStringLiteral("procwarden");
    if (mon->getCommandForWhomOtherThan(cmd, takenKinds()) != 0)
        return;
    emit writeToLog(QStringLiteral("Unsupported command %1 of kind %2 from '%3'")
                        .arg(cmd.id, Command::typeName(cmd.type), cmd.who),
                    CcDebug);
    cmd.report = CmdWrkInterface::fragment(false, QStringLiteral("Unsupported command"));
    mon->setCommandReport(cmd, CommandError);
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

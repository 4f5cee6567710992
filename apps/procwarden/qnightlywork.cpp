#include "qnightlywork.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <platform/monitorutl.h>
#include <platform/procwarden.h>
#include <platform/rootowner.h>

#include <QCoreApplication>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace {

const char TaskArray[] = "task";
const char DateTimeWritten[] = "yyyy-MM-dd hh:mm:ss.zzz";

struct NightlyTask
{
    int position = 0;   // entry in the array, from 1
    QTime runTime;
    QDateTime lastExeced;
    int code = QNightlyWork::Unsupported;
    QString name;
};

QDateTime readDateTime(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text, QLatin1String(DateTimeWritten));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dt;
}

// A last run on a later day than now's: the clock was set back.
bool lastRunAhead(const QDateTime& last, const QDateTime& now)
{
    return last.isValid() && last.date() > now.date();
}

// The wall clock moving this much more than the monotonic clock between two
// checks is a clock set forward, not time gone by.
const qint64 ClockJumpMs = 3600 * 1000;

void syncSettings(QSettings* storage)
{
    storage->sync();
    RootOwner::apply(storage->fileName());
}

} // namespace

QNightlyWork::QNightlyWork(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &QNightlyWork::onTimeout);
    if (ApplicationPaths* paths = ApplicationPaths::getInstance())
        m_appFolder = paths->appPath();
    QSettings* storage = Settings::instance()->getStorage();
    const int size = storage->beginReadArray(QLatin1String(TaskArray));
    storage->endArray();
    if (size == 0) {
        storage->beginWriteArray(QLatin1String(TaskArray));
        storage->setArrayIndex(0);
        storage->setValue(QStringLiteral("command"), QStringLiteral("reboot"));
        storage->setValue(QStringLiteral("timeRun"), QStringLiteral("02:00:00"));
        storage->setValue(QStringLiteral("lastExeced"),
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        storage->endArray();
        syncSettings(storage);
    }
}

void QNightlyWork::log(const QString& text, CcMsgType type)
{
    emit writeToLog(text, type);
}

int QNightlyWork::timerInterval() const
{
    return m_timer->interval();
}

void QNightlyWork::startChecking()
{
    const int interval = Settings::instance()->getValue<Setting::timeouts>(Setting::timeouts::nightlyCheck).toInt();
    m_timer->start(qMax(interval, 1000));
}

int QNightlyWork::commandCode(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("reboot"))
        return Reboot;
    if (n == QLatin1String("softwarerestart"))
        return SoftwareRestart;
    if (n == QLatin1String("monitoron"))
        return MonitorOn;
    if (n == QLatin1String("monitoroff"))
        return MonitorOff;
    return Unsupported;
}

bool QNightlyWork::isDue(const QTime& runTime, const QDateTime& last, const QDateTime& now)
{
    const QTime run = runTime.isValid() ? runTime : QTime(0, 0);
    // A last run ahead of now counts as run on the day the clock shows.
    const QDateTime lastRun = !last.isValid() ? now.addDays(-1) : lastRunAhead(last, now) ? now : last;
    return !(now.time().addSecs(600) < run) && now.date() > lastRun.date();
}

QList<int> QNightlyWork::runDueTasks(const QList<int>& kinds, int delayMs)
{
    return runDueTasks(kinds, delayMs, QDateTime::currentDateTime());
}

QList<int> QNightlyWork::runDueTasks(const QList<int>& kinds, int delayMs, const QDateTime& now)
{
    return runDueTasks(kinds, delayMs, now, false);
}

QList<int> QNightlyWork::runDueTasks(const QList<int>& kinds, int delayMs, const QDateTime& now, bool clockJumped)
{
    QSettings* storage = Settings::instance()->getStorage();
    QList<NightlyTask> tasks;
    const int size = storage->beginReadArray(QLatin1String(TaskArray));
    for (int i = 0; i < size; ++i) {
        storage->setArrayIndex(i);
        NightlyTask task;
        task.position = i;
        task.name = storage->value(QStringLiteral("command")).toString();
        task.code = commandCode(task.name);
        task.runTime = QTime::fromString(storage->value(QStringLiteral("timeRun")).toString(), QStringLiteral("hh:mm:ss"));
        task.lastExeced = readDateTime(storage->value(QStringLiteral("lastExeced")).toString());
        if (task.code == Unsupported) {
            log(QStringLiteral("Unsupport command '%1'").arg(task.name));
            continue;
        }
        if (kinds.contains(task.code))
            tasks.append(task);
    }
    storage->endArray();

    QList<int> started;
    for (const NightlyTask& task : tasks) {
        const QString last = task.lastExeced.toString(QLatin1String(DateTimeWritten));
        const bool ahead = lastRunAhead(task.lastExeced, now);
        const bool due = isDue(task.runTime, task.lastExeced, now);
        if (ahead || (due && clockJumped)) {
            // Run today by the clock's new date: written so, the next night's
            // check finds it under the usual rule.
            const QString key = QStringLiteral("%1 %2").arg(task.position).arg(last);
            if (!m_aheadLogged.contains(key)) {
                m_aheadLogged.insert(key);
                log(QStringLiteral("%1: task '%2' last ran at %3, %4: counted as run today, next at its time")
                        .arg(ahead ? QStringLiteral("clock set back") : QStringLiteral("clock set forward"), task.name,
                             last, ahead ? QStringLiteral("later than now") : QStringLiteral("no night missed")),
                    CcWarning);
            }
            writeLastExeced(storage, task.position, now);
            continue;
        }
        if (!due)
            continue;
        log(QStringLiteral("Executing command '%1'...").arg(task.name));
        // Written before the action, so a reboot does not run it again today.
        writeLastExeced(storage, task.position, now);
        runAction(task.code, delayMs);
        started.append(task.code);
    }
    return started;
}

void QNightlyWork::writeLastExeced(QSettings* storage, int position, const QDateTime& when)
{
    // Only this entry's key changes: the array keeps its size.
    storage->setValue(QStringLiteral("%1/%2/lastExeced").arg(QLatin1String(TaskArray)).arg(position + 1),
                      when.toString(QLatin1String(DateTimeWritten)));
    syncSettings(storage);
}

void QNightlyWork::runAction(int code, int delayMs)
{
    static const char* const actions[] = {"nightlyReboot", "nightlySoftwareRestart", "monitorOn", "monitorOff"};
    if (code < 0 || code > MonitorOff)
        return;
    if (delayMs > 0) {
        const char* slot = actions[code];
        QTimer::singleShot(delayMs, this, [this, slot] { QMetaObject::invokeMethod(this, slot); });
    } else {
        QMetaObject::invokeMethod(this, actions[code], Qt::DirectConnection);
    }
}

void QNightlyWork::onTimeout()
{
    const QDateTime now = QDateTime::currentDateTime();
    const bool jumped = m_lastCheck.isValid() && m_sinceCheck.isValid()
                        && m_lastCheck.msecsTo(now) - m_sinceCheck.elapsed() > ClockJumpMs;
    m_lastCheck = now;
    m_sinceCheck.start();
    runDueTasks({Reboot, SoftwareRestart, MonitorOn, MonitorOff}, 0, now, jumped);
}

void QNightlyWork::nightlyReboot()
{
    log(QStringLiteral("************************nightlyReboot****************************"));
    ProcWarden warden;
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog));
    warden.shoot(true, true);
    log(tr("send reboot signal"));
    log(QStringLiteral("************************end nightlyReboot****************************"));
}

void QNightlyWork::nightlySoftwareRestart()
{
    log(QStringLiteral("***Start nightly software restart***"));
    ProcWarden warden;
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog));
    const QString kiosk = QStringLiteral("tarvikinterface");
    if (warden.killProcess(kiosk) != -1) {
        int error = 0;
        const bool ok = warden.runInActiveSession(m_appFolder + kiosk, QString(), m_appFolder, error) > 0;
        log(ok ? QStringLiteral("Restart %1").arg(kiosk) : QStringLiteral("Restart %1 failed: %2").arg(kiosk).arg(error),
            ok ? CcSuccess : CcFatal);
    } else {
        log(QStringLiteral("Restart %1 failed: not killed").arg(kiosk), CcFatal);
    }
    for (const QString& service : {QStringLiteral("Tarvik Monitoring Daemon"), QStringLiteral("Tarvik Gate Daemon")}) {
        warden.stopService(service, 1000);
        QCoreApplication::processEvents();
        for (int i = 0; i < 5; ++i)
            QThread::msleep(5);
        const bool ok = warden.startService(service);
        log(ok ? QStringLiteral("Restart %1").arg(service) : QStringLiteral("Restart %1 failed").arg(service),
            ok ? CcSuccess : CcFatal);
    }
    log(QStringLiteral("***Stop nightly software restart***"));
}

void QNightlyWork::monitorOff()
{
    MonitorUtl monitor;
    connect(&monitor, QOverload<QString, CcMsgType>::of(&MonitorUtl::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog));
    monitor.monitorOff();
    log(tr("monitorOff command send"));
}

void QNightlyWork::monitorOn()
{
    MonitorUtl monitor;
    connect(&monitor, QOverload<QString, CcMsgType>::of(&MonitorUtl::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog));
    monitor.monitorOn();
    log(tr("monitorOn command send"));
}

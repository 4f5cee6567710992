#include "cmdwatch.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <platform/procwarden.h>

#include <QFileInfo>
#include <QSettings>

namespace {

const char* const WatchedApps = "watchedApps";
const char* const KillApps = "killApps";

QList<WatchedApp> readArray(const char* name)
{
    QList<WatchedApp> list;
    QSettings* s = Settings::instance()->getStorage();
    const int n = s->beginReadArray(QLatin1String(name));
    for (int i = 0; i < n; ++i) {
        s->setArrayIndex(i);
        // Types are compared in lower case; paths and service names are
        // taken as configured, since file names here are case-sensitive.
        list << WatchedApp{s->value(QStringLiteral("type"), QString()).toString().toLower(),
                           s->value(QStringLiteral("program"), QString()).toString(),
                           s->value(QStringLiteral("dname"), QString()).toString()};
    }
    s->endArray();
    return list;
}

} // namespace

CmdWatch::CmdWatch(QCommandExecuter* owner)
    : CmdWrkInterface(owner)
    , m_warden(new ProcWarden(this))
{
    connect(m_warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this, &CmdWrkInterface::writeToLog);
}

qint32 CmdWatch::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    execProcess();
    return 1;
}

QList<WatchedApp> CmdWatch::buildWatchList()
{
    const QString app = ApplicationPaths::getInstance()->appPath();
    QList<WatchedApp> list{
        {QStringLiteral("daemon"), app + QStringLiteral("tarvikmonitoring"), QStringLiteral("Tarvik Monitoring Daemon")},
        {QStringLiteral("daemon"), app + QStringLiteral("tarvikservice"), QStringLiteral("Tarvik Gate Daemon")},
        {QStringLiteral("app"), app + QStringLiteral("tarvikinterface"), QString()}};
    m_capIndex = -1;
    const QList<WatchedApp> watched = readArray(WatchedApps);
    for (int i = 0; i < watched.size(); ++i) {
        const WatchedApp& w = watched[i];
        if (!w.program.isEmpty() && QFileInfo(w.program).fileName().toLower() == QLatin1String("cap.exe")) {
            m_capIndex = i + 1;
            log(QStringLiteral("find Cap.exe in watched apps. Index=%1").arg(m_capIndex));
        }
        list << w;
    }
    return list;
}

QList<WatchedApp> CmdWatch::buildKillList() const
{
    return readArray(KillApps);
}

qint64 CmdWatch::runApp(const QString& program, const QString& workDir, int& error)
{
    return m_warden->runInActiveSession(program, QString(), workDir, error);
}

void CmdWatch::execProcess()
{
    if (m_sinceLastPass.isValid() && m_sinceLastPass.elapsed() <= qint64(PassIntervalSecs) * 1000)
        return;
    log(QStringLiteral("***Start Watch Process***"));
    m_sinceLastPass.start();

    bool capStarted = false;
    for (const WatchedApp& w : buildWatchList()) {
        const QString name = QFileInfo(w.program).fileName();
        if (w.type == QLatin1String("app")) {
            if (m_warden->isRunning(name)) {
                // Started by someone else meanwhile: the hold has ended.
                releaseHold(name);
                continue;
            }
            if (heldForUpdate(name)) {
                log(QStringLiteral("%1 is stopped for an update: not started").arg(name));
                continue;
            }
            // By the configured path: nothing is looked up on a search path.
            int error = 0;
            if (runApp(w.program, QFileInfo(w.program).absolutePath(), error) > 0) {
                if (name.toLower() == QLatin1String("cap.exe"))
                    capStarted = true;
                emit processStarted(name);
            }
            if (error == ProcWarden::NoResourcesError && !m_rebootRequested)
                requestReboot();
        } else if (w.type == QLatin1String("daemon")) {
            if (m_warden->isRunning(name)) {
                releaseHold(w.dname);
            } else if (heldForUpdate(w.dname)) {
                log(QStringLiteral("%1 is stopped for an update: not started").arg(w.dname));
            } else if (m_warden->startService(w.dname)) {
                emit processStarted(name);
            }
        } else {
            log(QStringLiteral("Unknown type in doWatchProcess Start") + w.type + QLatin1Char(' ') + w.program);
        }
    }

    for (const WatchedApp& k : buildKillList()) {
        const QString base = QFileInfo(k.program).fileName().section(QLatin1Char('.'), 0, 0);
        if (k.type == QLatin1String("app")) {
            if (!base.isEmpty())
                m_warden->killProcess(base);
        } else if (k.type == QLatin1String("daemon")) {
            m_warden->stopService(k.dname, 1000);
        } else {
            log(QStringLiteral("Unknown type in doWatchProcess KIll") + k.type + QLatin1Char(' ') + k.program);
        }
    }

    if (capStarted)
        removeCapFromWatchedApps();
    log(QStringLiteral("****************************"));
}

void CmdWatch::removeCapFromWatchedApps()
{
    log(QStringLiteral("removeCapFromWatchedApps()"));
    if (m_capIndex <= 0)
        return;
    // The array is rewritten without the entry, so that the ones after it
    // stay watched.
    QSettings* s = Settings::instance()->getStorage();
    QList<QVariantMap> raw;
    const int n = s->beginReadArray(QLatin1String(WatchedApps));
    for (int i = 0; i < n; ++i) {
        s->setArrayIndex(i);
        QVariantMap entry;
        for (const QString& key : s->childKeys())
            entry.insert(key, s->value(key));
        raw << entry;
    }
    s->endArray();
    if (m_capIndex > raw.size())
        return;
    raw.removeAt(m_capIndex - 1);
    s->remove(QLatin1String(WatchedApps));
    s->beginWriteArray(QLatin1String(WatchedApps), raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        s->setArrayIndex(i);
        for (auto it = raw[i].cbegin(); it != raw[i].cend(); ++it)
            s->setValue(it.key(), it.value());
    }
    s->endArray();
    s->sync();
    m_capIndex = -1;
    log(QStringLiteral("cap.exe removed from watchedApps"));
}

void CmdWatch::requestReboot()
{
    log(QStringLiteral("Send reboot by WinApi error 1816"));
    m_rebootRequested = true;
    if (AbstractDbMon* mon = dbMon()) {
        Command cmd;
        cmd.type = Command::RebootComputer;
        cmd.who = QStringLiteral("procwarden");
        cmd.whom = QStringLiteral("procwarden");
        mon->addCommand(cmd);
    }
    emit addEvent(1301, QStringLiteral("Error 1816 in execProcess"), esProcWarden);
}

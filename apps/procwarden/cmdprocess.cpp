#include "cmdprocess.h"

#include "qcommandexecuter.h"

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/logtext.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <platform/procwarden.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

const char* const Reason = "processcommands";

} // namespace

CmdProcess::CmdProcess(QCommandExecuter* owner)
    : CmdWrkInterface(owner)
    , m_warden(new ProcWarden(this))
{
    m_stopsOthers = true;
    connect(m_warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this, &CmdWrkInterface::writeToLog);
}

CmdProcess::~CmdProcess() = default;

QStringList CmdProcess::programFolders()
{
    QStringList folders{ApplicationPaths::getInstance()->appPath()};
    Settings* s = Settings::instance();
    using namespace Setting;
    for (programms::key k : {programms::dirGui, programms::dirGate, programms::dirMonitoring}) {
        const QString dir = s->getValue<programms>(k).toString();
        if (!dir.isEmpty())
            folders << dir;
    }
    QStringList canonical;
    for (const QString& f : qAsConst(folders)) {
        const QString c = QFileInfo(f).canonicalFilePath();
        if (!c.isEmpty() && QFileInfo(c).isDir())
            canonical << c;
    }
    return canonical;
}

bool CmdProcess::isInsideFolders(const QString& canonicalPath)
{
    if (canonicalPath.isEmpty())
        return false;
    for (const QString& f : programFolders()) {
        const QString dir = f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
        if (canonicalPath.startsWith(dir))
            return true;
    }
    return false;
}

QString CmdProcess::runningInsideFolders(const QString& name)
{
    const qint64 pid = m_warden->findProcess(name);
    if (pid <= 0)
        return QString();
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    return isInsideFolders(exe) ? exe : QString();
}

QString CmdProcess::resolvedProgramPath(const QString& path, QString* refused)
{
    const int end = path.startsWith(QLatin1Char('%')) ? path.indexOf(QLatin1Char('%'), 1) : -1;
    if (end < 0)
        return path;
    const QString macro = path.left(end + 1);
    const QString inner = macro.mid(1, macro.size() - 2);
    // "programms/" and the name, or a key of that group in any letter case
    // (%DirGUI% is dirGui); unset, the macro stands for the program folder.
    Settings* s = Settings::instance();
    const QString key = QStringLiteral("programms/") + inner;
    bool known = !inner.isEmpty() && s->haveKey(key);
    QString folder = known ? s->getStorageValue(key).toString() : QString();
    for (const auto& entry : Settings::keyList<Setting::programms>()) {
        if (!known && !inner.isEmpty() && entry.second.compare(inner, Qt::CaseInsensitive) == 0) {
            known = true;
            folder = s->getValue<Setting::programms>(Setting::programms::key(entry.first)).toString();
        }
    }
    if (!known) {
        *refused = QStringLiteral("%1 is no program folder of this installation").arg(macro);
        return QString();
    }
    if (folder.isEmpty())
        folder = ApplicationPaths::getInstance()->appPath();
    QString rest = path.mid(end + 1);
    while (rest.startsWith(QLatin1Char('/')) || rest.startsWith(QLatin1Char('\\')))
        rest.remove(0, 1);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/') + rest;
}

bool CmdProcess::kioskRunning()
{
    return m_warden->isRunning(m_kioskName);
}

void CmdProcess::quitApplication()
{
    // Runs in the controller's thread: the main thread's loop ends from a
    // call queued to it, not from here.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

qint32 CmdProcess::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    InterfaceBlocker* blocker = m_owner->blocker();
    AbstractDbMon* mon = dbMon();
    if (!mon)
        return 0;
    const QString reason = QLatin1String(Reason);
    const bool held = blocker && blocker->haveReason(reason);
    int count = 0;
    if (mon->getInterfaceCommandCount(count, {Command::KillAll, Command::KillAllWoPM, Command::RebootComputer,
                                              Command::PowerOff})
        != 1)
        count = 0;
    if (blocker) {
        if (count < 1 && held)
            blocker->wakeup(reason);
        else if (count >= 1 && !held)
            blocker->suspend(reason);
    }
    for (Command::CommandId kind : {Command::Program, Command::KillAll, Command::KillAllWoPM, Command::RebootComputer,
                                    Command::PowerOff}) {
        Command cmd;
        if (nextCommand(kind, cmd))
            makeCommand(cmd);
    }
    return 0;
}

void CmdProcess::makeCommand(Command& cmd)
{
    log(QStringLiteral("Making command[name: '%1']...").arg(Command::typeName(cmd.type)));
    // Blocked means obeyed: the kiosk carried out the suspend, so no
    // payment is cut short.
    InterfaceBlocker* blocker = m_owner->blocker();
    m_interfaceDisabled = blocker && blocker->kioskObeyed();
    if (!m_interfaceDisabled && kioskRunning()) {
        if (cmd.type != Command::Program || cmd.params.contains(QLatin1String("tarvikinterface"), Qt::CaseInsensitive)) {
            log(QStringLiteral("Ignore by interface"));
            return;
        }
    }
    switch (cmd.type) {
    case Command::Program: execProgramCommand(cmd); break;
    case Command::KillAll: killAll(cmd); break;
    case Command::KillAllWoPM: killAllWoPM(cmd); break;
    case Command::RebootComputer: rebootComputer(cmd); break;
    case Command::PowerOff: powerOff(cmd); break;
    default: break;
    }
}

QString CmdProcess::errorReport(const Command& cmd) const
{
    return fragment(false, QStringLiteral("Command %1 execution error").arg(Command::typeName(cmd.type)));
}

void CmdProcess::execProgramCommand(Command& cmd)
{
    if (!take(cmd))
        return;
    const bool ok = runProgramCommand(cmd);
    close(cmd, ok ? QStringLiteral("<report status=\"ok\" />") : errorReport(cmd), ok);
    emit addEvent(ok ? 1300 : 1302, QStringLiteral("Starting %1 initiator %2").arg(cmd.params, cmd.who), esInterface);
}

bool CmdProcess::runProgramCommand(Command& cmd)
{
    QDomDocument doc;
    QString error;
    if (!doc.setContent(cmd.params, &error)) {
        log(QStringLiteral("Error in XML document: %1").arg(error));
        return false;
    }
    const QDomElement e = doc.elementsByTagName(QStringLiteral("command")).at(0).toElement();
    if (e.isNull()) {
        log(QStringLiteral("Not found tag command"));
        return false;
    }
    const QString action = e.text();
    const QString name = e.attribute(QStringLiteral("process_name"));
    log(QStringLiteral("Success parse params[name: '%1']").arg(LogText::head(action)));
    if (action != QLatin1String("start") && action != QLatin1String("restart") && action != QLatin1String("stop"))
        return false;

    if (action != QLatin1String("start")) {
        // Only programs of this installation are stopped, by their bare name.
        const bool bare = !name.isEmpty() && !name.contains(QLatin1Char('/'));
        if (!bare) {
            log(QStringLiteral("CmdProcess command %1: process name refused").arg(cmd.id));
            return false;
        }
        // Not running counts as stopped.
        bool stopped = true;
        if (runningInsideFolders(name).isEmpty()) {
            if (m_warden->isRunning(name)) {
                log(QStringLiteral("CmdProcess command %1: %2 is no program of this installation").arg(cmd.id, name));
                return false;
            }
        } else {
            stopped = m_warden->killProcess(name) != -1;
        }
        if (action == QLatin1String("stop")) {
            if (stopped)
                holdForUpdate(cmd, name);
            return stopped;
        }
    }

    QString refused;
    const QString path = resolvedProgramPath(e.attribute(QStringLiteral("path_to_run")), &refused);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!refused.isEmpty() || !QFileInfo(path).isAbsolute() || !isInsideFolders(canonical)
        || !QFileInfo(canonical).isExecutable() || !QFileInfo(canonical).isFile()) {
        log(QStringLiteral("CmdProcess command %1: program path refused%2")
                .arg(cmd.id, refused.isEmpty() ? QString() : QStringLiteral(": ") + refused));
        return false;
    }
    releaseHold(QFileInfo(canonical).fileName());
    int runError = 0;
    return m_warden->runInActiveSession(canonical, e.attribute(QStringLiteral("argum")),
                                        QFileInfo(canonical).absolutePath(), runError)
           != -1;
}

void CmdProcess::stopKioskPrograms()
{
    m_warden->stopService(QStringLiteral("Tarvik Gate Daemon"), 1000);
    m_warden->stopService(QStringLiteral("Tarvik Monitoring Daemon"), 1000);
    m_warden->killProcess(m_kioskName);
}

void CmdProcess::killAll(Command& cmd)
{
    AbstractDbMon* mon = dbMon();
    if (!take(cmd))
        return;
    emit stopToAll();
    emit addEvent(2300, QStringLiteral("KillAll"), esInterface);
    log(QStringLiteral("Run KillAll command"));
    stopKioskPrograms();
    mon->changeCommandState(cmd.id, CommandDone);
    quitApplication();
}

void CmdProcess::killAllWoPM(Command& cmd)
{
    AbstractDbMon* mon = dbMon();
    if (!take(cmd))
        return;
    emit addEvent(2301, cmd.who, esInterface);
    log(QStringLiteral("Run KillAllWoPM command"));
    stopKioskPrograms();
    mon->changeCommandState(cmd.id, CommandDone);
    // A second command restarts the one pause rather than adding another.
    if (!m_pause) {
        m_pause = new QTimer(this);
        m_pause->setSingleShot(true);
        connect(m_pause, &QTimer::timeout, this, &CmdProcess::slotStartToAll);
    }
    m_pause->start(PauseMs);
    emit stopToAll();
}

void CmdProcess::rebootComputer(Command& cmd)
{
    shoot(cmd, true);
}

void CmdProcess::powerOff(Command& cmd)
{
    shoot(cmd, false);
}

void CmdProcess::shoot(Command& cmd, bool reboot)
{
    AbstractDbMon* mon = dbMon();
    if (!take(cmd))
        return;
    emit stopToAll();
    emit addEvent(reboot ? 2302 : 2305, cmd.who, esInterface);
    log(reboot ? QStringLiteral("Run RebootComputer command") : QStringLiteral("Run PowerOff command"));
    log(QStringLiteral("tarvik interface is running %1 isIntrfaceDisable=%2")
            .arg(kioskRunning() ? 1 : 0)
            .arg(m_interfaceDisabled ? 1 : 0));
    // Done before the request, so that the machine going down never repeats it.
    mon->changeCommandState(cmd.id, CommandDone);
    if (!m_warden->shoot(reboot, true)) {
        close(cmd, errorReport(cmd), false);
        emit startToAll();
    }
}

void CmdProcess::slotStartToAll()
{
    log(QStringLiteral("emit startToAll();"));
    emit startToAll();
}

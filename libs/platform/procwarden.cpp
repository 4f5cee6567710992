#include "platform/procwarden.h"

#include "platform/systemtool.h"
#include "platform/usersession.h"

#include <common/applicationpaths.h>
#include <qtservice/qtservice.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace {

const int NameLimit = 259;

// The target of /proc/<pid>/exe as the kernel gives it (an absolute, clean
// path); empty when it cannot be read. Read directly: a watch pass reads it
// for every process, once per watched name.
QString exeTarget(qint64 pid)
{
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n <= 0)
            return QString();
        if (size_t(n) < buffer.size())
            return QFile::decodeName(QByteArray(buffer.data(), int(n)));
        buffer.resize(buffer.size() * 2);
    }
}

// The numeric entries of /proc in name order, as a sorted directory listing
// gives them; false when /proc cannot be read.
bool processEntries(std::vector<std::string>& out)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    while (const dirent* e = ::readdir(proc)) {
        const char* name = e->d_name;
        if (*name < '0' || *name > '9')
            continue;
        out.emplace_back(name);
    }
    ::closedir(proc);
    std::sort(out.begin(), out.end());
    return true;
}

bool isZombie(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z" || text.mid(close + 2, 1) == "X";
}

// An installation with a root of its own (TARVIK_ROOT: installations side by
// side, tests) sees only its own programs, never another's: those that lie
// under its root, and those of the program folder that work on its root (the
// warden starts them with TARVIK_ROOT set, the service manager as registered).
QString canonicalFolder(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return (canonical.isEmpty() ? QDir::cleanPath(path) : canonical) + QLatin1Char('/');
}

struct Scope
{
    QString root;       // empty: every process of the name
    QString programs;

    static Scope current()
    {
        Scope scope;
        const QString root = qEnvironmentVariable("TARVIK_ROOT");
        if (root.isEmpty())
            return scope;
        scope.root = canonicalFolder(root);
        if (const ApplicationPaths* paths = ApplicationPaths::getInstance())
            scope.programs = canonicalFolder(paths->appPath());
        return scope;
    }
};

// The TARVIK_ROOT a process was started with; false when its environment
// cannot be read (another user's process).
bool startedRoot(qint64 pid, QString& root)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    root.clear();
    for (const QByteArray& entry : text.split('\0')) {
        if (entry.startsWith("TARVIK_ROOT="))
            root = QString::fromLocal8Bit(entry.mid(12));
    }
    return true;
}

bool inScope(qint64 pid, const Scope& scope)
{
    if (scope.root.isEmpty())
        return true;
    const QString exe = exeTarget(pid);
    if (exe.startsWith(scope.root))
        return true;
    if (scope.programs.isEmpty() || !exe.startsWith(scope.programs))
        return false;
    QString root;
    if (!startedRoot(pid, root))
        return true;
    return !root.isEmpty() && canonicalFolder(root) == scope.root;
}

// The program file a start names: ".exe" endings dropped.
QString programPath(const QString& app)
{
    QString program = QDir::cleanPath(app);
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        program.chop(4);
    return program;
}

// The last reason each program could not be started for, so that a reason
// is told once, not at every pass of the watch.
QMutex g_reasonsLock;
QHash<QString, QString> g_reasons;
// Programs started as root in the warden's own session are said once a run.
std::atomic_bool g_toldRootSession{false};

} // namespace

ProcWarden::ProcWarden(QObject* parent)
    : QObject(parent)
{
}

void ProcWarden::log(const QString& text, CcMsgType type)
{
    emit writeToLog(text, type);
}

int ProcWarden::winApiError(const QString& func)
{
    return winApiError(func, errno);
}

int ProcWarden::winApiError(const QString& func, int error)
{
    log(QStringLiteral("WinApi Error[func: '%1', error: '%2']").arg(func).arg(error));
    return error;
}

QString ProcWarden::normalizedName(const QString& name)
{
    QString n = QFileInfo(name.trimmed()).fileName().toLower();
    if (n.endsWith(QLatin1String(".exe")))
        n.chop(4);
    return n;
}

QString ProcWarden::processName(qint64 pid)
{
    const QString exe = exeTarget(pid);
    if (!exe.isEmpty()) {
        QString name = QFileInfo(exe).fileName();
        // A replaced executable is shown with this mark.
        if (name.endsWith(QLatin1String(" (deleted)")))
            name.chop(10);
        return name;
    }
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray argv0 = cmdline.readAll().split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
}

QList<qint64> ProcWarden::processIds(const QString& name, bool firstOnly, bool* readable)
{
    QList<qint64> pids;
    std::vector<std::string> entries;
    const bool listed = processEntries(entries);
    if (readable)
        *readable = listed;
    if (!listed)
        return pids;
    const QString wanted = normalizedName(name.left(NameLimit));
    const Scope scope = Scope::current();
    for (const std::string& entry : entries) {
        char* end = nullptr;
        const qint64 pid = std::strtoll(entry.c_str(), &end, 10);
        if (*end || pid <= 0)
            continue;
        const QString found = processName(pid);
        if (found.isEmpty() || normalizedName(found) != wanted || isZombie(pid) || !inScope(pid, scope))
            continue;
        pids << pid;
        if (firstOnly)
            break;
    }
    return pids;
}

qint64 ProcWarden::findProcess(const QString& name)
{
    log(QStringLiteral("Finding process[name: '%1']...").arg(name));
    bool readable = true;
    const QList<qint64> pids = processIds(name, true, &readable);
    if (!readable) {
        winApiError(QStringLiteral("EnumProcesses"), ENOENT);
        return -1;
    }
    if (!pids.isEmpty()) {
        log(QStringLiteral("Success finding process[id: %1]").arg(pids.first()));
        return pids.first();
    }
    log(QStringLiteral("Process not found"));
    return 0;
}

bool ProcWarden::isRunning(const QString& name)
{
    return findProcess(name) > 0;
}

int ProcWarden::killProcess(const QString& name)
{
    log(QStringLiteral("Killing process[name: '%1']...").arg(name));
    const qint64 pid = findProcess(name);
    if (pid <= 0)
        return int(pid);
    if (::kill(pid_t(pid), SIGKILL) != 0) {
        const int error = errno;
        winApiError(error == EPERM ? QStringLiteral("OpenProcess(%1)").arg(pid) : QStringLiteral("TerminateProcess"),
                    error);
        return -1;
    }
    // Gone (or a zombie its parent has still to collect) within moments.
    QDeadlineTimer deadline(2000);
    while (!isZombie(pid) && !deadline.hasExpired())
        QThread::msleep(5);
    log(QStringLiteral("Success killing process"));
    return 1;
}

bool ProcWarden::stopService(const QString& serviceName, int waitMs)
{
    log(QStringLiteral("Stoping service[name: '%1']").arg(serviceName));
    QtServiceController controller(serviceName);
    bool result = false;
    if (!controller.isInstalled()) {
        winApiError(QStringLiteral("OpenService"), ENOENT);
    } else if (const qint64 pid = controller.processId()) {
        // The service framework stops cleanly on SIGTERM.
        if (::kill(pid_t(pid), SIGTERM) != 0) {
            winApiError(QStringLiteral("ControlService"));
        } else {
            QDeadlineTimer deadline(qMax(waitMs, 1000));
            while (controller.isRunning() && !deadline.hasExpired())
                QThread::msleep(20);
            result = !controller.isRunning();
            if (!result)
                log(QStringLiteral("Timeout waiting"));
        }
    } else {
        winApiError(QStringLiteral("ControlService"), ESRCH);
    }
    log(result ? QStringLiteral("Success stop service") : QStringLiteral("Fail stop service"));
    return result;
}

bool ProcWarden::startService(const QString& serviceName)
{
    log(QStringLiteral("Starting service[name: '%1']").arg(serviceName));
    QtServiceController controller(serviceName);
    bool result = false;
    if (!controller.isInstalled())
        winApiError(QStringLiteral("OpenService"), ENOENT);
    else if (controller.isRunning())
        winApiError(QStringLiteral("StartService"), EALREADY);
    else if (!(result = controller.start()))
        winApiError(QStringLiteral("StartService"), ECHILD);
    log(result ? QStringLiteral("Success start service") : QStringLiteral("Fail start service"));
    return result;
}

bool ProcWarden::shoot(bool reboot, bool force)
{
    log(QStringLiteral("***ProcWarden::shoot***"), CcSuccess);
    // -i: go on although users are logged on or inhibitors are held.
    QStringList args{reboot ? QStringLiteral("reboot") : QStringLiteral("poweroff")};
    if (force)
        args << QStringLiteral("-i");
    const SystemTool tool = SystemTool::run(QStringLiteral("systemctl"), args);
    if (!tool.ok() && !tool.errors.trimmed().isEmpty())
        log(tool.errors.trimmed());
    log(QStringLiteral("ExitWindowsEx return %1").arg(tool.ok() ? QStringLiteral("ok") : QStringLiteral("error")));
    return tool.ok();
}

void ProcWarden::cannotStart(const QString& program, const QString& reason)
{
    {
        QMutexLocker lock(&g_reasonsLock);
        QString& last = g_reasons[program];
        if (last == reason)
            return;
        last = reason;
    }
    log(QStringLiteral("Cannot start %1: %2").arg(program, reason), CcWarning);
}

void ProcWarden::tellRootSession(const UserSession& session)
{
    if (g_toldRootSession.exchange(true))
        return;
    log(QStringLiteral("the kiosk runs as root: no console session; procwarden starts the screen's programs in its "
                       "own session, as its account %1 (uid %2). A login manager with the kiosk user's autologin, or "
                       "procwarden started from that user's X session (startx), runs them as that user")
            .arg(session.user)
            .arg(session.uid),
        CcWarning);
}

void ProcWarden::started(const QString& program)
{
    QMutexLocker lock(&g_reasonsLock);
    g_reasons.remove(program);
}

bool ProcWarden::sessionCommand(const QString& app, const QString& args, QProcess& process, int& error)
{
    const QString program = programPath(app);
    int sessionError = 0;
    UserSession session = UserSession::active(&sessionError);
    if (!session.isValid()) {
        // No console session (no logind: a container, a kiosk started by
        // startx), but the warden runs in a graphical session of its own.
        session = UserSession::own();
    }
    if (!session.isValid()) {
        error = winApiError(QStringLiteral("WTSQueryUserToken(%1)").arg(session.id), sessionError);
        cannotStart(program, QStringLiteral("no graphical session to start it in (the login manager reports no "
                                            "console session and procwarden has no display)"));
        return false;
    }
    // Only full paths: a bare name would be looked up on root's PATH.
    if (!QFileInfo(program).isAbsolute()) {
        error = winApiError(QStringLiteral("CreateProcessAsUser"), EINVAL);
        cannotStart(program, QStringLiteral("its path is not absolute"));
        return false;
    }
    if (!QFileInfo(program).isExecutable()) {
        error = winApiError(QStringLiteral("CreateProcessAsUser"), ENOENT);
        cannotStart(program, QFileInfo::exists(program) ? QStringLiteral("the program file is not executable")
                                                        : QStringLiteral("there is no program file"));
        return false;
    }
    if (session.ownSession && ::geteuid() == 0)
        tellRootSession(session);
    QStringList arguments = QProcess::splitCommand(args);
    QString executable = program;
    // The session's programs run as its user, never as root.
    if (::geteuid() == 0 && session.uid != 0) {
        const QString runuser = SystemTool::find(QStringLiteral("runuser"));
        if (runuser.isEmpty()) {
            error = winApiError(QStringLiteral("CreateProcessAsUser"), ENOENT);
            cannotStart(program, QStringLiteral("runuser, which starts it as the session's user, is missing"));
            return false;
        }
        arguments = QStringList{QStringLiteral("-u"), session.user, QStringLiteral("--"), program} + arguments;
        executable = runuser;
    }
    process.setProgram(executable);
    process.setArguments(arguments);
    // What the warden starts works on the warden's own installation, whatever
    // folder the program lies in.
    QProcessEnvironment environment = session.environment();
    if (const ApplicationPaths* paths = ApplicationPaths::getInstance()) {
        environment.insert(QStringLiteral("TARVIK_ROOT"), paths->rootPath());
        environment.insert(QStringLiteral("TARVIK_PLUGINS"), paths->pluginPath());
    }
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    error = 0;
    return true;
}

qint64 ProcWarden::runInActiveSession(const QString& app, const QString& args, const QString& workDir, int& error)
{
    log(QStringLiteral("Executing process[app: '%1', arg: '%2', wrkDik: '%3']").arg(app, args, workDir));
    QProcess process;
    if (!sessionCommand(app, args, process, error))
        return -1;
    process.setWorkingDirectory(workDir);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    errno = 0;
    if (!process.startDetached(&pid)) {
        const int e = errno;
        error = winApiError(QStringLiteral("CreateProcessAsUser"),
                            (e == EAGAIN || e == ENOMEM) ? NoResourcesError : (e ? e : ECHILD));
        cannotStart(programPath(app),
                    QStringLiteral("the start failed (%1)").arg(QString::fromLocal8Bit(std::strerror(e ? e : ECHILD))));
        return -1;
    }
    started(programPath(app));
    error = 0;
    log(QStringLiteral("Success executing process[id: '%1']").arg(pid));
    return pid;
}

QByteArray ProcWarden::outputInActiveSession(const QString& app, const QString& args, int timeoutMs, int& error)
{
    QProcess process;
    if (!sessionCommand(app, args, process, error))
        return QByteArray();
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs)) {
        error = winApiError(QStringLiteral("CreateProcessAsUser"), ECHILD);
        return QByteArray();
    }
    QByteArray output;
    const QDeadlineTimer deadline(timeoutMs);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 1000)));
        output += process.readAllStandardOutput();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(3000);
        error = winApiError(QStringLiteral("WaitForSingleObject"), ETIMEDOUT);
        return QByteArray();
    }
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = winApiError(QStringLiteral("GetExitCodeProcess"), process.exitCode() ? process.exitCode() : ECHILD);
        return QByteArray();
    }
    error = 0;
    return output;
}

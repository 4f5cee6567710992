#pragma once

#include <common/ccmsgtype.h>

#include <QList>
#include <QObject>
#include <QString>

class QProcess;
struct UserSession;

// Processes, services, shutdown and program starts in the user's session.
//
// A process is known by its executable's file name (the exe link, else
// argv[0]), compared without case and without an ".exe" ending. Services
// are those of this installation (QtServiceController). Shutdown and
// session tools come from PATH. Failures are logged as
// "WinApi Error[func: '%1', error: '%2']" with the errno.
class ProcWarden : public QObject
{
    Q_OBJECT
public:
    // The error a start answers when the system lacks the resources
    // (EAGAIN, ENOMEM); the program watch queues a reboot for it.
    static constexpr int NoResourcesError = 1816;

    explicit ProcWarden(QObject* parent = nullptr);

    // Process id of the first match; 0 not found; -1 the list was unreadable.
    qint64 findProcess(const QString& name);
    bool isRunning(const QString& name);
    // Every live process of the name (the first only when asked), within
    // the installation's scope; readable false when /proc is not there.
    static QList<qint64> processIds(const QString& name, bool firstOnly = false, bool* readable = nullptr);
    // 1 killed (SIGKILL), 0 not running, -1 failure.
    int killProcess(const QString& name);

    // True only once the service has ended, within max(waitMs, 1000) ms.
    bool stopService(const QString& serviceName, int waitMs);
    // True when the service was started (a running one is refused).
    bool startService(const QString& serviceName);
    // systemctl reboot -i or systemctl poweroff -i.
    bool shoot(bool reboot, bool force);

    // Starts app (a full path; ".exe" endings dropped) with the arguments
    // (split as a command line, no shell) in the console user's session, as
    // that user; where the login manager reports no console session, in the
    // warden's own session when it has a display. Answers the pid, or -1
    // with error set (no session, a path that is not absolute, a failed
    // start; 1816 for EAGAIN/ENOMEM).
    qint64 runInActiveSession(const QString& app, const QString& args, const QString& workDir, int& error);
    // Runs app as runInActiveSession does and waits up to timeoutMs for its
    // end: its standard output when it exited with 0, else empty with error
    // set (a program still running then is killed).
    QByteArray outputInActiveSession(const QString& app, const QString& args, int timeoutMs, int& error);

    // Logs the failure with the errno and answers it.
    int winApiError(const QString& func);
    int winApiError(const QString& func, int error);

    // The comparable form of a process name: lower case, ".exe" dropped.
    static QString normalizedName(const QString& name);
    // The executable name of a process, empty when it cannot be read.
    static QString processName(qint64 pid);

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

private:
    // Program, arguments and environment of app in the console user's
    // session; false with error set when there is none or app is unusable.
    bool sessionCommand(const QString& app, const QString& args, QProcess& process, int& error);
    // One Warning line per program and reason it cannot be started for,
    // told again only once the reason changes or a start succeeded.
    void cannotStart(const QString& program, const QString& reason);
    void started(const QString& program);
    // One Warning line a run when the screen's programs start as root, in
    // the warden's own session.
    void tellRootSession(const UserSession& session);
    void log(const QString& text, CcMsgType type = CcDebug);
};

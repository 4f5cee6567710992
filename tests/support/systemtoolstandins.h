#pragma once

#include <QString>
#include <QStringList>

class TempAppRoot;

// Recording stand-ins for the system tools procwarden calls: systemctl,
// loginctl, runuser, xrandr, xset and pppd, as scripts in <root>/systemtools.
// None of them calls the real tool, so a test running as root neither
// reboots nor dials. Each script appends its arguments as one line to
// <tool>.calls, prints <tool>.<first argument>.out (else <tool>.out) and
// exits with the number in <tool>.<first argument>.exit (else <tool>.exit,
// else 0), after lingering as setLinger() asks. runuser then runs the
// command after "--" as the same user.
//
// putFirstOnPath() puts the folder first on this process's PATH until the
// object goes; pathValue() is that PATH for a program the test starts.
class SystemToolStandIns
{
public:
    explicit SystemToolStandIns(const TempAppRoot& root);
    ~SystemToolStandIns();

    static QStringList tools();

    QString folder() const { return m_folder; }
    void putFirstOnPath();
    QString pathValue() const;

    // The answer to "<tool> <firstArgument> ..." (an empty firstArgument:
    // to every call without an answer of its own).
    void setAnswer(const QString& tool, const QString& firstArgument, const QString& output, int exitCode = 0);
    // After its answer the tool stays up this long (a dialled pppd), ending
    // at once with status 0 on SIGTERM; 0: it exits at once.
    void setLinger(const QString& tool, int seconds);
    // The arguments of every call so far, one line a call.
    QStringList calls(const QString& tool) const;
    void clearCalls();

    // loginctl answers an active graphical session of seat0 for the user
    // (its uid from the system), led by leaderPid, on the display.
    void setSession(const QString& user, qint64 leaderPid, const QString& display = QStringLiteral(":0"));
    // loginctl answers that seat0 has no active session.
    void setNoSession();

private:
    QString m_folder;
    QByteArray m_oldPath;
    bool m_onPath = false;
};

/*
 * Installs one shell script under several tool names in a folder of the root and steers it through
 * small files beside it. The setters write the answer, exit code and linger files, which the
 * script looks up afresh at each call, so a test can change them between calls without
 * reinstalling anything. In the other direction the script appends to a .calls file that calls()
 * reads back. The saved PATH and its flag let the object undo its one change to the process
 * environment.
 */
#include "support/systemtoolstandins.h"

#include "support/tempapproot.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <pwd.h>

namespace {

// Answer files are named after the first argument; anything but letters,
// digits and '-' would make a path of it.
const char Script[] =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "t=$(basename \"$0\")\n"
    "printf '%s\\n' \"$*\" >> \"$d/$t.calls\"\n"
    "k=$(printf '%s' \"$1\" | tr -c 'A-Za-z0-9-' '_')\n"
    "if [ -f \"$d/$t.$k.out\" ]; then cat \"$d/$t.$k.out\"; elif [ -f \"$d/$t.out\" ]; then cat \"$d/$t.out\"; fi\n"
    "code=0\n"
    "if [ -f \"$d/$t.$k.exit\" ]; then code=$(cat \"$d/$t.$k.exit\"); elif [ -f \"$d/$t.exit\" ]; then code=$(cat \"$d/$t.exit\"); fi\n"
    "s=\n"
    "if [ -f \"$d/$t.$k.linger\" ]; then s=$(cat \"$d/$t.$k.linger\"); elif [ -f \"$d/$t.linger\" ]; then s=$(cat \"$d/$t.linger\"); fi\n"
    "if [ -n \"$s\" ]; then\n"
    "  trap 'kill $! 2>/dev/null; exit 0' TERM\n"
    "  sleep \"$s\" &\n"
    "  wait $!\n"
    "fi\n"
    "if [ \"$t\" = runuser ] && [ \"$code\" = 0 ]; then\n"
    "  while [ $# -gt 0 ] && [ \"$1\" != -- ]; do shift; done\n"
    "  [ $# -gt 0 ] && shift\n"
    "  [ $# -gt 0 ] && exec \"$@\"\n"
    "fi\n"
    "exit $code\n";

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
}

// Must give an ASCII argument the same file name as the script's tr does: "a/b.c" becomes "a_b_c",
// while "show-seat" stays as it is. Were the two to differ, the script would miss the answer file
// and fall back to the tool-wide one.
QString answerKey(const QString& argument)
{
    QString key = argument;
    for (QChar& c : key)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return key;
}

} // namespace

SystemToolStandIns::SystemToolStandIns(const TempAppRoot& root)
    : m_folder(root.path() + QStringLiteral("systemtools"))
{
    // The folder has to exist first, since QFile creates files but no folders.
    QDir().mkpath(m_folder);
    for (const QString& tool : tools()) {
        const QString path = m_folder + QLatin1Char('/') + tool;
        writeFile(path, QByteArray(Script));
        // A file made by QFile is not executable, and a PATH lookup would pass it over.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    setNoSession();
}

SystemToolStandIns::~SystemToolStandIns()
{
    if (m_onPath)
        qputenv("PATH", m_oldPath);
}

QStringList SystemToolStandIns::tools()
{
    return {QStringLiteral("systemctl"), QStringLiteral("loginctl"), QStringLiteral("runuser"),
            QStringLiteral("xrandr"), QStringLiteral("xset"), QStringLiteral("pppd")};
}

// Builds on the saved PATH once the folder is in front, so the folder appears only once: with
// "/usr/bin" the result is "<folder>:/usr/bin" before and after putFirstOnPath().
QString SystemToolStandIns::pathValue() const
{
    const QByteArray current = m_onPath ? m_oldPath : qgetenv("PATH");
    return m_folder + QLatin1Char(':') + QString::fromLocal8Bit(current);
}

void SystemToolStandIns::putFirstOnPath()
{
    // A second call would save a PATH that already holds the folder, and the destructor would then
    // leave it there.
    if (m_onPath)
        return;
    m_oldPath = qgetenv("PATH");
    qputenv("PATH", pathValue().toLocal8Bit());
    m_onPath = true;
}

void SystemToolStandIns::setAnswer(const QString& tool, const QString& firstArgument, const QString& output,
                                   int exitCode)
{
    const QString base = m_folder + QLatin1Char('/') + tool
        + (firstArgument.isEmpty() ? QString() : QLatin1Char('.') + answerKey(firstArgument));
    // Both files are written even for empty output and code 0. After a tool-wide exit code of 1, a
    // call with its own answer would otherwise still end with 1.
    writeFile(base + QStringLiteral(".out"), output.toLocal8Bit());
    writeFile(base + QStringLiteral(".exit"), QByteArray::number(exitCode));
}

void SystemToolStandIns::setLinger(const QString& tool, int seconds)
{
    const QString file = m_folder + QLatin1Char('/') + tool + QStringLiteral(".linger");
    // The script lingers whenever the file holds text, so no lingering means no file.
    if (seconds > 0)
        writeFile(file, QByteArray::number(seconds));
    else
        QFile::remove(file);
}

QStringList SystemToolStandIns::calls(const QString& tool) const
{
    QFile file(m_folder + QLatin1Char('/') + tool + QStringLiteral(".calls"));
    // The script creates the file at its first call; until then the list is empty.
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void SystemToolStandIns::clearCalls()
{
    for (const QString& tool : tools())
        QFile::remove(m_folder + QLatin1Char('/') + tool + QStringLiteral(".calls"));
}

void SystemToolStandIns::setSession(const QString& user, qint64 leaderPid, const QString& display)
{
    const passwd* pw = ::getpwnam(user.toLocal8Bit().constData());
    // A user name the system does not know is reported with uid 0.
    const uint uid = pw ? pw->pw_uid : 0;
    // The seat's answer names session 7 and the next one describes it, so the two numbers have to
    // agree.
    setAnswer(QStringLiteral("loginctl"), QStringLiteral("show-seat"), QStringLiteral("ActiveSession=7\n"));
    setAnswer(QStringLiteral("loginctl"), QStringLiteral("show-session"),
              QStringLiteral("Id=7\nName=%1\nUser=%2\nLeader=%3\nSeat=seat0\nType=x11\nClass=user\nActive=yes\n"
                             "Display=%4\n")
                  .arg(user)
                  .arg(uid)
                  .arg(leaderPid)
                  .arg(display));
}

void SystemToolStandIns::setNoSession()
{
    setAnswer(QStringLiteral("loginctl"), QStringLiteral("show-seat"), QStringLiteral("ActiveSession=\n"));
    // Uses the same two keys as setSession(), so whichever was called last replaces the other's
    // answers entirely.
    setAnswer(QStringLiteral("loginctl"), QStringLiteral("show-session"), QString(), 1);
}

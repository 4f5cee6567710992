#include "platform/usersession.h"

#include "platform/systemtool.h"

#include <QFile>
#include <QMap>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace {

QMap<QString, QString> properties(const QString& text)
{
    QMap<QString, QString> map;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            map.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return map;
}

QMap<QString, QString> processEnvironment(qint64 pid)
{
    QMap<QString, QString> map;
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return map;
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const int eq = entry.indexOf('=');
        if (eq > 0)
            map.insert(QString::fromLocal8Bit(entry.left(eq)), QString::fromLocal8Bit(entry.mid(eq + 1)));
    }
    return map;
}

} // namespace

UserSession UserSession::active(int* errorCode)
{
    UserSession session;
    int error = ENXIO;
    const SystemTool seat = SystemTool::run(QStringLiteral("loginctl"),
                                            {QStringLiteral("show-seat"), QStringLiteral("seat0"),
                                             QStringLiteral("-p"), QStringLiteral("ActiveSession")});
    const QString id = properties(seat.output).value(QStringLiteral("ActiveSession"));
    if (seat.ok() && !id.isEmpty()) {
        const SystemTool show = SystemTool::run(QStringLiteral("loginctl"), {QStringLiteral("show-session"), id});
        const QMap<QString, QString> p = properties(show.output);
        const QString type = p.value(QStringLiteral("Type"));
        const bool graphical = type == QLatin1String("x11") || type == QLatin1String("wayland")
            || !p.value(QStringLiteral("Display")).isEmpty();
        if (show.ok() && graphical && p.value(QStringLiteral("Active"), QStringLiteral("yes")) == QLatin1String("yes")
            && !p.value(QStringLiteral("Name")).isEmpty()) {
            session.id = id;
            session.user = p.value(QStringLiteral("Name"));
            session.leader = p.value(QStringLiteral("Leader")).toLongLong();
            bool ok = false;
            session.uid = p.value(QStringLiteral("User")).toUInt(&ok);
            if (!ok) {
                if (const passwd* pw = ::getpwnam(session.user.toLocal8Bit().constData()))
                    session.uid = pw->pw_uid;
            }
            const QMap<QString, QString> env = processEnvironment(session.leader);
            session.display = p.value(QStringLiteral("Display"));
            if (session.display.isEmpty())
                session.display = env.value(QStringLiteral("DISPLAY"));
            session.xauthority = env.value(QStringLiteral("XAUTHORITY"));
            session.runtimeDir = QStringLiteral("/run/user/%1").arg(session.uid);
            error = 0;
        }
    }
    if (errorCode)
        *errorCode = error;
    return session;
}

UserSession UserSession::own()
{
    UserSession session;
    const QString display = qEnvironmentVariable("DISPLAY");
    const passwd* pw = ::getpwuid(::geteuid());
    if (display.isEmpty() || !pw)
        return session;
    session.id = QStringLiteral("own");
    session.ownSession = true;
    session.user = QString::fromLocal8Bit(pw->pw_name);
    session.uid = pw->pw_uid;
    session.leader = ::getpid();
    session.display = display;
    session.xauthority = qEnvironmentVariable("XAUTHORITY");
    session.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return session;
}

QProcessEnvironment UserSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Programs of the caller's own session get its environment as it is.
    if (ownSession)
        return env;
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    if (!xauthority.isEmpty())
        env.insert(QStringLiteral("XAUTHORITY"), xauthority);
    if (!user.isEmpty()) {
        env.insert(QStringLiteral("USER"), user);
        env.insert(QStringLiteral("LOGNAME"), user);
        if (const passwd* pw = ::getpwnam(user.toLocal8Bit().constData()))
            env.insert(QStringLiteral("HOME"), QString::fromLocal8Bit(pw->pw_dir));
    }
    if (!runtimeDir.isEmpty())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return env;
}

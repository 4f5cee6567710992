#include "platform/monitorutl.h"

#include "platform/systemtool.h"
#include "platform/usersession.h"

#include <QRegularExpression>

MonitorUtl::MonitorUtl(QObject* parent)
    : QObject(parent)
{
}

void MonitorUtl::log(const QString& text)
{
    emit writeToLog(text, CcDebug);
}

QProcessEnvironment MonitorUtl::sessionEnvironment()
{
    if (!m_haveEnvironment) {
        const UserSession session = UserSession::active();
        m_environment = session.isValid() ? session.environment() : QProcessEnvironment::systemEnvironment();
        m_haveEnvironment = true;
    }
    return m_environment;
}

int MonitorUtl::xset(const QStringList& arguments)
{
    const SystemTool tool = SystemTool::run(QStringLiteral("xset"), arguments, sessionEnvironment());
    const QString answer = (tool.output + tool.errors).trimmed();
    if (!answer.isEmpty())
        log(QStringLiteral("xset %1: %2").arg(arguments.join(QLatin1Char(' ')), answer));
    return tool.exitCode;
}

void MonitorUtl::setResolution(int width, int height)
{
    const QProcessEnvironment env = sessionEnvironment();
    const SystemTool query = SystemTool::run(QStringLiteral("xrandr"), {QStringLiteral("--query")}, env);
    if (!query.ok()) {
        log(QStringLiteral("xrandr --query: %1 %2").arg(query.exitCode).arg(query.errors.trimmed()));
        return;
    }
    // "<output> connected [primary] ..." lines; the rest are modes.
    static const QRegularExpression connected(QStringLiteral("^(\\S+) connected(.*)$"),
                                              QRegularExpression::MultilineOption);
    const QString mode = QStringLiteral("%1x%2").arg(width).arg(height);
    auto it = connected.globalMatch(query.output);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString output = m.captured(1);
        log(QStringLiteral("DeviceID") + output);
        log(QStringLiteral("DeviceName") + m.captured(2).trimmed());
        const SystemTool set = SystemTool::run(QStringLiteral("xrandr"),
                                               {QStringLiteral("--output"), output, QStringLiteral("--primary"),
                                                QStringLiteral("--mode"), mode},
                                               env);
        log(QStringLiteral("xrandr --output %1 --mode %2: %3").arg(output, mode).arg(set.exitCode));
    }
}

void MonitorUtl::disableScreensaver()
{
    const int code = xset({QStringLiteral("s"), QStringLiteral("off")});
    log(QStringLiteral("disableScreensaver SPI_SETSCREENSAVEACTIVE=%1").arg(code == 0 ? 1 : 0));
    log(QStringLiteral("disableScreensaver SPI_SETSCREENSAVEACTIVE GetLastError=%1").arg(code));
}

void MonitorUtl::disablePowerOffActive()
{
    // One switch for both phases: DPMS off covers power-off and low power.
    const int code = xset({QStringLiteral("-dpms")});
    log(QStringLiteral("disablePowerOffActive SPI_SETPOWEROFFACTIVE=%1").arg(code == 0 ? 1 : 0));
    log(QStringLiteral("disablePowerOffActive SPI_SETPOWEROFFACTIVE GetLastError=%1").arg(code));
    log(QStringLiteral("disablePowerOffActive SPI_SETLOWPOWERACTIVE=%1").arg(code == 0 ? 1 : 0));
    log(QStringLiteral("disablePowerOffActive SPI_SETLOWPOWERACTIVE GetLastError=%1").arg(code));
}

void MonitorUtl::monitorOff()
{
    const bool haveDisplay = !sessionEnvironment().value(QStringLiteral("DISPLAY")).isEmpty();
    log(QStringLiteral("monitorOff FindWindowEx GetLastError()=%1").arg(haveDisplay ? 0 : 6));
    const int code = xset({QStringLiteral("dpms"), QStringLiteral("force"), QStringLiteral("off")});
    log(QStringLiteral("monitorOff SendMessage GetLastError()=%1").arg(code));
}

void MonitorUtl::monitorOn()
{
    const int code = xset({QStringLiteral("dpms"), QStringLiteral("force"), QStringLiteral("on")});
    log(QStringLiteral("monitorOn SendMessage GetLastError()=%1").arg(code));
}

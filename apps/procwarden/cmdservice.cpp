#include "cmdservice.h"

#include <common/logtext.h>
#include <platform/procwarden.h>

#include <QDomDocument>

qint32 CmdService::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    return pollQueue(Command::Service, QStringLiteral("CmdService"));
}

bool CmdService::makeCommand(Command& cmd)
{
    log(QStringLiteral("Making command[name: '%1']...").arg(int(cmd.type)));
    QDomDocument doc;
    QString error;
    if (!doc.setContent(cmd.params, &error)) {
        log(QStringLiteral("Error in XML document: %1").arg(error));
        return false;
    }
    const QDomNodeList commands = doc.elementsByTagName(QStringLiteral("command"));
    if (commands.isEmpty()) {
        log(QStringLiteral("Not found tag command"));
        return false;
    }
    const QDomElement e = commands.at(0).toElement();
    const QString action = e.text().trimmed().toLower();
    const QString service = e.attribute(QStringLiteral("serviceName"));
    log(QStringLiteral("Success parse params[name: '%1']").arg(LogText::head(e.text())));

    // Only services of this installation are known to the warden.
    ProcWarden warden(this);
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this, &CmdWrkInterface::writeToLog);
    if (action == QLatin1String("restart")) {
        // The start follows once the service has ended (a stopped one
        // simply fails the stop).
        warden.stopService(service, RestartStopWaitMs);
        return warden.startService(service);
    }
    if (action == QLatin1String("start")) {
        releaseHold(service);
        return warden.startService(service);
    }
    if (action == QLatin1String("stop")) {
        holdForUpdate(cmd, service);
        return warden.stopService(service, 1000);
    }
    return false;
}

void CmdService::execute(Command& cmd)
{
    if (makeCommand(cmd))
        close(cmd, QStringLiteral("<report status=\"ok\" />"), true);
    else
        close(cmd, fragment(false, QStringLiteral("Command %1 execution error").arg(Command::typeName(cmd.type))),
              false);
}

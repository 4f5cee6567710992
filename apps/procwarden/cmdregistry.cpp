#include "cmdregistry.h"

#include <dbinterfaces/abstractdbmon.h>
#include <platform/registryutl.h>

#include <QDomDocument>

namespace {

QString attributeText(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

qint32 CmdRegistry::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    Command cmd;
    if (!nextCommand(Command::Registry, cmd))
        return 0;
    log(QStringLiteral("CmdRegistry have command %1").arg(cmd.id));
    AbstractDbMon* mon = dbMon();
    if (!take(cmd))
        return 0;
    const int result = execute(cmd);
    // A failure keeps the report the row had.
    mon->setCommandReport(cmd, result == 1 ? CommandDone : CommandError);
    log(QStringLiteral("CmdRegistry exec command %1")
            .arg(result == 1 ? QStringLiteral("success") : QStringLiteral("fail")));
    return 1;
}

int CmdRegistry::execute(Command& cmd)
{
    QDomDocument doc;
    if (!doc.setContent(cmd.params))
        return -1;
    // Below the root only: a root named param is no request.
    const QDomElement e = doc.documentElement().elementsByTagName(QStringLiteral("param")).at(0).toElement();
    if (e.isNull())
        return -1;
    const QString value = e.text();
    const QString name = e.attribute(QStringLiteral("name"));
    const QString action = e.attribute(QStringLiteral("action"));
    const QString path = e.attribute(QStringLiteral("path"));
    const QString head = QStringLiteral("<report status=\"ok\"><param name=\"%1\" action=\"%2\" status=\"ok\" />")
                             .arg(attributeText(name), attributeText(action));
    const QString lower = action.toLower();
    if (lower == QLatin1String("write")) {
        // Only keys the registry file holds are written; none is created,
        // and a value name never reaches into another key.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
            log(QStringLiteral("CmdRegistry refused value name of command %1").arg(cmd.id));
            return -1;
        }
        RegistryUtl registry(this);
        if (registry.setValue(path, name, value, 1) == -1)
            return -1;
        cmd.report = head + QStringLiteral("</report>");
        return 1;
    }
    if (lower == QLatin1String("read")) {
        cmd.report = head + QStringLiteral("not implimented</report>");
        return 1;
    }
    log(QStringLiteral("Unknown command in CommandRegistry"));
    return -1;
}

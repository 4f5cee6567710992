#include "cmdwrkinterface.h"

#include "qcommandexecuter.h"

#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QCoreApplication>

CmdWrkInterface::CmdWrkInterface(QCommandExecuter* owner)
    : QObject(owner)
    , m_owner(owner)
{
}

QString CmdWrkInterface::fragment(bool ok, const QString& text)
{
    return QStringLiteral("<report status=\"%1\">").arg(ok ? QStringLiteral("ok") : QStringLiteral("error"))
           + text.toHtmlEscaped() + QStringLiteral("</report>");
}

qint32 CmdWrkInterface::doWork()
{
    QCoreApplication::processEvents();
    return 0;
}

AbstractDbMon* CmdWrkInterface::dbMon() const
{
    return m_owner ? qobject_cast<AbstractDbMon*>(m_owner->dbRoot()) : nullptr;
}

AbstractDbUtil* CmdWrkInterface::dbUtil() const
{
    return m_owner ? qobject_cast<AbstractDbUtil*>(m_owner->dbRoot()) : nullptr;
}

bool CmdWrkInterface::nextCommand(Command::CommandId type, Command& cmd) const
{
    AbstractDbMon* mon = dbMon();
    if (!mon)
        return false;
    cmd = Command();
    cmd.type = type;
    cmd.whom = QStringLiteral("procwarden");
    return mon->getCommandForWhomByType(cmd) == 0;
}

qint32 CmdWrkInterface::pollQueue(Command::CommandId type, const QString& name)
{
    Command cmd;
    if (!nextCommand(type, cmd))
        return 0;
    log(QStringLiteral("%1 have command %2").arg(name, cmd.id));
    if (!take(cmd))
        return 0;
    runCommand(cmd);
    log(name + QStringLiteral(" command executed"));
    return 1;
}

bool CmdWrkInterface::take(const Command& cmd)
{
    AbstractDbMon* mon = dbMon();
    if (mon && mon->takeCommand(cmd.id))
        return true;
    log(QStringLiteral("Command %1 was withdrawn or ended before it was taken: not carried out").arg(cmd.id));
    return false;
}

void CmdWrkInterface::close(Command& cmd, const QString& report, bool ok)
{
    cmd.report = report;
    if (AbstractDbMon* mon = dbMon())
        mon->setCommandReport(cmd, ok ? CommandDone : CommandError);
}

void CmdWrkInterface::holdForUpdate(const Command& cmd, const QString& name)
{
    if (m_owner && cmd.who == QLatin1String(QCommandExecuter::UpdaterSender))
        m_owner->holdProgram(name);
}

void CmdWrkInterface::releaseHold(const QString& name)
{
    if (m_owner)
        m_owner->releaseProgram(name);
}

bool CmdWrkInterface::heldForUpdate(const QString& name) const
{
    return m_owner && m_owner->isHeld(name);
}

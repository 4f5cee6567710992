/*
 * Keeps a stored list of reasons and turns its changes into queue commands. suspend and wakeup
 * alter the list, store it and then call send, while the constructor reads it back without sending
 * anything. The id of the newest suspend is stored under a second key, through which kioskObeyed
 * looks up that command's status.
 */
#include "interfaceblocker.h"

#include "command.h"
#include "settings.h"

#include <dbinterfaces/abstractdbmon.h>

namespace {
const char KioskProgram[] = "tarvikinterface";
}

InterfaceBlocker::InterfaceBlocker(const QString& name, AbstractDbMon* commandQueue, QObject* parent)
    : QObject(parent), m_name(name), m_queue(commandQueue)
{
    m_reasons = Settings::instance()->getStorage()->value(storeKey()).toStringList();
}

QString InterfaceBlocker::storeKey() const
{
    return QStringLiteral("blocker/") + m_name;
}

bool InterfaceBlocker::isBlocked() const
{
    return !m_reasons.isEmpty();
}

QString InterfaceBlocker::sentKey() const
{
    return storeKey() + QStringLiteral(".suspendId");
}

bool InterfaceBlocker::kioskObeyed() const
{
    // wakeup leaves the stored id in place, so without the check on the reasons an old, finished
    // suspend would still count as obeyed.
    if (!m_queue || m_reasons.isEmpty())
        return false;
    const QString id = Settings::instance()->getStorage()->value(sentKey()).toString();
    Command row;
    return !id.isEmpty() && m_queue->getCommandByUUID(id, row) == 0 && row.status == CommandDone;
}

bool InterfaceBlocker::haveReason(const QString& reason) const
{
    return m_reasons.contains(reason);
}

void InterfaceBlocker::suspend(const QString& reason)
{
    // A reason already held, including one restored by the constructor, sends no second command.
    if (reason.isEmpty() || m_reasons.contains(reason))
        return;
    m_reasons.append(reason);
    store();
    send(reason);
}

void InterfaceBlocker::wakeup(const QString& reason)
{
    if (!m_reasons.removeAll(reason))
        return;
    store();
    // With A and B held, lifting A sends nothing and lifting B sends the empty report that
    // resumes.
    if (m_reasons.isEmpty())
        send(QString());
}

void InterfaceBlocker::send(const QString& report)
{
    // Without a queue the reasons are still kept and stored; just the commands are left out.
    if (!m_queue)
        return;
    Command command;
    command.type = Command::SuspendInterface;
    command.who = m_name;
    command.whom = QLatin1String(KioskProgram);
    // The report goes in with the row: a reader must never see a suspend
    // without it, which would read as a resume.
    command.report = report;
    m_queue->addCommand(command);
    // A resume must not replace the id, since kioskObeyed asks about suspends.
    if (!report.isEmpty()) {
        Settings::instance()->getStorage()->setValue(sentKey(), command.id);
        Settings::instance()->save();
    }
}

void InterfaceBlocker::store()
{
    Settings* settings = Settings::instance();
    if (m_reasons.isEmpty())
        settings->getStorage()->remove(storeKey());
    else
        settings->getStorage()->setValue(storeKey(), m_reasons);
    settings->save();
}

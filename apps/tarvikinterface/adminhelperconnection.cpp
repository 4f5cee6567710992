// The connection check: a dealer balance request for the gateway service
// through the command queue, polled until it is answered or the budget ends.

#include "adminhelper.h"

#include <common/command.h>
#include <dbinterfaces/abstractdbmon.h>

namespace {

const char* const CheckSender = "settings";
const char* const CheckReceiver = "tarvikgate";

}  // namespace

void AdminHelper::checkConnection()
{
    if (!m_checkTimer) {
        m_checkTimer.reset(new QTimer);
        connect(m_checkTimer.get(), &QTimer::timeout, this, &AdminHelper::onCheckConnectionTimeout);
    }
    m_checkTimeLeft = m_checkBudgetMs;
    log(QStringLiteral("Start check network connection"));
    Command cmd;
    cmd.type = Command::GetDealerBalance;
    cmd.runOrder = 0;
    cmd.who = QLatin1String(CheckSender);
    cmd.whom = QLatin1String(CheckReceiver);
    if (AbstractDbMon* m = mon())
        m->addCommand(cmd);
    m_checkCommandId = cmd.id;
    m_checkTimer->start(m_checkPollMs);
}

void AdminHelper::stopCheckConnection()
{
    if (!m_checkTimer || !m_checkTimer->isActive())
        return;
    m_checkTimeLeft = 0;
    onCheckConnectionTimeout();
}

void AdminHelper::onCheckConnectionTimeout()
{
    if (!m_checkTimer || !m_checkTimer->isActive()) {
        log(QStringLiteral("Check connection timer not active"));
        return;
    }
    m_checkTimeLeft -= m_checkTimer->interval();
    log(QStringLiteral("Checking connection"));

    Command cmd;
    if (AbstractDbMon* m = mon())
        m->getCommandByUUID(m_checkCommandId, cmd);
    int status = cmd.status;
    QString report = cmd.report;
    if (cmd.id.isEmpty()) {
        log(QStringLiteral("Check connection command not found"));
        status = CommandError;
        report.clear();
    }
    // The answer counts first: one that came by the last poll is no time-out.
    const bool answered = status == CommandDone || status == CommandError;
    if (m_checkTimeLeft <= 0 && (!answered || cmd.id.isEmpty())) {
        log(QStringLiteral("Check connection timeout"));
        report = QStringLiteral("connection timeout");
        status = CommandError;
    }

    QString text;
    if (status == CommandDone)
        text = tr("Connection succesful");
    else if (status == CommandError)
        text = tr("Connection not succesful !!!") + QStringLiteral("  ") + report;
    if (text.isEmpty())
        return;
    log(QStringLiteral("Finish check connection: ") + text);
    m_checkTimer->stop();
    emit checkConnectionResult(status == CommandDone, text);
}

// Suspend and resume commands of the other programs.

#include "tarvik.h"

#include <dbinterfaces/abstractdbpay.h>
#include "tarvikconstants.h"

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>

using namespace TarvikConst;

namespace {

// The kiosk's own suspend rows that a run took and never finished.
const char* const TakeBackSuspends =
    "UPDATE CommandQueue SET status=1, stateUpdate=DATETIME() "
    "WHERE whom='tarvikinterface' AND type='SuspendInterface' AND status=2";
// A marker row a dead run added and never parked is no marker.
const char* const DropUnparkedMarkers =
    "UPDATE CommandQueue SET status=4, stateUpdate=DATETIME() "
    "WHERE who='tarvikinterface' AND whom='tarvikinterface' AND type='WaitReboot' AND status IN (1,2)";
const char* const CommandDb = "command.dat";

} // namespace

void Tarvik::takeBackOwnCommands()
{
    if (!dbUtil)
        return;
    for (const char* sql : {TakeBackSuspends, DropUnparkedMarkers}) {
        const QString result = dbUtil->execQuery(QLatin1String(sql), QLatin1String(CommandDb));
        if (result != QLatin1String("Ok"))
            log(QStringLiteral("takeBackOwnCommands error: ") + result);
    }
}

void Tarvik::onCommandTimeout()
{
    if (!dbMon)
        return;
    if (currentCommand.id.isEmpty())
        currentCommand = dbMon->getNextCommand();
    else
        log(QStringLiteral("Old command present!"));
    if (currentCommand.id.isEmpty())
        return;
    const QString id = currentCommand.id;
    log(QStringLiteral("Procceeding command [%1 {%2}]..").arg(Command::typeName(currentCommand.type), id));

    if (currentCommand.type != Command::SuspendInterface) {
        dbMon->changeCommandState(id, CommandError);
        currentCommand.id.clear();
        return;
    }

    Command full;
    dbMon->getCommandByUUID(id, full);
    const QString sender = full.who;
    // Only the local programs that may suspend the kiosk are obeyed.
    if (!allowedSuspenders().contains(sender)) {
        log(QStringLiteral("Command refused, sender not allowed: \"%1\"").arg(sender));
        dbMon->changeCommandState(id, CommandError);
        currentCommand.id.clear();
        return;
    }

    if (!full.report.isEmpty()) {
        if (!suspenders.contains(sender)) {
            log(QStringLiteral("Add new suspender: ") + sender);
            suspenders.append(sender);
        }
        notSuspended = false;
        dbMon->changeCommandState(id, CommandTaken);
    } else {
        suspenders.removeAll(sender);
        log(QStringLiteral("Suspender list %1")
                .arg(suspenders.isEmpty() ? QStringLiteral("is empty") : QStringLiteral(": ") + suspenders.join(QStringLiteral(", "))));
        // The sender's finished suspends no longer bring it back after a restart.
        const QString marker = dbMon->getWaitRebootCommandId();
        if (!marker.isEmpty())
            dbMon->clearCommandSender(sender, marker);
        if (suspenders.isEmpty()) {
            notSuspended = true;
            databaseReady = dbPay && dbPay->getActiveProviderCount() > 0;
        }
        dbMon->changeCommandState(id, CommandDone);
    }

    checkWorkState();

    // A suspended kiosk whose marker was never written (or is gone) would
    // send every later suspend back to the queue for ever: the check makes
    // the marker only as the state changes.
    if (!notSuspended && workState == StateSuspended)
        ensureWaitRebootMarker();
    const QString marker = dbMon->getWaitRebootCommandId();
    if (!notSuspended) {
        if (!marker.isEmpty())
            dbMon->changeCommandState(id, CommandDone, marker);
        else
            dbMon->changeCommandState(id, CommandNew);
    }
    currentCommand.id.clear();
}

/*
 * Fetches the gateway's reference data and stores it in the payment database and the settings. A
 * start-up command is sent at once if the interface is already blocked or its type has moved to
 * the background; otherwise doCommand() suspends the kiosk and parks the command in waiting until
 * work() sees the block in force. parseAnswer() passes the reply to the handlers, and the one
 * matching the type stores the data. The start-up handlers end in succeeded() or failed(), which
 * share the failure counts in rounds and the back-off timers in retryAt; work() reads those timers
 * to queue a refused type again. The balance check stays outside this retry scheme.
 */
#include "necessarydata.h"

#include "paygateconstants.h"
#include "ucreatequery.h"
#include "vornyhandler.h"
#include "xmlparseresponse.h"

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <gatecore/abstracthttpcourier.h>

#include <QDir>
#include <QRegularExpression>

using namespace PaygateConstants;

// The back-off base is copied into a member, so setRetryBase() can change it; timers already set
// in retryAt keep their old delay.
NecessaryData::NecessaryData(VornyHandler* h) : HandlerWork(h), retryBaseMs(RetryBaseMs)
{
}

// Rests on the numeric order of CommandId: a type added between the two bounds would at once
// suspend the kiosk, be counted in rounds and be retried like the others.
bool NecessaryData::isStartup(int type)
{
    return type >= Command::GetProviders && type <= Command::GetInit;
}

// The pattern needs at least one character and allows dots, so "." and ".." are ruled out
// separately. "pay_v2.1" passes, while "a/b" and an empty name fail.
bool NecessaryData::isBareName(const QString& name)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return name != QLatin1String(".") && name != QLatin1String("..") && bare.match(name).hasMatch();
}

// True once a type has failed RetryRounds times in a row and the kiosk is no longer suspended for
// it. Its commands then go out without suspending the kiosk again. While the reason is still held,
// the type keeps its start-up treatment however many rounds have failed.
bool NecessaryData::inBackground(int type) const
{
    InterfaceBlocker* b = handler->interfaceBlocker();
    return rounds.value(type) >= RetryRounds && b && !b->haveReason(reasonOf(type));
}

// Types without a query here give an empty body.
QString NecessaryData::requestOf(int type)
{
    UCreateQuery* q = handler->builder();
    switch (type) {
    case Command::GetProviders: return q->providerListQuery(1);
    case Command::GetCommissions: return q->commissionsQuery();
    case Command::GetRates: return q->ratesQuery();
    case Command::GetInit: return q->initQuery();
    case Command::GetDealerBalance: return q->balanceQuery();
    default: return QString();
    }
}

// Marks the row as taken and tells the listeners before the courier gets the request, so the state
// set by an answer comes after this one and is not overwritten by it.
void NecessaryData::send(Command& command)
{
    if (AbstractDbMon* mon = dbMon())
        mon->changeCommandState(command.id, CommandTaken);
    emit commandStateChanged(command, CommandTaken);
    // The body is built at sending time, not when the command was parked, so a long wait does not
    // leave an old request in it.
    command.body = requestOf(command.type);
    if (AbstractHttpCourier* c = handler->httpCourier())
        c->SendQuery(command, QString(), Post);
}

// Returns -1 for a type outside the range and 1 for a command taken over, whether it was sent or
// only parked.
int NecessaryData::doCommand(Command& command)
{
    if (command.type < Command::GetProviders || command.type > Command::GetDealerBalance)
        return -1;
    if (!isStartup(command.type) || inBackground(command.type)) {
        send(command);
        return 1;
    }
    InterfaceBlocker* blocker = handler->interfaceBlocker();
    if (blocker && blocker->isBlocked()) {
        // The same row may have been parked on an earlier call; its entry must go, or work() would
        // send the command a second time.
        waiting.remove(command.id);
        send(command);
        return 1;
    }
    // A row offered again while parked is accepted without a second suspend, and its running timer
    // is left alone.
    if (waiting.contains(command.id))
        return 1;
    // Met while the kiosk works: suspend it for this command as at start-up,
    // and keep the row taken so the commands behind it get their turn.
    if (blocker)
        blocker->suspend(reasonOf(command.type));
    if (AbstractDbMon* mon = dbMon())
        mon->changeCommandState(command.id, CommandTaken);
    Waiting w;
    w.command = command;
    // Counts from the last time the row was marked taken, not from the creation of the command;
    // work() restarts it at each renewal.
    w.taken.start();
    waiting.insert(command.id, w);
    return 1;
}

// Both passes look at their timers only when this is called, so the waits are lower bounds. Parked
// commands are handled first, then the refused types whose back-off has run out.
void NecessaryData::work()
{
    InterfaceBlocker* blocker = handler->interfaceBlocker();
    AbstractDbMon* mon = dbMon();
    if (!waiting.isEmpty()) {
        const bool blocked = blocker && blocker->isBlocked();
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (blocked || inBackground(it->command.type)) {
                // Copied out first, because erase() destroys the entry and the command in it.
                // erase() also returns the next position, so the loop continues without stepping
                // on.
                Command c = it->command;
                it = waiting.erase(it);
                send(c);
                continue;
            }
            // A taken row left alone would be taken up again by the queue, so its state is renewed
            // after each KeepTakenMs (60 s) of waiting. Without a database the timer is not
            // restarted and the renewal is tried on the next call.
            if (it->taken.elapsed() >= KeepTakenMs && mon) {
                mon->changeCommandState(it->command.id, CommandTaken);
                it->taken.restart();
            }
            ++it;
        }
    }
    for (auto it = retryAt.begin(); it != retryAt.end();) {
        // Without a database an expired entry stays in the table, so the retry is put off and not
        // lost.
        if (!it.value().hasExpired() || !mon) {
            ++it;
            continue;
        }
        // A fresh row is queued under the settings sender's name; the refused row keeps its error
        // state.
        Command again;
        again.type = Command::CommandId(it.key());
        again.who = QLatin1String(SettingsSender);
        again.whom = QLatin1String(HandlerName);
        mon->addCommand(again);
        log(QStringLiteral("Start-up command %1 queued again").arg(reasonOf(it.key())));
        // Only the timer goes. The count in rounds stays, so another refusal gets a longer wait.
        it = retryAt.erase(it);
    }
}

// The stored state and the shown one are separate, because failed() can leave a row taken for the
// queue to bring back while the listeners already see an error.
void NecessaryData::setState(const Command& command, int rowState, CommandStates shown)
{
    if (AbstractDbMon* mon = dbMon())
        mon->changeCommandState(command.id, rowState);
    emit commandStateChanged(command, shown);
}

// Counts a round for a start-up type whichever row state is given: CommandTaken stands for an
// unusable reply or a failed write, CommandError for a refusal by the gateway. Only the refusal
// gets a timer in retryAt.
void NecessaryData::failed(const Command& command, int rowState)
{
    setState(command, rowState, CommandError);
    if (!isStartup(command.type))
        return;
    const int type = command.type;
    const int n = ++rounds[type];
    if (rowState == CommandError) {
        // Refused: queued again after a back-off; a taken row comes back by the queue's own retake.
        qint64 delay = qint64(retryBaseMs) << qMin(n - 1, 10);
        // With the 30 s base the waits are 30, 60, 120, 240 and 480 s; the sixth would be 960 s
        // and is cut to RetryMaxMs, 900 s. The shift stops at 10, so a long row of failures cannot
        // overflow the value.
        delay = qMin<qint64>(delay, RetryMaxMs);
        retryAt.insert(type, QDeadlineTimer(delay));
    }
    InterfaceBlocker* blocker = handler->interfaceBlocker();
    AbstractDbPay* pay = dbPay();
    // The kiosk is woken only if this type holds it and the database has an active provider;
    // otherwise it stays suspended while the tries go on. The test is "at least" RetryRounds, so a
    // later round can still wake it. After the wake-up the reason is gone, which makes
    // inBackground() true and keeps this branch from running again for that suspension.
    if (n >= RetryRounds && blocker && blocker->haveReason(reasonOf(type)) && pay
        && pay->getActiveProviderCount() > 0) {
        log(QStringLiteral("%1 failed %2 times: the kiosk works on with the stored catalogue")
                .arg(reasonOf(type))
                .arg(n));
        blocker->wakeup(reasonOf(type));
    }
}

// Clearing the count makes a later failure start at the shortest wait again, and dropping the
// timer keeps work() from queuing a type that has just been updated.
void NecessaryData::succeeded(const Command& command)
{
    setState(command, CommandDone, CommandDone);
    rounds.remove(command.type);
    retryAt.remove(command.type);
}

void NecessaryData::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    Q_UNUSED(requestId)
    log(QStringLiteral("%%%%%%%%%%%%%%command %1%%%%%%%%%%%%%%%").arg(reasonOf(command.type)));
    // Each handler returns at once unless the type is its own, so at most one acts and their order
    // does not matter. Only the balance handler looks at the HTTP status.
    onCommissionsReply(command, reply);
    onProviderListReply(command, reply);
    onRatesReply(command, reply);
    onInitReply(command, reply);
    onBalanceReply(command, reply, status);
}

// Nothing is written until the reply has been parsed and its result code accepted, so a failure
// before that leaves the stored commissions as they were.
void NecessaryData::onCommissionsReply(Command& command, const QString& reply)
{
    if (command.type != Command::GetCommissions)
        return;
    log(tr("Commission coming aReply.length=%1").arg(reply.length()));
    log(tr("before xml->parseCommissionsQuery: %1").arg(timeStamp()));
    QList<Commission> list;
    ReplyResult result;
    if (!handler->parser()->parseCommissionsQuery(reply, list, result)) {
        failed(command, CommandTaken);
        return;
    }
    if (result.code != QLatin1String(Success)) {
        // An internal error is the gateway's own trouble, so the row stays taken and the queue
        // brings it back. Any other code is a refusal and waits for the back-off. The rates, init
        // and provider handlers make the same choice.
        failed(command, result.code == QLatin1String(InternalError) ? CommandTaken : CommandError);
        return;
    }
    log(tr("after xml->parseCommissionsQuery: %1").arg(timeStamp()));
    AbstractDbPay* pay = dbPay();
    // An empty list counts as a failure, so it never reaches updateCommission().
    if (list.isEmpty() || !pay || pay->updateCommission(list) != 0) {
        failed(command, CommandTaken);
        return;
    }
    succeeded(command);
    InterfaceBlocker* blocker = handler->interfaceBlocker();
    if (blocker)
        blocker->wakeup(reasonOf(Command::GetCommissions));
    // Providers and commissions can arrive in either order, and disableProviders() should run when
    // both are in. Each handler therefore checks whether the kiosk is still suspended for the
    // other: if the providers came first, their handler skipped the call and it is made here.
    if (!blocker || !blocker->haveReason(reasonOf(Command::GetProviders)))
        pay->disableProviders();
    log(tr("after update: %1").arg(timeStamp()));
    log(tr("end update"));
    emit addEvent(EventCommissionsUpdated, QStringLiteral("ProviderCommission"), esGate);
}

void NecessaryData::onRatesReply(Command& command, const QString& reply)
{
    if (command.type != Command::GetRates)
        return;
    log(tr("before xml->parseUpdateChangeRate: %1").arg(timeStamp()));
    QList<ChangeRate> list;
    ReplyResult result;
    // This parser call reports success as 0, as the init one does, while those for commissions and
    // providers return true.
    if (handler->parser()->parseUpdateChangeRate(reply, list, result) != 0) {
        failed(command, CommandTaken);
        return;
    }
    if (result.code != QLatin1String(Success)) {
        failed(command, result.code == QLatin1String(InternalError) ? CommandTaken : CommandError);
        return;
    }
    log(tr("after xml->parseUpdateChangeRate: %1").arg(timeStamp()));
    AbstractDbPay* pay = dbPay();
    // Unlike the commissions, an empty rate list is not refused here but handed to the database.
    if (!pay || pay->updateChangeRate(list) != 0) {
        failed(command, CommandTaken);
        return;
    }
    succeeded(command);
    if (InterfaceBlocker* blocker = handler->interfaceBlocker())
        blocker->wakeup(reasonOf(Command::GetRates));
    log(tr("after update: %1").arg(timeStamp()));
    log(tr("end update"));
    emit addEvent(EventRatesUpdated, QStringLiteral("ChangeRateUpdated"), esGate);
}

// Splits the reply between two stores: user id, currency and contact address go to the settings,
// and the payment id bound goes to the payment database.
void NecessaryData::onInitReply(Command& command, const QString& reply)
{
    if (command.type != Command::GetInit)
        return;
    log(tr("Init coming aReply.length=%1").arg(reply.length()));
    log(tr("before xml->parseUpdateInit: %1").arg(timeStamp()));
    InitData init;
    ReplyResult result;
    if (handler->parser()->parseUpdateInit(reply, init, result) != 0) {
        failed(command, CommandTaken);
        return;
    }
    if (result.code != QLatin1String(Success)) {
        failed(command, result.code == QLatin1String(InternalError) ? CommandTaken : CommandError);
        return;
    }
    log(tr("after xml->parseUpdateInit: %1").arg(timeStamp()));
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::userId), init.personId);
    s->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::currencyId),
                       qulonglong(init.balance.currencyId));
    s->setStorageValue(Settings::keyPath<Setting::email>(Setting::email::contactEmail), init.email);
    s->save();
    // The bound does not decide the outcome of the command: a refused or unwritten one is passed
    // over, and the command still succeeds and wakes the kiosk.
    if (!init.maxIdValid)
        log(QStringLiteral("maxId '%1' from the gateway refused: not a number or above 2^53").arg(init.maxIdText));
    else
        updateMaxId(init.maxId);
    succeeded(command);
    if (InterfaceBlocker* blocker = handler->interfaceBlocker())
        blocker->wakeup(reasonOf(Command::GetInit));
    log(tr("after update: %1").arg(timeStamp()));
    log(tr("end update"));
    emit addEvent(EventInitUpdated, QStringLiteral("Init Updated"), esGate);
}

// Raises the local payment id bound to the gateway's and leaves a higher local one alone. With
// local 1500 and server 2000 it stores 2000 and reports the event; with local 2500 it writes
// nothing and still returns true.
bool NecessaryData::updateMaxId(quint64 serverMaxId)
{
    log(QStringLiteral("Update MaxId"));
    AbstractDbPay* pay = dbPay();
    QString local;
    if (!pay || pay->getMaxPaymentId(local) != 0) {
        log(QStringLiteral("Getting maxId from db error"));
        return false;
    }
    // Zero asks for no change and counts as success; a value above MaxIdLimit is turned down with
    // false.
    if (serverMaxId == 0 || serverMaxId > MaxIdLimit)
        return serverMaxId == 0;
    bool ok = false;
    quint64 localId = local.toULongLong(&ok, 10);
    // A local value that is no number counts as 0, so a valid server bound replaces it.
    if (!ok)
        localId = 0;
    if (localId < serverMaxId) {
        if (pay->setMaxPaymentId(QString::number(serverMaxId)) != 0)
            return false;
        emit addEvent(EventMaxIdUpdated, QStringLiteral("MaxIdUpdated"), esGate);
    }
    return true;
}

// Edits the list in place. A provider stays if its own id or one of its schemas names an installed
// payment plugin or "default".
void NecessaryData::checkProvidersOnSupportedSchemas(QList<Provider>& providers)
{
    log(QStringLiteral("Check providers on supported payment schemas."));
    QStringList supported{QStringLiteral("default")};
    const QDir dir(ApplicationPaths::getInstance()->pluginPath(QStringLiteral("payment")));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Unsorted)) {
        for (const char* suffix : {".plugin.dll", ".plugin.so"}) {
            if (file.endsWith(QLatin1String(suffix))) {
                // The schema name is the file name without its suffix, in lower case:
                // "Cash.plugin.so" gives "cash".
                supported << file.left(file.size() - int(qstrlen(suffix))).toLower();
                break;
            }
        }
    }
    log(QStringLiteral("Available payment schemas: ") + supported.join(QStringLiteral(", ")));
    // The index moves on only past a kept provider, because removeAt() shifts the next one into
    // the current position.
    for (int i = 0; i < providers.size();) {
        Provider& p = providers[i];
        if (!isBareName(p.id.trimmed())) {
            log(QStringLiteral("Provider id '%1' is no bare name. Exclude this provider!").arg(p.id));
            providers.removeAt(i);
            continue;
        }
        // A badly named schema is dropped without dropping its provider, which can still be kept
        // by its id or another schema. Empty entries stay in the list.
        QStringList schemes;
        for (const QString& schema : p.paySchemes) {
            if (schema.isEmpty() || isBareName(schema))
                schemes << schema;
            else
                log(QStringLiteral("Payment schema '%1' of provider '%2' is no bare name, dropped").arg(schema, p.id));
        }
        p.paySchemes = schemes;
        bool keep = supported.contains(p.id.trimmed(), Qt::CaseInsensitive);
        for (const QString& schema : p.paySchemes)
            keep = keep || supported.contains(schema, Qt::CaseInsensitive);
        if (keep) {
            ++i;
            continue;
        }
        log(QStringLiteral("Provider '%1'(id='%2') work in not supported payment schemas (%3). Exclude this provider!")
                .arg(p.name, p.id, p.paySchemes.join(QStringLiteral(", "))));
        // Must come after the log call, since p refers to the entry removed here.
        providers.removeAt(i);
    }
    log(QStringLiteral("Check providers complite. Total providers is ") + QString::number(providers.size()));
}

void NecessaryData::onProviderListReply(Command& command, const QString& reply)
{
    if (command.type != Command::GetProviders)
        return;
    log(tr("Providers coming aReply.length=%1").arg(reply.length()));
    log(tr("before xml->parseProviderList: %1").arg(timeStamp()));
    QList<Provider> providers;
    QList<Group> groups;
    ReplyResult result;
    if (!handler->parser()->parseProvidersList(reply, providers, groups, result)) {
        failed(command, CommandTaken);
        return;
    }
    if (result.code != QLatin1String(Success)) {
        failed(command, result.code == QLatin1String(InternalError) ? CommandTaken : CommandError);
        return;
    }
    log(QStringLiteral("provVec.count()=%1&&groupVec.count()=%2").arg(providers.size()).arg(groups.size()));
    // Filtering comes before the test for emptiness, so a reply with no supported provider counts
    // as a failure and leaves the stored catalogue untouched.
    checkProvidersOnSupportedSchemas(providers);
    AbstractDbPay* pay = dbPay();
    InterfaceBlocker* blocker = handler->interfaceBlocker();
    if (providers.isEmpty() || groups.isEmpty() || !pay) {
        failed(command, CommandTaken);
    } else {
        log(tr("after xml->parseProvidersList: %1").arg(timeStamp()));
        // Groups are written before providers. If the provider write then fails, the new groups
        // stay, and the repeated command writes both again.
        if (pay->updateGroup(groups) != 0) {
            log(QStringLiteral("qobject_cast<AbstractDbPay*>(db)->updateGroup(groupVec)==0 error"));
            failed(command, CommandTaken);
        } else {
            log(QStringLiteral("qobject_cast<AbstractDbPay*>(db)->updateGroup(groupVec)==0 updated"));
            if (pay->updateProvider(providers) != 0) {
                log(QStringLiteral("qobject_cast<AbstractDbPay*>(db)->updateProvider(provVec) error"));
                failed(command, CommandTaken);
            } else {
                succeeded(command);
                // The counterpart of the check in onCommissionsReply(): while commissions still
                // hold the kiosk, the call is left to that handler.
                if (!blocker || !blocker->haveReason(reasonOf(Command::GetCommissions)))
                    pay->disableProviders();
                Command logos;
                logos.type = Command::LogoDownload;
                logos.who = QLatin1String(HandlerName);
                logos.whom = QLatin1String(HandlerName);
                if (AbstractDbMon* mon = dbMon())
                    mon->addCommand(logos);
                if (blocker) {
                    // The logo reason is added before the provider reason is dropped; the other
                    // way round the kiosk could wake for a moment between the two.
                    blocker->suspend(reasonOf(Command::LogoDownload));
                    blocker->wakeup(reasonOf(Command::GetProviders));
                }
                log(tr("after update: %1").arg(timeStamp()));
                log(tr("end update"));
                emit addEvent(EventProvidersUpdated, QStringLiteral("ProviderUpdated"), esGate);
            }
        }
    }
    // Also reached when the list was empty or could not be stored: the gateway did answer with
    // success, and this status is about the gateway. Parse errors and refusals have returned
    // earlier.
    setGateStatus(QLatin1String(HardwareOk), true, QStringLiteral("%1 - %2").arg(result.code, result.desc));
}

// A failed check is final for its row: no round is counted and no retry is set. The row is written
// directly, without setState(), so no state signal is sent.
void NecessaryData::onBalanceReply(Command& command, const QString& reply, quint16 status)
{
    if (command.type != Command::GetDealerBalance)
        return;
    AbstractDbMon* mon = dbMon();
    if (status >= 400) {
        log(QStringLiteral("Balance reply connection error"));
        if (mon)
            mon->changeCommandState(command.id, CommandError);
        return;
    }
    DealerBalance balance;
    ReplyResult result;
    if (!handler->parser()->parseBalanceQuery(reply, balance, result)) {
        log(QStringLiteral("Balance reply parse error"));
        if (mon)
            mon->changeCommandState(command.id, CommandError);
        return;
    }
    if (result.code == QLatin1String(Success)) {
        log(QStringLiteral("Balance reply success"));
        if (mon)
            mon->changeCommandState(command.id, CommandDone);
        return;
    }
    log(QStringLiteral("Balance reply error code=%1, fatal=%2, desc=%3").arg(result.code, result.fatal, result.desc));
    if (mon)
        mon->changeCommandState(command.id, CommandError);
}

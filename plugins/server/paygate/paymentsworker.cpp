/*
 * Takes due payments one at a time through check, payment and status requests and stores what the
 * gateway answers. work() picks a payment and verifies its hash, sendRequests() chooses the
 * request by the payment's state, and send() stores an in-flight state before the request leaves.
 * parseAnswer() gathers the new state and the response record in a Held and writes them through
 * store(). Two tables keep a payment from going out twice: inFlight for requests without an
 * answer, and held for payments whose writes the store refused. When no payment is due, work()
 * checks the dealer balance limit instead.
 */
#include "paymentsworker.h"

#include "paygateconstants.h"
#include "ucreatequery.h"
#include "vornyhandler.h"
#include "xmlparseresponse.h"

#include <common/interfaceblocker.h>
#include <common/logtext.h>
#include <common/paymentstate.h>
#include <common/settings.h>
#include <gatecore/abstracthttpcourier.h>

using namespace PaygateConstants;

namespace {
// A request whose reply has not come within this time no longer holds its payment back.
const qint64 InFlightLimitMs = 300000;

// These codes restore the payment's earlier state instead of setting PsCheckError. The comparison
// is exact, so a code in another letter case is handled as an ordinary refusal.
bool isAuthorisationError(const QString& code)
{
    return code == QLatin1String(AuthError) || code == QLatin1String(EdsError) || code == QLatin1String(UserLock);
}
}

PaymentsWorker::PaymentsWorker(VornyHandler* h) : HandlerWork(h), dealerLimitSuspended(false)
{
    // A suspension for the dealer limit may already be in force when this object is created.
    // Starting from false with no limited payments left, checkDealerBalanceLimit() would never
    // lift it.
    if (InterfaceBlocker* b = handler->interfaceBlocker())
        dealerLimitSuspended = b->haveReason(reasonOf(Command::DealerBalanceLimit));
}

// Without a payment store this gives 0.0, and send() then holds the payment instead of sending it.
double PaymentsWorker::commissionOf(qint64 ptId)
{
    double commission = 0.0;
    if (AbstractDbPay* pay = dbPay())
        pay->getPaymentCommission(ptId, commission);
    return commission;
}

// The waits run 1, 2, 4, 8 and 16 s and then stay at 30 s, as 32 is above the limit. A wait of
// zero starts the row again at 1 s.
void PaymentsWorker::Held::refused()
{
    waitMs = waitMs <= 0 ? StoreRetryBaseMs : qMin<qint64>(waitMs * 2, StoreRetryMaxMs);
    since.start();
}

// Writes the state first, then the response record, and clears the mark of each as soon as it is
// through. If the record is refused after the state was stored, the next try writes the record
// alone. Returns true when nothing is left to write.
bool PaymentsWorker::store(qint64 ptId, Held& answer)
{
    AbstractDbPay* pay = dbPay();
    if (!pay)
        return false;
    // countRepeat chooses between the change that counts a repeat of the payment and the stamp
    // that counts none.
    if (answer.write == Held::State
        && (answer.countRepeat ? pay->changePaymentState(ptId, answer.state) : pay->stampPaymentState(ptId, answer.state)) != 0)
        return false;
    if (answer.write == Held::StateFromServer && pay->changePaymentStateFromServer(answer.tag, answer.state) != 0)
        return false;
    answer.write = Held::NoWrite;
    if (answer.hasRecord && pay->setResponsePaymentStatus(ptId, answer.record) != 0)
        return false;
    answer.hasRecord = false;
    return true;
}

// An answer without writes stands for a request that was not sent because its in-flight state
// could not be stored; it carries only the wait. The refusal is logged when the entry is first
// made, not on later tries.
void PaymentsWorker::hold(qint64 ptId, Held answer, const QString& what)
{
    auto it = held.find(ptId);
    if (it != held.end()) {
        // A newer answer replaces the pending writes but takes over the wait reached so far, so
        // the back-off goes on growing. An empty one leaves pending writes in place and only
        // lengthens the wait.
        if (answer.hasWrites()) {
            answer.waitMs = it->waitMs;
            *it = answer;
        }
        it->refused();
        return;
    }
    answer.refused();
    held.insert(ptId, answer);
    log(QStringLiteral("payment %1: the store refused %2; nothing more is sent for it until it is stored, "
                       "tried again with a growing wait")
            .arg(ptId)
            .arg(what));
}

// Resets the growth of the waits as well: a payment refused again after this waits
// StoreRetryBaseMs, not double its former wait.
void PaymentsWorker::retryHeldNow()
{
    for (Held& h : held)
        h.waitMs = 0;
}

void PaymentsWorker::retryHeld()
{
    for (auto it = held.begin(); it != held.end();) {
        // Entries without writes have nothing to store here; send() removes them once it has
        // stored the state before the request.
        if (!it->hasWrites() || !it->due()) {
            ++it;
            continue;
        }
        if (store(it.key(), *it)) {
            log(QStringLiteral("payment %1: the gateway's answer is stored").arg(it.key()));
            // With the entry gone, work() may choose this payment again, now by its updated row.
            it = held.erase(it);
        } else {
            it->refused();
            ++it;
        }
    }
}

// Handles at most one payment per call.
void PaymentsWorker::work()
{
    AbstractDbPay* pay = dbPay();
    if (!pay)
        return;
    // Comes before the choice of a payment, so that rows are brought up to date first and the
    // choice is made on their new states.
    retryHeld();
    Payment payment;
    // The dealer limit is looked at only in calls that find no payment to handle.
    if (pay->getPaymentsToCheck(payment) != 1) {
        checkDealerBalanceLimit();
        return;
    }
    // The row still shows the state before the answer (or before a request
    // the store refused): sending now would send the payment again.
    auto waiting = held.constFind(payment.id);
    // Pending writes block the payment even when their wait is over, because retryHeld() has to
    // store them first. An entry without writes blocks it only until its wait has passed; then the
    // request is tried again.
    if (waiting != held.constEnd() && (waiting->hasWrites() || !waiting->due()))
        return;
    auto flight = inFlight.find(payment.id);
    if (flight != inFlight.end()) {
        if (flight->since.elapsed() < InFlightLimitMs) {
            // Sent already and not answered: stamp the row again so the due
            // choice moves on to other payments, and send nothing. No repeat
            // is counted: its back-off after the answer is that of a payment
            // answered at once.
            pay->stampPaymentState(payment.id, flight->state);
            return;
        }
        // After InFlightLimitMs (300 s) the answer is taken as lost, and the payment is handled by
        // the state its row shows now.
        inFlight.erase(flight);
    }
    log(tr("Run payment %1 %2").arg(payment.id).arg(PaymentState::getStateName(payment.state)));
    // A payment whose stored hash does not match its contents is not sent: it is set to
    // PsHashError, with a response record and an event to show why.
    if (!payment.verifyHash()) {
        // fillHash() overwrites the hash in the payment, so the stored one is kept for the log
        // line.
        const QString stored = payment.hash;
        payment.fillHash();
        log(tr("Hash don`t match %1 %2 (dbHash=%3 called hash: %4)")
                .arg(payment.id)
                .arg(QStringLiteral("HashError"), stored, payment.hash));
        pay->changePaymentState(payment.id, PaymentState::PsHashError);
        ResponsePaymentStatus record;
        record.setResponseResultCode(QStringLiteral("HashError"));
        record.setResponseResultDescr(QStringLiteral("payment hash error"));
        pay->setResponsePaymentStatus(payment.id, record);
        emit addEvent(EventHashMismatch, QStringLiteral("Attention hash don`t match tarvik_pt_id=%1").arg(payment.id),
                      esGate);
        return;
    }
    Command command;
    command.id = QString::number(payment.id);
    command.type = payment.onlyCheck ? Command::Check : Command::Payment;
    // The state before the request travels with the command: sendRequests() chooses by it, and
    // restoreState() uses it to put the payment back after an answer that settles nothing.
    command.params = PaymentState::getStateName(payment.state);
    sendRequests(payment, command);
}

// The three steps test for different states, so at most one request goes out; a payment in none of
// them is left alone.
void PaymentsWorker::sendRequests(const Payment& payment, Command& command)
{
    if (sendFirstRequest(payment, command))
        return;
    if (sendPaymentAfterCheck(payment, command))
        return;
    sendStatusRequest(payment, command);
}

void PaymentsWorker::send(const Payment& payment, Command& command, int inFlightState, const QString& body)
{
    AbstractDbPay* pay = dbPay();
    if (!pay || pay->changePaymentState(payment.id, inFlightState) != 0) {
        // A request whose in-flight state is not stored would be offered and sent again.
        hold(payment.id, Held(), QStringLiteral("the state before its request"));
        return;
    }
    // The state is stored now, so a wait left from an earlier refusal no longer applies.
    held.remove(payment.id);
    command.body = body;
    Flight f;
    f.state = inFlightState;
    f.since.start();
    // Noted before the courier is called, so parseAnswer() finds the entry however soon the answer
    // comes.
    inFlight.insert(payment.id, f);
    if (AbstractHttpCourier* c = handler->httpCourier())
        c->SendQuery(command, QString(), Post);
}

// Starts a payment in state ServerOk, with a check or directly with the payment, depending on the
// command type. Both use PsChecking as their in-flight state.
bool PaymentsWorker::sendFirstRequest(const Payment& payment, Command& command)
{
    if (PaymentState::getStateId(command.params) != PaymentState::ServerOk)
        return false;
    log(QStringLiteral("Doing TarvikCommand"));
    const double commission = commissionOf(payment.id);
    // The request is built before the in-flight state is written.
    const QString body = command.type == Command::Check
                             ? handler->builder()->checkQuery(payment.provider, payment.id, payment.amount, commission)
                             : handler->builder()->paymentQuery(payment, commission);
    send(payment, command, PaymentState::PsChecking, body);
    return true;
}

// Second step for a payment whose check went through. One marked onlyCheck ends at PsChecked and
// gets no payment request.
bool PaymentsWorker::sendPaymentAfterCheck(const Payment& payment, Command& command)
{
    if (PaymentState::getStateId(command.params) != PaymentState::PsChecked || payment.onlyCheck)
        return false;
    log(QStringLiteral("Doing TarvikCommand(PsChecked)"));
    const QString body = handler->builder()->paymentQuery(payment, commissionOf(payment.id));
    send(payment, command, PaymentState::PsPaying, body);
    return true;
}

// Asks for the outcome of a payment in PsPaid. handlePaymentTag() sets that state for several
// server states, so a payment can pass through here more than once.
bool PaymentsWorker::sendStatusRequest(const Payment& payment, Command& command)
{
    if (PaymentState::getStateId(command.params) != PaymentState::PsPaid)
        return false;
    log(QStringLiteral("Doing Status"));
    const QString body = handler->builder()->statusQuery(command.id.toLongLong());
    send(payment, command, PaymentState::PsChecking, body);
    return true;
}

// Decides the new state and the record first and writes them together at the end, so each outcome
// shares one path for storing and holding. Other command types leave before inFlight is touched.
void PaymentsWorker::parseAnswer(Command command, QString reply, qint32 requestId, quint16 status)
{
    Q_UNUSED(requestId)
    Q_UNUSED(status)
    if (command.type != Command::Check && command.type != Command::Payment && command.type != Command::PaymentStatus)
        return;
    const qint64 ptId = command.id.toLongLong();
    // Taking the entry out ends the wait for this request. If there was none, the result is an
    // empty Flight whose timer is not valid, which is tested before it is put back.
    const Flight sent = inFlight.take(ptId);
    AbstractDbPay* pay = dbPay();
    if (!pay)
        return;
    ResponsePaymentStatus record;
    Held answer;
    QList<PaymentTag> tags;
    ReplyResult result;
    if (!handler->parser()->parsePaymentsQuery(reply, tags, result)) {
        record.setResponseResultCode(QStringLiteral("ParseError"));
        record.setResponseResultDescr(QStringLiteral("response parse error"));
        log(QStringLiteral("error parse payment answer"));
        // An unreadable reply does not tell what became of the payment, so it returns to its
        // earlier state and the record keeps the parse error.
        restoreState(command, answer);
    } else {
        record.setResponseResultCode(result.code);
        record.setResponseResultDescr(result.desc);
        // A request concerns one payment, so only the first entry of the list is used.
        if (result.code == QLatin1String(Success) && !tags.isEmpty()) {
            handlePaymentTag(tags.first(), command, record, answer);
            // An answer naming another payment is none for this one: its
            // request stays out as one never answered, so the payment is
            // not sent again before that time has passed.
            if (qint64(tags.first().id) != ptId && sent.since.isValid())
                inFlight.insert(ptId, sent);
        } else if (result.code == QLatin1String(Success)) {
            log(QStringLiteral("empty payments list"));
            restoreState(command, answer);
        } else if (result.code == QLatin1String(InternalError)) {
            log(QStringLiteral("request internal error"));
            restoreState(command, answer);
        } else if (isAuthorisationError(result.code)) {
            // The credentials are at fault, not the payment: it stays due
            // and goes out again once the gateway accepts the kiosk.
            log(QStringLiteral("authorisation error %1, payment %2 kept").arg(LogText::head(result.code)).arg(ptId));
            restoreState(command, answer);
        } else {
            const QString text = tr("PaymentResultCode.code is not Success(%1)").arg(LogText::head(result.code));
            log(text);
            emit addEvent(EventRefused, text, esGate);
            // Any other code refuses the request itself. The payment gets PsCheckError, a state
            // for which sendRequests() has no request.
            answer.write = Held::State;
            answer.state = PaymentState::PsCheckError;
        }
    }
    answer.record = record;
    answer.hasRecord = true;
    // store() has already cleared the marks of the writes that went through, so hold() keeps just
    // those still to be done.
    if (!store(ptId, answer))
        hold(ptId, answer, QStringLiteral("the gateway's answer"));
}

// Turns one payment entry into a state and a record without writing to the store; parseAnswer()
// does that afterwards.
void PaymentsWorker::handlePaymentTag(const PaymentTag& tag, const Command& command, ResponsePaymentStatus& record,
                                      Held& answer)
{
    AbstractDbPay* pay = dbPay();
    if (qint64(tag.id) != command.id.toLongLong()) {
        // Never let an answer for another id touch that payment's row.
        log(QStringLiteral("payment answer names payment %1, the request was for %2; answer ignored")
                .arg(tag.id)
                .arg(command.id));
        record.setPaymentResultCode(QStringLiteral("IdMismatch"));
        record.setPaymentResultDescr(QStringLiteral("answer for payment %1").arg(tag.id));
        // Its own request is still out: waiting for it counts no repeat.
        restoreState(command, answer);
        answer.countRepeat = false;
        return;
    }
    record.setPaymentResultCode(tag.resultCode);
    record.setPaymentResultDescr(tag.resultDesc);
    if (tag.resultCode == QLatin1String(Success)) {
        // While the kiosk is suspended for the dealer limit, one successful payment must not show
        // the gate as working; checkDealerBalanceLimit() resets the status when it lifts the
        // suspension.
        if (!dealerLimitSuspended)
            setGateStatus(QLatin1String(PaymentOk), true,
                          QStringLiteral("%1 - %2").arg(tag.resultCode, tag.resultDesc));
        log(QStringLiteral("paymentTag.resultCode==Success"));
        // The server states listed below are stored as PsPaid and the others as they come. For
        // state 3 the row gets PsPaid, while the record still names state 3.
        int state = tag.stateId;
        switch (tag.stateId) {
        case 0: case 1: case 3: case 5: case 14:
            state = PaymentState::PsPaid;
            break;
        default:
            break;
        }
        answer.write = Held::StateFromServer;
        answer.tag = tag;
        answer.state = state;
        record.setPaymentStateCode(PaymentState::getStateName(tag.stateId));
        record.setPaymentStateDescr(tag.stateDesc);
        return;
    }
    // Asks the record, so the result code has to be set on it beforehand. The payment is not
    // refused: it returns to its earlier state and can go out again.
    if (record.isDealerBalanceLimitCode()) {
        emit addEvent(EventDealerLimit, QLatin1String(DealerLimit), esGate);
        restoreState(command, answer);
        return;
    }
    // The letter case is ignored here, unlike in the check of the reply's own result code in
    // parseAnswer().
    if (tag.resultCode.toLower() == QLatin1String("internalerror")) {
        restoreState(command, answer);
        log(QStringLiteral("payment internal error -> repeat"));
        return;
    }
    answer.write = Held::StateFromServer;
    answer.tag = tag;
    answer.state = PaymentState::PsCheckError;
    // Read only for the text of the log and the event, to name the provider and the values
    // entered.
    Payment payment;
    pay->getPaymentTransaction(payment, tag.id, true);
    QStringList fields;
    for (const Field& f : payment.provider.fields)
        fields << QStringLiteral("[%1]='%2'").arg(f.name, f.userValue);
    const QString text = tr("paymentTag.resultCode is not Success(%1). Payment to provider %2 with fields %3")
                             .arg(LogText::head(tag.resultCode), payment.provider.id, fields.join(QStringLiteral(", ")));
    log(text);
    emit addEvent(EventRefused, text, esGate);
}

// Example: a payment sent from ServerOk stands at PsChecking while its request is out; after an
// internal error it goes back to ServerOk, and sendFirstRequest() takes it again. Without an id or
// a state name no state write is set, and only the record is stored.
void PaymentsWorker::restoreState(const Command& command, Held& answer)
{
    if (command.id.isEmpty() || command.params.isEmpty())
        return;
    answer.write = Held::State;
    answer.state = PaymentState::getStateId(command.params);
}

// Acts only on a change, with dealerLimitSuspended remembering the last one, so the status and the
// blocker are not touched on each call.
void PaymentsWorker::checkDealerBalanceLimit()
{
    AbstractDbPay* pay = dbPay();
    InterfaceBlocker* blocker = handler->interfaceBlocker();
    if (!pay)
        return;
    // Read anew on each call, so turning the setting on lifts a suspension already in force.
    const bool ignore =
        Settings::instance()->getValue<Setting::general>(Setting::general::ignoreDealerLimit).toInt() != 0;
    const int count = pay->getDealerBalanceLimitPaymentsCount();
    const QString reason = reasonOf(Command::DealerBalanceLimit);
    if (!dealerLimitSuspended) {
        if (count > 0 && !ignore) {
            setGateStatus(QLatin1String(DealerLimit), false, QLatin1String(DealerLimit));
            if (blocker)
                blocker->suspend(reason);
            // Set even when there is no blocker, or the error status would be reported again on
            // the next call.
            dealerLimitSuspended = true;
        }
    } else if (ignore || count == 0) {
        dealerLimitSuspended = false;
        if (blocker)
            blocker->wakeup(reason);
        setGateStatus(QLatin1String(PaymentOk), true, QLatin1String(Success));
    }
}

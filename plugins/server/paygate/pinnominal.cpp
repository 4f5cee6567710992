#include "pinnominal.h"

#include "paygateconstants.h"
#include "ucreatequery.h"
#include "vornyhandler.h"
#include "xmlparseresponse.h"

#include <dbinterfaces/abstractdbpay.h>
#include <gatecore/abstracthttpcourier.h>

using namespace PaygateConstants;

namespace {
const char StateUndefined[] = "undefine";
const char StateSent[] = "sent";
const char StateOk[] = "ok";
const char StateFail[] = "fail";
}

PinNominal::PinNominal(VornyHandler* h) : HandlerWork(h), timeoutMs(VoucherTimeoutMs)
{
}

void PinNominal::expire()
{
    AbstractDbPay* pay = dbPay();
    for (auto it = pending.begin(); it != pending.end();) {
        if (it.value().elapsed() < timeoutMs) {
            ++it;
            continue;
        }
        // No usable answer in time: the row is due again.
        log(tr("pinnominal %1 not answered, due again").arg(it.key()));
        if (pay)
            pay->setPinProviderNominalState(it.key().toLongLong(), QLatin1String(StateUndefined));
        requests.remove(it.key());
        it = pending.erase(it);
    }
}

void PinNominal::work()
{
    expire();
    AbstractDbPay* pay = dbPay();
    if (!pay)
        return;
    ProviderPins record;
    if (pay->getPinProviderNominal(record) != 1)
        return;
    Command command;
    command.type = Command::PinNominal;
    command.params = record.requestId;
    requests.insert(record.requestId, record);
    doCommand(command);
    log(tr("Run pinnomina: %1").arg(record.requestId));
}

void PinNominal::doCommand(Command& command)
{
    if (command.type != Command::PinNominal)
        return;
    AbstractDbPay* pay = dbPay();
    ProviderPins record = requests.value(command.params);
    record.state = QLatin1String(StateSent);
    record.vouchers.clear();
    if (!pay || pay->updatePinProviderNominal(record) != 0) {
        requests.remove(command.params);
        return;
    }
    command.body = handler->builder()->vouchersQuery(record.providerId);
    QElapsedTimer sent;
    sent.start();
    pending.insert(record.requestId, sent);
    if (AbstractHttpCourier* c = handler->httpCourier())
        c->SendQuery(command, QString(), Post);
}

void PinNominal::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    Q_UNUSED(requestId)
    Q_UNUSED(status)
    if (command.type != Command::PinNominal)
        return;
    log(tr("pinnominal coming aReply.length=%1").arg(reply.length()));
    log(tr("before xml->parsePinNominalsQuery: %1").arg(timeStamp()));
    ProviderPins result;
    ReplyResult replyResult;
    const bool parsed = handler->parser()->parsePinNominalsQuery(reply, result, replyResult);
    const bool known = requests.contains(command.params);
    AbstractDbPay* pay = dbPay();
    bool answered = true;
    if (!parsed && known) {
        result.state = QLatin1String(StateFail);
        result.requestId = command.params;
        if (pay)
            pay->updatePinProviderNominal(result);
    } else if (parsed && replyResult.code == QLatin1String(Success)) {
        if (!known) {
            log(QStringLiteral("Convert void* to ProviderPins error"));
        } else {
            result.state = QLatin1String(StateOk);
            result.requestId = command.params;
            if (pay)
                pay->updatePinProviderNominal(result);
        }
    } else if (parsed) {
        // Left "sent" until its time-out makes it due again.
        answered = false;
    }
    log(tr("after xml->parsePinNominalsQuery: %1").arg(timeStamp()));
    log(tr("after update: %1").arg(timeStamp()));
    log(tr("end update"));
    if (answered) {
        requests.remove(command.params);
        pending.remove(command.params);
    }
}

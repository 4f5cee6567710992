#include "transferreport.h"

#include "monclock.h"
#include "monitorconstants.h"
#include "syncreport.h"
#include "xmltransferreport.h"

#include <dbinterfaces/abstractdbpay.h>

#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>

using namespace MonitorConstants;

namespace {
bool isOpen(const MoneyTransfer& t)
{
    return t.startOpId > 0;
}
}

TransferReport::TransferReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent), lastTransferKnown(false)
{
    kinds << Command::TransferReport << Command::LastTransfer;
    period = TransferPeriod;
}

AbstractDbEnc* TransferReport::enc() const
{
    return dbInterface<AbstractDbEnc>(AbstractDbEnc_iid);
}

void TransferReport::sendReport()
{
    if (lastTransferKnown)
        sendTransfers();
    else
        sendLastTransfer();
}

void TransferReport::sendLastTransfer()
{
    if (!courier || !enc())
        return;
    Command command;
    command.type = Command::LastTransfer;
    XmlTransferReport builder;
    if (builder.createLastTransferXml(command.body) == 1)
        post(command, SyncReport::reportUrl());
}

void TransferReport::readAnswer(Command& command, const QString& answer)
{
    AbstractDbEnc* store = enc();
    if (!store)
        return;
    XmlTransferReport parser;
    connect(&parser, &XMLCommon::writeToLog, this, &MonWorker::writeToLog);
    if (command.type == Command::LastTransfer) {
        MoneyTransfer last;
        if (parser.parseLastTransferXml(answer, last) != 1) {
            log(QStringLiteral("Error parse reply for Command::LastTransfer"));
            return;
        }
        // A repeated ask's second answer writes nothing more.
        if (lastTransferKnown)
            return;
        applyLastTransfer(last);
        lastTransferKnown = true;
        lastRun = lastRun.addDays(-1);
        return;
    }
    QList<qlonglong> ids;
    QList<qlonglong> serverIds;
    if (parser.parseXml(answer, ids, serverIds) != 1) {
        log(QStringLiteral("Error parse reply for Command::TransferReport"));
        return;
    }
    store->updateMoneyTransferIds(ids, serverIds);
}

void TransferReport::applyLastTransfer(MoneyTransfer t)
{
    AbstractDbEnc* store = enc();
    if (!store)
        return;
    const qlonglong maxId = store->getMaxMoneyTransferId();
    if (t.id != 0 && maxId >= t.id)
        return;
    if (t.id == 0) {
        if (maxId != 0)
            return;
        t.id = 1;
        t.serverId = 1;
    }
    t.type = MoneyTransfer::StartMark;
    t.source = MoneyTransfer::NoTarget;
    t.destination = MoneyTransfer::NoTarget;
    if (!t.postDate.isValid())
        t.postDate = MonClock::now();
    t.startOpId = 1;
    t.endOpId = store->maxNoteOperationIdForPostDate(t.postDate);
    store->writeMoneyTransfers({t});
}

void TransferReport::sendTransfers()
{
    AbstractDbEnc* store = enc();
    if (!store || !courier)
        return;
    QList<MoneyTransfer> pending = store->getUnsyncMoneyTransfers();
    QList<MoneyTransfer> fresh = buildTransfers();
    // New transfers go only once stored: ids never written would be
    // acknowledged in vain, and the operations are built again next period.
    if (!fresh.isEmpty()) {
        if (storeNewTransfers(fresh))
            pending += fresh;
        else
            log(QStringLiteral("New transfers not stored; built again next period"));
    }
    if (!pending.isEmpty())
        sendTransferReport(pending);
}

bool TransferReport::storeNewTransfers(QList<MoneyTransfer>& transfers)
{
    AbstractDbEnc* store = enc();
    const qlonglong maxId = store->getMaxMoneyTransferId();
    for (int i = 0; i < transfers.size(); ++i)
        transfers[i].id = maxId + 1 + i;
    return store->writeMoneyTransfers(transfers) == 1;
}

void TransferReport::sendTransferReport(const QList<MoneyTransfer>& transfers)
{
    Command command;
    command.type = Command::TransferReport;
    XmlTransferReport builder;
    if (builder.createXml(command.body, transfers) == 1)
        post(command, SyncReport::reportUrl());
}

QList<MoneyTransfer> TransferReport::buildTransfers()
{
    AbstractDbEnc* store = enc();
    qlonglong start = 0;
    qlonglong end = 0;
    store->getMoneyTransferOperationLimits(start, end);
    if (start == 0 || start > end)
        return {};
    CasseteOperationList ops = store->getCasseteOperationList(start, end, -1);
    if (ops.isEmpty())
        return {};
    std::sort(ops.begin(), ops.end(),
              [](const CasseteOperation& a, const CasseteOperation& b) { return a.id() < b.id(); });

    // The newest session's money is held back while it is open and young;
    // the build ends before its first operation, so the next one starts there.
    const qlonglong heldBack = store->getHeldBackSessionId();
    if (heldBack > 0) {
        const auto first = std::find_if(ops.begin(), ops.end(),
                                        [heldBack](const CasseteOperation& op) { return op.user().id() == heldBack; });
        if (first != ops.end()) {
            end = first->id() - 1;
            ops.erase(first, ops.end());
            if (ops.isEmpty())
                return {};
        }
    }

    if (cassettes.isEmpty())
        loadCassettes();
    loadSessionPayments(ops);

    // The two halves of each recorded move, found by id; a half whose other
    // half is not among the operations stays out as well.
    QHash<qlonglong, int> indexOf;
    for (int i = 0; i < ops.size(); ++i)
        indexOf.insert(ops[i].id(), i);
    QVector<bool> taken(ops.size(), false);
    auto takeOperation = [&](qlonglong id, CasseteOperation& into) {
        const auto it = indexOf.constFind(id);
        if (it == indexOf.constEnd() || taken[it.value()])
            return;
        taken[it.value()] = true;
        into = ops[it.value()];
    };
    QList<OperationPair> pairs;
    for (const auto& move : store->getNoteTransfers(start, end)) {
        CasseteOperation out;
        CasseteOperation in;
        takeOperation(move.first, out);
        takeOperation(move.second, in);
        if (out.id() > 0 && in.id() > 0)
            pairs << qMakePair(out, in);
    }
    CasseteOperationList remaining;
    for (int i = 0; i < ops.size(); ++i) {
        if (!taken[i])
            remaining << ops[i];
    }
    ops = remaining;
    QList<MoneyTransfer> result = cassetteMoveTransfers(pairs);

    CasseteOperationList customers;
    CasseteOperationList collectors;
    for (const CasseteOperation& op : qAsConst(ops)) {
        if (op.user().id() > 0)
            customers << op;
        else
            collectors << op;
    }
    result += collectorTransfers(collectors);
    result += customerTransfers(customers);
    // Stable, and ties ordered, so the same operations always group alike.
    std::stable_sort(result.begin(), result.end(), [](const MoneyTransfer& a, const MoneyTransfer& b) {
        if (a.postDate != b.postDate)
            return a.postDate < b.postDate;
        return a.startOpId < b.startOpId;
    });
    log(QStringLiteral("raw transfers count %1").arg(result.size()));
    result = groupTransfers(result, TransferGroupSeconds);
    log(QStringLiteral("grouped transfers count %1").arg(result.size()));
    return result;
}

void TransferReport::loadCassettes()
{
    AbstractDbPay* pay = dbInterface<AbstractDbPay>(AbstractDbPay_iid);
    if (!pay)
        return;
    for (const CassetteDescription& box : pay->getCassetteDescriptions())
        cassettes.insert(box.id, box);
}

void TransferReport::loadSessionPayments(const CasseteOperationList& operations)
{
    QList<int> sessions;
    QSet<int> seen;
    for (const CasseteOperation& op : operations) {
        const int session = int(op.user().id());
        if (session > 0 && !seen.contains(session)) {
            seen.insert(session);
            sessions << session;
        }
    }
    sessionPayments.clear();
    if (!sessions.isEmpty())
        sessionPayments = enc()->getPaymentDataForSessionList(sessions);
}

QList<MoneyTransfer> TransferReport::cassetteMoveTransfers(const QList<OperationPair>& pairs)
{
    QList<MoneyTransfer> out;
    for (const OperationPair& pair : pairs) {
        const CasseteOperation& from = pair.first;
        const CasseteOperation& to = pair.second;
        if (!cassettes.contains(from.casseteId()) || !cassettes.contains(to.casseteId()) || from.casseteId() == 0
            || to.casseteId() == 0)
            continue;
        MoneyTransfer t;
        t.type = MoneyTransfer::BoxToBox;
        t.source = cassettes.value(from.casseteId()).name;
        t.destination = cassettes.value(to.casseteId()).name;
        t.amount = from.banknoteCount().summ();
        t.startOpId = from.id();
        t.endOpId = to.id();
        t.postDate = qMax(from.postDate(), to.postDate());
        const int session = int(from.user().id());
        // A box move takes the payment of the session's first record.
        if (session > 0 && sessionPayments.contains(session))
            t.paymentId = sessionPayments.values(session).first().ptId;
        out << t;
    }
    return out;
}

QList<MoneyTransfer> TransferReport::collectorTransfers(const CasseteOperationList& operations)
{
    return consecutiveTransfers(operations, false);
}

QList<MoneyTransfer> TransferReport::customerTransfers(const CasseteOperationList& operations)
{
    return consecutiveTransfers(operations, true);
}

QList<MoneyTransfer> TransferReport::consecutiveTransfers(const CasseteOperationList& operations, bool customers)
{
    QList<MoneyTransfer> out;
    MoneyTransfer t;
    qlonglong session = 0;
    auto close = [&] {
        if (customers) {
            out += splitByPayments(t, session);
            session = 0;
        } else {
            out << t;
        }
        t.reset();
    };
    for (const CasseteOperation& op : operations) {
        if (cassettes.isEmpty() || !cassettes.contains(op.casseteId()) || op.casseteId() == 0)
            continue;
        const int target = cassettes.value(op.casseteId()).name;
        if (isOpen(t)) {
            const bool sameWay = (op.type() == CasseteOperation::In && target == t.destination)
                                 || (op.type() == CasseteOperation::Out && target == t.source);
            if (sameWay && (!customers || op.user().id() == session)) {
                t.amount += op.banknoteCount().summ();
                t.endOpId = op.id();
                t.postDate = op.postDate();
                continue;
            }
            close();
        }
        if (customers)
            session = op.user().id();
        t = makeTransfer(op, target, customers ? MoneyTransfer::Customer : MoneyTransfer::Collector);
        if (!isOpen(t))
            session = 0;
    }
    if (isOpen(t))
        close();
    return out;
}

MoneyTransfer TransferReport::makeTransfer(const CasseteOperation& op, int target, int other)
{
    MoneyTransfer t;
    if (op.type() == CasseteOperation::In) {
        t.destination = target;
        t.source = other;
    } else if (op.type() == CasseteOperation::Out) {
        t.source = target;
        t.destination = other;
    } else {
        return t;
    }
    t.type = MoneyTransfer::Cash;
    t.startOpId = op.id();
    t.endOpId = op.id();
    t.postDate = op.postDate();
    t.amount = op.banknoteCount().summ();
    return t;
}

QList<MoneyTransfer> TransferReport::splitByPayments(MoneyTransfer t, qlonglong session)
{
    QList<MoneyTransfer> out;
    if (session == 0)
        return out;
    QList<SessionPaymentData> list = sessionPayments.values(int(session));
    sessionPayments.remove(int(session));
    double rest = t.amount;
    // A session whose payments were never recorded still reports its money,
    // without a payment.
    while (!list.isEmpty()) {
        SessionPaymentData& p = list.first();
        MoneyTransfer piece = t;
        piece.paymentId = p.ptId;
        if (p.sum == 0) {
            piece.amount = rest;
            out << piece;
            list.removeFirst();
            rest = 0;
            break;
        }
        if (rest >= p.sum) {
            piece.amount = p.sum;
            out << piece;
            rest -= p.sum;
            list.removeFirst();
            if (rest <= 0)
                break;
        } else {
            piece.amount = rest;
            out << piece;
            p.sum -= rest;
            rest = 0;
            break;
        }
    }
    if (rest > 0) {
        MoneyTransfer piece = t;
        piece.amount = rest;
        piece.paymentId = 0;
        out << piece;
    }
    // The rest of the session's payments for a later transfer of it, each
    // put ahead of the ones put back before it.
    for (const SessionPaymentData& p : qAsConst(list))
        sessionPayments.insert(int(session), p);
    return out;
}

QList<MoneyTransfer> TransferReport::groupTransfers(QList<MoneyTransfer> transfers, int window)
{
    if (window < 1)
        return transfers;
    // In time order, a transfer joins the open group of its source,
    // destination and payment while within the window from the group's first
    // transfer, else it opens the next group of that kind: one pass.
    QList<MoneyTransfer> out;
    QHash<QString, int> openGroup;
    for (const MoneyTransfer& t : qAsConst(transfers)) {
        const QString key = QStringLiteral("%1/%2/%3").arg(t.source).arg(t.destination).arg(t.paymentId);
        const auto it = openGroup.constFind(key);
        if (it != openGroup.constEnd()) {
            MoneyTransfer& g = out[it.value()];
            const qint32 dt = qint32(g.postDate.msecsTo(t.postDate) / 1000);
            if (dt >= 0 && dt <= window) {
                g.amount += t.amount;
                g.endOpId = t.endOpId;
                continue;
            }
        }
        openGroup.insert(key, out.size());
        out << t;
    }
    return out;
}

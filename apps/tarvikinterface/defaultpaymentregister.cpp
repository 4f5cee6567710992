/*
 * Runs the register of a payment session: it takes in notes, gives them to payments and writes
 * sessions, payments and closings to the database. Notes, payments, completions, cancellations and
 * closings go to a journal before their database write, so a write that fails can be made up later
 * from memory or, after a restart, from the journal. The expected order is open, addBills and
 * createPayment, completePayment or cancelPayment, then close. An id of 0 marks a row still
 * missing, which the sync methods try to create. Visits that end unfinished wait in m_queued, and
 * recover replays journalled ones through the same writeVisit.
 */
#include "defaultpaymentregister.h"

#include <common/commission.h>
#include <common/icommisioncalculator.h>
#include <common/paymentstate.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QThread>

namespace {

const char* const Source = "DefaultPaymentRegister";
// Copied into pollInterval, the pace of tryCall: a time-out of 1000 ms at this pace gives five
// tries.
const int PollIntervalMs = 200;
// Starting value of m_syncTimeout, which limits the writes that are made up later rather than
// those of the operation at hand.
const int SyncTimeoutMs = 1000;
// Cancellations and check-only writes have their own fixed time-out.
const int FixedTimeoutMs = 1000;

const int EventSessionCreated = 3150;
const int EventSessionClosed = 3151;
const int EventTransactionCreated = 3152;
// Serves completed and cancelled payments alike; only the event's text tells them apart.
const int EventTransactionClosed = 3155;

// The state text writeVisit compares with the store's answer, so that a session closed by an
// earlier run is not closed twice.
const char* const SessionClosedState = "SClosed";

QString key(const char* name)
{
    return QLatin1String(name);
}

// JSON numbers are doubles, so ids are exact up to 2^53. A missing or non-numeric value gives 0,
// which the register reads as "no id".
qint64 intOf(const QJsonObject& entry, const char* name)
{
    return qint64(entry.value(key(name)).toDouble());
}

// Shared by completePayment and completeLeftOpen, so both write the keys visitsFromJournal reads.
// The payment value is the seq of the payment's own journal entry, not its transaction id, which
// may still be 0.
QJsonObject completeEntry(qint64 payment, double amount, double toPay, double commission, bool keepMoney)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("payment"), double(payment));
    entry.insert(QStringLiteral("amount"), amount);
    entry.insert(QStringLiteral("toPay"), toPay);
    entry.insert(QStringLiteral("commission"), commission);
    entry.insert(QStringLiteral("keepMoney"), keepMoney);
    return entry;
}

} // namespace

// ---- visits -----------------------------------------------------------------

DefaultPaymentRegister::VisitPayment* DefaultPaymentRegister::Visit::payment(qint64 seq)
{
    // The result points into the list, so it holds only until payments changes. A seq that no
    // payment has gives null, which visitsFromJournal uses to tell payment entries from others.
    for (VisitPayment& p : payments) {
        if (p.seq == seq)
            return &p;
    }
    return nullptr;
}

// The notes sit in two places that do not overlap: stacked holds those reported with a cassette,
// otherNotes those addBills found not covered by them. Stacked notes of 100 and 50 plus another 10
// give 160.
double DefaultPaymentRegister::Visit::money() const
{
    double sum = otherNotes.summBanknotes();
    for (const auto& s : stacked)
        sum += s.second.summBanknotes();
    return sum;
}

// What the notes leave once the completed payments took their amounts.
double DefaultPaymentRegister::Visit::journalRemains() const
{
    double left = money();
    // A payment with keepMoney took nothing from the register when it completed, so it takes
    // nothing here. With notes of 500 and a completed payment of 300, 200 is left.
    for (const VisitPayment& p : payments) {
        if (p.state == PayState::Completed && !p.keepMoney)
            left -= p.amount;
    }
    return left;
}

// ---- construction -----------------------------------------------------------

DefaultPaymentRegister::DefaultPaymentRegister(AbstractDbPay* pay, AbstractDbHW* hw, QObject* parent)
    : QObject(parent)
    , dbPay(pay)
    , dbHw(hw)
    , opened(false)
    , paymentCreated(false)
    , m_transactionId(0)
    , m_money(0)
    , pollInterval(PollIntervalMs)
    , m_dumpEnabled(true)
    , m_syncTimeout(SyncTimeoutMs)
{
    // Nobody can be connected to logMessage while the object is being built, so the problems are
    // kept for recover to log.
    m_journal.load(&m_loadProblems);
}

DefaultPaymentRegister::~DefaultPaymentRegister() = default;

// ---- small helpers ----------------------------------------------------------

void DefaultPaymentRegister::log(const QString& text)
{
    emit logMessage(QLatin1String(Source), text);
}

// Adds a dump to the message, so the log shows the money and the unwritten payments at the moment
// of the failure.
void DefaultPaymentRegister::error(const QString& text)
{
    log(QStringLiteral("Error: %1").arg(text));
    dump();
}

// Six significant digits are for reading in logs only: 1234.567 becomes 1234.57, and a value from
// a million up may turn to exponent form. Sums for the journal and the database are passed as
// doubles.
QString DefaultPaymentRegister::number(double value)
{
    return QString::number(value, 'g', 6);
}

// Field values are the customer's account data: logs see their end only.
QString DefaultPaymentRegister::masked(const QString& value)
{
    return value.size() > 4 ? QStringLiteral("***") + value.right(4) : value;
}

QString DefaultPaymentRegister::fieldsText(const Provider& provider)
{
    QStringList parts;
    for (const Field& f : provider.fields)
        parts << QStringLiteral("%1=%2").arg(f.name, masked(f.userValue));
    return parts.join(QStringLiteral(", "));
}

QString DefaultPaymentRegister::saleText(const Sale& sale) const
{
    return QStringLiteral("{provider: %1, fields: {%2}, amount: %3, comission: %4, remains: %5, ptId: %6, sessionId: %7}")
        .arg(sale.provider().id, fieldsText(sale.provider()), number(sale.amount()), number(sale.commission()),
             number(sale.remains()), QString::number(sale.transactionId()), QString::number(sale.sessionId()));
}

// Logs what the database still lacks: unwritten payments of the queued visits first, then those of
// the open one. The needSync values are 1 when a session or payment is open but its id is still 0.
void DefaultPaymentRegister::dump()
{
    if (!m_dumpEnabled)
        return;
    QStringList sales;
    QStringList canceled;
    QList<const Visit*> visits;
    for (const Visit& v : qAsConst(m_queued))
        visits << &v;
    if (opened)
        visits << &m_visit;
    for (const Visit* v : qAsConst(visits)) {
        for (const VisitPayment& p : v->payments) {
            if (p.written)
                continue;
            if (p.state == PayState::Completed)
                sales << saleText(saleOf(*v, p));
            else if (p.state == PayState::Cancelled && p.transactionId != 0)
                canceled << QString::number(p.transactionId);
        }
    }
    log(QStringLiteral("Begin DefaultPaymentRegister Dump"));
    log(QStringLiteral("sessionId: %1, transactionId: %2, money: %3, needSyncCreateSession: %4, "
                       "needSyncCreateTransaction: %5, payments: {%6}, canceledPayments: {%7}")
            .arg(QString::number(m_visit.sessionId), QString::number(m_transactionId), number(m_money),
                 QString::number(opened && m_visit.sessionId == 0 ? 1 : 0),
                 QString::number(paymentCreated && m_transactionId == 0 ? 1 : 0), sales.join(QStringLiteral(", ")),
                 canceled.join(QStringLiteral(", "))));
    log(QStringLiteral("End DefaultPaymentRegister Dump"));
}

// Events are an extra: without a hardware database they are dropped and the payment work goes on.
void DefaultPaymentRegister::addEvent(int code, const QString& data)
{
    if (dbHw)
        dbHw->addEvent(code, data, esInterface);
}

// Returns the entry's seq, or 0 when it could not be written; that is logged but does not stop the
// caller. With a visit given, the seq joins the numbers settle removes once the visit is written.
// Without one the caller has to keep the seq itself, as recordStacked and recordDispense do.
qint64 DefaultPaymentRegister::journal(const char* kind, QJsonObject entry, Visit* visit)
{
    entry.insert(QStringLiteral("kind"), key(kind));
    const qint64 seq = m_journal.append(entry);
    if (seq == 0)
        log(QStringLiteral("Warning! Journal not written: %1").arg(m_journal.lastError()));
    else if (visit)
        visit->seqs << seq;
    return seq;
}

// Reads the visit's present session id, so a payment completed before its session had a row shows
// the id the row got later.
Sale DefaultPaymentRegister::saleOf(const Visit& visit, const VisitPayment& p) const
{
    return Sale(quint64(p.transactionId), quint64(visit.sessionId), p.amount, p.toPay, p.commission, p.remains,
                p.provider, p.time);
}

// Counterpart of providerFromJournal. Only the id and each field's name, value and required flag
// are kept; the rest of the provider is taken from the catalogue when the entry is read.
QJsonObject DefaultPaymentRegister::fieldsToJson(const Provider& provider)
{
    // An array keeps the provider's field order, which the row's data text follows.
    QJsonArray fields;
    for (const Field& f : provider.fields) {
        QJsonObject o;
        o.insert(QStringLiteral("name"), f.name);
        o.insert(QStringLiteral("value"), f.userValue);
        o.insert(QStringLiteral("required"), f.required);
        fields << o;
    }
    QJsonObject entry;
    entry.insert(QStringLiteral("provider"), provider.id);
    entry.insert(QStringLiteral("fields"), fields);
    return entry;
}

// The provider of a journalled payment: the catalogue's when it still has
// it, with the values the customer entered.
Provider DefaultPaymentRegister::providerFromJournal(const QJsonObject& entry, bool* catalogued) const
{
    const QString id = entry.value(key("provider")).toString();
    Provider p = dbPay ? dbPay->getProvider(id) : Provider();
    *catalogued = !id.isEmpty() && p.id == id;
    // Without a catalogue match a bare provider with the journalled id still lets the payment be
    // written. The false in catalogued then stops completeLeftOpen from working out sums for it.
    if (p.id != id) {
        p = Provider();
        p.id = id;
    }
    FieldList fields;
    for (const QJsonValue& v : entry.value(key("fields")).toArray()) {
        const QJsonObject o = v.toObject();
        // Starts from the catalogue's field of that name, then lets the journal decide name, value
        // and required flag, as they were when the customer filled them in.
        Field f = p.fields.atByName(o.value(key("name")).toString());
        f.name = o.value(key("name")).toString();
        f.userValue = o.value(key("value")).toString();
        f.required = o.value(key("required")).toBool();
        fields << f;
    }
    // Replaces the catalogue's whole list: a field added to the provider since then does not
    // appear, and the order stays that of the journal.
    p.fields = fields;
    return p;
}

// ---- tries ------------------------------------------------------------------

template <typename Call>
bool DefaultPaymentRegister::tryCall(int timeout, Call call)
{
    // At least one try is made however short the time-out: 1000 / 200 gives five tries, 100 / 200
    // gives 0 and is raised to one.
    const int tries = qMax(1, timeout / pollInterval);
    QElapsedTimer clock;
    for (int i = 0; i < tries; ++i) {
        clock.start();
        if (call())
            return true;
        // After the last try there is nothing to wait for, so a failure returns at once.
        if (i + 1 == tries)
            break;
        // Above zero exactly while a wait and its event processing run, also when tries are
        // nested, since each level adds and takes off its own one.
        ++m_busy;
        // The time the call took counts towards the interval: after a call of 50 ms the wait is
        // 150 ms, after one of 200 ms or more there is none.
        const qint64 wait = pollInterval - clock.elapsed();
        if (wait > 0)
            QThread::msleep(ulong(wait));
        // Lets pending events run between tries, so the interface does not stand still for the
        // whole time-out. Handlers can therefore run in the middle of an operation of the
        // register.
        QCoreApplication::processEvents();
        --m_busy;
    }
    return false;
}

// ---- database writes --------------------------------------------------------

qint64 DefaultPaymentRegister::createTransactionInDatabase(const Provider& p, double amount, double commission,
                                                           qint64 session, bool checkOnly, int timeout)
{
    log(QStringLiteral("Creating transaction in database [providerId: %1, amount: %2, commission: %3, sessionId: "
                       "%4, checkOnly: %5]...")
            .arg(p.id, number(amount), number(commission), QString::number(session), checkOnly ? "1" : "0"));
    qulonglong id = 0;
    // An id of 0 counts as a failed try, whether there is no database or addPayment gave none.
    // After the last try that 0 goes back to the caller as "no row yet".
    tryCall(timeout, [&] {
        id = dbPay ? dbPay->addPayment(p, amount, commission, qulonglong(session), checkOnly) : 0;
        return id != 0;
    });
    const QString forCheck = checkOnly ? QStringLiteral("for check ") : QString();
    if (id != 0) {
        addEvent(EventTransactionCreated, QStringLiteral("Payment %1 created. Id %2").arg(forCheck).arg(id));
        // A check-only row leaves an event but no signal, as it does not belong to a customer's
        // payment.
        if (!checkOnly)
            emit transactionCreated(qlonglong(id));
    }
    log(QStringLiteral("Transaction %1created [transactionId: %2]").arg(forCheck).arg(id));
    return qint64(id);
}

bool DefaultPaymentRegister::completeTransactionInDatabase(qint64 id, double toPay, double commission, int timeout,
                                                           int demo)
{
    log(QStringLiteral("Completing transaction in database [transactionId: %1, toPay: %2, commission: %3]...")
            .arg(QString::number(id), number(toPay), number(commission)));
    // A payment keeps the mode it was taken in, whatever the store's mode now:
    // a demo one is never sent, a live one is not held back as a demo.
    const bool storeDemo = dbPay && dbPay->demoMode();
    // A negative demo means that no mode was recorded and follows the store, 1 is demo, any other
    // value is live. With demo 0 while the store is in demo mode, asDemo is false, so the store is
    // switched to live for the write and back again.
    const bool asDemo = demo < 0 ? storeDemo : demo == 1;
    // The store's demo mode turns the state into PsDemo by its own rules; it
    // takes the payment's mode only for the write itself, never while the
    // tries run other events.
    const bool switchMode = asDemo != storeDemo;
    const bool ok = tryCall(timeout, [&] {
        if (!dbPay)
            return false;
        if (switchMode)
            dbPay->setDemoMode(asDemo);
        // Only -1 counts as failure; any other result ends the tries.
        const bool written = dbPay->changePaymentStateAndAmount(id, PaymentState::ServerOk, toPay, commission) != -1;
        if (switchMode)
            dbPay->setDemoMode(storeDemo);
        return written;
    });
    if (ok) {
        addEvent(EventTransactionClosed, QStringLiteral("Transaction accepted."));
        emit transactionClosed(id);
    }
    log(QStringLiteral("%1 close transaction in database").arg(ok ? "Success" : "Error"));
    return ok;
}

// Sets the row to Canceled with zero sums, in at most FixedTimeoutMs worth of tries. The id must
// be that of an existing row; callers deal with an id of 0 beforehand.
bool DefaultPaymentRegister::cancelTransactionInDatabase(qint64 id)
{
    log(QStringLiteral("Canceling transaction in database [transactionId: %1]...").arg(id));
    const bool ok = tryCall(FixedTimeoutMs, [&] {
        return dbPay && dbPay->changePaymentStateAndAmount(id, PaymentState::Canceled, 0, 0) != -1;
    });
    if (ok) {
        addEvent(EventTransactionClosed, QStringLiteral("Transaction closed."));
        emit transactionClosed(id);
    }
    log(QStringLiteral("%1 cancel transaction in database").arg(ok ? "Successs" : "Error"));
    return ok;
}

// Event and signal follow only a successful close. On false the caller keeps the visit, so that
// writeVisit can close the session later.
bool DefaultPaymentRegister::closeSessionInDatabase(qint64 id, double remains, int timeout)
{
    log(QStringLiteral("Closing session in database [sessionId: %1, remains %2]...").arg(QString::number(id), number(remains)));
    const bool ok = tryCall(timeout, [&] { return dbPay && dbPay->closeSession(id, remains); });
    if (ok) {
        addEvent(EventSessionClosed, QStringLiteral("Payment session closed"));
        emit sessionClosed(id);
    }
    log(QStringLiteral("%1 close session in database").arg(ok ? "Success" : "Error"));
    return ok;
}

// Returns the new id but does not set it in the visit; each caller does that. The visit is passed
// so that the journal entry with the id is removed together with the visit's others.
qint64 DefaultPaymentRegister::createSessionInDatabase(int timeout, Visit* visit)
{
    qulonglong id = 0;
    tryCall(timeout, [&] {
        id = dbPay ? dbPay->getNewSession() : 0;
        return id != 0;
    });
    if (id != 0) {
        // Known before anything books under it, so a restart finds the row.
        QJsonObject entry;
        entry.insert(QStringLiteral("session"), double(id));
        journal(MoneyJournal::KindSessionRow, entry, visit);
        addEvent(EventSessionCreated, QStringLiteral("Payment session created. Id %1").arg(id));
        emit sessionCreated(qlonglong(id));
    }
    return qint64(id);
}

// Needs a visit that already has its session id. The row starts with zero sums, and the real ones
// arrive with the completion. The new id is journalled against payment.seq, which ties the row to
// its payment after a restart. For the open payment the caller must also set m_transactionId.
qint64 DefaultPaymentRegister::createPaymentRow(Visit& visit, VisitPayment& payment, int timeout)
{
    const qint64 id = createTransactionInDatabase(payment.provider, 0, 0, visit.sessionId, false, timeout);
    if (id != 0) {
        payment.transactionId = id;
        QJsonObject entry;
        entry.insert(QStringLiteral("payment"), double(payment.seq));
        entry.insert(QStringLiteral("transaction"), double(id));
        journal(MoneyJournal::KindPaymentRow, entry, &visit);
    }
    return id;
}

// ---- reads ------------------------------------------------------------------

double DefaultPaymentRegister::paymentMoney()
{
    // The whole balance belongs to the open payment or, without one, is free. With 300 in the
    // register, paymentMoney gives 300 and freeMoney 0 while a payment is open, and the reverse
    // when none is.
    return paymentCreated ? m_money : 0;
}

double DefaultPaymentRegister::freeMoney()
{
    return paymentCreated ? 0 : m_money;
}

double DefaultPaymentRegister::money()
{
    return m_money;
}

bool DefaultPaymentRegister::isOpened()
{
    return opened;
}

// Gives 0 for a closed register and also for an open one whose session has no row yet; isOpened
// tells the two apart.
qint64 DefaultPaymentRegister::sessionId()
{
    return opened ? m_visit.sessionId : 0;
}

bool DefaultPaymentRegister::isPaymentCreated()
{
    return paymentCreated;
}

qint64 DefaultPaymentRegister::transactionId()
{
    return m_transactionId;
}

// Not only the payment finished last: syncPayments and writeVisit also put an older payment here
// when its late completion succeeds.
Sale DefaultPaymentRegister::lastSale()
{
    return m_lastSale;
}

// ---- operations -------------------------------------------------------------

void DefaultPaymentRegister::recordStacked(int cassetteId, const BanknoteCountList& notes)
{
    if (notes.isEmpty())
        return;
    log(QStringLiteral("Recording stacked notes [cassetteId: %1, notes: %2]").arg(QString::number(cassetteId), notes.toText()));
    QJsonObject entry;
    entry.insert(QStringLiteral("cassette"), cassetteId);
    entry.insert(QStringLiteral("notes"), MoneyJournal::notesToJson(notes));
    // Notes reported between visits, or while one is closing, cannot join m_visit. They wait in
    // m_pendingStacked with their seq, and open hands both to the next visit.
    if (m_visitLive) {
        journal(MoneyJournal::KindStacked, entry, &m_visit);
        m_visit.stacked << qMakePair(cassetteId, notes);
    } else {
        const qint64 seq = journal(MoneyJournal::KindStacked, entry);
        m_pendingStacked << qMakePair(seq, qMakePair(cassetteId, notes));
    }
    // Remembers that these notes are journalled but not yet credited. addBills takes them off here
    // instead of journalling them again; the balance does not change until then.
    m_uncredited.addBanknotes(notes);
}

// Journals what each cassette is to give out and returns the entry's seq, which the caller passes
// to endDispense when the device has reported everything. Cassettes with no notes in the plan are
// left out.
qint64 DefaultPaymentRegister::recordDispense(double amount, const QMap<int, BanknoteCountList>& plan)
{
    QJsonArray boxes;
    QStringList texts;
    for (auto it = plan.constBegin(); it != plan.constEnd(); ++it) {
        if (it.value().isEmpty())
            continue;
        QJsonObject box;
        box.insert(QStringLiteral("cassette"), it.key());
        box.insert(QStringLiteral("notes"), MoneyJournal::notesToJson(it.value()));
        boxes << box;
        texts << QStringLiteral("%1: %2").arg(QString::number(it.key()), it.value().toText());
    }
    log(QStringLiteral("Recording dispense [sessionId: %1, amount: %2, plan: %3]")
            .arg(QString::number(sessionId()), number(amount), texts.join(QStringLiteral(", "))));
    // Operations above this id are the dispense's own, when its session's.
    auto* enc = dynamic_cast<AbstractDbEnc*>(dbPay);
    // A store that does not offer AbstractDbEnc gives 0 here, and a negative answer is raised to 0
    // below.
    const qlonglong lastOp = enc ? enc->lastNoteOperationId() : 0;
    QJsonObject entry;
    entry.insert(QStringLiteral("session"), double(sessionId()));
    entry.insert(QStringLiteral("amount"), amount);
    entry.insert(QStringLiteral("plan"), boxes);
    entry.insert(QStringLiteral("lastOp"), double(qMax<qlonglong>(0, lastOp)));
    // Not part of the visit: it outlives the session's close until the
    // device has reported.
    return journal(MoneyJournal::KindDispense, entry);
}

void DefaultPaymentRegister::endDispense(qint64 entry)
{
    // A seq of 0 means the dispense never reached the journal, so there is no entry to remove.
    if (entry <= 0)
        return;
    log(QStringLiteral("Dispense reported whole [entry: %1]").arg(entry));
    if (!m_journal.remove({entry}))
        log(QStringLiteral("Warning! Journal not rewritten: %1").arg(m_journal.lastError()));
}

bool DefaultPaymentRegister::open(int timeout)
{
    log(QStringLiteral("Opening payment register..."));
    // A second open is logged as an error but answers true, as the register is indeed open; the
    // running session and its money stay untouched.
    if (opened) {
        error(QStringLiteral("Payment register is already opened"));
        return true;
    }
    m_visit = Visit();
    // Set before the session row is tried for: events run between those tries, and a note stacked
    // meanwhile already belongs to this visit.
    m_visitLive = true;
    m_visit.openSeq = journal(MoneyJournal::KindOpen, QJsonObject(), &m_visit);
    // Notes stacked while the register was closed came in this visit.
    for (const auto& s : qAsConst(m_pendingStacked)) {
        // A seq of 0 marks notes whose entry was not written: they still count for the visit, but
        // leave nothing to remove from the journal.
        if (s.first != 0)
            m_visit.seqs << s.first;
        m_visit.stacked << s.second;
    }
    m_pendingStacked.clear();

    log(QStringLiteral("Creating session in database..."));
    const qint64 id = createSessionInDatabase(timeout, &m_visit);
    log(QStringLiteral("Session created [sessionId: %1]").arg(id));
    m_visit.sessionId = id;
    // The register opens even without a row. Payments then live in memory and the journal until
    // syncSession gets an id.
    if (id == 0)
        log(QStringLiteral("Warning! Payment register opened in temp memory"));
    opened = true;
    return true;
}

bool DefaultPaymentRegister::addBills(const BanknoteCount& notes, int)
{
    log(QStringLiteral("Adding bills %1...").arg(notes.toText()));
    if (notes.banknote().nominal() <= 0) {
        error(QStringLiteral("Nominal less than 0"));
        return false;
    }
    if (!opened) {
        error(QStringLiteral("Payment register is not opened"));
        return false;
    }
    // Money a stacked entry journalled already is not journalled again.
    const int covered = qBound(0, m_uncredited.countOf(notes.banknote()), qMax(0, notes.count()));
    if (covered > 0) {
        // With two notes of 100 stacked and three reported here, covered is 2. Those two leave
        // m_uncredited, and only the third is journalled below, as a note without a cassette.
        m_uncredited.removeBanknotes(notes.banknote(), covered);
        m_uncredited.removeNullCount();
    }
    if (notes.count() > covered) {
        const BanknoteCount rest(notes.banknote(), notes.count() - covered);
        QJsonObject entry;
        entry.insert(QStringLiteral("notes"), MoneyJournal::notesToJson(BanknoteCountList(rest)));
        journal(MoneyJournal::KindNote, entry, &m_visit);
        m_visit.otherNotes.addBanknotes(rest);
    }
    // Each note is another chance to get a missing session row. The result is ignored, because the
    // money counts with or without one.
    syncSession();
    // Credits all the notes, covered ones too, since recordStacked left the balance alone.
    m_money += notes.summ();
    log(QStringLiteral("Money changed [money: %1]").arg(number(m_money)));
    emit amountChanged(m_money);
    return true;
}

bool DefaultPaymentRegister::createPayment(const Provider& newProvider, int timeout)
{
    log(QStringLiteral("Creating payment [providerId: %1]...").arg(newProvider.id));
    if (!opened) {
        error(QStringLiteral("Payment register is not opened"));
        return false;
    }
    if (paymentCreated) {
        error(QStringLiteral("Payment is already created"));
        return false;
    }
    VisitPayment p;
    p.provider = newProvider;
    p.time = QDateTime::currentDateTime();
    // Fixed now, because the store's mode may have changed by the time the payment is completed.
    p.demo = dbPay && dbPay->demoMode() ? 1 : 0;
    QJsonObject entry = fieldsToJson(newProvider);
    entry.insert(QStringLiteral("time"), p.time.toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("demo"), p.demo == 1);
    // This seq is the payment's identity in the journal: its later row, completion and
    // cancellation entries refer to it.
    p.seq = journal(MoneyJournal::KindPayment, entry, &m_visit);
    m_visit.payments << p;
    // Kept as an index, which stays right when the list reallocates or detaches; a pointer would
    // not.
    m_openPayment = m_visit.payments.size() - 1;

    provider = newProvider;
    paymentTime = p.time;
    m_transactionId = 0;
    // A payment row needs a session id. Without one the payment stays at transaction id 0, and
    // syncOpenPayment tries again before it is completed or cancelled.
    if (syncSession())
        m_transactionId = createPaymentRow(m_visit, m_visit.payments[m_openPayment], timeout);
    if (m_transactionId == 0)
        log(QStringLiteral("Warning! Payment created in temp memory"));
    paymentCreated = true;
    return true;
}

bool DefaultPaymentRegister::completePayment(double amount, double toPay, double commission, bool keepMoney,
                                             int timeout)
{
    log(QStringLiteral("Completing payment [sessionId: %1, transactionId: %2, amount: %3, toPay: %4, commission: %5]...")
            .arg(QString::number(sessionId()), QString::number(m_transactionId), number(amount), number(toPay),
                 number(commission)));
    if (!opened) {
        error(QStringLiteral("Payment register is not opened"));
        return false;
    }
    if (!paymentCreated) {
        error(QStringLiteral("Payment is not created"));
        return false;
    }
    // Checked only when the amount is to leave the register: with 200 inside, an amount of 300 is
    // refused, but goes through with keepMoney.
    if (!keepMoney && amount > m_money) {
        error(QStringLiteral("Money in register < amount"));
        return false;
    }
    // Written before any database try, so a kill during the tries leaves a completion that recover
    // can carry out.
    journal(MoneyJournal::KindComplete,
            completeEntry(m_visit.payments.at(m_openPayment).seq, amount, toPay, commission, keepMoney), &m_visit);
    bool written = false;
    // A missing session row is made first, then a missing payment row, as each needs the one
    // before. If either fails, written stays false.
    if (syncSession() && syncOpenPayment())
        written = completeTransactionInDatabase(m_transactionId, toPay, commission, timeout,
                                                m_visit.payments.at(m_openPayment).demo);

    double remains = 0;
    // With 500 inside and an amount of 300, 200 remains for the next payment. With keepMoney the
    // balance stays and the sale shows remains of 0, the rule visitsFromJournal follows too.
    if (!keepMoney) {
        m_money -= amount;
        remains = m_money;
    }
    log(QStringLiteral("Money changed [money: %1]").arg(number(m_money)));

    // The outcome is noted whether or not the database took it; with written false, syncPayments
    // or writeVisit tries again.
    VisitPayment& p = m_visit.payments[m_openPayment];
    p.state = PayState::Completed;
    p.transactionId = m_transactionId;
    p.amount = amount;
    p.toPay = toPay;
    p.commission = commission;
    p.remains = remains;
    p.keepMoney = keepMoney;
    p.written = written;
    m_lastSale = Sale(quint64(m_transactionId), quint64(m_visit.sessionId), amount, toPay, commission, remains,
                      provider, paymentTime);
    if (!written)
        log(QStringLiteral("Warning! Payment completed in temp memory"));

    paymentCreated = false;
    m_transactionId = 0;
    provider = Provider();
    m_openPayment = -1;
    // True also when the database failed: the visit holds the completed payment for a later write.
    return true;
}

bool DefaultPaymentRegister::cancelPayment()
{
    log(QStringLiteral("Canceling payment [sessionId: %1, transactionId: %2]...")
            .arg(QString::number(sessionId()), QString::number(m_transactionId)));
    if (!opened) {
        error(QStringLiteral("Payment register is not opened"));
        return false;
    }
    if (!paymentCreated) {
        error(QStringLiteral("Payment is not created"));
        return false;
    }
    {
        QJsonObject entry;
        entry.insert(QStringLiteral("payment"), double(m_visit.payments.at(m_openPayment).seq));
        journal(MoneyJournal::KindCancel, entry, &m_visit);
    }
    bool written = false;
    // A payment still without a row is first given one by syncOpenPayment and then cancelled
    // there. If none can be made, the id stays 0.
    if (syncSession() && syncOpenPayment())
        written = cancelTransactionInDatabase(m_transactionId);

    // The sale carries zero sums and the full balance as remains: cancelling takes no money, so it
    // is free for the next payment.
    m_lastSale = Sale(quint64(m_transactionId), quint64(m_visit.sessionId), 0, 0, 0, m_money, provider, paymentTime);
    VisitPayment& p = m_visit.payments[m_openPayment];
    p.state = PayState::Cancelled;
    p.transactionId = m_transactionId;
    p.remains = m_money;
    // A payment that never got a row has nothing to cancel in the store.
    p.written = written || m_transactionId == 0;
    if (!p.written)
        log(QStringLiteral("Warning! Payment %1 canceled in temp memory").arg(m_transactionId));

    paymentCreated = false;
    m_transactionId = 0;
    provider = Provider();
    m_openPayment = -1;
    return true;
}

// Stands apart from the visit: session 0, no journal entry, no change to the money or the open
// payment. The id comes back even when the completion failed, and that completion is not tried
// again later.
qint64 DefaultPaymentRegister::createForCheck(const Provider& p, double amount, double commission)
{
    log(QStringLiteral("Creating payment only for check [providerId: %1, amount: %2, comission: %3]...")
            .arg(p.id, number(amount), number(commission)));
    const qint64 id = createTransactionInDatabase(p, amount, commission, 0, true, FixedTimeoutMs);
    // Without a row there is nothing to complete.
    if (id != 0)
        completeTransactionInDatabase(id, amount, commission, FixedTimeoutMs);
    return id;
}

qint64 DefaultPaymentRegister::createForCheckWithCalculator(const Provider& p, ICommisionCalculator* calculator)
{
    log(QStringLiteral("Creating payment only for check [providerId: %1, calculator: %2]...")
            .arg(p.id, calculator ? calculator->toText() : QString()));
    // Without a calculator a default-constructed one is used. The check is made for the provider's
    // minimum amount with the commission worked out for it.
    const UpperCommissionCalculator upper = calculator ? UpperCommissionCalculator(*calculator)
                                                       : UpperCommissionCalculator();
    const double commission = upper.commission(p.minAmount);
    return static_cast<IPaymentRegister*>(this)->createForCheck(p, p.minAmount, commission);
}

void DefaultPaymentRegister::close(int timeout)
{
    log(QStringLiteral("Closing payment register..."));
    // A last chance for older visits and for this one's missing rows before the session is closed.
    syncAll();
    if (paymentCreated) {
        log(QStringLiteral("Warning! Forcibly reset payment [transactionId: %1]").arg(m_transactionId));
        // Its row would stay in state 12 for ever: it is cancelled instead.
        VisitPayment& p = m_visit.payments[m_openPayment];
        QJsonObject entry;
        entry.insert(QStringLiteral("payment"), double(p.seq));
        journal(MoneyJournal::KindCancel, entry, &m_visit);
        p.state = PayState::Cancelled;
        p.transactionId = m_transactionId;
        p.remains = m_money;
        p.written = m_transactionId == 0 || cancelTransactionInDatabase(m_transactionId);
    }
    if (m_money != 0)
        log(QStringLiteral("Warning! Forcibly reset money [money: %1]").arg(number(m_money)));

    if (opened) {
        // The remains are journalled, so that a replay closes the session with this very sum
        // instead of working it out from the notes.
        QJsonObject entry;
        entry.insert(QStringLiteral("remains"), m_money);
        journal(MoneyJournal::KindClose, entry, &m_visit);
        // A note reported while the session closes belongs to the next one,
        // as the journal now reads.
        m_visitLive = false;
        m_visit.closed = true;
        m_visit.hasRemains = true;
        m_visit.remains = m_money;
    }
    if (opened && m_visit.sessionId != 0) {
        // A failed booking does not hold back the close; it only keeps the visit from being done,
        // and writeVisit books the rest later.
        const bool booked = bookMissingNotes(m_visit);
        m_visit.closeWritten = closeSessionInDatabase(m_visit.sessionId, m_money, timeout);
        bool done = booked && m_visit.closeWritten;
        for (const VisitPayment& p : qAsConst(m_visit.payments))
            done = done && p.written;
        // Only a visit with its notes, its close and every payment written may lose its journal
        // entries. Otherwise a copy goes to the queue, and the entries stay for a restart.
        if (done)
            settle(m_visit);
        else
            m_queued << m_visit;
    } else {
        // Reached both when the register was not open at all and when its session never got a row;
        // only the second leaves a visit to queue.
        error(QStringLiteral("Current session is not open in database"));
        // The session waits for a later synchronisation to create and close it.
        if (opened)
            m_queued << m_visit;
    }

    opened = false;
    paymentCreated = false;
    m_visitLive = false;
    m_visit = Visit();
    m_transactionId = 0;
    m_money = 0;
    provider = Provider();
    m_openPayment = -1;
    m_uncredited.clear();
}

// ---- synchronisation --------------------------------------------------------

bool DefaultPaymentRegister::syncSession()
{
    // True means that no session row is lacking, which includes a closed register. Callers take it
    // as leave to write under the session.
    if (!opened || m_visit.sessionId != 0)
        return true;
    log(QStringLiteral("Syncing open session..."));
    log(QStringLiteral("Creating session in database..."));
    const qint64 id = createSessionInDatabase(m_syncTimeout, &m_visit);
    if (id != 0) {
        log(QStringLiteral("Session created [sessionId: %1]").arg(id));
        m_visit.sessionId = id;
    }
    return id != 0;
}

bool DefaultPaymentRegister::syncOpenPayment()
{
    // True when no payment is open or its row exists. Call it after syncSession has succeeded,
    // since the new row is booked under the visit's session id.
    if (!paymentCreated || m_transactionId != 0)
        return true;
    log(QStringLiteral("Syncing open payment..."));
    m_transactionId = createPaymentRow(m_visit, m_visit.payments[m_openPayment], m_syncTimeout);
    return m_transactionId != 0;
}

bool DefaultPaymentRegister::syncPayments()
{
    bool all = true;
    bool announced = false;
    for (VisitPayment& p : m_visit.payments) {
        // The open payment is passed over here; its row is the business of syncOpenPayment.
        if (p.written || p.state != PayState::Completed)
            continue;
        if (!announced) {
            log(QStringLiteral("Syncing payments..."));
            announced = true;
        }
        // One payment that gets no row does not stop the others; it only turns the overall result
        // to false.
        if (p.transactionId == 0 && createPaymentRow(m_visit, p, m_syncTimeout) == 0) {
            all = false;
            continue;
        }
        p.written = completeTransactionInDatabase(p.transactionId, p.toPay, p.commission, m_syncTimeout, p.demo);
        if (p.written)
            m_lastSale = saleOf(m_visit, p);
        all = all && p.written;
    }
    for (VisitPayment& p : m_visit.payments) {
        if (p.written || p.state != PayState::Cancelled)
            continue;
        // Needs no check for a missing row: a cancelled payment with id 0 was marked written when
        // it was cancelled.
        p.written = cancelTransactionInDatabase(p.transactionId);
        all = all && p.written;
    }
    return all;
}

void DefaultPaymentRegister::syncAll()
{
    syncQueued();
    // Without a session row nothing of the open visit can be written, so its payments wait for the
    // next call.
    if (syncSession()) {
        syncOpenPayment();
        syncPayments();
    }
}

void DefaultPaymentRegister::syncQueued()
{
    // The index moves on only past a visit that stays. Removing one brings the next into its
    // place, so none is skipped.
    for (int i = 0; i < m_queued.size();) {
        if (writeVisit(m_queued[i])) {
            // Comes before the removal, because the visit holds the numbers of the entries to
            // drop.
            settle(m_queued.at(i));
            m_queued.removeAt(i);
        } else {
            ++i;
        }
    }
}

bool DefaultPaymentRegister::bookMissingNotes(const Visit& visit)
{
    // False leaves the visit waiting: without a session id or a database nothing can be compared
    // or booked.
    if (visit.sessionId == 0 || !dbPay)
        return false;
    QMap<int, BanknoteCountList> wanted;
    for (const auto& s : visit.stacked) {
        // Only notes with a cassette id above 0 can be booked to a box; the others count in the
        // money alone.
        if (s.first > 0)
            wanted[s.first].addBanknotes(s.second);
    }
    if (wanted.isEmpty())
        return true;
    QMap<int, BanknoteCountList> booked;
    if (dbPay->getSessionInsertedNotes(visit.sessionId, booked) != 0)
        return false;
    bool ok = true;
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        BanknoteCountList missing;
        for (const BanknoteCount& c : it.value()) {
            // Books only the difference, so a repeated run adds nothing twice: with three notes
            // stacked and two booked already, n is 1.
            const int n = c.count() - booked.value(it.key()).countOf(c.banknote());
            if (n > 0)
                missing << BanknoteCount(c.banknote(), n);
        }
        if (missing.isEmpty())
            continue;
        log(QStringLiteral("Booking stacked notes [cassetteId: %1, sessionId: %2, notes: %3]...")
                .arg(QString::number(it.key()), QString::number(visit.sessionId), missing.toText()));
        // A cassette that fails does not stop the rest; the next run finds its notes missing
        // again.
        if (dbPay->registerInsertedNotes(it.key(), missing, visit.sessionId) != 0)
            ok = false;
    }
    return ok;
}

// Brings the database up to what the visit says, asking first what is there already, so it can be
// repeated after a run that got only part of the way. True means all is written and the caller may
// settle the visit. On false, ids and written flags gained so far stay in the visit for the next
// try.
bool DefaultPaymentRegister::writeVisit(Visit& visit)
{
    log(QStringLiteral("Syncing queued session [sessionId: %1]...").arg(visit.sessionId));
    if (!dbPay)
        return false;
    if (visit.sessionId == 0) {
        log(QStringLiteral("Creating session in database..."));
        visit.sessionId = createSessionInDatabase(m_syncTimeout, &visit);
        if (visit.sessionId == 0)
            return false;
        log(QStringLiteral("Session created [sessionId: %1]").arg(visit.sessionId));
    }
    QList<SessionPayment> rows;
    // Read before any payment is written: the states found here decide which payments need a row,
    // a completion, a cancellation or nothing.
    if (dbPay->getSessionPayments(visit.sessionId, rows) != 0)
        return false;
    QHash<qint64, int> states;
    for (const SessionPayment& r : qAsConst(rows))
        states.insert(r.ptId, r.stateId);

    // A row made just before a kill was never journalled: it is the
    // payment's when it is of its provider and untouched (state 12).
    QSet<qint64> claimed;
    for (const VisitPayment& p : qAsConst(visit.payments))
        claimed.insert(p.transactionId);
    for (VisitPayment& p : visit.payments) {
        if (p.transactionId != 0)
            continue;
        for (const SessionPayment& r : qAsConst(rows)) {
            if (r.providerId == p.provider.id && r.stateId == PaymentState::PsZeroAmount && !claimed.contains(r.ptId)) {
                p.transactionId = r.ptId;
                // Two payments of the same provider must not take the same row, so a matched one
                // is marked at once.
                claimed.insert(r.ptId);
                QJsonObject entry;
                entry.insert(QStringLiteral("payment"), double(p.seq));
                entry.insert(QStringLiteral("transaction"), double(r.ptId));
                journal(MoneyJournal::KindPaymentRow, entry, &visit);
                break;
            }
        }
    }

    bool done = true;
    for (VisitPayment& p : visit.payments) {
        if (p.written)
            continue;
        // Unknown stands both for a payment without a row and for an id the store does not list
        // under this session.
        const int state = p.transactionId != 0 ? states.value(p.transactionId, PaymentState::Unknown)
                                               : PaymentState::Unknown;
        // Has to run before the state is looked at: it may turn an open payment into a completed
        // one, which the next branch then writes. Its return value is not needed, as p.state tells
        // the result.
        completeLeftOpen(visit, p, state);
        if (p.state == PayState::Completed) {
            if (state == PaymentState::Unknown) {
                if (createPaymentRow(visit, p, m_syncTimeout) == 0) {
                    done = false;
                    continue;
                }
            } else if (state != PaymentState::PsZeroAmount) {
                p.written = true;   // completed before, perhaps sent on since
                continue;
            }
            if (!completeTransactionInDatabase(p.transactionId, p.toPay, p.commission, m_syncTimeout, p.demo)) {
                done = false;
                continue;
            }
            m_lastSale = saleOf(visit, p);
        } else if (state == PaymentState::PsZeroAmount) {
            // Cancelled, or left open with nothing to pay it: no amount is guessed.
            if (!cancelTransactionInDatabase(p.transactionId)) {
                done = false;
                continue;
            }
        }
        // Also reached by a payment that is not completed and has no row in state 12: there is
        // nothing to cancel, so it counts as written.
        p.written = true;
    }
    if (!bookMissingNotes(visit))
        done = false;
    // Remembered in the visit, so a retry for some payment or note does not ask about the session
    // again.
    if (!visit.closeWritten) {
        QString state;
        const int found = dbPay->getSessionState(visit.sessionId, state);
        if (found < 0)
            return false;
        if (state != QLatin1String(SessionClosedState)) {
            // The journalled sum goes first. Without a close entry it is worked out: notes of 500
            // with one completed payment of 300 close the session with 200.
            const double remains = visit.hasRemains ? visit.remains : visit.journalRemains();
            if (!closeSessionInDatabase(visit.sessionId, remains, m_syncTimeout))
                return false;
        }
        visit.closeWritten = true;
    }
    return done;
}

// Finishes a payment that was filled in and had money behind it when the program stopped, giving
// it all the visit has left. On false the payment stays open, and writeVisit cancels its row if
// that is untouched.
bool DefaultPaymentRegister::completeLeftOpen(Visit& visit, VisitPayment& p, int rowState)
{
    // A row some other hand moved on, or a visit whose close was journalled,
    // is not guessed at.
    if (p.state != PayState::Open || visit.hasRemains || !p.catalogued || !dbPay
        || (rowState != PaymentState::Unknown && rowState != PaymentState::PsZeroAmount))
        return false;
    // A provider without fields is not accepted as filled in; otherwise every required field needs
    // a value, while optional ones may be empty.
    bool filled = !p.provider.fields.isEmpty();
    for (const Field& f : qAsConst(p.provider.fields))
        filled = filled && (!f.required || !f.userValue.isEmpty());
    // The open payment is the visit's last: the money no completed one took is its.
    const double money = visit.journalRemains();
    if (!filled || money <= 0)
        return false;
    // The commission is the store's present one, as the journal entry of a payment does not hold
    // any.
    Commission commission = dbPay->getCommission(p.provider.id);
    QString message;
    if (commission.testAndReset(message))
        log(message);
    LowerCommissionCalculator calculator;
    calculator.setCommission(commission);
    // Takes the whole remaining sum without keepMoney, so journalRemains then gives 0, and the
    // session closes with nothing left.
    p.amount = money;
    p.toPay = calculator.amountToPay(money);
    p.commission = calculator.commission(money);
    p.keepMoney = false;
    p.remains = 0;
    log(QStringLiteral("Completing payment left open [providerId: %1, transactionId: %2, amount: %3, toPay: %4, "
                       "commission: %5]...")
            .arg(p.provider.id, QString::number(p.transactionId), number(p.amount), number(p.toPay),
                 number(p.commission)));
    // Journalled first: a kill before the row is written repeats the same completion.
    journal(MoneyJournal::KindComplete, completeEntry(p.seq, p.amount, p.toPay, p.commission, false), &visit);
    p.state = PayState::Completed;
    return true;
}

// Drops all entries of a fully written visit in one call, so a restart does not replay it. If the
// removal fails, a replay finds the rows already finished and the session closed, and writes
// nothing new for them.
void DefaultPaymentRegister::settle(const Visit& visit)
{
    QSet<qint64> seqs;
    for (qint64 s : visit.seqs)
        seqs.insert(s);
    if (!m_journal.remove(seqs))
        log(QStringLiteral("Warning! Journal not rewritten: %1").arg(m_journal.lastError()));
}

// ---- recovery ---------------------------------------------------------------

QList<DefaultPaymentRegister::Visit> DefaultPaymentRegister::visitsFromJournal()
{
    // Replays the entries in journal order. current is the index of the visit they belong to, or
    // -1 between a close and the next open; an index survives the growth of the list.
    QList<Visit> visits;
    int current = -1;
    Visit pending;   // stacked entries outside a visit belong to the next
    for (const QJsonObject& e : m_journal.entries()) {
        const QString kind = e.value(key("kind")).toString();
        const qint64 seq = intOf(e, "seq");
        // Handled before the check for a current visit, because notes may be stacked while no
        // visit is open.
        if (kind == QLatin1String(MoneyJournal::KindStacked)) {
            Visit& target = current >= 0 ? visits[current] : pending;
            target.seqs << seq;
            target.stacked << qMakePair(int(intOf(e, "cassette")), MoneyJournal::notesFromJson(e.value(key("notes"))));
            continue;
        }
        // Also ends a visit that has no close entry: it stays in the list with hasRemains false,
        // and the new one takes over the notes waiting in pending.
        if (kind == QLatin1String(MoneyJournal::KindOpen)) {
            pending.openSeq = seq;
            pending.seqs << seq;
            visits << pending;
            pending = Visit();
            current = visits.size() - 1;
            continue;
        }
        if (current < 0)
            continue;   // another journal user's entry, or one of a settled visit
        Visit& v = visits[current];
        if (kind == QLatin1String(MoneyJournal::KindSessionRow)) {
            v.sessionId = intOf(e, "session");
        } else if (kind == QLatin1String(MoneyJournal::KindNote)) {
            v.otherNotes.addBanknotes(MoneyJournal::notesFromJson(e.value(key("notes"))));
        } else if (kind == QLatin1String(MoneyJournal::KindPayment)) {
            VisitPayment p;
            p.seq = seq;
            p.provider = providerFromJournal(e, &p.catalogued);
            p.time = QDateTime::fromString(e.value(key("time")).toString(), Qt::ISODateWithMs);
            // An entry without this key leaves demo at its default instead of reading the absence
            // as live.
            if (e.contains(key("demo")))
                p.demo = e.value(key("demo")).toBool() ? 1 : 0;
            v.payments << p;
        } else if (VisitPayment* p = v.payment(intOf(e, "payment"))) {
            if (kind == QLatin1String(MoneyJournal::KindPaymentRow)) {
                p->transactionId = intOf(e, "transaction");
            } else if (kind == QLatin1String(MoneyJournal::KindComplete)) {
                p->state = PayState::Completed;
                p->amount = e.value(key("amount")).toDouble();
                p->toPay = e.value(key("toPay")).toDouble();
                p->commission = e.value(key("commission")).toDouble();
                p->keepMoney = e.value(key("keepMoney")).toBool();
            } else if (kind == QLatin1String(MoneyJournal::KindCancel)) {
                p->state = PayState::Cancelled;
            } else {
                continue;
            }
        } else if (kind == QLatin1String(MoneyJournal::KindClose)) {
            v.closed = true;
            v.hasRemains = true;
            v.remains = e.value(key("remains")).toDouble();
            v.seqs << seq;
            // Later stacked notes then go to pending, as recordStacked treats them at run time.
            current = -1;
            continue;
        } else {
            // The seq is not added, so settling the visit leaves the entry alone. Dispense entries
            // pass here and stay until endDispense removes them.
            continue;
        }
        v.seqs << seq;
    }
    // Notes with no open after them still need booking: they form a visit of their own, for which
    // writeVisit creates a session.
    if (!pending.stacked.isEmpty())
        visits << pending;
    // Remains of a completed payment's sale follow the notes, as at the time.
    for (Visit& v : visits) {
        // Runs down the payments in order: notes of 500 with completed payments of 200 and 100
        // give remains of 300 and then 200. A cancelled or open payment shows the sum unchanged.
        double left = v.money();
        for (VisitPayment& p : v.payments) {
            if (p.state == PayState::Completed && !p.keepMoney)
                left -= p.amount;
            p.remains = p.state == PayState::Completed && p.keepMoney ? 0 : left;
        }
        v.closed = true;
    }
    return visits;
}

// Writes the visits the journal still holds, queues those that cannot be finished yet, and only
// then looks for orphan sessions, so that the queued visits' sessions are known.
void DefaultPaymentRegister::recover()
{
    for (const QString& problem : qAsConst(m_loadProblems))
        log(QStringLiteral("Warning! Journal %1").arg(problem));
    m_loadProblems.clear();
    QList<Visit> visits = visitsFromJournal();
    if (!visits.isEmpty()) {
        log(QStringLiteral("Recovering %1 session(s) from the journal...").arg(visits.size()));
        for (Visit& v : visits) {
            if (writeVisit(v))
                settle(v);
            else
                m_queued << v;
        }
        log(QStringLiteral("Recovery done [waiting sessions: %1]").arg(m_queued.size()));
    }
    closeOrphanSessions();
}

// A kill between the session row and its journal line leaves the row open
// for ever: no visit knows it, and it holds neither notes nor payments. It is
// closed as an empty session. Rows of visits still waiting stay theirs.
void DefaultPaymentRegister::closeOrphanSessions()
{
    QList<qlonglong> open;
    // If the store cannot answer, no session is closed on a guess.
    if (!dbPay || dbPay->getEmptyOpenSessions(open) != 0)
        return;
    QSet<qlonglong> known;
    // The current visit may have a session with no notes or payments yet, which the query would
    // report as empty.
    known.insert(m_visit.sessionId);
    for (const Visit& v : qAsConst(m_queued))
        known.insert(v.sessionId);
    for (qlonglong id : qAsConst(open)) {
        if (known.contains(id))
            continue;
        log(QStringLiteral("Session %1 left open without notes or payments: closing it").arg(id));
        // The result is not kept: a session that stays open is looked for again at the next
        // recover.
        closeSessionInDatabase(id, 0, m_syncTimeout);
    }
}

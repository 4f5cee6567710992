/*
 * Turns reported note movements into store operations that survive a restart. The slots hand each
 * movement to enqueue(), which writes it to the journal and to the queue m_pending; bookPending()
 * then works the queue from the front through book() and removes an entry from the journal after
 * the store took it. At start setJournal() refills the queue from the journal, and
 * recoverDispenses() settles interrupted dispenses once the queue is empty. The database has to be
 * set before the journal, since both steps need the store.
 */
#include "cassettechangeregister.h"

#include "cassetteregistry.h"
#include "moneyjournal.h"

#include <common/casseteoperation.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QDateTime>
#include <QJsonArray>
#include <QMap>
#include <QSet>

namespace {

// Null when there is no database or it does not offer this interface; book() then reports a
// refusal, so the entry stays queued for the next try.
AbstractDbPay* store(AbstractDbAccess* db)
{
    return db ? dynamic_cast<AbstractDbPay*>(db) : nullptr;
}

// The same database seen through the interface that lists cassette operations, used here to find
// out what was booked already.
AbstractDbEnc* cashStore(AbstractDbAccess* db)
{
    return db ? dynamic_cast<AbstractDbEnc*>(db) : nullptr;
}

// These words are written into the journal and compared again after a restart. If one were
// changed, entries left by an earlier run would match none of the tests in book() and be booked as
// corrections.
const QString Add = QStringLiteral("add");
const QString Remove = QStringLiteral("remove");
const QString Transfer = QStringLiteral("transfer");
const QString Correct = QStringLiteral("correct");

} // namespace

// Tells bookings from the other kinds of entry sharing the journal; as it is stored there, a
// change would leave old bookings unread.
const char* const CassetteChangeRegister::KindBooking = "cassetteBooking";

CassetteChangeRegister::CassetteChangeRegister(QObject* parent)
    : QObject(parent)
{
    // Single shot, because bookPending() starts the timer itself when the store refuses and stops
    // it at each run.
    m_retry.setInterval(RetryIntervalMs);
    m_retry.setSingleShot(true);
    // A dispense cut short waits for the bookings before it: once they are
    // in, it is recovered in the same run, not at the next start.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        bookPending();
        recoverDispenses();
    });
}

// Null switches the journal off, and the slots then book directly. The queue is emptied first, so
// a second call does not take up the same entries twice.
void CassetteChangeRegister::setJournal(MoneyJournal* journal)
{
    m_journal = journal;
    m_pending.clear();
    if (!m_journal)
        return;
    for (const QJsonObject& e : m_journal->entries()) {
        if (e.value(QStringLiteral("kind")).toString() != QLatin1String(KindBooking))
            continue;
        // Refusals are not journalled: each start gives an entry its full number of tries again.
        Pending p;
        p.seq = qint64(e.value(QStringLiteral("seq")).toDouble());
        p.entry = e;
        m_pending << p;
    }
    // Only the first one can have reached the store before the kill: the
    // ones after it wait for it.
    if (!m_pending.isEmpty() && alreadyBooked(m_pending.first().entry)) {
        // This has to happen before bookPending(), which would book the same movement a second
        // time. A kill between the store's booking and the journal's removal leaves just such an
        // entry.
        log(QStringLiteral("Booked before restart: %1").arg(describe(m_pending.first().entry)));
        m_journal->remove({m_pending.takeFirst().seq});
    }
    bookPending();
    recoverDispenses();
}

// A dispense a kill cut short: what the device reported is booked through
// the entries above. The LCDM keeps no record of a pack once its reply is
// lost, so the rest of the plan is booked as dispensed, as the customer's
// debited payment has it, and kept for the collector to check by counting.
// Its bookings are journalled before the dispense entry goes: a kill in
// between finds them reported at the next start, and nothing is booked twice.
void CassetteChangeRegister::recoverDispenses()
{
    // Works in three steps for each dispense entry: collect what the device reported since,
    // subtract it from the plan, then book the rest and note it as unconfirmed.
    AbstractDbEnc* enc = cashStore(m_db);
    // The device's reports first: a refused one would read as not reported.
    if (!m_journal || !enc || !m_pending.isEmpty())
        return;
    // Read once: the bookings made here for one entry are no reports of the next.
    const qlonglong top = enc->lastNoteOperationId();
    for (const QJsonObject& e : m_journal->entries()) {
        if (e.value(QStringLiteral("kind")).toString() != QLatin1String(MoneyJournal::KindDispense))
            continue;
        const qint64 seq = qint64(e.value(QStringLiteral("seq")).toDouble());
        const int session = e.value(QStringLiteral("session")).toInt();
        // The store's newest operation id, recorded with the dispense; operations up to it are
        // older and say nothing about this dispense.
        const qlonglong lastOp = qlonglong(e.value(QStringLiteral("lastOp")).toDouble());
        const double amount = e.value(QStringLiteral("amount")).toDouble();
        QMap<int, BanknoteCountList> reported;
        if (top > lastOp) {
            for (const CasseteOperation& op : enc->getCasseteOperationList(lastOp + 1, top, -1)) {
                // Notes leaving a cassette in the entry's session count, either handed out or
                // moved to another cassette; both have left the cassette the plan names.
                if (op.user().id() != session
                    || (op.type() != CasseteOperation::Out && op.type() != CasseteOperation::TransferOut))
                    continue;
                const BanknoteCount got = op.banknoteCount();
                // Taken by size, so the sign the store gives an outgoing count does not matter for
                // the subtraction below.
                reported[op.casseteId()].addBanknotes(got.banknote(), qAbs(got.count()));
            }
        }
        QJsonArray unbooked;
        QStringList texts;
        double unbookedSum = 0;
        for (const QJsonValue& v : e.value(QStringLiteral("plan")).toArray()) {
            const QJsonObject box = v.toObject();
            const int cassette = box.value(QStringLiteral("cassette")).toInt();
            BanknoteCountList missing;
            for (const BanknoteCount& c : MoneyJournal::notesFromJson(box.value(QStringLiteral("notes")))) {
                // With 10 notes planned and 4 reported, 6 are missing and get booked. With 10 or
                // more reported the result is zero or less, and the note is passed over.
                const int n = c.count() - reported.value(cassette).countOf(c.banknote());
                if (n > 0)
                    missing.addBanknotes(c.banknote(), n);
            }
            if (missing.isEmpty())
                continue;
            QJsonObject left;
            left.insert(QStringLiteral("cassette"), cassette);
            left.insert(QStringLiteral("notes"), MoneyJournal::notesToJson(missing));
            unbooked << left;
            texts << QStringLiteral("cassette %1: %2").arg(QString::number(cassette), missing.toText());
            unbookedSum += missing.summBanknotes();
            // Goes through the journal like an ordinary removal. If the store refuses it, it waits
            // in the queue while the loop carries on with the next cassette.
            enqueue(Remove, cassette, -1, missing, session);
        }
        if (unbooked.isEmpty()) {
            log(QStringLiteral("Dispense cut short by a restart [session: %1, amount: %2]: every note was reported")
                    .arg(session).arg(amount));
        } else {
            log(QStringLiteral("Warning! Dispense cut short by a restart [session: %1, amount: %2]: the dispenser "
                               "cannot tell what left, booked as dispensed: %3")
                    .arg(session).arg(amount).arg(texts.join(QStringLiteral(", "))));
            // Holds just the part nobody confirmed: its amount is the sum of the missing notes,
            // not that of the whole dispense. It stays in the journal until
            // clearUnconfirmedDispenses() removes it.
            QJsonObject open;
            open.insert(QStringLiteral("kind"), QLatin1String(MoneyJournal::KindDispenseUnconfirmed));
            open.insert(QStringLiteral("session"), session);
            open.insert(QStringLiteral("amount"), unbookedSum);
            open.insert(QStringLiteral("plan"), unbooked);
            open.insert(QStringLiteral("time"), QDateTime::currentDateTime().toString(Qt::ISODate));
            if (m_journal->append(open) == 0)
                log(QStringLiteral("Warning! Journal not written: %1").arg(m_journal->lastError()));
        }
        if (!m_journal->remove({seq}))
            log(QStringLiteral("Warning! Journal not rewritten: %1").arg(m_journal->lastError()));
    }
}

namespace {

// An unconfirmed dispense whose cassettes all are among the listed ones.
bool unconfirmedOf(const QJsonObject& e, const QSet<int>& listed)
{
    // A plan over cassettes 4 and 5 with only 4 listed gives false: counting one of the two does
    // not settle the dispense. More listed cassettes than the plan names do no harm.
    if (e.value(QStringLiteral("kind")).toString() != QLatin1String(MoneyJournal::KindDispenseUnconfirmed))
        return false;
    for (const QJsonValue& v : e.value(QStringLiteral("plan")).toArray())
        if (!listed.contains(v.toObject().value(QStringLiteral("cassette")).toInt()))
            return false;
    return true;
}

} // namespace

QStringList CassetteChangeRegister::unconfirmedDispenses(const QSet<int>& listed) const
{
    QStringList out;
    if (!m_journal)
        return out;
    for (const QJsonObject& e : m_journal->entries()) {
        if (!unconfirmedOf(e, listed))
            continue;
        QStringList boxes;
        for (const QJsonValue& v : e.value(QStringLiteral("plan")).toArray()) {
            const QJsonObject box = v.toObject();
            QStringList notes;
            for (const BanknoteCount& c : MoneyJournal::notesFromJson(box.value(QStringLiteral("notes"))))
                // Kept on one line where the screen wraps the note.
                notes << QStringLiteral("%1\u00a0x\u00a0%2").arg(c.count()).arg(c.banknote().nominal());
            // Named as the encashment screen's tile names it, in the kiosk's language.
            const int id = box.value(QStringLiteral("cassette")).toInt();
            // An id the registry has no name for gives an empty text, and the plain number is
            // shown instead.
            const QString name = CassetteRegistry::cassetteName(id);
            boxes << (name.isEmpty() ? tr("cassette %1: %2").arg(id) : QStringLiteral("%1: %2").arg(name))
                         .arg(notes.join(QStringLiteral(" + ")));
        }
        out << tr("Dispense not confirmed, session %1: %2 (%3)")
                   .arg(e.value(QStringLiteral("session")).toInt())
                   .arg(e.value(QStringLiteral("amount")).toDouble(), 0, 'f', 2)
                   .arg(boxes.join(QStringLiteral(", ")));
    }
    return out;
}

// Picks entries by the same test as unconfirmedDispenses(), so with the same set of cassettes
// exactly the dispenses shown to the collector are removed.
void CassetteChangeRegister::clearUnconfirmedDispenses(const QSet<int>& listed)
{
    if (!m_journal)
        return;
    QSet<qint64> seqs;
    for (const QJsonObject& e : m_journal->entries()) {
        if (unconfirmedOf(e, listed))
            seqs.insert(qint64(e.value(QStringLiteral("seq")).toDouble()));
    }
    // Without a match the journal is not rewritten and nothing is logged.
    if (seqs.isEmpty())
        return;
    log(QStringLiteral("Unconfirmed dispenses counted by the collector: %1").arg(seqs.size()));
    if (!m_journal->remove(seqs))
        log(QStringLiteral("Warning! Journal not rewritten: %1").arg(m_journal->lastError()));
}

// Session 0 is a movement outside a customer's payment and takes the journalled way; other
// sessions are booked directly with a single try.
void CassetteChangeRegister::onAddBanknotes(int cassette, BanknoteCountList notes, int session)
{
    // A customer's insert is booked once; the payment register makes up a failure.
    if (session != 0 || !m_journal) {
        if (AbstractDbPay* pay = store(m_db))
            pay->registerInsertedNotes(cassette, notes, session);
        return;
    }
    enqueue(Add, cassette, -1, notes, session);
}

void CassetteChangeRegister::onRemoveBanknotes(int cassette, BanknoteCountList notes, int session)
{
    // Without a journal there is one try and its result is not looked at; retries exist just for
    // queued movements.
    if (!m_journal) {
        if (AbstractDbPay* pay = store(m_db))
            pay->registerDispensedNotes(cassette, notes, session);
        return;
    }
    // The -1 fills the second cassette, which a removal does not have.
    enqueue(Remove, cassette, -1, notes, session);
}

void CassetteChangeRegister::onTransferBanknotes(int source, int destination, BanknoteCountList notes, int session)
{
    if (!m_journal) {
        if (AbstractDbPay* pay = store(m_db))
            pay->registerNoteTransfer(source, destination, notes, session);
        return;
    }
    enqueue(Transfer, source, destination, notes, session);
}

// The counts may be negative here: such a correction takes notes out of the cassette, which
// alreadyBooked() allows for.
void CassetteChangeRegister::onCorrectCassetteContent(int cassette, BanknoteCountList notes, int target)
{
    if (!m_journal) {
        if (AbstractDbPay* pay = store(m_db))
            pay->registerCorrectionOperations(cassette, notes, target);
        return;
    }
    enqueue(Correct, cassette, target, notes, 0);
}

void CassetteChangeRegister::onCorrectCassetteContent(int cassette, BanknoteCountList notes)
{
    onCorrectCassetteContent(cassette, notes, -1);
}

// Splits a movement into one entry for each kind of note. Each is then booked, refused or dropped
// by itself, and alreadyBooked() has a single note to look for.
void CassetteChangeRegister::enqueue(const QString& move, int box, int target, const BanknoteCountList& notes,
                                     int session)
{
    // Returns before the journal is touched, so a movement reported without a database leaves no
    // trace.
    if (!m_db)
        return;
    AbstractDbEnc* enc = cashStore(m_db);
    // Every operation above this id is younger than the movement.
    const qlonglong lastOp = enc ? enc->lastNoteOperationId() : 0;
    for (const BanknoteCount& note : notes) {
        if (note.count() == 0)
            continue;
        QJsonObject entry;
        entry.insert(QStringLiteral("kind"), QLatin1String(KindBooking));
        entry.insert(QStringLiteral("move"), move);
        entry.insert(QStringLiteral("box"), box);
        entry.insert(QStringLiteral("target"), target);
        entry.insert(QStringLiteral("session"), session);
        entry.insert(QStringLiteral("notes"), MoneyJournal::notesToJson(BanknoteCountList(note)));
        entry.insert(QStringLiteral("lastOp"), double(lastOp));
        Pending p;
        p.entry = entry;
        p.seq = m_journal->append(entry);
        if (p.seq == 0) {
            // Not on disk: booked at once, as without a journal.
            log(QStringLiteral("Warning! Journal not written: %1").arg(m_journal->lastError()));
        }
        // The number exists only after the append, so it is added to the copy in memory
        // afterwards. Zero marks an entry that lives in memory alone; bookPending() then has
        // nothing to remove from the journal.
        p.entry.insert(QStringLiteral("seq"), double(p.seq));
        m_pending << p;
    }
    // Tries the whole queue, not just the new entries: an earlier movement still waiting goes
    // first and holds these back if refused again.
    bookPending();
}

// Runs from the timer, from enqueue() and from bookAllPending(), and each run that fails counts as
// one refusal of the first entry.
void CassetteChangeRegister::bookPending()
{
    m_retry.stop();
    while (!m_pending.isEmpty()) {
        // A reference into the queue, valid until removeFirst() below; it must not be used after
        // that.
        Pending& p = m_pending.first();
        if (!book(p.entry)) {
            ++p.refusals;
            // Refusals 1 to 29 stop the run and start the timer. The 30th falls through to the
            // removal below, and the loop goes on with the entry behind it.
            if (p.refusals < MaxRefusals) {
                log(QStringLiteral("Booking refused (%1 of %2), retry: %3")
                        .arg(p.refusals).arg(MaxRefusals).arg(describe(p.entry)));
                m_retry.start();
                return;
            }
            log(QStringLiteral("Error! Booking refused %1 times, dropped: %2").arg(MaxRefusals).arg(describe(p.entry)));
        }
        // Follows the booking on purpose: removed first, a movement would be lost by a kill in
        // between, while left in place it is recognised by alreadyBooked() at the next start.
        if (p.seq > 0 && m_journal && !m_journal->remove({p.seq}))
            log(QStringLiteral("Warning! Journal not rewritten: %1").arg(m_journal->lastError()));
        m_pending.removeFirst();
    }
}

bool CassetteChangeRegister::bookAllPending()
{
    if (!m_pending.isEmpty())
        bookPending();
    return m_pending.isEmpty();
}

// The store answers in two ways: inserts and dispenses give a number that is negative on failure,
// transfers and corrections give a bool. Both become true for booked.
bool CassetteChangeRegister::book(const QJsonObject& e)
{
    AbstractDbPay* pay = store(m_db);
    if (!pay)
        return false;
    const QString move = e.value(QStringLiteral("move")).toString();
    const int box = e.value(QStringLiteral("box")).toInt();
    const int target = e.value(QStringLiteral("target")).toInt();
    const int session = e.value(QStringLiteral("session")).toInt();
    const BanknoteCountList notes = MoneyJournal::notesFromJson(e.value(QStringLiteral("notes")));
    if (move == Add)
        return pay->registerInsertedNotes(box, notes, session) >= 0;
    if (move == Remove)
        return pay->registerDispensedNotes(box, notes, session) >= 0;
    if (move == Transfer)
        return pay->registerNoteTransfer(box, target, notes, session);
    return pay->registerCorrectionOperations(box, notes, target);
}

// An operation of the entry's box, kind, count, session and direction above
// the id it recorded means the booking reached the store before the kill.
bool CassetteChangeRegister::alreadyBooked(const QJsonObject& e)
{
    AbstractDbEnc* enc = cashStore(m_db);
    if (!enc)
        return false;
    const qlonglong lastOp = qlonglong(e.value(QStringLiteral("lastOp")).toDouble());
    const QString move = e.value(QStringLiteral("move")).toString();
    const int box = e.value(QStringLiteral("box")).toInt();
    const int session = e.value(QStringLiteral("session")).toInt();
    const BanknoteCountList notes = MoneyJournal::notesFromJson(e.value(QStringLiteral("notes")));
    // Without a note there is nothing to compare, so the entry counts as not booked.
    if (notes.isEmpty())
        return false;
    const BanknoteCount note = notes.first();
    // A correction of -3 notes is looked for as an operation out of the box with 3 notes, one of
    // +3 as an operation into it.
    const bool correctionOut = move == Correct && note.count() < 0;
    const bool intoBox = move == Add || (move == Correct && !correctionOut);
    const qlonglong top = enc->lastNoteOperationId();
    // No operation is younger than the movement, so it cannot have been booked.
    if (top <= lastOp)
        return false;
    for (const CasseteOperation& op : enc->getCasseteOperationList(lastOp + 1, top, -1)) {
        // A transfer is looked up by its source cassette, the one stored as the box; its outgoing
        // half is what has to match.
        if (op.casseteId() != box || op.user().id() != session)
            continue;
        const bool in = op.type() == CasseteOperation::In || op.type() == CasseteOperation::TransferIn;
        if (in != intoBox)
            continue;
        const BanknoteCount got = op.banknoteCount();
        // Counts are compared by size, since the direction was settled above.
        if (got.banknote() == note.banknote() && qAbs(got.count()) == qAbs(note.count()))
            return true;
    }
    return false;
}

// For the log: shows the first kind of note as nominal x count, 100 x 3 being three notes of 100.
// An entry without notes gives a default note rather than an access beyond the list.
QString CassetteChangeRegister::describe(const QJsonObject& e)
{
    const BanknoteCountList notes = MoneyJournal::notesFromJson(e.value(QStringLiteral("notes")));
    const BanknoteCount note = notes.value(0);
    return QStringLiteral("%1 box %2 target %3 session %4: %5 x %6")
        .arg(e.value(QStringLiteral("move")).toString())
        .arg(e.value(QStringLiteral("box")).toInt())
        .arg(e.value(QStringLiteral("target")).toInt())
        .arg(e.value(QStringLiteral("session")).toInt())
        .arg(note.banknote().nominal())
        .arg(note.count());
}

#include "cassettechangeregister.h"

#include "moneyjournal.h"

#include <common/casseteoperation.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QDateTime>
#include <QSet>

namespace {

AbstractDbPay* store(AbstractDbAccess* db)
{
    return db ? dynamic_cast<AbstractDbPay*>(db) : nullptr;
}

AbstractDbEnc* cashStore(AbstractDbAccess* db)
{
    return db ? dynamic_cast<AbstractDbEnc*>(db) : nullptr;
}

const QString Add = QStringLiteral("add");
const QString Remove = QStringLiteral("remove");
const QString Transfer = QStringLiteral("transfer");
const QString Correct = QStringLiteral("correct");

} // namespace

const char* const CassetteChangeRegister::KindBooking = "cassetteBooking";

CassetteChangeRegister::CassetteChangeRegister(QObject* parent)
    : QObject(parent)
{
    m_retry.setInterval(RetryIntervalMs);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &CassetteChangeRegister::bookPending);
}

void CassetteChangeRegister::setJournal(MoneyJournal* journal)
{
    m_journal = journal;
    m_pending.clear();
    if (!m_journal)
        return;
    for (const QJsonObject& e : m_journal->entries()) {
        if (e.value(QStringLiteral("kind")).toString() != QLatin1String(KindBooking))
            continue;
        Pending p;
        p.seq = qint64(e.value(QStringLiteral("seq")).toDouble());
        p.entry = e;
        m_pending << p;
    }
    // Only the first one can have reached the store before the kill: the
    // ones after it wait for it.
    if (!m_pending.isEmpty() && alreadyBooked(m_pending.first().entry)) {
        log(QStringLiteral("Booked before restart: %1").arg(describe(m_pending.first().entry)));
        m_journal->remove({m_pending.takeFirst().seq});
    }
    bookPending();
}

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
    if (!m_journal) {
        if (AbstractDbPay* pay = store(m_db))
            pay->registerDispensedNotes(cassette, notes, session);
        return;
    }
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

void CassetteChangeRegister::enqueue(const QString& move, int box, int target, const BanknoteCountList& notes,
                                     int session)
{
    if (!m_db)
        return;
    AbstractDbEnc* enc = cashStore(m_db);
    // Every operation above this id is younger than the movement.
    const qlonglong lastOp =
        enc ? enc->maxNoteOperationIdForPostDate(QDateTime::currentDateTimeUtc().addYears(100)) : 0;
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
        p.entry.insert(QStringLiteral("seq"), double(p.seq));
        m_pending << p;
    }
    bookPending();
}

void CassetteChangeRegister::bookPending()
{
    m_retry.stop();
    while (!m_pending.isEmpty()) {
        Pending& p = m_pending.first();
        if (!book(p.entry)) {
            ++p.refusals;
            if (p.refusals < MaxRefusals) {
                log(QStringLiteral("Booking refused (%1 of %2), retry: %3")
                        .arg(p.refusals).arg(MaxRefusals).arg(describe(p.entry)));
                m_retry.start();
                return;
            }
            log(QStringLiteral("Error! Booking refused %1 times, dropped: %2").arg(MaxRefusals).arg(describe(p.entry)));
        }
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
    if (notes.isEmpty())
        return false;
    const BanknoteCount note = notes.first();
    const bool correctionOut = move == Correct && note.count() < 0;
    const bool intoBox = move == Add || (move == Correct && !correctionOut);
    const qlonglong top = enc->maxNoteOperationIdForPostDate(QDateTime::currentDateTimeUtc().addYears(100));
    if (top <= lastOp)
        return false;
    for (const CasseteOperation& op : enc->getCasseteOperationList(lastOp + 1, top, -1)) {
        if (op.casseteId() != box || op.user().id() != session)
            continue;
        const bool in = op.type() == CasseteOperation::In || op.type() == CasseteOperation::TransferIn;
        if (in != intoBox)
            continue;
        const BanknoteCount got = op.banknoteCount();
        if (got.banknote() == note.banknote() && qAbs(got.count()) == qAbs(note.count()))
            return true;
    }
    return false;
}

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

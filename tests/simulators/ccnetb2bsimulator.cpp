/*
 * Adds recycling cassettes to the CCNET validator simulation: bills the base class accepts go into
 * a cassette or the drop, and host commands pay them out, unload them or assign a cassette's type.
 * A command only checks its request and sets up the work; later polls carry it out through
 * advanceBusy, with the notes still to move kept in m_moves. startWork ties m_work to the base
 * class's phase, where Busy covers both a running job and a finished one still on show. Setters
 * and log readers lock m_state.
 */
#include "ccnetb2bsimulator.h"

namespace {
const quint8 kAddress = 0x01;
const quint8 kAck = 0x00;
const quint8 kIllegal = 0x30;
const int kMaxPack = 20;
}

CcnetB2bSimulator::CcnetB2bSimulator(int positions, QObject* parent)
    : CcnetSimulator(kAddress, parent)
    , m_cassettes(positions)
{
}

// Replaces the contents and puts an absent cassette back in place. An escrow cassette keeps type
// -1 while its notes carry the given type: setCassette(3, 4, 2, true) leaves two notes of type 4
// in a cassette that belongs to no type. The count is not held to m_capacity, and a position out
// of range is ignored.
void CcnetB2bSimulator::setCassette(int position, int type, int count, bool escrow)
{
    QMutexLocker lock(&m_state);
    if (position < 1 || position > m_cassettes.size())
        return;
    Cassette& c = m_cassettes[position - 1];
    c.present = true;
    c.escrow = escrow;
    c.type = escrow ? -1 : type;
    c.notes.clear();
    for (int i = 0; i < count; ++i)
        c.notes.append(type);
}

void CcnetB2bSimulator::setCassettePresent(int position, bool present)
{
    QMutexLocker lock(&m_state);
    if (position >= 1 && position <= m_cassettes.size())
        m_cassettes[position - 1].present = present;
}

void CcnetB2bSimulator::setCapacity(int notes)
{
    QMutexLocker lock(&m_state);
    m_capacity = notes;
}

// Overwrites the outstanding number instead of adding to it. Each 0x3C uses one up, even if the
// pack would have been refused anyway.
void CcnetB2bSimulator::refusePacks(int count)
{
    QMutexLocker lock(&m_state);
    m_refuseDue = count;
}

void CcnetB2bSimulator::setTakePolls(int polls)
{
    QMutexLocker lock(&m_state);
    m_takePolls = polls;
}

QList<int> CcnetB2bSimulator::cassetteNotes(int position) const
{
    QMutexLocker lock(&m_state);
    return position >= 1 && position <= m_cassettes.size() ? m_cassettes.at(position - 1).notes : QList<int>();
}

int CcnetB2bSimulator::cassetteCount(int position) const
{
    return cassetteNotes(position).size();
}

QList<double> CcnetB2bSimulator::paidOutLog() const
{
    QMutexLocker lock(&m_state);
    return m_paidOut;
}

QList<double> CcnetB2bSimulator::dropLog() const
{
    QMutexLocker lock(&m_state);
    return m_drop;
}

QList<double> CcnetB2bSimulator::unloadedLog() const
{
    QMutexLocker lock(&m_state);
    return m_unloaded;
}

// Covers both ways into the drop cassette: bills stacked there directly and notes unloaded from
// the others.
double CcnetB2bSimulator::dropSum() const
{
    QMutexLocker lock(&m_state);
    double sum = 0;
    for (double v : m_drop + m_unloaded)
        sum += v;
    return sum;
}

int CcnetB2bSimulator::packsAccepted() const
{
    QMutexLocker lock(&m_state);
    return m_packs;
}

QList<qint64> CcnetB2bSimulator::dispensedTimesUs() const
{
    QMutexLocker lock(&m_state);
    return m_dispensedAt;
}

int CcnetB2bSimulator::packsRefused() const
{
    QMutexLocker lock(&m_state);
    return m_refused;
}

bool CcnetB2bSimulator::atRest() const
{
    // A finished job's event still on show does not keep the unit busy.
    return m_phase == Disabled || m_phase == Idle
           || (m_phase == Busy && (m_work == Dispensed || m_work == Unloaded || m_work == TypeSet));
}

// Goes through setPhase even from one job state to the next, because that clears m_phasePolls and
// m_shown: the new state has to be reported and ACKed before advanceBusy can leave it.
void CcnetB2bSimulator::startWork(Work work)
{
    m_work = work;
    setPhase(work == None ? ready() : Busy);
}

// Runs once per bill, as the base class turns Stacking into Stacked. The returned byte follows the
// bill type in the poll reply: a type 4 bill with no room in a type 4 cassette, but room in an
// escrow cassette at position 3, is reported as 0x81 with data 04 03.
QByteArray CcnetB2bSimulator::stackBill(int type)
{
    int where = 0;
    for (int pass = 0; pass < 2 && where == 0; ++pass) {
        for (int i = 0; i < m_cassettes.size(); ++i) {
            const Cassette& c = m_cassettes.at(i);
            const bool fits = pass == 0 ? (!c.escrow && c.type == type) : c.escrow;
            if (c.present && fits && c.notes.size() < m_capacity) {
                where = i + 1;
                break;
            }
        }
    }
    if (where > 0)
        m_cassettes[where - 1].notes.append(type);
    else
        m_drop.append(valueOf(type));
    recordStacked(valueOf(type));
    return QByteArray(1, char(where));
}

// Gives each note the lowest position that still holds its type, whatever type the cassette is
// assigned, so escrow cassettes pay out too. With two type 4 notes in position 1 and five in
// position 2, the pair 04 03 plans (1,4), (1,4), (2,4). On failure the output list may be partly
// filled and must not be used.
bool CcnetB2bSimulator::planPack(const QByteArray& pairs, QList<QPair<int, int>>* from) const
{
    if (pairs.isEmpty() || pairs.size() % 2)
        return false;
    // Planning consumes a copy, so no note is promised twice across pairs and a refused pack
    // leaves the real cassettes as they were.
    QVector<Cassette> left = m_cassettes;
    int total = 0;
    for (int at = 0; at < pairs.size(); at += 2) {
        const int type = quint8(pairs.at(at));
        const int count = quint8(pairs.at(at + 1));
        total += count;
        for (int n = 0; n < count; ++n) {
            int found = -1;
            for (int i = 0; i < left.size() && found < 0; ++i)
                if (left.at(i).present && left.at(i).notes.contains(type))
                    found = i;
            if (found < 0)
                return false;
            left[found].notes.removeOne(type);
            from->append(qMakePair(found + 1, type));
        }
    }
    // The limit is on the whole pack, not on each pair. A pair with count 0 passes as long as
    // another one asks for notes.
    return total > 0 && total <= kMaxPack;
}

// In data replies the first payload byte travels in the frame's code position, hence s.at(0) and
// s.mid(1). For 0x3B this needs at least one cassette.
void CcnetB2bSimulator::command(quint8 code, const QByteArray& data)
{
    switch (code) {
    case 0x3B: {
        QByteArray s;
        for (const Cassette& c : m_cassettes) {
            quint8 status = 0x00;
            // The order sets the priority: absent hides escrow, escrow hides unassigned, and a
            // cassette is called full only if none of these applies.
            if (!c.present)
                status = 0xFE;
            else if (c.escrow)
                status = 0xFC;
            else if (c.type < 0)
                status = 0xFD;
            else if (c.notes.size() >= m_capacity)
                status = 0x01;
            s += char(status);
            s += char(c.type < 0 ? 0xFF : c.type);
            s += char(c.present ? c.notes.size() : 0);
        }
        reply(own(quint8(s.at(0)), s.mid(1)));
        return;
    }
    case 0x3F: {
        const int position = data.isEmpty() ? 0 : quint8(data.at(0));
        if (position < 1 || position > m_cassettes.size()) {
            reply(own(kIllegal));
            return;
        }
        const Cassette& c = m_cassettes.at(position - 1);
        QByteArray s(1, char(c.present ? c.notes.size() : 0));
        for (int type : c.notes)
            s += char(type);
        reply(own(quint8(s.at(0)), s.mid(1)));
        return;
    }
    case 0x3C: {
        QList<QPair<int, int>> from;
        const bool refuse = m_refuseDue > 0;
        if (refuse)
            --m_refuseDue;
        // The checks run left to right, so a forced refusal or a busy unit never reaches the
        // planning.
        if (refuse || !atRest() || !planPack(data, &from)) {
            ++m_refused;
            reply(own(kIllegal));
            return;
        }
        ++m_packs;
        m_moves = from;
        // Taken before the answer goes out: a lost ACK leaves a pack in work.
        startWork(Dispensing);
        reply(own(kAck));
        return;
    }
    case 0x3D: {
        // Data of the wrong size becomes position 0, which the range check below turns into 0x30.
        const int position = data.size() == 2 ? quint8(data.at(0)) : 0;
        const int count = data.size() == 2 ? quint8(data.at(1)) : 0;
        if (!atRest() || position < 1 || position > m_cassettes.size() || !m_cassettes.at(position - 1).present
            || count < 1) {
            reply(own(kIllegal));
            return;
        }
        const int held = m_cassettes.at(position - 1).notes.size();
        // Asking for more than is held is not refused: count 10 with 4 notes held moves 4, and the
        // flag makes busyData report 1 instead of 0 for the whole unload.
        m_unloadShort = count > held;
        m_moves.clear();
        const QList<int> notes = m_cassettes.at(position - 1).notes;
        for (int i = 0; i < qMin(count, held); ++i)
            m_moves.append(qMakePair(position, notes.at(notes.size() - 1 - i)));
        startWork(Unloading);
        reply(own(kAck));
        return;
    }
    case 0x40: {
        const int position = data.size() == 2 ? quint8(data.at(0)) : 0;
        const int type = data.size() == 2 ? quint8(data.at(1)) : -1;
        // 0 to 23 are the entries of the base class's bill table.
        if (!atRest() || position < 1 || position > m_cassettes.size() || type < 0 || type > 23) {
            reply(own(kIllegal));
            return;
        }
        Cassette& c = m_cassettes[position - 1];
        // A cassette with notes can only be given the type it already has. An escrow cassette with
        // notes has type -1, so it is refused until emptied.
        if (!c.notes.isEmpty() && c.type != type) {
            reply(own(kIllegal));
            return;
        }
        c.type = type;
        c.escrow = false;
        startWork(Setting);
        reply(own(kAck));
        return;
    }
    default:
        CcnetSimulator::command(code, data);
    }
}

// Called by the base class when a poll arrives after the current state was ACKed. Two notes to pay
// out give 0x1D with data 0 until both have left, then 0x1D with data 1, then 0x25, then the
// resting state. A status held by the test freezes the job.
void CcnetB2bSimulator::advanceBusy()
{
    if (isHeld())
        return;
    switch (m_work) {
    case Dispensing:
    case Unloading:
        if (!m_moves.isEmpty()) {
            const QPair<int, int> move = m_moves.takeFirst();
            Cassette& c = m_cassettes[move.first - 1];
            // The test may have refilled the cassette since the plan was made; a note no longer
            // there is skipped and not logged.
            if (!c.notes.removeOne(move.second))
                return;
            if (m_work == Dispensing) {
                m_paidOut.append(valueOf(move.second));
                moment(QStringLiteral("dispense"));
            } else {
                m_unloaded.append(valueOf(move.second));
                moment(QStringLiteral("unload"));
            }
            return;
        }
        startWork(m_work == Dispensing ? AtBezel : Unloaded);
        return;
    case AtBezel:
        // With m_takePolls at 3 and each reply ACKed, three polls show the notes at the bezel and
        // the fourth shows 0x25. A value of 0 acts like 1, since the state must be shown once.
        if (m_phasePolls >= m_takePolls) {
            startWork(Dispensed);
            m_dispensedAt.append(nowUs());
        }
        return;
    case Setting:
        startWork(TypeSet);
        return;
    case Dispensed:
    case Unloaded:
    case TypeSet:
    case None:
        startWork(None);
        return;
    }
}

quint8 CcnetB2bSimulator::busyStatus() const
{
    switch (m_work) {
    case Dispensing:
    case AtBezel: return 0x1D;
    case Dispensed: return 0x25;
    case Unloading: return 0x1E;
    case Unloaded: return 0x26;
    case Setting: return 0x21;
    case TypeSet: return 0x29;
    case None: break;
    }
    return 0x1B;
}

// Tells apart what busyStatus reports alike: 0x1D is moving or waiting at the bezel, 0x1E is a
// full or a short unload. Finished events carry no data.
QByteArray CcnetB2bSimulator::busyData() const
{
    if (m_work == AtBezel)
        return QByteArray(1, char(1));
    if (m_work == Dispensing || (m_work == Unloading && !m_unloadShort))
        return QByteArray(1, char(0));
    if (m_work == Unloading)
        return QByteArray(1, char(1));
    return QByteArray();
}

CcnetB2bSimulator::~CcnetB2bSimulator()
{
    stop();
}

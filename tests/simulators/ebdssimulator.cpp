/*
 * Plays an EBDS bill validator as a state machine driven by the host's polls. handle() cuts
 * checked frames out of the incoming bytes, request() moves m_phase on and replies with what
 * state() builds from it. A passing phase ends only when its reply went out intact (m_seen) and a
 * request with a new toggle follows, so each poll moves a note one phase at most, apart from a
 * stack or return command acting in the same request. Notes wait in m_feed until the unit is idle
 * and the mask is not zero.
 */
#include "ebdssimulator.h"

#include <QMap>

namespace {
// The device's note values by index, per currency.
const QMap<int, QVector<double>>& values()
{
    static const QMap<int, QVector<double>> table = {
        {643, {0, 10, 50, 100, 500, 1000, 5000, 0}},
        {840, {0, 1, 2, 5, 10, 20, 50, 100}},
        {978, {0, 5, 10, 20, 50, 100, 200, 500}},
    };
    return table;
}
const char* isoCode(int currency)
{
    switch (currency) {
    case 643: return "RUB";
    case 840: return "USD";
    case 978: return "EUR";
    default: return "XXX";
    }
}
} // namespace

EbdsSimulator::EbdsSimulator(int currency, int model, int revision, QObject* parent)
    : AcceptorSimulator(parent)
    , m_currency(currency)
    , m_model(model)
    , m_revision(revision)
{
}

quint8 EbdsSimulator::checksum(const QByteArray& bytes)
{
    // Over LEN, CTL and the data: everything but STX, ETX and the checksum.
    quint8 sum = 0;
    for (int i = 1; i < bytes.size(); ++i)
        sum = quint8(sum ^ quint8(bytes[i]));
    return sum;
}

// The length byte counts the whole frame, five bytes around the data included. With ctl 0x10 and
// data 7F 1C 10 the result is 02 08 10 7F 1C 10 03 6B, where 6B is the XOR of 08 to the last data
// byte.
QByteArray EbdsSimulator::frame(quint8 ctl, const QByteArray& data)
{
    QByteArray body;
    body += char(0x02);
    body += char(5 + data.size());
    body += char(ctl);
    body += data;
    return body + char(0x03) + char(checksum(body));
}

// An unknown currency or an index outside its table is worth 0.
double EbdsSimulator::nominalOf(int index) const
{
    return values().value(m_currency).value(index, 0);
}

void EbdsSimulator::insertNote(int index)
{
    QMutexLocker lock(&m_state);
    m_feed.append(index);
}

void EbdsSimulator::insertRejected(bool cheated)
{
    QMutexLocker lock(&m_state);
    m_feed.append(cheated ? -1 : 0);
}

void EbdsSimulator::setCassetteAttached(bool attached)
{
    QMutexLocker lock(&m_state);
    m_attached = attached;
}

void EbdsSimulator::setStackerFull(bool full)
{
    QMutexLocker lock(&m_state);
    m_full = full;
}

void EbdsSimulator::setExtendedBytes(int bytes)
{
    QMutexLocker lock(&m_state);
    m_extendedBytes = bytes;
}

// True only when nothing is queued and the host has been shown the power-up bit, so a test can
// wait on it before going on.
bool EbdsSimulator::idling() const
{
    QMutexLocker lock(&m_state);
    return m_phase == Idle && m_feed.isEmpty() && !m_powerUp;
}

quint8 EbdsSimulator::lastMask() const
{
    QMutexLocker lock(&m_state);
    return m_mask;
}

void EbdsSimulator::handle(QByteArray& pending)
{
    forever {
        const int stx = pending.indexOf(char(0x02));
        if (stx < 0) {
            pending.clear();
            return;
        }
        pending.remove(0, stx);
        if (pending.size() < 2)
            return;
        const int length = quint8(pending.at(1));
        if (length < 5) {
            pending.remove(0, 1);
            continue;
        }
        if (pending.size() < length)
            return;
        const QByteArray f = pending.left(length);
        if (quint8(f.at(length - 2)) != 0x03 || quint8(f.at(length - 1)) != checksum(f.left(length - 2))) {
            // Drops just the false STX, since a real frame may start inside the bytes it claimed.
            pending.remove(0, 1);
            continue;
        }
        pending.remove(0, length);
        recordHostFrame(f);
        request(quint8(f.at(2)), f.mid(3, length - 5));
    }
}

// Reads the phase and flags and changes nothing, so a repeated request gets the same state again
// unless its command or a test changed it.
QByteArray EbdsSimulator::state() const
{
    quint8 d0 = 0, d1 = 0, d2 = 0;
    switch (m_phase) {
    case Idle: d0 = 0x01; break;
    case Accepting: d0 = 0x02; break;
    case Escrowed: d0 = 0x04; break;
    case Stacking: d0 = 0x08; break;
    case Stacked: d0 = 0x11; break;
    case Returning: d0 = 0x20; break;
    case Returned: d0 = 0x41; break;
    case Rejected: d0 = 0x01; d1 = m_cheated ? 0x01 : 0x02; break;
    }
    if (m_attached)
        d1 |= 0x10;
    if (m_full)
        d1 |= 0x08;
    if (m_powerUp)
        d2 |= 0x01;
    const bool extended = m_model == 84 || m_model == 85;
    const bool withNote = m_phase == Escrowed || m_phase == Stacked || m_phase == Stacking;
    // Standard replies carry the note as an index in bits 3 to 5, so index 3 sets 0x18; extended
    // ones leave these bits clear and describe the note in the bytes after the data.
    if (!extended && withNote)
        d2 |= quint8((m_index & 0x07) << 3);
    QByteArray data;
    data += char(d0);
    data += char(d1);
    data += char(d2);
    data += char(0);
    data += char(m_model);
    data += char(m_revision);
    if (!extended)
        return data;
    QByteArray note(18, '\0');
    if (withNote) {
        // index, currency, three digits of base value, sign, two of exponent
        const double value = nominalOf(m_index);
        int exponent = 0;
        double base = value;
        // Scales the value to three digits: 5000 becomes 500 with exponent 1, written as "500+01".
        while (base >= 1000) {
            base /= 10;
            ++exponent;
        }
        QByteArray text = QByteArray(1, char(m_index)) + isoCode(m_currency)
            + QByteArray::number(int(base)).rightJustified(3, '0') + '+'
            + QByteArray::number(exponent).rightJustified(2, '0');
        // The text is 10 bytes long and overwrites the first 10 of the 18, so the field keeps its
        // length.
        note.replace(0, text.size(), text);
    }
    if (m_extendedBytes >= 0)
        note = note.left(m_extendedBytes);
    return QByteArray(1, char(0x02)) + data + note; // subtype, then the data
}

void EbdsSimulator::request(quint8 ctl, const QByteArray& data)
{
    const int toggle = ctl & 1;
    const quint8 type = ctl & 0x70;
    if (type == 0x60) { // soft reset: the device restarts and says nothing
        m_phase = Idle;
        m_powerUp = true;
        // Matches neither toggle, so the first request after the reset cannot pass for a repeat.
        m_lastToggle = -1;
        m_seen = false;
        return;
    }
    if (type != 0x10 || data.size() < 3)
        return;
    // A repeat (the host did not get the last reply) moves no passing state
    // on, but the command it carries is carried out.
    const bool repeat = toggle == m_lastToggle;
    m_lastToggle = toggle;
    m_mask = quint8(data.at(0));
    const quint8 mode = quint8(data.at(1));
    // Runs before the mode bits are looked at, so a note that reaches escrow here can be stacked
    // or returned by the same request.
    if (!repeat && m_seen) {
        m_seen = false;
        switch (m_phase) {
        case Accepting: m_phase = Escrowed; moment(QStringLiteral("escrow")); break;
        case Stacking: m_phase = Stacked; recordStacked(nominalOf(m_index)); break;
        case Stacked: m_phase = Idle; break;
        case Returning: m_phase = Returned; recordReturned(nominalOf(m_index)); break;
        case Returned: m_phase = Idle; break;
        case Rejected: recordRejected(); m_phase = Idle; break;
        // Idle and Escrowed do not end by being seen; they wait for a note or a command, so the
        // flag is put back.
        default: m_seen = true; break;
        }
    }
    if (m_phase == Escrowed && (mode & 0x20)) {
        m_phase = Stacking;
        m_seen = false;
        moment(QStringLiteral("stacking"));
    } else if (m_phase == Escrowed && (mode & 0x40)) {
        m_phase = Returning;
        m_seen = false;
    }
    // A unit that became idle just above may take its next note at once, and the host then sees no
    // idle reply in between. The mask only has to be non-zero; its bits are not compared with the
    // note's index. Nothing is taken until the power-up bit has been shown.
    if (!repeat && m_phase == Idle && !m_powerUp && m_mask != 0 && !m_feed.isEmpty()) {
        const int next = m_feed.takeFirst();
        m_index = next;
        m_cheated = next < 0;
        // A positive entry is a note index; 0 and -1 are rejected notes, -1 being the cheat that
        // state() reports with its own bit.
        m_phase = next > 0 ? Accepting : Rejected;
        m_seen = false;
    }
    const bool extended = m_model == 84 || m_model == 85;
    const bool intact = reply(frame(quint8((extended ? 0x70 : 0x20) | toggle), state()));
    // A reply that did not go out intact leaves both flags alone, so the next request finds the
    // same phase and, after a reset, the power-up bit again.
    if (intact) {
        m_seen = true;
        m_powerUp = false; // the power-up bit goes once it has been seen
    }
}

EbdsSimulator::~EbdsSimulator()
{
    stop();
}

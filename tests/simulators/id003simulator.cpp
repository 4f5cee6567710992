/*
 * Models a bill validator as a state machine that the host drives by polling. Incoming bytes are
 * cut into checked frames and passed to command; a status request goes to answerStatus, which
 * first moves on from a status the host has already got, then may take the next note from m_feed,
 * and then replies. Passing phases therefore last until their status was delivered, while escrow
 * and vend valid wait for a command from the host. Each note's outcome is reported through the
 * record functions.
 */
#include "id003simulator.h"

namespace {
const quint8 kAckCode = 0x50;

// Escrow codes of the device, by currency.
const QMap<int, QMap<quint8, double>>& noteTable()
{
    // Keyed by currency, then by escrow code. The same code means different notes: 0x64 is 50 in
    // currency 643 but 10 in 710.
    static const QMap<int, QMap<quint8, double>> table = {
        {643, {{0x63, 10}, {0x64, 50}, {0x65, 100}, {0x66, 500}, {0x67, 1000}, {0x68, 5000}}},
        {710, {{0x64, 10}, {0x65, 20}, {0x66, 50}, {0x67, 100}, {0x68, 200}}},
        {398, {{0x62, 100}, {0x63, 200}, {0x64, 500}, {0x65, 1000}, {0x66, 2000}, {0x67, 5000}, {0x68, 10000}, {0x69, 100000}}},
        {840, {{0x62, 1}, {0x63, 2}, {0x64, 5}, {0x65, 10}, {0x66, 20}, {0x67, 50}, {0x68, 100}, {0x69, 1000}}},
    };
    return table;
}

// Each entry is the index after eight shift steps with the reflected polynomial 0x8408; entry 1
// comes out as 0x1189.
QVector<quint16> crcTable()
{
    QVector<quint16> table(256);
    for (int i = 0; i < 256; ++i) {
        quint16 v = quint16(i);
        for (int k = 0; k < 8; ++k)
            v = (v & 1) ? quint16((v >> 1) ^ 0x8408) : quint16(v >> 1);
        table[i] = v;
    }
    return table;
}
} // namespace

Id003Simulator::Id003Simulator(int currency, QObject* parent)
    : AcceptorSimulator(parent)
    , m_currency(currency)
{
}

quint16 Id003Simulator::crc(const QByteArray& bytes)
{
    static const QVector<quint16> table = crcTable();
    quint16 c = 0;
    // The low byte of the running value, mixed with the next byte, picks the entry. Starting from
    // 0, the single byte 01 gives 0x1189.
    for (const char ch : bytes)
        c = quint16((c >> 8) ^ table[(c ^ quint8(ch)) & 0xFF]);
    return c;
}

QByteArray Id003Simulator::frame(quint8 code, const QByteArray& data)
{
    QByteArray f;
    f += char(0xFC);
    // The length covers the whole frame: sync, length, code and two CRC bytes make 5, plus the
    // data.
    f += char(data.size() + 5);
    f += char(code);
    f += data;
    // The CRC includes the sync and length bytes and is sent low byte first, as handle expects it.
    const quint16 c = crc(f);
    f += char(c & 0xFF);
    f += char((c >> 8) & 0xFF);
    return f;
}

double Id003Simulator::nominalOf(quint8 code) const
{
    // An unknown currency or code gives 0.
    return noteTable().value(m_currency).value(code, 0);
}

void Id003Simulator::insertNote(quint8 code)
{
    QMutexLocker lock(&m_state);
    m_feed.append(qMakePair(true, code));
}

void Id003Simulator::insertRejected(quint8 rejectCode)
{
    QMutexLocker lock(&m_state);
    // The code later goes out as the data byte of the rejecting status.
    m_feed.append(qMakePair(false, rejectCode));
}

void Id003Simulator::holdStatus(quint8 status, quint8 data)
{
    QMutexLocker lock(&m_state);
    // The phase is kept underneath, so the device carries on from it after clearStatus.
    m_held = true;
    m_heldStatus = status;
    m_heldData = data;
}

void Id003Simulator::clearStatus()
{
    QMutexLocker lock(&m_state);
    m_held = false;
}

void Id003Simulator::powerUp()
{
    QMutexLocker lock(&m_state);
    // Polling does not leave this phase; a reset command does. Queued notes stay in m_feed.
    m_phase = PowerUp;
    m_seen = false;
    m_inhibited = true;
}

void Id003Simulator::skipStackedReport()
{
    QMutexLocker lock(&m_state);
    m_skipStacked = true;
}

void Id003Simulator::setVersionText(const QByteArray& text)
{
    QMutexLocker lock(&m_state);
    m_version = text;
}

int Id003Simulator::notesWaiting() const
{
    QMutexLocker lock(&m_state);
    int n = m_feed.size();
    // This note has already left m_feed, so it is added: one queued and one in escrow make 2.
    if (m_phase == Accepting || m_phase == Escrow)
        ++n;
    return n;
}

quint8 Id003Simulator::currentStatus() const
{
    QMutexLocker lock(&m_state);
    switch (m_phase) {
    case PowerUp: return 0x40;
    case Initializing: return 0x1B;
    case Disabled: return 0x1A;
    case Idle: return 0x11;
    case Accepting: return 0x12;
    case Escrow: return 0x13;
    case Stacking: return 0x14;
    case VendValid: return 0x15;
    case Stacked: return 0x16;
    case Returning: return 0x18;
    case Rejecting: return 0x17;
    }
    return 0xFF;
}

void Id003Simulator::handle(QByteArray& pending)
{
    forever {
        const int sync = pending.indexOf(char(0xFC));
        if (sync < 0) {
            // Without a sync byte nothing here can begin a frame.
            pending.clear();
            return;
        }
        pending.remove(0, sync);
        if (pending.size() < 2)
            return;
        const int length = quint8(pending.at(1));
        if (length < 5) {
            // Too short for a frame. Dropping just the sync byte lets the search find a real frame
            // that starts inside these bytes.
            pending.remove(0, 1);
            continue;
        }
        if (pending.size() < length)
            return;
        const QByteArray f = pending.left(length);
        const quint16 c = crc(f.left(length - 2));
        if (quint8(f.at(length - 2)) != (c & 0xFF) || quint8(f.at(length - 1)) != (c >> 8)) {
            pending.remove(0, 1); // not a frame: look for the next sync byte
            continue;
        }
        pending.remove(0, length);
        recordHostFrame(f);
        command(quint8(f.at(2)), f.mid(3, length - 5));
    }
}

// Leaves a phase whose status the host has seen. Phases under default wait for something else: a
// reset, the inhibit setting, a new note or a host command.
void Id003Simulator::advance()
{
    const Phase ready = m_inhibited ? Disabled : Idle;
    switch (m_phase) {
    case Initializing: m_phase = ready; break;
    case Accepting: m_phase = Escrow; moment(QStringLiteral("escrow")); break;
    case Stacking: m_phase = VendValid; moment(QStringLiteral("vendvalid")); break;
    case Stacked: m_phase = ready; break;
    case Returning: recordReturned(nominalOf(m_code)); m_phase = ready; break;
    case Rejecting: recordRejected(); m_phase = ready; break;
    default: return;
    }
    // The new phase has not been shown yet and must be answered once before it can pass.
    m_seen = false;
}

void Id003Simulator::answerStatus()
{
    if (m_seen)
        advance();
    // The inhibit setting is applied before the feed is looked at, so a device just enabled with a
    // note queued answers accepting (0x12) in this same poll, without showing idling first.
    if (m_phase == Disabled && !m_inhibited)
        m_phase = Idle;
    if (m_phase == Idle && m_inhibited)
        m_phase = Disabled;
    if (m_phase == Idle && !m_feed.isEmpty() && !m_held) {
        const QPair<bool, quint8> next = m_feed.takeFirst();
        m_code = next.second;
        m_phase = next.first ? Accepting : Rejecting;
        m_seen = false;
    }
    // A held status does not set m_seen, so the phase underneath is not taken as shown. Of the
    // held statuses, 0x49 alone carries a data byte.
    if (m_held) {
        reply(frame(m_heldStatus, m_heldStatus == 0x49 ? QByteArray(1, char(m_heldData)) : QByteArray()));
        return;
    }
    QByteArray data;
    if (m_phase == Escrow || m_phase == Rejecting)
        data = QByteArray(1, char(m_code));
    // If the reply did not go out intact, m_seen stays as it was and the next poll gets the same
    // status again.
    const bool intact = reply(frame(currentStatus(), data));
    if (intact)
        m_seen = true;
}

void Id003Simulator::command(quint8 code, const QByteArray& data)
{
    const QByteArray ack = frame(kAckCode);
    switch (code) {
    case 0x11:
        answerStatus();
        break;
    case 0x40: // reset
        // A reset gives back a note that is not yet being stacked; it is recorded here because the
        // returning phase is skipped.
        if (m_phase == Escrow || m_phase == Accepting)
            recordReturned(nominalOf(m_code));
        m_phase = Initializing;
        m_seen = false;
        m_inhibited = true;
        reply(ack);
        break;
    case 0x41:
        if (m_phase == Escrow) {
            m_phase = Stacking;
            m_seen = false;
            moment(QStringLiteral("stacking"));
        }
        reply(ack);
        break;
    case 0x43:
        if (m_phase == Escrow) {
            m_phase = Returning;
            m_seen = false;
        }
        reply(ack);
        break;
    case 0x50: // the host's ACK of vend valid: the note is the device's now
        if (m_phase == VendValid) {
            // The note is counted at the ACK, not at the stacked status. The phase changes with
            // it, so a repeated ACK does not count the note twice.
            recordStacked(nominalOf(m_code));
            m_phase = m_skipStacked ? (m_inhibited ? Disabled : Idle) : Stacked;
            m_skipStacked = false;
            m_seen = false;
        }
        break;
    case 0xC3:
        // A non-zero first byte inhibits; zero or no data enables. The phase follows at the next
        // status request.
        m_inhibited = !data.isEmpty() && data.at(0) != 0;
        reply(ack);
        break;
    case 0xC0:
    case 0xC4:
        reply(ack);
        break;
    case 0x88:
        reply(frame(0x88, m_version));
        break;
    default:
        // Codes not listed above are answered with 0x4B and change nothing.
        reply(frame(0x4B));
        break;
    }
}

Id003Simulator::~Id003Simulator()
{
    stop();
}

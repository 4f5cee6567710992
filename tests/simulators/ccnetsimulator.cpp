/*
 * Plays a CCNET bill validator as a state machine driven by the host's polls. handle cuts frames
 * out of the byte stream and passes those for this unit to command; a poll (0x33) goes on to
 * answerPoll, which advances the phase, takes in a queued bill when idle and reports the result.
 * Phases such as stacking or returning move on only once a poll reply was ACKed, tracked by
 * m_stateSent and then m_shown, so an answer the host missed is shown again. Subclasses extend it
 * through command, stackBill and the busy methods.
 */
#include "ccnetsimulator.h"

#include <QVector>

namespace {
const quint8 kAddress = 0x03;
const quint8 kAck = 0x00;
const quint8 kNak = 0xFF;
const quint8 kIllegal = 0x30;

// Each entry is the effect of one byte on the check, shifted out lowest bit first with the
// reflected polynomial 0x8408; entry 1, for example, is 0x1189.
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

CcnetSimulator::CcnetSimulator(QObject* parent)
    : CcnetSimulator(kAddress, parent)
{
}

CcnetSimulator::CcnetSimulator(quint8 address, QObject* parent)
    : AcceptorSimulator(parent)
    , m_address(address)
    , m_table(24 * 5, '\0')
{
    // Roubles: types 2..7 are 10, 50, 100, 500, 1000 and 5000.
    setBillType(2, 1, "RUS", 1);
    setBillType(3, 5, "RUS", 1);
    setBillType(4, 1, "RUS", 2);
    setBillType(5, 5, "RUS", 2);
    setBillType(6, 1, "RUS", 3);
    setBillType(7, 5, "RUS", 3);
    setIdentification("SM-RU1353      ", "41K123456   ", QByteArray::fromHex("01020304050607"));
}

// Starts from 0 and covers everything from the 0x02 up to the check itself, which frameAt appends
// low byte first.
quint16 CcnetSimulator::crc(const QByteArray& bytes)
{
    static const QVector<quint16> table = crcTable();
    quint16 c = 0;
    for (const char ch : bytes)
        c = quint16((c >> 8) ^ table[(c ^ quint8(ch)) & 0xFF]);
    return c;
}

// Uses address 0x03 whatever the unit's own address is; own is the one that follows m_address.
QByteArray CcnetSimulator::frame(quint8 code, const QByteArray& data)
{
    return frameAt(kAddress, code, data);
}

QByteArray CcnetSimulator::own(quint8 code, const QByteArray& data) const
{
    return frameAt(m_address, code, data);
}

// Clearing m_shown makes the new phase wait for its own report and ACK; without it the next poll
// would skip past it unseen.
void CcnetSimulator::setPhase(Phase phase)
{
    m_phase = phase;
    m_phasePolls = 0;
    m_shown = false;
}

QByteArray CcnetSimulator::stackBill(int type)
{
    recordStacked(valueOf(type));
    return QByteArray();
}

// The length byte counts the whole frame: start, address, length, code and two check bytes make 6,
// so six data bytes give 12. It is a single byte, which limits data to 249 bytes.
QByteArray CcnetSimulator::frameAt(quint8 address, quint8 code, const QByteArray& data)
{
    QByteArray f;
    f += char(0x02);
    f += char(address);
    f += char(data.size() + 6);
    f += char(code);
    f += data;
    const quint16 c = crc(f);
    f += char(c & 0xFF);
    f += char(c >> 8);
    return f;
}

// Entries are five bytes: significant digit, three country letters, exponent. The type must be 0
// to 23 and the country at least three bytes, as a shorter one would shrink the table and shift
// later entries.
void CcnetSimulator::setBillType(int type, quint8 significant, const QByteArray& country, quint8 exponent)
{
    QMutexLocker lock(&m_state);
    m_table[type * 5] = char(significant);
    m_table.replace(type * 5 + 1, 3, country.left(3));
    m_table[type * 5 + 4] = char(exponent);
}

double CcnetSimulator::valueOf(int type) const
{
    QMutexLocker lock(&m_state);
    double v = quint8(m_table.at(type * 5));
    // The low seven bits count the zeros and the top bit turns them into decimals: digit 5 with
    // exponent 0x02 is 500, with 0x82 it is 0.05.
    const quint8 e = quint8(m_table.at(type * 5 + 4));
    for (int i = 0; i < (e & 0x7F); ++i)
        v = (e & 0x80) ? v / 10 : v * 10;
    return v;
}

// Pads or cuts the parts to 15, 12 and 7 bytes, so the 0x37 reply has 34 bytes whatever is passed
// in.
void CcnetSimulator::setIdentification(const QByteArray& part, const QByteArray& serial, const QByteArray& asset)
{
    QMutexLocker lock(&m_state);
    m_ident = part.leftJustified(15, ' ', true) + serial.leftJustified(12, ' ', true)
              + asset.leftJustified(7, '\0', true);
}

// Only queues the bill. answerPoll takes it when the unit is idle, and a type not enabled at that
// moment is rejected.
void CcnetSimulator::insertBill(int type)
{
    QMutexLocker lock(&m_state);
    m_feed.append(qMakePair(true, type));
}

void CcnetSimulator::insertRejected(quint8 reason)
{
    QMutexLocker lock(&m_state);
    m_feed.append(qMakePair(false, int(reason)));
}

// Replaces the reported status, not the phase beneath it; no queued bill is taken in meanwhile.
// Negative data means no data byte.
void CcnetSimulator::holdStatus(quint8 status, int data)
{
    QMutexLocker lock(&m_state);
    m_held = true;
    m_heldStatus = status;
    m_heldData = data;
}

void CcnetSimulator::clearStatus()
{
    QMutexLocker lock(&m_state);
    m_held = false;
}

// The unit stays in this phase until the host sends a reset, since advance has no way out of it.
void CcnetSimulator::powerUp()
{
    QMutexLocker lock(&m_state);
    m_phase = PowerUp;
    m_shown = false;
    m_enable = QByteArray(6, '\0');
}

// With 0 the stacked event stays on show until a reset or powerUp.
void CcnetSimulator::setStackedPolls(int polls)
{
    QMutexLocker lock(&m_state);
    m_stackedPolls = polls;
}

void CcnetSimulator::setReturningPolls(int polls)
{
    QMutexLocker lock(&m_state);
    m_returningPolls = polls;
}

QByteArray CcnetSimulator::enableBits() const
{
    QMutexLocker lock(&m_state);
    return m_enable;
}

// Counts queued rejects too, but no longer a bill whose stacking or return has begun.
int CcnetSimulator::billsWaiting() const
{
    QMutexLocker lock(&m_state);
    int n = m_feed.size();
    if (m_phase == Accepting || m_phase == Escrow || m_phase == Holding)
        ++n;
    return n;
}

bool CcnetSimulator::enabled() const
{
    return m_enable.left(3) != QByteArray(3, '\0');
}

// busyStatus is called with m_state held, so an override has to work under that lock.
quint8 CcnetSimulator::currentStatus() const
{
    QMutexLocker lock(&m_state);
    if (m_held)
        return m_heldStatus;
    switch (m_phase) {
    case PowerUp: return 0x10;
    case Initializing: return 0x13;
    case Disabled: return 0x19;
    case Idle: return 0x14;
    case Accepting: return 0x15;
    case Escrow: return 0x80;
    case Holding: return 0x1A;
    case Stacking: return 0x17;
    case Stacked: return 0x81;
    case Returning: return 0x18;
    case Returned: return 0x82;
    case Rejecting: return 0x1C;
    case Busy: return busyStatus();
    }
    return 0x47;
}

void CcnetSimulator::handle(QByteArray& pending)
{
    forever {
        const int sync = pending.indexOf(char(0x02));
        if (sync < 0) {
            pending.clear();
            return;
        }
        pending.remove(0, sync);
        if (pending.size() < 3)
            return;
        const int length = quint8(pending.at(2));
        if (length < 6) {
            // Shorter than an empty frame, so this 0x02 was no start. Dropping just that byte lets
            // a real frame begin right behind it.
            pending.remove(0, 1);
            continue;
        }
        if (pending.size() < length)
            return;
        const QByteArray f = pending.left(length);
        const quint16 c = crc(f.left(length - 2));
        if (quint8(f.at(length - 2)) != (c & 0xFF) || quint8(f.at(length - 1)) != (c >> 8)) {
            // A frame for this unit with a bad check gets a NAK.
            pending.remove(0, length);
            // Units share the line, so a damaged frame that names another address gets no answer
            // from this one.
            if (quint8(f.at(1)) == m_address)
                replyOnce(own(kNak));
            continue;
        }
        pending.remove(0, length);
        if (quint8(f.at(1)) != m_address)
            continue; // another unit's
        recordHostFrame(f);
        command(quint8(f.at(3)), f.mid(4, length - 6));
    }
}

// Cases that break have entered a new phase and fall to the reset at the end; cases that return
// stay put and keep counting polls. Escrow and Holding are left to the host's commands.
void CcnetSimulator::advance()
{
    const Phase ready = this->ready();
    switch (m_phase) {
    case Busy:
        advanceBusy();
        return;
    case Initializing: m_phase = ready; break;
    case Accepting: m_phase = Escrow; moment(QStringLiteral("escrow")); break;
    case Stacking:
        m_phase = Stacked;
        // Done on the change of phase, so the bill is recorded once however often the stacked
        // event is polled.
        m_stackedExtra = stackBill(m_type);
        break;
    case Stacked:
        if (m_stackedPolls > 0 && m_phasePolls >= m_stackedPolls)
            m_phase = ready;
        else
            return;
        break;
    case Returning:
        // With 3 and each reply ACKed, three polls show 0x18 and the fourth shows 0x82.
        if (m_phasePolls < m_returningPolls)
            return;
        m_phase = Returned;
        recordReturned(valueOf(m_type));
        break;
    case Returned: m_phase = ready; break;
    case Rejecting: recordRejected(); m_phase = ready; break;
    default: return;
    }
    m_phasePolls = 0;
    m_shown = false;
}

// The order matters: a finished phase is left first, then the enable bits are applied, then a bill
// is fed. One poll can thus go from a returned bill straight to accepting the next, without
// showing idle.
void CcnetSimulator::answerPoll()
{
    if (m_shown)
        advance();
    if (m_phase == Disabled && enabled())
        m_phase = Idle;
    if (m_phase == Idle && !enabled())
        m_phase = Disabled;
    if (m_phase == Idle && !m_feed.isEmpty() && !m_held) {
        const QPair<bool, int> next = m_feed.takeFirst();
        m_type = next.second;
        // The enable bytes run from the highest types down: type 11 is bit 3 of byte 1, and types
        // 2 to 7 are 0xFC in byte 2. A type with digit 0 in the table does not exist and is
        // refused even if enabled.
        const bool allowed = next.first && m_type >= 0 && m_type < 24
                             && (quint8(m_enable.at(2 - m_type / 8)) & (1 << (m_type % 8)))
                             && m_table.at(m_type * 5) != 0;
        if (!next.first)
            m_phase = Rejecting;
        else if (allowed)
            m_phase = Accepting;
        else {
            // While rejecting, m_type holds the reason, which goes out as the data byte.
            m_type = 0x68; // inhibited denomination
            m_phase = Rejecting;
        }
        m_phasePolls = 0;
        m_shown = false;
    }
    QByteArray data;
    if (m_held) {
        if (m_heldData >= 0)
            data = QByteArray(1, char(m_heldData));
    } else if (m_phase == Escrow || m_phase == Stacked || m_phase == Returned || m_phase == Rejecting) {
        data = QByteArray(1, char(m_type));
        if (m_phase == Stacked)
            data += m_stackedExtra;
    } else if (m_phase == Busy) {
        data = busyData();
    }
    // Marks that the next ACK belongs to a poll reply.
    m_stateSent = true;
    ++m_phasePolls;
    reply(own(currentStatus(), data));
}

void CcnetSimulator::command(quint8 code, const QByteArray& data)
{
    // After any other command an ACK answers that command's reply, so it must not count as the
    // host having seen the state.
    if (code != kAck && code != kNak && code != 0x33)
        m_stateSent = false;
    switch (code) {
    case kAck:
        if (m_stateSent)
            m_shown = true;
        m_stateSent = false;
        break;
    case kNak:
        break; // the reply is repeated at the next request
    case 0x33:
        answerPoll();
        break;
    case 0x30: // reset
        // A bill not yet sent on to stacking goes back to the customer. The cleared enable bits
        // keep the unit disabled until the next 0x34.
        if (m_phase == Escrow || m_phase == Accepting || m_phase == Holding)
            recordReturned(valueOf(m_type));
        m_phase = Initializing;
        m_shown = false;
        m_enable = QByteArray(6, '\0');
        reply(own(kAck));
        break;
    case 0x34:
        if (data.size() != 6) {
            reply(own(kIllegal));
            break;
        }
        // Takes effect at the next poll, where answerPoll switches between disabled and idle.
        m_enable = data;
        reply(own(kAck));
        break;
    case 0x35:
        if (m_phase == Escrow || m_phase == Holding) {
            m_phase = Stacking;
            m_phasePolls = 0;
            m_shown = false;
            moment(QStringLiteral("stacking"));
            reply(own(kAck));
        } else {
            reply(own(kIllegal));
        }
        break;
    case 0x36:
        if (m_phase == Escrow || m_phase == Holding) {
            m_phase = Returning;
            m_phasePolls = 0;
            m_shown = false;
            reply(own(kAck));
        } else {
            reply(own(kIllegal));
        }
        break;
    case 0x38:
        if (m_phase == Escrow) {
            m_phase = Holding;
            m_shown = false;
            reply(own(kAck));
        } else {
            reply(own(kIllegal));
        }
        break;
    case 0x31:
    {
        // Three zero bytes go between the halves: 00 00 FC 00 00 FC is answered as 00 00 FC 00 00
        // 00 00 00 FC.
        const QByteArray s = m_enable.left(3) + QByteArray(3, '\0') + m_enable.mid(3);
        reply(own(quint8(s.at(0)), s.mid(1)));
    }
        break;
    case 0x37:
        reply(own(quint8(m_ident.at(0)), m_ident.mid(1)));
        break;
    case 0x41:
        reply(own(quint8(m_table.at(0)), m_table.mid(1)));
        break;
    default:
        reply(own(kIllegal));
        break;
    }
}

// A subclass with its own overrides has to call stop() in its destructor too, because by this
// point virtual calls no longer reach them.
CcnetSimulator::~CcnetSimulator()
{
    stop();
}

/*
 * Plays a bill validator that talks in single bytes. Host bytes move the phase in handle(), while
 * time and the queue of inserted notes move it in idle(). A note leaves m_feed for escrow or
 * rejection, is offered until the host responds, and ends as stacked, returned or rejected. The
 * flag m_awaitAck decides whether 0x02 acknowledges or accepts.
 */
#include "ortolansimulator.h"

OrtolanSimulator::OrtolanSimulator(QObject* parent)
    : AcceptorSimulator(parent)
{
    // The timer must be running before elapsed() is first asked, as an invalid QElapsedTimer gives
    // no defined result.
    m_since.start();
}

double OrtolanSimulator::nominalOf(quint8 type) const
{
    switch (type) {
    case 0x40: return 10;
    case 0x41: return 50;
    case 0x42: return 100;
    case 0x43: return 500;
    case 0x44: return 1000;
    case 0x45: return 5000;
    default: return 0;
    }
}

void OrtolanSimulator::insertNote(quint8 type)
{
    QMutexLocker lock(&m_state);
    // The note is only queued. idle() takes it once the device is idle, enabled and not waiting
    // for an acknowledgement, so notes inserted while inhibited wait their turn.
    m_feed.append(type);
}

void OrtolanSimulator::insertRejected()
{
    QMutexLocker lock(&m_state);
    m_feed.append(-1);
}

void OrtolanSimulator::sendStatus(quint8 status)
{
    QMutexLocker lock(&m_state);
    reply(QByteArray(1, char(status)));
}

void OrtolanSimulator::setRepeatMs(int ms)
{
    QMutexLocker lock(&m_state);
    m_repeatMs = ms;
}

bool OrtolanSimulator::enabled() const
{
    QMutexLocker lock(&m_state);
    return m_enabled;
}

bool OrtolanSimulator::idling() const
{
    QMutexLocker lock(&m_state);
    // False until the first reset, because the phase starts as Off and only 0x30 leads out of it.
    return m_phase == Idle && m_feed.isEmpty();
}

void OrtolanSimulator::writeByte(quint8 b)
{
    replyOnce(QByteArray(1, char(b)));
}

void OrtolanSimulator::offer()
{
    if (m_phase == Escrow)
        reply(QByteArray(1, char(0x81)) + char(m_type));
    else if (m_phase == Rejecting)
        reply(QByteArray(1, char(0x29)));
    m_since.restart();
}

void OrtolanSimulator::handle(QByteArray& pending)
{
    while (!pending.isEmpty()) {
        const quint8 b = quint8(pending.at(0));
        pending.remove(0, 1);
        recordHostFrame(QByteArray(1, char(b)));
        switch (b) {
        case 0x30:
            // A note in escrow is recorded as returned before the phase is overwritten. Notes
            // still in m_feed survive the reset.
            if (m_phase == Escrow)
                recordReturned(nominalOf(m_type));
            m_phase = Idle;
            m_enabled = false;
            m_awaitAck = false;
            writeByte(0x80);
            break;
        case 0x3E:
            m_enabled = true;
            m_awaitAck = true;
            writeByte(0x3E);
            break;
        case 0x5E:
            m_enabled = false;
            m_awaitAck = true;
            writeByte(0x5E);
            break;
        case 0x0C:
            writeByte(m_enabled ? 0x3E : 0x5E);
            break;
        case 0x02:
            // The acknowledgement is tested first. After enable, one 0x02 clears the flag, the
            // note is offered, and the next 0x02 stacks it. An enable sent during escrow therefore
            // costs one extra 0x02 before the note is accepted.
            if (m_awaitAck) {
                m_awaitAck = false;
            } else if (m_phase == Escrow) {
                m_phase = Stacking;
                moment(QStringLiteral("stacking"));
                m_since.restart();
            } else if (m_phase == Rejecting) {
                recordRejected();
                m_phase = Idle;
            }
            break;
        case 0x0F:
            if (m_phase == Escrow) {
                recordReturned(nominalOf(m_type));
                m_phase = Idle;
                m_awaitAck = true;
            }
            break;
        default:
            break;
        }
    }
}

void OrtolanSimulator::idle()
{
    if (m_phase == Stacking && m_since.elapsed() >= m_stackMs) {
        recordStacked(nominalOf(m_type));
        m_phase = Idle;
        writeByte(0x10); // reported once: the protocol has no repeat for it
        return;
    }
    if (m_phase == Idle && m_enabled && !m_awaitAck && !m_feed.isEmpty()) {
        const int next = m_feed.takeFirst();
        // A queued -1 becomes type 0, which has no nominal, and goes to Rejecting without an
        // escrow moment.
        m_type = next < 0 ? 0 : quint8(next);
        m_phase = next < 0 ? Rejecting : Escrow;
        if (m_phase == Escrow)
            moment(QStringLiteral("escrow"));
        offer();
        return;
    }
    // offer() restarts the timer, so the interval runs from the last offer.
    if ((m_phase == Escrow || m_phase == Rejecting) && m_since.elapsed() >= m_repeatMs)
        offer();
}

OrtolanSimulator::~OrtolanSimulator()
{
    stop();
}

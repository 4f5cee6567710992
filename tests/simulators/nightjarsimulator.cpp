/*
 * Answers a host's three-byte commands as a coin acceptor that reports running counters instead of
 * single coins. The handler cuts frames out of the received bytes, changes the state and passes
 * each answer to the base class for sending. Test calls insert coins or change settings under the
 * m_state lock, and the host learns of a coin when it next reads the counters.
 */
#include "nightjarsimulator.h"

NightjarSimulator::NightjarSimulator(QObject* parent)
    : AcceptorSimulator(parent)
{
}

// The length byte counts the code as well as the data: six counters give 0x55, 7, 0xA8 and the six
// bytes.
QByteArray NightjarSimulator::reply(quint8 code, const QByteArray& data)
{
    return QByteArray(1, char(0x55)) + char(data.size() + 1) + char(code) + data;
}

double NightjarSimulator::valueOf(int index)
{
    switch (index) {
    case 0: return 10;
    case 1: return 5;
    case 2: return 2;
    case 3: return 1;
    case 4: return 0.5;
    case 5: return 0.1;
    default: return 0;
    }
}

void NightjarSimulator::setIdentity(const QByteArray& text)
{
    QMutexLocker lock(&m_state);
    m_identity = text;
}

void NightjarSimulator::setVersion(quint8 version)
{
    QMutexLocker lock(&m_state);
    m_version = version;
}

void NightjarSimulator::insertCoin(int index)
{
    QMutexLocker lock(&m_state);
    if (!m_enabled) {
        recordReturned(valueOf(index));
        return;
    }
    // Each counter is one byte and wraps from 255 to 0. The index must be 0 to 5 here, although
    // valueOf() accepts others.
    m_counters[index] = char(quint8(m_counters.at(index)) + 1);
    recordStacked(valueOf(index));
}

void NightjarSimulator::dropReplyTo(quint8 command)
{
    QMutexLocker lock(&m_state);
    m_dropReplyTo = command;
}

void NightjarSimulator::powerUp()
{
    QMutexLocker lock(&m_state);
    m_counters.fill('\0');
}

bool NightjarSimulator::enabled() const
{
    QMutexLocker lock(&m_state);
    return m_enabled;
}

QByteArray NightjarSimulator::counters() const
{
    QMutexLocker lock(&m_state);
    return m_counters;
}

void NightjarSimulator::handle(QByteArray& pending)
{
    forever {
        const int sync = pending.indexOf(char(0x55));
        if (sync < 0) {
            // Without a sync byte nothing here can begin a frame. A sync byte with fewer than two
            // bytes behind it stays in pending for the next call.
            pending.clear();
            return;
        }
        pending.remove(0, sync);
        if (pending.size() < 3)
            return;
        const QByteArray f = pending.left(3);
        pending.remove(0, 3);
        recordHostFrame(f);
        const quint8 command = quint8(f.at(2));
        switch (command) {
        case 0xA2:
            m_counters.fill('\0');
            AcceptorSimulator::reply(reply(command, QByteArray()));
            break;
        // The closing zero byte is part of the data, so the nine characters of NIGHTJAR1 give a
        // length byte of 11.
        case 0xA3: AcceptorSimulator::reply(reply(command, m_identity + '\0')); break;
        case 0xA4: AcceptorSimulator::reply(reply(command, QByteArray(1, char(m_version)))); break;
        case 0xA7:
            m_enabled = true;
            m_counters.fill('\0');
            // The command has taken effect by now, so only its answer is lost. Going back to -1,
            // which no command byte equals, lets a repeated enable be answered.
            if (m_dropReplyTo == command)
                m_dropReplyTo = -1;
            else
                AcceptorSimulator::reply(reply(command, QByteArray()));
            break;
        case 0xA8: AcceptorSimulator::reply(reply(command, m_counters)); break;
        case 0xA9:
            m_enabled = false;
            AcceptorSimulator::reply(reply(command, QByteArray()));
            break;
        default: AcceptorSimulator::reply(reply(12, QByteArray())); break;
        }
    }
}

NightjarSimulator::~NightjarSimulator()
{
    stop();
}

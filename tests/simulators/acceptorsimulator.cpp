/*
 * A thread reads the master side of a pseudo-terminal, gathers the host's bytes in a pending
 * buffer and passes them to the subclass's handle(), which answers through reply(), replyOnce() or
 * writeRaw(). The first two draw a fault from nextFault() on the way, and all three end in send().
 * The test's thread queues faults and copies logs under m_state, which run() holds around handle()
 * and idle(), so the record functions take no lock themselves. A hang-up is flagged by moment()
 * and carried out by run().
 */
#include "acceptorsimulator.h"

AcceptorSimulator::AcceptorSimulator(QObject* parent)
    : QThread(parent)
    , m_portName(m_pty.slavePath())
{
    m_clock.start();
}

// The derived part is already destroyed here and handle() is pure virtual, so a subclass has to
// call stop() in its own destructor. Calling it again here does no harm, as wait() returns at once
// for a finished thread.
AcceptorSimulator::~AcceptorSimulator()
{
    stop();
}

void AcceptorSimulator::stop()
{
    m_stop = true;
    wait();
}

void AcceptorSimulator::injectFault(Fault fault, int count)
{
    QMutexLocker lock(&m_state);
    for (int i = 0; i < count; ++i)
        m_queued.append(fault);
}

void AcceptorSimulator::setRandomFaults(int percent, const QList<Fault>& kinds, quint32 seed)
{
    QMutexLocker lock(&m_state);
    m_randomPercent = percent;
    m_randomKinds = kinds;
    // The same generator also picks the corrupted byte, its bit and the noise, so one seed repeats
    // a whole run as long as the replies come in the same order.
    m_random.seed(seed);
}

void AcceptorSimulator::setLateMs(int ms)
{
    QMutexLocker lock(&m_state);
    m_lateMs = ms;
}

void AcceptorSimulator::setSilent(bool silent)
{
    m_silent = silent;
}

void AcceptorSimulator::hangUpAt(const QString& moment)
{
    QMutexLocker lock(&m_state);
    m_hangUpAt = moment;
}

QList<QByteArray> AcceptorSimulator::hostFrames() const
{
    QMutexLocker lock(&m_state);
    return m_hostFrames;
}

int AcceptorSimulator::hostFrameCount() const
{
    QMutexLocker lock(&m_state);
    return m_hostFrames.size();
}

QList<double> AcceptorSimulator::stackedLog() const
{
    QMutexLocker lock(&m_state);
    return m_stacked;
}

QList<double> AcceptorSimulator::returnedLog() const
{
    QMutexLocker lock(&m_state);
    return m_returned;
}

int AcceptorSimulator::rejectedCount() const
{
    QMutexLocker lock(&m_state);
    return m_rejected;
}

QStringList AcceptorSimulator::moments() const
{
    QMutexLocker lock(&m_state);
    return m_moments;
}

int AcceptorSimulator::faultCount() const
{
    QMutexLocker lock(&m_state);
    return m_faults;
}

void AcceptorSimulator::recordHostFrame(const QByteArray& frame)
{
    m_hostFrames.append(frame);
    m_hostFrameTimes.append(nowUs());
}

QList<qint64> AcceptorSimulator::hostFrameTimesUs() const
{
    QMutexLocker lock(&m_state);
    return m_hostFrameTimes;
}

void AcceptorSimulator::recordStacked(double value)
{
    m_stacked.append(value);
    moment(QStringLiteral("stacked"));
}

void AcceptorSimulator::recordReturned(double value)
{
    m_returned.append(value);
    moment(QStringLiteral("returned"));
}

void AcceptorSimulator::recordRejected()
{
    ++m_rejected;
    moment(QStringLiteral("rejected"));
}

void AcceptorSimulator::moment(const QString& name)
{
    m_moments.append(name);
    if (name == m_hangUpAt)
        m_hangUpDue = true; // the simulator's thread, the master's only reader, closes it
}

// Injected faults go first, one per reply; the random ones apply only once the queue is empty. A
// draw of 0 to 99 is compared with the percentage, so 100 hits every time. When *any is false the
// returned Drop means nothing.
AcceptorSimulator::Fault AcceptorSimulator::nextFault(bool* any)
{
    *any = true;
    if (!m_queued.isEmpty())
        return m_queued.takeFirst();
    if (m_randomPercent > 0 && !m_randomKinds.isEmpty()
        && int(m_random() % 100) < m_randomPercent)
        return m_randomKinds.at(int(m_random() % quint32(m_randomKinds.size())));
    *any = false;
    return Drop;
}

bool AcceptorSimulator::reply(const QByteArray& bytes)
{
    // Leaving before nextFault() keeps injected faults queued through silence.
    if (m_hangUpDue || bytes.isEmpty())
        return false;
    if (m_silent)
        return false;
    bool any = false;
    Fault fault = nextFault(&any);
    if (any && !framesChecked() && (fault == Corrupt || fault == Noise))
        any = false; // nothing could tell such a reply from a good one
    if (!any) {
        send(bytes);
        return true;
    }
    ++m_faults;
    switch (fault) {
    case Drop:
        return false;
    case Corrupt: {
        QByteArray bad = bytes;
        // The first two bytes are spared when there are more: a 5-byte reply gets one bit flipped
        // in byte 2, 3 or 4.
        const int at = bad.size() > 2 ? 2 + int(m_random() % quint32(bad.size() - 2)) : 0;
        bad[at] = char(bad.at(at) ^ (1 << (m_random() % 8)));
        send(bad);
        return false;
    }
    case Noise: {
        QByteArray noise;
        for (int i = 0, n = 1 + int(m_random() % 3); i < n; ++i)
            noise.append(char(m_random() % 256));
        send(noise + bytes);
        return false; // a strict reader drops the lot
    }
    case Short:
        send(bytes.left(qMax(1, bytes.size() / 2)));
        return false;
    case Duplicate:
        send(bytes + bytes);
        return true;
    case Late:
        // m_state stays held during this sleep, so the test's calls that lock it wait as well.
        QThread::msleep(ulong(m_lateMs));
        send(bytes);
        return false;
    }
    return false;
}

void AcceptorSimulator::replyOnce(const QByteArray& bytes)
{
    if (m_hangUpDue || m_silent || bytes.isEmpty())
        return;
    bool any = false;
    // Drop, Corrupt, Noise and Short are used up here too, but are not counted in m_faults.
    const Fault fault = nextFault(&any);
    if (any && fault == Duplicate) {
        ++m_faults;
        send(bytes + bytes);
        return;
    }
    if (any && fault == Late) {
        ++m_faults;
        QThread::msleep(ulong(m_lateMs));
    }
    send(bytes);
}

void AcceptorSimulator::writeRaw(const QByteArray& bytes)
{
    if (!m_hangUpDue && !m_silent)
        send(bytes);
}

void AcceptorSimulator::send(const QByteArray& bytes)
{
    if (m_pacing)
        lineTime(bytes.size());
    m_pty.write(bytes);
}

void AcceptorSimulator::lineTime(int bytes)
{
    // Ten bit times per byte at 9600 baud, as a real line carries them.
    QThread::usleep((unsigned long)(bytes * 10 * 1000000LL / 9600));
}

void AcceptorSimulator::run()
{
    QByteArray pending;
    qint64 lastByteUs = 0;
    while (!m_stop) {
        if (m_hangUpDue && !m_hungUp) {
            m_pty.hangUp();
            m_hungUp = true;
        }
        if (m_hungUp) {
            QThread::msleep(10);
            continue;
        }
        const QByteArray piece = m_pty.read(3);
        // The host's bytes take their line time to come in, too.
        if (m_pacing && !piece.isEmpty())
            lineTime(piece.size());
        // Locked only after the read and the pacing, so the test's thread is not held up by them.
        QMutexLocker lock(&m_state);
        if (!piece.isEmpty()) {
            pending += piece;
            lastByteUs = nowUs();
            handle(pending);
        } else if (!pending.isEmpty() && frameGapMs() > 0 && nowUs() - lastByteUs > frameGapMs() * 1000LL) {
            pending.clear();
        }
        if (!m_hangUpDue)
            idle();
    }
}

#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <random>

// The common part of the cash-in acceptor simulators: a device on the master
// side of a pseudo-terminal, in a thread of its own, with a log of what the
// host sent and of the money the device took in, and the faults a test can
// put on the device's replies.
//
// The device keeps a passing state until a reply that reached the host
// intact has shown it, as the real devices repeat a state until it is polled.
class AcceptorSimulator : public QThread
{
    Q_OBJECT

public:
    enum Fault {
        Drop,      // no reply
        Corrupt,   // one byte changed (only where frames carry a check)
        Noise,     // stray bytes before the reply (only where frames carry a check)
        Short,     // the reply cut in half
        Duplicate, // the reply twice
        Late       // the reply after the host stopped waiting
    };

    explicit AcceptorSimulator(QObject* parent = nullptr);
    ~AcceptorSimulator() override;

    bool isValid() const { return m_pty.isValid() || m_hungUp; }
    QString portName() const { return m_portName; }
    void stop();

    // The next count replies suffer the fault.
    void injectFault(Fault fault, int count = 1);
    // From now on each reply suffers one of the faults with this chance.
    void setRandomFaults(int percent, const QList<Fault>& kinds, quint32 seed);
    void setLateMs(int ms);
    // Replies go out, and the host's bytes come in, paced at 9600 baud
    // (benchmarks).
    void setPacing(bool on) { m_pacing = on; }
    // No replies at all while set.
    void setSilent(bool silent);
    // The device vanishes when it reaches the named moment (each simulator
    // names its moments; "escrow" and "stacking" at least).
    void hangUpAt(const QString& moment);
    bool hungUp() const { return m_hungUp; }

    QList<QByteArray> hostFrames() const;
    int hostFrameCount() const;
    // When each of them arrived, in microseconds since the simulator was made.
    QList<qint64> hostFrameTimesUs() const;
    // Money the device took in or gave back, in order.
    QList<double> stackedLog() const;
    QList<double> returnedLog() const;
    int rejectedCount() const;
    QStringList moments() const;
    // Replies that went out with a fault.
    int faultCount() const;

protected:
    // In the simulator's thread, with m_state held: consume the requests at
    // the start of the pending input and answer them through reply().
    virtual void handle(QByteArray& pending) = 0;
    // Called every few milliseconds, with m_state held, for devices that
    // send of their own accord.
    virtual void idle() {}
    // Whether the protocol's frames carry a check that catches a changed byte.
    virtual bool framesChecked() const { return false; }
    // A real unit drops a frame whose bytes stop coming for this long (0:
    // the simulator keeps waiting for the rest). Another protocol's probe
    // that looks like the start of a long frame must not swallow the next
    // host's frames.
    virtual int frameGapMs() const { return 0; }

    // Sends a reply, with the fault due; true when the host got it intact.
    bool reply(const QByteArray& bytes);
    // A reply the protocol never repeats: of the faults due, only a
    // duplicate or a delay applies, the others leave it intact.
    void replyOnce(const QByteArray& bytes);
    // Bytes that no fault touches (a bus echo).
    void writeRaw(const QByteArray& bytes);
    void recordHostFrame(const QByteArray& frame);
    void recordStacked(double value);
    void recordReturned(double value);
    void recordRejected();
    // Notes a moment of the device; hangs up when the test asked for it.
    void moment(const QString& name);
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }

    // Guards the state of the simulator, shared with the test's thread.
    mutable QRecursiveMutex m_state;

private:
    void run() override;
    Fault nextFault(bool* any);
    void send(const QByteArray& bytes);
    static void lineTime(int bytes);

    PtyPair m_pty;
    QString m_portName;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hungUp{false};
    std::atomic<bool> m_hangUpDue{false};
    std::atomic<bool> m_silent{false};
    std::atomic<bool> m_pacing{false};
    QList<Fault> m_queued;
    int m_randomPercent = 0;
    QList<Fault> m_randomKinds;
    std::mt19937 m_random;
    int m_lateMs = 400;
    int m_faults = 0;
    QString m_hangUpAt;
    QList<QByteArray> m_hostFrames;
    QList<qint64> m_hostFrameTimes;
    QElapsedTimer m_clock;
    QList<double> m_stacked;
    QList<double> m_returned;
    int m_rejected = 0;
    QStringList m_moments;
};

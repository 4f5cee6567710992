#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <termios.h>

// A pseudo-terminal pair: the code under test opens slavePath() as a real
// serial port (through QSerialPort); the test plays the device on the
// master side. The slave starts in raw mode, and the fixture keeps its own
// slave descriptor open so the master never sees a hang-up between opens.
//
// QSerialPort opens a port exclusively (TIOCEXCL). A real port's last close
// drops that flag; the fixture's own descriptor means the code under test's
// close is never the last, and a pseudo-terminal keeps the flag while its
// master lives anyway. So the fixture counts the other opens of the slave
// and, in read(), clears the flag once the last of them has closed: a
// program killed while it held the port does not lock out an account
// without root, for which the flag counts.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }

    // The device vanishes: both ends the fixture holds are closed, so the
    // code under test sees the hang-up of an unplugged adapter. Afterwards
    // the pair is invalid, read() returns nothing and write() fails. Call it
    // from the thread that reads the master side (or with none reading).
    void hangUp();

    // Sends bytes to the code under test.
    bool write(const QByteArray& data);
    // What the code under test wrote: waits up to ms until count bytes are
    // there (count 0: returns at the first bytes), and returns at most count.
    QByteArray read(int ms, int count = 0);
    // Everything the code under test wrote until it has been quiet for quietMs.
    QByteArray readUntilQuiet(int quietMs, int maxMs = 5000);

    // Removes a serial-port lock file left for this pseudo-terminal's name
    // (done on construction, where the pair is known to be free).
    static void clearStaleLock(const QString& slavePath);

    // The line settings the code under test gave the port.
    struct termios lineSettings() const;
    int baudRate() const;

private:
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Reads the opens and closes of the slave seen since the last call and
    // clears the exclusive flag when no other descriptor is left.
    void releaseWhenClosed();

    std::atomic<int> m_master{-1};
    int m_slave = -1;
    QString m_slavePath;
    QMutex m_watchLock;
    int m_watch = -1;      // inotify on the slave's node
    int m_otherOpens = 0;
};

// A device simulator on the master side of a PtyPair, in a thread of its
// own: every byte the code under test writes is added to a buffer, and the
// handler decides what to answer. The handler gets the unanswered input,
// removes what it has consumed and returns the reply (empty: no reply yet).
class PtyResponder : public QThread
{
    Q_OBJECT

public:
    using Handler = std::function<QByteArray(QByteArray& pending)>;

    explicit PtyResponder(PtyPair* pty, QObject* parent = nullptr);
    ~PtyResponder() override;

    void setHandler(Handler handler);
    // A scripted answer: when the pending input starts with request, it is
    // consumed and reply is sent; unknown input is dropped byte by byte.
    void addReply(const QByteArray& request, const QByteArray& reply);
    // Replies go out in pieces of this many bytes with this pause between
    // them (0: in one piece), to exercise partial reads.
    void setChunking(int bytes, int pauseMs);
    // Pause before each reply.
    void setReplyDelay(int ms);

    void stop();
    // Everything received so far.
    QByteArray received() const;
    // Waits until at least count bytes have been received.
    bool waitForReceived(int count, int ms);

protected:
    void run() override;

private:
    QByteArray scripted(QByteArray& pending);
    void send(const QByteArray& reply);

    PtyPair* m_pty;
    mutable QMutex m_mutex;
    QWaitCondition m_receivedMore;
    Handler m_handler;
    QList<QPair<QByteArray, QByteArray>> m_replies;
    QByteArray m_received;
    int m_chunk = 0;
    int m_chunkPauseMs = 0;
    int m_delayMs = 0;
    std::atomic<bool> m_stop{false};
};

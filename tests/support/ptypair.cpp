/*
 * Plays a serial device on the master end of a pseudo-terminal for code that opens the slave end
 * by path. PtyPair::read() collects what that code wrote and also follows the opens and closes of
 * the slave; the responder thread loops on it, keeps unanswered input in a buffer, lets the
 * handler or the scripted replies consume it, and writes the answers back. The responder's
 * settings and its log of received bytes are shared under m_mutex, the watch state under
 * m_watchLock. The pair must outlive its responder, which holds a plain pointer to it.
 */
#include "ptypair.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    struct termios raw;
    ::memset(&raw, 0, sizeof raw);
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B9600);
    ::cfsetospeed(&raw, B9600);
    char name[128] = {0};
    int master = -1;
    // On failure m_master keeps its initial -1, so isValid() is false.
    if (::openpty(&master, &m_slave, name, &raw, nullptr) != 0) {
        m_slave = -1;
        return;
    }
    // Non-blocking, so that read() and write() get back to their deadline checks; the waiting is
    // done in poll().
    m_master = master;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
    clearStaleLock(m_slavePath);
    // Watched after the fixture's own open: every open seen is another's.
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without a watch the pair still carries data, but releaseWhenClosed() returns at once and
    // leaves the exclusive flag alone.
    if (m_watch >= 0 && ::inotify_add_watch(m_watch, name, IN_OPEN | IN_CLOSE) < 0) {
        ::close(m_watch);
        m_watch = -1;
    }
}

void PtyPair::clearStaleLock(const QString& slavePath)
{
    // QSerialPort locks a port with a file named after it in the first lock
    // folder it can write to. The kernel has just handed this pseudo-terminal
    // out, so no process holds it: a lock of that name is left from an earlier
    // pair of the same number. QSerialPort takes such a lock as valid for 30 s
    // when its pid has been reused by a process of the same name or is a
    // zombie (kill tests leave those), and refuses the open in the meantime.
    if (!slavePath.startsWith(QLatin1String("/dev/")))
        return;
    // "/dev/pts/5" gives "LCK..pts_5".
    const QString lock = QStringLiteral("LCK..") + slavePath.mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"}) {
        const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + lock;
        QFile::remove(path);
        // QLockFile guards the removal of a stale lock with a second lock of this name.
        QFile::remove(path + QStringLiteral(".rmlock"));
    }
}

PtyPair::~PtyPair()
{
    hangUp();
}

void PtyPair::hangUp()
{
    // The exchange takes the descriptor out in one step, so the destructor closes nothing twice
    // after an explicit hangUp().
    const int master = m_master.exchange(-1);
    if (master >= 0)
        ::close(master);
    QMutexLocker lock(&m_watchLock);
    if (m_watch >= 0) {
        ::close(m_watch);
        m_watch = -1;
    }
    if (m_slave >= 0) {
        ::close(m_slave);
        m_slave = -1;
    }
}

void PtyPair::releaseWhenClosed()
{
    QMutexLocker lock(&m_watchLock);
    if (m_watch < 0)
        return;
    bool closed = false;
    // Aligned because the events are read in place through a cast.
    alignas(struct inotify_event) char buffer[4096];
    forever {
        const ssize_t n = ::read(m_watch, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN)
                ++m_otherOpens;
            if (event->mask & IN_CLOSE) {
                --m_otherOpens;
                closed = true;
            }
            // The count is lost: a port left unguarded beats one locked for good.
            if (event->mask & IN_Q_OVERFLOW) {
                m_otherOpens = 0;
                closed = true;
            }
            // Records vary in length: the header is followed by len bytes of name.
            at += ssize_t(sizeof(struct inotify_event) + event->len);
        }
    }
    // Decided on the whole batch: a close followed by a new open keeps the
    // flag the new holder has set.
    if (closed && m_otherOpens <= 0 && m_slave >= 0) {
        // After an overflow has reset the count, closes of earlier opens take it below zero; from
        // zero the next open counts as one again.
        m_otherOpens = 0;
        ::ioctl(m_slave, TIOCNXCL);
    }
}

// A full terminal buffer is waited out in 10 ms polls, for about 5 s in all. False can also mean
// that a part of the data has gone out.
bool PtyPair::write(const QByteArray& data)
{
    qint64 done = 0;
    QElapsedTimer timer;
    timer.start();
    while (done < data.size() && timer.elapsed() < 5000) {
        if (m_master < 0)
            return false;
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            struct pollfd p = {m_master, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }
    return done == data.size();
}

// Each pass reads, handles opens and closes, and only then checks the deadline, so even ms 0 gets
// one try. With a count only the missing bytes are asked for (count 10 with 6 in hand asks for 4);
// the surplus stays in the terminal for the next call.
QByteArray PtyPair::read(int ms, int count)
{
    QByteArray out;
    QDeadlineTimer deadline(ms);
    forever {
        if (m_master < 0)
            return out;
        char buffer[4096];
        const int want = count > 0 ? qMin<int>(sizeof buffer, count - out.size()) : int(sizeof buffer);
        const ssize_t n = ::read(m_master, buffer, size_t(want));
        if (n > 0)
            out.append(buffer, int(n));
        releaseWhenClosed();
        if (count > 0 ? out.size() >= count : !out.isEmpty())
            return out;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return out;
        struct pollfd p[2] = {{m_master, POLLIN, 0}, {m_watch, POLLIN, 0}};
        ::poll(p, m_watch >= 0 ? 2 : 1, int(qMin<qint64>(left, 50)));
    }
}

// Silence ends the wait only after the first bytes; before them it goes on until maxMs. That limit
// is checked between reads, so the last one may overrun it by up to quietMs.
QByteArray PtyPair::readUntilQuiet(int quietMs, int maxMs)
{
    QByteArray out;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < maxMs) {
        const QByteArray piece = read(quietMs);
        if (piece.isEmpty() && !out.isEmpty())
            break;
        out += piece;
    }
    return out;
}

// The settings belong to the terminal, not to a descriptor, so the fixture's own slave descriptor
// shows what another one has set. After hangUp() they stay all zero.
struct termios PtyPair::lineSettings() const
{
    struct termios t;
    ::memset(&t, 0, sizeof t);
    ::tcgetattr(m_slave, &t);
    return t;
}

// Returns 0 for a speed outside this list.
int PtyPair::baudRate() const
{
    const struct termios t = lineSettings();
    switch (::cfgetospeed(&t)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

PtyResponder::PtyResponder(PtyPair* pty, QObject* parent)
    : QThread(parent)
    , m_pty(pty)
{
}

// The thread must have ended before the members it uses are destroyed.
PtyResponder::~PtyResponder()
{
    stop();
}

// A handler takes precedence over the scripted replies; a change applies from the next piece
// received.
void PtyResponder::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

void PtyResponder::addReply(const QByteArray& request, const QByteArray& reply)
{
    QMutexLocker lock(&m_mutex);
    m_replies.append(qMakePair(request, reply));
}

void PtyResponder::setChunking(int bytes, int pauseMs)
{
    QMutexLocker lock(&m_mutex);
    m_chunk = bytes;
    m_chunkPauseMs = pauseMs;
}

void PtyResponder::setReplyDelay(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_delayMs = ms;
}

// Returns once the current pass of run() is over, including the delays of a reply being sent.
void PtyResponder::stop()
{
    m_stop = true;
    wait();
}

QByteArray PtyResponder::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

// The count is a total since the start, not since the call.
bool PtyResponder::waitForReceived(int count, int ms)
{
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_mutex);
    while (m_received.size() < count && !deadline.hasExpired())
        m_receivedMore.wait(&m_mutex, deadline);
    return m_received.size() >= count;
}

// Called with m_mutex held. The first matching rule in order of adding wins: with "A" added before
// "AB", the input "AB" is answered as "A". With only "AB" known, "xAB" loses its "x" and then
// matches, while a lone "A" is kept.
QByteArray PtyResponder::scripted(QByteArray& pending)
{
    while (!pending.isEmpty()) {
        bool partial = false;
        for (const auto& rule : qAsConst(m_replies)) {
            if (pending.startsWith(rule.first)) {
                pending.remove(0, rule.first.size());
                return rule.second;
            }
            if (rule.first.startsWith(pending))
                partial = true;
        }
        if (partial)
            return QByteArray(); // the rest of a request is still coming
        pending.remove(0, 1);
    }
    return QByteArray();
}

void PtyResponder::send(const QByteArray& reply)
{
    // Copied out so that the mutex is free during the sleeps and writes below.
    int chunk, pause, delay;
    {
        QMutexLocker lock(&m_mutex);
        chunk = m_chunk;
        pause = m_chunkPauseMs;
        delay = m_delayMs;
    }
    if (delay > 0)
        QThread::msleep(ulong(delay));
    if (chunk <= 0) {
        m_pty->write(reply);
        return;
    }
    // Ten bytes in chunks of 4 go out as 4, 4 and 2, with a pause before the second and the third.
    for (int i = 0; i < reply.size(); i += chunk) {
        if (i > 0 && pause > 0)
            QThread::msleep(ulong(pause));
        m_pty->write(reply.mid(i, chunk));
    }
}

void PtyResponder::run()
{
    QByteArray pending;
    while (!m_stop) {
        if (!m_pty->isValid()) {
            QThread::msleep(20); // hung up: nothing will come
            continue;
        }
        // The short wait lets the loop notice m_stop soon.
        const QByteArray piece = m_pty->read(20);
        if (piece.isEmpty())
            continue;
        // The handler runs from a copy without the mutex, so it may itself call received() or the
        // setters.
        Handler handler;
        {
            QMutexLocker lock(&m_mutex);
            m_received += piece;
            // Waiters wake before the answer is sent.
            m_receivedMore.wakeAll();
            handler = m_handler;
        }
        pending += piece;
        // One piece may hold several requests, so answering goes on until a reply is empty. A
        // handler that returns a reply without consuming input would keep this loop going for
        // good.
        forever {
            QByteArray reply;
            if (handler) {
                reply = handler(pending);
            } else {
                QMutexLocker lock(&m_mutex);
                reply = scripted(pending);
            }
            if (reply.isEmpty())
                break;
            send(reply);
        }
    }
}

#include "escpossimulator.h"

namespace {

// Length of the query that pending starts with, 0 when it starts with none,
// -1 when it may be the beginning of one still arriving.
int queryLength(EscPosSimulator::Dialect dialect, const QByteArray& pending)
{
    if (dialect == EscPosSimulator::StarDialect)
        return pending.at(0) == '\x04' ? 1 : 0;
    const char first = pending.at(0);
    int length = 0;
    if (first == '\x10' || first == '\x1d')
        length = 3; // DLE EOT n, GS I n
    else if (first == '\x1c')
        length = 2; // FS v
    else
        return 0;
    if (pending.size() < 2)
        return -1;
    const char second = pending.at(1);
    if ((first == '\x10' && second != '\x04') || (first == '\x1d' && second != '\x49')
        || (first == '\x1c' && second != '\x76'))
        return 0;
    return pending.size() < length ? -1 : length;
}

} // namespace

EscPosSimulator::EscPosSimulator(Dialect dialect)
    : m_dialect(dialect)
    , m_responder(new PtyResponder(&m_pty))
{
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

EscPosSimulator::~EscPosSimulator()
{
    m_responder->stop();
}

void EscPosSimulator::setReply(const QByteArray& query, const QByteArray& reply)
{
    QMutexLocker lock(&m_mutex);
    m_replies.insert(query, reply);
}

void EscPosSimulator::setSilentFor(const QByteArray& query, int count)
{
    QMutexLocker lock(&m_mutex);
    m_silent.insert(query, count);
}

void EscPosSimulator::setReplyDelay(int ms)
{
    m_responder->setReplyDelay(ms);
}

void EscPosSimulator::inject(const QByteArray& bytes)
{
    m_pty.write(bytes);
}

void EscPosSimulator::silenceAll()
{
    QMutexLocker lock(&m_mutex);
    m_replies.clear();
}

void EscPosSimulator::hangUpAfter(int count)
{
    QMutexLocker lock(&m_mutex);
    m_hangUpAfter = count;
}

bool EscPosSimulator::hasHungUp() const
{
    QMutexLocker lock(&m_mutex);
    return m_hungUp;
}

int EscPosSimulator::queryCount(const QByteArray& query) const
{
    QMutexLocker lock(&m_mutex);
    return m_counts.value(query);
}

QByteArray EscPosSimulator::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_responder->received().mid(m_clearedAt);
}

bool EscPosSimulator::waitForReceived(int count, int ms)
{
    int base;
    {
        QMutexLocker lock(&m_mutex);
        base = m_clearedAt;
    }
    return m_responder->waitForReceived(base + count, ms);
}

void EscPosSimulator::clearReceived()
{
    QMutexLocker lock(&m_mutex);
    m_clearedAt = m_responder->received().size();
}

QByteArray EscPosSimulator::handle(QByteArray& pending)
{
    {
        // The responder thread reads the master side, so it hangs up too.
        QMutexLocker lock(&m_mutex);
        if (m_hungUp)
            return QByteArray();
        if (m_hangUpAfter >= 0 && m_responder->received().size() >= m_hangUpAfter) {
            m_hungUp = true;
            m_pty.hangUp();
            pending.clear();
            return QByteArray();
        }
    }
    while (!pending.isEmpty()) {
        const int length = queryLength(m_dialect, pending);
        if (length < 0)
            return QByteArray(); // the rest of a query is still on its way
        if (length == 0) {
            pending.remove(0, 1); // print data
            continue;
        }
        const QByteArray query = pending.left(length);
        pending.remove(0, length);
        QMutexLocker lock(&m_mutex);
        ++m_counts[query];
        int& silent = m_silent[query];
        if (silent > 0) {
            --silent;
            continue;
        }
        const QByteArray reply = m_replies.value(query);
        if (!reply.isEmpty())
            return reply;
    }
    return QByteArray();
}

/*
 * Plays a receipt printer on a pseudo-terminal. The responder's thread passes incoming bytes to
 * handle(), which drops print data and answers status queries with the replies a test has set. The
 * bytes received are kept whole, and layOut() turns them into printed lines, both for tests to
 * inspect and to tell when the roll has run out. Positions such as m_clearedAt and m_paperFrom are
 * offsets into that whole stream; m_mutex guards them and the other settings, which the test and
 * the responder thread share.
 */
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

// How many bytes follow ESC x or GS x in the commands the printer plug-ins
// send; -1 for GS k and GS V, whose length depends on their first byte.
int argumentCount(char prefix, char command)
{
    if (prefix == '\x1b') {
        switch (command) {
        case '@': case 'm': case 'i': case '2': return 0;
        case 'p': return 3;
        case 'c': return 2;
        default: return 1;
        }
    }
    switch (command) {
    case 'L': return 2;
    case 'k': case 'V': return -1;
    default: return 1;
    }
}

// A TM-T88's status bytes once its roll has ended: off line (DLE EOT 1),
// stopped by the paper end (2), no error (3), both paper sensors (4).
QByteArray paperOutReply(const QByteArray& query, const QByteArray& ready)
{
    if (query == QByteArray("\x10\x04\x01", 3)) return QByteArray("\x1a", 1);
    if (query == QByteArray("\x10\x04\x02", 3)) return QByteArray("\x32", 1);
    if (query == QByteArray("\x10\x04\x03", 3)) return QByteArray("\x12", 1);
    if (query == QByteArray("\x10\x04\x04", 3)) return QByteArray("\x7e", 1);
    return ready;
}

} // namespace

QList<EscPosSimulator::PaperLine> EscPosSimulator::paperLines() const
{
    // received() locks m_mutex itself, so it has to run before the lock below.
    QList<PaperLine> lines = layOut(received());
    QMutexLocker lock(&m_mutex);
    if (m_paperLines >= 0 && m_clearedAt <= m_paperFrom) {
        // Lines printed between the last clear and the moment the roll was limited stay, plus
        // those the roll had left: 3 before and a limit of 5 keep the first 8.
        const int keep = layOut(m_responder->received().mid(m_clearedAt, m_paperFrom - m_clearedAt)).size()
                         + m_paperLines;
        while (lines.size() > keep)
            lines.removeLast();
    }
    return lines;
}

// Font and width carry over from line to line until a command changes them. Only a line feed ends
// a line; text left open at the end counts as one more.
QList<EscPosSimulator::PaperLine> EscPosSimulator::layOut(const QByteArray& data)
{
    QList<PaperLine> lines;
    PaperLine line;
    bool fontB = false;
    int factor = 1;
    // Reads 0 past the end, so a command cut off by the end of the data does no harm.
    auto at = [&](int i) { return i < data.size() ? data.at(i) : '\0'; };
    for (int i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c == '\x1b' || c == '\x1d') {
            const char command = at(i + 1);
            int skip = argumentCount(c, command);
            const char n = at(i + 2);
            if (c == '\x1b' && command == '@') {
                fontB = false;
                factor = 1;
            } else if (c == '\x1b' && command == 'M') {
                // The lowest bit serves both forms of the argument, 1 and the character '1'.
                fontB = n & 1;
            } else if (c == '\x1b' && command == '!') {
                fontB = n & 1;
                factor = (n & 0x20) ? 2 : 1;
            } else if (c == '\x1d' && command == '!') {
                // Bits 4 to 6 hold the width less one: 0x11 means double width, 24 dots for a font
                // A character.
                factor = ((n >> 4) & 7) + 1;
            } else if (c == '\x1d' && command == 'V') {
                // From 65 on, the cut mode is followed by a feed amount.
                skip = uchar(n) >= 65 ? 2 : 1;
            } else if (c == '\x1d' && command == 'k') {
                // Types up to 6 end their data with a NUL, and the skip lands on it; the others
                // give a length byte after the type. With no NUL the rest of the data belongs to
                // the bar code.
                if (uchar(n) <= 6) {
                    const int end = data.indexOf('\0', i + 3);
                    skip = (end < 0 ? data.size() : end) - (i + 1);
                } else {
                    skip = 2 + uchar(at(i + 3));
                }
            }
            // Covers the command byte and its arguments; the loop's own step covers the prefix.
            i += 1 + skip;
        } else if (c == '\x10' || c == '\x1c') {
            i += c == '\x10' ? 2 : 1; // DLE EOT n, FS v
        } else if (c == '\n') {
            lines << line;
            line = PaperLine();
        } else if (uchar(c) >= 0x20 || c == '\t') {
            line.text += c;
            line.dots += (fontB ? 9 : 12) * factor;
        }
    }
    if (!line.text.isEmpty())
        lines << line;
    return lines;
}

EscPosSimulator::EscPosSimulator(Dialect dialect)
    : m_dialect(dialect)
    , m_responder(new PtyResponder(&m_pty))
{
    // Set before the thread starts, so no bytes arrive without a handler.
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

EscPosSimulator::~EscPosSimulator()
{
    // The handler uses this object, so the thread has to end before the members go.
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

void EscPosSimulator::runOutOfPaperAfter(int count)
{
    QMutexLocker lock(&m_mutex);
    m_paperLines = count;
    // Lines count from here, so what was printed earlier uses up none of the new limit.
    m_paperFrom = m_responder->received().size();
}

void EscPosSimulator::loadPaper()
{
    QMutexLocker lock(&m_mutex);
    m_paperLines = -1;
}

bool EscPosSimulator::isOutOfPaper() const
{
    QMutexLocker lock(&m_mutex);
    return outOfPaper();
}

// Expects m_mutex to be held, as handle() does; isOutOfPaper() is the locking form.
bool EscPosSimulator::outOfPaper() const
{
    if (m_paperLines < 0)
        return false;
    // Lines fed since the roll was put in; the last one may still be open.
    const QList<PaperLine> fed = layOut(m_responder->received().mid(m_paperFrom));
    // With a limit of 5 the paper still counts as present after five full lines and is out once a
    // sixth begins.
    return fed.size() > m_paperLines;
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
    // Waits without the lock, which handle() needs while bytes come in. The count starts at the
    // last clear: cleared at 120, a count of 10 waits for 130 bytes in all.
    return m_responder->waitForReceived(base + count, ms);
}

void EscPosSimulator::clearReceived()
{
    QMutexLocker lock(&m_mutex);
    // Moves the mark and keeps the bytes, because the paper and hang-up counts rely on the full
    // stream.
    m_clearedAt = m_responder->received().size();
}

QByteArray EscPosSimulator::handle(QByteArray& pending)
{
    {
        // The responder thread reads the master side, so it hangs up too.
        QMutexLocker lock(&m_mutex);
        if (m_hungUp)
            return QByteArray();
        // Compares with all bytes since the start, whatever was cleared, and comes before any
        // query is answered.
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
        // A query that is then ignored counts too, so a test can see the host's retries.
        ++m_counts[query];
        int& silent = m_silent[query];
        if (silent > 0) {
            --silent;
            continue;
        }
        // Looked up per query, since the roll may run out between two of them. An empty reply
        // means silence and the loop goes on; otherwise one reply is returned and later bytes stay
        // in pending.
        const QByteArray reply = outOfPaper() ? paperOutReply(query, m_replies.value(query)) : m_replies.value(query);
        if (!reply.isEmpty())
            return reply;
    }
    return QByteArray();
}

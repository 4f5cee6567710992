/*
 * Answers a host over a pseudo-terminal as a scanner would. The responder hands the bytes it has
 * read to handle, which splits them into probes and frames, records them and returns the reply,
 * taken from a raw answer if one is set and otherwise built from the configuration. Settings and
 * recorded requests are shared under m_mutex, so a test can change or read them while the
 * responder runs.
 */
#include "heronsimulator.h"

#include <QElapsedTimer>
#include <QThread>

HeronSimulator::HeronSimulator()
{
    m_responder.reset(new PtyResponder(&m_pty));
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

HeronSimulator::~HeronSimulator()
{
    // The mutex, settings and request list are declared after m_responder and so destroyed before
    // it; the handler must have stopped by then.
    m_responder->stop();
}

void HeronSimulator::setConfig(const Config& config)
{
    QMutexLocker lock(&m_mutex);
    m_config = config;
}

void HeronSimulator::setRawAnswer(const QByteArray& command, const QByteArray& answer)
{
    QMutexLocker lock(&m_mutex);
    m_raw.insert(command, answer);
}

void HeronSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

void HeronSimulator::setAfterProbe(const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    m_afterProbe = bytes;
}

bool HeronSimulator::send(const QByteArray& bytes)
{
    return m_pty.write(bytes);
}

QByteArray HeronSimulator::answerFrame(const QByteArray& data)
{
    // The length counts the 00 byte before the data too: for "F001" it is 5, giving 02 00 00 05 00
    // 46 30 30 31.
    const int length = data.size() + 1;
    QByteArray f;
    f.append(char(0x02)).append(char(0x00)).append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    f.append(char(0x00)).append(data);
    // The check starts at FF and leaves out the leading 02; for "F001" it comes to 8D.
    quint8 check = 0xFF;
    for (int i = 1; i < f.size(); ++i)
        check ^= quint8(f.at(i));
    return f.append(char(check));
}

QList<QByteArray> HeronSimulator::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int HeronSimulator::probes() const
{
    return requests().count(QByteArray("?"));
}

void HeronSimulator::clear()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

bool HeronSimulator::waitForRequests(int count, int ms) const
{
    QElapsedTimer t;
    t.start();
    // The lock is taken afresh on each pass, so the handler can add requests between two looks.
    while (requests().size() < count) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Reads m_config without locking: the caller holds m_mutex. An unknown command gives an empty
// array, which adds nothing to the reply.
QByteArray HeronSimulator::configuredAnswer(const QByteArray& command) const
{
    const Config& c = m_config;
    QByteArray data;
    if (command == "H030") {
        // The size goes out as two decimal digits: "HS7" becomes 00 00 and then "03HS7".
        data = QByteArray(2, '\0') + QByteArray::number(c.deviceId.size()).rightJustified(2, '0') + c.deviceId;
    } else if (command == "F00") {
        data = QByteArray("F00") + (c.pack ? '1' : '0');
    } else if (command == "7") {
        data.append(char(0x01)).append(char(c.prefix.size())).append(c.prefix);
        data.append(char(0x01)).append(char(c.suffix.size())).append(c.suffix);
    } else if (command == "@") {
        data.append(char(0x01)).append(char(c.terminator.size())).append(c.terminator);
    } else if (command == "9") {
        data = QByteArray::number(c.aim);
    } else if (command == "833") {
        data.append(char(c.codeId ? 0x01 : 0x00)).append("833");
    } else {
        return QByteArray();
    }
    return answerFrame(data);
}

QByteArray HeronSimulator::handle(QByteArray& pending)
{
    QMutexLocker lock(&m_mutex);
    QByteArray reply;
    while (!pending.isEmpty()) {
        if (pending.at(0) == '?') {
            pending.remove(0, 1);
            m_requests << QByteArray("?");
            if (!m_silent) {
                reply += '!';
                reply += m_afterProbe;
                // Sent once; while the scanner is silent the bytes are kept for a later probe.
                m_afterProbe.clear();
            }
            continue;
        }
        if (quint8(pending.at(0)) != 0x7E) {
            pending.remove(0, 1);
            continue;
        }
        // An unfinished frame stays in pending until more bytes arrive.
        if (pending.size() < 4)
            break;
        const int length = (quint8(pending.at(2)) << 8) | quint8(pending.at(3));
        const int total = 4 + length + 1;
        if (pending.size() < total)
            break;
        const QByteArray frame = pending.left(total);
        pending.remove(0, total);
        m_requests << frame;
        // Skips the four header bytes and the 00 byte that the length includes: with length 5 the
        // command is the four bytes from index 5.
        const QByteArray command = frame.mid(5, length - 1);
        if (m_silent)
            continue;
        // An empty raw answer still counts as present, so it silences this command instead of
        // falling back to the configuration.
        reply += m_raw.contains(command) ? m_raw.value(command) : configuredAnswer(command);
    }
    return reply;
}

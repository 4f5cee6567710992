/*
 * Plays a ccTalk coin acceptor: handle() cuts checked request frames out of the incoming bytes and
 * request() answers each one. Coins and errors queue in m_feed until idle() moves them into the
 * five-event buffer, judging each coin by the inhibit mask of that moment. Header 229 reads the
 * buffer out, and once that reply has gone out intact m_unseen drops to 0, which makes room for
 * more of the queue.
 */
#include "cctalksimulator.h"

CcTalkSimulator::CcTalkSimulator(const QByteArray& maker, QObject* parent)
    : AcceptorSimulator(parent)
    , m_maker(maker)
{
    m_ids = {{1, "RU010A"}, {2, "RU050A"}, {3, "RU100A"}, {4, "RU200A"}, {5, "RU500A"}, {6, "RU1K0A"}};
}

// The value that brings the whole frame's byte sum to 0 modulo 256: 02 00 01 E5 adds up to 0xE8,
// so 0x18 follows. The outer mask turns 0x100 into 0 when the sum is already a multiple of 256.
quint8 CcTalkSimulator::checksum(const QByteArray& bytes)
{
    int total = 0;
    for (const char c : bytes)
        total += quint8(c);
    return quint8((0x100 - (total & 0xFF)) & 0xFF);
}

QByteArray CcTalkSimulator::frame(quint8 destination, quint8 source, quint8 header, const QByteArray& data)
{
    QByteArray f = QByteArray(1, char(destination)) + char(data.size()) + char(source) + char(header) + data;
    return f + char(checksum(f));
}

void CcTalkSimulator::setCoinIds(const QMap<int, QByteArray>& ids)
{
    QMutexLocker lock(&m_state);
    m_ids = ids;
}

void CcTalkSimulator::setRevision(const QByteArray& revision)
{
    QMutexLocker lock(&m_state);
    m_revision = revision;
}

void CcTalkSimulator::setCategory(const QByteArray& category)
{
    QMutexLocker lock(&m_state);
    m_category = category;
}

void CcTalkSimulator::setEcho(bool echo)
{
    QMutexLocker lock(&m_state);
    m_echo = echo;
}

// The three characters after the country code are hundredths, so "RU050A" gives 0.5; toInt() could
// not read "1K0", hence its own case. An unset position or an id under five characters is worth 0.
double CcTalkSimulator::valueAt(int position) const
{
    QMutexLocker lock(&m_state);
    const QByteArray id = m_ids.value(position);
    if (id.size() < 5)
        return 0;
    const QByteArray v = id.mid(2, 3);
    if (v == "1K0")
        return 10;
    return v.toInt() / 100.0;
}

void CcTalkSimulator::insertCoin(int position)
{
    QMutexLocker lock(&m_state);
    m_feed.append(position);
}

void CcTalkSimulator::insertError(int code)
{
    QMutexLocker lock(&m_state);
    m_feed.append(-code);
}

void CcTalkSimulator::setCounter(quint8 counter)
{
    QMutexLocker lock(&m_state);
    m_counter = counter;
}

quint16 CcTalkSimulator::inhibitMask() const
{
    QMutexLocker lock(&m_state);
    return m_mask;
}

int CcTalkSimulator::coinsWaiting() const
{
    QMutexLocker lock(&m_state);
    return m_feed.size() + m_unseen;
}

void CcTalkSimulator::addEvent(quint8 a, quint8 b)
{
    // 255 is followed by 1, so counting never brings back the 0 that a reset leaves.
    m_counter = m_counter == 255 ? 1 : quint8(m_counter + 1);
    m_events.prepend(qMakePair(a, b));
    while (m_events.size() > 5)
        m_events.removeLast();
    ++m_unseen;
}

void CcTalkSimulator::idle()
{
    while (!m_feed.isEmpty() && m_unseen < 5) {
        const int next = m_feed.takeFirst();
        // Errors are queued negated: code 5 waits as -5 and becomes event (0, 5).
        if (next <= 0) {
            addEvent(0, quint8(-next));
        } else if (m_mask & (1 << (next - 1))) {
            addEvent(quint8(next), 0);
            recordStacked(valueAt(next));
        } else {
            addEvent(0, 2);
            recordReturned(valueAt(next));
        }
    }
}

void CcTalkSimulator::handle(QByteArray& pending)
{
    forever {
        const int start = pending.indexOf(char(2));
        if (start < 0) {
            pending.clear();
            return;
        }
        pending.remove(0, start);
        if (pending.size() < 2)
            return;
        const int length = quint8(pending.at(1)) + 5;
        if (pending.size() < length)
            return;
        const QByteArray f = pending.left(length);
        if (quint8(f.at(2)) != 1 || checksum(f.left(length - 1)) != quint8(f.at(length - 1))) {
            // Only one byte goes: a 2 inside other data may have posed as the address, and the
            // real frame can begin among the bytes after it.
            pending.remove(0, 1);
            continue;
        }
        pending.remove(0, length);
        recordHostFrame(f);
        request(quint8(f.at(3)), f.mid(4, length - 5), f);
    }
}

void CcTalkSimulator::request(quint8 header, const QByteArray& data, const QByteArray& raw)
{
    QByteArray answer;
    bool nak = false;
    switch (header) {
    case 1:
        // m_feed is kept, so coins still queued meet a zero mask and are returned as inhibited.
        m_counter = 0;
        m_events.clear();
        m_unseen = 0;
        m_mask = 0;
        break;
    case 184: {
        const int position = data.isEmpty() ? 0 : quint8(data.at(0));
        if (m_ids.contains(position))
            answer = m_ids.value(position);
        else
            nak = true;
        break;
    }
    case 229:
        answer += char(m_counter);
        for (int i = 0; i < 5; ++i) {
            // value() gives (0, 0) past the end, which keeps the answer at 11 bytes however few
            // events there are.
            const QPair<quint8, quint8> e = m_events.value(i);
            answer += char(e.first);
            answer += char(e.second);
        }
        break;
    case 231:
        // Low byte first, bit 0 for position 1: data 05 00 opens positions 1 and 3.
        if (data.size() >= 2)
            m_mask = quint16(quint8(data.at(0)) | (quint8(data.at(1)) << 8));
        break;
    case 241: answer = m_revision; break;
    case 242: answer = QByteArray::fromHex("123456"); break;
    case 245: answer = m_category; break;
    case 246: answer = m_maker; break;
    default: nak = true; break;
    }
    if (m_echo)
        writeRaw(raw); // the bus gives the request back before any answer
    const bool intact = reply(frame(1, 2, nak ? 5 : 0, answer));
    if (header == 229 && intact)
        m_unseen = 0;
}

CcTalkSimulator::~CcTalkSimulator()
{
    stop();
}

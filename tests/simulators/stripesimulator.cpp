/*
 * Plays a device that the host polls with ENQ and then sends STX frames to. handle() answers the
 * poll, checks and logs a frame, splits off the password and returns ACK together with the reply
 * frame. execute() chooses the reply body from a raw reply set by the test, the password error or
 * a built-in answer. Settings, counters and logs are shared with the test under m_mutex.
 */
#include "stripesimulator.h"

#include <QTextCodec>

namespace {

const char kStx = 0x02;
const char kEnq = 0x05;
const char kAck = 0x06;
const char kNak = 0x15;

char xorAll(const QByteArray& bytes)
{
    char x = 0;
    for (char c : bytes)
        x = char(x ^ c);
    return x;
}

// The length counts code and body, and the check byte covers the length but not STX. Code 0x10
// with body 0x00 becomes 02 02 10 00 12. One length byte limits code and body to 255 bytes
// together.
QByteArray framed(const QByteArray& codeAndBody)
{
    QByteArray f(1, char(codeAndBody.size()));
    f += codeAndBody;
    f += xorAll(f);
    return QByteArray(1, kStx) + f;
}

} // namespace

StripeSimulator::StripeSimulator()
    : m_responder(new PtyResponder(&m_pty))
{
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

StripeSimulator::~StripeSimulator()
{
    // Stopped here because the handler uses members that are destroyed after this body.
    m_responder->stop();
}

void StripeSimulator::setPassword(const QByteArray& fourBytes)
{
    QMutexLocker lock(&m_mutex);
    m_password = fourBytes;
}

void StripeSimulator::setModel(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_model = name;
}

void StripeSimulator::setStatusByte(quint8 value)
{
    QMutexLocker lock(&m_mutex);
    m_status = value;
}

void StripeSimulator::setRawReply(quint8 code, const QByteArray& body)
{
    QMutexLocker lock(&m_mutex);
    m_raw.insert(code, body);
}

void StripeSimulator::setBusyFor(int enqCount)
{
    QMutexLocker lock(&m_mutex);
    m_busy = enqCount;
}

void StripeSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

void StripeSimulator::setFramesNaked(int count)
{
    QMutexLocker lock(&m_mutex);
    m_naks = count;
}

void StripeSimulator::setReplyCut(int bytes)
{
    QMutexLocker lock(&m_mutex);
    m_cut = bytes;
}

QList<QByteArray> StripeSimulator::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

QList<QByteArray> StripeSimulator::framesReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QList<QByteArray> StripeSimulator::passwordsSeen() const
{
    QMutexLocker lock(&m_mutex);
    return m_passwords;
}

int StripeSimulator::enqCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_enqs;
}

void StripeSimulator::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
    m_frames.clear();
    m_passwords.clear();
    m_enqs = 0;
}

QByteArray StripeSimulator::handle(QByteArray& pending)
{
    QMutexLocker lock(&m_mutex);
    while (!pending.isEmpty()) {
        // Silence comes before the logging, so a silent device counts no ENQ and records no frame.
        if (m_silent) {
            pending.clear();
            return QByteArray();
        }
        const char first = pending.at(0);
        if (first == kEnq) {
            pending.remove(0, 1);
            ++m_enqs;
            // After setBusyFor(2) two polls get ACK and the third gets NAK.
            if (m_busy > 0) {
                --m_busy;
                return QByteArray(1, kAck);
            }
            return QByteArray(1, kNak);
        }
        if (first != kStx) {
            pending.remove(0, 1); // the host's ACK of a reply, or noise
            continue;
        }
        if (pending.size() < 2)
            return QByteArray();
        const int length = quint8(pending.at(1));
        // STX, the length byte and the check byte are outside the count: a length of 5 means 8
        // bytes on the line. An incomplete frame stays in pending.
        if (pending.size() < length + 3)
            return QByteArray();
        const QByteArray frame = pending.left(length + 3);
        pending.remove(0, length + 3);
        // Refused frames are logged here too, while m_commands gets only those that reach
        // execute().
        m_frames.append(frame);
        if (xorAll(frame.mid(1, length + 1)) != frame.at(length + 2))
            return QByteArray(1, kNak);
        if (m_naks > 0) {
            --m_naks;
            return QByteArray(1, kNak);
        }
        const QByteArray code = frame.mid(2, 1);
        QByteArray data = frame.mid(3, length - 1);
        // All codes but 0xFC carry a four-byte password before their data. It is removed, so
        // commands() shows the code and the bare data.
        if (quint8(code.at(0)) != 0xFC) {
            m_passwords.append(data.left(4));
            data.remove(0, 4);
        }
        m_commands.append(code + data);
        QByteArray reply = framed(code + execute(code, data));
        // Only the reply frame is cut. With a cut of 0 the host still gets the ACK, and nothing
        // after it.
        if (m_cut >= 0)
            reply.truncate(m_cut);
        return QByteArray(1, kAck) + reply;
    }
    return QByteArray();
}

QByteArray StripeSimulator::execute(const QByteArray& code, const QByteArray& data)
{
    Q_UNUSED(data)
    const quint8 c = quint8(code.at(0));
    // A raw reply is looked up first and so goes out even when the password is wrong.
    if (m_raw.contains(c))
        return m_raw.value(c);
    // handle() has just appended this frame's password under the same lock, so last() exists and
    // belongs to this command.
    if (c != 0xFC && m_passwords.last() != m_password)
        return QByteArray(1, 0x4F); // wrong password
    switch (c) {
    case 0x10:
        // The status is the sixth of ten body bytes.
        return QByteArray::fromHex("00 1e 00 00 00") + char(m_status) + QByteArray::fromHex("00 00 00 00");
    case 0xFC:
        // The model name starts at the eighth body byte, one byte per character.
        return QByteArray::fromHex("00 00 01 00 02 00 00")
               + QTextCodec::codecForName("Windows-1251")->fromUnicode(m_model);
    default:
        return QByteArray(1, 0x00);
    }
}

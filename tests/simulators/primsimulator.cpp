/*
 * Plays a fiscal register that answers checksummed request frames. handle() cuts a frame from the
 * received bytes, checks and logs it, and reply() builds the answer from codes and fields set by
 * the test or from defaults. One call answers at most one frame and leaves later bytes in pending.
 * The test's setters and log readers share m_mutex with the handler.
 */
#include "primsimulator.h"

#include <QStringList>
#include <QTextCodec>

namespace {

const char kStx = 0x02;
const char kEtx = 0x03;
const char kFs = 0x1C;

// Four upper-case hex digits of the 16-bit byte sum, low byte first.
QByteArray sumDigits(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    // The sum is padded to four digits before the halves change places: 0x1A2B gives "2B1A" and
    // 0x2F gives "2F00".
    const QByteArray d = QByteArray::number(sum & 0xFFFF, 16).toUpper().rightJustified(4, '0');
    return QByteArray() + d.at(2) + d.at(3) + d.at(0) + d.at(1);
}

} // namespace

PrimSimulator::PrimSimulator()
    : m_responder(new PtyResponder(&m_pty))
{
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

PrimSimulator::~PrimSimulator()
{
    // The handler works on this object's members, so it has to end before they are destroyed.
    m_responder->stop();
}

void PrimSimulator::setPassword(const QByteArray& password)
{
    QMutexLocker lock(&m_mutex);
    m_password = password;
}

void PrimSimulator::setModel(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_model = name;
}

void PrimSimulator::setClock(const QByteArray& ddMMyy, const QByteArray& hhmm)
{
    QMutexLocker lock(&m_mutex);
    m_date = ddMMyy;
    m_time = hhmm;
}

void PrimSimulator::setCode(const QByteArray& command, const QByteArray& code)
{
    QMutexLocker lock(&m_mutex);
    m_codes.insert(command, code);
}

void PrimSimulator::setFields(const QByteArray& command, const QList<QByteArray>& fields)
{
    QMutexLocker lock(&m_mutex);
    m_fields.insert(command, fields);
}

void PrimSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

void PrimSimulator::setTrickle(int bytes, int pauseMs)
{
    m_responder->setChunking(bytes, pauseMs);
}

void PrimSimulator::setReplyCut(int bytes)
{
    QMutexLocker lock(&m_mutex);
    m_cut = bytes;
}

void PrimSimulator::hangUpOnCommand(const QByteArray& command)
{
    QMutexLocker lock(&m_mutex);
    m_hangUpOn = command;
}

bool PrimSimulator::hasHungUp() const
{
    QMutexLocker lock(&m_mutex);
    return m_hungUp;
}

QList<PrimSimulator::Frame> PrimSimulator::frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QStringList PrimSimulator::commands() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Frame& f : m_frames)
        out << QString::fromLatin1(f.command);
    return out;
}

int PrimSimulator::count(const QByteArray& command) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const Frame& f : m_frames)
        n += f.command == command ? 1 : 0;
    return n;
}

void PrimSimulator::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
}

QByteArray PrimSimulator::handle(QByteArray& pending)
{
    QMutexLocker lock(&m_mutex);
    while (!pending.isEmpty()) {
        if (m_hungUp) {
            pending.clear();
            return QByteArray();
        }
        if (pending.at(0) != kStx) {
            pending.remove(0, 1);
            continue;
        }
        // The search starts behind STX, four password bytes, the sequence, two command bytes and
        // one more byte. A sequence number of 3 would otherwise pass for ETX. Four checksum digits
        // follow ETX, hence etx + 5 bytes in all.
        const int etx = pending.indexOf(kEtx, 9);
        if (etx < 0 || pending.size() < etx + 5)
            return QByteArray();
        const QByteArray wire = pending.left(etx + 5);
        pending.remove(0, etx + 5);
        if (sumDigits(wire.left(etx + 1)) != wire.mid(etx + 1, 4))
            continue; // a damaged frame gets no answer
        Frame f;
        f.password = wire.mid(1, 4);
        f.sequence = quint8(wire.at(5));
        f.command = wire.mid(6, 2);
        QList<QByteArray> fields = wire.mid(9, etx - 9).split(kFs);
        // "A", FS, "B", FS splits into "A", "B" and an empty rest, which is dropped here. A
        // request without fields splits into one empty part and so ends as an empty list.
        fields.removeLast(); // every field ends with FS
        f.fields = fields;
        // Logged before the silent and password checks, so frames() and count() also show requests
        // that got no answer.
        m_frames.append(f);
        if (m_silent || f.password != m_password)
            continue;
        if (!m_hangUpOn.isEmpty() && f.command == m_hangUpOn) {
            // The flag is not cleared again: whatever arrives after the hang-up is thrown away at
            // the top of the loop.
            m_hungUp = true;
            m_pty.hangUp();
            pending.clear();
            return QByteArray();
        }
        QByteArray out = reply(f);
        // The cut comes after the checksum is added, so a shortened reply loses its end. A cut of
        // 0 sends nothing.
        if (m_cut >= 0)
            out.truncate(m_cut);
        return out;
    }
    return QByteArray();
}

QByteArray PrimSimulator::reply(const Frame& f)
{
    QList<QByteArray> fields = m_fields.value(f.command);
    // Asking for the key, not for an empty list, lets a test set no fields at all for "43" or "97"
    // and still replace the defaults.
    if (!m_fields.contains(f.command)) {
        if (f.command == "43")
            fields = {"0", "0", "0", "0", m_date, m_time};
        else if (f.command == "97")
            fields = {"0", "0", "0", "0", QTextCodec::codecForName("IBM 866")->fromUnicode(m_model)};
    }
    QByteArray out(1, kStx);
    out += char(f.sequence);
    out += m_codes.value(f.command, "00");
    out += kFs;
    // FS stands only between reply fields, unlike in requests, where it also follows the last one.
    for (int i = 0; i < fields.size(); ++i)
        out += (i ? QByteArray(1, kFs) : QByteArray()) + fields.at(i);
    out += kEtx;
    // The sum covers everything from STX to ETX, the same span that handle() checks in a request.
    return out + sumDigits(out);
}

/*
 * Plays a two-cassette note dispenser on a pseudo-terminal, with faults a test can script. The
 * thread in run collects host bytes in m_in and passes complete frames with a good check byte to
 * handle, which acknowledges the command, carries it out on the note counts, sends the reply and
 * waits in awaitHost for the host's ACK or NAK. Scripted or random faults spoil the
 * acknowledgement or the reply on the way. Counts, scripts and logs are shared with the test under
 * m_mutex, which is released while the thread sends, reads or sleeps.
 */
#include "lcdmsimulator.h"

#include <QElapsedTimer>
#include <QMutexLocker>

#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A host frame opens with EOT and a reply with SOH; both go on with the id, STX, the command code
// and data, ETX and a check byte.
const char kEot = 0x04;
const char kSoh = 0x01;
const char kStx = 0x02;
const char kEtx = 0x03;
const char kAck = 0x06;
const char kNak = 0x15;
const char kId = 0x50;
const char kStray = 0x7F;

QByteArray twoDigits(int n)
{
    // Out-of-range counts are clamped to keep the field two characters wide: 7 gives "07", 120
    // gives "99".
    n = qBound(0, n, 99);
    QByteArray out;
    out.append(char('0' + n / 10)).append(char('0' + n % 10));
    return out;
}

int digitsAt(const QByteArray& data, int i)
{
    // A missing or non-digit character counts as 0, so short data reads as a request for no notes.
    // In "0512" index 2 gives 12.
    auto d = [&](int k) {
        const char c = k < data.size() ? data.at(k) : '0';
        return (c >= '0' && c <= '9') ? c - '0' : 0;
    };
    return d(i) * 10 + d(i + 1);
}

QByteArray corrupted(QByteArray frame)
{
    // Index 4 is the byte after the command code. The check byte is left as it was, so it no
    // longer fits the frame.
    if (frame.size() > 4)
        frame[4] = char(frame.at(4) ^ 0x20);
    return frame;
}

std::mt19937& randomSource(quint32 seed, bool reseed)
{
    // One generator per thread: a seed set in one thread has no effect on the numbers drawn in
    // another.
    static thread_local std::mt19937 gen;
    if (reseed)
        gen.seed(seed);
    return gen;
}

} // namespace

LcdmSimulator::LcdmSimulator(char modelLetter, QObject* parent)
    : QThread(parent)
    , m_letter(modelLetter)
{
    m_portName = m_pty.slavePath();
}

LcdmSimulator::~LcdmSimulator()
{
    stop();
}

void LcdmSimulator::stop()
{
    // The loops look at this flag between reads, so wait can last as long as the read in progress.
    m_stop = true;
    wait();
}

quint8 LcdmSimulator::checkByte(const QByteArray& bytes)
{
    // A plain XOR of the bytes: a reply with the data "D0" (01 50 02 44 30 03) gets the check 24.
    quint8 check = 0;
    for (int i = 0; i < bytes.size(); ++i)
        check = quint8(check ^ quint8(bytes.at(i)));
    return check;
}

QByteArray LcdmSimulator::replyFrame(const QByteArray& data)
{
    QByteArray frame;
    frame.append(kSoh).append(kId).append(kStx).append(data).append(kEtx);
    frame.append(char(checkByte(frame)));
    return frame;
}

// Writes a dispense command through the slave side, as a host would, and closes the port without
// reading the answer. With 5 and 12 the command is "V0512".
bool LcdmSimulator::dispenseForAGoneHost(int upper, int lower)
{
    QByteArray frame;
    frame.append(kEot).append(kId).append(kStx).append('V').append(twoDigits(upper)).append(twoDigits(lower)).append(kEtx);
    frame.append(char(checkByte(frame)));
    // O_NOCTTY keeps the port from becoming the controlling terminal of the test process.
    const int fd = ::open(m_portName.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool sent = ::write(fd, frame.constData(), size_t(frame.size())) == frame.size();
    ::close(fd);
    return sent;
}

void LcdmSimulator::setNotes(int cassette, int count)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the count, it does not add to it.
    m_held[cassette] = count;
}

int LcdmSimulator::notes(int cassette) const
{
    QMutexLocker lock(&m_mutex);
    return m_held.value(cassette);
}

int LcdmSimulator::notesOut(int cassette) const
{
    QMutexLocker lock(&m_mutex);
    return m_out.value(cassette);
}

int LcdmSimulator::notesRejected() const
{
    QMutexLocker lock(&m_mutex);
    return m_reject;
}

int LcdmSimulator::packsPaid() const
{
    QMutexLocker lock(&m_mutex);
    return m_packs;
}

void LcdmSimulator::setStatus(char error, quint8 s1, quint8 s2)
{
    QMutexLocker lock(&m_mutex);
    m_statusError = error;
    m_s1 = s1;
    m_s2 = s2;
}

void LcdmSimulator::setPurgeError(char error)
{
    QMutexLocker lock(&m_mutex);
    m_purgeError = error;
}

void LcdmSimulator::setTestRejects(int count)
{
    QMutexLocker lock(&m_mutex);
    m_testRejects = count;
}

void LcdmSimulator::queuePack(int cassette, const Pack& pack)
{
    QMutexLocker lock(&m_mutex);
    // Packs are used in order, one for each dispense command that asks this cassette for notes.
    m_packsQueued[cassette].append(pack);
}

void LcdmSimulator::queueAckFault(AckFault fault, int count, const QByteArray& commands)
{
    QMutexLocker lock(&m_mutex);
    // One command list serves the whole queue: a later call also changes which commands the faults
    // already waiting apply to. An empty list means any command.
    m_ackFaultCommands = commands;
    for (int i = 0; i < count; ++i)
        m_ackFaults.append(fault);
}

void LcdmSimulator::queueReplyFault(ReplyFault fault, int count, const QByteArray& commands)
{
    QMutexLocker lock(&m_mutex);
    // As with the acknowledgement faults, the newest list governs the whole queue.
    m_replyFaultCommands = commands;
    for (int i = 0; i < count; ++i)
        m_replyFaults.append(fault);
}

void LcdmSimulator::setRandomFaults(int percent, quint32 seed)
{
    QMutexLocker lock(&m_mutex);
    m_randomPercent = percent;
    // The thread reads the seed once when it starts, so set it before start; the percentage is
    // looked at for each frame.
    m_seed = seed;
}

void LcdmSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

QList<QByteArray> LcdmSimulator::hostFrames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QByteArray LcdmSimulator::hostBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_hostBytes;
}

int LcdmSimulator::acksReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_acks;
}

int LcdmSimulator::naksReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_naks;
}

int LcdmSimulator::badFrames() const
{
    QMutexLocker lock(&m_mutex);
    return m_bad;
}

void LcdmSimulator::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
    m_hostBytes.clear();
    m_acks = m_naks = m_bad = 0;
}

// Ten bytes take 10 * 10 * 1000000 / 9600 = 10416 microseconds.
void LcdmSimulator::lineTime(int bytes)
{
    // Ten bit times per byte at 9600 baud.
    QThread::usleep((unsigned long)(bytes * 10 * 1000000LL / 9600));
}

void LcdmSimulator::send(const QByteArray& bytes)
{
    if (m_pacing)
        lineTime(bytes.size());
    m_pty.write(bytes);
}

void LcdmSimulator::run()
{
    {
        QMutexLocker lock(&m_mutex);
        // Seeding must happen in this thread, because the generator is thread-local and handle
        // draws from it here.
        randomSource(m_seed, true);
    }
    while (!m_stop && m_pty.isValid()) {
        const QByteArray data = m_pty.read(20);
        if (data.isEmpty())
            continue;
        // The host's bytes take their line time to come in, too.
        if (m_pacing)
            lineTime(data.size());
        {
            QMutexLocker lock(&m_mutex);
            m_hostBytes.append(data);
        }
        m_in.append(data);
        // One read may bring several frames or part of one; what is incomplete stays in m_in for
        // the next read.
        for (;;) {
            // Bytes outside a frame: late ACKs and NAKs of the host.
            while (!m_in.isEmpty() && m_in.at(0) != kEot) {
                QMutexLocker lock(&m_mutex);
                if (m_in.at(0) == kAck)
                    ++m_acks;
                else if (m_in.at(0) == kNak)
                    ++m_naks;
                m_in.remove(0, 1);
            }
            // m_in now starts with EOT. The search begins after the command code, and the byte
            // behind ETX, the check, must have arrived too.
            const int end = m_in.indexOf(kEtx, 4);
            if (end < 0 || end + 1 >= m_in.size())
                break;
            const QByteArray frame = m_in.left(end + 2);
            m_in.remove(0, end + 2);
            // ETX was found at index 4 or later, so the frame has at least six bytes and these
            // indexes exist.
            if (frame.at(1) != kId || frame.at(2) != kStx ||
                checkByte(frame.left(frame.size() - 1)) != quint8(frame.at(frame.size() - 1))) {
                {
                    QMutexLocker lock(&m_mutex);
                    ++m_bad;
                }
                // A bad frame is counted and refused, but it is not added to m_frames and does not
                // use up a queued fault.
                send(QByteArray(1, kNak));
                continue;
            }
            handle(frame);
            // A hang-up fault in handle closes the line, and the rest of m_in has no one to answer
            // to.
            if (!m_pty.isValid())
                return;
        }
    }
}

void LcdmSimulator::handle(const QByteArray& frame)
{
    const char code = frame.at(3);
    // Six bytes are not data: EOT, id, STX, code, ETX and check. The ten-byte frame of "V0512"
    // leaves "0512".
    const QByteArray data = frame.mid(4, frame.size() - 6);
    bool hasAckFault = false, hasReplyFault = false;
    AckFault ackFault = AckLost;
    ReplyFault replyFault = ReplyCorrupt;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before the silence test, so a silent device still logs what it was sent.
        m_frames.append(frame);
        if (m_silent)
            return;
        // The fault at the head is used up by the first matching command. One frame can take both
        // an acknowledgement fault and a reply fault.
        if (!m_ackFaults.isEmpty() && (m_ackFaultCommands.isEmpty() || m_ackFaultCommands.contains(code))) {
            ackFault = m_ackFaults.takeFirst();
            hasAckFault = true;
        }
        if (!m_replyFaults.isEmpty() && (m_replyFaultCommands.isEmpty() || m_replyFaultCommands.contains(code))) {
            replyFault = m_replyFaults.takeFirst();
            hasReplyFault = true;
        }
        // Random faults stay away from frames with a scripted one. Kinds 0 to 2 spoil the
        // acknowledgement, 3 to 6 pick from the four reply faults.
        if (!hasAckFault && !hasReplyFault && m_randomPercent > 0) {
            std::mt19937& gen = randomSource(0, false);
            if (int(gen() % 100) < m_randomPercent) {
                const int kind = int(gen() % 7);
                if (kind < 3) {
                    hasAckFault = true;
                    ackFault = kind == 0 ? AckNak : kind == 1 ? AckLost : AckUnknown;
                } else {
                    hasReplyFault = true;
                    const ReplyFault kinds[] = {ReplyCorrupt, ReplyTwice, ReplyTwiceNak, ReplyNoise};
                    replyFault = kinds[kind - 3];
                }
            }
        }
    }
    if (hasAckFault) {
        switch (ackFault) {
        // After a NAK or a dead line the command is not carried out and no notes move. The other
        // faults go on to pay although the host got no proper ACK in time.
        case AckNak: send(QByteArray(1, kNak)); return;
        case AckDead: return;
        case AckLost: break;
        case AckUnknown: send(QByteArray(1, kStray)); break;
        case AckLate: {
            // Late for sure once the host sends again: it gave up waiting.
            const QByteArray next = m_pty.read(m_lateMs, 1);
            if (!next.isEmpty()) {
                QMutexLocker lock(&m_mutex);
                m_hostBytes.append(next);
                // The byte taken while waiting may open the host's next frame, so it is handed
                // back to run through m_in.
                m_in.append(next);
            }
            send(QByteArray(1, kAck));
            break;
        }
        }
    } else {
        send(QByteArray(1, kAck));
    }
    // The paying time passes first, so a test sees the old counts until it is over.
    payTime(code, data);
    QByteArray reply;
    {
        QMutexLocker lock(&m_mutex);
        // carryOut works on the shared counts without locking, so it has to be called under
        // m_mutex.
        reply = replyFrame(carryOut(code, data));
    }
    m_paying = false;
    if (!hasReplyFault) {
        send(reply);
        awaitHost(reply, false);
        return;
    }
    switch (replyFault) {
    // The notes have been paid by now; just the report of it is missing.
    case ReplyLost: return;
    case ReplyHangUp:
        m_pty.hangUp();
        return;
    case ReplyCorrupt:
        send(corrupted(reply));
        // The good reply is passed on, so a NAK from the host brings an intact copy.
        // ReplyCorruptAlways passes the damaged one, and repeats are damaged as well.
        awaitHost(reply, false);
        return;
    case ReplyCorruptAlways:
        send(corrupted(reply));
        awaitHost(corrupted(reply), false);
        return;
    case ReplyTwice:
        send(reply + reply);
        awaitHost(reply, false);
        return;
    case ReplyTwiceNak:
        send(reply + QByteArray(1, kNak) + reply);
        awaitHost(reply, false);
        return;
    case ReplyNoise:
        send(QByteArray("\x00\x7f\x55", 3) + reply);
        awaitHost(reply, false);
        return;
    case ReplyShort: {
        // Keeps the code and two more characters, for example "E05", under a correct check byte,
        // so the length alone gives the fault away.
        const QByteArray cut = replyFrame(reply.mid(3, 3));
        send(cut);
        awaitHost(cut, false);
        return;
    }
    }
}

void LcdmSimulator::payTime(char code, const QByteArray& data)
{
    if (m_noteMs <= 0 || (code != 'E' && code != 'V'))
        return;
    int notes = 0;
    {
        // Time is counted for the notes asked for, up to what the cassette holds; a scripted pack
        // does not change it. Three notes at 100 ms each take 300 ms.
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < (code == 'E' ? 1 : 2); ++i)
            notes += qMin(digitsAt(data, 2 * i), m_held[i]);
    }
    m_paying = true;
    QElapsedTimer clock;
    clock.start();
    // Sleeps in short steps so that stop does not have to wait for a long payment.
    while (!m_stop && clock.elapsed() < qint64(notes) * m_noteMs)
        QThread::msleep(20);
}

void LcdmSimulator::awaitHost(const QByteArray& reply, bool)
{
    // Resends the reply after a NAK, at most five times; an ACK, a time-out or another byte ends
    // the wait.
    for (int copies = 0; copies < 5 && !m_stop;) {
        // Reads one byte at a time, so the rest of a following frame stays in the line for run.
        const QByteArray byte = m_pty.read(1500, 1);
        if (byte.isEmpty())
            return;
        if (m_pacing)
            lineTime(1);
        QMutexLocker lock(&m_mutex);
        m_hostBytes.append(byte);
        if (byte.at(0) == kAck) {
            ++m_acks;
            return;
        }
        if (byte.at(0) != kNak) {
            // The host has moved on to its next frame.
            m_in.append(byte);
            return;
        }
        ++m_naks;
        // send can sleep for the line time, and a test should be able to read the counters
        // meanwhile.
        lock.unlock();
        send(reply);
        ++copies;
    }
}

// Returns the data part of the reply, beginning with the command code; replyFrame adds the rest.
// The caller holds m_mutex.
QByteArray LcdmSimulator::carryOut(char code, const QByteArray& data)
{
    switch (code) {
    case 'G':
        return QByteArray("G") + m_letter + QByteArray("12") + '0' + QByteArray("\xab\xcd", 2);
    case 'F':
        return QByteArray("F0") + m_statusError + char(m_s1) + char(m_s2);
    case 'D':
        return QByteArray("D") + m_purgeError;
    case 'v':
    case 'w': {
        const int cassette = code == 'v' ? 0 : 1;
        // No more notes can be rejected than the cassette holds. m_testRejects is not used up, so
        // the next test rejects again.
        const int rejected = qMin(m_testRejects, m_held[cassette]);
        m_held[cassette] -= rejected;
        m_reject += rejected;
        return QByteArray(1, code) + "0000" + '0' + '0' + twoDigits(rejected);
    }
    case 'E':
    case 'V':
        return dispense(code == 'E' ? 1 : 2, data, code);
    default:
        // Unknown commands are acknowledged like the others and answered with their own code and
        // "7".
        return QByteArray(1, code) + "7";
    }
}

QByteArray LcdmSimulator::dispense(int cassettes, const QByteArray& data, char code)
{
    QList<int> taken, exited, rejected;
    char error = '0';
    bool asked = false;
    for (int i = 0; i < cassettes; ++i) {
        const int want = digitsAt(data, 2 * i);
        Pack pack;
        // A cassette asked for no notes leaves its scripted packs in the queue.
        const bool scripted = want > 0 && !m_packsQueued[i].isEmpty();
        if (scripted)
            pack = m_packsQueued[i].takeFirst();
        const int held = m_held[i];
        // A negative taken or exited count means it is worked out here. For 5 wanted of 10 held, a
        // pack with taken 5, rejected 1 and exited -1 gives 5 taken, 1 rejected and 4 out. With
        // exited 2 instead, two notes are neither out nor rejected, though the cassette still
        // loses five.
        int tk = pack.taken < 0 ? qMin(want, held) : qMin(pack.taken, held);
        int rj = qMin(pack.rejected, tk);
        int ex = pack.exited < 0 ? tk - rj : qMin(pack.exited, tk - rj);
        if (want == 0)
            tk = ex = rj = 0;
        asked = asked || want > 0;
        m_held[i] -= tk;
        m_out[i] += ex;
        m_reject += rj;
        taken << tk;
        exited << ex;
        rejected << rj;
        char e = pack.error;
        // A shortage is reported by itself just for unscripted packs; a scripted pack brings its
        // own error. Wanting 5 with 3 held gives '8' for the first cassette.
        if (!scripted && want > held)
            e = i == 0 ? '8' : '@';
        // The reply has room for one error, and the first cassette's wins.
        if (error == '0' && e != '0')
            error = e;
    }
    // Counts the command once, however many cassettes took part and even if no note came out.
    if (asked)
        ++m_packs;
    QByteArray out(1, code);
    // With 5 taken, 4 out, 1 rejected and no error the reply to 'E' is "E05040001".
    if (cassettes == 1)
        return out + twoDigits(taken[0]) + twoDigits(exited[0]) + error + '0' + twoDigits(rejected[0]);
    // For two cassettes the taken and exited counts go in pairs, cassette by cassette, while the
    // rejected counts follow together at the end.
    return out + twoDigits(taken[0]) + twoDigits(exited[0]) + twoDigits(taken[1]) + twoDigits(exited[1]) + error +
           "00" + twoDigits(rejected[0]) + twoDigits(rejected[1]);
}

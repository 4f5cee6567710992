/*
 * Plays the device's side of an exchange framed by STX and ETX with a XOR check byte. handle()
 * walks the phases: ENQ is answered with ACK, a command frame goes to takeFrame() and execute(),
 * the host's EOT brings our ENQ, its ACK brings the reply frame, and its last ACK brings our EOT.
 * The reply is made when the command is taken and kept in m_reply until it is fetched. Settings,
 * counters and logs are shared with the test under m_mutex, which handle() holds while it calls
 * the other two.
 */
#include "atolsimulator.h"

#include <QTextCodec>
#include <QThread>

namespace {

const char kStx = 0x02;
const char kEtx = 0x03;
const char kEot = 0x04;
const char kEnq = 0x05;
const char kAck = 0x06;
const char kDle = 0x10;
const char kNak = 0x15;

// Length of the complete frame at the start of data, -1 while incomplete.
int wireFrameLength(const QByteArray& data)
{
    int i = 1;
    while (i < data.size()) {
        if (data.at(i) == kDle) {
            i += 2;
        } else if (data.at(i) == kEtx) {
            return i + 1 < data.size() ? i + 2 : -1;
        } else {
            ++i;
        }
    }
    return -1;
}

// The body 10 03 goes out as 10 10 10 03, so a bare ETX can only be the end of the frame.
QByteArray escape(const QByteArray& body)
{
    QByteArray out;
    for (char c : body) {
        if (c == kDle)
            out += QByteArray(2, kDle);
        else if (c == kEtx)
            out += QByteArray(1, kDle) + kEtx;
        else
            out += c;
    }
    return out;
}

char xorOf(const QByteArray& bytes)
{
    char x = 0;
    for (char c : bytes)
        x = char(x ^ c);
    return x;
}

} // namespace

AtolSimulator::AtolSimulator()
    : m_responder(new PtyResponder(&m_pty))
{
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

AtolSimulator::~AtolSimulator()
{
    // Stopped first, since the handler works on this object's members.
    m_responder->stop();
}

void AtolSimulator::setModel(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_model = name;
}

void AtolSimulator::setPasswords(const QByteArray& access, const QByteArray& registerMode, const QByteArray& reportMode)
{
    QMutexLocker lock(&m_mutex);
    m_access = access;
    m_registerPassword = registerMode;
    m_reportPassword = reportMode;
}

void AtolSimulator::setVersion(const QByteArray& fourBytes)
{
    QMutexLocker lock(&m_mutex);
    m_version = fourBytes;
}

void AtolSimulator::setStateFlags(quint8 flags)
{
    QMutexLocker lock(&m_mutex);
    m_flags = flags;
}

void AtolSimulator::setPasswordDemands(int count)
{
    QMutexLocker lock(&m_mutex);
    m_passwordDemands = count;
}

void AtolSimulator::setClock(const QByteArray& sixPackedBytes)
{
    QMutexLocker lock(&m_mutex);
    m_clock = sixPackedBytes;
}

void AtolSimulator::setResult(quint8 code, quint8 result, int count)
{
    QMutexLocker lock(&m_mutex);
    // A new entry replaces what was left of an earlier one for the same code.
    m_results.insert(code, qMakePair(result, count));
}

void AtolSimulator::setModeResult(int mode, quint8 result, int count)
{
    QMutexLocker lock(&m_mutex);
    m_modeResults.insert(mode, qMakePair(result, count));
}

void AtolSimulator::setRawReply(quint8 code, const QByteArray& reply)
{
    QMutexLocker lock(&m_mutex);
    m_rawReplies.insert(code, reply);
}

void AtolSimulator::setReportPolls(int count)
{
    QMutexLocker lock(&m_mutex);
    // Taken over when a report starts or enters its second stage; a count already running is not
    // changed.
    m_reportPollsSetting = count;
}

void AtolSimulator::setEnqAnswer(EnqAnswer answer)
{
    QMutexLocker lock(&m_mutex);
    m_enqAnswer = answer;
}

void AtolSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

void AtolSimulator::setFramesNaked(int count)
{
    QMutexLocker lock(&m_mutex);
    m_naks = count;
}

void AtolSimulator::setAcksLost(int count)
{
    QMutexLocker lock(&m_mutex);
    m_lostAcks = count;
}

void AtolSimulator::setBadReplies(int count)
{
    QMutexLocker lock(&m_mutex);
    m_badReplies = count;
}

void AtolSimulator::setRepliesWithheld(bool withheld)
{
    QMutexLocker lock(&m_mutex);
    m_withheld = withheld;
}

void AtolSimulator::setReplyDelay(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_replyDelayMs = ms;
}

void AtolSimulator::hangUpOnCommand(quint8 code)
{
    QMutexLocker lock(&m_mutex);
    m_hangUpCode = code;
}

bool AtolSimulator::hasHungUp() const
{
    QMutexLocker lock(&m_mutex);
    return m_hungUp;
}

QList<QByteArray> AtolSimulator::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

QList<QByteArray> AtolSimulator::framesReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QList<QByteArray> AtolSimulator::passwordsSeen() const
{
    QMutexLocker lock(&m_mutex);
    return m_passwords;
}

int AtolSimulator::count(quint8 code) const
{
    QMutexLocker lock(&m_mutex);
    return m_counts.value(code);
}

int AtolSimulator::sales() const
{
    QMutexLocker lock(&m_mutex);
    return m_sales;
}

int AtolSimulator::xReports() const
{
    // Counts the commands received, whatever result they were given.
    return count(0x67);
}

int AtolSimulator::zReports() const
{
    return count(0x5A);
}

QByteArray AtolSimulator::printed() const
{
    QMutexLocker lock(&m_mutex);
    return m_printed;
}

QByteArray AtolSimulator::received() const
{
    return m_responder->received();
}

// m_sales, the mode and the pending forced results are kept; the report counts go, as they come
// from m_counts.
void AtolSimulator::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
    m_frames.clear();
    m_passwords.clear();
    m_counts.clear();
    m_printed.clear();
}

QByteArray AtolSimulator::frameOf(const QByteArray& reply, bool corrupt) const
{
    QByteArray body = escape(reply) + kEtx;
    // The check covers the escaped body and the ETX but not the STX. Changing it by a non-zero XOR
    // makes it wrong for certain.
    char check = xorOf(body);
    if (corrupt)
        check = char(check ^ 0x5A);
    return QByteArray(1, kStx) + body + check;
}

// Each call uses up one forced result, so a caller that needs the code twice has to keep the
// reply. With a count of 2 the third call gives the normal result again.
int AtolSimulator::resultFor(quint8 code, int normal)
{
    auto it = m_results.find(code);
    if (it == m_results.end() || it->second <= 0)
        return normal;
    --it->second;
    return it->first;
}

QByteArray AtolSimulator::handle(QByteArray& pending)
{
    int delay = 0;
    QByteArray out;
    {
        QMutexLocker lock(&m_mutex);
        if (m_hungUp) {
            pending.clear();
            return QByteArray();
        }
        // Stops at the first answer; bytes behind it stay in pending.
        while (!pending.isEmpty() && out.isEmpty()) {
            if (m_silent) {
                // Bytes received during silence are thrown away, so they are not answered when it
                // ends.
                pending.clear();
                break;
            }
            const char first = pending.at(0);
            // A frame is taken in any phase, even without an ENQ before it.
            if (first == kStx) {
                const int length = wireFrameLength(pending);
                if (length < 0)
                    return QByteArray(); // the rest is on its way
                const QByteArray frame = pending.left(length);
                pending.remove(0, length);
                out = takeFrame(frame);
                if (m_hungUp) {
                    pending.clear();
                    return QByteArray();
                }
                continue;
            }
            pending.remove(0, 1);
            switch (m_phase) {
            case Idle:
                if (first == kEnq) {
                    // The setting matters only in this phase; in the others an ENQ is answered
                    // with ACK.
                    if (m_enqAnswer == AckEnq)
                        out = QByteArray(1, kAck);
                    else if (m_enqAnswer == EnqEnq)
                        out = QByteArray(1, kEnq);
                }
                break;
            case TakenFrame:
                if (first == kEot) {
                    m_takenFrame.clear();
                    if (m_withheld) {
                        // The command has been executed, but the host never gets the ENQ that
                        // offers its reply.
                        m_phase = Idle;
                    } else {
                        m_phase = ReplyEnqSent;
                        // Only noted here and slept after the lock is released, so the test's
                        // calls are not blocked meanwhile.
                        delay = m_replyDelayMs;
                        out = QByteArray(1, kEnq);
                    }
                } else if (first == kEnq) {
                    // The host gave up on this command and starts another.
                    m_takenFrame.clear();
                    m_phase = Idle;
                    out = QByteArray(1, kAck);
                }
                break;
            case ReplyEnqSent:
                if (first == kAck) {
                    m_phase = ReplySent;
                    out = frameOf(m_reply, m_badReplies > 0);
                    if (m_badReplies > 0)
                        --m_badReplies;
                } else if (first == kEnq) {
                    m_phase = Idle;
                    out = QByteArray(1, kAck);
                }
                break;
            case ReplySent:
                if (first == kAck) {
                    m_phase = Idle;
                    out = QByteArray(1, kEot);
                } else if (first == kNak) {
                    // A NAK repeats the stored reply without executing the command again. With
                    // setBadReplies(2) the first sending and the first repeat are bad, and the
                    // second repeat is good.
                    out = frameOf(m_reply, m_badReplies > 0);
                    if (m_badReplies > 0)
                        --m_badReplies;
                } else if (first == kEnq) {
                    m_phase = Idle;
                    out = QByteArray(1, kAck);
                }
                break;
            }
        }
    }
    if (delay > 0 && !out.isEmpty())
        QThread::msleep(ulong(delay));
    return out;
}

QByteArray AtolSimulator::takeFrame(const QByteArray& frame)
{
    // Logged before any check, so refused and repeated frames appear here too, while m_commands
    // holds only those executed.
    m_frames.append(frame);
    // From the byte after STX through the ETX: for 02 45 03 46 this is 45 03, whose XOR is 46.
    const QByteArray checked = frame.mid(1, frame.size() - 2);
    if (xorOf(checked) != frame.at(frame.size() - 1))
        return QByteArray(1, kNak);
    if (m_naks > 0) {
        --m_naks;
        return QByteArray(1, kNak);
    }
    // Unstuff the body (between STX and ETX).
    QByteArray body;
    for (int i = 1; i < frame.size() - 2; ++i) {
        if (frame.at(i) == kDle)
            ++i;
        body.append(frame.at(i));
    }
    QByteArray password;
    // The access password is optional: without it the body is taken as it is and an empty password
    // is logged. The size test leaves at least the command code after the removal.
    if (body.size() > m_access.size() && body.startsWith(m_access)) {
        password = m_access;
        body.remove(0, m_access.size());
    }
    if (body.isEmpty())
        return QByteArray(1, kNak);
    // Checked before execute(), so the command that cuts the line is neither logged nor counted.
    if (m_hangUpCode >= 0 && quint8(body.at(0)) == quint8(m_hangUpCode)) {
        m_hungUp = true;
        m_pty.hangUp();
        return QByteArray();
    }
    // Acknowledged without a second execute(), otherwise a repeated sale would count twice. An ENQ
    // in between clears m_takenFrame, and the same bytes are then a new command.
    if (m_phase == TakenFrame && frame == m_takenFrame)
        return QByteArray(1, kAck); // our ACK was lost: the same command again
    m_passwords.append(password);
    m_reply = execute(body);
    m_takenFrame = frame;
    m_phase = TakenFrame;
    // Only the ACK is held back; the command has taken effect and its reply is ready.
    if (m_lostAcks > 0) {
        --m_lostAcks;
        return QByteArray();
    }
    return QByteArray(1, kAck);
}

QByteArray AtolSimulator::execute(const QByteArray& command)
{
    m_commands.append(command);
    const quint8 code = quint8(command.at(0));
    ++m_counts[code];
    // A raw reply replaces the whole answer: the command is logged and counted, but the mode,
    // sales, reports and printed text stay as they were.
    const QByteArray raw = m_rawReplies.value(code);
    if (!raw.isEmpty())
        return raw;
    auto result = [&](int normal) {
        return QByteArray(1, 0x55) + char(resultFor(code, normal)) + QByteArray(1, 0x00);
    };
    switch (code) {
    case 0x3F: {
        quint8 state = 0x01;
        // The first polls, as many as were demanded, show 0x14, and later ones 0x01.
        if (m_passwordDemands > 0) {
            --m_passwordDemands;
            state = 0x14;
        }
        return QByteArray(1, 0x44) + char(state) + char(0x00) + m_clock + QByteArray(4, 0x00);
    }
    case 0xA5: {
        QTextCodec* codec = QTextCodec::codecForName("IBM 866");
        // Six fixed bytes, then the four version bytes with a zero in their middle, so the model
        // name starts at offset 11 and ends with a zero byte.
        QByteArray r = QByteArray::fromHex("5500000000ff");
        r += m_version.left(2) + char(0x00) + m_version.mid(2, 2);
        return r + codec->fromUnicode(m_model) + char(0x00);
    }
    case 0x45: {
        quint8 mode = quint8(m_mode);
        // While polls are left, the report's mode hides m_mode. With a setting of 2, command 0x5A
        // gives 23, 23, 17, 17 and then m_mode, and 0x67 gives 22, 22 and then m_mode. A negative
        // setting never counts down, so the report does not end; zero skips it.
        if (m_reportPolls != 0) {
            mode = m_reportMode;
            if (m_reportPolls > 0 && --m_reportPolls == 0 && m_reportMode == 0x23) {
                m_reportMode = 0x17;
                m_reportPolls = m_reportPollsSetting;
            }
        }
        return QByteArray(1, 0x55) + char(mode) + char(m_flags);
    }
    case 0x48:
        m_mode = 0;
        return result(0x00);
    case 0x56: {
        const int mode = command.size() > 1 ? command.at(1) : 0;
        const QByteArray given = command.mid(2);
        const QByteArray wanted = mode == 1 ? m_registerPassword : m_reportPassword;
        // A wrong password is answered before the forced results are looked at, so it uses none of
        // them up.
        if (given != wanted)
            return QByteArray::fromHex("558c00");
        auto forced = m_modeResults.find(mode);
        if (forced != m_modeResults.end() && forced->second > 0) {
            // This reply returns before m_mode is touched, so the device stays in the mode it had.
            --forced->second;
            return QByteArray(1, 0x55) + char(forced->first) + QByteArray(1, 0x00);
        }
        // Kept in a variable because a second call to result() would use up another forced result;
        // the mode changes only on a zero code.
        const QByteArray r = result(0x00);
        if (r.at(1) == 0x00)
            m_mode = mode;
        return r;
    }
    case 0x52:
        // Only a zero second byte with a zero result counts as a sale; other forms are just
        // answered.
        if (command.size() > 1 && command.at(1) == 0x00) {
            const QByteArray r = result(0x00);
            if (r.at(1) == 0x00)
                ++m_sales;
            return r;
        }
        return result(0x00);
    case 0x67:
        m_reportMode = 0x22;
        m_reportPolls = m_reportPollsSetting;
        return result(0x00);
    case 0x5A:
        m_reportMode = 0x23;
        m_reportPolls = m_reportPollsSetting;
        return result(0x00);
    case 0x4C:
        // The bytes after the code are kept undecoded, one line per command.
        m_printed += command.mid(1) + '\n';
        return result(0x00);
    case 0x87:
        // The text starts after the code and eleven more bytes; a shorter command adds an empty
        // line.
        m_printed += command.mid(12) + '\n';
        return result(0x00);
    default:
        return result(0x00);
    }
}

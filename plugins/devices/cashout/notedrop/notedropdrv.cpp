/*
 * Talks to the banknote dispenser over a serial line and turns its replies into note counts, an
 * error number with text, and open flags for the cassettes and the reject tray. A cmd_ method goes
 * through execCommand() or straight to exchange(), which sends the frame, reads and checks the
 * reply and clears late answers off the line; the cmd_ method then decodes the data bytes by fixed
 * offsets. cmd_version() has to find the model first, as the other commands refuse to run without
 * one. m_mutex is held for one whole exchange, while m_errorLock covers the error, the flags and
 * the ROM text and is not held while the line is in use.
 */
#include "notedropdrv.h"

#include "notedroptimings.h"

#include <serialline/abstractserialline.h>
#include <utils/byteoperationsutillity.h>

#include <QCoreApplication>
#include <QMutexLocker>

using namespace NotedropTiming;

namespace {

// One device code and what the kiosk is told for it. Several codes share a number, and 0 means no
// error. The text is only marked for translation here; decodeError() translates it at lookup. A
// row with lcdm2000Only is ignored by setError() on other models.
struct ErrorRow {
    uchar code;
    int number;
    const char* text;
    bool lcdm2000Only;
};

// The 0x00 row stands for a reply that never came: the commands pass 0x00 to setError() themselves
// when execCommand() returns nothing. Each code appears once, so the order of the rows does not
// matter.
const ErrorRow kErrors[] = {
    {0x00, 10, QT_TRANSLATE_NOOP("NotedropDrv", "Empty reply for command"), false},
    {'0', 0, QT_TRANSLATE_NOOP("NotedropDrv", "Good"), false},
    {'1', 0, QT_TRANSLATE_NOOP("NotedropDrv", "Normal stop"), false},
    {'2', 2, QT_TRANSLATE_NOOP("NotedropDrv", "Pickup error"), false},
    {'3', 2, QT_TRANSLATE_NOOP("NotedropDrv", "JAM at CHK1,2 Sensor"), false},
    {'4', 2, QT_TRANSLATE_NOOP("NotedropDrv", "Overflow bill"), false},
    {'5', 2, QT_TRANSLATE_NOOP("NotedropDrv", "JAM at EXIT Sensor or EJT Sensor"), false},
    {'6', 2, QT_TRANSLATE_NOOP("NotedropDrv", "JAM at DIV Sensor"), false},
    {'7', 11, QT_TRANSLATE_NOOP("NotedropDrv", "Undefined command"), false},
    {'8', 7, QT_TRANSLATE_NOOP("NotedropDrv", "Upper Bill- End"), false},
    {':', 1, QT_TRANSLATE_NOOP("NotedropDrv", "Counting Error(between CHK3,4 Sensor and DIV Sensor)"), true},
    {';', 11, QT_TRANSLATE_NOOP("NotedropDrv", "Note request error"), false},
    {'<', 2, QT_TRANSLATE_NOOP("NotedropDrv", "Counting Error(between DIV Sensor and EJT Sensor)"), false},
    {'=', 2, QT_TRANSLATE_NOOP("NotedropDrv", "Counting Error(between EJT Sensor and EXIT Sensor)"), false},
    {'?', 3, QT_TRANSLATE_NOOP("NotedropDrv", "Reject Tray is not recognized"), false},
    {'@', 7, QT_TRANSLATE_NOOP("NotedropDrv", "Lower Bill-End"), true},
    {'A', 8, QT_TRANSLATE_NOOP("NotedropDrv", "Motor Stop"), false},
    {'B', 2, QT_TRANSLATE_NOOP("NotedropDrv", "JAM at Div Sensor"), false},
    {'C', 2, QT_TRANSLATE_NOOP("NotedropDrv", "Timeout (From DIV Sensor to EJT Sensor)"), false},
    {'D', 8, QT_TRANSLATE_NOOP("NotedropDrv", "Over Reject"), false},
    {'E', 5, QT_TRANSLATE_NOOP("NotedropDrv", "Upper Cassette is not recognized"), false},
    {'F', 5, QT_TRANSLATE_NOOP("NotedropDrv", "Lower Cassette is not recognized"), true},
    {'G', 11, QT_TRANSLATE_NOOP("NotedropDrv", "Dispensing timeout"), false},
    {'H', 2, QT_TRANSLATE_NOOP("NotedropDrv", "JAM at EJT Sensor"), true},
    {'I', 1, QT_TRANSLATE_NOOP("NotedropDrv", "Diverter solenoid or SOL Sensor error"), false},
    {'J', 1, QT_TRANSLATE_NOOP("NotedropDrv", "SOL Sensor error"), false},
    {'L', 2, QT_TRANSLATE_NOOP("NotedropDrv", "JAM at CHK3,4 Sensor"), true},
    {'N', 2, QT_TRANSLATE_NOOP("NotedropDrv", "Purge error(Jam at Div Sensor) "), false},
};

bool bit(uchar byte, int n)
{
    return ByteOperationsUtillity::testBit(char(byte), n, true);
}

// A byte past the end reads as 0, which decodeCount() treats as no digit and decodeError() as the
// empty reply. The index must not be negative.
uchar at(const QByteArray& data, int i)
{
    return i < data.size() ? uchar(data.at(i)) : 0;
}

} // namespace

// --- the wire ----------------------------------------------------------------

quint8 NotedropDrv::xorOf(const QByteArray& bytes)
{
    quint8 x = 0;
    for (char c : bytes)
        x ^= quint8(c);
    return x;
}

// The check byte covers everything from EOT to ETX, so it has to be computed after ETX is appended
// and before it is appended itself.
QByteArray NotedropDrv::buildFrame(char code, const QByteArray& data)
{
    QByteArray frame;
    frame.append(EOT).append(ID).append(STX).append(code).append(data).append(ETX);
    frame.append(char(xorOf(frame)));
    return frame;
}

// Strips three header bytes in front and ETX with the check byte behind. The result still starts
// with the command code, so offset 0 in the decoders is the code: a 10-byte status frame gives 5
// bytes, the code and four more.
QByteArray NotedropDrv::replyData(const QByteArray& frame)
{
    if (frame.size() < 5)
        return QByteArray();
    return frame.mid(3, frame.size() - 5);
}

// Cuts the buffer where a second copy of the same reply begins, for a buffer in which
// completeFrameLength() found no good frame. The first copy may be damaged; replyFault() judges
// what is left.
QByteArray NotedropDrv::cutRepeatedFrame(const QByteArray& buffer)
{
    if (buffer.size() <= 8)
        return buffer;
    const char code = buffer.at(3);
    for (int s = 4; s <= buffer.size() - 5; ++s) {
        if (buffer.at(s) != SOH || buffer.at(s + 1) != ID || buffer.at(s + 2) != STX || buffer.at(s + 3) != code)
            continue;
        // With a NAK between the copies, the bytes before the new SOH are ETX, check byte, NAK:
        // the first copy ends at s - 1. Without it they are ETX and check byte, and the copy ends
        // at s.
        if (buffer.at(s - 1) == NAK && buffer.at(s - 3) == ETX)
            return buffer.left(s - 1);
        if (buffer.at(s - 2) == ETX)
            return buffer.left(s);
    }
    return buffer;
}

bool NotedropDrv::bccGood(const QByteArray& frame)
{
    if (frame.size() < 2)
        return false;
    return xorOf(frame.left(frame.size() - 1)) == quint8(frame.at(frame.size() - 1));
}

// Returns the length of the frame at the start of the buffer, or 0 while it is incomplete or does
// not start with the header. The caller has to drop any noise before SOH first.
int NotedropDrv::completeFrameLength(const QByteArray& buffer, int minData)
{
    if (buffer.size() < 5 || buffer.at(0) != SOH || buffer.at(1) != ID || buffer.at(2) != STX)
        return 0;
    quint8 x = 0;
    for (int i = 0; i < buffer.size() - 1; ++i) {
        x ^= quint8(buffer.at(i));
        // A data byte may have the value of ETX, so an ETX counts as the end only from index 3 +
        // minData on and only when the XOR so far, ETX included, equals the next byte. The length
        // is then i + 2, for the check byte and the zero-based index.
        if (i >= 3 + minData && buffer.at(i) == ETX && x == quint8(buffer.at(i + 1)))
            return i + 2;
    }
    return 0;
}

// The least number of data bytes a reply must have, the code included. The decoders rely on it:
// the highest offset read from an LCDM-2000 dispense reply is 15, hence 16.
int NotedropDrv::replyLength(char code)
{
    switch (code) {
    case Version: return 7;
    case Status: return 5;
    case Purge: return 2;
    case TestUpper:
    case TestLower:
    case Dispense1000: return 9;
    case Dispense2000: return 16;
    default: return 1;
    }
}

bool NotedropDrv::replyFits(char code, const QByteArray& data)
{
    return !data.isEmpty() && data.at(0) == code && data.size() >= replyLength(code);
}

// An empty string means the frame is good. The checksum is tested first, because in a damaged
// frame neither the code nor the length means anything.
QString NotedropDrv::replyFault(char code, const QByteArray& frame)
{
    if (!bccGood(frame))
        return QStringLiteral("reply crc error");
    const QByteArray data = replyData(frame);
    const int need = replyLength(code);
    if (!data.isEmpty() && data.at(0) != code)
        return QStringLiteral("reply code error: %1 for command %2")
            .arg(ByteOperationsUtillity::byteArrayToStr(data.left(1), true),
                 ByteOperationsUtillity::byteArrayToStr(QByteArray(1, code), true));
    if (data.size() < need)
        return QStringLiteral("reply length error: %1 bytes, %2 expected").arg(data.size()).arg(need);
    return QString();
}

// Commands that must not go out twice unless the device refused the first copy. A new command that
// moves notes has to be added here, or sendCommand() will repeat it after a timeout.
bool NotedropDrv::movesNotes(char code)
{
    return code == Purge || code == TestUpper || code == TestLower || code == Dispense1000 || code == Dispense2000;
}

// Two decimal digits for counts up to 99: 7 becomes "07" and 45 becomes "45". A negative count is
// sent as "00", and 100 takes three characters.
QByteArray NotedropDrv::encodeCount(int count)
{
    if (count < 0)
        count = 0;
    QByteArray out = QByteArray::number(count / 10);
    out.append(char('0' + count % 10));
    return out;
}

// Reads two digits, tens first: "07" gives 7. A byte that is missing or no digit counts as 0, so
// '3' followed by '?' gives 30.
int NotedropDrv::decodeCount(const QByteArray& data, int offset)
{
    auto digit = [&](int i) {
        const uchar c = at(data, i);
        return (c >= '0' && c <= '9') ? c - '0' : 0;
    };
    return digit(offset) * 10 + digit(offset + 1);
}

// A code without a row gets number 11 and its hex value in the text: '9' ends in "39".
NotedropDrv::ErrorEntry NotedropDrv::decodeError(uchar code)
{
    for (const ErrorRow& row : kErrors) {
        if (row.code == code)
            return {row.number, tr(row.text), row.lcdm2000Only};
    }
    return {11, tr("Unknown error. Error code=") + QString::number(code, 16).rightJustified(2, '0'), false};
}

// The first byte means the same for every model, the second does not: bit 0 is a sensor error on
// the LCDM-2000 but the reject tray elsewhere, and bit 2 is the lower cassette on the LCDM-2000
// but a sensor error elsewhere. The model must therefore be known before decoding.
NotedropDrv::Sensors NotedropDrv::decodeSensors(int model, uchar s1, uchar s2)
{
    Sensors s;
    for (int n = 0; n <= 5; ++n)
        s.sensorError = s.sensorError || bit(s1, n);
    s.upperLow = bit(s1, 6);
    s.upperOut = bit(s2, 1);
    if (model == Lcdm2000) {
        s.sensorError = s.sensorError || bit(s2, 0) || bit(s2, 3) || bit(s2, 4);
        s.lowerOut = bit(s2, 2);
        s.lowerLow = bit(s2, 5);
        s.rejectOut = bit(s2, 6);
    } else {
        s.rejectOut = bit(s2, 0);
        s.sensorError = s.sensorError || bit(s2, 2);
    }
    return s;
}

QString NotedropDrv::nameOfModel(int model)
{
    switch (model) {
    case Lcdm1000: return QStringLiteral("Notedrop LCDM-1000");
    case Lcdm2000: return QStringLiteral("Notedrop LCDM-2000");
    case Lcdm4000: return QStringLiteral("Notedrop LCDM-4000");
    default: return QString();
    }
}

int NotedropDrv::cassettesOfModel(int model)
{
    switch (model) {
    case Lcdm1000: return 1;
    case Lcdm2000: return 2;
    case Lcdm4000: return 4;
    default: return 0;
    }
}

// An unknown letter gives NoModel, which keeps the other commands from running.
int NotedropDrv::modelOfLetter(char letter)
{
    return letter == 'T' ? Lcdm2000 : letter == 'O' ? Lcdm1000 : NoModel;
}

// Joins two characters at offset 2 with the two bytes at offset 5 in hex: "12" and the bytes 0x1A
// 0x2B give "12 (1a2b)". The brackets make the text non-empty for any reply, which cmd_version()
// uses to tell that the device has answered.
QString NotedropDrv::romTextOf(const QByteArray& reply)
{
    return QString::fromLatin1(reply.mid(2, 2)) + QStringLiteral(" (") +
           QString::fromLatin1(reply.mid(5, 2).toHex()).left(4) + QStringLiteral(")");
}

// --- the link ------------------------------------------------------------------

NotedropDrv::NotedropDrv(QObject* parent)
    : QObject(parent)
{
    // Sized for the largest model, so a poll before the cassettes are set up
    // finds every entry.
    for (int i = 0; i < 3; ++i)
        m_openFlags.append(false);
}

QString NotedropDrv::modelName() const
{
    return nameOfModel(m_model);
}

int NotedropDrv::modelCassetteCount() const
{
    return cassettesOfModel(m_model);
}

int NotedropDrv::errorCode() const
{
    QMutexLocker lock(&m_errorLock);
    return m_errorCode;
}

QString NotedropDrv::errorText() const
{
    QMutexLocker lock(&m_errorLock);
    return m_errorText;
}

// Entry 0 is the reject tray, 1 the upper cassette and 2 the lower, so the list is one longer than
// the cassette count. After a reset a cassette that is still out counts as a change again, and the
// next status reports it.
bool NotedropDrv::resetOpenFlags()
{
    QMutexLocker lock(&m_errorLock);
    m_openFlags.clear();
    for (int i = 0; i <= modelCassetteCount(); ++i)
        m_openFlags.append(false);
    return true;
}

bool NotedropDrv::openFlag(int index) const
{
    QMutexLocker lock(&m_errorLock);
    return index >= 0 && index < m_openFlags.size() && m_openFlags.at(index);
}

int NotedropDrv::openFlagCount() const
{
    QMutexLocker lock(&m_errorLock);
    return m_openFlags.size();
}

// Returns true only when the stored value changes, so callers can signal each opening or closing
// once instead of on every poll. The list grows to reach the index; a negative index is refused.
bool NotedropDrv::setOpenFlag(int index, bool value)
{
    QMutexLocker lock(&m_errorLock);
    while (m_openFlags.size() <= index)
        m_openFlags.append(false);
    if (index < 0 || m_openFlags.at(index) == value)
        return false;
    m_openFlags[index] = value;
    return true;
}

int NotedropDrv::wait(int ms) const
{
    return scaled(ms, m_scale);
}

// Sends the frame up to kTries times. Acked and Unconfirmed both mean a reply is worth waiting
// for; for a command that moves notes, NotSent comes only when every try was answered with NAK.
// firstBytes returns what was already read of a reply, and timedOut counts the copies that met
// silence.
NotedropDrv::SendResult NotedropDrv::sendCommand(const QByteArray& command, int ackWaitMs, QByteArray& frame,
                                                 QByteArray& firstBytes, int& timedOut)
{
    // Bytes left over from an earlier exchange are dropped, or an old ACK could pass for the
    // answer to this command.
    m_line->read(0);
    timedOut = 0;
    frame = buildFrame(command.at(0), command.mid(1));
    const bool once = movesNotes(command.at(0));
    for (int tryNo = 0; tryNo < kTries; ++tryNo) {
        m_line->write(frame);
        m_line->flush();
        if (!m_line->waitForReadyRead(wait(ackWaitMs))) {
            emit msg(QStringLiteral("waiting ACK for command timeout"));
            // The frame may have arrived and its ACK got lost: a second copy
            // would pay the pack again.
            if (once)
                return Unconfirmed;
            ++timedOut;
            continue;
        }
        const QByteArray byte = m_line->read(1);
        if (byte.size() == 1 && byte.at(0) == ACK)
            return Acked;
        // A NAK says the device did not accept the frame, so even a command that moves notes may
        // be sent again.
        if (byte.size() == 1 && byte.at(0) == NAK) {
            emit msg(QStringLiteral("repeat command"));
            continue;
        }
        // The ACK got lost and the reply has begun.
        if (byte.size() == 1 && byte.at(0) == SOH) {
            // This SOH is already off the line, so it is handed to readReply(), which could not
            // find the start of the frame without it.
            firstBytes = byte;
            return Unconfirmed;
        }
        emit msg(QStringLiteral("unknown reply: ") + ByteOperationsUtillity::byteArrayToStr(byte, true));
        // A corrupt ACK: when a reply follows, the frame was taken.
        QByteArray after;
        // Collects bytes until a reply starts or the line falls silent for kMoreBytesMs.
        while (m_line->waitForReadyRead(wait(kMoreBytesMs))) {
            after.append(m_line->read(0));
            if (after.contains(SOH))
                break;
        }
        const int start = after.indexOf(SOH);
        // A command that moves notes stops here even with no reply in sight, since the garbled
        // byte may have been its ACK. Other commands go round again.
        if (once || start >= 0) {
            firstBytes = start >= 0 ? after.mid(start) : QByteArray();
            return Unconfirmed;
        }
    }
    return NotSent;
}

// Returns the checked data of the reply, or nothing after kTries failed attempts. raw gathers
// every byte received, for the log comparison in exchange(), and rest gets what followed the
// accepted frame.
QByteArray NotedropDrv::readReply(char code, int waitMs, QByteArray firstBytes, QByteArray& raw, QByteArray& rest)
{
    QByteArray buffer = firstBytes;
    raw = firstBytes;
    // A timeout here does not end the read: the attempts below still listen, so a reply that is a
    // little late is taken.
    if (buffer.isEmpty() && !m_line->waitForReadyRead(wait(waitMs)))
        emit msg(QStringLiteral("timeout waiting reply"));
    const int need = replyLength(code);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        int frameLength = 0;
        for (;;) {
            const QByteArray more = m_line->read(0);
            raw.append(more);
            buffer.append(more);
            // A late or corrupt ACK, or noise, before the reply.
            const int start = buffer.indexOf(SOH);
            buffer = start < 0 ? QByteArray() : buffer.mid(start);
            frameLength = completeFrameLength(buffer, need - 1);
            if (frameLength > 0)
                break;
            if (!m_line->waitForReadyRead(wait(kMoreBytesMs)))
                break;
        }
        if (!buffer.isEmpty()) {
            // Without a complete frame the bytes are still examined, so that replyFault() can put
            // the reason in the log before the NAK goes out.
            const QByteArray frame = frameLength > 0 ? buffer.left(frameLength) : cutRepeatedFrame(buffer);
            const QString fault = replyFault(code, frame);
            if (fault.isEmpty()) {
                // The ACK goes out only once checksum, code and length have all passed, because
                // after it the device is no longer asked to repeat the reply.
                m_line->write(QByteArray(1, ACK));
                m_line->flush();
                rest = buffer.mid(frame.size());
                return replyData(frame);
            }
            emit msg(fault);
            // The NAK asks for the reply again, not for the command, so notes do not move a second
            // time. It is sent only when something starting with SOH came in; after plain silence
            // there is just the pause.
            m_line->write(QByteArray(1, NAK));
            m_line->flush();
            // The next copy is tested on its own, not behind the bad one.
            buffer.clear();
        }
        if (attempt + 1 < kTries)
            m_line->waitForReadyRead(wait(kRetryPauseMs));
    }
    return QByteArray();
}

// Acknowledges and drops up to the given number of further answers. The buffer starts with the
// bytes readReply() had left over, as a late answer may already have begun there. A silence of
// ackWaitMs ends the wait early, since a copy that was lost will never be answered.
void NotedropDrv::takeLateAnswers(char code, int copies, int ackWaitMs, QByteArray buffer)
{
    const int need = replyLength(code);
    while (copies > 0) {
        const int start = buffer.indexOf(SOH);
        buffer = start < 0 ? QByteArray() : buffer.mid(start);
        const int length = completeFrameLength(buffer, need - 1);
        if (length > 0) {
            m_line->write(QByteArray(1, ACK));
            m_line->flush();
            buffer.remove(0, length);
            --copies;
            continue;
        }
        if (!m_line->waitForReadyRead(wait(ackWaitMs)))
            return;
        buffer.append(m_line->read(0));
    }
}

// Both callers hold m_mutex, and a new one must too, as the line and the last frame and reply are
// used here without another lock. sent, when given, becomes true if the device took the command or
// may have taken it; with the port closed it stays false.
QByteArray NotedropDrv::exchange(const QByteArray& command, int ackWaitMs, int replyWaitMs, bool* sent)
{
    if (sent)
        *sent = false;
    if (!m_line || !m_line->isOpen())
        return QByteArray();
    QByteArray frame, first, raw, rest, data;
    int timedOut = 0;
    const SendResult r = sendCommand(command, ackWaitMs, frame, first, timedOut);
    if (sent)
        *sent = r != NotSent;
    if (r != NotSent)
        data = readReply(command.at(0), replyWaitMs, first, raw, rest);
    // An ACK after a timed-out copy may be that copy's, late: the device then
    // still answers the copies sent after it, and the next command must not
    // take such an answer for its own.
    if (!data.isEmpty() && timedOut > 0)
        takeLateAnswers(command.at(0), timedOut, ackWaitMs, rest);
    // A poll that sends and receives the same bytes as the exchange before it is not logged again.
    if (frame != m_lastFrame || raw != m_lastReply) {
        if (command.at(0) == Status)
            emit msg(QStringLiteral("\tEXEC: cmd_status()"));
        m_lastFrame = frame;
        m_lastReply = raw;
    }
    return data;
}

// Runs one command with the line held, so a status poll and a payout from another thread cannot
// mix their bytes. An empty result means no good reply, whatever the cause.
QByteArray NotedropDrv::execCommand(const QByteArray& command)
{
    if (command.isEmpty())
        return QByteArray();
    QMutexLocker lock(&m_mutex);
    m_busy = true;
    const char code = command.at(0);
    bool sent = false;
    const QByteArray data =
        exchange(command, kAckWaitMs, movesNotes(code) ? kPayReplyWaitMs : kShortReplyWaitMs, &sent);
    // Sent but unanswered means a pack may have left without being counted. A command refused with
    // NAK on every try leaves this false, as nothing was paid. Commands other than dispensing keep
    // the value of the last dispense.
    if (code == Dispense1000 || code == Dispense2000)
        m_unconfirmed = sent && data.isEmpty();
    m_busy = false;
    return data;
}

// Asks the device only while no ROM text is stored; later calls return the stored values. Without
// a known model both arguments stay as they were.
void NotedropDrv::cmd_version(QString& model, QString& romVersion)
{
    bool empty;
    {
        // This lock is released before m_mutex is taken. Where both are needed, m_mutex comes
        // first and m_errorLock second; the reverse order could deadlock.
        QMutexLocker lock(&m_errorLock);
        empty = m_romText.isEmpty();
    }
    if (empty) {
        QMutexLocker lock(&m_mutex);
        m_busy = true;
        const QByteArray data = exchange(QByteArray(1, Version), kAckWaitMs, kShortReplyWaitMs);
        m_busy = false;
        if (!data.isEmpty()) {
            // Offset 1 exists, because replyFault() turns away a version reply of fewer than seven
            // bytes.
            m_model = modelOfLetter(data.at(1));
            QMutexLocker errorLock(&m_errorLock);
            m_romText = romTextOf(data);
        }
    }
    if (m_model == NoModel)
        return;
    QMutexLocker lock(&m_errorLock);
    romVersion = m_romText;
    model = nameOfModel(m_model);
}

// Stores the error for a device code and returns whether the driver is now free of errors. A code
// that does not apply to the model changes nothing, and the result then reflects the earlier
// error. With notify false the caller has to send the signals itself.
bool NotedropDrv::setError(uchar code, bool notify)
{
    const ErrorEntry entry = decodeError(code);
    int before;
    bool changed = false;
    {
        QMutexLocker lock(&m_errorLock);
        before = m_errorCode;
        if (!entry.lcdm2000Only || m_model == Lcdm2000) {
            m_errorCode = entry.number;
            m_errorText = entry.text;
            changed = true;
        }
    }
    if (!changed)
        return before == 0;
    // Runs after the lock is released, because setOpenFlag() takes the same lock and a connected
    // slot may read the error. These codes only ever open a flag; closing it again is left to
    // cmd_status().
    if (notify) {
        if (code == '?' && setOpenFlag(0, true))
            emit rejectorOpen(true);
        if (code == 'E' && setOpenFlag(1, true))
            emit cassetteOpen(0, true);
        if (code == 'F' && setOpenFlag(2, true))
            emit cassetteOpen(1, true);
        // Only a new number is signalled: '2' followed by '3' changes the text, but both are
        // number 2, so no signal goes out.
        if (entry.number != before)
            emit errorChanged();
    }
    return entry.number == 0;
}

// Returns true when the device answered, even if it reported a fault. While another command is
// running the poll is skipped at once instead of queueing for the line.
bool NotedropDrv::cmd_status()
{
    if (m_busy || m_model == NoModel || m_model == Lcdm4000)
        return false;
    const QByteArray reply = execCommand(QByteArray(1, Status));
    if (reply.isEmpty()) {
        setError(0x00, true);
        return false;
    }
    // Both are saved before setError() overwrites them, to be compared and put back below.
    const int before = errorCode();
    const QString beforeText = errorText();
    // No signals yet: the sensor bytes may still replace this number.
    setError(at(reply, 2), false);
    const Sensors s = decodeSensors(m_model, at(reply, 3), at(reply, 4));
    QStringList found;
    int number = -1;
    QString text;
    // Each call replaces the number, so the last finding wins: the reject tray over the lower
    // cassette, that over the upper one, and all of them over a sensor error or low notes. found
    // keeps every text.
    auto note = [&](int n, const QString& t) {
        number = n;
        text = t;
        found << t;
    };
    if (s.sensorError)
        note(1, tr("Sensor error"));
    else if (s.upperLow)
        note(6, tr("Upper ") + tr("Cassette have low banknotes"));
    else if (s.lowerLow)
        note(6, tr("Lower ") + tr("Cassette have low banknotes"));

    // Changes are collected first and signalled once the error is stored, so that a slot reading
    // it sees the final one. Cassette -1 stands for the reject tray.
    struct Change { int cassette; bool open; };
    QList<Change> changes;
    if (s.upperOut)
        note(5, tr("Upper cassette is not recognized"));
    // Called with false as well, so putting a cassette back is noticed and signalled like taking
    // it out.
    if (setOpenFlag(1, s.upperOut))
        changes.append({0, s.upperOut});
    if (m_model == Lcdm2000) {
        if (s.lowerOut)
            note(5, tr("Lower cassette is not recognized"));
        if (setOpenFlag(2, s.lowerOut))
            changes.append({1, s.lowerOut});
    }
    if (s.rejectOut)
        note(3, tr("Reject Tray is not recognized"));
    if (setOpenFlag(0, s.rejectOut))
        changes.append({-1, s.rejectOut});

    bool differs;
    {
        QMutexLocker lock(&m_errorLock);
        if (number >= 0) {
            m_errorCode = number;
            m_errorText = text;
        }
        // Compared with the number from before the poll, not with the one setError() stored in
        // between. If the upper cassette is still out and the code is good, the number goes 5, 0,
        // 5 and no signal is sent.
        differs = m_errorCode != before;
        // The same number keeps its text: a poll does not make it flap.
        m_errorText = differs ? QStringLiteral("'") + found.join(QStringLiteral("', '")) + QStringLiteral("'")
                              : beforeText;
    }
    for (const Change& c : changes) {
        if (c.cassette < 0)
            emit rejectorOpen(c.open);
        else
            emit cassetteOpen(c.cassette, c.open);
    }
    if (differs)
        emit errorChanged();
    return true;
}

// True only when the device answered and no error remains; no reply sets number 10 and gives
// false.
bool NotedropDrv::cmd_purge()
{
    if (m_model != Lcdm1000 && m_model != Lcdm2000)
        return false;
    emit msg(QStringLiteral("\tEXEC: %1").arg(QStringLiteral("bool NotedropDrv::cmd_purge()")));
    const QByteArray reply = execCommand(QByteArray(1, Purge));
    return setError(reply.isEmpty() ? 0x00 : at(reply, 1), true);
}

// Cassette 0 is the upper one and 1 the lower, which an LCDM-1000 refuses. True means the reply
// came, not that the test went well: the caller has to look at the error. On a refused call
// rejected is left unchanged.
bool NotedropDrv::cmd_test_dispense(int cassette, int& rejected)
{
    if ((m_model != Lcdm1000 && m_model != Lcdm2000) || cassette < 0 || cassette >= modelCassetteCount())
        return false;
    emit msg(QStringLiteral("\tEXEC: %1").arg(QStringLiteral("bool NotedropDrv::cmd_test_dispense(int, int&)")));
    rejected = 0;
    const QByteArray reply = execCommand(QByteArray(1, cassette == 0 ? TestUpper : TestLower));
    if (reply.isEmpty()) {
        setError(0x00, true);
        return false;
    }
    rejected = decodeCount(reply, 7);
    setError(at(reply, 5), true);
    return true;
}

// True means the counts arrived, not that every note asked for was paid. For other models the
// entries already in exited, and those matching them in the other two lists, are set to 0.
bool NotedropDrv::cmd_dispense(QList<int> counts, QList<int>& exited, QList<int>& rejected, QList<int>& taken)
{
    if (m_model == Lcdm1000)
        return cmd_dispenseLCMD1000(counts, exited, rejected, taken);
    if (m_model == Lcdm2000)
        return cmd_dispenseLCMD2000(counts, exited, rejected, taken);
    for (int i = 0; i < exited.size(); ++i) {
        exited[i] = 0;
        if (i < rejected.size())
            rejected[i] = 0;
        if (i < taken.size())
            taken[i] = 0;
    }
    return false;
}

namespace {
// Fills any gap with zeros: value 4 at index 1 of an empty list gives 0, 4. Callers may thus pass
// lists of any length.
void put(QList<int>& list, int i, int value)
{
    while (list.size() <= i)
        list.append(0);
    list[i] = value;
}
} // namespace

// Reply data: taken at offset 1, exited at 3, the error code at 5 and rejected at 7. With "05",
// "04" and "01" in the count fields, five notes were taken, four left and one was rejected.
// Without a reply the lists keep their old values, so they must not be booked when this returns
// false.
bool NotedropDrv::cmd_dispenseLCMD1000(QList<int> counts, QList<int>& exited, QList<int>& rejected,
                                       QList<int>& taken)
{
    if (m_model != Lcdm1000)
        return false;
    emit msg(QStringLiteral("\tEXEC: %1").arg(QStringLiteral(
        "bool NotedropDrv::cmd_dispenseLCMD1000(QList<int>, QList<int>&, QList<int>&, QList<int>&)")));
    const QByteArray reply = execCommand(QByteArray(1, Dispense1000) + encodeCount(counts.value(0)));
    if (reply.isEmpty()) {
        setError(0x00, true);
        return false;
    }
    put(taken, 0, decodeCount(reply, 1));
    put(exited, 0, decodeCount(reply, 3));
    put(rejected, 0, decodeCount(reply, 7));
    setError(at(reply, 5), true);
    return true;
}

// Both counts go out in one command, upper first: 3 and 12 are sent as "0312". Index 0 of each
// list is the upper cassette, index 1 the lower, and a missing count is sent as 0.
bool NotedropDrv::cmd_dispenseLCMD2000(QList<int> counts, QList<int>& exited, QList<int>& rejected,
                                       QList<int>& taken)
{
    if (m_model != Lcdm2000)
        return false;
    emit msg(QStringLiteral("\tEXEC: %1").arg(QStringLiteral(
        "bool NotedropDrv::cmd_dispenseLCMD2000(QList<int>, QList<int>&, QList<int>&, QList<int>&)")));
    const QByteArray reply =
        execCommand(QByteArray(1, Dispense2000) + encodeCount(counts.value(0)) + encodeCount(counts.value(1)));
    if (reply.isEmpty()) {
        setError(0x00, true);
        return false;
    }
    // Taken and exited alternate by cassette, but the rejected counts stand together after the
    // error code at offset 9, so the offsets do not follow one pattern.
    put(taken, 0, decodeCount(reply, 1));
    put(exited, 0, decodeCount(reply, 3));
    put(taken, 1, decodeCount(reply, 5));
    put(exited, 1, decodeCount(reply, 7));
    put(rejected, 0, decodeCount(reply, 12));
    put(rejected, 1, decodeCount(reply, 14));
    setError(at(reply, 9), true);
    return true;
}

/*
 * Frames requests for a CCNET unit, carries out the exchange on the serial line and decodes the
 * replies. A request passes from exchange or exchangeOnce into exchangeLocked, which writes it,
 * collects the answer with readFrame and checks it with parse; keepLast then stores the result for
 * the calling thread. m_lock is held over the whole exchange, so requests from several threads do
 * not mix on the line. lastResponse therefore has to be called from the thread that made the
 * exchange, and exchanges fail until setPort has supplied an open line.
 */
#include "billnetdriver.h"

#include <common/logtext.h>
#include <devices/vstatecommon.h>
#include <serialline/abstractserialline.h>

#include <QMap>
#include <QMutexLocker>
#include <QThread>

namespace {
const quint8 kSync = 0x02;
const int kHeader = 4; // SYNC ADR LNG CMD
const int kMinFrame = 5;
const int kMaxFrame = 250;

// ACK, NAK and ILLEGAL COMMAND are frames without data; a data reply may
// start with the same byte (a bill table whose first entry is unused).
bool isAnswer(const BillnetDriver::Frame& f, quint8 code)
{
    return f.code == code && f.data.isEmpty();
}

QString hex(const QByteArray& bytes)
{
    return LogText::hexHead(bytes, LogText::HeadBytes, ' ');
}
} // namespace

const BillnetDriver::Check& BillnetDriver::check()
{
    // Each line is a reading of the sheet a real unit has to confirm.
    static const Check c{
        200, // reply time-out: "well over 100 ms"
        3,   // time-outs in a row before the link counts as down
        2,   // repeats after a NAKed reply
        9,   // GET STATUS: 3 + 3 + 3 bytes
        15,  // part number
        12,  // serial number
        7,   // asset number
        24,  // bill table entries
        5,   // bytes per entry
    };
    return c;
}

// A CRC-16 taken low bit first, with start value 0; 0x8408 is the polynomial 0x1021 with its bits
// reversed.
quint16 BillnetDriver::crc(const QByteArray& bytes)
{
    quint16 c = 0;
    for (const char ch : bytes) {
        c ^= quint8(ch);
        for (int i = 0; i < 8; ++i)
            c = (c & 1) ? quint16((c >> 1) ^ 0x8408) : quint16(c >> 1);
    }
    return c;
}

QByteArray BillnetDriver::frame(quint8 address, quint8 code, const QByteArray& data)
{
    QByteArray f;
    f += char(kSync);
    f += char(address);
    // The length byte counts the whole frame: SYNC, address, length, command and two CRC bytes
    // make 6, so a poll is 6 bytes long and a command with two data bytes 8.
    f += char(data.size() + 6);
    f += char(code);
    f += data;
    // Covers everything so far, SYNC and length included, and goes out low byte first, the order
    // in which parse reads it.
    const quint16 c = crc(f);
    f += char(c & 0xFF);
    f += char(c >> 8);
    return f;
}

// Tells readFrame how many bytes to ask for next: 0 when the frame is complete, -1 when the bytes
// cannot be a frame. Until the length byte is there it asks only for enough to reach it. The bytes
// 02 03 06 announce 6 in all and give 3.
int BillnetDriver::missing(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return 3;
    if (quint8(bytes.at(0)) != kSync)
        return -1;
    if (bytes.size() < 3)
        return 3 - bytes.size();
    const int length = quint8(bytes.at(2));
    if (length < kMinFrame || length > kMaxFrame)
        return -1;
    return qMax(0, length - bytes.size());
}

BillnetDriver::Frame BillnetDriver::parse(const QByteArray& bytes)
{
    Frame f;
    if (bytes.size() < kMinFrame || quint8(bytes.at(0)) != kSync) {
        f.error = QStringLiteral("no frame");
        return f;
    }
    const int length = quint8(bytes.at(2));
    // The length has to match exactly, so a frame with surplus bytes behind it is rejected like a
    // cut one. This also keeps the CRC positions below within the array.
    if (length < kMinFrame || length != bytes.size()) {
        f.error = QStringLiteral("length %1 of %2 bytes").arg(length).arg(bytes.size());
        return f;
    }
    const quint16 sent = quint16(quint8(bytes.at(length - 2)) | (quint8(bytes.at(length - 1)) << 8));
    if (crc(bytes.left(length - 2)) != sent) {
        f.error = QStringLiteral("bad CRC");
        return f;
    }
    f.address = quint8(bytes.at(1));
    // A 5-byte frame carries no command byte; it cannot be a reply.
    if (length < 6) {
        f.error = QStringLiteral("no reply byte");
        return f;
    }
    // Byte 3 goes into code whether it is an answer such as ACK or the first byte of a data reply;
    // callers expecting data put it back in front. What remains, length minus 6 bytes, is the
    // data.
    f.code = quint8(bytes.at(3));
    f.data = bytes.mid(kHeader, length - kHeader - 2);
    f.valid = true;
    return f;
}

QByteArray BillnetDriver::enableMask(const QList<int>& codes, bool escrow)
{
    QByteArray bits(3, '\0');
    for (int code : codes) {
        if (code < 0 || code > 23)
            continue;
        // The highest types come first: type 0 is bit 0 of the third byte, type 23 bit 7 of the
        // first. Types 2 and 12 give 00 10 04.
        bits[2 - code / 8] = char(quint8(bits.at(2 - code / 8)) | (1 << (code % 8)));
    }
    // The second three bytes are the escrow bits, the same as the enable bits or all zero.
    return bits + (escrow ? bits : QByteArray(3, '\0'));
}

QList<BillnetDriver::BillType> BillnetDriver::parseBillTable(const QByteArray& data)
{
    QList<BillType> table;
    const int size = check().billTableEntryBytes;
    // A short reply yields only the entries that are complete.
    for (int n = 0; n < check().billTableEntries && (n + 1) * size <= data.size(); ++n) {
        const QByteArray e = data.mid(n * size, size);
        const quint8 significant = quint8(e.at(0));
        // An unused entry is left out, but n still advances, because the bill type is the entry's
        // position in the table.
        if (significant == 0)
            continue;
        const quint8 exponent = quint8(e.at(4));
        double value = significant;
        // The low seven bits count the powers of ten and the top bit says to divide. A significant
        // byte of 5 gives 500 with exponent 0x02 and 0.5 with 0x81.
        for (int i = 0; i < (exponent & 0x7F); ++i)
            value = (exponent & 0x80) ? value / 10 : value * 10;
        BillType type;
        type.code = n;
        type.value = value;
        type.country = QString::fromLatin1(e.mid(1, 3));
        table.append(type);
    }
    return table;
}

// Keyed by the ISO 4217 number. Some currencies list a country code as well as the currency code,
// and either one in a table entry counts as a match.
QStringList BillnetDriver::countryCodes(int currencyId)
{
    static const QMap<int, QStringList> codes = {
        {643, {QStringLiteral("RUS"), QStringLiteral("RUB")}},
        {710, {QStringLiteral("ZAR")}},
        {840, {QStringLiteral("USA"), QStringLiteral("USD")}},
        {978, {QStringLiteral("EUR")}},
        {398, {QStringLiteral("KAZ"), QStringLiteral("KZT")}},
    };
    return codes.value(currencyId);
}

// Several bytes can share a state, as 0x1A and 0x80 do, so the raw status cannot be recovered from
// the result.
int BillnetDriver::stateOf(quint8 status)
{
    switch (status) {
    case 0x10: return VStateCommon::PowerUp;
    case 0x11: return VStateCommon::PowerUpWithBillInValidator;
    case 0x12: return VStateCommon::PowerUpWithBillInStacker;
    case 0x13: return VStateCommon::Initialize;
    case 0x14: return VStateCommon::Idling;
    case 0x15: return VStateCommon::Accepting;
    case 0x17: return VStateCommon::Stacking;
    case 0x18: return VStateCommon::Returning;
    case 0x19: return VStateCommon::Disabled;
    case 0x1A: return VStateCommon::Escrow; // holding: the bill is still in escrow
    case 0x1B: return VStateCommon::DeviceBusy;
    case 0x1C: return VStateCommon::Rejecting;
    // The bill-to-bill unit's states (docs/ccnet-bill-to-bill.md; 0x27 and
    // 0x28 want checking on a real unit).
    case 0x1D: return VStateCommon::Dispensing;
    case 0x1E: return VStateCommon::Unloading;
    case 0x21: return VStateCommon::SettingCassetteType;
    case 0x25: return VStateCommon::Dispensed;
    case 0x26: return VStateCommon::Unloaded;
    case 0x27: return VStateCommon::RecyclingUnloaded;
    case 0x28: return VStateCommon::InvalidBillNumber;
    case 0x29: return VStateCommon::CassetteTypeSet;
    case 0x41: return VStateCommon::StackerFull;
    case 0x42: return VStateCommon::StackerOpen;
    case 0x43: return VStateCommon::ValidatorJammed;
    case 0x44: return VStateCommon::DeviceFailure;
    case 0x45: return VStateCommon::Cheated;
    case 0x46: return VStateCommon::Pause;
    case 0x47: return VStateCommon::Failure;
    case 0x48: return VStateCommon::ValidatorJammed; // the bill-to-bill transport
    case 0x80: return VStateCommon::Escrow;
    case 0x81: return VStateCommon::Stacked;
    case 0x82: return VStateCommon::Returned;
    case 0x30: return VStateCommon::UnknownStatus; // the unit refused the poll itself
    default: return 0; // not a state: the plug-in counts such bytes
    }
}

VRejectionError::TypeError BillnetDriver::rejectionOf(quint8 reason)
{
    switch (reason) {
    case 0x60: return VRejectionError::Insertion;
    case 0x61: return VRejectionError::Magnetic;
    case 0x62: return VRejectionError::RemainedInHead;
    case 0x63: return VRejectionError::Multiplying;
    case 0x64: return VRejectionError::Conveying;
    case 0x65: return VRejectionError::Identification;
    case 0x66: return VRejectionError::Verification;
    case 0x67: return VRejectionError::Optic;
    case 0x68: return VRejectionError::Inhibit;
    case 0x69: return VRejectionError::Capacity;
    case 0x6A: return VRejectionError::Operation;
    case 0x6C: return VRejectionError::Length;
    case 0x6D: return VRejectionError::Security;
    default: return VRejectionError::Unknown;
    }
}

QString BillnetDriver::failureText(quint8 code)
{
    switch (code) {
    case 0x50: return QStringLiteral("Stack motor failure");
    case 0x51: return QStringLiteral("Transport motor speed failure");
    case 0x52: return QStringLiteral("Transport motor failure");
    case 0x53: return QStringLiteral("Aligning motor failure");
    case 0x54: return QStringLiteral("Initial cassette status failure");
    case 0x55: return QStringLiteral("Optic canal failure");
    case 0x56: return QStringLiteral("Magnetic canal failure");
    case 0x5F: return QStringLiteral("Capacitance canal failure");
    // The code is shown as two hexadecimal digits, padded with a zero.
    default: return QStringLiteral("Unknown failure 0x%1").arg(code, 2, 16, QLatin1Char('0'));
    }
}

BillnetDriver::BillnetDriver(quint8 address, QObject* parent)
    : QObject(parent)
    , m_address(address)
{
}

void BillnetDriver::setPort(AbstractSerialLine* line)
{
    QMutexLocker lock(&m_lock);
    m_line = line;
}

bool BillnetDriver::isOpen() const
{
    QMutexLocker lock(&m_lock);
    return m_line && m_line->isOpen();
}

void BillnetDriver::setTimeScale(double scale)
{
    QMutexLocker lock(&m_lock);
    // Zero or a negative scale falls back to the real timings.
    m_scale = scale > 0 ? scale : 1.0;
}

bool BillnetDriver::linkDown() const
{
    QMutexLocker lock(&m_lock);
    return m_timeouts >= check().timeoutsForLinkDown;
}

// The caller holds m_lock and has checked that the line is open. An empty result means that
// nothing usable came; a partial frame is returned as it is and left for parse to reject. Each
// read is given the full ms, so a reply in pieces may take longer than that altogether.
QByteArray BillnetDriver::readFrame(int ms)
{
    // Three bytes are just enough to reach the length byte, from which missing() works out the
    // rest.
    QByteArray bytes = m_line->readWithin(ms, 3, 0);
    // Noise before a frame: skip to the next SYNC.
    while (!bytes.isEmpty() && quint8(bytes.at(0)) != kSync) {
        // If FF 02 03 was read, 02 03 stays and one more byte is fetched, so that the length is
        // known again.
        const int at = bytes.indexOf(char(kSync));
        bytes = at < 0 ? QByteArray() : bytes.mid(at);
        if (bytes.size() < 3) {
            const QByteArray more = m_line->readWithin(ms, 3 - bytes.size(), 0);
            if (more.isEmpty())
                return bytes;
            bytes += more;
        }
    }
    // Recomputed after every piece: the first round may only complete the header, the next asks
    // for the rest. It also ends when the length byte turns out impossible.
    for (int more = missing(bytes); more > 0; more = missing(bytes)) {
        const QByteArray piece = m_line->readWithin(ms, more, 0);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes;
}

// The ordinary exchange, for requests that may be repeated: a damaged reply is NAKed and the
// request sent again. On failure reply is still overwritten, with a freshly constructed Frame.
bool BillnetDriver::exchange(quint8 code, const QByteArray& data, Frame* reply)
{
    QMutexLocker lock(&m_lock);
    Frame f;
    const bool ok = exchangeLocked(code, data, &f, false, nullptr);
    keepLast(code, ok, f);
    if (reply)
        *reply = f;
    return ok;
}

// For commands that must not be carried out twice. A damaged reply ends the exchange and sets
// unanswered, while a NAK from the unit still leads to another attempt.
bool BillnetDriver::exchangeOnce(quint8 code, const QByteArray& data, Frame* reply, bool* unanswered)
{
    QMutexLocker lock(&m_lock);
    Frame f;
    bool lost = false;
    const bool ok = exchangeLocked(code, data, &f, true, &lost);
    keepLast(code, ok, f);
    if (reply)
        *reply = f;
    if (unanswered)
        *unanswered = lost;
    return ok;
}

void BillnetDriver::keepLast(quint8 code, bool ok, const Frame& f)
{
    Last* last = &m_last[QThread::currentThreadId()];
    // A failed exchange leaves the thread's earlier values in place.
    if (!ok)
        return;
    // A poll's answer goes into m_poll, shared by all threads, as well as into the thread's own
    // entry. If one thread polls 0x80 05 and another then gets an ACK for a command, lastResponse
    // gives the second thread 0x80 and 5 too.
    if (code == Poll && !isAnswer(f, IllegalCommand)) {
        m_poll.status = f.code;
        m_poll.data = f.data.isEmpty() ? 0 : quint8(f.data.at(0));
        m_poll.answer = f.data;
        *last = m_poll;
    } else if (isAnswer(f, Ack) || isAnswer(f, IllegalCommand)) {
        // A command's answer shows the state the last poll reported.
        *last = m_poll;
    } else {
        last->status = f.code;
        last->data = f.data.isEmpty() ? 0 : quint8(f.data.at(0));
        last->answer = f.data;
    }
}

bool BillnetDriver::exchangeLocked(quint8 code, const QByteArray& data, Frame* reply, bool once, bool* unanswered)
{
    // Returns with unanswered unset, since nothing has been sent; sendOnce reports this as
    // Refused.
    if (!m_line || !m_line->isOpen())
        return false;
    // At scale 1 this is 200 ms; a scale of 0.1 would give 20 ms and is raised to 150.
    const int timeout = qMax(150, int(check().replyTimeoutMs * m_scale));
    const QByteArray request = frame(m_address, code, data);
    // Two repeats make at most three attempts.
    for (int attempt = 0; attempt <= check().nakRepeats; ++attempt) {
        m_line->clear(); // a late reply to an earlier request must not pass for this one
        if (m_line->write(request) < 0) {
            // A once-only command may have gone out in part, so a failed write leaves its fate
            // open.
            if (unanswered)
                *unanswered = attempt > 0 || once;
            return false;
        }
        const QByteArray bytes = readFrame(timeout);
        // Silence ends the exchange without a repeat, in both modes.
        if (bytes.isEmpty()) {
            if (unanswered)
                *unanswered = true;
            ++m_timeouts;
            // Compared for equality, so the message appears once per outage while the counter goes
            // on.
            if (m_timeouts == check().timeoutsForLinkDown)
                emit toLog(QStringLiteral("link down"));
            return false;
        }
        // Any bytes show that the link is alive, even if parse rejects them below. This has to be
        // tested before the counter is cleared.
        if (m_timeouts >= check().timeoutsForLinkDown)
            emit toLog(QStringLiteral("link up"));
        m_timeouts = 0;
        const Frame f = parse(bytes);
        // A sound frame from another address is treated like a damaged one.
        if (!f.valid || f.address != m_address) {
            emit toDebug(QStringLiteral("Reply dropped (%1): %2").arg(f.valid ? QStringLiteral("address") : f.error, hex(bytes)));
            if (once) {
                // The unit may have carried it out: asking again could do it twice.
                if (unanswered)
                    *unanswered = true;
                return false;
            }
            // The NAK is not followed by a read: the next attempt clears the line and writes the
            // whole request again.
            m_line->write(frame(m_address, Nak));
            continue;
        }
        // The unit did not accept the request, so sending it again is allowed for once-only
        // commands too.
        if (isAnswer(f, Nak)) {
            emit toDebug(QStringLiteral("NAK for %1").arg(hex(request)));
            continue;
        }
        // Data replies are acknowledged to the unit; a bare ACK or ILLEGAL COMMAND gets no answer.
        if (!isAnswer(f, Ack) && !isAnswer(f, IllegalCommand))
            m_line->write(frame(m_address, Ack));
        else if (isAnswer(f, IllegalCommand))
            emit toDebug(QStringLiteral("ILLEGAL COMMAND for %1").arg(hex(request)));
        *reply = f;
        return true;
    }
    // Reached when each attempt ended in a NAK or a damaged reply. A once-only command gets here
    // only through NAKs, with unanswered still unset.
    return false;
}

void BillnetDriver::lastResponse(quint8& status, quint8& data, QByteArray& answer) const
{
    QMutexLocker lock(&m_lock);
    // A thread that has made no exchange yet gets zeros and an empty answer, and constFind adds no
    // entry for it.
    const auto it = m_last.constFind(QThread::currentThreadId());
    const Last* last = it == m_last.constEnd() ? nullptr : &it.value();
    status = last ? last->status : 0;
    data = last ? last->data : 0;
    answer = last ? last->answer : QByteArray();
}

/*
 * Builds ID-003 request frames, recovers replies from raw port bytes, and translates status,
 * reject, failure and escrow codes. A reader asks missing() how many bytes to wait for, then hands
 * the whole buffer to parse(), which alone decides whether a frame is good. The code and data of
 * that reply feed the lookup functions. Nothing here keeps state between calls.
 */
#include "id003protocol.h"

#include <devices/vrejectionerror.h>
#include <devices/vstatecommon.h>

#include <QRegExp>
#include <QStringList>

namespace Id003 {

quint16 crc(const QByteArray& bytes)
{
    quint16 c = 0;
    for (const char ch : bytes) {
        c ^= quint8(ch);
        // Bits go through lowest first, which is why the shift is to the right and the polynomial
        // appears mirrored as 0x8408.
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? quint16((c >> 1) ^ 0x8408) : quint16(c >> 1);
    }
    return c;
}

QByteArray frame(quint8 code, const QByteArray& data)
{
    QByteArray f;
    f.append(char(kSync));
    // The length counts the whole frame, sync and CRC included: 5 without data, 6 with one data
    // byte. It is a single byte, so data must not exceed 250 bytes.
    f.append(char(kMinFrame + data.size()));
    f.append(char(code));
    f.append(data);
    // Taken after sync and length are in place, since the CRC covers them as well.
    const quint16 c = crc(f);
    f.append(char(c & 0xFF));
    f.append(char(c >> 8));
    return f;
}

int missing(const QByteArray& bytes)
{
    // The length is known only from the second byte, so the header is asked for first.
    if (bytes.size() < 2)
        return 2 - bytes.size();
    // Returning 0 for a bad start ends the reader's wait; parse() may still find a frame further
    // along.
    if (quint8(bytes.at(0)) != kSync || quint8(bytes.at(1)) < kMinFrame)
        return 0;
    // With FC 05 in the buffer this gives 3; surplus bytes give 0 rather than a negative count.
    return qMax(0, quint8(bytes.at(1)) - bytes.size());
}

Reply parse(const QByteArray& bytes, QString* why)
{
    Reply r;
    QString problem = bytes.isEmpty() ? QStringLiteral("no reply") : QString();
    // A sync value can also occur in noise or inside data, so each failed candidate only moves the
    // search on to the next one.
    for (int at = bytes.indexOf(char(kSync)); at >= 0; at = bytes.indexOf(char(kSync), at + 1)) {
        // Later sync bytes would leave even fewer bytes, so the search can end here. Past this
        // check the length byte is certain to exist.
        if (bytes.size() - at < kMinFrame) {
            problem = QStringLiteral("short reply");
            break;
        }
        const int length = quint8(bytes.at(at + 1));
        if (length < kMinFrame || at + length > bytes.size()) {
            problem = QStringLiteral("bad length");
            continue;
        }
        const QByteArray f = bytes.mid(at, length);
        // The CRC is computed over all but the last two bytes, which hold it low byte first.
        const quint16 c = crc(f.left(length - 2));
        if (quint8(f.at(length - 2)) != (c & 0xFF) || quint8(f.at(length - 1)) != (c >> 8)) {
            problem = QStringLiteral("CRC error");
            continue;
        }
        r.valid = true;
        r.raw = f;
        r.code = quint8(f.at(2));
        r.data = f.mid(3, length - kMinFrame);
        return r;
    }
    if (problem.isEmpty())
        problem = QStringLiteral("no sync byte");
    // Holds the problem of the last candidate tried; after a good frame the caller's string is
    // left unchanged.
    if (why)
        *why = problem;
    return r;
}

int stateOf(quint8 status)
{
    switch (status) {
    case Idling: return VStateCommon::Idling;
    case Accepting: return VStateCommon::Accepting;
    case Escrow: return VStateCommon::Escrow;
    case Stacking: return VStateCommon::Stacking;
    case VendValid: return VStateCommon::VendValid;
    case Stacked: return VStateCommon::Stacked;
    case Rejecting: return VStateCommon::Rejecting;
    case Returning: return VStateCommon::Returning;
    case Disabled0A:
    case Disabled: return VStateCommon::Disabled;
    case Initialize: return VStateCommon::Initialize;
    case PowerUp:
    case PowerUpAcceptor:
    case PowerUpStacker: return VStateCommon::PowerUp;
    case StackerFull: return VStateCommon::StackerFull;
    case StackerOpen: return VStateCommon::StackerOpen;
    case JamAcceptor:
    case JamStacker: return VStateCommon::ValidatorJammed;
    case Pause: return VStateCommon::Pause;
    case Cheated: return VStateCommon::Cheated;
    case Failure: return VStateCommon::Failure;
    case CommError: return VStateCommon::CommunicationError;
    case InvalidCommand: return VStateCommon::InvalidCommand;
    case VersionReply: return VStateCommon::VersionReply;
    case Unknown: return VStateCommon::UnknownStatus;
    default: return 0;
    }
}

int errorClassOf(quint8 status, quint8 data)
{
    switch (status) {
    case Escrow:
    case Stacked:
    case PowerUp:
    case PowerUpAcceptor:
    case PowerUpStacker: return 0;
    case Rejecting:
        // The reject code picks the class: 0x75 gives 7, 0x76 gives 2.
        return ((data >= 0x71 && data <= 0x75) || data == 0x78 || data == 0x7B || data == 0x7C) ? 7 : 2;
    case StackerFull: return 4;
    case JamAcceptor:
    case JamStacker: return 5;
    case Cheated: return 6;
    case Failure: return 7;
    case Unknown: return 1;
    // Idling and other ordinary states land here, so an earlier class outlives them. VValidex::act
    // relies on that to reset for a full stacker only when the class was not already 4.
    default: return -1;
    }
}

int rejectionOf(quint8 code)
{
    // Indexed by code minus 0x71, one entry for each code up to 0x7E. The order is not a plain
    // count: 0x75 and 0x7C both give 5, and 0x7E gives 9.
    static const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 5, 13, 9};
    if (code >= 0x71 && code <= 0x7E)
        return types[code - 0x71];
    return VRejectionError::Unknown;
}

QString failureText(quint8 code)
{
    switch (code) {
    case 0xA2: return QStringLiteral("Stack motor failure");
    case 0xA5: return QStringLiteral("Transport (feed) motor speed failure");
    case 0xA6: return QStringLiteral("Transport (feed) motor failure");
    case 0xAB: return QStringLiteral("Cash box not ready");
    case 0xAF: return QStringLiteral("Validator head remove");
    case 0xB0: return QStringLiteral("BOOT ROM failure");
    case 0xB1: return QStringLiteral("External ROM failure");
    case 0xB2: return QStringLiteral("ROM failure");
    case 0xB3: return QStringLiteral("External ROM writing failure");
    default: return QStringLiteral("Unknown error");
    }
}

double nominalOf(int currency, quint8 code)
{
    struct Row { int currency; quint8 first; QList<double> nominals; };
    // Each row lists nominals for consecutive codes starting at first. For 643, code 0x65 is index
    // 2, hence 100.
    static const Row rows[] = {
        {643, 0x63, {10, 50, 100, 500, 1000, 5000}},
        {710, 0x64, {10, 20, 50, 100, 200}},
        {840, 0x62, {1, 2, 5, 10, 20, 50, 100, 1000}},
        {398, 0x62, {100, 200, 500, 1000, 2000, 5000, 10000, 100000}},
    };
    for (const Row& row : rows)
        if (row.currency == currency)
            return code >= row.first ? row.nominals.value(code - row.first, 0) : 0;
    return 0;
}

QString versionOf(const QByteArray& raw)
{
    // Text after the first zero byte is ignored.
    const int zero = raw.indexOf('\0');
    const QString text = QString::fromLocal8Bit(zero >= 0 ? raw.left(zero) : raw);
    const QStringList parts = text.split(QLatin1Char(' '));
    // In wildcard syntax the parentheses are literal, so this finds a part containing "(" and a
    // later ")". The version is read from the parts following it.
    const QRegExp bracket(QStringLiteral("(*)"), Qt::CaseSensitive, QRegExp::Wildcard);
    for (int i = 0; i < parts.size(); ++i) {
        if (bracket.indexIn(parts.at(i)) < 0)
            continue;
        if (i + 1 >= parts.size())
            return QString();
        // The first three characters are dropped and a further part goes in brackets: "(X) abc12
        // 34" yields "12 (34)".
        QString version = parts.at(i + 1).mid(3);
        if (i + 2 < parts.size())
            version += QStringLiteral(" (") + parts.at(i + 2) + QLatin1Char(')');
        return version;
    }
    return QString();
}

} // namespace Id003

#include "atolprotocol.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <cmath>

namespace Atol {

QByteArray stuff(const QByteArray& body)
{
    QByteArray out;
    out.reserve(body.size() + 4);
    for (char c : body) {
        if (c == DLE || c == ETX)
            out.append(DLE);
        out.append(c);
    }
    return out;
}

QByteArray unstuff(const QByteArray& stuffed)
{
    QByteArray out;
    out.reserve(stuffed.size());
    for (int i = 0; i < stuffed.size(); ++i) {
        if (stuffed.at(i) == DLE && i + 1 < stuffed.size())
            ++i;
        out.append(stuffed.at(i));
    }
    return out;
}

char checkByte(const QByteArray& bytes)
{
    char x = 0;
    for (char c : bytes)
        x ^= c;
    return x;
}

QByteArray buildFrame(const QByteArray& prefix, const QByteArray& command)
{
    QByteArray body = stuff(prefix + command);
    body.append(ETX);
    body.append(checkByte(body));
    body.prepend(STX);
    return body;
}

int frameLength(const QByteArray& data)
{
    for (int i = 1; i < data.size(); ++i) {
        if (data.at(i) == DLE) {
            ++i;
            continue;
        }
        if (data.at(i) == ETX)
            return i + 1 < data.size() ? i + 2 : -1;
    }
    return -1;
}

bool checkFrame(const QByteArray& frame)
{
    if (frame.size() < 3)
        return false;
    return checkByte(frame.mid(1, frame.size() - 2)) == frame.at(frame.size() - 1);
}

QByteArray unwrapReply(const QByteArray& frame)
{
    if (frame.size() < 2)
        return QByteArray();
    return unstuff(frame.mid(1, frame.size() - 2));
}

int replyTimeout(quint8 code)
{
    switch (code) {
    case 0x45: return 500;
    case 0x4C:
    case 0x87: return 200;
    case 0x4A:
    case 0x62:
    case 0x8D:
    case 0x8E:
    case 0xA6:
    case 0xA7: return 20000;
    case 0x91: return 45000;
    default: break;
    }
    if (code >= 0xA8 && code <= 0xAD)
        return 120000;
    return 10000;
}

namespace {

bool containsAny(const QString& model, const QStringList& names)
{
    for (const QString& n : names)
        if (model.contains(n, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

int lineWidth(const QString& model, bool command4C)
{
    struct Row {
        QStringList names;
        int width;
    };
    static const QList<Row> rows = {
        {{QStringLiteral("ФЕЛИКС-Р Ф"), QStringLiteral("ФЕЛИКС-02К")}, 20},
        {{QStringLiteral("Меркурий-140Ф")}, 24},
        {{QStringLiteral("FPrint-03K")}, 32},
        {{QStringLiteral("FPrint-5200K"), QStringLiteral("FPrint-01K")}, 36},
        {{QStringLiteral("ФЕЛИКС-Р К"), QStringLiteral("ФЕЛИКС-3СК")}, 38},
        {{QStringLiteral("Меркурий MS-K")}, 39},
        {{QStringLiteral("Триум-Ф")}, 40},
        {{QStringLiteral("ТОРНАДО")}, 48},
        {{QStringLiteral("PayCTS-2000K")}, 72},
    };
    for (const Row& r : rows)
        if (containsAny(model, r.names))
            return r.width;
    return command4C ? 52 : 40;
}

bool needsPassword(const QString& model)
{
    static const QStringList names = {
        QStringLiteral("Триум"), QStringLiteral("ФЕЛИКС-Р Ф"), QStringLiteral("ФЕЛИКС-02К"),
        QStringLiteral("ТОРНАДО"), QStringLiteral("Меркурий MS-K"), QStringLiteral("ФЕЛИКС-Р К"),
        QStringLiteral("ФЕЛИКС-3СК"), QStringLiteral("FPrint-01K"), QStringLiteral("FPrint-02K"),
        QStringLiteral("FPrint-03K")};
    return containsAny(model, names);
}

QString decodeText(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    const QByteArray text = zero >= 0 ? bytes.left(zero) : bytes;
    QTextCodec* codec = QTextCodec::codecForName("IBM 866");
    return codec ? codec->toUnicode(text) : QString::fromLatin1(text);
}

bool moneyHundredths(const QString& text, qint64* hundredths)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return false;
    const double scaled = std::round(value * 100.0);
    if (scaled >= 1e10)
        return false;
    *hundredths = qint64(scaled);
    return true;
}

QByteArray packMoney(qint64 hundredths)
{
    QByteArray out(5, '\0');
    for (int i = 4; i >= 0 && hundredths > 0; --i) {
        const int low = int(hundredths % 10);
        hundredths /= 10;
        const int high = int(hundredths % 10);
        hundredths /= 10;
        out[i] = char((high << 4) | low);
    }
    return out;
}

QByteArray hexPassword(const QString& text, int bytes)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (text.size() != 2 * bytes || !hexDigits.match(text).hasMatch())
        return QByteArray();
    return QByteArray::fromHex(text.toLatin1());
}

States statesOf(const QByteArray& reply)
{
    States s;
    if (reply.size() < 3)
        return s;
    const quint8 f = quint8(reply.at(2));
    s.printer = PrnDevice::PrinterReady;
    s.paper = (f & 0x01) ? PrnDevice::PaperOut : PrnDevice::PaperPresent;
    if (f & 0x02)
        s.error = PrnDevice::NotAvailable;
    else if (f & 0x04)
        s.error = PrnDevice::CutterError;
    else if (f & 0x10)
        s.error = PrnDevice::UnrecoverableError;
    else if (f & 0x20)
        s.error = PrnDevice::HeadError;
    else if (f & 0x80)
        s.error = PrnDevice::PowerError;
    else
        s.error = PrnDevice::NoError;
    return s;
}

int packedValue(char byte)
{
    const quint8 b = quint8(byte);
    return (b >> 4) * 10 + (b & 0x0F);
}

} // namespace Atol

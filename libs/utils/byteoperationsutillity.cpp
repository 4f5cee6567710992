/*
 * Formats bytes as text and reads single bits, keeping no state.
 */
#include "byteoperationsutillity.h"

QString ByteOperationsUtillity::byteArrayToStr(const QByteArray& bytes, bool hex)
{
    if (hex)
        return QString::fromLatin1(bytes.toHex(' ').toUpper());
    QString text;
    for (const char c : bytes) {
        // The unsigned value keeps bytes from 0x80 up from comparing as negative.
        const uchar u = uchar(c);
        if (u >= 0x20 && u < 0x7f)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

bool ByteOperationsUtillity::testBit(char byte, int n, bool lsbFirst)
{
    if (n < 0 || n > 7)
        return false;
    // Counted from the top, n = 0 reads bit 7, so 0x80 gives true.
    const int bit = lsbFirst ? n : 7 - n;
    return (uchar(byte) >> bit) & 1;
}

/*
 * Frames and checks EBDS messages and decodes note values and model numbers from them.
 * isComplete() serves a reader whose buffer is still growing, while validate() takes one exact
 * frame, compares its toggle bit and splits off type and data. The nominal functions then turn a
 * note index or an extended note's text into a value, with 0 meaning none.
 */
#include "ebdsprotocol.h"

#include <QList>
#include <QtMath>

namespace Ebds {

quint8 checksum(const QByteArray& frame)
{
    quint8 x = 0;
    // Starts at 1 to leave out STX. Callers pass the bytes before ETX, so ETX is not covered
    // either.
    for (int i = 1; i < frame.size(); ++i)
        x ^= quint8(frame.at(i));
    return x;
}

QByteArray frame(quint8 ctl, const QByteArray& data)
{
    QByteArray f;
    f.append(char(kStx));
    // The 5 stands for STX, length, control, ETX and checksum.
    f.append(char(data.size() + 5));
    f.append(char(ctl));
    f.append(data);
    const quint8 x = checksum(f);
    f.append(char(kEtx));
    f.append(char(x));
    return f;
}

bool isComplete(const QByteArray& buffer, bool* broken)
{
    *broken = false;
    // False with broken unset means more bytes may complete the frame; with broken set, waiting
    // cannot help.
    if (buffer.isEmpty())
        return false;
    if (quint8(buffer.at(0)) != kStx) {
        *broken = true;
        return false;
    }
    if (buffer.size() < 2)
        return false;
    const int length = quint8(buffer.at(1));
    if (length < 5) {
        *broken = true;
        return false;
    }
    if (buffer.size() < length)
        return false;
    // Only the first length bytes are tested, so trailing bytes do not spoil a good frame here.
    const bool ok = quint8(buffer.at(length - 2)) == kEtx
        && quint8(buffer.at(length - 1)) == checksum(buffer.left(length - 2));
    if (!ok)
        *broken = true;
    return ok;
}

Reply validate(const QByteArray& f, int toggle)
{
    Reply r;
    bool broken = false;
    // Unlike isComplete(), this demands that the length byte match the buffer size exactly.
    if (f.size() <= 1 || quint8(f.at(1)) != f.size() || !isComplete(f, &broken))
        return r;
    const quint8 ctl = quint8(f.at(2));
    // Bit 0 of the control byte must equal the expected toggle; otherwise type and data stay
    // unfilled.
    if ((ctl & 1) != (toggle & 1)) {
        r.result = Reply::Nak;
        return r;
    }
    // Bits 4 to 6 hold the type: control 0x21 gives type 2 and toggle 1.
    r.type = (ctl >> 4) & 0x07;
    r.data = f.mid(3, f.size() - 5);
    if (r.type == 7)
        r.data.remove(0, 1); // the extended message's subtype
    r.result = Reply::Ok;
    return r;
}

double standardNominal(int currency, int index)
{
    static const QList<double> rub = {10, 50, 100, 500, 1000, 5000, 0};
    static const QList<double> zar = {10, 20, 50, 100, 200, 0, 0};
    static const QList<double> usd = {1, 2, 5, 10, 20, 50, 100};
    static const QList<double> eur = {5, 10, 20, 50, 100, 200, 500};
    static const QList<double> bam = {20, 50, 100, 200, 500, 1000, 0};
    // The index is 1-based, so 3 for 840 gives 5. This check keeps at() in range, and zeros pad
    // lists with fewer than seven notes.
    if (index < 1 || index > 7)
        return 0;
    switch (currency) {
    case 643: return rub.at(index - 1);
    case 710: return zar.at(index - 1);
    case 840: return usd.at(index - 1);
    case 978: return eur.at(index - 1);
    case 943: return bam.at(index - 1);
    default: return 0;
    }
}

double extendedNominal(const QByteArray& data, QString* currency)
{
    // Data0 to Data5 come first.
    if (data.size() < 6 + kExtendedNoteBytes)
        return 0;
    // Within ext, the currency sits at 1 to 3, the base at 4 to 6, the sign at 7 and the exponent
    // at 8 to 9. "005+02" therefore means 5 * 100 = 500. The currency is filled in even if the
    // digits then prove unreadable.
    const QByteArray ext = data.mid(6);
    if (currency)
        *currency = QString::fromLatin1(ext.mid(1, 3));
    bool ok = false;
    const int base = ext.mid(4, 3).toInt(&ok);
    if (!ok)
        return 0;
    const int exponent = ext.mid(8, 2).toInt(&ok);
    if (!ok)
        return 0;
    switch (ext.at(7)) {
    case '+': return base * qPow(10, exponent);
    case '-': return base * qPow(10, -exponent);
    default: return 0;
    }
}

Model modelOf(int number)
{
    // Several numbers share a name; 74 and 85 differ only in the flag.
    switch (number) {
    case 1: return {QStringLiteral("ZT1000"), false};
    case 12: return {QStringLiteral("ZT1107"), false};
    case 15:
    case 20: return {QStringLiteral("ZT1200"), false};
    case 30: return {QStringLiteral("Series 3000 VFX (BDS)"), false};
    case 31: return {QStringLiteral("Series 3000 EBDS"), false};
    case 65:
    case 67: return {QStringLiteral("AE2600 Gen2D"), false};
    case 66:
    case 68:
    case 71:
    case 77:
    case 87:
    case 88: return {QStringLiteral("AE2800 Gen2D"), false};
    case 69: return {QStringLiteral("VN2300"), false};
    case 70: return {QStringLiteral("VN2600 Gen2B & 2D"), false};
    case 74: return {QStringLiteral("Cashflow SC 66"), false};
    case 80: return {QStringLiteral("AE2600 Gen2B, C and D"), false};
    case 84: return {QStringLiteral("Cashflow SC 83"), true};
    case 85: return {QStringLiteral("Cashflow SC 66"), true};
    default: return {QStringLiteral("unknown"), false};
    }
}

} // namespace Ebds

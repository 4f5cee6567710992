/*
 * Turns data into a row of modules, true for a bar, and paints that row in black on white.
 * Barcode::modules() picks an encoder by the type name, and an encoder answers with an empty row
 * when it cannot carry the data. generateImage() turns an empty row into a null image, and
 * generate() turns that into a null pixmap. The encoders leave out the blank margins, which
 * generateImage() adds when it scales the row to pixels.
 */
#include "barcode.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QVector>

namespace {
const int kQuietModules = 10;
const int kDefaultModuleWidth = 2;
const int kDefaultHeight = 80;

typedef QVector<bool> Bits;

void appendPattern(Bits& bits, const char* pattern)
{
    for (const char* p = pattern; *p; ++p)
        bits << (*p == '1');
}

// Element widths, starting with a bar.
void appendWidths(Bits& bits, const char* widths)
{
    // Bars and spaces alternate, so "212222" gives two bar modules, one space module, then two
    // each of bar, space, bar and space, eleven in all.
    bool bar = true;
    for (const char* p = widths; *p; ++p, bar = !bar) {
        for (int i = 0; i < *p - '0'; ++i)
            bits << bar;
    }
}

bool allDigits(const QString& s)
{
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // An empty string counts as not numeric, which lets the callers reject empty data with this
    // one test.
    return !s.isEmpty();
}

int digit(const QString& s, int i)
{
    return s.at(i).unicode() - '0';
}

// The GS1 check digit of the data digits (weights 3 and 1 from the right).
int gs1Check(const QString& data)
{
    // For "1234567" the sum from the right is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60. The outer
    // remainder then turns 10 into 0, so the full code is "12345670".
    int sum = 0;
    for (int i = 0; i < data.size(); ++i)
        sum += digit(data, data.size() - 1 - i) * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

// Data of length n-1 gets its check digit, data of length n keeps it when right.
bool withCheck(const QString& code, int n, QString& full)
{
    if (!allDigits(code) || (code.size() != n && code.size() != n - 1))
        return false;
    // The check digit is recomputed in both cases. A given digit is accepted only if the rebuilt
    // code equals the input, so "12345670" passes for n = 8 and "12345671" does not.
    const QString data = code.left(n - 1);
    full = data + QString::number(gs1Check(data));
    return code.size() == n - 1 || full == code;
}

const char* const kEanL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kEanG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kEanR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the left half by the first digit of an EAN-13 (L = 0, G = 1).
const char* const kEan13Parity[10] = {"000000", "001011", "001101", "001110", "010011",
                                      "011001", "011100", "010101", "010110", "011010"};
// Parity of UPC-E digits by check digit for number system 0 (E = 1 even/G, O = 0 odd/L).
const char* const kUpcEParity[10] = {"111000", "110100", "110010", "110001", "101100",
                                     "100110", "100011", "101010", "101001", "100101"};

Bits ean13(const QString& code)
{
    QString full;
    if (!withCheck(code, 13, full))
        return Bits();
    Bits b;
    appendPattern(b, "101");
    // The first digit has no bars of its own and shows only in the choice of tables for the next
    // six. With a first digit of 4 the parity is "010011", so the second, fifth and sixth digits
    // of the left half come from kEanG and the others from kEanL. The whole symbol is 3 + 42 + 5 +
    // 42 + 3 = 95 modules.
    const char* parity = kEan13Parity[digit(full, 0)];
    for (int i = 1; i <= 6; ++i)
        appendPattern(b, parity[i - 1] == '1' ? kEanG[digit(full, i)] : kEanL[digit(full, i)]);
    appendPattern(b, "01010");
    for (int i = 7; i <= 12; ++i)
        appendPattern(b, kEanR[digit(full, i)]);
    appendPattern(b, "101");
    return b;
}

Bits ean8(const QString& code)
{
    // Eight digits leave none to be implied by parity, so the left half uses kEanL throughout. The
    // symbol is 3 + 28 + 5 + 28 + 3 = 67 modules wide.
    QString full;
    if (!withCheck(code, 8, full))
        return Bits();
    Bits b;
    appendPattern(b, "101");
    for (int i = 0; i < 4; ++i)
        appendPattern(b, kEanL[digit(full, i)]);
    appendPattern(b, "01010");
    for (int i = 4; i < 8; ++i)
        appendPattern(b, kEanR[digit(full, i)]);
    appendPattern(b, "101");
    return b;
}

// The UPC-A form of the six UPC-E digits (number system 0 or 1).
QString upcEToUpcA(int system, const QString& d)
{
    // The last digit tells where the dropped zeros belong. "123450" expands to "1200000345" and
    // "123456" to "1234500006". Each branch builds ten digits, which with the number system in
    // front make the eleven that gs1Check() needs. The caller must pass exactly six digits.
    const QChar last = d.at(5);
    QString body;
    if (last <= QLatin1Char('2'))
        body = d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
    else if (last == QLatin1Char('3'))
        body = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    else if (last == QLatin1Char('4'))
        body = d.left(4) + QStringLiteral("00000") + d.at(4);
    else
        body = d.left(5) + QStringLiteral("0000") + last;
    return QString::number(system) + body;
}

Bits upcE(const QString& code)
{
    if (!allDigits(code) || code.size() < 6 || code.size() > 8)
        return Bits();
    // Six digits imply number system 0. With seven or eight the first digit is the system, and an
    // eighth is the check digit.
    const int system = code.size() >= 7 ? digit(code, 0) : 0;
    if (system > 1)
        return Bits();
    const QString six = code.size() >= 7 ? code.mid(1, 6) : code;
    // The check digit belongs to the expanded UPC-A number, not to the six short digits. "123456"
    // becomes "01234500006", whose weighted sum is 45, so the check digit is 5.
    const int check = gs1Check(upcEToUpcA(system, six));
    if (code.size() == 8 && digit(code, 7) != check)
        return Bits();
    Bits b;
    appendPattern(b, "101");
    for (int i = 0; i < 6; ++i) {
        // Neither the check digit nor the number system is drawn; the pattern of tables carries
        // both. Check digit 5 gives "100110", so with system 0 the first, fourth and fifth digits
        // come from kEanG. System 1 swaps the two tables for the same check digit.
        bool even = kUpcEParity[check][i] == '1';
        if (system == 1)
            even = !even;
        appendPattern(b, even ? kEanG[digit(six, i)] : kEanL[digit(six, i)]);
    }
    appendPattern(b, "010101");
    return b;
}

const char* code39Pattern(QChar c)
{
    static const QHash<QChar, const char*> table = {
        {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
        {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
        {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
        {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
        {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
        {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
        {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
        {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
        {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"}};
    // The null pointer marks a character that has no pattern, and code39() then refuses the whole
    // text. The asterisk is in the table because code39() frames the text with it.
    return table.value(c, nullptr);
}

Bits code39(const QString& code)
{
    const QString text = code.toUpper();
    // An asterisk inside the data would read as the end of the symbol, so it is refused.
    // Lower-case letters have already been raised to upper case, as the table holds no others.
    if (text.isEmpty() || text.contains(QLatin1Char('*')))
        return Bits();
    Bits b;
    const QString all = QLatin1Char('*') + text + QLatin1Char('*');
    for (int i = 0; i < all.size(); ++i) {
        const char* p = code39Pattern(all.at(i));
        if (!p)
            return Bits();
        // Nine elements, bar first; a wide one is three modules, a narrow one one.
        for (int e = 0; e < 9; ++e) {
            const int w = p[e] == '1' ? 3 : 1;
            for (int k = 0; k < w; ++k)
                b << (e % 2 == 0);
        }
        // A pattern begins and ends with a bar, so a narrow space must part neighbouring
        // characters or their bars would merge. None follows the last one.
        if (i + 1 < all.size())
            b << false;
    }
    return b;
}

const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
const int kStartB = 104;
const int kStartC = 105;
const int kCodeB = 100;
const int kCodeC = 99;
const int kStop = 106;

// Code set B for text, set C for runs of four or more digits.
Bits code128(const QString& code)
{
    if (code.isEmpty())
        return Bits();
    // Only printable ASCII passes, which keeps the later "minus 32" values within 0 to 94.
    for (const QChar c : code) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return Bits();
    }
    auto digitRun = [&code](int from) {
        int n = 0;
        while (from + n < code.size() && code.at(from + n).isDigit() && code.at(from + n).unicode() < 128)
            ++n;
        return n;
    };
    QVector<int> values;
    const int lead = digitRun(0);
    // Set C packs two digits into one symbol, so it must start on an even run. "12" alone starts
    // in C, while "12A" starts in B because switching sets would cost more than it saves.
    bool setC = lead % 2 == 0 && (lead >= 4 || lead == code.size());
    int i = 0;
    values << (setC ? kStartC : kStartB);
    while (i < code.size()) {
        const int run = digitRun(i);
        if (setC) {
            if (run >= 2) {
                values << code.mid(i, 2).toInt();
                i += 2;
                continue;
            }
            // A run is even whenever set C is entered, so set C ends here with no digit left over.
            // The current character is then written in set B in this same pass.
            values << kCodeB;
            setC = false;
        }
        if (run >= 4) {
            // An odd run keeps its first digit in set B.
            if (run % 2 == 1) {
                // For "12345" the values so far become 104, 17 and 99: start B, the digit 1 as
                // text, then the switch to C. The pairs 23 and 45 follow.
                values << code.at(i).unicode() - 32;
                ++i;
            }
            values << kCodeC;
            setC = true;
            continue;
        }
        values << code.at(i).unicode() - 32;
        ++i;
    }
    // The start value counts once and each later value is weighted by its position. For "12345"
    // the sum is 104 + 17 + 198 + 69 + 180 = 568, and 568 % 103 = 53 is the check value. The stop
    // symbol is appended after the sum and has no part in it.
    int sum = values.first();
    for (int k = 1; k < values.size(); ++k)
        sum += values.at(k) * k;
    values << sum % 103 << kStop;
    Bits b;
    for (const int v : values)
        appendWidths(b, kCode128[v]);
    return b;
}

// Interleaved 2 of 5: pairs of digits, the first in the bars, the second in the spaces.
Bits itf(const QString& code)
{
    static const char* const digits[10] = {"00110", "10001", "01001", "11000", "00101",
                                           "10100", "01100", "00011", "10010", "01010"};
    if (!allDigits(code) || code.size() % 2 != 0)
        return Bits();
    Bits b;
    appendPattern(b, "1010");
    for (int i = 0; i < code.size(); i += 2) {
        const char* bars = digits[digit(code, i)];
        const char* spaces = digits[digit(code, i + 1)];
        // Each digit has two wide elements of three modules and three narrow ones, so a pair takes
        // 18 modules. For "12" the bars follow "10001" and the spaces "01001", and the whole
        // symbol is 4 + 18 + 5 = 27 modules.
        for (int e = 0; e < 5; ++e) {
            for (int k = 0; k < (bars[e] == '1' ? 3 : 1); ++k)
                b << true;
            for (int k = 0; k < (spaces[e] == '1' ? 3 : 1); ++k)
                b << false;
        }
    }
    appendPattern(b, "11101");
    return b;
}
}

QVector<bool> Barcode::modules(const QString& code, const QString& type)
{
    const QString t = type.trimmed().toLower();
    if (t == QLatin1String("ean13"))
        return ean13(code);
    if (t == QLatin1String("ean8"))
        return ean8(code);
    if (t == QLatin1String("upc-a")) {
        if (!allDigits(code) || (code.size() != 11 && code.size() != 12))
            return Bits();
        // A leading zero selects the parity "000000", so the left half is drawn from kEanL alone.
        // The zero also leaves the check digit unchanged, as the weights are counted from the
        // right.
        return ean13(QLatin1Char('0') + code);
    }
    if (t == QLatin1String("upc-e"))
        return upcE(code);
    if (t == QLatin1String("code39"))
        return code39(code);
    if (t == QLatin1String("code128"))
        return code128(code);
    if (t == QLatin1String("itf"))
        return itf(code);
    return Bits();
}

QImage Barcode::generateImage(const QString& code, const QString& type, int width, int height)
{
    const Bits bits = modules(code, type);
    if (bits.isEmpty())
        return QImage();
    const int total = bits.size() + 2 * kQuietModules;
    // Modules get a whole number of pixels so that equal bars stay equally wide. An EAN-13 has 95
    // + 20 = 115 modules: a width of 300 gives two pixels each and a left margin of 55. A width of
    // 100 still gives one pixel each, and the image grows to 115.
    const int module = width > 0 ? qMax(1, width / total) : kDefaultModuleWidth;
    const int barHeight = height > 0 ? height : kDefaultHeight;
    const int imageWidth = width > 0 ? qMax(width, total * module) : total * module;
    QImage image(imageWidth, barHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int left = (imageWidth - bits.size() * module) / 2;
    for (int i = 0; i < bits.size(); ++i) {
        if (bits.at(i))
            painter.fillRect(left + i * module, 0, module, barHeight, Qt::black);
    }
    return image;
}

QPixmap Barcode::generate(const QString& code, const QString& type, int width, int height)
{
    const QImage image = generateImage(code, type, width, height);
    // QPixmap needs a QGuiApplication. The cast gives null for a plain QCoreApplication or when
    // there is no application at all.
    if (image.isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QPixmap();
    return QPixmap::fromImage(image);
}

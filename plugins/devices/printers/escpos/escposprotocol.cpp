#include "escposprotocol.h"

namespace EscPos {

namespace {

struct TagBytes {
    const char* tag;
    QByteArray bytes;
};

// The style bytes every member emits for a tag it keeps.
const QByteArray kBoldOn("\x1b\x45\x01", 3);
const QByteArray kBoldOff("\x1b\x45\x00\x1b\x47\x00", 6);
const QByteArray kUnderlineOn("\x1b\x2d\x01", 3);
const QByteArray kUnderlineOff("\x1b\x2d\x00", 3);
const QByteArray kSmallFont("\x1b\x4d\x01", 3);
const QByteArray kBigFont("\x1b\x4d\x00", 3);
const QByteArray kLeft("\x1b\x61\x00", 3);
const QByteArray kCentre("\x1b\x61\x01", 3);
const QByteArray kRight("\x1b\x61\x02", 3);
const QByteArray kTab("    ");

void replace(QByteArray& text, const char* tag, const QByteArray& bytes)
{
    text.replace(tag, bytes);
}

void drop(QByteArray& text, std::initializer_list<const char*> tags)
{
    for (const char* tag : tags)
        text.replace(tag, QByteArray());
}

} // namespace

PrnDevice::PrinterState offlineState(const QByteArray& reply)
{
    const int b = firstByte(reply);
    return b < 0 || (b & 0x08) ? PrnDevice::PrinterNotReady : PrnDevice::PrinterReady;
}

PrnDevice::PrinterPaperState paperState(const QByteArray& reply)
{
    const int b = firstByte(reply);
    if (b < 0 || (b & 0x5A) == 0x5A)
        return PrnDevice::PaperOut;
    return (b & 0x1A) == 0x1A ? PrnDevice::PaperNearEnd : PrnDevice::PaperPresent;
}

int causeStep(const QByteArray& reply)
{
    const int b = firstByte(reply);
    if (b < 0)
        return PrnDevice::NotAvailable;
    if (b & 0x04)
        return PrnDevice::CoverOpen;
    return (b & 0x40) ? Continue : PrnDevice::NoError;
}

int offlineStep(const QByteArray& reply)
{
    const int b = firstByte(reply);
    if (b < 0)
        return PrnDevice::NotAvailable;
    return (b & 0x04) ? PrnDevice::CoverOpen : Continue;
}

int errorStep(const QByteArray& reply)
{
    const int b = firstByte(reply);
    if (b < 0)
        return PrnDevice::NotAvailable;
    if (b & 0x04)
        return PrnDevice::CutterError;
    return (b & 0x08) ? PrnDevice::UnrecoverableError : PrnDevice::UnknownError;
}

CharCounts countsFor(const QList<CharCounts>& table, int width, CharCounts fallback)
{
    for (const CharCounts& row : table) {
        if (row.width == width)
            return row;
    }
    return fallback;
}

QString asciiUpToNul(const QByteArray& reply)
{
    const int nul = reply.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? reply : reply.left(nul));
}

QByteArray renderMarkup(QByteArray text, MarkupOrder order, const Passes& passes)
{
    switch (order) {
    case OrderE:
        drop(text, {"[br]", "[i]", "[/i]", "[s]", "[/s]", "[bs]", "[sb]"});
        replace(text, "[tab]", kTab);
        passes(text);
        replace(text, "[b]", kBoldOn);
        replace(text, "[/b]", kBoldOff);
        replace(text, "[u]", kUnderlineOn);
        replace(text, "[/u]", kUnderlineOff);
        replace(text, "[ss]", kSmallFont);
        replace(text, "[bb]", kBigFont);
        replace(text, "[l]", kLeft);
        replace(text, "[c]", kCentre);
        replace(text, "[r]", kRight);
        break;
    case OrderP:
        passes(text);
        drop(text, {"[br]"});
        replace(text, "[b]", kBoldOn);
        replace(text, "[/b]", kBoldOff);
        drop(text, {"[i]", "[/i]"});
        replace(text, "[u]", kUnderlineOn);
        replace(text, "[/u]", kUnderlineOff);
        drop(text, {"[s]", "[/s]"});
        replace(text, "[ss]", kSmallFont);
        drop(text, {"[bs]", "[sb]"});
        replace(text, "[bb]", kBigFont);
        replace(text, "[l]", kLeft);
        replace(text, "[c]", kCentre);
        replace(text, "[r]", kRight);
        replace(text, "[tab]", kTab);
        break;
    case OrderL:
        passes(text);
        drop(text, {"[br]", "[b]", "[/b]", "[i]", "[/i]", "[s]", "[/s]", "[ss]", "[bs]", "[sb]", "[bb]", "[l]",
                    "[c]", "[r]"});
        replace(text, "[tab]", kTab);
        replace(text, "[u]", kUnderlineOn);
        replace(text, "[/u]", kUnderlineOff);
        break;
    case OrderI:
        passes(text);
        drop(text, {"[br]", "[b]", "[/b]", "[i]", "[/i]"});
        replace(text, "[u]", kUnderlineOn);
        replace(text, "[/u]", kUnderlineOff);
        drop(text, {"[s]", "[/s]", "[ss]", "[bs]", "[sb]", "[bb]", "[l]", "[c]", "[r]"});
        replace(text, "[tab]", kTab);
        break;
    }
    return text;
}

QList<QByteArray> pieces(const QByteArray& data, int size)
{
    QList<QByteArray> out;
    for (int i = 0; i < data.size(); i += size)
        out.append(data.mid(i, size));
    return out;
}

} // namespace EscPos

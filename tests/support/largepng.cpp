/*
 * Makes PNG test pictures and measures what memory decoding them takes. The large picture is
 * written chunk by chunk from one reused row, while the small logos go through QImage and are then
 * damaged at chosen bytes. A memory test calls resetPeakMemory() before the work and peakMemory()
 * after it.
 */
#include "largepng.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace {
// A PNG chunk is length, type, data, CRC, with both numbers big-endian. The length counts the data
// alone, while the CRC covers type and data, so an empty IEND has length 0 but still a CRC over
// its four letters.
bool writeChunk(QFile& file, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    QByteArray body(type, 4);
    body += data;
    char crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                          crc);
    return file.write(length, 4) == 4 && file.write(body) == body.size() && file.write(crc, 4) == 4;
}
}

bool writeLargePng(const QString& path, int width, int height)
{
    QFile file(path);
    // The size is checked before the file is opened, so a bad size does not truncate an existing
    // file.
    if (width <= 0 || height <= 0 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;   // bits a sample
    header[9] = 2;   // RGB
    if (!writeChunk(file, "IHDR", header))
        return false;

    // Zeroed allocator fields make zlib use its own allocation functions.
    z_stream z = {};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        return false;
    // Each row: filter byte 0, then three zero bytes a pixel.
    std::vector<Bytef> row(size_t(width) * 3 + 1, 0);
    std::vector<Bytef> out(256 * 1024);
    bool ok = true;
    // One round more than there are rows: with height 2, rounds 0 and 1 feed a row each and round
    // 2 feeds nothing but finishes the stream.
    for (int y = 0; y <= height && ok; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer may mean that more is pending, so deflate is called again until it
        // leaves room.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            const int status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            const int made = int(out.size() - z.avail_out);
            if (made > 0)
                ok = writeChunk(file, "IDAT", QByteArray(reinterpret_cast<const char*>(out.data()), made));
        } while (ok && z.avail_out == 0);
    }
    deflateEnd(&z);
    return ok && writeChunk(file, "IEND", QByteArray()) && file.flush();
}

qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152 bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QByteArray goodLogo(int seed)
{
    // Busy pixels, so that the image data spans more than one deflate block
    // and a cut or a flipped byte lands inside it.
    QImage picture(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + seed * 40) & 0xff, (y * 13 + x * 3) & 0xff, (x * y + seed) & 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray brokenLogo(LogoFault fault)
{
    switch (fault) {
    case LogoFault::Cut:
        // The signature and the IHDR chunk take the first 33 bytes, so the size can still be read.
        return goodLogo().left(100);
    case LogoFault::BadCrc: {
        QByteArray bytes = goodLogo();
        // The last byte of the first IDAT chunk's CRC.
        const int idat = bytes.indexOf("IDAT");
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + idat - 4);
        // With the type at 50 and length 1000, the data ends at 1053 and the CRC fills 1054 to
        // 1057: 50 + 4 + 1000 + 3 = 1057.
        const int crc = idat + 4 + int(length) + 3;
        bytes[crc] = char(bytes.at(crc) ^ 0x5a);
        return bytes;
    }
    case LogoFault::Svg:
        return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
               "<rect width=\"120\" height=\"80\" fill=\"#2050c0\"/></svg>\n";
    }
    return QByteArray();
}

#include "ziper.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <zlib.h>

namespace {
const qint64 kCopyBlock = 64 * 1024;

bool copyData(QIODevice& from, QIODevice& to, qint64 limit = -1)
{
    QByteArray buffer;
    qint64 left = limit;
    while (limit < 0 || left > 0) {
        qint64 want = limit < 0 ? kCopyBlock : qMin(left, kCopyBlock);
        buffer = from.read(want);
        if (buffer.isEmpty())
            return from.atEnd();
        if (to.write(buffer) != buffer.size())
            return false;
        left -= buffer.size();
    }
    return true;
}

// Writes a zip archive entry by entry, deflated, for any size: an entry, an
// offset or a count past the classic fields' reach takes the ZIP64 form of
// APPNOTE 4.5 (version needed 4.5 in its local and central headers, the
// ZIP64 extra field in both, the ZIP64 end records), which every unzip from
// 6.0 on reads. Each local header gets its sizes and CRC once the data is
// written (the archive is a seekable file), so no data descriptor follows.
class ZipWriter
{
public:
    ZipWriter(QFile& out, bool zip64Always, int level) : m_out(out), m_always(zip64Always), m_level(level) {}

    // The source's bytes as they are when it is opened: a log that grows
    // meanwhile is packed up to its size at that moment.
    bool add(const QString& name, QFile& source)
    {
        struct stat st;
        if (::fstat(source.handle(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        Entry e;
        e.name = name.toUtf8();
        if (e.name.isEmpty() || e.name.size() > int(Max16))
            return false;
        e.offset = m_out.pos();
        e.mode = quint32(st.st_mode & 07777);
        dosTime(QDateTime::fromSecsSinceEpoch(st.st_mtime), e.time, e.date);
        const quint64 size = quint64(st.st_size);
        // deflateBound's worst case for data that does not shrink.
        const quint64 worst = size + (size >> 12) + (size >> 14) + (size >> 25) + 13;
        e.zip64 = m_always || worst >= Max32 || e.offset >= Max32;

        QByteArray local;
        put32(local, 0x04034b50);
        put16(local, e.zip64 ? 45 : 20);
        put16(local, Utf8Names);
        put16(local, Z_DEFLATED);
        put16(local, e.time);
        put16(local, e.date);
        put32(local, 0);   // CRC, sizes: set once the data is written
        put32(local, e.zip64 ? Max32 : 0);
        put32(local, e.zip64 ? Max32 : 0);
        put16(local, quint16(e.name.size()));
        put16(local, e.zip64 ? 20 : 0);
        local += e.name;
        if (e.zip64) {
            put16(local, 0x0001);
            put16(local, 16);
            put64(local, 0);
            put64(local, 0);
        }
        if (!write(local) || !deflateData(source, size, e))
            return false;
        if (!e.zip64 && (e.size >= Max32 || e.packed >= Max32))
            return false;
        const qint64 end = m_out.pos();
        QByteArray crc;
        put32(crc, e.crc);
        QByteArray sizes;
        if (e.zip64) {
            put64(sizes, e.size);
            put64(sizes, e.packed);
        } else {
            put32(sizes, quint32(e.packed));
            put32(sizes, quint32(e.size));
        }
        const qint64 sizesAt = e.zip64 ? e.offset + 30 + e.name.size() + 4 : e.offset + 18;
        if (!m_out.seek(e.offset + 14) || !write(crc) || !m_out.seek(sizesAt) || !write(sizes) || !m_out.seek(end))
            return false;
        m_entries.append(e);
        return true;
    }

    bool finish()
    {
        const quint64 directoryAt = quint64(m_out.pos());
        QByteArray directory;
        for (const Entry& e : m_entries) {
            const bool farOffset = m_always || e.offset >= Max32;
            QByteArray extra;
            if (e.zip64 || farOffset) {
                put16(extra, 0x0001);
                put16(extra, quint16((e.zip64 ? 16 : 0) + (farOffset ? 8 : 0)));
                if (e.zip64) {
                    put64(extra, e.size);
                    put64(extra, e.packed);
                }
                if (farOffset)
                    put64(extra, e.offset);
            }
            const bool needs45 = !extra.isEmpty();
            put32(directory, 0x02014b50);
            put16(directory, MadeByUnix | 45);
            put16(directory, needs45 ? 45 : 20);
            put16(directory, Utf8Names);
            put16(directory, Z_DEFLATED);
            put16(directory, e.time);
            put16(directory, e.date);
            put32(directory, e.crc);
            put32(directory, e.zip64 ? Max32 : quint32(e.packed));
            put32(directory, e.zip64 ? Max32 : quint32(e.size));
            put16(directory, quint16(e.name.size()));
            put16(directory, quint16(extra.size()));
            put16(directory, 0);   // comment
            put16(directory, 0);   // disk
            put16(directory, 0);   // internal attributes
            put32(directory, (quint32(S_IFREG) | e.mode) << 16);
            put32(directory, farOffset ? Max32 : quint32(e.offset));
            directory += e.name;
            directory += extra;
            if (directory.size() >= (1 << 20)) {
                if (!write(directory))
                    return false;
                directory.clear();
            }
        }
        if (!write(directory))
            return false;
        const quint64 directorySize = quint64(m_out.pos()) - directoryAt;
        const quint64 count = quint64(m_entries.size());
        const bool zip64End = m_always || count >= Max16 || directorySize >= Max32 || directoryAt >= Max32;
        QByteArray end;
        if (zip64End) {
            const quint64 recordAt = quint64(m_out.pos());
            put32(end, 0x06064b50);
            put64(end, 44);
            put16(end, MadeByUnix | 45);
            put16(end, 45);
            put32(end, 0);
            put32(end, 0);
            put64(end, count);
            put64(end, count);
            put64(end, directorySize);
            put64(end, directoryAt);
            put32(end, 0x07064b50);
            put32(end, 0);
            put64(end, recordAt);
            put32(end, 1);
        }
        put32(end, 0x06054b50);
        put16(end, 0);
        put16(end, 0);
        const quint16 shortCount = zip64End ? Max16 : quint16(count);
        put16(end, shortCount);
        put16(end, shortCount);
        put32(end, zip64End ? Max32 : quint32(directorySize));
        put32(end, zip64End ? Max32 : quint32(directoryAt));
        put16(end, 0);
        return write(end);
    }

private:
    static constexpr quint32 Max32 = 0xffffffffu;
    static constexpr quint16 Max16 = 0xffffu;
    static constexpr quint16 Utf8Names = 0x0800;
    static constexpr quint16 MadeByUnix = 3 << 8;
    static constexpr qint64 Block = 1024 * 1024;

    struct Entry
    {
        QByteArray name;
        quint64 offset = 0;
        quint64 size = 0;
        quint64 packed = 0;
        quint32 crc = 0;
        quint32 mode = 0;
        quint16 time = 0;
        quint16 date = 0;
        bool zip64 = false;
    };

    static void put16(QByteArray& b, quint16 v)
    {
        b.append(char(v & 0xff)).append(char(v >> 8));
    }
    static void put32(QByteArray& b, quint32 v)
    {
        put16(b, quint16(v & 0xffff));
        put16(b, quint16(v >> 16));
    }
    static void put64(QByteArray& b, quint64 v)
    {
        put32(b, quint32(v & Max32));
        put32(b, quint32(v >> 32));
    }

    static void dosTime(const QDateTime& when, quint16& time, quint16& date)
    {
        const QDate d = when.date();
        const QTime t = when.time();
        if (!when.isValid() || d.year() < 1980) {
            time = 0;
            date = (1 << 5) | 1;
            return;
        }
        date = quint16(((qMin(d.year(), 2107) - 1980) << 9) | (d.month() << 5) | d.day());
        time = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    }

    bool write(const QByteArray& bytes)
    {
        return m_out.write(bytes) == bytes.size();
    }

    bool deflateData(QFile& source, quint64 size, Entry& e)
    {
        z_stream z = {};
        if (deflateInit2(&z, m_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        QByteArray in(int(Block), Qt::Uninitialized);
        QByteArray out(int(Block), Qt::Uninitialized);
        uLong crc = crc32(0L, Z_NULL, 0);
        quint64 left = size;
        bool ok = true;
        int flush = Z_NO_FLUSH;
        while (ok && flush != Z_FINISH) {
            const qint64 want = qint64(qMin<quint64>(left, quint64(Block)));
            const qint64 got = want > 0 ? source.read(in.data(), want) : 0;
            if (got < 0) {
                ok = false;
                break;
            }
            left -= quint64(got);
            // A file that shrank meanwhile ends where its data ends.
            if (left == 0 || got < want)
                flush = Z_FINISH;
            crc = crc32(crc, reinterpret_cast<const Bytef*>(in.constData()), uInt(got));
            e.size += quint64(got);
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = uInt(got);
            int result = Z_OK;
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                result = deflate(&z, flush);
                const int produced = out.size() - int(z.avail_out);
                if (result == Z_STREAM_ERROR || !write(QByteArray::fromRawData(out.constData(), produced))) {
                    ok = false;
                    break;
                }
                e.packed += quint64(produced);
            } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        }
        deflateEnd(&z);
        e.crc = quint32(crc);
        return ok;
    }

    QFile& m_out;
    const bool m_always;
    const int m_level;
    QList<Entry> m_entries;
};

// The entry's place under base, or empty when the name would leave base.
QString safeTarget(const QDir& base, const QString& entry)
{
    if (entry.isEmpty() || QDir::isAbsolutePath(entry) || entry.contains(QLatin1Char('\\'))
            || entry.contains(QLatin1Char(':')))
        return QString();
    const QString root = QDir::cleanPath(base.absolutePath());
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + entry);
    if (!target.startsWith(root + QLatin1Char('/')))
        return QString();
    return target;
}
}

Ziper::Ziper(QObject* parent)
    : QObject(parent)
{
}

bool Ziper::fail(const QString& text)
{
    m_lastError = text;
    return false;
}

bool Ziper::zipFiles(QStringList files, QString zipPath)
{
    return zipFiles(files, zipPath, QString());
}

bool Ziper::zipFiles(QStringList files, QString zipPath, QString rootFolder)
{
    return zipFiles(files, zipPath, rootFolder, QHash<QString, QString>());
}

bool Ziper::zipFiles(QStringList files, QString zipPath, QString rootFolder,
                     const QHash<QString, QString>& aliases)
{
    m_lastError.clear();
    if (files.isEmpty())
        return fail(QStringLiteral("no files to pack"));
    const QDir root(rootFolder);
    QStringList entryNames;
    for (const QString& file : files) {
        QFileInfo info(file);
        if (!info.isFile())
            return fail(QStringLiteral("no such file: %1").arg(file));
        QString name = info.fileName();
        if (aliases.contains(info.absoluteFilePath())) {
            name = aliases.value(info.absoluteFilePath());
        } else if (!rootFolder.isEmpty()) {
            const QString relative = root.relativeFilePath(info.absoluteFilePath());
            if (!relative.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(relative))
                name = relative;
        }
        if (entryNames.contains(name))
            return fail(QStringLiteral("two files named %1").arg(name));
        entryNames << name;
    }

    const QString temp = zipPath + QStringLiteral(".part");
    QFile::remove(temp);
    {
        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot create %1 (%2)").arg(zipPath, out.errorString()));
        ZipWriter writer(out, m_zip64Always, m_level);
        for (int i = 0; i < files.size(); ++i) {
            const QString& file = files.at(i);
            QFile source(QFileInfo(file).absoluteFilePath());
            if (!source.open(QIODevice::ReadOnly)) {
                out.close();
                QFile::remove(temp);
                return fail(QStringLiteral("cannot read %1").arg(file));
            }
            if (!writer.add(entryNames.at(i), source)) {
                out.close();
                QFile::remove(temp);
                return fail(QStringLiteral("cannot pack %1").arg(file));
            }
        }
        if (!writer.finish() || !out.flush()) {
            out.close();
            QFile::remove(temp);
            return fail(QStringLiteral("cannot finish %1").arg(zipPath));
        }
        out.close();
    }
    if (QFile::exists(zipPath) && !QFile::remove(zipPath)) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot replace %1").arg(zipPath));
    }
    if (!QFile::rename(temp, zipPath)) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot write %1").arg(zipPath));
    }
    return true;
}

QStringList Ziper::unzip(QString zipPath)
{
    return unzip(zipPath, QFileInfo(zipPath).absolutePath());
}

QStringList Ziper::unzip(QString zipPath, QString folder)
{
    m_lastError.clear();
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip)) {
        fail(QStringLiteral("cannot open %1").arg(zipPath));
        return QStringList();
    }
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("cannot make %1").arg(folder));
        return QStringList();
    }
    const QDir base(QFileInfo(folder).absoluteFilePath());

    // Check every entry first, so that a hostile archive writes nothing.
    QStringList targets;
    QList<bool> isDir;
    quint64 declared = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        const QString target = safeTarget(base, name);
        if (target.isEmpty()) {
            fail(QStringLiteral("entry outside the target folder: %1").arg(name));
            return QStringList();
        }
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            fail(QStringLiteral("damaged archive %1").arg(zipPath));
            return QStringList();
        }
        if (info.isSymbolicLink()) {
            fail(QStringLiteral("symbolic link entry: %1").arg(name));
            return QStringList();
        }
        declared += info.uncompressedSize;
        if (info.uncompressedSize > quint64(kMaxUnpackedBytes) || declared > quint64(kMaxUnpackedBytes)) {
            fail(QStringLiteral("archive %1 declares more than %2 bytes").arg(zipPath).arg(kMaxUnpackedBytes));
            return QStringList();
        }
        targets << target;
        isDir << name.endsWith(QLatin1Char('/'));
    }
    if (zip.getZipError() != UNZ_OK) {
        fail(QStringLiteral("damaged archive %1").arg(zipPath));
        return QStringList();
    }

    QStringList extracted;
    int index = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        const QString target = targets.value(index);
        if (isDir.value(index)) {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        QuaZipFile entry(&zip);
        QSaveFile out(target);
        bool ok = entry.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)
                && copyData(entry, out);
        entry.close();
        ok = ok && entry.getZipError() == UNZ_OK && out.commit();
        if (!ok) {
            out.cancelWriting();
            fail(QStringLiteral("cannot extract %1").arg(zip.getCurrentFileName()));
            return QStringList();
        }
        extracted << target;
    }
    return extracted;
}

QStringList Ziper::dividedZip(QString zip, int partSize)
{
    m_lastError.clear();
    if (partSize < 1) {
        fail(QStringLiteral("part size must be positive"));
        return QStringList();
    }
    QFile source(zip);
    if (!source.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(zip));
        return QStringList();
    }
    QStringList parts;
    const qint64 total = source.size();
    int number = 1;
    qint64 done = 0;
    do {
        const QString partPath = QStringLiteral("%1.%2").arg(zip).arg(number++, 3, 10, QLatin1Char('0'));
        QSaveFile part(partPath);
        const qint64 size = qMin<qint64>(partSize, total - done);
        bool ok = part.open(QIODevice::WriteOnly) && copyData(source, part, size) && part.commit();
        if (!ok) {
            for (const QString& p : parts)
                QFile::remove(p);
            fail(QStringLiteral("cannot write %1").arg(partPath));
            return QStringList();
        }
        parts << partPath;
        done += size;
    } while (done < total);
    return parts;
}

QString Ziper::mergeZips(QStringList parts, bool removeParts)
{
    m_lastError.clear();
    if (parts.isEmpty()) {
        fail(QStringLiteral("no parts to join"));
        return QString();
    }
    static const QRegularExpression partSuffix(QStringLiteral("\\.\\d{3}$"));
    QString target = parts.first();
    target.remove(partSuffix);
    if (target == parts.first() || parts.contains(target))
        target = parts.first() + QStringLiteral(".zip");

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return QString();
    }
    for (const QString& partPath : parts) {
        QFile part(partPath);
        if (!part.open(QIODevice::ReadOnly) || !copyData(part, out)) {
            out.cancelWriting();
            fail(QStringLiteral("cannot read part %1").arg(partPath));
            return QString();
        }
    }
    if (!out.commit()) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return QString();
    }
    if (removeParts) {
        for (const QString& partPath : parts)
            QFile::remove(partPath);
    }
    return target;
}

/*
 * Packs files into a ZIP archive, unpacks one, cuts a file into numbered parts and joins such
 * parts again. Packing goes through libzip, which pulls each file's bytes from a FileSource while
 * the archive is being closed; unpacking checks the whole archive before it writes the first
 * entry. Extracted files, parts and joined archives go through QSaveFile, so a target appears only
 * once complete. Each operation clears m_lastError at its start and sets it through fail, so an
 * empty list from unzip without an error text means there was no file to extract.
 */
#include "ziper.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const qint64 kCopyBlock = 64 * 1024;

// Copies from the current position of the source, at most limit bytes, or to the end when limit is
// negative. A limit of 0 copies nothing and succeeds.
bool copyData(QIODevice& from, QIODevice& to, qint64 limit = -1)
{
    QByteArray buffer;
    qint64 left = limit;
    while (limit < 0 || left > 0) {
        qint64 want = limit < 0 ? kCopyBlock : qMin(left, kCopyBlock);
        buffer = from.read(want);
        // An empty read is either the end or an error, and atEnd tells them apart.
        if (buffer.isEmpty())
            return from.atEnd();
        if (to.write(buffer) != buffer.size())
            return false;
        left -= buffer.size();
    }
    return true;
}

// A file as libzip's source of an entry: its bytes up to the size it had
// when it was looked at, so a log that grows meanwhile is packed as it was
// then. With the size kept back, libzip gives the entry's local header the
// ZIP64 form, as it does for an entry past 4 GB.
class FileSource
{
public:
    FileSource(const QByteArray& path, const struct stat& st, bool hideSize)
        : m_path(path), m_size(quint64(st.st_size)), m_mtime(st.st_mtime), m_hideSize(hideSize)
    {
        zip_error_init(&m_error);
    }
    ~FileSource()
    {
        closeFile();
        zip_error_fini(&m_error);
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<FileSource*>(state)->run(data, length, command);
    }

private:
    zip_int64_t run(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN: {
            m_fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
            struct stat st;
            if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
                return failWith(ZIP_ER_OPEN);
            // The smaller size wins: bytes added since stay out, and a file that shrank is read to
            // its present end.
            m_left = qMin(m_size, quint64(st.st_size));
            return 0;
        }
        case ZIP_SOURCE_READ: {
            // Once m_left is 0 this reads 0 bytes, which libzip takes as the end of the data.
            const ssize_t got = ::read(m_fd, data, size_t(qMin<quint64>(length, m_left)));
            if (got < 0)
                return failWith(ZIP_ER_READ);
            m_left -= quint64(got);
            return zip_int64_t(got);
        }
        case ZIP_SOURCE_CLOSE:
            closeFile();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->mtime = m_mtime;
            st->valid |= ZIP_STAT_MTIME;
            if (!m_hideSize) {
                st->size = m_size;
                st->valid |= ZIP_STAT_SIZE;
            }
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_FREE:
            // libzip owns the object once the source exists and sends this command last, so
            // nothing may touch the object afterwards.
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return failWith(ZIP_ER_OPNOTSUPP);
        }
    }

    zip_int64_t failWith(int code)
    {
        zip_error_set(&m_error, code, errno);
        return -1;
    }

    void closeFile()
    {
        // Reached from both the close command and the destructor; resetting m_fd to -1 keeps the
        // descriptor from being closed twice.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    const QByteArray m_path;
    const quint64 m_size;
    const time_t m_mtime;
    const bool m_hideSize;
    int m_fd = -1;
    quint64 m_left = 0;
    zip_error_t m_error;
};

// zip_open reports failure as a bare code with no archive to ask, so a temporary error object
// turns it into text. The text is copied before zip_error_fini releases it.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// An archive open for reading, closed when it goes.
struct ReadArchive
{
    explicit ReadArchive(const QString& path)
    {
        archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    }
    ~ReadArchive()
    {
        if (archive)
            zip_discard(archive);
    }
    zip_t* archive = nullptr;
    int code = 0;
};

// The entry's place under base, or empty when the name would leave base.
QString safeTarget(const QDir& base, const QString& entry)
{
    if (entry.isEmpty() || QDir::isAbsolutePath(entry) || entry.contains(QLatin1Char('\\'))
            || entry.contains(QLatin1Char(':')))
        return QString();
    const QString root = QDir::cleanPath(base.absolutePath());
    // cleanPath resolves the dots before the comparison: under /data, "a/../b" gives /data/b and
    // passes, while "../x" gives /x and is refused. The slash after root keeps /database from
    // counting as inside /data.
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

// Returns false so that a bool method can return the call itself; the others return an empty list
// or path after it.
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
    // All names are settled before the archive is opened, so a missing file or a name clash
    // creates nothing.
    QStringList entryNames;
    for (const QString& file : files) {
        QFileInfo info(file);
        if (!info.isFile())
            return fail(QStringLiteral("no such file: %1").arg(file));
        QString name = info.fileName();
        if (aliases.contains(info.absoluteFilePath())) {
            name = aliases.value(info.absoluteFilePath());
        } else if (!rootFolder.isEmpty()) {
            // With root /logs, /logs/a/b.txt becomes "a/b.txt"; /tmp/c.txt gives "../tmp/c.txt"
            // and so keeps its bare name c.txt.
            const QString relative = root.relativeFilePath(info.absoluteFilePath());
            if (!relative.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(relative))
                name = relative;
        }
        // Without a root folder or aliases, /a/x.log and /b/x.log would both be x.log, so the call
        // fails.
        if (entryNames.contains(name))
            return fail(QStringLiteral("two files named %1").arg(name));
        entryNames << name;
    }

    int code = 0;
    // libzip writes a temporary file beside the archive and puts it in
    // place only once it is complete.
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return fail(QStringLiteral("cannot create %1 (%2)").arg(zipPath, zipErrorText(code)));
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files.at(i);
        const QByteArray path = QFile::encodeName(QFileInfo(file).absoluteFilePath());
        struct stat st;
        if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            zip_discard(archive);
            return fail(QStringLiteral("cannot read %1").arg(file));
        }
        auto* state = new FileSource(path, st, m_zip64Always);
        zip_source_t* source = zip_source_function(archive, &FileSource::callback, state);
        // Without a source libzip will never send the free command, so the state is deleted by
        // hand.
        if (!source)
            delete state;
        const zip_int64_t index = source ? zip_file_add(archive, entryNames.at(i).toUtf8().constData(), source,
                                                        ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            // zip_file_add takes the source over only when it succeeds. After a failure, freeing
            // it here also deletes the FileSource through the free command.
            if (source)
                zip_source_free(source);
            const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
            zip_discard(archive);
            return fail(QStringLiteral("cannot pack %1 (%2)").arg(file, reason));
        }
        const zip_uint64_t at = zip_uint64_t(index);
        // Level 0 is libzip's default, used for a negative m_level. The Unix mode goes into the
        // upper 16 bits of the attributes: a plain file with 0644 gives 0100644, stored as
        // 0x81A40000.
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, zip_uint32_t(m_level < 0 ? 0 : m_level)) != 0
            || zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                                (zip_uint32_t(S_IFREG) | zip_uint32_t(st.st_mode & 07777)) << 16)
                   != 0) {
            const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
            zip_discard(archive);
            return fail(QStringLiteral("cannot pack %1 (%2)").arg(file, reason));
        }
    }
    // The files are read and compressed only now, so a read error shows up here. A failed
    // zip_close leaves the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        return fail(QStringLiteral("cannot write %1 (%2)").arg(zipPath, reason));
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
    ReadArchive zip(zipPath);
    if (!zip.archive) {
        fail(QStringLiteral("cannot open %1 (%2)").arg(zipPath, zipErrorText(zip.code)));
        return QStringList();
    }
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("cannot make %1").arg(folder));
        return QStringList();
    }
    const QDir base(QFileInfo(folder).absoluteFilePath());

    // Check every entry first, so that a hostile archive writes nothing.
    const zip_int64_t count = zip_get_num_entries(zip.archive, 0);
    // Both lists get one element per entry, folders included, so an index into them is also the
    // entry's index in the archive.
    QStringList names;
    QStringList targets;
    quint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_stat_index(zip.archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE)
            || zip_file_get_external_attributes(zip.archive, zip_uint64_t(i), 0, &system, &attributes) != 0) {
            fail(QStringLiteral("damaged archive %1").arg(zipPath));
            return QStringList();
        }
        const QString name = QString::fromUtf8(st.name);
        const QString target = safeTarget(base, name);
        if (target.isEmpty()) {
            fail(QStringLiteral("entry outside the target folder: %1").arg(name));
            return QStringList();
        }
        // The upper 16 bits are read as a Unix mode only when the entry says it was made on Unix.
        // A link could lead later entries out of the folder.
        if (system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16)) {
            fail(QStringLiteral("symbolic link entry: %1").arg(name));
            return QStringList();
        }
        declared += st.size;
        // st.size is tested by itself as well, since a huge value could wrap the sum round to a
        // small one.
        if (st.size > quint64(kMaxUnpackedBytes) || declared > quint64(kMaxUnpackedBytes)) {
            fail(QStringLiteral("archive %1 declares more than %2 bytes").arg(zipPath).arg(kMaxUnpackedBytes));
            return QStringList();
        }
        names << name;
        targets << target;
    }

    QStringList extracted;
    QByteArray buffer(int(kCopyBlock), Qt::Uninitialized);
    for (int index = 0; index < targets.size(); ++index) {
        const QString& target = targets.at(index);
        // The cleaned target has lost its closing slash, so the stored name tells a folder.
        // Folders are made but not listed in the result.
        if (names.at(index).endsWith(QLatin1Char('/'))) {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        // libzip checks each entry's size and CRC as its end is read.
        zip_file_t* entry = zip_fopen_index(zip.archive, zip_uint64_t(index), 0);
        // An existing target is replaced only on commit. Files committed before a later entry
        // fails stay on disk, though the returned list is then empty.
        QSaveFile out(target);
        bool ok = entry && out.open(QIODevice::WriteOnly);
        while (ok) {
            const zip_int64_t got = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()));
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            ok = out.write(buffer.constData(), got) == got;
        }
        if (entry && zip_fclose(entry) != 0)
            ok = false;
        if (!ok || !out.commit()) {
            out.cancelWriting();
            fail(QStringLiteral("cannot extract %1").arg(names.at(index)));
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
    // The body runs at least once, so an empty file gives one empty part. With partSize 1000, an
    // a.zip of 2500 bytes becomes a.zip.001 and a.zip.002 of 1000 bytes and a.zip.003 of 500.
    do {
        const QString partPath = QStringLiteral("%1.%2").arg(zip).arg(number++, 3, 10, QLatin1Char('0'));
        QSaveFile part(partPath);
        const qint64 size = qMin<qint64>(partSize, total - done);
        bool ok = part.open(QIODevice::WriteOnly) && copyData(source, part, size) && part.commit();
        if (!ok) {
            // The unfinished part goes with its QSaveFile; the finished ones have to be removed
            // here, so that no partial set is left.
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
    // "a.zip.001" gives "a.zip". A first part without such an ending gets ".zip" added instead,
    // and so does one whose shortened name is itself among the parts, as writing there would
    // replace an input.
    target.remove(partSuffix);
    if (target == parts.first() || parts.contains(target))
        target = parts.first() + QStringLiteral(".zip");

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return QString();
    }
    // Joined in the order given; nothing is sorted.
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
    // Deleted only after the commit, so a failed join keeps the parts.
    if (removeParts) {
        for (const QString& partPath : parts)
            QFile::remove(partPath);
    }
    return target;
}

/*
 * Writes and reads zip archives directly through libzip, each function opening and releasing its
 * own handle. Writing queues the entries and produces the file only at the closing call, while the
 * two readers open read-only and discard the handle, having nothing to save.
 */
#include "testzip.h"

#include <QFile>

#include <zip.h>

namespace TestZip {

bool write(const QString& path, const QList<Entry>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const Entry& e : entries) {
        // libzip reads the data when the archive is closed: the list outlives it.
        zip_source_t* source = zip_source_buffer(archive, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A source belongs to the archive only once it was added; after a failed add it must be
        // freed here.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // The Unix mode sits in the upper 16 bits of the attributes: 0120777 is 0xA1FF and becomes
        // 0xA1FF0000.
        if (e.unixMode != 0
            && zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, e.unixMode << 16)
                   != 0) {
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the handle allocated, so it still has to be discarded.
        zip_discard(archive);
        return false;
    }
    return true;
}

QStringList names(const QString& path)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return {QStringLiteral("<broken>")};
    QStringList list;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        list << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
    zip_discard(archive);
    return list;
}

QByteArray entry(const QString& path, const QString& name)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return QByteArray();
    QByteArray data;
    zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0);
    bool ok = file != nullptr;
    char buffer[65536];
    while (ok) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof(buffer));
        // Zero is the end of the entry and a negative count a read error; only the first keeps ok
        // true.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        data.append(buffer, int(got));
    }
    if (file && zip_fclose(file) != 0)
        ok = false;
    zip_discard(archive);
    // Bytes read before an error are dropped, so a caller never gets part of an entry. An entry
    // that holds no data gives the same empty result as a missing one.
    return ok ? data : QByteArray();
}

} // namespace TestZip

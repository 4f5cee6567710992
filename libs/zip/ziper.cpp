#include "ziper.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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
        QuaZip zip(temp);
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            return fail(QStringLiteral("cannot create %1 (%2)").arg(zipPath).arg(zip.getZipError()));
        for (int i = 0; i < files.size(); ++i) {
            const QString& file = files.at(i);
            QFileInfo info(file);
            QFile source(info.absoluteFilePath());
            if (!source.open(QIODevice::ReadOnly)) {
                zip.close();
                QFile::remove(temp);
                return fail(QStringLiteral("cannot read %1").arg(file));
            }
            QuaZipFile entry(&zip);
            QuaZipNewInfo newInfo(entryNames.at(i), info.absoluteFilePath());
            bool ok = entry.open(QIODevice::WriteOnly, newInfo) && copyData(source, entry);
            entry.close();
            if (!ok || entry.getZipError() != ZIP_OK) {
                zip.close();
                QFile::remove(temp);
                return fail(QStringLiteral("cannot pack %1").arg(file));
            }
        }
        zip.close();
        if (zip.getZipError() != ZIP_OK) {
            QFile::remove(temp);
            return fail(QStringLiteral("cannot finish %1").arg(zipPath));
        }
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

#include "reportbuilder.h"

#include <common/applicationpaths.h>
#include <zip/ziper.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const kCommentFile = "comment.txt";
const char* const kLockSuffix = ".lock";

// Each report lies in a folder of its own beside a lock file that its
// process holds (flock) until the report is removed. The kernel lets go of
// the lock when the process dies, so the next run can tell a killed run's
// leftovers from a report another program is still preparing.
struct HeldReport
{
    int fd = -1;
    QString folder;
    QString lockPath;
};

QHash<QString, HeldReport>& heldReports()
{
    static QHash<QString, HeldReport> held;
    return held;
}

void release(const HeldReport& held)
{
    QDir(held.folder).removeRecursively();
    QFile::remove(held.lockPath);
    if (held.fd >= 0)
        ::close(held.fd);
}

// Takes an existing lock file, or -1 when it is gone or a living process
// holds it.
int takeLock(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes and takes a new lock file. A sweep may take and remove the file
// between its creation and the lock; then the name no longer leads to the
// locked file and the report is not made.
int makeLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat held, named;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(name.constData(), &named) != 0
        || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A log that cannot be opened, or whose first read fails, would fail the
// whole archive.
bool readable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    char byte;
    return f.read(&byte, 1) >= 0;
}

// Removes what killed runs left: folders whose lock nobody holds, and
// folders without a lock file at all.
void sweepLeftovers(const QString& reports)
{
    QDir dir(reports);
    for (const QString& name : dir.entryList({QStringLiteral("*") + QLatin1String(kLockSuffix)}, QDir::Files)) {
        const QString lockPath = dir.filePath(name);
        const int fd = takeLock(lockPath);
        if (fd >= 0)
            release({fd, dir.filePath(name.left(name.size() - int(qstrlen(kLockSuffix)))), lockPath});
    }
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFileInfo::exists(dir.filePath(name + QLatin1String(kLockSuffix))))
            QDir(dir.filePath(name)).removeRecursively();
    }
}
}

QString ReportBuilder::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QMap<QString, QString> ReportBuilder::makeReport(int days, QString comment, QStringList* skipped,
                                                QStringList* leftOutLinks)
{
    QMap<QString, QString> report;
    if (skipped)
        skipped->clear();
    if (leftOutLinks)
        leftOutLinks->clear();
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths || days < 0)
        return report;
    const QString logs = paths->logsPath();
    const QDateTime since = QDateTime::currentDateTime().addDays(-days);

    // The readable logs are packed; the others are only named. The archive
    // is sent away, so a link packs only when its target lies in the logs
    // folder: one to a key or a settings file elsewhere is left out.
    const QString logsRoot = QFileInfo(logs).canonicalFilePath();
    QStringList files;
    QStringList unreadable;
    QStringList outsideLinks;
    QDirIterator it(logs, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (logsRoot.isEmpty() || target.isEmpty() || !target.startsWith(logsRoot + QLatin1Char('/'))) {
                outsideLinks << QDir(logs).relativeFilePath(file);
                continue;
            }
            // A link to a folder of the logs is not followed: its files pack where they lie.
        }
        if (!info.isFile())
            continue;
        if (days != 0 && info.lastModified() < since)
            continue;
        if (readable(file))
            files << file;
        else
            unreadable << QDir(logs).relativeFilePath(file);
    }
    files.sort();
    unreadable.sort();
    outsideLinks.sort();
    if (skipped)
        *skipped = unreadable;
    if (leftOutLinks)
        *leftOutLinks = outsideLinks;
    if (files.isEmpty())
        return report;
    const int logCount = files.size();

    const QString reports = paths->runtimePath() + QStringLiteral("report/");
    QDir().mkpath(reports);
    sweepLeftovers(reports);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
    static int made = 0;
    const QString id = stamp + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_')
                       + QString::number(++made);
    HeldReport held;
    held.lockPath = reports + id + QLatin1String(kLockSuffix);
    held.folder = reports + id + QLatin1Char('/');
    held.fd = makeLock(held.lockPath);
    if (held.fd < 0)
        return report;
    if (held.fd < 0 || !QDir().mkpath(held.folder)) {
        release(held);
        return report;
    }
    const QString shortName = QStringLiteral("logs_%1.zip").arg(stamp);
    const QString zipPath = held.folder + shortName;

    if (!comment.trimmed().isEmpty()) {
        const QString commentPath = held.folder + QStringLiteral("comment/") + QLatin1String(kCommentFile);
        QDir().mkpath(QFileInfo(commentPath).absolutePath());
        QFile f(commentPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(comment.toUtf8()) < 0) {
            release(held);
            return report;
        }
        f.close();
        files << commentPath;
    }

    Ziper ziper;
    // The service person waits at the kiosk while it packs: zlib's fastest
    // level packs a log set of 4 GB in a fraction of the time of its default
    // for an archive about a quarter larger.
    ziper.setCompressionLevel(1);
    // The comment lies outside the logs folder, so it goes in under its own name.
    if (!ziper.zipFiles(files, zipPath, logs)) {
        release(held);
        return report;
    }
    QDir(held.folder + QStringLiteral("comment")).removeRecursively();
    heldReports().insert(zipPath, held);
    report.insert(QStringLiteral("shortName"), shortName);
    report.insert(QStringLiteral("fullName"), zipPath);
    report.insert(QStringLiteral("size"), sizeText(QFileInfo(zipPath).size()));
    report.insert(QStringLiteral("files"), QString::number(logCount));
    return report;
}

bool ReportBuilder::saveReport(QMap<QString, QString> report, QString path)
{
    const QString source = report.value(QStringLiteral("fullName"));
    const QString name = report.value(QStringLiteral("shortName"));
    if (source.isEmpty() || name.isEmpty() || path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(QDir(path).filePath(name));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(64 * 1024);
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

void ReportBuilder::removeReport(QMap<QString, QString>& report)
{
    const QString file = report.value(QStringLiteral("fullName"));
    if (heldReports().contains(file))
        release(heldReports().take(file));
    else if (!file.isEmpty())
        QFile::remove(file);
    report.clear();
}

#include "reportbuilder.h"

#include <common/applicationpaths.h>
#include <zip/ziper.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const char* const kCommentFile = "comment.txt";
}

QString ReportBuilder::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QMap<QString, QString> ReportBuilder::makeReport(int days, QString comment)
{
    QMap<QString, QString> report;
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths || days < 0)
        return report;
    const QString logs = paths->logsPath();
    const QDateTime since = QDateTime::currentDateTime().addDays(-days);

    QStringList files;
    QDirIterator it(logs, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (days == 0 || QFileInfo(file).lastModified() >= since)
            files << file;
    }
    files.sort();
    if (files.isEmpty())
        return report;
    const int logCount = files.size();

    const QString folder = paths->runtimePath() + QStringLiteral("report/");
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
    const QString shortName = QStringLiteral("logs_%1.zip").arg(stamp);
    const QString zipPath = folder + shortName;

    QString commentPath;
    if (!comment.trimmed().isEmpty()) {
        commentPath = folder + stamp + QLatin1Char('/') + QLatin1String(kCommentFile);
        QDir().mkpath(QFileInfo(commentPath).absolutePath());
        QFile f(commentPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(comment.toUtf8()) < 0)
            return report;
        f.close();
        files << commentPath;
    }

    Ziper ziper;
    // The comment lies outside the logs folder, so it goes in under its own name.
    const bool packed = ziper.zipFiles(files, zipPath, logs);
    if (!commentPath.isEmpty())
        QDir(QFileInfo(commentPath).absolutePath()).removeRecursively();
    if (!packed) {
        QFile::remove(zipPath);
        return report;
    }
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
    if (!file.isEmpty())
        QFile::remove(file);
    report.clear();
}

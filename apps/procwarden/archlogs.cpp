#include "archlogs.h"

#include <platform/rootowner.h>
#include <zip/ziper.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QDate matchDate(const QString& name, const QString& pattern, int y, int m, int d)
{
    const QRegularExpression re(pattern);
    const QRegularExpressionMatch match = re.match(name);
    if (!match.hasMatch())
        return QDate();
    return QDate(match.captured(y).toInt(), match.captured(m).toInt(), d ? match.captured(d).toInt() : 1);
}

// Packs files into zipPath; the entries of an archive already there (an
// earlier start's) stay in it unless a packed file has the same name.
bool packKeeping(const QStringList& files, const QString& zipPath)
{
    Ziper ziper;
    QStringList all = files;
    QTemporaryDir earlier;
    if (QFile::exists(zipPath)) {
        if (!earlier.isValid())
            return false;
        const QStringList old = ziper.unzip(zipPath, earlier.path());
        if (old.isEmpty())
            return false;
        QSet<QString> names;
        for (const QString& f : files)
            names.insert(QFileInfo(f).fileName());
        for (const QString& f : old)
            if (!names.contains(QFileInfo(f).fileName()))
                all.append(f);
    }
    if (!ziper.zipFiles(all, zipPath))
        return false;
    RootOwner::apply(zipPath);
    return true;
}

} // namespace

ArchLogs::ArchLogs(QObject* parent)
    : QThread(parent)
{
}

ArchLogs::~ArchLogs()
{
    quit();
    wait();
}

QDate ArchLogs::today() const
{
    return m_today.isValid() ? m_today : QDate::currentDate();
}

QDate ArchLogs::dayDate(const QString& name)
{
    return matchDate(name, QStringLiteral("(\\d{4})[-_](\\d{2})[-_](\\d{2})"), 1, 2, 3);
}

QDate ArchLogs::underscoreDate(const QString& name)
{
    return matchDate(name, QStringLiteral("(\\d{4})_(\\d{2})_(\\d{2})"), 1, 2, 3);
}

QDate ArchLogs::dottedDate(const QString& name)
{
    return matchDate(name, QStringLiteral("(\\d{2})\\.(\\d{2})\\.(\\d{4})"), 3, 2, 1);
}

QDate ArchLogs::monthDate(const QString& name)
{
    return matchDate(name, QStringLiteral("(\\d{4})-(\\d{2})"), 1, 2, 0);
}

QStringList ArchLogs::files(const QString& folder, const QStringList& patterns)
{
    QStringList list;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Unsorted))
        list.append(dir.filePath(name));
    return list;
}

QStringList ArchLogs::subfolders(const QString& folder)
{
    QStringList list;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted))
        list.append(dir.filePath(name));
    return list;
}

QString ArchLogs::ownName(const QString& folder)
{
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

void ArchLogs::run()
{
    runPass();
}

void ArchLogs::runPass()
{
    zipDailyLogs(m_logsFolder, 2);
    packMonthly(m_logsFolder);
    deleteOldArchives(m_logsFolder, 6);
    deleteOldReceipts(m_checksFolder, 30);
    pruneBackups(m_backupsFolder, 3);
    emit done();
}

void ArchLogs::zipDailyLogs(const QString& folder, int days)
{
    const QString base = QDir::cleanPath(folder);
    // All logs of one day go into one call: packing them one by one would
    // leave only the last in the day's archive.
    QMap<QDate, QStringList> byDay;
    for (const QString& file : files(base, {QStringLiteral("*.log"), QStringLiteral("*.txt")})) {
        const QDate d = dayDate(QFileInfo(file).fileName());
        if (d.isValid() && d.addDays(days) < today())
            byDay[d].append(file);
    }
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        const QString archive = base + QLatin1Char('/') + ownName(base) + QLatin1Char('_')
            + it.key().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".zip");
        if (packKeeping(it.value(), archive))
            for (const QString& file : it.value())
                QFile::remove(file);
    }
    for (const QString& sub : subfolders(base))
        zipDailyLogs(sub, days);
}

void ArchLogs::packMonthly(const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    const QDate now = today();
    QMap<QDate, QStringList> byMonth;
    for (const QString& file : files(base, {QStringLiteral("*.zip")})) {
        const QDate d = dayDate(QFileInfo(file).fileName());
        if (!d.isValid() || (d.year() == now.year() && d.month() == now.month()))
            continue;
        byMonth[QDate(d.year(), d.month(), 1)].append(file);
    }
    if (now.day() <= 3)
        byMonth.remove(QDate(now.year(), now.month(), 1).addMonths(-1));
    const QString pattern = base + QLatin1Char('/') + ownName(base) + QStringLiteral("_%1.zip");
    for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it) {
        const QString target = pattern.arg(it.key().toString(QStringLiteral("yyyy-MM")));
        if (it.value().size() == 1) {
            QFile::rename(it.value().first(), target);
        } else if (packKeeping(it.value(), target)) {
            for (const QString& file : it.value())
                QFile::remove(file);
        }
    }
    for (const QString& sub : subfolders(base))
        packMonthly(sub);
}

void ArchLogs::deleteOldArchives(const QString& folder, int months)
{
    for (const QString& file : files(folder, {QStringLiteral("*.zip")})) {
        const QDate m = monthDate(QFileInfo(file).fileName());
        if (m.isValid() && m.addMonths(months + 1) < today())
            QFile::remove(file);
    }
    for (const QString& sub : subfolders(folder))
        deleteOldArchives(sub, months);
}

void ArchLogs::deleteOldReceipts(const QString& folder, int days)
{
    for (const QString& file : files(folder, {QStringLiteral("*.txt")})) {
        const QDate d = dottedDate(QFileInfo(file).fileName());
        if (d.isValid() && d.addDays(days) < today())
            QFile::remove(file);
    }
    for (const QString& sub : subfolders(folder))
        deleteOldReceipts(sub, days);
    if (QDir::cleanPath(folder) != QDir::cleanPath(m_checksFolder)) {
        const QDir dir(folder);
        if (dir.exists() && dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
            QDir().rmdir(folder);
    }
}

void ArchLogs::pruneBackups(const QString& folder, int keep)
{
    const QStringList all = subfolders(folder);
    if (all.size() <= keep)
        return;
    QList<QPair<QDate, QString>> dated;
    for (const QString& sub : all) {
        const QDate d = underscoreDate(QFileInfo(sub).fileName());
        if (d.isValid())
            dated.append(qMakePair(d, sub));
    }
    std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QSet<QDate> spared;
    for (const auto& entry : dated) {
        if (spared.contains(entry.first))
            continue;
        if (spared.size() < keep) {
            spared.insert(entry.first);
            continue;
        }
        removeFolderTree(entry.second);
    }
}

void ArchLogs::removeFolderTree(const QString& path)
{
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        removeFolderTree(dir.filePath(name));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
    QDir().rmdir(path);
}

#include "parser.h"

#include "dbmanager.h"
#include "fileinfoparser.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <zip/ziper.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTextCodec>
#include <QTextStream>

namespace {

QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString rootFolder()
{
    return withoutSlash(ApplicationPaths::getInstance()->rootPath());
}

} // namespace

Parser::Parser(QObject* parent)
    : QObject(parent)
{
}

QString Parser::tempFolder()
{
    return ApplicationPaths::getInstance()->rootPath() + QStringLiteral("temp");
}

QString Parser::checkSumListPath()
{
    return ApplicationPaths::getInstance()->logsPath() + QStringLiteral("programmFilesCheckSum.xml");
}

QString Parser::settingsDumpPath()
{
    return ApplicationPaths::getInstance()->rootPath() + QStringLiteral("config_registry.bak");
}

QStringList Parser::secretKeys()
{
    return Settings::secretKeys();
}

void Parser::log(const QString& text)
{
    qDebug() << text;
}

QString Parser::contained(const QString& path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(rootFolder()).canonicalFilePath();
    if (canonical.isEmpty() || root.isEmpty())
        return QString();
    return canonical.startsWith(root + QLatin1Char('/')) ? canonical : QString();
}

bool Parser::outsideRoot(const QString& path) const
{
    const QString root = QFileInfo(rootFolder()).canonicalFilePath();
    QString probe = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(probe) && probe != QFileInfo(probe).path())
        probe = QFileInfo(probe).path();
    const QString canonical = QFileInfo(probe).canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty())
        return true;
    return canonical != root && !canonical.startsWith(root + QLatin1Char('/'));
}

bool Parser::neverPacked(const QString& path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QString settings = QFileInfo(ApplicationPaths::getInstance()->settingsFile()).canonicalFilePath();
    const QString keyFile = Settings::instance()->getValue<Setting::auth>(Setting::auth::privateKeyPath).toString();
    const QString key = keyFile.isEmpty() ? QString() : QFileInfo(keyFile).canonicalFilePath();
    const QString paymentKey =
        QFileInfo(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("payment.key")).canonicalFilePath();
    return canonical == settings || (!key.isEmpty() && canonical == key)
           || (!paymentKey.isEmpty() && canonical == paymentKey);
}

void Parser::parseParams(const QString& params, UploadPackage& package, bool writeMessage)
{
    package = UploadPackage();
    QDomDocument document;
    if (!document.setContent(params))
        return;
    QString checkSumList;
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull() || element.tagName().toLower() != QLatin1String("data"))
            continue;
        const QString type = element.attribute(QStringLiteral("type")).toLower();
        if (type == QLatin1String("reportname")) {
            // Only a plain name may prefix the archive's file name.
            package.reportName = element.text().remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
        } else if (type == QLatin1String("message")) {
            package.message = element.text();
        } else if (type == QLatin1String("archive")) {
            if (element.text().toLower() == QLatin1String("false"))
                package.archive = false;
            if (element.hasAttribute(QStringLiteral("split_size")))
                package.splitSize = element.attribute(QStringLiteral("split_size")).toInt();
        } else if (type == QLatin1String("file")) {
            const QString path = element.text().replace(QLatin1Char('\\'), QLatin1Char('/'));
            const bool outside = outsideRoot(path);
            if (!outside && !QFileInfo(path).isFile())
                continue;
            const QString inside = outside ? QString() : contained(path);
            if (inside.isEmpty() || neverPacked(inside)) {
                log(tr("parse: file \"%1\" is not sent").arg(path));
                package.refused << path;
                continue;
            }
            package.files << inside;
            log(tr("parse: add file \"%1\" to queue").arg(inside));
        } else if (type == QLatin1String("dir")) {
            const QString path = QFileInfo(element.text().replace(QLatin1Char('\\'), QLatin1Char('/'))).absoluteFilePath();
            const bool outside = outsideRoot(path);
            if (!outside && !QFileInfo(path).isDir())
                continue;
            const QString inside = outside ? QString() : contained(path);
            if (inside.isEmpty()) {
                log(tr("parse: dir \"%1\" is not sent").arg(path));
                package.refused << path;
                continue;
            }
            log(tr("parse: add dir \"%1\" to queue").arg(inside));
            QStringList found;
            findFiles(inside, found, QDate(), QDate(), QStringList());
            for (const QString& file : qAsConst(found))
                if (!neverPacked(file))
                    package.files << file;
        } else if (type == QLatin1String("todeveloper")) {
            addDeveloperFiles(element, package, checkSumList);
        }
    }
    if (!checkSumList.isEmpty())
        package.files.removeOne(checkSumList);

    if (writeMessage && !package.message.isEmpty()) {
        QDir().mkpath(tempFolder());
        const QString path = tempFolder() + QStringLiteral("/message.txt");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(package.message.toUtf8());
            file.flush();
            file.close();
        }
        package.files << QFileInfo(path).absoluteFilePath();
    }
}

void Parser::addDeveloperFiles(const QDomElement& element, UploadPackage& package, QString& checkSumList)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (element.attribute(QStringLiteral("includeDB")) == QLatin1String("1")) {
        const QString db = paths->dbPath();
        const QFileInfo info(db);
        QFileInfoList entries;
        if (info.isDir())
            entries = QDir(db).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        else if (info.isFile())
            entries << info;
        for (const QFileInfo& entry : qAsConst(entries)) {
            if (neverPacked(entry.absoluteFilePath()) || isDatabaseCompanion(entry, entries))
                continue;
            const QString file = packedDatabase(entry, package);
            if (file.isEmpty())
                continue;
            package.files << file;
            log(tr("parse: add file \"%1\" to queue").arg(file));
        }
    }
    if (element.attribute(QStringLiteral("includeConfig")) == QLatin1String("1")) {
        const QString dump = QFileInfo(settingsDumpPath()).absoluteFilePath();
        writeSettingsDump(dump);
        package.files << dump;
        log(tr("parse: add file \"%1\" to queue").arg(dump));
    }
    checkSumList = QFileInfo(checkSumListPath()).absoluteFilePath();
    writeCheckSumList(checkSumList, {withoutSlash(paths->logsPath()), withoutSlash(paths->updatePath()),
                                     withoutSlash(paths->backupsPath())});
    package.files << checkSumList;
    log(tr("parse: add file \"%1\" to queue").arg(checkSumList));

    const QString logs = withoutSlash(paths->logsPath());
    QStringList found;
    if (element.hasAttribute(QStringLiteral("period"))) {
        const int days = element.attribute(QStringLiteral("period")).toInt();
        log(tr("Add files from developer to zip arhive with period %1 days ").arg(days));
        findFilesForPeriod(logs, found, QStringList(), days);
    } else if (element.hasAttribute(QStringLiteral("startDate"))) {
        QDate from = QDate::fromString(element.attribute(QStringLiteral("startDate")), Qt::TextDate);
        QDate to = element.hasAttribute(QStringLiteral("endDate"))
                       ? QDate::fromString(element.attribute(QStringLiteral("endDate")), Qt::TextDate)
                       : QDate::currentDate();
        // An unreadable date is earlier than every real one.
        const bool swap = (from.isValid() && to.isValid()) ? from > to : (!to.isValid() && from.isValid());
        if (swap)
            std::swap(from, to);
        log(tr("Add files from developer to zip arhive with period %1 - %2 ")
                .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy"))));
        findFiles(logs, found, from, to, QStringList());
    }
    package.files << found;
}

bool Parser::isDatabaseCompanion(const QFileInfo& file, const QList<QFileInfo>& folder)
{
    // The journal and the WAL of a database: their content is in its copy.
    static const QStringList suffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    const QString name = file.fileName();
    for (const QString& suffix : suffixes) {
        if (!name.endsWith(suffix))
            continue;
        const QString owner = name.left(name.size() - suffix.size());
        for (const QFileInfo& other : folder) {
            if (other.fileName() == owner)
                return true;
        }
    }
    return false;
}

QString Parser::packedDatabase(const QFileInfo& file, UploadPackage& package)
{
    const QString path = file.absoluteFilePath();
    if (!DBManager::isDatabaseFile(path))
        return path;
    // A copy, never the file itself: the collectors' passwords stay at home.
    const QString copy = tempFolder() + QStringLiteral("/db/") + file.fileName();
    QString error;
    if (!DBManager::writePackageCopy(path, copy, &error)) {
        log(tr("parse: file \"%1\" is not sent: %2").arg(path, error));
        return QString();
    }
    // In the archive the copy keeps the name of the database it was made of.
    const QString relative = QDir(rootFolder()).relativeFilePath(path);
    const QString absoluteCopy = QFileInfo(copy).absoluteFilePath();
    if (!relative.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(relative))
        package.entryNames.insert(absoluteCopy, relative);
    return absoluteCopy;
}

void Parser::writeSettingsDump(const QString& path)
{
    QFile::remove(path);
    QSettings* store = Settings::instance()->getStorage();
    const QStringList secrets = secretKeys();
    QSettings dump(path, QSettings::IniFormat);
    for (const QString& key : store->allKeys())
        dump.setValue(key, secrets.contains(key) ? QVariant(QString()) : store->value(key));
    dump.sync();
}

void Parser::findFiles(const QString& dir, QStringList& files, const QDate& from, const QDate& to,
                       const QStringList& skip)
{
    // Links are not followed: a linked folder could lead back up the tree or
    // out of the root.
    const QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (skip.contains(path))
            continue;
        if (entry.isDir()) {
            findFiles(path, files, from, to, skip);
            continue;
        }
        const QDate modified = entry.lastModified().date();
        if (from == to || (modified >= from && modified <= to))
            files << path;
    }
}

void Parser::findFilesForPeriod(const QString& dir, QStringList& files, const QStringList& skip, int days)
{
    const QDate to = QDate::currentDate();
    findFiles(dir, files, to.addDays(-days), to, skip);
}

void Parser::writeCheckSumList(const QString& fileName, const QStringList& skip)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QString root = rootFolder();
    QTextStream out(&file);
    out.setCodec("Windows-1251");
    out << "<xml rootDir='" << root << "' dateTime='"
        << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << "'>\n";
    QStringList files;
    findFilesForPeriod(root, files, skip, 0);
    const QString prefix = root + QLatin1Char('/');
    for (const QString& path : qAsConst(files))
        out << "\t<file md5='" << FileInfoParser::md5OfFile(path) << "'>" << QString(path).remove(prefix)
            << "</file>\n";
    out << "</xml>";
    out.flush();
    file.close();
}

QList<UploadFile> Parser::prepareFiles(UploadPackage package)
{
    QStringList paths;
    if (!package.archive) {
        paths = package.files;
    } else if (!package.files.isEmpty()) {
        QDir().mkpath(tempFolder());
        const QString stem = tempFolder() + (package.reportName.isEmpty() ? QStringLiteral("/files_")
                                                                            : QLatin1Char('/') + package.reportName
                                                                                  + QLatin1Char('_'))
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_hhmm"));
        // A second package of the same minute gets a name of its own.
        QString archive = stem + QStringLiteral(".zip");
        for (int n = 2; QFileInfo::exists(archive); ++n)
            archive = stem + QStringLiteral("_%1.zip").arg(n);
        Ziper ziper;
        if (ziper.zipFiles(package.files, archive, rootFolder(), package.entryNames)) {
            if (package.splitSize < 1) {
                paths << archive;
            } else {
                paths = ziper.dividedZip(archive, package.splitSize);
                QFile::remove(archive);
            }
        }
    }
    QList<UploadFile> files;
    for (const QString& path : qAsConst(paths)) {
        const QFileInfo info(path);
        files.append({info.absoluteFilePath(), info.exists() ? info.size() : 0, false});
    }
    return files;
}

void Parser::clearTemp()
{
    const QString temp = QFileInfo(tempFolder()).absoluteFilePath();
    QStringList files;
    findFiles(temp, files, QDate(), QDate(), QStringList());
    for (const QString& file : qAsConst(files))
        QFile::remove(file);
    QDir().rmdir(temp);
}

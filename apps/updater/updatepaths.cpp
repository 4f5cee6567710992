#include "updatepaths.h"

#include "updaterconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace UpdatePaths {

namespace {
const int kMaxLinkHops = 40;
const char* const kPluginsFolder = "plugins";

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Walks the path segment by segment as the system would: a link is followed
// before a later ".." climbs out of it.
QString canonicalWalk(const QString& absolute, int hops)
{
    const QStringList segments = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    bool existing = true;
    for (int i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            current = parentOf(current);
            continue;
        }
        const QString next = join(current, segment);
        if (existing) {
            const QFileInfo info(next);
            if (info.isSymLink()) {
                if (hops >= kMaxLinkHops)
                    return QString();
                const QStringList rest = segments.mid(i + 1);
                return canonicalWalk(info.symLinkTarget() + QLatin1Char('/') + rest.join(QLatin1Char('/')),
                                     hops + 1);
            }
            existing = info.exists();
        }
        current = next;
    }
    return current;
}
}

namespace {
// Canonical programms 1-3, those that are set.
QStringList programFolders()
{
    QStringList folders;
    Settings* settings = Settings::instance();
    for (auto key : {Setting::programms::dirGui, Setting::programms::dirGate, Setting::programms::dirMonitoring}) {
        const QString dir = settings->getValue<Setting::programms>(key).toString();
        if (!dir.isEmpty())
            folders << canonical(resolve(dir));
    }
    return folders;
}
}

QString appRoot()
{
    return QDir::cleanPath(ApplicationPaths::getInstance()->appPath());
}

QString dataRoot()
{
    return QDir::cleanPath(ApplicationPaths::getInstance()->rootPath());
}

QString pluginsRoot()
{
    return QDir::cleanPath(ApplicationPaths::getInstance()->pluginPath());
}

QStringList dataNames()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString root = paths->rootPath();
    QStringList names;
    for (const QString& p : {paths->logsPath(), paths->checksPath(), paths->templatesPath(), paths->soundsPath(),
                             paths->sharedPath(), paths->updatePath(), paths->backupsPath(), paths->advertPath(),
                             paths->offertsPath(), paths->payHelpPath(), paths->logosPath(), paths->webcashePath(),
                             paths->runtimePath(), paths->dbPath(), paths->settingsFile()}) {
        // A database folder set elsewhere is no folder of the data root.
        if (!p.startsWith(root))
            continue;
        const QString name = p.mid(root.size()).section(QLatin1Char('/'), 0, 0);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

QString resolve(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QDir::isAbsolutePath(p)) {
        const QString first = p.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
        if (first == QLatin1String(kPluginsFolder))
            // The plug-ins may lie apart from the programs (TARVIK_PLUGINS).
            p = join(pluginsRoot(), p.section(QLatin1Char('/'), 1, -1, QString::SectionSkipEmpty));
        else
            p = join(dataNames().contains(first) ? dataRoot() : appRoot(), p);
    }
    return QDir::cleanPath(p);
}

bool isProgramPlace(const QString& absolute)
{
    const QString folder = canonical(parentOf(QDir::cleanPath(absolute)));
    return folder == canonical(appRoot()) || programFolders().contains(folder);
}

QString fileName(const QString& path)
{
    const int at = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(at + 1);
}

QString canonical(const QString& absolute)
{
    QString p = absolute;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return canonicalWalk(p, 0);
}

bool contains(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    return path == folder || path.startsWith(join(folder, QString()));
}

QStringList installRoots()
{
    QStringList roots = programFolders();
    roots << canonical(appRoot());
    const QString plugins = canonical(pluginsRoot());
    if (!roots.contains(plugins))
        roots << plugins;
    // The data root, where it is not the program folder: its files (templates,
    // sounds, adverts) are the installation's as well.
    const QString data = canonical(dataRoot());
    if (!roots.contains(data))
        roots << data;
    return roots;
}

QStringList ownPlaces()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    QStringList places;
    for (const QString& p : {paths->dbPath(), paths->settingsFile(), paths->updatePath(), paths->backupsPath(),
                             join(paths->logsPath(), UpdaterConstants::kLogFolder)})
        places << canonical(resolve(p));
    return places;
}

TargetGuard::TargetGuard()
    : m_roots(installRoots())
    , m_own(ownPlaces())
{
}

QString refuseTarget(const QString& saveAs)
{
    return TargetGuard().refuse(saveAs);
}

QString TargetGuard::refuse(const QString& saveAs) const
{
    QString p = saveAs;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (p.isEmpty())
        return QStringLiteral("no target");
    if (drive.match(p).hasMatch())
        return QStringLiteral("a drive letter");
    const QString target = canonical(resolve(p));
    bool inside = false;
    for (const QString& root : m_roots)
        inside = inside || (target != root && contains(root, target));
    if (!inside)
        return QStringLiteral("outside the installation");
    for (const QString& own : m_own) {
        if (contains(own, target))
            return QStringLiteral("a folder of the updater's own");
    }
    return QString();
}

} // namespace UpdatePaths

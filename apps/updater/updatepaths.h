#pragma once

#include <QString>
#include <QStringList>

// How the update engine turns the paths of description documents into paths
// on disk, and which of them it may write.
namespace UpdatePaths {

// The program folder (where the updater and the other programs are
// installed) without its closing separator; the data root (databases,
// settings, update and backup folders, logs) may lie elsewhere.
QString appRoot();
// The data root without its closing separator.
QString dataRoot();
// The installation's plug-ins folder (TARVIK_PLUGINS, else plugins/ of the
// program folder) without its closing separator.
QString pluginsRoot();
// The names of the data root's own folders and files (adverts, templates,
// logos, logs, ...): a relative path that begins with one lies under the
// data root, every other one under the program folder.
QStringList dataNames();
// Backslashes become "/", a relative path is taken below the data root or the
// program folder (dataNames), one that begins with plugins/ below the
// plug-ins folder; the result is clean. Every disk access of the
// engine goes through it.
QString resolve(const QString& path);
// Whether the folder of the path is one the installation's programs are
// run from: the program folder or programms 1-3.
bool isProgramPlace(const QString& absolute);
// The last segment after either slash.
QString fileName(const QString& path);
// The absolute path with links followed as far as the path exists.
QString canonical(const QString& absolute);
// True when path is folder itself or lies below it (both canonical).
bool contains(const QString& folder, const QString& path);

// Canonical folders a description may write into: programms 1-3 when set,
// the program folder, the plug-ins folder and the data root.
QStringList installRoots();
// Canonical places no description may write: the database folder, the
// settings file, the update, backups and updater log folders.
QStringList ownPlaces();

// Which target paths a description may write, with the folders read once.
class TargetGuard
{
public:
    TargetGuard();
    // Why the target may not be written; empty when it may.
    QString refuse(const QString& saveAs) const;

private:
    QStringList m_roots;
    QStringList m_own;
};

QString refuseTarget(const QString& saveAs);

} // namespace UpdatePaths

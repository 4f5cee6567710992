#include "platform/rootowner.h"

#include <common/applicationpaths.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace RootOwner {

bool apply(const QString& path)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths)
        return false;
    struct stat root {};
    struct stat file {};
    if (::stat(QFile::encodeName(paths->rootPath()).constData(), &root) != 0
        || ::lstat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    if (file.st_uid == root.st_uid && file.st_gid == root.st_gid)
        return true;
    if (::geteuid() != 0)
        return false;
    return ::lchown(QFile::encodeName(path).constData(), root.st_uid, root.st_gid) == 0;
}

void applyToFolder(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        apply(dir.filePath(name));
}

} // namespace RootOwner

/*
 * Keeps other accounts out of the data root and opens chosen folders and files outside it.
 * restrictNewFiles() governs what is created from then on, while narrow() repairs what is already
 * there by walking the tree with a Narrowing object that counts changes and failures.
 * makeOpenFolder() and openFile() set modes with chmod, which the creation mask does not affect.
 */
#include "rootaccess.h"

#include "applicationpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Group keeps what it has; others get nothing.
const mode_t CreationMask = S_IRWXO;

QString withoutSeparator(const QString& path)
{
    return QDir::cleanPath(path);
}

// Resolves links so that two spellings of one folder compare equal; canonicalFilePath() is empty
// for a path that does not exist, and the cleaned path stands in for it.
QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? withoutSeparator(path) : c;
}

// State of one narrowing run; programs and plugins must be set before walk(), as keeps() compares
// against them.
struct Narrowing
{
    QString programs;   // canonical program folder
    QString plugins;    // canonical plug-ins folder
    int changed = 0;
    int failed = 0;
    QString firstError;

    void fix(const QString& path, const struct stat& st)
    {
        // Entries already closed are not touched or counted, so a second run over an unchanged
        // tree reports nothing.
        if ((st.st_mode & S_IRWXO) == 0)
            return;
        // 07777 cuts the file type bits off st_mode, and the rest loses only the bits for others:
        // 0644 becomes 0640 and 0755 becomes 0750.
        if (::chmod(QFile::encodeName(path).constData(), st.st_mode & 07777 & ~S_IRWXO) == 0) {
            ++changed;
            return;
        }
        if (failed++ == 0)
            firstError = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(::strerror(errno)));
    }

    // The program folder's own files (when the root is that folder) are run
    // by the accounts the set-up chooses: programs, libraries, the updater's
    // copy. A library is kept whatever its mode, as an installer may copy it.
    bool keeps(const QString& folder, const QString& name, const struct stat& st, bool isDir) const
    {
        // A kept folder is not entered by walk(), so everything below it keeps its mode as well.
        if (isDir) {
            const QString c = canonical(folder + QLatin1Char('/') + name);
            return c == plugins || c == programs + QStringLiteral("/forUpdate")
                   || (c == programs && !c.isEmpty());
        }
        // Reached for files; outside the program folder itself none is kept, even if executable.
        if (canonical(folder) != programs)
            return false;
        return (st.st_mode & S_IXUSR) != 0
               || (name.startsWith(QLatin1String("lib")) && name.contains(QLatin1String(".so")));
    }

    void walk(const QString& folder)
    {
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir)
            return;
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            // Following these two entries would walk the same folder again and climb out of the
            // root.
            if (name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            const QString path = folder + QLatin1Char('/') + name;
            struct stat st {};
            // lstat() describes a link itself, so links fail the type test below; chmod() would
            // otherwise change their targets, and the walk could leave the root or run in circles.
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                continue;
            const bool isDir = S_ISDIR(st.st_mode);
            if ((!isDir && !S_ISREG(st.st_mode)) || keeps(folder, name, st, isDir))
                continue;
            fix(path, st);
            if (isDir)
                walk(path);
        }
        ::closedir(dir);
    }
};

} // namespace

namespace RootAccess {

void restrictNewFiles()
{
    ::umask(CreationMask);
}

QString ownerProblem(const ApplicationPaths& paths)
{
    const QString root = withoutSeparator(paths.rootPath());
    struct stat st {};
    const uid_t self = ::geteuid();
    // Root can write whatever the owner is, and a root folder that cannot be examined gives no
    // owner to report.
    if (self == 0 || ::stat(QFile::encodeName(root).constData(), &st) != 0 || st.st_uid == self)
        return QString();
    // Each arg() call fills every place of the lowest marker left, so the root and this account's
    // uid appear twice.
    return QStringLiteral("Data root %1 is owned by uid %2, not this account (uid %3): its files cannot all be "
                          "written here; give it to this account (chown -R %3 %1) or run the programs as uid %2")
        .arg(root)
        .arg(st.st_uid)
        .arg(self);
}

QString narrow(const ApplicationPaths& paths)
{
    const QString root = withoutSeparator(paths.rootPath());
    // Unlike the walk, stat() follows a link, so a root that is itself a link to a folder is
    // handled.
    struct stat st {};
    if (::stat(QFile::encodeName(root).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    Narrowing n;
    n.programs = canonical(paths.appPath());
    n.plugins = canonical(paths.pluginPath());
    // A root that is also the program folder stays reachable: the accounts
    // that run the programs need it, whatever closes the data inside.
    if (canonical(root) != n.programs)
        n.fix(root, st);
    n.walk(root);
    if (n.changed == 0 && n.failed == 0)
        return QString();
    QString line = QStringLiteral("Data root %1: other accounts' access taken from %2 files and folders")
                       .arg(root)
                       .arg(n.changed);
    if (n.failed > 0)
        line += QStringLiteral("; %1 could not be changed (%2)").arg(n.failed).arg(n.firstError);
    return line;
}

bool makeOpenFolder(const QString& folder)
{
    QStringList missing;
    // Lists the folders about to be created, topmost first, so that existing ones keep their
    // modes: for /etc/a/b with only /etc present it holds /etc/a and /etc/a/b. The loop ends at
    // the top, where a path is its own parent.
    for (QString f = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(f);) {
        missing.prepend(f);
        const QString up = QFileInfo(f).path();
        if (up == f)
            break;
        f = up;
    }
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    // mkpath() is subject to the creation mask, which leaves 0770 at most; chmod() comes before
    // "&& ok", so it runs for each folder even after one has failed.
    for (const QString& f : qAsConst(missing))
        ok = ::chmod(QFile::encodeName(f).constData(), 0755) == 0 && ok;
    return ok;
}

bool openFile(const QString& file)
{
    return ::chmod(QFile::encodeName(file).constData(), 0644) == 0;
}

} // namespace RootAccess

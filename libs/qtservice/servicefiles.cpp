#include "servicefiles.h"

#include <common/applicationpaths.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <signal.h>
#include <sys/stat.h>

namespace ServiceFiles {

namespace {

ApplicationPaths* paths()
{
    if (ApplicationPaths* p = ApplicationPaths::getInstance())
        return p;
    QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                  : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return ApplicationPaths::Create(folder);
}

// Whether pid holds the native lock QLockFile takes on path: a flock, which
// /proc/locks lists with its taker's pid and the file's inode. A busy
// machine soon gives a dead service's pid to another process, so a live pid
// alone would have a stop signal that stranger.
bool holdsLock(qint64 pid, const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return true; // no procfs: the pid has to do
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
    const QByteArray owner = QByteArray::number(pid);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "3: FLOCK  ADVISORY  WRITE 4711 fe:00:123456 0 EOF"; a waiter's line has "->" second.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(4) == owner && fields.at(5).endsWith(inode))
            return true;
    }
    return false;
}

} // namespace

QString key(const QString& serviceName)
{
    return serviceName.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

QString registrationFolder()
{
    return paths()->rootPath() + QStringLiteral("services/");
}

QString registrationFile(const QString& serviceName)
{
    return registrationFolder() + key(serviceName) + QStringLiteral(".ini");
}

QString unitFile(const QString& serviceName)
{
    return registrationFolder() + key(serviceName) + QStringLiteral(".service");
}

QString lockFile(const QString& serviceName)
{
    const QString folder = paths()->runtimePath();
    QDir().mkpath(folder);
    return folder + key(serviceName) + QStringLiteral(".lock");
}

QString socketName(const QString& serviceName)
{
    return paths()->instanceName(key(serviceName));
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    // A process that has ended but is not reaped yet counts as gone.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        if (close > 0 && close + 2 < line.size() && line.at(close + 2) == 'Z')
            return false;
    }
    return true;
}

qint64 runningPid(const QString& serviceName)
{
    QLockFile lock(lockFile(serviceName));
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return 0;
    return processAlive(pid) && holdsLock(pid, lockFile(serviceName)) ? pid : 0;
}

} // namespace ServiceFiles

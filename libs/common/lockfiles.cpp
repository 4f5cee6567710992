#include "lockfiles.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QString>
#include <QThread>

namespace LockFiles {

namespace {

const int NamelessLockMs = 1000;

bool namesOwner(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    return lock.getLockInfo(&pid, &host, &app);
}

} // namespace

bool tryLock(QLockFile& lock)
{
    if (lock.tryLock(0))
        return true;
    QElapsedTimer waited;
    waited.start();
    while (!namesOwner(lock) && waited.elapsed() < NamelessLockMs) {
        QThread::msleep(50);
        if (lock.tryLock(0))
            return true;
    }
    // A live owner holds the file's native lock, which the removal respects.
    // QLockFile also takes a named owner for live while its pid runs a
    // program of the same name; a busy machine soon gives a dead owner's pid
    // to another process, maybe a kiosk of another installation, and every
    // later start would end at once.
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

} // namespace LockFiles

#pragma once

// A service of this installation seen as running by its controllers: the
// test process holds the lock a running service holds, under the
// installation's root, for as long as the object lives.

#include <qtservice/servicefiles.h>

#include <QLockFile>
#include <QString>

class RunningService
{
public:
    explicit RunningService(const QString& name) : m_lock(ServiceFiles::lockFile(name))
    {
        m_lock.setStaleLockTime(0);
        m_held = m_lock.tryLock(0);
    }
    bool isHeld() const { return m_held; }

    // procwarden, which carries out the kiosk's reboot command.
    static QString processManager() { return QStringLiteral("Tarvik Process Manager Daemon"); }

private:
    QLockFile m_lock;
    bool m_held = false;
};

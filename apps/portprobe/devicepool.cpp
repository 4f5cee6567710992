#include "devicepool.h"

#include <QDeadlineTimer>

DevicePool::DevicePool(const QList<AbstractDevice*>& devices)
{
    for (AbstractDevice* d : devices) {
        Entry e;
        e.device = d;
        m_entries << e;
    }
}

AbstractDevice* DevicePool::acquire(const QString& port)
{
    if (!m_lock.tryLock(kLockTryMs))
        return nullptr;
    int chosen = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries.at(i);
        if (e.busy || e.tried.contains(port))
            continue;
        // Most ports tried first; on a tie the later entry.
        if (chosen < 0 || e.tried.size() >= m_entries.at(chosen).tried.size())
            chosen = i;
    }
    AbstractDevice* device = nullptr;
    if (chosen >= 0) {
        Entry& e = m_entries[chosen];
        e.busy = true;
        e.tried << port;
        device = e.device;
    }
    m_lock.unlock();
    return device;
}

void DevicePool::release(const QString& port)
{
    if (!m_lock.tryLock(kLockTryMs))
        return;
    for (Entry& e : m_entries) {
        if (e.busy && !e.tried.isEmpty() && e.tried.last() == port) {
            e.busy = false;
            break;
        }
    }
    m_lock.unlock();
    QMutexLocker wait(&m_waitLock);
    ++m_releases;
    m_freed.wakeAll();
}

void DevicePool::markFound()
{
    m_found = true;
    QMutexLocker wait(&m_waitLock);
    m_freed.wakeAll();
}

quint64 DevicePool::releases()
{
    QMutexLocker wait(&m_waitLock);
    return m_releases;
}

void DevicePool::waitForRelease(quint64 seen, int ms)
{
    QDeadlineTimer deadline(ms);
    QMutexLocker wait(&m_waitLock);
    while (m_releases == seen && !m_found && !deadline.hasExpired())
        m_freed.wait(&m_waitLock, deadline);
}

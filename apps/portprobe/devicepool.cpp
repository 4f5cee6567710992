#include "devicepool.h"

#include <devices/abstractdevice.h>

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QObject>

namespace {

// A new object of the device's class, or null when the class has no
// constructor the meta-object can call.
AbstractDevice* copyOf(AbstractDevice* device)
{
    QObject* object = device->asQObject();
    if (!object)
        return nullptr;
    QObject* made = object->metaObject()->newInstance();
    if (!made)
        return nullptr;
    AbstractDevice* copy = qobject_cast<AbstractDevice*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    // The detector hears the copy's log as the device's own.
    QObject::connect(made, SIGNAL(toLog(QString)), object, SIGNAL(toLog(QString)));
    QObject::connect(made, SIGNAL(toLogDebug(QString)), object, SIGNAL(toLogDebug(QString)));
    return copy;
}

} // namespace

DevicePool::DevicePool(const QList<AbstractDevice*>& devices, int ports)
{
    const bool sideBySide = !devices.isEmpty() && ports > devices.size();
    for (AbstractDevice* d : devices) {
        Entry e;
        e.device = d;
        e.instances << d;
        for (int i = 1; sideBySide && i < ports; ++i) {
            AbstractDevice* copy = copyOf(d);
            if (!copy)
                break;
            e.instances << copy;
        }
        for (int i = 0; i < e.instances.size(); ++i)
            e.lentFor << QString();
        m_entries << e;
    }
}

DevicePool::~DevicePool()
{
    dropCopies();
}

AbstractDevice* DevicePool::acquire(const QString& port)
{
    if (!m_lock.tryLock(kLockTryMs))
        return nullptr;
    int chosen = -1;
    int instance = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries.at(i);
        if (e.tried.contains(port))
            continue;
        const int free = e.lentFor.indexOf(QString());
        if (free < 0)
            continue;
        // Most ports tried first; on a tie the later entry.
        if (chosen < 0 || e.tried.size() >= m_entries.at(chosen).tried.size()) {
            chosen = i;
            instance = free;
        }
    }
    AbstractDevice* device = nullptr;
    if (chosen >= 0) {
        Entry& e = m_entries[chosen];
        e.lentFor[instance] = port;
        e.tried << port;
        device = e.instances.at(instance);
    }
    m_lock.unlock();
    return device;
}

void DevicePool::release(const QString& port)
{
    if (!m_lock.tryLock(kLockTryMs))
        return;
    for (Entry& e : m_entries) {
        const int lent = e.lentFor.indexOf(port);
        if (lent >= 0) {
            e.lentFor[lent].clear();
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

AbstractDevice* DevicePool::original(AbstractDevice* instance) const
{
    for (const Entry& e : m_entries)
        if (e.instances.contains(instance))
            return e.device;
    return instance;
}

void DevicePool::dropCopies()
{
    QMutexLocker lock(&m_lock);
    for (Entry& e : m_entries) {
        for (int i = 1; i < e.instances.size(); ++i)
            delete e.instances.at(i)->asQObject();
        e.instances = e.instances.mid(0, 1);
        e.lentFor = e.lentFor.mid(0, 1);
    }
}

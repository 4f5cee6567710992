#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <QStringList>

#include <atomic>

class AbstractDevice;

// The devices of one port scan, shared by its probing jobs. A device is lent
// to one job at a time and tried at most once on each port; on one port the
// devices go in descending list order.
//
// A scan with fewer devices than ports would leave ports waiting for a
// device that is busy elsewhere: then each device whose class can make more
// of itself (a Q_INVOKABLE constructor without arguments) gets a probe copy
// per further port, so that one plug-in is tried on several ports side by
// side. The copies are the pool's; a device still counts as tried once per
// port whichever of its instances tried it.
class DevicePool
{
public:
    // ports: the number of ports of the scan; more ports than devices makes
    // the copies.
    explicit DevicePool(const QList<AbstractDevice*>& devices, int ports = 0);
    ~DevicePool();

    // A free device not yet tried on the port, or null (also when the lock
    // stays taken for kLockTryMs).
    AbstractDevice* acquire(const QString& port);
    // Frees the device last lent for the port.
    void release(const QString& port);

    // A job that got no device waits for the next release (or a find)
    // rather than sleeping out its whole pause: a device finished on one
    // port goes on to the next at once. seen: releases() before acquire().
    quint64 releases();
    void waitForRelease(quint64 seen, int ms);

    // Jobs inside a plug-in call: the plug-ins stay loaded while there are any.
    void enterCall() { ++m_inside; }
    void leaveCall() { --m_inside; }
    int callsInside() const { return m_inside; }

    // A job found the device: the others probe no more. Set on the finder's
    // thread, so a job the thread pool starts before the scanner has heard
    // of the find does not probe either.
    void markFound();
    bool found() const { return m_found; }

    // The scan's device that an instance lent by acquire() belongs to.
    AbstractDevice* original(AbstractDevice* instance) const;
    // Deletes the copies; called before their plug-ins are unloaded, while
    // no job is inside a call.
    void dropCopies();

    // Held by a test to see the jobs give up.
    QMutex* lock() { return &m_lock; }

    static constexpr int kLockTryMs = 200;

private:
    struct Entry {
        AbstractDevice* device = nullptr;
        // The device first, then its copies; the port each is lent for
        // (empty: free).
        QList<AbstractDevice*> instances;
        QStringList lentFor;
        QStringList tried;
    };

    QList<Entry> m_entries;
    QMutex m_lock;
    std::atomic<int> m_inside{0};
    std::atomic<bool> m_found{false};
    QMutex m_waitLock;
    QWaitCondition m_freed;
    quint64 m_releases = 0; // under m_waitLock
};

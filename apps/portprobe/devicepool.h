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
class DevicePool
{
public:
    explicit DevicePool(const QList<AbstractDevice*>& devices);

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

    // Held by a test to see the jobs give up.
    QMutex* lock() { return &m_lock; }

    static const int kLockTryMs = 200;

private:
    struct Entry {
        AbstractDevice* device = nullptr;
        QStringList tried;
        bool busy = false;
    };

    QList<Entry> m_entries;
    QMutex m_lock;
    std::atomic<int> m_inside{0};
    std::atomic<bool> m_found{false};
    QMutex m_waitLock;
    QWaitCondition m_freed;
    quint64 m_releases = 0; // under m_waitLock
};

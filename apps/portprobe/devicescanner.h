#pragma once

#include <devices/abstractdevice.h>

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class DevicePool;
class QThreadPool;

// One port scan: a probing job per port on the thread pool, watched for an
// idle time-out (ticks without any failed attempt). Everything but the jobs
// runs on the scanner's thread. Each scan has a generation; reports of jobs
// of an ended scan are ignored.
class DeviceScanner : public QObject
{
    Q_OBJECT

public:
    explicit DeviceScanner(QObject* parent = nullptr);
    ~DeviceScanner() override;

    // Ends in exactly one scanFinished(), carrying the device that answered
    // (the last one reported) or null.
    void startScan(const QList<AbstractDevice*>& devices, const QStringList& ports, int tickLimit);
    bool isScanning() const { return m_running; }
    // The pool of the current or last scan.
    std::shared_ptr<DevicePool> pool() const { return m_pool; }

    // Defaults: 1000 ms ticks, 5000 ms from the idle stop to the forced end,
    // 1000 ms for a job that finds no free device; the global thread pool.
    void setTiming(int tickMs, int forceEndMs, int jobWaitMs);
    void setThreadPool(QThreadPool* pool) { m_threads = pool; }

signals:
    void scanFinished(AbstractDevice* device);
    void stopScan();

private slots:
    void onDeviceDetected(AbstractDevice* device, int generation);
    void onTimeoutCheck();
    void onThreadResponse(int generation);
    void onThreadFinished(int generation);

private:
    void finish();

    QTimer m_timer;
    QThreadPool* m_threads;
    std::shared_ptr<DevicePool> m_pool;
    AbstractDevice* m_detected = nullptr;
    int m_generation = 0;
    bool m_running = false;
    int m_tickLimit = 0;
    int m_idleTicks = 0;
    int m_runningJobs = 0;
    int m_forceEndMs = 5000;
    int m_jobWaitMs = 1000;
};

// Reports of the probing jobs cross threads.
Q_DECLARE_METATYPE(AbstractDevice*)

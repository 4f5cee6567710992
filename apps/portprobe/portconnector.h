#pragma once

#include <QObject>
#include <QRunnable>
#include <QString>

#include <atomic>
#include <memory>

class AbstractDevice;
class DevicePool;

// One probing job of a port scan: tries the pool's devices on its port until
// one answers or each has been tried. Its signals carry the scan's
// generation, so a job that returns after its scan ended is ignored.
class PortConnector : public QObject, public QRunnable
{
    Q_OBJECT

public:
    PortConnector(const QString& port, std::shared_ptr<DevicePool> pool, int attempts, int generation,
                  int waitMs = 1000);

    void run() override;
    QString portName() const { return m_port; }

public slots:
    void onStopScan();

signals:
    void finished(int generation);
    void response(int generation);
    void deviceDetected(AbstractDevice* device, int generation);

private:
    const QString m_port;
    std::shared_ptr<DevicePool> m_pool;
    int m_attempts;
    const int m_generation;
    const int m_waitMs;
    std::atomic<bool> m_stop{false};
};

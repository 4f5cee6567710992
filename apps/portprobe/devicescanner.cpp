#include "devicescanner.h"

#include "devicepool.h"
#include "portconnector.h"

#include <devices/abstractdevice.h>

#include <QDebug>
#include <QThreadPool>

DeviceScanner::DeviceScanner(QObject* parent)
    : QObject(parent)
    , m_threads(QThreadPool::globalInstance())
{
    qRegisterMetaType<AbstractDevice*>("AbstractDevice*");
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &DeviceScanner::onTimeoutCheck);
}

DeviceScanner::~DeviceScanner()
{
    emit stopScan();
}

void DeviceScanner::setTiming(int tickMs, int forceEndMs, int jobWaitMs)
{
    m_timer.setInterval(tickMs);
    m_forceEndMs = forceEndMs;
    m_jobWaitMs = jobWaitMs;
}

void DeviceScanner::startScan(const QList<AbstractDevice*>& devices, const QStringList& ports, int tickLimit)
{
    ++m_generation;
    m_tickLimit = tickLimit;
    m_idleTicks = 0;
    m_detected = nullptr;
    m_pool.reset();
    if (ports.isEmpty() || devices.isEmpty()) {
        emit scanFinished(nullptr);
        return;
    }
    m_running = true;
    m_timer.start();
    m_pool = std::make_shared<DevicePool>(devices, ports.size());
    m_runningJobs = ports.size();
    for (const QString& port : ports) {
        auto* job = new PortConnector(port, m_pool, devices.size(), m_generation, m_jobWaitMs);
        connect(job, &PortConnector::finished, this, &DeviceScanner::onThreadFinished);
        connect(this, &DeviceScanner::stopScan, job, &PortConnector::onStopScan, Qt::DirectConnection);
        connect(job, &PortConnector::deviceDetected, this, &DeviceScanner::onDeviceDetected);
        connect(job, &PortConnector::response, this, &DeviceScanner::onThreadResponse);
        m_threads->start(job, 0);
    }
}

void DeviceScanner::onTimeoutCheck()
{
    if (++m_idleTicks < m_tickLimit)
        return;
    qDebug() << "check timeout";
    m_timer.stop();
    emit stopScan();
    // Jobs blocked inside a plug-in never report: end the scan without them.
    const int generation = m_generation;
    QTimer::singleShot(m_forceEndMs, this, [this, generation] {
        if (generation == m_generation && m_running)
            finish();
    });
}

void DeviceScanner::onThreadResponse(int generation)
{
    if (generation == m_generation)
        m_idleTicks = 0;
}

void DeviceScanner::onThreadFinished(int generation)
{
    if (generation != m_generation || !m_running)
        return;
    if (--m_runningJobs <= 0)
        finish();
}

void DeviceScanner::onDeviceDetected(AbstractDevice* device, int generation)
{
    if (generation != m_generation || !m_running)
        return;
    m_detected = device;
    m_timer.stop();
    emit stopScan();
}

void DeviceScanner::finish()
{
    m_running = false;
    m_timer.stop();
    // Reports of this scan's jobs that come later are not heard.
    ++m_generation;
    emit scanFinished(m_detected);
}

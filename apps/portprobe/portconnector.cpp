#include "portconnector.h"

#include "devicepool.h"

#include <devices/abstractdevice.h>

#include <QDebug>
#include <QThread>

PortConnector::PortConnector(const QString& port, std::shared_ptr<DevicePool> pool, int attempts, int generation,
                             int waitMs)
    : m_port(port)
    , m_pool(std::move(pool))
    , m_attempts(attempts)
    , m_generation(generation)
    , m_waitMs(waitMs)
{
    // Deleted on the main thread, where the scanner's direct stop call reaches it.
    setAutoDelete(false);
}

void PortConnector::run()
{
    qDebug() << "start work" << m_port;
    while (m_attempts > 0 && !m_stop && !m_pool->found()) {
        const quint64 releases = m_pool->releases();
        AbstractDevice* device = m_pool->acquire(m_port);
        if (!device) {
            qDebug() << "waiting " << m_port;
            m_pool->waitForRelease(releases, m_waitMs);
            continue;
        }
        qDebug() << "working " << m_port;
        m_pool->enterCall();
        const bool found = device->tryConnect(m_port);
        m_pool->leaveCall();
        if (found) {
            m_pool->markFound();
            emit deviceDetected(device, m_generation);
            m_stop = true;
            break;
        }
        --m_attempts;
        m_pool->release(m_port);
        emit response(m_generation);
    }
    qDebug() << "work finished" << m_port;
    emit finished(m_generation);
    deleteLater();
}

void PortConnector::onStopScan()
{
    qDebug() << "stop scan " << m_port;
    m_stop = true;
}

#pragma once

#include <devices/abstractdevice.h>
#include <devices/nullport.h>

#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QStringList>

#include <atomic>

// A device for the device detector's scan: IsItYou() answers true on the
// ports it is told, false elsewhere, or blocks until released. Every try is
// recorded as "<name>@<port>" in a list the test may share between devices,
// and told through toLog() (the detector's log names it). startDevice()
// opens the start port, and fails while none is set. The setters are
// invokable: a test reaches the plug-in file's object through the meta-object.
class FakeProbeDevice : public QObject, public AbstractDevice
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice)

public:
    struct Record {
        QMutex mutex;
        QStringList tries;
        void add(const QString& t)
        {
            QMutexLocker lock(&mutex);
            tries << t;
        }
        QStringList all()
        {
            QMutexLocker lock(&mutex);
            return tries;
        }
    };

    FakeProbeDevice(const QString& name, Record* record, QStringList answersOn = {})
        : m_name(name), m_record(record), m_answersOn(answersOn)
    {
        setPort(new NullPort);
    }

    // The next IsItYou() waits until release() (or the fake's end).
    Q_INVOKABLE void setBlocking(bool blocking) { m_blocking = blocking; }
    Q_INVOKABLE void release() { m_gate.release(1000); }
    Q_INVOKABLE void setAnswersOn(const QStringList& ports)
    {
        QMutexLocker lock(&m_mutex);
        m_answersOn = ports;
    }
    Q_INVOKABLE void setStartPort(const QString& port) { setConfiguredPort(port); }
    Q_INVOKABLE int blocked() const { return m_blockedNow; }

    bool startDevice() override { return !configuredPort().isEmpty() && AbstractDevice::startDevice(); }

    QString model() override { return m_name; }
    QString romVersion() override { return QStringLiteral("1.0"); }
    bool IsItYou() override
    {
        const QString portName = port()->portName();
        const QString tried = m_name + QLatin1Char('@') + portName;
        if (m_record)
            m_record->add(tried);
        emit toLog(tried);
        if (m_blocking) {
            ++m_blockedNow;
            m_gate.acquire();
            --m_blockedNow;
        }
        QMutexLocker lock(&m_mutex);
        return m_answersOn.contains(portName);
    }

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;

private:
    const QString m_name;
    Record* m_record;
    QMutex m_mutex;
    QStringList m_answersOn;
    std::atomic<bool> m_blocking{false};
    std::atomic<int> m_blockedNow{0};
    QSemaphore m_gate;
};

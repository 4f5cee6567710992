#pragma once

#include <gatecore/abstracthandler.h>

#include <dbinterfaces/abstractdbhw.h>

class InterfaceBlocker;

// The payment gateway handler as the gateway service program drives it.
class AbstractGateHandler : public AbstractHandler
{
    Q_OBJECT
public:
    explicit AbstractGateHandler(QObject* parent = nullptr) : AbstractHandler(parent) {}

    void initWorkers() override {}
    // The blocker through which the handler suspends and wakes the kiosk.
    virtual void setInterfaceBlocker(InterfaceBlocker* blocker) = 0;
    virtual void doWork() = 0;
    virtual void setDisable(bool disable) { disabled = disable; }
    // Whether the payment store takes writes, as the service last found it;
    // the handler's device state says so while it does not.
    virtual void setStoreWritable(bool writable) { Q_UNUSED(writable) }

public slots:
    // Starts the handler's work timer.
    virtual void startWork() = 0;

signals:
    void addEvent(qlonglong eventCode, QString data, EventSender source);
};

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

public slots:
    // Starts the handler's work timer.
    virtual void startWork() = 0;

signals:
    void addEvent(qlonglong eventCode, QString data, EventSender source);
};

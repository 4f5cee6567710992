/*
 * Declares the plug-in that a service loads in place of a gateway handler; it meets the handler
 * interface for the work and the plug-in interface for its type.
 */
#pragma once

#include <common/pluginsinterface.h>
#include <gatecore/abstractgatehandler.h>

#include <QTimer>

// Sends one request per work pass (every 100 ms) until it has sent
// TEST_HANDLER_REQUESTS, and records every call.
class TestGateHandler : public AbstractGateHandler, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testgatehandler.json")
    Q_INTERFACES(PluginsInterface)
public:
    TestGateHandler();
    int pluginType() override { return PluginsInterface::GateHandler; }

    void setDbPlugin(QObject* db) override;
    void setHttpCourier(AbstractHttpCourier* courier) override;
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status) override;
    void initWorkers() override;
    void setInterfaceBlocker(InterfaceBlocker* blocker) override;
    void doWork() override;
    void setDisable(bool disable) override;

public slots:
    void startWork() override;

private:
    // Not owned here; it has to be set before startWork, as doWork sends through it.
    AbstractHttpCourier* m_courier = nullptr;
    QTimer m_timer;
    // Counts requests handed to the courier since the process began, whether answered or not.
    int m_sent = 0;
};

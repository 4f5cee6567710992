#pragma once

#include <common/pluginsinterface.h>
#include <gatecore/abstractmonhandler.h>

#include <QTimer>

// Sends a report per pass (every 100 ms once runTimers ran) until it has
// sent TEST_HANDLER_REQUESTS; deletes each request itself, as the real
// monitoring handler does.
class TestMonHandler : public AbstractMonHandler, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testmonhandler.json")
    Q_INTERFACES(PluginsInterface)
public:
    TestMonHandler();
    int pluginType() override { return PluginsInterface::MonitoringHandler; }

    void setDbPlugin(QObject* db) override;
    void setHttpCourier(AbstractHttpCourier* courier) override;
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status) override;
    void initWorkers() override;
    void doWork() override;
    void runTimers() override;
    void stopTimers() override;

private:
    AbstractHttpCourier* m_courier = nullptr;
    QTimer m_timer;
    int m_sent = 0;
};

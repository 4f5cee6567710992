#pragma once

#include <common/pluginsinterface.h>
#include <gatecore/abstractmonhandler.h>

#include <QList>

class MonWorker;
class QTimer;

// The monitoring handler: nine report workers ticked every 10 seconds, and
// every transport reply offered to all of them.
class MonHandler : public AbstractMonHandler, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "monitorhandler.json")
    Q_INTERFACES(PluginsInterface)
    // Seconds the workers' clock runs ahead of the system clock; tests move it.
    Q_PROPERTY(qint64 clockOffset READ clockOffset WRITE setClockOffset)
public:
    explicit MonHandler(QObject* parent = nullptr);
    ~MonHandler() override;

    int pluginType() override { return PluginsInterface::MonitoringHandler; }

    QList<MonWorker*> workerList() const { return workers; }
    qint64 clockOffset() const;
    void setClockOffset(qint64 seconds);

public slots:
    void setDbPlugin(QObject* db) override;
    void setHttpCourier(AbstractHttpCourier* courier) override;
    void parseAnswer(Command& command, QString answer, qint32 requestId, quint16 status) override;
    void initWorkers() override;
    void doWork() override;
    void runTimers() override;
    void stopTimers() override;

private slots:
    void timerMainFunc();

private:
    template <typename W>
    void addWorker(const QString& startedText);

    QObject* db;
    AbstractHttpCourier* courier;
    QTimer* mainTimer;
    QList<MonWorker*> workers;
};

#pragma once

#include "xmlparseresponse.h"

#include <common/command.h>
#include <common/pluginsinterface.h>
#include <gatecore/abstractgatehandler.h>

#include <QPointer>
#include <QScopedPointer>

class AbstractHttpCourier;
class CustomQuery;
class InterfaceBlocker;
class LogoDownloader;
class NecessaryData;
class PaymentsWorker;
class PinNominal;
class QTimer;
class SplashScreenClient;
class UAuthData;
class UCreateQuery;

// The payment gateway handler: plans the start-up commands, runs one work
// pass a second over its workers and the command queue, routes every reply
// to the workers and reacts to the gateway's result codes.
class VornyHandler : public AbstractGateHandler, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "paygate.json")
    Q_INTERFACES(PluginsInterface)
    // Time-outs of the workers; tests shorten them.
    Q_PROPERTY(int voucherTimeout READ voucherTimeout WRITE setVoucherTimeout)
    Q_PROPERTY(int startupRetryBase READ startupRetryBase WRITE setStartupRetryBase)
public:
    explicit VornyHandler(QObject* parent = nullptr);
    ~VornyHandler() override;

    void setDbPlugin(QObject* db) override;
    void setHttpCourier(AbstractHttpCourier* courier) override;
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status) override;
    void initWorkers() override;
    void setInterfaceBlocker(InterfaceBlocker* blocker) override;
    void doWork() override;
    void setDisable(bool disable) override { disabled = disable; }
    void setStoreWritable(bool writable) override;
    int pluginType() override { return PluginsInterface::GateHandler; }

    QObject* dbPlugin() const { return db; }
    AbstractHttpCourier* httpCourier() const { return courier; }
    InterfaceBlocker* interfaceBlocker() const { return blocker; }
    UCreateQuery* builder() const { return queryBuilder; }
    XmlParseResponse* parser() const { return xmlParser; }
    bool isAuthSuspended() const { return authSuspended; }
    // The "gate" row of the device states, created when missing; while the
    // payment store refuses writes the row names that, and the state given
    // meanwhile is written once the store takes writes again.
    void setGateStatus(const QString& error, bool ready, const QString& description);
    int voucherTimeout() const;
    void setVoucherTimeout(int ms);
    int startupRetryBase() const;
    void setStartupRetryBase(int ms);

    // Settings key 0 of the group version.
    static QString versionText();
    static qlonglong eventCodeOf(const QString& resultCode);

public slots:
    void startWork() override;

private slots:
    void timerMainFunc();
    void onLogToSplash(QString text);
    void onAddEvent(qlonglong eventCode, QString data, EventSender source);
    void onCommandStateChanged(Command command, CommandStates state);
    void onWakeupSended();
    void onSuspendSended();

private:
    void initUserData();
    void planStartupUpdates();
    void checkResult(const QString& reply);
    void writeGateStatus(const QString& error, bool ready, const QString& description);

    // The gate row to write back once the store takes writes again.
    struct GateRow
    {
        QString error;
        bool ready = true;
        QString description;
    };

    QObject* db;
    AbstractHttpCourier* courier;
    QTimer* timer;
    NecessaryData* necessaryData;
    PinNominal* pinNominal;
    PaymentsWorker* paymentsWorker;
    CustomQuery* customQuery;
    LogoDownloader* logoDownloader;
    SplashScreenClient* splash;
    InterfaceBlocker* blocker;
    UAuthData* authData;
    UCreateQuery* queryBuilder;
    XmlParseResponse* xmlParser;
    bool authSuspended;
    int storeWritable;   // -1 until the service has looked
    QScopedPointer<GateRow> keptGateRow;
};

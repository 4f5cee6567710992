#pragma once

#include <paymentbase/abstractdevices.h>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class QThread;

// The kiosk's device set: loads the device plug-in of each kind named in the
// plugins settings, falls back to a device without hardware, prepares the
// devices, counts their initialisations and relays their signals.
class Devices : public AbstractDevices
{
    Q_OBJECT

public:
    explicit Devices(QObject* parent = nullptr);
    ~Devices() override;

    bool validatorIsPlug;
    bool coinAcceptorIsPlug;
    bool debugLogging;
    int currencyId;
    QList<int> pendingKinds;
    QMap<int, bool> openedCassettes;

    // The plug-in file of a kind, as an absolute path under the plug-ins
    // folder; empty for kinds without a key and for a setting that would
    // lead out of that folder.
    QString pluginFileForKind(AbstractDevice::DeviceType kind);
    // The plug-in file a settings text names, under the plug-ins folder;
    // empty for an empty text and for one that would lead elsewhere.
    static QString pluginFileFromSetting(const QString& text);
    AbstractDevice* createPlug(AbstractDevice::DeviceType kind);
    void placeDevice(AbstractDevice* device);

    // How long a device may take to report its initialisation.
    void setInitTimeout(int ms) { m_initTimeoutMs = ms; }
    int initTimeout() const { return m_initTimeoutMs; }

    // A dispenser that did not start (busy finishing a payout, silent, its
    // port not there yet) is tried again every interval while idle() holds,
    // until it starts and takes the plug's place. A device that stops
    // answering while the kiosk runs keeps its place, out of use, and is
    // tried again the same way. The tries write a line at most once a log
    // interval.
    void setRetryInterval(int ms);
    void setRetryLogInterval(int ms) { m_retryLogMs = ms; }
    // How often the started devices are asked whether they still answer.
    void setWatchInterval(int ms) { m_watchTimer.setInterval(ms); }
    void setIdleCheck(std::function<bool()> idle) { m_idle = std::move(idle); }
    bool retrying(AbstractDevice::DeviceType kind) const { return m_retryKinds.contains(kind); }
    bool isLost(AbstractDevice* device) const override { return m_lost.contains(device); }

public slots:
    void readSettings() override;
    void setCurrencyId(int currencyId) override;
    void loadDevice(AbstractDevice::DeviceType type) override;
    void updatePrinterSettings() override;
    int openedCassette() override;
    void refreshCassettes() override;

signals:
    // A device did not report its initialisation in time and was replaced.
    void deviceInitTimedOut(AbstractDevice* device, int kind);
    // A started device stopped answering, and answers again.
    void deviceLost(AbstractDevice* device, int kind);
    void deviceBack(AbstractDevice* device, int kind);

private slots:
    void onDeviceLog(QString text);
    void onDeviceDebugLog(QString text);
    void onDeviceInitComplete();
    void prepareDispenser();
    void prepareValidator();
    void prepareCoinAcceptor();
    void prepareBarScanner();
    void preparePrinter();
    void prepareRecycler();
    void onCassetteOpened(int cassette, bool opened);
    void onInitTimeout();
    void onRetryTimeout();
    void onWatchTimeout();
    void onBillError(QString code, QString description, qint32 fatal);

private:
    QString settingFile(AbstractDevice::DeviceType kind, bool defaultValue);
    AbstractDevice* loadRoot(const QString& file);
    void log(int kind, const QString& text);
    void deviceLog(AbstractDevice* device, const QString& text);
    void connectInit(QObject* device);
    void relay(QObject* device, const char* signal, const char* ownSignal);
    void addPending(AbstractDevice* device, int kind);
    void dropPending(int kind);
    void plugKind(AbstractDevice::DeviceType kind);
    AbstractDevice* senderDevice() const;
    void finishIfDone();
    void startRetry(AbstractDevice::DeviceType kind);
    void finishRetry(AbstractDevice::DeviceType kind, AbstractDevice* device, bool started);
    void runOnWorker(const std::function<bool()>& job, const std::function<void(bool)>& done);
    void watch(AbstractDevice* device);
    void markLost(AbstractDevice* device);
    void retryLost(AbstractDevice* device);
    void finishLost(AbstractDevice* device, bool answered);
    // restart: it was opened again and starts as after the kiosk's start.
    void markBack(AbstractDevice* device, bool restart);
    void setUpPrinter();
    // A device's tries are logged at most once a log interval.
    bool retryLogDue(int kind);
    QString retryText() const;
    // One of the set's devices now, its object still there.
    bool isCurrent(AbstractDevice* device) const;

    int m_initTimeoutMs;
    QMap<int, QTimer*> m_initTimers;
    QSet<AbstractDevice*> m_abandoned;
    QList<AbstractDevice*> m_ownPlugs;
    bool m_allInited = false;
    QSet<int> m_retryKinds;
    QTimer m_retryTimer;
    QThread* m_retryThread = nullptr;
    int m_retryLogMs;
    QElapsedTimer m_clock;
    QMap<int, qint64> m_retryLogged;
    QTimer m_watchTimer;
    // A root object a test or the loader deleted is no longer asked.
    QHash<AbstractDevice*, QPointer<QObject>> m_watched;
    // In the order they are tried again.
    QList<AbstractDevice*> m_lost;
    AbstractDevice* m_reconnecting = nullptr;
    bool m_lostTurn = true;
    std::function<bool()> m_idle;
};

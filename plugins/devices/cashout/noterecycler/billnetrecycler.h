#pragma once

#include "dispenserequest.h"

#include <acceptorframe.h>

#include <billnet/billnetbilltobill.h>
#include <common/pluginsinterface.h>
#include <devices/abstractrecyclerdevice.h>

#include <QMutex>
#include <QThread>

#include <atomic>
#include <memory>

class RecycleCassette;
class StackCassette;

// A CCNET bill-to-bill recycler: the kiosk's bill validator and dispenser in
// one. The device thread polls the unit every 200 ms, turns its states into
// the validator's signals and books every note that moves between the
// cassettes by comparing the unit's cassette counts with the models. The
// order, the bookings and the content check run under one lock of the
// device, whichever thread calls; the driver keeps the line to one exchange
// at a time.
class BillnetRecycler : public QThread, public AbstractRecyclerDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "noterecycler.json")
    Q_INTERFACES(PluginsInterface AbstractRecyclerDevice)

public:
    Q_INVOKABLE BillnetRecycler();
    // Takes the driver object (a test's scripted driver).
    explicit BillnetRecycler(BillnetBillToBill* driver);
    ~BillnetRecycler() override;

    BillnetBillToBill* driver() const { return m_driver.get(); }

    void run() override;
    int pluginType() override { return PluginsInterface::Recycler; }
    QString pluginInfo() override { return QStringLiteral("NotImplement"); }
    DeviceType type() override { return AbstractRecyclerDevice::type(); }
    QString model() override;
    QString romVersion() override;
    bool IsItYou() override;
    void initDevice() override;
    void cleanupDevice() override;
    void LoopOfCommands() override;

    QList<Banknote> getBanknoteTable() const override;
    void billDisable() override;
    void billEnable() override;
    void billReset() override;
    void billTerminateLoop() override;
    void billStack() override;
    void billReturn() override;
    void enableNominal(QList<double> nominals) override;

    int getState() override;
    int getNoteState() override;
    int getError() override;
    QString getErrorDescription() override;
    bool isReady() override;
    bool initDispenser() override;
    bool purge() override;
    bool dispense(int currencyId, double sum, double& available, bool checkOnly) override;
    bool dispense(int cassette, int count, int& available, int& other, bool checkOnly) override;
    void abortDispense() override;
    bool testDispense(int cassette, int& count) override;
    void unload(int cassette, int count) override;
    void setCassetteBanknote(int position, const BanknoteCount& note) override;
    void checkCassettesContent() override;
    // The kiosk reads the list from its thread while the device thread adds
    // the recycling cassettes at initialisation.
    QList<ICassette*> cassettes() const override;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void billEscrow(double nominal) override;
    void billError2(QString err, QString desc, qint32 fatal = 0) override;
    void billReject(VRejectionError::TypeError error) override;
    void stateChanged() override;
    void noteStateChanged() override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void dispenseComplete(double amount) override;
    void unloadComplete(double amount) override;

private:
    void readIdentification();
    void pollDevice();
    void processState(bool answered);
    // One state of the table; false for a code the recycler does not know.
    bool actOn(int cur, int prev, QString& description);
    void watchOrder(int cur, int prev, bool answered);
    void setDispenserError(int code);

    bool updateCassetteStatus();
    void updateRecycleCassettes();
    // One read of a cassette's notes; false when the unit did not answer.
    bool readCassetteContent(int position, BanknoteCountList& list);
    // The unit's content of a position; false when it could not be read.
    bool deviceContent(int position, const CassetteStatus& entry, BanknoteCountList& content);
    // Every assigned recycling position with a model: the model and what the
    // unit holds in it; false when the unit could not be read.
    bool readRecycleContents(QList<QPair<RecycleCassette*, BanknoteCountList>>& contents);
    // Books what moved since the last booking; false when the unit's counts
    // could not be read (the booking is then due at the next poll).
    bool processCassetteMovement(bool stacking);
    void bookMovement(bool stacking);
    bool runContentCheck();

    BanknoteCountList planBySum() const;
    BanknoteCountList planByCount() const;
    BanknoteCountList nextPack(int limit);
    void dispenseNextPack();
    void finishOrder(const QString& why = QString());

    ICassette* dropCassette() const;
    RecycleCassette* recycleModel(int number) const;
    bool hasRecycleModel() const;
    // Per banknote: counts of a minus counts of b, equal ones left out.
    static BanknoteCountList difference(const BanknoteCountList& a, const BanknoteCountList& b);
    static QString number(double value);

    std::unique_ptr<BillnetBillToBill> m_driver;
    AcceptorFrame::Timing m_timing;
    std::atomic<bool> stopRequested{false};
    bool initReported = false;  // device thread

    QMutex m_identLock;
    QString deviceName, partNumber, serialNumber, assetNumber;

    // The device's lock: cassette models, status list, order and bookings.
    mutable QRecursiveMutex m_lock;
    QList<CassetteStatus> cassetteStatus;
    DispenseRequest m_request;
    bool m_dueDispensed = false;
    bool m_dueStacked = false;
    bool m_contentCheckDue = false;
    bool m_modelsSet = false;
    // Models a repeated initDevice() took out of the list: the kiosk's
    // registry and screens may still point at them.
    QList<ICassette*> m_retired;

    // Guards the dispenser's state, note state, error and its text.
    mutable QMutex m_stateLock;
};

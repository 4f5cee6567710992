#pragma once

#include <acceptorframe.h>

#include <billnet/billnetbillvalidator.h>
#include <common/pluginsinterface.h>
#include <devices/abstractbillvalidator.h>

#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <memory>

// A CCNET bill validator. The kiosk's commands queue up first in first out
// and the device thread carries them out one per step between polls; the
// driver frames and parses the protocol. The kiosk decides on every bill in
// escrow: the plug-in only limits the bill types the unit takes.
class Billnet : public QThread, public AbstractBillValidator, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "billnet.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    Q_INVOKABLE Billnet();
    // Takes the driver object (a test's scripted driver).
    explicit Billnet(BillnetBillValidator* driver);
    ~Billnet() override;

    Q_INVOKABLE void run() override;
    int pluginType() override;
    QList<Banknote> getBanknoteTable() const override;
    void LoopOfCommands() override;
    void initDevice() override;
    void cleanupDevice() override;
    void billDisable() override;
    void billEnable() override;
    void billReset() override;
    void billTerminateLoop() override;
    void enableNominal(QList<double> list) override;
    void billCurrency(int id) override;
    void billStack() override;
    void billReturn() override;
    QString romVersion() override;
    bool IsItYou() override;
    QString model() override;
    // Its port open and the unit answering its polls; asked by the kiosk's
    // thread, so it waits for no exchange.
    bool checkConnection() override;
    bool reconnect() override;

    // The driver, for tests that look at what it holds.
    BillnetBillValidator* driver() { return m_driver.get(); }

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void billEscrow(double nominal) override;
    void billError2(QString err, QString desc, qint32 fatal = 0) override;
    void billReject(VRejectionError::TypeError error) override;

private:
    void queue(int command);
    void pollStep();
    void carryOut(int command);
    // Loads the bill table while the unit gives none or the kiosk changed
    // the currency or the nominals, and hands the kiosk's choice to the driver.
    void refreshBillTypes();
    // A reset the plug-in makes on its own: the enable comes back with the
    // first disabled state when the kiosk's last command was enable.
    void ownReset();
    void act(int previous);
    void countStacked(quint8 code);
    void reportState(int state);
    void readIdentification();
    void processEvents();

    std::atomic<bool> terminateLoop{false};
    std::unique_ptr<BillnetBillValidator> m_driver;
    AcceptorFrame::Timing m_timing;
    QList<int> m_queue;          // under commandMutex
    int m_lastKioskCommand = 0;  // under commandMutex
    bool m_reenableDue = false;
    // The port went (reported once) or the unit stopped answering: the state
    // it shows once back is reported even when it is the one it left with.
    bool m_portGone = false;
    bool m_reportDue = false;
    std::atomic<bool> m_silent{false};

    QMutex m_choiceMutex;        // the kiosk's currency and nominals
    bool m_choiceChanged = true;
    bool m_nominalsSet = false;

    QMutex m_identMutex;
    QString m_model, m_partNumber, m_serialNumber, m_assetNumber;
    int m_unknown18 = 0, m_unknown05 = 0, m_unknownA7 = 0;
};

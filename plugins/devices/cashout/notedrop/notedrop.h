#pragma once

#include "notedropdrv.h"

#include <common/pluginsinterface.h>
#include <devices/abstractdispenserdevice.h>

#include <QMutex>
#include <QThread>

#include <atomic>

class ICassette;

// An LCDM banknote dispenser. The device thread polls the status and turns
// the driver's reports into the states the kiosk reads; identification,
// purge and dispensing run in the caller's thread, the driver keeping the
// two apart on the line.
class Notedrop : public QThread, public AbstractDispenserDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "notedrop.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractDispenserDevice)

public:
    Q_INVOKABLE explicit Notedrop(QObject* parent = nullptr);
    ~Notedrop() override;

    NotedropDrv* driver() const { return m_drv; }

    void run() override;
    QString model() override;
    QString romVersion() override;
    bool IsItYou() override;
    bool startDevice() override;
    // Its port open and its last status asked answered.
    bool checkConnection() override;
    bool reconnect() override;
    void initDevice() override;
    void cleanupDevice() override;
    int pluginType() override { return PluginsInterface::Dispenser; }
    QString pluginInfo() override { return QStringLiteral("NotImplement"); }

    int getState() override;
    int getNoteState() override;
    int getError() override;
    QString getErrorDescription() override;
    bool isReady() override;

    bool initDispenser() override;
    bool purge() override;
    bool dispense(int currencyId, double sum, double& dispensedSum, bool testMode) override;
    bool dispense(int cassette, int count, int& dispensed, int& rejected, bool testMode) override;
    void abortDispense() override;
    bool testDispense(int cassette, int& rejected) override;
    // The LCDM keeps no counts of its own: the cassettes' notes, as the
    // kiosk changed them (a collector's load or unload), are checked again.
    void checkCassettesContent() override;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void stateChanged() override;
    void noteStateChanged() override;
    void dispenseComplete(double amount) override;
    void unloadComplete(double amount) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;

private slots:
    void log_send(QString text);
    void log_reply(QString text);
    void processingError();
    void onCassetteOpen(int number, bool isOpen);
    void onRejectorOpen(bool isOpen);

private:
    // One command: -1 nothing to ask for, 0 not answered, 1 answered.
    int dispenseOnce(QList<int> counts, QList<int>& exited, QList<int>& rejected, QList<int>& taken, int& failures);
    void accountDispenseResult(const QList<int>& exited, const QList<int>& rejected, const QList<int>& taken);
    bool calcNotes(int currency, double sum, QList<int>& counts, double& available);
    static QString describeCounts(const QList<int>& counts);
    void checkNotes();
    ICassette* dispenseCassette(int number) const;
    ICassette* rejectCassette() const;
    void applyTimeScale();
    // Ends dispensing for good after a pack that may have left uncounted.
    void packLost(const QList<int>& counts);
    void setDispenseError();

    NotedropDrv* m_drv = nullptr;
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dispensing{false};
    // Guards the state, note state, error and error text.
    mutable QMutex m_stateLock;
    bool m_packLost = false;
};

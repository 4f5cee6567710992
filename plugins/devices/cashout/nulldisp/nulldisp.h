#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractdispenserdevice.h>

#include <QObject>

// The dispenser of a kiosk where none answers: identifies itself, stays
// "Power off" and refuses every pay-out, so the kiosk's cash-out screens see
// a dispenser that cannot pay rather than none at all.
class Nulldisp : public QObject, public AbstractDispenserDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "nulldisp.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractDispenserDevice)

public:
    Q_INVOKABLE Nulldisp();

    int pluginType() override;
    QString pluginInfo() override;
    QString model() override;
    QString romVersion() override;
    void initDevice() override;
    bool initDispenser() override;
    bool purge() override;
    bool IsItYou() override;
    bool isPlug() override;
    bool dispense(int currencyId, double sum, double& dispensed, bool checkOnly) override;
    bool dispense(int cassette, int count, int& dispensed, int& rejected, bool checkOnly) override;
    void abortDispense() override;
    bool testDispense(int cassette, int& rejected) override;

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

private:
    void plugLog(const QString& text);
};

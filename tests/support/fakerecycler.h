#pragma once

#include <support/fakedevice.h>

#include <devices/abstractrecyclerdevice.h>

#include <QStringList>

// A bill-to-bill recycler that emits from its device thread: one cassette
// list serves both of its interfaces. It records the kiosk's bill commands
// in calls (recordedCalls() by name) and pays nothing out.
class FakeRecycler : public FakeDevice, public AbstractRecyclerDevice
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractBillValidator AbstractDispenserDevice
                 AbstractRecyclerDevice)

public:
    ~FakeRecycler() override
    {
        stopThread();
        qDeleteAll(cassetteList);
    }

    QStringList calls;
    Q_INVOKABLE QStringList recordedCalls() const { return calls; }

    void addCassette(ICassette* cassette) { cassetteList.append(cassette); }

    void LoopOfCommands() override {}
    void billDisable() override { calls << QStringLiteral("billDisable"); }
    void billEnable() override { calls << QStringLiteral("billEnable"); }
    void billReset() override { calls << QStringLiteral("billReset"); }
    void billTerminateLoop() override {}
    void billStack() override { calls << QStringLiteral("billStack"); }
    void billReturn() override { calls << QStringLiteral("billReturn"); }
    bool initDispenser() override { return true; }
    bool purge() override { return false; }
    bool dispense(int, double, double& available, bool) override { available = 0; return false; }
    bool dispense(int cassette, int count, int& available, int& other, bool) override
    {
        calls << QStringLiteral("dispense:%1:%2").arg(cassette).arg(count);
        available = other = 0;
        return false;
    }
    void abortDispense() override {}
    bool testDispense(int, int& rejected) override { rejected = 0; return false; }
    // The unload is only recorded: a test reports its end with sendUnloadComplete.
    void unload(int cassette, int count) override { calls << QStringLiteral("unload:%1:%2").arg(cassette).arg(count); }
    void setCassetteBanknote(int position, const BanknoteCount& banknote) override
    {
        calls << QStringLiteral("setCassetteBanknote:%1:%2").arg(position).arg(banknote.banknote().toText());
    }
    void sendUnloadComplete(double amount)
    {
        inDeviceThread([this, amount] { emit unloadComplete(amount); });
    }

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
    void stateChanged() override;
    void noteStateChanged() override;
    void dispenseComplete(double amount) override;
    void unloadComplete(double amount) override;
};

#pragma once

#include <support/fakedevice.h>

#include <devices/abstractdispenserdevice.h>

#include <QStringList>

// A dispenser that emits from its device thread, with the cassettes and
// states a test gives it; it records the kiosk's commands in calls and pays
// nothing out. A test that loaded it as a plug-in file reads the calls with
// recordedCalls() and changes a cassette with takeNotes(), by name.
class FakeDispenser : public FakeDevice, public AbstractDispenserDevice
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractDispenserDevice)

public:
    ~FakeDispenser() override
    {
        stopThread();
        qDeleteAll(cassetteList);
    }

    QStringList calls;

    Q_INVOKABLE QStringList recordedCalls() const { return calls; }
    // Takes notes out of the cassette at index in the device thread, as a
    // device that counts its cassettes itself does.
    Q_INVOKABLE void takeNotes(int index, int count)
    {
        inDeviceThread([this, index, count] {
            ICassette* c = cassetteList.value(index);
            if (c && !c->banknotes().isEmpty())
                c->dispense(BanknoteCount(c->banknotes().first().banknote(), count));
        });
    }

    void addCassette(ICassette* cassette) { cassetteList.append(cassette); }
    void setStates(int state, int notes, int err, const QString& text)
    {
        dispenserState = state;
        noteState = notes;
        error = err;
        errorText = text;
    }

    void checkCassettesContent() override { calls << QStringLiteral("checkCassettesContent"); }
    bool initDispenser() override { return true; }
    bool purge() override
    {
        calls << QStringLiteral("purge");
        return true;
    }
    bool dispense(int, double, double& available, bool) override { available = 0; return false; }
    bool dispense(int cassette, int count, int& available, int& other, bool) override
    {
        calls << QStringLiteral("dispense:%1:%2").arg(cassette).arg(count);
        available = other = 0;
        return false;
    }
    void abortDispense() override {}
    bool testDispense(int cassette, int& rejected) override
    {
        calls << QStringLiteral("testDispense:%1").arg(cassette);
        rejected = 0;
        return false;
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
    void stateChanged() override;
    void noteStateChanged() override;
    void dispenseComplete(double amount) override;
    void unloadComplete(double amount) override;
};

#pragma once

// A device set whose devices a test puts in place itself (the fake bill
// validator, coin acceptor, printer ...); the set's own operations are
// recorded, and the cassette refreshes counted.

#include <paymentbase/abstractdevices.h>

#include <QSet>
#include <QStringList>

class FakeDevices : public AbstractDevices
{
    Q_OBJECT
public:
    QStringList calls;
    int opened = 0;
    int refreshes = 0;
    // The devices a test says do not answer.
    QSet<AbstractDevice*> lost;

    bool isLost(AbstractDevice* device) const override { return lost.contains(device); }

    void readSettings() override { calls << QStringLiteral("readSettings"); }
    void setCurrencyId(int id) override { calls << QStringLiteral("setCurrencyId:%1").arg(id); }
    void loadDevice(AbstractDevice::DeviceType type) override { calls << QStringLiteral("loadDevice:%1").arg(int(type)); }
    void updatePrinterSettings() override { calls << QStringLiteral("updatePrinterSettings"); }
    int openedCassette() override { return opened; }
    void refreshCassettes() override
    {
        ++refreshes;
        calls << QStringLiteral("refreshCassettes");
    }
};

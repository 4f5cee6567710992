#pragma once

// A device set whose devices a test puts in place itself (the fake bill
// validator, coin acceptor, printer ...); it counts the cassette refreshes.

#include <paymentbase/abstractdevices.h>

class FakeDevices : public AbstractDevices
{
    Q_OBJECT
public:
    int refreshes = 0;

    void readSettings() override {}
    void setCurrencyId(int) override {}
    void loadDevice(AbstractDevice::DeviceType) override {}
    void updatePrinterSettings() override {}
    int openedCassette() override { return 0; }
    void refreshCassettes() override { ++refreshes; }
};

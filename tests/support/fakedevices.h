#pragma once

#include <paymentbase/abstractdevices.h>

// The kiosk's device set as a payment plug-in sees it: the test points its
// bill validator and coin acceptor at the shared fake devices.
class FakeDevices : public AbstractDevices
{
    Q_OBJECT
public:
    void readSettings() override {}
    void setCurrencyId(int) override {}
    void loadDevice(AbstractDevice::DeviceType) override {}
    void updatePrinterSettings() override {}
    int openedCassette() override { return 0; }
    void refreshCassettes() override { ++refreshed; }

    int refreshed = 0;
};

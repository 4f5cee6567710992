#pragma once

#include <paymentbase/abstractdevices.h>

#include <QStringList>

// A device set whose members the test fills in; the set's own operations are recorded.
class RecordingDevices : public AbstractDevices
{
    Q_OBJECT
public:
    QStringList calls;
    int opened = 0;

    void readSettings() override { calls << QStringLiteral("readSettings"); }
    void setCurrencyId(int id) override { calls << QStringLiteral("setCurrencyId:%1").arg(id); }
    void loadDevice(AbstractDevice::DeviceType type) override { calls << QStringLiteral("loadDevice:%1").arg(int(type)); }
    void updatePrinterSettings() override { calls << QStringLiteral("updatePrinterSettings"); }
    int openedCassette() override { return opened; }
    void refreshCassettes() override { calls << QStringLiteral("refreshCassettes"); }
};

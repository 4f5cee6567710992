#pragma once

#include <common/pluginsinterface.h>
#include <devices/prndevice.h>

// A fiscal register plug-in for tests. The printer port setting picks its
// state: "fake:ready" prints, "fake:broken" does not answer.
class FakePrinter : public PrnDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakeprinter.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    int pluginType() override { return PluginsInterface::Printer; }
    bool isKKM() override { return true; }
    bool isPlug() override { return false; }
    bool startDevice() override { return true; }
    QString model() override { return QStringLiteral("FakePrinter"); }
    PrinterErrorState getPrinterErrorState() override
    {
        return configuredPort() == QLatin1String("fake:broken") ? NotAvailable : NoError;
    }
};

#pragma once

#include <support/recordingprinter.h>

#include <common/pluginsinterface.h>

// The recording printer as a fiscal register plug-in file for the kiosk. The
// printer port setting picks its state: "fake:ready" prints, "fake:broken"
// does not answer.
class FakePrinterPlugin : public RecordingPrinter, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakeprinter.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    FakePrinterPlugin() { fiscal = true; }

    int pluginType() override { return PluginsInterface::Printer; }
    bool isPlug() override { return false; }
    bool startDevice() override { return true; }
    QString model() override { return QStringLiteral("FakePrinter"); }
    PrinterErrorState getPrinterErrorState() override
    {
        return configuredPort() == QLatin1String("fake:broken") ? NotAvailable : NoError;
    }
};

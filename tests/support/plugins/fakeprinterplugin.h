#pragma once

#include <support/recordingprinter.h>

#include <common/pluginsinterface.h>

// The recording printer as a fiscal register plug-in file for the kiosk. The
// printer port setting picks its state: "fake:ready" prints, "fake:broken"
// does not answer, "fake:nopaper" is out of paper, "fake:offline" is not
// ready without naming an error.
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
    PrinterErrorState getPrinterErrorState() override { return mode(QLatin1String("broken")) ? NotAvailable : NoError; }
    PrinterState getPrinterState() override { return mode(QLatin1String("offline")) ? PrinterNotReady : PrinterReady; }
    PrinterPaperState getPrinterPaperState() override
    {
        return mode(QLatin1String("nopaper")) ? PaperOut : PaperPresent;
    }

private:
    bool mode(QLatin1String name) { return configuredPort() == QLatin1String("fake:") + name; }
};

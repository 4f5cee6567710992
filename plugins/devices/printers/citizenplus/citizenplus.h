#pragma once

#include <escpos/escposprinter.h>

// A Citizen printer without status queries or model detection: it answers
// ready with paper on any port (the device detector probes it last).
class Citizenplus : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "citizenplus.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit Citizenplus(QObject* parent = nullptr);

public slots:
    PrinterState getPrinterState() override { return PrinterReady; }
    PrinterPaperState getPrinterPaperState() override { return PaperPresent; }
    PrinterErrorState getPrinterErrorState() override { return NoError; }
    QString model() override { return QStringLiteral("Citizenplus"); }
    int defaultBigCharCount() override { return 44; }
    int defaultSmallCharCount() override { return 44; }
};

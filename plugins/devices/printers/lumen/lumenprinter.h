#pragma once

#include <escpos/escposprinter.h>

// A thermal printer that answers only its paper sensor (FS v).
class LumenPrinter : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "lumen.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit LumenPrinter(QObject* parent = nullptr);

public slots:
    bool IsItYou() override { return true; }
    PrinterState getPrinterState() override { return PrinterReady; }
    PrinterPaperState getPrinterPaperState() override;
    PrinterErrorState getPrinterErrorState() override { return NoError; }
    QString model() override { return QStringLiteral("Lumen Thermal Printer"); }
    QString romVersion() override { return QString(); }
    int defaultBigCharCount() override { return 48; }
    int defaultSmallCharCount() override { return 63; }
};

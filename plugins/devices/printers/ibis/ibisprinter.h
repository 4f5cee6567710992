#pragma once

#include <escpos/escposprinter.h>

// A thermal printer with its own character-set and cut commands and no
// status queries, on a serial port.
class IbisPrinter : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "ibis.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit IbisPrinter(QObject* parent = nullptr);

public slots:
    bool IsItYou() override { return true; }
    PrinterState getPrinterState() override { return PrinterReady; }
    PrinterPaperState getPrinterPaperState() override { return PaperPresent; }
    PrinterErrorState getPrinterErrorState() override { return NoError; }
    QString model() override { return QStringLiteral("IBIS"); }
    QString romVersion() override { return QString(); }
    int defaultBigCharCount() override { return 28; }
    int defaultSmallCharCount() override { return 43; }
};

#pragma once

#include <escpos/escposprinter.h>

// Star TUP 900 in Star mode: one single-byte status query (EOT) answers
// model, paper and error alike; font and cut commands are Star's.
class StarTUPPrinter : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "startup.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit StarTUPPrinter(QObject* parent = nullptr);

public slots:
    PrinterState getPrinterState() override;
    PrinterPaperState getPrinterPaperState() override;
    PrinterErrorState getPrinterErrorState() override;
    QString model() override;
    QString romVersion() override { return QString(); }
    int defaultBigCharCount() override { return 50; }
    int defaultSmallCharCount() override { return 50; }
};

#pragma once

#include <escpos/escposprinter.h>

// Any printer of the ESC/POS command set: no status queries and no model
// detection, so it answers ready with paper whatever is connected. Its probe
// alone asks the printer (DLE EOT 1): a port without a printer is no printer.
class PlainescPrinter : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "plainesc.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit PlainescPrinter(QObject* parent = nullptr);

public slots:
    bool IsItYou() override;
    PrinterState getPrinterState() override { return PrinterReady; }
    PrinterPaperState getPrinterPaperState() override { return PaperPresent; }
    PrinterErrorState getPrinterErrorState() override { return NoError; }
    QString model() override { return QStringLiteral("Plainesc"); }
    void setBarcodeCharPos(unsigned char code) override;
    void setBarcodeHeight(unsigned char code) override;
    void setBarcodeWidth(unsigned char code) override;
    // Always EAN-13, whatever the type says.
    void printBarcode(QString code, QString barType) override;
    int defaultBigCharCount() override { return 36; }
    int defaultSmallCharCount() override { return 48; }
};

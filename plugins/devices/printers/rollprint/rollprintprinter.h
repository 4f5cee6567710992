#pragma once

#include <escpos/escposprinter.h>

// A Custom roll receipt printer with a presenter on a serial port: ESC/POS
// with Custom's full status, printer id, presenter and bar-code commands.
class RollprintPrinter : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "rollprint.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit RollprintPrinter(QObject* parent = nullptr);

    void processBarcodeTags(QByteArray& text) override;
    void processHTags(QByteArray& text) override;

public slots:
    void setCharacterSize(int size) override;
    void setBold(bool on) override;
    void setItalic(bool on) override;
    void setUnderline(int mode) override;
    void setAjust(int mode) override;
    PrinterState getPrinterState() override;
    PrinterPaperState getPrinterPaperState() override;
    PrinterErrorState getPrinterErrorState() override;
    QString model() override;
    QString romVersion() override;
    void dispense() override;
    void clearDispenser() override;
    QByteArray replaceFormatToCommand(QByteArray text) override;
    void printString(QString text) override;
    int defaultBigCharCount() override { return 39; }
    int defaultSmallCharCount() override { return 53; }
};

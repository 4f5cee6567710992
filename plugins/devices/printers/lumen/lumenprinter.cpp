#include "lumenprinter.h"

#include <devices/printercomboport.h>

namespace {

const int kPaperPresent = 0x04;

EscPosPrinter::Profile lumenProfile()
{
    EscPosPrinter::Profile p;
    p.codePage.clear();
    p.characterSet = QByteArray("\x1b\x37", 2);      // ESC 7
    p.leftMargin = QByteArray("\x1b\x51\x01", 3);    // ESC Q 1
    p.font.clear();
    p.characterSize.clear();
    p.cut.clear();
    p.order = EscPos::OrderL;
    return p;
}

} // namespace

LumenPrinter::LumenPrinter(QObject* parent)
    : EscPosPrinter(lumenProfile(), new PrinterComboPort, parent)
{
}

PrnDevice::PrinterPaperState LumenPrinter::getPrinterPaperState()
{
    return EscPos::firstByte(ask(EscPos::kQueryPaperSensor)) == kPaperPresent ? PaperPresent : PaperOut;
}

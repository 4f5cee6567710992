#include "plainescprinter.h"

#include <devices/printercomboport.h>

namespace {

const char kEan13 = 2;

EscPosPrinter::Profile plainescProfile()
{
    EscPosPrinter::Profile p;
    p.codec = "Windows-1251";
    p.order = EscPos::OrderP;
    return p;
}

} // namespace

PlainescPrinter::PlainescPrinter(QObject* parent)
    : EscPosPrinter(plainescProfile(), new PrinterComboPort, parent)
{
}

bool PlainescPrinter::IsItYou()
{
    return EscPos::isStatusByte(EscPos::firstByte(ask(EscPos::kQueryOffline)));
}

void PlainescPrinter::setBarcodeCharPos(unsigned char code)
{
    PrnDevice::setBarcodeCharPos(code);
    send(EscPos::kBarcodeCharPos + char(code));
}

void PlainescPrinter::setBarcodeHeight(unsigned char code)
{
    PrnDevice::setBarcodeHeight(code);
    send(EscPos::kBarcodeHeight + char(code));
}

void PlainescPrinter::setBarcodeWidth(unsigned char code)
{
    PrnDevice::setBarcodeWidth(code);
    send(EscPos::kBarcodeWidth + char(code));
}

void PlainescPrinter::printBarcode(QString code, QString barType)
{
    Q_UNUSED(barType)
    send(EscPos::kBarcode + kEan13 + code.toLatin1() + '\0');
}

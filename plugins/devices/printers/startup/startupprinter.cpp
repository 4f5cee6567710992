#include "startupprinter.h"

#include <devices/printercomport.h>

#include <QDebug>

namespace {

const QByteArray kQueryStatus("\x04", 1); // EOT

EscPosPrinter::Profile starProfile()
{
    EscPosPrinter::Profile p;
    p.codePage.clear();
    p.characterSet.clear();
    p.leftMargin.clear();
    p.characterSize.clear();
    p.font = QByteArray("\x1b\x1e\x46\x01", 4); // ESC RS F 1
    p.cut = QByteArray("\x1b\x64\x02", 3);      // ESC d 2
    p.codec = "Windows-1251";
    p.order = EscPos::OrderP;
    return p;
}

} // namespace

StarTUPPrinter::StarTUPPrinter(QObject* parent)
    : EscPosPrinter(starProfile(), new PrinterComPort, parent)
{
}

PrnDevice::PrinterErrorState StarTUPPrinter::getPrinterErrorState()
{
    const int b = EscPos::firstByte(ask(kQueryStatus));
    if (b < 0)
        return NotAvailable;
    return (b & 0x40) ? PrinterError : NoError;
}

PrnDevice::PrinterState StarTUPPrinter::getPrinterState()
{
    return getPrinterErrorState() == NoError ? PrinterReady : PrinterNotReady;
}

PrnDevice::PrinterPaperState StarTUPPrinter::getPrinterPaperState()
{
    const int b = EscPos::firstByte(ask(kQueryStatus));
    if (b < 0 || (b & 0x08))
        return PaperOut;
    return (b & 0x04) ? PaperNearEnd : PaperPresent;
}

QString StarTUPPrinter::model()
{
    qDebug() << "get model id";
    const int b = EscPos::firstByte(ask(kQueryStatus));
    return b >= 0 && (b & 0x10) && !(b & 0x01) ? QStringLiteral("STAR TUP 900") : QString();
}

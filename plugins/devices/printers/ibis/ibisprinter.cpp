#include "ibisprinter.h"

#include <devices/printercomport.h>

namespace {

EscPosPrinter::Profile ibisProfile()
{
    EscPosPrinter::Profile p;
    p.codePage.clear();
    p.characterSet = QByteArray("\x1b\x25\xb0", 3); // ESC % 0xB0
    p.leftMargin.clear();
    p.font.clear();
    p.characterSize.clear();
    p.cut = QByteArray("\x1b\x69", 2);              // ESC i
    p.feed = QByteArray("\x0d\x0a", 2);             // CR LF
    p.lineEnd = QByteArray("\x0d\x0a", 2);
    p.keepsPaperWidth = false;
    p.order = EscPos::OrderI;
    return p;
}

} // namespace

IbisPrinter::IbisPrinter(QObject* parent)
    : EscPosPrinter(ibisProfile(), new PrinterComPort, parent)
{
}

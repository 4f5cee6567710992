#include "citizenplus.h"

#include <devices/printercomboport.h>

Citizenplus::Citizenplus(QObject* parent)
    : EscPosPrinter(Profile(), new PrinterComboPort, parent)
{
}

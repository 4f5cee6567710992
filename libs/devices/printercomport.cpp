#include "printercomport.h"

PrinterComPort::PrinterComPort(QObject* parent)
    : PrinterComPort(nullptr, parent)
{
}

PrinterComPort::PrinterComPort(AbstractSerialLine* line, QObject* parent)
    : ComPortController(line, wwserialEnum::PortSetting{}, parent)
{
}

#pragma once

#include <devices/comportcontroller.h>

// The serial port of a printer or fiscal register; it can work on a line
// that a driver made (the fiscal registers' WWSerialKKM).
class PrinterComPort : public ComPortController
{
    Q_OBJECT

public:
    explicit PrinterComPort(QObject* parent = nullptr);
    // Works on the given line (for instance a WWSerialKKM, not owned); null:
    // a line of its own.
    explicit PrinterComPort(AbstractSerialLine* line, QObject* parent = nullptr);
};

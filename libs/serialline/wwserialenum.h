#pragma once

#include <QtGlobal>

// Serial settings as the device plug-ins pass them: five integers in the
// order baud rate, data bits, parity, stop bits, flow control, so that a
// plug-in can write {9600, 8, 0, 1, 0}.
namespace wwserialEnum {

enum ParityType {
    PAR_NONE = 0,
    PAR_ODD = 1,
    PAR_EVEN = 2,
    PAR_MARK = 3,
    PAR_SPACE = 4
};

enum StopBitsType {
    STOP_1 = 1,
    STOP_2 = 2,
    STOP_1_5 = 3
};

// 2 is what the scanner that needs flow control passes; it selects RTS/CTS
// like 1 does.
enum FlowType {
    FLOW_OFF = 0,
    FLOW_HARDWARE = 1,
    FLOW_RTSCTS = 2,
    FLOW_XONXOFF = 3
};

struct PortSetting {
    qint32 baud = 9600;
    qint32 dataBits = 8;
    qint32 parity = PAR_NONE;
    qint32 stopBits = STOP_1;
    qint32 flow = FLOW_OFF;
};

inline bool operator==(const PortSetting& a, const PortSetting& b)
{
    return a.baud == b.baud && a.dataBits == b.dataBits && a.parity == b.parity
        && a.stopBits == b.stopBits && a.flow == b.flow;
}

inline bool operator!=(const PortSetting& a, const PortSetting& b)
{
    return !(a == b);
}

} // namespace wwserialEnum

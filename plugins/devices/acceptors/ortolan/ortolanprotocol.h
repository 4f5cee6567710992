#pragma once

#include <devices/vstatecommon.h>

#include <QtGlobal>

// The single-byte protocol: host command bytes, device status bytes and the
// note types.
namespace Ortolan {

enum Command : quint8 {
    Accept = 0x02, // also the acknowledgement
    StatusRequest = 0x0C,
    Reject = 0x0F,
    Reset = 0x30,
    Enable = 0x3E,
    Inhibit = 0x5E
};

enum Status : quint8 {
    Stacked = 0x10,
    Escrow = 0x81,
    PowerUp = 0x80,
    PowerUp8F = 0x8F,
    Enabled = 0x3E,
    Disabled = 0x5E,
    StackerOpen = 0x24,
    Unknown = 0xFF
};

inline bool isRejection(quint8 b) { return b == 0x11 || b == 0x29 || b == 0x2F || b == 0x47; }
inline bool isFailure(quint8 b) { return b == 0x20 || b == 0x22 || b == 0x25 || b == 0x26; }
inline bool isPowerUp(quint8 b) { return b == PowerUp || b == PowerUp8F; }

// The state of a status byte; 0 for a byte outside the table.
inline int stateOf(quint8 b)
{
    if (b == Stacked) return VStateCommon::Stacked;
    if (isRejection(b)) return VStateCommon::Rejecting;
    if (isFailure(b)) return VStateCommon::DeviceFailure;
    if (b == StackerOpen) return VStateCommon::StackerOpen;
    if (b == Enabled) return VStateCommon::Idling;
    if (b == Disabled) return VStateCommon::Disabled;
    if (isPowerUp(b)) return VStateCommon::PowerUp;
    if (b == Escrow) return VStateCommon::Escrow;
    if (b == Unknown) return VStateCommon::UnknownStatus;
    return 0;
}

// A status IsItYou takes as this device's.
inline bool answersAsOrtolan(quint8 b)
{
    return stateOf(b) != 0 || (b >= 0x40 && b <= 0x49);
}

// Note type to nominal; 0 for an unknown type or currency.
inline double nominalOf(int currency, quint8 type)
{
    static const double rub[] = {10, 50, 100, 500, 1000, 5000};
    if (currency == 643 && type >= 0x40 && type <= 0x45)
        return rub[type - 0x40];
    return 0;
}

} // namespace Ortolan

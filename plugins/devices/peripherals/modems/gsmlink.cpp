#include "gsmlink.h"

Gsmlink::Gsmlink()
    : GsmModem(ModemVariant { "siemens", { "mc35", "mc39", "mc52", "mc55", "xt65", "siemens", "cinterion" }, true, "OK",
        ModemVariant::LevelOnOk, ModemVariant::BalanceReturned, 150, true, true, true })
{
}

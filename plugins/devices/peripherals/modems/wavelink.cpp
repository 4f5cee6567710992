#include "wavelink.h"

Wavelink::Wavelink()
    : GsmModem(ModemVariant { "wavelink", { "wavecom" }, false, "CSQ:", ModemVariant::LevelStub,
        ModemVariant::BalanceStub, 150, false, false, false })
{
}

#include "ravenlink.h"

Ravenlink::Ravenlink()
    : GsmModem(ModemVariant { "ravenlink", { "ravenlink" }, false, "CSQ:", ModemVariant::LevelStub,
        ModemVariant::BalanceLogged, 50, false, true, true })
{
}

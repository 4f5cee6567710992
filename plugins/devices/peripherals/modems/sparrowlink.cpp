#include "sparrowlink.h"

Sparrowlink::Sparrowlink()
    : GsmModem(ModemVariant { "sparrowlink", { "sparrowlink" }, false, "CSQ:", ModemVariant::LevelStub,
        ModemVariant::BalanceLogged, 50, false, true, true })
{
}

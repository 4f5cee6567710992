#include "kestrel.h"

Kestrel::Kestrel()
    : GsmModem(ModemVariant { "kestrel", { "kestrel" }, false, "CSQ:", ModemVariant::LevelOnAnswer,
        ModemVariant::BalanceStub, 150, true, true, true })
{
}

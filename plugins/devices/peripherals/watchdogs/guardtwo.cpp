#include "guardtwo.h"

namespace {
const WatchdogVariant kGuardtwo{0x09, 0x02, 0x07, "v2.00", "IsIt you guardtwo return false", "GuardtwoWD", 500, false, false};
}

GuardtwoWD::GuardtwoWD()
    : WatchdogBoard(kGuardtwo)
{
}

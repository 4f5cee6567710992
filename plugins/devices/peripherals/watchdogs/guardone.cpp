#include "guardone.h"

namespace {
const WatchdogVariant kGuardone{0x03, 0x04, 0x05, "v1.00", "IsIt guardone return false", "GuardoneWD", 300, true, true};
}

GuardoneWD::GuardoneWD()
    : WatchdogBoard(kGuardone)
{
}

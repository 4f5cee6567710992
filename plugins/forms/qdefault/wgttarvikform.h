#pragma once

// The designer form of the layout the shared members of the cash-in screen
// are built on.
#if QDEFAULT_LAYOUT == 15
#include "ui_wgttarvik15.h"
#else
#include "ui_wgttarvik17.h"
#endif

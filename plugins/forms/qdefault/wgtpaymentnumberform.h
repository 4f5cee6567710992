#pragma once

// The designer form of the layout the shared members of the number entry
// are built on.
#if QDEFAULT_LAYOUT == 15
#include "ui_wgtpaymentnumber15.h"
#else
#include "ui_wgtpaymentnumber17.h"
#endif

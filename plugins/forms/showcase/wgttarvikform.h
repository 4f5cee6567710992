#pragma once

// The designer form the shared members of the cash-in screen are built on.
#include "ui_wgttarvik.h"

#pragma once

// The designer form the shared members of the number entry are built on.
#include "ui_wgtpaymentnumber.h"

#pragma once

// The designer forms of the layout the shared members of the start page and
// the dialogs are built on.
#if QDEFAULT_LAYOUT == 15
#include "ui_wgtchangeprovider15.h"
#include "ui_wgtcomplete15.h"
#include "ui_wgtmainform15.h"
#include "ui_wgtprogress15.h"
#include "ui_wgtquestion15.h"
#else
#include "ui_wgtchangeprovider17.h"
#include "ui_wgtcomplete17.h"
#include "ui_wgtmainform17.h"
#include "ui_wgtprogress17.h"
#include "ui_wgtquestion17.h"
#endif

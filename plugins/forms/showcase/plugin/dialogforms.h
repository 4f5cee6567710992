#pragma once

// The designer forms the shared members of the start page and the dialogs
// are built on.
#include "ui_wgtchangeprovider.h"
#include "ui_wgtcomplete.h"
#include "ui_wgtmainform.h"
#include "ui_wgtprogress.h"
#include "ui_wgtquestion.h"

#pragma once

#include <QtGlobal>

// The layout this copy of the skin's widgets is built for: 17 (1280x1024) or
// 15 (1024x768). The designer forms and their translation contexts carry the
// number in their names.
#ifndef QDEFAULT_LAYOUT
#define QDEFAULT_LAYOUT 17
#endif

#define QDEFAULT_CAT2(a, b) a##b
#define QDEFAULT_CAT(a, b) QDEFAULT_CAT2(a, b)
// The designer form class of a screen in this layout: QDEFAULT_FORM(WgtTarvik)
// is Ui::WgtTarvik17 or Ui::WgtTarvik15.
#define QDEFAULT_FORM(name) Ui::QDEFAULT_CAT(name, QDEFAULT_LAYOUT)

namespace QDefault {
#if QDEFAULT_LAYOUT == 15
const char* const iconFolder = ":/icons/small/";
// Font sizes in px of the payment data tables.
const int cashInTableFont = 22;
const int confirmTableFont = 24;
const int confirmLongTableFont = 22;
// Font size in pt of a choice button's face.
const int choiceFont = 16;
// The tiles' rows of icon and text, as the layout's tiles are smaller, and
// the height of a main menu tile's icon (0: as drawn).
const qreal tileRowScale = 0.8;
const int groupIconHeight = 80;
#else
const char* const iconFolder = ":/icons/big/";
const int cashInTableFont = 24;
const int confirmTableFont = 28;
const int confirmLongTableFont = 24;
const int choiceFont = 18;
const qreal tileRowScale = 1;
const int groupIconHeight = 0;
#endif
// Rows up to this many make a centred, larger confirmation table.
const int confirmShortTableRows = 5;
}

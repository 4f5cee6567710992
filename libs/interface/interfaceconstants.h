#pragma once

namespace Interface {
// Logo shown for a provider without a logo file.
const char* const noPictureLogo = ":/logos/no_picture.png";
// Style sheet a skin resource file may carry for the whole application.
const char* const skinStyleSheet = ":/skin/style.qss";
// Form time-out asked for on each key of an entry screen, in ms.
const int keyTimeoutMs = 120000;
// Form time-out asked for on each page arrow, in ms.
const int scrollTimeoutMs = 60000;
// Count-down tick of the wait screen, in ms.
const int progressTickMs = 1000;
}

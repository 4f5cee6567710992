#pragma once

#include <QtGlobal>

// The largest logo a screen draws: the tiles and boxes show a few hundred
// pixels, and a picture decoded whole takes width x height x 4 bytes, so a
// huge one the gateway sends would run the kiosk out of memory.
namespace LogoLimits {
const int maxSide = 2048;
const qint64 maxBytes = 4 * 1024 * 1024;
}

#pragma once

// The showcase's type: its embedded Roboto faces made the application font,
// as the skin's root does at start.
namespace ShowcaseLook {
// Adds every ":/fonts/*.ttf" face and makes "Roboto" the application font;
// "Roboto Lt", which no face of the skin carries, falls back on Roboto so
// that the choice buttons look the same on every machine. False when no face
// loaded.
bool loadFonts();
}

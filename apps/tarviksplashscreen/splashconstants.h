#pragma once

namespace SplashConstants {
const char* const organisationName = "vorny";
const char* const applicationName = "Tarvik Splashscreen";
const char* const organisationDomain = "tarvik.example";
const char* const version = "2.5";
const char* const revision = "2.0";
// Delay between the end of the start-up and the program's quit, ms.
const int quitDelayMs = 5000;
// Window of the hide gesture, ms, and the presses within it that hide the window.
const int hideGestureMs = 5000;
const int hideGesturePresses = 5;
// Phase length of the "Loading" animation, ms.
const int loadingPhaseMs = 500;
// A worker that was announced but never reports would keep the window over
// the kiosk for ever: after this long without any request it is given up, ms.
const int silenceLimitMs = 300000;
}

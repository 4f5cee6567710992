#pragma once

#include <QString>

namespace SplashStartup {
// "2.5.2.0": the version and the revision.
QString versionText();
// The info line of the window: version, owner, point, office, phone; values
// that are empty are left out. Values come from settings that change
// remotely, so they are escaped inside the rich text.
QString infoLine();
// The settings value as text: stored, else the store's default.
template <typename G>
QString settingText(typename G::key k);
}

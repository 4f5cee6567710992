#pragma once

#include <QLatin1String>

namespace UpdaterConstants {

// Below the update folder.
const QLatin1String kZipPartsFolder("zip_parts");
const QLatin1String kDescriptionFolder("description");
// The general description's name where the settings name none.
const QLatin1String kDefaultDescription("update.xml");
// Below the logs folder.
const QLatin1String kLogFolder("updater");
// Characters of one log line: what the update server's documents and the
// network layer say is cut there; long enough for any path of the updater.
const int kLogLineChars = 2000;

// A checksum that can ever pass: an MD5 as 32 lower-case hexadecimal digits.
const int kChecksumLength = 32;
// Zip part numbers are written with at least this many digits.
const int kPartNumberDigits = 4;

const QLatin1String kSmallLogoMark("_sm");
const QLatin1String kLogoFolder("logos");

} // namespace UpdaterConstants

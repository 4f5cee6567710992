#pragma once

#include <QString>

// What the downloader and the screens agree on before a logo file is drawn.
namespace LogoFile {
// Why the file cannot be drawn, for the log: "<w>x<h> px, <n> bytes (at most
// ...)" for a picture larger than the logo limits (read from its header,
// never decoded), "no picture that decodes (<reason>)" for one that is cut,
// damaged or no picture at all; empty for a drawable logo. Only a picture
// within the limits is decoded, so the check's cost is bounded.
QString refusal(const QString& path);
}

#pragma once

#include <QString>

// Writes a valid black RGB PNG of the size without ever holding its pixels:
// rows are deflated as they are made, so a 20000x20000 picture costs the
// writer a few kilobytes and lies in about a megabyte, while decoding it
// whole would take 1.6 GB.
bool writeLargePng(const QString& path, int width, int height);

// The process's peak resident memory in bytes since start or the last
// resetPeakMemory(); 0 where /proc does not tell.
qint64 peakMemory();
// Starts the peak anew from the memory in use now; false where the kernel
// cannot.
bool resetPeakMemory();

// The logo files a careless or hostile catalogue brings that no screen can
// draw, though their headers read well: a PNG cut to 100 bytes, one whose
// image data fails its CRC, and an SVG picture named ".png". Beside them a
// small PNG that draws (its colour from the seed), for the good case.
enum class LogoFault { Cut, BadCrc, Svg };
QByteArray brokenLogo(LogoFault fault);
QByteArray goodLogo(int seed = 0);

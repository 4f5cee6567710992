#pragma once

#include <QDateTime>

// The one clock of the report workers. Its offset from the system clock
// moves every worker's notion of now at once, so that periods can be
// passed without waiting.
namespace MonClock {

QDateTime now();
qint64 offsetSeconds();
void setOffsetSeconds(qint64 seconds);

} // namespace MonClock

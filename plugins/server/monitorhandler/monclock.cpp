/*
 * Adds one shared offset in seconds to the system time; being atomic, it needs no lock.
 */
#include "monclock.h"

#include <atomic>

namespace {
std::atomic<qint64> offset(0);
}

namespace MonClock {

QDateTime now()
{
    return QDateTime::currentDateTime().addSecs(offset.load());
}

qint64 offsetSeconds()
{
    return offset.load();
}

void setOffsetSeconds(qint64 seconds)
{
    offset.store(seconds);
}

} // namespace MonClock

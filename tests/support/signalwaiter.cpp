/*
 * Waits through QTest::qWaitFor, which keeps processing events while it checks the condition.
 */
#include "support/signalwaiter.h"

#include <QTest>

bool SignalWaiter::wait(int count, int ms)
{
    return waitFor([this, count] { return m_spy.count() >= count; }, ms);
}

bool SignalWaiter::waitFor(const std::function<bool()>& condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

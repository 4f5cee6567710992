#pragma once

#include <QSignalSpy>

#include <functional>

// Waits for a signal without fixed sleeps. Unlike QSignalSpy::wait it also
// counts emissions that came before the wait began, so a test never misses a
// signal sent while it was busy:
//
//     SignalWaiter done(&object, &Object::finished);
//     object.start();
//     QVERIFY(done.wait());        // at least one emission within 30 s
//     QCOMPARE(done.last().at(0).toInt(), 3);
class SignalWaiter
{
public:
    template <typename Func>
    SignalWaiter(const typename QtPrivate::FunctionPointer<Func>::Object* sender, Func signal)
        : m_spy(sender, signal)
    {
    }
    SignalWaiter(const QObject* sender, const char* signal) : m_spy(sender, signal) {}

    // True once the signal has come `count` times in all, false after `ms`.
    bool wait(int count = 1, int ms = 30000);

    int count() const { return m_spy.count(); }
    QList<QVariant> last() const { return m_spy.isEmpty() ? QList<QVariant>() : m_spy.last(); }
    QList<QVariant> at(int i) const { return m_spy.at(i); }
    void clear() { m_spy.clear(); }
    bool isValid() const { return m_spy.isValid(); }

    // Runs the event loop until the condition holds; false after `ms`.
    static bool waitFor(const std::function<bool()>& condition, int ms = 30000);

private:
    QSignalSpy m_spy;
};

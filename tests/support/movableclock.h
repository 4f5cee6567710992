#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// The wall clock of the programs a test starts, moved while they run:
// libfaketime, preloaded into them, reads it from a file the test rewrites
// ("@2026-06-15 12:00:00": from that instant on). Their monotonic clocks
// stay real, so timers and waits are untouched.
class MovableClock
{
public:
    explicit MovableClock(const QString& file) : m_file(file) {}

    // False where libfaketime is not installed (the test skips).
    static bool available();

    bool set(const QByteArray& spec) const;
    // The variables that put a program started with env on this clock.
    void apply(QProcessEnvironment& env) const;

private:
    QString m_file;
};

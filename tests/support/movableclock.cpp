#include "movableclock.h"

#include <QFile>

namespace {
const char FaketimeLib[] = TARVIK_FAKETIME_LIB_PATH;
}

bool MovableClock::available()
{
    return FaketimeLib[0] != '\0';
}

bool MovableClock::set(const QByteArray& spec) const
{
    QFile f(m_file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(spec + '\n') == spec.size() + 1;
}

void MovableClock::apply(QProcessEnvironment& env) const
{
    env.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(FaketimeLib));
    env.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), m_file);
    // The file is read at every call, so a change takes at once.
    env.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
}

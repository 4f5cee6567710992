#pragma once

#include <QList>
#include <QByteArray>

#include <time.h>

// Small helpers the acceptor tests share.
namespace AcceptorTest {

inline qint64 processCpuMs()
{
    struct timespec t;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Host frames whose byte at offset `at` is `value`.
inline int countFrames(const QList<QByteArray>& frames, int at, quint8 value)
{
    int n = 0;
    for (const QByteArray& f : frames)
        if (f.size() > at && quint8(f.at(at)) == value)
            ++n;
    return n;
}

} // namespace AcceptorTest

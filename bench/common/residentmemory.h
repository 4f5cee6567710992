// The program's resident memory, for benchmarks that say what a step keeps.
#pragma once

#include <QFile>
#include <QList>

#include <unistd.h>

// Resident set size in KiB from /proc/self/statm; 0 when it cannot be read.
inline long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

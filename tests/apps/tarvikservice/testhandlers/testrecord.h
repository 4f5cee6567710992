#pragma once

#include <QFile>
#include <QString>

// One line per call into the file named by TEST_HANDLER_RECORD.
inline void testRecord(const QString& line)
{
    QFile f(qEnvironmentVariable("TEST_HANDLER_RECORD"));
    if (f.open(QIODevice::Append))
        f.write(line.toUtf8() + '\n');
}

// How many requests the handler sends: TEST_HANDLER_REQUESTS, 1 by default.
inline int testRequestCount()
{
    return qEnvironmentVariableIsSet("TEST_HANDLER_REQUESTS") ? qEnvironmentVariableIntValue("TEST_HANDLER_REQUESTS") : 1;
}

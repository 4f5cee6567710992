#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Asks the sqlite3 command-line tool, so that what the tests see of a file
// does not pass through the code under test. It waits for a lock another
// program holds, as the kiosk's own connections do.
inline QString sqliteCli(const QString& file, const QString& command)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), file, command});
    if (!p.waitForFinished(30000))
        return QStringLiteral("<sqlite3 timed out>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

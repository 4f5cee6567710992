#pragma once

#include <QProcess>
#include <QRegularExpression>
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

// Average CPU time (user and system) in ms of one run of the statements in
// the sqlite3 tool, from its ".timer on" figures (its real time is printed to
// the millisecond only, and its start-up is left out). Each statement is
// timed by itself; a run's time is the sum over the statements.
inline double sqliteCliCpuMs(const QString& file, const QStringList& statements, int runs)
{
    QByteArray script = ".timer on\n.output /dev/null\n";
    for (int i = 0; i < runs; ++i)
        for (const QString& sql : statements)
            script += sql.toUtf8() + "\n";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString text = QString::fromUtf8(p.readAll());
    const QRegularExpression re(QStringLiteral("Run Time: real [0-9.]+ user ([0-9.]+) sys ([0-9.]+)"));
    double total = 0;
    int count = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        total += m.captured(1).toDouble() + m.captured(2).toDouble();
        ++count;
    }
    return count ? total * 1000.0 / runs : -1;
}

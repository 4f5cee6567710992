#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a test of a whole installation does with its programs: runs one to
// its end, reads the logs they write.
namespace InstallationRun {

// Runs the program to its end (60 s at most) in the environment: its exit
// code, -1 when it did not end normally; its standard output into output.
int run(const QString& path, const QStringList& arguments, const QProcessEnvironment& env,
        QByteArray* output = nullptr);

// Every day's files of a log folder, in the order of their names: a run
// may pass midnight.
QString logs(const QString& folder, const QString& glob);

} // namespace InstallationRun

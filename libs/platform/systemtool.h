#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of a system tool (systemctl, loginctl, xrandr, xset, ...) found on
// this process's PATH, never through a shell.
struct SystemTool
{
    int exitCode = -1;     // -1 when the tool is missing or did not end
    QString output;        // standard output
    QString errors;        // standard error

    bool ok() const { return exitCode == 0; }

    static SystemTool run(const QString& tool, const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                          int timeoutMs = 10000);
    // The tool's full path on PATH, empty when there is none.
    static QString find(const QString& tool);
};

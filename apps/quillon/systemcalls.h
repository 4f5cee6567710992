#pragma once

#include <QString>
#include <QStringList>

// What the setup tool asks of the operating system: starting a program and
// waiting.
namespace SystemCalls {

// Starts the program with its arguments, detached and never through a
// shell; false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments);
void sleepMs(int ms);

}

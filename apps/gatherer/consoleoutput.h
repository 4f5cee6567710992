#pragma once

#include <QString>

// The console of the log collector: texts go to the standard output as
// UTF-8, exactly as given (no line end is added).
namespace ConsoleOutput {

bool write(const QString& text);

}

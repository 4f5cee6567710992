#pragma once

#include <QMutex>
#include <QString>
#include <QtGlobal>

// The updater's debug log: every debug message of the program, one line
// each, in logs/updater/updater_debug.log under the application root.
namespace DebugLog {

// Above this size the next line starts the file afresh.
const qint64 SizeLimit = 10485760;

QString path();
// Serialises the debug log with the run-log writer: both are written by
// several threads.
QMutex& writeLock();
// Appends one line ("yyyy-MM-dd hh:mm:ss.zzz", five blanks, the text).
void write(const QString& text);

} // namespace DebugLog

// The process-wide message handler: debug messages to the log, warnings and
// critical messages dropped, a fatal message aborts.
void updaterMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

#pragma once

#include <QProcess>
#include <QString>

// What a test's child program last wrote on its error channel, and how it
// ended: a restart that dies by a signal or an abort before it is ready is
// told as "the restart ended by signal 6 (Aborted): <its last output>", not
// only as a wait that failed.
//
//     child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
//     ChildOutput::watch(child);
//     child.start(...);
//     QVERIFY2(waitReady(child), qPrintable(ChildOutput::ending(child)));
namespace ChildOutput {

// Call once per process, after its channel mode is set and before it starts.
// A forwarded error channel is taken over and still forwarded to the test's
// own; forward false keeps it quiet (for a test that would send it to the
// null device). The last output is kept per start.
void watch(QProcess& process, bool forward = true);

// The last lines the child wrote on its error channel since its start.
QString tail(const QProcess& process);

// True when the child ended by a signal (an abort among them) other than the
// SIGKILL of QProcess::kill().
bool crashed(const QProcess& process);

// How the child ended, with its last output: "<name> ended by signal N
// (<signal>): ...", "<name> ended with exit code N: ...", or, while it still
// runs, "<name> is still running: ...".
QString ending(const QProcess& process, const QString& name = QStringLiteral("the restart"));

} // namespace ChildOutput

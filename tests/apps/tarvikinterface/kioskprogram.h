#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The kiosk program of the build tree, run in the test's application root.
class KioskProgram
{
public:
    KioskProgram();
    ~KioskProgram();

    static QString binary();
    void start(const QStringList& arguments = QStringList());
    bool waitStarted(int ms = 30000) { return m_process.waitForStarted(ms); }
    bool waitFinished(int ms) { return m_process.waitForFinished(ms); }
    // SIGKILL, and the wait for the end (a loaded machine may take long to
    // let a process die); false when it did not end.
    bool kill();
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QProcess& process() { return m_process; }

    // Today's interface log of the root, and its part after the last start.
    static QString interfaceLog(const QString& root);
    static QString lastRun(const QString& root);

private:
    QProcess m_process;
};

#pragma once

#include "cmdwrkinterface.h"

#include <QStringList>

class ProcWarden;
class QTimer;

// Process commands: start, stop or restart a program (kind 0), stop the
// kiosk programs with or without procwarden (6, 7), reboot (2) and power
// off (11). While such commands wait, the kiosk is asked to suspend, and a
// command that touches the kiosk waits until it obeyed or stopped.
class CmdProcess : public CmdWrkInterface
{
    Q_OBJECT
public:
    static constexpr int PauseMs = 300000;   // the other workers' pause after kind 7

    explicit CmdProcess(QCommandExecuter* owner);
    ~CmdProcess() override;

    void makeCommand(Command& cmd);
    void execProgramCommand(Command& cmd);
    void killAll(Command& cmd);
    void killAllWoPM(Command& cmd);
    void rebootComputer(Command& cmd);
    void powerOff(Command& cmd);
    bool runProgramCommand(Command& cmd);

    // Folders whose programs a program command may start or stop: the
    // application folder and the configured program folders.
    static QStringList programFolders();
    static bool isInsideFolders(const QString& canonicalPath);
    // A start's path_to_run: a full path, or the description's macro form
    // (%DirGUI%/tarvikinterface) resolved as the updater resolves it; empty,
    // with the reason, for a macro this installation does not know.
    static QString resolvedProgramPath(const QString& path, QString* refused);

public slots:
    qint32 doWork() override;

private slots:
    void slotStartToAll();

protected:
    virtual bool kioskRunning();
    // Ends procwarden's event loop (kind 6).
    virtual void quitApplication();
    // A program's executable of a running process named name, empty when none
    // runs or it lies outside the program folders.
    QString runningInsideFolders(const QString& name);

    ProcWarden* m_warden;
    QString m_kioskName = QStringLiteral("tarvikinterface");
    bool m_interfaceDisabled = false;
    QTimer* m_pause = nullptr;

private:
    void stopKioskPrograms();
    void shoot(Command& cmd, bool reboot);
    QString errorReport(const Command& cmd) const;
};

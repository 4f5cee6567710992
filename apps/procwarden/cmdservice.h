#pragma once

#include "cmdwrkinterface.h"

// Service commands (kind 1): start, stop or restart a service of this
// installation by its name.
class CmdService : public CmdWrkInterface
{
    Q_OBJECT
public:
    explicit CmdService(QCommandExecuter* owner) : CmdWrkInterface(owner) {}

    // How long a restart waits for the service to end before it starts it.
    static constexpr int RestartStopWaitMs = 30000;

    bool makeCommand(Command& cmd);

public slots:
    qint32 doWork() override;

public:
    void execute(Command& cmd);

protected:
    void runCommand(Command& cmd) override { execute(cmd); }
};

#pragma once

#include "cmdwrkinterface.h"

// Registry commands (kind 5): writes a text value into a key of the
// registry file; a read is answered without reading.
class CmdRegistry : public CmdWrkInterface
{
    Q_OBJECT
public:
    explicit CmdRegistry(QCommandExecuter* owner) : CmdWrkInterface(owner) {}

    // 1 success (the report set), -1 failure.
    int execute(Command& cmd);

public slots:
    qint32 doWork() override;
};

#pragma once

#include "cmdwrkinterface.h"

// SQL commands (kind 4) on the five database files. The first keyword of a
// statement decides its kind; a command's changes to a file are one
// transaction, and the first failure rolls back every file it changed.
class CmdSql : public CmdWrkInterface
{
    Q_OBJECT
public:
    explicit CmdSql(QCommandExecuter* owner) : CmdWrkInterface(owner) {}

    enum StatementKind { Query, Change, Other };
    static StatementKind statementKind(const QString& sql);
    static bool isKnownConnection(const QString& name);

public slots:
    qint32 doWork() override;

public:
    void execute(Command& cmd);

protected:
    void runCommand(Command& cmd) override { execute(cmd); }
};

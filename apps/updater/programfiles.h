#pragma once

#include <QMap>
#include <QString>

// A program or service to stop or start around an update.
struct ProgramFiles
{
    enum ActionType { NoAction = 0, Start = 1, Stop = 2 };

    int id = 0;
    int priority = 0;
    bool isService = false;
    QString name;          // service name or program path
    QString param;
    ActionType beforeUpdate = NoAction;
    ActionType afterUpdate = NoAction;

    // "run" starts, "stop" stops (any letter case); anything else does nothing.
    void setAction(const QString& text, bool before);
    // The name the program controller looks for among running processes.
    QString processName() const;
};

using ProgramTable = QMap<int, ProgramFiles>;

#pragma once

#include "programfiles.h"

#include <QString>

// One program or service of a controller phase: the description's entry
// with what the controller does to it and how far it got.
struct ProgramQueueEntry
{
    // The start-head and stop-head entries' ids.
    static constexpr int StartHeadId = -1;
    static constexpr int StopHeadId = -2;

    int id = 0;
    int priority = 0;
    bool isService = false;
    QString program;
    QString param;
    ProgramFiles::ActionType beforeUpdate = ProgramFiles::NoAction;
    ProgramFiles::ActionType afterUpdate = ProgramFiles::NoAction;
    ProgramFiles::ActionType action = ProgramFiles::NoAction;
    bool done = false;
    QString commandId;
    int attempts = 0;

    QString processName() const
    {
        ProgramFiles p;
        p.isService = isService;
        p.name = program;
        return p.processName();
    }
};

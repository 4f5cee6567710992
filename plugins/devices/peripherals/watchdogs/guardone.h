#pragma once

#include "watchdogboard.h"

// The first version of the watchdog board.
class GuardoneWD : public WatchdogBoard
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "guardone.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE GuardoneWD();
};

#pragma once

#include "watchdogboard.h"

// The second version of the watchdog board. Its loop only keeps the board
// alive: a stop or reset request is stored but never sent (its stop byte
// would be the modem's power cycle).
class GuardtwoWD : public WatchdogBoard
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "guardtwo.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE GuardtwoWD();
};

#pragma once

#include "gsmmodem.h"

// Siemens and Cinterion GSM modems (MC35, MC39, MC52, MC55, XT65).
class Gsmlink : public GsmModem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "gsmlink.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Gsmlink();
};

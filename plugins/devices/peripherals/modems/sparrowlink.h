#pragma once

#include "gsmmodem.h"

// Sparrowlink GSM modems: as Ravenlink, under their own name.
class Sparrowlink : public GsmModem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "sparrowlink.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Sparrowlink();
};

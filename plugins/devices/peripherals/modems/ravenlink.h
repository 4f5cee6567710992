#pragma once

#include "gsmmodem.h"

// Ravenlink GSM modems: no cell table or signal level; the USSD reply reaches the log only.
class Ravenlink : public GsmModem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "ravenlink.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Ravenlink();
};

#pragma once

#include "gsmmodem.h"

// Kestrel GSM modems: no USSD, a signal level read from any answer.
class Kestrel : public GsmModem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "kestrel.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Kestrel();
};

#pragma once

#include "gsmmodem.h"

// Wavecom-based GSM modems: signal quality and SMS only.
class Wavelink : public GsmModem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "wavelink.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Wavelink();
};

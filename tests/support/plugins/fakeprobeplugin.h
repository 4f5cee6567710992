#pragma once

#include <support/fakeprobedevice.h>

#include <common/pluginsinterface.h>

#ifndef FAKEPROBE_NAME
#define FAKEPROBE_NAME "probe"
#endif

// The probe fake as a bar-code scanner plug-in file for the device detector.
// One source builds several files (fakeprobe_a, _b, _c), each named by
// FAKEPROBE_NAME; it answers nowhere until the test tells it otherwise. Not
// marked noProbe: the files lie in a plug-ins folder of their own, outside
// the one every program lists.
class FakeProbePlugin : public FakeProbeDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakeprobe.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    FakeProbePlugin()
        : FakeProbeDevice(QStringLiteral(FAKEPROBE_NAME), nullptr)
    {
    }

    int pluginType() override { return PluginsInterface::BarScanner; }
    DeviceType type() override { return AbstractDevice::BarScanner; }
};

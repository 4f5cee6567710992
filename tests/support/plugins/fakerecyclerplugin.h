#pragma once

#include <support/fakerecycler.h>

#include <common/pluginsinterface.h>

// The fake recycler as a plug-in file for the kiosk. The validator port
// setting picks its behaviour: "fake:ok" reports its initialisation,
// "fake:hang" never does.
class FakeRecyclerPlugin : public FakeRecycler, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakerecycler.json")
    Q_INTERFACES(PluginsInterface)

public:
    int pluginType() override { return PluginsInterface::Recycler; }
    bool isPlug() override { return false; }
    bool startDevice() override { return true; }
    void initDevice() override
    {
        if (mode() != QLatin1String("hang"))
            sendInit();
    }
    void stopDevice() override { stopThread(); }
    QString model() override { return QStringLiteral("FakeRecycler"); }
};

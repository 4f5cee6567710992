#pragma once

#include <support/fakecassette.h>
#include <support/fakerecycler.h>

#include <common/pluginsinterface.h>

// The fake recycler as a plug-in file for the kiosk, with two recycling
// cassettes of 100 (7 notes) and 500 (3 notes), made again at every
// initialisation. The validator port setting picks its behaviour: "fake:ok"
// reports its initialisation, "fake:hang" never does.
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
        qDeleteAll(cassetteList);
        cassetteList.clear();
        addCassette(FakeCassette::withNotes(ICassette::Recycle, 1, 6, QStringLiteral("Recycle 1"), 100, 7));
        addCassette(FakeCassette::withNotes(ICassette::Recycle, 2, 7, QStringLiteral("Recycle 2"), 500, 3));
        if (mode() != QLatin1String("hang"))
            sendInit();
    }
    void stopDevice() override { stopThread(); }
    QString model() override { return QStringLiteral("FakeRecycler"); }
};

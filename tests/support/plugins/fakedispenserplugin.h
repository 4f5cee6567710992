#pragma once

#include <support/fakecassette.h>
#include <support/fakedispenser.h>

#include <common/pluginsinterface.h>

// The fake dispenser as a plug-in file for the kiosk: a reject box and two
// dispense cassettes, whose content the kiosk reads from its store. The
// dispenser port setting picks its behaviour: "fake:ok" reports its
// initialisation, "fake:hang" never does.
class FakeDispenserPlugin : public FakeDispenser, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakedispenser.json")
    Q_INTERFACES(PluginsInterface)

public:
    FakeDispenserPlugin() { setName(QStringLiteral("FakeDispenser")); }

    int pluginType() override { return PluginsInterface::Dispenser; }
    bool isPlug() override { return false; }
    bool startDevice() override { return true; }
    void initDevice() override
    {
        qDeleteAll(cassetteList);
        cassetteList.clear();
        addCassette(new FakeCassette(ICassette::Reject, 1));
        addCassette(new FakeCassette(ICassette::Dispense, 1));
        addCassette(new FakeCassette(ICassette::Dispense, 2));
        if (mode() != QLatin1String("hang"))
            sendInit();
    }
    void stopDevice() override { stopThread(); }
    QString model() override { return QStringLiteral("FakeDispenser"); }
};

#pragma once

#include <support/fakecassette.h>
#include <support/fakedispenser.h>

#include <common/pluginsinterface.h>

// The fake dispenser as a plug-in file for the kiosk: a reject box and two
// cassettes of 100 (20 notes) and 500 (4 notes), made again at every
// initialisation. It records the kiosk's commands; the dispenser port setting
// "fake:hang" keeps it from reporting its initialisation.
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
        addCassette(FakeCassette::withNotes(ICassette::Reject, 1, 3, QStringLiteral("Reject"), 100, 1));
        addCassette(FakeCassette::withNotes(ICassette::Dispense, 1, 4, QStringLiteral("Cassette 1"), 100, 20));
        addCassette(FakeCassette::withNotes(ICassette::Dispense, 2, 5, QStringLiteral("Cassette 2"), 500, 4));
        if (mode() != QLatin1String("hang"))
            sendInit();
    }
    void stopDevice() override { stopThread(); }
    QString model() override { return QStringLiteral("FakeDispenser"); }
};

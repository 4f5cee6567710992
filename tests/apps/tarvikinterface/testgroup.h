#pragma once

#include <common/pluginsinterface.h>
#include <interface/abstractgroup.h>

#include <QStringList>

// A provider group plug-in for tests, built once per group id (the target
// testgroup<id>): it records what the kiosk hands it and asks for the
// group screen's time-out when shown. The providers it got are in the
// property "providers".
class TestGroup : public AbstractGroup, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testgroup.json")
    Q_INTERFACES(PluginsInterface)

public:
    TestGroup() : AbstractGroup(TESTGROUP_ID) {}

    int pluginType() override { return PluginsInterface::ProviderGroup; }
    void showGroup(bool show) override;

    Q_INVOKABLE void chooseProvider(QString providerId) { emit providerSelected(providerId, true, false); }
    Q_INVOKABLE void pressBack() { emit backClicked(); }
};

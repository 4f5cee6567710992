#pragma once

#include <support/fakeforms.h>

#include <common/pluginsinterface.h>

// The fake skin as a skin plug-in for the kiosk, with only the out-of-service
// screen and a main menu of eight group buttons; the menu keeps the number
// of groups it was given in the property "groupTotal".
class TestForms : public FakeForms, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testforms.json")
    Q_INTERFACES(PluginsInterface)

public:
    TestForms() { screens = QStringList{QStringLiteral("createNoWorkForm"), QStringLiteral("createWgtSelect")}; }

    int pluginType() override { return PluginsInterface::Forms; }
    AbstractWgtSelect* createWgtSelect() override
    {
        return makes("createWgtSelect") ? add(new FakeSelect(0, 8)) : nullptr;
    }
};

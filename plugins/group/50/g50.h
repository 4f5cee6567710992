#pragma once

#include <common/pluginsinterface.h>
#include <interface/abstractgroup.h>

class AbstractWgtQuestion;

// Group 50: an "Under construction" question whose buttons both lead back.
class G50 : public AbstractGroup, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "g50.json")
    Q_INTERFACES(PluginsInterface)

public:
    G50();
    ~G50() override;

    int pluginType() override { return PluginsInterface::ProviderGroup; }
    void showGroup(bool show) override;

private:
    AbstractWgtQuestion* questionForm;
};

#pragma once

#include <common/pluginsinterface.h>
#include <interface/abstractgroup.h>

// Group 3: its content on the skin's provider-group screen, without the
// providers hk01 and hk02, the hkrc entry named for its three-step payment.
class G3 : public AbstractGroup, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "g3.json")
    Q_INTERFACES(PluginsInterface)

public:
    G3();

    int pluginType() override { return PluginsInterface::ProviderGroup; }
    void showGroup(bool show) override;
};

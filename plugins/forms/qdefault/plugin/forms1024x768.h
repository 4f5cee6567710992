#pragma once

#include "defaultskinroot.h"

// The 1024x768 default skin, q1024x768.
class Forms1024x768 : public DefaultSkinRoot<AbstractForms::Default1024x768>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "q1024x768.json")
    Q_INTERFACES(PluginsInterface)
};

#pragma once

#include "defaultskinroot.h"

// The 1280x1024 default skin, qdefault.
class FormsDefault : public DefaultSkinRoot<AbstractForms::Default1280x1024>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "qdefault.json")
    Q_INTERFACES(PluginsInterface)
};

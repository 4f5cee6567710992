#include "plugininfo.h"

PluginInfo::PluginInfo(const QString& caption, const QString& fileName, const QString& options, int type,
                       bool preferred, bool noProbe)
    : caption(caption), fileName(fileName), options(options), type(type), preferred(preferred), noProbe(noProbe)
{
}

bool PluginInfo::operator==(const PluginInfo& o) const
{
    return caption == o.caption && fileName == o.fileName && options == o.options && type == o.type
        && preferred == o.preferred && noProbe == o.noProbe;
}

#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// What the loader knows of an installed plug-in file without loading it,
// taken from the file's plug-in metadata (see docs/DEVELOPING.md).
class PluginInfo
{
public:
    PluginInfo() = default;
    PluginInfo(const QString& caption, const QString& fileName, const QString& options, int type,
               bool preferred, bool noProbe = false);

    QString caption;     // shown by the settings editors
    QString fileName;    // below the plug-ins folder, in the settings' form: "forms/qdefault.plugin.dll"
    QString options;     // free text; "force" keeps the device detector from probing it
    int type = 0;        // PluginsInterface::_PluginType
    bool preferred = false;   // the default plug-in of its kind: emphasised and preselected
    bool noProbe = false;     // the device detector does not probe it

    // The text callers load, log and store ("plugins/" + fullFileName() is the settings value).
    QString fullFileName() const { return fileName; }

    bool operator==(const PluginInfo& o) const;
};

Q_DECLARE_METATYPE(PluginInfo)

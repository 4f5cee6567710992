// A printer plug-in file that only carries metadata marking it preferred: the
// settings editor's plug-in choosers read it without loading it.

#include <common/pluginsinterface.h>

#include <QObject>

class TestPreferred : public QObject, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testpreferred.json")
    Q_INTERFACES(PluginsInterface)

public:
    int pluginType() override { return PluginsInterface::Printer; }
};

#include "testpreferred.moc"

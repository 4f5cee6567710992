/*
 * A minimal plug-in whose one behaviour is to report the type Modem.
 */
#include <common/pluginsinterface.h>

#include <QObject>

class TestModem : public QObject, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testmodem.json")
    Q_INTERFACES(PluginsInterface)
public:
    int pluginType() override { return Modem; }
};

#include "testmodem.moc"

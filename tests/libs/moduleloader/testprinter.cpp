#include <common/pluginsinterface.h>

#include <QObject>

// Counts its instances, so a test can tell a fresh root object from the old one.
class TestPrinter : public QObject, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testprinter.json")
    Q_INTERFACES(PluginsInterface)
public:
    TestPrinter()
    {
        static int made = 0;
        setProperty("serial", ++made);
    }
    int pluginType() override { return Printer; }
};

#include "testprinter.moc"

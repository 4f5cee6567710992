#include <common/pluginsinterface.h>
#include <translator/translator.h>

#include <QObject>

// Needs a library of the installation that the loading program does not
// link itself, as a skin needs its widget library.
class TestLinked : public QObject, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testlinked.json")
    Q_INTERFACES(PluginsInterface)
public:
    int pluginType() override { return Printer; }

private:
    Translator m_translator;
};

#include "testlinked.moc"

/*
 * A splash screen plug-in that a test can work from both sides. What the kiosk calls is kept as
 * text, in order, and each send method only emits the matching signal with its arguments
 * unchanged. The plug-in is not itself the thing displayed: the kiosk gets a separate widget from
 * widget().
 */
#pragma once

#include <common/pluginsinterface.h>
#include <interface/abstractsplashscreen.h>

class QLabel;

// An attract screen for tests: a label, the calls the kiosk makes on it in
// the property "calls", and invokable methods that send its choices.
class TestSplash : public AbstractSplashScreen, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testsplash.json")
    Q_INTERFACES(PluginsInterface)

public:
    TestSplash();
    ~TestSplash() override;

    int pluginType() override { return PluginsInterface::SplashScreen; }
    void setContext(QObject* db, AbstractForms* formsObject, SessionVarManager* vars) override;
    void init() override;
    QWidget* widget() override;
    void start() override;
    void stop() override;

    // Q_INVOKABLE lets a test call these by name through the meta-object, without linking to the
    // plug-in's class.
    Q_INVOKABLE void sendMain() { emit gotoMain(); }
    Q_INVOKABLE void sendProvider(QString id) { emit selectProvider(id); }
    Q_INVOKABLE void sendGroup(QString id) { emit selectGroup(id); }
    Q_INVOKABLE void sendAdvert(QString id, QString content) { emit selectAdvert(id, content); }
    Q_INVOKABLE void sendTerminalInfo() { emit gotoTerminalInfo(); }
    Q_INVOKABLE void sendSearch() { emit gotoSearchProviderForms(); }
    Q_INVOKABLE void sendAdmin(QString phone) { emit gotoEnterAdminPasswordForm(phone); }
    Q_INVOKABLE void sendLog(QString text) { emit toLog(QStringLiteral("Splash"), text); }

private:
    void record(const QString& call);

    // Created in the constructor and deleted in the destructor, so the pointer widget() returns is
    // valid only while this object lives.
    QLabel* m_view;
};

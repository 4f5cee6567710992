#pragma once

#include <support/fakeforms.h>

#include <common/pluginsinterface.h>

class QWebView;

// The fake skin as a skin plug-in for the kiosk. The screens the kiosk core
// wires record what the core calls on them in their property "calls", one
// "name(argument|argument)" text per call, which a test reads across the
// plug-in boundary.
void recordCall(QObject* screen, const QString& name, const QStringList& arguments = QStringList());

// The main menu of eight group buttons (the number of groups given in the
// property "groupTotal") and the information label "info".
class TestSelect : public FakeSelect
{
    Q_OBJECT
public:
    TestSelect();
    void setDispetcherInfo(QString html) override;
    void updateTranslation() override { recordCall(this, QStringLiteral("updateTranslation")); }

private:
    QLabel* m_info;
};

class TestPaymentText : public FakePaymentText
{
    Q_OBJECT
public:
    void setKeyboards(QString iniPath, QStringList languages) override
    {
        recordCall(this, QStringLiteral("setKeyboards"), {iniPath, languages.join(QLatin1Char(','))});
    }
};

// A free page: the title and the detail text in labels.
class TestPostCheck : public FakePostCheck
{
    Q_OBJECT
public:
    TestPostCheck();
    void setCustomData(QString title, QString iconPath, QString detail) override;
    void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible, QString middleText,
                           bool middleVisible) override;
    void updateTranslation() override { recordCall(this, QStringLiteral("updateTranslation")); }

private:
    QLabel* m_title;
    QLabel* m_detail;
};

class TestTarvik : public FakeTarvik
{
    Q_OBJECT
public:
    void setCurrencyId(int id) override
    {
        FakeTarvik::setCurrencyId(id);
        setProperty("currencyId", id);
    }
};

class TestComplete : public FakeComplete
{
    Q_OBJECT
public:
    void setThankYouText(QString text) override { recordCall(this, QStringLiteral("setThankYouText"), {text}); }
};

// The administrator menu. TESTFORMS_MENU names a button ("restart",
// "reboot") pressed once when the menu is first shown in this process.
class TestAdminForm : public FakeAdminForm
{
    Q_OBJECT
public:
    void setLogo(QString path) override { recordCall(this, QStringLiteral("setLogo"), {path}); }
    void setAdminName(QString name) override;
};

// The password screen. TESTFORMS_PASSWORD is typed once when the screen
// is first cleared in this process.
class TestAdminPass : public FakeAdminPass
{
    Q_OBJECT
public:
    void setLogo(QString path) override { recordCall(this, QStringLiteral("setLogo"), {path}); }
    void clearField() override;
    void setBackVisible(bool visible) override
    {
        recordCall(this, QStringLiteral("setBackVisible"), {visible ? QStringLiteral("true") : QStringLiteral("false")});
    }
};

class TestProviderSearch : public FakeProviderSearch
{
    Q_OBJECT
public:
    void setKeyboards(QString iniPath, QStringList languages) override
    {
        recordCall(this, QStringLiteral("setKeyboards"), {iniPath, languages.join(QLatin1Char(','))});
    }
    void setCurrentLang(QString lang) override { recordCall(this, QStringLiteral("setCurrentLang"), {lang}); }
};

// The advert view: a web view whose pages see the core's object as "Obj".
class TestAdvert : public FakeAdvert
{
    Q_OBJECT
public:
    TestAdvert();
    void setWebViewHtml(QString url) override;
    void setJavaScriptObject(QObject* object) override;

private:
    void exposeObject();

    QWebView* m_view;
};

class TestForms : public FakeForms, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testforms.json")
    Q_INTERFACES(PluginsInterface)

public:
    int pluginType() override { return PluginsInterface::Forms; }
    // Keeps the text of ":/skin/name.txt" in the property "skinName": shows
    // that the resource file really was registered.
    bool setSkin(QString resourceFile) override;

    AbstractWgtSelect* createWgtSelect() override { return named(new TestSelect, "select"); }
    AbstractWgtProviderGroup* createWgtProviderGroup() override { return named(new FakeProviderGroup, "providerGroup"); }
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override { return named(new FakePaymentNumber, "paymentNumber"); }
    AbstractWgtPaymentText* createWgtPaymentText() override { return named(new TestPaymentText, "paymentText"); }
    AbstractWgtPostCheck* createWgtPostCheck() override { return named(new TestPostCheck, "postCheck"); }
    AbstractWgtTarvik* createWgtTarvik() override { return named(new TestTarvik, "cashIn"); }
    AbstractWgtComplete* createWgtComplete() override { return named(new TestComplete, "complete"); }
    AbstractWgtMainForm* createWgtMainForm() override { return named(new FakeWgtMainForm, "startPage"); }
    AbstractMainForm* createMainForm() override { return named(new FakeMainForm, "mainForm"); }
    AbstractAdminForm* createAdminForm() override { return named(new TestAdminForm, "adminForm"); }
    AbstractAdminPassForm* createAdminPassForm() override { return named(new TestAdminPass, "adminPassForm"); }
    AbstractProviderSearchForm* createProviderSearchForm() override { return named(new TestProviderSearch, "search"); }
    AbstractWgtAdvertForm* createWgtAdvertFrom() override { return named(new TestAdvert, "advert"); }

private:
    template <class W> W* named(W* widget, const char* name)
    {
        widget->setObjectName(QLatin1String(name));
        return add(widget);
    }
};

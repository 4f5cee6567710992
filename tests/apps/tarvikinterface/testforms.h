#pragma once

#include <common/pluginsinterface.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

class QLabel;
class QVBoxLayout;
class QWebView;

// The screens of the test skin record what the core calls on them in their
// property "calls", one "name(argument|argument)" text per call.
void recordCall(QObject* screen, const QString& name, const QStringList& arguments = QStringList());

// The out-of-service screen of the test skin: two labels.
class TestNoWorkForm : public AbstractNoWorkForm
{
    Q_OBJECT
public:
    explicit TestNoWorkForm(QWidget* parent = nullptr);

    void setMessage(QString text, bool isError = true) override;
    void setTextState(QString text) override;
    void updateTranslation() override { recordCall(this, QStringLiteral("updateTranslation")); }
    void setInfo(QString version, QString build, QString owner, QString inn, QString tpin,
                 QString officeAddress, QString pointNumber, QString supportPhone) override;

private:
    QLabel* m_message;
    QLabel* m_state;
};

// The main menu of the test skin: eight group buttons; the number of groups
// it was given is kept in the property "groupTotal", the information label
// is a label.
class TestWgtSelect : public AbstractWgtSelect
{
    Q_OBJECT
public:
    explicit TestWgtSelect(QWidget* parent = nullptr);

    void setButtonIcon(QObject*, QString) override {}
    void setGroupButton(QObject*, QString, QString) override {}
    void setNextPageEnabled(bool) override {}
    void setPrevPageEnabled(bool) override {}
    void setPageInfo(int, int, int total) override { setProperty("groupTotal", total); }
    void setGroupPageVisible(bool) override {}
    void setDispetcherInfo(QString html) override;
    void updateTranslation() override { recordCall(this, QStringLiteral("updateTranslation")); }

private:
    QLabel* m_info;
};

class TestWgtProviderGroup : public AbstractWgtProviderGroup
{
    Q_OBJECT
public:
    explicit TestWgtProviderGroup(QWidget* parent = nullptr);

    void setProviderButton(QObject*, QString, QString, bool) override {}
    void setGroupInfo(QString name, QString) override { setProperty("groupName", name); }
    void setPageInfo(int, int) override {}
    void updateTranslation() override {}
};

class TestWgtPaymentText : public AbstractWgtPaymentText
{
    Q_OBJECT
public:
    using AbstractWgtPaymentText::AbstractWgtPaymentText;

    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString) override {}
    void setFieldCaption(QString) override {}
    void setStep(qint32, qint32) override {}
    void setFieldLimits(QString, int) override {}
    void setFieldText(QString) override {}
    QString getFieldText() override { return QString(); }
    void enableNextButton(bool) override {}
    void updateTranslation() override {}
};

class TestWgtPaymentNumber : public AbstractWgtPaymentNumber
{
    Q_OBJECT
public:
    using AbstractWgtPaymentNumber::AbstractWgtPaymentNumber;

    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void setFieldCaption(QString) override {}
    void setStep(qint32, qint32) override {}
    void setFieldLimits(QString, int) override {}
    void setFieldText(QString) override {}
    QString getFieldText() override { return QString(); }
    void enableNextButton(bool) override {}
    void updateTranslation() override {}
    void setButtonsText(QString, QString) override {}
    void setButtonsState(bool, bool, bool, bool) override {}
    void setKeyboardType(int) override {}
    void setHtmlInfo(QString) override {}
    void setTextInfo(QString, QString, QString) override {}
    void showAdminButton(bool) override {}
};

// A free page: the detail text is shown in a label.
class TestWgtPostCheck : public AbstractWgtPostCheck
{
    Q_OBJECT
public:
    explicit TestWgtPostCheck(QWidget* parent = nullptr);

    void setCustomData(QString title, QString iconPath, QString detail) override;
    void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                           QString middleText = QString(), bool middleVisible = false) override;
    void setDetailStyleSheet(QString) override {}
    void setPaymentData(QString, QString, PaymentDataRows) override {}
    void updateTranslation() override { recordCall(this, QStringLiteral("updateTranslation")); }

private:
    QLabel* m_title;
    QLabel* m_detail;
};

class TestWgtTarvik : public AbstractWgtTarvik
{
    Q_OBJECT
public:
    using AbstractWgtTarvik::AbstractWgtTarvik;

    int currency() const { return currencyId; }
    void setCommission(QString, QString, bool) override {}
    void setToPay(QString, QString, bool) override {}
    void setButtonsText(QString, QString) override {}
    void setHowToPayText(QString) override {}
    void addCustomAmount(QString, QString) override {}
    void updateCustomAmount(QString, QString) override {}
    void setPaymentDescription(QString) override {}
    void setAmounts(QString, QString, QString) override {}
    using AbstractWgtTarvik::setAmounts;
    void setButtonsState(bool, bool) override {}
    void setPaymentData(QString, QString, PaymentDataRows) override {}
    using AbstractWgtTarvik::setPaymentData;
    void updateTranslation() override {}
};

class TestWgtComplete : public AbstractWgtComplete
{
    Q_OBJECT
public:
    using AbstractWgtComplete::AbstractWgtComplete;

    void setThankYouText(QString text) override { recordCall(this, QStringLiteral("setThankYouText"), {text}); }
    void updateTranslation() override {}
};

// The start page: the current customer page fills it.
class TestWgtMainForm : public AbstractWgtMainForm
{
    Q_OBJECT
public:
    explicit TestWgtMainForm(QWidget* parent = nullptr);

    void setMainPage(QString, bool) override {}
    void setLogoPixmap(QString) override {}
    void setContentWidget(QWidget* widget) override;

private:
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

class TestMainForm : public AbstractMainForm
{
    Q_OBJECT
public:
    explicit TestMainForm(QWidget* parent = nullptr);

    QWidget* mainWidget() override { return m_main; }
    void setMainWidget(QWidget* widget) override;

private:
    QVBoxLayout* m_layout;
    QWidget* m_main = nullptr;
};

class TestAdminForm : public AbstractAdminForm
{
    Q_OBJECT
public:
    using AbstractAdminForm::AbstractAdminForm;

    void setAdminName(QString) override {}
    void setLogo(QString path) override { recordCall(this, QStringLiteral("setLogo"), {path}); }
    void showCurrentTime(QDateTime) override {}
    void updateTranslation() override {}
};

class TestAdminPassForm : public AbstractAdminPassForm
{
    Q_OBJECT
public:
    using AbstractAdminPassForm::AbstractAdminPassForm;

    void setLogo(QString path) override { recordCall(this, QStringLiteral("setLogo"), {path}); }
    void clearField() override { recordCall(this, QStringLiteral("clearField")); }
    void setBackVisible(bool visible) override
    {
        recordCall(this, QStringLiteral("setBackVisible"), {visible ? QStringLiteral("true") : QStringLiteral("false")});
    }
    void updateTranslation() override {}
};

class TestProviderSearchForm : public AbstractProviderSearchForm
{
    Q_OBJECT
public:
    using AbstractProviderSearchForm::AbstractProviderSearchForm;

    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override { recordCall(this, QStringLiteral("setCurrentLang"), {lang}); }
    void reset() override { recordCall(this, QStringLiteral("reset")); }
    QString getSearchText() override { return QString(); }
    void showEmptyResult() override {}
    void clearScroll() override {}
    void scrollToTop() override {}
    void addProvivderItem(QString, QString, QString) override {}
    void updateTranslation() override {}
};

class TestWgtOffer : public AbstractWgtOffer
{
    Q_OBJECT
public:
    using AbstractWgtOffer::AbstractWgtOffer;

    void setCustomData(QString, QString) override {}
    void setButtonProperty(QString, bool, QString, bool, QString = QString(), bool = false) override {}
    void setDetailStyleSheet(QString) override {}
};

// The advert view: a web view whose pages see the core's object as "Obj".
class TestWgtAdvertForm : public AbstractWgtAdvertForm
{
    Q_OBJECT
public:
    explicit TestWgtAdvertForm(QWidget* parent = nullptr);

    void setWebViewHtml(QString url) override;
    void setJavaScriptObject(QObject* object) override;
    QWebView* view() const { return m_view; }

private:
    void exposeObject();

    QWebView* m_view;
};

// A skin for tests: a recording screen for each one the kiosk core wires.
class TestForms : public AbstractForms, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testforms.json")
    Q_INTERFACES(PluginsInterface)

public:
    int pluginType() override { return PluginsInterface::Forms; }
    bool isOwnResourceFile(QString) override { return false; }
    void unregisterResources() override {}
    int skinOption() override { return Default1280x1024; }
    // Keeps the text of ":/skin/name.txt" in the property "skinName": shows
    // that the resource file really was registered.
    bool setSkin(QString resourceFile) override;

    AbstractWgtSelect* createWgtSelect() override;
    AbstractWgtProviderGroup* createWgtProviderGroup() override;
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override;
    AbstractWgtPaymentText* createWgtPaymentText() override;
    AbstractWgtPaymentButtons* createWgtPaymentButtons() override { return nullptr; }
    AbstractWgtChangeProvider* createWgtChangeProvider() override { return nullptr; }
    AbstractWgtPostCheck* createWgtPostCheck() override;
    AbstractWgtTarvik* createWgtTarvik() override;
    AbstractWgtCashout* createWgtCashout() override { return nullptr; }
    AbstractWgtQuestion* createWgtQuestion() override { return nullptr; }
    AbstractWgtComplete* createWgtComplete() override;
    AbstractWgtProgress* createWgtProgress() override { return nullptr; }
    AbstractWgtMainForm* createWgtMainForm() override;
    AbstractMainForm* createMainForm() override;
    AbstractNoWorkForm* createNoWorkForm() override;
    AbstractAdminForm* createAdminForm() override;
    AbstractAdminInfoForm* createAdminInfoForm() override { return nullptr; }
    AbstractPaySearchForm* createPaySearchForm() override { return nullptr; }
    AbstractAdminPassForm* createAdminPassForm() override;
    AbstractNewEncashmentForm* createNewEncashmentForm() override { return nullptr; }
    AbstractProviderSearchForm* createProviderSearchForm() override;
    AbstractSettingsForm* createSettingsForm() override { return nullptr; }
    AbstractLogsForm* createLogsForm() override { return nullptr; }
    AbstractWgtAdvertForm* createWgtAdvertFrom() override;
    AbstractWgtOffer* createWgtOffer() override;
    AbstractKeyboard* createKeyboard(int) override { return nullptr; }
};

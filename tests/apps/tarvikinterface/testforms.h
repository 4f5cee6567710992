#pragma once

#include <common/pluginsinterface.h>
#include <interface/abstractforms.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractwgtselect.h>

class QLabel;

// The out-of-service screen of the test skin: two labels.
class TestNoWorkForm : public AbstractNoWorkForm
{
    Q_OBJECT
public:
    explicit TestNoWorkForm(QWidget* parent = nullptr);

    void setMessage(QString text, bool isError = true) override;
    void setTextState(QString text) override;
    void updateTranslation() override {}
    void setInfo(QString version, QString build, QString owner, QString inn, QString tpin,
                 QString officeAddress, QString pointNumber, QString supportPhone) override;

private:
    QLabel* m_message;
    QLabel* m_state;
};

// The main menu of the test skin: eight group buttons; the number of groups
// it was given is kept in the property "groupTotal".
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
    void setDispetcherInfo(QString) override {}
    void updateTranslation() override {}
};

// A skin for tests: only the out-of-service screen and the main menu exist.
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

    AbstractWgtSelect* createWgtSelect() override;
    AbstractWgtProviderGroup* createWgtProviderGroup() override { return nullptr; }
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override { return nullptr; }
    AbstractWgtPaymentText* createWgtPaymentText() override { return nullptr; }
    AbstractWgtPaymentButtons* createWgtPaymentButtons() override { return nullptr; }
    AbstractWgtChangeProvider* createWgtChangeProvider() override { return nullptr; }
    AbstractWgtPostCheck* createWgtPostCheck() override { return nullptr; }
    AbstractWgtTarvik* createWgtTarvik() override { return nullptr; }
    AbstractWgtCashout* createWgtCashout() override { return nullptr; }
    AbstractWgtQuestion* createWgtQuestion() override { return nullptr; }
    AbstractWgtComplete* createWgtComplete() override { return nullptr; }
    AbstractWgtProgress* createWgtProgress() override { return nullptr; }
    AbstractWgtMainForm* createWgtMainForm() override { return nullptr; }
    AbstractMainForm* createMainForm() override { return nullptr; }
    AbstractNoWorkForm* createNoWorkForm() override;
    AbstractAdminForm* createAdminForm() override { return nullptr; }
    AbstractAdminInfoForm* createAdminInfoForm() override { return nullptr; }
    AbstractPaySearchForm* createPaySearchForm() override { return nullptr; }
    AbstractAdminPassForm* createAdminPassForm() override { return nullptr; }
    AbstractNewEncashmentForm* createNewEncashmentForm() override { return nullptr; }
    AbstractProviderSearchForm* createProviderSearchForm() override { return nullptr; }
    AbstractSettingsForm* createSettingsForm() override { return nullptr; }
    AbstractLogsForm* createLogsForm() override { return nullptr; }
    AbstractWgtAdvertForm* createWgtAdvertFrom() override { return nullptr; }
    AbstractWgtOffer* createWgtOffer() override { return nullptr; }
    AbstractKeyboard* createKeyboard(int) override { return nullptr; }
};

#pragma once

#include <interface/abstractforms.h>

#include <common/pluginsinterface.h>

class MyEventFilter;

// The showcase skin's root object: one factory per screen, the Roboto faces
// made the application font, and the change-provider, question, completion
// and progress dialogs shown over a blurred, darkened snapshot of the main
// window.
class FormsShowcase : public AbstractForms, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "showcase.json")
    Q_INTERFACES(PluginsInterface)
public:
    explicit FormsShowcase(QObject* parent = nullptr);
    ~FormsShowcase() override;

    bool isOwnResourceFile(QString path) override;
    // Takes the images, logo, catalogues and key texts off; the fonts, the
    // encashment sheet and the keyboard forms stay.
    void unregisterResources() override;
    int skinOption() override;
    int pluginType() override;

    AbstractWgtSelect* createWgtSelect() override;
    AbstractWgtProviderGroup* createWgtProviderGroup() override;
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override;
    AbstractWgtPaymentText* createWgtPaymentText() override;
    AbstractWgtPaymentButtons* createWgtPaymentButtons() override;
    AbstractWgtChangeProvider* createWgtChangeProvider() override;
    AbstractWgtPostCheck* createWgtPostCheck() override;
    AbstractWgtTarvik* createWgtTarvik() override;
    AbstractWgtCashout* createWgtCashout() override;
    AbstractWgtQuestion* createWgtQuestion() override;
    AbstractWgtComplete* createWgtComplete() override;
    AbstractWgtProgress* createWgtProgress() override;
    AbstractWgtMainForm* createWgtMainForm() override;
    AbstractMainForm* createMainForm() override;
    AbstractNoWorkForm* createNoWorkForm() override;
    AbstractAdminForm* createAdminForm() override;
    AbstractAdminInfoForm* createAdminInfoForm() override;
    AbstractPaySearchForm* createPaySearchForm() override;
    AbstractAdminPassForm* createAdminPassForm() override;
    AbstractNewEncashmentForm* createNewEncashmentForm() override;
    AbstractProviderSearchForm* createProviderSearchForm() override;
    AbstractSettingsForm* createSettingsForm() override;
    AbstractLogsForm* createLogsForm() override;
    AbstractWgtAdvertForm* createWgtAdvertFrom() override;
    AbstractWgtOffer* createWgtOffer() override;
    AbstractKeyboard* createKeyboard(int type) override;

    // The blur of the dialogs' backdrop, as a blur effect's radius.
    static constexpr qreal backdropBlurRadius = 15;

    MyEventFilter* backdrop() const { return filter; }
    bool isSnapshotTaken() const { return snapshotTaken; }

    // Adds the faces under ":/fonts" and makes the family of the first one
    // that loads the application font. The family, empty when none loaded.
    static QString loadFonts();

public slots:
    // A backdrop dialog is never made the central widget: it goes full
    // screen over the snapshot.
    void setAndShowCentralWidget(QWidget* widget) override;
    void showWidgetFullScreen(QWidget* widget) override;

private:
    template <typename T>
    T* registered(T* screen, bool frameless = false);

    MyEventFilter* filter;
    bool snapshotTaken;
};

#pragma once

#include <interface/abstractforms.h>

// The default skin's screen factory, shared by its two plug-in files. Each
// factory call makes a new screen and registers it; the base frees the kept
// screens, a second call's screen belongs to its caller.
class DefaultForms : public AbstractForms
{
    Q_OBJECT
public:
    explicit DefaultForms(QObject* parent = nullptr);

    // Takes the main resource block off; the keyboard designer files stay.
    void unregisterResources() override;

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

    // The resource path of this build's encashment style sheet.
    virtual QString encashmentStyleSheetPath() = 0;

private:
    template <typename T>
    T* registered(T* screen, bool frameless = false);
};

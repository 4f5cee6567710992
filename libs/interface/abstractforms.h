#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class AbstractKeyboard;
class AbstractWgtSelect;
class AbstractWgtProviderGroup;
class AbstractWgtPaymentNumber;
class AbstractWgtPaymentText;
class AbstractWgtPaymentButtons;
class AbstractWgtChangeProvider;
class AbstractWgtPostCheck;
class AbstractWgtTarvik;
class AbstractWgtCashout;
class AbstractWgtQuestion;
class AbstractWgtComplete;
class AbstractWgtProgress;
class AbstractWgtMainForm;
class AbstractMainForm;
class AbstractNoWorkForm;
class AbstractAdminForm;
class AbstractAdminInfoForm;
class AbstractPaySearchForm;
class AbstractAdminPassForm;
class AbstractNewEncashmentForm;
class AbstractProviderSearchForm;
class AbstractSettingsForm;
class AbstractLogsForm;
class AbstractWgtAdvertForm;
class AbstractWgtOffer;

// The screen factory of a skin (the root object of a forms plug-in).
//
// init() calls every factory but createKeyboard once and keeps the screens
// in the members below; the factories register each screen they make with
// addWidget. Customer pages are shown inside the start page of the main form
// (setAndShowCentralWidget); the service screens, the main form and the
// advert view are shown on their own (showWidgetFullScreen). Exactly one
// registered widget is visible at a time.
class AbstractForms : public QObject
{
    Q_OBJECT
public:
    // Layout kinds answered by skinOption().
    enum SkinOption {
        Default1280x1024 = 0,
        MarketStyle = 1,
        Default1024x768 = 2
    };

    explicit AbstractForms(QObject* parent = nullptr);
    ~AbstractForms() override;

    virtual bool isOwnResourceFile(QString path) = 0;
    virtual void unregisterResources() = 0;
    virtual int skinOption() = 0;

    virtual AbstractWgtSelect* createWgtSelect() = 0;
    virtual AbstractWgtProviderGroup* createWgtProviderGroup() = 0;
    virtual AbstractWgtPaymentNumber* createWgtPaymentNumber() = 0;
    virtual AbstractWgtPaymentText* createWgtPaymentText() = 0;
    virtual AbstractWgtPaymentButtons* createWgtPaymentButtons() = 0;
    virtual AbstractWgtChangeProvider* createWgtChangeProvider() = 0;
    virtual AbstractWgtPostCheck* createWgtPostCheck() = 0;
    virtual AbstractWgtTarvik* createWgtTarvik() = 0;
    virtual AbstractWgtCashout* createWgtCashout() = 0;
    virtual AbstractWgtQuestion* createWgtQuestion() = 0;
    virtual AbstractWgtComplete* createWgtComplete() = 0;
    virtual AbstractWgtProgress* createWgtProgress() = 0;
    virtual AbstractWgtMainForm* createWgtMainForm() = 0;
    virtual AbstractMainForm* createMainForm() = 0;
    virtual AbstractNoWorkForm* createNoWorkForm() = 0;
    virtual AbstractAdminForm* createAdminForm() = 0;
    virtual AbstractAdminInfoForm* createAdminInfoForm() = 0;
    virtual AbstractPaySearchForm* createPaySearchForm() = 0;
    virtual AbstractAdminPassForm* createAdminPassForm() = 0;
    virtual AbstractNewEncashmentForm* createNewEncashmentForm() = 0;
    virtual AbstractProviderSearchForm* createProviderSearchForm() = 0;
    virtual AbstractSettingsForm* createSettingsForm() = 0;
    virtual AbstractLogsForm* createLogsForm() = 0;
    virtual AbstractWgtAdvertForm* createWgtAdvertFrom() = 0;
    virtual AbstractWgtOffer* createWgtOffer() = 0;
    // Not registered: the caller owns the keyboard.
    virtual AbstractKeyboard* createKeyboard(int type) = 0;

public slots:
    virtual void init();
    // Hides every registered widget but the given one (null: all of them).
    virtual void hideAllWithExcept(QWidget* widget = nullptr);
    // Shows the page in the content frame of the start page, inside the main form.
    virtual void setAndShowCentralWidget(QWidget* widget);
    virtual void showWidgetFullScreen(QWidget* widget);
    // Registers a skin resource file (".rcc") in place of the one before and
    // re-polishes the screens, so that their style sheets see the new images;
    // a style sheet ":/skin/style.qss" in the file becomes the application's.
    // A file of the skin's own (isOwnResourceFile) takes the place of its
    // main resource block. False, with nothing changed, when the file cannot
    // be registered or its header points past its end.
    virtual bool setSkin(QString resourceFile);
    // Every kept and registered screen applies its texts again.
    virtual void updateTranslation();
    virtual QWidget* getCurrentWidget();

public:
    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    QList<QWidget*> widgets() const;
    QString currentSkin() const { return m_skinFile; }
    // A resource file whose header offsets lie within the file.
    static bool isResourceFileIntact(const QString& resourceFile);

    // The screens kept by init(), in the order of the factories.
    AbstractWgtSelect* wgtSelect;
    AbstractWgtProviderGroup* wgtProviderGroup;
    AbstractWgtPaymentNumber* wgtPaymentNumber;
    AbstractWgtPaymentText* wgtPaymentText;
    AbstractWgtPaymentButtons* wgtPaymentButtons;
    AbstractWgtChangeProvider* wgtChangeProvider;
    AbstractWgtPostCheck* wgtPostCheck;
    AbstractWgtTarvik* wgtTarvik;
    AbstractWgtCashout* wgtCashout;
    AbstractWgtQuestion* wgtQuestion;
    AbstractWgtComplete* wgtComplete;
    AbstractWgtProgress* wgtProgress;
    AbstractWgtMainForm* wgtMainForm;
    AbstractMainForm* mainForm;
    AbstractNoWorkForm* noWorkForm;
    AbstractAdminForm* adminForm;
    AbstractAdminInfoForm* adminInfoForm;
    AbstractPaySearchForm* paySearchForm;
    AbstractAdminPassForm* adminPassForm;
    AbstractNewEncashmentForm* newEncashmentForm;
    AbstractProviderSearchForm* providerSearchForm;
    AbstractSettingsForm* settingsForm;
    AbstractLogsForm* logsForm;
    AbstractWgtAdvertForm* wgtAdvertForm;
    AbstractWgtOffer* wgtOffer;

signals:
    void languageChanged();

private:
    void hideAllBut(const QList<QWidget*>& keep);
    QList<QWidget*> keptScreens() const;

    QList<QPointer<QWidget>> m_widgets;
    QPointer<QWidget> m_current;
    QString m_skinFile;
};

#include "formsshowcase.h"
#include "backdropblur.h"
#include "dialogscreens.h"
#include "keyboard.h"
#include "myeventfilter.h"
#include "providersearchform.h"
#include "settingsform.h"
#include "wgtpaymentnumber.h"
#include "wgtpaymenttext.h"
#include "wgtpostcheck.h"
#include "wgttarvik.h"
#include "admininfoform.h"
#include "adminpassform.h"
#include "paysearchform.h"
#include "wgtpaymentbuttons.h"
#include "wgtprovidergroup.h"
#include "wgtselect.h"

#include <servicescreens/adminform.h>
#include <servicescreens/encashment/newencashmentform.h>
#include <servicescreens/keyboardmaker.h>
#include <servicescreens/logsform.h>
#include <servicescreens/mainform.h>
#include <servicescreens/wgtadvertfrom.h>

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>

// Outside any namespace: the resource functions are global.
static void cleanupMainResources()
{
    Q_CLEANUP_RESOURCE(showcase_main);
    Q_CLEANUP_RESOURCE(showcase_dialogs);
    Q_CLEANUP_RESOURCE(forms_languages);
}

namespace {
const QString keyboardLayouts = QStringLiteral(":/keyboard.ini");
const QStringList defaultLanguages = {QStringLiteral("EN")};
const QString encashmentSheet = QStringLiteral(":/stylesheet/encashment_style.qs");
}

FormsShowcase::FormsShowcase(QObject* parent) : AbstractForms(parent)
{
    // The shared service screens build their keyboards through the skin.
    ServiceScreens::setKeyboardMaker([](int type) -> AbstractKeyboard* { return new Keyboard(type); });
    loadFonts();
    filter = new MyEventFilter(this);
    snapshotTaken = false;
}

FormsShowcase::~FormsShowcase()
{
    // The screens in the skin's order, the main window last; each only while
    // it still exists (pages may live inside the start page or main window).
    const QList<QWidget*> order = {
        wgtSelect, wgtProviderGroup, wgtPaymentNumber, wgtPaymentText, wgtPaymentButtons, wgtChangeProvider,
        wgtPostCheck, wgtTarvik, wgtQuestion, wgtComplete, wgtProgress, wgtAdvertForm, wgtOffer,
        providerSearchForm, noWorkForm, adminForm, adminInfoForm, paySearchForm, adminPassForm, newEncashmentForm,
        settingsForm, logsForm, wgtCashout, wgtMainForm, mainForm};
    QList<QPointer<QWidget>> screens;
    for (QWidget* screen : order)
        screens << QPointer<QWidget>(screen);
    for (const QPointer<QWidget>& screen : screens)
        delete screen.data();
    // Nothing left for the base to free.
    wgtSelect = nullptr, wgtProviderGroup = nullptr, wgtPaymentNumber = nullptr, wgtPaymentText = nullptr;
    wgtPaymentButtons = nullptr, wgtChangeProvider = nullptr, wgtPostCheck = nullptr, wgtTarvik = nullptr;
    wgtCashout = nullptr, wgtQuestion = nullptr, wgtComplete = nullptr, wgtProgress = nullptr;
    wgtMainForm = nullptr, mainForm = nullptr, noWorkForm = nullptr, adminForm = nullptr;
    adminInfoForm = nullptr, paySearchForm = nullptr, adminPassForm = nullptr, newEncashmentForm = nullptr;
    providerSearchForm = nullptr, settingsForm = nullptr, logsForm = nullptr, wgtAdvertForm = nullptr;
    wgtOffer = nullptr;
}

QString FormsShowcase::loadFonts()
{
    // The first face that loads gives the family, whatever font id it got:
    // the kiosk or a splash plug-in may have added fonts before.
    const QDir fonts(QStringLiteral(":/fonts"), QStringLiteral("*.ttf"), QDir::Unsorted, QDir::Files);
    QString family;
    for (const QString& name : fonts.entryList()) {
        const int id = QFontDatabase::addApplicationFont(fonts.absoluteFilePath(name));
        if (id < 0 || !family.isEmpty())
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    if (family.isEmpty()) {
        qWarning() << "showcase: no embedded font loaded; the application font stays" << QApplication::font().family();
        return family;
    }
    // No face of the skin carries the light family the choice buttons name.
    QFont::insertSubstitution(QStringLiteral("Roboto Lt"), family);
    QApplication::setFont(QFont(family));
    return family;
}

bool FormsShowcase::isOwnResourceFile(QString)
{
    return false;
}

void FormsShowcase::unregisterResources()
{
    cleanupMainResources();
}

int FormsShowcase::skinOption()
{
    return MarketStyle;
}

int FormsShowcase::pluginType()
{
    return PluginsInterface::Forms;
}

void FormsShowcase::setAndShowCentralWidget(QWidget* widget)
{
    if (widget && filter->containsWidget(widget)) {
        showWidgetFullScreen(widget);
        return;
    }
    snapshotTaken = false;
    AbstractForms::setAndShowCentralWidget(widget);
}

void FormsShowcase::showWidgetFullScreen(QWidget* widget)
{
    if (widget && filter->containsWidget(widget)) {
        if (!mainForm) {
            // Only the black layer then; said once, not at every dialog.
            static bool told = false;
            if (!told)
                qWarning() << "showcase: a dialog shown before the main window exists; no backdrop snapshot";
            told = true;
        } else if (!snapshotTaken) {
            // Blurred in the snapshot only: the window itself never shows blurred.
            filter->setSnapshot(BackdropBlur::blurredGrab(mainForm, backdropBlurRadius, true), true);
            snapshotTaken = true;
        }
    } else {
        snapshotTaken = false;
    }
    AbstractForms::showWidgetFullScreen(widget);
}

template <typename T>
T* FormsShowcase::registered(T* screen, bool frameless)
{
    if (frameless)
        screen->setWindowFlags(Qt::FramelessWindowHint);
    addWidget(screen);
    return screen;
}

AbstractWgtSelect* FormsShowcase::createWgtSelect() { return registered(new WgtSelect); }
AbstractWgtProviderGroup* FormsShowcase::createWgtProviderGroup() { return registered(new WgtProviderGroup); }

AbstractWgtPaymentNumber* FormsShowcase::createWgtPaymentNumber()
{
    auto* screen = new WgtPaymentNumber;
    screen->setKeyboardType(PaymentKeyboardWideZero);
    return registered(screen);
}

AbstractWgtPaymentText* FormsShowcase::createWgtPaymentText()
{
    auto* screen = new WgtPaymentText;
    screen->setKeyboards(keyboardLayouts, defaultLanguages);
    return registered(screen);
}

AbstractWgtPaymentButtons* FormsShowcase::createWgtPaymentButtons() { return registered(new WgtPaymentButtons); }

AbstractWgtChangeProvider* FormsShowcase::createWgtChangeProvider()
{
    auto* screen = registered(new WgtChangeProvider);
    filter->registerWidget(screen);
    return screen;
}

AbstractWgtPostCheck* FormsShowcase::createWgtPostCheck() { return registered(new WgtPostCheck); }
AbstractWgtTarvik* FormsShowcase::createWgtTarvik() { return registered(new WgtTarvik); }
AbstractWgtCashout* FormsShowcase::createWgtCashout() { return registered(new WgtCashout); }

AbstractWgtQuestion* FormsShowcase::createWgtQuestion()
{
    auto* screen = registered(new WgtQuestion);
    filter->registerWidget(screen);
    return screen;
}

AbstractWgtComplete* FormsShowcase::createWgtComplete()
{
    auto* screen = registered(new WgtComplete);
    filter->registerWidget(screen);
    return screen;
}

AbstractWgtProgress* FormsShowcase::createWgtProgress()
{
    auto* screen = registered(new WgtProgress);
    filter->registerWidget(screen);
    return screen;
}

AbstractWgtMainForm* FormsShowcase::createWgtMainForm() { return registered(new WgtMainForm); }
AbstractMainForm* FormsShowcase::createMainForm() { return registered(new MainForm, true); }
AbstractNoWorkForm* FormsShowcase::createNoWorkForm() { return registered(new NoWorkForm, true); }
AbstractAdminForm* FormsShowcase::createAdminForm() { return registered(new AdminForm, true); }
AbstractAdminInfoForm* FormsShowcase::createAdminInfoForm() { return registered(new AdminInfoForm, true); }

AbstractPaySearchForm* FormsShowcase::createPaySearchForm()
{
    auto* screen = new PaySearchForm;
    screen->setWindowFlags(Qt::FramelessWindowHint);
    screen->setKeyboards(keyboardLayouts, defaultLanguages);
    return registered(screen);
}

AbstractAdminPassForm* FormsShowcase::createAdminPassForm() { return registered(new AdminPassForm, true); }

AbstractNewEncashmentForm* FormsShowcase::createNewEncashmentForm()
{
    auto* screen = new NewEncashmentForm;
    screen->setWindowFlags(Qt::FramelessWindowHint);
    QFile file(encashmentSheet);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        // Text up to the first zero byte, in the codec of C strings (UTF-8).
        const QString sheet = QString::fromUtf8(file.readAll().constData());
        file.close();
        if (!sheet.isEmpty())
            screen->setStyleSheet(sheet);
    }
    return registered(screen);
}

AbstractProviderSearchForm* FormsShowcase::createProviderSearchForm()
{
    return registered(new ProviderSearchForm, true);
}

AbstractSettingsForm* FormsShowcase::createSettingsForm()
{
    auto* screen = new SettingsForm;
    screen->setWindowFlags(Qt::FramelessWindowHint);
    screen->setKeyboards(keyboardLayouts, defaultLanguages);
    return registered(screen);
}

AbstractLogsForm* FormsShowcase::createLogsForm() { return registered(new LogsForm, true); }
AbstractWgtAdvertForm* FormsShowcase::createWgtAdvertFrom() { return registered(new WgtAdvertFrom); }
AbstractWgtOffer* FormsShowcase::createWgtOffer() { return registered(new WgtOffer, true); }

AbstractKeyboard* FormsShowcase::createKeyboard(int type)
{
    return new Keyboard(type);
}

#include "defaultforms.h"
#include "keyboard.h"
#include "providersearchform.h"
#include "qdefaultresources.h"
#include "service/admininfoform.h"
#include "service/adminpassform.h"
#include "service/paysearchform.h"
#include "settings/settingsform.h"
#include "wgtcashout.h"
#include "wgtchangeprovider.h"
#include "wgtcomplete.h"
#include "wgtmainform.h"
#include "wgtoffer.h"
#include "wgtpaymentbuttons.h"
#include "wgtpaymentnumber.h"
#include "wgtpaymenttext.h"
#include "wgtpostcheck.h"
#include "wgtprogress.h"
#include "wgtprovidergroup.h"
#include "wgtquestion.h"
#include "wgtselect.h"
#include "wgttarvik.h"

#include <servicescreens/adminform.h>
#include <servicescreens/encashment/newencashmentform.h>
#include <servicescreens/keyboardmaker.h>
#include <servicescreens/logsform.h>
#include <servicescreens/mainform.h>
#include <servicescreens/noworkform.h>
#include <servicescreens/wgtadvertfrom.h>

#include <QFile>

namespace {
const QString keyboardLayouts = QStringLiteral(":/keyboard.ini");
const QStringList defaultLanguages = {QStringLiteral("EN")};
}

DefaultForms::DefaultForms(QObject* parent) : AbstractForms(parent)
{
    // The shared service screens build their keyboards through the skin.
    ServiceScreens::setKeyboardMaker([](int type) -> AbstractKeyboard* { return new Keyboard(type); });
}

void DefaultForms::unregisterResources()
{
    QDefault::unregisterMainResources();
}

template <typename T>
T* DefaultForms::registered(T* screen, bool frameless)
{
    if (frameless)
        screen->setWindowFlags(Qt::FramelessWindowHint);
    addWidget(screen);
    return screen;
}

AbstractWgtSelect* DefaultForms::createWgtSelect() { return registered(new WgtSelect); }
AbstractWgtProviderGroup* DefaultForms::createWgtProviderGroup() { return registered(new WgtProviderGroup); }

AbstractWgtPaymentNumber* DefaultForms::createWgtPaymentNumber()
{
    auto* screen = new WgtPaymentNumber;
    screen->setKeyboardType(PaymentKeyboardWideZero);
    return registered(screen);
}

AbstractWgtPaymentText* DefaultForms::createWgtPaymentText()
{
    auto* screen = new WgtPaymentText;
    screen->setKeyboards(keyboardLayouts, defaultLanguages);
    return registered(screen);
}

AbstractWgtPaymentButtons* DefaultForms::createWgtPaymentButtons() { return registered(new WgtPaymentButtons); }
AbstractWgtChangeProvider* DefaultForms::createWgtChangeProvider() { return registered(new WgtChangeProvider); }
AbstractWgtPostCheck* DefaultForms::createWgtPostCheck() { return registered(new WgtPostCheck); }
AbstractWgtTarvik* DefaultForms::createWgtTarvik() { return registered(new WgtTarvik); }
AbstractWgtCashout* DefaultForms::createWgtCashout() { return registered(new WgtCashout); }
AbstractWgtQuestion* DefaultForms::createWgtQuestion() { return registered(new WgtQuestion); }
AbstractWgtComplete* DefaultForms::createWgtComplete() { return registered(new WgtComplete); }
AbstractWgtProgress* DefaultForms::createWgtProgress() { return registered(new WgtProgress); }
AbstractWgtMainForm* DefaultForms::createWgtMainForm() { return registered(new WgtMainForm); }
AbstractMainForm* DefaultForms::createMainForm() { return registered(new MainForm, true); }
AbstractNoWorkForm* DefaultForms::createNoWorkForm() { return registered(new NoWorkForm, true); }
AbstractAdminForm* DefaultForms::createAdminForm() { return registered(new AdminForm, true); }
AbstractAdminInfoForm* DefaultForms::createAdminInfoForm() { return registered(new AdminInfoForm, true); }

AbstractPaySearchForm* DefaultForms::createPaySearchForm()
{
    auto* screen = new PaySearchForm;
    screen->setKeyboards(keyboardLayouts, defaultLanguages);
    return registered(screen, true);
}

AbstractAdminPassForm* DefaultForms::createAdminPassForm() { return registered(new AdminPassForm, true); }

AbstractNewEncashmentForm* DefaultForms::createNewEncashmentForm()
{
    auto* screen = new NewEncashmentForm;
    screen->setWindowFlags(Qt::FramelessWindowHint);
    const QString path = encashmentStyleSheetPath();
    QFile file(path);
    if (!path.isEmpty() && file.exists() && file.open(QIODevice::ReadOnly)) {
        // Eight-bit text up to the first zero byte.
        const QString sheet = QString::fromLatin1(file.readAll().constData());
        file.close();
        if (!sheet.isEmpty())
            screen->setStyleSheet(sheet);
    }
    return registered(screen);
}

AbstractProviderSearchForm* DefaultForms::createProviderSearchForm()
{
    return registered(new ProviderSearchForm, true);
}

AbstractSettingsForm* DefaultForms::createSettingsForm()
{
    auto* screen = new SettingsForm;
    screen->setKeyboards(keyboardLayouts, defaultLanguages);
    return registered(screen, true);
}

AbstractLogsForm* DefaultForms::createLogsForm() { return registered(new LogsForm, true); }
AbstractWgtAdvertForm* DefaultForms::createWgtAdvertFrom() { return registered(new WgtAdvertFrom); }
AbstractWgtOffer* DefaultForms::createWgtOffer() { return registered(new WgtOffer, true); }

AbstractKeyboard* DefaultForms::createKeyboard(int type)
{
    return new Keyboard(type);
}

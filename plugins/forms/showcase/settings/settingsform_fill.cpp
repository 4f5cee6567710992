// Filling every page from the settings store, in the order the pages read
// their keys; nothing is written here.

#include "settingsform.h"

#include "settingsfields.h"
#include "settingshelpers.h"
#include "settingspages.h"
#include "settingsstore.h"
#include "ui_SettingsForm.h"

#include <common/settings.h>
#include <common/signaturetype.h>

namespace {

using namespace Setting;
using SettingsStore::current;

template <typename Key>
QString text(Key key)
{
    return current(key).toString();
}

template <typename Key>
bool flag(Key key)
{
    return SettingsStore::flag(current(key));
}

int indexOfData(const QComboBox* list, const QString& data)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toString() == data)
            return i;
    return -1;
}

}

void SettingsForm::setUnmatched(QComboBox* chooser, bool unmatched)
{
    if (unmatched)
        unmatchedChoosers.insert(chooser);
    else
        unmatchedChoosers.remove(chooser);
}

void SettingsForm::setSettings(QString keyboardFile)
{
    unmatchedChoosers.clear();

    const QString storedSkin = text(general::skin);
    currentSkin = storedSkin;
    SettingsPages::fillStyles(ui->cbStyle, storedSkin);
    currentSkin = ui->cbStyle->currentIndex() >= 0 ? ui->cbStyle->currentData().toString() : QString();
    setUnmatched(ui->cbStyle, !storedSkin.isEmpty() && ui->cbStyle->currentIndex() < 0);

    ui->twGeneralAddon->setCurrentWidget(ui->tbKeyboardLang);
    fillGeneralPage();

    printerClockOffset = adminHelper ? int(adminHelper->getKKMDateTime().secsTo(QDateTime::currentDateTime())) : 0;
    SettingsPages::fillKeyboardLayouts(ui->lwKeyboardLayouts, keyboardFile, text(general::keyboardLanguages));
    loadAvailableNominals();

    ui->leAdminCombination->setText(text(general::adminCombination));
    ui->wInputCollector->hide();

    ui->cbSignType->clear();
    ui->cbSignType->addItems(SignatureType::typeIdList());
    SettingsFields::showAuthFields(ui);
    const QString signType = text(auth::signatureType);
    ui->cbSignType->setCurrentIndex(ui->cbSignType->findText(signType, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setUnmatched(ui->cbSignType, !signType.isEmpty() && ui->cbSignType->currentIndex() < 0);

    fillDevicesPage();
    fillPluginsPage();

    SettingsFields::showConnection(ui);

    SettingsPages::fillPaths(ui->cbDatabasePath, ui->cbLogPath, ui->cbAdvertPath, ui->cbSecondAdvertPath,
                             SettingsFields::text(uri::advertPage, SettingsStore::utf8Text),
                             SettingsFields::text(uri::secondScreenAdvert, SettingsStore::utf8Text));
    SettingsFields::showServerUrls(ui, SettingsStore::utf8Text);
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsResult);

    SettingsFields::showInformation(ui, SettingsStore::utf8Text);

    loadDispenserCassettes();
    updateStyleChoiceVisibility();
    recordShownValues();
}

void SettingsForm::fillGeneralPage()
{
    const QString language = text(general::language);
    ui->cbLanguages->setCurrentIndex(SettingsHelpers::languageIndex(ui->cbLanguages, language));
    setUnmatched(ui->cbLanguages, !language.isEmpty() && ui->cbLanguages->currentIndex() < 0);
    const QString currency = text(general::currencyId);
    ui->cbCurrency->setCurrentIndex(indexOfData(ui->cbCurrency, currency));
    setUnmatched(ui->cbCurrency, !currency.isEmpty() && ui->cbCurrency->currentIndex() < 0);

    shownDateTime = SettingsFields::showClockAndSorting(ui);
    updateFavProviders();
    favouritesOrderChanged = false;

    SettingsFields::showGeneralFlags(ui);
    ui->teAutoZReport->setTime(current(kkm::zReportTime).toTime());
    ui->cb_kkmAutoZReport->setChecked(flag(kkm::autoZReport));
    showAutoZReportFrame(ui->cb_kkmAutoZReport->isChecked());
}

void SettingsForm::fillDevicesPage()
{
    // A port not present now shows the first port, which Save writes only
    // once the user picks it.
    for (QComboBox* absent : SettingsPages::fillPorts(SettingsFields::portChoosers(ui), false))
        setUnmatched(absent, true);

    const QString speed = text(devices::printerPortSpeed);
    ui->cbPrinterPortSpeed->setCurrentIndex(-1);
    ui->cbPrinterPortSpeed->setCurrentIndex(
        ui->cbPrinterPortSpeed->findText(speed, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setUnmatched(ui->cbPrinterPortSpeed, !speed.isEmpty() && ui->cbPrinterPortSpeed->currentIndex() < 0);
    SettingsFields::showDeviceFields(ui, adminHelper && adminHelper->havePrinterCustomSettings());
}

void SettingsForm::fillPluginsPage()
{
    SettingsFields::fillPluginChoices(ui, [this](QComboBox* c, int kind, const QString& stored) {
        fillPluginList(c, kind, stored);
    });
}

void SettingsForm::fillPluginList(QComboBox* choice, int kind, QString current)
{
    const QList<PluginChoice> installed =
        adminHelper ? adminHelper->getPluginsByType(PluginsInterface::_PluginType(kind)) : QList<PluginChoice>();
    SettingsPages::fillPlugins(choice, installed, current);
    // A stored plug-in that is not installed stays stored until the user
    // picks another; an empty one takes what the list offers.
    setUnmatched(choice, !current.isEmpty() && !SettingsPages::listsPlugin(installed, current));
}

void SettingsForm::updateStyleChoiceVisibility()
{
    const bool shown = current(general::hideStyleChoice).toInt() == 0;
    ui->lStyle->setVisible(shown);
    ui->cbStyle->setVisible(shown);
    ui->lSplashScreenPlugin->setVisible(shown);
    ui->cbSplashScreenPlugin->setVisible(shown);
}

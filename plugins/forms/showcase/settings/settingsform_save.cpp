// Save: every page written back group by group, each key only when its value
// changed, then the change actions carried out and the editor left.

#include "settingsform.h"

#include "settingshelpers.h"
#include "settingspages.h"
#include "settingsstore.h"
#include "ui_SettingsForm.h"

#include <common/settings.h>

namespace {

using namespace Setting;

QVariant check(const QAbstractButton* box)
{
    return box->isChecked() ? 1 : 0;
}

template <typename Key>
QVariant number(Key key, const QLineEdit* field)
{
    return SettingsStore::number(key, field->text());
}

QVariant asNumber(const QVariant& text)
{
    return text.isValid() ? QVariant(SettingsStore::number(text.toString())) : QVariant();
}

}

template <typename Key>
bool SettingsForm::saveSetting(const Key& key, const QVariant& value)
{
    const QString path = Settings::keyPath<Key>(key);
    Settings* store = Settings::instance();
    const QVariant now = store->haveKey(path) ? store->getStorageValue(path) : Settings::getDefaultValue<Key>(key);
    if (recordingShown) {
        shownKeys.insert(path, ShownKey{now, value});
        return false;
    }
    if (!value.isValid())
        return false;
    // A key another program changed while the editor was open keeps that
    // program's value unless the user edited its field; an untouched field
    // that stands in for its key's text keeps the text.
    const auto shown = shownKeys.constFind(path);
    if (shown != shownKeys.constEnd()
        && (SettingsStore::changedElsewhere(shown->loaded, shown->shown, now, value)
            || SettingsStore::untouchedStandIn(path, shown->loaded, shown->shown, value)))
        return false;
    return SettingsStore::saveSetting(adminHelper, key, value);
}

void SettingsForm::recordShownValues()
{
    shownKeys.clear();
    recordingShown = true;
    writePages();
    saveSetting(general::language, chosenData(ui->cbLanguages));
    recordingShown = false;
}

QVariant SettingsForm::chosenText(QComboBox* chooser) const
{
    if (chooser->currentIndex() < 0 || unmatchedChoosers.contains(chooser))
        return QVariant();
    return chooser->currentText();
}

QVariant SettingsForm::chosenData(QComboBox* chooser) const
{
    if (chooser->currentIndex() < 0 || unmatchedChoosers.contains(chooser))
        return QVariant();
    return chooser->currentData();
}

void SettingsForm::on_pbNext_clicked()
{
    // A field still being edited hands over its text.
    ui->pbNext->setFocus(Qt::OtherFocusReason);

    const QString storedLanguage = SettingsStore::current(general::language).toString();
    const QVariant chosenLanguage = chosenData(ui->cbLanguages);
    writePages();

    const bool newLanguage = chosenLanguage.isValid()
                             && storedLanguage.compare(chosenLanguage.toString(), Qt::CaseInsensitive) != 0
                             && saveSetting(general::language, chosenLanguage.toString());

    // The address list is written at every Save: one write of the file, so
    // that a reboot from the menu right after keeps the edits, and a new
    // language is in the file before it is announced.
    Settings::instance()->save();
    if (newLanguage)
        emit languageChanged();
    if (adminHelper)
        adminHelper->applySettingsChanges();
    on_pbBack_clicked();
}

// Every page's keys; while recording (at the end of a fill) only the values
// the widgets show are noted, nothing is written.
void SettingsForm::writePages()
{
    saveSetting(general::skin, chosenText(ui->cbStyle));
    saveSetting(general::currencyId, chosenData(ui->cbCurrency));

    const QDateTime edited = ui->dateTimeEdit->dateTime();
    if (!recordingShown && edited != shownDateTime) {
        shownDateTime = edited;
        if (adminHelper)
            adminHelper->setSystemTime(edited);
    }

    saveSetting(general::favouriteProviders, check(ui->rbFavProvAutoSort));
    if (!recordingShown)
        saveFavProviders();
    saveSetting(general::soundEnabled, check(ui->cbEnableSounds));
    saveSetting(updater::timedUpdates, check(ui->cbAutoUpdate));
    saveSetting(devices::printPaymentBarcode, check(ui->cbPrintBarCodeOnComplete));
    saveSetting(kkm::fiscalMode, check(ui->cb_kkmForcePrint));
    if (ui->cb_kkmAutoZReport->isChecked()) {
        saveSetting(kkm::autoZReport, 1);
        saveSetting(kkm::zReportTime, ui->teAutoZReport->time().toString(QStringLiteral("hh:mm")));
    } else {
        saveSetting(kkm::autoZReport, 0);
    }
    saveSetting(general::keyboardLanguages, SettingsPages::selectedKeyboardLayouts(ui->lwKeyboardLayouts));
    if (!recordingShown)
        saveAvailableNominals();
    saveSetting(general::adminCombination, ui->leAdminCombination->text());

    saveSetting(auth::login, ui->leLogin->text());
    saveSetting(auth::password, ui->lePassword->text());
    saveSetting(auth::pointId, number(auth::pointId, ui->lePointId));
    saveSetting(general::paySystemName, ui->lePaySystemName->text());
    saveSetting(uri::paySystemLogo, ui->lePaySystemLogo->text());
    saveSetting(auth::signatureType, chosenText(ui->cbSignType));
    saveSetting(auth::md5Phrase, ui->leMD5PassPhrase->text());
    saveSetting(auth::privateKeyPath, ui->leCapiPrivateKey->text());
    saveSetting(auth::publicKeyPath, ui->leCapiPublicKey->text());

    saveSetting(devices::validatorPort, chosenText(ui->cbBillValidatorPort));
    saveSetting(devices::printerPort, chosenText(ui->cbPrinterPort));
    saveSetting(devices::printerPortSpeed, asNumber(chosenText(ui->cbPrinterPortSpeed)));
    saveSetting(devices::paperWidth, number(devices::paperWidth, ui->lePaperWidth));
    saveSetting(devices::bigCharCount, number(devices::bigCharCount, ui->leBigCharCount));
    saveSetting(devices::smallCharCount, number(devices::smallCharCount, ui->leSmallCharCount));
    saveSetting(devices::modemPort, chosenText(ui->cbModemPort));
    saveSetting(devices::watchdogPort, chosenText(ui->cbWatchdogPort));
    saveSetting(devices::scannerPort, chosenText(ui->cbBarScannerPort));
    saveSetting(devices::dispenserPort, chosenText(ui->cbDispenserPort));
    saveSetting(devices::coinAcceptorPort, chosenText(ui->cbCoinAcceptorPort));
    saveSetting(devices::barScannerUsed, check(ui->cbBarScannerAlwaysOn));
    saveSetting(devices::searchDevices, check(ui->cbAutoSearch));
    saveSetting(devices::probeLptPorts, check(ui->cbScanLPT));
    saveSetting(devices::devicesDebugLog, ui->cbDebugLog->isChecked());

    const auto pluginPath = [this](QComboBox* c) {
        const QVariant data = chosenData(c);
        return data.isValid() ? QVariant(data.toString()) : data;
    };
    saveSetting(plugins::billValidator, pluginPath(ui->cbBillvalidatorPlugin));
    saveSetting(plugins::splashScreen, pluginPath(ui->cbSplashScreenPlugin));
    saveSetting(plugins::printer, pluginPath(ui->cbPrinterPlugin));
    saveSetting(plugins::modem, pluginPath(ui->cbModemPlugin));
    saveSetting(plugins::watchdog, pluginPath(ui->cbWatchdogPlugin));
    saveSetting(plugins::barScanner, pluginPath(ui->cbBarScannerPlugin));
    saveSetting(plugins::dispenser, pluginPath(ui->cbDispenserPlugin));
    saveSetting(plugins::coinAcceptor, pluginPath(ui->cbCoinAcceptorPlugin));

    saveSetting(modemConnection::useModem, check(ui->cbUseModem));
    saveSetting(modemConnection::login, ui->leModemLogin->text());
    saveSetting(modemConnection::password, ui->leModemPass->text());
    saveSetting(modemConnection::phone, ui->lePhoneNumber->text());
    saveSetting(modemConnection::apn, ui->leInitString->text());
    saveSetting(proxy::useProxy, check(ui->cbUseProxy));
    saveSetting(proxy::host, ui->leProxyHost->text());
    saveSetting(proxy::port, number(proxy::port, ui->leProxyPort));
    saveSetting(proxy::user, ui->leProxyLogin->text());
    saveSetting(proxy::password, ui->leProxyPassword->text());
    saveSetting(proxy::connectionName, ui->leCustomConnectionName->text());

    saveSetting(uri::dbPath, ui->cbDatabasePath->currentText());
    saveSetting(uri::logPath, ui->cbLogPath->currentText());
    saveSetting(uri::advertPage, ui->cbAdvertPath->currentText());
    saveSetting(uri::secondScreenAdvert, ui->cbSecondAdvertPath->currentText());
    saveSetting(uri::updateDescription, ui->leUpdaterFileName->text());
    saveSetting(uri::monitoringServer, ui->leMonitoringUrl->text());
    saveSetting(uri::updateServer, ui->leUpdaterUrl->text());
    if (!recordingShown)
        SettingsHelpers::saveEditedGateUrls(ui->lwGateUrls);

    saveSetting(general::supportPhone, ui->leManagerProne->text());
    saveSetting(general::dealerOffice, ui->leOfficeAddress->text());
    saveSetting(general::dealerInn, ui->leDealerInn->text());
    saveSetting(general::dealerAddress, ui->lePointAddress->text());
    saveSetting(general::dealerPerson, ui->leDealerInfo->text());
    saveSetting(general::dispatcherInfo, ui->leOnScreenInfo->text());
    saveSetting(general::dealerTpin, ui->leTPIN->text());
    saveSetting(email::feedbackEmail, ui->leSenderEmail->text());
}

#pragma once

#include "settingsstore.h"

#include <common/pluginsinterface.h>
#include <common/settings.h>

#include <QComboBox>
#include <QDateTime>
#include <QList>
#include <QPair>

// The plain fields that both skins' settings editors show alike: templates
// over the editor's designer class, whose widgets carry the same names in
// both skins. Each editor includes this after its own designer header.
namespace SettingsFields {

// How a text key reaches its field: as stored, or decoded as UTF-8.
typedef QString (*TextOf)(const QVariant&);
inline QString plain(const QVariant& value)
{
    return value.toString();
}

template <typename Key>
QString text(Key key, TextOf as = plain)
{
    return as(SettingsStore::current(key));
}

template <typename Key>
bool flag(Key key)
{
    return SettingsStore::flag(SettingsStore::current(key));
}

// The date editor at the current time, which it gives back; the sort
// choice of the favourites (the two exclude each other, so the other one is
// checked to clear the automatic one).
template <class Ui>
QDateTime showClockAndSorting(Ui* ui)
{
    ui->dateTimeEdit->setDateTime(QDateTime::currentDateTime());
    if (flag(Setting::general::favouriteProviders))
        ui->rbFavProvAutoSort->setChecked(true);
    else
        ui->rbFavProvCustomSort->setChecked(true);
    return ui->dateTimeEdit->dateTime();
}

// The general page's four flags after the favourites.
template <class Ui>
void showGeneralFlags(Ui* ui)
{
    using namespace Setting;
    ui->cbEnableSounds->setChecked(flag(general::soundEnabled));
    ui->cbAutoUpdate->setChecked(flag(updater::timedUpdates));
    ui->cbPrintBarCodeOnComplete->setChecked(flag(devices::printPaymentBarcode));
    ui->cb_kkmForcePrint->setChecked(flag(kkm::fiscalMode));
}

// The authorisation page but the signature type.
template <class Ui>
void showAuthFields(Ui* ui)
{
    using namespace Setting;
    ui->leLogin->setText(text(auth::login));
    ui->lePassword->setText(text(auth::password));
    ui->lePointId->setText(text(auth::pointId));
    ui->lePaySystemName->setText(text(general::paySystemName));
    ui->lePaySystemLogo->setText(text(uri::paySystemLogo));
    ui->leMD5PassPhrase->setText(text(auth::md5Phrase));
    ui->leCapiPrivateKey->setText(text(auth::privateKeyPath));
    ui->leCapiPublicKey->setText(text(auth::publicKeyPath));
}

// The seven port choosers with their stored ports, in the page's order.
template <class Ui>
QList<QPair<QComboBox*, QString>> portChoosers(Ui* ui)
{
    using namespace Setting;
    return {{ui->cbBillValidatorPort, text(devices::validatorPort)},
            {ui->cbPrinterPort, text(devices::printerPort)},
            {ui->cbModemPort, text(devices::modemPort)},
            {ui->cbWatchdogPort, text(devices::watchdogPort)},
            {ui->cbBarScannerPort, text(devices::scannerPort)},
            {ui->cbCoinAcceptorPort, text(devices::coinAcceptorPort)},
            {ui->cbDispenserPort, text(devices::dispenserPort)}};
}

// The devices page after the ports and the speed.
template <class Ui>
void showDeviceFields(Ui* ui, bool printerHasSettings)
{
    using namespace Setting;
    ui->lePaperWidth->setText(text(devices::paperWidth));
    ui->leBigCharCount->setText(text(devices::bigCharCount));
    ui->leSmallCharCount->setText(text(devices::smallCharCount));
    ui->cbBarScannerAlwaysOn->setChecked(flag(devices::barScannerUsed));
    ui->cbAutoSearch->setChecked(flag(devices::searchDevices));
    ui->cbScanLPT->setChecked(flag(devices::probeLptPorts));
    ui->pbCustomPrinterSettings->setVisible(printerHasSettings);
    ui->cbDebugLog->setChecked(SettingsStore::current(devices::devicesDebugLog).toBool());
}

// The plug-ins page: fill(choice, kind, stored path) for each choice.
template <class Ui, class Fill>
void fillPluginChoices(Ui* ui, Fill fill)
{
    using namespace Setting;
    fill(ui->cbBillvalidatorPlugin, PluginsInterface::BillValidator, text(plugins::billValidator));
    fill(ui->cbSplashScreenPlugin, PluginsInterface::SplashScreen, text(plugins::splashScreen));
    fill(ui->cbPrinterPlugin, PluginsInterface::Printer, text(plugins::printer));
    fill(ui->cbModemPlugin, PluginsInterface::Modem, text(plugins::modem));
    fill(ui->cbWatchdogPlugin, PluginsInterface::Watchdog, text(plugins::watchdog));
    fill(ui->cbBarScannerPlugin, PluginsInterface::BarScanner, text(plugins::barScanner));
    fill(ui->cbCoinAcceptorPlugin, PluginsInterface::CoinAcceptor, text(plugins::coinAcceptor));
    fill(ui->cbDispenserPlugin, PluginsInterface::Dispenser, text(plugins::dispenser));
}

template <class Ui>
void showConnection(Ui* ui)
{
    using namespace Setting;
    ui->cbUseModem->setChecked(flag(modemConnection::useModem));
    ui->leModemLogin->setText(text(modemConnection::login));
    ui->leModemPass->setText(text(modemConnection::password));
    ui->lePhoneNumber->setText(text(modemConnection::phone));
    ui->leInitString->setText(text(modemConnection::apn));
    ui->cbUseProxy->setChecked(flag(proxy::useProxy));
    ui->leProxyHost->setText(text(proxy::host));
    ui->leProxyPort->setText(text(proxy::port));
    ui->leProxyLogin->setText(text(proxy::user));
    ui->leProxyPassword->setText(text(proxy::password));
    ui->leCustomConnectionName->setText(text(proxy::connectionName));
}

// The updater's file and the servers of the paths page.
template <class Ui>
void showServerUrls(Ui* ui, TextOf as)
{
    using namespace Setting;
    ui->leUpdaterFileName->setText(text(uri::updateDescription, as));
    ui->leMonitoringUrl->setText(text(uri::monitoringServer, as));
    ui->leUpdaterUrl->setText(text(uri::updateServer, as));
}

// The information page; utf8 for the keys the showcase reads as UTF-8.
template <class Ui>
void showInformation(Ui* ui, TextOf utf8)
{
    using namespace Setting;
    ui->leManagerProne->setText(text(general::supportPhone, utf8));
    ui->leOfficeAddress->setText(text(general::dealerOffice));
    ui->leDealerInn->setText(text(general::dealerInn, utf8));
    ui->lePointAddress->setText(text(general::dealerAddress));
    ui->leDealerInfo->setText(text(general::dealerPerson));
    ui->leOnScreenInfo->setText(text(general::dispatcherInfo));
    ui->leTPIN->setText(text(general::dealerTpin));
    ui->leSenderEmail->setText(text(email::feedbackEmail, utf8));
}

}

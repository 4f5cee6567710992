// Loading the settings into the editor and saving back what was changed.

#include "settingsform.h"
#include "settingsfields.h"
#include "settingshelpers.h"
#include "settingspages.h"
#include "settingsstore.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_SettingsForm15.h"
#else
#include "ui_SettingsForm17.h"
#endif

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <common/signaturetype.h>
#include <moduleloader/moduleloader.h>
#include <utils/getports.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>

namespace {

using namespace Setting;

template <typename Key>
QVariant current(Key key)
{
    return SettingsStore::current(key);
}

// A flag is an integer, checked when not 0; "true" and "false" as another
// program's booleans read.
template <typename Key>
bool flag(Key key)
{
    return SettingsStore::flag(current(key));
}

template <typename Key>
QString text(Key key)
{
    return current(key).toString();
}

int findByData(QComboBox* chooser, const QString& data)
{
    for (int i = 0; i < chooser->count(); ++i)
        if (chooser->itemData(i).toString() == data)
            return i;
    return -1;
}

// What a chooser gives for Save; invalid without a current entry, which
// leaves the key as stored.
QVariant chosenText(QComboBox* chooser)
{
    return chooser->currentIndex() < 0 ? QVariant() : QVariant(chooser->currentText());
}

QVariant chosenData(QComboBox* chooser)
{
    return chooser->currentIndex() < 0 ? QVariant() : QVariant(chooser->currentData().toString());
}

QVariant flagOf(QAbstractButton* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

// --- loading ------------------------------------------------------------------

void SettingsForm::setSettings(QString layoutsFile)
{
    currentSkin = text(general::skin);
    fillStyles();
    ui->twGeneralAddon->setCurrentWidget(ui->tbKeyboardLang);

    ui->cbLanguages->setCurrentIndex(SettingsHelpers::languageIndex(ui->cbLanguages, text(general::language)));
    ui->cbCurrency->setCurrentIndex(findByData(ui->cbCurrency, text(general::currencyId)));
    shownDateTime = SettingsFields::showClockAndSorting(ui);
    updateFavProviders();
    m_favChanged = false;
    SettingsFields::showGeneralFlags(ui);
    const QString zTime = text(kkm::zReportTime);
    QTime z = QTime::fromString(zTime, QStringLiteral("hh:mm"));
    ui->teAutoZReport->setTime(z.isValid() ? z : current(kkm::zReportTime).toTime());
    ui->cb_kkmAutoZReport->setChecked(flag(kkm::autoZReport));
    showAutoZReportFrame(ui->cb_kkmAutoZReport->isChecked());
    printerClockOffset = 0;
    if (adminHelper) {
        const QDateTime printer = adminHelper->getKKMDateTime();
        if (printer.isValid())
            printerClockOffset = int(printer.secsTo(QDateTime::currentDateTime()));
    }
    fillKeyboardLayouts(layoutsFile, text(general::keyboardLanguages));
    if (adminHelper)
        loadAvailableNominals();
    ui->leAdminCombination->setText(text(general::adminCombination));
    ui->fInputCollector->hide();
    ui->cbSignType->clear();
    ui->cbSignType->addItems(SignatureType::typeIdList());

    SettingsFields::showAuthFields(ui);
    ui->cbSignType->setCurrentIndex(ui->cbSignType->findText(text(auth::signatureType)));
    fillPorts();
    ui->cbPrinterPortSpeed->setCurrentIndex(-1);
    ui->cbPrinterPortSpeed->setCurrentIndex(
        ui->cbPrinterPortSpeed->findText(text(devices::printerPortSpeed), Qt::MatchExactly | Qt::MatchCaseSensitive));
    SettingsFields::showDeviceFields(ui, adminHelper && adminHelper->havePrinterCustomSettings());

    SettingsFields::fillPluginChoices(ui, [this](QComboBox* c, int kind, const QString& stored) {
        fillPlugins(c, kind, stored);
    });
    SettingsFields::showConnection(ui);
    fillPaths();
    SettingsFields::showServerUrls(ui, SettingsFields::plain);
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsResult);
    SettingsFields::showInformation(ui, SettingsFields::plain);
    if (adminHelper)
        fillDispenserPage();
    const bool hide = current(general::hideStyleChoice).toInt() != 0;
    for (QWidget* w : {static_cast<QWidget*>(ui->lStyle), static_cast<QWidget*>(ui->cbStyle),
                       static_cast<QWidget*>(ui->lSplashScreenPlugin), static_cast<QWidget*>(ui->cbSplashScreenPlugin)})
        w->setVisible(!hide);

    // What Save compares against: a key another program changes meanwhile
    // keeps that program's value unless the user edits its field.
    for (SavedKey& k : m_saved) {
        Settings* s = Settings::instance();
        k.loaded = s->haveKey(k.path) ? s->getStorageValue(k.path) : k.defaultValue;
        k.shown = k.value();
    }
}

void SettingsForm::fillStyles()
{
    if (SettingsPages::fillStyles(ui->cbStyle, currentSkin) >= 0)
        currentSkin = ui->cbStyle->currentData().toString();
}

void SettingsForm::fillKeyboardLayouts(const QString& file, const QString& selected)
{
    SettingsPages::fillKeyboardLayouts(ui->lwKeyboardLayouts, file, selected);
}

void SettingsForm::fillPorts()
{
    // A port that is absent now (unplugged, not yet enumerated) stays
    // chosen, so that a Save does not move the device elsewhere.
    SettingsPages::fillPorts(SettingsFields::portChoosers(ui), true);
}

void SettingsForm::fillPlugins(QComboBox* chooser, int type, const QString& selected)
{
    SettingsPages::fillPlugins(
        chooser, adminHelper ? adminHelper->getPluginsByType(PluginsInterface::_PluginType(type)) : QList<PluginChoice>(),
        selected);
}

void SettingsForm::fillPaths()
{
    SettingsPages::fillPaths(ui->cbDatabasePath, ui->cbLogPath, ui->cbAdvertPath, ui->cbSecondAdvertPath,
                             text(uri::advertPage), text(uri::secondScreenAdvert));
}

// --- saving -------------------------------------------------------------------

template <typename Key>
void SettingsForm::saveSetting(const Key& key, const QVariant& value)
{
    SettingsStore::saveSetting(adminHelper, key, value);
}

template <typename Key>
void SettingsForm::addSaved(Key key, std::function<QVariant()> value, std::function<void()> after)
{
    SavedKey k;
    k.path = Settings::keyPath<Key>(key);
    k.defaultValue = Settings::getDefaultValue<Key>(key);
    k.value = std::move(value);
    k.save = [this, key](const QVariant& v) { saveSetting(key, v); };
    k.after = std::move(after);
    m_saved.push_back(std::move(k));
}

template <typename Key>
void SettingsForm::addNumber(Key key, QLineEdit* field)
{
    const QString path = Settings::keyPath<Key>(key);
    addSaved(key, [this, field, path] { return numberField(field, path); });
}

// The keys in the order Save writes them, each with the step that follows it.
void SettingsForm::buildSavedKeys()
{
    auto line = [](QLineEdit* e) { return [e] { return QVariant(e->text()); }; };
    auto box = [](QAbstractButton* b) { return [b] { return flagOf(b); }; };
    auto chooserText = [](QComboBox* c) { return [c] { return chosenText(c); }; };
    auto chooserData = [](QComboBox* c) { return [c] { return chosenData(c); }; };
    auto editText = [](QComboBox* c) { return [c] { return QVariant(c->currentText()); }; };

    addSaved(general::skin, chooserText(ui->cbStyle));
    addSaved(general::currencyId,
             [this] { return ui->cbCurrency->currentIndex() < 0 ? QVariant() : ui->cbCurrency->currentData(); },
             [this] { saveClock(); });
    addSaved(general::favouriteProviders, box(ui->rbFavProvAutoSort), [this] {
        if (adminHelper)
            saveFavProviders();
    });
    addSaved(general::soundEnabled, box(ui->cbEnableSounds));
    addSaved(updater::timedUpdates, box(ui->cbAutoUpdate));
    addSaved(devices::printPaymentBarcode, box(ui->cbPrintBarCodeOnComplete));
    addSaved(kkm::fiscalMode, box(ui->cb_kkmForcePrint));
    addSaved(kkm::autoZReport, box(ui->cb_kkmAutoZReport));
    addSaved(kkm::zReportTime, [this] {
        return ui->cb_kkmAutoZReport->isChecked() ? QVariant(ui->teAutoZReport->time().toString(QStringLiteral("hh:mm")))
                                                  : QVariant();
    });
    addSaved(general::keyboardLanguages,
             [this] {
                 QStringList chosen;
                 for (int i = 0; i < ui->lwKeyboardLayouts->count(); ++i)
                     if (ui->lwKeyboardLayouts->item(i)->isSelected())
                         chosen << ui->lwKeyboardLayouts->item(i)->text();
                 return QVariant(chosen.join(QLatin1Char(',')).toUpper());
             },
             [this] {
                 if (adminHelper)
                     saveAvailableNominals();
             });
    addSaved(general::adminCombination, line(ui->leAdminCombination));
    addSaved(auth::login, line(ui->leLogin));
    addSaved(auth::password, line(ui->lePassword));
    addNumber(auth::pointId, ui->lePointId);
    addSaved(general::paySystemName, line(ui->lePaySystemName));
    addSaved(uri::paySystemLogo, line(ui->lePaySystemLogo));
    addSaved(auth::signatureType, chooserText(ui->cbSignType));
    addSaved(auth::md5Phrase, line(ui->leMD5PassPhrase));
    addSaved(auth::privateKeyPath, line(ui->leCapiPrivateKey));
    addSaved(auth::publicKeyPath, line(ui->leCapiPublicKey));
    addSaved(devices::validatorPort, chooserText(ui->cbBillValidatorPort));
    addSaved(devices::printerPort, chooserText(ui->cbPrinterPort));
    addSaved(devices::printerPortSpeed, [this] {
        return ui->cbPrinterPortSpeed->currentIndex() < 0 ? QVariant()
                                                          : QVariant(ui->cbPrinterPortSpeed->currentText().toInt());
    });
    addNumber(devices::paperWidth, ui->lePaperWidth);
    addNumber(devices::bigCharCount, ui->leBigCharCount);
    addNumber(devices::smallCharCount, ui->leSmallCharCount);
    addSaved(devices::modemPort, chooserText(ui->cbModemPort));
    addSaved(devices::watchdogPort, chooserText(ui->cbWatchdogPort));
    addSaved(devices::scannerPort, chooserText(ui->cbBarScannerPort));
    addSaved(devices::dispenserPort, chooserText(ui->cbDispenserPort));
    addSaved(devices::coinAcceptorPort, chooserText(ui->cbCoinAcceptorPort));
    addSaved(devices::barScannerUsed, box(ui->cbBarScannerAlwaysOn));
    addSaved(devices::searchDevices, box(ui->cbAutoSearch));
    addSaved(devices::probeLptPorts, box(ui->cbScanLPT));
    addSaved(devices::devicesDebugLog, [this] { return QVariant(ui->cbDebugLog->isChecked()); });
    addSaved(plugins::billValidator, chooserData(ui->cbBillvalidatorPlugin));
    addSaved(plugins::splashScreen, chooserData(ui->cbSplashScreenPlugin));
    addSaved(plugins::printer, chooserData(ui->cbPrinterPlugin));
    addSaved(plugins::modem, chooserData(ui->cbModemPlugin));
    addSaved(plugins::watchdog, chooserData(ui->cbWatchdogPlugin));
    addSaved(plugins::barScanner, chooserData(ui->cbBarScannerPlugin));
    addSaved(plugins::dispenser, chooserData(ui->cbDispenserPlugin));
    addSaved(plugins::coinAcceptor, chooserData(ui->cbCoinAcceptorPlugin));
    addSaved(modemConnection::useModem, box(ui->cbUseModem));
    addSaved(modemConnection::login, line(ui->leModemLogin));
    addSaved(modemConnection::password, line(ui->leModemPass));
    addSaved(modemConnection::phone, line(ui->lePhoneNumber));
    addSaved(modemConnection::apn, line(ui->leInitString));
    addSaved(proxy::useProxy, box(ui->cbUseProxy));
    addSaved(proxy::host, line(ui->leProxyHost));
    addNumber(proxy::port, ui->leProxyPort);
    addSaved(proxy::user, line(ui->leProxyLogin));
    addSaved(proxy::password, line(ui->leProxyPassword));
    addSaved(proxy::connectionName, line(ui->leCustomConnectionName));
    addSaved(uri::dbPath, editText(ui->cbDatabasePath));
    addSaved(uri::logPath, editText(ui->cbLogPath));
    addSaved(uri::advertPage, editText(ui->cbAdvertPath));
    addSaved(uri::secondScreenAdvert, editText(ui->cbSecondAdvertPath));
    addSaved(uri::updateDescription, line(ui->leUpdaterFileName));
    addSaved(uri::monitoringServer, line(ui->leMonitoringUrl));
    addSaved(uri::updateServer, line(ui->leUpdaterUrl), [this] { SettingsHelpers::saveEditedGateUrls(ui->lwGateUrls); });
    addSaved(general::supportPhone, line(ui->leManagerProne));
    addSaved(general::dealerOffice, line(ui->leOfficeAddress));
    addSaved(general::dealerInn, line(ui->leDealerInn));
    addSaved(general::dealerAddress, line(ui->lePointAddress));
    addSaved(general::dealerPerson, line(ui->leDealerInfo));
    addSaved(general::dispatcherInfo, line(ui->leOnScreenInfo));
    addSaved(general::dealerTpin, line(ui->leTPIN));
    addSaved(email::feedbackEmail, line(ui->leSenderEmail));
    addSaved(general::language, chooserData(ui->cbLanguages));
    m_saved.back().save = [this](const QVariant& v) { saveLanguage(v); };
}

// Checked beforehand. An empty field gives 0, unless its key held an empty
// text at the load (a key without a number by default): the field then
// showed the key as it was and gives that back.
QVariant SettingsForm::numberField(QLineEdit* field, const QString& path) const
{
    const QString t = field->text().trimmed();
    if (t.isEmpty()) {
        for (const SavedKey& k : m_saved)
            if (k.path == path && k.loaded.toString().isEmpty())
                return k.loaded;
    }
    return t.toInt(nullptr, 10);
}

void SettingsForm::saveClock()
{
    const QDateTime edited = ui->dateTimeEdit->dateTime();
    if (edited == shownDateTime)
        return;
    shownDateTime = edited;
    if (adminHelper)
        adminHelper->setSystemTime(edited);
}

void SettingsForm::saveLanguage(const QVariant& language)
{
    if (text(general::language).compare(language.toString(), Qt::CaseInsensitive) == 0)
        return;
    saveSetting(general::language, language);
    m_languageChanged = true;
}

void SettingsForm::on_pbNext_clicked()
{
    ui->pbNext->setFocus(Qt::OtherFocusReason);
    m_languageChanged = false;
    Settings* store = Settings::instance();
    for (const SavedKey& k : m_saved) {
        const QVariant v = k.value();
        if (v.isValid()) {
            const QVariant now = store->haveKey(k.path) ? store->getStorageValue(k.path) : k.defaultValue;
            if (!SettingsStore::changedElsewhere(k.loaded, k.shown, now, v)
                && !SettingsStore::untouchedStandIn(k.path, k.loaded, k.shown, v))
                k.save(v);
        }
        if (k.after)
            k.after();
    }
    // One write of the file, so that a reboot from the menu right after keeps it.
    store->save();
    if (m_languageChanged)
        emit languageChanged();
    if (adminHelper)
        adminHelper->applySettingsChanges();
    on_pbBack_clicked();
}

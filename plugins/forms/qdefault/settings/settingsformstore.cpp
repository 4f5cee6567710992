// Loading the settings into the editor and saving back what was changed.

#include "settingsform.h"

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
#include <QMessageBox>
#include <QSet>
#include <QSettings>

namespace {

using namespace Setting;

template <typename Key>
QVariant current(Key key)
{
    return Settings::instance()->getValue<Key>(key);
}

template <typename Key>
QString text(Key key)
{
    return current(key).toString();
}

// A flag is an integer, checked when not 0. A boolean that another program
// stored reads as "true" or "false", which must not turn into 0.
template <typename Key>
bool flag(Key key)
{
    const QVariant v = current(key);
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return v.toInt() != 0;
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


// QVariant's equality, the stored value on the left. The file gives booleans
// back as the texts "true" and "false", which stand for a flag's 1 and 0.
bool sameValue(const QVariant& old, const QVariant& value)
{
    if (old == value)
        return true;
    if (old.userType() != QMetaType::QString || value.userType() == QMetaType::QString)
        return false;
    const QString t = old.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return value.toInt() == 1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return value.toInt() == 0;
    return false;
}

QString withoutLast(const QString& path)
{
    return path.isEmpty() ? path : path.left(path.size() - 1);
}

QStringList entries(const QString& folder, QDir::Filters filters)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name))
        out << QDir::cleanPath(dir.absoluteFilePath(name));
    return out;
}

} // namespace

// --- loading ------------------------------------------------------------------

void SettingsForm::setSettings(QString layoutsFile)
{
    currentSkin = text(general::skin);
    fillStyles();
    ui->twGeneralAddon->setCurrentWidget(ui->tbKeyboardLang);

    ui->cbLanguages->setCurrentIndex(findByData(ui->cbLanguages, text(general::language)));
    ui->cbCurrency->setCurrentIndex(findByData(ui->cbCurrency, text(general::currencyId)));
    ui->dateTimeEdit->setDateTime(QDateTime::currentDateTime());
    shownDateTime = ui->dateTimeEdit->dateTime();
    if (flag(general::favouriteProviders))
        ui->rbFavProvAutoSort->setChecked(true);
    else
        ui->rbFavProvCustomSort->setChecked(true);
    updateFavProviders();
    m_favChanged = false;
    ui->cbEnableSounds->setChecked(flag(general::soundEnabled));
    ui->cbAutoUpdate->setChecked(flag(updater::timedUpdates));
    ui->cbPrintBarCodeOnComplete->setChecked(flag(devices::printPaymentBarcode));
    ui->cb_kkmForcePrint->setChecked(flag(kkm::fiscalMode));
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

    ui->leLogin->setText(text(auth::login));
    ui->lePassword->setText(text(auth::password));
    ui->lePointId->setText(text(auth::pointId));
    ui->lePaySystemName->setText(text(general::paySystemName));
    ui->lePaySystemLogo->setText(text(uri::paySystemLogo));
    ui->cbSignType->setCurrentIndex(ui->cbSignType->findText(text(auth::signatureType)));
    ui->leMD5PassPhrase->setText(text(auth::md5Phrase));
    ui->leCapiPrivateKey->setText(text(auth::privateKeyPath));
    ui->leCapiPublicKey->setText(text(auth::publicKeyPath));
    fillPorts();
    ui->cbPrinterPortSpeed->setCurrentIndex(-1);
    ui->cbPrinterPortSpeed->setCurrentIndex(
        ui->cbPrinterPortSpeed->findText(text(devices::printerPortSpeed), Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui->lePaperWidth->setText(text(devices::paperWidth));
    ui->leBigCharCount->setText(text(devices::bigCharCount));
    ui->leSmallCharCount->setText(text(devices::smallCharCount));
    ui->cbBarScannerAlwaysOn->setChecked(flag(devices::barScannerUsed));
    ui->cbAutoSearch->setChecked(flag(devices::searchDevices));
    ui->cbScanLPT->setChecked(flag(devices::probeLptPorts));
    ui->pbCustomPrinterSettings->setVisible(adminHelper && adminHelper->havePrinterCustomSettings());
    ui->cbDebugLog->setChecked(current(devices::devicesDebugLog).toBool());

    fillPlugins(ui->cbBillvalidatorPlugin, PluginsInterface::BillValidator, text(plugins::billValidator));
    fillPlugins(ui->cbSplashScreenPlugin, PluginsInterface::SplashScreen, text(plugins::splashScreen));
    fillPlugins(ui->cbPrinterPlugin, PluginsInterface::Printer, text(plugins::printer));
    fillPlugins(ui->cbModemPlugin, PluginsInterface::Modem, text(plugins::modem));
    fillPlugins(ui->cbWatchdogPlugin, PluginsInterface::Watchdog, text(plugins::watchdog));
    fillPlugins(ui->cbBarScannerPlugin, PluginsInterface::BarScanner, text(plugins::barScanner));
    fillPlugins(ui->cbCoinAcceptorPlugin, PluginsInterface::CoinAcceptor, text(plugins::coinAcceptor));
    fillPlugins(ui->cbDispenserPlugin, PluginsInterface::Dispenser, text(plugins::dispenser));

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
    fillPaths();
    ui->leUpdaterFileName->setText(text(uri::updateDescription));
    ui->leMonitoringUrl->setText(text(uri::monitoringServer));
    ui->leUpdaterUrl->setText(text(uri::updateServer));
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsResult);
    ui->leManagerProne->setText(text(general::supportPhone));
    ui->leOfficeAddress->setText(text(general::dealerOffice));
    ui->leDealerInn->setText(text(general::dealerInn));
    ui->lePointAddress->setText(text(general::dealerAddress));
    ui->leDealerInfo->setText(text(general::dealerPerson));
    ui->leOnScreenInfo->setText(text(general::dispatcherInfo));
    ui->leTPIN->setText(text(general::dealerTpin));
    ui->leSenderEmail->setText(text(email::feedbackEmail));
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
    ui->cbStyle->clear();
    const QString pluginPath = ApplicationPaths::getInstance()->pluginPath();
    const QString skin = currentSkin;
    int chosen = -1;
    QSet<QString> withDefaultStyles;
    const QDir resources(pluginPath + QStringLiteral("forms/resources"));
    for (const QString& file : resources.entryList({QStringLiteral("*.rcc")}, QDir::Files, QDir::Unsorted)) {
        const QStringList parts = QFileInfo(file).baseName().split(QLatin1Char('_'));
        if (parts.size() < 2)
            continue;
        if (parts.at(1) == QLatin1String("default"))
            withDefaultStyles.insert(parts.at(0).toLower());
        const bool own = parts.at(0) == QLatin1String("qdefault")
                         && (parts.size() == 2
                             || (parts.size() == 3 && parts.at(1).compare(QLatin1String("default"), Qt::CaseInsensitive) == 0));
        if (!own)
            continue;
        const QString name = QStringLiteral("default_") + parts.last();
        ui->cbStyle->addItem(name, file);
        if (name.compare(skin, Qt::CaseInsensitive) == 0 || parts.last().compare(skin, Qt::CaseInsensitive) == 0)
            chosen = ui->cbStyle->count() - 1;
    }
    const QString forms = pluginPath + QStringLiteral("forms");
    for (const QString& file : ModuleLoader::pluginFiles(forms, Settings::getPluginFileName(QStringLiteral("*")))) {
        const QString base = QFileInfo(file).baseName();
        if (withDefaultStyles.contains(base.toLower()))
            continue;
        ui->cbStyle->addItem(base, file);
        if (base == skin.toLower())
            chosen = ui->cbStyle->count() - 1;
    }
    ui->cbStyle->setCurrentIndex(chosen);
    if (chosen >= 0)
        currentSkin = ui->cbStyle->currentData().toString();
    ui->cbStyle->setEnabled(ui->cbStyle->count() >= 2);
}

void SettingsForm::fillKeyboardLayouts(const QString& file, const QString& selected)
{
    ui->lwKeyboardLayouts->clear();
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const QSettings layouts(file, QSettings::IniFormat);
        ui->lwKeyboardLayouts->addItems(layouts.childGroups());
    }
    ui->lwKeyboardLayouts->clearSelection();
    const QStringList wanted = selected.toUpper().split(QLatin1Char(','));
    for (int i = 0; i < ui->lwKeyboardLayouts->count(); ++i) {
        QListWidgetItem* item = ui->lwKeyboardLayouts->item(i);
        for (const QString& w : wanted)
            if (item->text().compare(w, Qt::CaseInsensitive) == 0)
                item->setSelected(true);
    }
}

void SettingsForm::fillPorts()
{
    QStringList ports;
    GetPorts().getPortList(ports, true);
    QHash<QString, int> index;
    for (int i = 0; i < ports.size(); ++i)
        index.insert(ports.at(i), i);
    const QList<QPair<QComboBox*, devices::key>> rows = {
        {ui->cbBillValidatorPort, devices::validatorPort}, {ui->cbPrinterPort, devices::printerPort},
        {ui->cbModemPort, devices::modemPort},             {ui->cbWatchdogPort, devices::watchdogPort},
        {ui->cbBarScannerPort, devices::scannerPort},      {ui->cbCoinAcceptorPort, devices::coinAcceptorPort},
        {ui->cbDispenserPort, devices::dispenserPort}};
    for (const auto& row : rows) {
        QComboBox* chooser = row.first;
        chooser->clear();
        chooser->addItems(ports);
        const QString port = text(row.second);
        if (port.isEmpty()) {
            chooser->setCurrentIndex(-1);
        } else if (index.contains(port)) {
            chooser->setCurrentIndex(index.value(port));
        } else {
            // A port that is absent now (unplugged, not yet enumerated) stays
            // chosen, so that a Save does not move the device elsewhere.
            chooser->addItem(port);
            chooser->setCurrentIndex(chooser->count() - 1);
        }
    }
}

void SettingsForm::fillPlugins(QComboBox* chooser, int type, const QString& selected)
{
    QFont emphasised = chooser->font();
    emphasised.setItalic(true);
    emphasised.setWeight(QFont::Bold);
    chooser->clear();
    int match = -1;
    int flagged = -1;
    const QList<PluginChoice> choices =
        adminHelper ? adminHelper->getPluginsByType(PluginsInterface::_PluginType(type)) : QList<PluginChoice>();
    for (const PluginChoice& c : choices) {
        chooser->addItem(c.name, c.path);
        const int row = chooser->count() - 1;
        if (c.path.compare(selected, Qt::CaseInsensitive) == 0)
            match = row;
        if (c.preferred) {
            chooser->setItemData(row, emphasised, Qt::FontRole);
            flagged = row;
        }
    }
    if (flagged >= 0) {
        chooser->setCurrentIndex(match >= 0 ? match : flagged);
    } else {
        chooser->insertItem(0, QString(), QString());
        chooser->setCurrentIndex(match >= 0 ? match + 1 : 0);
    }
}

void SettingsForm::fillPaths()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QStringList folders = entries(paths->sharedPath(), QDir::Dirs);
    ui->cbDatabasePath->clear();
    ui->cbDatabasePath->addItems(folders);
    ui->cbDatabasePath->setEditText(withoutLast(paths->dbPath()));
    ui->cbLogPath->clear();
    ui->cbLogPath->addItems(folders);
    ui->cbLogPath->setEditText(withoutLast(paths->logsPath()));
    const QStringList adverts = entries(paths->advertPath(), QDir::Files);
    ui->cbAdvertPath->clear();
    ui->cbAdvertPath->addItems(adverts);
    ui->cbAdvertPath->setEditText(text(uri::advertPage));
    ui->cbSecondAdvertPath->clear();
    ui->cbSecondAdvertPath->addItems(adverts);
    ui->cbSecondAdvertPath->setEditText(text(uri::secondScreenAdvert));
}

// --- saving -------------------------------------------------------------------

template <typename Key>
void SettingsForm::saveSetting(const Key& key, const QVariant& value)
{
    Settings* store = Settings::instance();
    const QString path = Settings::keyPath<Key>(key);
    const QVariant old = store->haveKey(path) ? store->getStorageValue(path) : Settings::getDefaultValue<Key>(key);
    if (sameValue(old, value))
        return;
    Settings::instance()->setStorageValue(Settings::keyPath<Key>(key), value);
    const AbstractAdminHelper::SettingsChangeAction action = getActionForSetting<Key>(key, value);
    if (adminHelper)
        adminHelper->setSettingsChangeAction(action, true);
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
    addSaved(uri::updateServer, line(ui->leUpdaterUrl), [this] { saveGateUrls(false); });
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

// A number field must hold a whole number or nothing; the first that does not
// is shown with a message and nothing is written.
bool SettingsForm::numberFieldsValid()
{
    const struct
    {
        QLineEdit* field;
        QLabel* caption;
        QWidget* page;
        QWidget* devicePage;
    } fields[] = {{ui->lePointId, ui->label_3, ui->tbAuth, nullptr},
                  {ui->lePaperWidth, ui->label_55, ui->tbDevices, ui->tabPrinter},
                  {ui->leBigCharCount, ui->label_65, ui->tbDevices, ui->tabPrinter},
                  {ui->leSmallCharCount, ui->label_66, ui->tbDevices, ui->tabPrinter},
                  {ui->leProxyPort, ui->label_50, ui->tbConnection, nullptr}};
    for (const auto& f : fields) {
        const QString t = f.field->text().trimmed();
        bool ok = true;
        if (!t.isEmpty())
            t.toInt(&ok, 10);
        if (ok)
            continue;
        ui->tbSettings->setCurrentWidget(f.page);
        if (f.devicePage)
            ui->twDevices->setCurrentWidget(f.devicePage);
        f.field->setFocus(Qt::OtherFocusReason);
        f.field->selectAll();
        QMessageBox::warning(this, tr("Settings are not saved"),
                             tr("\"%1\" must be a whole number.").arg(f.caption->text()));
        return false;
    }
    return true;
}

void SettingsForm::on_pbNext_clicked()
{
    ui->pbNext->setFocus(Qt::OtherFocusReason);
    if (!numberFieldsValid())
        return;
    m_languageChanged = false;
    Settings* store = Settings::instance();
    for (const SavedKey& k : m_saved) {
        const QVariant v = k.value();
        if (v.isValid()) {
            const QVariant now = store->haveKey(k.path) ? store->getStorageValue(k.path) : k.defaultValue;
            const bool untouched = k.shown.isValid() && v == k.shown;
            if (!(untouched && !(now == k.loaded)))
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

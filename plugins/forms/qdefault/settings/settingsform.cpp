#include "settingsform.h"
#include "collectorspage.h"
#include "keyboard.h"
#include "settingshelpers.h"
#include "settingspages.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_SettingsForm15.h"
#else
#include "ui_SettingsForm17.h"
#endif

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentattribute.h>
#include <common/settings.h>
#include <gatecore/gatewayconstants.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMovie>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>

SettingsForm::SettingsForm(QWidget* parent)
    : AbstractSettingsForm(parent), ui(new QDEFAULT_FORM(SettingsForm)), m_keyboard(nullptr), m_wait(nullptr),
      m_favChanged(false), m_selectedCassette(0)
{
    ui->setupUi(this);
    m_collectorsPage.reset(new CollectorsPage({ui->lwCollectors, ui->fInputCollector, ui->bAddCollector,
                                               ui->bEditCollector, ui->bRemoveCollector, ui->leCollectorName,
                                               ui->leCollectorPhone, ui->leCollectorPassword, ui->cbCollectorIsAdmin,
                                               ui->bCollectorShowPwd}));
    connect(ui->bCheckConnection, &QPushButton::clicked, this, &SettingsForm::onCheckConnectionPressed);
    connect(ui->lwCollectors, &QListWidget::currentRowChanged, this, &SettingsForm::selectCollector);
    connect(ui->bOpenPaySystemLogo, &QToolButton::clicked, this, &SettingsForm::selectPaySystemLogo);
    connect(ui->bOpenPrivateKey, &QToolButton::clicked, this, &SettingsForm::selectPrivateKey);
    connect(ui->bOpenPublicKey, &QToolButton::clicked, this, &SettingsForm::selectPublicKey);

    m_keyboard = new Keyboard(Keyboard::TextSmall);
    ui->fKeyboard->setFixedSize(m_keyboard->size());
    ui->fKeyboard->layout()->addWidget(m_keyboard);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &SettingsForm::onKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &SettingsForm::onActionButtonClicked);

    fillLangugeList();
    fillCurrencyList();
    ui->lDispNoteState->clear();

    connect(ui->bPurge, &QPushButton::clicked, this, &SettingsForm::onPurge);
    connect(ui->bTestDispense, &QPushButton::clicked, this, &SettingsForm::onTestDispense);
    connect(ui->bDispenseBanknote, &QPushButton::clicked, this, &SettingsForm::onDispenseBanknote);
    connect(ui->bDispenseFromCassette, &QPushButton::clicked, this, &SettingsForm::onDispenseBanknote);
    connect(ui->bSetNominal, &QPushButton::clicked, this, &SettingsForm::onSetCassetteNominal);
    connect(ui->rbFavProvAutoSort, &QRadioButton::toggled, this, &SettingsForm::updateFavProviders);
    connect(ui->cb_kkmAutoZReport, &QCheckBox::toggled, this, &SettingsForm::showAutoZReportFrame);
    connect(ui->pbBillEnable, &QPushButton::clicked, this, &SettingsForm::enableBill);
    connect(ui->pbBillDisable, &QPushButton::clicked, this, &SettingsForm::disableBill);
    connect(ui->pbBigCharDefault, &QPushButton::clicked, this, &SettingsForm::onDefaultBigCharCountClicked);
    connect(ui->pbSmallCharDefault, &QPushButton::clicked, this, &SettingsForm::onDefaultSmallCharCountClicked);
    connect(ui->pbCustomPrinterSettings, &QPushButton::clicked, this, &SettingsForm::onCustomPrinterSettingsClicked);
    buildSavedKeys();
}

SettingsForm::~SettingsForm()
{
    delete ui;
}

QString SettingsForm::defaultGateUrl()
{
    return SettingsHelpers::defaultGateUrl();
}

void SettingsForm::setAdminHelper(AbstractAdminHelper* helper)
{
    AbstractSettingsForm::setAdminHelper(helper);
    if (helper)
        SettingsHelpers::enableDeviceTabs(helper, ui->tabTestBillValidator, ui->pbBillEnable, ui->pbBillDisable,
                                          ui->tabDispenser);
}

void SettingsForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void SettingsForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

// --- controls that act at once ----------------------------------------------

void SettingsForm::onKeyClicked(QString text)
{
    SettingsHelpers::postKeyToFocus(Qt::Key_Space, text);
}

void SettingsForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    SettingsHelpers::postKeyboardAction(m_keyboard, type);
}

void SettingsForm::updateTime(QDateTime now)
{
    ui->lCurrentTime->setText(tr("Current date:") + now.toString(QStringLiteral("<br/>dd.MM.yyyy<br/>hh:mm:ss")));
    ui->lkkmCurrentTime->setText(tr("Time: Terminal - ") + now.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ')
                                 + tr("Printer - ")
                                 + now.addSecs(-printerClockOffset).toString(QStringLiteral("hh:mm:ss")));
}

void SettingsForm::updateTranslation()
{
    // Only captions and items change: every value, selection and result stays,
    // so that a Save after a language change writes what the user sees.
    const QVariant language = ui->cbLanguages->currentData();
    const QVariant currency = ui->cbCurrency->currentData();
    const int speed = ui->cbPrinterPortSpeed->currentIndex();
    ui->retranslateUi(this);
    ui->cbPrinterPortSpeed->setCurrentIndex(speed);
    m_keyboard->updateTranslation();
    fillLangugeList();
    fillCurrencyList();
    ui->cbLanguages->setCurrentIndex(ui->cbLanguages->findData(language));
    ui->cbCurrency->setCurrentIndex(ui->cbCurrency->findData(currency));
    m_collectorsPage->retextRows();
}

void SettingsForm::fillLangugeList()
{
    SettingsHelpers::fillLanguages(ui->cbLanguages);
}

void SettingsForm::fillCurrencyList()
{
    SettingsHelpers::fillCurrencies(ui->cbCurrency);
}

void SettingsForm::showAutoZReportFrame(bool show)
{
    ui->fkkmAutoZReport->setVisible(show);
    if (show) {
        ui->teAutoZReport->setFocus(Qt::OtherFocusReason);
        ui->teAutoZReport->setSelectedSection(QDateTimeEdit::HourSection);
    }
}

void SettingsForm::loadAvailableNominals()
{
    SettingsPages::fillNominals(ui->wAvailableNominals, adminHelper->getAvalaibleNominals(), false);
}

void SettingsForm::saveAvailableNominals()
{
    adminHelper->setAvalaibleNominals(SettingsPages::nominalsOf(ui->wAvailableNominals));
}

void SettingsForm::selectPaySystemLogo()
{
    SettingsHelpers::chooseFile(this, tr("Select payment system logo"), tr("Images (*.png *.jpg *.bmp)"),
                                ui->lePaySystemLogo, ApplicationPaths::getInstance()->logosPath(), ui->lePaySystemLogo);
}

void SettingsForm::selectPrivateKey()
{
    SettingsHelpers::chooseFile(this, tr("Select private key file"), tr("Private key (*private.key)"),
                                ui->leCapiPrivateKey, SettingsHelpers::keysFolder(), ui->leCapiPrivateKey);
}

void SettingsForm::selectPublicKey()
{
    // Starts beside the private key: the two files are made together.
    SettingsHelpers::chooseFile(this, tr("Select public key file"), tr("Public key (*public.key)"),
                                ui->leCapiPrivateKey, SettingsHelpers::keysFolder(), ui->leCapiPublicKey);
}

void SettingsForm::onCheckConnectionPressed()
{
    SettingsHelpers::startConnectionCheck(m_wait, this, ui->lCheckConnectionResult, ui->bCheckConnection,
                                          adminHelper);
}

void SettingsForm::setResultCheckConnection(bool, QString text)
{
    SettingsHelpers::showConnectionResult(m_wait, ui->lCheckConnectionResult, ui->bCheckConnection, text);
}

void SettingsForm::onDefaultBigCharCountClicked()
{
    if (adminHelper)
        ui->leBigCharCount->setText(QString::number(adminHelper->defaultBigCharCount()));
}

void SettingsForm::onDefaultSmallCharCountClicked()
{
    if (adminHelper)
        ui->leSmallCharCount->setText(QString::number(adminHelper->defaultSmallCharCount()));
}

void SettingsForm::onCustomPrinterSettingsClicked()
{
    if (adminHelper)
        adminHelper->showPrinterCustomSettings();
}

void SettingsForm::on_pbBack_clicked()
{
    testAndDisableBill();
    if (adminHelper)
        adminHelper->stopCheckConnection();
    for (ICassette* c : m_cassettes)
        if (c && c->object())
            c->object()->disconnect(this);
    emit backClicked();
}

// --- collectors ---------------------------------------------------------------

void SettingsForm::setCollectorList(QList<Collector> collectors)
{
    m_collectorsPage->setList(collectors);
}

void SettingsForm::selectCollector(int row)
{
    m_collectorsPage->select(row);
}

void SettingsForm::on_bAddCollector_clicked()
{
    m_collectorsPage->startAdding();
}

void SettingsForm::on_bEditCollector_clicked()
{
    m_collectorsPage->startEditing();
}

void SettingsForm::on_bCollectorShowPwd_clicked()
{
    m_collectorsPage->showPassword();
}

void SettingsForm::on_bCollectorApplyChange_clicked()
{
    m_collectorsPage->apply(adminHelper, this);
}

void SettingsForm::on_bCollectorCancelChange_clicked()
{
    m_collectorsPage->cancel();
}

void SettingsForm::on_bRemoveCollector_clicked()
{
    m_collectorsPage->remove(adminHelper);
}

// --- gateway addresses and favourites -----------------------------------------

void SettingsForm::loadGateUrls()
{
    ui->lGateUrls->setText(SettingsHelpers::loadGateUrls(ui->lwGateUrls));
}

void SettingsForm::saveGateUrls()
{
    SettingsHelpers::saveGateUrls(ui->lwGateUrls);
}

void SettingsForm::on_bGateUrlsEdit_clicked()
{
    ui->lwGateUrls->clear();
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsEdit);
}

void SettingsForm::on_bGateUrlsApply_clicked()
{
    saveGateUrls();
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsResult);
}

void SettingsForm::on_bGateUrlAdd_clicked()
{
    SettingsHelpers::addGateUrl(ui->leGateUrl, ui->lwGateUrls);
}

void SettingsForm::on_bGateUrlDel_clicked()
{
    SettingsHelpers::deleteCurrentRow(ui->lwGateUrls);
}

void SettingsForm::on_bGateUrlUp_clicked()
{
    SettingsPages::moveCurrent(ui->lwGateUrls, -1);
}

void SettingsForm::on_bGateUrlDown_clicked()
{
    SettingsPages::moveCurrent(ui->lwGateUrls, 1);
}

void SettingsForm::updateFavProviders()
{
    if (adminHelper)
        SettingsPages::fillFavourites(ui->lwFavProviders,
                                      adminHelper->getFavoriteProviders(ui->rbFavProvAutoSort->isChecked()));
}

void SettingsForm::saveFavProviders()
{
    if (adminHelper && ui->rbFavProvCustomSort->isChecked() && m_favChanged)
        adminHelper->setFavoriteProviders(SettingsPages::favouriteIds(ui->lwFavProviders));
}

void SettingsForm::on_bFavPrvUp_clicked()
{
    if (SettingsPages::moveCurrent(ui->lwFavProviders, -1))
        m_favChanged = true;
}

void SettingsForm::on_bFavPrvDown_clicked()
{
    if (SettingsPages::moveCurrent(ui->lwFavProviders, 1))
        m_favChanged = true;
}

// --- device tests -------------------------------------------------------------

void SettingsForm::fillDispenserPage()
{
    SettingsPages::loadDispenserPage({ui->tabDispenser, ui->dispenserActions, ui->pageDispenser,
                                                    ui->pageRecycler, ui->cbCassetteNominals,
                                                    ui->gbDispenserCassettes, ui->lDispNoteState},
                                     adminHelper, this, &m_cassettes);
}

void SettingsForm::onCassetteChanged()
{
    ui->lDispNoteState->setText(SettingsPages::cassetteStateText(m_cassettes));
}

void SettingsForm::onDispCassetteChanged(bool checked)
{
    if (checked)
        SettingsPages::selectCassette(sender(), m_cassettes, ui->cbCassetteNominals, &m_selectedCassette);
}

void SettingsForm::onPurge()
{
    SettingsPages::purge(ui->fDispenser, adminHelper);
}

void SettingsForm::onTestDispense()
{
    SettingsPages::testDispense(ui->fDispenser, adminHelper, m_selectedCassette);
}

void SettingsForm::onDispenseBanknote()
{
    disableBill();
    SettingsPages::dispenseNote(ui->fDispenser, adminHelper, m_selectedCassette);
}

void SettingsForm::onSetCassetteNominal()
{
    disableBill();
    if (adminHelper)
        adminHelper->setRecyclerCassetteNominal(m_selectedCassette, ui->cbCassetteNominals->currentText().toDouble());
}

void SettingsForm::enableBill()
{
    SettingsPages::startBillTest(ui->pbBillEnable, ui->pbBillDisable, adminHelper, this);
}

void SettingsForm::disableBill()
{
    SettingsPages::stopBillTest(ui->pbBillEnable, ui->pbBillDisable, adminHelper, this);
}

void SettingsForm::testAndDisableBill()
{
    if (!ui->pbBillDisable->isEnabled())
        return;
    disableBill();
    ui->teBillLog->clear();
}

void SettingsForm::billLog(QString text)
{
    SettingsPages::appendBillLog(ui->teBillLog, text);
}

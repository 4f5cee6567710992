#include "settingsform.h"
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
      m_editRow(-1), m_favChanged(false), m_selectedCassette(0)
{
    ui->setupUi(this);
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
    if (!helper)
        return;
    if (helper->isMoneyAcceptorValid()) {
        ui->tabTestBillValidator->setEnabled(true);
        ui->pbBillEnable->setEnabled(true);
        ui->pbBillDisable->setEnabled(false);
    } else {
        ui->tabTestBillValidator->setEnabled(false);
    }
    ui->tabDispenser->setEnabled(helper->isDispenserValid() && helper->dispenserCassetteCount() > 0);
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

void SettingsForm::postKey(int key, const QString& text)
{
    SettingsHelpers::postKeyToFocus(key, text);
}

void SettingsForm::releaseShift()
{
    if (m_keyboard->isShift())
        m_keyboard->setShift(false);
}

void SettingsForm::onKeyClicked(QString text)
{
    postKey(Qt::Key_Space, text);
}

void SettingsForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type == AbstractKeyboard::Backspace) {
        releaseShift();
        postKey(Qt::Key_Backspace, QString());
    } else if (type == AbstractKeyboard::Tab) {
        releaseShift();
        onKeyClicked(QStringLiteral("\t"));
    }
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
    for (int row = 0; row < ui->lwCollectors->count(); ++row) {
        QListWidgetItem* item = ui->lwCollectors->item(row);
        item->setText(collectorText(collectorById(item->data(Qt::UserRole).toInt())));
    }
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

QString SettingsForm::chooseFile(const QString& title, const QString& filter, const QString& startPath,
                                 const QString& fallbackFolder)
{
    const QString folder = startPath.isEmpty() ? fallbackFolder : QFileInfo(startPath).absolutePath();
    return QFileDialog::getOpenFileName(this, title, folder, filter);
}

void SettingsForm::selectPaySystemLogo()
{
    const QString file = chooseFile(tr("Select payment system logo"), tr("Images (*.png *.jpg *.bmp)"),
                                    ui->lePaySystemLogo->text(), ApplicationPaths::getInstance()->logosPath());
    if (!file.isEmpty())
        ui->lePaySystemLogo->setText(file);
}

void SettingsForm::selectPrivateKey()
{
    const QString keys = QDir(ApplicationPaths::getInstance()->sharedPath()).filePath(QStringLiteral("keys"));
    const QString file =
        chooseFile(tr("Select private key file"), tr("Private key (*private.key)"), ui->leCapiPrivateKey->text(), keys);
    if (!file.isEmpty())
        ui->leCapiPrivateKey->setText(file);
}

void SettingsForm::selectPublicKey()
{
    // Starts beside the private key: the two files are made together.
    const QString keys = QDir(ApplicationPaths::getInstance()->sharedPath()).filePath(QStringLiteral("keys"));
    const QString file =
        chooseFile(tr("Select public key file"), tr("Public key (*public.key)"), ui->leCapiPrivateKey->text(), keys);
    if (!file.isEmpty())
        ui->leCapiPublicKey->setText(file);
}

void SettingsForm::onCheckConnectionPressed()
{
    if (!m_wait)
        m_wait = new QMovie(this);
    m_wait->setFileName(QStringLiteral(":/wait.gif"));
    if (m_wait->isValid()) {
        ui->lCheckConnectionResult->setMovie(m_wait);
        m_wait->start();
    } else {
        ui->lCheckConnectionResult->setText(tr("Checking..."));
    }
    ui->bCheckConnection->setEnabled(false);
    if (adminHelper)
        adminHelper->checkConnection();
}

void SettingsForm::setResultCheckConnection(bool, QString text)
{
    if (m_wait)
        m_wait->stop();
    ui->lCheckConnectionResult->setText(text);
    ui->bCheckConnection->setEnabled(true);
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

Collector SettingsForm::collectorById(int id) const
{
    for (const Collector& c : m_collectors)
        if (c.id == id)
            return c;
    return Collector();
}

QString SettingsForm::collectorText(const Collector& c) const
{
    return (c.isAdmin ? QStringLiteral("(A) ") : QStringLiteral("(E) ")) + c.name;
}

void SettingsForm::setCollectorButtons(bool enabled)
{
    for (QPushButton* b : {ui->bAddCollector, ui->bEditCollector, ui->bRemoveCollector})
        b->setEnabled(enabled);
}

void SettingsForm::setCollectorList(QList<Collector> collectors)
{
    m_collectors = collectors;
    ui->lwCollectors->clear();
    auto add = [this](const Collector& c) {
        auto* item = new QListWidgetItem(collectorText(c));
        item->setData(Qt::UserRole, c.id);
        ui->lwCollectors->addItem(item);
    };
    add(collectorById(Collector::DefaultAdminId));
    add(collectorById(Collector::DefaultCollectorId));
    for (const Collector& c : m_collectors)
        if (c.id != Collector::DefaultAdminId && c.id != Collector::DefaultCollectorId)
            add(c);
    ui->lwCollectors->setCurrentRow(0);
    ui->fInputCollector->hide();
    setCollectorButtons(true);
}

void SettingsForm::selectCollector(int row)
{
    if (ui->fInputCollector->isHidden())
        ui->bRemoveCollector->setEnabled(row > 1);
}

void SettingsForm::openCollectorEditor()
{
    setCollectorButtons(false);
    ui->fInputCollector->show();
    ui->bCollectorShowPwd->setChecked(false);
    ui->leCollectorPassword->setEchoMode(QLineEdit::Password);
    ui->cbCollectorIsAdmin->setFocus();
}

void SettingsForm::on_bAddCollector_clicked()
{
    m_editRow = -1;
    ui->leCollectorName->clear();
    ui->leCollectorPhone->clear();
    ui->leCollectorPassword->clear();
    ui->cbCollectorIsAdmin->setChecked(false);
    openCollectorEditor();
}

void SettingsForm::on_bEditCollector_clicked()
{
    m_editRow = ui->lwCollectors->currentRow();
    QListWidgetItem* item = ui->lwCollectors->currentItem();
    const Collector c = collectorById(item ? item->data(Qt::UserRole).toInt() : int(Collector::NoCollectorId));
    ui->leCollectorName->setText(c.name);
    ui->leCollectorPhone->setText(c.phone);
    ui->leCollectorPassword->setText(c.password);
    ui->cbCollectorIsAdmin->setChecked(c.isAdmin);
    openCollectorEditor();
}

void SettingsForm::on_bCollectorShowPwd_clicked()
{
    ui->leCollectorPassword->setEchoMode(ui->bCollectorShowPwd->isChecked() ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
}

void SettingsForm::on_bCollectorApplyChange_clicked()
{
    Collector c;
    QListWidgetItem* edited = m_editRow >= 0 ? ui->lwCollectors->item(m_editRow) : nullptr;
    if (edited)
        c = collectorById(edited->data(Qt::UserRole).toInt());
    c.isAdmin = ui->cbCollectorIsAdmin->isChecked();
    c.name = ui->leCollectorName->text();
    c.phone = ui->leCollectorPhone->text();
    c.password = ui->leCollectorPassword->text();

    // The list shows only what the store kept: a refused record stays in the
    // editor with its texts for another try.
    if (m_editRow < 0) {
        if (!adminHelper || !adminHelper->addCollector(c)) {
            QMessageBox::warning(this, tr("Add inspector"), tr("The inspector was not saved."));
            return;
        }
        m_collectors << c;
        auto* item = new QListWidgetItem(collectorText(c));
        item->setData(Qt::UserRole, c.id);
        ui->lwCollectors->addItem(item);
    } else {
        if (!adminHelper || !adminHelper->editCollector(c)) {
            QMessageBox::warning(this, tr("Edit inspector"), tr("The inspector was not saved."));
            return;
        }
        for (Collector& stored : m_collectors) {
            if (stored.id == c.id) {
                stored.name = c.name;
                stored.password = c.password;
                stored.phone = c.phone;
                stored.isAdmin = c.isAdmin;
                break;
            }
        }
        if (edited)
            edited->setText(collectorText(c));
    }
    on_bCollectorCancelChange_clicked();
}

void SettingsForm::on_bCollectorCancelChange_clicked()
{
    setCollectorButtons(true);
    ui->fInputCollector->hide();
    ui->lwCollectors->setFocus();
}

void SettingsForm::on_bRemoveCollector_clicked()
{
    QListWidgetItem* item = ui->lwCollectors->currentItem();
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    if (id == Collector::DefaultAdminId || id == Collector::DefaultCollectorId)
        return;
    const QString question =
        tr("Are you sure you want to delete") + QStringLiteral(" \"") + item->text() + QStringLiteral("\"?");
    if (QMessageBox::question(nullptr, tr("Delete inspector"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    for (int i = 0; i < m_collectors.size(); ++i) {
        if (m_collectors.at(i).id == id) {
            m_collectors.removeAt(i);
            break;
        }
    }
    delete ui->lwCollectors->takeItem(ui->lwCollectors->currentRow());
    ui->lwCollectors->setCurrentRow(0);
    if (adminHelper)
        adminHelper->removeCollector(id);
}

// --- gateway addresses and favourites -----------------------------------------

void SettingsForm::loadGateUrls()
{
    ui->lGateUrls->setText(SettingsHelpers::loadGateUrls(ui->lwGateUrls));
}

void SettingsForm::saveGateUrls(bool writeFile)
{
    SettingsHelpers::saveGateUrls(ui->lwGateUrls, writeFile);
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
    if (ui->leGateUrl->text().isEmpty())
        return;
    ui->lwGateUrls->addItem(ui->leGateUrl->text());
    ui->leGateUrl->clear();
}

void SettingsForm::on_bGateUrlDel_clicked()
{
    if (ui->lwGateUrls->count() == 0 || ui->lwGateUrls->currentRow() < 0)
        return;
    delete ui->lwGateUrls->takeItem(ui->lwGateUrls->currentRow());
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

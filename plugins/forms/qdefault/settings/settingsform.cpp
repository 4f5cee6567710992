#include "settingsform.h"
#include "collectorspage.h"
#include "keyboard.h"
#include "settingshelpers.h"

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

namespace {

const char* const cassetteNumber = "cassetteNumber";

QString nominalText(double value)
{
    return QString::number(value, 'g', 6);
}

// Empties a layout, deleting the widgets it held.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}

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
    auto* grid = qobject_cast<QGridLayout*>(ui->wAvailableNominals->layout());
    if (grid)
        clearLayout(grid);
    else
        grid = new QGridLayout(ui->wAvailableNominals);
    const QList<QPair<QString, bool>> nominals = adminHelper->getAvalaibleNominals();
    const int half = nominals.size() / 2;
    for (int i = 0; i < nominals.size(); ++i) {
        auto* box = new QCheckBox(nominals.at(i).first, ui->wAvailableNominals);
        box->setChecked(nominals.at(i).second);
        if (i <= half)
            grid->addWidget(box, i, 0);
        else
            grid->addWidget(box, i - half - 1, 1);
    }
}

void SettingsForm::saveAvailableNominals()
{
    QList<QPair<QString, bool>> nominals;
    for (QCheckBox* box : ui->wAvailableNominals->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly))
        nominals << qMakePair(box->text(), box->isChecked());
    adminHelper->setAvalaibleNominals(nominals);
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
    SettingsHelpers::moveCurrentRow(ui->lwGateUrls, -1);
}

void SettingsForm::on_bGateUrlDown_clicked()
{
    SettingsHelpers::moveCurrentRow(ui->lwGateUrls, 1);
}

void SettingsForm::updateFavProviders()
{
    if (!adminHelper)
        return;
    const PaymentAttributeList providers = adminHelper->getFavoriteProviders(ui->rbFavProvAutoSort->isChecked());
    ui->lwFavProviders->clear();
    for (const PaymentAttribute& p : providers) {
        auto* item = new QListWidgetItem(p.value());
        item->setData(Qt::UserRole, p.name());
        ui->lwFavProviders->addItem(item);
    }
}

void SettingsForm::saveFavProviders()
{
    if (!adminHelper || !ui->rbFavProvCustomSort->isChecked() || !m_favChanged)
        return;
    PaymentAttributeList ids;
    for (int i = 0; i < ui->lwFavProviders->count(); ++i)
        ids << PaymentAttribute(ui->lwFavProviders->item(i)->data(Qt::UserRole).toString(), QString());
    adminHelper->setFavoriteProviders(ids);
}

void SettingsForm::on_bFavPrvUp_clicked()
{
    if (SettingsHelpers::moveCurrentRow(ui->lwFavProviders, -1))
        m_favChanged = true;
}

void SettingsForm::on_bFavPrvDown_clicked()
{
    if (SettingsHelpers::moveCurrentRow(ui->lwFavProviders, 1))
        m_favChanged = true;
}

// --- device tests -------------------------------------------------------------

void SettingsForm::fillDispenserPage()
{
    m_cassettes = adminHelper->getDispenserCassettes();
    ui->dispenserActions->setCurrentWidget(ui->pageDispenser);
    if (!adminHelper->isDispenserValid() || m_cassettes.isEmpty()) {
        ui->tabDispenser->setEnabled(false);
        return;
    }
    ui->tabDispenser->setEnabled(true);
    QList<double> notes, coins;
    adminHelper->getAcceptedNominals(notes, coins);
    ui->cbCassetteNominals->clear();
    for (double value : notes)
        ui->cbCassetteNominals->addItem(nominalText(value));
    if (adminHelper->hasRecycler())
        ui->dispenserActions->setCurrentWidget(ui->pageRecycler);

    clearLayout(ui->gbDispenserCassettes->layout());
    bool anyChecked = false;
    for (int i = 0; i < m_cassettes.size(); ++i) {
        ICassette* c = m_cassettes.at(i);
        connect(c->object(), SIGNAL(changed()), this, SLOT(onCassetteChanged()));
        if (c->type() == 1)
            continue;
        auto* button = new QRadioButton(c->title(), ui->gbDispenserCassettes);
        button->setProperty(cassetteNumber, c->number());
        connect(button, &QRadioButton::toggled, this, &SettingsForm::onDispCassetteChanged);
        ui->gbDispenserCassettes->layout()->addWidget(button);
        // The first button, even behind a reject box: a test never runs on
        // a cassette nobody chose.
        if (!anyChecked) {
            button->setChecked(true);
            anyChecked = true;
        }
    }
    onCassetteChanged();
}

void SettingsForm::onCassetteChanged()
{
    QString text;
    for (ICassette* c : m_cassettes) {
        text += c->title() + QStringLiteral(":\n");
        for (const BanknoteCount& count : c->banknotes()) {
            const Banknote note = count.banknote();
            const QString name = note.currency() != 0
                                     ? CurrencyUtility::getCurrencyString(note.value(), 2, note.currency(), false)
                                     : note.name();
            text += name + QStringLiteral(":  ") + QString::number(count.count()) + QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    ui->lDispNoteState->setText(text);
}

void SettingsForm::onDispCassetteChanged(bool checked)
{
    if (!checked || !sender())
        return;
    bool ok = false;
    const int number = sender()->property(cassetteNumber).toInt(&ok);
    if (!ok)
        return;
    m_selectedCassette = number;
    if (ui->cbCassetteNominals->count() == 0)
        return;
    for (ICassette* c : m_cassettes) {
        if (c->number() != number)
            continue;
        const QList<Banknote> kinds = c->banknoteTypes();
        const int found = kinds.isEmpty()
                              ? 0
                              : ui->cbCassetteNominals->findText(nominalText(kinds.first().value()), Qt::MatchExactly
                                                                                                        | Qt::MatchCaseSensitive);
        ui->cbCassetteNominals->setCurrentIndex(found < 0 ? 0 : found);
        return;
    }
}

void SettingsForm::onPurge()
{
    ui->fDispenser->setEnabled(false);
    QCoreApplication::processEvents();
    if (adminHelper)
        adminHelper->dispenserPurge();
    ui->fDispenser->setEnabled(true);
}

void SettingsForm::onTestDispense()
{
    ui->fDispenser->setEnabled(false);
    QCoreApplication::processEvents();
    if (adminHelper)
        adminHelper->dispenserTestDispense(m_selectedCassette);
    ui->fDispenser->setEnabled(true);
}

void SettingsForm::onDispenseBanknote()
{
    disableBill();
    ui->fDispenser->setEnabled(false);
    QCoreApplication::processEvents();
    if (adminHelper)
        adminHelper->dispenserDispenseBanknote(m_selectedCassette);
    ui->fDispenser->setEnabled(true);
}

void SettingsForm::onSetCassetteNominal()
{
    disableBill();
    if (adminHelper)
        adminHelper->setRecyclerCassetteNominal(m_selectedCassette, ui->cbCassetteNominals->currentText().toDouble());
}

void SettingsForm::enableBill()
{
    ui->pbBillEnable->setEnabled(false);
    ui->pbBillDisable->setEnabled(true);
    if (!adminHelper)
        return;
    connect(adminHelper, &AbstractAdminHelper::billLog, this, &SettingsForm::billLog, Qt::UniqueConnection);
    adminHelper->billEnable();
}

void SettingsForm::disableBill()
{
    ui->pbBillEnable->setEnabled(true);
    ui->pbBillDisable->setEnabled(false);
    if (!adminHelper)
        return;
    disconnect(adminHelper, &AbstractAdminHelper::billLog, this, &SettingsForm::billLog);
    adminHelper->billDisable();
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
    QTextCursor cursor = ui->teBillLog->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("%1 - %2\n").arg(QTime::currentTime().toString(Qt::TextDate), text));
    ui->teBillLog->verticalScrollBar()->setValue(ui->teBillLog->verticalScrollBar()->maximum());
}

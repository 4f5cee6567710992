#include "settingsform.h"

#include "keyboard.h"
#include "settingshelpers.h"
#include "settingspages.h"
#include "ui_SettingsForm.h"

#include <common/applicationpaths.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMovie>
#include <QVBoxLayout>

namespace {

// Every message box of the service screens wears the skin's colours.
const char MessageBoxSheet[] =
    "QMessageBox { font-family: \"Roboto\"; background-color: #E8291A; border: 2px solid white; }\n"
    "QMessageBox QLabel { font-size: 18px; color: white; }\n"
    "QMessageBox QAbstractButton { min-height: 50px; min-width: 100px; background-color: #E8291A; color: white; "
    "font-size: 14px; border: 1px solid white; border-radius: 5px; }\n"
    "QMessageBox QAbstractButton:pressed { background-color: black; color: white; }\n";

}

SettingsForm::SettingsForm(QWidget* parent)
    : AbstractSettingsForm(parent), ui(new Ui::SettingsForm), m_keyboard(nullptr), checkMovie(nullptr),
      editedCollectorRow(-1)
{
    ui->setupUi(this);
    connect(ui->bCheckConnection, &QPushButton::clicked, this, &SettingsForm::onCheckConnectionPressed);
    connect(ui->lwCollectors, &QListWidget::currentRowChanged, this, &SettingsForm::selectCollector);
    connect(ui->bOpenPaySystemLogo, &QToolButton::clicked, this, &SettingsForm::selectPaySystemLogo);
    connect(ui->bOpenPrivateKey, &QToolButton::clicked, this, &SettingsForm::selectPrivateKey);
    connect(ui->bOpenPublicKey, &QToolButton::clicked, this, &SettingsForm::selectPublicKey);
    fillLangugeList();
    fillCurrencyList();
    ui->lDispNoteState->clear();
    connectPageActions();
    connect(ui->cb_kkmAutoZReport, &QCheckBox::toggled, this, &SettingsForm::showAutoZReportFrame);
    // The two buttons beside the Z-report time step its current section.
    connect(ui->bMinusTime, &QToolButton::clicked, this, [this] { stepZReportTime(-1); });
    connect(ui->bPlusTime, &QToolButton::clicked, this, [this] { stepZReportTime(1); });

    m_keyboard = new Keyboard(Keyboard::TextSmall);
    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_keyboard);
    ui->wKeyboard->setFixedSize(m_keyboard->width(), m_keyboard->height());
    ui->wKeyboard->setLayout(box);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &SettingsForm::onKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &SettingsForm::onActionButtonClicked);

    auto* sorting = new QButtonGroup(this);
    sorting->addButton(ui->rbFavProvAutoSort);
    sorting->addButton(ui->rbFavProvCustomSort);

    qApp->setStyleSheet(QLatin1String(MessageBoxSheet));
}

SettingsForm::~SettingsForm()
{
    delete ui;
    delete checkMovie;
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

void SettingsForm::updateTime(QDateTime now)
{
    ui->lCurrentTime->setText(tr("Current date:") + now.toString(QStringLiteral("<br/>dd.MM.yyyy<br/>hh:mm:ss")));
    ui->lkkmCurrentTime->setText(tr("Time: Terminal - ") + now.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ')
                                 + tr("Printer - ")
                                 + now.addSecs(-printerClockOffset).toString(QStringLiteral("hh:mm:ss")));
}

void SettingsForm::updateTranslation()
{
    ui->retranslateUi(this);
    m_keyboard->updateTranslation();
    fillLangugeList();
    fillCurrencyList();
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
    ui->wkkmAutoZReport->setVisible(show);
    if (show) {
        ui->teAutoZReport->setFocus(Qt::OtherFocusReason);
        ui->teAutoZReport->setSelectedSection(QDateTimeEdit::HourSection);
    }
}

void SettingsForm::stepZReportTime(int step)
{
    if (step < 0)
        ui->teAutoZReport->stepDown();
    else
        ui->teAutoZReport->stepUp();
}

// --- keyboard -----------------------------------------------------------------

void SettingsForm::onKeyClicked(QString text)
{
    SettingsHelpers::postKeyToFocus(Qt::Key_Space, text);
}

void SettingsForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    if (m_keyboard->isShift())
        m_keyboard->setShift(false);
    if (type == AbstractKeyboard::Backspace)
        SettingsHelpers::postKeyToFocus(Qt::Key_Backspace, QString());
    else
        onKeyClicked(QStringLiteral("\t"));
}

// --- leaving ------------------------------------------------------------------

void SettingsForm::on_pbBack_clicked()
{
    testAndDisableBill();
    if (adminHelper)
        adminHelper->stopCheckConnection();
    for (ICassette* c : cassettes)
        if (QObject* o = c ? c->object() : nullptr)
            o->disconnect(this);
    emit backClicked();
}

// --- collectors ---------------------------------------------------------------

Collector SettingsForm::collectorById(int id) const
{
    for (const Collector& c : collectors)
        if (c.id == id)
            return c;
    return Collector();
}

QString SettingsForm::collectorText(const Collector& c)
{
    return (c.isAdmin ? QStringLiteral("(A) ") : QStringLiteral("(E) ")) + c.name;
}

void SettingsForm::setCollectorButtons(bool enabled)
{
    ui->bAddCollector->setEnabled(enabled);
    ui->bEditCollector->setEnabled(enabled);
    ui->bRemoveCollector->setEnabled(enabled);
}

void SettingsForm::setCollectorList(QList<Collector> list)
{
    collectors = list;
    ui->lwCollectors->clear();
    auto add = [this](const Collector& c) {
        auto* item = new QListWidgetItem(collectorText(c));
        item->setData(Qt::UserRole, c.id);
        ui->lwCollectors->addItem(item);
    };
    add(collectorById(Collector::DefaultAdminId));
    add(collectorById(Collector::DefaultCollectorId));
    for (const Collector& c : collectors)
        if (c.id != Collector::DefaultAdminId && c.id != Collector::DefaultCollectorId)
            add(c);
    ui->lwCollectors->setCurrentRow(0);
    ui->wInputCollector->hide();
    setCollectorButtons(true);
}

void SettingsForm::selectCollector(int row)
{
    if (ui->wInputCollector->isHidden())
        ui->bRemoveCollector->setEnabled(row > 1);
}

void SettingsForm::openCollectorEditor()
{
    setCollectorButtons(false);
    ui->wInputCollector->show();
    ui->bCollectorShowPwd->setChecked(false);
    ui->leCollectorPassword->setEchoMode(QLineEdit::Password);
    ui->cbCollectorIsAdmin->setFocus(Qt::OtherFocusReason);
}

void SettingsForm::on_bAddCollector_clicked()
{
    editedCollectorRow = -1;
    ui->leCollectorName->clear();
    ui->leCollectorPhone->clear();
    ui->leCollectorPassword->clear();
    ui->cbCollectorIsAdmin->setChecked(false);
    openCollectorEditor();
}

void SettingsForm::on_bEditCollector_clicked()
{
    editedCollectorRow = ui->lwCollectors->currentRow();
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
    QListWidgetItem* edited = editedCollectorRow >= 0 ? ui->lwCollectors->item(editedCollectorRow) : nullptr;
    if (edited)
        c = collectorById(edited->data(Qt::UserRole).toInt());
    c.isAdmin = ui->cbCollectorIsAdmin->isChecked();
    c.name = ui->leCollectorName->text();
    c.phone = ui->leCollectorPhone->text();
    c.password = ui->leCollectorPassword->text();

    // The list shows only what the store kept: a refused record stays in the
    // editor with its texts for another try.
    if (editedCollectorRow < 0) {
        if (!adminHelper || !adminHelper->addCollector(c)) {
            QMessageBox::warning(this, tr("Add inspector"), tr("The inspector was not saved."));
            return;
        }
        collectors << c;
        auto* item = new QListWidgetItem(collectorText(c));
        item->setData(Qt::UserRole, c.id);
        ui->lwCollectors->addItem(item);
    } else {
        if (!adminHelper || !adminHelper->editCollector(c)) {
            QMessageBox::warning(this, tr("Edit inspector"), tr("The inspector was not saved."));
            return;
        }
        for (Collector& stored : collectors) {
            if (stored.id == c.id) {
                stored = c;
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
    ui->wInputCollector->hide();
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
    const QString text = tr("Are you sure you want to delete") + QStringLiteral(" \"") + item->text()
                         + QStringLiteral("\"?");
    if (QMessageBox::question(nullptr, tr("Delete inspector"), text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (int i = 0; i < collectors.size(); ++i) {
        if (collectors.at(i).id == id) {
            collectors.removeAt(i);
            break;
        }
    }
    delete ui->lwCollectors->takeItem(ui->lwCollectors->currentRow());
    ui->lwCollectors->setCurrentRow(0);
    if (adminHelper)
        adminHelper->removeCollector(id);
}

// --- gateway addresses and the connection check -------------------------------

void SettingsForm::loadGateUrls()
{
    ui->lGateUrls->setText(SettingsHelpers::loadGateUrls(ui->lwGateUrls));
}

void SettingsForm::saveGateUrls()
{
    SettingsHelpers::saveGateUrls(ui->lwGateUrls);
}

void SettingsForm::on_bGateUrlUp_clicked()
{
    SettingsPages::moveCurrent(ui->lwGateUrls, -1);
}

void SettingsForm::on_bGateUrlDown_clicked()
{
    SettingsPages::moveCurrent(ui->lwGateUrls, 1);
}

void SettingsForm::on_bGateUrlDel_clicked()
{
    if (ui->lwGateUrls->count() == 0 || ui->lwGateUrls->currentRow() < 0)
        return;
    delete ui->lwGateUrls->takeItem(ui->lwGateUrls->currentRow());
}

void SettingsForm::on_bGateUrlAdd_clicked()
{
    if (ui->leGateUrl->text().isEmpty())
        return;
    ui->lwGateUrls->addItem(ui->leGateUrl->text());
    ui->leGateUrl->clear();
}

void SettingsForm::on_bGateUrlsApply_clicked()
{
    saveGateUrls();
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsResult);
}

void SettingsForm::on_bGateUrlsEdit_clicked()
{
    loadGateUrls();
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsEdit);
}

void SettingsForm::onCheckConnectionPressed()
{
    if (!checkMovie)
        checkMovie = new QMovie;
    checkMovie->setFileName(QStringLiteral(":/wait.gif"));
    if (checkMovie->isValid()) {
        ui->lCheckConnectionResult->setMovie(checkMovie);
        checkMovie->start();
    } else {
        ui->lCheckConnectionResult->setText(tr("Checking..."));
    }
    ui->bCheckConnection->setEnabled(false);
    if (adminHelper)
        adminHelper->checkConnection();
}

void SettingsForm::setResultCheckConnection(bool ok, QString text)
{
    Q_UNUSED(ok)
    if (checkMovie)
        checkMovie->stop();
    ui->lCheckConnectionResult->setText(text);
    ui->bCheckConnection->setEnabled(true);
}

// --- favourites -----------------------------------------------------------------

void SettingsForm::on_bFavPrvUp_clicked()
{
    if (SettingsPages::moveCurrent(ui->lwFavProviders, -1))
        favouritesOrderChanged = true;
}

void SettingsForm::on_bFavPrvDown_clicked()
{
    if (SettingsPages::moveCurrent(ui->lwFavProviders, 1))
        favouritesOrderChanged = true;
}

// --- file choosers ------------------------------------------------------------

QString SettingsForm::chooseFile(const QString& title, const QString& filter, const QString& startField,
                                 const QString& fallbackFolder)
{
    const QString folder = startField.isEmpty() ? fallbackFolder : QFileInfo(startField).absolutePath();
    return QFileDialog::getOpenFileName(this, title, folder, filter);
}

void SettingsForm::selectPaySystemLogo()
{
    const QString file = chooseFile(tr("Select payment system logo"), QStringLiteral("Images (*.png *.jpg *.bmp)"),
                                    ui->lePaySystemLogo->text(), ApplicationPaths::getInstance()->logosPath());
    if (!file.isEmpty())
        ui->lePaySystemLogo->setText(file);
}

void SettingsForm::selectPrivateKey()
{
    const QString keys = QDir(ApplicationPaths::getInstance()->sharedPath()).filePath(QStringLiteral("keys"));
    const QString file = chooseFile(tr("Select private key file"), QStringLiteral("Private key (*private.key)"),
                                    ui->leCapiPrivateKey->text(), keys);
    if (!file.isEmpty())
        ui->leCapiPrivateKey->setText(file);
}

void SettingsForm::selectPublicKey()
{
    // Starts beside the private key: the two files are made together.
    const QString keys = QDir(ApplicationPaths::getInstance()->sharedPath()).filePath(QStringLiteral("keys"));
    const QString file = chooseFile(tr("Select public key file"), QStringLiteral("Public key (*public.key)"),
                                    ui->leCapiPrivateKey->text(), keys);
    if (!file.isEmpty())
        ui->leCapiPublicKey->setText(file);
}

#include "settingsform.h"

#include "collectorspage.h"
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
    : AbstractSettingsForm(parent), ui(new Ui::SettingsForm), m_keyboard(nullptr), checkMovie(nullptr)
{
    ui->setupUi(this);
    collectorsPage.reset(new CollectorsPage({ui->lwCollectors, ui->wInputCollector, ui->bAddCollector,
                                             ui->bEditCollector, ui->bRemoveCollector, ui->leCollectorName,
                                             ui->leCollectorPhone, ui->leCollectorPassword, ui->cbCollectorIsAdmin,
                                             ui->bCollectorShowPwd}));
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
    SettingsHelpers::postKeyboardAction(m_keyboard, type);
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
    return collectorsPage->collectorById(id);
}

void SettingsForm::setCollectorList(QList<Collector> list)
{
    collectorsPage->setList(list);
}

void SettingsForm::selectCollector(int row)
{
    collectorsPage->select(row);
}

void SettingsForm::on_bAddCollector_clicked()
{
    collectorsPage->startAdding();
}

void SettingsForm::on_bEditCollector_clicked()
{
    collectorsPage->startEditing();
}

void SettingsForm::on_bCollectorShowPwd_clicked()
{
    collectorsPage->showPassword();
}

void SettingsForm::on_bCollectorApplyChange_clicked()
{
    collectorsPage->apply(adminHelper, this);
}

void SettingsForm::on_bCollectorCancelChange_clicked()
{
    collectorsPage->cancel();
}

void SettingsForm::on_bRemoveCollector_clicked()
{
    collectorsPage->remove(adminHelper);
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
    SettingsHelpers::deleteCurrentRow(ui->lwGateUrls);
}

void SettingsForm::on_bGateUrlAdd_clicked()
{
    SettingsHelpers::addGateUrl(ui->leGateUrl, ui->lwGateUrls);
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
    // The animation has no parent: the form deletes it.
    SettingsHelpers::startConnectionCheck(checkMovie, nullptr, ui->lCheckConnectionResult, ui->bCheckConnection,
                                          adminHelper);
}

void SettingsForm::setResultCheckConnection(bool ok, QString text)
{
    Q_UNUSED(ok)
    SettingsHelpers::showConnectionResult(checkMovie, ui->lCheckConnectionResult, ui->bCheckConnection, text);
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

// The filters are not translated.
void SettingsForm::selectPaySystemLogo()
{
    SettingsHelpers::chooseFile(this, tr("Select payment system logo"), QStringLiteral("Images (*.png *.jpg *.bmp)"),
                                ui->lePaySystemLogo, ApplicationPaths::getInstance()->logosPath(), ui->lePaySystemLogo);
}

void SettingsForm::selectPrivateKey()
{
    SettingsHelpers::chooseFile(this, tr("Select private key file"), QStringLiteral("Private key (*private.key)"),
                                ui->leCapiPrivateKey, SettingsHelpers::keysFolder(), ui->leCapiPrivateKey);
}

void SettingsForm::selectPublicKey()
{
    // Starts beside the private key: the two files are made together.
    SettingsHelpers::chooseFile(this, tr("Select public key file"), QStringLiteral("Public key (*public.key)"),
                                ui->leCapiPrivateKey, SettingsHelpers::keysFolder(), ui->leCapiPublicKey);
}

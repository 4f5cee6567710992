/*
 * Shows the state of the kiosk's devices and programs on a designer form. Each setter writes its
 * own part of the screen directly into the labels and nothing is kept besides them, so after a
 * change of language the caller has to supply the values again. The Back and Refresh buttons only
 * pass their clicks on as the base class's signals.
 */
#include "admininfoform.h"
#include "ui_admininfoform.h"

#include "servicerecords.h"

#include <QPixmap>

AdminInfoForm::AdminInfoForm(QWidget* parent) : AbstractAdminInfoForm(parent), ui(new Ui::AdminInfoForm)
{
    // Creates the widgets behind ui's pointers, so it has to come before the connects.
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractAdminInfoForm::backClicked);
    connect(ui->pbRefresh, &QPushButton::clicked, this, &AbstractAdminInfoForm::refreshClicked);
}

AdminInfoForm::~AdminInfoForm()
{
    // Frees only the struct of pointers; the labels and buttons are children of the form and go
    // with it.
    delete ui;
}

void AdminInfoForm::setHwStates(HWStateList states)
{
    // The marks stay from an earlier call: only the texts are cleared.
    const QList<QLabel*> texts = {
        ui->lCustomState,  ui->lCustomStateDescription,  ui->lBillValidator, ui->lBillValidatorDescription,
        ui->lCoinAcceptor, ui->lCoinAcceptorDescription, ui->lDispenser,     ui->lDispenserDescription,
        ui->lPrinter,      ui->lPrinterDescription,      ui->lModem,         ui->lModemDescription,
        ui->lInterface,    ui->lInterfaceDescription,    ui->lMonitoring,    ui->lMonitoringDescription,
        ui->lGate,         ui->lGateDescription,         ui->lUpdater,       ui->lUpdaterDescription};
    // Ties a device key to the labels that show it. Custom state, modem, monitoring and gate have
    // labels in the list above but no row here, so no state reaches them through these rows. A new
    // device needs its labels in both lists.
    const QList<ServiceRecords::HwRow> rows = {
        {"interface", ui->lInterface, ui->lInterfaceDescription, ui->lInterfaceIcon},
        {"billvalidator", ui->lBillValidator, ui->lBillValidatorDescription, ui->lBillValidatorIcon},
        {"coinacceptor", ui->lCoinAcceptor, ui->lCoinAcceptorDescription, ui->lCoinAcceptorIcon},
        {"dispenser", ui->lDispenser, ui->lDispenserDescription, ui->lDispenserIcon},
        {"printer", ui->lPrinter, ui->lPrinterDescription, ui->lPrinterIcon},
        {"updater", ui->lUpdater, ui->lUpdaterDescription, ui->lUpdaterIcon}};
    // One label's size serves both marks in all rows, so the icon labels should be equally large.
    // It is read at each call and so follows the current layout.
    const QSize size = ui->lBillValidatorIcon->size();
    const QPixmap ok = QPixmap(QStringLiteral(":/icons/admin-info_ok.png"))
                           .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QPixmap failed = QPixmap(QStringLiteral(":/icons/admin-info_error.png"))
                               .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ServiceRecords::showHwStates(states, texts, rows, ok, failed);
}

void AdminInfoForm::setVersions(QString interfaceVersion, QString gateVersion, QString monitoringVersion,
                                QString updaterVersion)
{
    ui->lInterfaceVersion->setText(interfaceVersion);
    ui->lGateVersion->setText(gateVersion);
    ui->lMonitoringVersion->setText(monitoringVersion);
    ui->lUpdaterVersion->setText(updaterVersion);
}

// Writes into the custom state's description, which is also among the texts setHwStates hands over
// to be cleared: call this after it, or the counts are lost. With 2 in error and 5 pending the
// untranslated line reads "Payments in error 2. Payments pending 5."
void AdminInfoForm::setPaymentCount(int inError, int pending)
{
    ui->lCustomStateDescription->setText(tr("Payments in error ") + QString::number(inError)
                                         + tr(". Payments pending ") + QString::number(pending)
                                         + QStringLiteral("."));
}

// Takes the marks away as well, so setHwStates has to run again to bring them back.
void AdminInfoForm::updateTranslation()
{
    ui->retranslateUi(this);
    // An empty text leaves a label's picture unless the label is cleared.
    for (QLabel* icon : {ui->lCustomStateIcon, ui->lBillValidatorIcon, ui->lCoinAcceptorIcon, ui->lDispenserIcon,
                         ui->lPrinterIcon, ui->lModemIcon, ui->lInterfaceIcon, ui->lMonitoringIcon, ui->lGateIcon,
                         ui->lUpdaterIcon})
        icon->clear();
}

/*
 * Fills a technical state screen with values handed in by its caller. Device states go to
 * ServiceRecords::showHwStates together with the labels to clear, a table of device keys and their
 * labels, and two marks; versions and payment counts are written straight into labels. Back and
 * refresh presses are passed on as signals of the base class. No copy of the values is kept here,
 * so whatever retranslation overwrites has to be set again.
 */
#include "admininfoform.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_admininfoform15.h"
#else
#include "ui_admininfoform17.h"
#endif

#include "servicerecords.h"

#include <QPixmap>

AdminInfoForm::AdminInfoForm(QWidget* parent) : AbstractAdminInfoForm(parent), ui(new QDEFAULT_FORM(AdminInfoForm))
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractAdminInfoForm::backClicked);
    connect(ui->pbRefresh, &QPushButton::clicked, this, &AbstractAdminInfoForm::refreshClicked);
}

AdminInfoForm::~AdminInfoForm()
{
    delete ui;
}

void AdminInfoForm::setHwStates(HWStateList states)
{
    // The icons stay from an earlier call: only the texts are cleared.
    const QList<QLabel*> texts = {
        ui->lInterface, ui->lInterfaceDescription, ui->lBillValidator, ui->lBillValidatorDescription,
        ui->lCoinAcceptor, ui->lCoinAcceptorDescription, ui->lDispenser, ui->lDispenserDescription,
        ui->lPrinter, ui->lPrinterDescription, ui->lCustomState, ui->lCustomStateDescription, ui->lGate,
        ui->lGateDescription, ui->lModem, ui->lModemDescription, ui->lMonitoring,
        ui->lMonitoringDescription, ui->lUpdater, ui->lUpdaterDescription};
    // Links a device key to its state, description and icon labels. The gate, modem, monitoring
    // and custom state labels stand in the list above but have no row here, so this table leads no
    // state to them.
    const QList<ServiceRecords::HwRow> rows = {
        {"interface", ui->lInterface, ui->lInterfaceDescription, ui->lInterfaceIcon},
        {"billvalidator", ui->lBillValidator, ui->lBillValidatorDescription, ui->lBillValidatorIcon},
        {"coinacceptor", ui->lCoinAcceptor, ui->lCoinAcceptorDescription, ui->lCoinAcceptorIcon},
        {"dispenser", ui->lDispenser, ui->lDispenserDescription, ui->lDispenserIcon},
        {"printer", ui->lPrinter, ui->lPrinterDescription, ui->lPrinterIcon},
        {"updater", ui->lUpdater, ui->lUpdaterDescription, ui->lUpdaterIcon}};
    const QString folder = QString::fromLatin1(QDefault::iconFolder);
    // Both marks are stretched to the size of the bill validator's icon label, whichever row shows
    // them. In layout 15 the path is :/icons/small/icon_ok.png, in layout 17
    // :/icons/big/icon_ok.png.
    const QPixmap ok = QPixmap(folder + QStringLiteral("icon_ok.png"))
                           .scaled(ui->lBillValidatorIcon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QPixmap failed = QPixmap(folder + QStringLiteral("icon_error.png"))
                               .scaled(ui->lBillValidatorIcon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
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

void AdminInfoForm::setPaymentCount(int inError, int pending)
{
    // With 2 and 5 the untranslated line reads "Payments in error 2. Payments pending 5." The
    // label is also among the texts setHwStates clears, so the counts are to be set after the
    // states.
    ui->lCustomStateDescription->setText(tr("Payments in error ") + QString::number(inError)
                                         + tr(". Payments pending ") + QString::number(pending)
                                         + QStringLiteral("."));
}

void AdminInfoForm::updateTranslation()
{
    ui->retranslateUi(this);
    // An empty text leaves a label's picture unless the label is cleared.
    for (QLabel* icon : {ui->lInterfaceIcon, ui->lBillValidatorIcon, ui->lCoinAcceptorIcon, ui->lDispenserIcon,
                         ui->lPrinterIcon, ui->lUpdaterIcon, ui->lGateIcon, ui->lModemIcon, ui->lMonitoringIcon,
                         ui->lCustomStateIcon})
        icon->clear();
}

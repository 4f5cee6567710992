#include "adminform.h"
#include "customerscreens.h"

#if defined(SERVICESCREENS_SHOWCASE)
#include "ui_adminform.h"
#elif SERVICESCREENS_LAYOUT == 15
#include "ui_adminform15.h"
#else
#include "ui_adminform17.h"
#endif

AdminForm::AdminForm(QWidget* parent) : AbstractAdminForm(parent), ui(new SERVICESCREENS_FORM(AdminForm))
{
    // setupUi binds the click handlers by their names.
    ui->setupUi(this);
    // The collector's name is a stored text: never read as markup.
    ui->leAdminName->setTextFormat(Qt::PlainText);
}

AdminForm::~AdminForm()
{
    delete ui;
}

void AdminForm::setAdminName(QString name)
{
    ui->leAdminName->setText(name);
}

void AdminForm::setLogo(QString path)
{
    CustomerScreens::setLogoSheet(ui->lLogo, path);
}

void AdminForm::showCurrentTime(QDateTime dt)
{
    ui->lCurrentTime->setText(tr("Current date:") + dt.toString(QStringLiteral("<br/>dd.MM.yyyy<br/>hh:mm:ss")));
}

void AdminForm::updateTranslation()
{
    ui->retranslateUi(this);
}

void AdminForm::on_pbBack_clicked() { emit backClicked(); }
void AdminForm::on_pbInformation_clicked() { emit informationClicked(); }

void AdminForm::on_pbReboot_clicked()
{
    // One request for the screen's life: what follows a refused reboot is the zone's to decide.
    ui->pbReboot->setEnabled(false);
    emit rebootClicked();
}

void AdminForm::on_pbRestartInterface_clicked() { emit restartInterfaceClicked(); }
void AdminForm::on_pbSendLogs_clicked() { emit sendLogsClicked(); }
void AdminForm::on_pbSearchPayment_clicked() { emit searchPaymentClicked(); }
void AdminForm::on_pbSettings_clicked() { emit settingsClicked(); }
void AdminForm::on_pbTestBill_clicked() { emit testBillClicked(); }
void AdminForm::on_pbEncashment_clicked() { emit encashmentClicked(); }

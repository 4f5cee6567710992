#include "wgtchangeprovider.h"
#include "screenhelpers.h"

#include <interface/paymentdatarows.h>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtchangeprovider15.h"
#else
#include "ui_wgtchangeprovider17.h"
#endif

WgtChangeProvider::WgtChangeProvider(QWidget* parent)
    : AbstractWgtChangeProvider(parent), ui(new QDEFAULT_FORM(WgtChangeProvider))
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtChangeProvider::backClicked);
    connect(ui->pbLeave, &QPushButton::clicked, this, &AbstractWgtChangeProvider::leaveClicked);
    connect(ui->pbChange, &QPushButton::clicked, this, &AbstractWgtChangeProvider::changeClicked);
}

WgtChangeProvider::~WgtChangeProvider()
{
    delete ui;
}

void WgtChangeProvider::setProvidersInfo(QString stayingProviderId, QString otherProviderId)
{
    QDefault::showImage(ui->lLeaveLogo, Interface::providerLogoPath(stayingProviderId));
    QDefault::showImage(ui->lChangeLogo, Interface::providerLogoPath(otherProviderId));
    ui->lLeaveLogo->show();
    ui->lChangeLogo->show();
}

void WgtChangeProvider::setCustomInfo(QString text, QString stayText, QString changeText)
{
    ui->lLeaveLogo->hide();
    ui->lChangeLogo->hide();
    ui->lText->setText(text);
    ui->pbLeave->setText(stayText);
    ui->pbChange->setText(changeText);
}

void WgtChangeProvider::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lLeaveLogo->clear();
    ui->lChangeLogo->clear();
}

#include "wgtcomplete.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtcomplete15.h"
#else
#include "ui_wgtcomplete17.h"
#endif

WgtComplete::WgtComplete(QWidget* parent)
    : AbstractWgtComplete(parent), ui(new QDEFAULT_FORM(WgtComplete))
{
    ui->setupUi(this);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtComplete::backToMainClicked);
}

WgtComplete::~WgtComplete()
{
    delete ui;
}

void WgtComplete::setThankYouText(QString text)
{
    ui->lThankyou->setText(text);
}

void WgtComplete::updateTranslation()
{
    ui->retranslateUi(this);
}

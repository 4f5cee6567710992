/*
 * Builds the form, hands its widgets to the shared split-buy screen and deletes the form object on
 * destruction.
 */
#include "wgttarvikdefault15.h"

#include "ui_wgttarvik15.h"

WgtTarvikDefault15::WgtTarvikDefault15(QWidget* parent)
    : SplitBuyScreen(parent), ui(new Ui_WgtTarvik15)
{
    ui->setupUi(this);
    bindForm(splitBuyWidgets(ui));
}

WgtTarvikDefault15::~WgtTarvikDefault15()
{
    delete ui;
}

void WgtTarvikDefault15::retranslateForm()
{
    ui->retranslateUi(this);
}

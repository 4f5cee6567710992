/*
 * Sets up the form, passes its widgets to the shared split-buy screen and frees the form object
 * when destroyed.
 */
#include "wgttarvikdefault17.h"

#include "ui_wgttarvik17.h"

WgtTarvikDefault17::WgtTarvikDefault17(QWidget* parent)
    : SplitBuyScreen(parent), ui(new Ui_WgtTarvik17)
{
    ui->setupUi(this);
    bindForm(splitBuyWidgets(ui));
}

WgtTarvikDefault17::~WgtTarvikDefault17()
{
    delete ui;
}

void WgtTarvikDefault17::retranslateForm()
{
    ui->retranslateUi(this);
}

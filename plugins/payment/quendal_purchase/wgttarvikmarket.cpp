/*
 * Adapts the shared split-buy screen to a form with styled boxes, replacing how the provider is
 * drawn and making the to-pay row and the token offer exclude each other.
 */
#include "wgttarvikmarket.h"

#include "cashin.h"
#include "ui_wgttarvikmarket.h"

WgtTarvikMarket::WgtTarvikMarket(QWidget* parent)
    : SplitBuyScreen(parent), ui(new Ui_WgtTarvikMarket)
{
    ui->setupUi(this);
    // Plain widgets draw their style sheet's lines only when told to.
    ui->widgetProviderIconAndName->setAttribute(Qt::WA_StyledBackground);
    ui->widgetCommissionAndToPay->setAttribute(Qt::WA_StyledBackground);
    bindForm(splitBuyWidgets(ui));
}

WgtTarvikMarket::~WgtTarvikMarket()
{
    delete ui;
}

void WgtTarvikMarket::retranslateForm()
{
    ui->retranslateUi(this);
}

void WgtTarvikMarket::setToPay(QString caption, QString value, bool visible)
{
    SplitBuyScreen::setToPay(caption, value, visible);
    // Goes through the kept price setting, so the offer stays hidden after a retranslation until
    // setTokenPrices() is called again.
    setTokenPrices(0.0, false);
}

void WgtTarvikMarket::showProvider(const QString& name, const QString& iconPath)
{
    CashIn::fillProviderBox(ui->widgetProviderIconAndName, ui->lProviderIcon, ui->lProviderName, name, iconPath);
}

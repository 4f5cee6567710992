#include "wgttarvikmarket.h"

#include "ui_wgttarvikmarket.h"

#include <QPixmap>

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
    setTokenPrices(0.0, false);
}

void WgtTarvikMarket::showProvider(const QString& name, const QString& iconPath)
{
    QWidget* box = ui->widgetProviderIconAndName;
    const QMargins margins = box->layout() ? box->layout()->contentsMargins() : QMargins();
    ui->lProviderName->setText(name);
    const int nameHeight = ui->lProviderName->sizeHint().height();
    QPixmap logo(iconPath);
    const int width = box->width() - margins.left() - margins.right();
    const int height = box->height() - margins.top() - margins.bottom() - nameHeight;
    // Shrunk to what the box leaves beside the name, never enlarged; no room
    // at all leaves no logo.
    if (!logo.isNull() && (logo.width() > width || logo.height() > height))
        logo = width > 0 && height > 0 ? logo.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                       : QPixmap();
    ui->lProviderIcon->setPixmap(logo);
}

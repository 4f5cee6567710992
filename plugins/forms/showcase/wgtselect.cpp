#include "wgtselect.h"
#include "customerscreens.h"
#include "ui_wgtselect.h"

namespace {
// The room a favourite's logo is fitted into.
const QSize favoriteIcon(135, 75);
}

WgtSelect::WgtSelect(QWidget* parent) : AbstractWgtSelect(parent), ui(new Ui::WgtSelect)
{
    ui->setupUi(this);
    connect(ui->pbProviderSearch, &QPushButton::clicked, this, &AbstractWgtSelect::searchProviderClicked);
    connect(ui->pbPaymentInfo, &QToolButton::clicked, this, &AbstractWgtSelect::paymentInfoClicked);
    connect(ui->pbTermInfo, &QToolButton::clicked, this, &AbstractWgtSelect::terminalInfoClicked);
    connect(ui->pbNextPage, &QPushButton::clicked, this, &AbstractWgtSelect::onNextPageClick);
    connect(ui->pbPrevPage, &QPushButton::clicked, this, &AbstractWgtSelect::onPrevPageClick);
    setMapping({ui->pbFavorite1, ui->pbFavorite2, ui->pbFavorite3, ui->pbFavorite4},
               {ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8});
}

WgtSelect::~WgtSelect()
{
    delete ui;
}

void WgtSelect::setButtonIcon(QObject* button, QString imagePath)
{
    // Never shows or hides the button: the interface decides that.
    if (auto* b = qobject_cast<QPushButton*>(button))
        b->setIcon(imagePath.isEmpty() ? QIcon() : QIcon(CustomerScreens::fittedLogo(imagePath, favoriteIcon)));
}

void WgtSelect::setGroupButton(QObject* button, QString iconPath, QString name)
{
    CustomerScreens::setGroupTile(button, iconPath, name);
}

void WgtSelect::setNextPageEnabled(bool enabled)
{
    ui->pbNextPage->setEnabled(enabled);
}

void WgtSelect::setPrevPageEnabled(bool enabled)
{
    ui->pbPrevPage->setEnabled(enabled);
}

void WgtSelect::setPageInfo(int first, int last, int total)
{
    pageInfo = CustomerScreens::pageCaption(first, last, total);
    showPageCaption();
}

void WgtSelect::showPageCaption()
{
    ui->labelPage->setText(CustomerScreens::shownCaption(pageInfo, tr("Groups"), tr("of")));
}

void WgtSelect::setGroupPageVisible(bool visible)
{
    ui->widgetGroupPage->setVisible(visible);
    fitDispetcherInfo();
}

void WgtSelect::setDispetcherInfo(QString text)
{
    dispetcherInfo = text;
    fitDispetcherInfo();
}

// The kiosk's help page names its own font sizes: with a long phone its
// lines would run past the bottom row, below the page row when that shows.
void WgtSelect::fitDispetcherInfo()
{
    int height = rowHeight();
    if (!ui->widgetGroupPage->isHidden())
        height -= ui->widgetGroupPage->sizeHint().height() + qMax(0, ui->verticalLayout_5->spacing());
    CustomerScreens::showFittedHtml(ui->lInfo, dispetcherInfo, QSize(ui->lInfo->width(), height));
}

// Four columns and three rows of 20 px margins and gaps; the bottom row is
// as high as a row of tiles.
int WgtSelect::rowHeight() const
{
    return (ui->widgetContent->height() - 80) / 3;
}

void WgtSelect::updateTranslation()
{
    ui->retranslateUi(this);
    for (QPushButton* b : {ui->pbFavorite1, ui->pbFavorite2, ui->pbFavorite3, ui->pbFavorite4})
        b->setText(QString());
    CustomerScreens::blankTiles(this);
    dispetcherInfo.clear();
    ui->lInfo->clear();
    showPageCaption();
}

void WgtSelect::resizeEvent(QResizeEvent*)
{
    CustomerScreens::fixTileSizes(this, QSize((ui->widgetContent->width() - 100) / 4, rowHeight()));
    ui->labelPage->setFixedWidth(int(ui->pb1->width() * 0.8));
    fitDispetcherInfo();
}

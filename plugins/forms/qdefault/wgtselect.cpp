/*
 * Runs the main menu on its designer form: key clicks go to the base class, and the setters fill
 * the favourites, the group buttons, the page row and the information text. Two texts are kept as
 * members because they are shown again later: the page caption after a language change, the
 * information text whenever the room for it changes. Both the text and the page row's visibility
 * therefore end in fitDispetcherInfo().
 */
#include "wgtselect.h"
#include <interface/paymentdatarows.h>
#include "customerscreens.h"

#include <wwwidgets/qwwrichtextbutton.h>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtselect15.h"
#else
#include "ui_wgtselect17.h"
#endif

namespace {
// The room a favourite's logo is fitted into.
const QSize favoriteIcon(135, 75);
}

WgtSelect::WgtSelect(QWidget* parent) : AbstractWgtSelect(parent), ui(new QDEFAULT_FORM(WgtSelect))
{
    ui->setupUi(this);
    connect(ui->pbProviderSearch, &QPushButton::clicked, this, &AbstractWgtSelect::searchProviderClicked);
    connect(ui->pbPaymentInfo, &QPushButton::clicked, this, &AbstractWgtSelect::paymentInfoClicked);
    connect(ui->pbTermInfo, &QPushButton::clicked, this, &AbstractWgtSelect::terminalInfoClicked);
    connect(ui->pbNextPage, &QPushButton::clicked, this, &AbstractWgtSelect::onNextPageClick);
    connect(ui->pbPrevPage, &QPushButton::clicked, this, &AbstractWgtSelect::onPrevPageClick);
    // Favourites and groups are handed over as separate lists: the former are plain push buttons
    // that take an icon, the latter rich text buttons that take HTML.
    setMapping({ui->pbFavorite1, ui->pbFavorite2, ui->pbFavorite3, ui->pbFavorite4},
               {ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8});
}

WgtSelect::~WgtSelect()
{
    delete ui;
}

void WgtSelect::setButtonIcon(QObject* button, QString imagePath)
{
    auto* b = qobject_cast<QPushButton*>(button);
    if (!b)
        return;
    // No image means no favourite in this place, so the old icon goes and the button is hidden.
    if (imagePath.isEmpty()) {
        b->setIcon(QIcon());
        b->hide();
        return;
    }
    b->setIcon(QIcon(CustomerScreens::fittedLogo(imagePath, favoriteIcon)));
    b->show();
}

QString WgtSelect::groupFace(const QString& iconPath, const QString& name)
{
    return CustomerScreens::tileFace(iconPath, Interface::htmlName(name), QDefault::groupIconHeight, QDefault::tileRowScale);
}

void WgtSelect::setGroupButton(QObject* button, QString iconPath, QString name)
{
    CustomerScreens::setGroupTile(button, iconPath, name, QDefault::groupIconHeight, QDefault::tileRowScale);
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
    m_pageCaption = CustomerScreens::pageCaption(first, last, total);
    showPageCaption();
}

void WgtSelect::showPageCaption()
{
    ui->labelPage->setText(CustomerScreens::shownCaption(m_pageCaption, tr("Groups"), tr("of")));
}

void WgtSelect::setGroupPageVisible(bool visible)
{
    // The visibility has to change before the fitting, which reads it to work out the room.
    ui->widgetGroupPage->setVisible(visible);
    fitDispetcherInfo();
}

void WgtSelect::setDispetcherInfo(QString text)
{
    m_dispetcherInfo = text;
    fitDispetcherInfo();
}

// The label's page names its own font sizes, for no size of screen: the
// room below the page row is smaller than its lines in some languages, and
// the phone is the operator's.
void WgtSelect::fitDispetcherInfo()
{
    QWidget* box = ui->lInfo->parentWidget();
    QSize room = box->contentsRect().size();
    // isHidden() tells whether the row itself was hidden, so the sum is right even before the
    // window is shown. A layout without one single spacing answers -1, hence the qMax. For
    // example, 300 of height less a row of 60 and a spacing of 6 leaves 234.
    if (!ui->widgetGroupPage->isHidden())
        room.rheight() -= ui->widgetGroupPage->sizeHint().height() + qMax(0, box->layout()->spacing());
    CustomerScreens::showFittedHtml(ui->lInfo, m_dispetcherInfo, room);
}

void WgtSelect::updateTranslation()
{
    ui->retranslateUi(this);
    for (QPushButton* b : {ui->pbFavorite1, ui->pbFavorite2, ui->pbFavorite3, ui->pbFavorite4})
        b->setText(QString());
    for (QwwRichTextButton* b : {ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8}) {
        b->setText(QString());
        b->setHtml(QString());
    }
    // The kept text is dropped with the label's; otherwise the next setGroupPageVisible() would
    // bring the old language's text back.
    m_dispetcherInfo.clear();
    ui->lInfo->clear();
    showPageCaption();
}

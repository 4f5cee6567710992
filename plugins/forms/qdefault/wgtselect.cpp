#include "wgtselect.h"

#include <wwwidgets/qwwrichtextbutton.h>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtselect15.h"
#else
#include "ui_wgtselect17.h"
#endif

#include <QPixmap>

namespace {
// The room a favourite's logo is fitted into.
const QSize favoriteIcon(135, 75);

const char* const groupsWord = "%Groups%";
const char* const ofWord = "%of%";
}

WgtSelect::WgtSelect(QWidget* parent) : AbstractWgtSelect(parent), ui(new QDEFAULT_FORM(WgtSelect))
{
    ui->setupUi(this);
    connect(ui->pbProviderSearch, &QPushButton::clicked, this, &AbstractWgtSelect::searchProviderClicked);
    connect(ui->pbPaymentInfo, &QPushButton::clicked, this, &AbstractWgtSelect::paymentInfoClicked);
    connect(ui->pbTermInfo, &QPushButton::clicked, this, &AbstractWgtSelect::terminalInfoClicked);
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
    auto* b = qobject_cast<QPushButton*>(button);
    if (!b)
        return;
    if (imagePath.isEmpty()) {
        b->setIcon(QIcon());
        b->hide();
        return;
    }
    QPixmap logo(imagePath);
    if (!logo.isNull())
        logo = logo.scaled(favoriteIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    b->setIcon(QIcon(logo));
    b->show();
}

QString WgtSelect::groupFace(const QString& iconPath, const QString& name)
{
    return QStringLiteral("<center style=\"font-size: 18pt; font-family: Arial; font-weight:bold\"><table><tr><td>"
                          "<img src=\"..\" height=\"90\" width=\"0\"/></td><td align=\"center\" valign=\"middle\">"
                          "<img src=\"%1\" /></td><td><img src=\"..\" height=\"90\" width=\"0\"/></td></tr><tr><td>"
                          "<img src=\"..\" height=\"70\" width=\"0\"/></td><td align=\"center\" valign=\"middle\">%2</td>"
                          "<td><img src=\"..\" height=\"70\" width=\"0\"/></td></tr></table></center>")
        .arg(iconPath, name);
}

void WgtSelect::setGroupButton(QObject* button, QString iconPath, QString name)
{
    auto* b = qobject_cast<QwwRichTextButton*>(button);
    if (!b)
        return;
    b->setText(QString());
    if (iconPath.isEmpty()) {
        b->setHtml(QString());
        b->hide();
        return;
    }
    b->setHtml(groupFace(iconPath, name));
    b->show();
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
    m_pageCaption = QStringLiteral("%Groups% %1-%2 %of% %3").arg(first).arg(last).arg(total);
    showPageCaption();
}

void WgtSelect::showPageCaption()
{
    QString shown = m_pageCaption;
    shown.replace(QLatin1String(groupsWord), tr("Groups"));
    shown.replace(QLatin1String(ofWord), tr("of"));
    ui->labelPage->setText(shown);
}

void WgtSelect::setGroupPageVisible(bool visible)
{
    ui->widgetGroupPage->setVisible(visible);
}

void WgtSelect::setDispetcherInfo(QString text)
{
    ui->lInfo->setText(text);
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
    ui->lInfo->clear();
    showPageCaption();
}

#include "wgtcashout.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtcashout15.h"
#else
#include "ui_wgtcashout17.h"
#endif

#include <QLabel>

namespace {
// The designer's placeholder amount, shown until the first amounts come.
const char* const placeholderAmount = "120222 he,";
// The smallest size a long message is set in.
const qreal smallestPoints = 10;

// The label's text in its sheet's size, or smaller where it would not lie
// whole in the label otherwise (a payout cut short tells the change too).
void fitText(QLabel* label, const QString& sheet, const QString& text)
{
    label->setStyleSheet(sheet);
    label->ensurePolished();
    label->setText(text);
    QFont font = label->font();
    const qreal designed = font.pointSizeF();
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | Qt::TextWordWrap;
    qreal points = designed;
    for (; points > smallestPoints; points -= 1) {
        font.setPointSizeF(points);
        const QRect need = QFontMetrics(font, label).boundingRect(room, flags, text);
        if (need.width() <= room.width() && need.height() <= room.height())
            break;
    }
    if (points < designed)
        label->setStyleSheet(sheet + QStringLiteral(" font-size: %1pt;").arg(points));
}
}

WgtCashout::WgtCashout(QWidget* parent)
    : AbstractWgtCashout(parent), ui(new QDEFAULT_FORM(WgtCashout))
{
    ui->setupUi(this);
    m_textSheet = ui->lText->styleSheet();
    // The designer's instructions are longer in some languages than their room at the sheet's size.
    fitText(ui->lText, m_textSheet, ui->lText->text());
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtCashout::onNextClicked);
}

WgtCashout::~WgtCashout()
{
    delete ui;
}

void WgtCashout::setNextEnabled(bool enabled)
{
    ui->pbNext->setEnabled(enabled);
}

void WgtCashout::setNextButtonText(QString text)
{
    m_nextText = text;
    ui->pbNext->setText(text);
}

void WgtCashout::setInfo(QString safeText, QString purseText, bool showMessageFrame)
{
    ui->lSafe->setText(safeText);
    ui->lPurse->setText(purseText);
    ui->fFrame->setVisible(showMessageFrame);
    ui->lFly->setVisible(!showMessageFrame);
}

void WgtCashout::initText()
{
    ui->lText->clear();
    ui->lText->setStyleSheet(m_textSheet);
    ui->fFrame->hide();
    ui->lFly->show();
}

void WgtCashout::setText(QString text)
{
    fitText(ui->lText, m_textSheet, text);
    ui->fFrame->show();
    ui->lFly->hide();
}

void WgtCashout::onTimer(int secondsLeft)
{
    if (secondsLeft < 1)
        ui->pbNext->setText(m_nextText);
    else
        ui->pbNext->setText(m_nextText + QStringLiteral(" (") + QString::number(secondsLeft) + QLatin1Char(')'));
}

void WgtCashout::updateTranslation()
{
    ui->retranslateUi(this);
    fitText(ui->lText, m_textSheet, ui->lText->text());
    ui->lSafe->setText(QLatin1String(placeholderAmount));
    ui->lPurse->setText(QLatin1String(placeholderAmount));
    ui->lFly->clear();
    ui->lSafePic->clear();
    ui->lPursePic->clear();
}

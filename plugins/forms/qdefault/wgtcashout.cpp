#include "wgtcashout.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtcashout15.h"
#else
#include "ui_wgtcashout17.h"
#endif

namespace {
// The designer's placeholder amount, shown until the first amounts come.
const char* const placeholderAmount = "120222 he,";
}

WgtCashout::WgtCashout(QWidget* parent)
    : AbstractWgtCashout(parent), ui(new QDEFAULT_FORM(WgtCashout))
{
    ui->setupUi(this);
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
    ui->fFrame->hide();
    ui->lFly->show();
}

void WgtCashout::setText(QString text)
{
    ui->lText->setText(text);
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
    ui->lSafe->setText(QLatin1String(placeholderAmount));
    ui->lPurse->setText(QLatin1String(placeholderAmount));
    ui->lFly->clear();
    ui->lSafePic->clear();
    ui->lPursePic->clear();
}

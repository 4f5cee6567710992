#include "wgtpaymentbuttons.h"
#include "customerscreens.h"
#include <interface/paymentdatarows.h>

#include <wwwidgets/qwwrichtextbutton.h>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtpaymentbuttons15.h"
#else
#include "ui_wgtpaymentbuttons17.h"
#endif

WgtPaymentButtons::WgtPaymentButtons(QWidget* parent)
    : AbstractWgtPaymentButtons(parent), ui(new QDEFAULT_FORM(WgtPaymentButtons))
{
    ui->setupUi(this);
    setMapping({ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8});
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtPaymentButtons::onPrevPage);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtPaymentButtons::onNextPage);
}

WgtPaymentButtons::~WgtPaymentButtons()
{
    delete ui;
}

void WgtPaymentButtons::setFieldCaption(QString caption)
{
    CustomerScreens::showFittedName(ui->lFieldCaption, caption);
}

void WgtPaymentButtons::setStep(qint32 number, qint32 count)
{
    ui->lStep->setText(QString::number(number));
    ui->lStepTotal->setText(QString::number(count));
    ui->wSteps->setVisible(count > 0);
}

void WgtPaymentButtons::setVariantInfo(QObject* button, QString text)
{
    auto* b = qobject_cast<QwwRichTextButton*>(button);
    if (!b)
        return;
    if (text.isEmpty()) {
        b->setHtml(QString());
        b->hide();
        return;
    }
    // The catalogue's value texts are shown as text.
    CustomerScreens::setNameFace(b, text, [](const QString& html) {
        return QStringLiteral("<center style=\"font-size: %1pt; font-family: Arial; font-weight: bold\">%2</center>")
            .arg(QDefault::choiceFont)
            .arg(html);
    });
    b->show();
}

void WgtPaymentButtons::showNextButton(bool visible)
{
    ui->pbNext->setVisible(visible);
}

void WgtPaymentButtons::showBackButton(bool visible)
{
    ui->pbBack->setVisible(visible);
}

void WgtPaymentButtons::changeBackButtonText(bool back)
{
    ui->pbBack->setText(back ? tr("Back") : tr("Previous page"));
}

void WgtPaymentButtons::updateTranslation()
{
    ui->retranslateUi(this);
    for (QwwRichTextButton* b : {ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8})
        b->setHtml(QString());
    ui->lInfo->clear();
    ui->lFieldCaption->clear();
    ui->lStep->clear();
    ui->lStepTotal->clear();
}

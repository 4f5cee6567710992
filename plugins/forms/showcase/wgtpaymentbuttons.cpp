#include "wgtpaymentbuttons.h"
#include <interface/paymentdatarows.h>
#include "customerscreens.h"
#include "ui_wgtpaymentbuttons.h"

WgtPaymentButtons::WgtPaymentButtons(QWidget* parent) : AbstractWgtPaymentButtons(parent), ui(new Ui::WgtPaymentButtons)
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
        b->setText(QString());
        b->setHtml(QString());
        b->hide();
        return;
    }
    // 18pt bold Arial whatever the sheet's light family says.
    CustomerScreens::setNameFace(b, text, [](const QString& html) {
        return QStringLiteral("<center style=\"font-size: 18pt; font-family: Arial; font-weight:bold\">") + html
               + QStringLiteral("</center>");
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

void WgtPaymentButtons::changeBackButtonText(bool isFirstPage)
{
    ui->pbBack->setText(isFirstPage ? tr("Back") : tr("Previous page"));
}

void WgtPaymentButtons::updateTranslation()
{
    ui->retranslateUi(this);
    // Visibility stays: the base class fills the page again.
    CustomerScreens::blankTiles(this);
    ui->lFieldCaption->clear();
    ui->lStep->clear();
    ui->lStepTotal->clear();
}

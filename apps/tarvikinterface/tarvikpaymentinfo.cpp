// The core's side of the payment lookup on the start page.

#include "tarvik.h"

#include "paymentinfo.h"
#include "tarvikconstants.h"

using namespace TarvikConst;

void Tarvik::createPaymentInfo()
{
    log(QStringLiteral("Initialize payment info form..."));
    paymentInfo = new PaymentInfo(forms, dbObject, this);
    connect(paymentInfo, &PaymentInfo::logMessage, this, &Tarvik::onLogMessage);
    connect(paymentInfo, &PaymentInfo::gotoMain, this, &Tarvik::checkWorkStateAndGoToMainForm);
    connect(paymentInfo, &PaymentInfo::gotoAdminForm, this,
            [this](const QString& number) { onNeedGoToAdminPass(number, false); });
    connect(paymentInfo, &PaymentInfo::resetFormTimeout, this, &Tarvik::resetFormTimeout);
}

void Tarvik::onPaymentInfoClicked()
{
    log(QStringLiteral("Payment Info clicked"));
    resetFormTimeout(PaymentInfoTimeoutMs);
    if (paymentInfo)
        paymentInfo->start();
}

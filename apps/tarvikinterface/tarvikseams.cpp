// Where start-up meets the payment register, the payment lookup and the
// service menu. Each of these comes with its own part of the program; until
// then the core keeps to the least the customer journey needs of them.

#include "tarvik.h"

#include "tarvikconstants.h"

#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnoworkform.h>

using namespace TarvikConst;

void Tarvik::createPaymentRegister()
{
}

// The payment lookup's creation and wiring, after the screens are wired.
void Tarvik::createPaymentInfo()
{
}

void Tarvik::onPaymentInfoClicked()
{
    log(QStringLiteral("Payment Info clicked"));
    resetFormTimeout(ScreenTimeoutMs);
}

void Tarvik::updatePaymentInfoAdminNumbers()
{
}

void Tarvik::retranslatePaymentInfo()
{
}

// The cassette change register takes the movements a payment reports.
void Tarvik::connectCassetteChanges(AbstractPaymentProcess*)
{
}

// The service menu takes the collector from here; without it the password
// form is shown as it would show it.
void Tarvik::enterAdminZone(const QString&, bool showBack)
{
    if (!forms || !forms->adminPassForm)
        return;
    forms->adminPassForm->clearField();
    forms->adminPassForm->setBackVisible(showBack);
    forms->showWidgetFullScreen(forms->adminPassForm);
}

void Tarvik::setNoWorkMessage(const QString& text, bool isError)
{
    noWorkMessage = text;
    noWorkIsError = isError;
    if (forms && forms->noWorkForm)
        forms->noWorkForm->setMessage(text, isError);
}

void Tarvik::setNoWorkState(const QString& text)
{
    noWorkStateText = text;
    if (forms && forms->noWorkForm)
        forms->noWorkForm->setTextState(text);
}

void Tarvik::showNoWorkForm()
{
    if (forms && forms->noWorkForm)
        forms->showWidgetFullScreen(forms->noWorkForm);
}

// Where start-up meets the customer journey, the payment process and the
// service menu. Each of these comes with its own part of the program; until
// then the core keeps what it would hand them.

#include "tarvik.h"

#include "tarvikconstants.h"

#include <QObject>

bool Tarvik::loadForms()
{
    return true;
}

void Tarvik::loadProviderRanges()
{
}

void Tarvik::createPaymentRegister()
{
}

void Tarvik::goToMainForm()
{
}

void Tarvik::releasePaymentProcess()
{
    delete paymentProcess;
    paymentProcess = nullptr;
}

void Tarvik::onNeedGoToAdminPass(QString, bool)
{
    log(QStringLiteral("Service menu requested"));
}

void Tarvik::onFormTimeout()
{
    checkWorkStateAndGoToMainForm();
}

void Tarvik::onTimerRemainsMoneyTimeout()
{
}

void Tarvik::barScanReceived(QString)
{
}

void Tarvik::setNoWorkMessage(const QString& text, bool isError)
{
    noWorkMessage = text;
    noWorkIsError = isError;
}

void Tarvik::setNoWorkState(const QString& text)
{
    noWorkStateText = text;
}

void Tarvik::showNoWorkForm()
{
}

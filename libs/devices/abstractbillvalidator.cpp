#include "abstractbillvalidator.h"

#include <common/banknote.h>

AbstractBillValidator::AbstractBillValidator() = default;

AbstractBillValidator::~AbstractBillValidator() = default;

int AbstractBillValidator::getCurrency()
{
    QMutexLocker lock(&commandMutex);
    return currencyId;
}

QList<Banknote> AbstractBillValidator::getBanknoteTable() const
{
    return QList<Banknote>();
}

void AbstractBillValidator::enableNominal(QList<double> nominals)
{
    QMutexLocker lock(&commandMutex);
    enabledNominals = nominals;
}

void AbstractBillValidator::billCurrency(int currency)
{
    QMutexLocker lock(&commandMutex);
    currencyId = currency;
}

QList<double> AbstractBillValidator::acceptedNominals()
{
    QMutexLocker lock(&commandMutex);
    return enabledNominals;
}

AbstractDevice::DeviceType AbstractBillValidator::type()
{
    return BillValidator;
}

void AbstractBillValidator::queueCommand(int command)
{
    QMutexLocker lock(&commandMutex);
    pendingCommand = command;
}

int AbstractBillValidator::takePendingCommand()
{
    const int command = pendingCommand;
    pendingCommand = CommandNone;
    return command;
}

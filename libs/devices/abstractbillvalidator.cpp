#include "abstractbillvalidator.h"

#include <common/banknote.h>

AbstractBillValidator::AbstractBillValidator() = default;

AbstractBillValidator::~AbstractBillValidator() = default;

int AbstractBillValidator::getCurrency()
{
    return currencyId;
}

QList<Banknote> AbstractBillValidator::getBanknoteTable() const
{
    return QList<Banknote>();
}

void AbstractBillValidator::enableNominal(QList<double> nominals)
{
    enabledNominals = nominals;
}

void AbstractBillValidator::billCurrency(int currency)
{
    currencyId = currency;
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

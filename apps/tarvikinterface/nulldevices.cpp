#include "nullbillvalidator.h"
#include "nullcoinacceptor.h"

#include <devices/nullport.h>

NullBillValidator::NullBillValidator(QObject* parent)
    : QObject(parent)
{
    setPort(new NullPort);
}

NullCoinAcceptor::NullCoinAcceptor(QObject* parent)
    : QObject(parent)
{
    setPort(new NullPort);
}

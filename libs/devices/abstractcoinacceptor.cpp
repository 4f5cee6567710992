/*
 * Keeps the currency and the accepted nominals behind commandMutex, so that one thread can change
 * them while another reads copies. The mutex is not recursive: code that already holds it must not
 * call these methods.
 */
#include "abstractcoinacceptor.h"

AbstractCoinAcceptor::AbstractCoinAcceptor() = default;

AbstractCoinAcceptor::~AbstractCoinAcceptor() = default;

int AbstractCoinAcceptor::getCurrency()
{
    QMutexLocker lock(&commandMutex);
    return currencyId;
}

void AbstractCoinAcceptor::enableNominal(QList<double> nominals)
{
    QMutexLocker lock(&commandMutex);
    enabledNominals = nominals;
}

void AbstractCoinAcceptor::coinCurrency(int currency)
{
    QMutexLocker lock(&commandMutex);
    currencyId = currency;
}

QList<double> AbstractCoinAcceptor::acceptedNominals()
{
    QMutexLocker lock(&commandMutex);
    return enabledNominals;
}

AbstractDevice::DeviceType AbstractCoinAcceptor::type()
{
    return CoinAcceptor;
}

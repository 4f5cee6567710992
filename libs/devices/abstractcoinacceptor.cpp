#include "abstractcoinacceptor.h"

AbstractCoinAcceptor::AbstractCoinAcceptor() = default;

AbstractCoinAcceptor::~AbstractCoinAcceptor() = default;

int AbstractCoinAcceptor::getCurrency()
{
    return currencyId;
}

void AbstractCoinAcceptor::enableNominal(QList<double> nominals)
{
    enabledNominals = nominals;
}

void AbstractCoinAcceptor::coinCurrency(int currency)
{
    currencyId = currency;
}

AbstractDevice::DeviceType AbstractCoinAcceptor::type()
{
    return CoinAcceptor;
}

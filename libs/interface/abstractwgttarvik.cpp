/*
 * Turns numeric amounts and payment objects into display text and passes them to the overloads and
 * setters that a subclass implements.
 */
#include "abstractwgttarvik.h"

#include <common/currencyutility.h>

AbstractWgtTarvik::AbstractWgtTarvik(QWidget* parent)
    : QWidget(parent), currencyId(0)
{
}

QString AbstractWgtTarvik::formatAmount(double value) const
{
    return CurrencyUtility::getCurrencyString(value, 2, currencyId, false);
}

void AbstractWgtTarvik::setCustomAmount(const QString& name, double value)
{
    updateCustomAmount(name, formatAmount(value));
}

void AbstractWgtTarvik::setAmounts(double amount, double commission, double toPay)
{
    setAmounts(formatAmount(amount), formatAmount(commission), formatAmount(toPay));
}

void AbstractWgtTarvik::setPaymentData(const Provider& provider, const PaymentAttributeList& attributes)
{
    setPaymentData(provider.name, Interface::providerLogoPath(provider.id),
                   Interface::paymentDataRows(provider, attributes));
}

void AbstractWgtTarvik::setCurrencyId(int id)
{
    // Read only when an amount is formatted, so set it before the amounts; text already on the
    // screen keeps the former currency until it is set again.
    currencyId = id;
}

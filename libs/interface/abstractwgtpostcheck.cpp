#include "abstractwgtpostcheck.h"

void AbstractWgtPostCheck::setPaymentData(const Provider& provider, const PaymentAttributeList& attributes)
{
    setPaymentData(provider.name, Interface::providerLogoPath(provider.id),
                   Interface::paymentDataRows(provider, attributes));
}

#pragma once

#include <common/field.h>
#include <common/paymentattribute.h>
#include <common/provider.h>

// Fixed sample values of the payment types, so that methods taking
// attributes or providers can be called without a kiosk database. Every call
// builds new values.
class TestData
{
public:
    static PaymentAttributeList attributeList();
    static FieldList fieldList();
    static QList<Provider> providerList();
};

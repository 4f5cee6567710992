#pragma once

#include "commission.h"
#include "icommisioncalculator.h"
#include "paymentattribute.h"
#include "provider.h"

#include <QSharedPointer>

// Everything one payment knows of its provider; the payment process owns it
// and hands it to its plug-in by pointer.
struct PaymentData
{
    PaymentData() : checkTransactionId(0), calculator(new LowerCommissionCalculator) {}

    void reset()
    {
        provider = Provider();
        commission = Commission();
        attributes.clear();
        checkTransactionId = 0;
        calculator.reset(new LowerCommissionCalculator);
    }

    Provider provider;
    Commission commission;
    PaymentAttributeList attributes;
    qint64 checkTransactionId;
    QSharedPointer<ICommisionCalculator> calculator;
};

#pragma once

#include <support/nulldbpay.h>

#include <QHash>
#include <QObject>

// The payment store as a payment plug-in reaches it through the database
// object: the reply attributes, states and descriptions of payment rows,
// set by the test, and the ids asked for.
class FakePaymentStore : public QObject, public NullDbPay
{
    Q_OBJECT
    Q_INTERFACES(AbstractDbPay)

public:
    QHash<qlonglong, PaymentAttributeList> attributes;
    QHash<qlonglong, int> states;        // PaymentState ids; 14 (unknown) when absent
    QHash<qlonglong, int> statuses;      // 1 checked, -1 refused; 0 (in progress) when absent
    QHash<qlonglong, QString> descriptions;
    QList<qlonglong> asked;

    PaymentAttributeList getAttributesById(qlonglong ptId) override
    {
        asked << ptId;
        return attributes.value(ptId);
    }
    int getPaymentState(qlonglong ptId) override
    {
        asked << ptId;
        return states.value(ptId, 14);
    }
    int getPaymentProcessStatus(qlonglong ptId) override
    {
        asked << ptId;
        return statuses.value(ptId, 0);
    }
    QString getResponsePaymentStatusDescription(qlonglong ptId) override { return descriptions.value(ptId); }
};

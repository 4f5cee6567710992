/*
 * Gives a transfer record its defaults, its enum-to-name conversions and its comparisons.
 */
#include "moneytransfer.h"

#include "enumnames.h"

MoneyTransfer::MoneyTransfer()
{
    // The numeric members have no initialisers of their own, so a new one must be set in reset or
    // it starts undefined.
    reset();
}

void MoneyTransfer::reset()
{
    id = 0;
    type = Cash;
    source = NoTarget;
    destination = NoTarget;
    amount = 0.0;
    paymentId = 0;
    startOpId = 0;
    endOpId = 0;
    postDate = QDateTime();
    serverId = 0;
}

QString MoneyTransfer::typeName(int type)
{
    return EnumNames::key<Type>(type);
}

QString MoneyTransfer::targetName(int target)
{
    return EnumNames::key<Target>(target);
}

MoneyTransfer::Type MoneyTransfer::typeFromName(const QString& name)
{
    // An unknown name becomes StartMark here and NoTarget below; appending a value to either enum
    // changes that fallback.
    return static_cast<Type>(EnumNames::valueOrLast<Type>(name));
}

MoneyTransfer::Target MoneyTransfer::targetFromName(const QString& name)
{
    return static_cast<Target>(EnumNames::valueOrLast<Target>(name));
}

bool MoneyTransfer::operator<(const MoneyTransfer& o) const
{
    if (postDate != o.postDate)
        return postDate < o.postDate;
    return id < o.id;
}

bool MoneyTransfer::operator==(const MoneyTransfer& o) const
{
    // qFuzzyCompare is relative and does not work against zero, hence the added 1.0.
    return id == o.id && type == o.type && source == o.source && destination == o.destination
        && qFuzzyCompare(1.0 + amount, 1.0 + o.amount) && paymentId == o.paymentId && startOpId == o.startOpId
        && endOpId == o.endOpId && postDate == o.postDate && serverId == o.serverId;
}

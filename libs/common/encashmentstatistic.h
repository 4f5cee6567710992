#pragma once

#include "paymenttransaction.h"
#include "statisticoncassetteid.h"
#include "statisticonsession.h"
#include "statisticontransactiontype.h"

#include <QList>
#include <QMetaType>

// Everything a collector's visit moved, gathered before it is registered.
struct EncashmentStatistic
{
    StatisticOnCassetteId cassetteStatistic;
    StatisticOnTransactionType transactionStatistic;
    double remainsSumm = 0.0;
    QList<PaymentTransactionAdditional> notCompletedPayments;
    StatisticOnSession correctedOperations;
};

Q_DECLARE_METATYPE(EncashmentStatistic)

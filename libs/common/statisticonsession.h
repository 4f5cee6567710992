#pragma once

#include "banknotecountlist.h"
#include "foundpayment.h"
#include "statisticsummaryonbanknote.h"

#include <QList>
#include <QMap>
#include <QMetaType>

// Note operations grouped by customer session, each session with its payment.
class StatisticOnSession
{
public:
    void add(qulonglong sesId, const FoundPayment& payment, int operationType, const BanknoteCount& note);

    QList<qulonglong> sessions() const { return m_order; }
    FoundPayment detail(qulonglong sesId) const { return m_payments.value(sesId); }
    BanknoteCountList statistic(qulonglong sesId, int operationType) const;
    StatisticSummaryOnBanknote getSummaryStatistic() const;

    bool isEmpty() const { return m_order.isEmpty(); }
    QString toText() const;

private:
    QList<qulonglong> m_order;
    QMap<qulonglong, FoundPayment> m_payments;
    QMap<qulonglong, StatisticSummaryOnBanknote> m_notes;
};

Q_DECLARE_METATYPE(StatisticOnSession)

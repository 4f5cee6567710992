#pragma once

#include "banknote.h"
#include "banknotecountlist.h"

#include <QList>
#include <QMap>
#include <QMetaType>

// Note counts per kind and operation type (CasseteOperation::Type).
class StatisticSummaryOnBanknote
{
public:
    void add(int operationType, const BanknoteCount& note);
    // The kinds held, ordered by currency, then nominal, then kind.
    QList<Banknote> uniqueBanknotes() const;
    int count(int operationType, const Banknote& banknote) const;
    int totalCount(int operationType) const;
    double totalSumm(int operationType) const;
    BanknoteCountList banknotes(int operationType) const;
    bool isEmpty() const { return m_lists.isEmpty(); }

private:
    QMap<int, BanknoteCountList> m_lists;
};

Q_DECLARE_METATYPE(StatisticSummaryOnBanknote)

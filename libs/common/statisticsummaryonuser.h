#pragma once

#include "statisticsummaryonbanknote.h"
#include "user.h"

#include <QMap>
#include <QMetaType>

// Note counts per author (User::Type), kind and operation type.
class StatisticSummaryOnUser
{
public:
    void add(int userType, int operationType, const BanknoteCount& note);
    StatisticSummaryOnBanknote getStatisticForUser(int userType) const;
    QList<Banknote> uniqueBanknotes() const;

    int payerStacked(const Banknote& b) const;
    int payerDispensed(const Banknote& b) const;
    int incassatorStacked(const Banknote& b) const;
    int incassatorDispensed(const Banknote& b) const;
    bool isEmpty() const { return m_users.isEmpty(); }

private:
    QMap<int, StatisticSummaryOnBanknote> m_users;
};

Q_DECLARE_METATYPE(StatisticSummaryOnUser)

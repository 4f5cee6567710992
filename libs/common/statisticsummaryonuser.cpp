#include "statisticsummaryonuser.h"

#include "casseteoperation.h"

#include <algorithm>

void StatisticSummaryOnUser::add(int userType, int operationType, const BanknoteCount& note)
{
    m_users[userType].add(operationType, note);
}

StatisticSummaryOnBanknote StatisticSummaryOnUser::getStatisticForUser(int userType) const
{
    return m_users.value(userType);
}

QList<Banknote> StatisticSummaryOnUser::uniqueBanknotes() const
{
    QList<Banknote> kinds;
    for (const StatisticSummaryOnBanknote& s : m_users)
        for (const Banknote& b : s.uniqueBanknotes())
            if (!kinds.contains(b))
                kinds << b;
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

int StatisticSummaryOnUser::payerStacked(const Banknote& b) const
{
    return m_users.value(User::Customer).count(CasseteOperation::In, b);
}

int StatisticSummaryOnUser::payerDispensed(const Banknote& b) const
{
    return m_users.value(User::Customer).count(CasseteOperation::Out, b);
}

int StatisticSummaryOnUser::incassatorStacked(const Banknote& b) const
{
    return m_users.value(User::Collector).count(CasseteOperation::In, b);
}

int StatisticSummaryOnUser::incassatorDispensed(const Banknote& b) const
{
    return m_users.value(User::Collector).count(CasseteOperation::Out, b);
}

#include "statisticsummaryonbanknote.h"

#include <algorithm>

void StatisticSummaryOnBanknote::add(int operationType, const BanknoteCount& note)
{
    m_lists[operationType].addBanknotes(note);
}

QList<Banknote> StatisticSummaryOnBanknote::uniqueBanknotes() const
{
    QList<Banknote> kinds;
    for (const BanknoteCountList& l : m_lists)
        for (const BanknoteCount& c : l)
            if (!kinds.contains(c.banknote()))
                kinds << c.banknote();
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

int StatisticSummaryOnBanknote::count(int operationType, const Banknote& banknote) const
{
    return m_lists.value(operationType).countOf(banknote);
}

int StatisticSummaryOnBanknote::totalCount(int operationType) const
{
    return m_lists.value(operationType).countBanknotes();
}

double StatisticSummaryOnBanknote::totalSumm(int operationType) const
{
    return m_lists.value(operationType).summBanknotes();
}

BanknoteCountList StatisticSummaryOnBanknote::banknotes(int operationType) const
{
    return m_lists.value(operationType);
}

#pragma once

#include "statisticonusertype.h"
#include "statisticsummaryonuser.h"

#include <QList>
#include <QMap>
#include <QMetaType>

// The note movements of a visit per cassette id.
class StatisticOnCassetteId
{
public:
    void add(int cassetteId, int userType, int operationType, const BanknoteCount& note);
    StatisticOnUserType statisticOnUserType(int cassetteId) const;
    QList<int> cassetteIds() const { return m_cassettes.keys(); }

    BanknoteCountList incasatorDispensed(int cassetteId) const;
    BanknoteCountList incasatorStacked(int cassetteId) const;

    // Summed over all cassettes.
    BanknoteCountList totalPayerStacked() const;
    BanknoteCountList totalPayerDispensed() const;
    BanknoteCountList totalIncasatorStacked() const;
    BanknoteCountList totalIncasatorDispensed() const;
    StatisticSummaryOnUser getSummaryStatistic() const;

    bool isEmpty() const { return m_cassettes.isEmpty(); }
    // One block per cassette, for logs.
    QString toText() const;
    // The four totals, for logs.
    QString totalToText() const;

private:
    QList<QPair<int, QPair<int, BanknoteCount>>> m_entries;   // (user, (operation, note)) in order
    QMap<int, StatisticOnUserType> m_cassettes;
};

Q_DECLARE_METATYPE(StatisticOnCassetteId)

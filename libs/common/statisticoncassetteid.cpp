#include "statisticoncassetteid.h"

#include <QStringList>

void StatisticOnCassetteId::add(int cassetteId, int userType, int operationType, const BanknoteCount& note)
{
    m_cassettes[cassetteId].add(userType, operationType, note);
    m_entries.append(qMakePair(userType, qMakePair(operationType, note)));
}

StatisticOnUserType StatisticOnCassetteId::statisticOnUserType(int cassetteId) const
{
    return m_cassettes.value(cassetteId);
}

BanknoteCountList StatisticOnCassetteId::incasatorDispensed(int cassetteId) const
{
    return m_cassettes.value(cassetteId).incasatorDispensed();
}

BanknoteCountList StatisticOnCassetteId::incasatorStacked(int cassetteId) const
{
    return m_cassettes.value(cassetteId).incasatorStacked();
}

BanknoteCountList StatisticOnCassetteId::totalPayerStacked() const
{
    BanknoteCountList all;
    for (const StatisticOnUserType& s : m_cassettes)
        all.addBanknotes(s.payerStacked());
    return all;
}

BanknoteCountList StatisticOnCassetteId::totalPayerDispensed() const
{
    BanknoteCountList all;
    for (const StatisticOnUserType& s : m_cassettes)
        all.addBanknotes(s.payerDispensed());
    return all;
}

BanknoteCountList StatisticOnCassetteId::totalIncasatorStacked() const
{
    BanknoteCountList all;
    for (const StatisticOnUserType& s : m_cassettes)
        all.addBanknotes(s.incasatorStacked());
    return all;
}

BanknoteCountList StatisticOnCassetteId::totalIncasatorDispensed() const
{
    BanknoteCountList all;
    for (const StatisticOnUserType& s : m_cassettes)
        all.addBanknotes(s.incasatorDispensed());
    return all;
}

StatisticSummaryOnUser StatisticOnCassetteId::getSummaryStatistic() const
{
    StatisticSummaryOnUser summary;
    for (const auto& e : m_entries)
        summary.add(e.first, e.second.first, e.second.second);
    return summary;
}

QString StatisticOnCassetteId::toText() const
{
    QStringList blocks;
    for (auto it = m_cassettes.constBegin(); it != m_cassettes.constEnd(); ++it)
        blocks << QStringLiteral("cassette %1:\n%2").arg(it.key()).arg(it.value().toText());
    return blocks.join(QLatin1Char('\n'));
}

QString StatisticOnCassetteId::totalToText() const
{
    return QStringLiteral("from customers: %1 (%2)\nto customers: %3 (%4)\nfrom collectors: %5 (%6)\n"
                          "to collectors: %7 (%8)")
        .arg(totalPayerStacked().summBanknotes()).arg(totalPayerStacked().toText())
        .arg(totalPayerDispensed().summBanknotes()).arg(totalPayerDispensed().toText())
        .arg(totalIncasatorStacked().summBanknotes()).arg(totalIncasatorStacked().toText())
        .arg(totalIncasatorDispensed().summBanknotes()).arg(totalIncasatorDispensed().toText());
}

#include "statisticonsession.h"

#include <QStringList>

void StatisticOnSession::add(qulonglong sesId, const FoundPayment& payment, int operationType,
                             const BanknoteCount& note)
{
    if (!m_payments.contains(sesId)) {
        m_order.append(sesId);
        m_payments.insert(sesId, payment);
    }
    m_notes[sesId].add(operationType, note);
}

BanknoteCountList StatisticOnSession::statistic(qulonglong sesId, int operationType) const
{
    return m_notes.value(sesId).banknotes(operationType);
}

StatisticSummaryOnBanknote StatisticOnSession::getSummaryStatistic() const
{
    StatisticSummaryOnBanknote all;
    for (const StatisticSummaryOnBanknote& s : m_notes)
        for (int type = 1; type <= 4; ++type)
            for (const BanknoteCount& c : s.banknotes(type))
                all.add(type, c);
    return all;
}

QString StatisticOnSession::toText() const
{
    QStringList lines;
    for (qulonglong id : m_order) {
        const FoundPayment p = m_payments.value(id);
        QStringList moves;
        for (int type = 1; type <= 4; ++type) {
            const BanknoteCountList l = statistic(id, type);
            if (!l.isEmpty())
                moves << QStringLiteral("%1: %2").arg(type).arg(l.toText());
        }
        lines << QStringLiteral("session %1 payment %2 provider %3: %4")
                     .arg(id)
                     .arg(p.id, p.provider, moves.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

#include "statisticontransactiontype.h"

#include <QStringList>

void StatisticOnTransactionType::add(int type, double amount, double commission)
{
    m_amount[type] += amount;
    m_commission[type] += commission;
    m_count[type] += 1;
}

QString StatisticOnTransactionType::toText() const
{
    QStringList lines;
    for (auto it = m_count.constBegin(); it != m_count.constEnd(); ++it)
        lines << QStringLiteral("type %1: %2 payments, amount %3, commission %4")
                     .arg(it.key())
                     .arg(it.value())
                     .arg(QString::number(amount(it.key()), 'f', 2))
                     .arg(QString::number(commission(it.key()), 'f', 2));
    return lines.join(QLatin1Char('\n'));
}

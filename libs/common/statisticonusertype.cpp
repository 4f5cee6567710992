#include "statisticonusertype.h"

#include "casseteoperation.h"

#include <QStringList>

void StatisticOnUserType::add(int userType, int operationType, const BanknoteCount& note)
{
    m_lists[qMakePair(userType, operationType)].addBanknotes(note);
}

BanknoteCountList StatisticOnUserType::notes(int userType, int operationType) const
{
    return m_lists.value(qMakePair(userType, operationType));
}

BanknoteCountList StatisticOnUserType::payerStacked() const { return notes(User::Customer, CasseteOperation::In); }
BanknoteCountList StatisticOnUserType::payerDispensed() const { return notes(User::Customer, CasseteOperation::Out); }
BanknoteCountList StatisticOnUserType::payerTransferedIN() const
{
    return notes(User::Customer, CasseteOperation::TransferIn);
}
BanknoteCountList StatisticOnUserType::payerTransferedOUT() const
{
    return notes(User::Customer, CasseteOperation::TransferOut);
}
BanknoteCountList StatisticOnUserType::incasatorStacked() const { return notes(User::Collector, CasseteOperation::In); }
BanknoteCountList StatisticOnUserType::incasatorDispensed() const
{
    return notes(User::Collector, CasseteOperation::Out);
}
BanknoteCountList StatisticOnUserType::incasatorTransferedIN() const
{
    return notes(User::Collector, CasseteOperation::TransferIn);
}
BanknoteCountList StatisticOnUserType::incasatorTransferedOUT() const
{
    return notes(User::Collector, CasseteOperation::TransferOut);
}

QString StatisticOnUserType::toText() const
{
    QStringList lines;
    for (auto it = m_lists.constBegin(); it != m_lists.constEnd(); ++it)
        lines << QStringLiteral("user %1 operation %2: %3")
                     .arg(it.key().first)
                     .arg(it.key().second)
                     .arg(it.value().toText());
    return lines.join(QLatin1Char('\n'));
}

#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// Amount and commission of payments summed per type (PaymentTransaction::Type:
// 0 the money came in, 1 it went out).
class StatisticOnTransactionType
{
public:
    void add(int type, double amount, double commission);

    double amount(int type) const { return m_amount.value(type); }
    double commission(int type) const { return m_commission.value(type); }
    int count(int type) const { return m_count.value(type); }
    double inAmount() const { return amount(0); }
    double inCommission() const { return commission(0); }
    double outAmount() const { return amount(1); }
    double outCommission() const { return commission(1); }

    bool isEmpty() const { return m_count.isEmpty(); }
    QString toText() const;

private:
    QMap<int, double> m_amount;
    QMap<int, double> m_commission;
    QMap<int, int> m_count;
};

Q_DECLARE_METATYPE(StatisticOnTransactionType)

#pragma once

#include <common/provider.h>

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One finished (completed or cancelled) payment, as the payment register
// keeps it for the receipt.
class Sale
{
public:
    Sale();
    Sale(quint64 transactionId, quint64 sessionId, double amount, double toPay, double commission,
         double remains, const Provider& provider, QDateTime dateTime);

    quint64 transactionId() const { return m_transactionId; }
    quint64 sessionId() const { return m_sessionId; }
    double amount() const { return m_amount; }
    double toPay() const { return m_toPay; }
    double commission() const { return m_commission; }
    double remains() const { return m_remains; }
    Provider provider() const { return m_provider; }
    QDateTime dateTime() const { return m_dateTime; }
    bool isSuccess() const { return m_success; }

    // An empty format means "dd.MM.yyyy hh:mm:ss".
    QString dateTimeStr(bool toLocalTime = false, const QString& format = QString()) const;
    QString toString() const;
    QString debugString() const;

private:
    quint64 m_transactionId;
    quint64 m_sessionId;
    double m_amount;
    double m_toPay;
    double m_commission;
    double m_remains;
    Provider m_provider;
    QDateTime m_dateTime;
    bool m_success;
};

Q_DECLARE_METATYPE(Sale)

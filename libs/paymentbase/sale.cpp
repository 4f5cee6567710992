#include "sale.h"

#include "paymentbaseconstants.h"

#include <QLocale>

namespace {

// Shortest text that reads back as the same double: 100 -> "100", 12.5 -> "12.5".
QString amountText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

Sale::Sale()
    : m_transactionId(0)
    , m_sessionId(0)
    , m_amount(0)
    , m_toPay(0)
    , m_commission(0)
    , m_remains(0)
    , m_success(false)
{
}

Sale::Sale(quint64 transactionId, quint64 sessionId, double amount, double toPay, double commission,
           double remains, const Provider& provider, QDateTime dateTime)
    : m_transactionId(transactionId)
    , m_sessionId(sessionId)
    , m_amount(amount)
    , m_toPay(toPay)
    , m_commission(commission)
    , m_remains(remains)
    , m_provider(provider)
    , m_dateTime(dateTime)
    , m_success(true)
{
}

QString Sale::dateTimeStr(bool toLocalTime, const QString& format) const
{
    const QString f = format.isEmpty() ? QString::fromLatin1(PaymentBaseConstants::DateTimeFormat) : format;
    const QDateTime value = toLocalTime ? m_dateTime.toTimeSpec(Qt::LocalTime) : m_dateTime;
    return value.toString(f);
}

QString Sale::toString() const
{
    // One multi-argument pass, so no value is read as a placeholder of the next.
    return QStringLiteral("transactionId: %1, sessionId: %2, amount: %3, toPay: %4, commission: %5, remains: %6")
        .arg(QString::number(m_transactionId), QString::number(m_sessionId), amountText(m_amount),
             amountText(m_toPay), amountText(m_commission), amountText(m_remains));
}

QString Sale::debugString() const
{
    return QStringLiteral("transactionId: %1, sessionId: %2, amount: %3, toPay: %4, commission: %5, remains: %6, "
                          "Provider: %7, DateTime: %8, Success: %9")
        .arg(QString::number(m_transactionId), QString::number(m_sessionId), amountText(m_amount),
             amountText(m_toPay), amountText(m_commission), amountText(m_remains), m_provider.id,
             m_dateTime.toString(QString::fromLatin1(PaymentBaseConstants::DateTimeFormat)),
             QString::number(m_success ? 1 : 0));
}

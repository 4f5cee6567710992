/*
 * Keeps a gateway answer as three pairs of code and description, and turns them into JSON text and
 * back. For display, chosen() picks the pair that tells most, and getCodeString() and
 * getDescrString() both follow it, so code and text normally belong together. The balance limit
 * test does not use that choice but looks at all three codes.
 */
#include "responsepaymentstatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// These keys are written by saveObject() and read by loadObject(); renaming one makes texts
// already stored lose that field when loaded.
const char* const kResponseCode = "responseResultCode";
const char* const kResponseDescr = "responseResultDescr";
const char* const kPaymentCode = "paymentResultCode";
const char* const kPaymentDescr = "paymentResultDescr";
const char* const kStateCode = "paymentStateCode";
const char* const kStateDescr = "paymentStateDescr";

const char* const kSuccess = "Success";

// Result codes of the gateway that mean the dealer's balance limit was reached.
const QStringList& dealerLimitCodes()
{
    static const QStringList codes = {QStringLiteral("DealerBalanceLimit"), QStringLiteral("DealerLimit"),
                                      QStringLiteral("BalanceLimit")};
    return codes;
}

// An empty code means nothing was reported and is not a failure; any other code except "Success",
// in whatever case, is one.
bool failed(const QString& code)
{
    return !code.isEmpty() && code.compare(QLatin1String(kSuccess), Qt::CaseInsensitive) != 0;
}

} // namespace

ResponsePaymentStatus::ResponsePaymentStatus()
{
}

ResponsePaymentStatus::ResponsePaymentStatus(const QString& text)
{
    loadObject(text);
}

void ResponsePaymentStatus::reset()
{
    *this = ResponsePaymentStatus();
}

QString ResponsePaymentStatus::saveObject() const
{
    // An empty status becomes an empty text rather than JSON with six empty values, and
    // loadObject() turns that back into an empty status.
    if (isEmpty())
        return QString();
    QJsonObject o;
    o.insert(QLatin1String(kResponseCode), m_responseResultCode);
    o.insert(QLatin1String(kResponseDescr), m_responseResultDescr);
    o.insert(QLatin1String(kPaymentCode), m_paymentResultCode);
    o.insert(QLatin1String(kPaymentDescr), m_paymentResultDescr);
    o.insert(QLatin1String(kStateCode), m_paymentStateCode);
    o.insert(QLatin1String(kStateDescr), m_paymentStateDescr);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void ResponsePaymentStatus::loadObject(const QString& text)
{
    // Clearing first keeps fields of an earlier answer from mixing with the new one.
    reset();
    if (text.trimmed().isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Plain text such as "timeout" does not parse, and "[1]" parses but is no object; both are
    // kept whole as the description, with no code set.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        m_responseResultDescr = text;
        return;
    }
    const QJsonObject o = doc.object();
    // A missing key, or a value that is not a JSON string, reads as an empty string.
    m_responseResultCode = o.value(QLatin1String(kResponseCode)).toString();
    m_responseResultDescr = o.value(QLatin1String(kResponseDescr)).toString();
    m_paymentResultCode = o.value(QLatin1String(kPaymentCode)).toString();
    m_paymentResultDescr = o.value(QLatin1String(kPaymentDescr)).toString();
    m_paymentStateCode = o.value(QLatin1String(kStateCode)).toString();
    m_paymentStateDescr = o.value(QLatin1String(kStateDescr)).toString();
}

// Gives 0 for the reply, 1 for the payment result and 2 for the payment state. Failures come
// first, so with reply "Success", result "Refused" and any state the answer is 1; with both
// "Success" and a state set it is 2. With no code at all it is 0.
int ResponsePaymentStatus::chosen() const
{
    if (failed(m_responseResultCode))
        return 0;
    if (failed(m_paymentResultCode))
        return 1;
    if (!m_paymentStateCode.isEmpty())
        return 2;
    if (!m_paymentResultCode.isEmpty())
        return 1;
    return 0;
}

QString ResponsePaymentStatus::getCodeString() const
{
    switch (chosen()) {
    case 1: return m_paymentResultCode;
    case 2: return m_paymentStateCode;
    default: return m_responseResultCode;
    }
}

QString ResponsePaymentStatus::getDescrString() const
{
    QString d;
    switch (chosen()) {
    case 1: d = m_paymentResultDescr; break;
    case 2: d = m_paymentStateDescr; break;
    default: d = m_responseResultDescr; break;
    }
    if (!d.isEmpty())
        return d;
    // The chosen pair has no description, so the others are tried from the most specific, the
    // state, to the reply; the text may then belong to another code than getCodeString() gives.
    for (const QString& other : {m_paymentStateDescr, m_paymentResultDescr, m_responseResultDescr})
        if (!other.isEmpty())
            return other;
    return QString();
}

bool ResponsePaymentStatus::isDealerBalanceLimitCode() const
{
    // Each code is tested, as the limit may be reported in a pair that chosen() passes over.
    for (const QString& code : {m_responseResultCode, m_paymentResultCode, m_paymentStateCode})
        if (dealerLimitCodes().contains(code, Qt::CaseInsensitive))
            return true;
    return false;
}

bool ResponsePaymentStatus::isEmpty() const
{
    return m_responseResultCode.isEmpty() && m_responseResultDescr.isEmpty() && m_paymentResultCode.isEmpty()
        && m_paymentResultDescr.isEmpty() && m_paymentStateCode.isEmpty() && m_paymentStateDescr.isEmpty();
}

bool ResponsePaymentStatus::operator==(const ResponsePaymentStatus& o) const
{
    return m_responseResultCode == o.m_responseResultCode && m_responseResultDescr == o.m_responseResultDescr
        && m_paymentResultCode == o.m_paymentResultCode && m_paymentResultDescr == o.m_paymentResultDescr
        && m_paymentStateCode == o.m_paymentStateCode && m_paymentStateDescr == o.m_paymentStateDescr;
}

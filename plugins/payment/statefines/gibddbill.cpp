#include "gibddbill.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
QDate datePart(const QString& text)
{
    const QString t = text.trimmed();
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.date() : QDate::fromString(t.left(10), Qt::ISODate);
}

// A whole amount: "1500" or "1500.00"; anything else (a fraction, a sign, text) is 0.
int wholeAmount(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        return d > 0 && d < 2147483647.0 && d == qint64(d) ? int(d) : 0;
    }
    static const QRegularExpression whole(QStringLiteral("^([0-9]{1,9})(\\.0*)?$"));
    const QRegularExpressionMatch m = whole.match(value.toString().trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Member names compared without regard to case.
QJsonObject lowerKeys(const QJsonObject& object)
{
    QJsonObject lower;
    for (auto it = object.begin(); it != object.end(); ++it)
        lower.insert(it.key().toLower(), it.value());
    return lower;
}

QString text(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}
}

GibddBillList readCharges(const PaymentAttributeList& attributes, QStringList* dropped)
{
    GibddBillList bills;
    for (const PaymentAttribute& attribute : attributes) {
        if (attribute.name().compare(QLatin1String("charges"), Qt::CaseInsensitive) != 0)
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(attribute.value().toUtf8(), &error);
        if (!doc.isArray()) {
            if (dropped)
                *dropped << QStringLiteral("charges are no JSON list: %1").arg(error.errorString());
            continue;
        }
        for (const QJsonValue& item : doc.array()) {
            const QJsonObject o = lowerKeys(item.toObject());
            GibddBill bill;
            bill.number = text(o, "billnumber").trimmed();
            bill.amount = wholeAmount(o.value(QLatin1String("chargeamount")));
            if (bill.number.isEmpty() || bill.amount <= 0) {
                if (dropped)
                    *dropped << QStringLiteral("charge dropped [number: '%1', amount: '%2']")
                                    .arg(bill.number, text(o, "chargeamount"));
                continue;
            }
            bill.date = datePart(text(o, "billdate"));
            bill.expireDate = datePart(text(o, "billexpired"));
            bill.supplierName = text(o, "suppliername");
            bill.supplierBankName = text(o, "supplierbankname");
            bill.billFor = text(o, "billfor");
            bill.treasureBranch = text(o, "treasurebranch");
            bill.discountSize = text(o, "discountsize");
            bill.discountDate = datePart(text(o, "discountdate"));
            bills << bill;
        }
    }
    return bills;
}

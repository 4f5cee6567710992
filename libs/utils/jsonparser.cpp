/*
 * Turns JSON text into flat lists of name and text pairs. Both public calls parse first, then hand
 * the value to flatten, which walks objects and arrays recursively and appends one attribute per
 * leaf to the list it was given. Names grow on the way down, so the lower-case option is applied
 * just once, at the leaf.
 */
#include "jsonparser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString valueText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Fifteen significant digits keep 0.1 as "0.1"; from 1e15 up the text takes exponent form.
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 15);
    case QJsonValue::String: return v.toString();
    default: return QString();
    }
}

void flatten(const QString& name, const QJsonValue& v, bool lower, PaymentAttributeList& out)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            flatten(name.isEmpty() ? it.key() : name + QLatin1Char('.') + it.key(), it.value(), lower, out);
    } else if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (int i = 0; i < a.size(); ++i)
            flatten(name + QString::number(i), a.at(i), lower, out);
    } else {
        out << PaymentAttribute(lower ? name.toLower() : name, valueText(v), PaymentAttribute::Text);
    }
}

QJsonDocument parse(const QString& text)
{
    // The error is not read: failed parsing gives a null document, which is neither array nor
    // object, so both callers return false.
    QJsonParseError error;
    return QJsonDocument::fromJson(text.toUtf8(), &error);
}
}

bool JsonParser::parseList(const QString& text, QList<PaymentAttributeList>& lists, bool lowerCaseNames)
{
    const QJsonDocument doc = parse(text);
    if (!doc.isArray())
        return false;
    // Gathered aside, so one item that is no object leaves lists as it was.
    QList<PaymentAttributeList> read;
    for (const QJsonValue& item : doc.array()) {
        if (!item.isObject())
            return false;
        PaymentAttributeList list;
        flatten(QString(), item, lowerCaseNames, list);
        read << list;
    }
    lists << read;
    return true;
}

bool JsonParser::simpleParse(const QString& text, PaymentAttributeList& list, bool lowerCaseNames,
                             const QString& prefix)
{
    const QJsonDocument doc = parse(text);
    if (doc.isObject())
        flatten(prefix, doc.object(), lowerCaseNames, list);
    else if (doc.isArray() && !prefix.isEmpty())
        flatten(prefix, doc.array(), lowerCaseNames, list);
    else
        return false;
    return true;
}

/*
 * Builds payment attributes and picks them out of lists. An attribute carries a set of actions,
 * filled through addAction, and filterByAction later selects by it. Both filters return new lists
 * and leave the source unchanged.
 */
#include "paymentattribute.h"

// The default is Text, although Other is the enum's zero value.
PaymentAttribute::PaymentAttribute()
    : m_type(Text)
{
}

PaymentAttribute::PaymentAttribute(const QString& name, const QString& value, AttributeType type)
    : Attribute(name, value), m_type(type)
{
}

void PaymentAttribute::addAction(AttributeAction action)
{
    // A repeated action keeps its first position, so the list stays free of duplicates.
    if (!m_actions.contains(action))
        m_actions.append(action);
}

PaymentAttribute PaymentAttribute::getTextAttributeForShowAndPrint(const QString& caption, const QString& value)
{
    PaymentAttribute a(caption, value, Text);
    a.addAction(Show);
    a.addAction(Print);
    return a;
}

PaymentAttribute PaymentAttribute::getTextAttributeForPrint(const QString& caption, const QString& value)
{
    PaymentAttribute a(caption, value, Text);
    a.addAction(Print);
    return a;
}

PaymentAttribute PaymentAttribute::getTextAttributeForShow(const QString& caption, const QString& value)
{
    PaymentAttribute a(caption, value, Text);
    a.addAction(Show);
    return a;
}

bool PaymentAttribute::operator==(const PaymentAttribute& o) const
{
    // The order of actions counts: Show then Print is not equal to Print then Show.
    return Attribute::operator==(o) && m_type == o.m_type && m_actions == o.m_actions;
}

PaymentAttributeList PaymentAttributeList::filterByAction(PaymentAttribute::AttributeAction action) const
{
    PaymentAttributeList out;
    for (const PaymentAttribute& a : *this)
        if (a.hasAction(action))
            out.append(a);
    return out;
}

PaymentAttributeList PaymentAttributeList::filterByName(const QStringList& names, bool include,
                                                        Qt::CaseSensitivity cs) const
{
    PaymentAttributeList out;
    // One comparison serves both modes: with empty names, include true gives an empty list and
    // include false gives every attribute.
    for (const PaymentAttribute& a : *this)
        if (names.contains(a.name(), cs) == include)
            out.append(a);
    return out;
}

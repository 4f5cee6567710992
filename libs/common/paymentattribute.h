#pragma once

#include "attribute.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>

// A reply attribute of a payment: a name and a value with a type and the
// places it goes to (screen, receipt, choice).
class PaymentAttribute : public Attribute
{
    Q_GADGET
public:
    enum AttributeType {
        Other = 0,
        Text = 1,
        Object = 2     // the value is a JSON object text
    };
    Q_ENUM(AttributeType)

    enum AttributeAction {
        NoAction = 0,
        Show = 1,
        Print = 2,
        Select = 3
    };
    Q_ENUM(AttributeAction)

    PaymentAttribute();
    PaymentAttribute(const QString& name, const QString& value, AttributeType type = Text);

    AttributeType type() const { return m_type; }
    void setType(AttributeType type) { m_type = type; }

    QList<AttributeAction> actions() const { return m_actions; }
    void addAction(AttributeAction action);       // each action once
    bool hasAction(AttributeAction action) const { return m_actions.contains(action); }
    void clearActions() { m_actions.clear(); }

    // Text attributes with the given actions.
    static PaymentAttribute getTextAttributeForShowAndPrint(const QString& caption, const QString& value);
    static PaymentAttribute getTextAttributeForPrint(const QString& caption, const QString& value);
    static PaymentAttribute getTextAttributeForShow(const QString& caption, const QString& value);

    bool operator==(const PaymentAttribute& o) const;

private:
    AttributeType m_type;
    QList<AttributeAction> m_actions;
};

class PaymentAttributeList : public QList<PaymentAttribute>
{
public:
    PaymentAttributeList() {}
    PaymentAttributeList(const QList<PaymentAttribute>& other) : QList<PaymentAttribute>(other) {}

    // The attributes carrying the action, in list order.
    PaymentAttributeList filterByAction(PaymentAttribute::AttributeAction action) const;
    // include true: the attributes whose name is in names; false: the others.
    PaymentAttributeList filterByName(const QStringList& names, bool include = true,
                                      Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
};

Q_DECLARE_METATYPE(PaymentAttribute)
Q_DECLARE_METATYPE(PaymentAttributeList)

#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A named text value.
class Attribute
{
public:
    Attribute() {}
    Attribute(const QString& name, const QString& value) : m_name(name), m_value(value) {}

    QString name() const { return m_name; }
    QString value() const { return m_value; }
    void setName(const QString& name) { m_name = name; }
    void setValue(const QString& value) { m_value = value; }

    bool operator==(const Attribute& o) const { return m_name == o.m_name && m_value == o.m_value; }

private:
    QString m_name;
    QString m_value;
};

typedef QList<Attribute> AttributeList;

Q_DECLARE_METATYPE(Attribute)

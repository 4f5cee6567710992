#pragma once

#include <QMetaType>
#include <QObject>

// Who made a note operation: a customer (id = payment session) or a collector.
class User
{
    Q_GADGET
public:
    enum Type {
        Customer = 1,
        Collector = 2
    };
    Q_ENUM(Type)

    User() : m_id(0), m_type(Collector) {}
    User(qint64 id, Type type) : m_id(id), m_type(type) {}
    // Session ids above 0 are customers, anything else a collector.
    static User fromSession(qint64 sessionId)
    {
        return User(sessionId, sessionId >= 1 ? Customer : Collector);
    }

    qint64 id() const { return m_id; }
    Type type() const { return m_type; }

    bool operator==(const User& o) const { return m_id == o.m_id && m_type == o.m_type; }

private:
    qint64 m_id;
    Type m_type;
};

Q_DECLARE_METATYPE(User)

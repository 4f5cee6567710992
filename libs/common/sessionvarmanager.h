#pragma once

#include <QList>
#include <QObject>
#include <QString>

// A value kept for the customer's session: who put it (owner) and where it
// came from (source, such as "barcode").
class SessionVar
{
public:
    SessionVar() {}
    SessionVar(const QString& name, const QString& value, const QString& owner = QString(),
               const QString& source = QString())
        : m_name(name), m_value(value), m_owner(owner), m_source(source) {}

    QString name() const { return m_name; }
    QString value() const { return m_value; }
    QString owner() const { return m_owner; }
    QString source() const { return m_source; }
    void setValue(const QString& v) { m_value = v; }
    void setOwner(const QString& o) { m_owner = o; }
    void setSource(const QString& s) { m_source = s; }

    operator QString() const { return m_value; }

private:
    QString m_name;
    QString m_value;
    QString m_owner;
    QString m_source;
};

// The session variables the kiosk shares with the payment plug-ins.
class SessionVarManager : public QObject
{
    Q_OBJECT
public:
    explicit SessionVarManager(QObject* parent = nullptr);

    void add(const SessionVar& var);
    void add(const QString& name, const QString& value, const QString& owner = QString(),
             const QString& source = QString());
    // The first variable of that name (without regard to case); one holding
    // defaultValue when there is none.
    SessionVar getVariable(const QString& name, const QString& defaultValue = QString()) const;
    bool contains(const QString& name) const;
    // Removes the variables of that name (and of that value, when one is
    // given): all of them when all is true, else the first.
    void remove(const QString& name, const QString& value = QString(), bool all = false);
    // Removes every variable the owner put.
    void clearVarForMe(const QString& owner);
    void clear();
    QList<SessionVar> variables() const { return m_vars; }

private:
    QList<SessionVar> m_vars;
};

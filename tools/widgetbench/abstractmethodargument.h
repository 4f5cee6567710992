#pragma once

#include <QGenericArgument>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <list>

// Editor of one parameter of a method; currentArg() gives the edited value
// as an argument for QMetaMethod::invoke.
class AbstractMethodArgument : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractMethodArgument(QWidget* parent = nullptr);

    QString typeName() const { return m_typeName; }
    void setTypeName(const QString& typeName) { m_typeName = typeName; }

    // The value pointed to stays valid until releaseValues(); each call
    // yields a value of its own.
    virtual QGenericArgument currentArg() = 0;
    // Drops the values handed out so far; the caller is done with them.
    void releaseValues() { m_values.clear(); }

protected:
    // Keeps the value and makes an argument that points into it.
    QGenericArgument keep(const char* argumentTypeName, const QVariant& value);

private:
    QString m_typeName;
    std::list<QVariant> m_values;   // a list: the addresses of held values never move
};

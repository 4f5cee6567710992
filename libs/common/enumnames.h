#pragma once

#include <QMetaEnum>
#include <QString>

// Key names of Q_ENUM enumerations: the texts stored and sent for them.
namespace EnumNames {

// The key name of the value; empty when the value has none.
template <typename E>
QString key(int value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(value));
}

// The value whose key name is the text (exact match), else the last key's value.
template <typename E>
int valueOrLast(const QString& name)
{
    const QMetaEnum e = QMetaEnum::fromType<E>();
    bool ok = false;
    const int v = name.isEmpty() ? 0 : e.keyToValue(name.toLatin1().constData(), &ok);
    return ok ? v : e.value(e.keyCount() - 1);
}

}

/*
 * Converts between stored texts and program values: command types pass through the meta-enum's key
 * names, and database times are parsed as UTC.
 */
#include "commandtypes.h"

#include "sqlstoreconstants.h"

#include <QMetaEnum>

namespace SqlStore {

static QMetaEnum commandEnum()
{
    return QMetaEnum::fromType<Command::CommandId>();
}

QString commandTypeName(int type)
{
    // An unknown value has no key, and the result is then a null string.
    return QString::fromLatin1(commandEnum().valueToKey(type));
}

Command::CommandId commandTypeFromName(const QString& name)
{
    const QMetaEnum e = commandEnum();
    bool ok = false;
    const int value = e.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok || name.isEmpty())
        return static_cast<Command::CommandId>(e.value(e.keyCount() - 1));
    return static_cast<Command::CommandId>(value);
}

QDateTime dbTime(const QVariant& value)
{
    if (value.isNull())
        return QDateTime();
    const QString text = value.toString();
    QDateTime t = QDateTime::fromString(text, DbTimeFormat);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    // Relabels the parsed clock reading as UTC without shifting it: 10:00 stays 10:00.
    if (t.isValid())
        t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace SqlStore

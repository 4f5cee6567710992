#include "dbtime.h"

#include "sqlstoreconstants.h"

namespace SqlStore {

QDateTime dbTime(const QVariant& value)
{
    if (value.isNull())
        return QDateTime();
    const QString text = value.toString();
    QDateTime t = QDateTime::fromString(text, DbTimeFormat);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    if (t.isValid())
        t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace SqlStore

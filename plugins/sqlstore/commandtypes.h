#pragma once

#include <common/command.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace SqlStore {

// The queue stores a command's type as its enumeration key name.
QString commandTypeName(int type);
// A name the enumeration does not know reads as its last key (Unknown).
Command::CommandId commandTypeFromName(const QString& name);

// Times the plug-in writes are SQLite UTC text to the second.
QDateTime dbTime(const QVariant& value);

} // namespace SqlStore

#pragma once

#include <QDateTime>
#include <QVariant>

namespace SqlStore {

// Times the plug-in writes are SQLite UTC text to the second.
QDateTime dbTime(const QVariant& value);

} // namespace SqlStore

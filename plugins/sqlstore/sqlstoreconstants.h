#pragma once

#include <QLatin1String>
#include <QStringList>

namespace SqlStore {

// Connection names are the file names.
const QLatin1String BaseDb("base.dat");
const QLatin1String StaticDb("static.dat");
const QLatin1String AdvertDb("advert.dat");
const QLatin1String CommandDb("command.dat");
const QLatin1String InfoDb("info.dat");
const QLatin1String CompressConnection("compressDB");

const QLatin1String Driver("QSQLITE");
const QLatin1String HostName("localhost");

// Up to eight processes share the files: a locked file is waited for this
// long before a statement fails.
const int BusyTimeoutMs = 10000;

// Registration order; the check and the removal go by allConnections().
inline QStringList registerOrder()
{
    return { BaseDb, StaticDb, AdvertDb, InfoDb, CommandDb };
}

inline QStringList allConnections()
{
    return { BaseDb, StaticDb, AdvertDb, CommandDb, InfoDb };
}

// The name is a URI (existingFileUri): a file that is not there is an open
// error, never a new empty file without its schema.
inline QString connectOptions()
{
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(BusyTimeoutMs);
}

// SQLite opens the file only when it exists (mode=rw: read and write, no create).
QString existingFileUri(const QString& path);

// Minutes after which a taken command is taken again.
const int RetakeMinutes = 2;
const int RetakeByTypeMinutes = 5;


} // namespace SqlStore

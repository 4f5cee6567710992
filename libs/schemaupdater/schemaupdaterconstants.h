#pragma once

#include <QString>

namespace SchemaUpdaterConstants {

// A file above this size is backed up, deleted and rebuilt by its chain.
constexpr qint64 dbSizeLimit = 20971520;

inline QString scriptFolder() { return QStringLiteral("/xmlUpdate"); }
inline QString regulationsFile() { return QStringLiteral("/transfer_regulations.xml"); }
inline QString defaultScriptRoot() { return QStringLiteral(":/xml"); }
inline QString transferFileName() { return QStringLiteral("data_transfer.xml"); }
inline QString dbFilter() { return QStringLiteral("*.dat"); }
inline QString sqlDriver() { return QStringLiteral("QSQLITE"); }
inline QString eventSource() { return QStringLiteral("procwarden"); }

inline QString stepConnection(const QString& db) { return QStringLiteral("schemaupdater_nsq_") + db; }
inline QString complexConnection(const QString& db) { return QStringLiteral("schemaupdater_cs_") + db; }
inline QString eventConnection() { return QStringLiteral("schemaupdater_addevent_info"); }
inline QString compressConnection() { return QStringLiteral("schemaupdater_compress"); }
inline QString transferConnection(const QString& name) { return QStringLiteral("transData_") + name; }

// SQLite's primary result codes of an insert that the row itself caused (a
// key or check of the new schema refuses it): the row is skipped and the
// restore goes on. Any other failure (the file cannot be written, the disk
// is full, the file stays locked) keeps the restore incomplete.
constexpr int sqliteTooBig = 18;
constexpr int sqliteConstraint = 19;
constexpr int sqliteMismatch = 20;
inline bool isRowRefusal(int sqliteCode)
{
    const int primary = sqliteCode & 0xff;
    return primary == sqliteTooBig || primary == sqliteConstraint || primary == sqliteMismatch;
}

// The format of the database plug-in's CURRENT_TIMESTAMP, always UTC.
inline QString eventTimeFormat() { return QStringLiteral("yyyy-MM-dd hh:mm:ss"); }

enum EventCode {
    UpdateStructureError = 1303,
    BackupFailed = 2303,
    RestoreFailed = 2304,
    BackupStarted = 3301,
    BackupComplete = 3302,
    RestoreStarted = 3303,
    RestoreComplete = 3304,
    UpdateStarted = 3305,
    UpdateComplete = 3306,
    SizeOverLimit = 3307
};

}

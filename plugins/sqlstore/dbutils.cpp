/*
 * Opens and closes the plug-in's SQLite connections and does the upkeep on them: free statements,
 * removal of old rows, compression, schema questions and a test whether a file takes writes.
 * connectDb registers all connections before it opens the first; checkConnection and canWrite both
 * pass a fresh opening through setUpOpened, which puts back settings that SQLite forgets on
 * closing. The busy timeouts needed for that are kept in m_busyTimeouts. Failures come back as
 * return values, and their meaning differs: deleteQuery gives 0 for success, the schema questions
 * 1 for yes and -1 for no, and the free statements a text.
 */
#include "dbutils.h"

#include "dbtime.h"
#include "sqlstoreconstants.h"
#include "writefailures.h"

#include <common/command.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

using namespace SqlStore;

namespace {

const char* const DeleteWhere = "delete from %1 where %2";
const char* const DeleteAll = "delete from %1";
// Both sides are lowered, so the table name matches in any case. tableSqlContains reads the second
// column by position; keep the order.
const char* const SelectTableMaster =
    "SELECT tbl_name, sql FROM sqlite_master WHERE type='table' AND lower(tbl_name)=lower(:name)";
const char* const TableInfo = "PRAGMA table_info(\"%1\")";
const char* const Vacuum = "VACUUM;";
const char* const BusyTimeout = "PRAGMA busy_timeout = %1";
const char* const ReadUserVersion = "PRAGMA user_version";
const char* const WriteUserVersion = "PRAGMA user_version = %1";
const char* const BeginImmediate = "BEGIN IMMEDIATE";
const char* const Rollback = "ROLLBACK";
// SQLite's result codes (sqlite3.h), as the driver reports them.
const int SqliteError = 1;
const int SqliteReadOnly = 8;
// A remote settings command's row is rewritten with its secrets masked: the
// freed bytes must not keep the value, whatever the SQLite build's default.
const char* const SecureDelete = "PRAGMA secure_delete = ON";

const char* const ClearEventsLog = "Clear old data from db [info].[events]";
const char* const ClearEvents = "DELETE FROM events WHERE state=3 AND creationDate < :cutoff";
const char* const ClearCommandsLog = "Clear old data from db [command].[commandQueue]";
// Of the new suspend or resume rows from the gateway handler to the kiosk only
// the suspends (non-empty report) go: a pending wake-up must survive a restart.
const char* const ClearOldCommands =
    "DELETE FROM commandQueue  WHERE (status=3 AND postDate < :cutoff) "
    " OR (who='settings' AND whom='tarvikgate' AND status=1) "
    " OR (who='tarvikgate' AND whom='tarvikinterface' AND status=1 AND "
    "       (lower([type])='suspendinterface' OR lower([type])='wakeupinterface') "
    "       AND ifnull(report,'')<>'')";
const char* const ClearEncashmentsLog = "Clear old data from db [base].[encashment]";
// Keeps the 100 rows with the highest ecId, whatever their age; with 100 rows or fewer nothing
// goes.
const char* const ClearEncashments =
    "DELETE FROM [encashment] WHERE [ecId] NOT IN(SELECT ecId FROM [encashment] ORDER BY [ecId] DESC LIMIT 100)";
const char* const ClearCommandsByTypeLog = "clearCommands from db [command].[commandQueue]";
// Types outside the list go at once, whatever their status; listed types go after a day. SQLite
// accepts an empty list, and then every row goes. With a filled list, a row whose type is null
// matches neither half and stays.
const char* const ClearCommandsByType =
    "DELETE FROM commandQueue WHERE lower([type]) NOT IN %1  OR (postDate <= datetime('now', '-1 days') "
    "AND lower([type]) IN %1)";

// Days of reported events and done commands that the clean-up keeps.
const int KeepDays = 3;

// The statements compare this as text. On the 13th the cut-off is the 10th: a row stamped on the
// 10th at 00:00:00 has the same beginning but is longer, so it sorts after the cut-off and stays,
// while one from 23:59:59 on the 9th goes.
QString cutoffDay()
{
    // Rows carry UTC times, so the cut-off day is a UTC day too.
    return QDateTime::currentDateTimeUtc().date().addDays(-KeepDays).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString SqlStore::existingFileUri(const QString& path)
{
    // Encoding keeps a question mark, hash or percent sign in the path from being read as part of
    // the URI. mode=rw opens an existing file for writing but does not create one. SQLite honours
    // it only on a connection opened with URI names enabled.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

QString SqlStore::xmlAttributeText(const QString& value)
{
    // One pass over the input, so the ampersand of an entity just written is not escaped a second
    // time.
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // An XML parser turns raw line breaks and tabs in an attribute into spaces; as character
        // references they survive the reading.
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        default: out += c;
        }
    }
    return out;
}

// Returns "Ok" or the database's error text, so callers compare with "Ok". The rows come as a
// sequence of elements without a common root, and stay empty after an error.
QString DbUtils::selectQuery(const QString& sql, QString& rows, const QString& connection)
{
    rows.clear();
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(sql) || !q.exec())
        return q.lastError().text();
    QString text;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        text += QLatin1String("<row ");
        for (int i = 0; i < rec.count(); ++i) {
            // Only the value is escaped. The column name becomes the attribute name as it stands,
            // so a computed column such as count(*) needs a plain alias. A null value is written
            // as an empty text.
            text += rec.fieldName(i) + QLatin1String("=\"")
                    + xmlAttributeText(rec.value(i).toString()) + QLatin1String("\" ");
        }
        text += QLatin1String(" />\n");
    }
    rows = text;
    return QStringLiteral("Ok");
}

QString DbUtils::execQuery(const QString& sql, const QString& connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(sql) || !q.exec())
        return q.lastError().text();
    return QStringLiteral("Ok");
}

// An empty condition deletes all rows of the table, so a caller that builds the condition must
// make sure it is not empty by accident.
int DbUtils::deleteQuery(const QString& table, const QString& connection, const QString& where)
{
    // One arg call fills both places in a single pass, so a percent sign with a digit inside the
    // condition, as in like '%1', is left alone.
    const QString sql = where.isEmpty() ? QString::fromLatin1(DeleteAll).arg(table)
                                        : QString::fromLatin1(DeleteWhere).arg(table, where);
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.exec(sql)) {
        writeFailed(this, QStringLiteral("deleteQuery"), QStringLiteral("Delete error: ") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("deleteQuery"));
    return 0;
}

// Returns 1 when all connections are open. The first failure ends it with 0: connections opened
// before stay open, later ones are not tried and the one-time functions do not run.
int DbUtils::connectDb(const QString& dbPath)
{
    const QString dir = QDir(dbPath).absolutePath();
    for (const QString& name : registerOrder()) {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, name);
        db.setHostName(HostName);
        db.setDatabaseName(existingFileUri(dir + QLatin1Char('/') + name));
        db.setConnectOptions(connectOptions());
    }
    for (const QString& name : allConnections()) {
        if (!checkConnection(name))
            return 0;
    }
    runOneTimeFunctions();
    return 1;
}

bool DbUtils::checkConnection(const QString& connection)
{
    // The false keeps Qt from opening the connection here, so a missing file is logged before the
    // attempt. The attempt is still made, and mode=rw makes it fail.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    // Only the schema scripts make database files: a missing one is an open
    // error, never a new empty file that every statement would fail on.
    const QString file = QUrl(db.databaseName()).toLocalFile();
    if (db.isValid() && !file.isEmpty() && !QFileInfo(file).isFile())
        writeToLog(QStringLiteral("Database file %1 is missing: not connected (the schema update makes it)").arg(file),
                   CcFatal);
    if (db.open()) {
        setUpOpened(connection);
        writeToLog(connection + QLatin1String(" Connected"), CcSuccess);
        return true;
    }
    writeToLog(connection + QLatin1String(" BD is not Connected: ") + db.lastError().text(), CcFatal);
    // The list tells a missing Qt driver apart from a trouble with the file.
    QString drivers = QStringLiteral("Driver present ");
    for (const QString& d : QSqlDatabase::drivers())
        drivers += d + QLatin1Char(' ');
    writeToLog(drivers, CcDebug);
    return false;
}

int DbUtils::disconnectDb()
{
    for (const QString& name : allConnections()) {
        if (QSqlDatabase::contains(name)) {
            // The temporary handle is gone by the end of this statement; removeDatabase wants no
            // handle in use. m_busyTimeouts is not cleared, so the timeouts apply again after the
            // next connectDb.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    return 1;
}

// An empty list can mean a closed connection as well as a database without tables; views are not
// included.
QStringList DbUtils::getTables(const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection);
    if (!db.isOpen())
        return QStringList();
    return db.tables(QSql::Tables);
}

// Works over a connection of its own. The nested blocks end the query before the close and drop
// the handle before removeDatabase. The result of VACUUM is not passed on: the log line with the
// sizes is the only report.
void DbUtils::compressDB(const QString& filePath)
{
    const qint64 oldSize = QFileInfo(filePath).size();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, CompressConnection);
        db.setHostName(HostName);
        db.setDatabaseName(existingFileUri(filePath));
        db.setConnectOptions(connectOptions());
        db.open();
        {
            QSqlQuery q(db);
            q.exec(QLatin1String(Vacuum));
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(CompressConnection);
    const qint64 newSize = QFileInfo(filePath).size();
    // A missing or empty file has nothing to compress: 0 % rather than a division by zero.
    const qint64 percent = oldSize > 0 ? (oldSize - newSize) * 100 / oldSize : 0;
    writeToLog(QStringLiteral("Compress <%1> %2%. Old/New size=%3/%4")
                   .arg(filePath, QString::number(double(percent), 'f', 2))
                   .arg(oldSize)
                   .arg(newSize),
               CcDebug);
}

void DbUtils::compressAllDB(const QString& dbPath)
{
    const QString dir = QDir(dbPath).absolutePath();
    for (const QString& name : allConnections())
        compressDB(dir + QLatin1Char('/') + name);
}

void DbUtils::clearOldData()
{
    // cutoff says whether the statement contains :cutoff. The flag and the text must agree,
    // because a placeholder left unbound or a value without a placeholder makes the statement fail
    // or delete the wrong rows.
    struct Step { const char* log; QLatin1String connection; const char* sql; bool cutoff; };
    const Step steps[] = {
        { ClearEventsLog, InfoDb, ClearEvents, true },
        { ClearCommandsLog, CommandDb, ClearOldCommands, true },
        { ClearEncashmentsLog, BaseDb, ClearEncashments, false },
    };
    for (const Step& s : steps) {
        writeToLog(QLatin1String(s.log), CcDebug);
        QSqlQuery q(QSqlDatabase::database(s.connection));
        q.prepare(QLatin1String(s.sql));
        if (s.cutoff)
            q.bindValue(QStringLiteral(":cutoff"), cutoffDay());
        if (!q.exec()) {
            writeFailed(this, QStringLiteral("clearOldData ") + QLatin1String(s.log),
                        QStringLiteral("clearOldData error: ") + q.lastError().text() + QLatin1String(" Text: ")
                            + QLatin1String(s.sql));
            // The steps work on different databases, so one failure does not hold up the rest.
            continue;
        }
        writeDone(QStringLiteral("clearOldData ") + QLatin1String(s.log));
        q.finish();
    }
}

bool DbUtils::clearCommands(const QList<int>& keepTypes)
{
    QStringList names;
    // Lowered because the statement compares with lower([type]).
    for (int t : keepTypes)
        names << QLatin1Char('\'') + Command::typeName(t).toLower() + QLatin1Char('\'');
    const QString list = QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString sql = QString::fromLatin1(ClearCommandsByType).arg(list);

    writeToLog(QLatin1String(ClearCommandsByTypeLog), CcDebug);
    QSqlQuery q(QSqlDatabase::database(CommandDb));
    if (!q.exec(sql)) {
        writeFailed(this, QStringLiteral("clearCommands"),
                    QStringLiteral("clearCommands error: ") + q.lastError().text() + QLatin1String(" Text: ") + sql);
        return false;
    }
    writeDone(QStringLiteral("clearCommands"));
    q.finish();
    return true;
}

// A failed query gives -1 too, the same as a table that is not there.
int DbUtils::tableExists(const QString& table, const QString& connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(QLatin1String(SelectTableMaster));
    q.bindValue(QStringLiteral(":name"), table);
    return (q.exec() && q.next()) ? 1 : -1;
}

int DbUtils::tableSqlContains(const QString& table, const QString& text, const QString& connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(QLatin1String(SelectTableMaster));
    q.bindValue(QStringLiteral(":name"), table);
    if (!q.exec() || !q.next())
        return -1;
    // Searches the whole CREATE TABLE text for a substring, so a short name is also found inside a
    // longer one: "id" matches a column "ecId". columnExists compares whole names.
    return q.value(1).toString().contains(text, Qt::CaseInsensitive) ? 1 : -1;
}

int DbUtils::execBaseQuery(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(BaseDb));
    return q.exec(sql) ? 1 : -1;
}

int DbUtils::columnExists(const QString& table, const QString& column)
{
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QSqlQuery q(QSqlDatabase::database(BaseDb));
    if (!q.exec(QString::fromLatin1(TableInfo).arg(quoted)))
        return -1;
    const int nameField = q.record().indexOf(QStringLiteral("name"));
    while (q.next()) {
        if (q.value(nameField).toString().compare(column, Qt::CaseInsensitive) == 0)
            return 1;
    }
    return -1;
}

void DbUtils::setUpOpened(const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (connection == CommandDb) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(SecureDelete)))
            writeToLog(QStringLiteral("secureDelete: ") + q.lastError().text(), CcDebug);
    }
    const auto busy = m_busyTimeouts.constFind(connection);
    if (busy != m_busyTimeouts.cend())
        QSqlQuery(db).exec(QString::fromLatin1(BusyTimeout).arg(*busy));
}

// Returns 0 when a write works, -1 when the connection is not open, otherwise SQLite's code. If
// the connection is already in a transaction, BEGIN fails and the method returns before the
// rollback, so the outer transaction is left alone.
int DbUtils::probeWrite(const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return -1;
    QSqlQuery q(db);
    // Falls back to 1 when the driver gives no number, so a refusal can never look like the 0 of
    // success.
    const auto refused = [&q] {
        const int code = q.lastError().nativeErrorCode().toInt();
        return code != 0 ? code : SqliteError;
    };
    // Setting the header's user version to its own value makes the file's
    // journal as a real write would; the rollback leaves the file as it was.
    if (!q.exec(QLatin1String(ReadUserVersion)) || !q.next())
        return refused();
    const int version = q.value(0).toInt();
    q.finish();
    // IMMEDIATE asks for the write lock now, so a busy file is noticed here and not at the later
    // write.
    if (!q.exec(QLatin1String(BeginImmediate)))
        return refused();
    const int result = q.exec(QString::fromLatin1(WriteUserVersion).arg(version)) ? 0 : refused();
    QSqlQuery(db).exec(QLatin1String(Rollback));
    return result;
}

bool DbUtils::canWrite(const QString& connection)
{
    if (!allConnections().contains(connection))
        return false;
    // The low byte of an extended code is the basic one: 1032 & 0xff is 8, read-only, and leads to
    // a new opening. Busy, 5, returns false without one. -1 is tested by itself, since its low
    // byte is 255.
    const int refusal = probeWrite(connection);
    if (refusal == 0)
        return true;
    // A connection opened while its file was read-only stays read-only, and
    // one to a file since replaced or moved refuses as read-only too: only a
    // new opening sees the file as it is now.
    if (refusal != -1 && (refusal & 0xff) != SqliteReadOnly)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    // Closing ends whatever was still running on this connection. If the opening then fails it
    // stays closed, and the next call gets -1 from the probe and tries again.
    db.close();
    if (!db.open())
        return false;
    // Comes before the second probe, so that the probe already waits with the recorded timeout.
    setUpOpened(connection);
    if (probeWrite(connection) != 0)
        return false;
    writeToLog(connection + QLatin1String(" opened again: it takes writes now"), CcSuccess);
    return true;
}

bool DbUtils::setBusyTimeout(const QString& connection, int ms)
{
    if (!allConnections().contains(connection) || ms < 0)
        return false;
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.exec(QString::fromLatin1(BusyTimeout).arg(ms))) {
        writeToLog(QStringLiteral("setBusyTimeout: ") + q.lastError().text(), CcDebug);
        return false;
    }
    // Recorded only once SQLite has accepted it, so that setUpOpened can repeat it after a new
    // opening. The value is in milliseconds; 0 means no waiting.
    m_busyTimeouts.insert(connection, ms);
    return true;
}

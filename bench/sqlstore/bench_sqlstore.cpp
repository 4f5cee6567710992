// Times the command queue and event reads of sqlstore.plugin against the same
// statements run by the sqlite3 tool on the same files (its ".timer on"
// figures, so the tool's start-up is not counted), for growing tables of
// finished commands and reported events.
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <moduleloader/moduleloader.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

#include "../common/benchreport.h"

#include <sys/resource.h>

namespace {

// Keeps a buffer of its own, so the table loop flushes after each row to show progress during long
// runs.
QTextStream out(stdout);

// The recursive query counts from 1 to the row count put in for %1. QString::arg replaces just the
// lowest-numbered marker, so i%3, i%4 and the printf format reach SQLite untouched. Row 4, for
// example, becomes a Ping (4%3 = 1) for procwarden (4%4 = 0). Status 3 keeps all these rows out of
// both command reads.
const char* const FillCommands =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom,report,reported) "
    "SELECT printf('done-%08d', i), '<p/>', CASE i%3 WHEN 0 THEN 'Sql' WHEN 1 THEN 'Ping' ELSE 'SuspendInterface' END, "
    "0, datetime('now','-1 hour'), datetime('now','-1 hour'), 3, 'server', "
    "CASE i%4 WHEN 0 THEN 'procwarden' WHEN 1 THEN 'tarvikinterface' WHEN 2 THEN 'tarvikgate' ELSE 'monitoring' END, "
    "'<report status=\"ok\"/>', 1 FROM n";
// One due row for each command read: new-kiosk answers NextCommandSql and new-gate answers
// CommandForWhomSql. They are inserted after the finished rows, so they come last in rowid order.
const char* const FillNewCommands =
    "INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom) VALUES "
    "('new-gate','','Check',0,DATETIME(),DATETIME(),1,'settings','tarvikgate'),"
    "('new-kiosk','','SuspendInterface',0,DATETIME(),DATETIME(),1,'tarvikgate','tarvikinterface')";
// Takes two arguments, the row count and then the event code. A sendable code is used so that
// state 3 alone excludes these rows from NotSentEventsSql, not the joins.
const char* const FillEvents =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO events (eventId,eventCode,data,source,creationDate,state,reportedDate) "
    "SELECT printf('ev-%08d', i), %2, 'data', 'tarvikinterface', datetime('now','-1 hour'), 3, "
    "datetime('now','-1 hour') FROM n";
// Twenty events, as many as the LIMIT of NotSentEventsSql. The state is not given, so the column's
// default applies.
const char* const FillNewEvents =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20) "
    "INSERT INTO events (eventId,eventCode,data,source) SELECT printf('new-%02d', i), %1, 'data', 'device' FROM n";
// Picks the lowest code that passes the same isSending and country tests as NotSentEventsSql; with
// another code the new events would never be returned.
const char* const SendableCode =
    "SELECT ec.eventCode FROM eventCodes ec JOIN eventDescription ed ON ed.eventCode=ec.eventCode AND "
    "ed.country='US' WHERE ec.isSending=1 ORDER BY ec.eventCode LIMIT 1";

// The plug-in's statements with their bound values written in.
const char* const NextCommandSql =
    "SELECT id,type,params,report FROM CommandQueue WHERE status=1 AND whom='tarvikinterface' ORDER BY rowid LIMIT 1;";
// A row in status 2 counts as due again once its stateUpdate is more than two minutes old: at
// 12:05:00 one from 12:02:59 matches and one from 12:03:01 does not.
const char* const CommandForWhomSql =
    "SELECT id,type,params,who,whom,report FROM CommandQueue WHERE (status=1 OR (status=2 AND "
    "stateUpdate<datetime('now','-2 minutes'))) AND lower(whom)=lower('tarvikgate') LIMIT 1;";
// The test on ed.country drops rows for which the LEFT JOIN found no description, since NULL never
// equals 'US'.
const char* const NotSentEventsSql =
    "SELECT e.eventId,e.eventCode,e.data,e.source,e.creationDate,e.state,e.reportedDate,ed.description,"
    "et.eventType,et.isFatal FROM events e JOIN eventCodes ec ON e.eventCode=ec.eventCode LEFT JOIN "
    "eventDescription ed ON ed.eventCode=ec.eventCode JOIN eventType et ON et.eventType=ec.eventType WHERE "
    "(e.state=1 or (e.state=2 and DATETIME(reportedDate, '2 minutes')<DATETIME())) and ec.isSending=1 AND "
    "ed.[country]='US' LIMIT 20;";

// Finds the connection by name and keeps its handle and query local, so nothing is left holding
// the connection when main closes and removes it.
bool execOn(const QString& connection, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (q.exec(sql))
        return true;
    out << "SQL failed: " << q.lastError().text() << "\n" << sql << "\n";
    return false;
}

// Passes the statement as a single argument without a shell, so its quotes need no escaping.
// simplified() folds line breaks into spaces to keep the plan in one cell of the tab-separated
// table.
QString plan(const QString& file, const char* sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), { file, QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(sql) });
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

double sqliteMs(const QString& file, const char* sql, int runs)
{
    return sqliteCliCpuMs(file, {QLatin1String(sql)}, runs);
}

// User plus system time of the whole process, including any threads the plug-in may run.
double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Average wall and CPU time of one call in the plug-in, in ms.
QPair<double, double> pluginMs(const std::function<void()>& call, int runs)
{
    // Both clocks start outside the loop, so 500 calls are measured as one span and the timer's
    // own cost is negligible. 0.05 s of CPU over 500 runs comes out as 0.1 ms per call.
    QElapsedTimer t;
    const double cpu = cpuSeconds();
    t.start();
    for (int i = 0; i < runs; ++i)
        call();
    return qMakePair(t.nsecsElapsed() / 1e6 / runs, (cpuSeconds() - cpu) * 1000.0 / runs);
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    // Each argument is a table size. A size of 0 still gives one filler row, because the recursive
    // queries begin with SELECT 1.
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLatin1(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = { 10000, 100000, 1000000 };

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const int runs = 500;

    out << "CPU ms per read (the sqlite3 tool's .timer user+sys), plug-in wall ms beside; goal: ratio <= 1.5\n";
    out << "rows\tread\tplug-in wall\tplug-in cpu\tsqlite3 cpu\tratio\tplan\n";
    BenchReport report("bench_sqlstore");
    for (int rows : sizes) {
        // Each size gets a folder of its own, so no run reads rows left by another.
        const QString dir = paths->dbPath() + QStringLiteral("rows%1/").arg(rows);
        if (!createCurrentDatabases(dir)) {
            out << "cannot create the databases\n";
            return 1;
        }
        {
            // The handles c and i live in this inner block so that they are gone before
            // removeDatabase below; Qt requires that no handle or query still uses a connection
            // being removed.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill_command"));
            c.setDatabaseName(dir + QStringLiteral("command.dat"));
            QSqlDatabase i = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill_info"));
            i.setDatabaseName(dir + QStringLiteral("info.dat"));
            c.open();
            i.open();
            QSqlQuery codeQuery(i);
            codeQuery.exec(QLatin1String(SendableCode));
            codeQuery.next();
            const qlonglong code = codeQuery.value(0).toLongLong();
            // Ends the read so that no open statement remains on fill_info during the inserts and
            // the close.
            codeQuery.finish();
            // Runs strictly from left to right and stops at the first failure. The finished rows
            // must come before the new ones to give the new ones the highest rowids.
            if (!execOn(QStringLiteral("fill_command"), QString::fromLatin1(FillCommands).arg(rows))
                || !execOn(QStringLiteral("fill_command"), QLatin1String(FillNewCommands))
                || !execOn(QStringLiteral("fill_info"), QString::fromLatin1(FillEvents).arg(rows).arg(code))
                || !execOn(QStringLiteral("fill_info"), QString::fromLatin1(FillNewEvents).arg(code)))
                return 1;
            c.close();
            i.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill_command"));
        QSqlDatabase::removeDatabase(QStringLiteral("fill_info"));

        // Loaded anew for each size and unloaded at the end of the pass, so a connection to one
        // folder is not carried into the next.
        const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
        QObject* plugin = ModuleLoader::instance()->rootObject(name);
        AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(plugin);
        AbstractDbMon* mon = qobject_cast<AbstractDbMon*>(plugin);
        AbstractDbHW* hw = qobject_cast<AbstractDbHW*>(plugin);
        // One object has to offer all three interfaces. connectDb reports success as 1, and
        // anything else ends the run.
        if (!util || !mon || !hw || util->connectDb(dir) != 1) {
            out << "cannot load or connect sqlstore.plugin\n";
            return 1;
        }

        // Pairs a plug-in call with the SQL text of the same read. When a query or bound value
        // changes in the plug-in, sql must follow, or the ratio compares different work.
        struct Read { const char* name; const char* file; const char* sql; std::function<void()> call; };
        const QList<Read> reads = {
            { "getNextCommand", "command.dat", NextCommandSql, [mon]() { mon->getNextCommand(); } },
            { "getCommandForWhom", "command.dat", CommandForWhomSql,
              [mon]() { Command c; c.whom = QStringLiteral("tarvikgate"); mon->getCommandForWhom(c); } },
            { "getNotSendedEvent", "info.dat", NotSentEventsSql,
              [hw]() { QList<EventRecord> l; hw->getNotSendedEvent(l); } },
        };
        for (const Read& r : reads) {
            r.call();   // warm the page cache for both sides alike
            // Both sides get the same number of runs and the same files, one after the other.
            const QPair<double, double> mine = pluginMs(r.call, runs);
            const double tool = sqliteMs(dir + QLatin1String(r.file), r.sql, runs);
            // The ratio sets CPU time against CPU time; the wall time is for information. If the
            // tool's time is too small to register, the cell shows "-" and the goal is given 0.
            out << rows << "\t" << r.name << "\t" << QString::number(mine.first, 'f', 4) << "\t"
                << QString::number(mine.second, 'f', 4) << "\t" << QString::number(tool, 'f', 4) << "\t"
                << (tool > 0 ? QString::number(mine.second / tool, 'f', 2) : QStringLiteral("-")) << "\t"
                << plan(dir + QLatin1String(r.file), r.sql) << "\n";
            out.flush();
            report.goal(std::string(r.name) + " at " + std::to_string(rows), tool > 0 ? mine.second / tool : 0, 1.5);
        }
        // mon, hw and util dangle after this, so it has to follow the last call through reads.
        ModuleLoader::instance()->unloadPlugin(name);
    }
    report.finish();
    return 0;
}

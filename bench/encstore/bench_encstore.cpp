// Times what the encashment screen reads of the open visit and the
// registration of one visit in sqlstore.plugin, on a cash history of
// 5000 note operations per visit, against the very statements the plug-in
// ran (traced on its own connection, bound values written in) replayed by
// the sqlite3 tool on the same file. The registration is undone after each
// run on both sides (untimed), so every run registers the same visit. Its
// time must stay flat while the history grows: it reads only since the
// previous visit.
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <moduleloader/moduleloader.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <functional>

namespace {

QTextStream out(stdout);

const int OpsPerVisit = 5000;
const int Runs = 20;
const char* const FillConnection = "bench_fill";

// One history: visits of OpsPerVisit operations; all but the last are
// registered. In each visit customers (three operations per session) put
// notes into the stacker, every tenth operation dispenses from cassette 4,
// positions 50 and 51 of each hundred move a note from cassette 5 to the
// reject box, and the last ten are the collector's: stacker and reject box
// emptied, cassette 4 reloaded.
const char* const FillSteps[] = {
    "INSERT OR REPLACE INTO noteBox (boxId, boxType, number, name, [group]) VALUES "
    "(1, 'ValidatorStacker', 0, 'ValidatorStacker', 'Stacker'), (3, 'DispenserRejector', 1, 'DispenserReject', "
    "'Rejector'), (4, 'DispenserCassette', 1, 'Cassette1', 'Dispenser'), (5, 'DispenserCassette', 2, 'Cassette2', "
    "'Dispenser')",
    "INSERT INTO notes VALUES (1, 'money_note', 100, 643), (2, 'money_note', 500, 643), (3, 'money_note', 1000, 643)",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1), "
    "p(i, pos) AS (SELECT i, (i-1) % %2 FROM n) "
    "INSERT INTO noteOperations (noid, postdate, boxid, sesid, toBox, noteId, [count]) "
    "SELECT i, datetime('now', '-' || (%1 - i) || ' seconds'), "
    "CASE WHEN pos >= %2-10 THEN (CASE WHEN pos < %2-7 THEN 1 WHEN pos < %2-4 THEN 3 ELSE 4 END) "
    "WHEN pos % 100 = 50 THEN 5 WHEN pos % 100 = 51 THEN 3 WHEN pos % 10 = 9 THEN 4 ELSE 1 END, "
    "CASE WHEN pos >= %2-10 THEN 0 ELSE (i-1)/3 + 1 END, "
    "CASE WHEN pos >= %2-10 THEN (CASE WHEN pos < %2-4 THEN 0 ELSE 1 END) "
    "WHEN pos % 100 = 50 OR pos % 10 = 9 THEN 0 ELSE 1 END, "
    "1 + i % 3, 1 FROM p",
    "INSERT INTO noteTransfer (fromBox, toBox, rejectOpId, insertOpId) "
    "SELECT 5, 3, noid, noid+1 FROM noteOperations WHERE (noid-1) % %2 % 100 = 50 AND (noid-1) % %2 < %2-10",
    "INSERT INTO session (sesid, startdt, enddt, state, remains) SELECT sesid, min(postdate), max(postdate), "
    "'SClosed', 0 FROM noteOperations WHERE sesid > 0 GROUP BY sesid",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, onlyCheck, commission, sesid) "
    "SELECT sesid, 'PsOk', '<data/>', startdt, '100', 100, 'false', 1, sesid FROM session",
    "WITH RECURSIVE v(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM v WHERE k<%3) "
    "INSERT INTO service (serviceId, startDate, endDate, collectorId, startOpId, endOpId, encId, tarvikId) "
    "SELECT k, datetime('now', '-' || (%3 - k + 1) || ' days'), datetime('now', '-' || (%3 - k) || ' days'), 1, "
    "(k-1)*%2+1, k*%2, k, k FROM v",
    "INSERT INTO encashment (ecId, amount, commission, startDate, endDate, collectorId, startPtId, endPtId, "
    "startEncNoteOpId, endServiceNoteOpId) SELECT serviceId, 0, 0, startDate, endDate, 1, "
    "(startOpId+2)/3, (endOpId-10)/3, startOpId, endOpId - 4 FROM service",
    "INSERT INTO tarvikReport (crId, postDate, serverCrId, collectorId, startOpId, endOpId, rest) "
    "SELECT serviceId, endDate, 0, 1, endOpId - 6, endOpId, '<Rest></Rest>' FROM service",
    "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (1, 1, 100, 0), (1, 2, 100, 0), "
    "(1, 3, 100, 0), (4, 1, 500, 0), (4, 2, 500, 0), (4, 3, 500, 0), (5, 2, 300, 0), (3, 2, 10, 0)",
    "INSERT INTO collectors (collectorId, name, basePassword, phone, isAdmin) VALUES (1, 'Bench', 'pass', '9000', 0)",
};

const char* const UndoSteps[] = {
    "DELETE FROM serviceNotes WHERE serviceId > %1",
    "DELETE FROM service WHERE serviceId > %1",
    "DELETE FROM encashment WHERE ecId > %1",
    "DELETE FROM tarvikReport WHERE crId > %1",
};

bool execOn(const QString& connection, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (q.exec(sql))
        return true;
    out << "SQL failed: " << q.lastError().text() << "\n" << sql << "\n";
    return false;
}

bool fill(const QString& file, int visits)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(FillConnection));
        db.setDatabaseName(file);
        ok = db.open() && execOn(QLatin1String(FillConnection), QStringLiteral("BEGIN"));
        for (const char* step : FillSteps) {
            if (!ok)
                break;
            const QString sql = QString::fromLatin1(step)
                                    .replace(QLatin1String("%1"), QString::number(visits * OpsPerVisit))
                                    .replace(QLatin1String("%2"), QString::number(OpsPerVisit))
                                    .replace(QLatin1String("%3"), QString::number(visits - 1));
            ok = execOn(QLatin1String(FillConnection), sql);
        }
        ok = ok && execOn(QLatin1String(FillConnection), QStringLiteral("COMMIT"))
             && execOn(QLatin1String(FillConnection), QStringLiteral("ANALYZE"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(FillConnection));
    return ok;
}

// The statements the plug-in runs on a connection, with their bound values.
class StatementTrace
{
public:
    explicit StatementTrace(const QString& connection)
    {
        const QVariant handle = QSqlDatabase::database(connection).driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(handle.constData());
    }
    bool isValid() const { return m_db; }

    QStringList record(const std::function<void()>& call)
    {
        m_statements.clear();
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementTrace::onStatement, this);
        call();
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        return m_statements;
    }

private:
    static int onStatement(unsigned, void* self, void* statement, void*)
    {
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (text) {
            static_cast<StatementTrace*>(self)->m_statements << QString::fromUtf8(text).simplified() + QLatin1Char(';');
            sqlite3_free(text);
        }
        return 0;
    }

    sqlite3* m_db = nullptr;
    QStringList m_statements;
};

// Average wall ms of one run of the statements in the sqlite3 tool (the sum
// of its ".timer on" real times, so its start-up is not counted); the undo
// statements after each run are not counted.
double sqliteMs(const QString& file, const QStringList& statements, const QStringList& undo, int runs)
{
    QByteArray script = ".timer on\n.output /dev/null\n";
    for (int i = 0; i < runs; ++i)
        script += (statements + undo).join(QLatin1Char('\n')).toUtf8() + "\n";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), { file });
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString text = QString::fromUtf8(p.readAll());
    if (text.contains(QLatin1String("Error")))
        out << "sqlite3: " << text.section(QLatin1String("Error"), 1, 1).left(300) << "\n";
    const QRegularExpression re(QStringLiteral("Run Time: real ([0-9.]+)"));
    const int perRun = statements.size() + undo.size();
    double total = 0;
    int index = 0;
    for (auto it = re.globalMatch(text); it.hasNext(); ++index) {
        const double seconds = it.next().captured(1).toDouble();
        if (index % perRun < statements.size())
            total += seconds;
    }
    return total * 1000.0 / runs;
}

double pluginMs(const std::function<void()>& call, const std::function<void()>& undo, int runs)
{
    qint64 total = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        call();
        total += t.nsecsElapsed();
        undo();
    }
    return total / 1e6 / runs;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLatin1(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = { 20, 200 };

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());

    out << "ms per call, plug-in against the same statements in the sqlite3 tool; " << OpsPerVisit
        << " operations per visit, the last visit open\n";
    out << "visits\toperations\tcall\tplug-in\tsqlite3\tratio\tstatements\n";
    for (int visits : sizes) {
        const QString dir = paths->dbPath() + QStringLiteral("visits%1/").arg(visits);
        if (!createCurrentDatabases(dir) || !fill(dir + QStringLiteral("base.dat"), visits)) {
            out << "cannot create the history\n";
            return 1;
        }
        const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
        QObject* plugin = ModuleLoader::instance()->rootObject(name);
        AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(plugin);
        AbstractDbEnc* enc = qobject_cast<AbstractDbEnc*>(plugin);
        if (!util || !enc || util->connectDb(dir) != 1) {
            out << "cannot load or connect sqlstore.plugin\n";
            return 1;
        }
        StatementTrace trace(QStringLiteral("base.dat"));
        if (!trace.isValid()) {
            out << "no SQLite handle on the plug-in's connection\n";
            return 1;
        }
        QStringList undoStatements;
        for (const char* step : UndoSteps)
            undoStatements << QString::fromLatin1(step).arg(visits - 1) + QLatin1Char(';');
        auto undo = [undoStatements]() {
            for (const QString& statement : undoStatements)
                QSqlQuery(QSqlDatabase::database(QStringLiteral("base.dat"))).exec(statement);
        };
        auto nothing = []() {};

        struct Call { const char* name; std::function<void()> run; std::function<void()> undo; QStringList undoSql; };
        const QList<Call> calls = {
            { "open visit", [enc]() {
                  enc->getServiceLimits(-1);
                  enc->getStatisticOnCassette(-1);
                  enc->getEncashment(-1);
                  enc->getBanknoteBoxStateForServiceOperation(-1);
              }, nothing, {} },
            { "register visit", [enc]() {
                  ServiceOperation s;
                  Encashment e;
                  TarvikOperation r;
                  if (enc->writeLastEncashment(1, s, e, r) < 1)
                      out << "registration failed\n";
              }, undo, undoStatements },
        };
        for (const Call& c : calls) {
            const QStringList statements = trace.record(c.run);
            c.undo();
            const double mine = pluginMs(c.run, c.undo, Runs);
            const double tool = sqliteMs(dir + QStringLiteral("base.dat"), statements, c.undoSql, Runs);
            out << visits << "\t" << visits * OpsPerVisit << "\t" << c.name << "\t" << QString::number(mine, 'f', 2)
                << "\t" << QString::number(tool, 'f', 2) << "\t"
                << (tool > 0 ? QString::number(mine / tool, 'f', 2) : QStringLiteral("-")) << "\t"
                << statements.size() << "\n";
            out.flush();
        }
        util->disconnectDb();
        ModuleLoader::instance()->unloadPlugin(name);
    }
    return 0;
}

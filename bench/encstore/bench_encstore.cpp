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

#include "cashhistory.h"

#include "../common/benchreport.h"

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
// The statements the plug-in runs on a connection, with their bound values.
class StatementTrace
{
public:
    // The named connection must exist already. The handle is read as a pointer only when its type
    // name is exactly sqlite3*; with another driver or no handle m_db stays null and isValid() is
    // false.
    explicit StatementTrace(const QString& connection)
    {
        const QVariant handle = QSqlDatabase::database(connection).driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(handle.constData());
    }
    bool isValid() const { return m_db; }

    // Runs the call once and returns what it executed on this connection, in order. Tracing is on
    // only during the call, so the timed runs don't pay for it, and statements on other
    // connections are not seen.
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
        // The expanded text has the bound values in place of the placeholders, so it can run
        // without binding. SQLite allocates it, hence sqlite3_free, and returns null when it can't
        // build it; such a statement is left out.
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (text) {
            // simplified() folds line breaks and runs of spaces into single spaces, so a statement
            // takes one script line, and the semicolon ends it for the tool.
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
    // Result rows go to /dev/null, while the timer lines are read from the tool's own output
    // below.
    QByteArray script = ".timer on\n.output /dev/null\n";
    for (int i = 0; i < runs; ++i)
        script += (statements + undo).join(QLatin1Char('\n')).toUtf8() + "\n";
    QProcess p;
    // Error messages come in the same text as the timer lines, so one search finds both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), { file });
    p.write(script);
    // End of input is what makes the tool quit; without it the wait below, which has no time
    // limit, would not return.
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
        // Timer lines are matched to statements by position alone. With 12 statements and 4 undo
        // steps perRun is 16: indices 0 to 11 are added, 12 to 15 skipped, and 16 opens the next
        // run.
        if (index % perRun < statements.size())
            total += seconds;
    }
    return total * 1000.0 / runs;
}

// Mean milliseconds of one call. The elapsed time is read before undo runs, so undo is not
// counted, yet each call still meets the state the one before it met.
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
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLatin1(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = { 20, 200 };

    QTemporaryDir root;
    // Set before ApplicationPaths and ModuleLoader are first used, so that both start with these
    // values. The temporary directory and the databases in it go away when main returns.
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());

    out << "ms per call, plug-in against the same statements in the sqlite3 tool; " << OpsPerVisit
        << " operations per visit, the last visit open\n";
    out << "visits\toperations\tcall\tplug-in\tsqlite3\tratio\tstatements\n";
    BenchReport report("bench_encstore");
    double firstRegistration = 0;
    int firstVisits = 0;
    for (int visits : sizes) {
        // Each size has its own folder, so one history never mixes with another.
        const QString dir = paths->dbPath() + QStringLiteral("visits%1/").arg(visits);
        // The order matters: fillCashHistory only inserts, so the tables must be there first.
        if (!createCurrentDatabases(dir) || !fillCashHistory(dir + QStringLiteral("base.dat"), visits, OpsPerVisit, out)) {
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
        // Needs connectDb to have run, as the plug-in's connection is looked up by this name.
        StatementTrace trace(QStringLiteral("base.dat"));
        if (!trace.isValid()) {
            out << "no SQLite handle on the plug-in's connection\n";
            return 1;
        }
        QStringList undoStatements;
        // fillCashHistory registers all visits but the last, so with 20 visits the undo deletes
        // ids above 19 and leaves the prepared 19 alone.
        for (const char* step : CashHistoryUndoSteps)
            undoStatements << QString::fromLatin1(step).arg(visits - 1) + QLatin1Char(';');
        auto undo = [undoStatements]() {
            for (const QString& statement : undoStatements)
                QSqlQuery(QSqlDatabase::database(QStringLiteral("base.dat"))).exec(statement);
        };
        auto nothing = []() {};

        // undo serves the plug-in runs and undoSql the tool's; both must take back the same
        // changes. An empty undoSql also marks a call that only reads, which the loop below leaves
        // out of the growth goal.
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
            // This recorded run is not timed and warms the caches. It has to be undone as well, or
            // the first timed run would find the visit already registered.
            const QStringList statements = trace.record(c.run);
            c.undo();
            const double mine = pluginMs(c.run, c.undo, Runs);
            // Runs second on the same file, so it relies on the plug-in's last undo having
            // restored the open visit.
            const double tool = sqliteMs(dir + QStringLiteral("base.dat"), statements, c.undoSql, Runs);
            // The tool's time is 0 when no timer line was matched, and then a dash stands for the
            // ratio.
            out << visits << "\t" << visits * OpsPerVisit << "\t" << c.name << "\t" << QString::number(mine, 'f', 2)
                << "\t" << QString::number(tool, 'f', 2) << "\t"
                << (tool > 0 ? QString::number(mine / tool, 'f', 2) : QStringLiteral("-")) << "\t"
                << statements.size() << "\n";
            out.flush();
            const std::string at = std::string(c.name) + " at " + std::to_string(visits) + " visits";
            report.note(at + " " + BenchReport::figure(tool > 0 ? mine / tool : 0, "x") + " the tool");
            if (c.undoSql.isEmpty())
                continue;
            // The first size given is the base for the later ones, so the smallest should come
            // first. With 2.0 ms at 20 visits and 2.6 ms at 200 the ratio is 1.3, set against 1.5.
            if (firstRegistration <= 0) {
                firstRegistration = mine;
                firstVisits = visits;
            } else {
                report.goal(at + " against " + std::to_string(firstVisits), mine / firstRegistration, 1.5);
            }
        }
        // The connection is closed while the plug-in's code is still loaded. After the unload util
        // and enc must not be used; the next size loads the plug-in again.
        util->disconnectDb();
        ModuleLoader::instance()->unloadPlugin(name);
    }
    report.finish();
    return 0;
}

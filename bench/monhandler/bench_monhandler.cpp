// Times one event report pass over a large events table and one command
// report pass over many finished commands, some with very large reports, in
// monitorhandler.plugin on sqlstore.plugin, against the very statements the
// plug-in ran (traced on its own connections) replayed by the sqlite3 tool
// on the same file. Also the peak memory a pass adds, against the size of
// the request body it built. The pass ends where the transport takes the
// request: a transport that only keeps it stands in. Then the transfer
// build after a long outage: many note operations since the last stored
// transfer and many transfers still unacknowledged, against the store's own
// statements of that build replayed by the sqlite3 tool.
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>
#include <gatecore/abstracthttpcourier.h>
#include <gatecore/abstractmonhandler.h>
#include <moduleloader/moduleloader.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sqlite3.h>

#include <functional>

#include "../common/benchreport.h"

namespace {

QTextStream out(stdout);
const int Runs = 5;
// A nominal count: the fill makes every (commands / 300)-th row large, in whole numbers. With the
// default 10000 commands the step is 33, which gives 303 large rows.
const int LargeReports = 300;
// The length in the stored text. The fill asks randomblob() for half as many bytes because hex()
// writes two characters for each.
const int LargeReportBytes = 200 * 1024;

// Takes the handler's requests and answers none, so a pass ends when SendQuery returns and no
// network time gets into the figures.
class KeepingCourier : public AbstractHttpCourier
{
public:
    void SendQuery(Command c, QString, HttpMethod) override { last = c; ++count; }
    void deleteReply(qlonglong) override {}
    void httpRequestFinished(QNetworkReply*) override {}
    void setProxy(QString, int, QString, QString) override {}
    void addUrl(QString, int) override {}
    bool setCaCertificatesFile(QString) override { return true; }
    // Holds the latest request only. Clear it before a measured run, or the old body is still in
    // memory when the base is taken.
    Command last;
    // Runs on over all passes and is not reset, so a user takes the difference from a value noted
    // earlier.
    int count = 0;
};

// Runs the statements in order on a short-lived connection of its own, apart from the plug-in's.
// After the first failure the rest are skipped and the result is false.
bool execOn(const QString& file, const QStringList& statements)
{
    const QString name = QStringLiteral("bench_fill");
    bool ok = true;
    {
        // The connection object and its queries live in this inner block because Qt wants them
        // gone before removeDatabase() below; otherwise it warns that the connection is still in
        // use. Removing the name also lets the next call use it again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        ok = db.open();
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            if (ok && !q.exec(sql)) {
                out << file << ": " << q.lastError().text() << "\n";
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool fill(int events, int commands)
{
    // Only the last 20 rows get state 1 and the others get 3. With 100000 events these are rows
    // 99981 to 100000, so a pass has little to report but a large table to find it in.
    const QString eventRows = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
        "INSERT INTO events (eventId, eventCode, data, source, state, reportedDate) "
        "SELECT 'ev' || i, 1300, 'Event number ' || i, 'procwarden', CASE WHEN i > %1 - 20 THEN 1 ELSE 3 END, "
        "DATETIME() FROM n").arg(events);
    // Every 'commands/LargeReports'-th row carries a large report.
    const QString commandRows = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
        "INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, who, whom, report, reported) "
        "SELECT 'cmd-' || i, '', 'Sql', 0, DATETIME(), DATETIME(), 3 + i % 2, 'server', 'procwarden', "
        "CASE WHEN i % %2 = 0 THEN '<report status=\"ok\">' || hex(randomblob(%3)) || '</report>' "
        "ELSE '<report status=\"ok\">1 row</report>' END, 0 FROM n")
                                    .arg(commands)
                                    .arg(commands / LargeReports)
                                    .arg(LargeReportBytes / 2);
    // The tables are emptied first so that the row counts are exactly those asked for. ANALYZE
    // comes last, when the rows are in, so that the query planner has statistics of the filled
    // tables.
    return execOn(QStringLiteral("info.dat"), {QStringLiteral("DELETE FROM events"), eventRows, QStringLiteral("ANALYZE")})
           && execOn(QStringLiteral("command.dat"), {QStringLiteral("DELETE FROM commandQueue"), commandRows,
                                                     QStringLiteral("ANALYZE")});
}

// Records the statements that one existing SQLite connection runs during a call, with their bound
// values filled in, so that the sqlite3 tool can replay them. The handle is borrowed from Qt's
// driver and is never closed here.
class StatementTrace
{
public:
    explicit StatementTrace(const QString& connection)
    {
        // The driver wraps its raw handle in a QVariant whose data is the pointer itself, hence
        // the extra level in the cast. The type name is checked first, since a connection that is
        // unknown or not SQLite gives another type or none, and m_db then stays null.
        const QVariant handle = QSqlDatabase::database(connection).driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(handle.constData());
    }
    bool isValid() const { return m_db; }

    QStringList record(const std::function<void()>& call)
    {
        m_statements.clear();
        // The hook is set only around the call, so runs outside record() don't pay for tracing.
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementTrace::onStatement, this);
        call();
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        return m_statements;
    }

private:
    static int onStatement(unsigned, void* self, void* statement, void*)
    {
        // The expanded text is allocated by SQLite and must go back through sqlite3_free(). It is
        // null when memory or the length limit is exceeded, and that statement is then left out of
        // the list.
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (text) {
            // simplified() puts the statement on one line, and the semicolon makes the tool run it
            // as one statement with one timer line, which sqliteMs() counts on.
            static_cast<StatementTrace*>(self)->m_statements << QString::fromUtf8(text).simplified() + QLatin1Char(';');
            sqlite3_free(text);
        }
        return 0;
    }

    sqlite3* m_db = nullptr;
    QStringList m_statements;
};

// Average wall ms of one run of the statements in the sqlite3 tool (the sum
// of its ".timer on" real times, so its start-up is not counted).
double sqliteMs(const QString& file, const QStringList& statements, const QStringList& undo, int runs)
{
    // Query rows are thrown away so that printing them to a pipe is not part of the work. The
    // timer lines are still read from the process's output.
    QByteArray script = ".timer on\n.output /dev/null\n";
    for (int i = 0; i < runs; ++i)
        script += (statements + undo).join(QLatin1Char('\n')).toUtf8() + "\n";
    QProcess p;
    // Error messages go to the error channel; merged, they show up in the text searched below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script);
    // End of input is what makes the tool exit, so without this the wait below, which has no time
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
        if (index % perRun < statements.size())
            total += seconds;
    }
    return total * 1000.0 / runs;
}

// Reads one kB figure of this process. The field is given with its colon: "VmRSS:" on a line
// "VmRSS:   5120 kB" gives 5120. The result is -1 when the file can't be read or has no such line.
long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Resident memory now, after giving freed memory back, with the peak mark
// reset to it.
long resetPeakKb()
{
    // Without this, memory freed by an earlier run could stay resident and be used again, and the
    // next run's peak would look too small.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets the kernel's peak mark, VmHWM, back to the present resident size. Without it
    // the mark would keep the highest value since the process started.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return statusKb("VmRSS:");
}

// One report pass to measure. Both undo members put the file back as it was before the pass: the
// function after the plug-in's runs, the SQL text after each replay in the tool.
struct Pass
{
    const char* name;
    QObject* worker;
    QString file;
    std::function<void()> undo;
    QStringList undoSql;
};

} // namespace

// The cash history of an outage: customers (three notes a session into the
// stacker, one payment each) and, every hundredth operation, a collector's
// note into a cassette, one second apart; transfers of earlier builds that
// the server never acknowledged.
bool fillTransfers(int operations, int pending)
{
    // The order matters: sessions are grouped from the note operations, and payments are summed
    // from the sessions. Operation 100 is a collector's (session 0), so session 34 keeps only
    // operations 101 and 102 and its payment is 200, not 300. The last operation is an hour old,
    // and each earlier one is a second older.
    const QStringList steps = {
        "DELETE FROM noteOperations", "DELETE FROM session", "DELETE FROM payTransaction", "DELETE FROM transferReport",
        "INSERT OR REPLACE INTO noteBox (boxId, boxType, number, name, [group]) VALUES "
        "(10, 'ValidatorStacker', 0, 'ValidatorStacker', 'Stacker'), (4, 'DispenserCassette', 1, 'Cassette1', 'Dispenser')",
        "INSERT OR IGNORE INTO notes (noteId, name, nominal, currency) VALUES (1, 'money_note', 100, 643)",
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO noteOperations (noid, postdate, boxid, sesid, toBox, noteId, [count]) "
                       "SELECT i, datetime('now', '-' || (%1 - i + 3600) || ' seconds'), CASE WHEN i % 100 = 0 THEN 4 "
                       "ELSE 10 END, CASE WHEN i % 100 = 0 THEN 0 ELSE (i-1)/3 + 1 END, 1, 1, 1 FROM n")
            .arg(operations),
        "INSERT INTO session (sesid, startdt, enddt, state, remains) SELECT sesid, min(postdate), max(postdate), "
        "'SClosed', 0 FROM noteOperations WHERE sesid > 0 GROUP BY sesid",
        "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, onlyCheck, commission, sesid) "
        "SELECT s.sesid, 'PsOk', '<data/>', s.startdt, '100', 100 * (SELECT count(*) FROM noteOperations o "
        "WHERE o.sesid = s.sesid), 'false', 0, s.sesid FROM session s",
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO transferReport (id, type, source, destination, amount, paymentId, startOpId, endOpId, "
                       "postDate, serverId) SELECT i, 'Cash', 'Customer', 'ValidatorStacker', 100, 0, 0, 0, "
                       "datetime('now', '-2 days'), 0 FROM n")
            .arg(pending),
        "ANALYZE",
    };
    return execOn(QStringLiteral("base.dat"), steps);
}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    // Arguments by position: events, finished commands, note operations, pending transfers. Each
    // one left out takes its default.
    const int events = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int commands = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 10000;
    const int operations = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 100000;
    const int pendingTransfers = argc > 4 ? QString::fromLatin1(argv[4]).toInt() : 5000;

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString dbPath = paths->dbPath();
    if (!createCurrentDatabases(dbPath) || !fill(events, commands) || !fillTransfers(operations, pendingTransfers)) {
        out << "could not make the databases\n";
        return 1;
    }
    Settings::instance()->setStorageValue(QStringLiteral("auth/password"), QStringLiteral("bench"));
    Settings::instance()->save();

    ModuleLoader* loader = ModuleLoader::instance();
    QObject* db = loader->rootObject(loader->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
    AbstractMonHandler* handler = qobject_cast<AbstractMonHandler*>(
        loader->rootObject(loader->loadPluginFile(QStringLiteral("plugins/monitorhandler.plugin.dll"))));
    if (!db || !handler || qobject_cast<AbstractDbUtil*>(db)->connectDb(dbPath) != 1) {
        out << "plug-ins not loaded\n";
        return 1;
    }
    KeepingCourier courier;
    handler->setDbPlugin(db);
    handler->setHttpCourier(&courier);
    // Comes after the store and the courier are set; the workers are then looked up among the
    // handler's children.
    handler->initWorkers();

    QObject* eventWorker = nullptr;
    QObject* commandWorker = nullptr;
    // The workers are found by class name through Qt's meta-object, so the bench needs none of the
    // plug-in's own headers.
    for (QObject* child : handler->children()) {
        if (child->inherits("EventReport"))
            eventWorker = child;
        else if (child->inherits("CommandReport"))
            commandWorker = child;
    }

    // Puts the events that a pass has moved to state 2 back to 1, so every run finds the same 20
    // due.
    const QString eventUndo = QStringLiteral("UPDATE events SET state=1 WHERE state=2;");
    const QList<Pass> passes = {
        {"event report", eventWorker, QStringLiteral("info.dat"),
         [] { execOn(QStringLiteral("info.dat"), {QStringLiteral("UPDATE events SET state=1 WHERE state=2")}); },
         {eventUndo}},
        {"command report", commandWorker, QStringLiteral("command.dat"), [] {}, {}},
    };
    out << events << " events (20 due, at the end), " << commands << " finished commands (" << LargeReports
        << " with " << LargeReportBytes / 1024 << " KB reports); ms per pass, " << Runs << " runs\n";
    // Goes up by 3600 before every run and is shared with the transfer build below, so no run sees
    // the same or an earlier offset than the one before it.
    qint64 clock = 0;
    BenchReport report("bench_monhandler");
    for (const Pass& pass : passes) {
        StatementTrace trace(pass.file);
        if (!trace.isValid()) {
            out << "no SQLite handle on the plug-in's connection\n";
            return 1;
        }
        auto run = [&] {
            clock += 3600;
            handler->setProperty("clockOffset", clock);
            // A child object lives in its parent's thread, here this one, so the slot is called
            // directly and has finished when invokeMethod() returns. The timing relies on that.
            QMetaObject::invokeMethod(pass.worker, "doWork");
        };
        // The traced run is not timed. It also warms the caches, and its changes are undone before
        // the timed runs start.
        const QStringList statements = trace.record(run);
        pass.undo();
        const int before = courier.count;
        qint64 total = 0;
        long peakKb = 0;
        for (int i = 0; i < Runs; ++i) {
            // Frees the body of the previous run before the base is taken.
            courier.last = Command();
            const long base = resetPeakKb();
            QElapsedTimer t;
            t.start();
            run();
            total += t.nsecsElapsed();
            // The peak is read before the undo, whose own memory must not count. The largest run
            // is kept, while the time is averaged.
            peakKb = qMax(peakKb, statusKb("VmHWM:") - base);
            pass.undo();
        }
        // Size as UTF-8. The body is a QString, which takes two bytes for each ASCII character, so
        // the peak ratio is well above 1 even for a single copy.
        const qint64 bodyBytes = courier.last.body.toUtf8().size();
        const double pluginMs = total / 1e6 / Runs;
        const double toolMs = sqliteMs(dbPath + pass.file, statements, pass.undoSql, Runs);
        out << pass.name << ": plug-in " << QString::number(pluginMs, 'f', 1) << " ms, sqlite3 "
            << QString::number(toolMs, 'f', 1) << " ms (" << statements.size() << " statements), ratio "
            << QString::number(toolMs > 0 ? pluginMs / toolMs : 0, 'f', 2) << "; body "
            << QString::number(bodyBytes / 1024.0, 'f', 0) << " KB, peak added "
            << QString::number(peakKb, 'f', 0) << " KB, ratio "
            << QString::number(bodyBytes > 0 ? peakKb * 1024.0 / bodyBytes : 0, 'f', 2) << "; " << courier.count - before
            << " requests\n";
        out.flush();
        report.goal(std::string(pass.name) + " time", toolMs > 0 ? pluginMs / toolMs : 0, 2);
        report.goal(std::string(pass.name) + " peak against the body",
                    bodyBytes > 0 ? peakKb * 1024.0 / bodyBytes : 0, 3);
    }
    // The transfer build: the worker knows the server's last transfer (one it
    // already holds), then one pass; the new transfers are taken out again
    // after each run, untimed, so every run builds the same.
    QObject* transferWorker = nullptr;
    for (QObject* child : handler->children()) {
        if (child->inherits("TransferReport"))
            transferWorker = child;
    }
    Command last;
    last.type = Command::LastTransfer;
    // ClientId 1 is the first row that fillTransfers() wrote, so at least one pending transfer is
    // needed for it to match.
    handler->parseAnswer(last, QStringLiteral("<Xml><LastTransferResult><ClientId>1</ClientId></LastTransferResult></Xml>"),
                         0, 200);
    // The filled transfers have ids 1 to pendingTransfers, so anything above was added by a build.
    // It has no semicolon, which is added where the text goes to the tool.
    const QString transferUndo = QStringLiteral("DELETE FROM transferReport WHERE id > %1").arg(pendingTransfers);
    {
        StatementTrace trace(QStringLiteral("base.dat"));
        auto run = [&] {
            clock += 3600;
            handler->setProperty("clockOffset", clock);
            QMetaObject::invokeMethod(transferWorker, "doWork");
        };
        auto undo = [&] { execOn(QStringLiteral("base.dat"), {transferUndo}); };
        const QStringList statements = trace.record(run);
        undo();
        qint64 total = 0;
        for (int i = 0; i < Runs; ++i) {
            QElapsedTimer t;
            t.start();
            run();
            total += t.nsecsElapsed();
            undo();
        }
        // Parsed after the timing, just to count the transfers in the last request.
        QDomDocument doc;
        doc.setContent(courier.last.body);
        const int sent = doc.elementsByTagName(QStringLiteral("Transfer")).count();
        const double pluginMs = total / 1e6 / Runs;
        const double toolMs = sqliteMs(dbPath + QStringLiteral("base.dat"), statements, {transferUndo + QLatin1Char(';')}, Runs);
        out << "transfer build, " << operations << " note operations, " << pendingTransfers
            << " pending transfers: plug-in " << QString::number(pluginMs, 'f', 1) << " ms, sqlite3 "
            << QString::number(toolMs, 'f', 1) << " ms (" << statements.size() << " statements), ratio "
            << QString::number(toolMs > 0 ? pluginMs / toolMs : 0, 'f', 2) << "; " << sent << " transfers, body "
            << QString::number(courier.last.body.toUtf8().size() / 1024.0, 'f', 0) << " KB\n";
        out.flush();
        report.goal("transfer build time", toolMs > 0 ? pluginMs / toolMs : 0, 3);
    }

    // What the store's own read of the finished commands costs, apart from
    // building the request: as the pass reads them (the reports' bytes) and
    // with the reports decoded.
    AbstractDbMon* mon = qobject_cast<AbstractDbMon*>(db);
    qint64 bytesNs = 0;
    qint64 textNs = 0;
    for (int i = 0; i < Runs; ++i) {
        QList<Command> list;
        QList<QByteArray> reports;
        QElapsedTimer t;
        t.start();
        mon->getUnreportedCommandReports(list, reports);
        bytesNs += t.nsecsElapsed();
        // Emptied before the timer starts again, so freeing the first read's data is not charged
        // to the second.
        list.clear();
        reports.clear();
        t.start();
        mon->getUnreportedCommands(list);
        textNs += t.nsecsElapsed();
    }
    out << "store read of the finished commands alone: " << QString::number(bytesNs / 1e6 / Runs, 'f', 1)
        << " ms as bytes, " << QString::number(textNs / 1e6 / Runs, 'f', 1) << " ms decoded\n";
    out.flush();
    // Given as a note without a goal, to show how much of the command pass is reading.
    report.note("store read alone " + BenchReport::figure(bytesNs / 1e6 / Runs, "ms") + " as bytes, "
                + BenchReport::figure(textNs / 1e6 / Runs, "ms") + " decoded");
    report.finish();
    return 0;
}

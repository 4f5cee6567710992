// Times the kiosk core on a catalogue of 5000 providers in 300 groups: the
// return to the main menu (work-state check, favourites, groups) and the
// opening of the provider search from it, against the sqlite3 tool running
// one query per screen on the same file in the same run (CPU per run, its
// ".timer on" figures). Target: the core at most three times the tool.
#include "tarvik.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <interface/abstractforms.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtselect.h>
#include <support/testdatabases.h>

#include <QApplication>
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

QTextStream out(stdout);

// The ids are cut to four digits, so more than 9999 providers would no longer have the plain
// number as id.
const int Providers = 5000;
// Groups 1 to 30 have parent 0 and the rest hang below them, nine each: 31 to 39 under 1, 40 to 48
// under 2, 292 to 300 under 30. Providers go only into groups 31 to 300, by i % 270.
const int TopGroups = 30;
const int SubGroups = 9;   // per top group: 300 groups in all

// Providers spread over the sub-groups, each with a pay scheme; twenty favourites.
const char* const Fill[] = {
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO provider (provider_id, name, active, currency_id) SELECT substr('0000' || i, -4, 4), 'Provider ' || i, "
    "CASE WHEN i % 25 = 0 THEN 0 ELSE 1 END, 643 FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%2) "
    "INSERT INTO providerGroup (groupId, name) SELECT i, 'Group ' || i FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%2) "
    "INSERT INTO grouprel (group_id, parent_gr_id) SELECT i, CASE WHEN i <= %3 THEN 0 ELSE (i - %3 - 1) / %4 + 1 END FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO prvGrp (providerId, groupId) SELECT substr('0000' || i, -4, 4), %3 + 1 + i % (%2 - %3) FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO providerPaySchemas (provider_id, paySchema) SELECT substr('0000' || i, -4, 4), 'default' FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20) "
    "INSERT INTO favProvider (providerId, priority, customOrder) SELECT substr('0000' || (i * 7), -4, 4), i, -1 FROM n",
};

// One query per screen: what the main menu and the search show.
const char* const MainMenuSql =
    "SELECT g.groupId, g.name, r.parent_gr_id, count(p.provider_id), "
    "(SELECT group_concat(f.providerId) FROM favProvider f JOIN provider fp ON fp.provider_id = f.providerId WHERE fp.active = 1) "
    "FROM providerGroup g LEFT JOIN grouprel r ON r.group_id = g.groupId LEFT JOIN prvGrp pg ON pg.groupId = g.groupId "
    "LEFT JOIN provider p ON p.provider_id = pg.providerId AND p.active = 1 GROUP BY g.groupId ORDER BY g.groupId;";
// Every 25th provider is inactive and all have a group and a pay scheme, so this lists 4800 of the
// 5000.
const char* const SearchSql =
    "SELECT DISTINCT p.provider_id, p.name FROM provider p WHERE p.active = 1 "
    "AND p.provider_id IN (SELECT providerId FROM prvGrp) "
    "AND p.provider_id IN (SELECT provider_id FROM providerPaySchemas) ORDER BY p.provider_id;";

// Only inserts, so the tables must exist already. The inner block destroys the query and the
// connection object before removeDatabase, which needs the connection to be out of use.
bool fill(const QString& file)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        for (const char* sql : Fill) {
            // Replaced by name because arg() fills the lowest marker present: the grouprel
            // statement has no %1, so the provider count would land in its %2. The SQL's own "i %
            // 25" has a space and is left alone.
            const QString text = QString::fromLatin1(sql)
                                     .replace(QLatin1String("%1"), QString::number(Providers))
                                     .replace(QLatin1String("%2"), QString::number(TopGroups * (SubGroups + 1)))
                                     .replace(QLatin1String("%3"), QString::number(TopGroups))
                                     .replace(QLatin1String("%4"), QString::number(SubGroups));
            // Once ok is false nothing more is executed, so a failed open also ends in the message
            // below.
            ok = ok && q.exec(text);
            if (!ok) {
                out << "fill failed: " << q.lastError().text() << "\n";
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// CPU ms (user + sys) of one run in the tool, averaged over the runs.
double toolMs(const QString& file, const QString& sql, int runs)
{
    // All runs go through one process, so the tool's start-up is not in the figures. The rows are
    // dropped, as only the timing lines are parsed.
    QString script = QStringLiteral(".timer on\n.output /dev/null\n");
    for (int i = 0; i < runs; ++i)
        script += sql + QLatin1Char('\n');
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script.toUtf8());
    // The end of input makes the tool exit; without it the wait below, which has no limit, would
    // not return.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString text = QString::fromUtf8(p.readAll());
    static const QRegularExpression timer(QStringLiteral("Run Time: real [0-9.]+ user ([0-9.]+) sys ([0-9.]+)"));
    double sum = 0;
    int n = 0;
    for (auto it = timer.globalMatch(text); it.hasNext(); ++n) {
        const QRegularExpressionMatch m = it.next();
        sum += m.captured(1).toDouble() + m.captured(2).toDouble();
    }
    // The tool prints seconds: user 0.010 and sys 0.002 make 12 ms for that run. With no timing
    // line found, the answer is -1, which main treats as no figure.
    return n ? sum * 1000.0 / n : -1.0;
}

// Counts all threads of this process, but not the sqlite3 child, whose time comes from its own
// output.
double processCpuMs()
{
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// Wall and CPU ms of one call, averaged over the runs.
QPair<double, double> callMs(const std::function<void()>& call, int runs)
{
    // The CPU time is taken as a difference, so what ran earlier does not count. runs divides both
    // results and has to be above 0.
    const double cpu = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < runs; ++i)
        call();
    return qMakePair(wall.nsecsElapsed() / 1e6 / runs, (processCpuMs() - cpu) / runs);
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    // QApplication picks its platform when it is constructed, so the default has to be set before
    // that; a value from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50;

    QTemporaryDir root;
    // BENCH_KEEP=1 leaves the databases for a look with the tool.
    root.setAutoRemove(qEnvironmentVariableIsEmpty("BENCH_KEEP"));
    if (!root.autoRemove())
        out << "databases kept in " << root.path() << "\n";
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString staticFile = paths->dbPath() + QStringLiteral("static.dat");
    // The databases are created first, as fill inserts into static.dat; if that fails, fill is not
    // run.
    if (!createCurrentDatabases(paths->dbPath()) || !fill(staticFile))
        return 1;
    // Saved before the core is constructed, so that it starts with the test forms and without a
    // bill validator.
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::skin), QStringLiteral("testforms"));
    s->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator), QString());
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::noBillValidator), true);
    s->save();

    Tarvik core;
    core.startDelay = 0;
    if (!core.init()) {
        out << "the kiosk core did not start\n";
        return 1;
    }
    QElapsedTimer wait;
    wait.start();
    while (!core.started() && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Tests the state rather than started(), so a start that ran out of its 20 seconds and one
    // that ended in another state both stop here.
    if (core.workState != TarvikConst::StatePayment) {
        out << "the kiosk is not in service (state " << core.workState << ")\n";
        return 1;
    }
    AbstractForms* forms = core.forms;
    out << "catalogue: " << Providers << " providers, " << TopGroups * (SubGroups + 1) << " groups; main menu groups: "
        << core.providerGroups.size() << "\n";

    // Entering service reads the groups; a return after a payment keeps them.
    const auto enterMainMenu = [&core] {
        // Put back before each call; otherwise every call after the first would measure the return
        // instead.
        core.workState = TarvikConst::StateInit;
        core.checkWorkStateAndGoToMainForm();
    };
    const auto returnToMainMenu = [&core] { core.checkWorkStateAndGoToMainForm(); };
    const auto openSearch = [&core, forms] {
        core.onSearchProviderClicked();
        forms->providerSearchForm->clearSearch();
    };
    openSearch();
    // In the filled data 1067 active names begin with "Provider 1": 1111 numbers less 44 inactive
    // ones. The count is printed, not checked.
    const int listed = forms->providerSearchForm->matchingProviders(QStringLiteral("Provider 1")).size();
    const bool emptyListsNothing = forms->providerSearchForm->matchingProviders(QString()).isEmpty();
    out << "search: " << listed << " providers match \"Provider 1\"; an empty search lists "
        << (emptyListsNothing ? "nothing" : "something (fault)") << "\n";

    // Both main menu cases are held against the same query, although the return does not read the
    // groups again.
    struct Case { const char* name; std::function<void()> call; const char* sql; };
    const QList<Case> cases = {
        {"main menu, entering service (check, groups, favourites)", enterMainMenu, MainMenuSql},
        {"main menu, return (check, favourites)", returnToMainMenu, MainMenuSql},
        {"provider search opened", openSearch, SearchSql},
    };
    out << "ms per call\tcore wall\tcore cpu\tsqlite3 cpu\tratio\n";
    BenchReport report("bench_journey");
    for (const Case& c : cases) {
        // One call outside the measurement, so that first-time work does not enter the average.
        c.call();
        const QPair<double, double> mine = callMs(c.call, runs);
        const double tool = toolMs(staticFile, QString::fromLatin1(c.sql), runs);
        // Only CPU times are compared: 6 ms in the core against 2.5 ms in the tool is 2.4, within
        // the goal of 3.
        const double ratio = tool > 0 ? mine.second / tool : -1;
        out << c.name << "\t" << QString::number(mine.first, 'f', 3) << "\t" << QString::number(mine.second, 'f', 3)
            << "\t" << QString::number(tool, 'f', 3) << "\t" << QString::number(ratio, 'f', 2) << "\n";
        out.flush();
        // Without a figure from the tool the ratio is -1, which would pass as a small number; 99
        // makes the goal count as missed.
        report.goal(c.name, ratio >= 0 ? ratio : 99, 3);
    }
    out << (report.allMet() ? "target met: at most 3 times the tool\n" : "target missed: more than 3 times the tool\n");
    out.flush();
    report.finish();
    // A missed target still exits with 0; 1 is for a set-up that failed.
    return 0;
}

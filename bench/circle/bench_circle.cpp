// The attract screen's costs: CPU per second of the shown, animated scene
// (the ring's trigonometry through the plug-in's Sin/Cos against JavaScript's
// Math), and the fill-in before a show (prepareToShow) through sqlstore.plugin
// over 5000 providers against the same three reads in the sqlite3 tool.
//
//   bench_circle [seconds]      run under a display (Xvfb) with QT_QUICK_BACKEND=software;
//                               0 seconds times the fill-in only
#include "circlesplash.h"

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <dbinterfaces/abstractdbpay.h>
#include <functional>
#include <ctime>
#include <cstdio>

#include "../common/benchreport.h"

namespace {
// The process clock adds up the CPU time of all threads, so work Qt does outside the main thread
// is counted too, while time spent waiting for events is not. The value only has meaning as the
// difference between two readings.
double cpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Gives the CPU seconds used per second of wall time while the scene is shown: 3 s of CPU over 60
// s gives 0.05. It divides by the measured wall time, not by the requested seconds, because the
// timer may fire late. The caller must pass more than 0 seconds; main returns before this point
// otherwise.
double sceneCpuPerSecond(CircleSplash& splash, int seconds)
{
    splash.widget()->show();
    // The first second after showing runs in a loop of its own, so that loading and the first
    // frames stay out of the figure.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // Read before the widget is hidden, so that the cost of hiding it does not count.
    const double cpu = cpuSeconds() - before;
    splash.widget()->hide();
    return cpu / (wall.elapsed() / 1000.0);
}
}

namespace {
// The catalogue: 5000 active providers in 50 groups with a pay scheme each,
// 20 favourites, 10 groups under others.
const char* const Fill =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
    "INSERT INTO provider (provider_id, name, active, currency_id) SELECT 100000+i, 'Provider ' || i, 1, 643 FROM n;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
    "INSERT INTO prvGrp (providerId, groupId) SELECT 100000+i, 1 + i % 50 FROM n;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
    "INSERT INTO providerPaySchemas (provider_id, paySchema) SELECT 100000+i, 'default' FROM n;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<50) "
    "INSERT INTO providerGroup (groupId, name) SELECT i, 'Group ' || i FROM n;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<10) "
    "INSERT INTO grouprel (group_id, parent_gr_id) SELECT 40+i, i FROM n;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20) "
    "INSERT INTO favProvider (providerId, priority) SELECT 100000+i*7, i FROM n;";

// The store's reads behind the fill-in: every grouped provider with a
// scheme, the favourites by priority, the groups with their counts and the
// group relations.
const QStringList Reads{
    QStringLiteral("SELECT p.provider_id, p.name, s.paySchema, g.groupId, s.pps_id FROM provider p "
                   "JOIN providerPaySchemas s ON s.provider_id = p.provider_id JOIN prvGrp g ON g.providerId = p.provider_id "
                   "WHERE p.active = 1 ORDER BY p.provider_id, s.tab_order, s.pps_id, g.groupId, g.rowid;"),
    QStringLiteral("SELECT f.providerId, p.name FROM favProvider f JOIN provider p ON p.provider_id = f.providerId "
                   "WHERE p.active = 1 ORDER BY f.priority DESC;"),
    QStringLiteral("SELECT g.groupId, g.name, count(p.provider_id) FROM providerGroup g "
                   "LEFT JOIN prvGrp pg ON pg.groupId = g.groupId "
                   "LEFT JOIN provider p ON p.provider_id = pg.providerId AND p.active = 1 GROUP BY g.groupId ORDER BY g.groupId;"),
    QStringLiteral("SELECT parent_gr_id, group_id FROM grouprel;")};

// The same clock in milliseconds, the unit in which the fill-in and the single reads are reported
// per round.
double cpuMs()
{
    return cpuSeconds() * 1000.0;
}
}

int main(int argc, char** argv)
{
    // Has to come before the first output, since setvbuf may only be called on a stream that has
    // not been used yet.
    benchLineBuffered();
    QApplication app(argc, argv);
    // An argument that is not a number becomes 0 in atoi and so times the fill-in only.
    const int seconds = argc > 1 ? atoi(argv[1]) : 60;
    // Declared before the splash and therefore destroyed after it, so the directory with the
    // databases outlives the scene that reads them.
    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    // A plug-in directory already set in the environment wins over the one built in.
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    if (!createCurrentDatabases(dbPath)) {
        std::printf("the databases could not be made\n");
        return 1;
    }
    const QString staticFile = dbPath + QStringLiteral("static.dat");
    // Written before the plug-in connects. Row i=1 becomes provider 100001 in group 2 and i=50
    // becomes provider 100050 in group 1, which makes 100 providers per group. The favourites are
    // 100007 to 100140 in steps of 7, and groups 41 to 50 go under groups 1 to 10. The count
    // printed next shows whether the rows arrived.
    sqliteCli(staticFile, QLatin1String(Fill));
    std::printf("providers in static.dat: %s\n", qPrintable(sqliteCli(staticFile, QStringLiteral("SELECT count(*) FROM provider"))));

    ModuleLoader* loader = ModuleLoader::instance();
    QObject* store = loader->rootObject(loader->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
    if (!store || qobject_cast<AbstractDbUtil*>(store)->connectDb(dbPath) != 1) {
        std::printf("sqlstore.plugin did not open the databases\n");
        return 1;
    }

    CircleSplash splash;
    splash.setContext(store, nullptr, nullptr);
    splash.start();   // warm the caches and the statements
    // The plug-in's side and the sqlite3 side get the same number of rounds, so that both averages
    // rest on equal work.
    const int rounds = 200;
    QElapsedTimer fill;
    const double cpuBefore = cpuMs();
    fill.start();
    for (int i = 0; i < rounds; ++i)
        splash.start();
    // Nanoseconds to milliseconds, then per round: 400 000 000 ns is 400 ms, over 200 rounds 2 ms.
    const double wall = fill.nsecsElapsed() / 1e6 / rounds;
    const double cpu = (cpuMs() - cpuBefore) / rounds;
    const double tool = sqliteCliCpuMs(staticFile, Reads, rounds);
    BenchReport report("bench_circle");
    report.goal("prepareToShow CPU against sqlite3", tool > 0 ? cpu / tool : 0.0, 1.5);
    std::printf("prepareToShow, 5000 providers: %.3f ms wall, %.3f ms CPU; the reads in sqlite3: %.3f ms CPU; "
                "ratio %.2f (goal <= 1.5)\n",
                wall, cpu, tool, tool > 0 ? cpu / tool : 0.0);
    // Each read on its own, the plug-in's call against its statements.
    AbstractDbPay* db = qobject_cast<AbstractDbPay*>(store);
    // Runs one store call for all rounds and prints its mean CPU beside that of the matching
    // statements. These lines only help to find which read is slow; they add no goal to the
    // report.
    auto each = [&](const char* what, const std::function<void()>& call, const QStringList& sql) {
        const double before = cpuMs();
        for (int i = 0; i < rounds; ++i)
            call();
        std::printf("  %s: %.3f ms CPU, sqlite3 %.3f ms\n", what, (cpuMs() - before) / rounds,
                    sqliteCliCpuMs(staticFile, sql, rounds));
    };
    each("getProviderList", [&] { db->getProviderList(QString(), QString()); }, Reads.mid(0, 1));
    each("getFavoriteProvider", [&] { db->getFavoriteProvider(true); }, Reads.mid(1, 1));
    // Takes the third and fourth statements together, because the group list is set against both
    // the counts and the group relations.
    each("getGroupList", [&] { db->getGroupList(); }, Reads.mid(2, 2));
    // The scene is not shown in this case. The result of finish() is not passed on here or at the
    // end, so whether a goal was met is read from the closing line, not from the exit code.
    if (seconds <= 0) {
        report.finish();
        return 0;
    }

    // Must be measured first: the replacement of MainForm below stays in the context for the rest
    // of the run.
    const double native = sceneCpuPerSecond(splash, seconds);
    // The same scene with JavaScript's own functions in place of the plug-in's.
    auto* view = qobject_cast<QQuickWidget*>(splash.widget());
    // The parentheses make the braces an object literal; without them JavaScript would read a
    // block. The value is made in the view's own engine, as a QJSValue cannot be used in another
    // one.
    QJSValue math = view->engine()->evaluate(QStringLiteral("({ Sin: Math.sin, Cos: Math.cos })"));
    // The replacement offers Sin and Cos and nothing else, so any other member the scene looked up
    // on MainForm would be undefined in the second measurement.
    view->rootContext()->setContextProperty(QStringLiteral("MainForm"), QVariant::fromValue(math));
    const double script = sceneCpuPerSecond(splash, seconds);
    std::printf("scene CPU per second: C++ Sin/Cos %.4f s, JavaScript Math %.4f s, ratio %.2f (goal <= 1.2)\n",
                native, script, script > 0 ? native / script : 0.0);
    // The plug-in's figure is divided by the script's: 0.055 s against 0.050 s gives 1.10 and
    // meets the goal.
    report.goal("scene CPU against JavaScript Math", script > 0 ? native / script : 0.0, 1.2);
    report.finish();
    return 0;
}

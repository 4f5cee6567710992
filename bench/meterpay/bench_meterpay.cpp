// Fills base.dat with paid meter vends of many providers and meters, then
// times the reprint look-up of the meter vend (the store's newest paid
// payment of a provider whose data holds a whole field value) against the
// same query in the sqlite3 tool, both as CPU time, in the same run. Each
// side's best of a few rounds counts: the machine is shared and page reads
// make single rounds noisy.
// Goal: the store within 1.5 times the tool, on a plan that neither scans the
// table nor sorts.
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <common/payment.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QFile>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/benchreport.h"

#include <ctime>

namespace {

QTextStream out(stdout);

const int Providers = 40;

// Meter i of provider i % 40; one in 25 failed. Ids from 1.
const char* const FillPayments =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, amount, onlyCheck, "
    "attributes, errorMsg, commission, sesid, lastRepeat, repeatCount, hash, serverId) "
    "SELECT i, CASE WHEN i % 25 = 7 THEN 'PsPayError' ELSE 'PsOk' END, "
    "'<data>\n <field name=\"meter\">04' || substr('000000000' || i, -9) || '</field>\n</data>\n', "
    "datetime('now'), datetime('now'), 'm' || substr('000' || (i % %2), -3), 50, 'false', '', NULL, 0, i % 1000, "
    "NULL, 0, 'h', i FROM n";

bool fill(const QString& file, int rows)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("DELETE FROM payTransaction"))
             && q.exec(QString::fromLatin1(FillPayments).arg(rows).arg(Providers));
        if (!ok)
            out << "fill failed: " << q.lastError().text() << "\n";
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// CPU time of the process, as the tool reports its own.
double cpuMs()
{
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

QString meter(int i)
{
    return QStringLiteral("04") + QString::number(i).rightJustified(9, QLatin1Char('0'));
}

QString provider(int i)
{
    return QStringLiteral("m") + QString::number(i % Providers).rightJustified(3, QLatin1Char('0'));
}

// The look-up text of the meter vend: a whole field value.
QString lookupText(const QString& m)
{
    return QLatin1Char('>') + m + QStringLiteral("</field>");
}

QString toolQuery(const QString& p, const QString& m)
{
    return QStringLiteral("SELECT ptId FROM payTransaction WHERE state_id = 'PsOk' AND providerId IN ('%1') "
                          "AND instr(data, '%2') > 0 ORDER BY ptId DESC LIMIT 1;")
        .arg(p, lookupText(m));
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLatin1(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    const int rounds = 5;

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString dir = paths->dbPath();
    const QString base = dir + QStringLiteral("base.dat");
    if (!createCurrentDatabases(dir))
        return 1;
    QPluginLoader loader(paths->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
    QObject* plugin = loader.instance();
    AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(plugin);
    AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(plugin);
    if (!util || !pay) {
        out << "cannot load sqlstore.plugin: " << loader.errorString() << "\n";
        return 1;
    }
    BenchReport report("bench_meterpay");
    for (int rows : sizes) {
        util->disconnectDb();
        if (!fill(base, rows) || util->connectDb(dir) != 1)
            return 1;
        // An old meter (a long walk back) and a meter that never paid here.
        const int old = 11;
        const struct { const char* what; QString p; QString m; } cases[] = {
            {"oldest meter", provider(old), meter(old)},
            {"unknown meter", provider(old), meter(rows + 5)},
        };
        // Enough look-ups that a round of either side lasts half a second or more.
        const int runs = qMax(20, 10000000 / rows);
        out << "rows " << rows << ", " << Providers << " providers, best of " << rounds << " rounds of " << runs
            << " look-ups\n";
        // One provider's paid rows from an index, newest first: no scan of
        // the table and no sort.
        const QString plan = sqliteCli(base, QStringLiteral("EXPLAIN QUERY PLAN ") + toolQuery(cases[0].p, cases[0].m));
        out << "  plan: " << QString(plan).replace(QLatin1Char('\n'), QLatin1String(" / ")) << "\n";
        report.check("plan at " + std::to_string(rows) + " rows",
                     !plan.contains(QLatin1String("SCAN")) && !plan.contains(QLatin1String("TEMP B-TREE")),
                     "without scan or sort");
        for (const auto& c : cases) {
            Payment found;
            pay->findOkPayment(c.p, lookupText(c.m), found);   // warm the cache
            double store = -1, tool = -1;
            for (int round = 0; round < rounds; ++round) {
                const double start = cpuMs();
                for (int i = 0; i < runs; ++i) {
                    found = Payment();
                    pay->findOkPayment(c.p, lookupText(c.m), found);
                }
                const double s = (cpuMs() - start) / runs;
                const double t = sqliteCliCpuMs(base, {toolQuery(c.p, c.m)}, runs);
                store = store < 0 ? s : qMin(store, s);
                tool = tool < 0 ? t : qMin(tool, t);
            }
            const double ratio = tool > 0 ? store / tool : 0;
            out << "  " << c.what << ": store " << QString::number(store, 'f', 2) << " ms, sqlite3 "
                << QString::number(tool, 'f', 2) << " ms, ratio " << QString::number(ratio, 'f', 2)
                << " (goal at most 1.5); found id " << found.id << "\n";
            out.flush();
            report.goal(std::string(c.what) + " at " + std::to_string(rows) + " rows", ratio, 1.5);
        }
    }
    delete plugin;
    return report.finish();
}

// Fills base.dat with finished payments and a few due ones and times, for
// each table size, the gateway's choice of the next due payment and the
// service menu's payment search in sqlstore.plugin against the same
// statements in the sqlite3 tool on the same file (its ".timer on" figures).
// The choice is timed once more on a copy without the state index, to show
// what the index saves; its time should hardly grow with the table.
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <common/paymentstate.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/benchreport.h"

#include <functional>

#include <sys/resource.h>

namespace {

QTextStream out(stdout);

// Ninety days of payments, the newest last: a hundred of the newest still in
// process, waiting for their back-off, however large the table; the rest
// finished, refused, cancelled or checked. 300 providers; an account number
// in the data that a customer pays about three times over the period.
// Written with ":rows" and ":accounts" for the sizes: SQLite's printf takes
// the percent signs as they stand.
const int PeriodDays = 90;
const char* const FillPayments =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<:rows) "
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, amount, onlyCheck, "
    "attributes, errorMsg, commission, sesid, lastRepeat, repeatCount, hash, serverId) "
    "SELECT i, CASE WHEN i > :rows - 2000 AND i % 40 = 7 THEN 'PsPaid' "
    "WHEN i > :rows - 2000 AND i % 40 = 8 THEN 'PsChecking' "
    "WHEN i % 50 = 1 THEN 'PsCheckError' WHEN i % 50 = 2 THEN 'PsPayError' WHEN i % 50 = 3 THEN 'Canceled' "
    "WHEN i % 97 = 4 THEN 'PsChecked' ELSE 'PsOk' END, "
    "printf('<data>\n <field name=\"account\">9%09d</field>\n</data>\n', (i * 7919) % :accounts), "
    "datetime('now', printf('-%d seconds', (:rows - i) * :period / :rows)), "
    "datetime('now', printf('-%d seconds', (:rows - i) * :period / :rows)), "
    "printf('%04d', i % 300), 100 + i % 900, CASE WHEN i % 97 = 4 THEN 'true' ELSE 'false' END, '', NULL, 2, i, "
    "datetime('now', '-1 minute'), CASE WHEN i % 40 IN (7, 8) THEN 10 ELSE 0 END, 'h', i FROM n";
int accounts(int rows)
{
    return rows / 3 + 1;
}
// Two payments due now: a fresh one and an old one whose back-off has passed.
const char* const FillDue =
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, amount, onlyCheck, "
    "commission, sesid, lastRepeat, repeatCount) VALUES "
    "(%1 + 1, 'ServerOk', '<data/>', DATETIME(), DATETIME(), '0001', 10, 'false', 0, 1, NULL, 0), "
    "(%1 + 2, 'PsPaid', '<data/>', datetime('now','-1 day'), datetime('now','-1 day'), '0001', 10, 'false', 0, 1, "
    "datetime('now','-1 hour'), 5)";

QString searchSql(const QString& text, const QDate& day)
{
    const QString from = QDateTime(day, QTime(0, 0), Qt::LocalTime).toUTC().toString("yyyy-MM-dd HH:mm:ss");
    const QString to = QDateTime(day.addDays(1), QTime(0, 0), Qt::LocalTime).toUTC().toString("yyyy-MM-dd HH:mm:ss");
    return QStringLiteral("SELECT ptId, providerId, data, amount, post_date, state_id, errorMsg FROM payTransaction "
                          "WHERE onlyCheck = 'false' AND (data LIKE '%' || '%1' || '%' OR ptId = '%1') "
                          "AND post_date >= '%2' AND post_date < '%3' ORDER BY ptId;")
        .arg(text, from, to);
}

bool fill(const QString& file, int rows)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        const QString payments = QString::fromLatin1(FillPayments)
                                     .replace(QLatin1String(":rows"), QString::number(rows))
                                     .replace(QLatin1String(":accounts"), QString::number(accounts(rows)))
                                     .replace(QLatin1String(":period"), QString::number(PeriodDays * 86400));
        ok = ok && q.exec(payments) && q.exec(QString::fromLatin1(FillDue).arg(rows));
        if (!ok)
            out << "fill failed: " << q.lastError().text() << "\n";
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

QString sqliteText(const QString& file, const QString& script)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAll());
}

// CPU ms (user + sys) of one run in the tool, averaged over the runs.
double toolMs(const QString& file, const QString& sql, int runs)
{
    QString script = QStringLiteral(".timer on\n.output /dev/null\n");
    for (int i = 0; i < runs; ++i)
        script += sql + QLatin1Char('\n');
    const QString text = sqliteText(file, script);
    static const QRegularExpression timer(QStringLiteral("Run Time: real [0-9.]+ user ([0-9.]+) sys ([0-9.]+)"));
    double sum = 0;
    int n = 0;
    for (auto it = timer.globalMatch(text); it.hasNext(); ++n) {
        const QRegularExpressionMatch m = it.next();
        sum += m.captured(1).toDouble() + m.captured(2).toDouble();
    }
    return n ? sum * 1000.0 / n : -1.0;
}

double processCpuMs()
{
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// Wall and CPU ms of one call, averaged over the runs.
QPair<double, double> callMs(const std::function<void()>& call, int runs)
{
    const double cpu = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < runs; ++i)
        call();
    return qMakePair(wall.nsecsElapsed() / 1e6 / runs, (processCpuMs() - cpu) / runs);
}

QString planOf(const QString& file, const QString& sql)
{
    QString text = sqliteText(file, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    return text.simplified();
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
        sizes = {10000, 100000, 1000000};

    QFile dueFile(QStringLiteral(DUE_QUERY_FILE));
    if (!dueFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out << "cannot read " << DUE_QUERY_FILE << "\n";
        return 1;
    }
    const QString dueSql = QString::fromLatin1(dueFile.readAll()).trimmed() + QLatin1Char(';');

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());

    out << "ms per call: plug-in wall and CPU, the sqlite3 tool's CPU (.timer user+sys) on the same file\n";
    out << "rows\toperation\tplug-in wall\tplug-in cpu\tsqlite3 cpu\tratio\tplan\n";
    BenchReport report("bench_paystore");
    QList<double> dueMs;
    for (int rows : sizes) {
        const QString dir = paths->dbPath() + QStringLiteral("rows%1/").arg(rows);
        if (!createCurrentDatabases(dir) || !fill(dir + QStringLiteral("base.dat"), rows))
            return 1;
        const QString base = dir + QStringLiteral("base.dat");
        const QString unindexed = dir + QStringLiteral("unindexed.dat");
        QFile::copy(base, unindexed);
        sqliteText(unindexed, QStringLiteral("DROP INDEX payTransaction_state;\nVACUUM;\n"));

        QPluginLoader loader(paths->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
        QObject* plugin = loader.instance();
        AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(plugin);
        AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(plugin);
        if (!util || !pay || util->connectDb(dir) != 1) {
            out << "cannot load or connect sqlstore.plugin: " << loader.errorString() << "\n";
            return 1;
        }
        // The account of a payment a third of the period back, on that
        // payment's local day: the day's other payments are scanned too.
        int sought = rows - rows / 3;
        while (sought % 97 == 4)
            ++sought;
        const QString text =
            QStringLiteral("9%1").arg(qlonglong(sought) * 7919 % accounts(rows), 9, 10, QLatin1Char('0'));
        const QDate day = QDateTime::currentDateTime()
                                .addSecs(-qlonglong(rows - sought) * PeriodDays * 86400 / rows)
                                .date();
        const QString search = searchSql(text, day);
        const int found = pay->findPayment(text, 0, day, day).size();
        const QString toolFound =
            sqliteText(base, QStringLiteral("SELECT count(*) FROM (%1);").arg(search.chopped(1))).trimmed();
        const QString dayRows = sqliteText(base, QStringLiteral("SELECT count(*) FROM payTransaction WHERE post_date >= "
                                                                "'%1' AND post_date < '%2';")
                                                     .arg(search.section(QLatin1String("post_date >= '"), 1, 1).left(19),
                                                          search.section(QLatin1String("post_date < '"), 1, 1).left(19)))
                                    .trimmed();
        out << rows << "\tsearch for " << text << " on " << day.toString(Qt::ISODate) << ": " << found
            << " found, the tool " << toolFound << ", among " << dayRows << " payments of that day\n";
        out.flush();
        report.check("search result at " + std::to_string(rows) + " rows", found > 0 && QString::number(found) == toolFound,
                     std::to_string(found) + " found, the tool " + toolFound.toStdString());

        struct Case { const char* name; QString file; QString sql; std::function<void()> call; int runs; };
        const QList<Case> cases = {
            {"getPaymentsToCheck", base, dueSql, [pay]() { Payment p; pay->getPaymentsToCheck(p); }, 200},
            {"findPayment", base, search,
             [pay, text, day]() { pay->findPayment(text, 0, day, day); }, rows >= 1000000 ? 5 : 20},
        };
        for (const Case& c : cases) {
            c.call();
            const QPair<double, double> mine = callMs(c.call, c.runs);
            const double tool = toolMs(c.file, c.sql, c.runs);
            const std::string at = std::string(c.name) + " at " + std::to_string(rows) + " rows";
            if (c.sql == dueSql)
                dueMs << mine.second;
            report.note(at + " " + BenchReport::figure(tool > 0 ? mine.second / tool : 0, "x") + " the tool");
            out << rows << "\t" << c.name << "\t" << QString::number(mine.first, 'f', 3) << "\t"
                << QString::number(mine.second, 'f', 3) << "\t" << QString::number(tool, 'f', 3) << "\t"
                << (tool > 0 ? QString::number(mine.second / tool, 'f', 2) : QStringLiteral("-")) << "\t"
                << planOf(c.file, c.sql) << "\n";
            out.flush();
        }
        const QString duePlan = planOf(base, dueSql);
        report.check("due choice plan at " + std::to_string(rows) + " rows",
                     !duePlan.contains(QLatin1String("SCAN payTransaction")), "without a scan of the table");
        const double without = toolMs(unindexed, dueSql, 20);
        out << rows << "\tdue choice, no index\t-\t-\t" << QString::number(without, 'f', 3) << "\t-\t"
            << planOf(unindexed, dueSql) << "\n";
        out.flush();
        delete plugin;
    }
    // Far slower than the table: at most a tenth of its growth.
    if (dueMs.size() > 1 && dueMs.first() > 0)
        report.goal("due choice growth from " + std::to_string(sizes.first()) + " to " + std::to_string(sizes.last())
                        + " rows",
                    dueMs.last() / dueMs.first(), 0.1 * sizes.last() / sizes.first());
    report.finish();
    return 0;
}

// Fills base.dat with payments of which a share carries one account, then
// times the payment search screen's search tap (the store's search and the
// filled result table) against the store's search alone and against the
// sqlite3 tool running the same query on the same file, in the same run. The
// tap may take at most three times the tool's time, and the memory the rows
// took comes back once Back leaves the screen. Built for the default skin's
// screen and, with SHOWCASE_PAYSEARCH, for the showcase's.
#ifdef SHOWCASE_PAYSEARCH
#include <paysearchform.h>
#else
#include <service/paysearchform.h>
#endif

#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <support/fakeadminhelper.h>
#include <support/testdatabases.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPluginLoader>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/benchreport.h"
#include "../common/residentmemory.h"

#include <algorithm>

namespace {

QTextStream out(stdout);

#ifdef SHOWCASE_PAYSEARCH
const char* const refreshSlot = "updateCurrentTable";
#else
const char* const refreshSlot = "on_pbSearch_clicked";
#endif

// Every rows/matching-th payment carries the searched account; the others
// carry accounts of their own. Post dates spread over the last thirty days.
const char* const FillPayments =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, amount, onlyCheck, "
    "attributes, errorMsg, commission, sesid, lastRepeat, repeatCount, hash, serverId) "
    "SELECT i, CASE WHEN i % 50 = 1 THEN 'PsPayError' ELSE 'PsOk' END, "
    "CASE WHEN i % %2 = 0 THEN '<data>\n <field name=\"account\">5550001</field>\n</data>\n' "
    "ELSE '<data>\n <field name=\"account\">9' || substr('000000000' || i, -9) || '</field>\n</data>\n' END, "
    "datetime('now', '-' || ((%1 - i) * 43200 / %1) || ' minutes'), datetime('now'), "
    "substr('0000' || (i % 300), -4), 100 + i % 900, 'false', '', NULL, 2, i, NULL, 0, 'h', i FROM n";

// The store's search as the sqlite3 tool runs it: the same columns, rows and
// order, over the same days (%1 and %2 the UTC bounds of the local days).
const char* const ToolQuery =
    "SELECT ptId, providerId, data, amount, post_date, state_id, errorMsg FROM payTransaction "
    "WHERE onlyCheck = 'false' AND (data LIKE '%5550001%' OR ptId = '5550001') "
    "AND post_date >= '%1' AND post_date < '%2' ORDER BY ptId;\n";

QString utcStart(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime).toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One run of the sqlite3 tool, its rows written to /dev/null; -1 when it cannot run.
qint64 toolRun(const QString& file, const QByteArray& sql)
{
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    tool.start(QStringLiteral("sqlite3"), {file});
    if (!tool.waitForStarted(30000))
        return -1;
    tool.write(sql);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(300000) || tool.exitCode() != 0)
        return -1;
    return t.nsecsElapsed();
}

bool fill(const QString& file, int rows, int every)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QString::fromLatin1(FillPayments).arg(rows).arg(every));
        if (!ok)
            out << "fill failed: " << q.lastError().text() << "\n";
        else if (q.exec(QStringLiteral("SELECT count(*), min(post_date), max(post_date) FROM payTransaction "
                                       "WHERE data LIKE '%5550001%'")) && q.next())
            out << "matching rows in the file: " << q.value(0).toInt() << " from " << q.value(1).toString() << " to "
                << q.value(2).toString() << "\n";
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// The screen's helper on the real store: search and the first payment's details.
class StoreHelper : public FakeAdminHelper
{
public:
    explicit StoreHelper(AbstractDbPay* pay) : m_pay(pay) {}
    QList<FoundPayment> findPayment(const QString& text, int filter, QDate from, QDate to) override
    {
        return m_pay->findPayment(text, filter, from, to);
    }
    PaymentTransactionAdditional getPayment(qlonglong id) override
    {
        Payment p;
        m_pay->getPaymentTransaction(p, id, false);
        PaymentTransactionAdditional t(PaymentTransaction(p.id, p.sessionId, 0, p.amount, p.commission, p.onlyCheck));
        t.setProviderId(p.provider.id);
        t.setState(p.state);
        t.setPostDate(p.postDate);
        return t;
    }

private:
    AbstractDbPay* m_pay;
};

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 500000;
    const int matching = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 10000;
    const int runs = 5;

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString dir = paths->dbPath();
    if (!createCurrentDatabases(dir) || !fill(dir + QStringLiteral("base.dat"), rows, rows / matching))
        return 1;
    QPluginLoader loader(paths->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
    QObject* plugin = loader.instance();
    AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(plugin);
    AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(plugin);
    if (!util || !pay || util->connectDb(dir) != 1) {
        out << "cannot load or connect sqlstore.plugin: " << loader.errorString() << "\n";
        return 1;
    }

    StoreHelper helper(pay);
    PaySearchForm form;
    form.resize(1280, 1024);
    form.show();
    QCoreApplication::processEvents();
    // The showcase's screen searches once it has its helper: the memory before that.
    const long before = residentKiB();
    form.setAdminHelper(&helper);
    form.findChild<QLineEdit*>(QStringLiteral("leSearchString"))->setText(QStringLiteral("5550001"));
    auto* table = form.findChild<QTableView*>(QStringLiteral("twSearched"));
    auto* back = form.findChild<QAbstractButton*>(QStringLiteral("pbBack"));
    const QDate from = QDate::currentDate().addMonths(-1), to = QDate::currentDate();
    const QByteArray sql = QString::fromLatin1(ToolQuery).arg(utcStart(from), utcStart(to.addDays(1))).toUtf8();
    const QString base = dir + QStringLiteral("base.dat");

    int found = 0;
    QElapsedTimer t;
    // Warm the caches once, then alternate the three measurements.
    bool toolRan = toolRun(base, sql) >= 0;
    pay->findPayment(QStringLiteral("5550001"), 0, from, to);
    qint64 query = 0, tap = 0, tool = 0;
    long shown = 0;
    for (int i = 0; i < runs && toolRan; ++i) {
        const qint64 once = toolRun(base, sql);
        toolRan = once >= 0;
        tool += once;
        t.start();
        found = pay->findPayment(QStringLiteral("5550001"), 0, from, to).size();
        query += t.nsecsElapsed();
        t.start();
        QMetaObject::invokeMethod(&form, refreshSlot);
        // Drawn as well: the table is shown once it is painted.
        table->viewport()->repaint();
        tap += t.nsecsElapsed();
        shown = std::max(shown, residentKiB());
    }
    const int tableRows = table->model()->rowCount();
    back->click();
    QCoreApplication::processEvents();
    const long left = residentKiB();

    if (!toolRan) {
        out << "the sqlite3 tool did not run the query\n";
        return 1;
    }
    const double queryMs = query / 1e6 / runs, tapMs = tap / 1e6 / runs, toolMs = tool / 1e6 / runs;
    out << "rows " << rows << ", found " << found << " (table " << tableRows << " rows), " << runs << " runs\n";
    out << "sqlite3 tool, same query:    " << QString::number(toolMs, 'f', 1) << " ms\n";
    out << "findPayment alone:           " << QString::number(queryMs, 'f', 1) << " ms ("
        << QString::number(queryMs / toolMs, 'f', 2) << "x the tool)\n";
    out << "search tap to filled table:  " << QString::number(tapMs, 'f', 1) << " ms ("
        << QString::number(tapMs / toolMs, 'f', 2) << "x the tool; goal at most 3)\n";
    out << "resident memory: " << before / 1024 << " MB before the search, " << shown / 1024
        << " MB with the rows shown, " << left / 1024 << " MB once Back left the screen (goal within 30 MB)\n";
    out.flush();
#ifdef SHOWCASE_PAYSEARCH
    BenchReport report("bench_showcasepaysearch");
#else
    BenchReport report("bench_paysearch");
#endif
    report.goal("search tap against the sqlite3 tool", tapMs / toolMs, 3);
    report.goal("memory kept once the screen is left", (left - before) / 1024.0, 30, "MB");
    report.note("findPayment " + BenchReport::figure(queryMs / toolMs, "x") + " the tool");
    report.check("table rows", tableRows == found,
                 std::to_string(tableRows) + " of " + std::to_string(found) + " found");
    const int result = report.finish();
    delete plugin;
    return result;
}

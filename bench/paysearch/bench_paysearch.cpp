// Fills base.dat with payments of which a share carries one account, then
// times the payment search screen's search tap (the store's search and the
// filled result table) against the store's search alone, in the same run.
// The table may add at most the query's own time. Built for the default skin's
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

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/benchreport.h"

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
    form.setAdminHelper(&helper);
    form.findChild<QLineEdit*>(QStringLiteral("leSearchString"))->setText(QStringLiteral("5550001"));
    auto* table = form.findChild<QTableWidget*>(QStringLiteral("twSearched"));
    const QDate from = QDate::currentDate().addMonths(-1), to = QDate::currentDate();

    int found = 0;
    QElapsedTimer t;
    // Warm the cache once, then alternate the two measurements.
    pay->findPayment(QStringLiteral("5550001"), 0, from, to);
    qint64 query = 0, tap = 0;
    for (int i = 0; i < runs; ++i) {
        t.start();
        found = pay->findPayment(QStringLiteral("5550001"), 0, from, to).size();
        query += t.nsecsElapsed();
        t.start();
        QMetaObject::invokeMethod(&form, refreshSlot);
        tap += t.nsecsElapsed();
    }
    const double queryMs = query / 1e6 / runs, tapMs = tap / 1e6 / runs;
    out << "rows " << rows << ", found " << found << " (table " << table->rowCount() << " rows), " << runs << " runs\n";
    out << "findPayment alone:           " << QString::number(queryMs, 'f', 1) << " ms\n";
    out << "search tap to filled table:  " << QString::number(tapMs, 'f', 1) << " ms\n";
    out << "table fill (tap - query):    " << QString::number(tapMs - queryMs, 'f', 1) << " ms ("
        << QString::number((tapMs - queryMs) / queryMs, 'f', 2) << " of the query; goal at most 1)\n";
    out.flush();
#ifdef SHOWCASE_PAYSEARCH
    BenchReport report("bench_showcasepaysearch");
#else
    BenchReport report("bench_paysearch");
#endif
    report.goal("table fill against the query", (tapMs - queryMs) / queryMs, 1);
    report.check("table rows", table->rowCount() == found,
                 std::to_string(table->rowCount()) + " of " + std::to_string(found) + " found");
    report.finish();
    delete plugin;
    return table->rowCount() == found ? 0 : 1;
}

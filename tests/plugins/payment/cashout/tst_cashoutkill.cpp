// Scripted cash-outs in the kiosk's payment process (the real register with
// its journal, the cassette bookings, the store), killed with SIGKILL at
// random instants: during the hold, the check, the pay-out, the pay wait and
// the printing. The LCDM simulator and the wallet live in the test, so that
// their counts outlive each kill; the test moves the gateway's states with
// the sqlite3 tool. After each restart, read by sqlite3: no pay-out began
// before its check was done, no more left the machine than the started
// pay-outs asked, every note paid out is booked but for those of the pay-out
// on its way at the kill, each pay transaction carries what was paid, each
// finished pay-out has its started event, and the files are intact. A
// second test kills one cash-out at chosen moments of its dispense.

#include "payoutkill.h"

#include <simulators/lcdmsimulator.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakewallet.h>
#include <support/keptfiles.h>
#include <support/recordingprinter.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include "cassettechangeregister.h"
#include "defaultpaymentregister.h"
#include "paymentproccess.h"

#include <common/applicationpaths.h>
#include <common/sessionvarmanager.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <devices/abstractdispenserdevice.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/paymentbase.h>

#include <QLineEdit>
#include <QPluginLoader>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const int Rounds = 32;

template <class W>
W* lastShown(const QList<QWidget*>& widgets)
{
    for (int i = widgets.size() - 1; i >= 0; --i)
        if (W* w = qobject_cast<W*>(widgets.at(i)))
            return w;
    return nullptr;
}

// ---- the kiosk under test ---------------------------------------------------

bool typeInto(FakeForms& forms, const QString& caption, const QString& value)
{
    AbstractWgtPaymentText* t = nullptr;
    SignalWaiter::waitFor([&]() {
        t = forms.shown.isEmpty() ? nullptr : qobject_cast<AbstractWgtPaymentText*>(forms.shown.last());
        return t && t->currentField().caption == caption;
    }, 8000);
    if (!t || t->currentField().caption != caption)
        return false;
    t->findChild<QLineEdit*>()->setText(value);
    t->onNextClick();
    return true;
}

// The wallet's screens of a cash-out of amount, up to its end.
void cashOut(FakeForms& forms, const bool& done, double amount)
{
    if (!typeInto(forms, "Phone", "79001234567") || !typeInto(forms, "Enter one time password", "4711")
        || !typeInto(forms, "amount", QString::number(amount)))
        return;
    if (SignalWaiter::waitFor([&]() { return forms.shown.last()->inherits("FakeQuestion"); }, 5000))
        emit lastShown<FakeQuestion>(forms.shown)->yesClicked();
    FakeCashout* c = nullptr;
    SignalWaiter::waitFor([&]() {
        c = qobject_cast<FakeCashout*>(forms.shown.last());
        return c && c->nextEnabled;
    }, 20000);
    if (c && c->nextEnabled)
        c->onNextClicked();
    SignalWaiter::waitFor([&]() { return done; }, 20000);
}

void payOnce(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings,
             SessionVarManager& vars, double amount)
{
    PayoutKill::payOnce(db, devices, reg, bookings, vars, "c1",
                        [&](PaymentProccess&, FakeForms& forms, const bool& done) { cashOut(forms, done, amount); });
}

void walk(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings)
{
    QRandomGenerator* random = QRandomGenerator::global();
    SessionVarManager vars;
    for (;;) {
        payOnce(db, devices, reg, bookings, vars, 500.0 * random->bounded(1, 5));
        QTest::qWait(int(random->bounded(0, 30)));
    }
}

// One cash-out of 1500 (a note of 1000 and one of 500), then the kiosk
// idles until it is killed.
void walkOnce(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings)
{
    SessionVarManager vars;
    PayoutKill::payOnceThenIdle([&] { payOnce(db, devices, reg, bookings, vars, 1500); });
}

// ---- the test ---------------------------------------------------------------

QString base() { return ApplicationPaths::getInstance()->dbPath() + "base.dat"; }
QString info() { return ApplicationPaths::getInstance()->dbPath() + "info.dat"; }

double sql(const QString& file, const QString& query)
{
    return sqliteCli(file, query).toDouble();
}

// The wallet's provider and its fields.
bool writeCatalogue()
{
    if (!createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()))
        return false;
    const QString stat = ApplicationPaths::getInstance()->dbPath() + "static.dat";
    sqliteCli(stat, "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                    "VALUES ('c1', 'Wallet', 1, 643, 100, 5000);"
                    "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('c1', 'cashout', 0);");
    const QStringList names = {"login", "token", "holdid", "amount", "commission", "checkptid", "dealeruserid"};
    for (int i = 0; i < names.size(); ++i)
        sqliteCli(stat, QStringLiteral("INSERT INTO payField (pf_id, provider_id, caption, required, is_number, "
                                       "tab_order, type, min_length, max_length) VALUES ('%1', 'c1', '%2', 0, %3, "
                                       "%4, 'text', 0, 20)")
                            .arg(names.at(i), names.at(i) == "login" ? "Phone" : names.at(i))
                            .arg(names.at(i) == "amount" ? 1 : 0)
                            .arg(i));
    return true;
}

// The gateway: checks done, pay transactions paid, as they come.
void startGateway(QTimer& gateway)
{
    QObject::connect(&gateway, &QTimer::timeout, [] {
        sqliteCli(base(), "UPDATE payTransaction SET state_id='PsChecked' WHERE onlyCheck IN (1, 'true') AND "
                          "state_id='ServerOk'; UPDATE payTransaction SET state_id='PsOk' WHERE onlyCheck NOT IN "
                          "(1, 'true') AND state_id='ServerOk'");
    });
    gateway.start(60);
}

} // namespace

class TestCashoutKill : public QObject
{
    Q_OBJECT

private slots:
    // A cash-out of 1500 killed at moments of its dispense: the restart books
    // every note once, books a dispense the device can no longer tell of as
    // planned and keeps it for the collector, and dispenses nothing again.
    void dispenseCutAtEachMoment_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("notesOut");
        QTest::addColumn<QStringList>("unconfirmed");
        QTest::addColumn<int>("payTransactions");
        QTest::newRow("asked, before the dispenser carries it out")
            << "dead" << 0 << QStringList{"dispenseUnconfirmed 1500"} << 0;
        QTest::newRow("while the notes leave, before the reply")
            << "lost" << 2 << QStringList{"dispenseUnconfirmed 1500"} << 0;
        QTest::newRow("after the dispenser reported") << "done" << 2 << QStringList() << 1;
    }

    void dispenseCutAtEachMoment()
    {
        QFETCH(QString, moment);
        QFETCH(int, notesOut);
        QFETCH(QStringList, unconfirmed);
        QFETCH(int, payTransactions);
        TempAppRoot root;
        QVERIFY(writeCatalogue());
        const KeepFilesOnFailure keep(ApplicationPaths::getInstance()->dbPath(), moment);
        FakeWallet wallet;
        wallet.balances = "[{\"CurrencyId\":643,\"AvailableAmount\":5000}]";
        QVERIFY(wallet.start());
        QTimer gateway;
        startGateway(gateway);
        PayoutKill::checkDispenseCut(base(), info(), moment, notesOut, unconfirmed);
        if (QTest::currentTestFailed())
            return;
        // One check, one pay-out begun; the pay transaction only once the
        // plug-in heard the dispenser's report.
        QCOMPARE(sqliteCli(base(), "SELECT group_concat(state_id) FROM payTransaction WHERE onlyCheck IN (1, 'true')"),
                 QStringLiteral("PsChecked"));
        QCOMPARE(int(sql(info(), "SELECT count(*) FROM events WHERE eventCode=3163")), 1);
        QCOMPARE(int(sql(base(), "SELECT count(*) FROM payTransaction WHERE onlyCheck NOT IN (1, 'true')")),
                 payTransactions);
        gateway.stop();
    }

    void killedAtRandomInstants()
    {
        TempAppRoot root;
        QVERIFY(writeCatalogue());
        FakeWallet wallet;
        wallet.balances = "[{\"CurrencyId\":643,\"AvailableAmount\":5000}]";
        QVERIFY(wallet.start());
        LcdmSimulator sim('T');
        sim.start();
        QVERIFY(sim.isValid());
        sim.setNotes(0, 300);
        sim.setNotes(1, 300);

        QTimer gateway;
        startGateway(gateway);

        QRandomGenerator random(20261227);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        int interrupted = 0;
        for (int round = 0; round < Rounds; ++round) {
            const KeepFilesOnFailure keep(ApplicationPaths::getInstance()->dbPath(), QStringLiteral("round-%1").arg(round));
            const QString failed = PayoutKill::killRound(child, sim, base(), info(), "check transaction",
                                                         int(random.bounded(300, 2500)));
            QVERIFY2(failed.isEmpty(), qPrintable(QString("round %1: %2").arg(round).arg(failed)));

            // Every started pay-out followed a done check; no more left than they asked.
            const QString started = sqliteCli(info(), "SELECT group_concat(data, '|') FROM events WHERE eventCode=3163");
            double asked = 0;
            QSet<QString> starts;
            for (const QString& e : started.split('|', Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m =
                    QRegularExpression("check transaction (\\d+), hold (\\S+), amount ([0-9.]+)").match(e);
                QVERIFY2(m.hasMatch(), qPrintable(e));
                QCOMPARE(sqliteCli(base(), "SELECT state_id FROM payTransaction WHERE ptId=" + m.captured(1)),
                         QStringLiteral("PsChecked"));
                asked += m.captured(3).toDouble();
                // Never a second pay-out for one check, after a restart or not.
                QVERIFY2(!starts.contains(m.captured(1)), qPrintable(e));
                starts << m.captured(1);
            }
            const double out = 1000.0 * sim.notesOut(0) + 500.0 * sim.notesOut(1);
            QVERIFY2(out <= asked, qPrintable(QString("round %1, killed at %2 ms: counted out %3 x 1000 + %4 x 500 = %5, "
                                                      "asked %6; pay-outs by check transaction: %7")
                                                  .arg(round).arg(PayoutKill::lastKillMs()).arg(sim.notesOut(0))
                                                  .arg(sim.notesOut(1)).arg(out).arg(asked)
                                                  .arg(PayoutKill::payouts(info(), "check transaction").describe())));
            // Each finished pay-out: its start before it, its pay transaction with what was paid.
            const QString finished = sqliteCli(info(), "SELECT group_concat(data, '|') FROM events WHERE eventCode=3164");
            const QStringList ends = finished.split('|', Qt::SkipEmptyParts);
            QSet<QString> closed;
            for (const QString& e : ends) {
                const QRegularExpressionMatch m =
                    QRegularExpression("paid ([0-9.]+), pay transaction (\\d+), check transaction (\\d+)").match(e);
                QVERIFY2(m.hasMatch(), qPrintable(e));
                QVERIFY2(starts.contains(m.captured(3)) && !closed.contains(m.captured(3)), qPrintable(e));
                closed << m.captured(3);
                const QString data = sqliteCli(base(), "SELECT data FROM payTransaction WHERE ptId=" + m.captured(2));
                QVERIFY2(data.contains(QString("<field name=\"amount\">%1</field>")
                                           .arg(QString::number(m.captured(1).toDouble(), 'f', 2))),
                         qPrintable(e + " / " + data));
            }
            // The pay-outs a kill interrupted keep their start without an end.
            interrupted = starts.size() - closed.size();
            QVERIFY(interrupted <= round + 1);
            QCOMPARE(sqliteCli(base(), "PRAGMA integrity_check"), QStringLiteral("ok"));
            QCOMPARE(sqliteCli(info(), "PRAGMA integrity_check"), QStringLiteral("ok"));
        }
        gateway.stop();
        const int out = sim.notesOut(0) + sim.notesOut(1);
        std::fprintf(stderr, "%d rounds, %d notes paid out, %d pay-outs finished, %d interrupted\n", Rounds, out,
                     int(sql(info(), "SELECT count(*) FROM events WHERE eventCode=3164")), interrupted);
        QVERIFY(out > 0);
        QVERIFY(sql(info(), "SELECT count(*) FROM events WHERE eventCode=3164") > 0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args.at(1) == QLatin1String("--run"))
        return PayoutKill::runChild(args.mid(2), walk);
    if (args.size() > 1 && args.at(1) == QLatin1String("--once"))
        return PayoutKill::runChild(args.mid(2), walkOnce);
    TestCashoutKill test;
    return QTest::qExec(&test, QStringList{args.first()});
}

#include "tst_cashoutkill.moc"

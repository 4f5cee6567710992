// Scripted credit-token cash-outs and purchases in the kiosk's payment
// process (the real register with its journal, the cassette bookings, the
// store), killed with SIGKILL at random instants: during the check, the
// booking, the pay wait, the pay-out, the cash-in, the tokens' wait and the
// printing. The LCDM and ID-003 simulators live in the test, so that their
// counts outlive each kill; the test moves the gateway's states with the
// sqlite3 tool. After each restart, read by sqlite3: every stacked note
// credited once (but for the one on the line at a kill), no session's tokens
// worth more than its notes, no pay-out began before its cash-out was booked
// and paid at the gateway, no token was booked twice, no more left the
// machine than the started pay-outs asked, every note paid out is booked
// (a pay-out the kill cut short by its journalled plan), each finished
// pay-out has its started event, and the files are intact. A second test
// kills one cash-out at chosen moments of its dispense.

#include "payoutkill.h"

#include <simulators/id003simulator.h>
#include <simulators/lcdmsimulator.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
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
#include <QMap>
#include <QPushButton>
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


// ---- the kiosk under test ---------------------------------------------------

// The kiosk core's part: it hears every stacked report first and books as the
// customer's money the ones no payment takes.
class LateNotes : public QObject
{
    Q_OBJECT
public:
    LateNotes(IPaymentRegister& r, QObject* validator) : reg(r)
    {
        connect(validator, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onStacked(int,BanknoteCountList)));
    }
    QPointer<PaymentProccess> process;

public slots:
    void onStacked(int cassette, BanknoteCountList notes)
    {
        if (process && process->takesStacked())
            return;
        reg.recordStacked(cassette, notes);
        if (!reg.isOpened())
            reg.open(5000);
        for (const BanknoteCount& c : notes)
            reg.addBills(c, 5000);
    }

private:
    IPaymentRegister& reg;
};

template <class W>
W* shownLast(FakeForms& forms)
{
    return forms.shown.isEmpty() ? nullptr : qobject_cast<W*>(forms.shown.last());
}

// The progress form ticks until the payment ends.
void tickUntil(FakeForms& forms, const bool& done, int ms)
{
    SignalWaiter::waitFor([&]() {
        if (auto* wait = shownLast<FakeProgress>(forms))
            emit wait->timeChanged(100);
        return done;
    }, ms);
}

void cashOut(PaymentProccess& process, FakeForms& forms, const bool& done, QRandomGenerator* random)
{
    if (!SignalWaiter::waitFor([&]() { return process.getCurrentField().name == "barcode"; }, 8000))
        return;
    Field f = process.getCurrentField();
    f.userValue = QString::number(100000000000LL + random->bounded(1, 899999999));
    process.setCurrentField(f);
    process.goToNextStep();
    FakePostCheck* post = nullptr;
    SignalWaiter::waitFor([&]() {
        if (auto* wait = shownLast<FakeProgress>(forms))
            emit wait->timeChanged(100);
        return (post = shownLast<FakePostCheck>(forms));
    }, 20000);
    if (post)
        emit post->nextClicked();
    // The wait reads the store at each tick of its count-down.
    FakeCashout* c = nullptr;
    SignalWaiter::waitFor([&]() {
        if (auto* wait = shownLast<FakeProgress>(forms))
            emit wait->timeChanged(100);
        c = shownLast<FakeCashout>(forms);
        return c && c->nextEnabled;
    }, 20000);
    if (c && c->nextEnabled)
        c->onNextClicked();
    SignalWaiter::waitFor([&]() { return done; }, 20000);
}

// Notes until a token's price is in, then one token or two.
void purchase(FakeForms& forms, IPaymentRegister& reg, const bool& done, QRandomGenerator* random)
{
    QWidget* cashIn = nullptr;
    SignalWaiter::waitFor([&]() {
        cashIn = forms.shown.isEmpty() ? nullptr : forms.shown.last();
        return cashIn && QByteArray(cashIn->metaObject()->className()).startsWith("WgtTarvik");
    }, 8000);
    if (!cashIn || !QByteArray(cashIn->metaObject()->className()).startsWith("WgtTarvik"))
        return;
    const double wanted = 100.0 * random->bounded(1, 7);
    SignalWaiter::waitFor([&]() { return reg.money() >= wanted; }, 6000);
    auto* next = cashIn->findChild<QPushButton*>("pbNext");
    auto* split = cashIn->findChild<QPushButton*>("b2Token");
    SignalWaiter::waitFor([&]() { return next->isEnabled() || reg.money() == 0; }, 6000);
    if (!next->isEnabled()) {
        cashIn->findChild<QPushButton*>("pbBack")->click();
        return;
    }
    (random->bounded(2) && !split->parentWidget()->isHidden() ? split : next)->click();
    tickUntil(forms, done, 20000);
}

// One payment through the kiosk's payment process: a purchase or a cash-out.
void payOnce(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings,
             SessionVarManager& vars, LateNotes& late, bool buying, QRandomGenerator* random)
{
    PayoutKill::payOnce(db, devices, reg, bookings, vars, buying ? "t1" : "q1",
                        [&](PaymentProccess& process, FakeForms& forms, const bool& done) {
                            late.process = &process;
                            if (buying)
                                purchase(forms, reg, done, random);
                            else
                                cashOut(process, forms, done, random);
                        });
}

void walk(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings)
{
    QRandomGenerator* random = QRandomGenerator::global();
    SessionVarManager vars;
    LateNotes late(reg, devices.billValidator->asQObject());
    for (;;) {
        payOnce(db, devices, reg, bookings, vars, late, random->bounded(2) == 1, random);
        QTest::qWait(int(random->bounded(0, 30)));
    }
}

// One cash-out, then the kiosk idles until it is killed.
void walkOnce(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings)
{
    QRandomGenerator random(1);
    SessionVarManager vars;
    LateNotes late(reg, devices.billValidator->asQObject());
    PayoutKill::payOnceThenIdle([&] { payOnce(db, devices, reg, bookings, vars, late, false, &random); });
}

// ---- the test ---------------------------------------------------------------

QString base() { return ApplicationPaths::getInstance()->dbPath() + "base.dat"; }
QString info() { return ApplicationPaths::getInstance()->dbPath() + "info.dat"; }

double sql(const QString& file, const QString& query)
{
    return sqliteCli(file, query).toDouble();
}

QMap<double, int> byNominal(const QList<double>& notes)
{
    QMap<double, int> m;
    for (double n : notes)
        ++m[n];
    return m;
}

// The notes booked into the validator's stacker, per nominal.
QMap<double, int> bookedByNominal()
{
    QMap<double, int> m;
    const QString rows = sqliteCli(base(), QStringLiteral("SELECT n.nominal || ' ' || sum(o.count) FROM noteOperations o "
                                                          "JOIN notes n ON n.noteid = o.noteId WHERE o.toBox=1 AND "
                                                          "o.boxid=%1 GROUP BY n.nominal").arg(PayoutKill::StackerId));
    for (const QString& row : rows.split('\n', Qt::SkipEmptyParts))
        m[row.section(' ', 0, 0).toDouble()] = row.section(' ', 1, 1).toInt();
    return m;
}

// The tokens' providers, and their receipt saved and printed as the kiosk does.
bool writeCatalogue()
{
    if (!createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()))
        return false;
    const QString stat = ApplicationPaths::getInstance()->dbPath() + "static.dat";
    sqliteCli(stat, "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                    "VALUES ('q1', 'Tokens', 1, 643, 1, 5000);"
                    "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('q1', 'quendal_cashout', 0);"
                    "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                    "min_length, max_length) VALUES ('barcode', 'q1', 'Token', 1, 1, 0, 'text', 12, 12);"
                    "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                    "VALUES ('t1', 'Credit tokens', 1, 643, 100, 1000);"
                    "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('t1', 'quendal_purchase', 0);");
    QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
    QFile receipt(ApplicationPaths::getInstance()->templatesPath() + "check_payment.tmp");
    if (!receipt.open(QIODevice::WriteOnly))
        return false;
    receipt.write("TOKEN %%amount%% #%%transactionID%% %%quendal_pin%%\n");
    return true;
}

// The gateway: checks done, pay transactions paid, as they come.
void startGateway(QTimer& gateway)
{
    QObject::connect(&gateway, &QTimer::timeout, [] {
        sqliteCli(base(), "UPDATE payTransaction SET state_id='PsChecked', attributes='<parameters><parameter "
                          "name=\"amount\">1500</parameter></parameters>' WHERE onlyCheck IN (1, 'true') AND "
                          "state_id='ServerOk'; UPDATE payTransaction SET state_id='PsOk' WHERE onlyCheck NOT IN "
                          "(1, 'true') AND state_id='ServerOk'");
    });
    gateway.start(60);
}

} // namespace

class TestQuendalCashoutKill : public QObject
{
    Q_OBJECT

private slots:
    // A token cash-out of 1500 (a note of 1000 and one of 500) killed at
    // moments of its dispense: the restart books every note once, books a
    // dispense the device can no longer tell of as planned and keeps it for
    // the collector, and dispenses nothing again.
    void dispenseCutAtEachMoment_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("notesOut");
        QTest::addColumn<QStringList>("unconfirmed");
        QTest::newRow("asked, before the dispenser carries it out") << "dead" << 0 << QStringList{"dispenseUnconfirmed 1500"};
        QTest::newRow("while the notes leave, before the reply") << "lost" << 2 << QStringList{"dispenseUnconfirmed 1500"};
        QTest::newRow("after the dispenser reported") << "done" << 2 << QStringList();
    }

    void dispenseCutAtEachMoment()
    {
        QFETCH(QString, moment);
        QFETCH(int, notesOut);
        QFETCH(QStringList, unconfirmed);
        TempAppRoot root;
        QVERIFY(writeCatalogue());
        const KeepFilesOnFailure keep(ApplicationPaths::getInstance()->dbPath(), moment);
        QTimer gateway;
        startGateway(gateway);
        PayoutKill::checkDispenseCut(base(), info(), moment, notesOut, unconfirmed);
        if (QTest::currentTestFailed())
            return;
        // The token's cash-out paid and booked once.
        QCOMPARE(sqliteCli(base(), "SELECT group_concat(state_id || ':' || amount) FROM payTransaction "
                                   "WHERE providerId='q1' AND onlyCheck NOT IN (1, 'true')"),
                 QStringLiteral("PsOk:1500.0"));
        gateway.stop();
    }

    void killedAtRandomInstants()
    {
        TempAppRoot root;
        QVERIFY(writeCatalogue());
        LcdmSimulator sim('T');
        sim.start();
        QVERIFY(sim.isValid());
        // A cash-out takes a note of each cassette: enough for every round.
        sim.setNotes(0, 800);
        sim.setNotes(1, 800);
        // The customer of the purchases: a note of 100 or 500 whenever the
        // validator takes one.
        Id003Simulator acceptor;
        acceptor.start();
        QVERIFY(acceptor.isValid());

        QTimer gateway;
        startGateway(gateway);

        QRandomGenerator random(20261227);
        QTimer feeder;
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            if (acceptor.notesWaiting() == 0 && acceptor.currentStatus() == 0x11)
                acceptor.insertNote(random.bounded(2) ? 0x65 : 0x66);
        });
        feeder.start(20);
        int lost = 0;   // stacked notes not booked: the ones on the line at a kill
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        int interrupted = 0;
        for (int round = 0; round < Rounds; ++round) {
            const KeepFilesOnFailure keep(ApplicationPaths::getInstance()->dbPath(), QStringLiteral("round-%1").arg(round));
            const QString failed = PayoutKill::killRound(child, sim, base(), info(), "pay transaction",
                                                         int(random.bounded(300, 2500)), acceptor.portName(), true);
            QVERIFY2(failed.isEmpty(), qPrintable(QString("round %1: %2").arg(round).arg(failed)));

            // Every started pay-out followed its booking, paid at the gateway; no more left than they asked.
            const QString started = sqliteCli(info(), "SELECT group_concat(data, '|') FROM events WHERE eventCode=3163");
            double asked = 0;
            QSet<QString> starts;
            for (const QString& e : started.split('|', Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m =
                    QRegularExpression("pay transaction (\\d+), amount ([0-9.]+)").match(e);
                QVERIFY2(m.hasMatch(), qPrintable(e));
                QCOMPARE(sqliteCli(base(), "SELECT state_id FROM payTransaction WHERE ptId=" + m.captured(1)),
                         QStringLiteral("PsOk"));
                asked += m.captured(2).toDouble();
                // Never a second pay-out for one booking, after a restart or not.
                QVERIFY2(!starts.contains(m.captured(1)), qPrintable(e));
                starts << m.captured(1);
            }
            const double out = 1000.0 * sim.notesOut(0) + 500.0 * sim.notesOut(1);
            QVERIFY2(out <= asked, qPrintable(QString("round %1, killed at %2 ms: counted out %3 x 1000 + %4 x 500 = %5, "
                                                      "asked %6; pay-outs by pay transaction: %7")
                                                  .arg(round).arg(PayoutKill::lastKillMs()).arg(sim.notesOut(0))
                                                  .arg(sim.notesOut(1)).arg(out).arg(asked)
                                                  .arg(PayoutKill::payouts(info(), "pay transaction").describe())));
            // No token booked twice: one cash-out payment at most per checked token.
            QVERIFY(sql(base(), "SELECT count(*) FROM payTransaction WHERE providerId='q1' AND onlyCheck NOT IN (1, 'true')")
                    <= sql(base(), "SELECT count(*) FROM payTransaction WHERE providerId='q1' AND onlyCheck IN (1, 'true')"));
            // Every stacked note credited once: no nominal booked more often
            // than stacked, and at most the note on the line at the kill missing.
            const QMap<double, int> stacked = byNominal(acceptor.stackedLog());
            const QMap<double, int> booked = bookedByNominal();
            int stackedTotal = 0, bookedTotal = 0;
            for (auto it = stacked.cbegin(); it != stacked.cend(); ++it) {
                stackedTotal += it.value();
                bookedTotal += booked.value(it.key());
                QVERIFY2(booked.value(it.key()) <= it.value(),
                         qPrintable(QString("round %1: %2 booked %3 times, stacked %4")
                                        .arg(round).arg(it.key()).arg(booked.value(it.key())).arg(it.value())));
            }
            QCOMPARE(booked.keys().toSet() - stacked.keys().toSet(), QSet<double>());
            // A kill adds at most its note on the line; a later start may
            // still book one its journal held.
            const int missing = stackedTotal - bookedTotal;
            QVERIFY2(missing >= 0 && missing <= lost + 1,
                     qPrintable(QString("round %1: %2 stacked notes not booked, %3 before").arg(round).arg(missing).arg(lost)));
            lost = missing;
            // No session's tokens worth more than the notes it took.
            QCOMPARE(sqliteCli(base(), "SELECT count(*) FROM (SELECT t.sesid, sum(t.amount) AS paid FROM payTransaction t "
                                       "WHERE t.providerId='t1' GROUP BY t.sesid) p WHERE p.paid > 0.001 + coalesce(("
                                       "SELECT sum(o.count * n.nominal) FROM noteOperations o JOIN notes n ON n.noteid = "
                                       "o.noteId WHERE o.sesid = p.sesid AND o.toBox = 1), 0)"),
                     QStringLiteral("0"));
            // Each finished pay-out: its start before it, once.
            const QString finished = sqliteCli(info(), "SELECT group_concat(data, '|') FROM events WHERE eventCode=3164");
            QSet<QString> closed;
            for (const QString& e : finished.split('|', Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m =
                    QRegularExpression("paid ([0-9.]+) of ([0-9.]+), pay transaction (\\d+)").match(e);
                QVERIFY2(m.hasMatch(), qPrintable(e));
                QVERIFY2(starts.contains(m.captured(3)) && !closed.contains(m.captured(3)), qPrintable(e));
                QVERIFY(m.captured(1).toDouble() <= m.captured(2).toDouble());
                closed << m.captured(3);
            }
            // The pay-outs a kill interrupted keep their start without an end.
            interrupted = starts.size() - closed.size();
            QVERIFY(interrupted <= round + 1);
            QCOMPARE(sqliteCli(base(), "PRAGMA integrity_check"), QStringLiteral("ok"));
            QCOMPARE(sqliteCli(info(), "PRAGMA integrity_check"), QStringLiteral("ok"));
        }
        gateway.stop();
        feeder.stop();
        const int out = sim.notesOut(0) + sim.notesOut(1);
        std::fprintf(stderr, "%d rounds, %d notes paid out, %d pay-outs finished, %d interrupted; %d notes stacked, "
                     "%d lost on the line, %d tokens\n", Rounds, out,
                     int(sql(info(), "SELECT count(*) FROM events WHERE eventCode=3164")), interrupted,
                     int(acceptor.stackedLog().size()), lost,
                     int(sql(base(), "SELECT count(*) FROM payTransaction WHERE providerId='t1'")));
        QVERIFY(out > 0);
        QVERIFY(sql(info(), "SELECT count(*) FROM events WHERE eventCode=3164") > 0);
        QVERIFY(sql(base(), "SELECT count(*) FROM payTransaction WHERE providerId='t1'") > 0);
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
    TestQuendalCashoutKill test;
    return QTest::qExec(&test, QStringList{args.first()});
}

#include "tst_quendalcashoutkill.moc"

// Scripted credit-token cash-outs in the kiosk's payment process (the real
// register with its journal, the cassette bookings, the store), killed with
// SIGKILL at random instants: during the check, the booking, the pay wait,
// the pay-out and the printing. The LCDM simulator lives in the test, so that
// its counts outlive each kill; the test moves the gateway's states with the
// sqlite3 tool. After each restart, read by sqlite3: no pay-out began before
// its cash-out was booked and paid at the gateway, no token was booked twice,
// no more left the machine than the started pay-outs asked, every note paid
// out is booked but for those of the pay-out on its way at the kill, each
// finished pay-out has its started event, and the files are intact.

#include "payoutkill.h"

#include <simulators/lcdmsimulator.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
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


// ---- the kiosk under test ---------------------------------------------------

void walk(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings)
{
    QRandomGenerator* random = QRandomGenerator::global();
    SessionVarManager vars;
    for (;;) {
        FakeForms forms;
        forms.init();
        PaymentProccess process(db, &devices, &forms);
        PaymentSettings settings;
        settings.currencyId = 643;
        settings.printerAvailable = true;
        process.setPaymentSettings(settings, &vars);
        process.setPaymentRegister(&reg);
        QObject::connect(&process, &AbstractPaymentProcess::removeBanknotes, &bookings,
                         &CassetteChangeRegister::onRemoveBanknotes);
        QObject::connect(&process, &AbstractPaymentProcess::transferBanknotes, &bookings,
                         &CassetteChangeRegister::onTransferBanknotes);
        if (!process.setProvider("q1") || !process.paymentPlugin()) {
            std::fprintf(stderr, "no plug-in\n");
            QTest::qWait(200);
            continue;
        }
        QPointer<PaymentBase> plugin = process.paymentPlugin();
        plugin->setProperty("timeScale", 0.02);
        bool done = false;
        QObject::connect(plugin, &PaymentBase::cancel, [&]() { done = true; });
        QObject::connect(&process, &AbstractPaymentProcess::paymentComplete, [&]() { done = true; });
        QObject::connect(&process, &AbstractPaymentProcess::paymentCancel, [&]() { done = true; });
        process.goToNextStep();
        if (SignalWaiter::waitFor([&]() { return process.getCurrentField().name == "barcode"; }, 8000)) {
            Field f = process.getCurrentField();
            f.userValue = QString::number(100000000000LL + random->bounded(1, 899999999));
            process.setCurrentField(f);
            process.goToNextStep();
            FakePostCheck* post = nullptr;
            SignalWaiter::waitFor([&]() {
                if (auto* wait = qobject_cast<FakeProgress*>(forms.shown.last()))
                    emit wait->timeChanged(100);
                return (post = qobject_cast<FakePostCheck*>(forms.shown.last()));
            }, 20000);
            if (post)
                emit post->nextClicked();
            // The wait reads the store at each tick of its count-down.
            FakeCashout* c = nullptr;
            SignalWaiter::waitFor([&]() {
                if (auto* wait = qobject_cast<FakeProgress*>(forms.shown.last()))
                    emit wait->timeChanged(100);
                c = qobject_cast<FakeCashout*>(forms.shown.last());
                return c && c->nextEnabled;
            }, 20000);
            if (c && c->nextEnabled)
                c->onNextClicked();
            SignalWaiter::waitFor([&]() { return done; }, 20000);
        }
        QTest::qWait(int(random->bounded(0, 30)));
    }
}

// ---- the test ---------------------------------------------------------------

QString base() { return ApplicationPaths::getInstance()->dbPath() + "base.dat"; }
QString info() { return ApplicationPaths::getInstance()->dbPath() + "info.dat"; }

double sql(const QString& file, const QString& query)
{
    return sqliteCli(file, query).toDouble();
}

} // namespace

class TestQuendalCashoutKill : public QObject
{
    Q_OBJECT

private slots:
    void killedAtRandomInstants()
    {
        TempAppRoot root;
        QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
        const QString stat = ApplicationPaths::getInstance()->dbPath() + "static.dat";
        sqliteCli(stat, "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                        "VALUES ('q1', 'Tokens', 1, 643, 1, 5000);"
                        "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('q1', 'quendal_cashout', 0);"
                        "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                        "min_length, max_length) VALUES ('barcode', 'q1', 'Token', 1, 1, 0, 'text', 12, 12);");
        LcdmSimulator sim('T');
        sim.start();
        QVERIFY(sim.isValid());
        // A cash-out takes a note of each cassette: enough for every round.
        sim.setNotes(0, 800);
        sim.setNotes(1, 800);

        // The gateway: checks done, pay transactions paid, as they come.
        QTimer gateway;
        QObject::connect(&gateway, &QTimer::timeout, [&] {
            sqliteCli(base(), "UPDATE payTransaction SET state_id='PsChecked', attributes='<parameters><parameter "
                              "name=\"amount\">1500</parameter></parameters>' WHERE onlyCheck IN (1, 'true') AND "
                              "state_id='ServerOk'; UPDATE payTransaction SET state_id='PsOk' WHERE onlyCheck NOT IN "
                              "(1, 'true') AND state_id='ServerOk'");
        });
        gateway.start(60);

        QRandomGenerator random(20261227);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        int interrupted = 0;
        for (int round = 0; round < Rounds; ++round) {
            // A pay-out of at most 1500 may have been on its way at the last kill.
            const QString failed = PayoutKill::killRound(child, sim, base(), 1500, int(random.bounded(300, 2500)));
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
            QVERIFY2(out <= asked, qPrintable(QString("out %1 asked %2").arg(out).arg(asked)));
            // No token booked twice: one cash-out payment at most per checked token.
            QVERIFY(sql(base(), "SELECT count(*) FROM payTransaction WHERE onlyCheck NOT IN (1, 'true')")
                    <= sql(base(), "SELECT count(*) FROM payTransaction WHERE onlyCheck IN (1, 'true')"));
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
    TestQuendalCashoutKill test;
    return QTest::qExec(&test, QStringList{args.first()});
}

#include "tst_quendalcashoutkill.moc"

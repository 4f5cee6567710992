// Scripted cash-outs in the kiosk's payment process (the real register with
// its journal, the cassette bookings, the store), killed with SIGKILL at
// random instants: during the hold, the check, the pay-out, the pay wait and
// the printing. The LCDM simulator and the wallet live in the test, so that
// their counts outlive each kill; the test moves the gateway's states with
// the sqlite3 tool. After each restart, read by sqlite3: no pay-out began
// before its check was done, no more left the machine than the started
// pay-outs asked, every note paid out is booked but for those of the pay-out
// on its way at the kill, each pay transaction carries what was paid, each
// finished pay-out has its started event, and the files are intact.

#include <simulators/lcdmsimulator.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakewallet.h>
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
const int UpperId = 11, LowerId = 12, RejectId = 19;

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

[[noreturn]] void walk(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings)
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
        if (!process.setProvider("c1") || !process.paymentPlugin()) {
            std::fprintf(stderr, "no plug-in\n");
            QTest::qWait(200);
            continue;
        }
        QPointer<PaymentBase> plugin = process.paymentPlugin();
        plugin->setProperty("timeScale", 0.02);
        bool done = false;
        QObject::connect(plugin, &PaymentBase::finished, [&]() { done = true; });
        QObject::connect(plugin, &PaymentBase::cancel, [&]() { done = true; });
        process.goToNextStep();
        const double amount = 500.0 * random->bounded(1, 5);
        if (typeInto(forms, "Phone", "79001234567") && typeInto(forms, "Enter one time password", "4711")
            && typeInto(forms, "amount", QString::number(amount))) {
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
        QTest::qWait(int(random->bounded(0, 30)));
    }
}

int runChild(const QStringList& args)
{
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
    QObject* root = ModuleLoader::instance()->rootObject(name);
    auto* pay = dynamic_cast<AbstractDbPay*>(root ? dynamic_cast<AbstractDbAccess*>(root) : nullptr);
    auto* util = dynamic_cast<AbstractDbUtil*>(pay);
    if (!pay || !util || util->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1)
        return 2;
    util->setBusyTimeout(QStringLiteral("base.dat"), 3000);
    util->setBusyTimeout(QStringLiteral("info.dat"), 3000);
    DefaultPaymentRegister reg(pay, dynamic_cast<AbstractDbHW*>(pay));
    CassetteChangeRegister bookings;
    bookings.setDb(dynamic_cast<AbstractDbAccess*>(root));
    bookings.setJournal(reg.journal());
    bookings.bookPending();

    QPluginLoader loader(QDir(qEnvironmentVariable("TARVIK_PLUGINS")).filePath("notedrop.plugin.so"));
    QObject* device = loader.instance();
    auto* disp = qobject_cast<AbstractDispenserDevice*>(device);
    if (!disp)
        return 3;
    device->setProperty("timeScale", 0.05);
    if (!disp->tryConnect(args.value(0)))
        return 4;
    disp->initDevice();
    for (ICassette* c : disp->cassettes()) {
        if (c->type() == ICassette::Reject)
            c->init(RejectId, "Reject", BanknoteCountList());
        else if (c->number() == 1)
            c->init(UpperId, "Upper", BanknoteCountList(Banknote(Banknote::Note, 1000, 643), args.value(1).toInt()));
        else
            c->init(LowerId, "Lower", BanknoteCountList(Banknote(Banknote::Note, 500, 643), args.value(2).toInt()));
    }
    int rejected = 0;
    disp->testDispense(1, rejected);   // the device counts its cassettes
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    RecordingPrinter printer;
    devices.billValidator = &validator;
    devices.coinAcceptor = &coins;
    devices.printer = &printer;
    devices.dispenser = disp;
    devices.dispenserIsPlug = false;
    if (!SignalWaiter::waitFor([&]() { return disp->isReady() && !disp->haveErrorInCassettes(); }))
        return 5;
    std::printf("started\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    walk(root, devices, reg, bookings);
}

// ---- the test ---------------------------------------------------------------

QString base() { return ApplicationPaths::getInstance()->dbPath() + "base.dat"; }
QString info() { return ApplicationPaths::getInstance()->dbPath() + "info.dat"; }

double sql(const QString& file, const QString& query)
{
    return sqliteCli(file, query).toDouble();
}

} // namespace

class TestCashoutKill : public QObject
{
    Q_OBJECT

    bool waitStarted(QProcess& child)
    {
        bool started = false;
        if (!child.waitForStarted(30000))
            return false;
        SignalWaiter::waitFor([&] {
            while (!started && child.canReadLine())
                started = child.readLine().startsWith("started");
            return started || child.state() != QProcess::Running;
        }, 60000);
        return started;
    }

private slots:
    void killedAtRandomInstants()
    {
        TempAppRoot root;
        QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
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
        FakeWallet wallet;
        wallet.balances = "[{\"CurrencyId\":643,\"AvailableAmount\":5000}]";
        QVERIFY(wallet.start());
        LcdmSimulator sim('T');
        sim.start();
        QVERIFY(sim.isValid());
        sim.setNotes(0, 300);
        sim.setNotes(1, 300);

        // The gateway: checks done, pay transactions paid, as they come.
        QTimer gateway;
        QObject::connect(&gateway, &QTimer::timeout, [&] {
            sqliteCli(base(), "UPDATE payTransaction SET state_id='PsChecked' WHERE onlyCheck IN (1, 'true') AND "
                              "state_id='ServerOk'; UPDATE payTransaction SET state_id='PsOk' WHERE onlyCheck NOT IN "
                              "(1, 'true') AND state_id='ServerOk'");
        });
        gateway.start(60);

        QRandomGenerator random(20261227);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        int interrupted = 0;
        for (int round = 0; round < Rounds; ++round) {
            child.start(QCoreApplication::applicationFilePath(),
                        {"--run", sim.portName(), QString::number(sim.notes(0)), QString::number(sim.notes(1))});
            QVERIFY2(waitStarted(child), qPrintable(QString("round %1: exit %2").arg(round).arg(child.exitCode())));
            // After the restart: what the last run left in the journal is booked.
            const double outValue = 1000.0 * sim.notesOut(0) + 500.0 * sim.notesOut(1);
            QVERIFY(SignalWaiter::waitFor([&] {
                return sql(base(), "SELECT coalesce(sum(o.count * n.nominal), 0) FROM noteOperations o JOIN notes n "
                                   "ON n.noteid = o.noteId WHERE o.toBox=0 AND o.boxid IN (11, 12)")
                       >= outValue - 2000;   // a pay-out of at most 2000 may have been on its way
            }, 10000));
            child.write("go\n");
            QTest::qWait(int(random.bounded(300, 2500)));
            QVERIFY2(child.state() == QProcess::Running, "the kiosk ended by itself");
            child.kill();
            QVERIFY(child.waitForFinished(10000));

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
            QVERIFY2(out <= asked, qPrintable(QString("out %1 asked %2").arg(out).arg(asked)));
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
        return runChild(args.mid(2));
    TestCashoutKill test;
    return QTest::qExec(&test, QStringList{args.first()});
}

#include "tst_cashoutkill.moc"

// The credit-token cash-out in the kiosk's payment process: the real
// register and store, notedrop on its simulator, the gateway's states moved
// with the sqlite3 tool.

#include "paymentrig.h"
#include "dispenserrig.h"

#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <paymentbase/paymentbase.h>

#include <QtTest>

#include <memory>

namespace {
template <class W>
W* lastShown(const QList<QWidget*>& widgets)
{
    for (int i = widgets.size() - 1; i >= 0; --i)
        if (W* w = qobject_cast<W*>(widgets.at(i)))
            return w;
    return nullptr;
}

QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}
}

class TokenRig : public PaymentRig
{
public:
    TokenRig()
    {
        devices.dispenser = disp.disp();
        devices.dispenserIsPlug = false;
        exec("static.dat", "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                           "VALUES ('q1', 'Tokens', 1, 643, 1, 5000)");
        exec("static.dat",
             "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('q1', 'quendal_cashout', 0)");
        exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                           "min_length, max_length) VALUES ('barcode', 'q1', 'Token', 1, 1, 0, 'text', 12, 12)");
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile f(ApplicationPaths::getInstance()->templatesPath() + "check_cashout.tmp");
        f.open(QIODevice::WriteOnly);
        f.write("CASHOUT %%toDebited%% new=%%new_amount%% tx=%%transactionID%%\n%%fieldList%%"
                "%%second_receipt_start%%TOKEN %%quendal_pin%%\n");
    }
    ~TokenRig() { delete process.data(); }

    QString base() const { return dbPath() + "base.dat"; }
    void moveState(qint64 id, const QString& state, const QString& attributes)
    {
        sqliteCli(base(), QStringLiteral("UPDATE payTransaction SET state_id='%1', attributes='%2' WHERE ptId=%3")
                              .arg(state, attributes)
                              .arg(id));
    }
    QString printed() const { return printer.calls.filter("printString:").join('\n'); }

    DispenserRig disp{'T', 0.05};
    QPointer<PaymentBase> plugin;
};

class TestQuendalCashoutKiosk : public QObject
{
    Q_OBJECT

    std::unique_ptr<TokenRig> rig;

private slots:
    void init()
    {
        rig.reset(new TokenRig);
        QVERIFY(rig->ready());
        QVERIFY(rig->disp.bringUp(30, 30));
        AbstractDispenserDevice* d = rig->disp.disp();
        int rejected = 0;
        d->testDispense(1, rejected);
        QVERIFY(DispenserRig::waitFor([d]() { return d->isReady() && !d->haveErrorInCassettes(); }));
    }
    void cleanup() { rig.reset(); }

    // Scanned, checked, confirmed, booked, paid out on notedrop, printed
    // with the new bar code for the change.
    void cashOutOnNotedrop()
    {
        rig->make();
        QVERIFY(rig->process->setProvider("q1"));
        rig->plugin = rig->process->paymentPlugin();
        QVERIFY(rig->plugin);
        rig->plugin->setProperty("timeScale", 0.05);
        int cancelled = 0;
        QObject::connect(rig->plugin.data(), &PaymentBase::cancel, [&]() { ++cancelled; });
        rig->process->goToNextStep();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->process->getCurrentField().name == "barcode"; }));
        QCOMPARE(rig->plugin->processBarCode("12345678901234567890"), QStringLiteral("123456789012"));
        rig->enter("123456789012");

        QVERIFY(SignalWaiter::waitFor([&]() { return rig->process->data().checkTransactionId > 0; }));
        const qint64 check = rig->process->data().checkTransactionId;
        rig->moveState(check, "PsChecked", "<parameters><parameter name=\"amount\">2000</parameter></parameters>");
        QVERIFY(SignalWaiter::waitFor([&]() { return qobject_cast<FakePostCheck*>(rig->current()); }, 15000));
        auto* post = qobject_cast<FakePostCheck*>(rig->current());
        QCOMPARE(post->providerName, QStringLiteral("Harnevo"));
        QCOMPARE(rig->plugin->property("cashAmount").toDouble(), 2000.0);
        emit post->nextClicked();

        QVERIFY(SignalWaiter::waitFor([&]() { return rig->reg->lastSale().transactionId() > 0; }));
        const qint64 pay = rig->reg->lastSale().transactionId();
        QCOMPARE(rig->scalar("base.dat", "SELECT COUNT(*) FROM payTransaction WHERE ptId<>?", {check}).toInt(), 1);
        auto* wait = lastShown<FakeProgress>(rig->forms.shown);
        QVERIFY(wait);
        // The kiosk's form timer outlasts the wait's count-down.
        QVERIFY(rig->timers.contains(330000));
        rig->moveState(pay, "PsOk",
                       "<parameters><parameter name=\"X.Print.Text.newBarcode\">55554444333322221111</parameter>"
                       "</parameters>");
        emit wait->timeChanged(290);
        QVERIFY(SignalWaiter::waitFor([&]() {
            auto* c = lastShown<FakeCashout>(rig->forms.shown);
            return c && c->text.startsWith("Amount dispensed");
        }, 15000));
        QCOMPARE(rig->plugin->property("cashAmount").toDouble(), 2000.0);
        QCOMPARE(rig->eventData(3163).count("Pay-out started"), 1);
        QVERIFY(rig->eventData(3164).contains("paid 2000 of 2000"));
        lastShown<FakeCashout>(rig->forms.shown)->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->printed().contains("CASHOUT"); }, 10000));
        const QString out = rig->printed();
        QVERIFY2(out.contains("CASHOUT " + money(2000) + " new=" + money(0) + " tx=" + QString::number(pay)),
                 qPrintable(out));
        QVERIFY2(out.contains("1234 **** 9012 "), qPrintable(out));
        QCOMPARE(cancelled, 0);
    }
};

QTEST_MAIN(TestQuendalCashoutKiosk)
#include "tst_quendalcashoutkiosk.moc"

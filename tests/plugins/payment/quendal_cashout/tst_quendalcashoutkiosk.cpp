// The credit-token cash-out in the kiosk's payment process: the real
// register and store, notedrop on its simulator, the gateway's states moved
// with the sqlite3 tool.

#include "tokenrig.h"

#include <QtTest>

#include <memory>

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

    void cashOutOnNotedrop_data()
    {
        QTest::addColumn<bool>("startRefused");
        QTest::newRow("paid out") << false;
        // Without its started event no note may move: a kill would leave them unaccounted for.
        QTest::newRow("started event refused") << true;
    }
    // Scanned, checked, confirmed, booked, paid out on notedrop, printed
    // with the new bar code for the change.
    void cashOutOnNotedrop()
    {
        QFETCH(bool, startRefused);
        if (startRefused)
            QVERIFY(rig->exec("info.dat", "CREATE TRIGGER refuseStart BEFORE INSERT ON events WHEN NEW.eventCode = 3163 "
                                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY(rig->begin());
        // The token is typed on the skin's number screen with its clear and cancel keys.
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtPaymentNumber));
        QCOMPARE(static_cast<FakePaymentNumber*>(rig->forms.wgtPaymentNumber)->keyboardType, int(PaymentKeyboardClearCancel));
        int cancelled = 0;
        QObject::connect(rig->plugin.data(), &PaymentBase::cancel, [&]() { ++cancelled; });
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
        if (startRefused) {
            QVERIFY(SignalWaiter::waitFor([&]() {
                auto* c = lastShown<FakeCashout>(rig->forms.shown);
                return c && c->text.startsWith("The amount could not be provided.");
            }, 15000));
            QCOMPARE(rig->disp.sim.notesOut(0) + rig->disp.sim.notesOut(1), 0);
            QVERIFY(rig->eventData(3163).isEmpty());
            return;
        }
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

    // The demo's token cash-out: the sample catalogue's provider carries the
    // kiosk's currency, so the dispenser's notes make up the token's amount.
    void sampleCatalogueTokenCashOut()
    {
        QByteArray output;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&output), output.constData());
        QVERIFY(rig->begin(QStringLiteral("6001")));
        QCOMPARE(int(rig->process->data().provider.currencyId), 643);
        rig->enter("123456789012");
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->process->data().checkTransactionId > 0; }));
        rig->moveState(rig->process->data().checkTransactionId, "PsChecked",
                       "<parameters><parameter name=\"amount\">1500</parameter></parameters>");
        QVERIFY(SignalWaiter::waitFor([&]() { return qobject_cast<FakePostCheck*>(rig->current()); }, 15000));
        QCOMPARE(rig->plugin->property("cashAmount").toDouble(), 1500.0);
    }
};

QTEST_MAIN(TestQuendalCashoutKiosk)
#include "tst_quendalcashoutkiosk.moc"

// One credit-token cash-out end to end: the kiosk's payment process with the
// plug-in, the real gateway service (tarvikservice with paygate.plugin) in
// its own process on the same databases, and the shared fake gateway
// answering the check with the token's "amount" and the payment with its
// "newBarcode".

#include "tokenrig.h"

#include <support/gateway/fakegateway.h>

#include <common/settings.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// Runs a single scripted cash-out in which the test plays both the customer and the gateway. The
// rig's databases, the saved settings and the key files are the state shared with the service
// process, so all of them are in place before it starts. Replies are scripted by transaction id,
// so the ids are worked out before the payment begins. The forms are then driven in order, and the
// amounts, the receipt and the cassette counts are compared at the end.
class TestQuendalCashoutGateway : public QObject
{
    Q_OBJECT

    static bool openssl(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        // A failed start or a timeout makes waitForFinished false; the exit code means something
        // only after a normal exit, so that is tested first.
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void cashOutThroughTheGateway()
    {
        TokenRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.disp.bringUp(30, 30));
        int rejected = 0;
        rig.disp.disp()->testDispense(1, rejected);
        // Counted after the test dispense, so that its note does not enter the final comparison.
        const int notes = rig.disp.sim.notes(0) + rig.disp.sim.notes(1);

        // Declared before the service's QProcess and so destroyed after it: the key files exist
        // for as long as the service runs.
        QTemporaryDir keys;
        QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                         keys.filePath("private.pem")}));
        QVERIFY(openssl({"pkey", "-in", keys.filePath("private.pem"), "-pubout", "-out", keys.filePath("public.pem")}));
        FakeGateway gateway;
        QVERIFY(gateway.start(keys.filePath("public.pem"), "secret"));
        Settings* s = Settings::instance();
        s->setStorageValue("auth/pointId", "4711");
        s->setStorageValue("auth/login", "kiosk");
        s->setStorageValue("auth/password", "secret");
        s->setStorageValue("auth/signatureType", "rsa_sha512_base64");
        s->setStorageValue("auth/privateKeyPath", keys.filePath("private.pem"));
        s->setStorageValue("auth/publicKeyPath", keys.filePath("public.pem"));
        QSettings* store = s->getStorage();
        store->beginWriteArray("gateUrls", 1);
        store->setArrayIndex(0);
        store->setValue("url", gateway.url());
        store->setValue("priority", 0);
        store->endArray();
        // The service is another process and sees only what has been written out, so this comes
        // before its start.
        s->save();

        // The check and the pay transaction take the next two ids; the token
        // holds 2500, of which 2000 can be paid in the cassettes' notes
        // (the provider's maximum).
        const qint64 next = sqliteCli(rig.base(), "SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE "
                                                  "name='payTransaction'").toLongLong() + 1;
        // Set before the payment begins, since it caps the pay-out: min(2500, 2000) = 2000,
        // leaving 500 for the new barcode.
        rig.exec("static.dat", "UPDATE provider SET max_amount=2000 WHERE provider_id='q1'");
        gateway.script(next, {FakeGateway::paymentReply(next, "Success", "PsChecked", "Success", {{"amount", "2500"}})});
        gateway.script(next + 1, {FakeGateway::paymentReply(next + 1, "Success", "PsOk", "Success",
                                                            {{"X.Print.Text.newBarcode", "11112222333344445555"}})});

        QProcess service;
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start(qEnvironmentVariable("TARVIK_BIN") + "/tarvikservice", {"-e"});
        QVERIFY(service.waitForStarted(10000));

        QVERIFY(rig.begin());
        rig.enter("123456789012");
        // The form appears only once the check's reply has come back through the service; on a
        // timeout the gateway's faults are shown as the reason.
        QVERIFY2(SignalWaiter::waitFor([&]() { return qobject_cast<FakePostCheck*>(rig.current()); }, 30000),
                 qPrintable(gateway.faults().join('\n')));
        QCOMPARE(rig.process->data().checkTransactionId, next);
        QCOMPARE(rig.plugin->property("tokenAmount").toDouble(), 2500.0);
        QCOMPARE(rig.plugin->property("cashAmount").toDouble(), 2000.0);
        emit qobject_cast<FakePostCheck*>(rig.current())->nextClicked();
        QVERIFY2(rig.waitDispensed(30000), qPrintable(gateway.faults().join('\n')));
        QVERIFY(rig.last<FakeCashout>()->text.contains("The new barcode will be issued for your change " + money(500)));
        rig.last<FakeCashout>()->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig.printed().contains("TOKEN"); }, 10000));

        ::kill(pid_t(service.processId()), SIGTERM);
        // The faults are read after the service has exited, when it can send no further request.
        QVERIFY(service.waitForFinished(20000));
        QCOMPARE(gateway.faults(), QStringList());
        QVERIFY(gateway.kinds().contains("check"));
        // The sale must carry the pay transaction's id, not the check's.
        QCOMPARE(qint64(rig.reg->lastSale().transactionId()), next + 1);
        const QString out = rig.printed();
        QVERIFY2(out.contains("CASHOUT " + money(2000) + " new=" + money(500)), qPrintable(out));
        // The 20 digits of the scripted barcode are printed in groups of four.
        QVERIFY2(out.contains("TOKEN 1111 2222 3333 4444 5555 "), qPrintable(out));
        // The 2000 leaves as two notes, whichever cassettes they come from.
        QCOMPARE(rig.disp.sim.notes(0) + rig.disp.sim.notes(1), notes - 2);
    }
};

QTEST_MAIN(TestQuendalCashoutGateway)
#include "tst_quendalcashoutgateway.moc"

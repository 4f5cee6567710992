// One cash-out end to end: the kiosk's payment process with the plug-in, the
// real gateway service (tarvikservice with paygate.plugin) in its own process
// on the same databases, and the shared fake gateway answering the check
// with an "externalid".

#include "cashoutrig.h"

#include <support/gateway/fakegateway.h>

#include <common/settings.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// Pays out 1500 with the real gateway service between the kiosk's payment process and a fake
// gateway. The kiosk writes its transactions into the shared databases, the service sends them on,
// and the answers come back the same way. Keys, settings and scripted replies must be in place
// before the service starts.
class TestCashoutGateway : public QObject
{
    Q_OBJECT

    static bool openssl(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        // The exit status is checked as well, because a process that crashed has also finished.
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void cashOutThroughTheGateway()
    {
        CashoutRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.disp.bringUp(30, 30));
        int rejected = 0;
        rig.disp.disp()->testDispense(1, rejected);
        const int notes = rig.disp.sim.notes(0) + rig.disp.sim.notes(1);

        QTemporaryDir keys;
        // The private key goes to the service's settings for signing, the public one also to the
        // fake gateway.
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
        // The service is a separate process, so the settings must be on disk before it starts.
        s->save();

        // The check and the pay transaction take the next two ids.
        const qint64 next = sqliteCli(rig.base(), "SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE "
                                                  "name='payTransaction'").toLongLong() + 1;
        gateway.script(next, {FakeGateway::paymentReply(next, "Success", "PsChecked", "Success",
                                                        {{"externalid", "E-900"}})});
        gateway.script(next + 1, {FakeGateway::paymentReply(next + 1, "Success", "PsOk")});

        QProcess service;
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start(qEnvironmentVariable("TARVIK_BIN") + "/tarvikservice", {"-e"});
        QVERIFY(service.waitForStarted(10000));

        QVERIFY(rig.toAmount());
        QVERIFY(rig.confirm(1500));
        QCOMPARE(rig.checkId(), next);
        // Nobody moves the state by hand here, so the long wait covers the service's round trip.
        QVERIFY2(rig.waitDispenseScreen(30000), qPrintable(gateway.faults().join('\n')));
        QVERIFY(rig.waitMessage("Amount dispensed"));
        rig.cashout()->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig.finished == 1; }, 30000));
        QCOMPARE(qint64(rig.reg->lastSale().transactionId()), next + 1);

        ::kill(pid_t(service.processId()), SIGTERM);
        // The service must be gone before the gateway, keys and rig are destroyed at the end of
        // the test.
        QVERIFY(service.waitForFinished(20000));
        QCOMPARE(gateway.faults(), QStringList());
        QVERIFY(gateway.kinds().contains("check"));
        QVERIFY(gateway.kinds().contains("tarvik"));
        const QString printed = rig.printer.calls.filter("printString:").join('\n');
        // E-900 was only in the gateway's answer to the check, so it has passed through the
        // service and the database to the receipt.
        QVERIFY2(printed.contains("Transfer ID") && printed.contains("E-900"), qPrintable(printed));
        QCOMPARE(sqliteCli(rig.base(), QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(next + 1)),
                 QStringLiteral("PsOk"));
        // One note of 1000 and one of 500 have left.
        QCOMPARE(rig.disp.sim.notes(0) + rig.disp.sim.notes(1), notes - 2);
    }
};

QTEST_MAIN(TestCashoutGateway)
#include "tst_cashoutgateway.moc"

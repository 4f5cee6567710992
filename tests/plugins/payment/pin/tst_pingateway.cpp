// One airtime voucher end to end: the kiosk's payment process with the
// plug-in, the real gateway service (tarvikservice with paygate.plugin) in
// its own process on the same databases, and the shared fake gateway
// answering the voucher list and the payment with its voucher.

#include "vendrig.h"

#include <support/gateway/fakegateway.h>

#include <common/settings.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// Runs a purchase across two processes that meet through saved settings and shared databases, not
// through calls to each other. The test first writes keys and settings and scripts the gateway's
// replies, and only then starts the service, so the service cannot run ahead of them. After that
// it plays the customer by ticking the rig until a question or a receipt appears, and it reads the
// gateway's counts once the service has ended.
class TestPinGateway : public QObject
{
    Q_OBJECT

    static bool openssl(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        // The exit code has a meaning only after a normal exit, so that is tested first. A tool
        // that does not start or runs past 60 seconds already fails in waitForFinished.
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void voucherThroughTheGateway()
    {
        VendRig rig;
        QVERIFY(rig.ready());
        rig.addVendProvider("v1", "pin", {VendField{"f0"}});

        QTemporaryDir keys;
        QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                         keys.filePath("private.pem")}));
        QVERIFY(openssl({"pkey", "-in", keys.filePath("private.pem"), "-pubout", "-out", keys.filePath("public.pem")}));
        FakeGateway gateway;
        // The public key belongs to the private key set as auth/privateKeyPath below, and the
        // password equals auth/password. Change either side and the other has to follow.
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
        // The service is another process and cannot see values held only in this one, so they are
        // written out before it starts.
        s->save();

        gateway.scriptKind("vouchers", FakeGateway::xml("<response><result code=\"Success\"/><vouchers provider=\"v1\">"
                                                        "<voucher airtime=\"R30\" face=\"30\"/><voucher airtime=\"R60\" "
                                                        "face=\"60\"/></vouchers></response>"));
        // The reply is scripted by transaction number before the payment exists, so the number is
        // predicted: a highest used number of 41 gives 42. With no row for the table, max() is
        // NULL, coalesce turns it into 0 and the result is 1.
        const qint64 next = rig.cli("SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE name='payTransaction'")
                                .toLongLong() + 1;
        gateway.script(next, {FakeGateway::paymentReply(
                                 next, "Success", "PsOk", "Success",
                                 {{"voucher", "{'Airtime': 'R30', 'Code': '7777-8888', 'Instruction': 'Dial *136#'}"}})});

        QProcess service;
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start(qEnvironmentVariable("TARVIK_BIN") + "/tarvikservice", {"-e"});
        QVERIFY(service.waitForStarted(10000));

        QVERIFY(rig.begin("v1"));
        // The condition ticks the rig itself, so the kiosk side moves on while the test waits.
        QVERIFY2(SignalWaiter::waitFor([&]() {
                     rig.tick();
                     return rig.shownQuestion() != nullptr;
                 }, 30000),
                 qPrintable(gateway.faults().join('\n')));
        QCOMPARE(rig.shownQuestion()->detail,
                 QString("The following vouchers are available for purchase|<h4>R30, R60</h4>|Back:1|Next:1"));
        QCOMPARE(rig.cli("SELECT state FROM pinProviderNominal"), QString("ok"));
        emit rig.shownQuestion()->yesClicked();
        QVERIFY(rig.enterToPay("0821234567"));
        QVERIFY(rig.payCoins(50));
        QCOMPARE(rig.paid(), next);
        QVERIFY2(SignalWaiter::waitFor([&]() {
                     rig.tick();
                     return !rig.printer.calls.filter("printString:").isEmpty();
                 }, 30000),
                 qPrintable(gateway.faults().join('\n')));

        ::kill(pid_t(service.processId()), SIGTERM);
        // Waiting for the exit means the service can send nothing more while the counts below are
        // read.
        QVERIFY(service.waitForFinished(20000));
        QCOMPARE(gateway.faults(), QStringList());
        QCOMPARE(gateway.countOf("vouchers"), 1);
        QVERIFY2(rig.saved().first().contains(
            "\r\nVoucher 1:\r\n   Airtime: [jb]R30\r\n   Code: [jb]7777-8888\r\n[c]Dial *136#\r\n[l]"),
                 qPrintable(rig.saved().first()));
        QCOMPARE(rig.printer.calls.filter("printString:").size(), 1);
    }
};

QTEST_MAIN(TestPinGateway)
#include "tst_pingateway.moc"

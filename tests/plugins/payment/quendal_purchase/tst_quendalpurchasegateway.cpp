// One split buy end to end: the kiosk's payment process with the plug-in,
// validex on its simulator, the real gateway service (tarvikservice with
// paygate.plugin) in its own process on the same databases, and the shared
// fake gateway answering each token's payment with its "pin".

#include "purchaserig.h"

#include <support/gateway/fakegateway.h>

#include <common/settings.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

using namespace Purchase;

// The order inside the single slot matters: keys, settings and scripted replies must all be in
// place before the service process starts, and the notes go in only after that.
class TestQuendalPurchaseGateway : public QObject
{
    Q_OBJECT

    static bool openssl(const QStringList& args)
    {
        // If openssl cannot be started, waitForFinished() already returns false. The exit status
        // is tested before the exit code because the code means nothing after a crash.
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void splitBuyThroughTheGateway()
    {
        PurchaseRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.bringUp());

        // Declared before the service, so the key files outlive it: locals are destroyed in
        // reverse order, also when a failed QVERIFY leaves the slot early.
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
        // The address is known only once the fake gateway has started. QSettings numbers array
        // entries from 1 on disk, so index 0 is stored as gateUrls/1/url beside gateUrls/size.
        QSettings* store = s->getStorage();
        store->beginWriteArray("gateUrls", 1);
        store->setArrayIndex(0);
        store->setValue("url", gateway.url());
        store->setValue("priority", 0);
        store->endArray();
        // The service is another process and cannot see values held in memory here, so they must
        // be saved before it starts.
        s->save();

        // The two tokens take the next two ids.
        const qint64 next = sqliteCli(rig.base(), "SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE "
                                                  "name='payTransaction'").toLongLong() + 1;
        // The replies are keyed by ids that do not exist yet. With a last sequence of 41 the
        // tokens get 42 and 43; with no sequence row coalesce gives 0 and they get 1 and 2.
        gateway.script(next, {FakeGateway::paymentReply(next, "Success", "PsOk", "Success",
                                                        {{"X.Print.Text.pin", "11112222333344445555"},
                                                         {"X.Print.Text.Valid until", "2027-06-30 23:59:59"}})});
        gateway.script(next + 1, {FakeGateway::paymentReply(next + 1, "Success", "PsOk", "Success",
                                                            {{"X.Print.Text.pin", "99998888777766665555"}})});

        // Should a check below fail, the QProcess destructor kills the service, so none is left
        // running on the databases.
        QProcess service;
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start(qEnvironmentVariable("TARVIK_BIN") + "/tarvikservice", {"-e"});
        QVERIFY(service.waitForStarted(10000));

        QVERIFY(rig.begin());
        QVERIFY(rig.feed(Note500));
        QVERIFY(rig.feed(Note100));
        QTRY_VERIFY(rig.button("b2Token")->isEnabled());
        rig.button("b2Token")->click();
        // The wait reads the store at each tick of its count-down.
        QVERIFY2(SignalWaiter::waitFor([&]() {
                     // Until the wait screen is up the cast gives null and the tick is skipped.
                     if (auto* wait = qobject_cast<FakeProgress*>(rig.current()))
                         emit wait->timeChanged(290);
                     return rig.receipts().size() == 2;
                 }, 40000),
                 qPrintable(gateway.faults().join('\n')));

        ::kill(pid_t(service.processId()), SIGTERM);
        // The faults are compared only after the service has gone, so one caused by a late request
        // still counts.
        QVERIFY(service.waitForFinished(20000));
        QCOMPARE(gateway.faults(), QStringList());
        const QStringList out = rig.receipts();
        // 500 + 100 makes 600, split into two tokens of 300. The 20 digits are expected in five
        // groups of four, and the validity without its time of day.
        QVERIFY2(out.at(0).contains("TOKEN " + money(300) + " tx=" + QString::number(next) + "||PIN 1111 2222 3333 4444 5555 |"
                                    "Valid until: " + QDate(2027, 6, 30).toString("dd-MMM-yyyy")),
                 qPrintable(out.at(0)));
        QVERIFY2(out.at(1).contains("tx=" + QString::number(next + 1) + "||PIN 9999 8888 7777 6666 5555 |"), qPrintable(out.at(1)));
        // Both states are expected to be the same, so the order in which group_concat meets the
        // rows does not matter.
        QCOMPARE(sqliteCli(rig.base(), QString("SELECT group_concat(state_id, ' ') FROM payTransaction WHERE ptId IN (%1, %2)")
                                           .arg(next).arg(next + 1)),
                 QStringLiteral("PsOk PsOk"));
    }
};

QTEST_MAIN(TestQuendalPurchaseGateway)
#include "tst_quendalpurchasegateway.moc"

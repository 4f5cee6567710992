// The settings screen's connection check end to end: the service helper
// queues the dealer balance request in command.dat, the real gateway service
// with paygate.plugin sends it to a fake gateway on 127.0.0.1, and the
// helper reports what came back.

#include <support/gateway/fakegateway.h>
#include "servicerun.h"

#include "adminhelper.h"

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Runs the service as a separate process between a fake gateway and the helper under test, with
// command.dat as the link between helper and service. Each row writes the settings, scripts the
// gateway's balance answer, opens its own database connection and starts the service. Once the
// service's start-up requests are done, the helper queues its check, and the signal it emits is
// compared with the row's verdict and text. Shutdown goes in reverse: helper, service, database
// connection, plugin.
class ConnectionCheckTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;

    // True only for a normal exit with code 0 within a minute; a missing program also gives false.
    static bool openssl(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_keys.isValid());
        // One key pair serves every row: the service gets both files, the gateway the public one,
        // which is derived from the private key just made.
        QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                         m_keys.filePath("private.pem")}));
        QVERIFY(openssl({"pkey", "-in", m_keys.filePath("private.pem"), "-pubout", "-out",
                         m_keys.filePath("public.pem")}));
    }

    void check_data()
    {
        QTest::addColumn<QString>("answer");   // the balance answer's body; empty: the default success
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("budgetMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << QString() << 0 << 30000 << true << "Connection succesful";
        QTest::newRow("error") << "<response><result code=\"Denied\"/></response>" << 0 << 30000 << false
                               << "Connection not succesful !!!  ";
        // A budget shorter than the silent gateway's pause.
        QTest::newRow("silence") << QString() << 8000 << 5000 << false
                                 << "Connection not succesful !!!  connection timeout";
    }
    void check()
    {
        QFETCH(QString, answer);
        QFETCH(int, delayMs);
        QFETCH(int, budgetMs);
        QFETCH(bool, ok);
        QFETCH(QString, text);

        ServiceRun run;
        QVERIFY(run.isValid());
        FakeGateway gateway;
        QVERIFY(gateway.start(m_keys.filePath("public.pem"), QStringLiteral("secret")));
        run.setSetting("auth/pointId", "4711");
        run.setSetting("auth/login", "kiosk");
        run.setSetting("auth/password", "secret");
        run.setSetting("auth/signatureType", "rsa_sha512_base64");
        run.setSetting("auth/privateKeyPath", m_keys.filePath("private.pem"));
        run.setSetting("auth/publicKeyPath", m_keys.filePath("public.pem"));
        run.setGateUrls({{gateway.url(), 0}});
        LocalHttpServer::Reply reply = FakeGateway::xml(
            answer.isEmpty() ? QStringLiteral("<response><result code=\"Success\"/><balance over=\"0\" "
                                              "currency_id=\"643\">1</balance></response>")
                             : answer);
        reply.delayMs = delayMs;
        // The pause applies to balance requests alone, so the service's start-up requests are not
        // held up in the silence row.
        gateway.scriptKind(QStringLiteral("balance"), reply);

        // The kiosk's side: its own connection to the same databases.
        const QString plugin = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
        QObject* root = ModuleLoader::instance()->rootObject(plugin);
        // A plugin that failed to load gives a null root and so a null util, which the next check
        // stops at before connectDb() is called.
        auto* util = dynamic_cast<AbstractDbUtil*>(root ? dynamic_cast<AbstractDbAccess*>(root) : nullptr);
        QVERIFY(util && util->connectDb(ApplicationPaths::getInstance()->dbPath()) == 1);
        // Two processes write to command.dat; with a busy timeout SQLite waits for the other's
        // lock instead of failing at once.
        util->setBusyTimeout(QStringLiteral("command.dat"), 2000);

        QVERIFY(run.start(QStringLiteral("tarvikservice"), 0));
        // At its start the service fails the settings' commands left from before;
        // the check comes once its own start-up requests are answered.
        const QString startup = QStringLiteral("SELECT count(*) FROM commandQueue WHERE who='settings' AND "
                                               "whom='tarvikgate' AND status=3");
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && run.scalar("command.dat", startup).toInt() < 4)
            QTest::qWait(50);
        // Fails when the wait ran out below four answered requests, and also when there are more
        // than four.
        QCOMPARE(run.scalar("command.dat", startup).toInt(), 4);
        {
            // The block destroys the helper before the database is disconnected and the plugin
            // unloaded, as it works through both.
            AdminHelper helper;
            helper.setDb(root);
            helper.setConnectionCheckTiming(250, budgetMs);
            QSignalSpy result(&helper, &AdminHelper::checkConnectionResult);

            helper.checkConnection();
            // wait() needs the signal to arrive while it runs; one emitted inside
            // checkConnection() itself would not end it. The extra 5000 ms let the helper's own
            // timeout come first.
            QVERIFY(result.wait(budgetMs + 5000));
            QCOMPARE(result.count(), 1);
            QCOMPARE(result.at(0).at(0).toBool(), ok);
            QCOMPARE(result.at(0).at(1).toString(), text);
        }
        QCOMPARE(run.stop(), 0);
        QCOMPARE(gateway.faults(), QStringList());
        // The number of balance requests is checked only where the gateway answers at once.
        if (delayMs == 0)
            QCOMPARE(gateway.countOf(QStringLiteral("balance")), 1);
        // util lives in the plugin, so it has to be disconnected before the plugin is unloaded.
        util->disconnectDb();
        ModuleLoader::instance()->unloadPlugin(plugin);
    }
};

QTEST_MAIN(ConnectionCheckTest)
#include "tst_connectioncheck.moc"

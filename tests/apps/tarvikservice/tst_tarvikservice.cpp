/*
 * Runs the gateway program as a real process and checks it through the handler's records, the log,
 * the databases, the settings and what local HTTP servers received. A test builds a ServiceRun,
 * stores settings and gateway addresses, starts the program and waits for a record or for the
 * exit. Most results are read after the program has ended, when it can no longer change them.
 * Certificates are made once for the class; the installation and the process are local to a test.
 */
#include "scriptedhttpserver.h"
#include "servicerun.h"

#include <common/applicationpaths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {
const QString Program = QStringLiteral("tarvikservice");
const QString HandlerKey = QStringLiteral("plugins/gateHandler");
const QString TestHandler = QStringLiteral("plugins/test/testgatehandler.plugin.dll");
}

// The gateway service program as a real process against a local HTTP server,
// with the test gateway handler standing in for the real one.
class TestTarvikService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startWiresPluginsAndPassesReplies();
    void gateUrlsDefaults_data();
    void gateUrlsDefaults();
    void transportFailureMarksTheGateway();
    void missingPluginEndsWithNonZeroCode_data();
    void missingPluginEndsWithNonZeroCode();
    void missingDatabaseFileEndsWithItsName();
    void unreadableSettingsAreSaidAtTheStart();
    void pauseAndResumeByVerbs();
    void tlsGatewayTrustedByTheCaFile();
    void proxyCarriesTheRequests();
    void blockerSuspendsTheKioskAcrossRuns();
    void languageNamesTheRequestLanguage_data();
    void languageNamesTheRequestLanguage();

private:
    // The directory lives as long as the test object and removes the certificate files with
    // itself.
    QTemporaryDir m_certs;
    QString m_ca, m_cert, m_key;
};

void TestTarvikService::initTestCase()
{
    // Runs once before the other tests; if it fails, QtTest skips them.
    QVERIFY(makeTestCertificates(m_certs.path(), &m_ca, &m_cert, &m_key));
}

void TestTarvikService::startWiresPluginsAndPassesReplies()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    // The Cyrillic text makes the body longer in bytes than in characters, so both the decoding
    // and the byte count below are put to the test.
    reply.body = QString::fromUtf8("<response><result code=\"0\" desc=\"Принято\"/></response>").toUtf8();
    server.setReply(reply);
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("version/gate", "1.0");
    run.setGateUrls({{server.url("/gate"), 0}});

    QVERIFY(run.start(Program, 2));
    QVERIFY(run.waitForRecord("reply", 2));
    // startWork has to come last, because it starts the timer whose passes use the courier. The
    // blocker is handed over before the database plug-in.
    QCOMPARE(run.records().mid(0, 5),
             QStringList({"setHttpCourier", "setInterfaceBlocker", "setDbPlugin", "initWorkers", "startWork"}));
    // Two requests are on their way at once, so their replies may come back in either order.
    const QString firstReply = run.records().filter(QRegularExpression("^reply 1 ")).value(0);
    QVERIFY2(firstReply.startsWith("reply 1 200 <request><n>0</n>"), qPrintable(firstReply));
    // The received body ends the record line, so this compares it from its first to its last
    // character, Cyrillic included.
    QVERIFY(firstReply.endsWith(QString::fromUtf8(reply.body)));
    QCOMPARE(server.requestCount(), 2);
    QVERIFY(server.requests().first().body.contains("<password>gatesecret</password>"));
    QCOMPARE(run.stop(), 0);

    const QString log = run.log("gate");
    for (const char* line : {"Tarvik Gate Daemon 2.5.2.0 (", "Constricting MainThread - done", "Loading plugins - done",
                             "Loading Gate Handler - done", "db->connect==true", "tuning httpCourier - done",
                             "tuning handler - done", "reqId=1 url=", "test handler reply 200"})
        QVERIFY2(log.contains(line), line);
    // The server did get the password in the request body, so it must be missing from the log
    // alone.
    QVERIFY(!log.contains("gatesecret"));
    const QStringList lines = log.split('\n');
    const QString middle = lines.filter("Tarvik Gate Daemon").value(0);
    // Measured from the first asterisk, leaving out the log prefix; with no banner the size would
    // be 0.
    QCOMPARE(middle.mid(middle.indexOf('*')).size(), 119);

    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventCode=3407").toInt(), 1);
    QCOMPARE(run.scalar("info.dat", "SELECT data FROM events WHERE eventCode=3407").toString(),
             QString("Tarvik service 2.5.2.0 started"));
    // The handler emits one such event per answer, and two requests were answered.
    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventCode=1401").toInt(), 2);
    QVERIFY(run.scalar("info.dat", "SELECT send FROM trafficCounter WHERE program='Gate'").toLongLong() > 0);
    // Received traffic is expected to be exactly the two reply bodies in bytes, so headers are not
    // part of this figure.
    QCOMPARE(run.scalar("info.dat", "SELECT receive FROM trafficCounter WHERE program='Gate'").toLongLong(),
             qlonglong(2 * reply.body.size()));
    QCOMPARE(run.setting("version/gate").toString(), QString("2.5.2.0"));
    QVERIFY(run.setting("proxy/useProxy").isValid());
    // The stored single address stays the only one; the defaults are not added to it.
    QCOMPARE(run.setting("gateUrls/size").toInt(), 1);
}

void TestTarvikService::gateUrlsDefaults_data()
{
    // The two rows tell an absent array from one stored with size 0; only the absent one is to be
    // filled with defaults.
    QTest::addColumn<bool>("storeEmptyArray");
    QTest::newRow("no array: the two defaults") << false;
    QTest::newRow("empty array stays empty") << true;
}

void TestTarvikService::gateUrlsDefaults()
{
    QFETCH(bool, storeEmptyArray);
    ServiceRun run;
    QVERIFY(run.isValid());
    run.setSetting(HandlerKey, TestHandler);
    if (storeEmptyArray)
        run.setGateUrls({});
    QVERIFY(run.start(Program, 0));
    // startWork is the last wiring call, so by then the addresses have been dealt with and the
    // program can be stopped.
    QVERIFY(run.waitForRecord("startWork"));
    QCOMPARE(run.stop(), 0);
    const QString log = run.log("gate");
    if (storeEmptyArray) {
        QCOMPARE(run.setting("gateUrls/size").toInt(), 0);
        QVERIFY(!log.contains("add Url to list"));
        return;
    }
    QCOMPARE(run.setting("gateUrls/size").toInt(), 2);
    // Array entries are numbered from 1 in the settings, so gateUrls/1 is the first address and
    // gateUrls/2 the second, with priority 1.
    QCOMPARE(run.setting("gateUrls/1/url").toString(), QString("https://gate.vorny.net"));
    QCOMPARE(run.setting("gateUrls/2/url").toString(), QString("http://gate.vorny.net"));
    QCOMPARE(run.setting("gateUrls/2/priority").toInt(), 1);
    QVERIFY(log.contains("add Url to list https://gate.vorny.net"));
    QVERIFY(log.contains("Plain http address without transport security: http://gate.vorny.net"));
}

void TestTarvikService::transportFailureMarksTheGateway()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.status = 500;
    reply.body = "<error/>";
    server.setReply(reply);
    run.setSetting(HandlerKey, TestHandler);
    run.setGateUrls({{server.url("/gate"), 0}});
    QVERIFY(run.start(Program, 1));
    QVERIFY(run.waitForRecord("reply"));
    // The handler is told of the failure with its status 500, and the service marks the gateway
    // besides.
    QVERIFY(run.records().filter("reply").value(0).startsWith("reply 1 500 "));
    QCOMPARE(run.stop(), 0);
    QCOMPARE(run.scalar("info.dat", "SELECT error FROM hwstatus WHERE hwid='gate'").toString(), QString("KP7Error"));
    // A missing row would also read as 0 here; the error text checked above shows that the row
    // exists.
    QCOMPARE(run.scalar("info.dat", "SELECT ready FROM hwstatus WHERE hwid='gate'").toInt(), 0);
    QCOMPARE(run.scalar("info.dat", "SELECT version FROM hwstatus WHERE hwid='gate'").toString(), QString("2.5.2.0"));
    QVERIFY(run.scalar("info.dat", "SELECT description FROM hwstatus WHERE hwid='gate'").toString()
                .startsWith("Download failed: "));
}

void TestTarvikService::missingPluginEndsWithNonZeroCode_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("failLine");
    // The key names the plug-in to break, and failLine is the log line that belongs to it.
    QTest::newRow("handler") << HandlerKey << "Loading Gate Handler - fail";
    QTest::newRow("transport") << "plugins/httpTransport" << "Loading HttpCourier plugin - fail";
    QTest::newRow("database") << "plugins/database" << "Loading db plugin - fail";
}

void TestTarvikService::missingPluginEndsWithNonZeroCode()
{
    QFETCH(QString, key);
    QFETCH(QString, failLine);
    ServiceRun run;
    QVERIFY(run.isValid());
    run.setSetting(HandlerKey, TestHandler);
    // Written after the handler setting on purpose: in the "handler" row the key is the same, and
    // the missing path must win.
    run.setSetting(key, "plugins/test/missing.plugin.dll");
    QVERIFY(run.start(Program, 0));
    QCOMPARE(run.waitForExit(), 1);
    const QString log = run.log("gate");
    QVERIFY(log.contains(failLine));
    QVERIFY(!log.contains("Loading plugins - done"));
    QVERIFY(!log.contains("db->connect"));
    // Not even a wiring call reached the handler, in the rows where it could be loaded as well.
    QVERIFY(run.records().isEmpty());
    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventCode=3407").toInt(), 0);
}

// A deleted base.dat is not made anew as an empty file: the service names it
// and stops before it sends anything.
void TestTarvikService::missingDatabaseFileEndsWithItsName()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    // Resolved after ServiceRun is built, so it points into the temporary installation, where the
    // databases have just been created.
    const QString file = ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat");
    QVERIFY(QFile::remove(file));
    run.setSetting(HandlerKey, TestHandler);
    QVERIFY(run.start(Program, 0));
    QCOMPARE(run.waitForExit(), 1);
    const QString log = run.log("gate");
    QVERIFY2(log.contains(QStringLiteral("Database file %1 is missing").arg(QFileInfo(file).absoluteFilePath())), qPrintable(log));
    QVERIFY(log.contains("db->connect==false"));
    QVERIFY(!log.contains("tuning handler - done"));
    // The handler records its wiring calls too, so an empty list means that the service ended
    // before it touched the handler.
    QVERIFY(run.records().isEmpty());
    QVERIFY(!QFile::exists(file));
}

// The service cannot read its settings: it runs on the defaults, and its log
// says which file and why, at once after the banner.
void TestTarvikService::unreadableSettingsAreSaidAtTheStart()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    const QString file = ApplicationPaths::getInstance()->settingsFile();
    // The file may not exist yet; both cases are fine as long as the path is free for the folder
    // made next.
    QVERIFY(!QFile::exists(file) || QFile::remove(file));
    // A folder in the file's place cannot be read as settings, whatever account the test runs
    // under. No setting is written in this test, since the service could not read it.
    QVERIFY(QDir().mkpath(file));
    QVERIFY(run.start(Program, 0));
    const QString line = QStringLiteral("(Warning) Settings file ") + file
                         + QStringLiteral(" cannot be read (a folder, not a file): the built-in defaults are used");
    // The result is kept and checked after stop, so the service is ended first and the whole log
    // can be shown on failure.
    const bool said = QTest::qWaitFor([&] { return run.log("gate").contains(line); }, 20000);
    run.stop();
    QVERIFY2(said, qPrintable(run.log("gate")));
    // The message must not be repeated during the run.
    QCOMPARE(run.log("gate").count(QStringLiteral("Settings file ")), 1);
}

void TestTarvikService::pauseAndResumeByVerbs()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    run.setSetting(HandlerKey, TestHandler);
    run.setGateUrls({{server.url("/gate"), 0}});
    // 1000 requests at 100 ms apiece last about 100 seconds, so a halt in sending comes from the
    // pause and not from running out.
    QVERIFY(run.start(Program, 1000));
    QVERIFY(run.waitForRecord("sent"));
    QCOMPARE(run.verb(Program, "-p"), 0);
    // The count below is taken after the handler itself has noted the pause; a request sent before
    // that would otherwise look like one sent during it.
    QVERIFY(run.waitForRecord("disable 1"));
    const int sentWhilePaused = run.recordCount("sent");
    // 500 ms spans about five timer passes, which would have added some five requests without the
    // pause.
    QTest::qWait(500);
    QCOMPARE(run.recordCount("sent"), sentWhilePaused);
    QCOMPARE(run.verb(Program, "-r"), 0);
    QVERIFY(run.waitForRecord("disable 0"));
    // One more than the paused count proves that sending has resumed, because the count stood
    // still before.
    QVERIFY(run.waitForRecord("sent", sentWhilePaused + 1));
    QCOMPARE(run.verb(Program, "-t"), 0);
    QCOMPARE(run.waitForExit(), 0);
}

void TestTarvikService::tlsGatewayTrustedByTheCaFile()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.startTls(m_cert, m_key));
    run.setSetting(HandlerKey, TestHandler);
    // The test certificate comes from a CA of its own, so the service gets that CA's file by this
    // setting.
    run.setSetting("uri/caCertificates", m_ca);
    run.setGateUrls({{server.url("/gate"), 0}});
    QVERIFY(run.start(Program, 1));
    QVERIFY(run.waitForRecord("reply"));
    QVERIFY(run.records().filter("reply").value(0).startsWith("reply 1 200 "));
    QCOMPARE(run.stop(), 0);
    // An https address must not bring up the warning for plain http ones.
    QVERIFY(!run.log("gate").contains("Plain http address"));
}

void TestTarvikService::proxyCarriesTheRequests()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    TestHttpProxy proxy;
    QVERIFY(proxy.start());
    // The proxy is given the same user and password that the settings below hand to the service.
    proxy.setCredentials("kiosk", "proxysecret");
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("proxy/useProxy", 1);
    run.setSetting("proxy/host", "127.0.0.1");
    run.setSetting("proxy/port", proxy.port());
    run.setSetting("proxy/user", "kiosk");
    run.setSetting("proxy/password", "proxysecret");
    // A name only the test proxy resolves: loopback addresses bypass proxies.
    run.setGateUrls({{server.url("/gate").replace("127.0.0.1", "gateway.test"), 0}});
    QVERIFY(run.start(Program, 1));
    QVERIFY(run.waitForRecord("reply"));
    QVERIFY(run.records().filter("reply").value(0).startsWith("reply 1 200 "));
    QCOMPARE(run.stop(), 0);
    // One request forwarded and one received: it went through the proxy, and was neither sent
    // directly nor repeated.
    QCOMPARE(proxy.forwarded(), 1);
    QCOMPARE(server.requestCount(), 1);
    QVERIFY(!run.log("gate").contains("proxysecret"));
}

void TestTarvikService::blockerSuspendsTheKioskAcrossRuns()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    run.setSetting(HandlerKey, TestHandler);
    // Kept by ServiceRun for both starts, so the handler asks to suspend for the same reason
    // twice.
    run.setEnvironment("TEST_HANDLER_SUSPEND", "GateAuthError");
    for (int start = 0; start < 2; ++start) {
        QVERIFY(run.start(Program, 0));
        // The record file is appended to over both runs, so the second start has to wait for two
        // startWork lines; waiting for one would succeed at once on the old line.
        QVERIFY(run.waitForRecord("startWork", start + 1));
        QCOMPARE(run.stop(), 0);
    }
    // The second run still knows the reason of the first and sends nothing more.
    QCOMPARE(run.records().filter("haveReason"), QStringList({"haveReason 0", "haveReason 1"}));
    // suspend was called in both runs, yet one command is queued.
    QCOMPARE(run.scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE type='SuspendInterface'").toInt(), 1);
    // scalar returns a single value, so the four columns are joined into one string for the
    // comparison.
    QCOMPARE(run.scalar("command.dat", "SELECT who || ' ' || whom || ' ' || report || ' ' || status FROM commandQueue "
                                       "WHERE type='SuspendInterface'").toString(),
             QString("tarvikgate tarvikinterface GateAuthError 1"));
}

void TestTarvikService::languageNamesTheRequestLanguage_data()
{
    // "accept" and "content" are the values expected in the two language headers of the request.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("accept");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("default is en") << "default" << QByteArray("en") << QByteArray("en-US");
    QTest::newRow("ru") << "ru" << QByteArray("ru") << QByteArray("ru-RU");
    // The values are compared byte by byte, so the lower-case region in pt-mz matters.
    QTest::newRow("pt") << "pt" << QByteArray("pt") << QByteArray("pt-mz");
}

void TestTarvikService::languageNamesTheRequestLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, accept);
    QFETCH(QByteArray, content);
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("general/language", language);
    run.setGateUrls({{server.url("/gate"), 0}});
    QVERIFY(run.start(Program, 1));
    QVERIFY(run.waitForRecord("reply"));
    QCOMPARE(run.stop(), 0);
    // Headers are looked up by lower-case name. If no request had arrived, value(0) would give an
    // empty one and the comparison would fail.
    QCOMPARE(server.requests().value(0).headers.value("accept-language"), accept);
    QCOMPARE(server.requests().value(0).headers.value("content-language"), content);
}

// Runs without a display; the QCoreApplication it creates supplies the event loop that the local
// servers and the waits need.
QTEST_GUILESS_MAIN(TestTarvikService)
#include "tst_tarvikservice.moc"

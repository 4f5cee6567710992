/*
 * Runs the monitoring program as a separate process and judges it from outside, by what the test
 * handler records, the day's log, the SQLite files, the settings and the exit code. A test first
 * builds a ServiceRun, which lays out a temporary installation, then writes settings, and starts
 * the program after that. The number given to start caps how many reports the test handler sends,
 * so 0 leaves it silent. The tests share no state, because the installation and the process belong
 * to the local ServiceRun.
 */
#include "scriptedhttpserver.h"
#include "servicerun.h"

#include <common/applicationpaths.h>
#include <ipclink/splashscreenserver.h>

#include <QFile>
#include <QFileInfo>

#include <QtTest>

namespace {
const QString Program = QStringLiteral("tarvikmonitoring");
const QString HandlerKey = QStringLiteral("plugins/monitoringHandler");
const QString TestHandler = QStringLiteral("plugins/test/testmonhandler.plugin.dll");
}

// The monitoring service program as a real process against a local HTTP
// server, with the test monitoring handler standing in for the real one.
class TestTarvikMonitoring : public QObject
{
    Q_OBJECT
private slots:
    void startWiresPluginsAndPassesReplies();
    void startUpProgressReachesTheSplashScreen_data();
    void startUpProgressReachesTheSplashScreen();
    void transportFailureIsOnlyLogged();
    void missingHandlerEndsWithNonZeroCode();
    void missingDatabaseFileEndsWithItsName();
    void pauseChangesNothing();
};

void TestTarvikMonitoring::startWiresPluginsAndPassesReplies()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    // Settings go in before start: the program is another process and learns the handler path and
    // the server address from what setSetting has saved.
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("uri/monitoringServer", server.url("/mon"));
    run.setSetting("uri/monitoringHandler", "http://changed.example/");
    run.setSetting("version/gate", "1.0");

    QVERIFY(run.start(Program, 2));
    // Waiting for two reply lines means both reports have made the full round trip, so the stop
    // below cannot cut one off.
    QVERIFY(run.waitForRecord("reply", 2));
    // The order matters to the handler: runTimers starts the passes, and a pass sends through the
    // courier that setHttpCourier stored, so the courier has to come first.
    QCOMPARE(run.records().mid(0, 4), QStringList({"setDbPlugin", "setHttpCourier", "initWorkers", "runTimers"}));
    // A reply line reads request id, status, sent body, received body. The first report carries n
    // = 0 because the handler numbers its bodies from its counter before raising it.
    QVERIFY(run.records().filter("reply").value(0).startsWith("reply 1 200 <report><n>0</n>"));
    QCOMPARE(server.requests().value(0).target, QByteArray("/mon"));
    QVERIFY(server.requests().value(0).body.contains("<Pwd>collectorsecret</Pwd>"));
    QCOMPARE(run.stop(), 0);
    // A pass or a reply after stopTimers would have appended its own line behind this one.
    QCOMPARE(run.records().last(), QString("stopTimers"));

    const QString log = run.log("mon");
    for (const char* line : {"Tarvik Monitoring Daemon 2.5.2.0 (", "Loading MonHandler plugin - done",
                             "Monitoring thread starting", "Monitoring thread started", "test monitoring reply 200",
                             "Monitoring thread stopped"})
        QVERIFY2(log.contains(line), line);
    // The password did reach the server, as checked above, so its absence here shows that the log
    // leaves it out.
    QVERIFY(!log.contains("collectorsecret"));
    QVERIFY(log.contains("reqId=1 url=" + server.url("/mon")));
    QVERIFY(!log.contains("<report>"));
    const QString middle = log.split('\n').filter("Tarvik Monitoring Daemon").value(0);
    // The banner line is measured from its first asterisk, which drops the log prefix in front. If
    // no line matches, value(0) gives an empty string and the size check fails with 0.
    QCOMPARE(middle.mid(middle.indexOf('*')).size(), 119);

    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventCode=3200").toInt(), 1);
    QCOMPARE(run.scalar("info.dat", "SELECT data FROM events WHERE eventCode=3200").toString(),
             QString("Tarvik monitoring 2.5.2.0 started"));
    QCOMPARE(run.scalar("info.dat", "SELECT source FROM events WHERE eventCode=3200").toString(), QString("monitoring"));
    // A missing row gives an invalid QVariant, which converts to 0, so this also fails when no
    // traffic was stored.
    QVERIFY(run.scalar("info.dat", "SELECT send FROM trafficCounter WHERE program='Monitoring'").toLongLong() > 0);
    // Its own version key; the gateway's stays as it was.
    QCOMPARE(run.setting("version/monitoring").toString(), QString("2.5.2.0"));
    QCOMPARE(run.setting("version/gate").toString(), QString("1.0"));
    // uri 4 back to its default at every start, uri 3 kept.
    QCOMPARE(run.setting("uri/monitoringHandler").toString(), QString());
    QCOMPARE(run.setting("uri/monitoringServer").toString(), server.url("/mon"));
    // This test does not write the key, and setting() returns an invalid QVariant for an absent
    // one, so a valid value shows that the key is there without the test's help.
    QVERIFY(run.setting("modemConnection/useModem").isValid());
}

void TestTarvikMonitoring::startUpProgressReachesTheSplashScreen_data()
{
    // "worker" and "started" are the translated texts expected for the language; the ids
    // "monitoring" and "init" stay the same in the three rows.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("worker");
    QTest::addColumn<QString>("started");
    QTest::newRow("default") << "default" << "Monitoring" << "Monitoring started";
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Мониторинг") << QString::fromUtf8("Мониторинг запущен");
    QTest::newRow("pt") << "pt" << "Monitoramento" << "Monitoramento iniciado";
}

void TestTarvikMonitoring::startUpProgressReachesTheSplashScreen()
{
    QFETCH(QString, language);
    QFETCH(QString, worker);
    QFETCH(QString, started);
    ServiceRun run;
    QVERIFY(run.isValid());
    SplashScreenServer splash;
    QVERIFY(splash.start());
    QStringList seen;
    // The server and its connections are set up before the program starts, so that its first
    // registration finds a listener. A worker is noted with its first step only.
    connect(&splash, &SplashScreenServer::needRegisterWorker, this, [&](Worker w) {
        seen << "register " + w.id() + " " + w.name() + " " + w.steps().value(0).id();
    });
    connect(&splash, &SplashScreenServer::needSetStep, this,
            [&](QString worker, QString step) { seen << "step " + worker + " " + step; });
    // The bool ok is formatted as a number, so a successful step ends in 1, as in "complete
    // monitoring init 1".
    connect(&splash, &SplashScreenServer::needCompleteStep, this,
            [&](QString worker, QString step, bool ok, QString) { seen << QString("complete %1 %2 %3").arg(worker, step).arg(ok); });
    connect(&splash, &SplashScreenServer::needFinish, this, [&](QString worker) { seen << "finish " + worker; });
    connect(&splash, &SplashScreenServer::needLog, this, [&](QString, QString text) { seen << "log " + text; });
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("general/language", language);
    QVERIFY(run.start(Program, 0));
    // The macro runs the event loop while it waits; without that the splash server could not take
    // in messages and the list would stay empty.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("finish monitoring"), 20000);
    QCOMPARE(run.stop(), 0);
    QVERIFY2(seen.contains("log " + started), qPrintable(seen.join(" | ")));
    // Log texts are filtered out, as their place among the steps is not fixed here. The rest is
    // compared exactly, so a step that is repeated, lost or out of order fails.
    const QStringList order = seen.filter(QRegularExpression("^(register|step|complete|finish)"));
    QCOMPARE(order, QStringList({"register monitoring " + worker + " init", "step monitoring init",
                                 "complete monitoring init 1", "finish monitoring"}));
}

void TestTarvikMonitoring::transportFailureIsOnlyLogged()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.status = 500;
    server.setReply(reply);
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("uri/monitoringServer", server.url("/mon"));
    QVERIFY(run.start(Program, 1));
    QVERIFY(run.waitForRecord("reply"));
    // An HTTP error still goes to the handler's parseAnswer, with its status in place of 200.
    QVERIFY(run.records().filter("reply").value(0).startsWith("reply 1 500 "));
    QCOMPARE(run.stop(), 0);
    QVERIFY(run.log("mon").contains("(Debug) Download failed: "));
    // The gateway's hardware row stays absent: for this program a failed transfer leaves a log
    // line and no device state.
    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM hwstatus WHERE hwid='gate'").toInt(), 0);
}

void TestTarvikMonitoring::missingHandlerEndsWithNonZeroCode()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    run.setSetting(HandlerKey, "plugins/test/missing.plugin.dll");
    QVERIFY(run.start(Program, 0));
    // 1 is the program's own exit code; a crash or a timeout would come back as -1.
    QCOMPARE(run.waitForExit(), 1);
    const QString log = run.log("mon");
    QVERIFY(log.contains("Loading MonHandler plugin - fail"));
    QVERIFY(!log.contains("Monitoring thread starting"));
    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventCode=3200").toInt(), 0);
}

// A deleted command.dat is not made anew as an empty file: the service names
// it and stops.
void TestTarvikMonitoring::missingDatabaseFileEndsWithItsName()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    // The path is asked for after ServiceRun is built, because its constructor sets up the
    // temporary installation and creates the databases there. The file has to go before start.
    const QString file = ApplicationPaths::getInstance()->dbPath() + QStringLiteral("command.dat");
    QVERIFY(QFile::remove(file));
    run.setSetting(HandlerKey, TestHandler);
    QVERIFY(run.start(Program, 0));
    QCOMPARE(run.waitForExit(), 1);
    const QString log = run.log("mon");
    QVERIFY2(log.contains(QStringLiteral("Database file %1 is missing").arg(QFileInfo(file).absoluteFilePath())), qPrintable(log));
    QVERIFY(log.contains("Error connect to database. Exit from programm"));
    QVERIFY(!log.contains("Monitoring thread started"));
    // Opening a missing SQLite file normally creates it, so its absence shows that no such open
    // took place.
    QVERIFY(!QFile::exists(file));
}

void TestTarvikMonitoring::pauseChangesNothing()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    ScriptedHttpServer server;
    QVERIFY(server.start());
    run.setSetting(HandlerKey, TestHandler);
    run.setSetting("uri/monitoringServer", server.url("/mon"));
    // At one report per 100 ms, 1000 reports last about 100 seconds, so the handler still has work
    // while the verbs run.
    QVERIFY(run.start(Program, 1000));
    QVERIFY(run.waitForRecord("sent"));
    QCOMPARE(run.verb(Program, "-p"), 0);
    const int sent = run.recordCount("sent");
    // The count is taken after the pause verb has returned. Two further reports are asked for,
    // since a single one might have been under way already.
    QVERIFY(run.waitForRecord("sent", sent + 2));
    QCOMPARE(run.verb(Program, "-t"), 0);
    // The -t verb ends the program, so the test waits for the exit and sends no signal.
    QCOMPARE(run.waitForExit(), 0);
}

// The guiless main makes a QCoreApplication: no display is needed, yet the event loop for the
// local servers is there.
QTEST_GUILESS_MAIN(TestTarvikMonitoring)
#include "tst_tarvikmonitoring.moc"

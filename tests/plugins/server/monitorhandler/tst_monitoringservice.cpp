// The monitoring service program with this plug-in against a fake
// monitoring server: the first ping at once, the reports at the 10 s tick,
// the server's commands in command.dat, and nothing taken as confirmed
// before the server's answer, also across a killed service.
#include "fakemonitoringserver.h"
#include "servicerun.h"

#include <common/applicationpaths.h>
#include <support/installationrun.h>
#include <support/movableclock.h>

#include <QDir>
#include <QDomDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <signal.h>
#include <unistd.h>

namespace {
// Doubles as the executable's file name: childProgram() compares it with the target of
// /proc/<pid>/exe, so it must match the installed binary exactly.
const QString Program = QStringLiteral("tarvikmonitoring");
// configure() gives this one value to both the fake server and the service's settings. It is
// distinctive text, so finding it in the log can only mean that the service wrote its password
// there.
const QString Password = QStringLiteral("mon-s3cret");

// Runs one SQL statement on a store of the installation over its own short-lived SQLite
// connection. Returns false when the store can't be opened or the statement fails. The path is
// joined without a separator, so dbPath() must already end in one.
bool exec(const QString& file, const QString& sql)
{
    const QString name = QStringLiteral("tst_monitoringservice");
    bool ok = false;
    {
        // The database handle and the query live in this inner block so that both are gone before
        // removeDatabase(). Qt warns that a connection is still in use, and breaks its queries, if
        // a handle outlives the removal.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning() << sql << q.lastError().text();
        }
        db.close();
    }
    // Frees the fixed connection name, which the next call registers again.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// What a kiosk leaves for the monitoring service: a finished command, two
// events and a payment.
bool seed()
{
    // The && chain stops at the first failing insert. The values are picked for later checks:
    // event ev2 holds the CDATA end mark, payment 31 has amount 100 and commission 2, which the
    // ping must show as 102.00, and encashments 5 and 6 make a backlog of two.
    return exec("command.dat", "INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, "
                               "who, whom, report) VALUES ('fin1', '', 'Sql', 0, DATETIME(), DATETIME(), 3, 'server', "
                               "'procwarden', '<report status=\"ok\">1 row</report>')")
           && exec("info.dat", "INSERT INTO events (eventId, eventCode, data, source) VALUES ('ev1', 1300, "
                               "'Принтер: нет бумаги', 'tarvikinterface')")
           && exec("info.dat", "INSERT INTO events (eventId, eventCode, data, source) VALUES ('ev2', 1300, 'x]]>y', "
                               "'procwarden')")
           && exec("base.dat", "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, "
                               "amount, onlyCheck, commission, sesid, attributes, hash) VALUES (31, 'PsOk', "
                               "'<data><field name=\"account\">9001234567</field></data>', DATETIME(), DATETIME(), "
                               "'7', 100, 'false', 2, 1, '', '')")
           && exec("base.dat", "INSERT INTO collectors (collectorId, name, basePassword, phone, isAdmin) VALUES "
                               "(1, 'anna', 'collector-pw', '', 0)")
           && exec("base.dat", "INSERT INTO encashment (ecId, amount, commission, startDate, endDate, collectorId, "
                               "startPtId, endPtId) VALUES (5, 1500, 22.5, DATETIME(), DATETIME(), 1, 1, 31), "
                               "(6, 100, 0, DATETIME(), DATETIME(), 1, 32, 40)")
           && exec("info.dat", "INSERT INTO hwstatus (hwid, error, ready, description, version, state_update) VALUES "
                               "('validator', 'OK', 1, '', '1.0', DATETIME()), ('printer', 'Paper end', 0, '', '2.0', "
                               "DATETIME())");
}

#if MONITORING_PART == 2
// The service program this test started, by its pid.
pid_t childProgram()
{
    // Walks /proc for a direct child of this test whose executable is the service. Several test
    // programs may run at once on one machine, so the name alone would not be enough.
    const QString self = QString::number(getpid());
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        // Entries of /proc that are not processes, such as "self" or "meminfo", fail the
        // conversion and are skipped.
        const pid_t pid = entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile status("/proc/" + entry + "/status");
        // A process may end between the listing and this open, so a failure here just means the
        // next entry.
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(status.readAll());
        // The newlines on both sides pin the whole PPid line, so parent 123 is not taken for 1234.
        // The name comes from the exe link because the Name field in status is cut to 15
        // characters and "tarvikmonitoring" has 16.
        if (text.contains(QRegularExpression("\\nPPid:\\s+" + self + "\\n"))
            && QFileInfo(QFile::symLinkTarget("/proc/" + entry + "/exe")).fileName() == Program)
            return pid;
    }
    // Zero means not found. The caller must check for it before kill(), because kill(0, ...)
    // signals the test's own process group.
    return 0;
}

#endif

// Collects the Id attributes of all elements with this name, sorted so that a comparison does not
// depend on their order in the report. A body that is not well-formed XML gives an empty list.
QStringList idsIn(const QByteArray& body, const QString& element)
{
    QDomDocument doc;
    doc.setContent(body);
    QStringList ids;
    const QDomNodeList nodes = doc.elementsByTagName(element);
    for (int i = 0; i < nodes.count(); ++i)
        ids << nodes.at(i).toElement().attribute("Id");
    ids.sort();
    return ids;
}
}

// MONITORING_PART picks at compile time which tests the program holds: 1 gives the report flow and
// the clock test, 2 the killed service and the read-only store.
class TestMonitoringService : public QObject
{
    Q_OBJECT
private slots:
#if MONITORING_PART == 1
    void reportsFlowThroughTheService();
    void clockSetBackKeepsReporting();
#else
    void killedServiceSendsUnconfirmedAgain();
    void readOnlyStoreGivenBack();
#endif

private:
    void configure(ServiceRun& run, FakeMonitoringServer& server);
};

// Puts the same point id, login and password on both sides and fills the stores. Call it before
// run.start(), so that the service finds its settings and the backlog on its first pass.
void TestMonitoringService::configure(ServiceRun& run, FakeMonitoringServer& server)
{
    QVERIFY(run.isValid());
    QVERIFY(server.start());
    server.setCredentials("4711", "kiosk", Password);
    run.setSetting("uri/monitoringServer", server.url());
    run.setSetting("auth/pointId", "4711");
    run.setSetting("auth/login", "kiosk");
    run.setSetting("auth/password", Password);
    QVERIFY(seed());
}

#if MONITORING_PART == 1
void TestMonitoringService::reportsFlowThroughTheService()
{
    ServiceRun run;
    FakeMonitoringServer server;
    configure(run, server);
    // srv1 names no receiver and carries markup in CDATA; it must be stored for procwarden with
    // the plain text <now/>. srv2 names its receiver in mixed case and must be stored in lower
    // case.
    server.queueCommands("<Command Id=\"srv1\" Type=\"RebootComputer\"><Value><![CDATA[<now/>]]></Value></Command>"
                         "<Command Id=\"srv2\" Type=\"ScreenShot\" Whom=\"TarvikInterface\"><Value><![CDATA[]]></Value></Command>");
    QVERIFY(run.start(Program, 0));

    // The constructor's ping goes before the first tick brings the reports.
    QVERIFY(server.waitFor("Ping"));
    QCOMPARE(server.kinds().value(0), QString("Ping"));
    QVERIFY(server.lastBody("Ping").contains("<Module Name=\"Monitoring\" Version=\"2.5.2.0\"/>"));
    // UserAmount is the amount plus the commission: 100 + 2 = 102.00.
    QVERIFY(server.lastBody("Ping").contains("<Payment Id=\"31\" ProviderId=\"7\" UserAmount=\"102.00\" Commission=\"2.00\""));
    QVERIFY(server.waitFor("CommandReport", 1, 20000));
    QVERIFY(server.waitFor("EventReport", 1, 20000));
    QVERIFY(server.waitFor("Ping", 2, 20000));
    // Greater than zero covers two things: -1 would mean no report at all, and 0 that it came
    // ahead of the ping.
    QVERIFY(server.kinds().indexOf("CommandReport") > 0);
    QVERIFY(server.lastBody("Ping").contains("<SessionId>1001</SessionId>"));
    // The full hardware list follows the first ping answer; the encashment
    // backlog drains one answer after another (uri key 4 is empty after the
    // service's start, so they go to the transport's list).
    QVERIFY(server.waitFor("HardwareReport"));
    QVERIFY(server.kinds().indexOf("HardwareReport") > server.kinds().indexOf("Ping"));
    QVERIFY(server.bodies("HardwareReport").value(0).contains("<Device Name=\"printer\" StateMessage=\"Paper end\" Ready=\"0\"/>"));
    QVERIFY(server.bodies("HardwareReport").value(0).contains("<Device Name=\"validator\""));
    QVERIFY(server.waitFor("EncashmentReport", 2, 20000));
    QVERIFY(server.bodies("EncashmentReport").value(0).contains("<EncashmentReport Id=\"5\" Amount=\"1500.00\""));
    QVERIFY(server.bodies("EncashmentReport").value(1).contains("<EncashmentReport Id=\"6\""));
    // The server's ids here are 7000 plus the encashment's own, so 5 and 6 become 7005 and 7006.
    // group_concat skips NULL, so the text is complete only when both answers have been stored.
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("base.dat", "SELECT group_concat(serverEcId) FROM encashment").toString(),
                              QString("7005,7006"), 10000);
    // Counted after both answers are stored: neither collection may have been sent twice.
    QCOMPARE(server.countOf("EncashmentReport"), 2);
    // Seven characters fit two three-digit ids and a comma, so the check waits for both devices
    // without fixing the ids themselves.
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("info.dat", "SELECT group_concat(serverRecId) FROM hwstatus").toString().size(), 7,
                              10000);
    // Only the finished command is reported; srv1 and srv2 have just been queued and must not
    // appear.
    QCOMPARE(idsIn(server.lastBody("CommandReport"), "Command"), QStringList({"fin1"}));
    const QByteArray events = server.lastBody("EventReport");
    QVERIFY(events.contains(QString::fromUtf8("<![CDATA[Принтер: нет бумаги]]>").toUtf8()));
    // A CDATA section can't contain its own end mark, so x]]>y is split inside it: the first
    // section holds "x]]", the second ">y", and a parser joins them back into the original text.
    QVERIFY(events.contains("<![CDATA[x]]]]><![CDATA[>y]]>"));

    // Polled, because the server sees a request before the service has stored the answer to it. An
    // event in state 3 is confirmed; state 2 is sent but not yet answered.
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='fin1'").toInt(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventId IN ('ev1','ev2') AND state=3")
                                  .toInt(), 2, 10000);
    QCOMPARE(run.scalar("base.dat", "SELECT monitoringSent FROM payTransaction WHERE ptId=31").toInt(), 1);
    // Joining the columns checks them in one comparison. A NULL in any of them makes the whole
    // result NULL, which reads as an empty string and fails.
    QCOMPARE(run.scalar("command.dat", "SELECT type||'|'||params||'|'||who||'|'||whom||'|'||status FROM commandQueue "
                                       "WHERE id='srv1'").toString(),
             QString("RebootComputer|<now/>|server|procwarden|1"));
    QCOMPARE(run.scalar("command.dat", "SELECT whom FROM commandQueue WHERE id='srv2'").toString(), QString("tarvikinterface"));
    // The service is stopped before its log is read, since "stop timers end" is written only on
    // the way out.
    QCOMPARE(run.stop(), 0);
    QCOMPARE(server.faults(), QStringList());

    const QString log = run.log("mon");
    for (const char* line : {"+++PingReport worker started+++", "workers count is 9", "run timers end", "addCommand=0",
                             "Server command id=srv1 type=RebootComputer whom=procwarden", "stop timers end"})
        QVERIFY2(log.contains(line), line);
    QVERIFY(!log.contains(Password));
    QVERIFY(!log.contains("<Ping>"));
    // The handler logs a command by id, type and receiver; the params show up
    // only where the transport logs the reply it got.
    QString outsideReplies = log;
    // The match is lazy so that each reply is cut out on its own; a greedy one would remove
    // everything between the first reply and the last, and hide a leak there. The dot must match
    // newlines because a reply can span lines.
    outsideReplies.remove(QRegularExpression("Reply:.*?</Xml>", QRegularExpression::DotMatchesEverythingOption));
    QVERIFY(!outsideReplies.contains("<now/>"));
}

// The service's wall clock moved by libfaketime from a file the test rewrites.
void TestMonitoringService::clockSetBackKeepsReporting()
{
    // Without the library the service would run on the real clock and the test would prove
    // nothing, so it is skipped.
    if (!MovableClock::available())
        QSKIP("libfaketime is not installed");
    ServiceRun run;
    FakeMonitoringServer server;
    configure(run, server);
    const MovableClock clock(run.path() + QStringLiteral("/faketime"));
    // The file must hold a time before the service starts, as its first ping is stamped with it.
    QVERIFY(clock.set("@2026-06-15 12:00:00"));
    QProcessEnvironment env;
    clock.apply(env);
    for (const QString& name : env.keys())
        run.setEnvironment(name, env.value(name));
    QVERIFY(run.start(Program, 0));
    // The first ping and the session's; the next one is ten minutes away.
    QVERIFY(server.waitFor("Ping", 2, 30000));

    // Set back years: the ping is due from the new time, not years later.
    QVERIFY(clock.set("@2001-03-10 01:40:00"));
    // If the due time were still counted from the last run in 2026, the next ping would be some 25
    // years off. A third ping within a minute shows that it was worked out anew.
    QVERIFY(server.waitFor("Ping", 3, 60000));
    QCOMPARE(run.stop(), 0);
    // Whichever day's files the run wrote.
    const QString log =
        InstallationRun::logs(ApplicationPaths::getInstance()->logsPath() + QStringLiteral("mon"), QStringLiteral("mon_*.log"));
    // Exactly one line: the step back is noticed once, not at each tick. Only the hour is
    // compared, since the run starts at 12:00:00 and the seconds depend on the machine.
    QCOMPARE(log.count(QLatin1String("clock set back: PingReport last ran at 2026-06-15T12:")), 1);
    QCOMPARE(server.faults(), QStringList());
}

#else
void TestMonitoringService::killedServiceSendsUnconfirmedAgain()
{
    ServiceRun run;
    FakeMonitoringServer server;
    configure(run, server);
    // serverCrId 0 marks a report the server has not answered yet; the answer after the restart
    // turns it into 8003.
    QVERIFY(exec("base.dat", "INSERT INTO tarvikReport (crId, postDate, serverCrId, collectorId, startOpId, endOpId, rest) "
                             "VALUES (3, DATETIME(), 0, 1, 1, 2, '')"));
    // A collector's load of two notes into a cassette.
    QVERIFY(exec("base.dat", "INSERT OR REPLACE INTO noteBox (boxId, boxType, number, name, [group]) VALUES "
                             "(4, 'DispenserCassette', 1, 'Cassette1', 'Dispenser')"));
    QVERIFY(exec("base.dat", "INSERT OR IGNORE INTO notes (noteId, name, nominal, currency) VALUES (1, 'money_note', 100, 643)"));
    // Two notes of nominal 100 put into the cassette, one operation each, must go out as a single
    // transfer of 200. The brackets are needed because group and count have a meaning of their own
    // in SQL.
    QVERIFY(exec("base.dat", "INSERT INTO noteOperations (noid, postdate, boxid, sesid, toBox, noteId, [count]) VALUES "
                             "(1, DATETIME(), 4, 0, 1, 1, 1), (2, DATETIME(), 4, 0, 1, 1, 1)"));
    // Held answers take the transport's places for the server, so the rows
    // sent one a request get a failed answer instead.
    for (const char* kind : {"Ping", "CommandReport", "EventReport", "TransferReport"})
        server.hold(kind);
    // An HTML page with status 503 must not pass for a confirmation; the checks after the kill
    // expect these rows still unanswered.
    for (const char* kind : {"EncashmentReport", "TarvikReport"})
        server.script(kind, {FakeMonitoringServer::xml("<html>Service Unavailable</html>", 503)});
    QVERIFY(run.start(Program, 0));
    QVERIFY(server.waitFor("CommandReport", 1, 20000));
    QVERIFY(server.waitFor("EventReport", 1, 20000));
    QVERIFY(server.waitFor("EncashmentReport", 1, 20000));
    QVERIFY(server.waitFor("TarvikReport", 1, 20000));
    // The transfers follow the tick after the last transfer was answered.
    QVERIFY(server.waitFor("TransferReport", 1, 30000));
    QVERIFY(server.bodies("Ping").value(0).contains("<Payment Id=\"31\""));
    // Kept whole, to compare with what the restarted service sends.
    const QByteArray transfers = server.bodies("TransferReport").value(0);
    QVERIFY(transfers.contains("<Transfer Id=\"2\""));
    QVERIFY(transfers.contains("<Amount>200</Amount>"));

    const pid_t pid = childProgram();
    QVERIFY(pid > 0);
    // SIGKILL can't be caught, so the service gets no chance to save anything on its way out. Only
    // what was already in the stores survives.
    QCOMPARE(::kill(pid, SIGKILL), 0);
    // Waits until the process is really gone, so that the stores are read at rest. A killed run
    // gives -1 here, where an ordinary stop gives 0.
    QCOMPARE(run.waitForExit(), -1);

    // Nothing was confirmed while the answers were held.
    QCOMPARE(run.scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='fin1'").toInt(), 0);
    QCOMPARE(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventId IN ('ev1','ev2') AND state=2").toInt(), 2);
    QCOMPARE(run.scalar("base.dat", "SELECT monitoringSent FROM payTransaction WHERE ptId=31").toInt(), 0);
    QCOMPARE(run.scalar("base.dat", "SELECT count(*) FROM encashment WHERE serverEcId IS NULL").toInt(), 2);
    QCOMPARE(run.scalar("base.dat", "SELECT serverCrId FROM tarvikReport WHERE crId=3").toInt(), 0);
    QCOMPARE(run.scalar("base.dat", "SELECT serverId FROM transferReport WHERE id=2").toInt(), 0);
    // The events' two minutes pass while the service is down.
    QVERIFY(exec("info.dat", "UPDATE events SET reportedDate=DATETIME('now', '-3 minutes')"));

    // Drops the requests of the first run, so that the waits count from one again and value(0) is
    // the first body after the restart.
    server.clear();
    QVERIFY(run.start(Program, 0));
    QVERIFY(server.waitFor("CommandReport", 1, 20000));
    QVERIFY(server.waitFor("EventReport", 1, 20000));
    QVERIFY(server.bodies("Ping").value(0).contains("<Payment Id=\"31\""));
    QCOMPARE(idsIn(server.lastBody("CommandReport"), "Command"), QStringList({"fin1"}));
    // Looks for each id instead of comparing the whole list, which leaves room for other events in
    // the same report.
    QVERIFY(idsIn(server.lastBody("EventReport"), "Event").contains("ev1"));
    QVERIFY(idsIn(server.lastBody("EventReport"), "Event").contains("ev2"));
    QVERIFY(server.waitFor("EncashmentReport", 1, 20000));
    QVERIFY(server.bodies("EncashmentReport").value(0).contains("<EncashmentReport Id=\"5\""));
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("base.dat", "SELECT group_concat(serverEcId) FROM encashment").toString(),
                              QString("7005,7006"), 10000);
    QVERIFY(server.waitFor("TarvikReport", 1, 20000));
    QVERIFY(server.bodies("TarvikReport").value(0).contains("<TarvikReport Id=\"3\""));
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("base.dat", "SELECT serverCrId FROM tarvikReport WHERE crId=3").toInt(), 8003, 10000);
    // The same transfer goes again, and no second set was built for the same operations.
    QVERIFY(server.waitFor("TransferReport", 1, 30000));
    // Byte for byte the same body, so the server can recognise a transfer it may already have
    // taken.
    QCOMPARE(server.bodies("TransferReport").value(0), transfers);
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("base.dat", "SELECT serverId FROM transferReport WHERE id=2").toInt(), 6002, 10000);
    // One row besides the start mark: the operations already gathered into transfer 2 were not
    // gathered again.
    QCOMPARE(run.scalar("base.dat", "SELECT count(*) FROM transferReport WHERE type<>'StartMark'").toInt(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='fin1'").toInt(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("info.dat", "SELECT count(*) FROM events WHERE eventId IN ('ev1','ev2') AND state=3")
                                  .toInt(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(run.scalar("base.dat", "SELECT monitoringSent FROM payTransaction WHERE ptId=31").toInt(), 1, 10000);
    QCOMPARE(run.stop(), 0);
}

// Run by the kiosk's account (nobody) on a base.dat it may only read, the
// service reports but keeps no answer about a collection; once the file is
// given back (0440 -> 0640) it opens it again by itself, with no restart.
void TestMonitoringService::readOnlyStoreGivenBack()
{
    // Root is needed to hand the files to another account and to start the service under it. Root
    // also passes over permission bits, so a service run as root would not feel the 0440 at all.
    if (::geteuid() != 0)
        QSKIP("the kiosk's account is played by nobody, which needs root");
    const uint kiosk = 65534;
    const int waitMs = 60000;
    ServiceRun run;
    FakeMonitoringServer server;
    configure(run, server);
    const QString base = ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat");
    // Both %1 take the same number, giving 65534:65534. The whole run directory changes owner, so
    // the service can still write its log and other stores, and base.dat alone is read-only.
    QCOMPARE(QProcess::execute("chown", {"-R", QStringLiteral("%1:%1").arg(kiosk), run.path()}), 0);
    QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::ReadGroup));
    run.setAccount(kiosk);
    QVERIFY(run.start(Program, 0));
    QVERIFY(server.waitFor("EncashmentReport", 1, waitMs));
    // Waits for the refused write itself: the report's arrival at the server does not yet mean
    // that its answer was handled.
    QTRY_VERIFY_WITH_TIMEOUT(run.log("mon").contains("updateServerEnc: attempt to write a readonly database"), waitMs);
    QVERIFY(run.log("mon").contains("(Warning) Payment store refuses writes\n"));
    // The collections were sent, but no server id could be stored, so both still count as
    // unconfirmed.
    QCOMPARE(run.scalar("base.dat", "SELECT count(*) FROM encashment WHERE serverEcId IS NULL").toInt(), 2);

    QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The look after the file is given back opens it again; its write probe
    // goes through the new connection.
    QTRY_VERIFY_WITH_TIMEOUT(run.log("mon").contains("Payment store takes writes again"), waitMs);
    QCOMPARE(run.stop(), 0);
    QCOMPARE(server.faults(), QStringList());
    const QString log = run.log("mon");
    // Each message must appear once: the service logs the change from refusing to taking writes,
    // not every look at the file.
    QCOMPARE(log.count("base.dat opened again: it takes writes now"), 1);
    QCOMPARE(log.count("Payment store takes writes again"), 1);
    QCOMPARE(log.count("Payment store refuses writes"), 1);
}

#endif

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestMonitoringService)
#include "tst_monitoringservice.moc"

/*
 * Most tests here run the real updater program as a child process and compare the queue rows,
 * events, debug log and server requests it leaves with the expected text; two call its report and
 * logging functions in the test process instead. Template databases are created once, init()
 * builds a site from them for each test, and cleanup() ends the updater before the site goes. A
 * command is a commandQueue row that moves from status 1, waiting, through 2, taken, to 3 for
 * success or 4 for failure, with an XML report. Since the updater works on its own clock, the
 * tests poll for a state before they compare.
 */
#include "engineharness.h"

#include <dbmanager.h>
#include <qtservice/qtservice.h>
#include <debuglog.h>
#include <updaterthread.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/localsmtpserver.h>
#include <support/signalwaiter.h>
#include <support/testdatabases.h>
#include <support/sqlitecli.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <memory>
#include <signal.h>

// The updater program as a foreground service under the site's root.
class TestUpdaterService : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test knows these three by name: initTestCase runs once before the tests, init and cleanup
    // around each test and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void startWaitAndStopBySignal();
    void pauseAndResumeRunTheStartAgain_data();
    void pauseAndResumeRunTheStartAgain();
    void queueCommandsAndTheirReports();
    void manualCheckThenLoad();
    void timedCheckAndPeriodZero();
    void interruptedRowsClosedAtStart();
    void uploadsToTheServerOneFailing();
    void refusedPathAnsweredApart_data();
    void refusedPathAnsweredApart();
    void prepareThenSendAndMail();
    void uploadToTheFtpServer();
    void reportEscapesValues();
    void debugLogLinesAndSizeRule();
    void stopOfAKilledUpdaterRemovesItsLock();

private:
    void settings(int timed, int periodMinutes);
    bool startUpdater();
    int stopUpdater();
    // Signals the running updater; an ended one has no id, and id 0 would be our own group.
    bool signalUpdater(int signal)
    {
        const qint64 pid = m_updater ? m_updater->processId() : 0;
        return pid > 0 && ::kill(pid_t(pid), signal) == 0;
    }
    int verb(const QString& option, QByteArray* output = nullptr);
    QString addRow(const QString& type, const QString& who = "server", const QString& params = QString(),
                   int status = 1);
    // By default status and report are joined by a bar, so a fresh row reads "1|". ifnull is
    // needed because in SQL joining text with NULL gives NULL, which would lose the status too.
    QString row(const QString& id, const QString& columns = "status||'|'||ifnull(report,'')");
    QString hwStatus();
    QStringList events(int code) { return m_site->eventsOf(code); }
    bool waitFor(const std::function<bool()>& condition, int ms = 60000)
    {
        return SignalWaiter::waitFor(condition, ms);
    }
    QString debugLog() const;

    // Members are destroyed in reverse order: the updater first, then its site, then the folder
    // the site was built from. cleanup() keeps the same order for the first two.
    QTemporaryDir m_template;
    std::unique_ptr<EngineSite> m_site;
    std::unique_ptr<QProcess> m_updater;
};

// When this fails, Qt Test runs none of the tests, as there is nothing to build a site from.
void TestUpdaterService::initTestCase()
{
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestUpdaterService::init()
{
    m_site.reset(new EngineSite(m_template.path()));
    QVERIFY(m_site->ok);
    // Defaults for each test: requests get 404, timed checks are off and the period is 60 minutes.
    // The expected texts use these numbers, so a change here shows up in tests that look
    // unrelated.
    m_site->http.setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::withStatus(404); });
    settings(0, 60);
}

// This runs after a failed test as well, so it has to cope with an updater that was never started,
// has ended or is still running. kill() sends SIGKILL, because a failed test cannot count on an
// orderly stop.
void TestUpdaterService::cleanup()
{
    if (m_updater && m_updater->state() != QProcess::NotRunning) {
        m_updater->kill();
        m_updater->waitForFinished(10000);
    }
    m_updater.reset();
    // One started in the background by -s.
    const qint64 background = QtServiceController(QStringLiteral("Tarvik Updater Daemon")).processId();
    if (background > 0) {
        ::kill(pid_t(background), SIGKILL);
        // The background updater is no child of this QProcess, so waitForFinished cannot be used.
        // Signal 0 sends nothing and just asks whether the process exists; the wait ends once
        // kill() fails.
        SignalWaiter::waitFor([&] { return ::kill(pid_t(background), 0) != 0; }, 10000);
    }
    // The site goes after the updaters, which work on its files while they live.
    m_site.reset();
}

// periodMinutes is in minutes while the log shows milliseconds. The start delay is set to 0 here,
// so a test that needs a delay must set it after this call.
void TestUpdaterService::settings(int timed, int periodMinutes)
{
    m_site->fixture.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::timedUpdates), timed);
    m_site->fixture.setSetting(Settings::keyPath<Setting::timeouts>(Setting::timeouts::updatePeriod), periodMinutes);
    m_site->fixture.setSetting(Settings::keyPath<Setting::timeouts>(Setting::timeouts::updaterStartDelay), 0);
    // The updater is a separate process and cannot see values held in the memory of this one, so
    // they are saved.
    Settings::instance()->save();
}

// With -e the program stays in the foreground as a child, so QProcess knows its id and exit code.
// True means just that the process exists; it may not take commands yet, which is why the tests
// wait for an event, a status or a row afterwards.
bool TestUpdaterService::startUpdater()
{
    m_updater.reset(new QProcess);
    m_updater->setProcessChannelMode(QProcess::ForwardedChannels);
    // The suite turns debug output off; the debug log is what is looked at here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LOGGING_RULES", "default.debug=true");
    m_updater->setProcessEnvironment(env);
    m_updater->start(QStringLiteral(UPDATER), {"-e"});
    return m_updater->waitForStarted(10000);
}

// Asks for an orderly stop and returns the exit code. The result is -1 when there is no process to
// signal, when it has not ended after a minute or when it died from a signal, so comparing with 0
// covers these cases too.
int TestUpdaterService::stopUpdater()
{
    if (!signalUpdater(SIGTERM) || !m_updater->waitForFinished(60000))
        return -1;
    return m_updater->exitStatus() == QProcess::NormalExit ? m_updater->exitCode() : -1;
}

// Runs the program a second time, briefly, with one control option such as -p or -t, and returns
// its exit code, or -1 when it could not start or did not end in time. output is replaced rather
// than extended, so one variable can serve several calls; after -1 from a timeout it is unchanged.
int TestUpdaterService::verb(const QString& option, QByteArray* output)
{
    QProcess p;
    p.start(QStringLiteral(UPDATER), {option});
    if (!p.waitForFinished(60000))
        return -1;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitCode();
}

QString TestUpdaterService::addRow(const QString& type, const QString& who, const QString& params, int status)
{
    // As the monitoring handler stores a server's command.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The first arg() call fills id, params, type and sender at once; %5, the status, is left for
    // the second. That second call replaces the lowest marker still in the text, so params must
    // not contain a percent sign followed by a digit.
    sqliteCli(m_site->db("command.dat"),
              QString("INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, who, "
                      "whom, report, reported) VALUES ('%1', '%2', '%3', 0, datetime('now'), datetime('now'), %5, "
                      "'%4', 'updater', '', 0)")
                  .arg(id, QString(params).replace("'", "''"), type, who)
                  .arg(status));
    return id;
}

// Each call asks the database anew, since the updater writes to it from another process. columns
// goes into the statement as it is and may be any SQL expression.
QString TestUpdaterService::row(const QString& id, const QString& columns)
{
    return sqliteCli(m_site->db("command.dat"), QString("SELECT %1 FROM commandQueue WHERE id='%2'").arg(columns, id));
}

QString TestUpdaterService::hwStatus()
{
    return sqliteCli(m_site->db("info.dat"), "SELECT error FROM hwstatus WHERE hwid='updater'");
}

QString TestUpdaterService::debugLog() const
{
    QFile file(m_site->fixture.path("logs/updater/updater_debug.log"));
    // Before the first line is written there is no file, the open fails and the result is empty,
    // so the log can be searched at any time. The tests look for ASCII text in it, which reads the
    // same in UTF-8 as in a one-byte encoding.
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void TestUpdaterService::startWaitAndStopBySignal()
{
    QVERIFY(startUpdater());
    // WAITING shows that the start is over and the loop is idle.
    QVERIFY(waitFor([&] { return hwStatus() == "WAITING"; }));
    // The 60 and the 0 are the period and the timed-updates switch that init() wrote.
    QCOMPARE(events(3501), QStringList("<xml><param id='version'>3.3.3.0</param><param id='updateDelay'>60</param>"
                                       "<param id='autoUpdate'>0</param><param id='descrFile'>update.xml</param></xml>"));
    // Timed updates off: no check ever starts.
    QTest::qWait(2500);
    QVERIFY(events(3502).isEmpty());
    QCOMPARE(hwStatus(), QString("WAITING"));
    QCOMPARE(stopUpdater(), 0);
    // The process has ended by now, so its last status and event can be read without a wait.
    QCOMPARE(hwStatus(), QString("STOPED"));
    QCOMPARE(events(2505).size(), 1);
    // MultilineOption lets ^ match at the start of each line, so the time stamp with its five
    // spaces may be found on any of them.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}     ", QRegularExpression::MultilineOption)
                .match(debugLog())
                .hasMatch());
}

// Both rows expect the same behaviour: -p should act like SIGUSR1, -r like SIGUSR2 and -t like
// SIGTERM.
void TestUpdaterService::pauseAndResumeRunTheStartAgain_data()
{
    QTest::addColumn<bool>("byVerb");
    QTest::newRow("signals") << false;
    QTest::newRow("verbs") << true;
}

void TestUpdaterService::pauseAndResumeRunTheStartAgain()
{
    QFETCH(bool, byVerb);
    // The start delay (seconds) is waited at the start and again after the resume.
    const int delaySeconds = 2;
    // Replaces the 0 that init() set, and must come before the start, where the delay is first
    // waited.
    m_site->fixture.setSetting(Settings::keyPath<Setting::timeouts>(Setting::timeouts::updaterStartDelay),
                               delaySeconds);
    Settings::instance()->save();
    QElapsedTimer sinceStart;
    QVERIFY(startUpdater());
    QVERIFY(waitFor([&] { return events(3501).size() == 1; }));
    sinceStart.start();
    // During the delay the status still reads STARTED; WAITING follows when the delay is over.
    QCOMPARE(hwStatus(), QString("STARTED"));
    QVERIFY(waitFor([&] { return hwStatus() == "WAITING"; }));
    // The clock starts when the event is seen, a little after the updater began its own wait, so
    // the time measured can fall short of the delay. One second is allowed for that: 1000 ms must
    // have passed out of 2000.
    QVERIFY(sinceStart.elapsed() >= (delaySeconds - 1) * 1000);
    if (byVerb)
        QCOMPARE(verb("-p"), 0);
    else
        QVERIFY(signalUpdater(SIGUSR1));
    // A pause shows the same STOPED as a stop, although the process lives on.
    QVERIFY(waitFor([&] { return hwStatus() == "STOPED"; }));
    // Paused, the loop takes nothing.
    const QString restore = addRow("restoreFiles", "server", "2026-01-01 00:00:00");
    QTest::qWait(2500);
    QCOMPARE(row(restore), QString("1|"));
    if (byVerb)
        QCOMPARE(verb("-r"), 0);
    else
        QVERIFY(signalUpdater(SIGUSR2));
    // A second start event shows that resuming goes through the whole start, delay included.
    QVERIFY(waitFor([&] { return events(3501).size() == 2; }));
    QElapsedTimer sinceResume;
    sinceResume.start();
    // Within the delay the loop takes nothing yet.
    QCOMPARE(row(restore), QString("1|"));
    QCOMPARE(hwStatus(), QString("STARTED"));
    // This site has no backup to restore, so 4 is the expected end; that the row was answered at
    // all proves that the loop runs again.
    QVERIFY(waitFor([&] { return row(restore).startsWith("4|"); }));
    QVERIFY2(sinceResume.elapsed() >= (delaySeconds - 1) * 1000, qPrintable(QString::number(sinceResume.elapsed())));
    if (byVerb) {
        QCOMPARE(verb("-t"), 0);
        // The verb is a process of its own, so its exit code does not show that the updater has
        // ended; that is waited for here.
        QVERIFY(m_updater->waitForFinished(60000));
    } else {
        QCOMPARE(stopUpdater(), 0);
    }
    QCOMPARE(hwStatus(), QString("STOPED"));
}

void TestUpdaterService::queueCommandsAndTheirReports()
{
    // The rows are all in place before the start, so their order of service is the updater's
    // choice and not a matter of when they were added.
    const QString update = addRow("updateFiles");
    const QString restore = addRow("restoreFiles", "server", "2026-01-01 10:00:00");
    const QString load = addRow("loadFilesManual");
    const QString foreign = addRow("updateFiles", "tarvikinterface");
    const QString unknown = addRow("Unknown");
    const QString other = addRow("updateFiles", "server", "", 1);
    // addRow() writes 'updater' as the receiver, so another one is put in afterwards, and before
    // the start, or the updater could take the row first.
    sqliteCli(m_site->db("command.dat"), QString("UPDATE commandQueue SET whom='procwarden' WHERE id='%1'").arg(other));
    QVERIFY(startUpdater());
    const QString version = "<report><param name='updater_version'>3.3.3.0</param>";
    // The restore needs only to have left status 1 here. It is served before the update, so its
    // report is complete by the time the update reads 3.
    QVERIFY(waitFor([&] { return row(restore) != "1|" && row(update) == "3|"; }));
    // Restore before update; the engine's restore answers "not restored".
    QCOMPARE(row(restore), "4|" + version + "<param name='restored'>false</param>"
                               "<param name='countRestoredFiles'>0</param></report>");
    QCOMPARE(events(3502).size(), 1);
    // The type tells what caused a check: manual for an updateFiles row, command for
    // checkUpdateManual and timer for a timed one.
    QVERIFY(events(3502).first().contains("<param id='type'>manual</param>"));
    // No manual check found files: refused at once, empty report.
    QVERIFY(waitFor([&] { return row(load) == "4|"; }));
    QCOMPARE(row(foreign), "4|" + version + "<param name='info'>Sender not allowed</param></report>");
    QCOMPARE(row(unknown), "4|" + version + "<param name='info'>Unsupported command</param></report>");
    // A row meant for another program stays as it was, neither taken nor refused.
    QCOMPARE(row(other), QString("1|"));
    QVERIFY(debugLog().contains("\"Started the process of restore files to a team from the database\""));
    // 3600000 ms are the 60 minutes set in init(): 60 * 60 * 1000.
    QVERIFY(debugLog().contains("Next update will take place in 3600000 millisecond (~ "));
    QCOMPARE(stopUpdater(), 0);
}

// Checks first, then loads, and while the slow download runs adds other rows to see which of them
// wait. The order of download and upload is proved twice, by the times of the requests and by the
// lines of the debug log.
void TestUpdaterService::manualCheckThenLoad()
{
    const QByteArray content = UpdaterFixture::bytes(3000, 7);
    // Computed from the very bytes the server will send, so that checksum and size in the update
    // document fit the download.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    const QByteArray document = QString("<update><files><file name=\"a.bin\" size=\"3000\" group_id=\"0\">"
                                        "<ftp_path>%1</ftp_path><checksum>%2</checksum><save_as>data/a.bin</save_as>"
                                        "</file></files></update>")
                                    .arg(m_site->http.url("/files/a.bin").toString(), md5)
                                    .toUtf8();
    std::atomic<bool> serveFile {false};
    // When the download's request came and when the first upload did, on one clock.
    const int downloadMs = 15000;
    QElapsedTimer clock;
    clock.start();
    // Both times are shared by the request handler and the test and are therefore atomic; -1
    // stands for a request that has not come yet.
    std::atomic<qint64> downloadAt {-1};
    std::atomic<qint64> uploadAt {-1};
    std::atomic<int> downloadTries {0};
    // The flags and times are captured by reference, so the test can switch serveFile while the
    // updater runs and read what the handler noted.
    m_site->http.setHandler([&, document, content](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(document, "text/xml");
        // While serveFile is false the request falls through to the 404 at the end.
        if (r.path() == "/files/a.bin" && serveFile) {
            // The first try fails, so the file comes through the next loader,
            // which leaves the loop ticking while it waits for the reply.
            if (downloadTries++ == 0)
                return LocalHttpServer::Reply::withStatus(503);
            // Taken when the request arrives, not when the reply leaves, so the download cannot
            // end before downloadAt + downloadMs, 15 seconds later.
            downloadAt = clock.elapsed();
            LocalHttpServer::Reply slow = LocalHttpServer::Reply::ok(content);
            slow.delayMs = downloadMs;
            return slow;
        }
        if (r.method == "PUT") {
            qint64 unset = -1;
            // Stores the time just while the value is still -1, so later uploads do not overwrite
            // that of the first.
            uploadAt.compare_exchange_strong(unset, clock.elapsed());
            return LocalHttpServer::Reply::withStatus(201);
        }
        return LocalHttpServer::Reply::withStatus(404);
    });
    const QString check = addRow("checkUpdateManual");
    QVERIFY(startUpdater());
    const QString version = "<report><param name='updater_version'>3.3.3.0</param>";
    QVERIFY(waitFor([&] { return row(check).startsWith("3|"); }));
    QCOMPARE(row(check), "3|" + version + "<param name='totalFiles'>1</param><param name='countFiles'>1</param>"
                                          "<param name='sizeFiles'>3000</param></report>");
    QVERIFY(events(3502).first().contains("<param id='type'>command</param>"));
    // The check alone downloads nothing.
    QTest::qWait(1500);
    QVERIFY(!m_site->httpPaths().contains("/files/a.bin"));
    serveFile = true;
    const QString load = addRow("loadFilesManual");
    QVERIFY(waitFor([&] { return row(load).startsWith("2|"); }));
    // The engine busy: a queue command waits, an upload command is served.
    const QString update = addRow("updateFiles");
    const QString empty = addRow("getFiles", "server", "<p/>");
    QVERIFY(waitFor([&] { return row(empty).startsWith("4|"); }));
    // getFiles was added after this row and is already answered, so the update is being held back
    // and not merely next in line.
    QCOMPARE(row(update), QString("1|"));
    // An upload taken while the download holds the transfer slot waits for
    // it and then goes; the download is not refused.
    const QString log = m_site->fixture.write("logs/w.log", "waiting");
    QVERIFY(waitFor([&] { return downloadAt >= 0; }));
    const QString upload = addRow("sendFilesStep2", "server", QString("<p><data type='file'>%1</data></p>").arg(log));
    QVERIFY(waitFor([&] { return row(upload).startsWith("2|"); }));
    // The upload must have been taken while the download was still running; otherwise the order
    // checked below would prove nothing.
    QVERIFY2(clock.elapsed() < downloadAt + downloadMs,
             qPrintable(QString("the download ended before the upload was taken: download at %1, now %2, load %3")
                            .arg(downloadAt).arg(clock.elapsed()).arg(row(load))));
    // The row is taken, yet no PUT has reached the server: the upload is waiting.
    QCOMPARE(uploadAt.load(), qint64(-1));
    // Given two minutes because the rest of the 15-second download has to pass first.
    QVERIFY(waitFor([&] { return row(upload).startsWith("3|"); }, 120000));
    // The upload went once the download had ended, not before.
    const QString trace = debugLog();
    // qDebug escapes quotes inside a QString it prints, so the log holds a backslash before each
    // quote and the patterns look for both characters. [^\n]* keeps the match on a single line.
    const int downloaded = trace.indexOf(QRegularExpression("Download file \\\\\"[^\\n]*a\\.bin[^\\n]*complite"));
    const int uploadStarted = trace.indexOf("Start upload \\\"w.log\\\"");
    // indexOf gives -1 for text not found, so a missing line fails here just like a wrong order.
    QVERIFY2(downloaded > 0 && uploadStarted > downloaded, qPrintable(trace.right(3000)));
    QVERIFY(uploadAt > downloadAt);
    QVERIFY(row(upload).contains("sended='true'>" + log + "</file>"));
    // canUpdate may have either value and stoppedProcess any text; the counts are fixed at one
    // file loaded and none failed.
    QVERIFY2(QRegularExpression("^3\\|<report><param name='updater_version'>3\\.3\\.3\\.0</param><param "
                                "name='canUpdate'>(true|false)</param><param name='countLoadedFiles'>1</param>"
                                "<param name='countNoLoadedFiles'>0</param><param name='stoppedProcess'>.*"
                                "</param></report>$")
                 .match(row(load))
                 .hasMatch(),
             qPrintable(row(load)));
    QCOMPARE(stopUpdater(), 0);
}

void TestUpdaterService::timedCheckAndPeriodZero()
{
    // Replaces the values init() wrote. Waiting for three check events shows that the check
    // repeats and is not a single one made at the start.
    settings(1, 0);
    QVERIFY(startUpdater());
    // Period 0: every idle tick starts a timed check.
    QVERIFY(waitFor([&] { return events(3502).size() >= 3; }));
    QVERIFY(events(3502).first().contains("<param id='type'>timer</param>"));
    QVERIFY(debugLog().contains("Next update will take place in 0 millisecond (~ "));
    QCOMPARE(stopUpdater(), 0);
}

// Sets up by hand what a run that died would leave: rows with status 2, and a file listing the ids
// it had taken, one on each line. Only the listed row is closed; the other taken row keeps its 2.
void TestUpdaterService::interruptedRowsClosedAtStart()
{
    const QString taken = addRow("updateFiles", "server", "", 2);
    const QString notOurs = addRow("updateFiles", "server", "", 2);
    QFile file(UpdaterThread::takenRowsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(taken.toUtf8() + "\n");
    file.close();
    QVERIFY(startUpdater());
    QVERIFY(waitFor([&] { return row(taken).startsWith("4|"); }));
    QCOMPARE(row(taken), QString("4|<report><param name='updater_version'>3.3.3.0</param>"
                                 "<param name='info'>Interrupted by a restart of the updater</param></report>"));
    QCOMPARE(row(notOurs), QString("2|"));
    QCOMPARE(stopUpdater(), 0);
    // The list of taken rows must not outlive a run that ended in order.
    QVERIFY(!QFile::exists(UpdaterThread::takenRowsFile()));
}

void TestUpdaterService::uploadsToTheServerOneFailing()
{
    // The three ids become the prefix of the uploaded name: 12, 34 and 56 turn b.log into
    // d12p34u56_b.log.
    m_site->fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::dealerId), "12");
    m_site->fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), "34");
    m_site->fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::userId), "56");
    Settings::instance()->save();
    const QString a = m_site->fixture.write("logs/a b.log", "first");
    const QString b = m_site->fixture.write("logs/b.log", "second");
    m_site->http.setHandler([](const LocalHttpServer::Request& r) {
        // The space in "a b.log" arrives percent-encoded, and only that file is answered with 500.
        // So the test sees that the second file is still sent after the first has failed.
        return LocalHttpServer::Reply::withStatus(r.path().contains("a%20b") ? 500 : 201);
    });
    // Files a step 2 names go as they stand.
    const QString get = addRow("sendFilesStep2", "server",
                               QString("<p><data type='file'>%1</data>"
                                       "<data type='file'>%2</data></p>").arg(a, b));
    const QString missing = m_site->fixture.path("logs/no.such");
    const QString none = addRow("getFiles", "server", QString("<p><data type='file'>%1</data></p>").arg(missing));
    // Taken by a run that died: taken again after ten minutes, not before.
    const QString stale = addRow("getFiles", "server", "<p/>", 2);
    const QString recent = addRow("getFiles", "server", "<p/>", 2);
    // addRow() stamps a row with the present time. Eleven minutes back puts this one past the
    // ten-minute limit, while the recent row stays within it.
    sqliteCli(m_site->db("command.dat"), QString("UPDATE commandQueue SET stateUpdate=datetime('now', '-11 minutes') "
                                                 "WHERE id='%1'").arg(stale));
    QVERIFY(startUpdater());
    QVERIFY2(waitFor([&] { return row(get).startsWith("4|") && row(none).startsWith("4|"); }),
             qPrintable(row(get) + "\n" + row(none) + "\n" + debugLog().right(3000)));
    // The sizes are those of the contents, 5 bytes for "first" and 6 for "second". One failed file
    // is enough for status 4, even though the other is marked as sent.
    QCOMPARE(row(get), QString("4|<report><param name='updater_version'>3.3.3.0</param><param name='haveError'>true"
                               "</param><param name='error'></param><param name='fileNames'>"
                               "<file size='5' sended='false'>%1</file><file size='6' sended='true'>%2</file>"
                               "</param></report>").arg(a, b));
    const QList<LocalHttpServer::Request> requests = m_site->http.requests();
    QStringList puts;
    for (const auto& r : requests)
        if (r.method == "PUT")
            puts << QString::fromLatin1(r.target);
    QVERIFY2(puts.contains("/d12p34u56_a%20b.log") && puts.contains("/d12p34u56_b.log"), qPrintable(puts.join(',')));
    QCOMPARE(row(none), QString("4|<report><param name='updater_version'>3.3.3.0</param><param name='haveError'>true"
                                "</param><param name='error'>File to send not found</param><param name='fileNames'>"
                                "</param></report>"));
    QVERIFY(events(2504).contains("<xml><param id='error'>File to send not found</param></xml>"));
    QVERIFY(waitFor([&] { return row(stale).startsWith("4|"); }));
    // Read after the stale row was answered, so the loop has had its chance at this row as well
    // and left it.
    QCOMPARE(row(recent), QString("2|"));
    QVERIFY(events(2504).contains(QString("<xml><param id='file'>%1</param><param id='error'></param></xml>").arg(b)));
    QCOMPARE(stopUpdater(), 0);
}

// Qt Test calls this before init(), when the site does not exist yet, so the paths are markers
// that the test fills in later.
void TestUpdaterService::refusedPathAnsweredApart_data()
{
    QTest::addColumn<QString>("params");  // %1 the root, %2 a folder outside it, %3 the settings file
    QTest::addColumn<QString>("error");
    const QString refused = "File to send refused: outside the installation or protected";
    QTest::newRow("outside, there") << "<p><data type='file'>%2/there.txt</data></p>" << refused;
    // A missing path outside gets the same answer as one that exists, so the report does not tell
    // which of the two it was.
    QTest::newRow("outside, missing") << "<p><data type='file'>/no/such</data></p>" << refused;
    QTest::newRow("folder outside") << "<p><data type='dir'>%2</data></p>" << refused;
    QTest::newRow("the settings file") << "<p><data type='file'>%3</data></p>" << refused;
    // Inside the installation a missing file is reported as such.
    QTest::newRow("inside, missing") << "<p><data type='file'>%1/logs/no.such</data></p>" << "File to send not found";
}

void TestUpdaterService::refusedPathAnsweredApart()
{
    QFETCH(QString, params);
    QFETCH(QString, error);
    QTemporaryDir outside;
    QFile there(outside.filePath("there.txt"));
    // The file has to exist, or the row "outside, there" would test the same as "outside,
    // missing".
    QVERIFY(there.open(QIODevice::WriteOnly));
    there.close();
    const QString named = QString(params)
                              .replace("%1", m_site->fixture.root())
                              .replace("%2", outside.path())
                              .replace("%3", ApplicationPaths::getInstance()->settingsFile());
    const QString id = addRow("getFiles", "server", named);
    QVERIFY(startUpdater());
    QVERIFY2(waitFor([&] { return row(id).startsWith("4|"); }), qPrintable(row(id) + "\n" + debugLog().right(3000)));
    QCOMPARE(row(id), QString("4|<report><param name='updater_version'>3.3.3.0</param><param name='haveError'>true"
                              "</param><param name='error'>%1</param><param name='fileNames'></param></report>")
                          .arg(error));
    // Comparing with the whole list also demands that there is just this one event.
    QCOMPARE(events(2504), QStringList(QString("<xml><param id='error'>%1</param></xml>").arg(error)));
    // A refused or missing file must cause no upload at all.
    for (const auto& r : m_site->http.requests())
        QVERIFY2(r.method != "PUT", r.target.constData());
    QCOMPARE(stopUpdater(), 0);
}

void TestUpdaterService::prepareThenSendAndMail()
{
    m_site->fixture.write("logs/a.log", UpdaterFixture::bytes(30000, 4));
    m_site->http.setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::withStatus(201); });
    const QString dir = m_site->fixture.path("logs");
    const QString step1 = addRow("sendFilesStep1", "server",
                                 QString("<p><data type='dir'>%1</data><data type='archive' split_size='10000'>false"
                                         "</data><data type='message'>see</data></p>").arg(dir));
    QVERIFY(startUpdater());
    QVERIFY(waitFor([&] { return row(step1).startsWith("3|"); }));
    const QString report = row(step1);
    QVERIFY2(report.contains("<param name='message'>see</param>") && report.contains(".zip.001</file>"),
             qPrintable(report));
    QVERIFY(events(3509).first().contains("a.log"));
    // This step names no file, so what goes out is what step 1 prepared.
    const QString step2 = addRow("sendFilesStep2", "server", "<p/>");
    QVERIFY(waitFor([&] { return row(step2).startsWith("3|"); }));
    QVERIFY(row(step2).contains(".zip.001</file>") && !row(step2).contains("sended='false'"));
    // The parts are gone with the upload.
    QVERIFY(!QFileInfo::exists(m_site->fixture.path("temp")));

    // A step 2 naming the part that step 1 left sends it twice, and both
    // copies count as sent.
    const QString again = addRow("sendFilesStep1", "server",
                                 QString("<p><data type='dir'>%1</data><data type='archive' split_size='1000000'>"
                                         "false</data></p>").arg(dir));
    QVERIFY(waitFor([&] { return row(again).startsWith("3|"); }));
    // Takes the full path of the part out of the report, from the > before it to the closing tag.
    const QString part = QRegularExpression(">([^<]*\\.zip\\.001)</file>").match(row(again)).captured(1);
    QVERIFY2(!part.isEmpty(), qPrintable(row(again)));
    // The PUT of the earlier step 2 must not be counted below.
    m_site->http.clearRequests();
    const QString named = addRow("sendFilesStep2", "server", QString("<p><data type='file'>%1</data></p>").arg(part));
    QVERIFY(waitFor([&] { return row(named).startsWith("3|"); }));
    const QString sentLine = QString("sended='true'>%1</file>").arg(part);
    QCOMPARE(row(named).count(sentLine), 2);
    int puts = 0;
    // The comparison adds 1 for a match and 0 otherwise. The name is percent-encoded first because
    // the target holds it as it was sent.
    for (const auto& r : m_site->http.requests())
        puts += r.method == "PUT" && r.target.endsWith(QUrl::toPercentEncoding(QFileInfo(part).fileName()));
    QCOMPARE(puts, 2);

    // The updater from above is still running, so the mail goes out only if it picks up the saved
    // settings without a restart.
    LocalSmtpServer smtp;
    QVERIFY(smtp.listen());
    for (const auto& [key, value] : std::initializer_list<std::pair<QString, QVariant>>{
             {Settings::keyPath<Setting::updater>(Setting::updater::uploadMethod), "EMAIL"},
             {Settings::keyPath<Setting::email>(Setting::email::server), "127.0.0.1"},
             {Settings::keyPath<Setting::email>(Setting::email::port), smtp.port()},
             {Settings::keyPath<Setting::email>(Setting::email::sender), "kiosk@example.org"},
             {Settings::keyPath<Setting::email>(Setting::email::password), "pw"},
             {Settings::keyPath<Setting::email>(Setting::email::contactEmail), "ops@example.org"}})
        m_site->fixture.setSetting(key, value);
    Settings::instance()->save();
    const QString mail = addRow("getFiles", "server",
                                QString("<p><data type='dir'>%1</data><data type='message'>hello</data></p>").arg(dir));
    // Waits for any end status, so that a failed mail is reported at once with its row and not
    // after 90 seconds.
    QVERIFY(waitFor([&] { return !row(mail).startsWith("1|") && !row(mail).startsWith("2|"); }, 90000));
    QVERIFY2(row(mail).startsWith("3|"), qPrintable(row(mail)));
    const QByteArray message = smtp.message();
    // No ids are set in this test, which leaves nothing between the spaces after dealer, point and
    // user.
    QVERIFY(message.contains("Logs from dealer  point  user "));
    // The body is the first base64 part: the message, an empty line, the information text.
    const int start = message.indexOf("base64\r\n\r\n") + 10;
    // The 10 added above steps over the marker itself: six characters of "base64" and two line
    // ends of two bytes each. The part then runs to the next empty line, and fromBase64 skips the
    // line breaks within it.
    const QByteArray body = QByteArray::fromBase64(message.mid(start, message.indexOf("\r\n\r\n", start) - start));
    QVERIFY2(body.startsWith("hello\n\nbillPerson="), body.constData());
    QVERIFY(body.endsWith("tarvikUpdater=3.3.3.0\n"));
    QVERIFY(QRegularExpression("filename=\"?files_\\d{6}_\\d{4}\\.zip").match(QString::fromLatin1(message)).hasMatch());
    QCOMPARE(stopUpdater(), 0);
}

void TestUpdaterService::uploadToTheFtpServer()
{
    // The settings below point the upload at /up, so the folder is created under the server's root
    // first.
    QDir().mkpath(m_site->ftpRoot.filePath("up"));
    m_site->fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateServer), m_site->ftp.url("/up"));
    m_site->fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::uploadLogin), "user");
    m_site->fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::uploadPassword), "secret");
    Settings::instance()->save();
    const QString b = m_site->fixture.write("logs/b.log", "second");
    const QString send = addRow("sendFilesStep2", "server", QString("<p><data type='file'>%1</data></p>").arg(b));
    QVERIFY(startUpdater());
    QVERIFY(waitFor([&] { return row(send).startsWith("3|") || row(send).startsWith("4|"); }));
    QVERIFY2(row(send).startsWith("3|"), qPrintable(row(send)));
    // The name is the id prefix, an underscore and the file name. Without ids the prefix is empty,
    // which leaves _b.log.
    QFile stored(m_site->ftpRoot.filePath("up/_b.log"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("second"));
    QCOMPARE(stopUpdater(), 0);
}

void TestUpdaterService::reportEscapesValues()
{
    // The report opens with the version of the running application, here the test itself, so it
    // has to be set first.
    QCoreApplication::setApplicationVersion("3.3.3.0");
    // The second pair shows that an empty value still gets its element.
    QCOMPARE(UpdaterThread::report({{"info", "a<b>&c"}, {"n", ""}}),
             QString("<report><param name='updater_version'>3.3.3.0</param><param name='info'>a&lt;b&gt;&amp;c"
                     "</param><param name='n'></param></report>"));
}

void TestUpdaterService::debugLogLinesAndSizeRule()
{
    const QString log = DebugLog::path();
    QCOMPARE(log, m_site->fixture.path("logs/updater/updater_debug.log"));
    const QMessageLogContext context;
    // The handler is called directly, so the lines are written by this process and no updater has
    // to run.
    updaterMessageHandler(QtDebugMsg, context, QString::fromUtf8("first \"строка\""));
    updaterMessageHandler(QtWarningMsg, context, "a warning");
    updaterMessageHandler(QtCriticalMsg, context, "a critical");
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    // The pattern is anchored at both ends without MultilineOption, so the debug line must be the
    // whole file; a line from the warning or the critical message would fail it. The six bytes are
    // the Cyrillic word in Windows-1251, one per letter, and fromLatin1 keeps each byte as the
    // character of the same number.
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}     first \"\\xF1\\xF2\\xF0\\xEE"
                                "\\xEA\\xE0\"\\n$")
                 .match(QString::fromLatin1(text))
                 .hasMatch(),
             text.constData());

    // Exactly the limit is still appended to; one byte more starts afresh.
    QCOMPARE(QProcess::execute("truncate", {"-s", QString::number(DebugLog::SizeLimit), log}), 0);
    DebugLog::write("appended");
    // A size above the limit proves that "appended" was added to the full file and did not replace
    // it.
    QVERIFY(QFileInfo(log).size() > DebugLog::SizeLimit);
    DebugLog::write("fresh");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString fresh = QString::fromLatin1(file.readAll());
    // The 23 characters are the time stamp: 10 for the date, a space and 12 for the time with
    // milliseconds. Nothing may stand before it, so the old content is gone.
    QVERIFY2(QRegularExpression("^[-0-9 :.]{23}     fresh\\n$").match(fresh).hasMatch(), qPrintable(fresh));
}

void TestUpdaterService::stopOfAKilledUpdaterRemovesItsLock()
{
    QByteArray output;
    QCOMPARE(verb("-s", &output), 1);
    QCOMPARE(output, QByteArray("The service Tarvik Updater Daemon is not installed: register it with -i first\n"));
    QCOMPARE(verb("-i"), 0);
    // This starts the updater in the background, where m_updater does not know it. Its id
    // therefore comes from the service controller, and cleanup() looks for it there too if the
    // test fails early.
    QCOMPARE(verb("-s"), 0);
    QtServiceController service(QStringLiteral("Tarvik Updater Daemon"));
    const qint64 pid = service.processId();
    QVERIFY(pid > 0);
    QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
    QVERIFY(waitFor([&] { return !service.isRunning(); }));
    const QString lock = m_site->fixture.path("run/tarvik-updater-daemon.lock");
    // SIGKILL left the updater no chance to remove its lock. The file must be there, or the stop
    // below would have nothing to clear.
    QVERIFY(QFile::exists(lock));

    // The stop counts as done although no process was running, because it removed the lock; the
    // second -t below finds neither and gives 1.
    QCOMPARE(verb("-t", &output), 0);
    QCOMPARE(QString::fromLocal8Bit(output),
             QString("The service Tarvik Updater Daemon is not running; its lock %1 removed\n").arg(lock));
    QVERIFY(!QFile::exists(lock));
    QCOMPARE(verb("-v", &output), 0);
    QVERIFY2(output.contains("installed and not running"), output.constData());
    // Nothing left to stop, and not a word of it.
    QCOMPARE(verb("-t", &output), 1);
    // verb() replaced the earlier text, so this emptiness belongs to the last call.
    QCOMPARE(output, QByteArray());
}

// The tests run one after another in the order their slots are declared, in a single process with
// a QCoreApplication.
QTEST_GUILESS_MAIN(TestUpdaterService)
#include "tst_updaterservice.moc"

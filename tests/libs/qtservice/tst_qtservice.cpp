/*
 * Tests the service library from outside. A probe program from this test's own folder runs as a
 * child process and writes a line to a record file for what happens to it, and the cases compare
 * that file with the sequence they expect. The child takes the record's path and its special modes
 * from environment variables, so a case has to set them before it starts the probe. The unit cases
 * register the service, read the unit file back with readUnit() and compare or replay what it
 * says. init() gives each case a new temporary root, and cleanup() stops a service left running
 * before that root goes.
 */
#include <common/applicationpaths.h>
#include <qtservice/qtservice.h>
#include <qtservice/servicefiles.h>
#include <support/tempapproot.h>

#include <QtTest>

#include <signal.h>

namespace {
// The probe has to register under this very name, or the controllers made here would look at
// another service. Its file names use a form in lower case with hyphens: the cases expect
// tarvik-probe-daemon.service.
const QString ServiceName = QStringLiteral("Tarvik Probe Daemon");
}

// Runs a real service program as a separate process and drives it by its
// command-line verbs, by the controller and by the service manager's signals.
class TestQtService : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void foregroundServiceStopsCleanlyOnSignal_data();
    void foregroundServiceStopsCleanlyOnSignal();
    void verbsStartPauseResumeAndStop();
    void controllerDrivesTheService();
    void secondInstanceIsRefused();
    void failedStartEndsWithItsExitCode();
    void pauseNeedsCanBeSuspended();
    void lockOfAKilledServiceIsStale();
    void killedServicesPidGoneToAnotherProcess();
    void unitRecordsTheInstallationInForce_data();
    void unitRecordsTheInstallationInForce();
    void serviceStartedAsItsUnitSaysRunsOnTheRegisteredRoot();

private:
    // What readUnit() finds in the unit file. All three fields stay empty when the file cannot be
    // opened, so a case that uses execStart.first() checks for emptiness before.
    struct Unit
    {
        QString text;
        // The program comes first, its arguments after it.
        QStringList execStart;
        // One NAME=value assignment per entry, gathered over all Environment lines in file order.
        QStringList environment;
    };
    static Unit readUnit();
    void useInstallation(const QString& root, const QString& plugins);
    QString program() const { return QCoreApplication::applicationDirPath() + "/tst_qtservice_probe"; }
    QStringList records() const;
    bool waitForRecords(int count) const;
    int runVerb(const QStringList& args, QByteArray* out = nullptr);
    void startForeground(QProcess& p);

    QScopedPointer<TempAppRoot> m_root;
    // Lies below m_root, so it is set anew with each root and its lines vanish with that root.
    QString m_record;
};

// Qt Test calls this before each test function and again for each data row. The variables must be
// cleared here because qputenv() in one case lasts for the whole test process, and each child
// started later would inherit it.
void TestQtService::init()
{
    m_root.reset(new TempAppRoot);
    m_record = m_root->filePath("record.txt");
    qputenv("PROBE_RECORD", m_record.toUtf8());
    qunsetenv("PROBE_FAIL");
    qunsetenv("PROBE_NOSUSPEND");
    qunsetenv("PROBE_PATHS");
    qunsetenv("TARVIK_PLUGINS");
}

// Runs after a failed case too, so a service started in the background does not outlive the case
// that started it.
void TestQtService::cleanup()
{
    QtServiceController c(ServiceName);
    if (c.isRunning())
        c.stop();
    // The root goes last: a service that is still stopping writes its record below it.
    m_root.reset();
}

// A file that cannot be opened counts as no records, which is the normal state before the first
// start. Skipping empty parts drops the piece after the last newline: "start\nstop\n" gives two
// entries, not three.
QStringList TestQtService::records() const
{
    QFile f(m_record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Polls every 20 ms for at most 10 seconds. More lines than asked for also satisfy it, so the
// cases compare the whole list afterwards to catch surplus ones.
bool TestQtService::waitForRecords(int count) const
{
    QDeadlineTimer deadline(10000);
    while (records().size() < count && !deadline.hasExpired())
        QTest::qWait(20);
    // Read once more after the loop, so a line that arrives right at the deadline still counts.
    return records().size() >= count;
}

// Gives the probe's exit code, or -1 if it did not start, did not end within 40 seconds or
// crashed. As the cases expect 0 or a positive code, -1 cannot pass for an expected result.
int TestQtService::runVerb(const QStringList& args, QByteArray* out)
{
    QProcess p;
    p.start(program(), args);
    if (!p.waitForFinished(40000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Returns with the service up and its "start" line written. The checks in here leave only this
// helper when they fail, not the case that called it. The caller owns the process and must end it.
void TestQtService::startForeground(QProcess& p)
{
    // Counted first because a case may start the probe more than once. With one "start" left by a
    // killed service, the next call waits for two lines and looks at index 1.
    const int before = records().size();
    p.start(program(), {"-e"});
    QVERIFY(p.waitForStarted());
    QVERIFY(waitForRecords(before + 1));
    QCOMPARE(records().value(before), QString("start"));
    // The lock is taken before start() runs.
    QVERIFY(QtServiceController(ServiceName).isRunning());
}

// SIGTERM is the signal the unit file names as KillSignal; SIGINT is what Ctrl+C sends in a
// terminal.
void TestQtService::foregroundServiceStopsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestQtService::foregroundServiceStopsCleanlyOnSignal()
{
    QFETCH(int, signalNumber);
    QProcess p;
    startForeground(p);
    ::kill(pid_t(p.processId()), signalNumber);
    QVERIFY(p.waitForFinished(10000));
    // A signal nobody handles ends a process as CrashExit, so this tells a handled signal from one
    // that merely killed the probe.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(records(), QStringList({"start", "stop"}));
    QVERIFY(!QtServiceController(ServiceName).isRunning());
}

// One long life of an installed service, where each step relies on the one before. The record at
// the end shows which verbs reached the service: the repeated "-s" and the refused command leave
// no line in it.
void TestQtService::verbsStartPauseResumeAndStop()
{
    QCOMPARE(runVerb({"-s"}), 1);   // not installed yet
    QCOMPARE(runVerb({"-i"}), 0);
    QtServiceController c(ServiceName);
    QVERIFY(c.isInstalled());
    QCOMPARE(c.serviceDescription(), QString("Probe service"));
    // Compared in canonical form, as either path may lead through a symbolic link.
    QCOMPARE(QFileInfo(c.serviceFilePath()).canonicalFilePath(), QFileInfo(program()).canonicalFilePath());
    QVERIFY(QFile::exists(QtServiceController::servicesFolder() + "tarvik-probe-daemon.service"));

    // The service runs on in the background after the starting process has ended, so runVerb() can
    // return and the controller still finds it running.
    QCOMPARE(runVerb({"-s"}), 0);
    QVERIFY(c.isRunning());
    QCOMPARE(runVerb({"-s"}), 0);   // already running: nothing more starts
    QCOMPARE(runVerb({"-p"}), 0);
    // A repeated pause succeeds and is passed on again, hence the two "pause" lines in the record.
    QCOMPARE(runVerb({"-p"}), 0);
    QCOMPARE(runVerb({"-r"}), 0);
    QCOMPARE(runVerb({"-c", "130"}), 0);
    // "x" is no number: the verb fails and the service gets no command.
    QCOMPARE(runVerb({"-c", "x"}), 1);
    QByteArray version;
    QCOMPARE(runVerb({"-v"}, &version), 0);
    QVERIFY2(version.contains("installed and running"), version.constData());
    QCOMPARE(runVerb({"-t"}), 0);
    QVERIFY(!c.isRunning());
    QCOMPARE(records(), QStringList({"start", "pause", "pause", "resume", "command 130", "stop"}));
    QCOMPARE(runVerb({"-t"}), 1);   // nothing left to stop
    QCOMPARE(runVerb({"-p"}), 1);
    QCOMPARE(runVerb({"-u"}), 0);
    QVERIFY(!c.isInstalled());
    QCOMPARE(runVerb({"-bogus"}), 1);
}

void TestQtService::controllerDrivesTheService()
{
    QVERIFY(QtServiceController::install(program()));
    QtServiceController c(ServiceName);
    QVERIFY(c.start());
    QVERIFY(c.processId() > 0);
    QVERIFY(c.pause());
    QVERIFY(c.resume());
    QVERIFY(c.sendCommand(7));
    // The service manager's signals do the same as the verbs.
    ::kill(pid_t(c.processId()), SIGUSR1);
    // start, pause, resume and "command 7" make four lines, so the signal's own pause is the
    // fifth. kill() returns before the service has acted; without this wait the second signal
    // could overtake the first.
    QVERIFY(waitForRecords(5));
    ::kill(pid_t(c.processId()), SIGUSR2);
    QVERIFY(waitForRecords(6));
    QVERIFY(c.stop());
    QVERIFY(!c.isRunning());
    QCOMPARE(records(), QStringList({"start", "pause", "resume", "command 7", "pause", "resume", "stop"}));
}

// The refused process ends with 1 and adds no second "start", so it gives up before start() runs.
// That the first one still stops with code 0 shows it was not disturbed.
void TestQtService::secondInstanceIsRefused()
{
    QProcess first;
    startForeground(first);
    QCOMPARE(runVerb({"-e"}), 1);
    QCOMPARE(records(), QStringList({"start"}));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
}

void TestQtService::failedStartEndsWithItsExitCode()
{
    qputenv("PROBE_FAIL", "3");
    // Without a verb the code from PROBE_FAIL comes back as the exit code. The "start" line is
    // there all the same, so it does not by itself mean that the start succeeded.
    QCOMPARE(runVerb({}), 3);
    QCOMPARE(records(), QStringList({"start"}));
    QVERIFY(!QtServiceController(ServiceName).isRunning());
    // Started in the background, a failed start is reported as failed.
    QCOMPARE(runVerb({"-i"}), 0);
    // This is the verb's own failure code: the 3 from the probe is not passed on.
    QCOMPARE(runVerb({"-s"}), 1);
}

void TestQtService::pauseNeedsCanBeSuspended()
{
    // Set before the start, since a child gets its copy of the environment when it is started.
    qputenv("PROBE_NOSUSPEND", "1");
    QProcess p;
    startForeground(p);
    QtServiceController c(ServiceName);
    QVERIFY(!c.pause());
    QVERIFY(!c.resume());
    QVERIFY(c.sendCommand(1));
    QVERIFY(c.stop());
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(records(), QStringList({"start", "command 1", "stop"}));
}

// Each round adds three lines: a "start" without "stop" from the killed service, then "start" and
// "stop" from its successor. Two rounds give the six lines compared at the end.
void TestQtService::lockOfAKilledServiceIsStale()
{
    // The lock as the kill left it, and empty, as a kill between the file's
    // making and its owner's name in it leaves it.
    for (const bool emptied : {false, true}) {
        QProcess p;
        startForeground(p);
        // SIGKILL cannot be handled, so there is no "stop" line and the lock file stays behind.
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        if (emptied) {
            QFile lock(ServiceFiles::lockFile(ServiceName));
            // Opening with Truncate is what empties the file; the QFile closes at the end of this
            // block, before the controller looks.
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        QtServiceController c(ServiceName);
        QVERIFY(!c.isRunning());
        QVERIFY(!c.stop());
        QProcess again;
        startForeground(again);
        again.terminate();
        QVERIFY(again.waitForFinished(10000));
    }
    QCOMPARE(records(), QStringList({"start", "start", "stop", "start", "start", "stop"}));
}

// A busy machine soon gives a killed service's pid to another process: the
// service is not running for its controller, and a stop leaves that process
// alone.
void TestQtService::killedServicesPidGoneToAnotherProcess()
{
    QProcess p;
    startForeground(p);
    p.kill();
    QVERIFY(p.waitForFinished(10000));
    QProcess stranger;
    stranger.start("sleep", {"600"});
    QVERIFY(stranger.waitForStarted(10000));
    QFile lock(ServiceFiles::lockFile(ServiceName));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = lock.readAll().split('\n');
    lock.close();
    // The pid stands on the first line. The other lines stay as the killed service wrote them, so
    // the pid of a live process is all that differs.
    lines[0] = QByteArray::number(stranger.processId());
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(lines.join('\n'));
    lock.close();
    QtServiceController c(ServiceName);
    QVERIFY(!c.isRunning());
    // Zero stands for no process. A stale pid given out here would end up in calls such as
    // ::kill().
    QCOMPARE(c.processId(), qint64(0));
    QVERIFY(!c.stop());
    QCOMPARE(stranger.state(), QProcess::Running);
    stranger.kill();
    QVERIFY(stranger.waitForFinished(10000));
    // The next start takes the lock over.
    QProcess again;
    startForeground(again);
    again.terminate();
    QVERIFY(again.waitForFinished(10000));
}

// The unit file's words as the service manager reads them: double quotes
// group, backslash escapes, "%%" is a percent sign.
TestQtService::Unit TestQtService::readUnit()
{
    Unit unit;
    QFile f(QtServiceController::servicesFolder() + QtServiceController::serviceKey(ServiceName) + ".service");
    if (!f.open(QIODevice::ReadOnly))
        return unit;
    unit.text = QString::fromUtf8(f.readAll());
    // Splits one line into words. Take "TARVIK_PLUGINS=/t/plug-ins 100%%/" in double quotes: the
    // quotes keep the blank inside the word, the doubled percent sign becomes one, and the result
    // is a single word ending in "100%/".
    auto words = [](const QString& line) {
        QStringList result;
        QString word;
        bool quoted = false, inWord = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // The character after a backslash is taken as it stands, even a quote or a blank. A
            // backslash at the very end of the line has nothing to escape and is kept by the last
            // branch.
            if (c == '\\' && i + 1 < line.size()) {
                word += line.at(++i);
                inWord = true;
            } else if (c == '%' && line.mid(i, 2) == "%%") {
                word += c;
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
                // Marks a word as begun even if nothing follows inside the quotes, so a pair of
                // empty quotes yields an empty word.
                inWord = true;
            } else if (c.isSpace() && !quoted) {
                // A run of several blanks ends one word and adds no empty ones.
                if (inWord)
                    result << word;
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        // The last word has no blank after it to end it.
        if (inWord)
            result << word;
        return result;
    };
    for (const QString& line : unit.text.split('\n')) {
        // The lengths 10 and 12 are those of "ExecStart=" and "Environment=" with their equals
        // signs. A second ExecStart line would replace the first, while Environment lines add up.
        if (line.startsWith("ExecStart="))
            unit.execStart = words(line.mid(10));
        else if (line.startsWith("Environment="))
            unit.environment += words(line.mid(12));
    }
    return unit;
}

// Points this process (and what it starts) at a root and a plug-in folder
// below the temporary one; an empty name leaves the variable unset.
void TestQtService::useInstallation(const QString& root, const QString& plugins)
{
    const QString base = m_root->path();
    if (!root.isEmpty()) {
        QVERIFY(QDir().mkpath(base + root));
        qputenv("TARVIK_ROOT", (base + root).toUtf8());
    }
    if (!plugins.isEmpty()) {
        QVERIFY(QDir().mkpath(base + plugins));
        qputenv("TARVIK_PLUGINS", (base + plugins).toUtf8());
    }
    // Comes last, when both variables are set, so that the paths made here can follow them.
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
}

// The last row needs quoting for its blanks and doubling for its percent sign; readUnit() undoes
// both before the comparison.
void TestQtService::unitRecordsTheInstallationInForce_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("plugins");
    QTest::newRow("neither") << QString() << QString();
    QTest::newRow("root") << "kiosk" << QString();
    QTest::newRow("plug-ins") << QString() << "plugins";
    QTest::newRow("both, with blanks and a percent") << "my kiosk" << "plug-ins 100%";
}

void TestQtService::unitRecordsTheInstallationInForce()
{
    QFETCH(QString, root);
    QFETCH(QString, plugins);
    useInstallation(root, plugins);
    // Registered from the program's own folder: nothing to record. The
    // registration itself still goes under the temporary root.
    if (root.isEmpty())
        qunsetenv("TARVIK_ROOT");
    QVERIFY(QtServiceController::registerService(ServiceName, "Probe service", QtServiceController::AutoStartup,
                                                 program()));
    // Root before plug-ins, each with a slash at its end, as the lists are compared in order.
    // "kiosk" alone gives one entry, TARVIK_ROOT= with the temporary path and "kiosk/".
    QStringList expected;
    if (!root.isEmpty())
        expected << "TARVIK_ROOT=" + m_root->path() + root + '/';
    if (!plugins.isEmpty())
        expected << "TARVIK_PLUGINS=" + m_root->path() + plugins + '/';

    const Unit unit = readUnit();
    QCOMPARE(unit.environment, expected);
    QCOMPARE(unit.execStart, QStringList({program(), "-e"}));
    // The settings file beside the unit must hold the same assignments as the unit itself,
    // unquoted.
    QCOMPARE(QSettings(QtServiceController::servicesFolder() + QtServiceController::serviceKey(ServiceName) + ".ini",
                       QSettings::IniFormat)
                 .value("environment")
                 .toStringList(),
             expected);
    // The full text is compared only where no Environment line is due; the other rows rely on the
    // parsed words above.
    if (expected.isEmpty()) {
        QCOMPARE(unit.text, QString("[Unit]\nDescription=Tarvik Probe Daemon (Probe service)\n\n[Service]\n"
                                    "Type=simple\nExecStart=%1 -e\nKillSignal=SIGTERM\nRestart=no\n\n"
                                    "[Install]\nWantedBy=multi-user.target\n")
                                .arg(program()));
    }
    QProcess verify;
    verify.start("systemd-analyze", {"verify", QtServiceController::servicesFolder() + "tarvik-probe-daemon.service"});
    // Also fails when the tool cannot be started, so this case needs systemd-analyze on the
    // machine.
    QVERIFY2(verify.waitForFinished(60000), "systemd-analyze did not answer");
    QVERIFY2(verify.exitStatus() == QProcess::NormalExit && verify.exitCode() == 0,
             (verify.readAllStandardOutput() + verify.readAllStandardError()).constData());
}

// Follows an installation from registration to two separate starts, one from the unit's words and
// one by the controller, and expects the same two folders each time.
void TestQtService::serviceStartedAsItsUnitSaysRunsOnTheRegisteredRoot()
{
    useInstallation("kiosk root", "kiosk plug-ins");
    // With PROBE_PATHS set, the probe adds these two lines after "start", so each start makes
    // three lines.
    const QStringList paths{"root " + m_root->path() + "kiosk root/", "plugins " + m_root->path() + "kiosk plug-ins/"};
    qputenv("PROBE_PATHS", "1");
    QCOMPARE(runVerb({"-i"}), 0);
    const Unit unit = readUnit();
    QVERIFY(!unit.execStart.isEmpty());

    // As the service manager does: the unit's environment only, from
    // another working folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only these two are taken out, so that their values can come from the unit alone. The rest
    // stays because the probe still needs PROBE_RECORD and PROBE_PATHS.
    environment.remove("TARVIK_ROOT");
    environment.remove("TARVIK_PLUGINS");
    // The value is everything after the first equals sign, so one that contains another stays
    // whole.
    for (const QString& assignment : unit.environment)
        environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
    QTemporaryDir elsewhere;
    QProcess service;
    service.setProcessEnvironment(environment);
    // A relative path in the unit would lead nowhere from this folder.
    service.setWorkingDirectory(elsewhere.path());
    service.start(unit.execStart.first(), unit.execStart.mid(1));
    QVERIFY(service.waitForStarted());
    QVERIFY(waitForRecords(3));
    QCOMPARE(records(), QStringList({"start"}) + paths);
    QtServiceController c(ServiceName);
    QVERIFY(c.isRunning());
    QVERIFY(c.stop());
    QVERIFY(service.waitForFinished(10000));

    // Started by the controller (procwarden's way) from a caller whose own
    // variables are gone: the same installation again.
    qunsetenv("TARVIK_ROOT");
    qunsetenv("TARVIK_PLUGINS");
    QVERIFY(c.start());
    // Three lines from the first start, its "stop" and three from this start make seven; mid(4)
    // below skips the first four.
    QVERIFY(waitForRecords(7));
    QCOMPARE(records().mid(4), QStringList({"start"}) + paths);
    QVERIFY(c.stop());
}

QTEST_GUILESS_MAIN(TestQtService)
#include "tst_qtservice.moc"

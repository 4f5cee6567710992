#include <qtservice/qtservice.h>
#include <support/tempapproot.h>

#include <QtTest>

#include <signal.h>

namespace {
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

private:
    QString program() const { return QCoreApplication::applicationDirPath() + "/tst_qtservice_probe"; }
    QStringList records() const;
    bool waitForRecords(int count) const;
    int runVerb(const QStringList& args, QByteArray* out = nullptr);
    void startForeground(QProcess& p);

    QScopedPointer<TempAppRoot> m_root;
    QString m_record;
};

void TestQtService::init()
{
    m_root.reset(new TempAppRoot);
    m_record = m_root->filePath("record.txt");
    qputenv("PROBE_RECORD", m_record.toUtf8());
    qunsetenv("PROBE_FAIL");
    qunsetenv("PROBE_NOSUSPEND");
}

void TestQtService::cleanup()
{
    QtServiceController c(ServiceName);
    if (c.isRunning())
        c.stop();
    m_root.reset();
}

QStringList TestQtService::records() const
{
    QFile f(m_record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool TestQtService::waitForRecords(int count) const
{
    QDeadlineTimer deadline(10000);
    while (records().size() < count && !deadline.hasExpired())
        QTest::qWait(20);
    return records().size() >= count;
}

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

void TestQtService::startForeground(QProcess& p)
{
    const int before = records().size();
    p.start(program(), {"-e"});
    QVERIFY(p.waitForStarted());
    QVERIFY(waitForRecords(before + 1));
    QCOMPARE(records().value(before), QString("start"));
    // The lock is taken before start() runs.
    QVERIFY(QtServiceController(ServiceName).isRunning());
}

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
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(records(), QStringList({"start", "stop"}));
    QVERIFY(!QtServiceController(ServiceName).isRunning());
}

void TestQtService::verbsStartPauseResumeAndStop()
{
    QCOMPARE(runVerb({"-s"}), 1);   // not installed yet
    QCOMPARE(runVerb({"-i"}), 0);
    QtServiceController c(ServiceName);
    QVERIFY(c.isInstalled());
    QCOMPARE(c.serviceDescription(), QString("Probe service"));
    QCOMPARE(QFileInfo(c.serviceFilePath()).canonicalFilePath(), QFileInfo(program()).canonicalFilePath());
    QVERIFY(QFile::exists(QtServiceController::servicesFolder() + "tarvik-probe-daemon.service"));

    QCOMPARE(runVerb({"-s"}), 0);
    QVERIFY(c.isRunning());
    QCOMPARE(runVerb({"-s"}), 0);   // already running: nothing more starts
    QCOMPARE(runVerb({"-p"}), 0);
    QCOMPARE(runVerb({"-p"}), 0);
    QCOMPARE(runVerb({"-r"}), 0);
    QCOMPARE(runVerb({"-c", "130"}), 0);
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
    QVERIFY(waitForRecords(5));
    ::kill(pid_t(c.processId()), SIGUSR2);
    QVERIFY(waitForRecords(6));
    QVERIFY(c.stop());
    QVERIFY(!c.isRunning());
    QCOMPARE(records(), QStringList({"start", "pause", "resume", "command 7", "pause", "resume", "stop"}));
}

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
    QCOMPARE(runVerb({}), 3);
    QCOMPARE(records(), QStringList({"start"}));
    QVERIFY(!QtServiceController(ServiceName).isRunning());
    // Started in the background, a failed start is reported as failed.
    QCOMPARE(runVerb({"-i"}), 0);
    QCOMPARE(runVerb({"-s"}), 1);
}

void TestQtService::pauseNeedsCanBeSuspended()
{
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

void TestQtService::lockOfAKilledServiceIsStale()
{
    QProcess p;
    startForeground(p);
    p.kill();
    QVERIFY(p.waitForFinished(10000));
    QtServiceController c(ServiceName);
    QVERIFY(!c.isRunning());
    QVERIFY(!c.stop());
    QProcess again;
    startForeground(again);
    again.terminate();
    QVERIFY(again.waitForFinished(10000));
    QCOMPARE(records(), QStringList({"start", "start", "stop"}));
}

QTEST_GUILESS_MAIN(TestQtService)
#include "tst_qtservice.moc"

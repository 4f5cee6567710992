// The program controller on real processes and services of a temporary
// installation: stand-in programs and services under the package names, the
// process manager absent, silent, or finishing a command while the program
// still runs; system tools replaced by recording stand-ins.
#include "engineharness.h"
#include "updaterfixture.h"

#include <applyrecord.h>
#include <dbmanager.h>
#include <fileinfoparser.h>
#include <proccesscommand.h>
#include <programcontroller.h>

#include <common/applicationpaths.h>
#include <common/command.h>
#include <common/settings.h>
#include <platform/procwarden.h>
#include <qtservice/qtservice.h>
#include <support/signalwaiter.h>
#include <support/systemtoolstandins.h>
#include <support/testdatabases.h>

#include <QtTest>

#include <memory>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

const char* const kHead = "Tarvik Updater Daemon";   // the stand-in head: the service of a file named Updater
// What a condition is waited for at most: a busy machine takes long to
// start or end a process.
const int LongWaitMs = 60000;

// Services are entered by service name, programs by full path or by a bare exe name. The id
// matters to the queue: entries with the same id replace each other when their actions differ.
ProgramFiles program(int id, const QString& name, int priority, bool service = false, const QString& param = QString())
{
    ProgramFiles p;
    p.id = id;
    p.name = name;
    p.priority = priority;
    p.isService = service;
    p.param = param;
    return p;
}

// The updater of the stop-phase kills: the run's record, then the stop phase
// of the kiosk (one program command) and of the gate (the stop-all), as many
// of them as asked; it says "queued" and waits for its kill.
int stopPhaseChild(const QString& root, const QString& kioskPath, int rows)
{
    ApplicationPaths::Create(root);
    DBManager db(ApplicationPaths::getInstance()->dbPath());
    if (!db.connectDatabases())
        return 2;
    const ProgramFiles kiosk = program(1, kioskPath, 1);
    const ProgramFiles gate = program(2, "Tarvik Gate Daemon", 2, true);
    ApplyRecord record;
    record.phase = ApplyRecord::Phase::Stop;
    // The mark is read before anything is queued, so the rows this run adds all lie behind it.
    record.commandMark = db.lastCommandRow();
    record.programs << qMakePair(kiosk, ProgramFiles::Start);
    // The record goes to disk before the first row. Wherever the kill falls after that, the next
    // start finds a record, even when no row was queued.
    if (!record.write(FileInfoParser::updateFolder()))
        return 3;
    ProgramController controller(&db);
    if (rows > 0)
        controller.addProgramQueue(&kiosk, ProgramFiles::Stop);
    if (rows > 1)
        controller.addProgramQueue(&gate, ProgramFiles::Stop);
    if (rows > 0)
        controller.startCheckQueue(true);
    std::puts("queued");
    // Standard output is a pipe here and therefore buffered; without the flush the parent would
    // wait for a word that never leaves this process.
    std::fflush(stdout);
    // No event loop runs, so the controller's timers cannot fire and the queue stays as it was
    // written until the kill.
    for (;;)
        QThread::sleep(1);
}

} // namespace

// Each test gets its own temporary installation from init, and cleanup kills whatever still runs
// in it. Tests build a controller with controller(), queue entries, start a phase and then wait
// for its end with waitPhase(). What the controller signals is gathered in m_events, m_completed
// and m_reboots.
class TestProgramController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queueOrderAndProcwardenCommands();
    void directModeHeadEntries_data();
    void directModeHeadEntries();
    void refusesWhatTheUpdateMayNotTouch();
    void sameIdAnotherActionReplaces();
    void directStopThenStartByArgumentList();
    void silentProcwardenTimesOutToDirectHandling();
    void commandDoneWithProgramLeftRunning();
    void unstoppableProgramEndsTheStopPhase();
    void startTakeoverEndsInReboot();
    void headStartedByProcwardenIsNotStartedTwice();
    void realProcwardenRunsTheStopAll();
    void deadStopPhaseLeavesNoStop_data();
    void deadStopPhaseLeavesNoStop();
    void processLayerOperations();

private:
    // A stand-in under the installation, sleeping until killed.
    QString placeProgram(const QString& relative);
    qint64 startProgram(const QString& relative);
    QString registerService(const QString& file, const QString& service);
    void useHead(const QString& name, bool isService);
    std::unique_ptr<ProgramController> controller();
    // procwarden as a session's start script runs it, beside the stand-ins;
    // its path once its watch is made, else empty.
    QString startProcwarden(QProcess& procwarden);
    QString procwardenLog() const;
    bool waitPhase(int ms = 60000);
    QStringList events(int code) const;
    QString cell(const QString& id, const QString& column) const;
    QStringList commands() const;
    QString calls(const QString& name) const;
    // The command queue through the sqlite3 tool, which waits out the locks
    // of the controller and of procwarden.
    static QString queue(const QString& sql);

    // Filled once for the whole run; init copies its files into each new installation, so no test
    // sees the rows of another.
    QTemporaryDir m_template;
    std::unique_ptr<UpdaterFixture> m_fixture;
    std::unique_ptr<SystemToolStandIns> m_tools;
    std::unique_ptr<DBManager> m_db;
    // Event code and parameters in the order they were sent; events() picks out the names for one
    // code.
    QList<QPair<int, QStringList>> m_events;
    int m_completed = 0;
    int m_reboots = 0;
    // Shell loops that restart a program. The tests hand them over here, and cleanup kills and
    // deletes them even when a check has failed halfway.
    QList<QProcess*> m_loops;
};

void TestProgramController::initTestCase()
{
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestProgramController::init()
{
    m_fixture.reset(new UpdaterFixture);
    // Asked for only once the fixture exists, so that it names the new installation. File names
    // are appended to it directly, so the path has to end in a slash.
    const QString db = ApplicationPaths::getInstance()->dbPath();
    QDir().mkpath(db);
    for (const QString& name : {"info.dat", "command.dat", "static.dat"})
        QVERIFY(QFile::copy(m_template.filePath(name), db + name));
    m_db.reset(new DBManager(db));
    m_db->connectDatabases();
    m_tools.reset(new SystemToolStandIns(m_fixture->appRoot));
    m_tools->putFirstOnPath();
    // The session belongs to the user running the test. getpwuid returns null for a user without
    // an entry, as can happen in a container, and the name then falls back to root.
    const passwd* pw = ::getpwuid(::geteuid());
    m_tools->setSession(QString::fromLocal8Bit(pw ? pw->pw_name : "root"), ::getpid());
    // The head is only named here, not registered. Phases therefore run in direct mode unless a
    // test registers and starts a service under this name or starts procwarden itself.
    useHead(kHead, true);
    m_events.clear();
    m_completed = 0;
    m_reboots = 0;
}

void TestProgramController::cleanup()
{
    // The loops go first: one left alive would bring its program back after each kill, and the
    // search further down would not come to an end.
    for (QProcess* loop : qAsConst(m_loops)) {
        loop->kill();
        loop->waitForFinished(LongWaitMs);
        delete loop;
    }
    m_loops.clear();
    // Only what this installation runs: the platform layer looks below the root.
    ProcWarden warden;
    // procwarden leads the list because its watch restarts the kiosk and the services; killed
    // later, it could bring back names already dealt with.
    for (const QString& name : {"procwarden", "alpha", "beta", "tarvikinterface", "tarvikservice", "tarvikmonitoring",
                                "Updater", "tarviksplashscreen", "portprobe"}) {
        // findProcess gives one process at a time, so the search repeats until the name is gone.
        // The short wait lets a killed process disappear before the next look.
        for (qint64 pid = warden.findProcess(name); pid > 0; pid = warden.findProcess(name)) {
            ::kill(pid_t(pid), SIGKILL);
            QTest::qWait(20);
        }
    }
    // The databases are closed and the tools dropped before the fixture, since both work inside
    // the directory that belongs to it.
    m_db.reset();
    m_tools.reset();
    m_fixture.reset();
}

QString TestProgramController::placeProgram(const QString& relative)
{
    const QString path = m_fixture->path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite, so an earlier copy under this name has to go first.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(PWSTANDIN), path))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The sleep file is found by the bare file name, not the path. A test that wants another
    // duration must write it after this call, or the -1 written here replaces it.
    m_fixture->write("standin/" + QFileInfo(path).fileName() + ".sleep", "-1");
    return path;
}

// Returns the process id, or 0 if the start failed.
qint64 TestProgramController::startProgram(const QString& relative)
{
    const QString path = placeProgram(relative);
    qint64 pid = 0;
    QProcess::startDetached(path, {}, m_fixture->root(), &pid);
    const QString name = QFileInfo(path).fileName();
    // Until the new process has loaded its program it can still carry the name of its parent, and
    // a search by name would miss it. The id is returned even if this wait runs out.
    SignalWaiter::waitFor([&] { return ProcWarden::processName(pid) == name; }, 20000);
    return pid;
}

QString TestProgramController::registerService(const QString& file, const QString& service)
{
    const QString path = placeProgram(file);
    QtServiceController::registerService(service, "d", QtServiceController::AutoStartup, path);
    return path;
}

void TestProgramController::useHead(const QString& name, bool isService)
{
    m_fixture->setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headProgram), name);
    m_fixture->setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headIsService), isService ? 1 : 0);
    Settings::instance()->save();
}

// Shortens the pauses but leaves the timeouts alone; tests that need a timeout to expire set it
// themselves. start() is also left to the caller: tests that only look at the sorted queue do
// without it, those that wait for a phase call it first.
std::unique_ptr<ProgramController> TestProgramController::controller()
{
    std::unique_ptr<ProgramController> c(new ProgramController(m_db.get()));
    c->passPauseMs = 100;
    c->commandDonePauseMs = 100;
    c->stopSettleMs = 100;
    c->rebootPauseMs = 0;
    connect(c.get(), &ProgramController::sendEvent, this,
            [this](EventCodes code, QStringList params) { m_events << qMakePair(int(code), params); });
    connect(c.get(), &ProgramController::allOperationComplite, this, [this] { ++m_completed; });
    connect(c.get(), &ProgramController::needReboot, this, [this] { ++m_reboots; });
    return c;
}

// Returns true for a completed phase as well as for a reboot request, so callers check m_completed
// or m_reboots afterwards. The counts are taken on entry: an end that was signalled before the
// call does not count, and the wait would run to its limit.
bool TestProgramController::waitPhase(int ms)
{
    const int before = m_completed + m_reboots;
    return SignalWaiter::waitFor([&] { return m_completed + m_reboots > before; }, ms);
}

QStringList TestProgramController::events(int code) const
{
    QStringList names;
    for (const auto& e : m_events)
        if (e.first == code)
            names << (e.second.size() > 1 ? e.second.at(1) : QString());
    return names;
}

QString TestProgramController::queue(const QString& sql)
{
    QProcess p;
    p.start("sqlite3", {"-cmd", ".timeout 10000", ApplicationPaths::getInstance()->dbPath() + "command.dat", sql});
    p.waitForFinished(30000);
    // A failed query and a query without rows both give an empty string, which is why callers
    // check an id for being empty before they use it.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString TestProgramController::cell(const QString& id, const QString& column) const
{
    return queue(QString("SELECT %1 FROM commandQueue WHERE id='%2'").arg(column, id));
}

QStringList TestProgramController::commands() const
{
    return queue("SELECT type||'|'||runOrder||'|'||params||'|'||whom FROM commandQueue ORDER BY runOrder")
        .split('\n', Qt::SkipEmptyParts);
}

QString TestProgramController::calls(const QString& name) const
{
    QFile f(m_fixture->path("standin/" + name + ".calls"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The head is registered and running, so the phase goes through procwarden. The seven entries
// cover merging, dropping, sorting and the replacement of package programs by entries for the
// head.
void TestProgramController::queueOrderAndProcwardenCommands()
{
    registerService("Updater", kHead);
    QVERIFY(QtServiceController(kHead).start());
    registerService("tarvikservice", "Tarvik Gate Daemon");
    const QString alpha = placeProgram("bin/alpha");
    const QString beta = placeProgram("bin/beta");
    auto c = controller();
    QVERIFY(!c->isDirect());
    const ProgramFiles entries[] = {program(1, alpha, 5), program(2, beta, 2, false, "-x \"q\"&"),
                                    program(3, "Tarvik Gate Daemon", 9, true), program(4, "tarvikinterface.exe", 1),
                                    program(5, "cap.exe", 4), program(6, alpha, 3), program(7, beta, 8)};
    c->addProgramQueue(&entries[0], ProgramFiles::Stop);
    c->addProgramQueue(&entries[1], ProgramFiles::Start);
    c->addProgramQueue(&entries[2], ProgramFiles::Stop);
    c->addProgramQueue(&entries[3], ProgramFiles::Start);
    c->addProgramQueue(&entries[4], ProgramFiles::Stop);
    c->addProgramQueue(&entries[5], ProgramFiles::Stop);      // the same stop: merged, priority 3
    c->addProgramQueue(&entries[6], ProgramFiles::NoAction);  // nothing
    c->startCheckQueue(true);
    QVERIFY(!c->isDirect());

    // The sorted queue numbers its priorities anew from 1. The two stops of alpha, with 5 and 3,
    // merge under id 1 and count as 3; the gate's stop with 9 comes last and so shows 4. In the
    // strings action 1 is a start and 2 a stop.
    QStringList order;
    for (const ProgramQueueEntry& e : c->sortedQueue())
        order << QString("%1:%2:%3").arg(e.id).arg(e.priority).arg(e.action);
    // start-head (the kiosk's start), beta, alpha, stop-head (the gate's stop); cap.exe does not run.
    QCOMPARE(order, QStringList({"-1:1:1", "2:2:1", "1:3:2", "-2:4:2"}));
    // Three rows for four entries: start-head sends no command, so the rows begin at run order 2.
    // Arguments stand in an XML attribute, hence the quotes and the ampersand of beta's arguments
    // are escaped. The stop-head becomes the stop-all, which has no parameters.
    QCOMPARE(commands(),
             QStringList({"Program|2|<xml><command path_to_run=\"" + beta + "\"  argum=\"-x &quot;q&quot;&amp;\" >start"
                          "</command></xml>|procwarden",
                          "Program|3|<xml><command process_name=\"alpha\" >stop</command></xml>|procwarden",
                          Command::typeName(Command::KillAll) + "|4||procwarden"}));
}

void TestProgramController::directModeHeadEntries_data()
{
    QTest::addColumn<bool>("withCap");
    QTest::addColumn<QStringList>("order");   // id:priority:action
    // The package starts become one start of the head with their smallest
    // priority, unless the phase starts cap.exe; stops stay as they are.
    QTest::newRow("package starts") << false << QStringList({"-1:1:1", "3:2:2"});
    // The starts of kiosk and gate vanish without a head entry in their place. What remains is
    // alpha's stop with 5 and the start of cap.exe with 7, renumbered to 1 and 2.
    QTest::newRow("cap.exe started") << true << QStringList({"3:1:2", "4:2:1"});
}

void TestProgramController::directModeHeadEntries()
{
    QFETCH(bool, withCap);
    QFETCH(QStringList, order);
    auto c = controller();
    const ProgramFiles kiosk = program(1, "tarvikinterface.exe", 4);
    const ProgramFiles gate = program(2, "Tarvik Gate Daemon", 3, true);
    const ProgramFiles alpha = program(3, m_fixture->path("bin/alpha"), 5);
    const ProgramFiles cap = program(4, "cap.exe", 7);
    registerService("tarvikservice", "Tarvik Gate Daemon");
    // Without cap.exe the kiosk's 4 and the gate's 3 shrink to one head start with 3. That sorts
    // before alpha's stop with 5, and renumbering gives 1 and 2.
    c->addProgramQueue(&kiosk, ProgramFiles::Start);
    c->addProgramQueue(&gate, ProgramFiles::Start);
    c->addProgramQueue(&alpha, ProgramFiles::Stop);
    if (withCap)
        c->addProgramQueue(&cap, ProgramFiles::Start);
    c->startCheckQueue(false);
    QVERIFY(c->isDirect());
    QStringList got;
    for (const ProgramQueueEntry& e : c->sortedQueue())
        got << QString("%1:%2:%3").arg(e.id).arg(e.priority).arg(e.action);
    QCOMPARE(got, order);
}

void TestProgramController::refusesWhatTheUpdateMayNotTouch()
{
    // Made before the controller so that the refusals, which are reported only as debug lines, are
    // caught.
    DebugCapture capture;
    auto c = controller();
    const ProgramFiles outside = program(1, "/bin/sleep", 1);
    const ProgramFiles foreign = program(2, "Some Other Daemon", 2, true);
    const ProgramFiles head = program(3, kHead, 3, true);
    c->addProgramQueue(&outside, ProgramFiles::Stop);
    c->addProgramQueue(&foreign, ProgramFiles::Stop);
    c->addProgramQueue(&head, ProgramFiles::Stop);
    c->startCheckQueue(true);
    // The head passes although it is not registered as a service in this test; the other two are
    // dropped before the queue is sorted.
    QCOMPARE(c->sortedQueue().size(), 1);
    QCOMPARE(c->sortedQueue().first().program, QString(kHead));
    const QString debug = capture.lines().join('\n');
    QVERIFY(debug.contains("Refused '/bin/sleep' for the programmController queue: a program outside the installation"));
    QVERIFY(debug.contains("Refused 'Some Other Daemon' for the programmController queue: no service of this installation"));
}

void TestProgramController::sameIdAnotherActionReplaces()
{
    DebugCapture capture;
    auto c = controller();
    const ProgramFiles alpha = program(1, m_fixture->path("bin/alpha"), 1);
    c->addProgramQueue(&alpha, ProgramFiles::Stop);
    // The same id with the opposite action: the later entry wins, whereas two equal actions for
    // one program would be merged.
    c->addProgramQueue(&alpha, ProgramFiles::Start);
    c->startCheckQueue(false);
    QCOMPARE(c->sortedQueue().size(), 1);
    QCOMPARE(int(c->sortedQueue().first().action), int(ProgramFiles::Start));
    QVERIFY(capture.lines().join('\n').contains(QString("Entry 1 '%1' replaced").arg(alpha.name)));
}

void TestProgramController::directStopThenStartByArgumentList()
{
    // The head is not installed: every phase works directly.
    const qint64 pid = startProgram("bin/alpha");
    QVERIFY(pid > 0);
    const QString alpha = m_fixture->path("bin/alpha");
    auto c = controller();
    c->start();
    // The quotes are part of the parameter text. Split into a list it gives two arguments, -a and
    // one holding a space.
    const ProgramFiles entry = program(1, alpha, 1, false, "-a \"b c\"");
    c->addProgramQueue(&entry, ProgramFiles::Stop);
    c->startCheckQueue(true);
    QVERIFY(c->isDirect());
    QVERIFY(waitPhase());
    QCOMPARE(m_completed, 1);
    QVERIFY(!ProcWarden().isRunning("alpha"));
    QCOMPARE(events(3512), QStringList("alpha"));
    QCOMPARE(events(3514).size(), 1);
    // Direct handling must leave the command table empty, or procwarden could carry out the same
    // stop later.
    QVERIFY(commands().isEmpty());

    // The launch at the top of the test has been recorded too; with the file removed, only the
    // call made by the start phase is left to compare.
    QFile::remove(m_fixture->path("standin/alpha.calls"));
    const ProgramFiles kiosk = program(2, "tarvikinterface.exe", 2);
    c->addProgramQueue(&entry, ProgramFiles::Start);
    c->addProgramQueue(&kiosk, ProgramFiles::Start);
    c->startCheckQueue(false);
    // The kiosk's start became the head's.
    QCOMPARE(c->sortedQueue().last().id, int(ProgramQueueEntry::StartHeadId));
    QVERIFY(waitPhase());
    QCOMPARE(m_completed, 2);
    QVERIFY(ProcWarden().isRunning("alpha"));
    QCOMPARE(events(3513), QStringList("alpha"));
    // Arguments by list: the quoted pair arrives as one.
    QCOMPARE(calls("alpha"), QString("run -a b c"));
    QVERIFY(m_tools->calls("loginctl").join('\n').contains("show-seat"));
}

void TestProgramController::silentProcwardenTimesOutToDirectHandling()
{
    registerService("Updater", kHead);
    QVERIFY(QtServiceController(kHead).start());
    registerService("tarvikservice", "Tarvik Gate Daemon");
    QVERIFY(QtServiceController("Tarvik Gate Daemon").start());
    registerService("tarvikmonitoring", "Tarvik Monitoring Daemon");
    QVERIFY(QtServiceController("Tarvik Monitoring Daemon").start());
    QVERIFY(startProgram("tarvikinterface") > 0);
    QVERIFY(startProgram("bin/alpha") > 0);
    auto c = controller();
    c->commandTimeoutSecs = 1;
    c->start();
    const ProgramFiles alpha = program(1, m_fixture->path("bin/alpha"), 1);
    const ProgramFiles kiosk = program(2, "tarvikinterface.exe", 2);
    c->addProgramQueue(&alpha, ProgramFiles::Stop);
    c->addProgramQueue(&kiosk, ProgramFiles::Stop);
    c->startCheckQueue(true);
    QVERIFY(!c->isDirect());
    // Read before waitPhase lets the event loop run, while both rows are still in their first
    // state. One row is alpha's stop, the other the stop-all that replaces the kiosk's.
    const QString ids = queue("SELECT id FROM commandQueue ORDER BY runOrder");
    QCOMPARE(ids.split('\n').size(), 2);
    QVERIFY(waitPhase());
    QCOMPARE(m_completed, 1);
    for (const QString& id : ids.split('\n')) {
        // Both rows are closed with status 4 and the reason in their report, so neither is left
        // waiting for a procwarden that wakes up late.
        QCOMPARE(cell(id, "status"), QString("4"));
        QVERIFY(cell(id, "report").contains("Timed out waiting for a command complite using ProcWarden."));
    }
    // The stop-head stopped the head, the gate and the kiosk itself.
    QVERIFY(!QtServiceController(kHead).isRunning());
    QVERIFY(!QtServiceController("Tarvik Gate Daemon").isRunning());
    QVERIFY(!QtServiceController("Tarvik Monitoring Daemon").isRunning());
    ProcWarden warden;
    QVERIFY(!warden.isRunning("tarvikinterface") && !warden.isRunning("alpha"));
    // Only alpha and the kiosk were queued. The two services and the head appear as well because
    // the stop-head covers the whole package.
    const QStringList stopped = events(3512);
    for (const char* name : {"alpha", "Tarvik Monitoring Daemon", "Tarvik Gate Daemon", "tarvikinterface.exe", kHead})
        QVERIFY2(stopped.contains(name), qPrintable(stopped.join(',')));
    QVERIFY(events(2506).isEmpty());
}

void TestProgramController::commandDoneWithProgramLeftRunning()
{
    registerService("Updater", kHead);
    QVERIFY(QtServiceController(kHead).start());
    QVERIFY(startProgram("bin/alpha") > 0);
    auto c = controller();
    c->start();
    const ProgramFiles alpha = program(1, m_fixture->path("bin/alpha"), 1);
    c->addProgramQueue(&alpha, ProgramFiles::Stop);
    c->startCheckQueue(true);
    const QString id = queue("SELECT id FROM commandQueue");
    QVERIFY(!id.isEmpty());
    // procwarden reports the command done but leaves the program running.
    QTest::qWait(300);
    // As long as the row is open and its time has not run out, the controller must leave the
    // program to procwarden.
    QVERIFY(ProcWarden().isRunning("alpha"));
    // Plays procwarden's answer by writing the row directly: status 3 with an ok report, although
    // nothing was stopped.
    queue(QString("UPDATE commandQueue SET status=3, report='<report status=\"ok\" />' WHERE id='%1'").arg(id));
    QVERIFY(waitPhase());
    QVERIFY(!ProcWarden().isRunning("alpha"));
    // The row keeps its status 3. The controller believed the report as far as the command goes,
    // but looked for the process itself and ended it.
    QCOMPARE(cell(id, "status"), QString("3"));
    QCOMPARE(events(3512), QStringList("alpha"));
}

void TestProgramController::unstoppableProgramEndsTheStopPhase()
{
    // A watcher brings the program back at once after every kill.
    const QString beta = placeProgram("bin/beta");
    auto* loop = new QProcess;
    // The path is the first argument after the script, which the shell hands over as $0, so it
    // needs no quoting inside the script text.
    loop->start("/bin/sh", {"-c", "while :; do \"$0\"; done", beta});
    m_loops << loop;
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("beta"); }, LongWaitMs));
    auto c = controller();
    c->stopTimeoutSecs = 1;
    c->start();
    const ProgramFiles entry = program(1, beta, 1);
    c->addProgramQueue(&entry, ProgramFiles::Stop);
    c->startCheckQueue(true);
    QVERIFY(waitPhase());
    // A program that cannot be stopped does not hold up the update: after the one-second limit the
    // phase completes, event 2506 names the program, and 3514 is still sent once.
    QCOMPARE(m_completed, 1);
    QVERIFY(events(2506).contains("beta"));
    QCOMPARE(events(3514).size(), 1);
}

void TestProgramController::startTakeoverEndsInReboot()
{
    const ProgramFiles ghost = program(1, m_fixture->path("bin/ghost"), 1);   // no such file
    auto c = controller();
    c->commandTimeoutSecs = 1;
    c->start();
    c->addProgramQueue(&ghost, ProgramFiles::Start);
    c->startCheckQueue(false);
    QVERIFY(waitPhase());
    // Here the phases differ: a failed stop still completes the phase, while a failed start asks
    // for a reboot and sends no completion.
    QCOMPARE(m_reboots, 1);
    QCOMPARE(m_completed, 0);
    QVERIFY(events(2507).contains("ghost"));
    QVERIFY(!c->isWorking());
    c->reboot();
    QVERIFY(SignalWaiter::waitFor([&] { return !events(2508).isEmpty(); }, LongWaitMs));
    QCOMPARE(m_tools->calls("systemctl"), QStringList("reboot -i"));
}

void TestProgramController::headStartedByProcwardenIsNotStartedTwice()
{
    registerService("Updater", kHead);
    QVERIFY(QtServiceController(kHead).start());
    auto c = controller();
    c->start();
    const ProgramFiles kiosk = program(1, "tarvikinterface.exe", 1);
    c->addProgramQueue(&kiosk, ProgramFiles::Start);
    c->startCheckQueue(false);
    QVERIFY(!c->isDirect());
    // With an empty command table, a later start of the head can only come from the controller,
    // and the check at the end of the test would see it.
    QVERIFY(commands().isEmpty());   // the start-head entry sends nothing
    QVERIFY(waitPhase());
    QCOMPARE(m_completed, 1);
    // The single line comes from the start at the top of the test. A second start by the
    // controller would add another one.
    QCOMPARE(calls("Updater"), QString("start"));
}

void TestProgramController::realProcwardenRunsTheStopAll()
{
    m_fixture->appRoot.storeDefaultSettings();
    useHead("Tarvik Process Manager Daemon", true);
    for (const char* name : {"tarvikinterface", "tarvikservice", "tarvikmonitoring", "Updater", "tarviksplashscreen"})
        placeProgram(name);
    // A kiosk that ends at once: procwarden holds its commands while a kiosk
    // runs that has not obeyed its suspend.
    m_fixture->write("standin/tarvikinterface.sleep", "0");
    placeProgram("portprobe");
    m_fixture->write("standin/portprobe.sleep", "300");
    QProcess procwarden;
    const QString pm = startProcwarden(procwarden);
    QVERIFY(!pm.isEmpty());
    auto log = [this] { return procwardenLog(); };

    // Built only after procwarden is up, since the stop phase must find a running head to choose
    // commands over direct handling.
    auto c = controller();
    c->start();
    const ProgramFiles kiosk = program(1, "tarvikinterface.exe", 1);
    c->addProgramQueue(&kiosk, ProgramFiles::Stop);
    c->startCheckQueue(true);
    QVERIFY(!c->isDirect());
    // The kiosk is a package program, so its stop reaches procwarden as the stop-all; the row is
    // found by that type.
    const QString id = queue("SELECT id FROM commandQueue WHERE type='" + Command::typeName(Command::KillAll) + "'");
    QVERIFY(!id.isEmpty());
    QVERIFY(waitPhase(90000));
    QCOMPARE(m_completed, 1);
    // procwarden ran the stop-all, which ends procwarden too; the controller
    // then found the head gone and tested the rest itself.
    QCOMPARE(cell(id, "status"), QString("3"));
    QVERIFY(log().contains("Run KillAll command"));
    // waitForFinished returns false for a process that has already ended, so the state is looked
    // at first.
    QVERIFY(procwarden.state() == QProcess::NotRunning || procwarden.waitForFinished(30000));
    // It ends while its command pass still runs: a crash here is a freed
    // controller under that pass.
    QCOMPARE(procwarden.exitStatus(), QProcess::NormalExit);
    QCOMPARE(procwarden.exitCode(), 0);
    QVERIFY(!ProcWarden().isRunning("tarvikinterface"));
    QVERIFY(events(3512).contains("Tarvik Process Manager Daemon"));
    QVERIFY(events(2506).isEmpty());

    // The start phase brings procwarden back. Run as a start script runs it,
    // it is no registered service: its program starts in the session, in
    // this installation's root, and no reboot is asked.
    QtServiceController head(QStringLiteral("Tarvik Process Manager Daemon"));
    QVERIFY(!head.isInstalled());
    c->addProgramQueue(&kiosk, ProgramFiles::Start);
    c->startCheckQueue(false);
    QVERIFY(c->isDirect());
    QVERIFY(waitPhase(90000));
    QCOMPARE(m_completed, 2);
    QCOMPARE(m_reboots, 0);
    QVERIFY(events(3513).contains("Tarvik Process Manager Daemon"));
    // The lookup finds the process although the service is not registered.
    const qint64 again = head.processId();
    QVERIFY(again > 0);
    QCOMPARE(QFileInfo(QString("/proc/%1/exe").arg(again)).canonicalFilePath(), QFileInfo(pm).canonicalFilePath());
    QFile environ(QString("/proc/%1/environ").arg(again));
    QVERIFY(environ.open(QIODevice::ReadOnly));
    // The entries of the environ file are separated by null bytes. The root must be among them, or
    // the restarted procwarden could work on another installation.
    QVERIFY(environ.readAll().split('\0').contains("TARVIK_ROOT=" + QFile::encodeName(ApplicationPaths::getInstance()->rootPath())));
    // The first such line was written by the start at the top of the test; the second shows that
    // the new process got as far as its watch and does not merely exist.
    QVERIFY(SignalWaiter::waitFor([&] { return log().count("Creating CmdWatch") == 2; }, 90000));
}

// A log that does not exist yet reads as empty, so the waits can poll from the moment procwarden
// is launched.
QString TestProgramController::procwardenLog() const
{
    QFile f(m_fixture->path("logs/pm/pm_" + QDate::currentDate().toString(Qt::ISODate) + ".log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString TestProgramController::startProcwarden(QProcess& procwarden)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // procwarden finds the recording system tools first on this path, just as the test process
    // does.
    env.insert("PATH", m_tools->pathValue());
    env.insert("TARVIK_FLASH_TRUST", m_fixture->path("flashtrust"));
    procwarden.setProcessEnvironment(env);
    procwarden.setStandardOutputFile(QProcess::nullDevice());
    procwarden.setStandardErrorFile(QProcess::nullDevice());
    // procwarden starts the programs that lie beside it.
    const QString pm = m_fixture->appRoot.installProgram(QStringLiteral(PROCWARDEN));
    if (pm.isEmpty())
        return QString();
    procwarden.start(pm, {"-e"});
    // A started process is not enough: commands are taken only once the watch exists, and the log
    // line is the sign of that.
    if (!procwarden.waitForStarted(LongWaitMs)
        || !SignalWaiter::waitFor([&] { return procwardenLog().contains("Creating CmdWatch"); }, 90000)) {
        // On failure the log goes into the test output, reduced to lines that tell of errors or an
        // exit, without those of DatabaseTools, and cut to the last 3000 characters.
        qWarning("procwarden: state %d, exit %d, its log: %s", int(procwarden.state()), procwarden.exitCode(),
                 qPrintable(procwardenLog().split('\n').filter(QRegularExpression("^(?!.*DatabaseTools).*(Fatal|Critical|fail|Exit)")).join('\n').right(3000)));
        return QString();
    }
    return pm;
}

void TestProgramController::deadStopPhaseLeavesNoStop_data()
{
    QTest::addColumn<int>("rows");           // the rows the updater queued before its kill
    QTest::addColumn<bool>("carriedOut");    // procwarden carried them out before the next start
    // While a payment is in progress procwarden holds them back.
    QTest::newRow("before its rows, in a payment") << 0 << false;
    // One row is the kiosk's own stop; with two the gate's stop-all follows it.
    QTest::newRow("between its rows, in a payment") << 1 << false;
    QTest::newRow("after its rows, in a payment") << 2 << false;
    QTest::newRow("after its rows, carried out when the payment ended") << 2 << true;
}

// An updater killed in its stop phase and started again: nothing it queued
// runs later, what procwarden carried out meanwhile is started again, and
// the kiosk, both services and procwarden run and keep running.
void TestProgramController::deadStopPhaseLeavesNoStop()
{
    QFETCH(int, rows);
    QFETCH(bool, carriedOut);
    m_fixture->appRoot.storeDefaultSettings();
    useHead("Tarvik Process Manager Daemon", true);
    for (const char* name : {"Updater", "tarviksplashscreen"})
        placeProgram(name);
    placeProgram("portprobe");
    m_fixture->write("standin/portprobe.sleep", "300");
    registerService("tarvikservice", "Tarvik Gate Daemon");
    registerService("tarvikmonitoring", "Tarvik Monitoring Daemon");
    // A kiosk that never obeys procwarden's suspend: a payment in progress.
    const QString kiosk = placeProgram("tarvikinterface");
    const QStringList kioskPrograms{"tarvikinterface", "tarvikservice", "tarvikmonitoring"};
    // Looks up each process anew on every call, so it serves both as a condition to wait for and
    // as a single check at the end.
    auto allRun = [&] {
        ProcWarden warden;
        for (const QString& name : kioskPrograms + QStringList{"procwarden"})
            if (!warden.isRunning(name))
                return false;
        return true;
    };
    QProcess procwarden;
    QVERIFY(!startProcwarden(procwarden).isEmpty());
    QVERIFY2(SignalWaiter::waitFor(allRun, 90000), qPrintable(procwardenLog().right(3000)));

    // The updater, killed once its rows are in the queue.
    const QString own = "FROM commandQueue WHERE who='updater' AND whom='procwarden'";
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        // The child is this same test binary; main sees the flag and runs the stop phase instead
        // of the tests.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--stop-phase", m_fixture->root(), kiosk, QString::number(rows)});
        QVERIFY(child.waitForStarted(30000));
        QByteArray said;
        QVERIFY(SignalWaiter::waitFor([&] {
            // Output can arrive in pieces, so it is collected before the word is searched for.
            said += child.readAllStandardOutput();
            // A child that ended early also ends the wait, and the next check then fails at once
            // instead of after a minute.
            return said.contains("queued") || child.state() != QProcess::Running;
        }, 60000));
        QVERIFY2(said.contains("queued"), said.constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
    }
    QCOMPARE(queue("SELECT count(*) " + own), QString::number(rows));
    QVERIFY(QFile::exists(ApplyRecord::fileName(FileInfoParser::updateFolder())));
    if (carriedOut) {
        // The payment ends: procwarden stops the kiosk and ends itself with
        // the services.
        m_fixture->write("standin/tarvikinterface.sleep", "0");
        for (qint64 pid = ProcWarden().findProcess("tarvikinterface"); pid > 0;
             pid = ProcWarden().findProcess("tarvikinterface"))
            ::kill(pid_t(pid), SIGKILL);
        QVERIFY(procwarden.waitForFinished(90000));
        QCOMPARE(queue("SELECT count(*) " + own + " AND status=3"), QString::number(rows));
        QVERIFY(!ProcWarden().isRunning("tarvikservice"));
        // Back to sleeping until killed; otherwise the kiosk started by the next updater would end
        // at once and could not be seen running at the end.
        m_fixture->write("standin/tarvikinterface.sleep", "-1");
    }

    // The next start of the updater.
    m_db.reset();
    {
        EngineHarness harness;
        harness.quickenController(100);
        QVERIFY(SignalWaiter::waitFor([&] { return harness.workState() == 8; }, 120000));
    }
    // Statuses 1 and 2 are rows that could still be carried out. None may be left, whether they
    // were withdrawn or had already run.
    QCOMPARE(queue("SELECT count(*) " + own + " AND status IN (1, 2)"), QString("0"));
    if (!carriedOut) {
        QCOMPARE(queue("SELECT count(*) " + own + " AND status=6 AND report LIKE '%Withdrawn at the start of the "
                       "updater%'"), QString::number(rows));
        // The payment ends; the kiosk ended with it comes back by the watch.
        const qint64 before = ProcWarden().findProcess("tarvikinterface");
        ::kill(pid_t(before), SIGKILL);
        QVERIFY(SignalWaiter::waitFor([&] {
            const qint64 now = ProcWarden().findProcess("tarvikinterface");
            // The killed process can still be found for a moment, so only a different id counts as
            // the restarted kiosk.
            return now > 0 && now != before;
        }, 90000));
    }
    QVERIFY2(SignalWaiter::waitFor(allRun, 120000), qPrintable(procwardenLog().right(3000)));
    QVERIFY(!QFile::exists(ApplyRecord::fileName(FileInfoParser::updateFolder())));
    // Two more passes of procwarden's watch, with its command passes between.
    const int passes = procwardenLog().count("***Start Watch Process***");
    QVERIFY(SignalWaiter::waitFor([&] { return procwardenLog().count("***Start Watch Process***") >= passes + 2; },
                                  120000));
    QVERIFY2(allRun(), qPrintable(procwardenLog().right(3000)));
    // The log tells a withdrawn stop-all from one that ran: one line when the payment ended before
    // the restart, none in the other cases.
    QCOMPARE(procwardenLog().count("Run KillAll command"), carriedOut ? 1 : 0);
    // This object holds the procwarden launched by the test. One started anew by the updater is
    // not its child and is ended by cleanup.
    procwarden.kill();
    procwarden.waitForFinished(30000);
}

// The operations the controller leaves unused, and the lookups it relies on.
void TestProgramController::processLayerOperations()
{
    ProccessCommand command;
    QStringList lines;
    connect(&command, &ProccessCommand::writeToLog, this, [&](QString line) { lines << line; });
    const qint64 pid = startProgram("bin/alpha");
    // The lookup ignores letter case and an exe ending, as the queue holds names in that form; the
    // next check shows that part of a name does not match.
    for (const char* name : {"alpha", "ALPHA.exe", "Alpha"})
        QCOMPARE(command.findProcessId(name), pid);
    QCOMPARE(command.isProcessRunning("alph"), false);
    QCOMPARE(command.killProcess("nothing"), -1);
    // The log line keeps its Windows wording but carries the errno value of a process that does
    // not exist.
    QVERIFY(lines.contains(QStringLiteral("OpenProcess() failed, err = %1").arg(ESRCH)));
    QCOMPARE(command.stopService("No Such Daemon"), -1);
    QCOMPARE(command.isInMemory("alpha"), 1);
    QCOMPARE(command.stopProcess("alpha"), 1);
    // The stop returns before the process has gone, and the second call is meant to find nothing.
    QVERIFY(SignalWaiter::waitFor([&] { return !command.isProcessRunning("alpha"); }, LongWaitMs));
    // Stopping a program that is not running also returns 1; only the log line tells the two cases
    // apart.
    QCOMPARE(command.stopProcess("alpha"), 1);
    QVERIFY(lines.contains("programm alpha not found in memory"));

    lines.clear();
    QCOMPARE(command.setWalpaper(m_fixture->path("x.bmp")), -1);
    QCOMPARE(lines.size(), 1);
    const QString winlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    QCOMPARE(command.setRegistryValue(winlogon, "Shell", "kiosk", 1), 1);
    // A key that is not known gives -1 and is not created: reading it further down fails as well.
    QCOMPARE(command.setRegistryValue("SOFTWARE\\Nowhere", "Shell", "kiosk", 1), -1);
    lines.clear();
    QCOMPARE(command.logRegistryValues(winlogon), 1);
    QCOMPARE(lines, QStringList({"Open reg", "kiosk"}));
    QCOMPARE(command.logRegistryValues("SOFTWARE\\Nowhere"), -1);
    // The tool's answer supplies the output name, so the mode change checked below must address
    // HDMI-1. Width is the first argument and height the third.
    m_tools->setAnswer("xrandr", "--query", "Screen 0: minimum 8 x 8\nHDMI-1 connected primary 1280x1024+0+0\n");
    QCOMPARE(command.setDisplayResolution(1024, 0, 768), 1);
    command.disableScreensaver();
    QVERIFY(m_tools->calls("xrandr").join('\n').contains("--output HDMI-1 --primary --mode 1024x768"));
    QVERIFY(m_tools->calls("xset").contains("s off"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Checked before QTest sees the arguments, since it would reject the unknown flag. Root, kiosk
    // path and row count must all be present, which with the program name makes five.
    if (argc >= 5 && qstrcmp(argv[1], "--stop-phase") == 0)
        return stopPhaseChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString(argv[4]).toInt());
    TestProgramController test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programcontroller.moc"

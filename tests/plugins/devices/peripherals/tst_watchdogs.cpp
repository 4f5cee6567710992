// The watchdog board plug-ins against the board simulator on a
// pseudo-terminal.
#include <simulators/watchdogboardsimulator.h>

#include <common/pluginsinterface.h>
#include <devices/abstractwd.h>

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QPluginLoader>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// A plug-in's root object with its log, opened on the simulator's port.
class Board
{
public:
    // A timeScale of 1 gives the real timings, as keepAliveCadence() uses; most tests keep the
    // default of 0.1 to finish sooner. If the plug-in does not load or is no watchdog, started()
    // stays false.
    Board(const QString& plugin, WatchdogBoardSimulator& sim, double timeScale = 0.1)
    {
        m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath(plugin + ".plugin.so"));
        m_root = m_loader.instance();
        if (!wd())
            return;
        // Set before startDevice(), so the scale already applies when the board is opened.
        m_root->setProperty("timeScale", timeScale);
        // Lines come from the board's own thread as well as from the caller's. The direct
        // connection runs this in the emitting thread, hence the mutex; a queued one would hold
        // lines back until the receiver's event loop ran, and a test could compare the log too
        // early.
        QObject::connect(wd(), &Abstractwd::toLog, wd(), [this](QString line) {
            QMutexLocker lock(&m_mutex);
            m_log << line;
        }, Qt::DirectConnection);
        wd()->setConfiguredPort(sim.portName());
        m_started = wd()->startDevice();
    }
    // The root is deleted in the body, while the mutex and the log still exist, because a board
    // destroyed in mid-loop goes on logging until its thread has ended.
    ~Board() { delete m_root.data(); }

    Abstractwd* wd() const { return qobject_cast<Abstractwd*>(m_root.data()); }
    bool started() const { return m_started; }
    // Returns a copy made under the lock, so a test can go through it while the board is still
    // logging.
    QStringList log() const
    {
        QMutexLocker lock(&m_mutex);
        return m_log;
    }
    void clearLog()
    {
        QMutexLocker lock(&m_mutex);
        m_log.clear();
    }

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_root;
    mutable QMutex m_mutex;
    QStringList m_log;
    bool m_started = false;
};

} // namespace

class TstWatchdogs : public QObject
{
    Q_OBJECT
private slots:
    void identity_data();
    void identity();
    void isItYou_data();
    void isItYou();
    void loopStartsThenKeepsAlive_data();
    void loopStartsThenKeepsAlive();
    void keepAliveCadence();
    void pendingCommands();
    void terminateBeforeStart();
    void clearGsmFromAnotherThread();
    void destroyedWhileRunning();
};

void TstWatchdogs::identity_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("model");
    QTest::newRow("guardone") << "guardone" << "GuardoneWD";
    QTest::newRow("guardtwo") << "guardtwo" << "GuardtwoWD";
}

void TstWatchdogs::identity()
{
    QFETCH(QString, plugin);
    QFETCH(QString, model);
    WatchdogBoardSimulator sim;
    Board board(plugin, sim);
    QVERIFY(board.wd());
    QVERIFY(board.started());
    QCOMPARE(board.wd()->model(), model);
    QCOMPARE(board.wd()->romVersion(), QString());
    QCOMPARE(board.wd()->type(), AbstractDevice::Watchdog);
    QObject* root = board.wd();
    // The class name is the same string as the model, for example "GuardoneWD".
    QVERIFY(root->qt_metacast(model.toLatin1().constData()));
    QVERIFY(root->qt_metacast("Vorny.PluginsInterface/2.0"));
    // The interface must be found by its plain class name as well as by its id.
    QVERIFY(root->qt_metacast("PluginsInterface"));
    PluginsInterface* p = qobject_cast<PluginsInterface*>(root);
    QVERIFY(p);
    QCOMPARE(p->pluginType(), 14);
    QCOMPARE(p->pluginInfo(), QStringLiteral("NotImplement"));
    // The clean-up power-cycles the modem as clearGSM does.
    board.wd()->cleanupDevice();
    // A single command in all: opening the port sent nothing.
    QCOMPARE(sim.commands(), QList<quint8>({0x02}));
    QCOMPARE(board.log(), QStringList({"Clear GSM GSM OFF-ON"}));
    // Both plug-ins pass on the simulator's default version text. getVersion() does not judge it,
    // so guardtwo returns a v1.00 here that its IsItYou() turns down.
    QCOMPARE(board.wd()->getVersion(), QStringLiteral("WDT v1.00"));
}

void TstWatchdogs::isItYou_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("it");
    QTest::addColumn<QString>("line");
    const QString one = "IsIt guardone return false";
    const QString two = "IsIt you guardtwo return false";
    QTest::newRow("first version") << "guardone" << QByteArray("WDT v1.00") << true
                                   << "IsIt you version=WDT v1.00 return true";
    // Both marks, WDT and v1.00, may stand anywhere in the answer, with other text around them.
    QTest::newRow("marks anywhere") << "guardone" << QByteArray("boardWDT:xv1.00z") << true
                                    << "IsIt you version=boardWDT:xv1.00z return true";
    QTest::newRow("small letters") << "guardone" << QByteArray("wdt v1.00") << false << one;
    QTest::newRow("mark alone") << "guardone" << QByteArray("v1.00") << false << one;
    // The explicit length of 9 keeps the zero byte and what follows it; a plain literal would end
    // at the zero. The answer is read only up to that zero, so v1.00 is not seen and the board is
    // not recognised.
    QTest::newRow("cut at zero") << "guardone" << QByteArray("WDT\0v1.00", 9) << false << one;
    QTest::newRow("second on first") << "guardone" << QByteArray("WDT v2.00") << false << one;
    // Fourteen bytes: nine of version, the zero and four of junk. The logged version stops at the
    // zero.
    QTest::newRow("second version") << "guardtwo" << QByteArray("WDT v2.00\0junk", 14) << true
                                    << "IsIt you version=WDT v2.00 return true";
    QTest::newRow("first on second") << "guardtwo" << QByteArray("WDT v1.00") << false << two;
    // No answer at all ends in the same result and the same line as a wrong version.
    QTest::newRow("silent") << "guardtwo" << QByteArray() << false << two;
}

void TstWatchdogs::isItYou()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, version);
    QFETCH(bool, it);
    QFETCH(QString, line);
    WatchdogBoardSimulator sim;
    sim.setAnswer(0x01, version);
    Board board(plugin, sim);
    QVERIFY(board.started());
    QCOMPARE(board.wd()->IsItYou(), it);
    QCOMPARE(board.log(), QStringList({line}));
    QCOMPARE(sim.commands(), QList<quint8>({0x01}));
}

void TstWatchdogs::loopStartsThenKeepsAlive_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("version");
    // The two commands that open the loop: the version request 0x01, then the plug-in's own start
    // command. After them comes only the life command.
    QTest::addColumn<QList<quint8>>("start");
    QTest::addColumn<quint8>("life");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("guardone") << "guardone" << 1 << QList<quint8>({0x01, 0x03}) << quint8(0x05)
                              << QStringList({"StartTimer: TIMER ON", "Timer Started"});
    QTest::newRow("guardtwo") << "guardtwo" << 2 << QList<quint8>({0x01, 0x09}) << quint8(0x07)
                              << QStringList({"StartTimer: TIMER ON"});
}

// The board is a thread: start() runs its loop, terminateLoop() asks it to end and wait() joins
// it. Commands and log are compared after the join, when nothing more can be added.
void TstWatchdogs::loopStartsThenKeepsAlive()
{
    QFETCH(QString, plugin);
    QFETCH(int, version);
    QFETCH(QList<quint8>, start);
    QFETCH(quint8, life);
    QFETCH(QStringList, lines);
    WatchdogBoardSimulator sim;
    sim.answerAsVersion(version);
    Board board(plugin, sim);
    QVERIFY(board.started());
    board.wd()->start();
    QVERIFY(sim.waitFor(life, 3, 10000));
    board.wd()->terminateLoop();
    QVERIFY(board.wd()->wait(5000));
    const QList<quint8> sent = sim.commands();
    QCOMPARE(sent.mid(0, 2), start);
    // There may be more than three keep-alives by the time the loop ends, so every remaining
    // command is checked and not their number.
    for (quint8 c : sent.mid(2))
        QCOMPARE(c, life);
    QCOMPARE(board.log(), lines + QStringList({"TerminateLoop!!!", "Exit from PollingLoop()."}));
    QCOMPARE(sim.noise(), QByteArray());
}

// On the board's clock, at the real timings: a pause, the stale-input read,
// the 500 ms wait and the answer.
void TstWatchdogs::keepAliveCadence()
{
    WatchdogBoardSimulator sim;
    Board board("guardone", sim, 1);
    QVERIFY(board.started());
    board.wd()->start();
    QVERIFY(sim.waitFor(0x05, 3, 10000));
    board.wd()->terminateLoop();
    QVERIFY(board.wd()->wait(5000));
    QList<qint64> at;
    // Keeps only the times of the keep-alives; the version and start commands run at a different
    // pace. Three of them give at least two gaps to measure.
    for (const WatchdogBoardSimulator::Frame& f : sim.frames())
        if (f.command == 0x05)
            at << f.atMs;
    for (int i = 1; i < at.size(); ++i) {
        const qint64 gap = at[i] - at[i - 1];
        // 300 + 100 + 500 ms and the reading of the answer; a loaded machine
        // may stretch the sleeps, never shorten them.
        QVERIFY2(gap >= 880 && gap < 3000, qPrintable(QString::number(gap)));
    }
}

// Three separate cases, each with its own simulator and board: commands waiting for the first
// version's loop, ProcessOutCommand() called directly, and the second version's loop.
void TstWatchdogs::pendingCommands()
{
    {
        WatchdogBoardSimulator sim;
        Board board("guardone", sim);
        // Called before start(), this only records the command. Had it been sent at once, it would
        // come ahead of the version request and upset the pairs checked below.
        board.wd()->stopTimer();
        board.wd()->start();
        QVERIFY(sim.waitFor(0x04, 2, 10000));
        // Replaces the waiting stop command; the loop holds one pending command at a time.
        board.wd()->resetPC();
        // Counted after resetPC(), when the loop may already have picked up the old command. One
        // more stop may therefore still arrive, which the check below allows for.
        const int stops = sim.count(0x04);
        QVERIFY(sim.waitFor(0xAE, 2, 10000));
        board.wd()->terminateLoop();
        QVERIFY(board.wd()->wait(5000));
        // Each pass: the keep-alive, then the pending command, again and again.
        QList<quint8> sent = sim.commands().mid(2);
        QVERIFY(sim.count(0x04) <= stops + 1);
        // Goes through the commands in pairs. If the loop ended right after a keep-alive, that
        // last one has no partner and is skipped.
        for (int i = 0; i + 1 < sent.size(); i += 2) {
            QCOMPARE(sent[i], quint8(0x05));
            QVERIFY(sent[i + 1] == 0x04 || sent[i + 1] == 0xAE);
        }
        const QStringList log = board.log();
        QVERIFY(log.count("STOP") >= 2);
        QVERIFY(log.count("StopTimer: TIMER OFF") >= 2);
        QVERIFY(log.count("RESET") >= 2);
        QVERIFY(log.count("reset: RESET") >= 2);
    }
    {
        // A value outside 1 to 4 falls back to none and sends nothing.
        WatchdogBoardSimulator sim;
        Board board("guardone", sim);
        int command = 9;
        // The command goes in by reference: 9 is outside the range and comes back as 0, while 4
        // asks for the version and stays 4. A valid command is not cleared by being sent, which is
        // why the loop above repeats it.
        board.wd()->ProcessOutCommand(command);
        QCOMPARE(command, 0);
        command = 4;
        board.wd()->ProcessOutCommand(command);
        QCOMPARE(command, 4);
        QCOMPARE(sim.commands(), QList<quint8>({0x01}));
        QCOMPARE(board.log(), QStringList({"Get Version"}));
    }
    {
        // The second version's loop keeps alive only.
        WatchdogBoardSimulator sim;
        sim.answerAsVersion(2);
        Board board("guardtwo", sim);
        board.wd()->stopTimer();
        board.wd()->resetPC();
        board.wd()->start();
        QVERIFY(sim.waitFor(0x07, 3, 10000));
        board.wd()->terminateLoop();
        QVERIFY(board.wd()->wait(5000));
        // The counts cannot be negative, so a sum of 0 means that neither command was sent.
        QCOMPARE(sim.count(0x02) + sim.count(0xAE), 0);
    }
}

// A request to end that comes before start() must survive it. The thread then finishes without
// sending anything, and the line about leaving the loop is missing because the loop was not
// entered.
void TstWatchdogs::terminateBeforeStart()
{
    WatchdogBoardSimulator sim;
    Board board("guardone", sim);
    board.wd()->terminateLoop();
    board.wd()->start();
    QVERIFY(board.wd()->wait(5000));
    QCOMPARE(sim.commands(), QList<quint8>());
    QCOMPARE(board.log(), QStringList({"TerminateLoop!!!"}));
}

// The connection watcher resets the modem from its own thread while the
// board's thread keeps it alive: every request gets its own answer.
void TstWatchdogs::clearGsmFromAnotherThread()
{
    WatchdogBoardSimulator sim;
    // Gives the keep-alive an answer unlike that of the modem reset, so a reply handed to the
    // wrong thread would show up in a "Clear GSM" line.
    sim.setAnswer(0x05, "ALIVE-ANSWER");
    Board board("guardone", sim, 0.2);
    board.wd()->start();
    // Waits for the first keep-alive, so the resets really do run against a working loop.
    QVERIFY(sim.waitFor(0x05, 1, 10000));
    std::thread other([&board] {
        for (int i = 0; i < 6; ++i)
            board.wd()->clearGSM();
    });
    // Joined before the loop is ended, so all six resets compete with a live board thread, and the
    // captured board outlives its user.
    other.join();
    board.wd()->terminateLoop();
    QVERIFY(board.wd()->wait(5000));
    // Six calls must give six lines, each ending in the reset's own answer, and six 0x02 commands
    // on the board's side.
    QCOMPARE(board.log().filter("Clear GSM").size(), 6);
    for (const QString& line : board.log().filter("Clear GSM"))
        QCOMPARE(line, QStringLiteral("Clear GSM GSM OFF-ON"));
    QCOMPARE(sim.count(0x02), 6);
    QCOMPARE(sim.noise(), QByteArray());
}

void TstWatchdogs::destroyedWhileRunning()
{
    WatchdogBoardSimulator sim;
    // Declared outside the block because the board's own log is destroyed with it; these lines
    // have to outlive the board.
    QStringList lines;
    {
        Board board("guardtwo", sim);
        board.wd()->start();
        QVERIFY(sim.waitFor(0x07, 1, 10000));
        QThread* thread = board.wd();
        // Makes sure the block ends while the loop is running; otherwise the destructor would have
        // nothing to stop.
        QVERIFY(thread->isRunning());
        QObject::connect(board.wd(), &Abstractwd::toLog, board.wd(), [&lines](QString l) { lines << l; },
                         Qt::DirectConnection);
    }
    // The destructor ended the loop rather than aborting on a running thread.
    QVERIFY(lines.contains("TerminateLoop!!!"));
    QVERIFY(lines.contains("Exit from PollingLoop()."));
}

QTEST_GUILESS_MAIN(TstWatchdogs)
#include "tst_watchdogs.moc"

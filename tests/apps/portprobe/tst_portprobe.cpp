// portprobe as a real process in a temporary installation: simulators of
// several kinds on pseudo-terminals named by TARVIK_COM_PORTS, the splash
// screen server in the test, the settings file read afterwards.
#include <simulators/atmodemsimulator.h>
#include <simulators/ccnetsimulator.h>
#include <simulators/escpossimulator.h>
#include <simulators/heronsimulator.h>
#include <simulators/watchdogboardsimulator.h>

#include <common/settings.h>
#include <ipclink/worker.h>
#include <support/splashrecorder.h>
#include <support/tempapproot.h>

#include <QDir>
#include <QTemporaryDir>
#include <QProcess>
#include <QtTest>

#include <signal.h>

namespace {

// The program under test comes from the folder in TARVIK_BIN, which the test's environment has to
// provide.
QString portprobe()
{
    return QDir(QString::fromLocal8Bit(qgetenv("TARVIK_BIN"))).filePath("portprobe");
}

// Runs portprobe to its end while the event loop serves the splash server.
// plugins: a plug-ins folder other than the build's.
int run(const QStringList& args, const QStringList& ports, const QString& plugins = QString(), int ms = 240000)
{
    QProcess p;
    // The child gets a copy of the test's current environment, so only the variables that differ
    // are set here and the test's own stay unchanged.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_COM_PORTS", ports.join(','));
    if (!plugins.isEmpty()) {
        env.insert("TARVIK_PLUGINS", plugins);
        // The copies find their libraries where the build put them.
        env.insert("LD_LIBRARY_PATH", qEnvironmentVariable("TARVIK_BIN"));
    }
    p.setProcessEnvironment(env);
    // The child's error output goes straight to the test's, where it shows up beside a failure.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(portprobe(), args);
    // Negative results are the helper's own and cannot be mistaken for an exit code, which is 0 to
    // 255: -100 did not start, -101 ran out of time, -102 ended by a crash.
    if (!p.waitForStarted(10000))
        return -100;
    QElapsedTimer t;
    t.start();
    // Polling with qWait() keeps events running. A blocking waitForFinished() would leave the
    // splash server, which lives in this thread, unable to answer the child.
    while (p.state() != QProcess::NotRunning && t.elapsed() < ms)
        QTest::qWait(50);
    if (p.state() != QProcess::NotRunning) {
        // The killed process is waited for, so that it is not still running when QProcess is
        // destroyed.
        p.kill();
        p.waitForFinished(5000);
        return -101;
    }
    // exitCode() means something only after a normal exit, so the status is asked first.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -102;
}

// The build's plug-in files of the top folder, but those left out, copied
// into dir; false when one would not copy.
bool copyPluginsWithout(const QStringList& leftOut, const QString& dir)
{
    // Read from the test's own environment, which run() does not change. The filter takes files of
    // this folder only, not of its subfolders.
    const QDir built(qEnvironmentVariable("TARVIK_PLUGINS"));
    for (const QString& f : built.entryList({"*.plugin.so"}, QDir::Files)) {
        if (leftOut.contains(f))
            continue;
        // QFile::copy() does not overwrite, so a file already in dir makes the whole call fail;
        // the caller passes an empty folder.
        if (!QFile::copy(built.filePath(f), QDir(dir).filePath(f)))
            return false;
    }
    return true;
}

QVariant stored(const QString& key)
{
    // Another process has written the settings file, so the storage is synchronised before the
    // read; otherwise the values held in this process could be returned.
    Settings::instance()->getStorage()->sync();
    return Settings::instance()->getStorageValue(key);
}

// The key's enum type is deduced, so callers name just the setting, as in
// pluginKey(Setting::plugins::modem).
template <typename K> QString pluginKey(K k) { return Settings::keyPath<Setting::plugins>(k); }

QString logText(const TempAppRoot& root)
{
    // The path of the root is joined without a separator, so it has to end in a slash. Logs are
    // joined in name order; with no log the result is empty and the contains() checks fail.
    QDir dir(root.path() + "logs/portprobe");
    QString all;
    for (const QString& f : dir.entryList({"dd_*.log"})) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

} // namespace

// There is no init() here: each test, and each data row, builds its own temporary installation and
// splash server on the stack before it starts the process.
class TstPortprobe : public QObject
{
    Q_OBJECT
private slots:
    void forceArguments_data();
    void forceArguments();
    void searchFindsTheKindsAndClearsTheRequest();
    void killedMidSearchKeepsEarlierFinds();
};

void TstPortprobe::forceArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("search");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("-f") << QStringList{"-f"} << true;
    // The switch counts in capitals and after another argument; the next row shows that the dash
    // is required.
    QTest::newRow("-FORCE") << QStringList{"x", "-FORCE"} << true;
    QTest::newRow("force without dash") << QStringList{"force"} << false;
}

void TstPortprobe::forceArguments()
{
    QFETCH(QStringList, args);
    QFETCH(bool, search);
    TempAppRoot root;
    root.storeDefaultSettings();
    Settings* s = Settings::instance();
    // With the stored request at 0, the arguments alone decide whether a search runs.
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices), 0);
    s->setStorageValue(pluginKey(Setting::plugins::database), "plugins/elsewhere.plugin.dll");
    s->setStorageValue(pluginKey(Setting::plugins::barScanner), "plugins/mine.plugin.dll");
    // Saved before the start, because the child reads its settings from the file.
    s->save();
    SplashRecorder splash;
    // No device can sit on a port that does not exist, so a forced search finds nothing. The exit
    // code is 0 all the same.
    QCOMPARE(run(args, {"/dev/nonexistent-portprobe-port"}), 0);
    // Keys 0 to 3 go back to their defaults at every start; the device keys stay.
    QCOMPARE(stored(pluginKey(Setting::plugins::database)), Settings::getDefaultValue<Setting::plugins>(Setting::plugins::database));
    QCOMPARE(stored(pluginKey(Setting::plugins::barScanner)).toString(), QStringLiteral("plugins/mine.plugin.dll"));
    QVERIFY(!splash.workers.isEmpty());
    const Worker w = splash.workers.first();
    QCOMPARE(w.id(), QStringLiteral("detector"));
    QStringList steps;
    for (const WorkerStep& st : w.steps())
        steps << st.id();
    const QString log = logText(root);
    QVERIFY(log.contains("Start initialization device detector"));
    QVERIFY(log.contains("Plugin type: BarScanner"));
    // Without a search the worker has the single step "skip", which is set and completed as ok, so
    // the calls can be compared in full.
    if (!search) {
        QCOMPARE(steps, QStringList{"skip"});
        QCOMPARE(splash.calls, QStringList({"register detector", "set detector skip", "complete detector skip ok"}));
        QVERIFY(splash.logs.contains("Skip search devices"));
        QVERIFY(!log.contains("Search devices finished"));
        return;
    }
    QCOMPARE(steps, QStringList({"validator", "coinacceptor", "dispenser", "modem", "watchdog", "barscanner", "printer"}));
    QStringList expected{"register detector"};
    // Seven steps give two calls each, so with the registration the list has 15 entries. Comparing
    // it whole also proves the order and that no step overlaps another.
    for (const QString& st : steps)
        expected << "set detector " + st << "complete detector " + st + " fail";
    QCOMPARE(splash.calls, expected);
    QVERIFY(log.contains("Search devices finished"));
    // The devices without hardware are never probed, so never "found".
    QVERIFY(log.contains("Load plugin heron.plugin.dll"));
    QVERIFY(!log.contains("Load plugin testscan"));
    QVERIFY(!log.contains("Load plugin nulldisp"));
    // A forced search that finds nothing leaves the stored scanner file as it was.
    QCOMPARE(stored(pluginKey(Setting::plugins::barScanner)).toString(), QStringLiteral("plugins/mine.plugin.dll"));
    QCOMPARE(stored(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices)).toInt(), 0);
}

void TstPortprobe::searchFindsTheKindsAndClearsTheRequest()
{
    // Every device plug-in but the dispenser's, whose probe waits 9 s on
    // each silent port (its own tests show it; the killed search below
    // meets it).
    QTemporaryDir plugins;
    // The names left out are those on disk, with .so, while the settings below hold the same
    // plug-ins with .dll.
    QVERIFY(copyPluginsWithout({"notedrop.plugin.so"}, plugins.path()));
    TempAppRoot root;
    root.storeDefaultSettings();
    Settings* s = Settings::instance();
    // This time the stored request starts the search: the process gets no arguments.
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices), 1);
    s->save();
    CcnetSimulator acceptor;
    acceptor.start();
    AtModemSimulator modem;
    WatchdogBoardSimulator board;
    HeronSimulator scanner;
    EscPosSimulator printer;
    // A TM-T88 II, ready.
    printer.setReply(QByteArray("\x1d\x49\x01", 3), QByteArray("\x20", 1));
    printer.setReply(QByteArray("\x10\x04\x01", 3), QByteArray("\x12", 1));
    // Checked before the start, since a simulator without its pseudo-terminal would show up only
    // as a kind not found.
    QVERIFY(acceptor.isValid() && modem.isValid() && board.isValid() && scanner.isValid() && printer.isValid());
    SplashRecorder splash;
    const QStringList ports{acceptor.portName(), modem.portName(), board.portName(), scanner.portName(),
                            printer.portName()};
    QCOMPARE(run({}, ports, plugins.path()), 0);
    const QString log = logText(root);
    QVERIFY(log.contains("Search devices finished"));
    // The settings store the plug-in by folder and file name, so the value is the same wherever
    // the plug-ins folder lies.
    QCOMPARE(stored(pluginKey(Setting::plugins::billValidator)).toString(), QStringLiteral("plugins/billnet.plugin.dll"));
    // Kinds not found keep their keys.
    QCOMPARE(stored(pluginKey(Setting::plugins::coinAcceptor)),
             Settings::getDefaultValue<Setting::plugins>(Setting::plugins::coinAcceptor));
    // Modem and watchdog are checked by prefix alone, which leaves open which file answered. On
    // failure the last 3000 characters of the log are shown.
    QVERIFY2(stored(pluginKey(Setting::plugins::modem)).toString().startsWith("plugins/"), qPrintable(log.right(3000)));
    QVERIFY(stored(pluginKey(Setting::plugins::watchdog)).toString().startsWith("plugins/"));
    QCOMPARE(stored(pluginKey(Setting::plugins::barScanner)).toString(), QStringLiteral("plugins/heron.plugin.dll"));
    QCOMPARE(stored(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices)).toInt(), 0);
    QCOMPARE(stored(pluginKey(Setting::plugins::printer)).toString(), QStringLiteral("plugins/tmseries.plugin.dll"));
    // The ports of the earlier finds are not probed for the printer.
    QVERIFY(log.contains("Researching Printer on " + printer.portName() + '\n'));
    // The model comes from the replies set above; the version part stays empty, hence "(v.)".
    QVERIFY(splash.logs.contains("Printer found on port " + printer.portName() + ". Model: Epson TM-T88 II (v.)"));
    QVERIFY(splash.calls.contains("complete detector validator ok"));
    QVERIFY(splash.calls.contains("complete detector coinacceptor fail"));
    QVERIFY(splash.calls.contains("complete detector modem ok"));
    QVERIFY(splash.calls.contains("complete detector watchdog ok"));
    QVERIFY(splash.calls.contains("complete detector barscanner ok"));
    // The anchored pattern must match exactly one line, so the scanner is reported once and not
    // again for another port.
    QVERIFY(splash.logs.filter(QRegularExpression("^Bar scanner found on port .*Model: Heron_HS7")).size() == 1);
}

void TstPortprobe::killedMidSearchKeepsEarlierFinds()
{
    TempAppRoot root;
    root.storeDefaultSettings();
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices), 1);
    s->save();
    CcnetSimulator acceptor;
    acceptor.start();
    AtModemSimulator modem;
    SplashRecorder splash;
    // run() is not used here because it returns only when the process has ended, and this test has
    // to stop it halfway. The plug-ins folder stays the build's, so the dispenser's plug-in is
    // there.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_COM_PORTS", QStringList{acceptor.portName(), modem.portName()}.join(','));
    p.setProcessEnvironment(env);
    p.start(portprobe(), QStringList{});
    QVERIFY(p.waitForStarted(10000));
    // Killed as procwarden's bound does, in the middle of the dispenser's
    // long scan.
    QVERIFY(QTest::qWaitFor([&] { return splash.logs.contains("Searching Dispenser on port " + modem.portName()); },
                            120000));
    // Half a second more puts the kill inside the scan rather than at its announcement.
    QTest::qWait(500);
    ::kill(pid_t(p.processId()), SIGKILL);
    QVERIFY(p.waitForFinished(10000));
    // SIGKILL cannot be caught, so the process has no chance to save on its way out. What the
    // settings hold now was written during the search.
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    // The validator's file is there although the plan was not finished: a find is stored when its
    // kind is done, not at the end.
    QCOMPARE(stored(pluginKey(Setting::plugins::billValidator)).toString(), QStringLiteral("plugins/billnet.plugin.dll"));
    // The modem follows the dispenser in the plan, so it was not reached and keeps its default,
    // although its simulator was connected.
    QCOMPARE(stored(pluginKey(Setting::plugins::modem)),
             Settings::getDefaultValue<Setting::plugins>(Setting::plugins::modem));
    // The request stays, so the next start searches again.
    QCOMPARE(stored(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices)).toInt(), 1);
}

QTEST_MAIN(TstPortprobe)
#include "tst_portprobe.moc"

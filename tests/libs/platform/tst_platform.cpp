#include <platform/monitorutl.h>
#include <platform/procwarden.h>
#include <platform/registryutl.h>

#include <common/applicationpaths.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

// The run's one line on programs started as root in the warden's own session
// (this test runs as root), which the program tests of procwarden count.
static bool isRootSessionWarning(const QString& text)
{
    return text.startsWith(QLatin1String("the kiosk runs as root: "));
}

// Lines a ProcWarden, MonitorUtl or RegistryUtl object logged.
template <typename T>
class LogLines
{
public:
    explicit LogLines(T* object)
    {
        QObject::connect(object, QOverload<QString, CcMsgType>::of(&T::writeToLog),
                         [this](const QString& text, CcMsgType) { lines << text; });
    }
    bool has(const QString& line) const { return lines.contains(line); }
    QStringList lines;
};

class TstPlatform : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void findsProcessesByExecutableName_data();
    void findsProcessesByExecutableName();
    void killsWithSigkill();
    void startsInTheActiveSession_data();
    void startsInTheActiveSession();
    void startedProgramsRunOnTheWardensInstallation();
    void aReasonNotToStartIsToldOnce();
    void programsOfTheProgramFolderCountByTheirRoot();
    void shootsThroughSystemctl_data();
    void shootsThroughSystemctl();
    void servicesOfOtherInstallationsAreUnknown();
    void registryWritesOnlyExistingKeys_data();
    void registryWritesOnlyExistingKeys();
    void registryFileIsPrivate();
    void monitorLinesCarryExitCodes();
    void screenSaverOffOnARealServer();

private:
    // A copy of sleep under the root by that name, sleeping 30 s.
    qint64 startNamed(const QString& name);

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<SystemToolStandIns> tools;
    QList<qint64> started;
    QByteArray display;
};

void TstPlatform::init()
{
    root.reset(new TempAppRoot);
    tools.reset(new SystemToolStandIns(*root));
    tools->putFirstOnPath();
    // The warden's own display decides where programs start without a
    // console session: none unless a case gives one.
    display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
}

void TstPlatform::cleanup()
{
    for (qint64 pid : started)
        ::kill(pid_t(pid), SIGKILL);
    started.clear();
    tools.reset();
    root.reset();
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
}

qint64 TstPlatform::startNamed(const QString& name)
{
    const QString path = root->filePath(name);
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral("/bin/sleep"), path))
        return 0;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qint64 pid = 0;
    QProcess::startDetached(path, {QStringLiteral("30")}, root->path(), &pid);
    if (pid > 0)
        started << pid;
    // The exe link shows the copy once exec has happened.
    for (int i = 0; i < 1000 && ProcWarden::processName(pid) != name; ++i)
        QTest::qWait(10);
    return pid;
}

void TstPlatform::findsProcessesByExecutableName_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain") << "tarvikinterface" << true;
    QTest::newRow("with .exe") << "tarvikinterface.exe" << true;
    QTest::newRow("capitals") << "TARVIKINTERFACE" << true;
    QTest::newRow("capital .EXE") << "TarvikInterface.EXE" << true;
    QTest::newRow("a path") << "c:/kiosk/tarvikinterface.exe" << true;
    QTest::newRow("a prefix only") << "tarvikinter" << false;
    QTest::newRow("another") << "tarvikservice" << false;
}

void TstPlatform::findsProcessesByExecutableName()
{
    QFETCH(QString, asked);
    QFETCH(bool, found);
    const qint64 pid = startNamed(QStringLiteral("tarvikinterface"));
    QVERIFY(pid > 0);
    ProcWarden warden;
    LogLines<ProcWarden> log(&warden);
    QCOMPARE(warden.findProcess(asked), found ? pid : 0);
    QCOMPARE(log.lines.first(), QStringLiteral("Finding process[name: '%1']...").arg(asked));
    QVERIFY(log.has(found ? QStringLiteral("Success finding process[id: %1]").arg(pid) : QStringLiteral("Process not found")));
}

void TstPlatform::killsWithSigkill()
{
    const qint64 pid = startNamed(QStringLiteral("portprobe"));
    ProcWarden warden;
    LogLines<ProcWarden> log(&warden);
    QCOMPARE(warden.killProcess(QStringLiteral("portprobe.exe")), 1);
    QVERIFY(log.has(QStringLiteral("Success killing process")));
    QVERIFY(!warden.isRunning(QStringLiteral("portprobe")));
    Q_UNUSED(pid);

    log.lines.clear();
    QCOMPARE(warden.killProcess(QStringLiteral("portprobe")), 0);
    QVERIFY(log.has(QStringLiteral("Process not found")));
    for (const QString& line : log.lines)
        QVERIFY2(!line.startsWith(QLatin1String("WinApi Error")), qPrintable(line));
}

void TstPlatform::startsInTheActiveSession_data()
{
    QTest::addColumn<QString>("user");      // empty: nobody logged on
    QTest::addColumn<QString>("ownDisplay"); // the warden's own DISPLAY
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("runuserCall"); // %1 the program's path
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("warning");     // after "Cannot start <path>: "

    const QString noSession = QStringLiteral("no graphical session to start it in (the login manager reports no "
                                             "console session and procwarden has no display)");
    QTest::newRow("nobody logged on") << QString() << QString() << "tool" << "" << false << QString()
                                      << "WinApi Error[func: 'WTSQueryUserToken()', error: '6']" << noSession;
    QTest::newRow("nobody logged on, the warden's own display")
        << QString() << ":42" << "tool" << "30" << true << QString() << QString() << QString();
    QTest::newRow("root's own session") << "root" << QString() << "tool" << "30" << true << QString() << QString()
                                        << QString();
    QTest::newRow("a console session wins over the own display")
        << "nobody" << ":42" << "tool" << "30" << true << "-u nobody -- %1 30" << QString() << QString();
    QTest::newRow("another user's: runuser") << "nobody" << QString() << "tool" << "30" << true
                                             << "-u nobody -- %1 30" << QString() << QString();
    QTest::newRow(".exe dropped") << "root" << QString() << "tool.exe" << "30" << true << QString() << QString()
                                  << QString();
    QTest::newRow("bare name refused") << "root" << QString() << "" << "30" << false << QString()
                                       << "WinApi Error[func: 'CreateProcessAsUser', error: '22']"
                                       << "its path is not absolute";
    QTest::newRow("missing program") << "root" << QString() << "missing" << "" << false << QString()
                                     << "WinApi Error[func: 'CreateProcessAsUser', error: '2']"
                                     << "there is no program file";
    QTest::newRow("not executable") << "root" << ":42" << "plain" << "" << false << QString()
                                    << "WinApi Error[func: 'CreateProcessAsUser', error: '2']"
                                    << "the program file is not executable";
}

void TstPlatform::startsInTheActiveSession()
{
    QFETCH(QString, user);
    QFETCH(QString, ownDisplay);
    QFETCH(QString, app);
    QFETCH(QString, args);
    QFETCH(bool, starts);
    QFETCH(QString, runuserCall);
    QFETCH(QString, failure);
    QFETCH(QString, warning);
    if (::geteuid() != 0 && !runuserCall.isEmpty())
        QSKIP("runuser is only used by root");

    const QString tool = root->filePath(QStringLiteral("tool"));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), tool));
    QFile plain(root->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    if (user.isEmpty())
        tools->setNoSession();
    else
        tools->setSession(user, ::getpid());
    if (!ownDisplay.isEmpty())
        qputenv("DISPLAY", ownDisplay.toLatin1());

    ProcWarden warden;
    LogLines<ProcWarden> log(&warden);
    QStringList warnings;
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog),
            [&warnings](const QString& text, CcMsgType type) {
                if (type == CcWarning && !isRootSessionWarning(text))
                    warnings << text;
            });
    int error = -7;
    const QString path = app.isEmpty() ? QStringLiteral("tool") : root->filePath(app);
    const qint64 pid = warden.runInActiveSession(path, args, root->path(), error);
    if (pid > 0)
        started << pid;
    QCOMPARE(pid > 0, starts);
    QCOMPARE(log.lines.first(), QStringLiteral("Executing process[app: '%1', arg: '%2', wrkDik: '%3']")
                                    .arg(path, args, root->path()));
    if (starts) {
        QCOMPARE(error, 0);
        QVERIFY(log.has(QStringLiteral("Success executing process[id: '%1']").arg(pid)));
        QTRY_VERIFY_WITH_TIMEOUT(warden.isRunning(QStringLiteral("tool")), 10000);
        QVERIFY(warnings.isEmpty());
        if (user.isEmpty()) {
            // Started in the warden's own session: its display.
            QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
            QVERIFY(environ.open(QIODevice::ReadOnly));
            QVERIFY(environ.readAll().split('\0').contains("DISPLAY=" + ownDisplay.toLatin1()));
        }
    } else {
        QVERIFY(error != 0);
        QVERIFY2(log.has(failure), qPrintable(log.lines.join('\n')));
        QCOMPARE(warnings, QStringList{QStringLiteral("Cannot start %1: %2").arg(QDir::cleanPath(path), warning)});
    }
    const QStringList runuser = tools->calls(QStringLiteral("runuser"));
    QCOMPARE(runuser, runuserCall.isEmpty() ? QStringList() : QStringList{runuserCall.arg(tool)});
}

void TstPlatform::aReasonNotToStartIsToldOnce()
{
    tools->setNoSession();
    const QString tool = root->filePath(QStringLiteral("tool"));
    ProcWarden warden;
    QStringList warnings;
    QStringList debug;
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog),
            [&](const QString& text, CcMsgType type) {
                if (!isRootSessionWarning(text))
                    (type == CcWarning ? warnings : debug) << text;
            });
    auto attempt = [&] {
        int error = 0;
        const qint64 pid = warden.runInActiveSession(tool, QStringLiteral("30"), root->path(), error);
        if (pid > 0)
            started << pid;
        return pid;
    };
    // Every pass of the watch tries again: the Debug line each time, the
    // Warning once.
    QCOMPARE(attempt(), qint64(-1));
    QCOMPARE(attempt(), qint64(-1));
    QCOMPARE(debug.count(QStringLiteral("WinApi Error[func: 'WTSQueryUserToken()', error: '6']")), 2);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().endsWith(QLatin1String("no graphical session to start it in (the login manager reports "
                                                    "no console session and procwarden has no display)")));
    // Another reason is told at once; so is the same one after a start.
    qputenv("DISPLAY", ":42");
    QCOMPARE(attempt(), qint64(-1));
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(warnings.last(), QStringLiteral("Cannot start %1: there is no program file").arg(tool));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), tool));
    QVERIFY(attempt() > 0);
    QVERIFY(QFile::remove(tool));
    QCOMPARE(attempt(), qint64(-1));
    QCOMPARE(warnings.size(), 3);
    QCOMPARE(warnings.last(), QStringLiteral("Cannot start %1: there is no program file").arg(tool));
}

void TstPlatform::programsOfTheProgramFolderCountByTheirRoot()
{
    // Programs installed apart from the data root, shared by installations
    // with roots of their own: each sees the copies that work on its root.
    QTemporaryDir programs;
    ApplicationPaths::Create(programs.path());
    const QString kiosk = programs.filePath(QStringLiteral("tarvikinterface"));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), kiosk));
    auto startOn = [&](const QString& rootFolder) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVIK_ROOT"), rootFolder);
        process.setProcessEnvironment(env);
        process.setProgram(kiosk);
        process.setArguments({QStringLiteral("30")});
        qint64 pid = 0;
        process.startDetached(&pid);
        if (pid > 0)
            started << pid;
        return pid;
    };
    QTemporaryDir other;
    const qint64 others = startOn(other.path());
    const qint64 ours = startOn(root->path());
    QVERIFY(others > 0 && ours > 0);
    QTRY_COMPARE_WITH_TIMEOUT(ProcWarden::processName(ours), QStringLiteral("tarvikinterface"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ProcWarden::processName(others), QStringLiteral("tarvikinterface"), 10000);
    QCOMPARE(ProcWarden::processIds(QStringLiteral("tarvikinterface")), QList<qint64>{ours});
}

void TstPlatform::startedProgramsRunOnTheWardensInstallation()
{
    const QString script = root->filePath(QStringLiteral("paths.sh"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$TARVIK_ROOT|$TARVIK_PLUGINS\"\n");
    }
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    tools->setSession(QStringLiteral("root"), ::getpid());
    // The warden's own variables may be gone (started from its folder): the
    // program still gets the installation the warden works on.
    qunsetenv("TARVIK_ROOT");
    ProcWarden warden;
    int error = -1;
    const QByteArray output = warden.outputInActiveSession(script, QString(), 30000, error);
    QCOMPARE(error, 0);
    const ApplicationPaths* paths = ApplicationPaths::getInstance();
    QCOMPARE(QString::fromLocal8Bit(output.trimmed()), paths->rootPath() + '|' + paths->pluginPath());
    QCOMPARE(paths->rootPath(), root->path());
}

void TstPlatform::shootsThroughSystemctl_data()
{
    QTest::addColumn<bool>("reboot");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("call");
    QTest::newRow("reboot") << true << 0 << "reboot -i";
    QTest::newRow("power off") << false << 0 << "poweroff -i";
    QTest::newRow("refused") << true << 1 << "reboot -i";
}

void TstPlatform::shootsThroughSystemctl()
{
    QFETCH(bool, reboot);
    QFETCH(int, exitCode);
    QFETCH(QString, call);
    tools->setAnswer(QStringLiteral("systemctl"), QString(), QString(), exitCode);
    ProcWarden warden;
    LogLines<ProcWarden> log(&warden);
    QCOMPARE(warden.shoot(reboot, true), exitCode == 0);
    QCOMPARE(tools->calls(QStringLiteral("systemctl")), QStringList{call});
    QCOMPARE(log.lines.first(), QStringLiteral("***ProcWarden::shoot***"));
    QCOMPARE(log.lines.last(), QStringLiteral("ExitWindowsEx return %1").arg(exitCode == 0 ? "ok" : "error"));
}

void TstPlatform::servicesOfOtherInstallationsAreUnknown()
{
    ProcWarden warden;
    LogLines<ProcWarden> log(&warden);
    QVERIFY(!warden.stopService(QStringLiteral("Tarvik Gate Daemon"), 200));
    QVERIFY(log.has(QStringLiteral("WinApi Error[func: 'OpenService', error: '2']")));
    QCOMPARE(log.lines.last(), QStringLiteral("Fail stop service"));
    log.lines.clear();
    QVERIFY(!warden.startService(QStringLiteral("Tarvik Gate Daemon")));
    QCOMPARE(log.lines.first(), QStringLiteral("Starting service[name: 'Tarvik Gate Daemon']"));
    QCOMPARE(log.lines.last(), QStringLiteral("Fail start service"));
}

void TstPlatform::registryWritesOnlyExistingKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("stored");
    const QString winlogon = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon");
    QTest::newRow("dword") << winlogon << "255" << 4 << 1 << QVariant(255);
    QTest::newRow("dword of no number") << winlogon << "abc" << 4 << 1 << QVariant(0);
    QTest::newRow("text") << winlogon << "nonexplorer.exe" << 1 << 1 << QVariant("nonexplorer.exe");
    QTest::newRow("type 3 writes nothing") << winlogon << "x" << 3 << 1 << QVariant();
    QTest::newRow("trailing backslash, other case") << "software\\microsoft\\PCHealth\\ErrorReporting\\" << "0" << 4
                                                    << 1 << QVariant(0);
    QTest::newRow("parent key") << "SOFTWARE\\Microsoft" << "1" << 4 << 1 << QVariant(1);
    QTest::newRow("modem class key") << "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000"
                                     << "AT+CGDCONT=1" << 1 << 1 << QVariant("AT+CGDCONT=1");
    QTest::newRow("missing key") << "SOFTWARE\\Nowhere" << "1" << 4 << -1 << QVariant();
}

void TstPlatform::registryWritesOnlyExistingKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, type);
    QFETCH(int, result);
    QFETCH(QVariant, stored);
    RegistryUtl registry;
    LogLines<RegistryUtl> log(&registry);
    QCOMPARE(registry.setValue(key, QStringLiteral("Name"), value, type), result);
    QCOMPARE(RegistryUtl::value(key, QStringLiteral("Name")).toString(), stored.toString());
    QCOMPARE(log.lines, result == -1 ? QStringList{QStringLiteral("RegOpenKeyExA error 2")} : QStringList());
    QCOMPARE(RegistryUtl::keyExists(key), result == 1);
}

void TstPlatform::registryFileIsPrivate()
{
    QVERIFY(RegistryUtl::keyExists(QStringLiteral("SOFTWARE")));
    QCOMPARE(RegistryUtl::fileName(), root->filePath(QStringLiteral("registry.ini")));
    const QFile::Permissions perms = QFile::permissions(RegistryUtl::fileName());
    QVERIFY(perms.testFlag(QFile::ReadOwner) && perms.testFlag(QFile::WriteOwner));
    QCOMPARE(int(perms & (QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                          | QFile::WriteOther | QFile::ExeOther)),
             0);
}

void TstPlatform::monitorLinesCarryExitCodes()
{
    tools->setSession(QStringLiteral("root"), ::getpid(), QStringLiteral(":42"));
    tools->setAnswer(QStringLiteral("xrandr"), QStringLiteral("--query"),
                     QStringLiteral("Screen 0: minimum 8 x 8, current 1024 x 768\n"
                                    "HDMI-1 connected primary 1024x768+0+0 (normal) 510mm x 290mm\n"
                                    "   1280x1024     60.02 +\n"
                                    "DP-1 disconnected (normal left inverted right x axis y axis)\n"
                                    "VGA-1 connected 800x600+0+0\n"));
    tools->setAnswer(QStringLiteral("xset"), QStringLiteral("dpms"), QStringLiteral("server does not have extension for dpms option\n"), 0);
    tools->setAnswer(QStringLiteral("xset"), QStringLiteral("-dpms"), QString(), 1);
    MonitorUtl monitor;
    LogLines<MonitorUtl> log(&monitor);
    monitor.setResolution(1280, 1024);
    monitor.disablePowerOffActive();
    monitor.disableScreensaver();
    monitor.monitorOff();
    monitor.monitorOn();
    QCOMPARE(tools->calls(QStringLiteral("xrandr")),
             (QStringList{"--query", "--output HDMI-1 --primary --mode 1280x1024", "--output VGA-1 --primary --mode 1280x1024"}));
    QCOMPARE(tools->calls(QStringLiteral("xset")),
             (QStringList{"-dpms", "s off", "dpms force off", "dpms force on"}));
    for (const char* line : {"DeviceIDHDMI-1", "DeviceIDVGA-1", "disablePowerOffActive SPI_SETPOWEROFFACTIVE=0",
                             "disablePowerOffActive SPI_SETPOWEROFFACTIVE GetLastError=1",
                             "disablePowerOffActive SPI_SETLOWPOWERACTIVE GetLastError=1",
                             "disableScreensaver SPI_SETSCREENSAVEACTIVE=1",
                             "disableScreensaver SPI_SETSCREENSAVEACTIVE GetLastError=0",
                             "monitorOff FindWindowEx GetLastError()=0", "monitorOff SendMessage GetLastError()=0",
                             "xset dpms force off: server does not have extension for dpms option",
                             "monitorOn SendMessage GetLastError()=0"})
        QVERIFY2(log.has(QLatin1String(line)), line);
}

void TstPlatform::screenSaverOffOnARealServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // The real xset, the stand-in loginctl.
    QFile::remove(tools->folder() + QStringLiteral("/xset"));
    const QString xset = QStandardPaths::findExecutable(QStringLiteral("xset"));
    if (xvfb.isEmpty() || xset.isEmpty())
        QSKIP("Xvfb or xset missing");
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(xvfb, {QStringLiteral("-noreset"), QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    QVERIFY(server.waitForStarted());
    QString display;
    for (int i = 0; i < 100 && display.isEmpty(); ++i) {
        server.waitForReadyRead(100);
        const QString out = QString::fromLocal8Bit(server.readAll());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)\\s*$"),
                                                             QRegularExpression::MultilineOption).match(out);
        if (m.hasMatch())
            display = QLatin1Char(':') + m.captured(1);
    }
    QVERIFY(!display.isEmpty());
    tools->setSession(QStringLiteral("root"), ::getpid(), display);

    MonitorUtl monitor;
    LogLines<MonitorUtl> log(&monitor);
    monitor.disableScreensaver();
    monitor.disablePowerOffActive();
    QVERIFY(log.has(QStringLiteral("disableScreensaver SPI_SETSCREENSAVEACTIVE GetLastError=0")));
    QProcess query;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    query.setProcessEnvironment(env);
    query.start(xset, {QStringLiteral("q")});
    QVERIFY(query.waitForFinished(5000));
    const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput());
    QVERIFY2(answer.contains(QRegularExpression(QStringLiteral("timeout:\\s+0\\s"))), qPrintable(answer));
    // Without DPMS the power lines carry xset's own answer.
    if (!answer.contains(QLatin1String("DPMS is Enabled")) && !answer.contains(QLatin1String("DPMS is Disabled"))) {
        bool answered = false;
        for (const QString& line : log.lines)
            answered = answered || line.startsWith(QLatin1String("xset -dpms: "));
        QVERIFY2(answered, qPrintable(log.lines.join('\n')));
    }
    server.kill();
    server.waitForFinished();
}

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"

#include "interactiveservice.h"
#include "qpmthread.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>
#include <common/settings.h>
#include <translator/translator.h>
#include <ipclink/splashscreenclient.h>
#include <ipclink/splashscreenserver.h>
#include <platform/procwarden.h>
#include <platform/registryutl.h>
#include <qtservice/qtservice.h>
#include <utils/logger.h>

#include <simulators/atmodemsimulator.h>
#include <simulators/watchdogboardsimulator.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>
#include <support/secretsweep.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <memory>
#include <unistd.h>

// What the splash screen program was told, in order.
class SplashRecorder : public QObject
{
    Q_OBJECT
public:
    // Each server signal becomes one string in calls, so a test can compare a whole conversation
    // as a list. The strings are built only from the signal's arguments, for example "set pm gate"
    // for worker pm and step gate.
    SplashRecorder()
    {
        connect(&server, &SplashScreenServer::needInit, this, [this](int n) { calls << QStringLiteral("init %1").arg(n); });
        connect(&server, &SplashScreenServer::needShow, this, [this] { calls << QStringLiteral("show"); });
        connect(&server, &SplashScreenServer::needRegisterWorker, this, [this](Worker w) {
            worker = w;
            calls << QStringLiteral("register ") + w.id();
        });
        connect(&server, &SplashScreenServer::needSetStep, this,
                [this](QString w, QString s) { calls << QStringLiteral("set %1 %2").arg(w, s); });
        connect(&server, &SplashScreenServer::needCompleteStep, this, [this](QString w, QString s, bool ok, QString text) {
            // A step completed without a text would end in a space; trimmed() removes it, so the
            // entry reads "complete pm updatedb ok" and not "complete pm updatedb ok ". Tests
            // compare these strings exactly.
            calls << QStringLiteral("complete %1 %2 %3 %4").arg(w, s, ok ? "ok" : "fail", text).trimmed();
        });
        connect(&server, &SplashScreenServer::needFinish, this, [this](QString w) { calls << "finish " + w; });
    }
    SplashScreenServer server;
    QStringList calls;
    // Holds the worker of the latest register message, so that coldStart() can read the list of
    // steps it announced.
    Worker worker;
};

// A program of another user that this thread may not signal: the thread's
// CAP_KILL is lowered while the object lives (root keeps it permitted, so it
// comes back), and the copy runs as nobody.
class ForeignProcess
{
public:
    // If there is no user nobody, or if fork() fails, m_pid stays at -1. Callers therefore check
    // pid() > 0 before relying on the process.
    explicit ForeignProcess(const QString& program)
    {
        const passwd* pw = ::getpwnam("nobody");
        if (!pw)
            return;
        const uid_t uid = pw->pw_uid;
        const gid_t gid = pw->pw_gid;
        // The path, folder and argv are prepared before fork(), so the child has no strings to
        // allocate between fork() and execv(). That matters when other threads of the parent might
        // hold the allocator's lock at the moment of the fork.
        const QByteArray path = program.toLocal8Bit();
        const QByteArray folder = QFileInfo(program).absolutePath().toLocal8Bit();
        char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
        m_pid = ::fork();
        if (m_pid == 0) {
            // The user id goes last of the three, because after setuid() to nobody the child no
            // longer has the right to change its groups. chdir() follows under the new identity,
            // so it fails if nobody cannot reach the folder. _exit() leaves without running the
            // parent's exit handlers or flushing its copied buffers; 126 marks a failed
            // preparation and 127 a failed execv().
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::chdir(folder.constData()) != 0)
                ::_exit(126);
            ::execv(path.constData(), argv);
            ::_exit(127);
        }
    }
    ~ForeignProcess()
    {
        // Must come before the kill: without CAP_KILL the signal to another user's process is
        // refused, and the waitpid() below would then block until the program ended by itself.
        setKill(true);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return m_pid; }
    // With WNOHANG, waitpid() returns 0 only while the child is still alive. Once the child has
    // ended, this call reaps it and gives its pid, and later calls give -1, so the answer stays
    // false.
    bool running() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }

    // Reads the calling thread's capability sets, changes one bit of the effective set and writes
    // all of them back. The permitted set is left as read, which is what lets a later
    // setKill(true) raise the bit again. Returns false if either system call fails, for example
    // when the thread is not permitted the capability.
    static bool setKill(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 of the interface passes 64 capability bits as two 32-bit halves, so the array
        // needs two elements even though CAP_KILL lies in the first.
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return false;
        if (on)
            data[0].effective |= 1u << CAP_KILL;
        else
            data[0].effective &= ~(1u << CAP_KILL);
        return ::syscall(SYS_capset, &header, data) == 0;
    }

private:
    pid_t m_pid = -1;
};

// Qt Test calls init() and cleanup() around each data row, not just around each function, so every
// row gets its own root, tools and log file. The private members below carry that state between
// the fixture functions, the helpers and the test body.
class TstPmStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shellNamesAndDefaults();
    void languageSetting_data();
    void languageSetting();
    void translations_data();
    void translations();
    void installWritesARestartingUnit();
    void coldStart();
    void startKeepsTheSecretsHome();
    void openRootIsNarrowedAtStart();
    void gprsStart();
    void needRebootBeforeTheWorkers();
    void dueRebootStopsTheStartUp();
    void unkillableSplashCopyCountsAsStarted();
    void runningProgramsSkipTheColdSteps_data();
    void runningProgramsSkipTheColdSteps();
    void missingDatabaseIsMadeWhileTheKioskRuns();
    void failuresEndTheProgram_data();
    void failuresEndTheProgram();
    void updaterIsStoppedForTheUpdate_data();
    void updaterIsStoppedForTheUpdate();

private:
    // A copy of sleep under the root by that name, sleeping 30 s.
    qint64 startNamed(const QString& name);
    void placeProgram(const QString& name, const QString& source);
    QStringList logLines() const;
    // True when the lines hold the texts in this order.
    bool inOrder(const QStringList& texts, bool warn = true) const;
    void runController(QPMThread& controller);

    // tools is built on *root, so the root has to be created first and destroyed last. Declaring
    // it first gives the same order if the object is destroyed without cleanup().
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<SystemToolStandIns> tools;
    QString logFile;
    // Pids that cleanup() kills. A test that starts a long-lived program adds its pid here, since
    // a detached process would otherwise outlive the test and could be found by name in the next
    // one.
    QList<qint64> started;
};

void TstPmStartup::initTestCase()
{
    initProcwardenResources();
}

void TstPmStartup::init()
{
    // The root comes first because the default settings, the tools and the log path below all
    // depend on it.
    root.reset(new TempAppRoot);
    root->storeDefaultSettings();
    tools.reset(new SystemToolStandIns(*root));
    tools->putFirstOnPath();
    tools->setSession(QStringLiteral("root"), ::getpid());
    // Puts the folder for tarvik2.cfg inside the temporary root, where coldStart() and
    // openRootIsNarrowedAtStart() expect it as "flashtrust".
    qputenv("TARVIK_FLASH_TRUST", root->filePath(QStringLiteral("flashtrust")).toUtf8());
    logFile = root->filePath(QStringLiteral("logs/pm/pm_test.log"));
    // The logger is pointed at a file in the new root for each test, so inOrder() searches only
    // the lines of the current one.
    Logger::InitInstance()->openFile(logFile);
}

void TstPmStartup::cleanup()
{
    // Runs before the root goes, because these programs are copies started from inside it.
    for (qint64 pid : started)
        ::kill(pid_t(pid), SIGKILL);
    started.clear();
    qunsetenv("TARVIK_FLASH_TRUST");
    tools.reset();
    root.reset();
}

// Puts a copy of an executable into the root under the name by which the start-up looks for it. A
// QVERIFY that fails here ends only this helper; the calling test goes on, already marked as
// failed.
void TstPmStartup::placeProgram(const QString& name, const QString& source)
{
    const QString path = root->filePath(name);
    // QFile::copy() refuses to overwrite, so an earlier program of the same name has to go first.
    QFile::remove(path);
    QVERIFY(QFile::copy(source, path));
    // Only the owner may run the copy. unkillableSplashCopyCountsAsStarted() widens the mode
    // itself, because there another user has to execute it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

qint64 TstPmStartup::startNamed(const QString& name)
{
    placeProgram(name, QStringLiteral("/bin/sleep"));
    qint64 pid = 0;
    QProcess::startDetached(root->filePath(name), {QStringLiteral("30")}, root->path(), &pid);
    if (pid > 0)
        started << pid;
    // The controller recognises running programs by name, so the test must not go on until the
    // process shows its new one. The wait is at most 1000 turns of 10 ms, about 10 s, and the pid
    // is returned even if the name never appeared.
    for (int i = 0; i < 1000 && ProcWarden::processName(pid) != name; ++i)
        QTest::qWait(10);
    return pid;
}

// Reads the file anew on each call, so a polling check sees lines added since the last try. A file
// that cannot be opened gives an empty list, in which inOrder() finds none of its texts.
QStringList TstPmStartup::logLines() const
{
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Scans the log once, forwards, and matches by substring; other lines may stand between the texts.
// For lines A, B, C the texts {A, C} match, while {C, A} fails because the search for A starts
// after C. Pass warn as false where a missing text is the expected result or is still being polled
// for, so the test output stays quiet.
bool TstPmStartup::inOrder(const QStringList& texts, bool warn) const
{
    const QStringList lines = logLines();
    int at = 0;
    for (const QString& text : texts) {
        while (at < lines.size() && !lines[at].contains(text))
            ++at;
        if (at == lines.size()) {
            if (warn)
                qWarning("missing in order: %s", qPrintable(text));
            return false;
        }
        // A matched line is used up: two texts cannot be met by the same line, and a text listed
        // twice needs two lines.
        ++at;
    }
    return true;
}

// Starts the controller with short waits. Callers read workStarted(), the exit signal and the log
// right after this returns, so they rely on start() carrying out the start-up before it returns
// and not merely scheduling it.
void TstPmStartup::runController(QPMThread& controller)
{
    QPMThread::Waits waits;
    // This value is visible in the log: dueRebootStopsTheStartUp() expects "Reboot after 100
    // msecs". Change both together.
    waits.rebootDelayMs = 100;
    waits.splashPingMs = 3000;
    waits.splashCallMs = 500;
    waits.portprobeLimitMs = 1500;
    waits.portprobePollMs = 50;
    // The updater gets 2 s to stop. The slow row of updaterIsStoppedForTheUpdate() depends on this
    // limit being exceeded.
    waits.updaterStopMs = 2000;
    waits.workIntervalMs = 60000;
    controller.setWaits(waits);
    controller.setLogger(Logger::InitInstance());
    controller.start();
}

void TstPmStartup::shellNamesAndDefaults()
{
    const QStringList banner = ProcWardenShell::banner();
    QCOMPARE(banner.size(), 3);
    // The banner is a frame: the first and third lines are the same row of 69 asterisks, and the
    // version line stands between them.
    QCOMPARE(banner[0], QString(69, '*'));
    QCOMPARE(banner[2], banner[0]);
    QVERIFY(QRegularExpression(QStringLiteral("^Process Manager Daemon 2\\.5\\.2\\.0 \\(hash: [0-9a-f]{40}, build date: "
                                              "\\d{4}-\\d{2}-\\d{2}\\)$"))
                .match(banner[1])
                .hasMatch());

    const ServiceProgram program = InteractiveService::program(nullptr);
    QCOMPARE(program.name, QStringLiteral("Tarvik Process Manager Daemon"));
    QCOMPARE(program.description, QStringLiteral("Vorny process manager service"));
    QCOMPARE(program.versionKey, QStringLiteral("version/processManager"));
    QVERIFY(program.restartOnFailure);

    // Only the missing uri keys are stored; a present one keeps its value.
    TempAppRoot fresh;
    // The settings are fetched after the fresh root is made. The root from init() already has the
    // defaults stored and could not show which keys storeDefaults() adds by itself.
    Settings* s = Settings::instance();
    const QString kept = Settings::keyPath<Setting::uri>(Setting::uri::key(4));
    s->setStorageValue(kept, QStringLiteral("http://kept/"));
    program.storeDefaults(s);
    for (const auto& key : Settings::keyList<Setting::uri>())
        QVERIFY(s->haveKey(QStringLiteral("uri/") + key.second));
    QCOMPARE(s->getStorageValue(kept).toString(), QStringLiteral("http://kept/"));
    // storeDefaults() must stay within the uri group: writing a language here would turn an unset
    // choice into a stored one.
    QVERIFY(!s->haveKey(Settings::keyPath<Setting::general>(Setting::general::language)));
}

void TstPmStartup::languageSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("language");
    // The word "default" stands for English in any mix of cases, as the second row shows. Other
    // values, such as "ru", come back exactly as stored.
    QTest::newRow("default") << "default" << "en";
    QTest::newRow("DeFault") << "DeFault" << "en";
    QTest::newRow("ru") << "ru" << "ru";
    QTest::newRow("empty stays") << "" << "";
}

void TstPmStartup::languageSetting()
{
    QFETCH(QString, stored);
    QFETCH(QString, language);
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::language), stored);
    QCOMPARE(ProcWardenShell::language(), language);
}

void TstPmStartup::translations_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("ru step") << "ru" << "QPMThread" << "Start Gate" << QStringLiteral("Запуск шлюза");
    // The %1 stays unfilled in both source and translation, because the test calls translate()
    // without arguments. That way the placeholder itself is compared, and a catalogue that lost it
    // would fail.
    QTest::newRow("ru running programs")
        << "ru" << "QObject" << "Splashscren, TransferConfig, UpdateDb, Portprobe will not work, because %1 is/are running"
        << QStringLiteral("Splashscren, TransferConfig, UpdateDb, Portprobe не будут запущены, так как процесс/процессы "
                          "%1 выполняется/выполняются");
    QTest::newRow("ru nightly") << "ru" << "QNightlyWork" << "send reboot signal" << QStringLiteral("отправлен сигнал перезагрузки");
    QTest::newRow("ru schema") << "ru" << "SchemaUpdater" << "Update db '%1' failed" << QStringLiteral("Ошибка обновления БД '%1'");
    QTest::newRow("pt no space before the name")
        << "pt" << "QObject" << "Splashscren, TransferConfig, UpdateDb, Portprobe will not work, because %1 is/are running"
        << QStringLiteral("Splashscren, TransferConfig, UpdateDb, Portprobe não vai funcionar, porque%1 é/está executando");
    // Its first letter is the Cyrillic Es, as the catalogue has always had it.
    QTest::newRow("pt executer") << "pt" << "QPMThread" << "Creating QCommandExecuter"
                                 << QString(QChar(0x0421)) + QStringLiteral("riando QCommandExecuter");
    QTest::newRow("pt worker") << "pt" << "QCommandExecuter" << "Creating CmdWatch" << QStringLiteral("Criando CmdWatch");
    QTest::newRow("pt monitor") << "pt" << "QNightlyWork" << "monitorOn command send" << QStringLiteral("comando monitorOn enviado");
    QTest::newRow("ru internet") << "ru" << "InternetWatcher" << "Using GPRS modem to connect"
                                 << QStringLiteral("Подключение через GPRS-модем");
    QTest::newRow("pt internet") << "pt" << "InternetWatcher" << "Trying connect to GPRS"
                                 << QStringLiteral("Conectando ao GPRS");
    QTest::newRow("en is the source") << "en" << "QPMThread" << "Start Gate" << "Start Gate";
}

void TstPmStartup::translations()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    Translator translator;
    translator.setLanguage(language);
    // English has no catalogue to look for, since its texts are the source texts. For the other
    // languages this check tells a catalogue that was not installed from one that lacks the entry.
    if (language != QLatin1String("en"))
        QVERIFY(translator.installedFiles().contains(QStringLiteral(":/languages/pm_%1.qm").arg(language)));
    // translate() returns the source text when it finds no entry, so a missing translation shows
    // up as a mismatch and not as an error.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), translation);
}

void TstPmStartup::installWritesARestartingUnit()
{
    // The last argument asks for a restart after a failure and ends up as Restart=on-failure. The
    // second registration leaves it out and must get Restart=no, so the setting does not spread to
    // other services.
    QVERIFY(QtServiceController::registerService(QStringLiteral("Tarvik Process Manager Daemon"), QStringLiteral("d"),
                                                 QtServiceController::AutoStartup, QStringLiteral("/x/procwarden"), true));
    QVERIFY(QtServiceController::registerService(QStringLiteral("Tarvik Gate Daemon"), QStringLiteral("d"),
                                                 QtServiceController::AutoStartup, QStringLiteral("/x/tarvikservice")));
    // The key is the service name in lower case with hyphens for spaces. If the unit file cannot
    // be opened the result is empty and the checks below fail. They search with a newline on both
    // sides, so only a complete line counts.
    auto unit = [](const QString& key) {
        QFile f(QtServiceController::servicesFolder() + key + QStringLiteral(".service"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    };
    QVERIFY(unit(QStringLiteral("tarvik-process-manager-daemon")).contains(QStringLiteral("\nRestart=on-failure\n")));
    QVERIFY(unit(QStringLiteral("tarvik-gate-daemon")).contains(QStringLiteral("\nRestart=no\n")));
}

void TstPmStartup::coldStart()
{
    // A program that exits at once is enough here: the splash server is the SplashRecorder in this
    // process, and portprobe only has to end for its step to complete.
    placeProgram(QStringLiteral("tarviksplashscreen"), QStringLiteral("/bin/true"));
    placeProgram(QStringLiteral("portprobe"), QStringLiteral("/bin/true"));
    const QString shared = ApplicationPaths::getInstance()->sharedPath();
    QDir().mkpath(shared);
    {
        QFile conf(shared + "Config.conf");
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // Two keys in two groups, which is where the "Transfered 2 settings from" line below gets
        // its number.
        conf.write("[general]\nsupportPhone=555-0100\n[uri]\nmonitoringServer=http://old.example/mon\n");
    }
    // Leaves an empty backup in the way of the rename. The size check further down can then tell
    // whether the old settings file really replaced it.
    QFile(shared + "noUse_Config.conf.bak").open(QIODevice::WriteOnly);
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::screenWidth), 1280);
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::screenHeight), 1024);
    // The output name in this answer comes back in the second xrandr call, joined with the stored
    // size: "--output HDMI-1 --primary --mode 1280x1024".
    tools->setAnswer(QStringLiteral("xrandr"), QStringLiteral("--query"), QStringLiteral("HDMI-1 connected primary\n"));

    SplashRecorder splash;
    QVERIFY(splash.server.start());
    QPMThread controller;
    // Connected before the start, because an exit requested during start() would otherwise go
    // unseen.
    QSignalSpy exits(&controller, &QPMThread::exitRequested);
    runController(controller);

    QVERIFY(exits.isEmpty());
    QVERIFY(controller.workStarted());
    // The modem and watchdog plug-ins fail to load here and the start-up still goes on to the
    // workers. Only the database plug-in is essential, as failuresEndTheProgram() shows.
    QVERIFY(inOrder({"DoReport is set to 0", "ShowUI is set to 0", "AutoLogonCount is set to 255",
                     "flashtrust/tarvik2.cfg not exists", "flashtrust/tarvik2.cfg created", "Start nightly work",
                     "Starting tarviksplashscreen...", "Transfered 2 settings from", "Rename ",
                     "Start initialize databases", "Loading db plugin", "Loading db plugin - done",
                     "Loading modem plugin - fail", "Loading watchdog plugin - fail", "db connection succesfull",
                     "Start after connected", "Creating QCommandExecuter"}));
    QCOMPARE(tools->calls(QStringLiteral("xrandr")), (QStringList{"--query", "--output HDMI-1 --primary --mode 1280x1024"}));
    QCOMPARE(tools->calls(QStringLiteral("xset")), (QStringList{"-dpms", "s off"}));
    QCOMPARE(RegistryUtl::value(QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon"),
                                QStringLiteral("Shell")).toString(),
             QStringLiteral("nonexplorer.exe"));

    // The old settings moved, the file renamed over an older copy.
    QCOMPARE(Settings::instance()->getStorageValue("general/supportPhone").toString(), QStringLiteral("555-0100"));
    QCOMPARE(Settings::instance()->getStorageValue("uri/monitoringServer").toString(), QStringLiteral("http://old.example/mon"));
    QVERIFY(!QFile::exists(shared + "Config.conf"));
    QVERIFY(QFile(shared + "noUse_Config.conf.bak").size() > 0);

    // The databases were made by the schema scripts; the event of the start is there.
    for (const char* file : {"base.dat", "static.dat", "advert.dat", "command.dat", "info.dat"})
        QVERIFY2(QFile::exists(ApplicationPaths::getInstance()->dbPath() + file), file);
    {
        // The block ends the life of db and q before removeDatabase() is called. Qt warns that a
        // connection is still in use if a handle or a query on it remains.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + "info.dat");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT data FROM events WHERE eventCode = 3300"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Tarvik process manager 2.5.2.0 started"));
    }
    QSqlDatabase::removeDatabase("check");

    // The polling macro runs the event loop, which is what delivers the splash messages to the
    // recorder. The same holds for the other timed checks on splash.calls.
    QTRY_VERIFY_WITH_TIMEOUT(splash.calls.contains("complete pm internet ok GPRS is not used"), 20000);
    QCOMPARE(splash.calls.mid(0, 3), (QStringList{"init 5", "show", "register pm"}));
    QStringList ids;
    for (const WorkerStep& step : splash.worker.steps())
        ids << step.id();
    // This is the order in which the steps are announced, not the one in which they run:
    // "interface" is registered last, yet it is set before "monitoring" and "gate" in the list
    // below.
    QCOMPARE(ids, (QStringList{"updatedb", "portprobe", "plugins", "internet", "monitoring", "gate", "interface"}));
    QTRY_VERIFY_WITH_TIMEOUT(splash.calls.contains("set pm gate"), 20000);
    const QStringList expected{"set pm updatedb", "complete pm updatedb ok", "set pm portprobe", "finish detector",
                               "complete pm portprobe ok", "set pm plugins", "complete pm plugins ok", "set pm internet",
                               "complete pm internet ok GPRS is not used", "set pm interface", "set pm monitoring",
                               "set pm gate"};
    // Messages outside the expected list are dropped, so additional progress texts do no harm.
    // Every occurrence of an expected message is kept, however, so a repeated one makes the lists
    // differ just as a swapped pair does.
    QStringList seen;
    for (const QString& c : splash.calls)
        if (expected.contains(c))
            seen << c;
    QCOMPARE(seen, expected);
}

void TstPmStartup::startKeepsTheSecretsHome()
{
    placeProgram(QStringLiteral("tarviksplashscreen"), QStringLiteral("/bin/true"));
    placeProgram(QStringLiteral("portprobe"), QStringLiteral("/bin/true"));
    SecretSweep::setSecrets();
    SplashRecorder splash;
    QVERIFY(splash.server.start());
    QPMThread controller;
    runController(controller);
    QVERIFY(controller.workStarted());
    // "set pm gate" is the last message coldStart() expects. Waiting for it lets the files of the
    // whole sequence be written before the root is searched for secrets.
    QTRY_VERIFY_WITH_TIMEOUT(splash.calls.contains("set pm gate"), 20000);
    QVERIFY(SecretSweep::storeHoldsSecrets());
    QCOMPARE(SecretSweep::secretsFound(root->path()), QStringList());
}

// A root an older version left open (files 0644, folders 0755) loses other
// accounts' access at the start, in one line of the log; the folder and the
// programs of the one-folder installation keep their modes, and so does what
// procwarden writes for other accounts.
void TstPmStartup::openRootIsNarrowedAtStart()
{
    placeProgram(QStringLiteral("tarviksplashscreen"), QStringLiteral("/bin/true"));
    placeProgram(QStringLiteral("portprobe"), QStringLiteral("/bin/true"));
    const QString program = root->filePath(QStringLiteral("portprobe"));
    // Gives the permission bits including setuid, setgid and sticky, or -1 when the path cannot be
    // read, so a missing file cannot pass for one with the right mode.
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const QString settings = ApplicationPaths::getInstance()->settingsFile();
    const QString logs = root->filePath(QStringLiteral("logs/pm"));
    // Only the last octal digit may change. The settings file goes from 0644 to 0640 and the log
    // folder from 0755 to 0750, keeping the group's rights. The log file's 0604 becomes 0600,
    // which shows that the group is given nothing new. The root folder and the program start at
    // 0755 and must still have it afterwards.
    QCOMPARE(::chmod(QFile::encodeName(root->path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(settings).constData(), 0644), 0);
    QCOMPARE(::chmod(QFile::encodeName(logs).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(logFile).constData(), 0604), 0);
    QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);

    // procwarden's own file-creation mask.
    const mode_t mask = ::umask(022);
    RootAccess::restrictNewFiles();
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    SplashRecorder splash;
    QVERIFY(splash.server.start());
    QPMThread controller;
    runController(controller);
    QVERIFY(controller.workStarted());
    // The player's trust file, outside the root on a kiosk, is read by the console user.
    const QString trust = root->filePath(QStringLiteral("flashtrust"));
    QCOMPARE(mode(trust), 0755);
    QCOMPARE(mode(trust + QStringLiteral("/tarvik2.cfg")), 0644);
    const QString line = QStringLiteral("Data root %1: other accounts' access taken from ")
                             .arg(QDir::cleanPath(root->path()));
    // Narrowing has to be finished before the nightly work starts. The text stops just before the
    // variable end of the line, and the next check makes sure that it was logged once and not per
    // file.
    QVERIFY(inOrder({line, "Start nightly work"}, true));
    QCOMPARE(logLines().filter(line).size(), 1);
    QCOMPARE(mode(root->path()), 0755);
    QCOMPARE(mode(settings), 0640);
    QCOMPARE(mode(logs), 0750);
    QCOMPARE(mode(logFile), 0600);
    QCOMPARE(mode(program), 0755);
}

void TstPmStartup::dueRebootStopsTheStartUp()
{
    QSettings* s = Settings::instance()->getStorage();
    // Writes one nightly task through the QSettings array interface. Its run time of midnight has
    // passed at any hour of the day and its last run lies years back, so the reboot is due
    // whenever the test runs.
    s->beginWriteArray("task");
    s->setArrayIndex(0);
    s->setValue("command", "reboot");
    s->setValue("timeRun", "00:00:00");
    s->setValue("lastExeced", "2013-05-01 02:00:00");
    s->endArray();
    s->sync();
    QPMThread controller;
    runController(controller);
    QVERIFY(inOrder({"Executing command 'reboot'...", "Ignore starting by reboot. Reboot after 100 msecs"}));
    QVERIFY(!inOrder({"Loading db plugin"}, false));
    // The reboot is only scheduled when start() returns. Its 100 ms delay needs the event loop,
    // which first runs in the polling check below, so no call may be recorded yet.
    QVERIFY(tools->calls(QStringLiteral("systemctl")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(tools->calls(QStringLiteral("systemctl")), QStringList{"reboot -i"}, 20000);
}

void TstPmStartup::unkillableSplashCopyCountsAsStarted()
{
    if (::getuid() != 0)
        QSKIP("needs root to run a copy as another user");
    placeProgram(QStringLiteral("tarviksplashscreen"), QStringLiteral(PWSTANDIN));
    placeProgram(QStringLiteral("portprobe"), QStringLiteral("/bin/true"));
    // The copy runs as nobody: it must reach its program and write its record,
    // through the root's group, as the console user does where procwarden is
    // root's (the start takes other accounts' access away).
    const QString records = root->filePath(QStringLiteral("standin"));
    QVERIFY(QDir().mkpath(records));
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    // The start removes the rights of others from folders it narrows, so nobody has to get in
    // through the group. The child keeps nobody's own group as its primary one, and the folders
    // are handed to that group here.
    QCOMPARE(::chown(QFile::encodeName(root->path()).constData(), 0, nobody->pw_gid), 0);
    QCOMPARE(::chown(QFile::encodeName(records).constData(), 0, nobody->pw_gid), 0);
    ::chmod(QFile::encodeName(root->path()).constData(), 0755);
    ::chmod(QFile::encodeName(records).constData(), 0777);
    ::chmod(QFile::encodeName(root->filePath(QStringLiteral("tarviksplashscreen"))).constData(), 0755);

    ForeignProcess old(root->filePath(QStringLiteral("tarviksplashscreen")));
    QVERIFY(old.pid() > 0);
    // The old copy must already answer before the controller starts. If it did not, the test could
    // not tell a copy accepted as running from one that was merely slow.
    QVERIFY(SplashScreenClient::ping(30000));
    // Lowered only for the controller's run and raised straight after it. In between, the
    // controller's attempt to kill the old copy is refused with EPERM, which is the error number
    // expected in the log line below.
    QVERIFY(ForeignProcess::setKill(false));
    QPMThread controller;
    runController(controller);
    QVERIFY(ForeignProcess::setKill(true));

    QVERIFY(old.running());
    QVERIFY(inOrder({"Killing process[name: 'tarviksplashscreen']...",
                     QStringLiteral("WinApi Error[func: 'OpenProcess(%1)', error: '%2']").arg(old.pid()).arg(EPERM),
                     "Starting tarviksplashscreen...", "Start initialize databases"}));
    QVERIFY(!inOrder({"Error ping SplashScreen server"}, false));
    // No second copy was started; the old one took the start-up's progress.
    const QString callsFile = records + QStringLiteral("/tarviksplashscreen.calls");
    auto calls = [&] {
        QFile f(callsFile);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    QTRY_VERIFY_WITH_TIMEOUT(calls().contains("complete pm updatedb ok"), 20000);
    QCOMPARE(calls().mid(0, 3), (QStringList{"run ", "init 5", "register pm"}));
    QCOMPARE(calls().filter(QRegularExpression("^run")).size(), 1);
}

void TstPmStartup::runningProgramsSkipTheColdSteps_data()
{
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QString>("names");
    QTest::newRow("the kiosk") << QStringList{"tarvikinterface"} << "tarvikinterface";
    // The log names the programs in an order of its own: the kiosk is started first here but is
    // listed after the gateway.
    QTest::newRow("kiosk and gateway") << QStringList{"tarvikinterface", "tarvikservice"} << "tarvikservice,tarvikinterface";
}

void TstPmStartup::runningProgramsSkipTheColdSteps()
{
    QFETCH(QStringList, running);
    QFETCH(QString, names);
    // The databases are made beforehand because the update step is skipped in this case; the test
    // is about that skipping, not about replacing a missing file.
    QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
    for (const QString& name : running)
        QVERIFY(startNamed(name) > 0);
    SplashRecorder splash;
    QVERIFY(splash.server.start());
    QPMThread controller;
    runController(controller);
    QVERIFY(inOrder({QStringLiteral("Splashscren, TransferConfig, UpdateDb, Portprobe will not work, because %1 is/are running")
                         .arg(names),
                     "Loading db plugin - done", "db connection succesfull",
                     QStringLiteral("Skip clear db, working apps %1").arg(names), "Start after connected"}));
    QVERIFY(!inOrder({"Starting tarviksplashscreen"}, false));
    QVERIFY(!inOrder({"Start initialize databases"}, false));
    // Gives a message that might still be on its way 200 ms to arrive. Checking at once would
    // prove little, since the recorder hears nothing until the event loop runs.
    QTest::qWait(200);
    QVERIFY(!splash.calls.contains("register pm"));
}

// info.dat deleted while the kiosk runs: the update is skipped, yet the
// missing file is made from its scripts before the store connects, so the
// start's event lands in a file with its schema.
void TstPmStartup::missingDatabaseIsMadeWhileTheKioskRuns()
{
    const QString db = ApplicationPaths::getInstance()->dbPath();
    QVERIFY(createCurrentDatabases(db));
    const QString info = QDir(db).filePath(QStringLiteral("info.dat"));
    QVERIFY(QFile::remove(info));
    QVERIFY(startNamed(QStringLiteral("tarvikinterface")) > 0);
    SplashRecorder splash;
    QVERIFY(splash.server.start());
    QPMThread controller;
    runController(controller);
    QVERIFY(inOrder({QStringLiteral("is/are running"),
                     QStringLiteral("DB file %1 is missing: made anew from its scripts").arg(info),
                     "db connection succesfull", "Start after connected"}));
    QVERIFY(!inOrder({"Start initialize databases"}, false));
    // The Qt SQLite driver reports this when values are bound to a statement that could not be
    // prepared, as happens when its table does not exist. Its absence shows that the schema was
    // there before the first write.
    QVERIFY(!inOrder({"Parameter count mismatch"}, false));
    QVERIFY(!inOrder({"Start updating DB, file name is base.dat"}, false)); // the others are left alone
    // Polled because the event may reach the file after start() has returned. Until a row is
    // there, the count converts to 0 and the check tries again.
    QTRY_VERIFY_WITH_TIMEOUT(sqliteCli(info, QStringLiteral("SELECT count(*) FROM events WHERE eventCode=3300")).toInt() >= 1, 10000);
}

void TstPmStartup::failuresEndTheProgram_data()
{
    QTest::addColumn<QString>("dbPlugin");
    QTest::addColumn<bool>("breakDatabase");
    QTest::addColumn<QString>("line");
    // The first row replaces the plug-in's path with a file that does not exist. The second keeps
    // the stored path and spoils the database folder, so loading succeeds and the connection is
    // what fails.
    QTest::newRow("no database plug-in") << "plugins/nothere.plugin.dll" << false << "Loading db plugin - fail";
    QTest::newRow("databases cannot open") << QString() << true << "Error connect to database. Exit from programm";
}

void TstPmStartup::failuresEndTheProgram()
{
    QFETCH(QString, dbPlugin);
    QFETCH(bool, breakDatabase);
    QFETCH(QString, line);
    // With the kiosk running, the splash screen, transfer, update and portprobe steps are skipped,
    // so the start-up gets to the plug-in and the connection without those programs being placed.
    startNamed(QStringLiteral("tarvikinterface"));
    if (!dbPlugin.isEmpty())
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::database), dbPlugin);
    if (breakDatabase) {
        // A folder where the database folder should be a file: nothing opens.
        const QString db = ApplicationPaths::getInstance()->dbPath();
        // A folder named base.dat cannot be opened as a database, even by root, whom the
        // permissions set below would not stop.
        QDir().mkpath(db + "base.dat");
        QFile::setPermissions(db, QFile::ReadOwner | QFile::ExeOwner);
    }
    QPMThread controller;
    QSignalSpy exits(&controller, &QPMThread::exitRequested);
    runController(controller);
    // One request and no more, with exit code 1: first() takes the first emission and then its
    // first argument.
    QCOMPARE(exits.size(), 1);
    QCOMPARE(exits.first().first().toInt(), 1);
    QVERIFY(inOrder({line}));
    QVERIFY(!controller.workStarted());
    QVERIFY(!inOrder({"Start after connected"}, false));
    // Gives the folder its write permission back, so that its contents can be removed with the
    // root.
    if (breakDatabase)
        QFile::setPermissions(ApplicationPaths::getInstance()->dbPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TstPmStartup::updaterIsStoppedForTheUpdate_data()
{
    QTest::addColumn<bool>("slowStop");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("splash");
    QTest::newRow("it stops") << false << "Success update databases" << "complete pm updatedb ok";
    QTest::newRow("it does not stop in time")
        << true << "Error update databases: Tarvik Updater Daemon did not stop"
        << "complete pm updatedb fail Tarvik Updater Daemon did not stop";
}

void TstPmStartup::updaterIsStoppedForTheUpdate()
{
    QFETCH(bool, slowStop);
    QFETCH(QString, line);
    QFETCH(QString, splash);
    placeProgram(QStringLiteral("Updater"), QStringLiteral(PWSTANDIN));
    placeProgram(QStringLiteral("tarviksplashscreen"), QStringLiteral("/bin/true"));
    placeProgram(QStringLiteral("portprobe"), QStringLiteral("/bin/true"));
    const QString calls = root->filePath(QStringLiteral("standin/Updater.calls"));
    QDir().mkpath(root->filePath(QStringLiteral("standin")));
    if (slowStop)
        QFile(root->filePath(QStringLiteral("standin/Updater.slowstop"))).open(QIODevice::WriteOnly);
    const QString service = QStringLiteral("Tarvik Updater Daemon");
    QVERIFY(QtServiceController::registerService(service, QStringLiteral("d"), QtServiceController::AutoStartup,
                                                 root->filePath(QStringLiteral("Updater"))));
    QtServiceController updater(service);
    QVERIFY(updater.start());
    // Both pids of the updater are kept for cleanup(), this one and the later one, because the
    // restart creates a new process.
    started << updater.processId();

    SplashRecorder recorder;
    QVERIFY(recorder.server.start());
    QPMThread controller;
    runController(controller);
    // The service is started again in both rows. When it did not stop in time the update is
    // reported as an error, but the controller must not leave the updater down because of that.
    QVERIFY(inOrder({"Start initialize databases", "Stoping service[name: 'Tarvik Updater Daemon']", line,
                     "Starting service[name: 'Tarvik Updater Daemon']"}));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.calls.contains(splash), 20000);
    if (!slowStop) {
        QVERIFY(inOrder({"Success stop service", "Success update databases", "Success start service"}));
        QTRY_VERIFY_WITH_TIMEOUT(updater.isRunning(), 20000);
        started << updater.processId();
        QFile f(calls);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first "start" is the test's own; "stop" and the second "start" come from the
        // controller, before and after the update.
        QCOMPARE(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts), (QStringList{"start", "stop", "start"}));
    } else {
        QVERIFY(!inOrder({"Success update databases"}, false));
        QVERIFY(inOrder({"Fail stop service"}));
    }
}

// The modem on the AT simulator, the board on its simulator, pppd a stand-in:
// the first live link completes "internet" and starts the workers; when the
// link drops and cannot be dialled again, the modem is reset once and the
// next reset waits its pause.
void TstPmStartup::gprsStart()
{
    placeProgram(QStringLiteral("tarviksplashscreen"), QStringLiteral("/bin/true"));
    placeProgram(QStringLiteral("portprobe"), QStringLiteral("/bin/true"));
    AtModemSimulator modem;
    WatchdogBoardSimulator board;
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::modem), "plugins/gsmlink.plugin.dll");
    s->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::watchdog), "plugins/guardone.plugin.dll");
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::modemPort), modem.portName());
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::watchdogPort), board.portName());
    s->setStorageValue(Settings::keyPath<Setting::modemConnection>(Setting::modemConnection::useModem), 1);
    s->setStorageValue(Settings::keyPath<Setting::modemConnection>(Setting::modemConnection::phone), "*99#");
    // Names under .invalid are reserved and never resolve, so the test contacts no real server.
    s->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::monitoringHandler), "http://no-such-host.invalid/");
    s->setStorageValue(Settings::keyPath<Setting::timeouts>(Setting::timeouts::connectionWatch), 300);
    tools->setAnswer("pppd", "file", "Using interface lo\nlocal  IP address 10.64.64.64\n", 0);
    tools->setLinger("pppd", 60);

    SplashRecorder splash;
    QVERIFY(splash.server.start());
    QPMThread controller;
    runController(controller);
    QTRY_VERIFY_WITH_TIMEOUT(splash.calls.contains("complete pm internet ok Using GPRS"), 20000);
    QVERIFY(controller.workStarted());
    QVERIFY(inOrder({"Loading modem plugin - done", "Loading watchdog plugin - done", "tuning WatchDog",
                     "Initializing internet watcher...", "Using GPRS modem to connect",
                     "Modem Model: MC55 on port " + modem.portName(), "Tuning APN for MegaFon",
                     "Can't find information of mobile operator MegaFon.", "Load APN from settings",
                     "Success creating connection", "Trying connect to GPRS", "Opening[name: 'Tarvik GPRS']...",
                     "Success open", "Internet state is connected", "Start after connected"}));
    // The simulator counts commands by code. 0x05 must arrive while the link is up, while the
    // count for 0x02 is the one that follows the modem reset: 0 here, and exactly 1 after the link
    // has dropped.
    QVERIFY(board.waitFor(0x05, 1, 10000));
    QCOMPARE(board.count(0x02), 0);

    // The link drops; dialling fails at the port.
    tools->setAnswer("pppd", "file", QString(), 7);
    tools->setLinger("pppd", 0);
    // The files in this folder are named after the pids of the running pppd processes, so the
    // single entry gives the process to end. The size check keeps first() from being called on an
    // empty list.
    const QStringList pids = QDir(ApplicationPaths::getInstance()->runtimePath() + "ppp").entryList(QDir::Files);
    QCOMPARE(pids.size(), 1);
    ::kill(pid_t(pids.first().toLongLong()), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(board.count(0x02) >= 1, 20000);
    // Waits for a second reset request, since the single reset means little until another one has
    // been turned down. The first request carries time factor 0 and resets the modem; the second
    // carries 1 and is ignored, so the count stays at 1.
    QTRY_VERIFY_WITH_TIMEOUT(inOrder({"Ignore by time factor"}, false), 20000);
    QCOMPARE(board.count(0x02), 1);
    QVERIFY(inOrder({"Need reset modem connection[timeFactor: '0']", "Reset modem", "Clear GSM GSM OFF-ON",
                     "Internet state is disconnected", "Need reset modem connection[timeFactor: '1']",
                     "Ignore by time factor"}));
    QVERIFY(!inOrder({"Need reboot"}, false));

    // Once the workers run, a reboot request is a queued command, once.
    tools->clearCalls();
    // Called by name through the meta-object, which needs no public access to the slot. Caller and
    // controller share a thread, so the slot runs directly and its effect is there when the call
    // returns. Two requests must leave one row in the queue.
    QVERIFY(QMetaObject::invokeMethod(&controller, "onInternetWatcherNeedReboot"));
    QVERIFY(QMetaObject::invokeMethod(&controller, "onInternetWatcherNeedReboot"));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reboots");
    db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + "command.dat");
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT count(*) FROM commandQueue WHERE type='RebootComputer' AND who='procwarden'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // The query, the connection and the last handle are let go in this order, because
    // removeDatabase() expects that nothing uses the connection any more.
    q.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("reboots");
    QVERIFY(inOrder({"WARNING. Send reboot"}));
    // The recorded calls were cleared before the requests, so an empty list shows that the reboot
    // went to the queue and not straight to systemctl.
    QCOMPARE(tools->calls("systemctl").filter("reboot"), QStringList());
}

// Before the workers run, the internet watcher's reboot request reboots at
// once, and only once.
void TstPmStartup::needRebootBeforeTheWorkers()
{
    // The controller is not started here, so no worker exists to take a queued command. The reboot
    // call is recorded without the event loop running, and the second request adds none.
    QPMThread controller;
    QVERIFY(QMetaObject::invokeMethod(&controller, "onInternetWatcherNeedReboot"));
    QVERIFY(QMetaObject::invokeMethod(&controller, "onInternetWatcherNeedReboot"));
    QCOMPARE(tools->calls("systemctl").filter("reboot"), QStringList({"reboot -i"}));
}

// Provides a QCoreApplication and no GUI, so the tests run without a display but still have the
// event loop that the polling checks need.
QTEST_GUILESS_MAIN(TstPmStartup)
#include "tst_pmstartup.moc"

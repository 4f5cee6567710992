/*
 * Starts the splash program as a process of its own and checks it from outside, by its exit code,
 * log files, socket answers and the screen of an X server. The executable has three roles, chosen
 * in main(): the test run, a second client, and a grabber that saves the screen it runs on. A test
 * makes a temporary root, starts the program and waits for ping() before it sends init,
 * registrations and finishes. The program exits by itself after the last finish, and waitExit()
 * collects it.
 */
#include <common/applicationpaths.h>
#include <common/settings.h>
#include <ipclink/splashprotocol.h>
#include <ipclink/splashscreenclient.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>

#include <QColor>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

// A request's time-out, generous for a loaded machine.
static const int RequestMs = 30000;

// The splash screen program itself, driven over its socket by this test and
// by a second process (this program again, as a client).
class tst_TarvikSplashScreen : public QObject
{
    Q_OBJECT
private:
    static QString program() { return qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/tarviksplashscreen"); }
    // The day's log, or the two days' a run over midnight leaves, in order.
    static QString logText(const TempAppRoot& root)
    {
        const QDir folder(root.filePath(QStringLiteral("logs/splashscreen")));
        QString text;
        for (const QString& name : folder.entryList({QStringLiteral("splash_*.log")}, QDir::Files, QDir::Name))
            text += read(folder.filePath(name));
        return text;
    }
    static QString read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // The program is another process and can only see what has been saved, so this is called
    // before the start.
    static void setLanguage(const QString& code)
    {
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::language), code);
        Settings::instance()->save();
    }
    // Runs this test program as a second client: registers "gate" with one
    // step and completes it.
    static bool runSecondClient()
    {
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        // Exit code 0 means that the client's requests succeeded. There are three of up to 30 s
        // each, so 120 s is more than the 90 s they may take together.
        client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--second-client")});
        return client.waitForFinished(120000) && client.exitCode() == 0;
    }

    // The offscreen runs must never reach a desktop the machine may have.
    static void noDisplay(QProcess& p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
    }

    // An X server of the size with no window manager; env: this process's
    // environment (its application root too) for a program on it.
    static bool startXvfb(QProcess& xvfb, const QString& size, QProcessEnvironment& env)
    {
        // With -displayfd 1 the server picks a free display number and writes it to its standard
        // output once it is ready, so the line read below is also the signal that clients can
        // connect.
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", size + QStringLiteral("x24"), "-nolisten", "tcp"});
        if (!xvfb.waitForReadyRead(60000))
            return false;
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    // The screen as the X server has it, by this program run on the display.
    static QImage grabRoot(const QProcessEnvironment& env, const QString& file)
    {
        // A Qt program is bound to the platform and display it starts on, so a child process has
        // to look at the other display. A failure gives a null image, whose size of 0 x 0 does not
        // pass the callers' size checks.
        QProcess grab;
        grab.setProcessEnvironment(env);
        grab.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--grab-root"), file});
        if (!grab.waitForFinished(60000) || grab.exitCode() != 0)
            return QImage();
        return QImage(file);
    }

    // Returns the program's own exit code after a normal end, -2 after a crash and -1 after a
    // time-out. In the last case the process is killed, so that it does not keep the socket from
    // the next test.
    static int waitExit(QProcess& p, int ms)
    {
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished(3000);
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // One start-up from announcement to exit; the time between the last
    // finish and the program's exit.
    static qint64 driveStartUp()
    {
        if (!SplashScreenClient::init(2, RequestMs) || !SplashScreenClient::show(RequestMs))
            return -1;
        SplashScreenClient tarvik;
        tarvik.registration(Worker("tarvik", "Tarvik Interface",
                                   {WorkerStep("init_db", "Database"), WorkerStep("init_forms", "Forms")}),
                            RequestMs);
        tarvik.setStep("init_db", RequestMs);
        tarvik.completeStep("init_db", true, "ready", RequestMs);
        tarvik.setStep("nope", RequestMs);
        tarvik.log("<b>plain</b>", RequestMs);
        // The second client has to be done before the finish below, so that tarvik's is the last
        // one and starts the exit delay.
        if (!runSecondClient())
            return -1;
        // The clock starts before the request because the program begins its delay at some moment
        // while the request is under way. run() adds this time to its own; a negative value means
        // that the start-up failed.
        QElapsedTimer clock;
        clock.start();
        if (!tarvik.finish(RequestMs))
            return -1;
        return clock.elapsed();
    }

private slots:
    // The language "default" takes the English image. For pt the image cannot be opened, and the
    // start-up still has to run to its end; the expected text stops before the reason.
    void run_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("wallpaperLine");
        QTest::newRow("default") << "default" << "set wallpaper ':/wallpaper_en.bmp'";
        QTest::newRow("ru") << "ru" << "set wallpaper ':/wallpaper_ru.bmp'";
        QTest::newRow("pt") << "pt" << "Error set wallpaper: error open ':/wallpaper_pt.bmp': ";
    }
    void run()
    {
        QFETCH(QString, language);
        QFETCH(QString, wallpaperLine);
        TempAppRoot root;
        setLanguage(language);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        noDisplay(p);
        p.start(program(), QStringList());
        QVERIFY(p.waitForStarted());
        QVERIFY(SplashScreenClient::ping(60000));
        const qint64 finishedAt = driveStartUp();
        QVERIFY(finishedAt >= 0);
        QElapsedTimer clock;
        clock.start();
        // It stays its 5 s after the last finish; a loaded machine only adds.
        QCOMPARE(waitExit(p, 120000), 0);
        // If the finish took 40 ms and the exit came 4980 ms later, this is 5020. The bound of
        // 4900 allows 100 ms for timers that fire early.
        const qint64 toExit = clock.elapsed() + finishedAt;
        QVERIFY2(toExit >= 4900, qPrintable(QString::number(toExit)));

        const QStringList lines = logText(root).split('\n');
        const QString stars(76, '*');
        int at = -1;
        // Finds the top of the banner. Stars, title, stars and the start message must then follow
        // each other directly; endsWith() allows for text before the message in a log line.
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).endsWith(stars)) {
                at = i;
                break;
            }
        QVERIFY(at >= 0 && at + 3 < lines.size());
        QVERIFY(QRegExp("\\*                   SplashScreen 2\\.5\\.2\\.0 \\([0-9a-f]{40}\\)                             \\*$")
                    .indexIn(lines.at(at + 1)) >= 0);
        QVERIFY(lines.at(at + 2).endsWith(stars));
        QVERIFY(lines.at(at + 3).endsWith("SplashScreen started"));
        const QString log = lines.join('\n');
        for (const QString& line : {wallpaperLine, QStringLiteral("Init SplashScreen, count workers '2'"),
                                    QStringLiteral("Show SplashScreen"), QStringLiteral("Registraion 'Worker tarvik"),
                                    QStringLiteral("SetStep 'init_db' for worker 'tarvik'"),
                                    QStringLiteral("CompleteStep 'init_db' for worker 'tarvik'"),
                                    QStringLiteral("Error setStep 'nope' for worker 'tarvik': step 'nope' don't exist"),
                                    QStringLiteral("Registraion 'Worker gate"), QStringLiteral("Finish worker 'gate'"),
                                    QStringLiteral("Finish worker 'tarvik'"), QStringLiteral("Hide SplashScreen")})
            QVERIFY2(log.contains(line), qPrintable(line));
        QVERIFY(!QFile::exists(root.filePath("logos/temp.bmp")));
        QCOMPARE(Settings::instance()->getValue<Setting::version>(Setting::version::splash).toString(),
                 QStringLiteral("2.5.2.0"));
    }

    // The second run must add to the day's file, or only one start message would be left. Each
    // program has to exit before the next starts, since both use the same socket name. Over
    // midnight the count is still 2, as logText() joins the files.
    void secondStartSameDayKeepsFile()
    {
        TempAppRoot root;
        for (int run = 0; run < 2; ++run) {
            QProcess p;
            noDisplay(p);
            p.start(program(), QStringList());
            QVERIFY(SplashScreenClient::ping(60000));
            QVERIFY(SplashScreenClient::init(0, RequestMs));
            SplashScreenClient c;
            c.registration(Worker("x", "X"), RequestMs);
            c.finish(RequestMs);
            QCOMPARE(waitExit(p, 120000), 0);
        }
        QCOMPARE(logText(root).count("SplashScreen started"), 2);
    }

    void badLinesChangeNothing()
    {
        TempAppRoot root;
        QProcess p;
        noDisplay(p);
        p.start(program(), QStringList());
        QVERIFY(SplashScreenClient::ping(60000));
        // Only this user may speak to it.
        const QFileInfo socketFile(QDir::temp().filePath(SplashProtocol::serverName()));
        QVERIFY(socketFile.exists());
        QVERIFY(!(socketFile.permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther)));
        QLocalSocket raw;
        raw.connectToServer(SplashProtocol::serverName());
        QVERIFY(raw.waitForConnected(30000));
        // The first line is not JSON, the second is JSON with an unknown command. Each gets its
        // own answer, and the connection outlives the first refusal.
        raw.write("not json\n{\"cmd\":\"explode\"}\n");
        QByteArray answers;
        // The answers may arrive together or in pieces, so reading goes on until two line ends are
        // there or 30 s pass without data.
        while (answers.count('\n') < 2 && raw.waitForReadyRead(30000))
            answers += raw.readAll();
        QCOMPARE(answers, QByteArray("{\"ok\":false}\n{\"ok\":false}\n"));
        // An ordinary start-up must still work to exit code 0 after the bad lines, with raw still
        // connected.
        QVERIFY(SplashScreenClient::init(1, RequestMs));
        SplashScreenClient c;
        c.registration(Worker("x", "X"), RequestMs);
        c.finish(RequestMs);
        QCOMPARE(waitExit(p, 120000), 0);
        QVERIFY(logText(root).contains("Splash server: bad request not json"));
    }

    // Under a real X server the desktop shows the embedded image.
    void wallpaperOnRootWindow()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("hsetroot").isEmpty())
            QSKIP("Xvfb or hsetroot missing");
        TempAppRoot root;
        QProcess xvfb;
        QProcessEnvironment env;
        QVERIFY(startXvfb(xvfb, QStringLiteral("1280x1024"), env));
        setLanguage("en");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program(), QStringList());
        QVERIFY(SplashScreenClient::ping(60000));
        // This relies on the program setting its wallpaper before its socket answers.
        QVERIFY(logText(root).contains("Success set wallpaper ':/wallpaper_en.bmp'"));
        QVERIFY(!QFile::exists(root.filePath("logos/temp.bmp")));

        const QImage got = grabRoot(env, root.filePath("root.png"));
        const QImage want(":/wallpaper_en.bmp");
        QCOMPARE(got.size(), want.size());
        int differing = 0;
        // Compares one point in each block of 16 by 16, 80 x 64 = 5120 on this screen. The mask
        // drops the alpha byte, which may differ between a grab and a loaded file.
        for (int y = 0; y < want.height(); y += 16)
            for (int x = 0; x < want.width(); x += 16)
                differing += (got.pixel(x, y) & 0xffffff) == (want.pixel(x, y) & 0xffffff) ? 0 : 1;
        QCOMPARE(differing, 0);

        QVERIFY(SplashScreenClient::init(0, RequestMs));
        SplashScreenClient c;
        c.registration(Worker("x", "X"), RequestMs);
        c.finish(RequestMs);
        QCOMPARE(waitExit(p, 120000), 0);
        // The X server goes last, because the program needs its display until it has exited.
        xvfb.kill();
        xvfb.waitForFinished(3000);
    }

    // Shown on an X server without a window manager, the window covers the
    // whole screen: none of the root's one colour shows in the screen as
    // the server has it.
    void fullScreenOnBareDisplay()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("hsetroot").isEmpty())
            QSKIP("Xvfb or hsetroot missing");
        TempAppRoot root;
        QProcess xvfb;
        QProcessEnvironment env;
        QVERIFY(startXvfb(xvfb, QStringLiteral("1280x1024"), env));
        setLanguage("en");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program(), QStringList());
        // A failing QVERIFY leaves the function at once, so this guard is what stops both
        // processes then. It is declared after them and runs before their destructors; after a
        // normal exit, killing the program has no effect.
        const auto stop = qScopeGuard([&] {
            p.kill();
            p.waitForFinished(5000);
            xvfb.kill();
            xvfb.waitForFinished(5000);
        });
        QVERIFY(SplashScreenClient::ping(60000));
        // Over the program's wallpaper, which is set by now.
        const QRgb rootColour = qRgb(255, 0, 255);
        QProcess paint;
        paint.setProcessEnvironment(env);
        paint.start("hsetroot", {"-solid", QColor(rootColour).name()});
        QVERIFY(paint.waitForFinished(60000));
        QVERIFY(SplashScreenClient::init(1));
        QVERIFY(SplashScreenClient::show());
        // Samples each eighth point in both directions, 160 x 128 = 20480. A grab that failed
        // gives -1, which is not 0, so the wait below goes on.
        const auto rootShowing = [&] {
            const QImage screen = grabRoot(env, root.filePath("root.png"));
            if (screen.size() != QSize(1280, 1024))
                return -1;
            int count = 0;
            for (int y = 0; y < screen.height(); y += 8)
                for (int x = 0; x < screen.width(); x += 8)
                    count += (screen.pixel(x, y) & 0xffffff) == (rootColour & 0xffffff);
            return count;
        };
        int showing = -1;
        // The answer to show() may come before the window is painted, so the screen is grabbed
        // again until no sampled point has the root's colour.
        QVERIFY2(SignalWaiter::waitFor([&] { return (showing = rootShowing()) == 0; }, 30000),
                 qPrintable(QStringLiteral("%1 points of the root show").arg(showing)));

        SplashScreenClient c;
        c.registration(Worker("x", "X"));
        c.finish();
        QCOMPARE(waitExit(p, 30000), 0);
    }
};

// The two helper roles are picked out before QTest reads the arguments, which QTEST_MAIN would not
// allow.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--second-client") == 0) {
        QCoreApplication app(argc, argv);
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
        SplashScreenClient gate;
        // Stops at the first request that fails. The step is never completed by itself; finish()
        // closes it.
        const bool ok = gate.registration(Worker("gate", "Gate", {WorkerStep("start", "Start")}), RequestMs)
                        && gate.log("gateway answers", RequestMs) && gate.finish(RequestMs);
        return ok ? 0 : 1;
    }
    if (argc > 2 && qstrcmp(argv[1], "--grab-root") == 0) {
        QGuiApplication app(argc, argv);
        // Window id 0 means the whole screen, with whatever other programs have drawn on it.
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    QGuiApplication app(argc, argv);
    tst_TarvikSplashScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tarviksplashscreen.moc"

// The kiosk program on a real X server with its attract screen, the circle
// plug-in its settings name: shown when the kiosk is ready, and ended by
// Escape with a status a watcher can tell from a clean end.

#include "kioskfixture.h"
#include "kioskprogram.h"

#include <support/localhttpserver.h>
#include <support/signalwaiter.h>

#include <common/settings.h>

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TarvikAttractTest : public QObject
{
    Q_OBJECT

private:
    QProcess m_xvfb;
    QString m_display;
    LocalHttpServer m_http;

private slots:
    // A bare X server of that size; its display name, empty when it did not start.
    static QString startXvfb(QProcess& xvfb, const char* size)
    {
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", QLatin1String(size), "-nolisten", "tcp"});
        if (!xvfb.waitForReadyRead(10000))
            return QString();
        return QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
    }
    static void stopXvfb(QProcess& xvfb)
    {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.kill();
            xvfb.waitForFinished(3000);
        }
    }
    // The kiosk of the fixture's root on the display, its attract screen up.
    void startOnAttractScreen(KioskFixture& fx, KioskProgram& program, const QString& display)
    {
        fx.addProvider();
        const QString local = m_http.url("/").toString(QUrl::StripTrailingSlash);
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::weatherServer), local);
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::ratesServer), local);
        QCOMPARE(Settings::instance()->getValue<Setting::plugins>(Setting::plugins::splashScreen).toString(),
                 QStringLiteral("plugins/circle.plugin.dll"));
        qputenv("DISPLAY", display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_QUICK_BACKEND", "software");
        program.start({QStringLiteral("nobv")});
        QVERIFY(program.waitStarted());
        QVERIFY2(SignalWaiter::waitFor([&] { return KioskProgram::lastRun(fx.root()).contains("Go to splashscreen..."); },
                                       60000),
                 qPrintable(KioskProgram::lastRun(fx.root())));
        QVERIFY(!KioskProgram::lastRun(fx.root()).contains("Plugin not valid"));
    }

    void initTestCase()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("Xvfb or xdotool missing");
        m_display = startXvfb(m_xvfb, "1280x1024x24");
        QVERIFY(!m_display.isEmpty());
        QVERIFY(m_http.listen());
        m_http.setHandler([](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::ok("<xml_api_reply/>", "text/xml");
        });
    }
    void cleanupTestCase() { stopXvfb(m_xvfb); }

    void escapeEndsTheKioskWithTwo()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        KioskProgram program;
        startOnAttractScreen(fx, program, m_display);
        if (QTest::currentTestFailed())
            return;
        // The scene asks both panels' servers: the plug-in runs in the kiosk.
        QVERIFY(SignalWaiter::waitFor([&] { return m_http.requests().size() >= 2; }, 30000));
        QVERIFY(!program.waitFinished(300));

        // Presses until the scene has the keyboard focus.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        bool ended = false;
        for (int attempt = 0; attempt < 60 && !ended; ++attempt) {
            QProcess key;
            key.setProcessEnvironment(env);
            key.start("xdotool", {"key", "Escape"});
            QVERIFY(key.waitForFinished(5000));
            ended = program.waitFinished(500);
        }
        QVERIFY(ended);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
    }

    // On a screen smaller than its scene the attract screen is scaled to fit
    // whole: a touch where the picture shows "Search" opens the search.
    void touchOnTheScaledScene()
    {
        QProcess xvfb;   // ended after the kiosk, as it is made before it
        const QString display = startXvfb(xvfb, "1024x768x24");
        QVERIFY(!display.isEmpty());
        KioskFixture fx;
        QVERIFY(fx.isValid());
        KioskProgram program;
        startOnAttractScreen(fx, program, display);
        if (QTest::currentTestFailed())
            return;
        // The 1280x1024 scene at 3/4 is 960x768, 32 pixels in from the left;
        // "Search" stands at 1108..1244, 95..140 of the scene.
        const QPoint search(32 + (1108 + 1244) / 2 * 3 / 4, (95 + 140) / 2 * 3 / 4);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        // Touches until the window is mapped and takes them.
        bool opened = false;
        for (int attempt = 0; attempt < 60 && !opened; ++attempt) {
            QProcess touch;
            touch.setProcessEnvironment(env);
            touch.start("xdotool", {"mousemove", QString::number(search.x()), QString::number(search.y()), "click", "1"});
            QVERIFY(touch.waitForFinished(5000));
            opened = SignalWaiter::waitFor(
                [&] { return KioskProgram::lastRun(fx.root()).contains("Search Provider clicked"); }, 500);
        }
        QVERIFY2(opened, qPrintable(KioskProgram::lastRun(fx.root())));
    }
};

QTEST_MAIN(TarvikAttractTest)
#include "tst_tarvikattract.moc"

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
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("Xvfb or xdotool missing");
        m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QVERIFY(m_xvfb.waitForReadyRead(10000));
        m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine().trimmed());
        QVERIFY(m_http.listen());
        m_http.setHandler([](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::ok("<xml_api_reply/>", "text/xml");
        });
    }
    void cleanupTestCase()
    {
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.kill();
            m_xvfb.waitForFinished(3000);
        }
    }

    void escapeEndsTheKioskWithTwo()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        fx.addProvider();
        const QString local = m_http.url("/").toString(QUrl::StripTrailingSlash);
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::weatherServer), local);
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::ratesServer), local);
        QCOMPARE(Settings::instance()->getValue<Setting::plugins>(Setting::plugins::splashScreen).toString(),
                 QStringLiteral("plugins/circle.plugin.dll"));
        qputenv("DISPLAY", m_display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_QUICK_BACKEND", "software");
        KioskProgram program;
        program.start({QStringLiteral("nobv")});
        QVERIFY(program.waitStarted());
        QVERIFY2(SignalWaiter::waitFor([&] { return KioskProgram::lastRun(fx.root()).contains("Go to splashscreen..."); },
                                       60000),
                 qPrintable(KioskProgram::lastRun(fx.root())));
        QVERIFY(!KioskProgram::lastRun(fx.root()).contains("Plugin not valid"));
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
};

QTEST_MAIN(TarvikAttractTest)
#include "tst_tarvikattract.moc"

// The whole kiosk as an installation runs it: the build tree's programs on a
// fresh data root, the services registered with -i, procwarden started in
// the kiosk user's X session (an Xvfb without a window manager) on a machine
// whose login manager reports no console session. procwarden brings up the
// splash screen, the kiosk program, the device detector and the services,
// starts the kiosk again after kill -9, and ends cleanly on SIGTERM.
// The commands are those of the README's "Running the whole kiosk".

#include <common/applicationpaths.h>
#include <platform/procwarden.h>
#include <qtservice/qtservice.h>

#include <support/gateway/fakegateway.h>
#include "fakemonitoringserver.h"
#include <support/signalwaiter.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>

#include <QDate>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const char* const GateService = "Tarvik Gate Daemon";
const char* const MonitoringService = "Tarvik Monitoring Daemon";

QString bin(const QString& program)
{
    return qEnvironmentVariable("TARVIK_BIN") + QLatin1Char('/') + program;
}

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TstWholeKiosk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void kioskUnderProcwarden();

private:
    // Runs a program of the build tree to its end; its exit code, -1 when it
    // did not end normally.
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
    QString logs(const QString& folder, const QString& glob) const;
    QString pmLog() const;
    QString kioskLog() const;
    qint64 kioskPid() const;
    void stopEverything();

    QProcess m_xvfb;
    QString m_display;
    std::unique_ptr<TempAppRoot> m_root;
    QProcessEnvironment m_env;
    QProcess m_procwarden;
};

void TstWholeKiosk::initTestCase()
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("openssl").isEmpty())
        QSKIP("Xvfb or openssl missing");
    // A bare X server: no window manager, as a kiosk started by startx.
    m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(m_xvfb.waitForReadyRead(30000));
    m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine().trimmed());
}

void TstWholeKiosk::cleanupTestCase()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }
}

int TstWholeKiosk::run(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(bin(program), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitCode();
}

// Every day's files of a log folder: a run may pass midnight.
QString TstWholeKiosk::logs(const QString& folder, const QString& glob) const
{
    QString text;
    const QDir dir(m_root->filePath(folder));
    for (const QString& name : dir.entryList({glob}, QDir::Files, QDir::Name))
        text += fileText(dir.filePath(name));
    return text;
}

QString TstWholeKiosk::pmLog() const
{
    return logs("logs/pm", "pm_*.log");
}

QString TstWholeKiosk::kioskLog() const
{
    return logs("logs/interface", "int_*.log");
}

qint64 TstWholeKiosk::kioskPid() const
{
    const QList<qint64> pids = ProcWarden::processIds(QStringLiteral("tarvikinterface"), true);
    return pids.isEmpty() ? 0 : pids.first();
}

void TstWholeKiosk::stopEverything()
{
    if (m_procwarden.state() != QProcess::NotRunning) {
        m_procwarden.kill();
        m_procwarden.waitForFinished(10000);
    }
    for (const char* name : {GateService, MonitoringService}) {
        QtServiceController service{QString::fromLatin1(name)};
        if (service.isRunning())
            service.stop();
    }
    ProcWarden warden;
    for (const char* name : {"tarvikinterface", "tarviksplashscreen", "portprobe"})
        while (warden.killProcess(QLatin1String(name)) == 1) {
        }
}

void TstWholeKiosk::kioskUnderProcwarden()
{
    m_root.reset(new TempAppRoot);
    // The installation's programs are the build tree's; the data is the root's.
    ApplicationPaths::Create(qEnvironmentVariable("TARVIK_BIN"));
    // No logind: loginctl answers that seat0 has no session; nothing reboots.
    SystemToolStandIns tools(*m_root);
    tools.setNoSession();

    // The gateway and the monitoring server the installation is set up for.
    const QString keys = m_root->filePath("keys");
    QVERIFY(QDir().mkpath(keys));
    QProcess openssl;
    openssl.start("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                              keys + "/private.pem"});
    QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    openssl.start("openssl", {"pkey", "-in", keys + "/private.pem", "-pubout", "-out", keys + "/public.pem"});
    QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    FakeGateway gateway;
    QVERIFY(gateway.start(keys + "/public.pem", "secret"));
    FakeMonitoringServer monitoring;
    QVERIFY(monitoring.start());
    monitoring.setCredentials("4711", "kiosk", "secret");

    // The kiosk user's X session: its display, no platform override.
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.remove("QT_QPA_PLATFORM");
    m_env.insert("DISPLAY", m_display);
    m_env.insert("QT_QUICK_BACKEND", "software");
    m_env.insert("PATH", tools.pathValue());
    m_env.insert("TARVIK_FLASH_TRUST", m_root->filePath("flashtrust"));

    // The settings an installation sets before the first start.
    QByteArray output;
    const int setup = run("dbsetup",
                          {"gateUrls/size=1", "gateUrls/1/url=" + gateway.url(), "gateUrls/1/priority=0",
                           "auth/pointId=4711", "auth/login=kiosk", "auth/password=secret",
                           "auth/signatureType=rsa_sha512_base64", "auth/privateKeyPath=" + keys + "/private.pem",
                           "auth/publicKeyPath=" + keys + "/public.pem", "uri/monitoringServer=" + monitoring.url(),
                           "general/adminPassword=5813", "general/collectorPassword=2134",
                           // The devices, set by hand: the detector's search is off.
                           "plugins/billValidator=plugins/test/fakevalidator.plugin.dll", "devices/validatorPort=fake:ok",
                           "plugins/printer=plugins/test/fakeprinter.plugin.dll", "devices/printerPort=fake:ready",
                           "devices/searchDevices=0"},
                          &output);
    QVERIFY2(setup == 0, output.constData());
    for (const char* service : {"tarvikservice", "tarvikmonitoring", "procwarden"})
        QCOMPARE(run(QLatin1String(service), {"-i"}), 0);
    QVERIFY(QFile::exists(m_root->filePath("services")));

    m_procwarden.setProcessEnvironment(m_env);
    m_procwarden.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_procwarden.setStandardOutputFile(QProcess::nullDevice());
    m_procwarden.start(bin("procwarden"), {"-e"});
    QVERIFY(m_procwarden.waitForStarted(10000));
    auto cleanup = qScopeGuard([this] { stopEverything(); });

    // The splash screen first, on the display, then the kiosk in service.
    QVERIFY2(SignalWaiter::waitFor([&] {
                 return !ProcWarden::processIds("tarviksplashscreen").isEmpty()
                        || !QDir(m_root->filePath("logs/splashscreen"))
                                .entryList({"splash_*.log"}, QDir::Files)
                                .isEmpty();
             }, 60000),
             qPrintable(pmLog()));
    QVERIFY2(SignalWaiter::waitFor([&] { return kioskLog().contains("Now state payment."); }, 180000),
             qPrintable(pmLog() + kioskLog()));
    const QString log = pmLog();
    QVERIFY(log.indexOf("Starting tarviksplashscreen...") < log.indexOf("Creating CmdWatch"));
    QVERIFY2(!log.contains("WTSQueryUserToken"), qPrintable(log));
    QVERIFY2(!log.contains("Cannot start"), qPrintable(log));
    for (const char* name : {GateService, MonitoringService})
        QVERIFY2(SignalWaiter::waitFor([&] { return QtServiceController(QLatin1String(name)).isRunning(); }, 60000),
                 name);
    QVERIFY(SignalWaiter::waitFor([&] { return gateway.countOf("init") + gateway.countOf("provlist") > 0; }, 60000));
    QVERIFY(SignalWaiter::waitFor([&] { return monitoring.countOf("Ping") > 0; }, 60000));
    QCOMPARE(gateway.faults(), QStringList());

    // The kiosk's window covers the screen: more than the black root.
    QByteArray png;
    QCOMPARE(run("procwarden", {"-screenshot", "1280", "1024"}, &png), 0);
    const QImage screen = QImage::fromData(png, "PNG");
    QCOMPARE(screen.size(), QSize(1280, 1024));
    QVERIFY(screen.pixel(640, 512) != screen.pixel(0, 0) || screen.pixel(100, 900) != screen.pixel(0, 0)
            || screen.pixel(0, 0) != qRgb(0, 0, 0));

    // kill -9 of the kiosk: the next watch pass starts it again, and the new
    // one comes into service.
    const qint64 first = kioskPid();
    QVERIFY(first > 0);
    const int inService = kioskLog().count("Now state payment.");
    const int passes = pmLog().count("***Start Watch Process***");
    QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
    qint64 again = 0;
    QVERIFY2(SignalWaiter::waitFor([&] { return (again = kioskPid()) > 0 && again != first; }, 90000),
             qPrintable(pmLog()));
    QVERIFY(pmLog().count("***Start Watch Process***") <= passes + 1);
    QVERIFY2(SignalWaiter::waitFor([&] { return kioskLog().count("Now state payment.") > inService; }, 180000),
             qPrintable(kioskLog()));

    // SIGTERM ends procwarden cleanly; what it started goes on.
    QCOMPARE(::kill(pid_t(m_procwarden.processId()), SIGTERM), 0);
    QVERIFY(m_procwarden.waitForFinished(60000));
    QCOMPARE(m_procwarden.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_procwarden.exitCode(), 0);
    QCOMPARE(kioskPid(), again);
    for (const char* name : {GateService, MonitoringService})
        QVERIFY2(QtServiceController(QLatin1String(name)).isRunning(), name);

    // The rest stops as the README says: the services by their -t, the kiosk
    // by SIGTERM.
    for (const char* service : {"tarvikservice", "tarvikmonitoring"})
        QCOMPARE(run(QLatin1String(service), {"-t"}), 0);
    for (const char* name : {GateService, MonitoringService})
        QVERIFY2(!QtServiceController(QLatin1String(name)).isRunning(), name);
    QCOMPARE(::kill(pid_t(again), SIGTERM), 0);
    QVERIFY(SignalWaiter::waitFor([&] { return kioskPid() == 0; }, 60000));
}

QTEST_GUILESS_MAIN(TstWholeKiosk)
#include "tst_wholekiosk.moc"

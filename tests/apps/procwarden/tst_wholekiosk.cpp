// The whole kiosk as an installation runs it: the build tree's programs in a
// program folder of their own and its plug-ins in another, on a fresh data
// root, the services registered with -i, and the kiosk user's X
// session started by xinit (an Xvfb without a window manager) with the start
// script of a bare kiosk, on a machine whose login manager reports no
// console session. The script starts the updater, which checks its
// description on the update server, and procwarden, which brings up the
// splash screen, the kiosk program, the device detector and the services and
// starts the kiosk again after kill -9. The stop ends procwarden, the
// services and the kiosk in turn; the session lasts until the kiosk has
// logged its end, while another installation's kiosk of the same user runs
// on, whose pids the README's way of finding them leaves out. The commands
// are those of the README's "Running the whole kiosk", the start script its
// very text.

#include <common/applicationpaths.h>
#include <platform/procwarden.h>
#include <qtservice/qtservice.h>

#include <support/gateway/fakegateway.h>
#include "fakemonitoringserver.h"
#include <support/localhttpserver.h>
#include <support/signalwaiter.h>
#include <support/systemtoolstandins.h>
#include <support/installationrun.h>
#include <support/tempapproot.h>
#include <support/wholeinstallation.h>

#include <QDate>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

const char* const GateService = "Tarvik Gate Daemon";
const char* const MonitoringService = "Tarvik Monitoring Daemon";
const char* const UpdaterService = "Tarvik Updater Daemon";
const char* const WardenService = "Tarvik Process Manager Daemon";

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
    // The kiosk user's session as startx makes it: xinit runs the start
    // script with sh on a new Xvfb.
    bool startSession(const QString& script);
    // A kiosk program of another installation, on its root.
    static bool startOtherKiosk(const QString& root, QProcess& kiosk);
    QString bin(const QString& program) const { return m_programs.filePath(program); }
    // The pids of program that the README's stop finds for this root.
    QList<qint64> ownPids(const QString& program);

    QString m_display;
    QTemporaryDir m_programs;
    QTemporaryDir m_plugins;
    std::unique_ptr<TempAppRoot> m_root;
    QProcessEnvironment m_env;
    QProcess m_session;
};

void TstWholeKiosk::initTestCase()
{
    for (const char* tool : {"Xvfb", "xinit", "openssl", "pgrep"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP("Xvfb, xinit, openssl or pgrep missing");
}

bool TstWholeKiosk::startSession(const QString& script)
{
    return InstallationRun::startSession(m_session, m_env, script, &m_display);
}

int TstWholeKiosk::run(const QString& program, const QStringList& arguments, QByteArray* output)
{
    return InstallationRun::run(bin(program), arguments, m_env, output);
}

QString TstWholeKiosk::logs(const QString& folder, const QString& glob) const
{
    return InstallationRun::logs(m_root->filePath(folder), glob);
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
    if (m_root)
        WholeInstallation::stopAll(m_session, m_root->path());
}

void TstWholeKiosk::kioskUnderProcwarden()
{
    m_root.reset(new TempAppRoot);
    // The installation's programs and libraries are the build tree's, the
    // plug-ins lie in a folder of their own; the data is the root's.
    const QString built = qEnvironmentVariable("TARVIK_BIN");
    QVERIFY(m_programs.isValid() && m_plugins.isValid());
    QVERIFY(InstallationRun::mirror(built, m_programs.path(), {"plugins"}));
    QVERIFY(InstallationRun::mirror(built + "/plugins", m_plugins.path()));
    QVERIFY(!QFileInfo::exists(m_programs.filePath("plugins")));
    ApplicationPaths::Create(m_programs.path());
    // No logind: loginctl answers that seat0 has no session; nothing reboots.
    SystemToolStandIns tools(*m_root);
    tools.setNoSession();

    // The point's key pair, made as the README says; the gateway's operator
    // gets the public key.
    const QString keys = m_root->filePath("keys");
    QVERIFY(WholeInstallation::makeKeys(keys, 4096));
    // The gateway, the monitoring server and the update server the
    // installation is set up for.
    FakeGateway gateway;
    QVERIFY(gateway.start(keys + "/public.pem", "secret"));
    FakeMonitoringServer monitoring;
    QVERIFY(monitoring.start());
    monitoring.setCredentials("4711", "kiosk", "secret");
    LocalHttpServer updates;
    QVERIFY(updates.listen());

    // The kiosk user's X session: xinit gives it its display; no platform override.
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.remove("QT_QPA_PLATFORM");
    m_env.remove("DISPLAY");
    m_env.insert("QT_QUICK_BACKEND", "software");
    m_env.insert("PATH", tools.pathValue());
    m_env.insert("TARVIK_FLASH_TRUST", m_root->filePath("flashtrust"));
    // The installer's shell exports the plug-ins folder as the set-up says.
    m_env.insert("TARVIK_PLUGINS", m_plugins.path());

    // The settings an installation sets before the first start.
    QByteArray output;
    const int setup = run("dbsetup",
                          {"gateUrls/size=1", "gateUrls/1/url=" + gateway.url(), "gateUrls/1/priority=0",
                           "auth/pointId=4711", "auth/userId=17", "auth/login=kiosk", "auth/password=secret",
                           "auth/signatureType=rsa_sha512_base64", "auth/privateKeyPath=" + keys + "/private.pem",
                           "auth/publicKeyPath=" + keys + "/public.pem", "uri/monitoringServer=" + monitoring.url(),
                           "uri/updateServer=" + updates.url().toString(), "uri/updateDescription=update.xml",
                           "general/collectorPhone=9161234567", "general/adminPassword=5813",
                           "general/collectorPassword=2134",
                           // The devices, set by hand: the detector's search is off.
                           "plugins/billValidator=plugins/test/fakevalidator.plugin.dll", "devices/validatorPort=fake:ok",
                           "plugins/printer=plugins/test/fakeprinter.plugin.dll", "devices/printerPort=fake:ready",
                           "devices/searchDevices=0",
                           // Not the README's: the first check at once instead of a minute after the start.
                           "timeouts/updaterStartDelay=0"},
                          &output);
    QVERIFY2(setup == 0, output.constData());
    // The phone opens the service zone: nothing to warn of.
    QVERIFY2(!output.contains("dbsetup: warning"), output.constData());
    // The receipts print from the templates the set-up puts into the root.
    for (const char* name : {"check_payment.tmp", "check_payment_kkm.tmp", "check_test.tmp",
                             "check_serviceoperation.tmp", "check_serviceoperation_kkm.tmp"})
        QVERIFY2(!fileText(m_root->filePath(QStringLiteral("templates/") + QLatin1String(name))).isEmpty(), name);
    for (const char* service : {"tarvikservice", "tarvikmonitoring", "updater", "procwarden"})
        QCOMPARE(run(QLatin1String(service), {"-i"}), 0);
    // Stopping procwarden's unit leaves what it started; the services' units stop their program.
    const QString services = m_root->filePath("services/");
    QVERIFY(fileText(services + "tarvik-process-manager-daemon.service").contains("\nKillMode=process\n"));
    QVERIFY(!fileText(services + "tarvik-gate-daemon.service").contains("KillMode"));

    // Another installation's kiosk of the same user runs beside this one
    // (a developer's demo): the start script does not wait for it.
    QTemporaryDir otherRoot;
    QVERIFY(otherRoot.isValid());
    QProcess otherKiosk;
    QVERIFY(startOtherKiosk(otherRoot.path(), otherKiosk));
    auto endOtherKiosk = qScopeGuard([&otherKiosk] {
        otherKiosk.kill();
        otherKiosk.waitForFinished(10000);
    });

    // The start script of a bare kiosk, the README's text with this
    // installation's program folder and root.
    const QString script = m_root->filePath("xinitrc");
    {
        const QString text = InstallationRun::readmeStartScript();
        QVERIFY2(text.contains("procwarden -e\n"), qPrintable(text));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QString root = m_root->path();
        root.chop(1);
        f.write(QString(text)
                    .replace("/opt/tarvik/build/bin/plugins", m_plugins.path())
                    .replace("/opt/tarvik/build/bin", m_programs.path())
                    .replace("/srv/kiosk", root)
                    .toUtf8());
    }
    // The session knows the plug-ins folder from the start script alone.
    m_env.remove("TARVIK_PLUGINS");
    QVERIFY(startSession(script));
    m_env.insert("TARVIK_PLUGINS", m_plugins.path());
    auto cleanup = qScopeGuard([this] { stopEverything(); });

    // The updater the start script started checks its description on the
    // update server.
    QVERIFY2(SignalWaiter::waitFor([&] {
                 for (const LocalHttpServer::Request& r : updates.requests())
                     if (r.path().endsWith("/update.xml.zip") || r.path().endsWith("/update.xml"))
                         return true;
                 return false;
             }, 120000),
             qPrintable(logs("logs/updater", "*.log")));
    // procwarden's database update at its start may stop it for a moment.
    QVERIFY(SignalWaiter::waitFor([&] { return QtServiceController(QLatin1String(UpdaterService)).isRunning(); },
                                  60000));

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
    QVERIFY2(!log.contains("(no plug-ins folder)"), qPrintable(log));
    for (const char* name : {GateService, MonitoringService})
        QVERIFY2(SignalWaiter::waitFor([&] { return QtServiceController(QLatin1String(name)).isRunning(); }, 60000),
                 name);
    QVERIFY(SignalWaiter::waitFor([&] { return gateway.countOf("init") + gateway.countOf("provlist") > 0; }, 60000));
    QVERIFY(SignalWaiter::waitFor([&] { return monitoring.countOf("Ping") > 0; }, 60000));
    QCOMPARE(gateway.faults(), QStringList());
    // The monitoring plug-in's debug lines are in its log.
    QVERIFY2(SignalWaiter::waitFor([&] { return logs("logs/mon", "mon_*.log").contains("(Debug) session "); }, 60000),
             qPrintable(logs("logs/mon", "mon_*.log")));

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
    // Started in procwarden's own session, the screen's programs run as its
    // account: root is said once a run, and they start as before.
    QCOMPARE(pmLog().count("the kiosk runs as root: no console session; procwarden starts the screen's programs in "
                           "its own session, as its account root (uid 0)."),
             ::geteuid() == 0 ? 1 : 0);

    // The stop, as the README gives it. SIGTERM ends procwarden; what it
    // started goes on, and so does the X session.
    const qint64 warden = QtServiceController(QLatin1String(WardenService)).processId();
    QVERIFY(warden > 0);
    // The README's way to the pids: this root's, not the other installation's kiosk.
    QCOMPARE(ownPids("procwarden"), QList<qint64>{warden});
    QCOMPARE(ownPids("tarvikinterface"), QList<qint64>{again});
    QCOMPARE(::kill(pid_t(warden), SIGTERM), 0);
    QVERIFY(SignalWaiter::waitFor([&] { return !QtServiceController(QLatin1String(WardenService)).isRunning(); },
                                  60000));
    // Its service lock goes before its process has quite ended.
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden::processIds("procwarden").isEmpty(); }, 60000));
    QCOMPARE(kioskPid(), again);
    for (const char* name : {GateService, MonitoringService, UpdaterService})
        QVERIFY2(QtServiceController(QLatin1String(name)).isRunning(), name);
    QCOMPARE(m_session.state(), QProcess::Running);

    // The services by their -t, the kiosk by SIGTERM: it ends cleanly, and
    // the session with it.
    for (const char* service : {"tarvikservice", "tarvikmonitoring", "updater"})
        QCOMPARE(run(QLatin1String(service), {"-t"}), 0);
    for (const char* name : {GateService, MonitoringService, UpdaterService})
        QVERIFY2(!QtServiceController(QLatin1String(name)).isRunning(), name);
    QCOMPARE(::kill(pid_t(again), SIGTERM), 0);
    QVERIFY(SignalWaiter::waitFor([&] { return kioskPid() == 0; }, 60000));
    const QString end = kioskLog();
    QVERIFY2(end.contains("Stopping on signal 15")
                 && end.lastIndexOf("Interface stopped") > end.lastIndexOf("Stopping on signal 15"),
             qPrintable(end.right(2000)));
    QVERIFY(m_session.waitForFinished(60000));
    QCOMPARE(otherKiosk.state(), QProcess::Running);
    // The start script's watch of the updater ends with the session.
    QVERIFY2(SignalWaiter::waitFor([&] { return WholeInstallation::rootProcesses(m_root->path()).isEmpty(); }, 60000),
             qPrintable(WholeInstallation::rootProcesses(m_root->path()).join(", ")));

    // The whole stop once more, with nothing of this root running: not a
    // word, and the other installation's kiosk runs on.
    QString stop = InstallationRun::readmeBlock(QStringLiteral("pids are found by that root"), 4);
    QString root = m_root->path();
    root.chop(1);
    stop.replace(QLatin1String("/srv/kiosk"), root).replace(QLatin1String("build/bin/"), m_programs.path() + "/");
    QProcess stopAgain;
    stopAgain.setProcessEnvironment(m_env);
    stopAgain.setProcessChannelMode(QProcess::MergedChannels);
    stopAgain.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), stop});
    QVERIFY(stopAgain.waitForFinished(60000));
    QCOMPARE(stopAgain.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(stopAgain.readAll()), QString());
    QCOMPARE(otherKiosk.state(), QProcess::Running);
}

QList<qint64> TstWholeKiosk::ownPids(const QString& program)
{
    // The stop's export and function, without its kill and -t lines.
    QString text = InstallationRun::readmeBlock(QStringLiteral("pids are found by that root"), 4);
    text.truncate(text.indexOf(QLatin1String("\nown_pids ")) + 1);
    QString root = m_root->path();
    root.chop(1);
    QByteArray output;
    // Its status is that of the last pid's test: another installation's
    // program (other tests' on this machine too) may come last.
    if (text.isEmpty()
        || InstallationRun::run(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), text.replace(QLatin1String("/srv/kiosk"), root) + QStringLiteral("own_pids ") + program},
                                m_env, &output)
               < 0)
        return {};
    QList<qint64> pids;
    for (const QByteArray& line : output.split('\n'))
        if (!line.isEmpty())
            pids.append(line.toLongLong());
    return pids;
}

bool TstWholeKiosk::startOtherKiosk(const QString& root, QProcess& kiosk)
{
    // A program of the kiosk's name, lying in that installation and
    // started on its root, as its procwarden starts its kiosk.
    const QString program = root + QStringLiteral("/tarvikinterface");
    if (!QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program))
        return false;
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVIK_ROOT"), root + QLatin1Char('/'));
    kiosk.setProcessEnvironment(env);
    kiosk.start(program, {QStringLiteral("3600")});
    return kiosk.waitForStarted(10000);
}

QTEST_GUILESS_MAIN(TstWholeKiosk)
#include "tst_wholekiosk.moc"

// An update that replaces a service, on the bare kiosk of the README: the
// programs apart from the data root, the services registered as "Running
// the whole kiosk" says (procwarden is not: its start script runs it), and
// the kiosk user's X session started by xinit with the README's start
// script. Once the kiosk is in service the update server publishes a new
// gateway service program named as a service: procwarden's stop-all stops
// the services, the kiosk and procwarden itself; the updater replaces the
// file and starts procwarden again in its own session, which brings back
// the kiosk and both services from the new file, while the X session lasts
// and no reboot is asked.

#include <common/applicationpaths.h>
#include <platform/procwarden.h>
#include <qtservice/qtservice.h>

#include <support/gateway/fakegateway.h>
#include "fakemonitoringserver.h"
#include <support/installationrun.h>
#include <support/localhttpserver.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>
#include <support/wholeinstallation.h>

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

namespace {

const char* const GateService = "Tarvik Gate Daemon";
const char* const MonitoringService = "Tarvik Monitoring Daemon";
const char* const WardenService = "Tarvik Process Manager Daemon";
const char* const UpdaterService = "Tarvik Updater Daemon";

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstServiceUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newGatewayServiceOnTheStartxKiosk();

private:
    int run(const QString& name, const QStringList& arguments, QByteArray* output = nullptr);
    QString logs(const QString& folder, const QString& glob) const
    {
        return InstallationRun::logs(m_root->filePath(folder), glob);
    }
    QString pmLog() const { return logs("logs/pm", "pm_*.log"); }
    QString kioskLog() const { return logs("logs/interface", "int_*.log"); }
    QString updateLog() const { return logs("logs/updater", "updater_log_*.log"); }
    QString program(const QString& name) const { return m_programs->filePath(name); }
    static qint64 firstPid(const char* name);

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_programs;
    QProcessEnvironment m_env;
    QProcess m_session;
    QString m_display;
};

void TstServiceUpdate::initTestCase()
{
    for (const char* tool : {"Xvfb", "xinit", "openssl", "pgrep", "sqlite3"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP("Xvfb, xinit, openssl, pgrep or sqlite3 missing");
}

int TstServiceUpdate::run(const QString& name, const QStringList& arguments, QByteArray* output)
{
    return InstallationRun::run(program(name), arguments, m_env, output);
}

qint64 TstServiceUpdate::firstPid(const char* name)
{
    const QList<qint64> pids = ProcWarden::processIds(QLatin1String(name), true);
    return pids.isEmpty() ? 0 : pids.first();
}

void TstServiceUpdate::newGatewayServiceOnTheStartxKiosk()
{
    const QString startScript = InstallationRun::readmeStartScript();
    QVERIFY2(startScript.contains("procwarden -e"), qPrintable(startScript));

    m_root.reset(new TempAppRoot);
    m_programs.reset(new QTemporaryDir);
    const QString bin = qEnvironmentVariable("TARVIK_BIN");
    QVERIFY(InstallationRun::mirror(bin, m_programs->path()));
    ApplicationPaths::Create(m_programs->path());
    SystemToolStandIns tools(*m_root);
    tools.setNoSession();

    const QString keys = m_root->filePath("keys");
    QVERIFY(WholeInstallation::makeKeys(keys, 1024));
    FakeGateway gateway;
    QVERIFY(gateway.start(keys + "/public.pem", "secret"));
    FakeMonitoringServer monitoring;
    QVERIFY(monitoring.start());
    monitoring.setCredentials("4711", "kiosk", "secret");

    // The update server has nothing to say until the update is published.
    LocalHttpServer server;
    QVERIFY(server.listen());
    const QString folder = server.url("/kiosk/").toString();
    const QByteArray gate = fileBytes(bin + "/tarvikservice") + "\npublished gateway\n";
    const QString description =
        QString("<update>\n  <programs>\n"
                "    <program id=\"2\" isService=\"1\" before_update=\"stop\" after_update=\"run\">Tarvik Gate Daemon</program>\n"
                "  </programs>\n  <files>\n"
                "    <file name=\"gate\" size=\"%1\">\n      <ftp_path>%2files/tarvikservice</ftp_path>\n"
                "      <checksum>%3</checksum>\n      <save_as>tarvikservice</save_as>\n"
                "      <programs><pr id=\"2\"/></programs>\n    </file>\n  </files>\n</update>\n")
            .arg(gate.size())
            .arg(folder, QString::fromLatin1(QCryptographicHash::hash(gate, QCryptographicHash::Md5).toHex()));
    auto published = std::make_shared<QAtomicInt>(0);
    server.setHandler([description, gate, published](const LocalHttpServer::Request& r) {
        if (published->loadAcquire() && r.path() == "/kiosk/update.xml")
            return LocalHttpServer::Reply::ok(description.toUtf8(), "text/xml");
        if (published->loadAcquire() && r.path() == "/kiosk/files/tarvikservice")
            return LocalHttpServer::Reply::ok(gate, "application/octet-stream");
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, ' '));
    });

    m_env = QProcessEnvironment::systemEnvironment();
    m_env.remove("QT_QPA_PLATFORM");
    m_env.remove("DISPLAY");
    m_env.remove("TARVIK_PLUGINS");
    m_env.insert("QT_QUICK_BACKEND", "software");
    m_env.insert("PATH", tools.pathValue());
    m_env.insert("TARVIK_FLASH_TRUST", m_root->filePath("flashtrust"));
    QByteArray output;
    const int setup = run("dbsetup",
                          WholeInstallation::pointSettings(gateway.url(), keys, monitoring.url())
                              + QStringList{"uri/updateServer=" + folder, "uri/updateDescription=update.xml",
                                            // A check every minute from the start: the update is seen soon.
                                            "timeouts/updatePeriod=1", "timeouts/updaterStartDelay=0"},
                          &output);
    QVERIFY2(setup == 0, output.constData());
    // The services as the README registers them: procwarden is not one here.
    for (const char* service : {"tarvikservice", "tarvikmonitoring", "updater"})
        QCOMPARE(run(QLatin1String(service), {"-i"}), 0);
    QVERIFY(!QtServiceController(QLatin1String(WardenService)).isInstalled());
    // Under a service manager, stopping the updater leaves the procwarden it started.
    QVERIFY(fileBytes(m_root->filePath("services/tarvik-updater-daemon.service")).contains("\nKillMode=process\n"));
    QVERIFY(fileBytes(m_root->filePath("services/tarvik-updater-daemon.service")).contains("\nRestart=on-failure\n"));

    const QString script = m_root->filePath("xinitrc");
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString(startScript)
                    .replace("/srv/kiosk", m_root->path())
                    .replace("/opt/tarvik/build/bin", m_programs->path())
                    .toUtf8());
    }
    QVERIFY(InstallationRun::startSession(m_session, m_env, script, &m_display));
    auto cleanup = qScopeGuard([this] { WholeInstallation::stopAll(m_session, m_root->path()); });

    QVERIFY2(SignalWaiter::waitFor([&] { return kioskLog().contains("Now state payment."); }, 180000),
             qPrintable(pmLog() + kioskLog()));
    for (const char* name : {GateService, MonitoringService})
        QVERIFY2(SignalWaiter::waitFor([&] { return QtServiceController(QLatin1String(name)).isRunning(); }, 60000),
                 name);
    const qint64 kiosk = firstPid("tarvikinterface");
    const qint64 warden = QtServiceController(QLatin1String(WardenService)).processId();
    const qint64 oldGate = QtServiceController(QLatin1String(GateService)).processId();
    QVERIFY(kiosk > 0 && warden > 0 && oldGate > 0);
    const int inService = kioskLog().count("Now state payment.");

    published->storeRelease(1);
    QVERIFY2(SignalWaiter::waitFor([&] { return updateLog().contains(" - Update files complite\n"); }, 300000),
             qPrintable(updateLog() + pmLog()));
    QCOMPARE(fileBytes(program("tarvikservice")), gate);
    // procwarden ended with the stop-all command: the head program was stopped.
    QVERIFY2(pmLog().contains("Run KillAll command"), qPrintable(pmLog()));
    const QString log = updateLog();
    // The update log names what was stopped and started.
    QVERIFY2(log.contains(" - Stop the process manager \"Tarvik Process Manager Daemon\" and what it started "
                          "(Tarvik Monitoring Daemon, Tarvik Gate Daemon, tarvikinterface.exe) through procwarden\n"),
             qPrintable(log.right(4000)));
    QVERIFY2(log.contains(" - Program \"Tarvik Process Manager Daemon\" stopped\n"), qPrintable(log.right(4000)));
    QVERIFY2(log.contains(" - Start the process manager \"Tarvik Process Manager Daemon\", which starts the system's "
                          "programs\n"),
             qPrintable(log.right(4000)));
    QVERIFY2(log.contains(" - Program \"Tarvik Process Manager Daemon\" started\n"), qPrintable(log.right(4000)));

    // Back in service: procwarden anew, the kiosk and both services, the
    // gateway's from the new file.
    QVERIFY2(SignalWaiter::waitFor([&] {
                 const qint64 again = QtServiceController(QLatin1String(WardenService)).processId();
                 const qint64 gateAgain = QtServiceController(QLatin1String(GateService)).processId();
                 return again > 0 && again != warden && gateAgain > 0 && gateAgain != oldGate
                        && QFileInfo(QString("/proc/%1/exe").arg(gateAgain)).symLinkTarget() == program("tarvikservice")
                        && QtServiceController(QLatin1String(MonitoringService)).isRunning()
                        && kioskLog().count("Now state payment.") > inService && firstPid("tarvikinterface") > 0;
             }, 180000),
             qPrintable(updateLog() + pmLog() + kioskLog().right(3000)));
    QCOMPARE(m_session.state(), QProcess::Running);
    // The restarted procwarden works in the installation's display and root.
    QVERIFY(pmLog().count("***Start Watch Process***") > 0);
    QVERIFY2(!pmLog().contains("Cannot start"), qPrintable(pmLog()));
    // No reboot was asked, neither of the machine nor of the kiosk.
    QVERIFY2(!updateLog().contains("Need reboot"), qPrintable(updateLog()));
    QVERIFY(tools.calls("systemctl").filter("reboot").isEmpty());
    QCOMPARE(sqliteCli(m_root->filePath("database/command.dat"),
                       "SELECT count(*) FROM commandQueue WHERE type IN ('needReboot', 'RebootComputer')"),
             QString("0"));

    // A killed updater is started again by the start script, the session
    // lasting meanwhile.
    const qint64 updater = QtServiceController(QLatin1String(UpdaterService)).processId();
    QVERIFY(updater > 0);
    ::kill(pid_t(updater), SIGKILL);
    QVERIFY2(SignalWaiter::waitFor([&] {
                 const qint64 again = QtServiceController(QLatin1String(UpdaterService)).processId();
                 return again > 0 && again != updater;
             }, 120000),
             qPrintable(updateLog().right(2000)));
    QCOMPARE(m_session.state(), QProcess::Running);

    // Once the session is ended, nothing of the root runs on: neither the
    // start script's watch nor an updater it started.
    cleanup.dismiss();
    const QStringList left = WholeInstallation::stopAll(m_session, m_root->path());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
}

QTEST_GUILESS_MAIN(TstServiceUpdate)
#include "tst_serviceupdate.moc"

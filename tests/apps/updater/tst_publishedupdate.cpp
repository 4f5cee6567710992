// An update as an operator publishes it: the README's example description
// ("Publishing an update") served by a local web server to a kiosk whose
// programs lie apart from its data root (TARVIK_ROOT), with procwarden
// running the kiosk on a bare X server and the updater checking the server.
// The kiosk is stopped, its program, its skin plug-in and an advert page are
// replaced, each where this installation keeps it and with the permissions
// of the file it replaces, and the kiosk runs again from the new program
// file and comes into service.

#include <common/applicationpaths.h>
#include <platform/procwarden.h>
#include <qtservice/qtservice.h>

#include <support/gateway/fakegateway.h>
#include "fakemonitoringserver.h"
#include <support/localhttpserver.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/systemtoolstandins.h>
#include <support/installationrun.h>
#include <support/tempapproot.h>
#include <support/wholeinstallation.h>

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const char* const GateService = "Tarvik Gate Daemon";
const char* const MonitoringService = "Tarvik Monitoring Daemon";
const char* const ServerFolder = "http://updates.example/kiosk/";

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fileText(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// The README's example description: the indented block of the section that
// begins with "<update>".
QString readmeDescription()
{
    const QString readme = fileText(qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/README.md"));
    const int section = readme.indexOf(QStringLiteral("\n## Publishing an update\n"));
    const int start = readme.indexOf(QStringLiteral("\n    <update>\n"), section);
    const int end = readme.indexOf(QStringLiteral("\n    </update>\n"), start);
    if (section < 0 || start < 0 || end < 0)
        return QString();
    QString block = readme.mid(start + 1, end + 15 - start - 1);
    return block.replace(QRegularExpression(QStringLiteral("(^|\n)    ")), QStringLiteral("\\1"));
}

} // namespace

class TstPublishedUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readmeExampleUnderProcwarden();

private:
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
    QString logs(const QString& folder, const QString& glob) const;
    QString pmLog() const { return logs("logs/pm", "pm_*.log"); }
    QString kioskLog() const { return logs("logs/interface", "int_*.log"); }
    QString updateLog() const { return logs("logs/updater", "updater_log_*.log"); }
    qint64 kioskPid() const;
    QString program(const QString& name) const { return m_programs->filePath(name); }
    void stopEverything();

    QProcess m_xvfb;
    QString m_display;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_programs;
    std::unique_ptr<QTemporaryDir> m_plugins;
    QProcessEnvironment m_env;
    QProcess m_procwarden;
    QProcess m_updater;
};

void TstPublishedUpdate::initTestCase()
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("openssl").isEmpty()
        || QStandardPaths::findExecutable("sqlite3").isEmpty())
        QSKIP("Xvfb, openssl or sqlite3 missing");
    m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(m_xvfb.waitForReadyRead(30000));
    m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine().trimmed());
}

void TstPublishedUpdate::cleanupTestCase()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }
}

int TstPublishedUpdate::run(const QString& name, const QStringList& arguments, QByteArray* output)
{
    return InstallationRun::run(program(name), arguments, m_env, output);
}

QString TstPublishedUpdate::logs(const QString& folder, const QString& glob) const
{
    return InstallationRun::logs(m_root->filePath(folder), glob);
}

qint64 TstPublishedUpdate::kioskPid() const
{
    const QList<qint64> pids = ProcWarden::processIds(QStringLiteral("tarvikinterface"), true);
    return pids.isEmpty() ? 0 : pids.first();
}

void TstPublishedUpdate::stopEverything()
{
    for (QProcess* p : {&m_updater, &m_procwarden}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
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

void TstPublishedUpdate::readmeExampleUnderProcwarden()
{
    const QString example = readmeDescription();
    QVERIFY2(!example.isEmpty(), "no example description in the README");

    // The data root (TARVIK_ROOT) and, apart from it, the program folder and
    // the plug-ins (TARVIK_PLUGINS).
    m_root.reset(new TempAppRoot);
    m_programs.reset(new QTemporaryDir);
    m_plugins.reset(new QTemporaryDir);
    const QString bin = qEnvironmentVariable("TARVIK_BIN");
    QVERIFY(InstallationRun::mirror(bin, m_programs->path(), {"plugins"}));
    QVERIFY(InstallationRun::mirror(bin + "/plugins", m_plugins->path()));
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

    // The update server: the README's description with this server's address
    // and, as the operator makes them with md5sum, the files' checksums and
    // sizes. The new kiosk program and skin are the build's with a mark
    // appended (an ELF file runs and loads with bytes after its end).
    LocalHttpServer server;
    QVERIFY(server.listen());
    const QString folder = server.url("/kiosk/").toString();
    const QMap<QString, QByteArray> published{
        {"/kiosk/files/promo.html", "<html><body><h1>Spring offer</h1></body></html>\n"},
        {"/kiosk/files/qdefault.plugin.so", fileBytes(bin + "/plugins/forms/qdefault.plugin.so") + "\npublished skin\n"},
        {"/kiosk/files/tarvikinterface", fileBytes(bin + "/tarvikinterface") + "\npublished kiosk\n"}};
    // A new plug-in besides, the validator the settings name from then on.
    const QByteArray validator = fileBytes(bin + "/plugins/test/fakevalidator.plugin.so");
    QVERIFY(!validator.isEmpty());
    QString description = QString(example).replace(ServerFolder, folder);
    const QRegularExpression fileElement(
        "<file name=\"([^\"]*)\" size=\"\\d+\">(\\s*<ftp_path>([^<]*)</ftp_path>\\s*<checksum>)[0-9a-f]{32}</checksum>");
    int sums = 0;
    for (QRegularExpressionMatch m = fileElement.match(description); m.hasMatch();
         m = fileElement.match(description, m.capturedStart() + 1), ++sums) {
        const QByteArray content = published.value(QUrl(m.captured(3)).path());
        QVERIFY2(!content.isEmpty(), qPrintable(m.captured(3)));
        description.replace(m.capturedStart(), m.capturedLength(),
                            QString("<file name=\"%1\" size=\"%2\">%3%4</checksum>")
                                .arg(m.captured(1))
                                .arg(content.size())
                                .arg(m.captured(2), QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
    }
    QCOMPARE(sums, published.size());
    description.replace("</files>", QString("  <file name=\"validator\" size=\"%1\">\n"
                                            "      <ftp_path>%2files/newnote.plugin.so</ftp_path>\n"
                                            "      <checksum>%3</checksum>\n"
                                            "      <save_as>plugins/test/newnote.plugin.so</save_as>\n"
                                            "      <programs><pr id=\"1\"/></programs>\n    </file>\n  </files>")
                                        .arg(validator.size())
                                        .arg(folder, QCryptographicHash::hash(validator, QCryptographicHash::Md5).toHex()));
    server.setHandler([description, published, validator](const LocalHttpServer::Request& r) {
        if (r.path() == "/kiosk/files/newnote.plugin.so")
            return LocalHttpServer::Reply::ok(validator, "application/octet-stream");
        if (r.path() == "/kiosk/update.xml")
            return LocalHttpServer::Reply::ok(description.toUtf8(), "text/xml");
        if (published.contains(r.path()))
            return LocalHttpServer::Reply::ok(published.value(r.path()), "application/octet-stream");
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, ' '));
    });

    // The files the update replaces, as installed: the kiosk program and
    // the plug-in runnable, the advert page a plain data file of the root
    // (closed to other accounts, as procwarden's start leaves the root).
    const QString kiosk = program("tarvikinterface");
    const QString skin = m_plugins->filePath("forms/qdefault.plugin.so");
    const QString newPlugin = m_plugins->filePath("test/newnote.plugin.so");
    const QString promo = m_root->filePath("adverts/promo.html");
    QVERIFY(writeFile(promo, "<html><body>Winter offer</body></html>\n"));
    QVERIFY(QFile::setPermissions(promo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QMap<QString, QFileDevice::Permissions> installed{{kiosk, QFileInfo(kiosk).permissions()},
                                                             {skin, QFileInfo(skin).permissions()},
                                                             {promo, QFileInfo(promo).permissions()}};
    QVERIFY(installed.value(kiosk).testFlag(QFile::ExeOther));

    m_env = QProcessEnvironment::systemEnvironment();
    m_env.remove("QT_QPA_PLATFORM");
    m_env.insert("TARVIK_PLUGINS", m_plugins->path());
    m_env.insert("DISPLAY", m_display);
    m_env.insert("QT_QUICK_BACKEND", "software");
    m_env.insert("PATH", tools.pathValue());
    m_env.insert("TARVIK_FLASH_TRUST", m_root->filePath("flashtrust"));

    QByteArray output;
    const int setup = run("dbsetup",
                          WholeInstallation::pointSettings(gateway.url(), keys, monitoring.url())
                              + QStringList{// The README's settings of the update server.
                                            "uri/updateServer=" + folder, "uri/updateDescription=update.xml",
                                            "timeouts/updatePeriod=60", "timeouts/updaterStartDelay=0"},
                          &output);
    QVERIFY2(setup == 0, output.constData());
    for (const char* service : {"tarvikservice", "tarvikmonitoring", "procwarden"})
        QCOMPARE(run(QLatin1String(service), {"-i"}), 0);

    m_procwarden.setProcessEnvironment(m_env);
    m_procwarden.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_procwarden.setStandardOutputFile(QProcess::nullDevice());
    m_procwarden.start(program("procwarden"), {"-e"});
    QVERIFY(m_procwarden.waitForStarted(10000));
    auto cleanup = qScopeGuard([this] { stopEverything(); });
    QVERIFY2(SignalWaiter::waitFor([&] { return kioskLog().contains("Now state payment."); }, 180000),
             qPrintable(pmLog() + kioskLog()));
    const qint64 first = kioskPid();
    QVERIFY(first > 0);
    const int inService = kioskLog().count("Now state payment.");

    // The settings name the new validator before it is there; the kiosk
    // reads them at its next start, which the update brings.
    QVERIFY(!QFile::exists(newPlugin));
    QCOMPARE(run("dbsetup", {"plugins/billValidator=plugins/test/newnote.plugin.dll"}), 0);

    // The updater of the installation checks the server at its start.
    m_updater.setProcessEnvironment(m_env);
    m_updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_updater.setStandardOutputFile(QProcess::nullDevice());
    m_updater.start(program("updater"), {"-e"});
    QVERIFY(m_updater.waitForStarted(10000));
    QVERIFY2(SignalWaiter::waitFor([&] { return updateLog().contains(" - Update files complite\n"); }, 240000),
             qPrintable(updateLog() + pmLog()));

    // Each file where this installation keeps its kind, with its new bytes
    // and the permissions of the file it replaced.
    QCOMPARE(fileBytes(kiosk), published.value("/kiosk/files/tarvikinterface"));
    QCOMPARE(fileBytes(skin), published.value("/kiosk/files/qdefault.plugin.so"));
    QCOMPARE(fileBytes(promo), published.value("/kiosk/files/promo.html"));
    QCOMPARE(fileBytes(newPlugin), validator);
    QVERIFY(!QFile::exists(program("adverts")));
    QVERIFY(!QFile::exists(program("plugins")));
    for (auto it = installed.cbegin(); it != installed.cend(); ++it)
        QVERIFY2(QFileInfo(it.key()).permissions() == it.value(), qPrintable(it.key()));
    // The build tree's files stay as they were.
    QVERIFY(fileBytes(bin + "/tarvikinterface") != fileBytes(kiosk));

    // The log names each backup; procwarden ran the stop and the start.
    const QString log = updateLog();
    for (const QString& target : {kiosk, skin, promo})
        QVERIFY2(log.contains(QString(" - Backup file \"%1\" to file \"").arg(target)), qPrintable(log));
    QVERIFY2(log.contains(QString(" - Rewrite file \"%1\" is Ok\n").arg(kiosk)), qPrintable(log));
    const QString commands = sqliteCli(m_root->filePath("database/command.dat"),
                                       "SELECT type||'|'||status FROM commandQueue WHERE whom='procwarden' "
                                       "AND type='Program' ORDER BY runOrder");
    QCOMPARE(commands, QString("Program|3\nProgram|3"));
    QVERIFY2(!pmLog().contains("Cannot start"), qPrintable(pmLog()));

    // A new kiosk process, of the new program file, comes into service.
    qint64 again = 0;
    QVERIFY2(SignalWaiter::waitFor([&] {
                 again = kioskPid();
                 return again > 0 && again != first
                        && QFileInfo(QString("/proc/%1/exe").arg(again)).symLinkTarget() == kiosk;
             }, 90000),
             qPrintable(pmLog()));
    QVERIFY2(SignalWaiter::waitFor([&] { return kioskLog().count("Now state payment.") > inService; }, 180000),
             qPrintable(kioskLog()));
    // It runs the new skin and the new validator, from the plug-ins folder.
    const QString maps = fileText(QString("/proc/%1/maps").arg(again));
    QVERIFY2(maps.contains(skin) && maps.contains(newPlugin), qPrintable(maps.right(3000)));
    QVERIFY2(!kioskLog().contains("Plugin file refused: plugins/test/newnote"), qPrintable(kioskLog().right(3000)));
}

QTEST_GUILESS_MAIN(TstPublishedUpdate)
#include "tst_publishedupdate.moc"

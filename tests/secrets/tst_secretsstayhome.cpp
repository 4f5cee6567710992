// Every secret key of the settings set to a value of its own, the programs
// run through their work, and every log, report, uploaded file and database
// of the installation but the settings store searched for those values in
// clear, Base64 and URL-encoded form.
#include "queuedcommands.h"

#include "engineharness.h"
#include "parser.h"
#include "fakemonitoringserver.h"
#include "servicerun.h"
#include "updaterfixture.h"

#include <common/applicationpaths.h>
#include <common/payment.h>
#include <common/paymentstate.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>
#include <support/gateway/fakegateway.h>
#include <support/secretsweep.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>
#include <zip/ziper.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {
using namespace SecretSweep;

bool openssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The row the kiosk writes for a new payment, hash included.
bool addPayment(qint64 id)
{
    Payment p;
    p.id = id;
    p.provider.id = QStringLiteral("7");
    Field account;
    account.name = QStringLiteral("account");
    account.userValue = QStringLiteral("9001234567");
    p.provider.fields << account;
    p.amount = 100;
    p.data = Payment::makeDataText(p.provider.fields);
    p.fillHash();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("secretsPayment"));
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, "
                                     "providerId, amount, onlyCheck, commission, sesid, attributes, hash) VALUES (?, ?, "
                                     "?, DATETIME(), DATETIME(), ?, ?, 'false', 0, 1, '', ?)"));
            for (const QVariant& v : QVariantList{id, PaymentState::getStateName(PaymentState::ServerOk), p.data,
                                                  p.provider.id, p.amount, p.hash})
                q.addBindValue(v);
            ok = q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("secretsPayment"));
    return ok;
}

// "<entry>: <key> <form>" for every secret in an entry of a developer
// package with the databases of the installation.
const char* const DeveloperPackage = "<x><data type='todeveloper' includeDB='1' includeConfig='1' period='1'/></x>";

QStringList secretsInDeveloperPackage(const QString& params = QLatin1String(DeveloperPackage))
{
    Parser parser;
    UploadPackage package;
    parser.parseParams(params, package, false);
    package.archive = true;
    const QList<UploadFile> files = parser.prepareFiles(package);
    if (files.size() != 1)
        return {QStringLiteral("%1 packages").arg(files.size())};
    QTemporaryDir unpacked;
    const QStringList inside = Ziper().unzip(files.first().fileName, unpacked.path());
    QStringList found;
    if (inside.size() <= 4 || inside.filter(QStringLiteral("command.dat")).isEmpty())
        found << QStringLiteral("too few entries: ") + inside.join(QLatin1Char(' '));
    for (const QString& file : inside) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            found << file + QStringLiteral(": unreadable");
        for (const QString& hit : secretsIn(f.readAll()))
            found << QFileInfo(file).fileName() + ": " + hit;
    }
    return found;
}

// The service of the run reports to the server as kiosk 4711.
bool reportTo(ServiceRun& run, FakeMonitoringServer& server)
{
    if (!server.start())
        return false;
    server.setCredentials("4711", "kiosk", secret("auth/password"));
    run.setSetting("uri/monitoringServer", server.url());
    run.setSetting("auth/pointId", "4711");
    run.setSetting("auth/login", "kiosk");
    return true;
}

} // namespace

class TestSecretsStayHome : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everySecretKeyIsSet();
    void paymentThroughTheGatewayService();
    void monitoringReportsAndServerCommands();
    void remoteSecretWriteThenDeveloperPackage();
    void developerPackageWhileSecretWriteWaits();
    void updateDownload();
    void developerPackage();

private:
    QTemporaryDir m_keys;
};

void TestSecretsStayHome::initTestCase()
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
    QVERIFY(m_keys.isValid());
    QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                     m_keys.filePath("private.pem")}));
    QVERIFY(openssl({"pkey", "-in", m_keys.filePath("private.pem"), "-pubout", "-out", m_keys.filePath("public.pem")}));
}

void TestSecretsStayHome::everySecretKeyIsSet()
{
    QStringList keys;
    for (const SweptSecret& s : Secrets)
        keys << QLatin1String(s.key);
    QStringList secretKeys = Settings::secretKeys();
    keys.sort();
    secretKeys.sort();
    QCOMPARE(keys, secretKeys);
}

void TestSecretsStayHome::paymentThroughTheGatewayService()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    setSecrets();
    FakeGateway gateway;
    QVERIFY(gateway.start(m_keys.filePath("public.pem"), secret("auth/password")));
    run.setSetting("auth/pointId", "4711");
    run.setSetting("auth/login", "kiosk");
    run.setSetting("auth/signatureType", "rsa_sha512_base64");
    run.setSetting("auth/privateKeyPath", m_keys.filePath("private.pem"));
    run.setSetting("auth/publicKeyPath", m_keys.filePath("public.pem"));
    run.setGateUrls({{gateway.url(), 0}});
    const qint64 id = 15;
    gateway.script(id, {FakeGateway::paymentReply(id, "Success", "PsOk")});
    QVERIFY(run.start(QStringLiteral("tarvikservice"), 0));
    const QString stored = QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='GetProviders' AND status=3");
    QVERIFY(SignalWaiter::waitFor([&] { return run.scalar("command.dat", stored).toInt() == 1; }, 60000));
    QVERIFY(addPayment(id));
    const QString state = QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(id);
    QVERIFY(SignalWaiter::waitFor([&] { return run.scalar("base.dat", state).toString() == "PsOk"; }, 60000));
    QCOMPARE(run.stop(), 0);
    // The gateway took the kiosk's password in the form it checks.
    QCOMPARE(gateway.faults(), QStringList());
    QVERIFY(!run.log("gate").isEmpty());
    QVERIFY(storeHoldsSecrets());
    QCOMPARE(secretsFound(run.path()), QStringList());
}

void TestSecretsStayHome::monitoringReportsAndServerCommands()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    setSecrets();
    FakeMonitoringServer server;
    QVERIFY(reportTo(run, server));
    server.queueCommands(
        "<Command Id=\"q1\" Type=\"Sql\"><Value><![CDATA[<query db=\"info.dat\">SELECT 7 AS seven</query>]]></Value>"
        "</Command>"
        "<Command Id=\"s1\" Type=\"Settings\"><Value><![CDATA[<p><param name=\"auth/password\" action=\"read\"/>"
        "<param name=\"general/adminPassword\" action=\"read\"/><param name=\"auth/login\" action=\"read\"/></p>]]>"
        "</Value></Command>");
    QVERIFY(run.start(QStringLiteral("tarvikmonitoring"), 0));
    QVERIFY(SignalWaiter::waitFor(
        [&] {
            return run.scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE whom='procwarden' AND status=1")
                       .toInt()
                   == 2;
        },
        30000));

    QVERIFY(runQueuedCommands());
    QVERIFY(SignalWaiter::waitFor([&] { return server.lastBody("CommandReport").contains("s1"); }, 60000));
    const QByteArray report = server.lastBody("CommandReport");
    QVERIFY(report.contains("Parameter auth/password may not be read remotely"));
    QVERIFY(report.contains("Parameter general/adminPassword may not be read remotely"));
    QVERIFY(report.contains("Value for parameter auth/login is kiosk"));
    QVERIFY(SignalWaiter::waitFor([&] { return server.countOf("EventReport") > 0; }, 60000));
    QCOMPARE(run.stop(), 0);
    QCOMPARE(server.faults(), QStringList());
    // A command is logged by id, type and receiver: nothing of its parameters.
    const QString log = run.log("mon");
    QVERIFY(log.contains("Server command id=q1 type=Sql"));
    QVERIFY(!log.contains("SELECT 7 AS seven"));
    QVERIFY(storeHoldsSecrets());
    QCOMPARE(secretsFound(run.path()), QStringList());
}

void TestSecretsStayHome::remoteSecretWriteThenDeveloperPackage()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    setSecrets();
    // The server sets the mail password anew, over an older one.
    const QString value = secret("email/password");
    run.setSetting("email/password", "older-mail-password");
    FakeMonitoringServer server;
    QVERIFY(reportTo(run, server));
    server.queueCommands("<Command Id=\"w1\" Type=\"Settings\"><Value><![CDATA[<p><param name=\"email/password\" "
                         "action=\"write\">" + value + "</param></p>]]></Value></Command>");
    QVERIFY(run.start(QStringLiteral("tarvikmonitoring"), 0));
    const QString queued = QStringLiteral("SELECT count(*) FROM commandQueue WHERE whom='procwarden' AND status=1");
    QVERIFY(SignalWaiter::waitFor([&] { return run.scalar("command.dat", queued).toInt() == 1; }, 30000));
    QVERIFY(runQueuedCommands());
    QVERIFY(SignalWaiter::waitFor([&] { return server.lastBody("CommandReport").contains("w1"); }, 60000));
    QVERIFY(server.lastBody("CommandReport")
                .contains("For parameter with name email/password set value ********, now ********"));
    QCOMPARE(run.stop(), 0);
    QCOMPARE(server.faults(), QStringList());
    QCOMPARE(run.scalar("command.dat", "SELECT status FROM commandQueue WHERE id='w1'").toInt(), 3);
    Settings::instance()->getStorage()->sync();
    QVERIFY(storeHoldsSecrets());

    QCOMPARE(secretsInDeveloperPackage(), QStringList());
    // The queue's own file byte by byte: no old copy of the row is left in it.
    const QString queueFile = ApplicationPaths::getInstance()->dbPath() + "command.dat";
    QVERIFY(sqliteCli(queueFile, "PRAGMA wal_checkpoint(TRUNCATE); SELECT 1;").endsWith("1"));
    QFile file(queueFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(secretsIn(file.readAll()), QStringList());
    QCOMPARE(secretsFound(run.path()), QStringList());
}

// One answer of the server: a developer package for the updater and a
// secret written by the settings command, which still waits when the
// package is made.
void TestSecretsStayHome::developerPackageWhileSecretWriteWaits()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    setSecrets();
    const QString value = secret("auth/walletSecret");
    run.setSetting("auth/walletSecret", "older-wallet-secret");
    FakeMonitoringServer server;
    QVERIFY(reportTo(run, server));
    server.queueCommands(QStringLiteral("<Command Id=\"g1\" Type=\"getFiles\" Whom=\"updater\"><Value><![CDATA[%1]]></Value>"
                                        "</Command><Command Id=\"w1\" Type=\"Settings\"><Value><![CDATA[<p><param "
                                        "name=\"auth/walletSecret\" action=\"write\">%2</param></p>]]></Value></Command>")
                             .arg(QLatin1String(DeveloperPackage), value));
    QVERIFY(run.start(QStringLiteral("tarvikmonitoring"), 0));
    const QString queued = QStringLiteral("SELECT count(*) FROM commandQueue WHERE id IN ('g1', 'w1') AND status=1");
    QVERIFY(SignalWaiter::waitFor([&] { return run.scalar("command.dat", queued).toInt() == 2; }, 30000));
    QCOMPARE(run.stop(), 0);
    QCOMPARE(server.faults(), QStringList());
    QCOMPARE(run.scalar("command.dat", "SELECT whom FROM commandQueue WHERE id='g1'").toString(), QString("updater"));

    QCOMPARE(secretsInDeveloperPackage(run.scalar("command.dat", "SELECT params FROM commandQueue WHERE id='g1'").toString()),
             QStringList());
    // The queue keeps what the command is to write until it runs.
    QCOMPARE(run.scalar("command.dat", "SELECT status FROM commandQueue WHERE id='w1'").toInt(), 1);
    QVERIFY(run.scalar("command.dat", "SELECT params FROM commandQueue WHERE id='w1'").toString().contains(value));
}

void TestSecretsStayHome::updateDownload()
{
    QTemporaryDir databases;
    QVERIFY(createCurrentDatabases(databases.path()));
    EngineSite site(databases.path());
    QVERIFY(site.ok);
    setSecrets();
    site.fixture.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::runLog), 1);
    Settings::instance()->save();
    const QByteArray basic =
        "Basic " + (QByteArrayLiteral("user:") + secret("auth/downloadPassword").toUtf8()).toBase64();
    site.http.setHandler([basic](const LocalHttpServer::Request& request) {
        if (request.header("Authorization") != basic) {
            LocalHttpServer::Reply r = LocalHttpServer::Reply::withStatus(401, "login");
            r.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"update\"")));
            return r;
        }
        return LocalHttpServer::Reply::withStatus(404, "missing");
    });
    {
        EngineHarness harness;
        harness.call("loadInfo");
        QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 120000));
    }
    QVERIFY(site.http.requestCount() > 0);
    QVERIFY(storeHoldsSecrets());
    QCOMPARE(secretsFound(site.fixture.root()), QStringList());
}

void TestSecretsStayHome::developerPackage()
{
    QTemporaryDir databases;
    QVERIFY(createCurrentDatabases(databases.path()));
    UpdaterFixture fx;
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    QDir().mkpath(dbPath);
    for (const QString& name : {"base.dat", "info.dat", "command.dat", "static.dat"})
        QVERIFY(QFile::copy(QDir(databases.path()).filePath(name), dbPath + name));
    setSecrets();
    // The administrator and a collector as the service zone stores them.
    QVERIFY(sqliteCli(dbPath + "base.dat",
                      QStringLiteral("DELETE FROM collectors; INSERT INTO collectors (collectorId, name, basePassword, "
                                     "phone, isAdmin) VALUES (0, 'admin', '%1', '1', 1), (5, 'ivan', '%2', '2', 0); "
                                     "SELECT count(*) FROM collectors")
                          .arg(secret("general/adminPassword"), secret("general/collectorPassword")))
                .endsWith("2"));
    fx.write("logs/interface/today.log", "a log line");
    QCOMPARE(secretsInDeveloperPackage(), QStringList());
    // The kiosk keeps its own.
    QCOMPARE(sqliteCli(dbPath + "base.dat", "SELECT basePassword FROM collectors WHERE collectorId=5"),
             secret("general/collectorPassword"));
}

QTEST_GUILESS_MAIN(TestSecretsStayHome)
#include "tst_secretsstayhome.moc"

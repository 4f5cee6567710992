// The gateway service with paygate.plugin against a fake gateway on
// 127.0.0.1: each scenario's payment row, events and "gate" device state.
#include <support/gateway/fakegateway.h>
#include "servicerun.h"

#include <common/applicationpaths.h>
#include <common/payment.h>
#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>

#include <QDeadlineTimer>
#include <QDomDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>
#include <unistd.h>

// QTest keeps each table cell as a metatype value, so a list of scripted replies has to be
// registered before addColumn and QFETCH can carry it.
typedef QList<LocalHttpServer::Reply> Replies;
Q_DECLARE_METATYPE(Replies)
Q_DECLARE_METATYPE(QList<qlonglong>)

namespace {
const QString Program = QStringLiteral("tarvikservice");
// The replies are scripted under this id, the scenario's payment row is inserted with it and the
// final queries select by it; all three must use the same number.
const qint64 PaymentId = 15;
// A check answer's named value, with the characters XML must escape.
const QString ChargesName = QStringLiteral("X.Show.Text.charges");
const QString Charges = QStringLiteral("[{\"BillNumber\":\"18810<1>\",\"ChargeAmount\":\"500 & more\"}]");


// Both the data text and the hash of a test payment start from this provider. Its id 7 is also the
// one that startupCommandsSuspendThenWake finds in the stored catalogue.
Provider provider()
{
    Provider p;
    p.id = QStringLiteral("7");
    Field account;
    account.name = QStringLiteral("account");
    account.required = true;
    account.userValue = QStringLiteral("9001234567");
    p.fields << account;
    return p;
}

// Runs one statement on a database file from the test's own process, next to the service that may
// have the same file open. False means that the file did not open or the statement failed; only
// the second case prints the SQL error.
bool exec(const QString& file, const QString& sql, const QVariantList& values = {})
{
    // The connection name carries the file name, which keeps it apart from the default connection
    // and from those to other files.
    const QString name = QStringLiteral("tst_paygate_") + file;
    bool ok = false;
    {
        // The inner block ends the life of the query and the database handle before removeDatabase
        // is called. Qt warns that a connection is still in use, and its queries stop working,
        // when it is removed while such objects exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = q.exec();
            if (!ok)
                qWarning() << q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The row the kiosk writes for a new payment, hash included, in the database
// file of that name.
bool addPayment(qint64 id, double amount, bool onlyCheck, int state = PaymentState::ServerOk,
                const QString& file = QStringLiteral("base.dat"))
{
    // The Payment object serves only to work out the data text and the hash; the row itself is
    // written by the SQL below. fillHash comes after the assignments, so whichever of these values
    // it covers are already the ones that get bound.
    Payment p;
    p.id = id;
    p.provider = provider();
    p.amount = amount;
    p.commission = 0;
    p.data = Payment::makeDataText(p.provider.fields);
    p.fillHash();
    // Twelve columns meet seven placeholders: both dates come from DATETIME(), and commission,
    // sesid and attributes are literals. The list must keep the order id, state, data, provider,
    // amount, onlyCheck, hash. The literal commission 0 has to agree with p.commission above, and
    // onlyCheck is stored as the word true or false, not as a number.
    return exec(file,
                QStringLiteral("INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, "
                               "amount, onlyCheck, commission, sesid, attributes, hash) VALUES (?, ?, ?, DATETIME(), "
                               "DATETIME(), ?, ?, ?, 0, 1, '', ?)"),
                {id, PaymentState::getStateName(state), p.data, p.provider.id, amount,
                 onlyCheck ? QStringLiteral("true") : QStringLiteral("false"), p.hash});
}
}

// Each test starts the real service program in its own ServiceRun, lets configure point it at a
// FakeGateway, then watches the service through its database files, settings and log. Nothing is
// called inside the service, so the tests wait by polling until a deadline and compare afterwards.
// PAYGATE_HALF decides at compile time which slots and which scenario rows a program contains;
// only the key pair is shared between the tests of one run.
class TestPaygate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scenario_data();
    void scenario();
#if PAYGATE_HALF == 1
    void keyThatDoesNotLoadIsLogged_data();
    void keyThatDoesNotLoadIsLogged();
#endif
#if PAYGATE_HALF == 2
    void startupCommandsSuspendThenWake();
    void readOnlyStoreGivenBack_data();
    void readOnlyStoreGivenBack();
#endif

private:
    bool openssl(const QStringList& args);
    void configure(ServiceRun& run, FakeGateway& gateway);
    // Holds the key pair from initTestCase for the whole run; the folder and its files go when the
    // test object does.
    QTemporaryDir m_keys;
};

bool TestPaygate::openssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    // A program that fails to start or runs past 60 seconds makes waitForFinished return false.
    // The exit code is looked at only after a normal exit, since it means nothing after a crash.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void TestPaygate::initTestCase()
{
    QVERIFY(m_keys.isValid());
    // The public key is derived from the private one just made, so the order of the two calls
    // matters. The service signs with the first file and the gateway is given the second.
    QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
                     m_keys.filePath("private.pem")}));
    QVERIFY(openssl({"pkey", "-in", m_keys.filePath("private.pem"), "-pubout", "-out", m_keys.filePath("public.pem")}));
}

// Joins the two ends: the gateway gets the same public key and password that the settings give the
// service. It must run before run.start, and a QVERIFY failing in here leaves only this function,
// with the calling test already marked as failed.
void TestPaygate::configure(ServiceRun& run, FakeGateway& gateway)
{
    QVERIFY(gateway.start(m_keys.filePath("public.pem"), QStringLiteral("secret")));
    run.setSetting("auth/pointId", "4711");
    run.setSetting("auth/login", "kiosk");
    run.setSetting("auth/password", "secret");
    run.setSetting("auth/signatureType", "rsa_sha512_base64");
    run.setSetting("auth/privateKeyPath", m_keys.filePath("private.pem"));
    run.setSetting("auth/publicKeyPath", m_keys.filePath("public.pem"));
    // The address is read from the gateway after its start above, when it is already listening.
    run.setGateUrls({{gateway.url(), 0}});
}

void TestPaygate::scenario_data()
{
    QTest::addColumn<bool>("onlyCheck");
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<QStringList>("requests");       // payment requests the gateway must see
    QTest::addColumn<QString>("state");              // state_id at the end
    QTest::addColumn<QString>("errorCode");          // the stored status record's code
    // Each listed code must be recorded exactly once, and the other codes that scenario() looks
    // for must not occur at all.
    QTest::addColumn<QList<qlonglong>>("events");    // event codes recorded by the gateway handler
    QTest::addColumn<QString>("gateError");          // hwstatus "gate": error text, empty: not checked
    QTest::addColumn<QString>("gateDescription");
    QTest::addColumn<QString>("suspendReason");      // a suspend row for the kiosk with this reason
    QTest::addColumn<bool>("resent");                // the transport may send the request once more

    typedef FakeGateway G;
    // Two programs share the table, each runs its half of the rows.
    int row = 0;
    // The counter moves on at each call, whether the row is taken or not, so both programs number
    // the rows alike. With PAYGATE_HALF 1 the rows 0, 2, 4, 6 and 8 are taken, from \"check ok\"
    // to \"dropped connection\"; with 2 the rows 1, 3, 5 and 7. A new row needs its own single
    // call of mine(), and inserting one in the middle moves the later rows to the other program.
    const auto mine = [&row] { return row++ % 2 == PAYGATE_HALF - 1; };
    if (mine())
        QTest::newRow("check ok") << true << Replies{G::paymentReply(PaymentId, "Success", "PsChecked", "Success",
                                                                            {{ChargesName, Charges}})}
                              << QStringList{"check"} << "PsChecked" << "PsChecked" << QList<qlonglong>{}
                              << "Ok" << "Success - answer" << QString() << false;
    // The first answer leaves the payment at PsPaying, which is not final, so the service has to
    // come back with a status request. The second scripted reply answers that one.
    if (mine())
        QTest::newRow("accepted, then final by status")
        << false << Replies{G::paymentReply(PaymentId, "Success", "PsPaying"), G::paymentReply(PaymentId, "Success", "PsOk")}
        << QStringList{"tarvik", "status"} << "PsOk" << "PsOk" << QList<qlonglong>{} << "Ok" << "Success - answer"
        << QString() << false;
    // A refusal is final for the payment: the row leaves ServerOk for PsCheckError, unlike the
    // errors below, which keep the payment waiting.
    if (mine())
        QTest::newRow("refused") << false << Replies{G::paymentReply(PaymentId, "Refused")} << QStringList{"tarvik"}
                             << "PsCheckError" << "Refused" << QList<qlonglong>{1403} << "" << "" << QString() << false;
    // ServerOk is also the state the row was inserted with, so the state alone would not show that
    // an answer came. The stored code InternalError and the event 1410 do.
    if (mine())
        QTest::newRow("internal error") << false << Replies{G::xml("<response><result code=\"InternalError\"/></response>")}
                                    << QStringList{"tarvik"} << "ServerOk" << "InternalError"
                                    << QList<qlonglong>{1410} << "" << "" << QString() << false;
    // The limit concerns the whole point rather than one payment: the payment keeps its state,
    // while the \"gate\" row shows the code and the kiosk interface is suspended with the same
    // word as the reason.
    if (mine())
        QTest::newRow("dealer limit") << false << Replies{G::paymentReply(PaymentId, "DealerBalanceLimit")}
                                  << QStringList{"tarvik"} << "ServerOk" << "DealerBalanceLimit"
                                  << QList<qlonglong>{2400} << "DealerBalanceLimit" << "DealerBalanceLimit"
                                  << "DealerBalanceLimit" << false;
    // The names differ from place to place: the payment stores AuthError, the device row has
    // KP7Error with AuthError as its description, and the suspend command gives GateAuthError.
    if (mine())
        QTest::newRow("authorisation error")
        << false << Replies{G::xml("<response><result code=\"AuthError\">bad login</result></response>")}
        << QStringList{"tarvik"} << "ServerOk" << "AuthError" << QList<qlonglong>{1406} << "KP7Error" << "AuthError"
        << "GateAuthError" << false;
    if (mine())
        QTest::newRow("garbage") << false << Replies{G::xml("this is no xml")} << QStringList{"tarvik"} << "ServerOk"
                             << "ParseError" << QList<qlonglong>{} << "" << "" << QString() << false;
    // This body could be read as XML, but it is no gateway response and comes with status 502. It
    // must end like the garbage above, with ParseError stored and the payment still waiting.
    if (mine())
        QTest::newRow("html") << false << Replies{G::xml("<html><body><h1>502 Bad Gateway</h1></body></html>", 502)}
                          << QStringList{"tarvik"} << "ServerOk" << "ParseError" << QList<qlonglong>{} << "" << ""
                          << QString() << false;
    // No answer at all, so the service cannot know whether the gateway took the request. The last
    // column is true here because a second, equal request is then allowed.
    LocalHttpServer::Reply drop;
    drop.dropConnection = true;
    if (mine())
        QTest::newRow("dropped connection") << false << Replies{drop} << QStringList{"tarvik"} << "ServerOk"
                                        << "ParseError" << QList<qlonglong>{} << "KP7Error" << "" << QString() << true;
}

void TestPaygate::scenario()
{
    QFETCH(bool, onlyCheck);
    QFETCH(Replies, replies);
    QFETCH(QStringList, requests);
    QFETCH(QString, state);
    QFETCH(QString, errorCode);
    QFETCH(QList<qlonglong>, events);
    QFETCH(QString, gateError);
    QFETCH(QString, gateDescription);
    QFETCH(QString, suspendReason);
    QFETCH(bool, resent);

    ServiceRun run;
    QVERIFY(run.isValid());
    FakeGateway gateway;
    configure(run, gateway);
    // The replies are in place before the service starts, so the first request for the payment
    // already finds its answer.
    gateway.script(PaymentId, replies);
    QVERIFY(run.start(Program, 0));
    // The payment comes once the catalogue is stored, whose reply writes the "gate" row too.
    QDeadlineTimer catalogue(20000);
    const QString stored = QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='GetProviders' AND status=3");
    while (!catalogue.hasExpired() && run.scalar("command.dat", stored).toInt() == 0)
        QTest::qWait(50);
    // The loop above ends on success and on timeout alike; this comparison tells the two apart and
    // also rejects a second stored catalogue.
    QCOMPARE(run.scalar("command.dat", stored).toInt(), 1);
    QVERIFY(addPayment(PaymentId, 100, onlyCheck));
    // Read while the service runs, to be compared at the end with the version in the \"gate\" row.
    const QString version = run.setting("version/gate").toString();

    const QString stateSql = QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(PaymentId);
    // One budget of 20 seconds covers all the waits below, not each of them.
    QDeadlineTimer deadline(20000);
    // Asks the gateway anew at each call and keeps the payment kinds only. The requests made at
    // startup, such as the one for the catalogue, would otherwise shift the comparison with the
    // expected list.
    auto seen = [&] {
        const QStringList kinds = gateway.kinds();
        QStringList payments;
        for (const QString& k : kinds)
            if (k == "tarvik" || k == "check" || k == "status")
                payments << k;
        return payments;
    };
    while (seen().size() < requests.size() && !deadline.hasExpired())
        QTest::qWait(50);
    if (!resent)
        QCOMPARE(seen(), requests);
    // The row settles once the last reply is in: the payment is in its in-flight state until then.
    while (!deadline.hasExpired() && run.scalar("base.dat", stateSql).toString() != state)
        QTest::qWait(50);
    if (!suspendReason.isEmpty()) {
        // In the pattern the first percent sign stays and %1 is replaced, so the reason
        // DealerBalanceLimit gives LIKE '%DealerBalanceLimit%'. The report may therefore hold more
        // text around the reason.
        const QString sql = QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='SuspendInterface' AND "
                                           "whom='tarvikinterface' AND report LIKE '%%1%'")
                                .arg(suspendReason);
        while (!deadline.hasExpired() && run.scalar("command.dat", sql).toInt() == 0)
            QTest::qWait(50);
        QCOMPARE(run.scalar("command.dat", sql).toInt(), 1);
    }
    // A surplus request or a late write gets 300 ms to show up before the service is stopped; the
    // exact comparisons below would then catch it.
    QTest::qWait(300);
    QCOMPARE(run.stop(), 0);

    // The gateway notes here what it finds wrong with a request. keyThatDoesNotLoadIsLogged relies
    // on the same list to fill up when requests are not signed.
    QCOMPARE(gateway.faults(), QStringList());
    // With a resend allowed, only the kinds count: \"tarvik\" seen twice becomes the set of one
    // \"tarvik\" and equals the expected one. Otherwise number and order must match too.
    if (resent)
        QCOMPARE(seen().toSet(), requests.toSet());
    else
        QCOMPARE(seen(), requests);
    QCOMPARE(run.scalar("base.dat", stateSql).toString(), state);
    // The errorMsg column holds a whole status record as text, not a bare message; the class
    // parses it and gives back the code.
    const ResponsePaymentStatus record(
        run.scalar("base.dat", QStringLiteral("SELECT errorMsg FROM payTransaction WHERE ptId=%1").arg(PaymentId)).toString());
    QCOMPARE(record.getCodeString(), errorCode);
    // For \"refused\" the count must be 1 for 1403 and 0 for the other four. No row expects 1411,
    // so it is checked for absence throughout.
    for (qlonglong code : {1403, 1406, 1410, 1411, 2400}) {
        const int count = run.scalar("info.dat", QStringLiteral("SELECT count(*) FROM events WHERE eventCode=%1 AND "
                                                               "source='tarvikgate'").arg(code)).toInt();
        QVERIFY2(count == (events.contains(code) ? 1 : 0), qPrintable(QStringLiteral("event %1: %2").arg(code).arg(count)));
    }
    if (!gateError.isEmpty()) {
        QCOMPARE(run.scalar("info.dat", "SELECT error FROM hwstatus WHERE hwid='gate'").toString(), gateError);
        if (!gateDescription.isEmpty())
            QCOMPARE(run.scalar("info.dat", "SELECT description FROM hwstatus WHERE hwid='gate'").toString(),
                     gateDescription);
        QCOMPARE(run.scalar("info.dat", "SELECT version FROM hwstatus WHERE hwid='gate'").toString(), version);
    }
    if (state == QLatin1String("PsChecked")) {
        // The answer's parameters reach the row unchanged, for the kiosk's check step to read.
        QDomDocument stored;
        // The row was inserted without attributes, so what is parsed here was written by the
        // service from the gateway's answer.
        QVERIFY(stored.setContent(run.scalar("base.dat", QStringLiteral("SELECT attributes FROM payTransaction WHERE "
                                                                        "ptId=%1").arg(PaymentId)).toString()));
        const QDomElement parameter = stored.documentElement().firstChildElement("group").firstChildElement("parameter");
        QCOMPARE(parameter.attribute("name"), ChargesName);
        // The value contains an angle bracket pair and an ampersand. It comes out equal only if it
        // was escaped once on each way and never twice.
        QCOMPARE(parameter.text(), Charges);
    }
    // Of all the scenarios only \"accepted, then final by status\" ends in PsOk, so the server's
    // own number for the payment is checked there.
    if (state == QLatin1String("PsOk"))
        QCOMPARE(run.scalar("base.dat", QStringLiteral("SELECT serverId FROM payTransaction WHERE ptId=%1").arg(PaymentId))
                     .toString(),
                 QStringLiteral("900"));
}

#if PAYGATE_HALF == 1
void TestPaygate::keyThatDoesNotLoadIsLogged_data()
{
    QTest::addColumn<QString>("file");   // the private key setting, below the keys folder
    QTest::addColumn<QString>("error");  // the log line's text after the file's path
    // The name's ending decides how a key file is read. The file is a copy of the good PEM key, so
    // its content is sound and only the name leads to the failure.
    QTest::newRow("PEM key in a .key file")
        << "private.key" << "): cannot be read as a CryptoAPI key blob (a PEM key file's name ends in \".pem\")";
    QTest::newRow("no PEM in a .pem file") << "junk.pem" << "): cannot be read as PEM";
    QTest::newRow("no file") << "missing.pem" << " key file not exist";
    QTest::newRow("no path") << QString() << "private key path '' empty";
}

// One line says why every request goes out unsigned; the requests go on,
// and the gateway refuses them.
void TestPaygate::keyThatDoesNotLoadIsLogged()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    // QFile::copy does not overwrite, and the keys folder outlives a data row; without the removal
    // the second row would fail at the copy.
    QFile::remove(m_keys.filePath("private.key"));
    QVERIFY(QFile::copy(m_keys.filePath("private.pem"), m_keys.filePath("private.key")));
    QFile junk(m_keys.filePath("junk.pem"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("no key\n");
    junk.close();

    ServiceRun run;
    QVERIFY(run.isValid());
    FakeGateway gateway;
    configure(run, gateway);
    const QString path = file.isEmpty() ? QString() : m_keys.filePath(file);
    // Has to follow configure, which has just set the path of the good key; the later value
    // replaces it.
    run.setSetting("auth/privateKeyPath", path);
    QVERIFY(run.start(Program, 0));
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && gateway.faults().isEmpty())
        QTest::qWait(50);
    QCOMPARE(run.stop(), 0);
    QVERIFY(!gateway.faults().isEmpty());

    const QString log = run.log("gate");
    // The log line is put together from parts. For junk.pem the words about loading and an opening
    // bracket come before the path, and the row's text closes the bracket; for missing.pem the
    // path is followed directly by \" key file not exist\". The newline at the end makes sure that
    // nothing more follows on the line.
    const QString expected = QStringLiteral("(Warning) Error key file: ")
                             + (file.endsWith(".key") || file.startsWith("junk") ? "Can`t load private key (" : "")
                             + path + error + '\n';
    QVERIFY2(log.contains(expected), qPrintable(expected + "\n" + log));
    // The message must not be repeated for later requests, however many went out before the stop.
    QCOMPARE(log.count("Error key file: "), 1);
}
#endif

#if PAYGATE_HALF == 2
void TestPaygate::startupCommandsSuspendThenWake()
{
    ServiceRun run;
    QVERIFY(run.isValid());
    FakeGateway gateway;
    configure(run, gateway);
    QVERIFY(run.start(Program, 0));
    // Counts the commands addressed to the service under the name settings that have reached
    // status 3. The loop waits for four, and the comparison after the stop makes sure there were
    // no more.
    const QString done = QStringLiteral("SELECT count(*) FROM commandQueue WHERE who='settings' AND whom='tarvikgate' "
                                        "AND status=3");
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && run.scalar("command.dat", done).toInt() < 4)
        QTest::qWait(50);
    // A suspend command without a report is the one that wakes the interface. It is waited for
    // after the four commands, as it comes last in the startup.
    const QString resume = QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='SuspendInterface' AND "
                                          "who='tarvikgate' AND (report IS NULL OR report='')");
    while (!deadline.hasExpired() && run.scalar("command.dat", resume).toInt() == 0)
        QTest::qWait(50);
    QCOMPARE(run.stop(), 0);
    QCOMPARE(gateway.faults(), QStringList());
    QCOMPARE(run.scalar("command.dat", done).toInt(), 4);
    // This command the service queued for itself, which is why sender and receiver are the same.
    QCOMPARE(run.scalar("command.dat", "SELECT type FROM commandQueue WHERE who='tarvikgate' AND whom='tarvikgate'")
                 .toString(),
             QStringLiteral("LogoDownload"));
    QCOMPARE(run.scalar("command.dat", resume).toInt(), 1);
    QCOMPARE(run.scalar("static.dat", "SELECT name FROM provider WHERE provider_id='7'").toString(), QString("Operator"));
    QCOMPARE(run.scalar("static.dat", "SELECT count(*) FROM commission").toInt(), 1);
    // configure sets neither this nor the contact address below, so finding them shows that the
    // service stored what it was told by the gateway.
    QCOMPARE(run.setting("auth/userId").toString(), QString("77"));
    QCOMPARE(run.setting("email/contactEmail").toString(), QString("k@x.y"));
    for (qlonglong code : {3400, 3401, 3404, 3405})
        QCOMPARE(run.scalar("info.dat", QStringLiteral("SELECT count(*) FROM events WHERE eventCode=%1").arg(code)).toInt(), 1);
    QCOMPARE(run.scalar("info.dat", "SELECT error FROM hwstatus WHERE hwid='gate'").toString(), QString("KP7Ok"));
}

void TestPaygate::readOnlyStoreGivenBack_data()
{
    QTest::addColumn<bool>("sinceStart");
    QTest::newRow("read-only at the start") << true;
    QTest::newRow("replaced by a read-only file while running") << false;
}

// The service run by the kiosk's account (nobody) on a base.dat it may only
// read: the payments due wait, nothing goes out for them and the "gate" row
// says why; once the file is given back (0440 -> 0640) the service opens it
// again by itself, each payment reaches the gateway once and the row is
// ready again, with no restart.
void TestPaygate::readOnlyStoreGivenBack()
{
    QFETCH(bool, sinceStart);
    if (::geteuid() != 0)
        QSKIP("the kiosk's account is played by nobody, which needs root");
    // Used both as user and as group: chown gets \"65534:65534\", and the service is started under
    // the same number.
    const uint kiosk = 65534;
    const int waitMs = 60000;
    ServiceRun run;
    QVERIFY(run.isValid());
    FakeGateway gateway;
    configure(run, gateway);
    // One payment the gateway accepted, whose final state a status request
    // asks; one new.
    const qint64 paid = 12, fresh = 13;
    const QString ok = PaymentState::getStateName(PaymentState::PsOk);
    gateway.script(paid, {FakeGateway::paymentReply(paid, "Success", ok)});
    gateway.script(fresh, {FakeGateway::paymentReply(fresh, "Success", ok)});
    const QString base = ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat");
    const QString copy = QStringLiteral("base.dat.new");
    // In the second case the payments go into a copy the service has not opened, so it cannot send
    // them before the copy takes the place of base.dat.
    const QString target = sinceStart ? QStringLiteral("base.dat") : copy;
    const auto own = [kiosk](const QString& path) {
        return QProcess::execute("chown", {"-R", QStringLiteral("%1:%1").arg(kiosk), path}) == 0;
    };
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
    // The installation's payment key is made before the root is the account's.
    QVERIFY(!Payment().fillHash().isEmpty());
    QVERIFY(own(run.path()));
    QVERIFY(own(m_keys.path()));
    // Joins three columns to compare them in one read, for example \"KP7Error|0|Payment store
    // refuses writes\". In SQL a NULL in one of them makes the whole text NULL, which matches no
    // expected value.
    const auto gateRow = [&run] {
        return run.scalar("info.dat", "SELECT error || '|' || ready || '|' || description FROM hwstatus WHERE hwid='gate'")
            .toString();
    };
    const QString refusal = QStringLiteral("KP7Error|0|Payment store refuses writes");
    const QString providers = QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='GetProviders' AND status=3");

    // The test itself runs as root, which file permissions do not hold back, so addPayment can
    // still insert into this file further down while the service cannot.
    if (sinceStart)
        QVERIFY(QFile::setPermissions(base, readOnly));
    run.setAccount(kiosk);
    QVERIFY(run.start(Program, 0));
    QDeadlineTimer deadline(waitMs);
    if (!sinceStart) {
        // Opened while writable; then a restore puts a read-only file with
        // the payments in its place.
        while (!deadline.hasExpired() && run.scalar("command.dat", providers).toInt() == 0)
            QTest::qWait(50);
        QCOMPARE(run.scalar("command.dat", providers).toInt(), 1);
        // Copied before the payments are added, so the copy has the tables but the file in use
        // never contains these two rows.
        QVERIFY(QFile::copy(base, ApplicationPaths::getInstance()->dbPath() + copy));
    }
    QVERIFY(addPayment(paid, 100, false, PaymentState::PsPaid, target));
    QVERIFY(addPayment(fresh, 50, false, PaymentState::ServerOk, target));
    if (!sinceStart) {
        const QString path = ApplicationPaths::getInstance()->dbPath() + copy;
        // The copy was made by root. Owner and mode are set before the rename, so the service
        // never meets the file in a state where it could write to it or not even read it.
        QVERIFY(own(path));
        QVERIFY(QFile::setPermissions(path, readOnly));
        // The system call replaces an existing file in one step, whereas QFile::rename refuses
        // when the target exists. A handle the service opened earlier still refers to the old
        // file.
        QCOMPARE(::rename(QFile::encodeName(path).constData(), QFile::encodeName(base).constData()), 0);
    }

    deadline.setRemainingTime(waitMs);
    while (!deadline.hasExpired() && !(gateRow() == refusal && run.log("gate").contains("the store refused")))
        QTest::qWait(50);
    QCOMPARE(gateRow(), refusal);
    QVERIFY2(run.log("gate").contains("the store refused"), qPrintable(run.log("gate")));
    // The catalogue's ready state, stored meanwhile, does not hide the refusal.
    while (!deadline.hasExpired() && run.scalar("command.dat", providers).toInt() == 0)
        QTest::qWait(50);
    QCOMPARE(run.scalar("command.dat", providers).toInt(), 1);
    QCOMPARE(gateRow(), refusal);
    // Only the two payment kinds are counted; the catalogue request did go out in the meantime.
    QCOMPARE(gateway.countOf("tarvik") + gateway.countOf("status"), 0);

    QVERIFY(QFile::setPermissions(base, readOnly | QFile::WriteOwner));
    // The inner query fixes the order by id before the states are joined, so success reads as one
    // text with the final state twice.
    const QString states = QStringLiteral("SELECT group_concat(state_id) FROM (SELECT state_id FROM payTransaction "
                                          "ORDER BY ptId)");
    deadline.setRemainingTime(waitMs);
    while (!deadline.hasExpired() && run.scalar("base.dat", states).toString() != ok + ',' + ok)
        QTest::qWait(50);
    QCOMPARE(run.scalar("base.dat", states).toString(), ok + ',' + ok);
    // The device row may recover a little after the payments do, so it gets the rest of the time.
    // The check then asks only for ready = 1 and leaves the error text open.
    while (!deadline.hasExpired() && gateRow().startsWith(QLatin1String("KP7Error")))
        QTest::qWait(50);
    QVERIFY2(gateRow().contains(QLatin1String("|1|")), qPrintable(gateRow()));
    QCOMPARE(run.stop(), 0);

    QCOMPARE(gateway.faults(), QStringList());
    // Exactly one each: the refused writes must not have led to a payment being sent or asked for
    // twice.
    QCOMPARE(gateway.countOf("status"), 1);
    QCOMPARE(gateway.countOf("tarvik"), 1);
    QCOMPARE(run.log("gate").count("base.dat opened again: it takes writes now"), 1);
}

#endif

QTEST_GUILESS_MAIN(TestPaygate)
#include "tst_paygate.moc"

// The provider payment plug-ins bound by the real payment process from a
// plug-ins folder of the test's own, and their payments carried by the real
// gateway service (paygate, httpcourier) to a fake gateway: the rows in
// base.dat as sqlite3 reads them, the screen shown, the money kept.

#include "paymentrig.h"
#include "plugintree.h"

#include <support/gateway/fakegateway.h>

#include <common/paymentstate.h>
#include <common/settings.h>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <signal.h>

// The alias and its metatype stand outside the unnamed namespace because Q_DECLARE_METATYPE
// specialises a Qt template and must be used at global scope. badCheckAnswers_data needs the type
// so that one data column can hold a whole list of replies, the empty list included.
typedef QList<LocalHttpServer::Reply> Replies;
Q_DECLARE_METATYPE(Replies)

namespace {
const QString so = QStringLiteral(".plugin.so");
typedef FakeGateway G;

// The name under which the gateway's answer carries a value to show, so text("amount") gives
// X.Show.Text.amount.
QString text(const QString& name)
{
    return QStringLiteral("X.Show.Text.") + name;
}

// Runs the openssl tool and blocks for up to 60 s. A tool that is not installed, hangs, crashes or
// ends with a non-zero code all give false; the exit status is tested before the code because the
// code of a crashed process means nothing.
bool openssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}

// One service process, one fake gateway and one set of databases serve all the tests, so no test
// may count on fixed row ids. A test that pays makes its own provider, asks nextId() for the id
// its check or payment will get, scripts the gateway for that id and the ones after it, and only
// then starts the payment. It ends with moneyKept() where notes went in, and then finish(), in
// that order, because finish() closes the register that moneyKept() reads.
class TestPaymentPlugins : public QObject
{
    Q_OBJECT

    PluginTree* tree = nullptr;
    // Made after the tree and deleted before it. Both pointers start as null, so cleanupTestCase
    // may delete them even when initTestCase stopped early.
    PaymentRig* rig = nullptr;
    FakeGateway gateway;
    QProcess service;
    // Holds the RSA key pair. As a member it outlasts the service, which is stopped in
    // cleanupTestCase, so the key paths written to the settings stay valid for as long as the
    // service may read them.
    QTemporaryDir keys;
    // Counts the providers made so far; addProvider turns it into ids 9001, 9002 and so on, so two
    // tests, or two data rows of one test, never share a provider.
    int providers = 0;

    QString base() const { return rig->dbPath() + QStringLiteral("base.dat"); }
    // Reads through sqlite3 and not through the kiosk's own connection, so it sees only what has
    // been committed to base.dat.
    QString sql(const QString& command) const { return sqliteCli(base(), command); }
    // A provider of the scheme with the named fields; its id.
    QString addProvider(const QString& scheme, const QStringList& fields, double max = 15000);
    // The id the store gives the next payment row.
    qint64 nextId() const;
    // Every reply of the next count rows: paid at once.
    void scriptPayments(qint64 from, int count, const G::Parameters& parameters = {});
    // Enters the remaining fields and waits until the gateway service settled the check.
    // Unanswered checks wait until the service leaves the row in the state
    // `settled` (its answer handled), however slow the machine.
    void enterAndCheck(const QStringList& values, bool answered = true, const QString& settled = QString());
    // Plays one accepted note. The signal is emitted in the validator's device thread, so it
    // reaches the kiosk across threads, and settle() follows because the callers compare the
    // screen's figures right after this returns.
    void stack(double nominal)
    {
        rig->validator.inDeviceThread(
            [&] { emit rig->validator.stacked(1, BanknoteCountList(Banknote::Note, nominal, 643, 1)); });
        rig->settle();
    }
    // Waits until the rows' states are final at the gateway service.
    bool waitForStates(const QString& where, const QString& state, int count, int ms = 20000);
    // Notes inserted = the completed payments of the session (with commission) + the money the register keeps.
    void moneyKept(qint64 session, double inserted);
    // Closes the register before the process is taken down. Some tests leave money in it, such as
    // the 100 of contractInPieces, while badCheckAnswers expects to find 0.
    void finish()
    {
        rig->reg->close(1000);
        rig->cleanupProcess();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bound_data();
    void bound();
    void trafficFine();
    void badCheckAnswers_data();
    void badCheckAnswers();
    void contractInPieces();
    void subscriptionUpgrade();
    void cardOffer();
};

// The order matters: the tree is filled before the rig is made, the settings are saved before the
// service starts, and the service has stored its lists before the first test adds a provider. A
// failure here keeps QTest from running any of the tests.
void TestPaymentPlugins::initTestCase()
{
    // Read before the tree is made and handed to the service further down, so the service gets the
    // build's folder whatever the variable holds by then.
    const QString buildPlugins = qEnvironmentVariable("TARVIK_PLUGINS");
    tree = new PluginTree;
    QVERIFY(tree->isValid());
    QVERIFY(tree->copy("sqlstore" + so, "sqlstore" + so));
    for (const QString& p : {"statefines", "contractpay", "accountpay", "cardoffer"})
        QVERIFY(tree->copy("payment/" + p + so, "payment/" + p + so));
    rig = new PaymentRig;
    QVERIFY(rig->ready());
    QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
    QFile receipt(ApplicationPaths::getInstance()->templatesPath() + "check_payment.tmp");
    QVERIFY(receipt.open(QIODevice::WriteOnly));
    // The tests recognise a printed receipt by the word RECEIPT at its start, so a change to this
    // beginning has to be made in their "printString:RECEIPT" comparisons too.
    receipt.write("RECEIPT %%providerName%% %%amount%% #%%transactionID%%\n%%fieldList%%");
    receipt.close();

    QVERIFY(keys.isValid());
    QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", keys.filePath("private.pem")}));
    QVERIFY(openssl({"pkey", "-in", keys.filePath("private.pem"), "-pubout", "-out", keys.filePath("public.pem")}));
    // The gateway gets the public half of the pair and the same password that the settings below
    // give the service; if either differs, the two sides no longer agree on the signature or the
    // login.
    QVERIFY(gateway.start(keys.filePath("public.pem"), "secret"));
    Settings* s = Settings::instance();
    s->setStorageValue("auth/pointId", "4711");
    s->setStorageValue("auth/login", "kiosk");
    s->setStorageValue("auth/password", "secret");
    s->setStorageValue("auth/signatureType", "rsa_sha512_base64");
    s->setStorageValue("auth/privateKeyPath", keys.filePath("private.pem"));
    s->setStorageValue("auth/publicKeyPath", keys.filePath("public.pem"));
    QSettings* storage = s->getStorage();
    storage->beginWriteArray("gateUrls", 1);
    storage->setArrayIndex(0);
    storage->setValue("url", gateway.url());
    storage->setValue("priority", 0);
    storage->endArray();
    // The service is a process of its own and sees only settings that have reached the disk, so
    // they are saved before it is started.
    s->save();

    // The service shares the root (TARVIK_ROOT); its plug-ins are the build's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_PLUGINS", buildPlugins);
    service.setProcessEnvironment(env);
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(qEnvironmentVariable("TARVIK_BIN") + "/tarvikservice", {"-e"});
    QVERIFY(service.waitForStarted(10000));
    // Providers go in once the service stored its catalogue and its
    // commission list: the list replaces the whole table, so a commission a
    // test adds before it lands would be gone again.
    QDeadlineTimer catalogue(30000);
    // DISTINCT counts a command type once however many rows it has, so 2 is reached only when both
    // types have a row with this status; two GetProviders rows alone still give 1.
    const QString stored = "SELECT count(DISTINCT type) FROM commandQueue WHERE type IN ('GetProviders', 'GetCommissions') "
                           "AND status=3";
    while (!catalogue.hasExpired() && sqliteCli(rig->dbPath() + "command.dat", stored).toInt() < 2)
        QTest::qWait(100);
    // Asked once more after the loop, since the loop also ends by its deadline. In that case the
    // last 3000 bytes of each log are printed first, because the QVERIFY below would only say that
    // the count was short.
    if (sqliteCli(rig->dbPath() + "command.dat", stored).toInt() < 2) {
        QDirIterator it(ApplicationPaths::getInstance()->logsPath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            qWarning("%s:\n%s", qPrintable(f.fileName()), f.readAll().right(3000).constData());
        }
    }
    QVERIFY(sqliteCli(rig->dbPath() + "command.dat", stored).toInt() >= 2);
}

void TestPaymentPlugins::cleanupTestCase()
{
    // The guard matters beyond saving time: a process that is not running has the id 0, and
    // kill(0, SIGTERM) signals the whole process group, this test included. SIGTERM lets the
    // service end by itself; only after 10 s is it killed.
    if (service.state() != QProcess::NotRunning) {
        ::kill(pid_t(service.processId()), SIGTERM);
        if (!service.waitForFinished(10000)) {
            service.kill();
            service.waitForFinished(5000);
        }
    }
    // Compared once for all the tests, and after the service has stopped, so no late request can
    // add a fault unseen.
    QCOMPARE(gateway.faults(), QStringList());
    delete rig;
    delete tree;
}

// Writes the provider, its fields and its payment scheme to static.dat. The fields get their place
// in the list as tab_order, which is the order in which the tests enter them, and max limits a
// single payment: contractInPieces passes 1000 to have a larger sum split.
QString TestPaymentPlugins::addProvider(const QString& scheme, const QStringList& fields, double max)
{
    const QString id = QString::number(9000 + ++providers);
    // A row that did not go in (static.dat held by a writer past the busy
    // timeout) gives no provider rather than a payment that tests the wrong thing.
    bool ok = rig->exec("static.dat", "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                                      "VALUES (?, ?, 1, 643, 1, ?)",
                        {id, "Provider " + id, max});
    // Once an insert has failed, ok stays false and the remaining ones are skipped, so the
    // function returns an empty id.
    for (int i = 0; i < fields.size(); ++i)
        ok = ok && rig->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                                           "min_length, max_length) VALUES (?, ?, ?, 1, 0, ?, 'text', 1, 40)",
                             {fields.at(i), id, fields.at(i), i});
    ok = ok && rig->exec("static.dat", "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES (?, ?, 0)",
                         {id, scheme});
    return ok ? id : QString();
}

// SQLite keeps the highest id ever given to an AUTOINCREMENT table in sqlite_sequence, even after
// the row is deleted. With rows up to 7 and a sequence of 9 the next id is 10; with neither it is
// 1. The answer holds only until another row is inserted, so a test asks just before it starts its
// payment.
qint64 TestPaymentPlugins::nextId() const
{
    const qint64 max = sql("SELECT ifnull(max(ptId), 0) FROM payTransaction").toLongLong();
    const qint64 seq = sql("SELECT ifnull(max(seq), 0) FROM sqlite_sequence WHERE name='payTransaction'").toLongLong();
    return qMax(max, seq) + 1;
}

// Scripts one reply for each id from `from` to from + count - 1. The count may be higher than the
// payments made: contractInPieces scripts 5 and uses 3. It has to run before the payments exist,
// because the service sends them without waiting for the test.
void TestPaymentPlugins::scriptPayments(qint64 from, int count, const G::Parameters& parameters)
{
    for (qint64 id = from; id < from + count; ++id)
        gateway.script(id, {G::paymentReply(id, "Success", "PsOk", "Success", parameters)});
}

void TestPaymentPlugins::enterAndCheck(const QStringList& values, bool answered, const QString& settled)
{
    // Counted before the fields are entered, because the last value starts the check and the
    // service may send it at once; a count taken later could already include the request waited
    // for below.
    const int requests = gateway.countOf("check");
    for (const QString& v : values)
        rig->enter(v);
    // The last value must have completed the form. If the scheme still wanted a field, the process
    // would not be at the check and there would be no check row to wait for.
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_CHECKING);
    const qint64 id = rig->process->data().checkTransactionId;
    QVERIFY(id > 0);
    if (answered) {
        QVERIFY(waitForStates(QString("ptId=%1").arg(id), QString(), 1));
        emit rig->progress()->timeChanged(100);   // the countdown's next poll
        return;
    }
    // The request reached the gateway and the service is done with its answer.
    QTRY_VERIFY_WITH_TIMEOUT(gateway.countOf("check") > requests, 30000);
    if (!settled.isEmpty())
        QVERIFY(waitForStates(QString("ptId=%1").arg(id), settled, 1, 30000));
    // The tick lets the process read the row first, so a refusal ends the check at once. Only if
    // it is still checking, as with a silent gateway, is the countdown run out by hand instead of
    // waiting for it.
    emit rig->progress()->timeChanged(100);
    if (rig->process->currentPaymentStep() == PAYMENT_STEP_CHECKING)
        emit rig->progress()->timeout();
}

// Polls base.dat until at least count rows match, or gives false after ms milliseconds. `where` is
// put into the SQL as it stands, so it must be a complete condition.
bool TestPaymentPlugins::waitForStates(const QString& where, const QString& state, int count, int ms)
{
    // Without a state: any state the service leaves a check in (checked, refused, or
    // back to new after a failed exchange, seen by the gateway's request count).
    const QString query = state.isEmpty()
                              ? QString("SELECT count(*) FROM payTransaction WHERE %1 AND state_id IN "
                                        "('PsChecked','PsCheckError','PsPayError','PsCheckEr')").arg(where)
                              : QString("SELECT count(*) FROM payTransaction WHERE %1 AND state_id='%2'").arg(where, state);
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (sql(query).toInt() >= count)
            return true;
        // qWait keeps the event loop running between two polls, so timers and signals in this
        // process go on while the test waits; a plain sleep would hold them up.
        QTest::qWait(100);
    }
    return false;
}

// Checks are left out by onlyCheck, as no money goes with them. In trafficFine the payment takes
// 500 + 50 commission and the register keeps 50, which gives the 600 inserted. Both sides are
// rounded to whole hundredths so that a floating-point remainder cannot fail the comparison.
void TestPaymentPlugins::moneyKept(qint64 session, double inserted)
{
    const double paid = sql(QString("SELECT ifnull(sum(amount + commission), 0) FROM payTransaction WHERE sesid=%1 AND "
                                    "onlyCheck='false' AND state_id<>'Canceled'").arg(session)).toDouble();
    QCOMPARE(qRound64((paid + rig->reg->money()) * 100), qRound64(inserted * 100));
}

void TestPaymentPlugins::bound_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("resource");     // a resource the plug-in registers while it lives
    QTest::addColumn<bool>("catalogues");
    QTest::newRow("traffic fines") << "statefines" << "Gibdd" << ":/languages/statefines_pt.qm" << true;
    QTest::newRow("contracts") << "contractpay" << "Contractpay" << ":/languages/contractpay_pt.qm" << true;
    QTest::newRow("subscriptions") << "accountpay" << "Accountpay" << ":/productLogo/GOTV.png" << true;
    QTest::newRow("card offer") << "cardoffer" << "Cardoffer" << ":/icons/big/accept.png" << false;
}

// Binds each plug-in, takes the process down and looks for anything left behind: the object, its
// screens and its resources. It then binds the same provider again, which a plug-in not released
// properly could spoil.
void TestPaymentPlugins::bound()
{
    QFETCH(QString, scheme);
    QFETCH(QString, className);
    QFETCH(QString, resource);
    QFETCH(bool, catalogues);
    const QString id = addProvider(scheme, {"bill_number", "account"});
    // Counted before the process is made, so that whatever the list holds beyond this index
    // afterwards was added by the plug-in.
    const int screens = rig->forms.widgets().size();
    PaymentProccess* p = rig->make();
    QVERIFY(p->setProvider(id));
    // The process names the file with the ending .plugin.dll, although initTestCase copied it as
    // .plugin.so; the comparison is with the reported name, not the one on disk.
    QCOMPARE(p->pluginFilePath(), tree->path() + "payment/" + scheme + ".plugin.dll");
    // A QPointer turns null when its object is deleted, which is how the test later sees that the
    // cleanup destroyed the plug-in and the screens.
    QPointer<PaymentBase> plugin = p->paymentPlugin();
    QVERIFY(plugin);
    QCOMPARE(dynamic_cast<PluginsInterface*>(plugin.data())->pluginType(), 19);
    // Asks for the class by name, since the test does not include the plug-ins' headers; the
    // result is null if the object is neither of that class nor derived from it.
    QVERIFY(plugin->qt_metacast(qPrintable(className)));
    QVERIFY(plugin->qt_metacast("Vorny.PluginsInterface/2.0"));
    QCOMPARE(plugin->paymentSchemaName(), scheme);
    QVERIFY(QFile::exists(resource));
    QCOMPARE(QFile::exists(":/languages/" + scheme + "_ru.qm"), catalogues);
    QList<QPointer<QWidget>> made;
    for (QWidget* w : rig->forms.widgets().mid(screens))
        made << w;
    // The card offer adds no screens to the kiosk's forms. It hands out its own through its
    // windows method, which cardOffer below uses.
    QCOMPARE(made.isEmpty(), scheme == "cardoffer");
    rig->cleanupProcess();
    QVERIFY(plugin.isNull());
    QCOMPARE(rig->forms.widgets().size(), screens);
    for (const QPointer<QWidget>& w : made)
        QVERIFY(w.isNull());
    QVERIFY(!QFile::exists(resource));
    // The next payment gets an object of its own.
    p = rig->make();
    QVERIFY(p->setProvider(id));
    QVERIFY(p->paymentPlugin());
    rig->cleanupProcess();
}

void TestPaymentPlugins::trafficFine()
{
    const QString id = addProvider("statefines", {"doc_number", "bill_number", "fio", "birth_date"});
    // A fixed commission of 50 on the register's calculator.
    QVERIFY(rig->exec("static.dat", "INSERT INTO commission (provider_id, min, percent, fix) VALUES (?, 0, 0, 50)", {id}));
    const qint64 check = nextId();
    const QString charges = R"([{"BillNumber":"18810","ChargeAmount":"500","BillFor":"Speed <60>"},
                                {"BillNumber":"18811","ChargeAmount":"1500.00"}])";
    gateway.script(check, {G::paymentReply(check, "Success", "PsChecked", "Success", {{text("CHARGES"), charges}})});
    scriptPayments(check + 1, 1);
    QVERIFY(rig->start(id));
    // Three values for four fields: bill_number is not asked for, because the number comes from
    // the fine chosen in the list after the check.
    enterAndCheck({"4510123456", "Ivanov Ivan", "01.02.1980"});
    // The check carried the document only.
    QCOMPARE(sql(QString("SELECT data FROM payTransaction WHERE ptId=%1").arg(check)).contains("bill_number"), false);
    QWidget* list = rig->current();
    QVERIFY(list && list->inherits("AbstractGibddBillList"));
    QCOMPARE(list->findChildren<QAbstractButton*>("checkBox").size(), 2);
    list->findChild<QPushButton*>("pbNext")->click();
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
    rig->process->goToNextStep();
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_PAY);
    FakeTarvik* tarvik = qobject_cast<FakeTarvik*>(rig->current());
    QVERIFY(tarvik);
    // The chosen fine with its commission, against the money the real register holds.
    const PaymentBase* plugin = rig->process->paymentPlugin();
    // The fine of 500, the first in the list, plus the fixed 50. The expected text comes from the
    // plug-in's own currency(), so the comparison does not depend on how amounts are written.
    QCOMPARE(tarvik->custom.value("Required"), plugin->currency(550, 2));
    QCOMPARE(tarvik->custom.value("Fee"), plugin->currency(50, 2));
    stack(100);
    QCOMPARE(tarvik->custom.value("Left"), plugin->currency(450, 2));
    stack(500);
    // 600 is in against 550 due, and the screen shows 0 left, not -50; the 50 over stays in the
    // register, as moneyKept checks at the end.
    QCOMPARE(tarvik->custom.value("Left"), plugin->currency(0, 2));
    const qint64 session = rig->reg->sessionId();
    emit tarvik->nextClicked();
    QVERIFY(waitForStates(QString("ptId=%1").arg(check + 1), "PsOk", 1));
    QCOMPARE(sql(QString("SELECT commission FROM payTransaction WHERE ptId=%1").arg(check + 1)).toDouble(), 50.0);
    // The row: the chosen number first, no document.
    const QString data = sql(QString("SELECT data FROM payTransaction WHERE ptId=%1").arg(check + 1));
    QVERIFY2(data.indexOf("bill_number") >= 0 && !data.contains("doc_number"), qPrintable(data));
    QCOMPARE(sql(QString("SELECT amount FROM payTransaction WHERE ptId=%1").arg(check + 1)).toDouble(), 500.0);
    // Printed at once, without the question.
    QTRY_VERIFY(std::any_of(rig->printer.calls.begin(), rig->printer.calls.end(),
                            [](const QString& c) { return c.startsWith("printString:RECEIPT"); }));
    moneyKept(session, 600);
    finish();
}

void TestPaymentPlugins::badCheckAnswers_data()
{
    QTest::addColumn<Replies>("replies");   // the gateway's answers to the check; none: silence
    QTest::addColumn<QString>("state");     // the check row afterwards
    QTest::addColumn<QString>("shown");     // bill list, or the check question's text
    LocalHttpServer::Reply drop;
    drop.dropConnection = true;
    const auto ok = [](const QString& charges) {
        // The id 0 is replaced in badCheckAnswers, because the data rows are made before the
        // check's real id is known.
        return Replies{G::paymentReply(0, "Success", "PsChecked", "Success", {{text("charges"), charges}})};
    };
    const QString retry = "Unable to confirm data. Do you want to procceed anyway?|Cancel:1|Procceed:1";
    // In these two rows the check itself succeeds and only its charges are unusable, so the
    // customer gets an empty bill list and not the question.
    QTest::newRow("charges no JSON") << ok("not json") << "PsChecked" << "bills";
    QTest::newRow("charges no list") << ok(R"({"BillNumber":"1"})") << "PsChecked" << "bills";
    // Refused: the server's description follows, and only Cancel is offered.
    QTest::newRow("refused") << Replies{G::paymentReply(0, "Refused")} << "PsCheckError"
                             << "Unable to confirm data: answer|Cancel:1|Procceed:0";
    // An answer that cannot be read leaves the row in ServerOk and lets the customer go on, while
    // a readable refusal gives PsCheckError with only Cancel. The rows below follow the same
    // split, with InternalError on the side of the unreadable ones.
    QTest::newRow("html") << Replies{G::xml("<html><body>502</body></html>", 502)} << "ServerOk" << retry;
    QTest::newRow("truncated") << Replies{LocalHttpServer::Reply::truncated("<response><result code=\"Success\">", 10)}
                               << "ServerOk" << retry;
    QTest::newRow("denied") << Replies{G::xml("<response><result code=\"Denied\"/></response>")} << "PsCheckError"
                            << "Unable to confirm data|Cancel:1|Procceed:0";
    QTest::newRow("internal error") << Replies{G::xml("<response><result code=\"InternalError\"/></response>")}
                                    << "ServerOk" << retry;
    QTest::newRow("dropped connection") << Replies{drop} << "ServerOk" << retry;
    QTest::newRow("silence") << Replies{} << "PsChecking" << retry;
}

void TestPaymentPlugins::badCheckAnswers()
{
    QFETCH(Replies, replies);
    QFETCH(QString, state);
    QFETCH(QString, shown);
    const QString id = addProvider("statefines", {"doc_number", "bill_number"});
    const qint64 check = nextId();
    // The id of an answer is the check's own.
    Replies scripted;
    for (LocalHttpServer::Reply r : replies) {
        // Answers without a payment element, such as the HTML page, contain no such text and pass
        // unchanged.
        r.body.replace("payment id=\"0\"", QString("payment id=\"%1\"").arg(check).toUtf8());
        scripted << r;
    }
    if (scripted.isEmpty()) {
        // Silence is played by an answer that comes after 6 s. Until then the row stays in
        // PsChecking, so enterAndCheck finds it there and runs the countdown out.
        LocalHttpServer::Reply late = G::xml("<response/>");
        late.delayMs = 6000;
        scripted << late;
    }
    gateway.script(check, scripted);
    QVERIFY(rig->start(id));
    enterAndCheck({"4510123456"}, shown == "bills", state);
    if (shown == "bills") {
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
        QWidget* list = rig->current();
        QVERIFY(list && list->inherits("AbstractGibddBillList"));
        QVERIFY(!list->findChild<QPushButton*>("pbNext")->isEnabled());
        QVERIFY(rig->logged("Error. Bill list is empty"));
    } else {
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_CHECKERROR);
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtQuestion));
        QCOMPARE(rig->question()->question, shown);
    }
    // The service left the check where its answer puts it; no payment was made.
    const QString row = sql(QString("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(check));
    // The late answer of the silent case may arrive before this read and move the row on to
    // ServerOk, so both states are accepted there; the other cases allow only their own.
    QVERIFY2(row == state || (state == "PsChecking" && row == "ServerOk"), qPrintable(row));
    QCOMPARE(sql(QString("SELECT count(*) FROM payTransaction WHERE ptId>%1 AND onlyCheck='false'").arg(check)).toInt(), 0);
    QCOMPARE(rig->reg->money(), 0.0);
    finish();
}

void TestPaymentPlugins::contractInPieces()
{
    const QString id = addProvider("contractpay", {"contract"}, 1000);
    const qint64 check = nextId();
    gateway.script(check, {G::paymentReply(check, "Success", "PsChecked", "Success",
                                           {{text("rur_charge"), "2500"}, {text("dogovor_name"), "Ivan"},
                                            {text("dogovor_surname"), "Petrov & Sons"}})});
    // The check has the id `check`, so the payments start one above it.
    scriptPayments(check + 1, 5);
    QVERIFY(rig->start(id));
    enterAndCheck({"D-77"});
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
    // The kiosk's confirmation shows the rewritten answer.
    const PaymentAttributeList attributes = rig->process->data().attributes;
    QCOMPARE(attributes.first().name(), QStringLiteral("Amount"));
    QCOMPARE(attributes.last().value().left(3), QStringLiteral("<b>"));
    rig->process->goToNextStep();
    FakeTarvik* tarvik = qobject_cast<FakeTarvik*>(rig->current());
    QVERIFY(tarvik);
    for (double n : {1000, 1000, 500, 100})
        stack(n);
    const qint64 session = rig->reg->sessionId();
    emit tarvik->nextClicked();
    // Three payments of at most 1000, in order; 100 kept.
    QVERIFY(waitForStates(QString("sesid=%1 AND onlyCheck='false'").arg(session), "PsOk", 3));
    // The inner SELECT puts the rows in order before they are joined, as group_concat by itself
    // promises none. The debt of 2500 with a limit of 1000 gives 1000, 1000 and 500.
    QCOMPARE(sql(QString("SELECT group_concat(amount, ' ') FROM (SELECT amount FROM payTransaction WHERE sesid=%1 AND "
                         "onlyCheck='false' ORDER BY ptId)").arg(session)),
             QStringLiteral("1000.0 1000.0 500.0"));
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_BILLOUTQUESTION);
    // Cleared so that only what the answer Yes prints is counted: one receipt for each of the
    // three payments.
    rig->printer.calls.clear();
    rig->process->questionYesClicked();
    int receipts = 0;
    for (const QString& c : rig->printer.calls)
        receipts += c.startsWith("printString:RECEIPT") ? 1 : 0;
    QCOMPARE(receipts, 3);
    moneyKept(session, 2600);
    finish();
}

void TestPaymentPlugins::subscriptionUpgrade()
{
    const QString id = addProvider("accountpay", {"account", "ProductKey", "Option"});
    const qint64 check = nextId();
    const QString products = R"([{"productkey":"GOTV","productname":"GOtv"},{"productkey":"PRM","productname":"Premium"}])";
    gateway.script(check, {G::paymentReply(check, "Success", "PsChecked", "Success",
                                           {{text("productkey"), "COMPLW7"}, {"X.Show.Object.productkey", products},
                                            {text("productname"), "Compact"}, {text("amount"), "1000"},
                                            {text("initials"), "J."}, {text("surname"), "Doe"}})});
    // The second check belongs to the chosen product, so three ids are in play: `check` for the
    // account, check + 1 for the product and check + 2 for the payment.
    gateway.script(check + 1, {G::paymentReply(check + 1, "Success", "PsChecked", "Success",
                                               {{text("productname"), "GOtv"}, {text("amount"), "1500"}})});
    scriptPayments(check + 2, 3);
    QVERIFY(rig->start(id));
    // ProductKey gets no value here; the customer picks it on the buttons after the first check.
    enterAndCheck({"5550001", "Upgrade"});
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
    QCOMPARE(rig->process->data().attributes.first().value(), QStringLiteral("J. Doe"));
    FakePostCheck* confirm = qobject_cast<FakePostCheck*>(rig->current());
    QVERIFY(confirm);
    emit confirm->nextClicked();
    FakePaymentButtons* choice = qobject_cast<FakePaymentButtons*>(rig->current());
    QVERIFY(choice);
    Field chosen;
    chosen.userValue = "GOTV";
    emit choice->paymentFieldChanged(chosen);
    emit choice->nextClicked();
    FakeProgress* wait = qobject_cast<FakeProgress*>(rig->current());
    QVERIFY(wait);
    // The product check carries the chosen key; read again at the next tick.
    QVERIFY(waitForStates(QString("ptId=%1").arg(check + 1), "PsChecked", 1));
    QVERIFY(sql(QString("SELECT data FROM payTransaction WHERE ptId=%1").arg(check + 1)).contains("GOTV"));
    emit wait->timeChanged(150);
    FakePostCheck* upgrade = qobject_cast<FakePostCheck*>(rig->current());
    QVERIFY(upgrade);
    QVERIFY(upgrade->detail.contains("GOtv"));
    emit upgrade->nextClicked();
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_PAY);
    FakeTarvik* tarvik = qobject_cast<FakeTarvik*>(rig->current());
    QVERIFY(tarvik);
    // The 1000 and 500 make up the new product's price of 1500 from the second check, not the 1000
    // the first one named.
    stack(1000);
    stack(500);
    const qint64 session = rig->reg->sessionId();
    emit tarvik->nextClicked();
    QVERIFY(waitForStates(QString("sesid=%1 AND onlyCheck='false'").arg(session), "PsOk", 1));
    const QString paidData = sql(QString("SELECT data FROM payTransaction WHERE sesid=%1 AND onlyCheck='false'").arg(session));
    QVERIFY2(paidData.contains("GOTV"), qPrintable(paidData));
    moneyKept(session, 1500);
    finish();
}

void TestPaymentPlugins::cardOffer()
{
    const QString id = addProvider("cardoffer", {"phone"});
    const qint64 payment = nextId();
    scriptPayments(payment, 1, {{text("card_number"), "**** 4242"}});
    QVERIFY(rig->start(id));
    PaymentBase* plugin = rig->process->paymentPlugin();
    QVERIFY(plugin);
    QList<QWidget*> windows;
    // Called by name because the plug-in's class is unknown here; the method must stay invokable
    // through the meta-object, or the list remains empty.
    QMetaObject::invokeMethod(plugin, "windows", Q_RETURN_ARG(QList<QWidget*>, windows));
    // Finds a screen by its class name and gives null if there is none. The casts to QWidget* keep
    // both returns of the lambda the same type.
    auto screen = [&](const char* name) {
        for (QWidget* w : windows)
            if (QByteArray(w->metaObject()->className()) == name)
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    QTRY_VERIFY(screen("WgtOffert")->isVisible());
    screen("WgtOffert")->findChild<QPushButton*>("pbNext")->click();
    // Types 9161234567 key by key, the number later looked for in the payment's data.
    for (const char* key : {"pb_9", "pb_1", "pb_6", "pb_1", "pb_2", "pb_3", "pb_4", "pb_5", "pb_6", "pb_7"})
        screen("WgtEnterData")->findChild<QPushButton*>(key)->click();
    screen("WgtEnterData")->findChild<QPushButton*>("pbNext")->click();
    screen("WgtCheckData")->findChild<QPushButton*>("pbNext")->click();
    QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_PAY);
    stack(500);
    const qint64 session = rig->reg->sessionId();
    rig->process->goToNextStep();   // Pay on the kiosk's cash-in screen
    // The post-pay wait follows the row to the gateway's answer, then the completion.
    QVERIFY(screen("WgtPostPay")->isVisible() || rig->process->currentPaymentStep() >= PAYMENT_STEP_COMPLETE);
    // Compared with >= because the process moves on by itself once the gateway has answered, and
    // may already be past this step at the next look.
    QTRY_VERIFY_WITH_TIMEOUT(rig->process->currentPaymentStep() >= PAYMENT_STEP_BILLOUTQUESTION, 20000);
    QCOMPARE(sql(QString("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(payment)), QStringLiteral("PsOk"));
    QVERIFY(sql(QString("SELECT data FROM payTransaction WHERE ptId=%1").arg(payment)).contains("9161234567"));
    // The card number exists only in the gateway's reply to the payment, so finding it among the
    // attributes shows that the answer made its way back to the process.
    bool card = false;
    for (const PaymentAttribute& a : rig->process->data().attributes)
        card = card || a.value() == "**** 4242";
    QVERIFY(card);
    moneyKept(session, 500);
    finish();
}

QTEST_MAIN(TestPaymentPlugins)
#include "tst_paymentplugins.moc"

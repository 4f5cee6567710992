// The handler and its workers in this process: the real database plug-in
// on current databases, a transport that records what it is given, and the
// replies handed back through parseAnswer.
#include <support/largepng.h>
#include <support/smalldisk.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>
#include <support/testzip.h>

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/paymentstate.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <gatecore/abstractgatehandler.h>
#include <gatecore/abstracthttpcourier.h>
#include <moduleloader/moduleloader.h>


#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// One recorded request. The command is kept as a copy, so a test can hand exactly what went out
// back to parseAnswer later, even after the queue row has changed. An empty url is recorded as it
// is; the customQuery table expects that for a post to the gateway.
struct Sent
{
    Command command;
    QString url;
    HttpMethod method;
};

// Stands in for the network: SendQuery only appends to the list, so no reply arrives by itself. A
// request stays without an answer until a test calls parseAnswer with it, which lets the cases
// decide what happens between the two.
class RecordingCourier : public AbstractHttpCourier
{
public:
    void SendQuery(Command c, QString url, HttpMethod method) override { sent.append({c, url, method}); }
    void deleteReply(qlonglong) override {}
    void httpRequestFinished(QNetworkReply*) override {}
    void setProxy(QString, int, QString, QString) override {}
    void addUrl(QString, int) override {}
    // Reports success, so a caller that checks the result goes on as with a usable certificate
    // file.
    bool setCaCertificatesFile(QString) override { return true; }
    QList<Sent> sent;
};

// Builds an answer whose outer result code is fixed to Success; code and state apply to the single
// payment inside it. The pt_id is fixed to 900, which answerOnFullDiskStoredOnce reads back from
// serverId. The last two texts go into one arg() call, so a percent sign in the first cannot be
// taken for a place marker of the second.
QString paymentReply(qint64 id, const QString& code, const QString& state)
{
    return QStringLiteral("<response><result code=\"Success\"/><payment id=\"%1\"><result code=\"%2\"/>"
                          "<pt_id>900</pt_id><state code=\"%3\"/></payment></response>")
        .arg(id)
        .arg(code, state);
}
}

// One handler, one blocker and one set of databases serve all cases, so what a case leaves behind
// is seen by the next one unless init() clears it. A typical case queues a command or adds a
// payment, runs doWork(), fetches the requests with take(), answers through parseAnswer and then
// reads the result from the database.
class TestPaygateHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void unknownCommand();
    void customQuery_data();
    void customQuery();
    void customQueryReport();
    void pinNominal();
    void paymentNotSentTwice();
    void answerOnFullDiskStoredOnce();
    void statusPollWaitsForTheStore();
    void answerForAnotherPayment();
    void heldAnswerCountsNoRepeats_data();
    void heldAnswerCountsNoRepeats();
    void maxIdBound_data();
    void maxIdBound();
    void startupCommandWhileAwake();
    void authErrorSuspendsUntilSuccess();
    void hashMismatchNeverSent();
    void voucherWithoutAnswerDueAgain();
    void refusedStartupQueuedAgain();
    void startupTakenLaterThanNowSentAgain();
    void refusedStartupWakesAfterThreeRounds();
    void catalogueKeepsBareNamesOnly();
    void logosCheckedBeforePlaced();
    void logoPacketEscapingFolder();
    void hugeLogoRefused();
    void brokenLogosRefused();

private:
    QVariant scalar(const QString& file, const QString& sql);
    bool exec(const QString& file, const QString& sql);
    qint64 addPayment(bool onlyCheck);
    QList<Sent> take();
    Command queue(Command::CommandId type, const QString& who, const QString& params = QString());
    Command row(const QString& id);
    // The payment's request is out: a pass sends nothing more, then its answer is stored.
    void heldUntilAnswered(qint64 id, Command request);

    QString stateOf(qint64 id);
    // Work passes until the condition holds (a generous limit): the worker's
    // own waits run by its clock.
    template <typename Cond>
    bool workUntil(Cond cond);

    // Declared before m_disk and therefore destroyed after it, as members go in reverse order: the
    // folder tree outlasts the small disk that was set up on a path of it.
    TempAppRoot m_root;
    std::unique_ptr<SmallDisk> m_disk;
    // m_db, m_mon and m_pay point to the same plug-in object; the latter two are casts of the
    // first to the interfaces the cases use.
    QObject* m_db = nullptr;
    AbstractDbMon* m_mon = nullptr;
    AbstractDbPay* m_pay = nullptr;
    AbstractGateHandler* m_handler = nullptr;
    InterfaceBlocker* m_blocker = nullptr;
    RecordingCourier m_courier;
};

// Reads the first column of the first row over a connection of its own, beside the one the plug-in
// holds. A file that does not open, a failing statement and an empty result all give an invalid
// QVariant, which turns into an empty string or 0 in the callers.
QVariant TestPaygateHandler::scalar(const QString& file, const QString& sql)
{
    QVariant v;
    {
        // The connection and the query live only in the inner block. removeDatabase() wants no
        // object left that uses the connection, otherwise Qt warns and such queries stop working;
        // the value has been copied out to v by then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("t"));
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("t"));
    return v;
}

// True means that the file opened and the statement ran, not that it changed something: an UPDATE
// that matches no row gives true as well.
bool TestPaygateHandler::exec(const QString& file, const QString& sql)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("t"));
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        // The query is a temporary that is gone at the end of this statement, so only db has to
        // leave the block before the connection is removed.
        ok = db.open() && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("t"));
    return ok;
}

void TestPaygateHandler::initTestCase()
{
    // Queued signal delivery and QSignalSpy need the argument types known to the meta-type system
    // under these names, so this comes before the handler exists and before a spy is made.
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
    QVERIFY(m_root.isValid());
    // The small disk goes onto the database folder before the databases are created in it. A mount
    // made afterwards would hide the files already there.
    m_disk.reset(new SmallDisk(ApplicationPaths::getInstance()->dbPath()));
    QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
    // Written before the gateway plug-in is loaded and its workers are started, so the setting is
    // in place by the time they run.
    Settings::instance()->setStorageValue("auth/signatureType", "md5");
    Settings::instance()->save();
    m_db = ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile("plugins/sqlstore.plugin.dll"));
    QVERIFY(m_db);
    QCOMPARE(qobject_cast<AbstractDbUtil*>(m_db)->connectDb(ApplicationPaths::getInstance()->dbPath()), 1);
    m_mon = qobject_cast<AbstractDbMon*>(m_db);
    m_pay = qobject_cast<AbstractDbPay*>(m_db);
    m_handler = dynamic_cast<AbstractGateHandler*>(
        ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile("plugins/paygate.plugin.dll")));
    QVERIFY(m_handler);
    // With this environment variable set the handler's log goes to the test output; without it the
    // log lines stay unseen.
    if (qEnvironmentVariableIsSet("PAYGATE_TEST_LOG"))
        connect(m_handler, &AbstractHandler::writeToLog, [](QString text, CcMsgType) { qDebug().noquote() << text; });
    // The same name appears as whom in queue() and as the sender of the LogoDownload rows, so
    // blocker, queue and handler all speak of one gateway.
    m_blocker = new InterfaceBlocker(QStringLiteral("tarvikgate"), m_mon);
    // Courier, blocker and database are handed over before initWorkers(), because that call
    // already works with them: the checks below find four rows in the queue and the interface
    // suspended four times.
    m_handler->setHttpCourier(&m_courier);
    m_handler->setInterfaceBlocker(m_blocker);
    m_handler->setDbPlugin(m_db);
    m_handler->initWorkers();
    // The inner SELECT puts the rows in the order of their insertion before group_concat joins
    // them, since the order of an aggregate over the bare table is not promised.
    QCOMPARE(scalar("command.dat", "SELECT group_concat(type) FROM (SELECT type FROM commandQueue WHERE "
                                   "who='settings' ORDER BY rowid)").toString(),
             QStringLiteral("GetProviders,GetCommissions,GetRates,GetInit"));
    // One reason to suspend for each startup command, in the same order as the rows. The interface
    // stays suspended until the last reason is taken away, so each command has to be answered or
    // given up by itself.
    QCOMPARE(m_blocker->reasons(), QStringList({"GetProviders", "GetCommissions", "GetRates", "GetInit"}));
}

void TestPaygateHandler::init()
{
    // Every case starts with an empty queue, nothing due and room on the disk.
    m_disk->free();
    QVERIFY(exec("command.dat", "DELETE FROM commandQueue"));
    // Payments left by earlier cases are set to a final state, otherwise they could come due in a
    // later case and break its count of sent requests. Reasons in the blocker and rows of
    // pinProviderNominal are not reset here; the cases that depend on them set them up themselves.
    QVERIFY(exec("base.dat", "UPDATE payTransaction SET state_id='PsOk'"));
    m_courier.sent.clear();
}

// Hands over what was sent since the last call and empties the record. A second take() right after
// a pass thus gives nothing, and a count of 0 means that nothing new went out.
QList<Sent> TestPaygateHandler::take()
{
    QList<Sent> s = m_courier.sent;
    m_courier.sent.clear();
    return s;
}

// Adds a row addressed to this gateway. The returned command is a snapshot: its id is good for
// row(), but its status does not follow the worker.
Command TestPaygateHandler::queue(Command::CommandId type, const QString& who, const QString& params)
{
    Command c;
    c.type = type;
    c.who = who;
    c.whom = QStringLiteral("tarvikgate");
    c.params = params;
    m_mon->addCommand(c);
    return c;
}

// Fetches the command afresh from the database, which is how a case sees the status and report
// that the handler has stored meanwhile.
Command TestPaygateHandler::row(const QString& id)
{
    Command c;
    m_mon->getCommandByUUID(id, c);
    return c;
}

// Adds a payment for provider 7 with a single field and returns its ptId, the key that the direct
// SQL in the cases uses. A fresh payment is picked up by the next doWork(), as paymentNotSentTwice
// shows.
qint64 TestPaygateHandler::addPayment(bool onlyCheck)
{
    Provider p;
    p.id = QStringLiteral("7");
    Field account;
    account.name = QStringLiteral("account");
    account.userValue = QStringLiteral("9001234567");
    p.fields << account;
    return qint64(m_pay->addPayment(p, 100, 0, 1, onlyCheck));
}

void TestPaygateHandler::unknownCommand()
{
    const Command a = queue(Command::WaitReboot, "settings");
    const Command b = queue(Command::ScreenShot, "settings");
    m_handler->doWork();
    // One pass closes one command. The sum counts how many of the two are in error, so exactly one
    // must be closed, while the case leaves open which of them came first.
    const int closed = int(row(a.id).status == CommandError) + int(row(b.id).status == CommandError);
    QCOMPARE(closed, 1);
    m_handler->doWork();
    QCOMPARE(row(a.id).status, int(CommandError));
    QCOMPARE(row(b.id).report, QStringLiteral("<report name=\"Unknown command\"></report>"));
}

// Rows with sent set to false carry dummy values for url, method and body; customQuery() returns
// before it looks at them.
void TestPaygateHandler::customQuery_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("body");
    // A bare ampersand is not well-formed XML, yet the url has to come out unchanged with both of
    // its parameters, so the parameters cannot be rejected by a strict parse alone.
    QTest::newRow("get with raw ampersands") << "server"
                                             << "<c><request url=\"http://h.example/q?a=1&b=2\" method=\"GET\"/></c>"
                                             << true << "http://h.example/q?a=1&b=2" << int(Get) << "";
    // The request sits one level deeper here and names no method: it is found below the document
    // element at any of the depths tried, and the method falls back to Post.
    QTest::newRow("post body with ampersands") << "server" << "<c><x><request url=\"https://h.example/p\">a&b</request></x></c>"
                                               << true << "https://h.example/p" << int(Post) << "a&b";
    QTest::newRow("no url posts to the gateway") << "server" << "<c><request>body</request></c>" << true << ""
                                                 << int(Post) << "body";
    QTest::newRow("file url refused") << "server" << "<c><request url=\"file:///etc/passwd\" method=\"get\"/></c>"
                                      << false << "" << 0 << "";
    QTest::newRow("other sender refused") << "monitoring" << "<c><request url=\"http://h.example/\"/></c>" << false
                                          << "" << 0 << "";
    // The same element that is accepted below an outer one is refused when it is the document
    // element itself.
    QTest::newRow("request as document element") << "server" << "<request url=\"http://h.example/\"/>" << false << ""
                                                 << 0 << "";
    QTest::newRow("no xml") << "server" << "junk" << false << "" << 0 << "";
}

void TestPaygateHandler::customQuery()
{
    QFETCH(QString, who);
    QFETCH(QString, params);
    QFETCH(bool, sent);
    QFETCH(QString, url);
    QFETCH(int, method);
    QFETCH(QString, body);
    const Command c = queue(Command::CustomQuery, who, params);
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), sent ? 1 : 0);
    // A query that went out stays taken until its reply comes; a refused one is closed in the same
    // pass.
    QCOMPARE(row(c.id).status, int(sent ? CommandTaken : CommandError));
    // Nothing was recorded in this case, so out[0] below would reach past the end of an empty
    // list.
    if (!sent)
        return;
    QCOMPARE(out[0].url, url);
    QCOMPARE(int(out[0].method), method);
    QCOMPARE(out[0].command.body, body);
}

void TestPaygateHandler::customQueryReport()
{
    const Command c = queue(Command::CustomQuery, "server", "<c><request url=\"http://h.example/\"/></c>");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    // The spy starts after the request went out, so it counts only events that the reply causes.
    QSignalSpy events(m_handler, &AbstractGateHandler::addEvent);
    // A gateway-looking reply is the server's business: no result-code handling.
    m_handler->parseAnswer(out[0].command, "<r><result code=\"AuthError\"/>]]><x/></r>", 1, 200);
    const Command done = row(c.id);
    QCOMPARE(done.status, int(CommandDone));
    // The reply contains the character sequence that ends a CDATA section, so the report splits
    // it: the two brackets close the first section and the greater-than sign opens a second one. A
    // reader that joins both sections gets the reply back byte for byte. Left whole, the sequence
    // would end the section early and the rest of the reply would be read as markup of the report.
    QCOMPARE(done.report, QStringLiteral("<xml><response httpcode='200'><![CDATA[<r><result code=\"AuthError\"/>]]]]>"
                                         "<![CDATA[><x/></r>]]></response></xml>"));
    QCOMPARE(events.count(), 0);
    QVERIFY(!m_blocker->haveReason("GateAuthError"));
}

void TestPaygateHandler::pinNominal()
{
    // The table is emptied because the state checks that follow read the first row without a
    // WHERE, so there must be only one.
    QVERIFY(exec("base.dat", "DELETE FROM pinProviderNominal"));
    const qlonglong first = m_pay->insertQueryPinProviderNominal("301");
    QVERIFY(first > 0);
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.type, Command::PinNominal);
    QCOMPARE(out[0].command.params, QString::number(first));
    QCOMPARE(out[0].command.runOrder, 0);
    QVERIFY(out[0].command.body.contains("<vouchers provider=\"301\"/>"));
    QCOMPARE(scalar("base.dat", "SELECT state FROM pinProviderNominal").toString(), QStringLiteral("sent"));
    // Another result code leaves the row sent.
    m_handler->parseAnswer(out[0].command, "<r><result code=\"InternalError\"/></r>", 1, 200);
    QCOMPARE(scalar("base.dat", "SELECT state FROM pinProviderNominal").toString(), QStringLiteral("sent"));
    // The same command is answered a second time. As the row was still sent, the Success is taken
    // and moves it to ok with the nominals stored.
    m_handler->parseAnswer(out[0].command,
                           "<r><result code=\"Success\"/><vouchers provider=\"301\"><voucher airtime=\"10\" face=\"11\"/>"
                           "<voucher airtime=\"20\" face=\"21\"/></vouchers></r>",
                           1, 200);
    QCOMPARE(scalar("base.dat", "SELECT state FROM pinProviderNominal").toString(), QStringLiteral("ok"));
    QVERIFY(scalar("base.dat", "SELECT nominals FROM pinProviderNominal").toString().contains("face=\"21\""));
    const qlonglong second = m_pay->insertQueryPinProviderNominal("302");
    m_handler->doWork();
    out = take();
    QCOMPARE(out.size(), 1);
    // An empty body with HTTP status 404 ends the query as fail, unlike the InternalError above,
    // which came in a readable answer and left the row sent.
    m_handler->parseAnswer(out[0].command, QString(), 1, 404);
    // Two rows are in the table by now, so this one is picked by its id.
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT state FROM pinProviderNominal WHERE ppnId=%1").arg(second)).toString(),
             QStringLiteral("fail"));
}

// Needs a payment whose request has been taken and not yet answered. The command comes by value
// because parseAnswer wants one it may change. A failed check here returns only from this helper,
// not from the case, so the callers use it as their last step.
void TestPaygateHandler::heldUntilAnswered(qint64 id, Command request)
{
    // Due again by the back-off while its request is still out: nothing is sent.
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET lastRepeat=DATETIME('now','-1 hour') WHERE ptId=%1").arg(id)));
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
    m_handler->parseAnswer(request, paymentReply(id, "Success", "PsOk"), 1, 200);
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(id)).toString(),
             QStringLiteral("PsOk"));
}

void TestPaygateHandler::paymentNotSentTwice()
{
    const qint64 id = addPayment(false);
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.type, Command::Payment);
    QCOMPARE(out[0].command.id, QString::number(id));
    // The command carries the state that the payment had before sending, while the row itself has
    // moved on to PsChecking. A request thus still tells which step it belongs to after the row
    // has changed.
    QCOMPARE(out[0].command.params, QStringLiteral("ServerOk"));
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(id)).toString(),
             QStringLiteral("PsChecking"));
    heldUntilAnswered(id, out[0].command);
}

// A missing row gives an empty string, which equals none of the state names the cases compare
// with.
QString TestPaygateHandler::stateOf(qint64 id)
{
    return scalar("base.dat", QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(id)).toString();
}

// Runs a pass before each test of the condition and gives up with false after 120 seconds. The
// condition may have side effects: statusPollWaitsForTheStore collects the sent requests in it.
template <typename Cond>
bool TestPaygateHandler::workUntil(Cond cond)
{
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 120000) {
        m_handler->doWork();
        if (cond())
            return true;
        // qWait() keeps the event loop going, so timers and queued signals of the handler are
        // delivered between the passes; a plain sleep would hold them back.
        QTest::qWait(50);
    }
    return false;
}

void TestPaygateHandler::answerOnFullDiskStoredOnce()
{
    // Without a mounted small disk there is nothing to fill up, so the case is skipped instead of
    // failing.
    if (!m_disk->isMounted())
        QSKIP("no tmpfs could be mounted (needs root)");
    const qint64 id = addPayment(false);
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(stateOf(id), QStringLiteral("PsChecking"));
    // Due again as far as the row tells, once its answer is in.
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET lastRepeat=DATETIME('now','-1 hour') WHERE ptId=%1").arg(id)));
    // The disk is filled only after lastRepeat was moved back, as that UPDATE needs room itself.
    QVERIFY(m_disk->fill());
    m_handler->parseAnswer(out[0].command, paymentReply(id, "Success", "PsOk"), 1, 200);
    // The answer has arrived but could not be written, so the row still shows the request as in
    // flight. From here on only the handler's memory knows the result; if it were dropped, the
    // payment would come due and be sent a second time.
    QCOMPARE(stateOf(id), QStringLiteral("PsChecking"));
    // Several passes, because each of them is a new chance for the wrong repeat: the row alone
    // looks due in all of them.
    for (int pass = 0; pass < 5; ++pass)
        m_handler->doWork();
    QCOMPARE(take().size(), 0);
    m_disk->free();
    // The answer is not handed in again. The stored state has to come from what the handler kept,
    // and its own pause between tries may take more than one pass.
    QVERIFY(workUntil([&] { return stateOf(id) == QLatin1String("PsOk"); }));
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT serverId FROM payTransaction WHERE ptId=%1").arg(id)).toString(),
             QStringLiteral("900"));
    // With the answer stored, the handler must also forget the request; one more pass shows that
    // nothing is sent on its behalf.
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
}

void TestPaygateHandler::statusPollWaitsForTheStore()
{
    if (!m_disk->isMounted())
        QSKIP("no tmpfs could be mounted (needs root)");
    const qint64 id = addPayment(false);
    // Makes the payment one that is paid and waits for its status, with no earlier try recorded
    // that could put the poll off.
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET state_id='PsPaid', lastRepeat=NULL WHERE ptId=%1").arg(id)));
    QVERIFY(m_disk->fill());
    for (int pass = 0; pass < 5; ++pass)
        m_handler->doWork();
    // Its in-flight state cannot be stored: no poll goes out.
    QCOMPARE(take().size(), 0);
    QCOMPARE(stateOf(id), QStringLiteral("PsPaid"));
    m_disk->free();
    // Requests are gathered inside the condition because take() empties the record; otherwise the
    // one that ends the wait would be lost for the checks below.
    QList<Sent> out;
    QVERIFY(workUntil([&] {
        out += take();
        return !out.isEmpty();
    }));
    // Exactly one: the five passes on the full disk must not have piled up polls that go out
    // together once there is room.
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.params, QStringLiteral("PsPaid"));
    QVERIFY(out[0].command.body.contains(QStringLiteral("<status>")));
    // The state in flight is stored together with the poll. Were a poll sent without it, the row
    // would still look due and the next pass would poll again.
    QCOMPARE(stateOf(id), QStringLiteral("PsChecking"));
    m_handler->parseAnswer(out[0].command, paymentReply(id, "Success", "PsOk"), 1, 200);
    QCOMPARE(stateOf(id), QStringLiteral("PsOk"));
}

void TestPaygateHandler::answerForAnotherPayment()
{
    const qint64 other = addPayment(false);
    // The other payment is set to an error state, so the pass sends one request only, and a
    // wrongly taken answer would show as a change to PsOk.
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET state_id='PsPayError' WHERE ptId=%1").arg(other)));
    const qint64 id = addPayment(false);
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.id, QString::number(id));
    m_handler->parseAnswer(out[0].command, paymentReply(other, "Success", "PsOk"), 1, 200);
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(other)).toString(),
             QStringLiteral("PsPayError"));
    // The own payment goes back from PsChecking to the state it had before sending, since its
    // request brought no result for it. The row alone now looks ready to send, so only the
    // handler's own record of the open request prevents a repeat.
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(id)).toString(),
             QStringLiteral("ServerOk"));
    // Still held as a request without an answer until its own answer comes.
    heldUntilAnswered(id, out[0].command);
}

void TestPaygateHandler::heldAnswerCountsNoRepeats_data()
{
    QTest::addColumn<bool>("answeredForAnother");
    QTest::newRow("answered at once") << false;
    QTest::newRow("answered for another id first") << true;
}

// Checks the repeat counter around a request that waits for its answer: passes that meet the
// payment but send nothing must not raise it, because the counter sets how long the next back-off
// lasts. With useless passes counted in, the first status poll would come far too late.
void TestPaygateHandler::heldAnswerCountsNoRepeats()
{
    QFETCH(bool, answeredForAnother);
    const qint64 other = addPayment(false);
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET state_id='PsPayError' WHERE ptId=%1").arg(other)));
    const qint64 id = addPayment(false);
    // Past the first minutes' quick retries, so only the back-off makes it due.
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET post_date=DATETIME('now','-10 minutes') WHERE ptId=%1").arg(id)));
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    // Reads the counter anew at each call, so the same name gives the value before and after a
    // step.
    const auto repeats = [&] {
        return scalar("base.dat", QStringLiteral("SELECT repeatCount FROM payTransaction WHERE ptId=%1").arg(id)).toInt();
    };
    const int sent = repeats();
    if (answeredForAnother) {
        m_handler->parseAnswer(out[0].command, paymentReply(other, "Success", "PsOk"), 1, 200);
        // The due choice meets it pass after pass while it waits.
        for (int pass = 0; pass < 5; ++pass) {
            // Each pass moves lastRepeat back again, so the payment is due by its row every time
            // and not just in the first round.
            QVERIFY(exec("base.dat",
                         QStringLiteral("UPDATE payTransaction SET lastRepeat=DATETIME('now','-1 hour') WHERE ptId=%1").arg(id)));
            m_handler->doWork();
            QCOMPARE(take().size(), 0);
        }
        QCOMPARE(repeats(), sent);
    }
    m_handler->parseAnswer(out[0].command, paymentReply(id, "Success", "PsPaid"), 1, 200);
    QCOMPARE(stateOf(id), QStringLiteral("PsPaid"));
    // The answer itself raises the counter by one, in both data rows alike: five held passes make
    // no difference.
    QCOMPARE(repeats(), sent + 1);
    // The first status poll comes by the back-off of that count from the answer on.
    const int backOffSecs = int(repeats() * 0.3 * 60);
    // Sets the time of the answer back by the given number of seconds, which replaces a real wait
    // for the back-off.
    const auto answeredAgo = [&](int secs) {
        return exec("base.dat", QStringLiteral("UPDATE payTransaction SET lastRepeat=DATETIME('now','-%1 seconds') "
                                               "WHERE ptId=%2").arg(secs).arg(id));
    };
    // For a count of 1 the back-off is 1 * 0.3 * 60 = 18 seconds, so the poll must stay away 13
    // seconds after the answer and go out at 23. For a count of 2 it is 36 seconds, tried at 31
    // and 41. The five seconds on either side leave room for whole-second timestamps and for the
    // time the case itself takes.
    QVERIFY(answeredAgo(backOffSecs - 5));
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
    QVERIFY(answeredAgo(backOffSecs + 5));
    m_handler->doWork();
    out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.id, QString::number(id));
    QCOMPARE(out[0].command.params, QStringLiteral("PsPaid"));
}

void TestPaygateHandler::maxIdBound_data()
{
    QTest::addColumn<QString>("maxId");
    QTest::addColumn<bool>("raised");
    QTest::newRow("above the store") << "500000" << true;
    QTest::newRow("zero") << "0" << false;
    // Read as a floating-point number this would be 500000 and would pass; only plain digits
    // count.
    QTest::newRow("no number") << "5e5" << false;
    // The value is 2^53 + 1, the first whole number that a double cannot hold exactly. It fits
    // into 64 bits, so a plain integer conversion would let it through.
    QTest::newRow("above 2^53") << "9007199254740993" << false;
    // More than 64 bits can hold, so the conversion itself fails.
    QTest::newRow("far too big") << "99999999999999999999999" << false;
}

void TestPaygateHandler::maxIdBound()
{
    QFETCH(QString, maxId);
    QFETCH(bool, raised);
    // Removes what a raising row left behind. With an id of 500000 still in the table, the maximum
    // would already be there and the case would prove nothing.
    QVERIFY(exec("base.dat", "DELETE FROM payTransaction WHERE ptId>=500000"));
    const qint64 before = scalar("base.dat", "SELECT max(ptId) FROM payTransaction").toLongLong();
    Command c = queue(Command::GetInit, "settings");
    // With its reason set, the startup command goes out in the first pass; without it that pass
    // would only suspend the interface, as startupCommandWhileAwake shows.
    m_blocker->suspend("GetInit");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    m_handler->parseAnswer(out[0].command,
                           QStringLiteral("<r><result code=\"Success\"/><init><person id=\"1\"><maxId>%1</maxId></person>"
                                          "</init></r>").arg(maxId),
                           1, 200);
    // A refused maxId does not make the whole answer fail: the command is done and the interface
    // wakes in all the data rows.
    QCOMPARE(row(c.id).status, int(CommandDone));
    const qint64 after = scalar("base.dat", "SELECT max(ptId) FROM payTransaction").toLongLong();
    QCOMPARE(after, raised ? maxId.toLongLong() : before);
    QVERIFY(!m_blocker->haveReason("GetInit"));
}

void TestPaygateHandler::startupCommandWhileAwake()
{
    // Takes away all reasons, so the case starts from a running interface whatever the earlier
    // cases left.
    for (const QString& r : m_blocker->reasons())
        m_blocker->wakeup(r);
    const Command rates = queue(Command::GetRates, "settings");
    m_handler->doWork();
    // The first pass only suspends the interface and holds the command back; the request goes out
    // in the second one.
    QCOMPARE(take().size(), 0);
    QVERIFY(m_blocker->haveReason("GetRates"));
    // The row is taken, so a command behind it gets its turn.
    QCOMPARE(row(rates.id).status, int(CommandTaken));
    const Command later = queue(Command::WaitReboot, "settings");
    m_handler->doWork();
    QList<Sent> out = take();
    // The second pass does two things: it sends the waiting GetRates and closes the unknown
    // command that was queued behind it. If the held command blocked the queue, the later row
    // would still be open.
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.type, Command::GetRates);
    QCOMPARE(row(later.id).status, int(CommandError));
    m_handler->parseAnswer(out[0].command, "<r><result code=\"Success\"/><rates/></r>", 1, 200);
    QCOMPARE(row(rates.id).status, int(CommandDone));
    QVERIFY(!m_blocker->haveReason("GetRates"));
    QCOMPARE(scalar("command.dat", "SELECT report FROM commandQueue WHERE type='SuspendInterface' ORDER BY rowid DESC "
                                   "LIMIT 1").toString(),
             QString());
}

void TestPaygateHandler::authErrorSuspendsUntilSuccess()
{
    Command c = queue(Command::GetDealerBalance, "settings");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QSignalSpy events(m_handler, &AbstractGateHandler::addEvent);
    m_handler->parseAnswer(out[0].command, "<r><result code=\"EdsError\"/></r>", 1, 200);
    QCOMPARE(row(c.id).status, int(CommandError));
    QVERIFY(m_blocker->haveReason("GateAuthError"));
    // The failure is also written to the status table, beside the reason in the blocker and the
    // event, so it can be seen from outside the process.
    QCOMPARE(scalar("info.dat", "SELECT error FROM hwstatus WHERE hwid='gate'").toString(), QStringLiteral("KP7Error"));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).toLongLong(), 1400LL);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("EdsError"));
    // The code is compared with its case: lower-case success counts as some other result, raises
    // event 1411 and leaves the interface suspended. The same command serves for all three
    // answers, so the suspension depends on the result code and not on the row, which was closed
    // by the first one.
    m_handler->parseAnswer(out[0].command, "<r><result code=\"success\"/></r>", 1, 200);
    QVERIFY(m_blocker->haveReason("GateAuthError"));
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at(1).at(0).toLongLong(), 1411LL);
    m_handler->parseAnswer(out[0].command, "<r><result code=\"Success\"/></r>", 1, 200);
    QVERIFY(!m_blocker->haveReason("GateAuthError"));
}

void TestPaygateHandler::hashMismatchNeverSent()
{
    const qint64 id = addPayment(false);
    // The amount is changed directly in the table, past the plug-in, so the row no longer fits the
    // hash made when it was added.
    QVERIFY(exec("base.dat", QStringLiteral("UPDATE payTransaction SET amount=1000 WHERE ptId=%1").arg(id)));
    QSignalSpy events(m_handler, &AbstractGateHandler::addEvent);
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
    QCOMPARE(scalar("base.dat", QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=%1").arg(id)).toString(),
             QStringLiteral("PsHashError"));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).toLongLong(), 1404LL);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("Attention hash don`t match tarvik_pt_id=%1").arg(id));
    // The payment has left the due states with PsHashError, so a further pass does not pick it up
    // again.
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
}

void TestPaygateHandler::refusedStartupWakesAfterThreeRounds()
{
    // A catalogue is there, so the kiosk can work on without a fresh one.
    Provider p;
    p.id = QStringLiteral("7");
    p.name = QStringLiteral("Operator");
    p.active = true;
    // updateProvider() gives 0 on success, which is why the result is compared with 0 and not
    // verified as true.
    QCOMPARE(m_pay->updateProvider({p}), 0);
    QVERIFY(m_pay->getActiveProviderCount() > 0);
    m_blocker->suspend("GetCommissions");
    // The reason must still be there at the start of each of the three rounds, so waking after the
    // first or second refusal fails the case just as not waking after the third does.
    for (int round = 1; round <= 3; ++round) {
        QVERIFY2(m_blocker->haveReason("GetCommissions"), qPrintable(QString::number(round)));
        // Each round queues its command by hand instead of waiting for the handler's own repeat,
        // whose pause is governed by startupRetryBase.
        const Command c = queue(Command::GetCommissions, "settings");
        m_handler->doWork();
        QList<Sent> out = take();
        QCOMPARE(out.size(), 1);
        m_handler->parseAnswer(out[0].command, "<r><result code=\"Denied\"/></r>", 1, 200);
        QCOMPARE(row(c.id).status, int(CommandError));
    }
    QVERIFY(!m_blocker->haveReason("GetCommissions"));
    // Later tries run in the background without suspending the kiosk.
    const Command again = queue(Command::GetCommissions, "settings");
    m_handler->doWork();
    // Sent in its first pass although the interface is awake; after the three refusals the handler
    // no longer suspends first, unlike in startupCommandWhileAwake.
    QCOMPARE(take().size(), 1);
    QVERIFY(!m_blocker->haveReason("GetCommissions"));
    QCOMPARE(row(again.id).status, int(CommandTaken));
}

void TestPaygateHandler::voucherWithoutAnswerDueAgain()
{
    QVERIFY(exec("base.dat", "DELETE FROM pinProviderNominal"));
    const qlonglong id = m_pay->insertQueryPinProviderNominal("305");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    m_handler->parseAnswer(out[0].command, "<r><result code=\"InternalError\"/></r>", 1, 200);
    // Not answered within its time-out: due again, and sent again.
    m_handler->setProperty("voucherTimeout", 0);
    m_handler->doWork();
    // Put back at once, because the handler is shared: with a limit of 0 a sent voucher query
    // would be due again in each later pass.
    m_handler->setProperty("voucherTimeout", 120000);
    out = take();
    QCOMPARE(out.size(), 1);
    // The repeat goes out for the same row, so its answer closes the original query and no second
    // row is left over.
    QCOMPARE(out[0].command.params, QString::number(id));
    QCOMPARE(scalar("base.dat", "SELECT state FROM pinProviderNominal").toString(), QStringLiteral("sent"));
    // Success with an empty voucher list is an answer too and ends the query as ok.
    m_handler->parseAnswer(out[0].command, "<r><result code=\"Success\"/><vouchers provider=\"305\"/></r>", 1, 200);
    QCOMPARE(scalar("base.dat", "SELECT state FROM pinProviderNominal").toString(), QStringLiteral("ok"));
}

void TestPaygateHandler::refusedStartupQueuedAgain()
{
    // With a base of 0 the pause before a repeat shrinks to nothing, so the next pass already
    // queues and sends it. The usual value is set again below for the cases that follow.
    m_handler->setProperty("startupRetryBase", 0);
    m_blocker->suspend("GetRates");
    const Command first = queue(Command::GetRates, "settings");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    m_handler->parseAnswer(out[0].command, "<r><result code=\"Denied\"/><rates/></r>", 1, 200);
    QCOMPARE(row(first.id).status, int(CommandError));
    // The refusal closes the row but keeps the interface suspended, since no rates have arrived.
    QVERIFY(m_blocker->haveReason("GetRates"));
    m_handler->doWork();
    m_handler->setProperty("startupRetryBase", 30000);
    out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.type, Command::GetRates);
    // The repeat is a new row with an id of its own; the refused one stays closed with its error.
    QVERIFY(out[0].command.id != first.id);
    m_handler->parseAnswer(out[0].command, "<r><result code=\"Success\"/><rates/></r>", 1, 200);
    QVERIFY(!m_blocker->haveReason("GetRates"));
}

void TestPaygateHandler::startupTakenLaterThanNowSentAgain()
{
    // Taken by a run whose clock was years ahead of the one the kiosk has now.
    m_blocker->suspend("GetRates");
    // The age of such a row, now minus stateUpdate, is negative by 20 years. A check that only
    // asks whether the age exceeds a limit would wait all that time with the interface suspended.
    const Command c = queue(Command::GetRates, "settings");
    QVERIFY(exec("command.dat", QStringLiteral("UPDATE commandQueue SET status=2, stateUpdate=DATETIME('now','+20 years') "
                                               "WHERE id='%1'").arg(c.id)));
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    // The same row is sent again and no new one is queued, so the answer closes the row that was
    // stuck.
    QCOMPARE(out[0].command.id, c.id);
    m_handler->parseAnswer(out[0].command, "<r><result code=\"Success\"/><rates/></r>", 1, 200);
    QCOMPARE(row(c.id).status, int(CommandDone));
    QVERIFY(!m_blocker->haveReason("GetRates"));
}

void TestPaygateHandler::catalogueKeepsBareNamesOnly()
{
    m_blocker->suspend("GetProviders");
    const Command c = queue(Command::GetProviders, "settings");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QVERIFY(out[0].command.body.contains("<provlist logos=\"normal\"/>"));
    m_handler->parseAnswer(out[0].command,
                           "<r><result code=\"Success\">ok</result><provlist><group id=\"1\" title=\"G\"/>"
                           "<provider id=\"7\" title=\"Seven\" group=\"1\"/>"
                           "<provider id=\"../x\" title=\"Path\" group=\"1\"/>"
                           "<provider id=\"9\" title=\"Nine\" group=\"1\" schema=\"../../evil\"/>"
                           "<provider id=\"10\" title=\"Ten\" group=\"1\" schema=\"default ../x\"/>"
                           "</provlist></r>",
                           1, 200);
    QCOMPARE(row(c.id).status, int(CommandDone));
    // The provider with a path in its id is gone, and so is 9, whose only schema was a path. The
    // ids are text, so 10 sorts before 7.
    QCOMPARE(scalar("static.dat", "SELECT group_concat(provider_id) FROM (SELECT provider_id FROM provider "
                                  "ORDER BY provider_id)").toString(),
             QStringLiteral("10,7"));
    // Provider 10 lists two schemas separated by a space. Only the one that is a path is dropped;
    // the provider stays with the other.
    QCOMPARE(scalar("static.dat", "SELECT group_concat(paySchema) FROM providerPaySchemas WHERE provider_id='10'")
                 .toString(),
             QStringLiteral("default"));
    QVERIFY(!m_blocker->haveReason("GetProviders"));
    // A new catalogue leads straight on to the logos: one reason is exchanged for the next, and
    // the handler queues the LogoDownload to itself, with its own name as sender and receiver.
    QVERIFY(m_blocker->haveReason("LogoDownload"));
    QCOMPARE(scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE type='LogoDownload' AND who='tarvikgate' "
                                   "AND whom='tarvikgate' AND status=1").toInt(), 1);
    // The status row joins the result code with the text inside the result element, here Success
    // and ok.
    QCOMPARE(scalar("info.dat", "SELECT error || '/' || description FROM hwstatus WHERE hwid='gate'").toString(),
             QStringLiteral("KP7Ok/Success - ok"));
    // The logo command is not run in this case, so its reason is taken away by hand and does not
    // reach the next case.
    m_blocker->wakeup("LogoDownload");
}

namespace {
// Writes the archive to a temporary file, as TestZip needs a path, and returns its bytes. Entry
// names go in as given, even ones that point out of the folder. A failure gives an empty array.
// The file object is declared after the folder and so is closed before the folder is removed.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.zip");
    QList<TestZip::Entry> list;
    for (const auto& e : entries)
        list.append({e.first, e.second});
    QFile f(path);
    if (!TestZip::write(path, list) || !f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Gives the hash as lower-case hex, the form in which the cases put it into logoHash.
QString md5(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

// A reply body as the transport hands it on: bytes that are no text come
// through Latin-1 unchanged.
QString latin1(const QByteArray& bytes)
{
    // Latin-1 maps each byte from 0 to 255 to the character with the same number, so picture data
    // survives the way through a QString. The size is passed along because zero bytes inside the
    // data would otherwise end the text early.
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// A file that cannot be opened gives an empty array, so a comparison with a real logo fails for a
// missing file too.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

void TestPaygateHandler::logosCheckedBeforePlaced()
{
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    // The folder starts empty, so a logo found there later was placed by this case, and no old
    // file makes a download look unnecessary.
    QDir(logos).removeRecursively();
    QDir().mkpath(logos);
    Provider seven;
    seven.id = "7";
    seven.logoUrl = "http://logos.example/7.png";
    seven.logoHash = md5(goodLogo(7));
    Provider eight;
    eight.id = "8";
    eight.logoUrl = "http://logos.example/8.png";
    eight.logoHash = md5(goodLogo(8));
    Provider bad;
    // The id would become part of a file name and lead out of the logo folder. Its url and hash
    // are otherwise filled in like those of the others, so only the id can keep it out of the
    // request.
    bad.id = "../up";
    bad.logoUrl = "http://logos.example/up.png";
    bad.logoHash = md5("up");
    QCOMPARE(m_pay->updateProvider({seven, eight, bad}), 0);
    m_blocker->suspend("LogoDownload");
    const Command c = queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    // The command is done as soon as the packet is asked for; the reason in the blocker, not this
    // row, tells that logos are still under way.
    QCOMPARE(row(c.id).status, int(CommandDone));
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].command.type, Command::LogoPacket);
    QCOMPARE(out[0].method, Get);
    // Both usable logos are asked for in one request, and the provider with the path in its id is
    // not among them.
    QVERIFY2(out[0].url.endsWith("/logos/logo?type=normal&p=7&p=8"), qPrintable(out[0].url));
    // 8.png in the packet has the wrong content, and a stray entry comes along.
    const QByteArray packet = zipOf({{"7.png", goodLogo(7)}, {"8.png", goodLogo(9)}, {"other.txt", "x"}});
    QVERIFY(!packet.isEmpty());
    m_handler->parseAnswer(out[0].command, QString::fromLatin1(packet.constData(), packet.size()), 1, 200);
    // An entry is placed only if it belongs to a logo asked for and its content has the expected
    // hash: 7.png passes, 8.png fails by its hash, and other.txt was not asked for.
    QCOMPARE(readFile(logos + "7.png"), goodLogo(7));
    QVERIFY(!QFile::exists(logos + "8.png"));
    QVERIFY(!QFile::exists(logos + "other.txt"));
    out = take();
    QCOMPARE(out.size(), 1);
    // What the packet did not deliver properly is fetched singly from the logo's own address.
    QCOMPARE(out[0].command.type, Command::LogoFile);
    QCOMPARE(out[0].url, QStringLiteral("http://logos.example/8.png"));
    QVERIFY(m_blocker->haveReason("LogoDownload"));
    m_handler->parseAnswer(out[0].command, QStringLiteral("still not eight"), 1, 200);
    QVERIFY(!QFile::exists(logos + "8.png"));
    // The single fetch was the last resort for this logo. Even though it failed as well, the run
    // is over and the interface wakes, so a bad logo cannot keep the kiosk suspended.
    QVERIFY(!m_blocker->haveReason("LogoDownload"));
    // Lists the whole folder, so leftovers such as a partly written or temporary file would show
    // too.
    QCOMPARE(QDir(logos).entryList(QDir::Files), QStringList({"7.png"}));
}

void TestPaygateHandler::logoPacketEscapingFolder()
{
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    QDir(logos).removeRecursively();
    QDir().mkpath(logos);
    Provider seven;
    seven.id = "7";
    seven.logoUrl = "http://logos.example/7.png";
    seven.logoHash = md5(goodLogo(7));
    Provider eight;
    eight.id = "8";
    eight.logoUrl = "http://logos.example/8.png";
    eight.logoHash = md5(goodLogo(8));
    QCOMPARE(m_pay->updateProvider({seven, eight}), 0);
    queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    const QByteArray packet = zipOf({{"7.png", goodLogo(7)}, {"../../escaped.png", "x"}});
    m_handler->parseAnswer(out[0].command, QString::fromLatin1(packet.constData(), packet.size()), 1, 200);
    QVERIFY(!QFile::exists(QDir(logos).absoluteFilePath("../../escaped.png")));
    QVERIFY(!QFile::exists(QDir(logos).absoluteFilePath("../escaped.png")));
    // One entry that leads out of the folder discards the packet as a whole, even the logo in it
    // that is correct.
    QVERIFY(!QFile::exists(logos + "7.png"));
    // Both are then fetched one by one.
    out = take();
    QCOMPARE(out.size(), 2);
    // parseAnswer takes a command it may change, while the loop gives a const one. The list itself
    // is not const, so the cast is allowed. The url decides which picture to answer with, so the
    // order of the two requests does not matter.
    for (const Sent& s : out)
        m_handler->parseAnswer(const_cast<Command&>(s.command), latin1(goodLogo(s.url.endsWith("7.png") ? 7 : 8)), 1,
                               200);
    QCOMPARE(readFile(logos + "7.png"), goodLogo(7));
    QCOMPARE(readFile(logos + "8.png"), goodLogo(8));
}

void TestPaygateHandler::hugeLogoRefused()
{
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    QDir(logos).removeRecursively();
    QDir().mkpath(logos);
    QTemporaryDir dir;
    const QString hugeFile = dir.filePath("huge.png");
    // At four bytes a pixel, 20000 x 20000 would take 1.6 GB once decoded, although the file
    // itself is far smaller.
    QVERIFY(writeLargePng(hugeFile, 20000, 20000));
    const QByteArray huge = readFile(hugeFile);
    Provider seven;
    seven.id = "7";
    seven.logoUrl = "http://logos.example/7.png";
    // The hash fits the huge file, so the hash check passes and only the limit on the picture's
    // size can refuse it.
    seven.logoHash = md5(huge);
    Provider eight;
    eight.id = "8";
    eight.logoUrl = "http://logos.example/8.png";
    eight.logoHash = md5(goodLogo(8));
    QCOMPARE(m_pay->updateProvider({seven, eight}), 0);
    QStringList logged;
    const auto logging =
        connect(m_handler, &AbstractHandler::writeToLog, [&logged](QString text, CcMsgType) { logged << text; });
    queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    const QByteArray packet = zipOf({{"7.png", huge}, {"8.png", goodLogo(8)}});
    m_handler->parseAnswer(out[0].command, QString::fromLatin1(packet.constData(), packet.size()), 1, 200);
    QVERIFY(!QFile::exists(logos + "7.png"));
    // A refused entry does not spoil the rest of the packet, unlike one that leads out of the
    // folder.
    QCOMPARE(readFile(logos + "8.png"), goodLogo(8));
    // Refused with its size, and not fetched again one by one.
    QCOMPARE(logged.filter("logo 7 refused: 20000x20000 px").size(), 1);
    QCOMPARE(take().size(), 0);
    // Nor in the next run, and logged no more.
    queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
    // Still the single line of the first run: the refusal is remembered, so the logo is neither
    // fetched nor logged anew.
    QCOMPARE(logged.filter("refused").size(), 1);
    // The lambda writes to a list on this function's stack, so the connection has to end before
    // the function does; the handler goes on logging in later cases.
    disconnect(logging);
    QVERIFY(!m_blocker->haveReason("LogoDownload"));
}

void TestPaygateHandler::brokenLogosRefused()
{
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    QDir(logos).removeRecursively();
    QDir().mkpath(logos);
    // Three pictures with different faults and a good one as a control. Each provider gets the
    // hash of its own bytes, broken or not, so the hash check lets all four pass and only decoding
    // tells them apart.
    const QList<QPair<QString, QByteArray>> files = {{"11", brokenLogo(LogoFault::Cut)},
                                                      {"12", brokenLogo(LogoFault::BadCrc)},
                                                      {"13", brokenLogo(LogoFault::Svg)},
                                                      {"14", goodLogo(14)}};
    QList<Provider> providers;
    QList<QPair<QString, QByteArray>> packet;
    for (const auto& f : files) {
        Provider p;
        p.id = f.first;
        p.logoUrl = "http://logos.example/" + f.first + ".png";
        p.logoHash = md5(f.second);
        providers << p;
        packet << qMakePair(f.first + ".png", f.second);
    }
    QCOMPARE(m_pay->updateProvider(providers), 0);
    QStringList logged;
    const auto logging =
        connect(m_handler, &AbstractHandler::writeToLog, [&logged](QString text, CcMsgType) { logged << text; });
    m_blocker->suspend("LogoDownload");
    queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    QList<Sent> out = take();
    QCOMPARE(out.size(), 1);
    const QByteArray zip = zipOf(packet);
    m_handler->parseAnswer(out[0].command, latin1(zip), 1, 200);
    // Only the one that decodes takes its place; each other is logged once
    // and not fetched again one by one.
    QCOMPARE(QDir(logos).entryList(QDir::Files), QStringList({"14.png"}));
    QCOMPARE(readFile(logos + "14.png"), goodLogo(14));
    // Each broken logo has exactly one line of its own; a count over all of them could hide one
    // that is logged twice and another that is missing.
    for (const char* id : {"11", "12", "13"})
        QCOMPARE(logged.filter(QStringLiteral("logo %1 refused: no picture that decodes").arg(id)).size(), 1);
    QCOMPARE(take().size(), 0);
    QVERIFY(!m_blocker->haveReason("LogoDownload"));

    // Fetched alone, a broken one is refused alike; a run later asks for
    // none of them again.
    Provider alone;
    alone.id = "15";
    alone.logoUrl = "http://logos.example/15.png";
    // The added characters make the bytes, and with them the hash, differ from those of logo 12,
    // which has the same fault and was refused above. The refusal below is therefore one for new
    // content.
    alone.logoHash = md5(brokenLogo(LogoFault::BadCrc) + "15");
    QCOMPARE(m_pay->updateProvider({alone}), 0);
    queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    out = take();
    QCOMPARE(out.size(), 1);
    // With a single logo to fetch the packet is left out and the file is asked for directly.
    QCOMPARE(out[0].command.type, Command::LogoFile);
    m_handler->parseAnswer(out[0].command, latin1(brokenLogo(LogoFault::BadCrc) + "15"), 1, 200);
    QVERIFY(!QFile::exists(logos + "15.png"));
    QCOMPARE(logged.filter("logo 15 refused: no picture that decodes").size(), 1);
    queue(Command::LogoDownload, "tarvikgate");
    m_handler->doWork();
    QCOMPARE(take().size(), 0);
    // Three refusals from the packet and one from the single fetch make 4; the last run adds none.
    QCOMPARE(logged.filter("refused").size(), 4);
    disconnect(logging);
    QVERIFY(!m_blocker->haveReason("LogoDownload"));
}

// Runs the cases under a QCoreApplication, so there is an event loop for qWait() but no display is
// needed. The moc output is included below because the class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_GUILESS_MAIN(TestPaygateHandler)
#include "tst_paygatehandler.moc"

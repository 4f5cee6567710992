// The monitoring handler in this process: the real database plug-in on
// current databases, and either the real transport against a fake
// monitoring server or a transport that records what it is given (where a
// test hands the replies back itself). The workers' clock is moved instead
// of waiting for their periods.
#include "fakemonitoringserver.h"

#include <support/signalwaiter.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/pluginsinterface.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <gatecore/abstracthttpcourier.h>
#include <gatecore/abstractmonhandler.h>
#include <moduleloader/moduleloader.h>

#include <QDomDocument>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

namespace {
const QString HandlerFile = QStringLiteral("plugins/monitorhandler.plugin.dll");

class RecordingCourier : public AbstractHttpCourier
{
public:
    void SendQuery(Command c, QString url, HttpMethod method) override
    {
        sent.append(c);
        urls.append(url);
        methods.append(method);
    }
    void deleteReply(qlonglong id) override { deleted.append(id); }
    void httpRequestFinished(QNetworkReply*) override {}
    void setProxy(QString, int, QString, QString) override {}
    void addUrl(QString, int) override {}
    bool setCaCertificatesFile(QString) override { return true; }

    QList<Command> sent;
    QStringList urls;
    QList<int> methods;
    QList<qlonglong> deleted;
};

// What a ping document holds: its shape and whether it carries a payment.
QString pingShape(const QString& body)
{
    QDomDocument doc;
    if (!doc.setContent(body))
        return "not xml";
    const QDomElement ping = doc.documentElement().firstChildElement("Ping");
    QString shape = !ping.firstChildElement("Modules").isNull() ? "full"
                    : ping.firstChildElement("Bills").isNull()  ? "short"
                                                                : "session";
    if (!ping.firstChildElement("Payment").isNull())
        shape += "+payment " + ping.firstChildElement("Payment").attribute("Id");
    return shape;
}

QString accepted(qlonglong session, const QString& commands = QString())
{
    return QString("<Xml><PingResult/><SessionId>%1</SessionId>%2</Xml>").arg(session).arg(commands);
}
}

class TestMonHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pluginAndMetaObject();
    void workersStartAndTimers();
    void replyKindsHaveOneOwner_data();
    void replyKindsHaveOneOwner();
    void databaseWithoutInterfacesSendsNothing();
    void pingShapes_data();
    void pingShapes();
    void versionChangeSendsFullPingWithPayment();
    void paymentMarkedOnlyByItsOwnPing();
    void clockSetBackKeepsReporting();
    void sessionErrorAnswers();
    void serverCommandsBecomeRows();
    void commandReportPeriod_data();
    void commandReportPeriod();
    void commandReportMarksWhatTheServerTook();
    void eventReport();
    void hardwareReport();
    void rowReports_data();
    void rowReports();
    void lastEncashment_data();
    void lastEncashment();
    void trafficReport();
    void transferHistories_data();
    void transferHistories();
    void heldBackSessionEndsTheBuild();
    void lastTransferMark_data();
    void lastTransferMark();
    void transfersAcknowledgedAndFailedWrites();

private:
    AbstractMonHandler* makeHandler(AbstractHttpCourier* courier, QObject* db = nullptr);
    QObject* worker(const char* className) const;
    void tick(int seconds = 10);
    // The requests of one kind the recording transport got, and an answer to the index-th of them.
    QList<Command> sent(Command::CommandId type = Command::Ping) const;
    void answer(int index, const QString& reply, Command::CommandId type = Command::Ping);
    // The address the index-th request of the kind was posted to ("-" for a GET).
    QString urlOf(Command::CommandId type, int index) const;
    bool waitReplies(int count);
    QStringList logLines(const QString& prefix) const;
    QVariant scalar(const QString& file, const QString& sql);
    bool exec(const QString& file, const QString& sql);
    // Asks for the last transfer and answers it, so the next tick builds.
    void startTransfers(const QString& lastTransfer = "<Xml><LastTransferResult><ClientId>0</ClientId></LastTransferResult></Xml>");
    // Books a cash history through the payment and cash stores (see transferHistories_data).
    void book(const QString& history);
    QStringList transferLines(const QString& body) const;
    QString finishedCommand(const QString& id, Command::CommandId type, int status, const QString& report);
    void setVersion(const QString& key, const QString& value);

    TempAppRoot m_root;
    QObject* m_db = nullptr;
    AbstractDbMon* m_mon = nullptr;
    AbstractDbPay* m_pay = nullptr;
    AbstractDbHW* m_hw = nullptr;
    AbstractHttpCourier* m_courier = nullptr;
    QPointer<QObject> m_handlerObject;
    AbstractMonHandler* m_handler = nullptr;
    RecordingCourier m_recorder;
    FakeMonitoringServer m_server;
    QMetaObject::Connection m_replyConnection;
    int m_replies = 0;
    QStringList m_log;
    qint64 m_clock = 0;
    QList<qint64> m_sessions;
    QList<qint64> m_payments;
};

void TestMonHandler::initTestCase()
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QVERIFY(m_root.isValid());
    QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
    Settings* s = Settings::instance();
    s->setStorageValue("auth/pointId", "4711");
    s->setStorageValue("auth/login", "kiosk");
    s->setStorageValue("auth/password", "pa<ss>");
    s->setStorageValue("version/gate", "2.5.2.0");
    s->setStorageValue("version/monitoring", "2.5.2.1");
    s->save();

    ModuleLoader* loader = ModuleLoader::instance();
    m_db = loader->rootObject(loader->loadPluginFile("plugins/sqlstore.plugin.dll"));
    QVERIFY(m_db);
    QCOMPARE(qobject_cast<AbstractDbUtil*>(m_db)->connectDb(ApplicationPaths::getInstance()->dbPath()), 1);
    m_mon = qobject_cast<AbstractDbMon*>(m_db);
    m_pay = qobject_cast<AbstractDbPay*>(m_db);
    m_hw = qobject_cast<AbstractDbHW*>(m_db);
    QVERIFY(m_mon && m_pay && m_hw);

    m_courier = qobject_cast<AbstractHttpCourier*>(loader->rootObject(loader->loadPluginFile("plugins/httpcourier.plugin.dll")));
    QVERIFY(m_courier);
    m_courier->setProperty("logRequestBodies", false);
    QVERIFY(m_server.start());
    m_server.setCredentials("4711", "kiosk", "pa<ss>");
    m_courier->addUrl(m_server.url(), 0);

    // The boxes of the cash histories: box 10 the validator's stacker.
    QCOMPARE(m_pay->registerCassette(10, 0, MoneyTransfer::ValidatorStacker, CassetteDescription::ValidatorStacker,
                                     CassetteDescription::Stacker, false, true, true, false), 10);
    QCOMPARE(m_pay->registerCassette(4, 1, MoneyTransfer::Cassette1, CassetteDescription::DispenserCassette,
                                     CassetteDescription::Dispenser, true, true, false, true), 4);
    QCOMPARE(m_pay->registerCassette(3, 1, MoneyTransfer::DispenserReject, CassetteDescription::DispenserRejector,
                                     CassetteDescription::Rejector, false, true, true, false), 3);
}

void TestMonHandler::init()
{
    QVERIFY(exec("command.dat", "DELETE FROM commandQueue"));
    QVERIFY(exec("info.dat", "DELETE FROM events"));
    QVERIFY(exec("base.dat", "DELETE FROM payTransaction"));
    QVERIFY(exec("base.dat", "DELETE FROM encashment"));
    QVERIFY(exec("base.dat", "DELETE FROM tarvikReport"));
    QVERIFY(exec("info.dat", "DELETE FROM hwstatus"));
    QVERIFY(exec("info.dat", "DELETE FROM trafficCounter"));
    for (const char* table : {"transferReport", "noteTransfer", "noteOperations", "session"})
        QVERIFY(exec("base.dat", QString("DELETE FROM %1").arg(table)));
    m_sessions.clear();
    m_payments.clear();
    Settings::instance()->setStorageValue("uri/monitoringHandler", "http://reports.example/one");
    Settings::instance()->setStorageValue("timeouts/commandReport", 60000);
    Settings::instance()->save();
    m_recorder.sent.clear();
    m_recorder.urls.clear();
    m_recorder.methods.clear();
    m_recorder.deleted.clear();
    m_log.clear();
    m_server.clear();
}

void TestMonHandler::cleanup()
{
    delete m_handlerObject.data();
    m_handler = nullptr;
    exec("base.dat", "ALTER TABLE payTransactionAway RENAME TO payTransaction");
}

AbstractMonHandler* TestMonHandler::makeHandler(AbstractHttpCourier* courier, QObject* db)
{
    delete m_handlerObject.data();
    disconnect(m_replyConnection);
    // A deleted root object is made anew by the next load.
    ModuleLoader* loader = ModuleLoader::instance();
    m_handlerObject = loader->rootObject(loader->loadPluginFile(HandlerFile));
    m_handler = qobject_cast<AbstractMonHandler*>(m_handlerObject.data());
    if (!m_handler)
        return nullptr;
    m_clock = 0;
    m_handler->setProperty("clockOffset", m_clock);
    m_recorder.sent.clear();
    m_recorder.urls.clear();
    m_recorder.methods.clear();
    connect(m_handler, &AbstractHandler::writeToLog, this, [this](QString text, CcMsgType) { m_log << text; });
    if (courier == m_courier) {
        // As the monitoring service passes the transport's replies on.
        m_replyConnection = connect(m_courier, &AbstractHttpCourier::queryReplyRecived, this,
                                    [this](Command c, QString reply, qint32 id, quint16 status) {
                                        if (m_handler)
                                            m_handler->parseAnswer(c, reply, id, status);
                                        m_courier->deleteReply(id);
                                        ++m_replies;
                                    });
    }
    m_replies = 0;
    m_handler->setDbPlugin(db ? db : m_db);
    m_handler->setHttpCourier(courier);
    m_handler->initWorkers();
    return m_handler;
}

QObject* TestMonHandler::worker(const char* className) const
{
    for (QObject* child : m_handlerObject->children()) {
        if (child->inherits(className))
            return child;
    }
    return nullptr;
}

void TestMonHandler::tick(int seconds)
{
    m_clock += seconds;
    m_handler->setProperty("clockOffset", m_clock);
    m_handler->doWork();
}

QList<Command> TestMonHandler::sent(Command::CommandId type) const
{
    QList<Command> out;
    for (const Command& c : m_recorder.sent) {
        if (c.type == type)
            out << c;
    }
    return out;
}

QString TestMonHandler::urlOf(Command::CommandId type, int index) const
{
    for (int i = 0, n = 0; i < m_recorder.sent.size(); ++i) {
        if (m_recorder.sent[i].type == type && n++ == index)
            return m_recorder.methods[i] == Post ? m_recorder.urls[i] : QStringLiteral("-");
    }
    return QStringLiteral("none");
}

void TestMonHandler::answer(int index, const QString& reply, Command::CommandId type)
{
    Command c = sent(type).at(index);
    m_handler->parseAnswer(c, reply, index + 1, 200);
}

bool TestMonHandler::waitReplies(int count)
{
    return SignalWaiter::waitFor([&] { return m_replies >= count; }, 10000);
}

QStringList TestMonHandler::logLines(const QString& prefix) const
{
    QStringList out;
    for (const QString& line : m_log) {
        if (line.startsWith(prefix))
            out << line;
    }
    return out;
}

QVariant TestMonHandler::scalar(const QString& file, const QString& sql)
{
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tst_monhandler");
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase("tst_monhandler");
    return v;
}

bool TestMonHandler::exec(const QString& file, const QString& sql)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tst_monhandler");
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        ok = db.open() && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase("tst_monhandler");
    return ok;
}

QString TestMonHandler::finishedCommand(const QString& id, Command::CommandId type, int status, const QString& report)
{
    Command c;
    c.id = id;
    c.type = type;
    c.who = "server";
    c.whom = "procwarden";
    m_mon->addCommand(c);
    c.report = report;
    if (status != CommandNew)
        m_mon->setCommandReport(c, status);
    return c.id;
}

void TestMonHandler::setVersion(const QString& key, const QString& value)
{
    Settings::instance()->setStorageValue("version/" + key, value);
    Settings::instance()->save();
}

void TestMonHandler::pluginAndMetaObject()
{
    QVERIFY(makeHandler(&m_recorder));
    QObject* root = m_handlerObject;
    PluginsInterface* plugin = qobject_cast<PluginsInterface*>(root);
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), 17);
    QCOMPARE(root->qt_metacast("MonHandler"), static_cast<void*>(root));
    QCOMPARE(root->qt_metacast("PluginsInterface"), static_cast<void*>(plugin));
    QCOMPARE(root->qt_metacast("Vorny.PluginsInterface/2.0"), static_cast<void*>(plugin));
    QCOMPARE(root->qt_metacast("AbstractMonHandler"), static_cast<void*>(m_handler));
    QVERIFY(root->qt_metacast("AbstractHandler"));
    QVERIFY(!root->qt_metacast("AbstractGateHandler"));
    for (const char* language : {"ru", "pt"}) {
        QTranslator translator;
        QVERIFY(translator.load(QString(":/languages/monhandler_%1.qm").arg(language)));
        QVERIFY(!translator.translate("MonHandler", "+++PingReport worker started+++").isEmpty());
    }

    auto slotsOf = [](const QMetaObject* meta) {
        QStringList list;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Slot)
                list << QString::fromLatin1(meta->method(i).methodSignature());
        }
        return list;
    };
    QCOMPARE(slotsOf(root->metaObject()),
             QStringList({"setDbPlugin(QObject*)", "setHttpCourier(AbstractHttpCourier*)",
                          "parseAnswer(Command&,QString,int,ushort)", "initWorkers()", "doWork()", "runTimers()",
                          "stopTimers()", "timerMainFunc()"}));

    QStringList names;
    QList<qint64> periods;
    const QMetaObject* base = nullptr;
    for (QObject* child : root->children()) {
        if (!child->inherits("MonWorker"))
            continue;
        names << child->metaObject()->className();
        periods << child->property("period").toLongLong();
        base = child->metaObject();
    }
    QCOMPARE(names, QStringList({"PingReport", "CommandReport", "LastEncashmentWorker", "EventReport", "EncashmentReport",
                                 "HardwareReport", "TrafficCounterWorker", "TarvikReport", "TransferReport"}));
    QCOMPARE(periods, QList<qint64>({600, 60, 600, 60, 600, 60, 0, 600, 600}));
    while (base && qstrcmp(base->className(), "MonWorker") != 0)
        base = base->superClass();
    QVERIFY(base);
    QCOMPARE(slotsOf(base), QStringList({"isMyCommand(Command&)", "doWork()", "parseAnswer(Command&,QString,int,ushort)",
                                         "newSession(qlonglong)"}));
}

void TestMonHandler::workersStartAndTimers()
{
    QVERIFY(makeHandler(&m_recorder));
    QStringList started = logLines("+++");
    started << logLines("workers count");
    QCOMPARE(started, QStringList({"+++PingReport worker started+++", "+++CommandReport worker started+++",
                                   "+++OneTimeWork worker started+++", "+++EventReport worker started+++",
                                   "+++EncashmentReport worker started+++", "+++HardwareReport worker started+++",
                                   "+++TrafficCounterWorker worker started+++", "+++TarvikReport worker started+++",
                                   "+++TransferReport worker started+++", "workers count is 9"}));

    m_log.clear();
    m_handler->stopTimers();
    QCOMPARE(m_log, QStringList());
    m_handler->runTimers();
    m_handler->runTimers();
    QCOMPARE(m_log, QStringList({"run timers", "run timers end"}));
    QTimer* timer = m_handlerObject->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 10000);
    m_log.clear();
    m_handler->stopTimers();
    m_handler->stopTimers();
    QCOMPARE(m_log, QStringList({"stop timers", "stop timers end"}));
    QVERIFY(!timer->isActive());
}

void TestMonHandler::replyKindsHaveOneOwner_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("owner");
    QTest::newRow("14") << 14 << "TarvikReport";
    QTest::newRow("15") << 15 << "CommandReport";
    QTest::newRow("16") << 16 << "EncashmentReport";
    QTest::newRow("17") << 17 << "EventReport";
    QTest::newRow("18") << 18 << "HardwareReport";
    QTest::newRow("19") << 19 << "LastEncashmentWorker";
    QTest::newRow("20") << 20 << "PingReport";
    QTest::newRow("21") << 21 << "TrafficCounterWorker";
    QTest::newRow("36") << 36 << "TransferReport";
    QTest::newRow("37") << 37 << "TransferReport";
    QTest::newRow("unowned") << int(Command::Payment) << "";
}

void TestMonHandler::replyKindsHaveOneOwner()
{
    QFETCH(int, kind);
    QFETCH(QString, owner);
    QVERIFY(makeHandler(&m_recorder));
    QStringList acted;
    for (QObject* child : m_handlerObject->children()) {
        if (!child->inherits("MonWorker"))
            continue;
        Command c;
        c.type = Command::CommandId(kind);
        int mine = 0;
        int parsed = 0;
        QVERIFY(QMetaObject::invokeMethod(child, "isMyCommand", Q_RETURN_ARG(int, mine), Q_ARG(Command&, c)));
        QVERIFY(QMetaObject::invokeMethod(child, "parseAnswer", Q_RETURN_ARG(int, parsed), Q_ARG(Command&, c),
                                          Q_ARG(QString, QString("<Xml/>")), Q_ARG(qint32, 3), Q_ARG(quint16, 200)));
        QCOMPARE(parsed, mine);
        if (mine == 1)
            acted << child->metaObject()->className();
        else
            QCOMPARE(mine, -1);
    }
    QCOMPARE(acted, owner.isEmpty() ? QStringList() : QStringList(owner));

    // Through the handler every reply is offered to all and deleted once,
    // with its id widened with the sign.
    Command c;
    c.type = Command::CommandId(kind);
    m_handler->parseAnswer(c, "<Xml/>", -7, 200);
    QCOMPARE(m_recorder.deleted, QList<qlonglong>({-7}));
}

void TestMonHandler::databaseWithoutInterfacesSendsNothing()
{
    QObject bare;
    QVERIFY(makeHandler(&m_recorder, &bare));
    for (int i = 0; i < 3; ++i)
        tick(700);
    QCOMPARE(m_recorder.sent.size(), 0);
    Command ping;
    ping.type = Command::Ping;
    ping.id = "15";
    m_handler->parseAnswer(ping, accepted(5, "<Command Id=\"x\" Type=\"Sql\"/>"), 1, 200);
    QCOMPARE(scalar("command.dat", "SELECT count(*) FROM commandQueue").toInt(), 0);
}

void TestMonHandler::pingShapes_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("versionChanged");
    QTest::addColumn<int>("lastPayment");
    QTest::addColumn<QString>("shape");
    // lastPayment: 1 a new payment, -2 none at all, -1 the read fails.
    QTest::newRow("no session, payment") << false << false << 1 << "full+payment";
    QTest::newRow("no session, no payment") << false << false << -2 << "full";
    QTest::newRow("no session, read fails") << false << false << -1 << "";
    QTest::newRow("no session, changed, payment") << false << true << 1 << "full+payment";
    QTest::newRow("no session, changed, no payment") << false << true << -2 << "full";
    QTest::newRow("no session, changed, read fails") << false << true << -1 << "";
    QTest::newRow("session, payment") << true << false << 1 << "session+payment";
    QTest::newRow("session, no payment") << true << false << -2 << "short";
    QTest::newRow("session, read fails") << true << false << -1 << "short";
    QTest::newRow("session, changed, payment") << true << true << 1 << "full+payment";
    QTest::newRow("session, changed, no payment") << true << true << -2 << "full";
    QTest::newRow("session, changed, read fails") << true << true << -1 << "";
}

void TestMonHandler::pingShapes()
{
    QFETCH(bool, session);
    QFETCH(bool, versionChanged);
    QFETCH(int, lastPayment);
    QFETCH(QString, shape);
    const QString reply = session ? accepted(77) : QString("<Xml/>");

    // The constructor's ping (the version group has keys) and the first tick's.
    QVERIFY(makeHandler(&m_recorder));
    QCOMPARE(sent().size(), 1);
    QCOMPARE(pingShape(sent()[0].body), QString("full"));
    answer(0, reply);
    tick();
    QCOMPARE(sent().size(), 2);
    QCOMPARE(pingShape(sent()[1].body), QString(session ? "short" : "full"));
    answer(1, reply);

    qint64 paymentId = 0;
    if (lastPayment == 1) {
        Provider p;
        p.id = "7";
        paymentId = qint64(m_pay->addPayment(p, 100, 5, 1, false));
    } else if (lastPayment == -1) {
        QVERIFY(exec("base.dat", "ALTER TABLE payTransaction RENAME TO payTransactionAway"));
    }
    if (versionChanged) {
        static int changes = 0;
        setVersion("interface", QString("9.9.9.%1").arg(++changes));
        tick(61);
    } else {
        tick(601);
    }

    if (shape.isEmpty()) {
        QCOMPARE(sent().size(), 2);
        return;
    }
    QCOMPARE(sent().size(), 3);
    QString expected = shape;
    if (shape.endsWith("payment"))
        expected += QString(" %1").arg(paymentId);
    QCOMPARE(pingShape(sent()[2].body), expected);
    QCOMPARE(urlOf(Command::Ping, 2), QString());
    if (session && !versionChanged)
        QVERIFY(sent()[2].body.contains("<SessionId>77</SessionId>"));
    // Nothing is marked at sending.
    if (paymentId)
        QCOMPARE(scalar("base.dat", QString("SELECT monitoringSent FROM payTransaction WHERE ptId=%1").arg(paymentId)).toInt(), 0);
}

void TestMonHandler::versionChangeSendsFullPingWithPayment()
{
    Provider p;
    p.id = "7";
    const qint64 id = qint64(m_pay->addPayment(p, 100, 0, 1, false));
    QVERIFY(makeHandler(&m_recorder));
    answer(0, accepted(77));
    QCOMPARE(pingShape(sent()[0].body), QString("full+payment %1").arg(id));
    QCOMPARE(scalar("base.dat", QString("SELECT monitoringSent FROM payTransaction WHERE ptId=%1").arg(id)).toInt(), 1);
    tick();
    QCOMPARE(pingShape(sent()[1].body), QString("session"));

    // A version that changes while the session runs: a full ping within the
    // minute, carrying the newest payment although it was marked sent.
    setVersion("monitoring", "2.6.0.0");
    tick(30);
    QCOMPARE(sent().size(), 2);
    tick(31);
    QCOMPARE(sent().size(), 3);
    QCOMPARE(pingShape(sent()[2].body), QString("full+payment %1").arg(id));
    QVERIFY(sent()[2].body.contains("<Module Name=\"Monitoring\" Version=\"2.6.0.0\"/>"));
    setVersion("monitoring", "2.5.2.1");
}

void TestMonHandler::clockSetBackKeepsReporting()
{
    QVERIFY(makeHandler(&m_recorder));
    answer(0, accepted(77));
    tick();
    const int pings = sent().size();
    tick(60);
    QCOMPARE(sent().size(), pings);
    // Set back years: the reports go on from the new time, logged once each.
    m_clock -= qint64(20) * 365 * 86400;
    tick();
    QCOMPARE(sent().size(), pings + 1);
    QCOMPARE(logLines("clock set back: PingReport last ran at ").size(), 1);
    tick(60);
    QCOMPARE(sent().size(), pings + 1);
    tick(600);
    QCOMPARE(sent().size(), pings + 2);
    QCOMPARE(logLines("clock set back: PingReport").size(), 1);
}

void TestMonHandler::paymentMarkedOnlyByItsOwnPing()
{
    QVERIFY(makeHandler(&m_recorder));
    answer(0, accepted(77));
    tick();
    answer(1, accepted(77));
    Provider p;
    p.id = "7";
    const qint64 id = qint64(m_pay->addPayment(p, 100, 0, 1, false));
    const QString marked = QString("SELECT monitoringSent FROM payTransaction WHERE ptId=%1").arg(id);

    tick(601);   // carries the payment
    tick(601);   // carries none, though no answer marked it
    QCOMPARE(pingShape(sent()[2].body), QString("session+payment %1").arg(id));
    QCOMPARE(pingShape(sent()[3].body), QString("session"));
    // A late answer to a ping that did not carry it marks nothing.
    answer(3, accepted(77));
    QCOMPARE(scalar("base.dat", marked).toInt(), 0);
    answer(2, "<html>502</html>");
    QCOMPARE(scalar("base.dat", marked).toInt(), 0);
    answer(2, accepted(77));
    QCOMPARE(scalar("base.dat", marked).toInt(), 1);
}

void TestMonHandler::sessionErrorAnswers()
{
    QVERIFY(makeHandler(&m_recorder));
    QSignalSpy sessions(worker("PingReport"), SIGNAL(sessionStarted(qlonglong)));
    answer(0, accepted(77));
    QCOMPARE(sessions.count(), 1);
    QCOMPARE(sessions.last().at(0).toLongLong(), 77LL);
    tick();
    QCOMPARE(pingShape(sent()[1].body), QString("short"));

    // The server dropped the session: a full ping at once.
    answer(1, "<Xml><ErrorResult Code=\"1\"/></Xml>");
    QCOMPARE(sent().size(), 3);
    QCOMPARE(pingShape(sent()[2].body), QString("full"));
    // Once more in a row: the next one waits for the period.
    answer(2, "<Xml><ErrorResult Code=\"1\"/></Xml>");
    QCOMPARE(sent().size(), 3);
    tick(599);
    QCOMPARE(sent().size(), 3);
    tick(2);
    QCOMPARE(sent().size(), 4);
    QCOMPARE(pingShape(sent()[3].body), QString("full"));
    // Other codes are ignored; the answer counts as any other.
    answer(3, "<Xml><ErrorResult Code=\"5\"/><PingResult/><SessionId>78</SessionId></Xml>");
    QCOMPARE(sessions.count(), 2);
    QCOMPARE(sessions.last().at(0).toLongLong(), 78LL);
    // After an accepted answer a dropped session pings at once again.
    answer(3, "<Xml><ErrorResult Code=\"1\"/></Xml>");
    QCOMPARE(sent().size(), 5);
    QCOMPARE(sessions.count(), 2);
    // An answer without PingResult changes nothing.
    answer(4, "<Xml><SessionId>99</SessionId></Xml>");
    tick(601);
    QCOMPARE(pingShape(sent().last().body), QString("full"));
    QCOMPARE(sessions.count(), 2);
}

void TestMonHandler::serverCommandsBecomeRows()
{
    m_server.queueCommands(
        "<Command Id=\"c1\" Type=\"RebootComputer\"><Value><![CDATA[<params/>]]></Value></Command>"
        "<Command Id=\"c2\" Type=\"Sql\" Whom=\"TarvikGate\"><Value><![CDATA[update x set password='hush']]></Value></Command>"
        "<Command Id=\"c3\" Type=\"NoSuchCommand\" Whom=\"updater\"><Value><![CDATA[u]]></Value></Command>"
        "<Command Id=\"c4\" Type=\"Settings\" Whom=\"monitoring\"><Value><![CDATA[s]]></Value></Command>"
        "<Command Id=\"c5\" Type=\"ScreenShot\" Whom=\"procwarden\"><Value>plain</Value></Command>"
        "<Command Id=\"c1\" Type=\"PowerOff\"><Value><![CDATA[again]]></Value></Command>");
    QVERIFY(makeHandler(m_courier));
    QSignalSpy sessions(worker("PingReport"), SIGNAL(sessionStarted(qlonglong)));
    QVERIFY(waitReplies(1));
    QCOMPARE(m_server.faults(), QStringList());
    QCOMPARE(sessions.count(), 1);

    const QString row = "SELECT type||'|'||params||'|'||who||'|'||whom||'|'||status||'|'||runOrder||'|'||"
                        "ifnull(report,'') FROM commandQueue WHERE id='%1'";
    QCOMPARE(scalar("command.dat", row.arg("c1")).toString(), QString("RebootComputer|<params/>|server|procwarden|1|0|"));
    QCOMPARE(scalar("command.dat", row.arg("c2")).toString(),
             QString("Sql|update x set password='hush'|server|tarvikgate|1|0|"));
    QCOMPARE(scalar("command.dat", row.arg("c3")).toString(), QString("Unknown|u|server|updater|1|0|"));
    QCOMPARE(scalar("command.dat", row.arg("c4")).toString(),
             QString("Settings|s|server|monitoring|4|0|<report status=\"error\">Receiver not allowed</report>"));
    QCOMPARE(scalar("command.dat", row.arg("c5")).toString(), QString("ScreenShot||server|procwarden|1|0|"));
    QCOMPARE(scalar("command.dat", "SELECT count(*) FROM commandQueue").toInt(), 5);
    QCOMPARE(logLines("addCommand="), QStringList({"addCommand=0", "addCommand=0", "addCommand=0", "addCommand=0",
                                                  "addCommand=0", "addCommand=-1"}));
    QVERIFY(m_log.contains("Server command id=c2 type=Sql whom=TarvikGate"));
    QVERIFY(m_log.contains("Receiver not allowed: id=c4 whom=monitoring"));
    QVERIFY(!m_log.join('\n').contains("hush"));

    // The session is kept and sent, and the closed command goes back in the
    // command report of the first tick.
    tick();
    QVERIFY(m_server.waitFor("CommandReport"));
    QVERIFY(m_server.waitFor("Ping", 2));
    QVERIFY(m_server.lastBody("Ping").contains("<SessionId>1001</SessionId>"));
    QVERIFY(m_server.lastBody("CommandReport").contains(
        "<Command Id=\"c4\" Status=\"4\"") );
    QVERIFY(m_server.lastBody("CommandReport").contains(
        "<![CDATA[<report status=\"error\">Receiver not allowed</report>]]>"));
    // The report's own answer marks the row; other replies (the failure of
    // the unresolvable report address among them) may come before it.
    QTRY_COMPARE_WITH_TIMEOUT(scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='c4'").toInt(), 1, 10000);
}

void TestMonHandler::commandReportPeriod_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("reportsInFourTicks");
    QTest::addColumn<bool>("finished");
    QTest::newRow("below a second") << 999 << 0 << 4 << true;
    QTest::newRow("truncated") << 19999 << 19 << 2 << true;
    QTest::newRow("default") << 60000 << 60 << 1 << true;
    QTest::newRow("nothing finished") << 999 << 0 << 0 << false;
}

void TestMonHandler::commandReportPeriod()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, period);
    QFETCH(int, reportsInFourTicks);
    QFETCH(bool, finished);
    Settings::instance()->setStorageValue("timeouts/commandReport", timeoutMs);
    Settings::instance()->save();
    finishedCommand("done", Command::Sql, finished ? CommandDone : CommandTaken, "<report status=\"ok\"/>");
    QVERIFY(makeHandler(&m_recorder));
    QCOMPARE(worker("CommandReport")->property("period").toLongLong(), qint64(period));
    for (int i = 0; i < 4; ++i)
        tick();
    int reports = 0;
    for (const Command& c : m_recorder.sent)
        reports += c.type == Command::CommandReport ? 1 : 0;
    QCOMPARE(reports, reportsInFourTicks);
}

void TestMonHandler::commandReportMarksWhatTheServerTook()
{
    const QString done = finishedCommand("done", Command::Sql, CommandDone, QString::fromUtf8("<report>готово</report>"));
    const QString failed = finishedCommand("failed", Command::Registry, CommandError, "]]><oops/>");
    finishedCommand("new", Command::Sql, CommandNew, "");
    finishedCommand("taken", Command::Sql, CommandTaken, "");
    finishedCommand("parked", Command::WaitReboot, CommandParked, "");
    finishedCommand("session", Command::GetSessionId, CommandDone, "x");
    finishedCommand("custom", Command::CustomQuery, CommandError, "x");
    finishedCommand("old", Command::Sql, CommandDone, "x");
    m_mon->setCommandReported("old", true);

    m_server.script("CommandReport",
                    {FakeMonitoringServer::xml("<Xml><CommandReportResult><Command Id=\"failed\" State=\"1\"/>"
                                               "</CommandReportResult></Xml>"),
                     FakeMonitoringServer::xml("<html>error</html>", 500)});
    QVERIFY(makeHandler(m_courier));
    tick();
    QVERIFY(m_server.waitFor("CommandReport"));
    QDomDocument doc;
    QVERIFY(doc.setContent(m_server.lastBody("CommandReport")));
    const QDomNodeList sent = doc.elementsByTagName("Command");
    QStringList ids;
    for (int i = 0; i < sent.count(); ++i)
        ids << sent.at(i).toElement().attribute("Id") + "=" + sent.at(i).toElement().attribute("Status");
    ids.sort();
    QCOMPARE(ids, QStringList({"done=3", "failed=4"}));
    QStringList reports;
    for (int i = 0; i < 2; ++i)
        reports << doc.elementsByTagName("Value").at(i).toElement().text();
    reports.sort();
    QCOMPARE(reports, QStringList({QString::fromUtf8("<report>готово</report>"), "]]><oops/>"}));

    SignalWaiter::waitFor([&] { return scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='failed'").toInt() == 1; });
    QCOMPARE(scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='failed'").toInt(), 1);
    QCOMPARE(scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='done'").toInt(), 0);

    // The one not taken goes again next period; an error page marks nothing.
    tick(61);
    QVERIFY(m_server.waitFor("CommandReport", 2));
    QVERIFY(m_server.lastBody("CommandReport").contains("Id=\"done\""));
    QVERIFY(!m_server.lastBody("CommandReport").contains("Id=\"failed\""));
    const int before = m_replies;
    QVERIFY(waitReplies(before + 1));
    QCOMPARE(scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='done'").toInt(), 0);
    tick(61);
    QVERIFY(m_server.waitFor("CommandReport", 3));
    SignalWaiter::waitFor([&] { return scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='done'").toInt() == 1; });
    QCOMPARE(scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='done'").toInt(), 1);
}

void TestMonHandler::eventReport()
{
    QVERIFY(exec("info.dat", "INSERT OR IGNORE INTO eventCodes (eventCode, isSending, eventType) VALUES (9990, 0, 'Error')"));
    QVERIFY(exec("info.dat", "INSERT OR IGNORE INTO eventDescription (eventCode, country, description) VALUES (9990, 'US', 'x')"));
    QVERIFY(exec("info.dat", "INSERT OR IGNORE INTO eventCodes (eventCode, isSending, eventType) VALUES (9991, 1, 'Error')"));
    QVERIFY(exec("info.dat", "INSERT OR IGNORE INTO eventDescription (eventCode, country, description) VALUES (9991, 'RU', 'x')"));
    for (int i = 0; i < 25; ++i)
        QCOMPARE(m_hw->addEvent(1300, QString::fromUtf8("Событие %1 <x/>").arg(i), esProcWarden), 0);
    m_hw->addEvent(9990, "not for sending", esProcWarden);
    m_hw->addEvent(9991, "no US text", esProcWarden);
    const QString inState = "SELECT count(*) FROM events WHERE eventCode=1300 AND state=%1";

    m_server.hold("EventReport");
    QVERIFY(makeHandler(m_courier));
    tick();
    // Marked as being reported at sending; nothing more before the answer.
    QCOMPARE(scalar("info.dat", inState.arg(2)).toInt(), 20);
    QVERIFY(m_server.waitFor("EventReport"));
    QDomDocument doc;
    QVERIFY(doc.setContent(m_server.lastBody("EventReport")));
    QCOMPARE(doc.elementsByTagName("Event").count(), 20);
    QVERIFY(doc.elementsByTagName("Event").at(0).toElement().text().startsWith(QString::fromUtf8("Событие ")));

    // Within its two minutes an unanswered event is not offered again.
    m_server.hold("EventReport", false);
    m_server.script("EventReport", {FakeMonitoringServer::xml("<Xml><EventReportResult/></Xml>")});
    tick(61);
    QVERIFY(m_server.waitFor("EventReport", 2));
    QVERIFY(doc.setContent(m_server.lastBody("EventReport")));
    QCOMPARE(doc.elementsByTagName("Event").count(), 5);
    QTRY_COMPARE(scalar("info.dat", inState.arg(2)).toInt(), 25);

    // Two minutes after marking they are due again; the server's states are written.
    QVERIFY(exec("info.dat", "UPDATE events SET reportedDate=DATETIME('now', '-3 minutes') WHERE eventCode=1300"));
    const QString first = doc.elementsByTagName("Event").at(0).toElement().attribute("Id");
    m_server.script("EventReport", {FakeMonitoringServer::xml(
                                       QString("<Xml><EventReportResult><Event Id=\"%1\" State=\"1\"/></EventReportResult></Xml>")
                                           .arg(first))});
    tick(61);
    QVERIFY(m_server.waitFor("EventReport", 3));
    QVERIFY(doc.setContent(m_server.lastBody("EventReport")));
    QCOMPARE(doc.elementsByTagName("Event").count(), 20);
    QTRY_COMPARE(scalar("info.dat", QString("SELECT state FROM events WHERE eventId='%1'").arg(first)).toInt(), 1);
    // State 1 from the server makes it new: it goes with the next report.
    tick(61);
    QVERIFY(m_server.waitFor("EventReport", 4));
    QVERIFY(m_server.lastBody("EventReport").contains(first.toUtf8()));
    QTRY_COMPARE(scalar("info.dat", QString("SELECT state FROM events WHERE eventId='%1'").arg(first)).toInt(), 3);

    for (const QByteArray& body : m_server.bodies("EventReport")) {
        QVERIFY(!body.contains("Code=\"9990\""));
        QVERIFY(!body.contains("Code=\"9991\""));
    }
    QCOMPARE(scalar("info.dat", "SELECT count(*) FROM events WHERE eventCode IN (9990, 9991) AND state=1").toInt(), 2);
    QCOMPARE(m_server.faults(), QStringList());
}

void TestMonHandler::hardwareReport()
{
    QVERIFY(m_hw->setHwsStatus("validator", "OK", true, "", "1.0", true));
    QVERIFY(m_hw->setHwsStatus("printer", "Paper end", false, "", "2.0", true));
    m_hw->setDeviceInfo("validator", "VX-9", "1.07", "COM3", {Attribute("speed", "9600")});
    QVERIFY(makeHandler(&m_recorder));
    // Nothing before the first accepted ping answer, however long.
    tick(61);
    tick(3600);
    answer(0, "<Xml/>");
    QCOMPARE(sent(Command::HardwareReport).size(), 0);

    answer(0, accepted(77));
    QCOMPARE(sent(Command::HardwareReport).size(), 1);
    QVERIFY(m_log.contains("New session emited sending firstHardwareReport"));
    const QString full = sent(Command::HardwareReport)[0].body;
    QVERIFY(full.contains("<SessionId>77</SessionId>"));
    QVERIFY(full.contains("<Device Name=\"validator\" StateMessage=\"OK\" Ready=\"1\">"));
    QVERIFY(full.contains("<Param Name=\"Model\">VX-9</Param>"));
    QVERIFY(full.contains("<Device Name=\"printer\" StateMessage=\"Paper end\" Ready=\"0\"/>"));
    QVERIFY(full.contains("<GlobalState>0</GlobalState>"));
    QCOMPARE(urlOf(Command::HardwareReport, 0), QString());

    // Ids are stored by hwid without case; the periodic report carries the rest.
    answer(0, "<Xml><HardwareResult/><Devices><Device Id=\"501\" Name=\"VALIDATOR\"/></Devices></Xml>",
           Command::HardwareReport);
    QCOMPARE(scalar("info.dat", "SELECT serverRecId FROM hwstatus WHERE hwid='validator'").toLongLong(), 501LL);
    tick(61);
    QCOMPARE(sent(Command::HardwareReport).size(), 2);
    QVERIFY(!sent(Command::HardwareReport)[1].body.contains("validator"));
    QVERIFY(sent(Command::HardwareReport)[1].body.contains("<Device Name=\"printer\""));
    answer(1, "<Xml><HardwareResult/><Devices><Device Id=\"502\" Name=\"printer\"/></Devices></Xml>",
           Command::HardwareReport);
    tick(61);
    QCOMPARE(sent(Command::HardwareReport).size(), 2);
    // A status written again counts as not reported.
    QVERIFY(m_hw->setHwsStatus("validator", "Jam", false, "", "1.0", true));
    tick(61);
    QCOMPARE(sent(Command::HardwareReport).size(), 3);
    QVERIFY(sent(Command::HardwareReport)[2].body.contains("<Device Name=\"validator\" StateMessage=\"Jam\" Ready=\"0\">"));
    // Every accepted ping answer sends the full list again.
    answer(0, accepted(77));
    QCOMPARE(sent(Command::HardwareReport).size(), 4);
    QVERIFY(sent(Command::HardwareReport)[3].body.contains("printer"));
}

void TestMonHandler::rowReports_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");   // server ids of rows 5, 6, 7
    QTest::addColumn<bool>("nextAtOnce");
    const int enc = Command::EncashmentReport;
    const int cashIn = Command::TarvikReport;
    const QString encResult = "<Xml><EncashmentReportResult/>%1</Xml>";
    const QString cashInResult = "<Xml><TarvikReportResult>%1</TarvikReportResult></Xml>";
    const QString ids = "<ClientId>%1</ClientId><ServerId>%2</ServerId>";

    QTest::newRow("encashment acknowledged") << enc << encResult.arg(ids.arg(5).arg(7005)) << "7005 - -" << true;
    QTest::newRow("encashment without server id") << enc << encResult.arg("<ClientId>5</ClientId>") << "- - -" << false;
    QTest::newRow("encashment, server id 0") << enc << encResult.arg(ids.arg(5).arg(0)) << "- - -" << false;
    QTest::newRow("encashment, another row named") << enc << encResult.arg(ids.arg(6).arg(7006)) << "- 7006 -" << false;
    QTest::newRow("encashment, failed request") << enc << "" << "- - -" << false;
    QTest::newRow("encashment, error page") << enc << "<html>502</html>" << "- - -" << false;
    QTest::newRow("cash-in acknowledged") << cashIn << cashInResult.arg(ids.arg(5).arg(8005)) << "8005 0 0" << true;
    QTest::newRow("cash-in without server id") << cashIn << cashInResult.arg("<ClientId>5</ClientId>") << "0 0 0" << false;
    QTest::newRow("cash-in, another row named") << cashIn << cashInResult.arg(ids.arg(6).arg(8006)) << "0 8006 0" << false;
    QTest::newRow("cash-in, failed request") << cashIn << "" << "0 0 0" << false;
}

void TestMonHandler::rowReports()
{
    QFETCH(int, kind);
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    QFETCH(bool, nextAtOnce);
    const Command::CommandId type = Command::CommandId(kind);
    const bool encashment = type == Command::EncashmentReport;
    QVERIFY(exec("base.dat", "INSERT OR REPLACE INTO collectors (collectorId, name, basePassword, phone, isAdmin) "
                             "VALUES (1, 'anna', 'pw1', '', 0)"));
    for (int id : {7, 5, 6}) {
        QVERIFY(encashment ? exec("base.dat", QString("INSERT INTO encashment (ecId, amount, commission, startDate, "
                                                       "endDate, collectorId, startPtId, endPtId) VALUES (%1, 100, 1, "
                                                       "DATETIME(), DATETIME(), 1, 1, 2)").arg(id))
                           : exec("base.dat", QString("INSERT INTO tarvikReport (crId, postDate, serverCrId, collectorId, "
                                                       "startOpId, endOpId, rest) VALUES (%1, DATETIME(), 0, 1, 1, 2, '')")
                                                   .arg(id)));
    }
    QVERIFY(makeHandler(&m_recorder));
    tick();
    QCOMPARE(sent(type).size(), 1);
    QVERIFY(sent(type)[0].body.contains(QString("Id=\"5\"")));
    QVERIFY(sent(type)[0].body.contains("<Login>anna</Login>"));
    QCOMPARE(urlOf(type, 0), QString("http://reports.example/one"));

    // The address is read at every send.
    Settings::instance()->setStorageValue("uri/monitoringHandler", "http://reports.example/two");
    Settings::instance()->save();
    this->answer(0, answer, type);
    const QString column = encashment ? "ifnull(serverEcId, '-') FROM encashment WHERE ecId=%1"
                                      : "serverCrId FROM tarvikReport WHERE crId=%1";
    QStringList ids;
    for (int id : {5, 6, 7})
        ids << scalar("base.dat", "SELECT " + column.arg(id)).toString();
    QCOMPARE(ids.join(' '), stored);
    QCOMPARE(sent(type).size(), nextAtOnce ? 2 : 1);
    if (nextAtOnce) {
        QVERIFY(sent(type)[1].body.contains(QString("Id=\"6\"")));
        QCOMPARE(urlOf(type, 1), QString("http://reports.example/two"));
        return;
    }
    // Otherwise the next period sends the lowest unacknowledged row again.
    tick(599);
    QCOMPARE(sent(type).size(), 1);
    tick(2);
    QCOMPARE(sent(type).size(), 2);
    QVERIFY(sent(type)[1].body.contains(QString("Id=\"5\"")));
}

void TestMonHandler::lastEncashment_data()
{
    QTest::addColumn<bool>("ownEncashment");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("askedAgain");
    const QString full = "<Xml><LastEncashmentResult><ServerId>900</ServerId><ClientId>12</ClientId>"
                         "<MaxPtId>250</MaxPtId><MinPtId>100</MinPtId></LastEncashmentResult></Xml>";
    QTest::newRow("empty table") << false << full << "12|900|100|250" << false;
    QTest::newRow("no client id") << false << "<Xml><LastEncashmentResult><ServerId>900</ServerId></LastEncashmentResult></Xml>"
                                  << "0|900|0|0" << false;
    QTest::newRow("own encashment") << true << full << "" << false;
    QTest::newRow("no result") << false << "<html>502</html>" << "" << true;
}

void TestMonHandler::lastEncashment()
{
    QFETCH(bool, ownEncashment);
    QFETCH(QString, answer);
    QFETCH(QString, row);
    QFETCH(bool, askedAgain);
    if (ownEncashment)
        QVERIFY(exec("base.dat", "INSERT INTO encashment (ecId, amount, endDate, serverEcId) VALUES (3, 0, DATETIME(), 30)"));
    QVERIFY(makeHandler(&m_recorder));
    tick();
    QCOMPARE(sent(Command::LastEncashment).size(), 1);
    QVERIFY(sent(Command::LastEncashment)[0].body.contains("<LastEncashment/>"));
    QCOMPARE(urlOf(Command::LastEncashment, 0), QString("http://reports.example/one"));
    this->answer(0, answer, Command::LastEncashment);
    const QString placeholder = "SELECT ecId||'|'||serverEcId||'|'||startPtId||'|'||endPtId FROM encashment WHERE ecId<>3";
    QCOMPARE(scalar("base.dat", placeholder).toString(), row);
    QCOMPARE(logLines("updateMaxLastEncashmentWorkerId="), row.isEmpty() ? QStringList() : QStringList("updateMaxLastEncashmentWorkerId=ok"));
    tick(3600);
    QCOMPARE(sent(Command::LastEncashment).size(), askedAgain ? 2 : 1);
}

void TestMonHandler::trafficReport()
{
    QVERIFY(exec("info.dat", "INSERT INTO trafficCounter (program, send, receive, day) VALUES "
                             "('Gate', 5000000000, 17, date('now', '-2 days')), ('Monitoring', 10, 20, date('now', '-1 day')), "
                             "('Gate', 1, 1, date('now'))"));
    QVERIFY(makeHandler(&m_recorder));
    tick();
    QCOMPARE(sent(Command::TrafficReport).size(), 1);
    const QString body = sent(Command::TrafficReport)[0].body;
    QVERIFY(body.contains("Sent=\"5000000000\" Received=\"17\""));
    QVERIFY(body.contains("ComponentId=\"Monitoring\""));
    QCOMPARE(body.count("<Traffic "), 2);
    const qlonglong gate = scalar("info.dat", "SELECT tcId FROM trafficCounter WHERE send=5000000000").toLongLong();
    this->answer(0, QString("<Xml><TrafficResult/><Traffics><Traffic ClientId=\"%1\" Id=\"77\"/></Traffics></Xml>").arg(gate),
                 Command::TrafficReport);
    QCOMPARE(scalar("info.dat", QString("SELECT serverId FROM trafficCounter WHERE tcId=%1").arg(gate)).toLongLong(), 77LL);
    QCOMPARE(logLines("updateTrafficCounterServId="), QStringList("updateTrafficCounterServId=1"));
    // Once per start, however long it runs.
    tick(86400);
    tick(86400);
    QCOMPARE(sent(Command::TrafficReport).size(), 1);
}

void TestMonHandler::startTransfers(const QString& lastTransfer)
{
    QVERIFY(makeHandler(&m_recorder));
    tick();
    QCOMPARE(sent(Command::LastTransfer).size(), 1);
    QVERIFY(sent(Command::LastTransfer)[0].body.contains("<LastTransfer/>"));
    QCOMPARE(urlOf(Command::LastTransfer, 0), QString("http://reports.example/one"));
    answer(0, lastTransfer, Command::LastTransfer);
}

void TestMonHandler::book(const QString& history)
{
    const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(-3600);
    qlonglong lastOp = 0;
    for (const QString& step : history.split(';', Qt::SkipEmptyParts)) {
        const QStringList w = step.simplified().split(' ');
        auto session = [&](const QString& name) { return name.startsWith('s') ? m_sessions.value(name.mid(1).toInt() - 1) : 0; };
        if (w[0] == "s") {
            m_sessions << qint64(m_pay->getNewSession());
        } else if (w[0] == "in" || w[0] == "out") {
            lastOp = m_pay->registerNoteOperation(w[1].toInt(), BanknoteCount(Banknote::Note, w[2].toDouble(), 643, 1),
                                                 session(w.value(3)), w[0] == "in");
            QVERIFY(lastOp > 0);
        } else if (w[0] == "move") {
            QVERIFY(m_pay->registerNoteTransfer(w[1].toInt(), w[2].toInt(),
                                                BanknoteCountList(Banknote::Note, w[3].toDouble(), 643, 1), 0));
        } else if (w[0] == "pay") {
            Provider p;
            p.id = "7";
            m_payments << qint64(m_pay->addPayment(p, w[2].toDouble(), 0, qulonglong(session(w[1])), false));
        } else if (w[0] == "close") {
            m_pay->closeSession(session(w[1]), 0);
        } else if (w[0] == "acked") {
            // An acknowledged transfer ending N operations before the last one.
            QVERIFY(exec("base.dat", QString("INSERT INTO transferReport (id, type, source, destination, amount, paymentId, "
                                             "startOpId, endOpId, postDate, serverId) VALUES (50, 'Cash', 'Collector', "
                                             "'Cassette1', 1, 0, 1, (SELECT max(noid) FROM noteOperations) - %1, "
                                             "DATETIME(), 5)").arg(w[1].toInt())));
        } else if (w[0] == "at") {
            QVERIFY(exec("base.dat", QString("UPDATE noteOperations SET postdate='%1' WHERE noid=%2")
                                         .arg(base.addSecs(w[1].toInt()).toString("yyyy-MM-dd HH:mm:ss"))
                                         .arg(lastOp)));
        }
    }
}

QStringList TestMonHandler::transferLines(const QString& body) const
{
    QDomDocument doc;
    doc.setContent(body);
    QStringList lines;
    const QDomNodeList nodes = doc.elementsByTagName("Transfer");
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement t = nodes.at(i).toElement();
        const QString payment = t.firstChildElement("PaymentId").text();
        lines << QString("%1:%2>%3 %4 %5")
                     .arg(t.firstChildElement("Type").text(), t.firstChildElement("Source").text(),
                          t.firstChildElement("Destination").text(), t.firstChildElement("Amount").text())
                     .arg(payment.isEmpty() ? QString("-") : "p" + QString::number(m_payments.indexOf(payment.toLongLong()) + 1));
    }
    return lines;
}

void TestMonHandler::transferHistories_data()
{
    // Steps: "s" a new session; "in|out BOX NOMINAL [sN]" one note into or out
    // of a box (a customer's of session N, else a collector's); "move FROM TO
    // NOMINAL"; "pay sN AMOUNT"; "close sN"; "at SECONDS" the last note's time.
    QTest::addColumn<QString>("history");
    QTest::addColumn<QStringList>("transfers");
    QTest::newRow("one session, two notes") << "s; in 10 100 s1; in 10 200 s1; pay s1 300; close s1"
                                            << QStringList{"Cash:Customer>ValidatorStacker 300 p1"};
    QTest::newRow("another session") << "s; in 10 100 s1; pay s1 100; close s1; s; in 10 50 s2; pay s2 50; close s2"
                                     << QStringList{"Cash:Customer>ValidatorStacker 100 p1", "Cash:Customer>ValidatorStacker 50 p2"};
    QTest::newRow("two payments") << "s; in 10 150 s1; pay s1 100; pay s1 50; close s1"
                                  << QStringList{"Cash:Customer>ValidatorStacker 50 p2", "Cash:Customer>ValidatorStacker 100 p1"};
    QTest::newRow("more than paid") << "s; in 10 120 s1; pay s1 100; close s1"
                                    << QStringList{"Cash:Customer>ValidatorStacker 100 p1", "Cash:Customer>ValidatorStacker 20 -"};
    QTest::newRow("session without payments") << "s; in 10 100 s1; close s1"
                                              << QStringList{"Cash:Customer>ValidatorStacker 100 -"};
    QTest::newRow("box move") << "move 4 3 100" << QStringList{"BoxToBox:Cassette1>DispenserReject 100 -"};
    QTest::newRow("collector load") << "in 4 100; in 4 500" << QStringList{"Cash:Collector>Cassette1 600 -"};
    QTest::newRow("grouped within 600 s") << "in 4 100; at 0; out 3 50; at 300; in 4 100; at 600"
                                          << QStringList{"Cash:Collector>Cassette1 200 -", "Cash:DispenserReject>Collector 50 -"};
    QTest::newRow("apart 601 s") << "in 4 100; at 0; out 3 50; at 300; in 4 100; at 601"
                                 << QStringList{"Cash:Collector>Cassette1 100 -", "Cash:DispenserReject>Collector 50 -",
                                                "Cash:Collector>Cassette1 100 -"};
    QTest::newRow("same time, in operation order") << "in 4 100; at 0; out 3 50; at 0"
                                                   << QStringList{"Cash:Collector>Cassette1 100 -",
                                                                  "Cash:DispenserReject>Collector 50 -"};
    QTest::newRow("big amount") << "in 4 1234567" << QStringList{"Cash:Collector>Cassette1 1.23457e+06 -"};
    QTest::newRow("move begun before the start") << "move 4 3 100; acked 1" << QStringList();
    QTest::newRow("last note in an unknown box") << "in 4 100; in 99 50" << QStringList{"Cash:Collector>Cassette1 100 -"};
}

void TestMonHandler::transferHistories()
{
    QFETCH(QString, history);
    QFETCH(QStringList, transfers);
    startTransfers();
    book(history);
    tick();
    QCOMPARE(sent(Command::TransferReport).size(), transfers.isEmpty() ? 0 : 1);
    if (transfers.isEmpty())
        return;
    QCOMPARE(transferLines(sent(Command::TransferReport)[0].body), transfers);
    QCOMPARE(urlOf(Command::TransferReport, 0), QString("http://reports.example/one"));
    // Stored with ids from the highest + 1 (the mark is 1), not yet acknowledged.
    QCOMPARE(scalar("base.dat", "SELECT group_concat(id) FROM (SELECT id FROM transferReport WHERE serverId=0 ORDER BY id)").toString(),
             QStringList({"2", "3", "4"}).mid(0, transfers.size()).join(','));
}

void TestMonHandler::heldBackSessionEndsTheBuild()
{
    startTransfers();
    // A collector's load, a customer's session still open, then another load.
    book("in 4 100; s; in 10 50 s1; in 4 200");
    tick();
    QCOMPARE(transferLines(sent(Command::TransferReport)[0].body), QStringList{"Cash:Collector>Cassette1 100 -"});
    // Once the session is closed the next build starts at its operations.
    book("pay s1 50; close s1");
    tick(601);
    QCOMPARE(sent(Command::TransferReport).size(), 2);
    const QStringList second = transferLines(sent(Command::TransferReport)[1].body);
    QCOMPARE(second.mid(1), QStringList({"Cash:Customer>ValidatorStacker 50 p1", "Cash:Collector>Cassette1 200 -"}));
    QCOMPARE(second.value(0), QString("Cash:Collector>Cassette1 100 -"));   // still unacknowledged
}

void TestMonHandler::lastTransferMark_data()
{
    QTest::addColumn<int>("stored");   // highest transfer id before the answer
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("nextId");
    QTest::newRow("empty table, client id 0") << 0 << "<ClientId>0</ClientId>" << "1|1|StartMark|NoTarget|NoTarget|1" << 2;
    QTest::newRow("empty table, nothing inside") << 0 << "" << "1|1|StartMark|NoTarget|NoTarget|1" << 2;
    QTest::newRow("server ahead") << 10 << "<ClientId>500</ClientId><ServerId>44</ServerId>" << "500|44|StartMark|NoTarget|NoTarget|1" << 501;
    QTest::newRow("not above ours") << 10 << "<ClientId>10</ClientId><ServerId>44</ServerId>" << "" << 11;
    QTest::newRow("client id 0, ours stored") << 10 << "<ClientId>0</ClientId>" << "" << 11;
}

void TestMonHandler::lastTransferMark()
{
    QFETCH(int, stored);
    QFETCH(QString, answer);
    QFETCH(QString, mark);
    QFETCH(int, nextId);
    book("in 4 100; in 4 100");
    if (stored)
        QVERIFY(exec("base.dat", QString("INSERT INTO transferReport (id, type, source, destination, amount, paymentId, "
                                         "startOpId, endOpId, postDate, serverId) VALUES (%1, 'Cash', 'Collector', "
                                         "'Cassette1', 200, 0, 1, 2, DATETIME(), 99)").arg(stored)));
    startTransfers("<Xml><LastTransferResult>" + answer + "</LastTransferResult></Xml>");
    QCOMPARE(scalar("base.dat", "SELECT id||'|'||serverId||'|'||type||'|'||source||'|'||destination||'|'||startOpId "
                                "FROM transferReport WHERE type='StartMark'")
                 .toString(),
             mark);
    if (!mark.isEmpty()) {
        // Operations up to the server's time are covered by the mark.
        QCOMPARE(scalar("base.dat", "SELECT endOpId FROM transferReport WHERE type='StartMark'").toInt(), 2);
    }
    // A second answer writes nothing more.
    this->answer(0, "<Xml><LastTransferResult><ClientId>900</ClientId></LastTransferResult></Xml>", Command::LastTransfer);
    QCOMPARE(scalar("base.dat", "SELECT count(*) FROM transferReport WHERE id=900").toInt(), 0);
    book("in 4 300");
    tick();
    QCOMPARE(sent(Command::TransferReport).size(), 1);
    const QString body = sent(Command::TransferReport)[0].body;
    QVERIFY2(body.contains(QString("<Transfer Id=\"%1\"").arg(nextId)), qPrintable(body));
    QVERIFY(!body.contains("<Amount>200</Amount>"));
}

void TestMonHandler::transfersAcknowledgedAndFailedWrites()
{
    // Asked again each period until an answer holds the result.
    QVERIFY(makeHandler(&m_recorder));
    tick();
    answer(0, "<html>502</html>", Command::LastTransfer);
    QVERIFY(m_log.contains("Error parse reply for Command::LastTransfer"));
    tick(599);
    QCOMPARE(sent(Command::LastTransfer).size(), 1);
    tick(2);
    QCOMPARE(sent(Command::LastTransfer).size(), 2);
    QCOMPARE(sent(Command::TransferReport).size(), 0);

    startTransfers("<Xml><LastTransferResult><ClientId>0</ClientId><ServerId>1</ServerId></LastTransferResult></Xml>");
    // No operations and nothing pending: no request.
    tick();
    QCOMPARE(sent(Command::TransferReport).size(), 0);
    book("in 4 100");
    tick(601);
    QCOMPARE(sent(Command::TransferReport).size(), 1);
    answer(0, "<Xml><TransferResult><Transfers><Transfer ClientId=\"2\" ServerId=\"702\"/></Transfers></TransferResult></Xml>",
           Command::TransferReport);
    QCOMPARE(scalar("base.dat", "SELECT serverId FROM transferReport WHERE id=2").toLongLong(), 702LL);
    answer(0, "<html>502</html>", Command::TransferReport);
    QVERIFY(m_log.contains("Error parse reply for Command::TransferReport"));

    // A failed write sends only the pending ones; the same operations are
    // built again once the store takes them.
    book("in 4 200");
    QVERIFY(exec("base.dat", "CREATE TRIGGER refuse BEFORE INSERT ON transferReport BEGIN SELECT RAISE(FAIL, 'full'); END"));
    QVERIFY(exec("base.dat", "UPDATE transferReport SET serverId=0 WHERE id=2"));
    tick(601);
    QCOMPARE(sent(Command::TransferReport).size(), 2);
    QCOMPARE(transferLines(sent(Command::TransferReport)[1].body), QStringList{"Cash:Collector>Cassette1 100 -"});
    QVERIFY(exec("base.dat", "DROP TRIGGER refuse"));
    tick(601);
    QCOMPARE(sent(Command::TransferReport).size(), 3);
    QCOMPARE(transferLines(sent(Command::TransferReport)[2].body),
             QStringList({"Cash:Collector>Cassette1 100 -", "Cash:Collector>Cassette1 200 -"}));
    QCOMPARE(scalar("base.dat", "SELECT count(*) FROM transferReport WHERE amount=200").toInt(), 1);
}

QTEST_GUILESS_MAIN(TestMonHandler)
#include "tst_monhandler.moc"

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
    void sessionErrorAnswers();
    void serverCommandsBecomeRows();
    void commandReportPeriod_data();
    void commandReportPeriod();
    void commandReportMarksWhatTheServerTook();
    void eventReport();

private:
    AbstractMonHandler* makeHandler(AbstractHttpCourier* courier, QObject* db = nullptr);
    QObject* worker(const char* className) const;
    void tick(int seconds = 10);
    void answer(int index, const QString& reply);
    bool waitReplies(int count);
    QStringList logLines(const QString& prefix) const;
    QVariant scalar(const QString& file, const QString& sql);
    bool exec(const QString& file, const QString& sql);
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
}

void TestMonHandler::init()
{
    QVERIFY(exec("command.dat", "DELETE FROM commandQueue"));
    QVERIFY(exec("info.dat", "DELETE FROM events"));
    QVERIFY(exec("base.dat", "DELETE FROM payTransaction"));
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

void TestMonHandler::answer(int index, const QString& reply)
{
    Command c = m_recorder.sent.at(index);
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
    QCOMPARE(periods, QList<qint64>({600, 60, 0, 60, 600, 60, 0, 600, 600}));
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
    QCOMPARE(m_recorder.sent.size(), 1);
    QCOMPARE(pingShape(m_recorder.sent[0].body), QString("full"));
    answer(0, reply);
    tick();
    QCOMPARE(m_recorder.sent.size(), 2);
    QCOMPARE(pingShape(m_recorder.sent[1].body), QString(session ? "short" : "full"));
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
        QCOMPARE(m_recorder.sent.size(), 2);
        return;
    }
    QCOMPARE(m_recorder.sent.size(), 3);
    QString expected = shape;
    if (shape.endsWith("payment"))
        expected += QString(" %1").arg(paymentId);
    QCOMPARE(pingShape(m_recorder.sent[2].body), expected);
    QCOMPARE(m_recorder.urls[2], QString());
    QCOMPARE(m_recorder.methods[2], int(Post));
    if (session && !versionChanged)
        QVERIFY(m_recorder.sent[2].body.contains("<SessionId>77</SessionId>"));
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
    QCOMPARE(pingShape(m_recorder.sent[0].body), QString("full+payment %1").arg(id));
    QCOMPARE(scalar("base.dat", QString("SELECT monitoringSent FROM payTransaction WHERE ptId=%1").arg(id)).toInt(), 1);
    tick();
    QCOMPARE(pingShape(m_recorder.sent[1].body), QString("session"));

    // A version that changes while the session runs: a full ping within the
    // minute, carrying the newest payment although it was marked sent.
    setVersion("monitoring", "2.6.0.0");
    tick(30);
    QCOMPARE(m_recorder.sent.size(), 2);
    tick(31);
    QCOMPARE(m_recorder.sent.size(), 3);
    QCOMPARE(pingShape(m_recorder.sent[2].body), QString("full+payment %1").arg(id));
    QVERIFY(m_recorder.sent[2].body.contains("<Module Name=\"Monitoring\" Version=\"2.6.0.0\"/>"));
    setVersion("monitoring", "2.5.2.1");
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
    const QString sent = QString("SELECT monitoringSent FROM payTransaction WHERE ptId=%1").arg(id);

    tick(601);   // carries the payment
    tick(601);   // carries none, though no answer marked it
    QCOMPARE(pingShape(m_recorder.sent[2].body), QString("session+payment %1").arg(id));
    QCOMPARE(pingShape(m_recorder.sent[3].body), QString("session"));
    // A late answer to a ping that did not carry it marks nothing.
    answer(3, accepted(77));
    QCOMPARE(scalar("base.dat", sent).toInt(), 0);
    answer(2, "<html>502</html>");
    QCOMPARE(scalar("base.dat", sent).toInt(), 0);
    answer(2, accepted(77));
    QCOMPARE(scalar("base.dat", sent).toInt(), 1);
}

void TestMonHandler::sessionErrorAnswers()
{
    QVERIFY(makeHandler(&m_recorder));
    QSignalSpy sessions(worker("PingReport"), SIGNAL(sessionStarted(qlonglong)));
    answer(0, accepted(77));
    QCOMPARE(sessions.count(), 1);
    QCOMPARE(sessions.last().at(0).toLongLong(), 77LL);
    tick();
    QCOMPARE(pingShape(m_recorder.sent[1].body), QString("short"));

    // The server dropped the session: a full ping at once.
    answer(1, "<Xml><ErrorResult Code=\"1\"/></Xml>");
    QCOMPARE(m_recorder.sent.size(), 3);
    QCOMPARE(pingShape(m_recorder.sent[2].body), QString("full"));
    // Once more in a row: the next one waits for the period.
    answer(2, "<Xml><ErrorResult Code=\"1\"/></Xml>");
    QCOMPARE(m_recorder.sent.size(), 3);
    tick(599);
    QCOMPARE(m_recorder.sent.size(), 3);
    tick(2);
    QCOMPARE(m_recorder.sent.size(), 4);
    QCOMPARE(pingShape(m_recorder.sent[3].body), QString("full"));
    // Other codes are ignored; the answer counts as any other.
    answer(3, "<Xml><ErrorResult Code=\"5\"/><PingResult/><SessionId>78</SessionId></Xml>");
    QCOMPARE(sessions.count(), 2);
    QCOMPARE(sessions.last().at(0).toLongLong(), 78LL);
    // After an accepted answer a dropped session pings at once again.
    answer(3, "<Xml><ErrorResult Code=\"1\"/></Xml>");
    QCOMPARE(m_recorder.sent.size(), 5);
    QCOMPARE(sessions.count(), 2);
    // An answer without PingResult changes nothing.
    answer(4, "<Xml><SessionId>99</SessionId></Xml>");
    tick(601);
    QCOMPARE(pingShape(m_recorder.sent.last().body), QString("full"));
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
    QVERIFY(waitReplies(3));
    QCOMPARE(scalar("command.dat", "SELECT reported FROM commandQueue WHERE id='c4'").toInt(), 1);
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

QTEST_GUILESS_MAIN(TestMonHandler)
#include "tst_monhandler.moc"

// The monitoring request documents byte for byte against expected files,
// and the reading of the server's answers.
#include "xmlcommandreport.h"
#include "xmlencashmentreport.h"
#include "xmleventreport.h"
#include "xmlhardwarereport.h"
#include "xmllastencashment.h"
#include "xmlpingreport.h"
#include "xmltarvikreport.h"
#include "xmltrafficcounter.h"
#include "xmltransferreport.h"

#include <support/tempapproot.h>

#include <common/paymentstate.h>
#include <common/settings.h>

#include <QDomDocument>
#include <QFile>
#include <QTextCodec>
#include <QXmlStreamWriter>
#include <QtTest>

typedef QList<Command> CommandList;
Q_DECLARE_METATYPE(CommandList)

namespace {
const int Rouble = 643;

QByteArray expected(const QString& name)
{
    QFile f(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/tests/plugins/server/monitorhandler/documents/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing " + name.toUtf8());
}

Payment payment()
{
    Payment p;
    p.id = 15;
    p.provider.id = "7";
    Field account;
    account.name = "account";
    account.userValue = "9001234567";
    Field name;
    name.name = "fio";
    name.userValue = QString::fromUtf8("Иванов <И>");
    p.provider.fields << account << name;
    p.amount = 100;
    p.commission = 5.5;
    p.postDate = QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 40), Qt::UTC);
    p.state = PaymentState::PsOk;
    p.monitoringSent = 0;
    return p;
}

BanknoteCountList stacker()
{
    BanknoteCountList l;
    l << BanknoteCount(Banknote::Note, 10, Rouble, 3) << BanknoteCount(Banknote::Coin, 0.5, Rouble, 7)
      << BanknoteCount(Banknote::Note, 1000000, Rouble, 1)
      // No currency: not money, sent as a plain note of no value.
      << BanknoteCount(Banknote::Coin, 5, 0, 2);
    return l;
}

BanknoteCountList dispenser()
{
    return BanknoteCountList(Banknote::Note, 100, Rouble, 40);
}

Command finished(const QString& id, int status, const QDateTime& at, const QString& report)
{
    Command c;
    c.id = id;
    c.status = status;
    c.stateUpdate = at;
    c.report = report;
    return c;
}

EventRecord eventRecord(const QString& id, qlonglong code, const QString& source, const QDateTime& at,
                  const QString& type, const QString& data)
{
    EventRecord e;
    e.eventId = id;
    e.eventCode = code;
    e.source = source;
    e.creationDate = at;
    e.eventType = type;
    e.data = data;
    return e;
}

QDateTime utc(int day, int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s, ms), Qt::UTC);
}
}

class TestMonitorDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pingShapes_data();
    void pingShapes();
    void authTakesTheStoredTexts_data();
    void authTakesTheStoredTexts();
    void commandReport();
    void eventReport();
    void charactersXmlCannotCarry_data();
    void charactersXmlCannotCarry();
    void reportTextsArriveUnchanged_data();
    void reportTextsArriveUnchanged();
    void reportBytesGiveTheSameRequest_data();
    void reportBytesGiveTheSameRequest();
    void hardwareReport();
    void cashDocuments_data();
    void cashDocuments();
    void cashInRest_data();
    void cashInRest();
    void transferDocuments();
    void transferAnswers_data();
    void transferAnswers();
    void partTwoAnswers_data();
    void partTwoAnswers();
    void pingAnswers_data();
    void pingAnswers();
    void commandReportAnswers_data();
    void commandReportAnswers();
    void eventReportAnswers_data();
    void eventReportAnswers();

private:
    TempAppRoot m_root;
};

void TestMonitorDocuments::initTestCase()
{
    QVERIFY(m_root.isValid());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    Settings* s = Settings::instance();
    s->setStorageValue("auth/pointId", "4711");
    s->setStorageValue("auth/login", "kiosk");
    s->setStorageValue("auth/password", "p<a&s>s \"x\"");
    s->setStorageValue("version/gate", "2.5.2.0");
    s->setStorageValue("version/interface", "3.0.0.1");
    // Stored out of the sent order: the document keeps its own.
    s->setStorageValue("version/updater", "1.2.3.4");
    s->setStorageValue("version/monitoring", "2.5.2.1");
    s->save();
}

void TestMonitorDocuments::pingShapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<qint64>("paymentId");
    QTest::addColumn<int>("monitoringSent");
    QTest::addColumn<QByteArray>("document");

    const QByteArray full = expected("ping_full.xml");
    const QByteArray session = expected("ping_session.xml");
    const int cut = full.indexOf("  <Payment");
    const QByteArray fullWithout = full.left(cut) + full.mid(full.indexOf(" </Ping>"));
    const QByteArray sessionWithout = session.left(session.indexOf("  <Payment")) + session.mid(session.indexOf(" </Ping>"));

    QTest::newRow("full") << "full" << qint64(15) << 0 << full;
    QTest::newRow("full, no payment") << "full" << qint64(0) << 0 << fullWithout;
    QTest::newRow("full, payment marked sent") << "full" << qint64(15) << 1 << fullWithout;
    QTest::newRow("session") << "session" << qint64(15) << 0 << session;
    QTest::newRow("session, no payment") << "session" << qint64(0) << 0 << sessionWithout;
    QTest::newRow("short") << "short" << qint64(15) << 0 << expected("ping_short.xml");
}

void TestMonitorDocuments::pingShapes()
{
    QFETCH(QString, shape);
    QFETCH(qint64, paymentId);
    QFETCH(int, monitoringSent);
    QFETCH(QByteArray, document);
    Payment p = payment();
    p.id = paymentId;
    p.monitoringSent = monitoringSent;
    XmlPingReport builder;
    QString body;
    int result = 0;
    if (shape == "full")
        result = builder.createXml(body, p, stacker(), dispenser(), BanknoteCountList());
    else if (shape == "session")
        result = builder.createXml(body, p, stacker(), dispenser(), BanknoteCountList(), 9000000000123LL);
    else
        result = builder.createXml(body, 9000000000123LL);
    QCOMPARE(result, 1);
    QCOMPARE(body.toUtf8(), document);
}

void TestMonitorDocuments::authTakesTheStoredTexts_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("element");
    QTest::newRow("plain") << "secret" << QByteArray("<Password>secret</Password>");
    QTest::newRow("markup") << "<b>&amp;" << QByteArray("<Password>&lt;b&gt;&amp;amp;</Password>");
    QTest::newRow("looks like a digest") << "5ebe2294ecd0e0f08eab7690d2a6ee69"
                                         << QByteArray("<Password>5ebe2294ecd0e0f08eab7690d2a6ee69</Password>");
    QTest::newRow("cyrillic") << QString::fromUtf8("пароль") << QString::fromUtf8("<Password>пароль</Password>").toUtf8();
    QTest::newRow("empty") << "" << QByteArray("<Password></Password>");
}

void TestMonitorDocuments::authTakesTheStoredTexts()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, element);
    Settings* s = Settings::instance();
    const QVariant old = s->getStorageValue("auth/password");
    s->setStorageValue("auth/password", password);
    QString body;
    XmlPingReport().createXml(body, 1);
    s->setStorageValue("auth/password", old);
    QVERIFY2(body.toUtf8().contains("  " + element + "\n"), qPrintable(body));
    // The envelope: declaration first, Auth the root's first child.
    QVERIFY(body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Xml>\n <Auth>\n  <Point>4711</Point>\n"
                            "  <Login>kiosk</Login>\n"));
}

void TestMonitorDocuments::commandReport()
{
    const QList<Command> commands = {
        finished("5f0c7a52-1d7e-4a4e-9d43-2f4b7c3e9a10", 3, utc(1, 9, 5, 7),
                 QString::fromUtf8("<report status=\"ok\"><row a=\"1\"/>Отчёт</report>")),
        finished("b2", 4, utc(2, 23, 59, 59, 999), QString()),
        finished("c3", 3, utc(3, 0, 0, 0), "a]]><Injected/>]]>"),
    };
    XmlCommandReport builder;
    QString body;
    QCOMPARE(builder.createXml(body, commands), 1);
    QCOMPARE(body.toUtf8(), expected("command_report.xml"));

    // From the store's bytes, also when the bytes run out before the commands.
    QList<Command> withoutTexts = commands;
    QList<QByteArray> reports;
    for (Command& c : withoutTexts) {
        reports << c.report.toUtf8();
        c.report.clear();
    }
    QString fromBytes;
    QCOMPARE(builder.createXml(fromBytes, withoutTexts, reports), 1);
    QCOMPARE(fromBytes.toUtf8(), expected("command_report.xml"));
    withoutTexts.last().report = commands.last().report;
    QCOMPARE(builder.createXml(fromBytes, withoutTexts, reports.mid(0, 2)), 1);
    QCOMPARE(fromBytes.toUtf8(), expected("command_report.xml"));

    QString untouched = "before";
    QCOMPARE(builder.createXml(untouched, QList<Command>()), -1);
    QCOMPARE(untouched, QString("before"));
    QCOMPARE(builder.createXml(untouched, QList<Command>(), {"x"}), -1);
    QCOMPARE(untouched, QString("before"));
}

void TestMonitorDocuments::eventReport()
{
    const QList<EventRecord> events = {
        eventRecord("e1", 1300, "procwarden", utc(1, 9, 5, 7), "error", QString::fromUtf8("Купюра застряла")),
        eventRecord("e2", 3200, "monitoring", utc(1, 9, 5, 8, 500), "information", "x]]><b>&amp;</b>"),
        // Characters XML cannot carry would spoil the whole report.
        eventRecord("e3", 1101, "device", utc(1, 9, 5, 9), "error", QString("bad ") + QChar(1) + QChar(2) + " byte"),
    };
    XmlEventReport builder;
    QString body;
    QCOMPARE(builder.createXml(body, events), 1);
    QCOMPARE(body.toUtf8(), expected("event_report.xml"));
}

void TestMonitorDocuments::charactersXmlCannotCarry_data()
{
    const QChar bad = QChar::ReplacementCharacter;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::newRow("clean") << "a\tb\r\nc" << "a\tb\r\nc";
    QTest::newRow("controls") << QString("a") + QChar(0) + "b" + QChar(0x1b) << QString("a") + bad + "b" + bad;
    QTest::newRow("pair kept") << QString::fromUtf8("\xF0\x9F\x92\xB5") << QString::fromUtf8("\xF0\x9F\x92\xB5");
    QTest::newRow("lone high") << QString("x") + QChar(0xD83D) + "y" << QString("x") + bad + "y";
    QTest::newRow("lone low at end") << QString("x") + QChar(0xDC35) << QString("x") + bad;
    QTest::newRow("not characters") << QString(QChar(0xFFFE)) + QChar(0xFFFF) << QString(bad) + bad;
    // Long texts: the clean run is checked a block at a time.
    const QString run(21, QLatin1Char('x'));
    QTest::newRow("long clean") << run + "\t" + run + QChar(0xE000) + run << run + "\t" + run + QChar(0xE000) + run;
    QTest::newRow("control after a run") << run + QChar(0x1f) + run << run + bad + run;
    QTest::newRow("pair after a run") << run + QString::fromUtf8("\xF0\x9F\x92\xB5") + run
                                      << run + QString::fromUtf8("\xF0\x9F\x92\xB5") + run;
    QTest::newRow("lone low after a run") << run + QChar(0xDC35) + run << run + bad + run;
}

void TestMonitorDocuments::charactersXmlCannotCarry()
{
    QFETCH(QString, text);
    QFETCH(QString, sent);
    QCOMPARE(XMLCommon::xmlText(text), sent);
}

void TestMonitorDocuments::reportTextsArriveUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << "<report status=\"error\"><a>&lt;</a></report>";
    QTest::newRow("section end") << "]]>";
    QTest::newRow("section end twice") << "x]]]]>>]]>y";
    QTest::newRow("cyrillic") << QString::fromUtf8("Ошибка: «нет бумаги»");
    QTest::newRow("astral") << QString::fromUtf8("ok \xF0\x9F\x92\xB5");
    const QString run(21, QLatin1Char('a'));
    QTest::newRow("long, section end after a run") << run + "]]>" + run;
    QTest::newRow("long, brackets without an end") << run + "]]x]>" + run + "]";
}

void TestMonitorDocuments::reportTextsArriveUnchanged()
{
    QFETCH(QString, text);
    // What a server reads back out of the bytes on the wire.
    QString body;
    XmlCommandReport().createXml(body, {finished("a", 3, utc(1, 0, 0, 0), text)});
    QDomDocument doc;
    QVERIFY(doc.setContent(body.toUtf8()));
    QCOMPARE(doc.elementsByTagName("Value").at(0).toElement().text(), text);
    QCOMPARE(doc.elementsByTagName("Command").count(), 1);

    // The section as the writer's own CDATA writes it, in a formatted document.
    QString own, writers;
    QXmlStreamWriter a(&own), b(&writers);
    for (QXmlStreamWriter* w : {&a, &b}) {
        w->setAutoFormatting(true);
        w->writeStartElement("Outer");
        w->writeStartElement("Value");
    }
    XMLCommon::writeCData(a, text);
    b.writeCDATA(XMLCommon::xmlText(text));
    for (QXmlStreamWriter* w : {&a, &b}) {
        w->writeEndElement();
        w->writeTextElement("Next", "n");
        w->writeEndElement();
    }
    QCOMPARE(own, writers);

    XmlEventReport().createXml(body, {eventRecord("e", 1, "s", utc(1, 0, 0, 0), "t", text)});
    QVERIFY(doc.setContent(body.toUtf8()));
    QCOMPARE(doc.elementsByTagName("Event").at(0).toElement().text(), text);
    QCOMPARE(doc.elementsByTagName("Event").count(), 1);
}

void TestMonitorDocuments::reportBytesGiveTheSameRequest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray run(21, 'a');
    QTest::newRow("null") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("long ascii") << QByteArray("<report status=\"ok\">") + run + run + run + "\x7f</report>";
    QTest::newRow("layout") << run + "\t" + run + "\r\n" + run;
    QTest::newRow("brackets without an end") << run + "]]x]>" + run + "]" + run + "]]";
    // The end split over the blocks the scan checks at once.
    QTest::newRow("section end over a block") << QByteArray(14, 'b') + "]]>" + run;
    QTest::newRow("section end at the end") << run + "]]>";
    QTest::newRow("control") << run + "\x01" + run;
    QTest::newRow("cyrillic") << QString::fromUtf8("Отчёт: «нет бумаги»").toUtf8() + run;
    QTest::newRow("astral") << run + "\xF0\x9F\x92\xB5";
    QTest::newRow("not utf-8") << run + "\xFF\xC3" + run + "\xE2\x82";
    QTest::newRow("surrogate bytes") << run + "\xED\xA0\xBD";
}

void TestMonitorDocuments::reportBytesGiveTheSameRequest()
{
    QFETCH(QByteArray, bytes);
    // The bytes as the store holds them, against the text decoded from them.
    QString fromText, fromBytes;
    QCOMPARE(XmlCommandReport().createXml(fromText, {finished("a", 3, utc(1, 0, 0, 0), QString::fromUtf8(bytes))}), 1);
    QCOMPARE(XmlCommandReport().createXml(fromBytes, {finished("a", 3, utc(1, 0, 0, 0), "unused")}, {bytes}), 1);
    QCOMPARE(fromBytes, fromText);
    QVERIFY(QDomDocument().setContent(fromBytes.toUtf8()));
}

void TestMonitorDocuments::pingAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<qlonglong>("session");
    QTest::addColumn<CommandList>("commands");

    auto cmd = [](const QString& id, Command::CommandId type, const QString& whom, const QString& params) {
        Command c;
        c.id = id;
        c.type = type;
        c.whom = whom;
        c.params = params;
        return c;
    };
    QTest::newRow("three commands")
        << "<Xml><PingResult/><SessionId>42</SessionId>"
           "<Command Id=\"c1\" Type=\"RebootComputer\" Whom=\"procwarden\"><Value><![CDATA[<p>1</p>]]></Value></Command>"
           "<Command Id=\"c2\" Type=\"Sql\"><Value><![CDATA[select 1]]></Value></Command>"
           "<Command Id=\"c3\" Type=\"NoSuchThing\" Whom=\"Updater\"><Value><![CDATA[x]]></Value></Command></Xml>"
        << 0 << 42LL
        << CommandList{cmd("c1", Command::RebootComputer, "procwarden", "<p>1</p>"),
                       cmd("c2", Command::Sql, "procwarden", "select 1"), cmd("c3", Command::Unknown, "Updater", "x")};
    QTest::newRow("plain text value") << "<Xml><PingResult/><Command Id=\"c4\" Type=\"ScreenShot\" Whom=\"procwarden\">"
                                         "<Value>plain</Value></Command></Xml>"
                                      << 0 << 7LL << CommandList{cmd("c4", Command::ScreenShot, "procwarden", "")};
    QTest::newRow("no value") << "<Xml><PingResult><Command Id=\"c5\" Type=\"PowerOff\"/></PingResult></Xml>" << 0 << 7LL
                              << CommandList{cmd("c5", Command::PowerOff, "procwarden", "")};
    QTest::newRow("session error") << "<Xml><ErrorResult Code=\"1\"/></Xml>" << -2 << 7LL << CommandList();
    QTest::newRow("session error beats a result")
        << "<Xml><ErrorResult Code=\"1\"/><PingResult/><SessionId>9</SessionId></Xml>" << -2 << 7LL << CommandList();
    QTest::newRow("other error code ignored") << "<Xml><ErrorResult Code=\"2\"/><PingResult/><SessionId>9</SessionId></Xml>"
                                              << 0 << 9LL << CommandList();
    QTest::newRow("session not a number") << "<Xml><PingResult/><SessionId>abc</SessionId></Xml>" << 0 << 0LL
                                          << CommandList();
    QTest::newRow("no result") << "<Xml><SessionId>9</SessionId><Command Id=\"x\" Type=\"Sql\"/></Xml>" << -1 << 7LL
                               << CommandList();
    QTest::newRow("not xml") << "<html>Bad gateway" << -1 << 7LL << CommandList();
    QTest::newRow("empty") << "" << -1 << 7LL << CommandList();
}

void TestMonitorDocuments::pingAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(qlonglong, session);
    QFETCH(CommandList, commands);
    qlonglong id = 7;
    QList<Command> out;
    QCOMPARE(XmlPingReport().parseXml(answer, id, out), result);
    QCOMPARE(id, session);
    QCOMPARE(out.size(), commands.size());
    for (int i = 0; i < out.size(); ++i) {
        QCOMPARE(out[i].id, commands[i].id);
        QCOMPARE(out[i].type, commands[i].type);
        QCOMPARE(out[i].whom, commands[i].whom);
        QCOMPARE(out[i].params, commands[i].params);
        QCOMPARE(out[i].who, QString("server"));
        QCOMPARE(out[i].status, 1);
        QCOMPARE(out[i].runOrder, 0);
        QVERIFY(out[i].report.isEmpty() && out[i].body.isEmpty());
    }
}

void TestMonitorDocuments::commandReportAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("inside the result")
        << "<Xml><CommandReportResult><Command Id=\"a\" State=\"1\"/><Command Id=\"b\" State=\"0\"/></CommandReportResult></Xml>"
        << 0 << QStringList{"a", "b"};
    QTest::newRow("beside the result") << "<Xml><Command Id=\"a\" State=\"1\"/><CommandReportResult/></Xml>" << 0
                                       << QStringList{"a"};
    QTest::newRow("result alone") << "<Xml><CommandReportResult/></Xml>" << 0 << QStringList();
    QTest::newRow("root is the result") << "<CommandReportResult><Command Id=\"a\"/></CommandReportResult>" << -1
                                        << QStringList();
    QTest::newRow("no result") << "<Xml><Command Id=\"a\"/></Xml>" << -1 << QStringList();
    QTest::newRow("not xml") << "Service Unavailable" << -1 << QStringList();
}

void TestMonitorDocuments::commandReportAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QStringList, ids);
    QList<Command> out;
    QCOMPARE(XmlCommandReport().parseXml(answer, out), result);
    QStringList got;
    for (const Command& c : out)
        got << c.id;
    QCOMPARE(got, ids);
}

void TestMonitorDocuments::eventReportAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("states");
    QTest::newRow("states") << "<Xml><EventReportResult><Event Id=\"e1\" State=\"3\"/><Event Id=\"e2\" State=\"1\"/>"
                               "</EventReportResult></Xml>"
                            << 0 << QStringList{"e1=3", "e2=1"};
    QTest::newRow("first result only")
        << "<Xml><EventReportResult><Event Id=\"e1\" State=\"3\"/></EventReportResult>"
           "<EventReportResult><Event Id=\"e2\" State=\"3\"/></EventReportResult></Xml>"
        << 0 << QStringList{"e1=3"};
    QTest::newRow("outside the result ignored") << "<Xml><Event Id=\"e1\" State=\"3\"/><EventReportResult/></Xml>" << 0
                                                << QStringList();
    QTest::newRow("state not a number") << "<Xml><EventReportResult><Event Id=\"e1\" State=\"x\"/></EventReportResult></Xml>"
                                        << 0 << QStringList{"e1=0"};
    QTest::newRow("no result") << "<Xml><PingResult/></Xml>" << -1 << QStringList();
}

void TestMonitorDocuments::eventReportAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QStringList, states);
    QList<EventRecord> out;
    QCOMPARE(XmlEventReport().parseXml(answer, out), result);
    QStringList got;
    for (const EventRecord& e : out)
        got << QString("%1=%2").arg(e.eventId).arg(e.state);
    QCOMPARE(got, states);
}

void TestMonitorDocuments::hardwareReport()
{
    auto state = [](const QString& hwid, const QString& error, int ready) {
        HWState s;
        s.hwid = hwid;
        s.error = error;
        s.ready = ready;
        return s;
    };
    DeviceInfoRecord validator;
    validator.deviceName = "validator";
    validator.model = "VX-9";
    validator.romVersion = "1.07";
    validator.port = "COM3";
    validator.params = {Attribute("speed", "9600"), Attribute("", ""), Attribute("", "orphan"), Attribute("mode", "")};
    DeviceInfoRecord printer;
    printer.deviceName = "printer";
    printer.romVersion = "2.0";
    DeviceInfoRecord otherCase;
    otherCase.deviceName = "GATE";
    otherCase.model = "never attached";
    const QList<HWState> states = {state("validator", "OK", 1), state("printer", "Paper <end>", 0), state("gate", "", 1)};
    QString body;
    QCOMPARE(XmlHardwareReport().createXml(body, states, {validator, printer, otherCase}, 55), 1);
    QCOMPARE(body.toUtf8(), expected("hardware_report.xml"));

    XmlHardwareReport().createXml(body, {state("a", "", 1), state("b", "", 1)}, {}, 55);
    QVERIFY(body.contains("<GlobalState>1</GlobalState>"));
}

void TestMonitorDocuments::cashDocuments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("encashment") << "encashment" << expected("encashment_report.xml");
    QTest::newRow("cash-in") << "cash-in" << expected("tarvik_report.xml");
    QTest::newRow("last encashment") << "last encashment" << expected("last_encashment.xml");
    QTest::newRow("traffic") << "traffic" << expected("traffic_report.xml");
}

void TestMonitorDocuments::cashDocuments()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, document);
    Collector collector;
    collector.id = 4;
    collector.name = QString::fromUtf8("Пётр");
    collector.password = "p<w>d";
    QString body;
    int result = 0;
    if (kind == "encashment") {
        Encashment e;
        e.ecId = 12;
        e.amount = 1500;
        e.commission = 22.5;
        e.endDate = QDateTime(QDate(2026, 3, 4), QTime(18, 0, 0, 250), Qt::UTC);
        e.startPtId = 100;
        e.endPtId = 250;
        BanknoteCountList bills;
        // Every entry as it is, money or not.
        bills << BanknoteCount(Banknote::Note, 100, Rouble, 5) << BanknoteCount(Banknote::Coin, 5, 0, 2);
        result = XmlEncashmentReport().createXml(body, e, bills, collector);
    } else if (kind == "cash-in") {
        TarvikOperation r;
        r.crId = 3;
        r.endDate = QDateTime(QDate(2026, 3, 5), QTime(7, 30, 0), Qt::UTC);
        r.collector = collector;
        r.rest = "<Rest><DispenserBills><Bill Denomination=\"100\" Type=\"Note\">38</Bill></DispenserBills>"
                 "<RejectedBills/></Rest>";
        result = XmlTarvikReport().createXml(body, r, BanknoteCountList(Banknote::Note, 100, Rouble, 40),
                                             BanknoteCountList(Banknote::Coin, 5, 0, 1));
    } else if (kind == "last encashment") {
        result = XmlLastEncashment().createXml(body);
    } else {
        TrafficItem big;
        big.tcId = 4;
        big.send = 5000000000LL;
        big.receive = 17;
        big.program = "Gate";
        big.day = QDate(2026, 3, 1);
        TrafficItem none;
        none.tcId = 5;
        none.program = "Monitoring";
        none.day = QDate(2026, 3, 2);
        result = XmlTrafficCounter().createXml(body, {big, none});
    }
    QCOMPARE(result, 1);
    QCOMPARE(body.toUtf8(), document);
}

void TestMonitorDocuments::cashInRest_data()
{
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("copied");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("not xml") << "<Rest><DispenserBills>" << "";
    QTest::newRow("markup that would close the report") << "</TarvikReport><Evil/>" << "";
    QTest::newRow("escaped on the way")
        << "<Rest note=\"a&amp;b\"><![CDATA[x]]>&lt;y&gt;</Rest>" << "<Rest note=\"a&amp;b\"><![CDATA[x]]>&lt;y&gt;</Rest>";
}

void TestMonitorDocuments::cashInRest()
{
    QFETCH(QString, rest);
    QFETCH(QString, copied);
    TarvikOperation r;
    r.crId = 1;
    r.rest = rest;
    QString body;
    XmlTarvikReport().createXml(body, r, {}, {});
    QDomDocument doc;
    QVERIFY(doc.setContent(body));
    const QDomElement report = doc.documentElement().firstChildElement("TarvikReport");
    QCOMPARE(report.firstChildElement("Rest").isNull(), copied.isEmpty());
    QVERIFY(report.firstChildElement("Evil").isNull());
    if (!copied.isEmpty())
        QVERIFY2(body.contains(copied), qPrintable(body));
}

void TestMonitorDocuments::partTwoAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("read");

    QTest::newRow("hardware") << "hardware"
                              << "<Xml><HardwareResult/><Devices><Device Id=\"501\" Name=\"Validator\"/>"
                                 "<Device Id=\"x\" Name=\"gate\"/></Devices></Xml>"
                              << 1 << "501=Validator 0=gate";
    QTest::newRow("hardware, no result") << "hardware" << "<Xml><Devices><Device Id=\"1\" Name=\"a\"/></Devices></Xml>"
                                         << -1 << "";
    QTest::newRow("traffic, list beside the result")
        << "traffic" << "<Xml><TrafficResult/><Traffics><Traffic ClientId=\"4\" Id=\"90\"/><Traffic Id=\"91\"/></Traffics></Xml>"
        << 1 << "4=90 0=91";
    QTest::newRow("traffic, root is the result") << "traffic" << "<TrafficResult/>" << 1 << "";
    QTest::newRow("traffic, no result") << "traffic" << "<Xml><Traffics><Traffic ClientId=\"4\" Id=\"9\"/></Traffics></Xml>"
                                        << -1 << "";
    QTest::newRow("last encashment")
        << "last" << "<Xml><LastEncashmentResult><ServerId>S-9</ServerId><ClientId>12</ClientId><MaxPtId>250</MaxPtId>"
                     "<MinPtId>100</MinPtId></LastEncashmentResult></Xml>"
        << 1 << "12 S-9 100 250";
    QTest::newRow("last encashment, direct children only")
        << "last" << "<LastEncashmentResult><x><ClientId>12</ClientId></x><ServerId>7</ServerId></LastEncashmentResult>"
        << 1 << "0 7 0 0";
    QTest::newRow("last encashment, no result") << "last" << "<Xml/>" << -1 << "keep keep 5 6";
    QTest::newRow("encashment") << "encashment"
                                << "<Xml><EncashmentReportResult/><ServerId>7012</ServerId><ClientId>12</ClientId></Xml>"
                                << 1 << "12 7012";
    QTest::newRow("encashment, no server id") << "encashment" << "<Xml><EncashmentReportResult><ClientId>12</ClientId>"
                                                                 "</EncashmentReportResult></Xml>"
                                              << 1 << "12 -1";
    QTest::newRow("encashment, no result") << "encashment" << "<Xml><ServerId>1</ServerId></Xml>" << -1 << "-1 -1";
    QTest::newRow("cash-in") << "cash-in"
                             << "<Xml><TarvikReportResult><ServerId>8003</ServerId><ClientId>3</ClientId></TarvikReportResult></Xml>"
                             << 1 << "3 8003";
    QTest::newRow("cash-in, ids outside the result") << "cash-in"
                                                     << "<Xml><TarvikReportResult/><ServerId>1</ServerId><ClientId>3</ClientId></Xml>"
                                                     << 1 << "0 0";
    QTest::newRow("cash-in, no result") << "cash-in" << "Bad gateway" << -1 << "-1 -1";
}

void TestMonitorDocuments::partTwoAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, read);
    int got = 0;
    QStringList values;
    if (kind == "hardware") {
        QList<QPair<qlonglong, QString>> ids;
        got = XmlHardwareReport().parseXml(answer, ids);
        for (const auto& id : ids)
            values << QString("%1=%2").arg(id.first).arg(id.second);
    } else if (kind == "traffic") {
        QList<QPair<qlonglong, qlonglong>> ids;
        got = XmlTrafficCounter().parseXml(answer, ids);
        for (const auto& id : ids)
            values << QString("%1=%2").arg(id.first).arg(id.second);
    } else if (kind == "last") {
        QString client = "keep";
        QString server = "keep";
        qlonglong minPt = 5;
        qlonglong maxPt = 6;
        got = XmlLastEncashment().parseXml(answer, client, server, minPt, maxPt) ? 1 : -1;
        values << client << server << QString::number(minPt) << QString::number(maxPt);
    } else {
        qlonglong client = -1;
        qlonglong server = -1;
        got = kind == "encashment" ? XmlEncashmentReport().parseXml(answer, client, server)
                                   : XmlTarvikReport().parseXml(answer, client, server);
        values << QString::number(client) << QString::number(server);
    }
    QCOMPARE(got, result);
    QCOMPARE(values.join(' '), read);
}

void TestMonitorDocuments::transferDocuments()
{
    auto transfer = [](qint64 id, int type, int source, int destination, double amount, qint64 payment) {
        MoneyTransfer t;
        t.id = id;
        t.type = type;
        t.source = source;
        t.destination = destination;
        t.amount = amount;
        t.paymentId = payment;
        t.postDate = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 5, 300));
        return t;
    };
    const QList<MoneyTransfer> list = {
        transfer(7, MoneyTransfer::Cash, MoneyTransfer::Customer, MoneyTransfer::ValidatorStacker, 1500, 31),
        transfer(8, MoneyTransfer::BoxToBox, MoneyTransfer::Cassette1, MoneyTransfer::DispenserReject, 12.5, 0),
        transfer(9, MoneyTransfer::Cash, MoneyTransfer::Cassette2, MoneyTransfer::Collector, 1234567, -1),
    };
    QString body;
    QCOMPARE(XmlTransferReport().createXml(body, list), 1);
    QCOMPARE(body.toUtf8(), expected("transfer_report.xml"));
    QCOMPARE(XmlTransferReport().createLastTransferXml(body), 1);
    QVERIFY(body.endsWith(" </Auth>\n <LastTransfer/>\n</Xml>\n"));
}

void TestMonitorDocuments::transferAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("read");
    QTest::newRow("last") << "last" << "<Xml><LastTransferResult><ServerId>44</ServerId><ClientId>500</ClientId>"
                                       "<PostDate>2026-03-01T10:00:05</PostDate></LastTransferResult></Xml>"
                          << 1 << "500 44 2026-03-01T10:00:05";
    QTest::newRow("last, nothing inside") << "last" << "<LastTransferResult/>" << 1 << "0 0 ";
    QTest::newRow("last, no result") << "last" << "<Xml/>" << -1 << "0 0 ";
    QTest::newRow("report") << "report"
                            << "<Xml><TransferResult><Transfers><Transfer ClientId=\"7\" ServerId=\"70\"/>"
                               "<Other ClientId=\"8\" ServerId=\"80\"/><Transfer ServerId=\"90\"/></Transfers></TransferResult></Xml>"
                            << 1 << "7=70 8=80 0=90";
    QTest::newRow("report, list outside the result")
        << "report" << "<Xml><TransferResult/><Transfers><Transfer ClientId=\"7\" ServerId=\"70\"/></Transfers></Xml>" << -1 << "";
    QTest::newRow("report, no result") << "report" << "<html/>" << -1 << "";
}

void TestMonitorDocuments::transferAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, read);
    XmlTransferReport parser;
    if (kind == "last") {
        MoneyTransfer t;
        QCOMPARE(parser.parseLastTransferXml(answer, t), result);
        QCOMPARE(QString("%1 %2 %3").arg(t.id).arg(t.serverId).arg(t.postDate.toString(Qt::ISODate)), read);
        return;
    }
    QList<qlonglong> ids;
    QList<qlonglong> serverIds;
    QCOMPARE(parser.parseXml(answer, ids, serverIds), result);
    QStringList pairs;
    for (int i = 0; i < ids.size(); ++i)
        pairs << QString("%1=%2").arg(ids[i]).arg(serverIds[i]);
    QCOMPARE(pairs.join(' '), read);
}

QTEST_GUILESS_MAIN(TestMonitorDocuments)
#include "tst_monitordocuments.moc"

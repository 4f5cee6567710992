// Reply documents of the payment gateway turned into records.
#include "xmlparseresponse.h"

#include <common/paymentstate.h>

#include <QSignalSpy>
#include <QTest>

class TestPaygateReplies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<CcMsgType>("CcMsgType"); }
    void result_data();
    void result();
    void payments();
    void paymentsRootAndComment();
    void init();
    void balance_data();
    void balance();
    void commissions();
    void rates();
    void vouchers();
    void providerList();
    void providerListFields();
};

void TestPaygateReplies::result_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("code");
    QTest::newRow("success") << "<response><result code=\"Success\" fatal=\"false\">ok</result></response>" << true << "Success";
    QTest::newRow("nested") << "<any><a><result code=\"AuthError\"/></a></any>" << true << "AuthError";
    QTest::newRow("garbage") << "no xml at all" << false << "";
    QTest::newRow("html") << "<html><body>502 Bad Gateway</body></html>" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestPaygateReplies::result()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QString, code);
    XmlParseResponse parser;
    QSignalSpy log(&parser, QOverload<QString, CcMsgType>::of(&XmlParseResponse::writeToLog));
    ReplyResult r;
    QCOMPARE(parser.parseResponseResult(reply, r), ok);
    QCOMPARE(r.code, code);
    if (!ok)
        QCOMPARE(log.value(0).value(0).toString(), QStringLiteral("Error parse response result!"));
}

void TestPaygateReplies::payments()
{
    XmlParseResponse parser;
    QList<PaymentTag> tags;
    ReplyResult r;
    const QString reply = QStringLiteral(
        "<response><result code=\"Success\">fine</result>"
        "<payment id=\"15\"><result code=\"Success\" fatal=\"false\">accepted</result><pt_id>900</pt_id>"
        "<post_date>2017-06-30T06:43:13</post_date><state code=\"PsOk\" type=\"final\">paid</state>"
        "<parameters><p name=\"a\">1</p></parameters></payment>"
        "<payment><result code=\"Success\"/></payment>"
        "<payment id=\"16\"><state code=\"PsOk\"/></payment>"
        "<payment id=\"17\"><result code=\"Refused\"/><state code=\"NoSuchState\"/></payment>"
        "</response>");
    QVERIFY(parser.parsePaymentsQuery(reply, tags, r));
    QCOMPARE(r.code, QStringLiteral("Success"));
    QCOMPARE(r.desc, QStringLiteral("fine"));
    QCOMPARE(tags.size(), 2);
    QCOMPARE(tags[0].id, quint64(15));
    QCOMPARE(tags[0].resultCode, QStringLiteral("Success"));
    QCOMPARE(tags[0].resultFatal, QStringLiteral("false"));
    QCOMPARE(tags[0].resultDesc, QStringLiteral("accepted"));
    QCOMPARE(tags[0].ptId, quint64(900));
    QCOMPARE(tags[0].postDate, QDateTime(QDate(2017, 6, 30), QTime(6, 43, 13)));
    QCOMPARE(tags[0].stateId, int(PaymentState::PsOk));
    QCOMPARE(tags[0].stateType, QStringLiteral("final"));
    QCOMPARE(tags[0].stateDesc, QStringLiteral("paid"));
    QCOMPARE(tags[0].parameters, QStringLiteral("<parameters>\n <p name=\"a\">1</p>\n</parameters>\n"));
    QCOMPARE(tags[1].id, quint64(17));
    QCOMPARE(tags[1].stateId, int(PaymentState::Unknown));
}

void TestPaygateReplies::paymentsRootAndComment()
{
    XmlParseResponse parser;
    QList<PaymentTag> tags;
    ReplyResult r;
    QVERIFY(!parser.parsePaymentsQuery(
        "<answer><result code=\"Success\"/><payment id=\"1\"><result code=\"Success\"/></payment></answer>", tags, r));
    QVERIFY(!parser.parsePaymentsQuery("<response><!-- c --><result code=\"Success\"/></response>", tags, r));
    QVERIFY(tags.isEmpty());
}

void TestPaygateReplies::init()
{
    XmlParseResponse parser;
    InitData d;
    ReplyResult r;
    QCOMPARE(parser.parseUpdateInit(
                 "<response><result code=\"Success\"/><init><agent name=\"Agent\"/>"
                 "<person id=\"77\" name=\"Person\"><point>P1</point><contacts phone=\"123\" email=\"a@b.c\"/>"
                 "<maxId>5000</maxId></person><balance over=\"10.5\" currency_id=\"643\">99.25</balance></init></response>",
                 d, r),
             qint8(0));
    QCOMPARE(d.agentName, QStringLiteral("Agent"));
    QCOMPARE(d.personId, QStringLiteral("77"));
    QCOMPARE(d.point, QStringLiteral("P1"));
    QCOMPARE(d.email, QStringLiteral("a@b.c"));
    QCOMPARE(d.maxId, quint64(5000));
    QVERIFY(d.maxIdValid);
    QCOMPARE(d.balance.balance, 99.25);
    QCOMPARE(d.balance.currencyId, qint64(643));
    InitData none;
    QCOMPARE(parser.parseUpdateInit("<response><result code=\"Success\"/></response>", none, r), qint8(-2));
    QCOMPARE(parser.parseUpdateInit("junk", none, r), qint8(-1));
    for (const char* bad : {"12ab", "9007199254740993", "-5"}) {
        InitData big;
        QCOMPARE(parser.parseUpdateInit(QStringLiteral("<r><result code=\"Success\"/><init><person><maxId>%1</maxId>"
                                                       "</person></init></r>").arg(QLatin1String(bad)),
                                        big, r),
                 qint8(0));
        QVERIFY2(!big.maxIdValid, bad);
        QCOMPARE(big.maxId, quint64(0));
    }
}

void TestPaygateReplies::balance_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("complete") << "<r><result code=\"Success\"/><balance over=\"5\" currency_id=\"643\">12.5</balance></r>" << true << 12.5;
    QTest::newRow("no currency") << "<r><result code=\"Success\"/><balance over=\"5\">12.5</balance></r>" << false << 12.5;
    QTest::newRow("nested") << "<r><result code=\"Success\"/><x><balance over=\"5\" currency_id=\"1\">3</balance></x></r>" << false << 0.0;
}

void TestPaygateReplies::balance()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(double, value);
    XmlParseResponse parser;
    DealerBalance b;
    ReplyResult r;
    QCOMPARE(parser.parseBalanceQuery(reply, b, r), ok);
    QCOMPARE(b.balance, value);
}

void TestPaygateReplies::commissions()
{
    XmlParseResponse parser;
    QList<Commission> list;
    ReplyResult r;
    QVERIFY(parser.parseCommissionsQuery("<r><result code=\"Success\"/><commission provider=\"7\" min=\"1\" percent=\"2.5\" fix=\"0.5\"/>"
                                         "<commission percent=\"3\"/></r>",
                                         list, r));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0], Commission(QStringLiteral("7"), 1, 2.5, 0.5));
    QCOMPARE(list[1], Commission(QString(), 0, 3, 0));
}

void TestPaygateReplies::rates()
{
    XmlParseResponse parser;
    QList<ChangeRate> list;
    ReplyResult r;
    QCOMPARE(parser.parseUpdateChangeRate(
                 "<r><result code=\"Success\"/><rates>"
                 "<provider id=\"1\" currency_id=\"643\"><provider_rate currency_id=\"840\">1.5</provider_rate><dealer_rate currency_id=\"978\">2.5</dealer_rate></provider>"
                 "<provider id=\"2\" currency_id=\"643\"><provider_rate currency_id=\"1\">3</provider_rate><dealer_rate currency_id=\"2\">4</dealer_rate></provider>"
                 "<provider id=\"3\"/></rates></r>",
                 list, r),
             qint8(0));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].prCurrencyId, qint64(840));
    QCOMPARE(list[0].drValue, 2.5);
    QCOMPARE(list[1].prValue, 3.0);
    QCOMPARE(list[2].prValue, 0.0);
    QCOMPARE(parser.parseUpdateChangeRate("<r><result code=\"Success\"/></r>", list, r), qint8(-2));
}

void TestPaygateReplies::vouchers()
{
    XmlParseResponse parser;
    ProviderPins pins;
    pins.providerId = QStringLiteral("keep");
    pins.vouchers.append(qMakePair(QStringLiteral("x"), QStringLiteral("y")));
    ReplyResult r;
    QVERIFY(parser.parsePinNominalsQuery("<r><result code=\"Success\"/></r>", pins, r));
    QVERIFY(pins.vouchers.isEmpty());
    QCOMPARE(pins.providerId, QStringLiteral("keep"));
    QVERIFY(parser.parsePinNominalsQuery("<r><result code=\"Success\"/><vouchers provider=\"301\"><voucher airtime=\"10\" face=\"11\"/>"
                                         "<voucher airtime=\"20\" face=\"21\"/><voucher airtime=\"30\" face=\"31\"/></vouchers></r>",
                                         pins, r));
    QCOMPARE(pins.providerId, QStringLiteral("301"));
    QCOMPARE(pins.vouchers.size(), 3);
    QCOMPARE(pins.vouchers[2], qMakePair(QStringLiteral("30"), QStringLiteral("31")));
    QVERIFY(!parser.parsePinNominalsQuery("", pins, r));
}

void TestPaygateReplies::providerList()
{
    XmlParseResponse parser;
    QList<Provider> providers;
    QList<Group> groups;
    ReplyResult r;
    QVERIFY(parser.parseProvidersList(
        "<response><result code=\"Success\"/><provlist>"
        "<GROUP id=\"3\" title=\"Mobile\" group=\"1 7\"><logo url=\"http://l/g3.png\" hash=\"abc\"/></GROUP>"
        "<group id=\"4\" title=\"Empty\" group=\"\"/>"
        "<group id=\"5\" title=\"Top\"><provider id=\"nested\"/></group>"
        "<Provider id=\"7\" title=\"Op\" group=\"3\" currency=\"643\" min=\"1\" max=\"1500.5\" schema=\"default card\" tags=\"a:1 b x:y:z  \">"
        "<logo url=\"http://l/7.png\" hash=\"def\"/></Provider>"
        "<provider id=\"8\" title=\"No schema\"/>"
        "<other/><!-- comment --></provlist><provlist><provider id=\"second\"/></provlist></response>",
        providers, groups, r));
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups[0].parentIds, QList<qint64>({1, 7}));
    QCOMPARE(groups[0].logoHash, QStringLiteral("abc"));
    QCOMPARE(groups[1].parentIds, QList<qint64>({0}));
    QVERIFY(groups[2].parentIds.isEmpty());
    QCOMPARE(providers.size(), 2);
    const Provider& p = providers[0];
    QCOMPARE(p.id, QStringLiteral("7"));
    QCOMPARE(p.maxAmount, 1500.5);
    QCOMPARE(p.paySchemes, QStringList({"default", "card"}));
    QCOMPARE(p.tags, QList<ProviderTag>({ProviderTag("a", "1"), ProviderTag("", "b"), ProviderTag("x", "y"),
                                         ProviderTag("", ""), ProviderTag("", "")}));
    QCOMPARE(p.logoUrl, QStringLiteral("http://l/7.png"));
    QVERIFY(p.active);
    QCOMPARE(providers[1].paySchemes, QStringList({"default"}));
    QVERIFY(!parser.parseProvidersList("junk", providers, groups, r));
    QCOMPARE(providers.size(), 2);
}

void TestPaygateReplies::providerListFields()
{
    XmlParseResponse parser;
    QList<Provider> providers;
    QList<Group> groups;
    ReplyResult r;
    QVERIFY(parser.parseProvidersList(
        "<r><result code=\"Success\"/><provlist><provider id=\"7\"><logo url=\"u\"/>"
        "<Text id=\"acc\" title=\"Account\" min=\"3\" max=\"10\" regex=\"\\d+\" format=\"999\"/>"
        "<NUMBER id=\"n\" optional=\"TRUE\"/>"
        "<list id=\"l\" optional=\"FALSE\"><item key=\"k1\">One</item><item key=\"k2\">Two</item><!-- c --></list>"
        "<list id=\"e\" optional=\"\"/></provider></provlist></r>",
        providers, groups, r));
    QCOMPARE(providers.size(), 1);
    const FieldList& f = providers[0].fields;
    QCOMPARE(f.size(), 4);
    QCOMPARE(f[0].order, 1);
    QCOMPARE(f[0].type, QStringLiteral("text"));
    QVERIFY(f[0].required && !f[0].number);
    QCOMPARE(f[0].minLength, 3);
    QCOMPARE(f[0].regexp, QStringLiteral("\\d+"));
    QCOMPARE(f[0].mask, QStringLiteral("999"));
    QVERIFY(f[1].number && !f[1].required);
    QCOMPARE(f[1].type, QStringLiteral("text"));
    QVERIFY(f[2].required);
    QCOMPARE(f[2].values.size(), 3);
    QCOMPARE(f[2].values[0], VarValue("k1", "One"));
    QCOMPARE(f[2].values[2], VarValue("", ""));
    QCOMPARE(f[2].defaultValue, QStringLiteral("k1"));
    QVERIFY(!f[3].required);
    QVERIFY(f[3].values.isEmpty() && f[3].defaultValue.isEmpty());
}

QTEST_GUILESS_MAIN(TestPaygateReplies)
#include "tst_paygatereplies.moc"

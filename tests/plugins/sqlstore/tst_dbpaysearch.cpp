/*
 * Checks what the payment store gives back through AbstractDbPay: search results, counts, the
 * newest payment and the attributes of a server reply. Each case starts on fresh database copies
 * from init, so ids count from 1 and the expected lists can name them outright. Rows are made with
 * add and then changed with setState or a direct UPDATE on base.dat before the store is asked
 * about them.
 */
#include "tst_dbpayfixture.h"

#include <dbinterfaces/abstractdbpay.h>

#include <common/paymentstate.h>

#include <QtTest>

#include <ctime>

// Search, counts, the newest payments and the reply attributes.
class TestDbPaySearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findByTextOrId();
    void findByStatus_data();
    void findByStatus();
    void findTakesLocalDays();
    void findWritesLocalTimes_data();
    void findWritesLocalTimes();
    void findReadsFieldsAndStatus();
    void findKeepsTheDataText_data();
    void findKeepsTheDataText();
    void findTextIsNoStatement();
    void findOkPayment();
    void lastPayment();
    void counts();
    void dealerBalanceLimitCount();
    void attributes_data();
    void attributes();
    void attributesOfMissingPayment();

private:
    qulonglong add(const QString& account, const QString& providerId = QStringLiteral("1234"),
                   bool onlyCheck = false);
    void setState(qulonglong id, int state);

    SqlStoreFixture* f = nullptr;
    AbstractDbPay* pay = nullptr;
};

// Runs before each test function and each data row. The database copies must be in place before
// connectDb opens them, and a failed check here keeps the test itself from running.
void TestDbPaySearch::init()
{
    f = new SqlStoreFixture;
    QVERIFY(preparePayDatabases(*f));
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    pay = qobject_cast<AbstractDbPay*>(f->root());
    QVERIFY(pay);
    f->logs.clear();
}

void TestDbPaySearch::cleanup()
{
    delete f;
    f = nullptr;
}

qulonglong TestDbPaySearch::add(const QString& account, const QString& providerId, bool onlyCheck)
{
    Provider p;
    p.id = providerId;
    Field fl;
    fl.name = QStringLiteral("account");
    fl.required = true;
    fl.userValue = account;
    p.fields << fl;
    return pay->addPayment(p, 100, 2, 1, onlyCheck);
}

// Writes the state's name straight into the row, past the plug-in. A failed QVERIFY leaves only
// this helper; the calling test goes on, already marked as failed.
void TestDbPaySearch::setState(qulonglong id, int state)
{
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET state_id='%1' WHERE ptId=%2")
                                    .arg(PaymentState::getStateName(state))
                                    .arg(id)));
}

static QStringList ids(const FoundPaymentList& list)
{
    QStringList out;
    for (const FoundPayment& p : list)
        out << p.id;
    return out;
}

void TestDbPaySearch::findByTextOrId()
{
    // The numbers are i * 11, so payment 14 gets 9000154, which contains 15, while payment 15 gets
    // 9000165 and can match only by its id.
    for (int i = 1; i <= 16; ++i)
        add(i == 3 ? QStringLiteral("7715") : QStringLiteral("9000%1").arg(i * 11));
    add(QStringLiteral("1515"), QStringLiteral("1234"), true);
    const QDate today = QDate::currentDate();
    // 15 by its id, 3 ("7715") and 14 ("9000154") by their data; the check-only payment never.
    QCOMPARE(ids(pay->findPayment("15", 0, today, today)), QStringList({"3", "14", "15"}));
    // The word is the field's name in the stored XML, in other case: the match ignores case and is
    // not limited to field values.
    QCOMPARE(ids(pay->findPayment("ACCOUNT", 0, today, today)).size(), 16);
}

// Filter 1 takes the failed and the canceled payment, 2 the paid one that is not finished yet, and
// a number such as 7 acts like 0.
void TestDbPaySearch::findByStatus_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("all") << 0 << QStringList({"1", "2", "3", "4"});
    QTest::newRow("errors") << 1 << QStringList({"2", "4"});
    QTest::newRow("in process") << 2 << QStringList({"3"});
    QTest::newRow("other value") << 7 << QStringList({"1", "2", "3", "4"});
}

void TestDbPaySearch::findByStatus()
{
    QFETCH(int, filter);
    QFETCH(QStringList, found);
    for (int i = 0; i < 4; ++i)
        add("42");
    setState(1, PaymentState::PsOk);
    setState(2, PaymentState::PsPayError);
    setState(3, PaymentState::PsPaid);
    setState(4, PaymentState::Canceled);
    const QDate today = QDate::currentDate();
    QCOMPARE(ids(pay->findPayment("42", filter, today, today)), found);
}

namespace {

// Sets the process's time zone for one test and puts the old one back.
class ZoneGuard
{
public:
    // m_old is read before the body overwrites TZ. The C library keeps the zone it last worked
    // out, so tzset is needed after each change.
    explicit ZoneGuard(const QByteArray& zone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

}

void TestDbPaySearch::findTakesLocalDays()
{
    // Five hours east of UTC, so a local day starts on the UTC day before.
    const ZoneGuard zone("UTC-5");
    // Posted at local midnight of the chosen day and one second before it.
    const QDate day(2024, 3, 10);
    // The sign in a TZ string counts westward, so UTC-5 is five hours ahead: this day runs from
    // 2024-03-09 19:00:00 to 2024-03-10 18:59:59 in UTC, which is how post_date is stored.
    const QDateTime start(day, QTime(0, 0), Qt::LocalTime);
    const QDateTime end(day, QTime(23, 59, 59), Qt::LocalTime);
    // Shows that the zone took effect; with local time equal to UTC the test would prove nothing.
    QCOMPARE(start.toUTC().date(), day.addDays(-1));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QStringList posts = {start.addSecs(-1).toUTC().toString(format), start.toUTC().toString(format),
                               end.toUTC().toString(format), end.addSecs(1).toUTC().toString(format)};
    for (const QString& post : posts) {
        const qulonglong id = add("5");
        QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET post_date='%1' WHERE ptId=%2")
                                        .arg(post)
                                        .arg(id)));
    }
    const FoundPaymentList found = pay->findPayment("5", 0, day, day);
    // Posts 1 and 4 lie one second outside the day; 2 and 3 are its first and last second, so both
    // ends belong to the range.
    QCOMPARE(ids(found), QStringList({"2", "3"}));
    QCOMPARE(found.at(0).date, QStringLiteral("10.03.2024 00:00:00"));
    QCOMPARE(found.at(1).date, QStringLiteral("10.03.2024 23:59:59"));
    QCOMPARE(ids(pay->findPayment("5", 0, day.addDays(-1), day.addDays(1))).size(), 4);
}

// The posts sit on both sides of an offset change. In Berlin 00:59:59 and 01:00:00 UTC read
// 01:59:59 and 03:00:00 in March, but 02:59:59 and 02:00:00 in October, where local time runs
// backwards while the ids still go up.
void TestDbPaySearch::findWritesLocalTimes_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("posts");
    QTest::newRow("summer time starts") << QByteArray("Europe/Berlin")
                                        << QStringList({"2024-03-31 00:59:59", "2024-03-31 01:00:00",
                                                        "2024-03-31 01:30:00"});
    QTest::newRow("summer time ends") << QByteArray("Europe/Berlin")
                                      << QStringList({"2024-10-27 00:59:59", "2024-10-27 01:00:00",
                                                      "2024-10-27 01:59:59", "2024-10-27 02:00:00"});
    // The zone moves by 30 minutes: 14:59:59 UTC reads 01:59:59 on April 7, and one second later
    // 01:30:00. Counting in whole hours would fail here.
    QTest::newRow("half an hour back") << QByteArray("Australia/Lord_Howe")
                                       << QStringList({"2024-04-06 14:59:59", "2024-04-06 15:00:00",
                                                       "2024-04-06 15:30:00"});
    // The offset changes in the middle of a UTC hour.
    QTest::newRow("quarter hour forward") << QByteArray("Asia/Kathmandu")
                                          << QStringList({"1985-12-31 18:00:00", "1985-12-31 18:29:59",
                                                          "1985-12-31 18:30:00", "1985-12-31 18:59:59"});
    QTest::newRow("fixed offset") << QByteArray("UTC-5") << QStringList({"2024-03-09 19:00:00", "1970-01-01 00:00:00"});
}

// Each post date reads as QDateTime turns it into local time, also at the zone's changes.
void TestDbPaySearch::findWritesLocalTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, posts);
    const ZoneGuard guard(zone);
    QStringList expected;
    for (const QString& post : posts) {
        const qulonglong id = add("5");
        QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET post_date='%1' WHERE ptId=%2")
                                        .arg(post)
                                        .arg(id)));
        // fromString yields a local time; setTimeSpec changes only the label and keeps the digits,
        // which makes the text the UTC time it stands for.
        QDateTime utc = QDateTime::fromString(post, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        utc.setTimeSpec(Qt::UTC);
        expected << utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    QStringList shown;
    // Null dates leave the range open at both ends, so rows from 1970 and 1985 are found too.
    for (const FoundPayment& p : pay->findPayment("5", 0, QDate(), QDate()))
        shown << p.date;
    QCOMPARE(shown, expected);
}

// The exchange succeeds while the payment is refused: the row then reads ServerOk, and the refusal
// shows in the status text, made of the code, a colon and the description.
void TestDbPaySearch::findReadsFieldsAndStatus()
{
    const qulonglong id = add(QString::fromUtf8("Иванов 42"));
    ResponsePaymentStatus s;
    s.setResponseResultCode("Success");
    s.setPaymentResultCode("Refused");
    s.setPaymentResultDescr("no such account");
    pay->setResponsePaymentStatus(qlonglong(id), s);
    const FoundPaymentList found = pay->findPayment("42", 0, QDate::currentDate(), QDate::currentDate());
    QCOMPARE(found.size(), 1);
    const FoundPayment& p = found.first();
    QCOMPARE(p.provider, QStringLiteral("1234"));
    QCOMPARE(p.amount, QStringLiteral("100"));
    QCOMPARE(p.state, QStringLiteral("ServerOk"));
    QVERIFY(p.fields.isEmpty());
    QCOMPARE(p.data, f->scalar("base.dat", QStringLiteral("SELECT data FROM payTransaction WHERE ptId = %1").arg(id))
                         .toString());
    QVERIFY(p.data.contains(QString::fromUtf8(">Иванов 42<")));
    QCOMPARE(p.status, s.getCodeString() + QStringLiteral(": ") + s.getDescrString());
}

// Entities, quotes and line breaks could change if the text were parsed and written anew, and text
// that is no XML would be lost. The emoji takes four bytes in UTF-8 and two QChars.
void TestDbPaySearch::findKeepsTheDataText_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("as the kiosk writes it")
        << "<data>\n <field name=\"account\">42</field>\n <field name=\"sum\">1 000</field>\n</data>\n";
    QTest::newRow("entities, quotes") << "<data><field name='a&quot;b'>42 &lt;&amp;&gt; &apos;x&apos;</field></data>";
    QTest::newRow("unicode") << QString::fromUtf8("<data><field name=\"счёт\">Иванов 42 \xF0\x9F\x98\x80</field></data>");
    QTest::newRow("not XML") << "account=42";
}

// The stored text comes back as it is, for the rows shown to read.
void TestDbPaySearch::findKeepsTheDataText()
{
    QFETCH(QString, data);
    const qulonglong id = add("0");
    QString quoted = data;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET data = '") + quoted
                                    + QStringLiteral("' WHERE ptId = ") + QString::number(id)));
    const FoundPaymentList found = pay->findPayment(QString::number(id), 0, QDate(), QDate());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().data, data);
    QVERIFY(found.first().fields.isEmpty());
}

// The text is looked for as plain characters. Taken as part of the statement, its OR 1=1 would
// bring back the one payment there is.
void TestDbPaySearch::findTextIsNoStatement()
{
    add("1");
    const QDate today = QDate::currentDate();
    QVERIFY(pay->findPayment("' OR 1=1 --", 0, today, today).isEmpty());
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction").toInt(), 1);
}

// The first argument lists provider ids separated by a comma between quotes, with or without
// quotes around the whole. The result is 1 with out filled, or -10 with out left as it was, which
// the amount of 9 shows.
void TestDbPaySearch::findOkPayment()
{
    const qulonglong a = add("111", "1111");
    const qulonglong b = add("111", "2222");
    add("111", "3333");
    Payment out;
    out.amount = 9;
    QCOMPARE(pay->findOkPayment("1111','2222", "111", out), -10);
    QCOMPARE(out.amount, 9.0);
    setState(a, PaymentState::PsOk);
    setState(b, PaymentState::PsOk);
    setState(3, PaymentState::PsOk);
    // Both a and b match and the later one wins; payment 3 is PsOk as well, but its provider is
    // not in the list.
    QCOMPARE(pay->findOkPayment("1111','2222", "111", out), 1);
    QCOMPARE(out.id, qint64(b));
    QCOMPARE(pay->findOkPayment("'1111'", "111", out), 1);
    QCOMPARE(out.id, qint64(a));
    QCOMPARE(out.provider.fields.first().userValue, QStringLiteral("111"));
    // Each id is bound alone, so a quote inside the list cannot widen the match.
    out.amount = 9;
    QCOMPARE(pay->findOkPayment("1111') OR ('1'='1", "111", out), -10);
    QCOMPARE(out.amount, 9.0);
    QCOMPARE(pay->findOkPayment("9999", "111", out), -10);
    // The account is compared as it stands: % is no wildcard here.
    QCOMPARE(pay->findOkPayment("1111", "%", out), -10);
}

void TestDbPaySearch::lastPayment()
{
    Payment out;
    QCOMPARE(pay->getLastPayment(out), -2);
    const qulonglong id = add("77");
    // The newest payment must still be the real row with id 1 after this call, not anything
    // numbered 40.
    QCOMPARE(pay->setMaxPaymentId("40"), 0);
    QVERIFY(f->exec("base.dat", "UPDATE payTransaction SET monitoringSent=1 WHERE ptId=1"));
    QCOMPARE(pay->getLastPayment(out), 1);
    QCOMPARE(out.id, qint64(id));
    QCOMPARE(out.commission, 2.0);
    QCOMPARE(out.monitoringSent, 1);
    QCOMPARE(out.postDate.timeSpec(), Qt::UTC);
    QCOMPARE(out.provider.fields.first().userValue, QStringLiteral("77"));
    QVERIFY(out.verifyHash());
}

// The argument is an id, and only payments after it count. Errors are 2, 3 and 6, so passing 2
// leaves two; still to pay are 4 and the untouched 5, so passing 4 leaves one.
void TestDbPaySearch::counts()
{
    for (int i = 0; i < 6; ++i)
        add("1", "1234", i == 5);
    setState(1, PaymentState::PsOk);
    setState(2, PaymentState::PsPayError);
    setState(3, PaymentState::PsCheckError);
    setState(4, PaymentState::PsPaid);
    setState(6, PaymentState::PsCheckEr);   // check-only payments count too
    QCOMPARE(pay->getPaymentErrorCount(0), 3);
    QCOMPARE(pay->getPaymentErrorCount(2), 2);
    QCOMPARE(pay->getPaymentToPayCount(0), 2);
    QCOMPARE(pay->getPaymentToPayCount(4), 1);
}

// Of four payments with the limit reply, 2 is finished and 4 is check-only, so 1 and 3 remain.
// Unlike in counts, check-only payments are left out.
void TestDbPaySearch::dealerBalanceLimitCount()
{
    ResponsePaymentStatus limit;
    limit.setResponseResultCode("Success");
    limit.setPaymentResultCode("DealerBalanceLimit");
    QVERIFY(limit.isDealerBalanceLimitCode());
    for (int i = 0; i < 4; ++i)
        add("1", "1234", i == 3);
    for (qlonglong id = 1; id <= 4; ++id)
        pay->setResponsePaymentStatus(id, limit);
    setState(2, PaymentState::PsOk);
    QCOMPARE(pay->getDealerBalanceLimitPaymentsCount(), 2);
}

// A name is split as X.action.type.name; the X must be a capital, the two middle words may be in
// lower case. Show, Print and Select give 1, 2 and 3, Text and Object 1 and 2, unknown words 0.
// With fewer than four parts the whole name is kept, with no action and the default type. Dots
// after the third belong to the name, which may be empty.
void TestDbPaySearch::attributes_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");   // -1: none
    QTest::addColumn<int>("type");
    QTest::newRow("print text") << "X.Print.Text.Receipt number" << "Receipt number" << 2 << 1;
    QTest::newRow("show object") << "X.Show.Object.Code" << "Code" << 1 << 2;
    QTest::newRow("plain") << "Balance" << "Balance" << -1 << int(PaymentAttribute().type());
    QTest::newRow("small x") << "x.Show.Text.A" << "x.Show.Text.A" << -1 << int(PaymentAttribute().type());
    QTest::newRow("lower words") << "X.show.text.A" << "A" << 1 << 1;
    QTest::newRow("empty name") << "X.Show.Text." << "" << 1 << 1;
    QTest::newRow("two words") << "X.Show.A" << "X.Show.A" << -1 << int(PaymentAttribute().type());
    QTest::newRow("other type") << "X.Print.Other.Name" << "Name" << 2 << 0;
    QTest::newRow("other action") << "X.Other.Text.Name" << "Name" << 0 << 1;
    QTest::newRow("select, dots kept") << "X.Select.Text.a.b" << "a.b" << 3 << 1;
}

void TestDbPaySearch::attributes()
{
    QFETCH(QString, fullName);
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(int, type);
    const qulonglong id = add("1");
    PaymentTag tag;
    tag.id = id;
    // The parameter sits one level down in a group and a foreign element follows it: the single
    // result shows that the nesting is followed and other elements are skipped.
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement("parameters");
    w.writeStartElement("group");
    w.writeStartElement("parameter");
    w.writeAttribute("name", fullName);
    w.writeCharacters(QString::fromUtf8("значение"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeTextElement("other", "ignored");
    w.writeEndElement();
    tag.parameters = text;
    pay->changePaymentStateFromServer(tag, PaymentState::PsOk);
    const PaymentAttributeList list = pay->getAttributesById(qlonglong(id));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().name(), name);
    QCOMPARE(list.first().value(), QString::fromUtf8("значение"));
    QCOMPARE(int(list.first().type()), type);
    if (action < 0)
        QVERIFY(list.first().actions().isEmpty());
    else
        QCOMPARE(list.first().actions(), QList<PaymentAttribute::AttributeAction>(
                                             {PaymentAttribute::AttributeAction(action)}));
}

// A payment that does not exist, one without parameters and one with broken XML each give an empty
// list; the first also leaves a log message.
void TestDbPaySearch::attributesOfMissingPayment()
{
    QVERIFY(pay->getAttributesById(5).isEmpty());
    QVERIFY(f->logged("getAttributesById empty result set"));
    const qulonglong id = add("1");
    QVERIFY(pay->getAttributesById(qlonglong(id)).isEmpty());
    PaymentTag tag;
    tag.id = id;
    tag.parameters = QStringLiteral("not xml <");
    pay->changePaymentStateFromServer(tag, PaymentState::PsOk);
    QVERIFY(pay->getAttributesById(qlonglong(id)).isEmpty());
}

QTEST_GUILESS_MAIN(TestDbPaySearch)
#include "tst_dbpaysearch.moc"

/*
 * Tests the device side of the store plugin through AbstractDbHW: device states, hardware reports,
 * traffic counters, rejection counts and events. Each test works on a new set of database files
 * that init() creates and connects and cleanup() discards, so tests share no rows. A typical test
 * writes through the interface, then checks the result both through the matching read call and by
 * plain SQL on info.dat. Failure paths are reached by dropping the table a call needs and then
 * looking for its log line. Return conventions differ from call to call, so each expected value
 * belongs to its own method.
 */
#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbhw.h>

#include <QtTest>

// Qt Test runs each private slot as a test, with init() and cleanup() around every run and around
// every row of a _data table. The helpers sit outside the slots section so that they are not run
// as tests.
class TestDeviceStates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hwStatusInsertUpdateAndResend();
    void hwStatusReadyTexts();
    void hwInformation_data();
    void hwInformation();
    void updateStatusRecIdStopsAtFailure();
    void deviceInfoRoundTrip();
    void rejectionErrorsSumPerDay();
    void trafficPerUtcDay();
    void addEventStoresSender_data();
    void addEventStoresSender();
    void unknownSenderFailsWithoutNewName();
    void notSentEventsAndReoffer();
    void changeEventStateStopsAtFailure();
    void eventListByLanguage();

private:
    void addEvents(int count, qlonglong code);
    qlonglong vocabularyCode(bool sending);

    // Owned by the test object: made in init(), deleted in cleanup().
    SqlStoreFixture* f = nullptr;
    // The fixture's root object seen through the hardware interface. It is fetched again for each
    // test, because each test has its own fixture.
    AbstractDbHW* hw = nullptr;
};

// Lets the test see the sender map of the interface it is given.
class SenderNames : public AbstractDbHW
{
public:
    static int count(AbstractDbHW* hw) { return static_cast<SenderNames*>(hw)->senderNames.size(); }
};

void TestDeviceStates::init()
{
    // The order matters: the files must exist before the plugin connects to them, and the
    // interface is cast from the root object after loading. A failed check returns from init() at
    // once, so later steps do not run on a half-made fixture.
    f = new SqlStoreFixture;
    QVERIFY(f->createDatabases());
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    hw = qobject_cast<AbstractDbHW*>(f->root());
    QVERIFY(hw);
    // Drops whatever loading and connecting logged, so that a test sees just the messages its own
    // calls cause. hwInformation() relies on this when it expects an empty log.
    f->logs.clear();
}

void TestDeviceStates::cleanup()
{
    delete f;
    f = nullptr;
}

void TestDeviceStates::hwStatusInsertUpdateAndResend()
{
    // With the last argument false the call reports success but stores nothing. The same call with
    // true, below, creates the row.
    QVERIFY(hw->setHwsStatus(QStringLiteral("printer"), QStringLiteral("PaperOut"), false,
                             QStringLiteral("no paper"), QStringLiteral("1.2"), false));
    QCOMPARE(f->scalar("info.dat", "SELECT count(*) FROM hwstatus").toInt(), 0);

    QVERIFY(hw->setHwsStatus(QStringLiteral("printer"), QStringLiteral("PaperOut"), false,
                             QStringLiteral("no paper"), QStringLiteral("1.2"), true));
    // The lookup ignores case, while the stored hwid keeps the spelling it was written with.
    HWState s = hw->getHwsStaus(QStringLiteral("PRINTER"));
    QCOMPARE(s.hwid, QStringLiteral("printer"));
    QCOMPARE(s.error, QStringLiteral("PaperOut"));
    QCOMPARE(s.ready, 0);
    QCOMPARE(s.description, QStringLiteral("no paper"));
    QCOMPARE(s.version, QStringLiteral("1.2"));
    QVERIFY(!s.state_update.isEmpty());

    QList<HWState> unsent;
    // The return value is a success flag, not a count: it is 1 here with one row and 1 again below
    // with an empty list.
    QCOMPARE(hw->getNotSendedHwsStatus(unsent), 1);
    QCOMPARE(unsent.size(), 1);
    // Each pair is the server's record id and the hwid, again matched without regard to case. Once
    // the id 55 is stored, the row no longer counts as unsent.
    QCOMPARE(hw->updateStatusRecId({ qMakePair(qlonglong(55), QStringLiteral("Printer")) }), 1);
    unsent.clear();
    QCOMPARE(hw->getNotSendedHwsStatus(unsent), 1);
    QVERIFY(unsent.isEmpty());

    // A write under another case updates the same row and makes it unsent again.
    QVERIFY(hw->setHwsStatus(QStringLiteral("Printer"), QStringLiteral("Ok"), true, QString(),
                             QStringLiteral("1.3"), true));
    QCOMPARE(f->scalar("info.dat", "SELECT count(*) FROM hwstatus").toInt(), 1);
    // The list was cleared and then found empty above, so the single entry comes from this call.
    QCOMPARE(hw->getNotSendedHwsStatus(unsent), 1);
    QCOMPARE(unsent.size(), 1);
    QCOMPARE(unsent.at(0).error, QStringLiteral("Ok"));
    QCOMPARE(unsent.at(0).ready, 1);
    // The update puts the server id back from 55 to 0, and this is what offers the row for sending
    // again.
    QCOMPARE(unsent.at(0).serverRecId, qint64(0));

    // A device without a row gives an empty hwid but ready 1, so a caller must test hwid, not
    // ready, to notice that the device is unknown.
    HWState missing = hw->getHwsStaus(QStringLiteral("gate"));
    QVERIFY(missing.hwid.isEmpty());
    QCOMPARE(missing.ready, 1);

    // Without the table a write returns false, while the list read returns an empty list and
    // leaves its error in the log.
    QVERIFY(f->exec("info.dat", "DROP TABLE hwstatus"));
    QVERIFY(!hw->setHwsStatus(QStringLiteral("gate"), QStringLiteral("KP7Ok"), true, QString(), QString(), true));
    QVERIFY(hw->getHwsStaus().isEmpty());
    QVERIFY(f->loggedStartingWith(QStringLiteral("getHwsStaus error: ")));
}

void TestDeviceStates::hwStatusReadyTexts()
{
    // The updater writes its own row with ready as text.
    QVERIFY(f->exec("info.dat", "INSERT INTO hwstatus (hwid,error,ready) VALUES ('updater','','true'),"
                                "('a','','0'),('b','','false'),('c','','FALSE'),('d','',''),('e','',2)"));
    // The two reads treat ready differently. The lookup of one device reads a number, so 'true'
    // becomes 0 and 2 stays 2. The list below reads a yes or no, so 'true' and 2 both become 1.
    QCOMPARE(hw->getHwsStaus(QStringLiteral("updater")).ready, 0);
    QCOMPARE(hw->getHwsStaus(QStringLiteral("e")).ready, 2);
    QMap<QString, int> ready;
    for (const HWState& s : hw->getHwsStaus())
        ready.insert(s.hwid, s.ready);
    QCOMPARE(ready.value(QStringLiteral("updater")), 1);
    QCOMPARE(ready.value(QStringLiteral("a")), 0);
    QCOMPARE(ready.value(QStringLiteral("b")), 0);
    QCOMPARE(ready.value(QStringLiteral("c")), 0);
    // An empty text counts as not ready, like '0' and 'false' in either case.
    QCOMPARE(ready.value(QStringLiteral("d")), 0);
    QCOMPARE(ready.value(QStringLiteral("e")), 1);
}

void TestDeviceStates::hwInformation_data()
{
    // The result compares the two newest hashes of a device: 0 means no report, 1 means they are
    // equal, and -1 means there is something new. Only with -1 is the newest text handed out.
    QTest::addColumn<QStringList>("hashes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("info");
    QTest::newRow("none") << QStringList() << 0 << QString();
    // A first report has no predecessor to match, so it counts as new.
    QTest::newRow("one") << QStringList({ "h1" }) << -1 << "text 0";
    QTest::newRow("two equal") << QStringList({ "h1", "h1" }) << 1 << QString();
    QTest::newRow("two different") << QStringList({ "h1", "h2" }) << -1 << "text 1";
    // The change from h0 to h1 is already in the past; just the last two, h1 and h1, are compared.
    QTest::newRow("older differ, newest equal") << QStringList({ "h0", "h1", "h1" }) << 1 << QString();
}

void TestDeviceStates::hwInformation()
{
    QFETCH(QStringList, hashes);
    QFETCH(int, result);
    QFETCH(QString, info);
    for (int i = 0; i < hashes.size(); ++i)
        QCOMPARE(hw->addHwInformation(QStringLiteral("BillValidator"), QStringLiteral("  text %1\n").arg(i),
                                      hashes.at(i)),
                 0);
    // A later report of another device must not be taken for the newest one of BillValidator.
    hw->addHwInformation(QStringLiteral("printer"), QStringLiteral("other"), QStringLiteral("x"));
    // The old content shows that the output is overwritten in every case, also when no text is
    // returned. The texts were written with blanks and a line end around them, and are expected
    // back trimmed.
    QString out = QStringLiteral("old");
    QCOMPARE(hw->getHwInformation(QStringLiteral("billvalidator"), out), result);
    QCOMPARE(out, info);
    QVERIFY(f->logs.isEmpty());
}

void TestDeviceStates::updateStatusRecIdStopsAtFailure()
{
    // An empty list is a success, since no update had to run.
    QCOMPARE(hw->updateStatusRecId({}), 1);
    hw->setHwsStatus(QStringLiteral("paper"), QStringLiteral("Ok"), true, QString(), QString(), true);
    QCOMPARE(hw->updateStatusRecId({ qMakePair(qlonglong(1), QStringLiteral("paper")) }), 1);
    QVERIFY(f->exec("info.dat", "DROP TABLE hwstatus"));
    QCOMPARE(hw->updateStatusRecId({ qMakePair(qlonglong(2), QStringLiteral("paper")) }), 0);
    QVERIFY(f->loggedStartingWith(QStringLiteral("updateStatusRecId: ")));
    QString info;
    QVERIFY(f->exec("info.dat", "DROP TABLE hwInformation"));
    // A failed query gives -1, the same value as a changed report, so the log line is what tells
    // the two apart.
    QCOMPARE(hw->getHwInformation(QStringLiteral("paper"), info), -1);
    QVERIFY(f->loggedStartingWith(QStringLiteral("getHwInformation error: ")));
}

void TestDeviceStates::deviceInfoRoundTrip()
{
    // The quotes, markup characters and Cyrillic letters check that values survive both the SQL
    // statement and the XML text. Success is 0 here, unlike setHwsStatus(), which returns true.
    QCOMPARE(hw->setDeviceInfo(QStringLiteral("BillValidator"), QStringLiteral("Vexo 'S'"), QStringLiteral("2.1"),
                               QStringLiteral("ttyS0"),
                               { Attribute(QStringLiteral("serial"), QStringLiteral("A<1>&2")),
                                 Attribute(QStringLiteral("firmware"), QString::fromUtf8("версия 3")) }),
             0);
    // Pins the stored text exactly: < and & are escaped, > is not, and letters outside ASCII are
    // kept as they are. Existing rows have to stay readable if the writer changes.
    QCOMPARE(f->scalar("info.dat", "SELECT params FROM deviceInfo").toString(),
             QString::fromUtf8("<xml>\n <parameter name=\"serial\">A&lt;1>&amp;2</parameter>\n"
                               " <parameter name=\"firmware\">версия 3</parameter>\n</xml>\n"));
    DeviceInfoRecord r = hw->getDeviceInfo(QStringLiteral("billvalidator"));
    QCOMPARE(r.deviceName, QStringLiteral("BillValidator"));
    QCOMPARE(r.model, QStringLiteral("Vexo 'S'"));
    QCOMPARE(r.romVersion, QStringLiteral("2.1"));
    QCOMPARE(r.port, QStringLiteral("ttyS0"));
    QCOMPARE(r.params.size(), 2);
    QCOMPARE(r.params.at(0), Attribute(QStringLiteral("serial"), QStringLiteral("A<1>&2")));
    QCOMPARE(r.params.at(1).value(), QString::fromUtf8("версия 3"));

    QCOMPARE(hw->setDeviceInfo(QStringLiteral("printer"), QString(), QString(), QString(), {}), 0);
    // Without parameters the root element alone is stored, and it reads back as an empty list.
    QCOMPARE(f->scalar("info.dat", "SELECT params FROM deviceInfo WHERE deviceName='printer'").toString(),
             QStringLiteral("<xml/>\n"));
    QVERIFY(hw->getDeviceInfo(QStringLiteral("printer")).params.isEmpty());
    QVERIFY(hw->getDeviceInfo(QStringLiteral("dispenser")).isEmpty());
}

void TestDeviceStates::rejectionErrorsSumPerDay()
{
    // Counts of the same error on the same day are added up in one row: 2 + 3 = 5 for Insertion.
    hw->addRejectionErrors({ { QStringLiteral("Insertion"), 2 }, { QStringLiteral("Magnetic"), 1 } });
    hw->addRejectionErrors({ { QStringLiteral("Insertion"), 3 } });
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The same error name on another date stays a row of its own, which makes three rows: two of
    // today and this one. It is expected last because the newest date comes first.
    QVERIFY(f->exec("info.dat", "INSERT INTO rejectionerrorstatistics (errorName, errorCount, errorDate) "
                                "VALUES ('Insertion', 7, '2020-01-01')"));
    const QList<RejectionErrorRecord> list = hw->getRejectionErrorList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.last().errorDate, QDate(2020, 1, 1));
    // The order of today's two rows is not assumed, so the row is searched by name and date.
    int insertion = 0;
    for (const RejectionErrorRecord& r : list) {
        if (r.errorName == QLatin1String("Insertion") && r.errorDate.toString(QStringLiteral("yyyy-MM-dd")) == today)
            insertion = r.errorCount;
    }
    QCOMPARE(insertion, 5);
}

void TestDeviceStates::trafficPerUtcDay()
{
    // Bytes add up per program and day: 100 + 5 sent and 1000 + 7 received. The day is the UTC
    // one, as SQLite's date('now') gives UTC.
    hw->addTransferredBytes(QStringLiteral("Gate"), 100, 1000);
    hw->addTransferredBytes(QStringLiteral("Gate"), 5, 7);
    hw->addTransferredBytes(QStringLiteral("Monitoring"), 1, 2);
    QCOMPARE(f->scalar("info.dat", "SELECT send || '/' || receive FROM trafficCounter WHERE program='Gate' "
                                   "AND day=date('now')").toString(),
             QStringLiteral("105/1007"));
    QList<TrafficItem> items;
    QCOMPARE(hw->getTrafficItems(items), 1);
    QVERIFY(items.isEmpty());   // the day is not over yet

    // Just the Gate row is moved to yesterday. Monitoring still has today's date and must stay out
    // of the result.
    QVERIFY(f->exec("info.dat", "UPDATE trafficCounter SET day=date('now','-1 day') WHERE program='Gate'"));
    QCOMPARE(hw->getTrafficItems(items), 1);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).program, QStringLiteral("Gate"));
    QCOMPARE(items.at(0).send, qlonglong(105));
    QCOMPARE(items.at(0).receive, qlonglong(1007));
    // The expected day is taken in UTC as well; the local date can differ from it around midnight.
    QCOMPARE(items.at(0).day, QDateTime::currentDateTimeUtc().date().addDays(-1));
    // Storing a nonzero server id marks the counter as delivered, so the next read leaves it out.
    QCOMPARE(hw->updateServerTc(items.at(0).tcId, 900), 1);
    items.clear();
    QCOMPARE(hw->getTrafficItems(items), 1);
    QVERIFY(items.isEmpty());

    QVERIFY(f->exec("info.dat", "DROP TABLE trafficCounter"));
    // addTransferredBytes() shows the failure by its log line, the other two calls by returning
    // -1.
    hw->addTransferredBytes(QStringLiteral("System"), 1, 1);
    QVERIFY(f->loggedStartingWith(QStringLiteral("addTransferredBytes selectQuery: ")));
    QCOMPARE(hw->getTrafficItems(items), -1);
    QCOMPARE(hw->updateServerTc(1, 1), -1);
}

void TestDeviceStates::addEventStoresSender_data()
{
    // The numbers are cast to EventSender, so the table pins the numeric value of each sender as
    // well as the name written to the source column.
    QTest::addColumn<int>("sender");
    QTest::addColumn<QString>("source");
    QTest::newRow("0") << 0 << "tarvikinterface";
    QTest::newRow("1") << 1 << "tarvikgate";
    QTest::newRow("2") << 2 << "monitoring";
    QTest::newRow("3") << 3 << "procwarden";
    QTest::newRow("4") << 4 << "portprobe";
    QTest::newRow("5") << 5 << "updater";
    QTest::newRow("6") << 6 << "device";
}

void TestDeviceStates::addEventStoresSender()
{
    QFETCH(int, sender);
    QFETCH(QString, source);
    QCOMPARE(hw->addEvent(vocabularyCode(true), QStringLiteral("data 'x'"), EventSender(sender)), 0);
    const auto row = f->rows("info.dat", "SELECT eventId, source, state, data, reportedDate FROM events");
    QCOMPARE(row.size(), 1);
    // A UUID has 36 characters without braces and 38 with them. The ids are stored without.
    QCOMPARE(row[0][0].toString().size(), 36);
    QVERIFY(!row[0][0].toString().contains(QLatin1Char('{')));
    QCOMPARE(row[0][1].toString(), source);
    // An event whose code is marked for sending starts in state 1, with no report date yet.
    QCOMPARE(row[0][2].toInt(), 1);
    QCOMPARE(row[0][3].toString(), QStringLiteral("data 'x'"));
    QVERIFY(row[0][4].isNull());
}

void TestDeviceStates::unknownSenderFailsWithoutNewName()
{
    // 42 is outside the senders 0 to 6. A lookup that inserts missing keys, as QMap's operator[]
    // does, would raise this count and give the unknown sender an empty name.
    const int before = SenderNames::count(hw);
    QCOMPARE(hw->addEvent(vocabularyCode(true), QString(), EventSender(42)), -1);
    QVERIFY(f->loggedStartingWith(QStringLiteral("addEvent error")));
    QCOMPARE(SenderNames::count(hw), before);
    QCOMPARE(f->scalar("info.dat", "SELECT count(*) FROM events").toInt(), 0);
}

void TestDeviceStates::addEvents(int count, qlonglong code)
{
    // A failed QCOMPARE leaves this helper only; the calling test goes on, though it is already
    // marked as failed.
    for (int i = 0; i < count; ++i)
        QCOMPARE(hw->addEvent(code, QStringLiteral("e%1").arg(i), esInterface), 0);
}

// Picks the lowest event code that has a US description and the wanted sending flag. Tests thus
// take their codes from the loaded vocabulary instead of fixing numbers that may change with it.
qlonglong TestDeviceStates::vocabularyCode(bool sending)
{
    return f->scalar("info.dat", QStringLiteral("SELECT ec.eventCode FROM eventCodes ec JOIN eventDescription ed ON "
                                                "ed.eventCode=ec.eventCode AND ed.country='US' WHERE ec.isSending=%1 "
                                                "ORDER BY ec.eventCode LIMIT 1").arg(sending ? 1 : 0))
        .toLongLong();
}

void TestDeviceStates::notSentEventsAndReoffer()
{
    const qlonglong sendable = vocabularyCode(true);
    const qlonglong kept = vocabularyCode(false);
    QVERIFY(sendable > 0 && kept > 0);
    // Of the 28 events only these 25 may be offered. A read returns at most 20 of them, which
    // leaves 5 for the next one.
    addEvents(25, sendable);
    addEvents(2, kept);   // not marked for sending
    addEvents(1, 999999);   // not in the vocabulary
    QList<EventRecord> batch;
    QCOMPARE(hw->getNotSendedEvent(batch), 20);
    QCOMPARE(batch.at(0).source, QStringLiteral("tarvikinterface"));
    QCOMPARE(batch.at(0).eventCode, sendable);
    // The type is delivered in lower case here, whereas getEventList() returns it as stored.
    QCOMPARE(batch.at(0).eventType,
             f->scalar("info.dat", QStringLiteral("SELECT lower(eventType) FROM eventCodes WHERE eventCode=%1")
                                       .arg(sendable)).toString());
    QCOMPARE(batch.at(0).description,
             f->scalar("info.dat", QStringLiteral("SELECT description FROM eventDescription WHERE eventCode=%1 AND "
                                                  "country='US'").arg(sendable)).toString());
    QCOMPARE(batch.at(0).state, 1);
    QVERIFY(batch.at(0).creationDate.isValid());

    // The second argument sets state 2 for the whole batch, whatever state the records carry.
    // Called without it, as further down, the method takes the state of each record.
    QCOMPARE(hw->changeEventState(batch, 2), 0);
    QList<EventRecord> rest;
    QCOMPARE(hw->getNotSendedEvent(rest), 5);

    // No answer: the batch is offered again two minutes after it was marked.
    QVERIFY(f->exec("info.dat", "UPDATE events SET reportedDate=datetime('now','-90 seconds') WHERE state=2"));
    rest.clear();
    // 90 seconds is short of the two minutes, so just the 5 unmarked events are offered.
    QCOMPARE(hw->getNotSendedEvent(rest), 5);
    QVERIFY(f->exec("info.dat", "UPDATE events SET reportedDate=datetime('now','-3 minutes') WHERE state=2"));
    rest.clear();
    // After three minutes all 25 qualify again and the limit cuts them to 20. Reading marks
    // nothing, so the call after it finds 20 once more.
    QCOMPARE(hw->getNotSendedEvent(rest), 20);
    // The list is not cleared before this call, and the return value is the size of the whole
    // list: 20 + 20.
    QCOMPARE(hw->getNotSendedEvent(rest), 40);   // appends

    for (EventRecord& e : batch)
        e.state = 3;
    QCOMPARE(hw->changeEventState(batch), 0);
    rest.clear();
    // State 3 is final: the 20 events are not offered again, which leaves the 5 that were never
    // marked.
    QCOMPARE(hw->getNotSendedEvent(rest), 5);
    QCOMPARE(f->scalar("info.dat", "SELECT count(*) FROM events WHERE state=3 AND reportedDate IS NOT NULL").toInt(),
             20);
}

void TestDeviceStates::changeEventStateStopsAtFailure()
{
    QCOMPARE(hw->changeEventState({}, 2), 0);
    EventRecord ghost;
    ghost.eventId = QStringLiteral("no such ' id");
    // An id without a row is no error, and the quote in it must not break the statement. Only a
    // failing query, after the table is dropped, gives -1.
    QCOMPARE(hw->changeEventState({ ghost }, 2), 0);
    QVERIFY(f->exec("info.dat", "DROP TABLE events"));
    QCOMPARE(hw->changeEventState({ ghost }, 2), -1);
    QVERIFY(f->loggedStartingWith(QStringLiteral("changeEventState error: ")));
    QList<EventRecord> out;
    QCOMPARE(hw->getNotSendedEvent(out), -1);
    QVERIFY(f->loggedStartingWith(QStringLiteral("getNotSendedEvent error: ")));
}

void TestDeviceStates::eventListByLanguage()
{
    // One code is marked for sending and the other is not, because this list has to show both
    // kinds.
    const qlonglong older = vocabularyCode(true);
    const qlonglong newer = vocabularyCode(false);
    QCOMPARE(hw->addEvent(older, QStringLiteral("older"), esDevice), 0);
    // The statement has no WHERE, so it must run before the second event is added; otherwise both
    // would be moved back an hour.
    QVERIFY(f->exec("info.dat", "UPDATE events SET creationDate=datetime('now','-1 hour')"));
    QCOMPARE(hw->addEvent(newer, QStringLiteral("newer"), esProcWarden), 0);

    // The language is given in lower case, while the country column holds 'RU'.
    const QList<EventRecord> ru = hw->getEventList(10, QStringLiteral("ru"));
    QCOMPARE(ru.size(), 2);
    QCOMPARE(ru.at(0).data, QStringLiteral("newer"));   // newest first
    QCOMPARE(ru.at(0).source, QStringLiteral("procwarden"));
    QCOMPARE(ru.at(0).description,
             f->scalar("info.dat", QStringLiteral("SELECT description FROM eventDescription WHERE eventCode=%1 AND "
                                                  "country='RU'").arg(newer)).toString());
    QCOMPARE(ru.at(0).eventType,
             f->scalar("info.dat", QStringLiteral("SELECT eventType FROM eventCodes WHERE eventCode=%1").arg(newer))
                 .toString());
    QCOMPARE(ru.at(1).isFatal,
             f->scalar("info.dat", QStringLiteral("SELECT et.isFatal FROM eventCodes ec JOIN eventType et ON "
                                                  "et.eventType=ec.eventType WHERE ec.eventCode=%1").arg(older))
                 .toInt());
    QCOMPARE(ru.at(0).creationDate.timeSpec(), Qt::UTC);

    // Once per language that has a text.
    QCOMPARE(hw->getEventList(10, QString()).size(),
             f->scalar("info.dat", QStringLiteral("SELECT count(*) FROM eventDescription ed JOIN country c ON "
                                                  "c.alpha2=ed.country WHERE ed.eventCode IN (%1,%2)")
                                       .arg(older)
                                       .arg(newer))
                 .toInt());
    // The first argument limits the number of rows, and 0 gives an empty list rather than an
    // unlimited one.
    QCOMPARE(hw->getEventList(1, QStringLiteral("ru")).size(), 1);
    QCOMPARE(hw->getEventList(0, QStringLiteral("ru")).size(), 0);
    // The language must be handled as a value. Pasted into the statement, this text would make the
    // condition true for every country and return rows.
    QCOMPARE(hw->getEventList(10, QStringLiteral("ru' OR '1'='1")).size(), 0);
}

// Builds a main() with QCoreApplication, so no display is needed. The moc file is included because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDeviceStates)
#include "tst_devicestates.moc"

/*
 * Tests the repairs that the store plugin applies to old data when it connects to its database.
 * Unlike a test that starts on a connected store, each one here first writes rows in the old form
 * into base.dat, then calls connectDb() and checks the tables, the log and the entry in
 * oneTimeRunFunctions. The fixes run one after another in a fixed order and work on each other's
 * results, so a test sometimes marks a later fix as done in advance to see what an earlier one
 * left. A fix that has an entry is not started again, whether it succeeded or not.
 */
#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbutil.h>

#include <QtTest>

// The fixes run at the first connect on data written into the files before it.
class TestOneTimeFixes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyFixRunsOnce();
    void recordedFailureStopsFix();
    void acceptedBillsMigrate();
    void failedEncashmentRollsBackWholeFix();
    void noPaymentAfterLastEncashment();
    void strayBoxStatesGo();
    void boxStatesAreSumsOfMovements();
    void noEncashmentCountsEverySession();
    void encashmentsWithoutPaymentsCountEverySession();
    void encashmentNotesOfNewest();
    void servicesFromSpans_data();
    void servicesFromSpans();
    void failedServiceInsertKeepsOldTables();
    void negativeCountsBecomeZero();

private:
    bool sql(const QString& file, const QString& text) { return f->exec(file, text); }
    QString record(const QString& name);
    bool tableExists(const QString& table);

    SqlStoreFixture* f = nullptr;
};

// The order counts: everyFixRunsOnce() compares it with the order in which the fixes log their
// start.
static const QStringList Fixes = { "transferAcceptedBill", "fixBugTransferAcceptedBills", "fixBug2200",
                                   "transferEncashmentNotes", "transferToService", "fixNegativeCountInBoxState" };

void TestOneTimeFixes::init()
{
    // Connecting is left to the tests, since the first connect already runs the fixes and their
    // data must be in place by then.
    f = new SqlStoreFixture;
    QVERIFY(f->createDatabases());
    QVERIFY(f->load());
}

void TestOneTimeFixes::cleanup()
{
    delete f;
    f = nullptr;
}

QString TestOneTimeFixes::record(const QString& name)
{
    const auto r = f->rows("base.dat", QStringLiteral("SELECT isOk, Result FROM oneTimeRunFunctions WHERE "
                                                      "functionName='%1'").arg(name));
    if (r.isEmpty())
        return QStringLiteral("<none>");
    return r[0][0].toString() + QLatin1Char(' ') + r[0][1].toString();
}

bool TestOneTimeFixes::tableExists(const QString& table)
{
    // SQLite lists its tables in sqlite_master and compares the name with case, so it must be
    // spelled as it was created.
    return f->scalar("base.dat", QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='%1'").arg(table))
               .toInt()
           == 1;
}

void TestOneTimeFixes::everyFixRunsOnce()
{
    QCOMPARE(f->connectDb(), 1);
    QStringList started;
    for (const auto& l : f->logs) {
        // The prefix "Starting oneTimeFunction " has 25 characters and the line ends in three
        // dots, so mid(25) and chopped(3) leave the bare name.
        if (l.first.startsWith(QLatin1String("Starting oneTimeFunction ")))
            started << l.first.mid(25).chopped(3);
    }
    QCOMPARE(started, Fixes);
    // Even with no old data to repair, each fix is recorded as successful, so that it is not
    // started again.
    for (const QString& name : Fixes)
        QVERIFY2(record(name).startsWith(QLatin1String("1 ")), qPrintable(name + ": " + record(name)));
    QCOMPARE(record("transferToService"), QStringLiteral("1 Table [service] updated. No find data for transfer"));
    QCOMPARE(record("fixNegativeCountInBoxState"), QStringLiteral("1 noteBoxState updated"));
    QCOMPARE(record("fixBug2200"), QStringLiteral("1 Update current state and encashments by number "));
    // transferToService also removes what it has replaced: the encashmentNotes table and the
    // column endEncNoteOpId of encashment.
    QVERIFY(!tableExists("encashmentNotes"));
    QCOMPARE(f->util()->tableSqlContains(QStringLiteral("encashment"), QStringLiteral("endencnoteopid"),
                                         QStringLiteral("base.dat")),
             -1);

    // The second connect uses the same files. The log is emptied first, or the start lines of the
    // first run would be found.
    f->logs.clear();
    QCOMPARE(f->connectDb(), 1);
    QVERIFY(!f->loggedStartingWith(QStringLiteral("Starting oneTimeFunction")));
}

void TestOneTimeFixes::recordedFailureStopsFix()
{
    // An entry with isOk 0 is enough to keep the fix from starting, and its text must stay
    // unchanged. The doubled quote is SQL's way to write one quote.
    QVERIFY(sql("base.dat", "INSERT INTO oneTimeRunFunctions (functionName, isOk, Result) VALUES "
                            "('fixNegativeCountInBoxState', 0, 'it''s failed')"));
    // The negative count gives the fix something to repair, so it is not skipped for want of work.
    QVERIFY(sql("base.dat", "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (1, 1, -3, 0)"));
    QCOMPARE(f->connectDb(), 1);
    QVERIFY(!f->logged(QStringLiteral("Starting oneTimeFunction fixNegativeCountInBoxState...")));
    QCOMPARE(record("fixNegativeCountInBoxState"), QStringLiteral("0 it's failed"));
}

// Encashment 7 spans sessions 10 to 20; sessions 30 and 31 follow it.
static bool writeMigrationData(SqlStoreFixture* f)
{
    // Payments tie the encashment to sessions: payment 100 is session 10 and payment 200 is
    // session 20. The bills of sessions 10, 12 and 20 therefore belong to encashment 7, and the
    // three of session 31 to the current contents. Session 99 has no payment at all. The one
    // existing note operation has noid 1, so migrated operations can be read with noid>1. A failed
    // insert stops the chain and returns false.
    return f->exec("base.dat", "INSERT INTO payTransaction (state_id, data, amount, ptId, sesid, onlyCheck, providerId, commission) VALUES "
                               "('PsOk', '', 1, 100, 10, 'false', '11', 1.5), ('PsOk', '', 1, 150, 15, 'true', '11', 9), "
                               "('PsOk', '', 1, 160, 16, 'false', '____', 9), ('PsOk', '', 1, 200, 20, 'false', '12', 2.25), "
                               "('PsOk', '', 1, 300, 30, 'true', '11', 0), ('PsOk', '', 1, 301, 31, 'false', '11', 0)")
           && f->exec("base.dat", "INSERT INTO encashment (ecId, startPtId, endPtId, endDate, commission) VALUES "
                                  "(7, 100, 200, '2024-03-01 10:00:00', 0)")
           && f->exec("base.dat", "INSERT INTO acceptedBill (nominal, acceptedDate, sesid, isCoin) VALUES "
                                  "(100, '2024-02-01 10:00:00', 10, 0), (5, '2024-02-01 10:01:00', 12, 1), "
                                  "(100, '2024-02-02 10:00:00', 20, 0), "
                                  "(50, '2024-03-02 10:00:00', 31, 0), (50, '2024-03-02 10:01:00', 31, 0), "
                                  "(50, '2024-03-02 10:02:00', 31, 0), (10, '2024-01-01 00:00:00', 99, 0)")
           && f->exec("base.dat", "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, [count]) VALUES "
                                  "(1, 1, 1, 1, 99, 1)");
}

void TestOneTimeFixes::acceptedBillsMigrate()
{
    QVERIFY(writeMigrationData(f));
    QCOMPARE(f->connectDb(), 1);
    // 0 stands for the current contents, which are migrated after encashment 7.
    QCOMPARE(record("transferAcceptedBill"), QStringLiteral("1 Transfer data for encashment: 7, 0"));

    // The notes table is empty before the fix, so the ids are looked up by name and nominal
    // instead of being assumed.
    const int note100 = f->scalar("base.dat", "SELECT noteid FROM notes WHERE name='money_note' AND nominal=100").toInt();
    const int note50 = f->scalar("base.dat", "SELECT noteid FROM notes WHERE name='money_note' AND nominal=50").toInt();
    const int coin5 = f->scalar("base.dat", "SELECT noteid FROM notes WHERE name='money_coin' AND nominal=5").toInt();
    QVERIFY(note100 > 0 && coin5 > 0 && note50 > 0);
    // Bills are put in box 1 and coins in box 2, and both boxes belong to the stacker group.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM noteBox WHERE boxId IN (1,2) AND lower([group])='stacker'")
                 .toInt(),
             2);

    // Three acceptances and the collector's two removals, in one range.
    const auto ops = f->rows("base.dat", "SELECT noid, boxid, sesid, toBox, noteId, [count], postdate FROM "
                                         "noteOperations WHERE noid>1 ORDER BY noid");
    // Encashment 7 yields five operations, three acceptances and two removals. The three bills of
    // session 31 add three more.
    QCOMPARE(ops.size(), 5 + 3);
    QCOMPARE(ops[0][1].toInt(), 1);
    QCOMPARE(ops[1][1].toInt(), 2);
    QCOMPARE(ops[1][4].toInt(), coin5);
    // Each accepted bill becomes an operation of its own with count 1, even where the note is the
    // same.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(ops[i][3].toInt(), 1);
        QCOMPARE(ops[i][5].toInt(), 1);
    }
    // The collector's removals go out of the box, have session 0 and carry the end date of the
    // encashment.
    QCOMPARE(ops[3][3].toInt(), 0);
    QCOMPARE(ops[3][2].toInt(), 0);
    QCOMPARE(ops[3][6].toString(), QStringLiteral("2024-03-01 10:00:00"));
    // One removal is written for each box and note: two bills of 100 and one coin of 5. The sum
    // leaves open which of them comes first.
    QCOMPARE(ops[3][5].toInt() + ops[4][5].toInt(), 3);
    const auto range = f->rows("base.dat", "SELECT startEncNoteOpId, endServiceNoteOpId, commission FROM encashment "
                                           "WHERE ecId=7");
    // The encashment's range runs from its first acceptance to its last removal, so both kinds of
    // movement are inside it.
    QCOMPARE(range[0][0].toLongLong(), ops[0][0].toLongLong());
    QCOMPARE(range[0][1].toLongLong(), ops[4][0].toLongLong());
    QCOMPARE(range[0][2].toDouble(), 3.75);   // check-only and "____" payments left out
    // SQLite keeps a type with each value. The comparison above would also accept the text '3.75',
    // so the type is checked on its own.
    QCOMPARE(f->scalar("base.dat", "SELECT typeof(commission) FROM encashment WHERE ecId=7").toString(),
             QStringLiteral("real"));

    // Encashment 7's box counts (transferToService later keeps only the current contents).
    QVERIFY(f->logged(QStringLiteral("Statistics: box=1 note=%1 count=2").arg(note100)));
    QVERIFY(f->logged(QStringLiteral("Statistics: box=2 note=%1 count=1").arg(coin5)));
    QVERIFY(f->logged(QStringLiteral("Statistics: box=1 note=%1 count=3").arg(note50)));
    // The operations of the current contents follow those of the encashment and keep the session
    // of their bills.
    QCOMPARE(ops[5][2].toInt(), 31);

    // Only migrated bills leave acceptedBill; one of no migrated session stays.
    QCOMPARE(f->scalar("base.dat", "SELECT group_concat(sesid) FROM acceptedBill").toString(), QStringLiteral("99"));
}

void TestOneTimeFixes::failedEncashmentRollsBackWholeFix()
{
    QVERIFY(writeMigrationData(f));
    // The trigger refuses the bills of session 31 only. They come after encashment 7, so at that
    // moment there are finished changes that the rollback has to undo.
    QVERIFY(sql("base.dat", "CREATE TRIGGER refuse BEFORE INSERT ON noteOperations WHEN NEW.sesid=31 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // A fix that fails does not make the connect itself fail.
    QCOMPARE(f->connectDb(), 1);
    // The missing entry is what lets the fix run again at the next connect. An entry with isOk 0
    // would prevent it.
    QCOMPARE(record("transferAcceptedBill"), QStringLiteral("<none>"));
    QVERIFY(f->loggedStartingWith(QStringLiteral("oneTimeFunction transferAcceptedBill rolled back")));
    // All 7 bills are back, the one earlier note operation is alone again, and neither new notes
    // nor a range on the encashment remain.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM acceptedBill").toInt(), 7);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM noteOperations").toInt(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM notes").toInt(), 0);
    QCOMPARE(f->scalar("base.dat", "SELECT startEncNoteOpId FROM encashment WHERE ecId=7").toInt(), 0);

    // Tried again at the next connect.
    QVERIFY(sql("base.dat", "DROP TRIGGER refuse"));
    f->logs.clear();
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(record("transferAcceptedBill"), QStringLiteral("1 Transfer data for encashment: 7, 0"));
    // fixBug2200 was carried out and recorded during the first connect, although the fix before it
    // had been rolled back. It is therefore not repeated now.
    QVERIFY(!f->logged(QStringLiteral("Starting oneTimeFunction fixBug2200...")));
}

// Without a payment after the last encashment the current contents have no
// session: the encashment's bills stay the encashment's.
void TestOneTimeFixes::noPaymentAfterLastEncashment()
{
    // The last payment is also the one that ends encashment 7, so no session follows it.
    QVERIFY(sql("base.dat", "INSERT INTO payTransaction (state_id, data, amount, ptId, sesid, onlyCheck, providerId) "
                            "VALUES ('PsOk', '', 1, 100, 10, 'false', '11'), ('PsOk', '', 1, 200, 20, 'false', '11')"));
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, startPtId, endPtId, endDate, commission) VALUES "
                            "(7, 100, 200, '2024-03-01 10:00:00', 0)"));
    QVERIFY(sql("base.dat", "INSERT INTO acceptedBill (nominal, acceptedDate, sesid, isCoin) VALUES "
                            "(100, '2024-02-01 10:00:00', 10, 0), (5, '2024-02-01 10:01:00', 12, 1), "
                            "(100, '2024-02-02 10:00:00', 20, 0)"));
    QCOMPARE(f->connectDb(), 1);
    QVERIFY(record("transferAcceptedBill").startsWith(QLatin1String("1 Transfer data for encashment: ")));
    // The current contents would begin one session after the encashment, at 21, but the last known
    // session is 20. A start above the end is an empty range and must not take in any bill.
    QVERIFY(f->logged(QStringLiteral("Update encashment with id=0 startSesId=21 endSesId=20")));

    // Three acceptances and the collector's two removals, all in encashment 7's range.
    const auto range = f->rows("base.dat", "SELECT startEncNoteOpId, endServiceNoteOpId FROM encashment WHERE ecId=7");
    // Both ends of the range count, hence the + 1.
    QCOMPARE(range[0][1].toLongLong() - range[0][0].toLongLong() + 1, 5);
    // Two removals cover the three pieces: one with count 2 for the bills of 100 and one with
    // count 1 for the coin.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM noteOperations WHERE toBox=0 AND sesid=0").toInt(), 2);
    QCOMPARE(f->scalar("base.dat", "SELECT sum([count]) FROM noteOperations WHERE toBox=0").toInt(), 3);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM acceptedBill").toInt(), 0);
}

void TestOneTimeFixes::strayBoxStatesGo()
{
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, commission) VALUES (3, 1)"));
    // There is no encashment 12, so its row is a stray. The row with count 0 says nothing about
    // the contents and is the second one deleted; the row with count 6 is valid.
    QVERIFY(sql("base.dat", "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES "
                            "(1, 1, 4, 12), (1, 1, 0, 3), (1, 2, 6, 3)"));
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(record("fixBugTransferAcceptedBills"), QStringLiteral("1 Success fixBugTransferAcceptedBills: delete 2 rows"));
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM noteBoxState WHERE encashmentId=12").toInt(), 0);
}

void TestOneTimeFixes::boxStatesAreSumsOfMovements()
{
    // transferToService keeps only the current contents, so look before it runs.
    QVERIFY(sql("base.dat", "INSERT INTO oneTimeRunFunctions (functionName, isOk) VALUES ('transferToService', 1)"));
    // Encashment 2 starts on the payment that ended encashment 1.
    QVERIFY(sql("base.dat", "INSERT INTO payTransaction (state_id, data, amount, ptId, sesid, onlyCheck, providerId) VALUES "
                            "('PsOk', '', 1, 10, 1, 'false', '1'), ('PsOk', '', 1, 20, 2, 'false', '1'), ('PsOk', '', 1, 21, 3, 'false', '1'), ('PsOk', '', 1, 30, 4, 'false', '1')"));
    // Both encashments contain payment 20, so session 2 would be counted twice. The fix moves the
    // start of encashment 2 to the next payment, 21, which gives it sessions 3 and 4.
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, startPtId, endPtId, commission) VALUES "
                            "(1, 10, 20, 1), (2, 20, 30, 1)"));
    QVERIFY(sql("base.dat", "INSERT INTO notes (noteid, name, nominal, currency) VALUES (1, 'money_note', 100, 643)"));
    // Sessions 3 and 4 leave 5 + 2 - 1 = 6 notes of 100, which makes the amount 600. Session 5
    // comes after the last encashment, so its 3 notes are the current contents.
    QVERIFY(sql("base.dat", "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, [count]) VALUES "
                            "(1, 1, 3, 1, 1, 5), (2, 1, 4, 1, 1, 2), (3, 1, 4, 0, 1, 1), (4, 1, 5, 1, 1, 3)"));
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(record("fixBug2200"), QStringLiteral("1 Update current state and encashments by number 2"));
    QCOMPARE(f->scalar("base.dat", "SELECT [count] FROM noteBoxState WHERE encashmentId=2").toInt(), 6);
    QCOMPARE(f->scalar("base.dat", "SELECT amount FROM encashment WHERE ecId=2").toDouble(), 600.0);
    QCOMPARE(f->scalar("base.dat", "SELECT startPtId FROM encashment WHERE ecId=2").toInt(), 21);
    QCOMPARE(f->scalar("base.dat", "SELECT [count] FROM noteBoxState WHERE encashmentId=0").toInt(), 3);
}

void TestOneTimeFixes::noEncashmentCountsEverySession()
{
    // The 99 is an outdated count that has to be replaced, not added to. The movements of box 1
    // give 2 + 1 = 3.
    QVERIFY(sql("base.dat", "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (1, 1, 99, 0)"));
    QVERIFY(sql("base.dat", "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, [count]) VALUES "
                            "(1, 1, 1, 1, 1, 2), (2, 1, 2, 1, 1, 1), (3, 2, 2, 1, 4, 1)"));
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT [count] FROM noteBoxState WHERE encashmentId=0 AND boxid=1").toInt(), 3);
    QCOMPARE(f->scalar("base.dat", "SELECT [count] FROM noteBoxState WHERE encashmentId=0 AND boxid=2").toInt(), 1);
}

// An encashment that ended on no payment leaves every session after it.
void TestOneTimeFixes::encashmentsWithoutPaymentsCountEverySession()
{
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, startPtId, endPtId, commission) VALUES (1, 0, 0, 1)"));
    QVERIFY(sql("base.dat", "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, [count]) VALUES "
                            "(1, 1, 1, 1, 1, 2), (2, 1, 2, 1, 1, 1)"));
    // There is no payment that could give the encashment a last session, so sessions 1 and 2 both
    // count: 2 + 1 = 3.
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT [count] FROM noteBoxState WHERE encashmentId=0 AND boxid=1").toInt(), 3);
}

void TestOneTimeFixes::encashmentNotesOfNewest()
{
    // The summary is written into encashmentNotes and carried into serviceNotes.
    QVERIFY(sql("base.dat", "INSERT INTO payTransaction (state_id, data, amount, ptId, sesid, onlyCheck, providerId) VALUES ('PsOk', '', 1, 5, 1, 'false', '1')"));
    // The range 10 to 20 selects the operations of this encashment and leaves out number 30.
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, collectorId, startPtId, endPtId, commission, "
                            "startEncNoteOpId, endServiceNoteOpId) VALUES (4, 8, 0, 5, 1, 10, 20)"));
    // Session 0 marks the collector, other sessions a client. For box 1 and note 3, operations 10
    // and 14 give 4 + 8 = 12 inserted by clients, and operation 11 gives 2 taken out by the
    // collector. Operation 15 is a note the collector put into box 3.
    QVERIFY(sql("base.dat", "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, [count]) VALUES "
                            "(10, 1, 3, 1, 3, 4), (11, 1, 0, 0, 3, 2), (12, 1, 3, 1, 3, 10), (13, 2, 3, 1, 3, 10), "
                            "(14, 1, 3, 1, 3, 8), (15, 3, 0, 1, 5, 1), (30, 1, 7, 1, 3, 1)"));
    // Operations 12 and 13 are the two halves of one move from box 1 to box 2. Counted, they would
    // show as 10 more notes from clients in each box.
    QVERIFY(sql("base.dat", "INSERT INTO noteTransfer (fromBox, toBox, rejectOpId, insertOpId) VALUES "
                            "(1, 2, 12, 13)"));
    // This count is where the 10 in afterService comes from.
    QVERIFY(sql("base.dat", "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (1, 3, 10, 0)"));
    // fixBug2200 would work out the contents again from the movements and replace the 10 written
    // above, so it is marked as done.
    QVERIFY(sql("base.dat", "INSERT INTO oneTimeRunFunctions (functionName, isOk) VALUES ('fixBug2200', 1)"));
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(record("transferEncashmentNotes"), QStringLiteral("1 EncashmentNotes updated for encashment 4"));
    const auto rows = f->rows("base.dat", "SELECT boxId, noteId, clientInserted, clientDispensed, collectorInserted, "
                                          "collectorDispensed, afterService FROM serviceNotes ORDER BY boxId");
    // Box 2 has no row, because its only operation is the receiving half of the move.
    QCOMPARE(rows.size(), 2);
    // The move 12 -> 13 is left out; box 3 has operations but no contents.
    QCOMPARE(rows[0], QVariantList({ 1, 3, 12, 0, 0, 2, 10 }));
    QCOMPARE(rows[1], QVariantList({ 3, 5, 0, 0, 1, 0, 0 }));
}

void TestOneTimeFixes::servicesFromSpans_data()
{
    // Spans are ranges of operation numbers. Those that overlap or share a number are merged into
    // one service, which keeps an encashment id and a report id, with 0 where there is none.
    QTest::addColumn<QString>("encashments");   // ecId:first-last,...
    QTest::addColumn<QString>("reports");       // crId:first-last,...
    QTest::addColumn<QString>("services");      // first-last/enc/report,...
    QTest::addColumn<QString>("result");
    QTest::newRow("report inside") << "5:100-200" << "3:150-160" << "100-200/5/3"
                                   << "Add 1 rows. Encashment from 5 to 5, tarvikOperations from 3 to 3.";
    // The report starts inside the encashment and ends later, so the service grows to 260.
    QTest::newRow("report extends") << "5:100-200" << "3:180-260" << "100-260/5/3"
                                    << "Add 1 rows. Encashment from 5 to 5, tarvikOperations from 3 to 3.";
    // 201 follows 200 directly, but the two spans share no operation and stay apart.
    QTest::newRow("apart") << "5:100-200,6:201-300" << "" << "100-200/5/0,201-300/6/0"
                           << "Add 2 rows. Encashment from 5 to 6, tarvikOperations from 0 to 0.";
    // Operation 200 is in both spans, so they become one service. It carries the higher encashment
    // id, 6, and the message names 6 alone.
    QTest::newRow("touching") << "5:100-200,6:200-300" << "" << "100-300/6/0"
                              << "Add 1 rows. Encashment from 6 to 6, tarvikOperations from 0 to 0.";
    // The bound is the encashments' own first operation, not a fixed 8.
    QTest::newRow("report before encashments") << "5:100-200" << "1:20-30,2:150-160" << "100-200/5/2"
                                               << "Add 1 rows. Encashment from 5 to 5, tarvikOperations from 2 to 2.";
    // Without encashments there is no lower bound, so the early reports are kept too, with
    // encashment id 0.
    QTest::newRow("reports only") << "" << "1:20-30,2:40-50" << "20-30/0/1,40-50/0/2"
                                  << "Add 2 rows. Encashment from 0 to 0, tarvikOperations from 1 to 2.";
}

void TestOneTimeFixes::servicesFromSpans()
{
    QFETCH(QString, encashments);
    QFETCH(QString, reports);
    QFETCH(QString, services);
    QFETCH(QString, result);
    // An empty column means no rows. Without SkipEmptyParts, split() would give one empty entry
    // and an insert with an empty id.
    for (const QString& e : encashments.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // For "5:100-200" the part before the colon is the id 5, the part between colon and dash
        // is 100, and the part after the dash is 200.
        const QString id = e.section(QLatin1Char(':'), 0, 0);
        const QString first = e.section(QLatin1Char(':'), 1).section(QLatin1Char('-'), 0, 0);
        const QString last = e.section(QLatin1Char('-'), 1);
        // The id also serves as the last digit of the day, so the table can use ids from 1 to 9
        // only.
        QVERIFY(sql("base.dat", QStringLiteral("INSERT INTO encashment (ecId, commission, startDate, endDate, "
                                               "startEncNoteOpId, endServiceNoteOpId) VALUES (%1, 1, "
                                               "'2024-01-0%1 00:00:00', '2024-01-0%1 12:00:00', %2, %3)")
                                    .arg(id, first, last)));
        // One old note row for each encashment, so that the number carried over can be checked at
        // the end.
        QVERIFY(sql("base.dat", QStringLiteral("INSERT INTO encashmentNotes (encId, boxId, noteId) VALUES (%1, 1, 1)")
                                    .arg(id)));
    }
    for (const QString& r : reports.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString id = r.section(QLatin1Char(':'), 0, 0);
        const QString first = r.section(QLatin1Char(':'), 1).section(QLatin1Char('-'), 0, 0);
        const QString last = r.section(QLatin1Char('-'), 1);
        // Reports are dated in February and encashments in January. Whatever is merged is thus
        // merged by operation numbers, not by dates.
        QVERIFY(sql("base.dat", QStringLiteral("INSERT INTO tarvikReport (crId, postDate, startOpId, endOpId) VALUES "
                                               "(%1, '2024-02-0%1 00:00:00', %2, %3)")
                                    .arg(id, first, last)));
    }
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(record("transferToService"), QStringLiteral("1 Table [service] updated. ") + result);
    QStringList got;
    // Sorting by serviceId also checks that the services are numbered in the order of their spans.
    for (const auto& row : f->rows("base.dat", "SELECT startOpId, endOpId, encId, tarvikId FROM service ORDER BY serviceId"))
        got << QStringLiteral("%1-%2/%3/%4").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                                row[3].toString());
    QCOMPARE(got.join(QLatin1Char(',')), services);
    QVERIFY(!tableExists("encashmentNotes"));
    // A service with an encashment has one note row. In the touching case encashments 5 and 6 had
    // one each, but only one is left for the merged service.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM serviceNotes").toInt(),
             f->scalar("base.dat", "SELECT count(*) FROM service WHERE encId>0").toInt());
}

void TestOneTimeFixes::failedServiceInsertKeepsOldTables()
{
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, commission, startEncNoteOpId, endServiceNoteOpId) VALUES "
                            "(5, 1, 100, 200)"));
    QVERIFY(sql("base.dat", "INSERT INTO encashmentNotes (encId, boxId, noteId) VALUES (5, 1, 1)"));
    // Takes serviceId 1 in advance, so that the insert made by the fix fails.
    QVERIFY(sql("base.dat", "INSERT INTO service (serviceId) VALUES (1)"));
    QCOMPARE(f->connectDb(), 1);
    // This failure is recorded with isOk 0, unlike the rolled back transferAcceptedBill, so the
    // fix will not start again by itself.
    QVERIFY(record("transferToService").startsWith(QLatin1String("0 Error insert data to [services] table. Error ")));
    // The old table and column may go only after the new rows are stored. Here they hold the only
    // copy of the data.
    QVERIFY(tableExists("encashmentNotes"));
    QCOMPARE(f->util()->columnExists(QStringLiteral("encashment"), QStringLiteral("endEncNoteOpId")), 1);
}

void TestOneTimeFixes::negativeCountsBecomeZero()
{
    // A negative count is set to 0, not to its absolute value.
    QVERIFY(sql("base.dat", "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (1, 1, -3, 5)"));
    // The encashment has to exist, or fixBugTransferAcceptedBills would delete the box state as a
    // stray before the count is repaired.
    QVERIFY(sql("base.dat", "INSERT INTO encashment (ecId, commission) VALUES (5, 1)"));
    // transferToService keeps only the current contents, so look before it runs.
    QVERIFY(sql("base.dat", "INSERT INTO oneTimeRunFunctions (functionName, isOk) VALUES ('transferToService', 1)"));
    QCOMPARE(f->connectDb(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT [count] FROM noteBoxState WHERE encashmentId=5").toInt(), 0);
    QCOMPARE(record("fixNegativeCountInBoxState"), QStringLiteral("1 noteBoxState updated"));
}

// As the store needs no window, the tests run under QCoreApplication.
QTEST_GUILESS_MAIN(TestOneTimeFixes)
#include "tst_onetimefixes.moc"

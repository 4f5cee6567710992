/*
 * Checks the payment database interface against real SQLite data: calls go in through
 * AbstractDbPay, and results are read back through the same interface or by direct SQL on
 * base.dat. Before each test, init builds a fresh fixture, connects, empties the box and note
 * tables and registers two boxes, 1 (validator stacker) and 3 (dispenser cassette). Tests rely on
 * that starting state, because they compare literal operation and note ids that count up from 1.
 * Within a test the order of calls therefore matters: an extra movement shifts the ids and ranges
 * expected after it.
 */
#include "tst_dbpayfixture.h"

#include <support/sqlitecli.h>

#include <dbinterfaces/abstractdbpay.h>

#include <common/paymentstate.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Boxes and note movements, voucher requests, the dealer balance and the
// payment lists over ranges of note operations.
class TestDbPayCash : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and for a test with a _data
    // function once per data row, so no movement or payment carries over.
    void init();
    void cleanup();

    void registerCassetteKeepsFirstRegistration();
    void unknownKeyNamesReadAsLastValue();
    void findBoxAndNote();
    void movementsKeepBoxContent();
    void movementWithoutBoxWritesNothing();
    void listsOfMovements();
    void transferIsAllOrNothing();
    void transferByTypes();
    void movementInsideCallersTransaction();
    void correctionsInPlace();
    void correctionsIntoAnotherBox();
    void voucherRequests();
    void voucherText_data();
    void voucherText();
    void voucherNamesRead_data();
    void voucherNamesRead();
    void dealerBalance();
    void rangePayments();
    void unsentPaymentsAndPaymentlessSessions();
    void emptyRange();

private:
    // Current count of one kind of note in a box, read from the table and not through the
    // interface under test.
    int boxCount(int boxId, const Banknote& note);
    int countRows(const QString& table);
    // Registers a payment and returns its id. The defaults suit tests that care only about the
    // session and amount.
    qulonglong addPayment(qulonglong session, double amount, const QString& providerId = QStringLiteral("1234"),
                          const QStringList& values = {"9001234567"}, bool onlyCheck = false);

    // Created by init and deleted by cleanup, one instance per test run.
    SqlStoreFixture* f = nullptr;
    // Interface of the fixture's root object; it belongs to the fixture and is not deleted
    // separately.
    AbstractDbPay* pay = nullptr;
    const Banknote n100{Banknote::Note, 100, 643};
    const Banknote n500{Banknote::Note, 500, 643};
    const Banknote c05{Banknote::Coin, 0.5, 643};
};

void TestDbPayCash::init()
{
    f = new SqlStoreFixture;
    QVERIFY(preparePayDatabases(*f));
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    pay = qobject_cast<AbstractDbPay*>(f->root());
    QVERIFY(pay);
    // The connect registers the stacker boxes of the old data: start from none.
    QVERIFY(f->exec("base.dat", "DELETE FROM noteBox"));
    // With the kinds gone as well, the first kind a test registers is expected to get id 1, which
    // findBoxAndNote and the log text in movementWithoutBoxWritesNothing compare literally.
    QVERIFY(f->exec("base.dat", "DELETE FROM notes"));
    // The four flags at the end are load, unload, stack and dispense in that order, as
    // registerCassetteKeepsFirstRegistration reads them back for box 3. The return value is the
    // box id itself.
    QCOMPARE(pay->registerCassette(1, 0, MoneyTransfer::ValidatorStacker, CassetteDescription::ValidatorStacker,
                                   CassetteDescription::Stacker, false, true, true, false),
             1);
    QCOMPARE(pay->registerCassette(3, 1, MoneyTransfer::Cassette1, CassetteDescription::DispenserCassette,
                                   CassetteDescription::Dispenser, true, true, false, true),
             3);
    // Drops the messages of connecting and registering, so that later log checks concern the
    // test's own calls.
    f->logs.clear();
}

void TestDbPayCash::cleanup()
{
    delete f;
    f = nullptr;
}

int TestDbPayCash::boxCount(int boxId, const Banknote& note)
{
    // Only rows with encashmentId 0 are read. The kind is looked up and not registered, so asking
    // for a count adds no row to notes; an unregistered kind is looked up as -1.
    return f->scalar("base.dat", QStringLiteral("SELECT count FROM noteBoxState WHERE boxid=%1 AND encashmentId=0 "
                                                "AND noteid=%2")
                                     .arg(boxId)
                                     .arg(pay->findBanknoteId(note)))
        .toInt();
}

int TestDbPayCash::countRows(const QString& table)
{
    // A table name cannot be a bound SQL parameter, so it is put into the text, in brackets.
    return f->scalar("base.dat", QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toInt();
}

// The first value becomes the field "account" and any later one "plan": {"9001234567", "2"} gives
// account=9001234567 and plan=2. The fixed 1 passed after the amount is what rangePayments expects
// back as the commission.
qulonglong TestDbPayCash::addPayment(qulonglong session, double amount, const QString& providerId,
                                     const QStringList& values, bool onlyCheck)
{
    Provider p;
    p.id = providerId;
    for (int i = 0; i < values.size(); ++i) {
        Field fl;
        fl.name = i == 0 ? QStringLiteral("account") : QStringLiteral("plan");
        fl.userValue = values.at(i);
        p.fields << fl;
    }
    return pay->addPayment(p, amount, 1, session, onlyCheck);
}

void TestDbPayCash::registerCassetteKeepsFirstRegistration()
{
    // Every attribute differs from the registration in init. The call still returns 3, but the
    // stored description has to stay as it was first written.
    QCOMPARE(pay->registerCassette(3, 4, MoneyTransfer::Cassette4, CassetteDescription::RecyclerCassette,
                                   CassetteDescription::Rejector, false, false, false, false),
             3);
    const CassetteDescription d = pay->getCassetteDescription(3);
    QCOMPARE(d.id, 3);
    QCOMPARE(d.number, 1);
    QCOMPARE(d.name, MoneyTransfer::Cassette1);
    QCOMPARE(d.boxType, CassetteDescription::DispenserCassette);
    QCOMPARE(d.group, CassetteDescription::Dispenser);
    QVERIFY(d.isLoad && d.isUnload && !d.isStack && d.isDispense);
    // lower() keeps the check independent of the letter case in which the group is stored.
    QCOMPARE(f->scalar("base.dat", "SELECT lower([group]) FROM noteBox WHERE boxId=1").toString(),
             QStringLiteral("stacker"));
    // Still the two boxes from init: the repeated call added no row.
    QCOMPARE(pay->getCassetteDescriptions().size(), 2);
    // Start values that no box has, so an output left unwritten would show up.
    QString type = "x";
    int number = 9;
    pay->getBanknoteBox(3, type, number);
    QCOMPARE(type, QStringLiteral("DispenserCassette"));
    QCOMPARE(number, 1);
    // An unknown box must overwrite both outputs, which still hold the values of box 3, with an
    // empty type and number 0.
    pay->getBanknoteBox(42, type, number);
    QCOMPARE(type, QString());
    QCOMPARE(number, 0);
    // The overload that takes a whole description has to store the same data as the one with
    // separate arguments.
    CassetteDescription box;
    box.id = 7;
    box.number = 2;
    box.name = MoneyTransfer::DispenserReject;
    box.boxType = CassetteDescription::DispenserRejector;
    box.group = CassetteDescription::Rejector;
    QCOMPARE(pay->registerCassette(box), 7);
    QCOMPARE(pay->getCassetteDescription(7).group, CassetteDescription::Rejector);
}

void TestDbPayCash::unknownKeyNamesReadAsLastValue()
{
    // Written by SQL because the interface takes enum values and could not store such texts.
    QVERIFY(f->exec("base.dat", "INSERT INTO noteBox (boxId, boxType, number, name, [group]) "
                                "VALUES (9, 'drawer', 1, 'nobody', 'pile')"));
    const CassetteDescription d = pay->getCassetteDescription(9);
    // Texts that match no key read as 6, 3 and 9 instead of failing. Adding a value to one of
    // these enums may change the number expected here.
    QCOMPARE(int(d.boxType), 6);
    QCOMPARE(int(d.group), 3);
    QCOMPARE(int(d.name), 9);
    // A box that does not exist gives a description with id 0 and the same fallback name 9, so id
    // is the field that tells it from a stored box with an unreadable name.
    const CassetteDescription missing = pay->getCassetteDescription(99);
    QCOMPARE(missing.id, 0);
    QCOMPARE(int(missing.name), 9);
}

void TestDbPayCash::findBoxAndNote()
{
    // The type is matched without regard to letter case, but the number has to match too;
    // otherwise the result is -1.
    QCOMPARE(pay->findBanknoteBoxId("dispensercassette", 1), 3);
    QCOMPARE(pay->findBanknoteBoxId("DispenserCassette", 2), -1);
    const int id = pay->registerBanknote(n100);
    QCOMPARE(id, 1);
    // Registering a known kind returns its existing id, so the next new kind gets 2 and not 3.
    QCOMPARE(pay->registerBanknote(n100), 1);
    QCOMPARE(pay->registerBanknote(c05), 2);
    // The name ignores letter case, while nominal and currency must be equal: 100.5 or currency
    // 840 finds nothing.
    QCOMPARE(pay->findBanknoteId(n100.name().toUpper(), 100, 643), 1);
    QCOMPARE(pay->findBanknoteId(n100.name(), 100.5, 643), -1);
    QCOMPARE(pay->findBanknoteId(n100.name(), 100, 840), -1);
    // Looking up a kind does not register it.
    QCOMPARE(pay->findBanknoteId(n500), -1);
}

void TestDbPayCash::movementsKeepBoxContent()
{
    const qlonglong in = pay->registerNoteOperation(1, BanknoteCount(n100, 3), 5, true);
    QCOMPARE(in, 1ll);
    QCOMPARE(boxCount(1, n100), 3);
    // Taking 5 out of a box that holds 3 leaves 0, not -2, while the operation row keeps the full
    // 5. The box content therefore need not equal the sum of its operations.
    QCOMPARE(pay->registerNoteOperation(1, BanknoteCount(n100, 5), 5, false), 2ll);
    QCOMPARE(boxCount(1, n100), 0);
    QCOMPARE(f->scalar("base.dat", "SELECT count FROM noteOperations WHERE noid=2").toInt(), 5);
    // Out of a box that never held the kind: the content row starts at 0.
    QCOMPARE(pay->registerNoteOperation("validatorstacker", 0, BanknoteCount(n500, 2), 0, false), 3ll);
    QCOMPARE(boxCount(1, n500), 0);
    // The columns read box 1, session 5, toBox 1 for a movement into the box, and count 3; the
    // time is only checked for being set.
    const auto op = f->rows("base.dat", "SELECT boxid, sesid, toBox, count, postdate FROM noteOperations "
                                        "WHERE noid=1");
    QCOMPARE(op[0].mid(0, 4), QVariantList({1, 5, 1, 3}));
    QVERIFY(!op[0][4].isNull());
}

void TestDbPayCash::movementWithoutBoxWritesNothing()
{
    QCOMPARE(pay->registerNoteOperation(0, BanknoteCount(n100, 1), 1, true), -1ll);
    QCOMPARE(pay->registerNoteOperation("nobox", 1, BanknoteCount(n100, 1), 1, true), -1ll);
    // The kind already has id 1 here although the movement is refused: the note is registered even
    // when the box is not found. That is why notes holds one row below while noteOperations holds
    // none.
    QVERIFY(f->logged("registerNoteOperation no register box or note: boxId=0 noteId=1"));
    QCOMPARE(countRows("noteOperations"), 0);
    QCOMPARE(countRows("notes"), 1);
}

void TestDbPayCash::listsOfMovements()
{
    BanknoteCountList notes;
    notes << BanknoteCount(n100, 2) << BanknoteCount(c05, 4);
    QCOMPARE(pay->registerInsertedNotes(1, notes, 8), 0);
    QCOMPARE(boxCount(1, n100), 2);
    QCOMPARE(boxCount(1, c05), 4);
    QCOMPARE(pay->registerDispensedNotes(1, BanknoteCountList(n100, 1), 8), 0);
    QCOMPARE(boxCount(1, n100), 1);
    // Box 0 does not exist and gives -1. An empty list is a success that writes nothing, for
    // insertion, and likewise for a transfer, which returns true.
    QCOMPARE(pay->registerInsertedNotes(0, notes, 8), -1);
    QCOMPARE(pay->registerInsertedNotes(1, BanknoteCountList(), 8), 0);
    QVERIFY(pay->registerNoteTransfer(1, 3, BanknoteCountList(), 8));
    // Two operations for the two inserted kinds and one for the dispensed note; the refused and
    // empty calls add none.
    QCOMPARE(countRows("noteOperations"), 3);
}

void TestDbPayCash::transferIsAllOrNothing()
{
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 5), 0);
    QVERIFY(pay->registerNoteTransfer(1, 3, BanknoteCountList(n100, 2), 0));
    QCOMPARE(boxCount(1, n100), 3);
    QCOMPARE(boxCount(3, n100), 2);
    const auto t = f->rows("base.dat", "SELECT fromBox, toBox, rejectOpId, insertOpId FROM noteTransfer");
    QCOMPARE(t.size(), 1);
    // Operation 1 is the insertion above; the transfer then writes operation 2 out of box 1 and
    // operation 3 into box 3, and its row links the two.
    QCOMPARE(t[0], QVariantList({1, 3, 2, 3}));

    // The "into" write fails: the "out of" operation goes too.
    QVERIFY(f->exec("base.dat", "CREATE TRIGGER refuse BEFORE UPDATE ON noteBoxState WHEN NEW.boxid = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    BanknoteCountList two;
    two << BanknoteCount(n100, 1) << BanknoteCount(n500, 1);
    pay->registerInsertedNotes(1, BanknoteCountList(n500, 1), 0);
    // All or nothing holds for each kind, not for the list. The n100 part is undone, the n500 part
    // after it is still carried out, and the call returns false because one part failed.
    QVERIFY(!pay->registerNoteTransfer(1, 3, two, 0));
    QCOMPARE(boxCount(1, n100), 3);
    QCOMPARE(countRows("noteTransfer"), 2);
    // One insertion, two operations of the first transfer, one insertion of n500 and two for its
    // transfer: 1 + 2 + 1 + 2 = 6. The failed n100 part leaves none.
    QCOMPARE(countRows("noteOperations"), 6);
    QCOMPARE(boxCount(3, n500), 1);
    QVERIFY(!pay->registerNoteTransfer(0, 3, BanknoteCountList(n100, 1), 0));
    QVERIFY(f->logged("registerNoteTransfer no register box: fromBoxId=0 toBoxId=3"));
}

void TestDbPayCash::transferByTypes()
{
    pay->registerInsertedNotes(3, BanknoteCountList(n100, 4), 0);
    QVERIFY(pay->registerNoteTransfer("DispenserCassette", 1, "ValidatorStacker", 0, BanknoteCount(n100, 4), 0));
    QCOMPARE(boxCount(3, n100), 0);
    QCOMPARE(boxCount(1, n100), 4);
    // No dispenser cassette has number 9, so the source box cannot be found.
    QVERIFY(!pay->registerNoteTransfer("DispenserCassette", 9, "ValidatorStacker", 0, BanknoteCount(n100, 1), 0));
}

// A caller that holds a transaction on its own connection keeps it: the
// movement joins it and goes when the caller rolls back.
void TestDbPayCash::movementInsideCallersTransaction()
{
    // Handles obtained under one connection name share that connection, so the BEGIN and ROLLBACK
    // below act on the connection named base.dat.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("base.dat"));
    QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    QCOMPARE(pay->registerNoteOperation(1, BanknoteCount(n100, 2), 3, true), 1ll);
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    QCOMPARE(countRows("noteOperations"), 0);
    // After the rollback id 1 is free again. This second call runs without an outer transaction
    // and has to store its movement by itself.
    QCOMPARE(pay->registerNoteOperation(1, BanknoteCount(n100, 2), 3, true), 1ll);
    QCOMPARE(boxCount(1, n100), 2);
}

// Without a target box a difference changes the box itself: a positive one is a movement in, a
// negative one a movement out with its sign dropped.
void TestDbPayCash::correctionsInPlace()
{
    pay->registerInsertedNotes(3, BanknoteCountList(n100, 5), 12);
    BanknoteCountList diff;
    diff << BanknoteCount(n100, 2) << BanknoteCount(n500, -3) << BanknoteCount(c05, 0);
    QVERIFY(pay->registerCorrectionOperations(3, diff));
    const auto ops = f->rows("base.dat", "SELECT noid, toBox, count, sesid FROM noteOperations WHERE noid > 1 "
                                         "ORDER BY noid");
    QCOMPARE(ops.size(), 3);
    // +2 becomes operation 2 with toBox 1 and count 2, -3 becomes operation 3 with toBox 0 and
    // count 3, and a difference of 0 is still recorded. All three take session 12 from the
    // insertion, since the call passes no session.
    QCOMPARE(ops[0], QVariantList({2, 1, 2, 12}));
    QCOMPARE(ops[1], QVariantList({3, 0, 3, 12}));
    QCOMPARE(ops[2], QVariantList({4, 0, 0, 12}));
    QCOMPARE(boxCount(3, n100), 7);
    // The second correction must still refer to operation 1, the last original one, and not to the
    // corrections 2 to 4 before it. Three rows from the first call and one from this make 4.
    QVERIFY(pay->registerCorrectionOperations(3, BanknoteCountList(n100, 1)));
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM noteOperationsCorrected WHERE lastOriginalOpId=1").toInt(),
             4);
}

void TestDbPayCash::correctionsIntoAnotherBox()
{
    pay->registerInsertedNotes(3, BanknoteCountList(n100, 5), 4);
    // With a target box the difference is moved there instead: 5 - 2 = 3 stay in box 3 and 2
    // arrive in box 1. This is one transfer, and both of its operations, 2 and 3, are listed as
    // corrections.
    QVERIFY(pay->registerCorrectionOperations(3, BanknoteCountList(n100, 2), 1));
    QCOMPARE(boxCount(3, n100), 3);
    QCOMPARE(boxCount(1, n100), 2);
    QCOMPARE(countRows("noteTransfer"), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT group_concat(noId) FROM noteOperationsCorrected").toString(),
             QStringLiteral("2,3"));
    QVERIFY(!pay->registerCorrectionOperations(3, BanknoteCountList(n100, 1), 0));
}

void TestDbPayCash::voucherRequests()
{
    ProviderPins pending;
    pending.providerId = "keep";
    // With no request waiting the result is -2 and the argument is left untouched.
    QCOMPARE(pay->getPinProviderNominal(pending), -2);
    QCOMPARE(pending.providerId, QStringLiteral("keep"));
    const qlonglong first = pay->insertQueryPinProviderNominal("0101");
    const qlonglong second = pay->insertQueryPinProviderNominal("0202");
    QCOMPARE(second, first + 1);
    QCOMPARE(f->scalar("base.dat", QStringLiteral("SELECT state FROM pinProviderNominal WHERE ppnId=%1").arg(first))
                 .toString(), QStringLiteral("undefine"));
    // Moves the first request one minute back, so the two times surely differ and the second is
    // the one returned: the most recently updated request comes first.
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE pinProviderNominal SET stateUpdate=datetime('now','-1 minute')"
                                               " WHERE ppnId=%1").arg(first)));
    QCOMPARE(pay->getPinProviderNominal(pending), 1);
    QCOMPARE(pending.requestId, QString::number(second));
    QCOMPARE(pending.providerId, QStringLiteral("0202"));

    // Copying the pending request carries over requestId, which selects the row to be answered.
    ProviderPins answer = pending;
    answer.state = "ok";
    answer.vouchers << qMakePair(QStringLiteral("100"), QStringLiteral("110")) << qMakePair(QStringLiteral("200"), QStringLiteral("215"));
    QCOMPARE(pay->updatePinProviderNominal(answer), 0);
    const ProviderPins back = pay->getPinProviderNominal(QString::number(second));
    QCOMPARE(back.state, QStringLiteral("ok"));
    QCOMPARE(back.providerId, QStringLiteral("0202"));
    QCOMPARE(back.vouchers, answer.vouchers);
    // The answered request no longer counts as waiting, so the older one comes up now.
    QCOMPARE(pay->getPinProviderNominal(pending), 1);
    QCOMPARE(pending.requestId, QString::number(first));

    const QString before = f->scalar("base.dat", QStringLiteral("SELECT stateUpdate FROM pinProviderNominal WHERE "
                                                                "ppnId=%1").arg(first)).toString();
    // Setting only the state ends the waiting as well, but must leave stateUpdate unchanged.
    QCOMPARE(pay->setPinProviderNominalState(first, "timeout"), 1);
    QCOMPARE(f->scalar("base.dat", QStringLiteral("SELECT stateUpdate FROM pinProviderNominal WHERE ppnId=%1")
                                       .arg(first)).toString(), before);
    QCOMPARE(pay->getPinProviderNominal(pending), -2);

    const ProviderPins none = pay->getPinProviderNominal("999");
    QVERIFY(none.isEmpty() && none.state.isEmpty() && none.vouchers.isEmpty());
    QVERIFY(f->logged("getPinProviderNominal query.next() no data"));
    ProviderPins nowhere;
    nowhere.requestId = "999";
    // An unknown request also gives 0, so this result does not show that a row was changed.
    QCOMPARE(pay->updatePinProviderNominal(nowhere), 0);
}

using Vouchers = QList<QPair<QString, QString>>;

// The element name "vouscher" is part of the stored format and must be kept exactly. Amounts are
// stored as text, so "105.50" keeps its last zero. Line ends and tabs are written as character
// references because an XML parser turns raw ones in an attribute into spaces, which would break
// reading them back.
void TestDbPayCash::voucherText_data()
{
    QTest::addColumn<Vouchers>("vouchers");
    QTest::addColumn<QString>("stored");
    QTest::newRow("none") << Vouchers() << "<xml><vouchers></vouchers></xml>";
    QTest::newRow("two, in order") << Vouchers({{"100", "105.50"}, {"50", "52"}})
                                   << "<xml><vouchers><vouscher airtime=\"100\" face=\"105.50\" />"
                                      "<vouscher airtime=\"50\" face=\"52\" /></vouchers></xml>";
    QTest::newRow("empty texts") << Vouchers({{"", ""}}) << "<xml><vouchers><vouscher airtime=\"\" face=\"\" /></vouchers></xml>";
    // A gateway value cannot add an element or break the line.
    QTest::newRow("markup and line ends")
        << Vouchers({{"1\" /><vouscher airtime=\"9", "<&>\r\n\t"}})
        << "<xml><vouchers><vouscher airtime=\"1&quot; />&lt;vouscher airtime=&quot;9\" face=\"&lt;&amp;>&#xd;&#xa;&#x9;\" />"
           "</vouchers></xml>";
}

// The bytes as another program reads them from the file, and the pairs as
// the voucher plug-in reads them back.
void TestDbPayCash::voucherText()
{
    QFETCH(Vouchers, vouchers);
    QFETCH(QString, stored);
    const qlonglong id = pay->insertQueryPinProviderNominal("0101");
    ProviderPins answer;
    answer.requestId = QString::number(id);
    answer.state = "ok";
    answer.vouchers = vouchers;
    QCOMPARE(pay->updatePinProviderNominal(answer), 0);
    // hex() turns the column into plain digits, so quotes and line ends cannot be altered on the
    // way and the comparison is exact to the byte.
    const QString hex = sqliteCli(f->dbPath() + QStringLiteral("base.dat"),
                                  QStringLiteral("SELECT hex(nominals) FROM pinProviderNominal WHERE ppnId=%1").arg(id));
    QCOMPARE(QByteArray::fromHex(hex.toLatin1()), stored.toUtf8());
    QCOMPARE(pay->getPinProviderNominal(answer.requestId).vouchers, vouchers);
}

// Reading accepts both spellings of the element. If both occur, only "voucher" counts, so the
// mixed row gives 3 and not 1. Broken XML, or entries outside a "vouchers" element, give an empty
// list.
void TestDbPayCash::voucherNamesRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("airtimes");
    QTest::newRow("vouscher") << "<xml><vouchers><vouscher airtime=\"1\" face=\"2\" /></vouchers></xml>"
                              << QStringList({"1"});
    QTest::newRow("voucher") << "<xml><vouchers><voucher airtime=\"3\" face=\"4\"/></vouchers></xml>"
                             << QStringList({"3"});
    QTest::newRow("both: voucher only")
        << "<xml><vouchers><vouscher airtime=\"1\"/><voucher airtime=\"3\"/></vouchers></xml>" << QStringList({"3"});
    QTest::newRow("not xml") << "<xml><vouchers>" << QStringList();
    QTest::newRow("no vouchers element") << "<xml><voucher airtime=\"1\"/></xml>" << QStringList();
}

void TestDbPayCash::voucherNamesRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, airtimes);
    const qlonglong id = pay->insertQueryPinProviderNominal("0101");
    // The text is placed between single quotes in the SQL, so data rows must not contain one.
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE pinProviderNominal SET nominals='%1', state='ok'").arg(text)));
    const ProviderPins pins = pay->getPinProviderNominal(QString::number(id));
    QStringList got;
    for (const auto& v : pins.vouchers)
        got << v.first;
    QCOMPARE(got, airtimes);
    // Text that cannot be read costs only the vouchers; the state is still returned.
    QCOMPARE(pins.state, QStringLiteral("ok"));
}

void TestDbPayCash::dealerBalance()
{
    DealerBalance b;
    b.balance = 1000;
    b.overdraft = 50;
    b.currencyId = 643;
    QCOMPARE(pay->updateDealerBalance(b), 0);
    b.balance = 750.5;
    // The second update has to replace the first: one row remains, with 750.5 and the unchanged
    // overdraft.
    QCOMPARE(pay->updateDealerBalance(b), 0);
    const auto rows = f->rows("base.dat", "SELECT balance, overdraft, currency_id, lastUpdate FROM dealerBalance");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].mid(0, 3), QVariantList({750.5, 50.0, 643}));
    QVERIFY(!rows[0][3].isNull());
}

void TestDbPayCash::rangePayments()
{
    // Session 1: cash in (ops 1, 2); session 2: a collector-less dispense (op 3); session 3 outside the range.
    const qulonglong s1 = pay->getNewSession();
    const qulonglong s2 = pay->getNewSession();
    const qulonglong s3 = pay->getNewSession();
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 2), qlonglong(s1));
    pay->registerInsertedNotes(1, BanknoteCountList(n500, 1), qlonglong(s1));
    pay->registerDispensedNotes(3, BanknoteCountList(n100, 1), qlonglong(s2));
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 1), qlonglong(s3));
    const qulonglong a = addPayment(s1, 600);
    const qulonglong b = addPayment(s1, 0, "1234", {"x"}, true);
    const qulonglong c = addPayment(s2, 100);
    addPayment(s3, 100);
    // Payment id 100 is then assigned to session 1, whose notes lie in the range, yet the list
    // must still hold only the three payments added for sessions 1 and 2.
    QCOMPARE(pay->setMaxPaymentId("100"), 0);
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET sesid=%1 WHERE ptId=100").arg(s1)));
    // The bounds are note operation ids, not payment or session ids. Session 1 has two operations
    // in the range, but its payments are listed once each. A payment's type follows its session's
    // notes: In for inserted, Out for dispensed.
    const PaymentTransactionList list = pay->getPaymentTransactonList(1, 3);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).id(), qint64(a));
    QCOMPARE(list.at(0).type(), int(PaymentTransaction::In));
    QCOMPARE(list.at(0).amount(), 600.0);
    QCOMPARE(list.at(0).commission(), 1.0);
    QVERIFY(!list.at(0).onlyCheck());
    QCOMPARE(list.at(1).id(), qint64(b));
    QVERIFY(list.at(1).onlyCheck());
    QCOMPARE(list.at(2).id(), qint64(c));
    QCOMPARE(list.at(2).type(), int(PaymentTransaction::Out));
    pay->closeSession(qlonglong(s1), 5);
    pay->closeSession(qlonglong(s2), 2.5);
    pay->closeSession(qlonglong(s3), 100);
    // 5 + 2.5 = 7.5. Session 1 counts once despite its two operations, and the 100 of session 3 is
    // left out because its only operation is number 4.
    QCOMPARE(pay->getSessionRemainsSum(1, 3), 7.5);
}

void TestDbPayCash::unsentPaymentsAndPaymentlessSessions()
{
    QVERIFY(f->exec("static.dat", "INSERT INTO provider (provider_id, name, active) VALUES ('1234', 'Phone', 1)"));
    QVERIFY(f->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, "
                                  "type, min_length, max_length) VALUES ('plan', '1234', 'Plan', 0, 0, 1, 'list', 0, 0)"));
    QVERIFY(f->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, "
                                  "type, min_length, max_length) VALUES ('account', '1234', 'Phone', 1, 1, 2, 'text', 0, 0)"));
    // Maps the stored key 2 of the list field "plan" to the text Family, which the payment below
    // is expected to show.
    QVERIFY(f->exec("static.dat", "INSERT INTO payFieldVariant (pf_id, provider_id, [key], [value]) "
                                  "VALUES ('plan', '1234', '2', 'Family')"));
    const qulonglong s1 = pay->getNewSession();
    const qulonglong s2 = pay->getNewSession();
    const qulonglong s3 = pay->getNewSession();
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 2), qlonglong(s1));   // op 1
    pay->registerInsertedNotes(1, BanknoteCountList(c05, 3), qlonglong(s2));    // op 2
    pay->registerInsertedNotes(1, BanknoteCountList(n500, 1), 0);              // op 3, a collector's
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 1), qlonglong(s1));   // op 4, outside the range
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 1), qlonglong(s3));   // op 5, outside
    const qulonglong first = addPayment(s1, 150, "1234", {"9001234567", "2"});
    const qulonglong second = addPayment(s1, 40, "5555", {"77"});
    const qulonglong ok = addPayment(s1, 10);
    const qulonglong sent = addPayment(s1, 10);
    addPayment(s1, 10, "1234", {"1"}, true);
    // Together with the check-only payment above, these two updates make the cases to be left out:
    // state psOK, and a serverId already set.
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET state_id='psOK' WHERE ptId=%1").arg(ok)));
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET serverId=5 WHERE ptId=%1").arg(sent)));

    const PaymentTransactionAdditionalList list = pay->getNotComplitePaymentTransactonList(1, 3);
    // Two unsent payments of session 1 plus one entry with id 0 for session 2, which took in cash
    // but has no payment. The notes of session 0 give no entry.
    QCOMPARE(list.size(), 3);
    // Looked up by id, so the order of the two payments does not matter; only the entry without a
    // payment has to come last.
    QHash<qint64, PaymentTransactionAdditional> byId;
    for (const auto& t : list)
        byId.insert(t.id(), t);
    QVERIFY(byId.contains(qint64(first)) && byId.contains(qint64(second)) && byId.contains(0));
    QCOMPARE(list.last().id(), qint64(0));

    const PaymentTransactionAdditional p = byId.value(qint64(first));
    QCOMPARE(p.providerName(), QStringLiteral("Phone"));
    QCOMPARE(p.amount(), 150.0);
    QCOMPARE(p.type(), int(PaymentTransaction::In));
    QCOMPARE(p.state(), int(PaymentState::ServerOk));
    // Session 1 took in three such notes, but the third came with operation 4, outside the range,
    // so 2 are counted.
    QCOMPARE(p.banknotes().countOf(n100), 2);
    QCOMPARE(p.fields().size(), 2);
    // The field gets caption and type from the catalogue, and its value 2 is replaced by the
    // variant's text. "account" has no variants and keeps the value as entered.
    const Field plan = p.fields().atByName("plan");
    QCOMPARE(plan.caption, QStringLiteral("Plan"));
    QCOMPARE(plan.type, QStringLiteral("list"));
    QCOMPARE(plan.userValue, QStringLiteral("Family"));
    QCOMPARE(p.fields().atByName("account").userValue, QStringLiteral("9001234567"));
    QCOMPARE(p.postDate().timeSpec(), Qt::UTC);
    // A second payment of the session shares its notes; its provider has no catalogue fields.
    const PaymentTransactionAdditional q = byId.value(qint64(second));
    QCOMPARE(q.banknotes().countOf(n100), 2);
    QVERIFY(q.providerName().isEmpty());
    QVERIFY(q.fields().isEmpty());

    const PaymentTransactionAdditional s = byId.value(0);
    QCOMPARE(s.sessionId(), qint64(s2));
    // Without a payment the amount comes from the notes: 3 coins of 0.5 make 1.5, with no
    // commission and no provider.
    QCOMPARE(s.amount(), 1.5);
    QCOMPARE(s.commission(), 0.0);
    QVERIFY(s.providerId().isEmpty());
}

// The lower bound lies above the upper one. Session 1 has notes, a payment and a remainder, so the
// empty lists and the zero sum come from the range and not from missing data.
void TestDbPayCash::emptyRange()
{
    const qulonglong s1 = pay->getNewSession();
    pay->registerInsertedNotes(1, BanknoteCountList(n100, 2), qlonglong(s1));
    addPayment(s1, 100);
    pay->closeSession(qlonglong(s1), 3);
    QVERIFY(pay->getPaymentTransactonList(5, 1).isEmpty());
    QVERIFY(pay->getNotComplitePaymentTransactonList(5, 1).isEmpty());
    QCOMPARE(pay->getSessionRemainsSum(5, 1), 0.0);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDbPayCash)
#include "tst_dbpaycash.moc"

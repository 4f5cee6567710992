/*
 * Drives the payment store through its AbstractDbPay interface on real database files and checks
 * it by reading and changing the same rows with plain SQL. QtTest calls init() before each test
 * function and each data row, so a case starts from a fresh fixture and payment ids count from 1.
 * Payments and sessions live in base.dat, the provider catalogue and favourites in static.dat.
 * Tests usually add a payment, put it into a wanted state or age with setTimes(), call the
 * interface and look at the row, the return code and the fixture's log. The last two tests run a
 * second process on the same files to cover concurrent writers.
 */
#include "tst_dbpayfixture.h"

#include <dbinterfaces/abstractdbpay.h>

#include <common/paymentstate.h>

#include <QProcess>
#include <QtTest>

// Payment rows, states, sessions and the choice of due payments on the files
// the schema updater makes. Rows are aged by setting their times with SQL.
class TestDbPay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstPaymentRow();
    void newPaymentState_data();
    void newPaymentState();
    void paymentCountsFavouriteProvider();
    void newIdsContinueAbovePlaceholder();
    void maxPaymentId();
    void repeatRule_data();
    void repeatRule();
    void demoRuleOnStateWrites();
    void stateWriteOnMissingRowIsLogged();
    void failedStateWritesAreReported();
    void failedWriteIsWarnedOncePerFault();
    void stateFromServer();
    void stateAndAmountKeepsHashValid();
    void stateAndAmountOnMissingRowWritesNothing();
    void stateAndAmountFailureWritesNothing();
    void setAllPaymentStates();
    void stateReads();
    void responseStatus();
    void resetRepeatMakesDue();
    void sessions();

    void dueRules_data();
    void dueRules();
    void dueStateMapping();
    void dueOrder();
    void duePaymentVerifies();
    void wholePaymentMergesCatalogueFields();

    void gatewayWritesWhileKioskReads();
    void twoWritersAddPayments();

private:
    Provider provider(const QString& id = QStringLiteral("1234")) const;
    qulonglong add(double amount = 100, double commission = 5, bool onlyCheck = false,
                   const QString& providerId = QStringLiteral("1234"));
    QVariant column(qulonglong id, const QString& name);
    void setTimes(qulonglong id, const QString& state, int postAge, int lastRepeatAge, int stateUpdateAge,
                  int repeatCount);
    void failWrites();

    // Owned by the test object: made in init() and deleted in cleanup().
    SqlStoreFixture* f = nullptr;
    // Borrowed from f->root() and not deleted here. cleanup() resets only f, so this pointer is
    // meaningful only between init() and cleanup().
    AbstractDbPay* pay = nullptr;
};

void TestDbPay::init()
{
    f = new SqlStoreFixture;
    QVERIFY(preparePayDatabases(*f));
    // The files have to exist before the plugin is loaded and connected, so this order matters.
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    pay = qobject_cast<AbstractDbPay*>(f->root());
    QVERIFY(pay);
    // Drops what loading and connecting logged, so that tests which search or count log lines see
    // only their own calls.
    f->logs.clear();
}

void TestDbPay::cleanup()
{
    delete f;
    f = nullptr;
}

// Builds four fields that differ in how they must be stored: a value padded with spaces, no value
// at all, a value of spaces only, and a required field without a value. firstPaymentRow() shows
// what becomes of each.
Provider TestDbPay::provider(const QString& id) const
{
    Provider p;
    p.id = id;
    Field account;
    account.name = QStringLiteral("account");
    account.required = true;
    account.userValue = QStringLiteral("  9001234567 ");
    Field note;
    note.name = QStringLiteral("note");
    Field blank;
    blank.name = QStringLiteral("blank");
    blank.userValue = QStringLiteral("   ");
    Field code;
    code.name = QStringLiteral("code");
    code.required = true;
    p.fields << account << note << blank << code;
    return p;
}

// Uses the fixed session id 7, which the row checks rely on. Returns the new payment id, or 0 when
// the store refuses the insert.
qulonglong TestDbPay::add(double amount, double commission, bool onlyCheck, const QString& providerId)
{
    return pay->addPayment(provider(providerId), amount, commission, 7, onlyCheck);
}

// Reads one cell of the payment row straight from the file, so a check does not depend on the
// interface's own read methods.
QVariant TestDbPay::column(qulonglong id, const QString& name)
{
    return f->scalar("base.dat", QStringLiteral("SELECT %1 FROM payTransaction WHERE ptId=%2").arg(name).arg(id));
}

// Ages in seconds before now; -1 is NULL, another negative age lies ahead of now.
void TestDbPay::setTimes(qulonglong id, const QString& state, int postAge, int lastRepeatAge, int stateUpdateAge,
                         int repeatCount)
{
    // The sign is turned round for SQLite: age 50 gives '-50 seconds', age -50 gives '50 seconds',
    // which lies ahead. As -1 is taken for NULL, a time exactly one second ahead cannot be asked
    // for.
    const auto t = [](int age) {
        return age == -1 ? QStringLiteral("NULL") : QStringLiteral("datetime('now','%1 seconds')").arg(-age);
    };
    // The four-argument arg() fills %1 to %4 in one pass; the two later calls then take the lowest
    // marker left, %5 for the count and %6 for the id, so their order matters. A failing QVERIFY
    // returns only from this helper: the test is marked as failed, but the caller runs on.
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET state_id='%1', post_date=%2, "
                                               "lastRepeat=%3, state_update=%4, repeatCount=%5 WHERE ptId=%6")
                                    .arg(state, t(postAge), t(lastRepeatAge), t(stateUpdateAge))
                                    .arg(repeatCount)
                                    .arg(id)));
}

// Makes an UPDATE that touches a payment row abort with the message 'refused', while reads and
// inserts still work. The trigger stays in the file until it is dropped, and a second call without
// DROP TRIGGER would fail because the name is taken.
void TestDbPay::failWrites()
{
    QVERIFY(f->exec("base.dat", QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON payTransaction "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
}

void TestDbPay::firstPaymentRow()
{
    const qulonglong id = add(100, 5, false);
    QCOMPARE(id, 1ull);
    // The checks below address the columns by their position in this list, so a column added here
    // must go at the end or the indexes must move.
    const auto row = f->rows("base.dat", QStringLiteral("SELECT state_id, data, providerId, amount, onlyCheck, "
                                                        "commission, sesid, attributes, post_date, state_update, "
                                                        "lastRepeat, repeatCount, errorMsg FROM payTransaction"));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0][0].toString(), QStringLiteral("ServerOk"));
    // Four fields go in and three come out: account is trimmed, note has no value and is not
    // marked required, so it is left out, blank is trimmed to an empty element, and code is kept
    // empty because it is required.
    QCOMPARE(row[0][1].toString(), QStringLiteral("<data>\n <field name=\"account\">9001234567</field>\n"
                                                  " <field name=\"blank\"/>\n <field name=\"code\"/>\n</data>\n"));
    QCOMPARE(row[0][2].toString(), QStringLiteral("1234"));
    QCOMPARE(row[0][3].toDouble(), 100.0);
    QCOMPARE(row[0][4].toString(), QStringLiteral("false"));
    QCOMPARE(row[0][5].toDouble(), 5.0);
    QCOMPARE(row[0][6].toInt(), 7);
    QCOMPARE(row[0][7].toString(), QString(""));
    QVERIFY(QDateTime::fromString(row[0][8].toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    // Both times must be the same text, so a new payment's last state change is its posting.
    QCOMPARE(row[0][8], row[0][9]);
    // NULL means that no attempt was made yet; dueRules() shows that such a payment is due at
    // once.
    QVERIFY(row[0][10].isNull());
    QCOMPARE(row[0][11].toInt(), 0);
    QVERIFY(row[0][12].isNull());

    // The flag is stored as the text 'true' or 'false', not as a number, which matters for SQL
    // that filters on it.
    QCOMPARE(add(1, 0, true), 2ull);
    QCOMPARE(column(2, "onlyCheck").toString(), QStringLiteral("true"));
}

// A payment whose amount and commission are both zero gets PsZeroAmount, check-only or not, unless
// the provider is "hkrc". What would then be ServerOk becomes PsDemo in demo mode, except for
// check-only payments. So "hkrc" with 0 and 0 in demo mode passes the zero test and ends as
// PsDemo.
void TestDbPay::newPaymentState_data()
{
    QTest::addColumn<QString>("providerId");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("commission");
    QTest::addColumn<bool>("onlyCheck");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("state");
    QTest::newRow("live") << "1234" << 10.0 << 0.0 << false << false << int(PaymentState::ServerOk);
    QTest::newRow("commission only") << "1234" << 0.0 << 1.0 << false << false << int(PaymentState::ServerOk);
    QTest::newRow("zero") << "1234" << 0.0 << 0.0 << false << false << int(PaymentState::PsZeroAmount);
    QTest::newRow("zero check-only") << "1234" << 0.0 << 0.0 << true << false << int(PaymentState::PsZeroAmount);
    QTest::newRow("zero hkrc") << "hkrc" << 0.0 << 0.0 << false << false << int(PaymentState::ServerOk);
    QTest::newRow("zero hkrc demo") << "hkrc" << 0.0 << 0.0 << false << true << int(PaymentState::PsDemo);
    QTest::newRow("demo") << "1234" << 10.0 << 1.0 << false << true << int(PaymentState::PsDemo);
    QTest::newRow("demo check-only") << "1234" << 10.0 << 1.0 << true << true << int(PaymentState::ServerOk);
}

void TestDbPay::newPaymentState()
{
    QFETCH(QString, providerId);
    QFETCH(double, amount);
    QFETCH(double, commission);
    QFETCH(bool, onlyCheck);
    QFETCH(bool, demo);
    QFETCH(int, state);
    // Has to come before add(), because the state is chosen when the row is inserted.
    pay->setDemoMode(demo);
    QCOMPARE(pay->demoMode(), demo);
    const qulonglong id = add(amount, commission, onlyCheck, providerId);
    QVERIFY(id > 0);
    // The row holds the state's name while the interface returns its number, so both directions of
    // the mapping are checked.
    QCOMPARE(column(id, "state_id").toString(), PaymentState::getStateName(state));
    QCOMPARE(pay->getPaymentState(qlonglong(id)), state);
}

// Only live payments count towards a favourite. Provider 1111 gets two live payments and one
// check-only one and ends with priority 2; provider 2222 gets only a check and must have no row at
// all.
void TestDbPay::paymentCountsFavouriteProvider()
{
    add(10, 0, false, "1111");
    QVERIFY(f->logged("queryFavProv: provider not present in favProvider"));
    QVERIFY(f->logged("updateFavProv: provider added"));
    add(10, 0, false, "1111");
    add(10, 0, true, "1111");
    add(10, 0, true, "2222");
    QCOMPARE(f->scalar("static.dat", "SELECT priority FROM favProvider WHERE providerId='1111'").toInt(), 2);
    QCOMPARE(f->scalar("static.dat", "SELECT count(*) FROM favProvider WHERE providerId='2222'").toInt(), 0);
}

// setMaxPaymentId() raises the id counter by inserting a placeholder row with the wanted id, so
// that the next payment gets the number after it: 500 is followed by 501.
void TestDbPay::newIdsContinueAbovePlaceholder()
{
    QCOMPARE(add(), 1ull);
    QCOMPARE(pay->setMaxPaymentId("500"), 0);
    QCOMPARE(column(500, "state_id").toString(), QStringLiteral("initMaxId"));
    QCOMPARE(column(500, "providerId").toString(), QStringLiteral("____"));
    QCOMPARE(column(500, "onlyCheck").toString(), QStringLiteral("true"));
    QCOMPARE(column(500, "sesid").toInt(), -1);
    QCOMPARE(add(), 501ull);
    // An id that is already in use is refused, and so is text that is not a plain number.
    QCOMPARE(pay->setMaxPaymentId("501"), -1);
    QCOMPARE(pay->setMaxPaymentId("12; DROP TABLE payTransaction"), -1);
    // Payments 1 and 501 and the placeholder 500: the two refused calls added nothing.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction").toInt(), 3);
    // A refused payment does not share the placeholder's name, so lists keep it.
    QVERIFY(PaymentState::getStateName(PaymentState::PsCheckError) != QLatin1String("initMaxId"));
}

void TestDbPay::maxPaymentId()
{
    // The starting value shows that the output is overwritten even when there is no payment. An
    // empty table is a success with an empty string, not an error.
    QString out = "x";
    QCOMPARE(pay->getMaxPaymentId(out), 0);
    QCOMPARE(out, QString());
    add();
    add();
    QCOMPARE(pay->getMaxPaymentId(out), 0);
    QCOMPARE(out, QStringLiteral("2"));
}

// The repeat counter rises by one only if both the old and the new state are in process. Moving to
// a finished state, or out of a finished or failed one, leaves it as it was.
void TestDbPay::repeatRule_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("increment");
    QTest::newRow("pending to pending") << int(PaymentState::ServerOk) << int(PaymentState::PsChecking) << 1;
    QTest::newRow("paid to checking") << int(PaymentState::PsPaid) << int(PaymentState::PsChecking) << 1;
    QTest::newRow("to finished") << int(PaymentState::PsChecking) << int(PaymentState::PsOk) << 0;
    QTest::newRow("from finished") << int(PaymentState::PsOk) << int(PaymentState::PsChecking) << 0;
    QTest::newRow("from error") << int(PaymentState::PsCheckError) << int(PaymentState::ServerOk) << 0;
}

void TestDbPay::repeatRule()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, increment);
    const qulonglong id = add();
    // Sets the old state by SQL, so that only the one write under test applies the rule. The count
    // starts at 3 to tell "unchanged" from "reset to 0", and lastRepeat starts as NULL to show
    // that the write stamps it whatever the increment.
    setTimes(id, PaymentState::getStateName(from), 0, -1, 0, 3);
    QCOMPARE(pay->changePaymentState(qlonglong(id), to), 0);
    QCOMPARE(column(id, "repeatCount").toInt(), 3 + increment);
    QCOMPARE(column(id, "state_id").toString(), PaymentState::getStateName(to));
    QVERIFY(!column(id, "lastRepeat").isNull());
    QVERIFY(f->logged(QStringLiteral("state_id=%1 ptId=%2").arg(PaymentState::getStateName(to)).arg(id)));
}

// In demo mode a write of ServerOk to a live payment is stored as PsDemo. Other states are stored
// as given, check-only payments are exempt, and the write that also sets the amount follows the
// same rule.
void TestDbPay::demoRuleOnStateWrites()
{
    const qulonglong live = add(10, 0, false);
    const qulonglong check = add(10, 0, true);
    pay->changePaymentState(qlonglong(live), PaymentState::ServerOk);
    QCOMPARE(pay->getPaymentState(qlonglong(live)), int(PaymentState::ServerOk));
    pay->setDemoMode(true);
    pay->changePaymentState(qlonglong(live), PaymentState::ServerOk);
    pay->changePaymentState(qlonglong(check), PaymentState::ServerOk);
    QCOMPARE(pay->getPaymentState(qlonglong(live)), int(PaymentState::PsDemo));
    QCOMPARE(pay->getPaymentState(qlonglong(check)), int(PaymentState::ServerOk));
    pay->changePaymentState(qlonglong(live), PaymentState::PsChecking);
    QCOMPARE(pay->getPaymentState(qlonglong(live)), int(PaymentState::PsChecking));
    QCOMPARE(pay->changePaymentStateAndAmount(qlonglong(live), PaymentState::ServerOk, 20, 1), 0);
    QCOMPARE(pay->getPaymentState(qlonglong(live)), int(PaymentState::PsDemo));
}

// An update that matches no row is not a failure: the call returns 0 and leaves only a log line.
// The result -1 is kept for a write the store refuses, so a caller cannot tell a missing payment
// from the return code.
void TestDbPay::stateWriteOnMissingRowIsLogged()
{
    QCOMPARE(pay->changePaymentState(77, PaymentState::PsOk), 0);
    QVERIFY(f->logged("changePaymentState: no payment ptId=77"));
    PaymentTag tag;
    tag.id = 78;
    QCOMPARE(pay->changePaymentStateFromServer(tag, PaymentState::PsOk), 0);
    QVERIFY(f->logged("changePaymentStateFromServer: no payment ptId=78"));
}

void TestDbPay::failedStateWritesAreReported()
{
    const qulonglong id = add();
    failWrites();
    QCOMPARE(pay->changePaymentState(qlonglong(id), PaymentState::PsChecking), -1);
    QVERIFY(f->loggedStartingWith("changePaymentState(qlonglong tarvik_pt_id,QString status) error: "));
    PaymentTag tag;
    tag.id = id;
    QCOMPARE(pay->changePaymentStateFromServer(tag, PaymentState::PsPaid), -1);
    QVERIFY(f->loggedStartingWith("changePaymentStateFromServer error: "));
    QCOMPARE(pay->setAllPaymentStates(), -1);
    QCOMPARE(pay->resetPaymentRepeat(qlonglong(id)), -1);
    QCOMPARE(pay->setResponsePaymentStatus(qlonglong(id), ResponsePaymentStatus()), -1);
    // The trigger blocks only updates, so the state can still be read, and it must be the one from
    // before the refused writes.
    QCOMPARE(pay->getPaymentState(qlonglong(id)), int(PaymentState::ServerOk));
}

// A write the store refuses (a locked file, a full disk) reaches the default
// log at Warning; a caller retrying it does not fill the log, and once it has
// gone through, the next refusal is warned of again. Reads stay at Debug.
void TestDbPay::failedWriteIsWarnedOncePerFault()
{
    const QString prefix = QStringLiteral("changePaymentState(qlonglong tarvik_pt_id,QString status) error: ");
    // Counts the log lines of this one method at one level, as other calls log in between.
    auto count = [&](CcMsgType type) {
        int n = 0;
        for (const auto& line : qAsConst(f->logs))
            n += line.first.startsWith(prefix) && line.second == type;
        return n;
    };
    const qulonglong id = add();
    QCOMPARE(pay->changePaymentState(qlonglong(id), PaymentState::PsChecking), 0);
    failWrites();
    for (int retry = 0; retry < 3; ++retry)
        QCOMPARE(pay->changePaymentState(qlonglong(id), PaymentState::PsPaid), -1);
    // Of three refusals in a row the first is a Warning and the other two are Debug.
    QCOMPARE(count(CcWarning), 1);
    QCOMPARE(count(CcDebug), 2);

    QVERIFY(f->exec("base.dat", QStringLiteral("DROP TRIGGER refuse")));
    // The successful write ends the fault, so the refusal after it is a first one again and brings
    // the total of warnings to 2.
    QCOMPARE(pay->changePaymentState(qlonglong(id), PaymentState::PsPaid), 0);
    failWrites();
    QCOMPARE(pay->changePaymentState(qlonglong(id), PaymentState::PsChecking), -1);
    QCOMPARE(count(CcWarning), 2);

    // A new payment refused is warned of under its own name.
    QVERIFY(f->exec("base.dat", QStringLiteral("CREATE TRIGGER refuseNew BEFORE INSERT ON payTransaction "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QCOMPARE(add(), 0ull);
    bool warned = false;
    for (const auto& line : qAsConst(f->logs))
        warned = warned || (line.first.startsWith(QStringLiteral("error in addPayment: ")) && line.first.contains(QStringLiteral("refused"))
                            && line.second == CcWarning);
    QVERIFY(warned);

    // Without its table the read must fail, which gives the failed read whose log level is checked
    // below.
    QVERIFY(f->exec("base.dat", QStringLiteral("DROP TABLE session")));
    QString state;
    QCOMPARE(pay->getSessionState(1, state), -1);
    for (const auto& line : qAsConst(f->logs))
        if (line.first.startsWith(QStringLiteral("getSessionState: ")))
            QCOMPARE(line.second, int(CcDebug));
}

void TestDbPay::stateFromServer()
{
    const qulonglong id = add();
    // Starts from an in-process state with two repeats and a last try 10 seconds ago, so the step
    // to PsPaid must raise the count to 3 and renew lastRepeat.
    setTimes(id, "PsChecking", 0, 10, 10, 2);
    PaymentTag tag;
    tag.id = id;
    // The local row is found by tag.id, while tag.ptId is stored as serverId. The value does not
    // fit in 32 bits, so a narrowing anywhere on the way would show.
    tag.ptId = 987654321012ull;
    tag.parameters = QStringLiteral("<parameters><parameter name=\"X.Show.Text.Code\">7</parameter></parameters>");
    tag.resultFatal = QStringLiteral("false");
    QCOMPARE(pay->changePaymentStateFromServer(tag, PaymentState::PsPaid), 0);
    QCOMPARE(column(id, "state_id").toString(), QStringLiteral("PsPaid"));
    QCOMPARE(column(id, "serverId").toLongLong(), 987654321012ll);
    QCOMPARE(column(id, "attributes").toString(), tag.parameters);
    QCOMPARE(column(id, "fatalError").toString(), QStringLiteral("false"));
    QCOMPARE(column(id, "repeatCount").toInt(), 3);
    // The old time was 10 seconds back, so a value within the last two seconds can only come from
    // this write.
    QCOMPARE(f->scalar("base.dat", QStringLiteral("SELECT lastRepeat >= datetime('now','-2 seconds') FROM "
                                                  "payTransaction WHERE ptId=%1").arg(id)).toInt(), 1);
}

// The hash covers the amount, so a write that changes the amount must store a new hash with it.
// Otherwise the payment would no longer verify when it is read back.
void TestDbPay::stateAndAmountKeepsHashValid()
{
    const qulonglong id = add(100, 5);
    QCOMPARE(pay->changePaymentStateAndAmount(qlonglong(id), PaymentState::ServerOk, 250, 12.5), 0);
    QCOMPARE(column(id, "amount").toDouble(), 250.0);
    QCOMPARE(column(id, "commission").toDouble(), 12.5);
    Payment p;
    QCOMPARE(pay->getPaymentTransaction(p, id, true), 1);
    QVERIFY(p.verifyHash());
    QVERIFY(f->logged(QStringLiteral("state_id=ServerOk ptId=%1").arg(id)));
}

// Neither id 0 nor an unknown id is an error, and the call must not create a row for them.
void TestDbPay::stateAndAmountOnMissingRowWritesNothing()
{
    QCOMPARE(pay->changePaymentStateAndAmount(0, PaymentState::ServerOk, 10, 1), 0);
    QCOMPARE(pay->changePaymentStateAndAmount(42, PaymentState::ServerOk, 10, 1), 0);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction").toInt(), 0);
}

// State, amount and hash have to change together or not at all. A new amount beside the old hash
// would look like an altered row.
void TestDbPay::stateAndAmountFailureWritesNothing()
{
    const qulonglong id = add(100, 5);
    const QString hash = column(id, "hash").toString();
    failWrites();
    QCOMPARE(pay->changePaymentStateAndAmount(qlonglong(id), PaymentState::ServerOk, 250, 1), -1);
    QVERIFY(f->loggedStartingWith("changePaymentStateAndAmount(qlonglong tarvik_pt_id,QString status) error: "));
    QCOMPARE(column(id, "hash").toString(), hash);
    QCOMPARE(column(id, "amount").toDouble(), 100.0);
}

void TestDbPay::setAllPaymentStates()
{
    add();
    add();
    // One payment is finished first, to show that the call sets finished payments back as well.
    pay->changePaymentState(1, PaymentState::PsOk);
    // The 1 is a success code and not a row count, as two rows are written here.
    QCOMPARE(pay->setAllPaymentStates(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction WHERE state_id='ServerOk'").toInt(), 2);
    pay->setDemoMode(true);
    QCOMPARE(pay->setAllPaymentStates(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction WHERE state_id='PsDemo'").toInt(), 2);

    // The id bound is no payment: it stays out of the due choice and the lists.
    pay->setDemoMode(false);
    QCOMPARE(pay->setMaxPaymentId("100"), 0);
    QCOMPARE(pay->setAllPaymentStates(), 1);
    QCOMPARE(column(100, "state_id").toString(), QStringLiteral("initMaxId"));
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction WHERE state_id='ServerOk'").toInt(), 2);
}

void TestDbPay::stateReads()
{
    const qulonglong id = add();
    QCOMPARE(pay->getPaymentState(999), int(PaymentState::Unknown));
    // Bounds the log lines from add() and the unknown id together, so that reading a missing
    // payment does not flood the log.
    QVERIFY(f->logs.size() <= 3);
    pay->changePaymentState(qlonglong(id), PaymentState::PsChecked);
    // The result sorts states into three groups: 1 while in process, -1 after an error and 0 when
    // finished.
    QCOMPARE(pay->getPaymentProcessStatus(qlonglong(id)), 1);
    pay->changePaymentState(qlonglong(id), PaymentState::PsPayError);
    QCOMPARE(pay->getPaymentProcessStatus(qlonglong(id)), -1);
    pay->changePaymentState(qlonglong(id), PaymentState::PsOk);
    QCOMPARE(pay->getPaymentProcessStatus(qlonglong(id)), 0);
    double commission = -1;
    QCOMPARE(pay->getPaymentCommission(qlonglong(id), commission), 1);
    QCOMPARE(commission, 5.0);
    commission = -1;
    // For an unknown payment the output keeps its old value, so callers have to look at the return
    // code.
    QCOMPARE(pay->getPaymentCommission(999, commission), -1);
    QCOMPARE(commission, -1.0);
}

void TestDbPay::responseStatus()
{
    const qulonglong id = add();
    ResponsePaymentStatus out;
    // Filled beforehand to show that a payment with no stored response clears the object and still
    // returns 0.
    out.setResponseResultCode("junk");
    QCOMPARE(pay->getResponsePaymentStatus(qlonglong(id), out), 0);
    QVERIFY(out.isEmpty());
    ResponsePaymentStatus s;
    s.setResponseResultCode("Success");
    s.setPaymentResultCode("AccountNotFound");
    s.setPaymentResultDescr(QString::fromUtf8("Счёт не найден"));
    QCOMPARE(pay->setResponsePaymentStatus(qlonglong(id), s), 0);
    QCOMPARE(pay->getResponsePaymentStatus(qlonglong(id), out), 0);
    QCOMPARE(out, s);
    QCOMPARE(pay->getResponsePaymentStatusDescription(qlonglong(id)), s.getDescrString());
    // An unknown payment gives -1 and also clears the object, unlike getPaymentCommission(), which
    // leaves its output alone.
    QCOMPARE(pay->getResponsePaymentStatus(999, out), -1);
    QVERIFY(out.isEmpty());
}

void TestDbPay::resetRepeatMakesDue()
{
    const qulonglong id = add();
    // After 40 repeats and a try one second ago the payment is still waiting. The reset clears the
    // count and moves lastRepeat back by at least 299 seconds rather than to NULL, which makes the
    // payment due at once.
    setTimes(id, "PsChecking", 600, 1, 1, 40);
    Payment p;
    QCOMPARE(pay->getPaymentsToCheck(p), -1);
    QCOMPARE(pay->resetPaymentRepeat(qlonglong(id)), 0);
    QCOMPARE(column(id, "repeatCount").toInt(), 0);
    QCOMPARE(f->scalar("base.dat", "SELECT lastRepeat <= datetime('now','-299 seconds') FROM payTransaction")
                 .toInt(), 1);
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QCOMPARE(p.id, qint64(id));
}

void TestDbPay::sessions()
{
    const qulonglong first = pay->getNewSession();
    const qulonglong second = pay->getNewSession();
    QVERIFY(first > 0);
    QCOMPARE(second, first + 1);
    QCOMPARE(f->scalar("base.dat", QStringLiteral("SELECT state FROM session WHERE sesid=%1").arg(second))
                 .toString(), QStringLiteral("SActive"));
    QVERIFY(pay->closeSession(qlonglong(second), 12.5));
    // Read in the order state, remains, enddt, startdt, which the indexes below follow.
    const auto row = f->rows("base.dat", QStringLiteral("SELECT state, remains, enddt, startdt FROM session "
                                                        "WHERE sesid=%1").arg(second));
    QCOMPARE(row[0][0].toString(), QStringLiteral("SClosed"));
    QCOMPARE(row[0][1].toDouble(), 12.5);
    QVERIFY(!row[0][2].isNull());
    QVERIFY(!row[0][3].isNull());
    // failWrites() covers only payTransaction, so the session table gets a trigger of its own.
    QVERIFY(f->exec("base.dat", "CREATE TRIGGER refuse BEFORE UPDATE ON session "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY(!pay->closeSession(qlonglong(first), 1));
    QVERIFY(f->loggedStartingWith("closeSession: "));
}

// The rows come in pairs on both sides of a waiting time, so each pair fixes a limit without
// naming it exactly. A change of the back-off has to keep each limit inside its pair or adjust the
// pair.
void TestDbPay::dueRules_data()
{
    QTest::addColumn<bool>("onlyCheck");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("postAge");
    QTest::addColumn<int>("lastRepeatAge");   // -1: NULL
    QTest::addColumn<int>("stateUpdateAge");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<bool>("due");

    QTest::newRow("new live") << false << "ServerOk" << 0 << -1 << 0 << 0 << true;
    // With one repeat a young live payment waits longer than 3 but no longer than 7 seconds; with
    // no repeat, 2 seconds are enough.
    QTest::newRow("young live, 1 repeat, 3 s") << false << "PsChecking" << 30 << 3 << 3 << 1 << false;
    QTest::newRow("young live, 1 repeat, 7 s") << false << "PsChecking" << 30 << 7 << 7 << 1 << true;
    QTest::newRow("young live, no repeat, 2 s") << false << "PsChecking" << 30 << 2 << 2 << 0 << true;
    // With three repeats the wait ends between 50 and 56 seconds.
    QTest::newRow("old live, 3 repeats, 50 s") << false << "PsPaid" << 600 << 50 << 50 << 3 << false;
    QTest::newRow("old live, 3 repeats, 56 s") << false << "PsPaid" << 600 << 56 << 56 << 3 << true;
    // The wait stops growing in step with the count. Three repeats need over 50 seconds, which in
    // proportion would be over 3300 for 200 repeats, yet the payment is due after 1140.
    QTest::newRow("old live, 200 repeats, 17 min") << false << "PsPaid" << 9000 << 1020 << 1020 << 200 << false;
    QTest::newRow("old live, 200 repeats, 19 min") << false << "PsPaid" << 9000 << 1140 << 1140 << 200 << true;
    // A checked live payment still has to be paid, while for a check-only one the work is done.
    QTest::newRow("live checked") << false << "PsChecked" << 0 << -1 << 0 << 0 << true;
    QTest::newRow("check-only checked") << true << "PsChecked" << 0 << -1 << 0 << 0 << false;
    QTest::newRow("new check-only") << true << "ServerOk" << 0 << -1 << 0 << 0 << true;
    QTest::newRow("young check-only, 3 s") << true << "PsChecking" << 30 << 1 << 3 << 0 << false;
    QTest::newRow("young check-only, 7 s") << true << "PsChecking" << 30 << 7 << 7 << 1 << true;
    QTest::newRow("old check-only, back-off passed") << true << "PsPaying" << 600 << 30 << 30 << 1 << true;
    QTest::newRow("old check-only, back-off running") << true << "PsPaying" << 600 << 10 << 10 << 1 << false;
    // Tried at a time later than now (the clock was set back): due when
    // that lies ahead by more than the back-off, which then runs from now.
    const int years = -20 * 365 * 86400;
    // The constant is about -630 million seconds, which fits an int, and setTimes() turns it into
    // a date some 20 years ahead.
    QTest::newRow("live, tried years ahead") << false << "PsPaid" << years << years << years << 3 << true;
    // Mirrors the 50 and 56 second rows above: the same back-off measures the distance to a try
    // that lies ahead.
    QTest::newRow("live, tried 50 s ahead, 3 repeats") << false << "PsPaid" << 600 << -50 << -50 << 3 << false;
    QTest::newRow("live, tried 56 s ahead, 3 repeats") << false << "PsPaid" << 600 << -56 << -56 << 3 << true;
    // A post date ahead of now does not make a payment due by itself; the recent try still holds
    // it back.
    QTest::newRow("live, posted years ahead, just tried") << false << "PsPaid" << years << 7 << 7 << 3 << false;
    QTest::newRow("check-only, tried years ahead") << true << "PsPaying" << years << years << years << 1 << true;
    QTest::newRow("check-only, posted years ahead, just tried") << true << "PsPaying" << years << 7 << 7 << 1 << false;
    // These states are not picked even though the payment was never tried.
    QTest::newRow("finished") << false << "PsOk" << 0 << -1 << 0 << 0 << false;
    QTest::newRow("refused") << false << "PsCheckError" << 0 << -1 << 0 << 0 << false;
    QTest::newRow("demo") << false << "PsDemo" << 0 << -1 << 0 << 0 << false;
    QTest::newRow("hash error") << false << "PsHashError" << 0 << -1 << 0 << 0 << false;
}

void TestDbPay::dueRules()
{
    QFETCH(bool, onlyCheck);
    QFETCH(QString, state);
    QFETCH(int, postAge);
    QFETCH(int, lastRepeatAge);
    QFETCH(int, stateUpdateAge);
    QFETCH(int, repeatCount);
    QFETCH(bool, due);
    const qulonglong id = add(10, 1, onlyCheck);
    setTimes(id, state, postAge, lastRepeatAge, stateUpdateAge, repeatCount);
    Payment p;
    // A marker value: when nothing is due, the caller's payment must keep its id.
    p.id = -5;
    QCOMPARE(pay->getPaymentsToCheck(p), due ? 1 : -1);
    QCOMPARE(p.id, due ? qint64(id) : qint64(-5));
}

// A payment left in the middle of a step is handed out in the state that starts the step:
// PsChecking as ServerOk, PsPaying as PsPaid. Only the returned object is mapped; the row keeps
// its state.
void TestDbPay::dueStateMapping()
{
    const qulonglong checking = add();
    setTimes(checking, "PsChecking", 0, -1, 100, 0);
    Payment p;
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QCOMPARE(p.state, int(PaymentState::ServerOk));
    setTimes(checking, "PsPaying", 0, -1, 100, 0);
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QCOMPARE(p.state, int(PaymentState::PsPaid));
    QCOMPARE(column(checking, "state_id").toString(), QStringLiteral("PsPaying"));
}

// A check-only payment goes before live ones even though its state is the newest. Among live
// payments the one whose state changed longest ago comes first, here 50 seconds before 40.
void TestDbPay::dueOrder()
{
    const qulonglong older = add();
    const qulonglong newer = add();
    const qulonglong check = add(10, 0, true);
    setTimes(older, "ServerOk", 0, -1, 50, 0);
    setTimes(newer, "ServerOk", 0, -1, 40, 0);
    setTimes(check, "ServerOk", 0, -1, 0, 0);
    Payment p;
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QCOMPARE(p.id, qint64(check));
    QVERIFY(p.onlyCheck);
    setTimes(check, "PsOk", 0, -1, 0, 0);
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QCOMPARE(p.id, qint64(older));
}

void TestDbPay::duePaymentVerifies()
{
    const qulonglong id = add(100, 5);
    Payment p;
    // Choosing a payment writes no attempt time: the same row is due on all three calls of this
    // test, with no state write between them.
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QCOMPARE(p.provider.id, QStringLiteral("1234"));
    QCOMPARE(p.amount, 100.0);
    // SQLite's datetime('now') is UTC. Read as local time, the post date would be off by the
    // zone's offset and fail the check on the next line.
    QCOMPARE(p.postDate.timeSpec(), Qt::UTC);
    QVERIFY(qAbs(p.postDate.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    QCOMPARE(p.provider.fields.size(), 3);
    QCOMPARE(p.provider.fields.at(0).name, QStringLiteral("account"));
    QCOMPARE(p.provider.fields.at(0).userValue, QStringLiteral("9001234567"));
    QVERIFY(p.verifyHash());

    // A row altered behind the store no longer verifies.
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET amount=1000 WHERE ptId=%1").arg(id)));
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QVERIFY(!p.verifyHash());
    // Puts the right amount back, so that only the changed account number can break the hash now.
    QVERIFY(f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET amount=100, data=replace(data, "
                                               "'9001234567', '9001234568') WHERE ptId=%1").arg(id)));
    QCOMPARE(pay->getPaymentsToCheck(p), 1);
    QVERIFY(!p.verifyHash());
}

// A whole payment takes its fields from the catalogue and its values from the stored data.
// Catalogue fields come first in tab_order, with an empty value where nothing was stored, and
// stored fields unknown to the catalogue follow.
void TestDbPay::wholePaymentMergesCatalogueFields()
{
    QVERIFY(f->exec("static.dat", "INSERT INTO provider (provider_id, name, active) VALUES ('1234', 'Phone', 1)"));
    QVERIFY(f->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, "
                                  "tab_order, type, min_length, max_length) VALUES ('code', '1234', 'Code', 0, 0, 1, "
                                  "'text', 0, 0)"));
    QVERIFY(f->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, "
                                  "tab_order, type, min_length, max_length) VALUES ('account', '1234', 'Account', 1, "
                                  "1, 2, 'text', 0, 0)"));
    QVERIFY(f->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, "
                                  "tab_order, type, min_length, max_length) VALUES ('extra', '1234', 'Extra', 0, 0, 3, "
                                  "'text', 0, 0)"));
    const qulonglong id = add();
    Payment p;
    QCOMPARE(pay->getPaymentTransaction(p, id, false), 1);
    QCOMPARE(p.provider.name, QStringLiteral("Phone"));
    QStringList names;
    for (const Field& fl : p.provider.fields)
        names << fl.name + QLatin1Char('=') + fl.userValue;
    // By tab_order 1, 2 and 3 come code, account and extra. The field blank exists only in the
    // stored data, so it is last.
    QCOMPARE(names, QStringList({"code=", "account=9001234567", "extra=", "blank="}));
    QCOMPARE(p.provider.fields.at(1).caption, QStringLiteral("Account"));
    QCOMPARE(p.sessionId, qint64(7));
    QCOMPARE(p.commission, 5.0);

    Payment missing;
    missing.amount = 3;
    // An unknown id returns -1 and leaves the object as it was.
    QCOMPARE(pay->getPaymentTransaction(missing, 999, false), -1);
    QCOMPARE(missing.amount, 3.0);

    QVERIFY(f->exec("static.dat", "DELETE FROM provider"));
    QCOMPARE(pay->getPaymentTransaction(p, id, false), 1);
    // Without the provider in the catalogue the stored fields are used alone. p still held four
    // fields from the first call, so 3 also shows that the list is replaced and not added to.
    QCOMPARE(p.provider.fields.size(), 3);
    QCOMPARE(p.provider.id, QStringLiteral("1234"));
}

// The gateway service writes states from its own process while the kiosk
// adds payments and polls them, as the two programs do on one installation.
void TestDbPay::gatewayWritesWhileKioskReads()
{
    const int payments = 20;
    const int rounds = 15;
    for (int i = 0; i < payments; ++i)
        QVERIFY(add(10 + i, 1) > 0);

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helper program's path comes from the build as a macro. It gets the database folder, the
    // number of payments and the number of rounds.
    writer.start(QStringLiteral(DBPAY_WRITER), {f->dbPath(), QString::number(payments), QString::number(rounds)});
    QVERIFY(writer.waitForStarted());

    int reads = 0;
    int added = 0;
    while (writer.state() != QProcess::NotRunning) {
        for (qlonglong id = 1; id <= payments; ++id) {
            Payment p;
            QCOMPARE(pay->getPaymentTransaction(p, qulonglong(id), true), 1);
            // Each read must see a whole row: an amount or data from one write with the hash of
            // another would not verify.
            QVERIFY2(p.verifyHash(), qPrintable(QStringLiteral("payment %1").arg(id)));
            QVERIFY(pay->getPaymentState(id) != PaymentState::Unknown);
            ++reads;
        }
        Payment due;
        // The result is left unchecked, since what is due at this moment depends on how far the
        // writer has come.
        pay->getPaymentsToCheck(due);
        // Up to ten inserts compete with the writer's updates for the write lock. Their number is
        // kept for the row count at the end.
        if (added < 10) {
            QVERIFY(add(1, 0) > 0);
            ++added;
        }
        // Sets the pace and also lets QProcess notice the exit: no event loop runs here, so
        // without this call state() would stay at Running and the loop would not end.
        writer.waitForFinished(5);
    }
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    QVERIFY(reads > 0);
    // A new payment starts with 0 repeats and each round adds one, so 15 rounds give 15. The final
    // step to PsOk adds none.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM payTransaction").toInt(), payments + added);
    // Every round moved every payment between two in-process states.
    QCOMPARE(f->scalar("base.dat", QStringLiteral("SELECT count(*) FROM payTransaction WHERE ptId <= %1 AND "
                                                  "repeatCount = %2 AND state_id = 'PsOk'")
                                       .arg(payments)
                                       .arg(rounds))
                 .toInt(),
             payments);
    // Waiting for the other process's lock must not surface as a logged error.
    QVERIFY(!f->loggedStartingWith("error"));
}

// Two programs add payments at once, both from a fresh installation: ids
// never collide and both use the one key file the first of them created.
void TestDbPay::twoWritersAddPayments()
{
    const int payments = 40;
    // Connecting must not have created the key file yet, or the two programs would not meet in
    // creating it.
    QVERIFY(!QFile::exists(f->dbPath() + QLatin1String(Payment::keyFileName)));
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The word "add" takes the place of the round count, so the writer inserts payments instead of
    // changing states.
    writer.start(QStringLiteral(DBPAY_WRITER), {f->dbPath(), QString::number(payments), QStringLiteral("add")});
    QVERIFY(writer.waitForStarted());
    int added = 0;
    for (int i = 0; i < payments; ++i)
        if (add(1 + i, 0) > 0)
            ++added;
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(added, payments);
    // 80 distinct ids with a highest id of 80 mean 1 to 80 without a gap, which the loop below
    // relies on.
    QCOMPARE(f->scalar("base.dat", "SELECT count(DISTINCT ptId) FROM payTransaction").toInt(), 2 * payments);
    QCOMPARE(f->scalar("base.dat", "SELECT max(ptId) FROM payTransaction").toInt(), 2 * payments);
    for (qulonglong id = 1; id <= qulonglong(2 * payments); ++id) {
        Payment p;
        QCOMPARE(pay->getPaymentTransaction(p, id, true), 1);
        // Half of these rows were hashed by the other process, so they verify here only if both
        // used the same key.
        QVERIFY2(p.verifyHash(), qPrintable(QStringLiteral("payment %1").arg(id)));
    }
    // Qt reports the owner's rights a second time as those of the current user, hence the two
    // pairs. Group and others must have no access.
    QCOMPARE(QFile::permissions(f->dbPath() + QLatin1String(Payment::keyFileName)),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDbPay)
#include "tst_dbpay.moc"

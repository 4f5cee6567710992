/*
 * Checks the encashment half of the SQL store through AbstractDbEnc, against SQLite databases that
 * init() builds anew before a case and cleanup() drops after it. CashBook writes the history
 * through AbstractDbPay, an interface of the same root object, and the tests then read it back
 * through enc(), comparing figures, return codes and log lines. Raw SQL through the fixture sets
 * up what the interfaces don't write and checks what was stored. Note operations, visits and
 * payments are numbered from 1 in booking order, so expected ids such as 3 or 5 depend on the
 * calls before them; an added booking shifts the later ones.
 */
#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>

#include <common/cassettedescription.h>
#include <support/movableclock.h>
#include <support/testdatabases.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Box ids as the store keys them. Box 1 is there in a new database, the other three exist once
// CashBook::addBoxes() has run. Id 2 is missing from the list because the coin stacker holds it.
const int Stacker = 1;
const int Rejector = 3;
const int Cassette1 = 4;
const int Cassette2 = 5;
// Goes into the booked notes and the provider rows alike, so the currencyId of a provider
// statistic can be checked against it.
const int Currency = 643;

// The arguments run nominal, count, the way the tests read: note(100, 10) is ten notes of 100. The
// count may be negative, which a correction uses for a missing note.
BanknoteCount note(double nominal, int count, Banknote::BillType type = Banknote::Note)
{
    return BanknoteCount(type, nominal, Currency, count);
}

} // namespace

// Books a cash history through the payment store, as the devices and the
// payment register do: boxes, note movements, moves between boxes,
// corrections, sessions and payments.
class CashBook
{
public:
    // Both pointers are borrowed from the fixture and its root object, so a CashBook must not be
    // used after the fixture is deleted.
    CashBook(SqlStoreFixture* f, AbstractDbPay* pay) : m_f(f), m_pay(pay) {}

    // Boxes 1 (validator stacker) and 2 (coin stacker) come with the databases.
    bool addBoxes()
    {
        // The two cassettes share one box type and differ by their number, 1 and 2. The chain
        // stops at the first box that is not registered, and init() then fails the case.
        return box(Rejector, CassetteDescription::DispenserRejector, 1, CassetteDescription::Rejector)
               && box(Cassette1, CassetteDescription::DispenserCassette, 1, CassetteDescription::Dispenser)
               && box(Cassette2, CassetteDescription::DispenserCassette, 2, CassetteDescription::Dispenser);
    }

    bool box(int id, CassetteDescription::BoxType type, int number, CassetteDescription::Group group)
    {
        // Success means that the store answers with the very id asked for; another id would make
        // the box constants point at the wrong box.
        return m_pay->registerCassette(id, number, MoneyTransfer::NoTarget, type, group, true, true, true, true) == id;
    }

    // The new operation id; a given UTC text replaces the booking time.
    qlonglong op(int boxId, const BanknoteCount& n, qlonglong ses, bool toBox, const QString& utc = QString())
    {
        // A session of 0 marks a collector's operation, another one a customer's; operationList()
        // checks both. toBox is true for notes going in.
        const qlonglong id = m_pay->registerNoteOperation(boxId, n, ses, toBox);
        // The row is booked first and its time rewritten afterwards, so ids keep the booking order
        // even when the given time lies in the past.
        if (!utc.isEmpty())
            m_f->exec("base.dat", QStringLiteral("UPDATE noteOperations SET postdate='%1' WHERE noid=%2").arg(utc).arg(id));
        return id;
    }

    // (rejectOpId, insertOpId)
    QPair<qlonglong, qlonglong> transfer(int from, int to, const BanknoteCount& n, qlonglong ses)
    {
        // A move writes two operations, the reject half and then the insert half, as the two
        // newest rows. The pair is derived from the highest id: if that is 4, the result is (3,
        // 4). This holds for a single denomination, which is what the one-note argument ensures.
        if (!m_pay->registerNoteTransfer(from, to, BanknoteCountList(n), ses))
            return qMakePair(-1LL, -1LL);
        return qMakePair(lastOperation() - 1, lastOperation());
    }

    qlonglong correct(int boxId, const BanknoteCount& n)
    {
        // Takes no session: the corrections report files a correction under the session of the
        // operation before it, so the place of this call in a history matters. A negative count
        // books notes out, a positive one books them in.
        return m_pay->registerCorrectionOperations(boxId, BanknoteCountList(n)) ? lastOperation() : -1;
    }

    qlonglong session(const QString& startUtc = QString())
    {
        // The optional start text is written over the stored one, which lets sessionPayments()
        // choose the age of a session.
        const qlonglong id = qlonglong(m_pay->getNewSession());
        if (!startUtc.isEmpty())
            m_f->exec("base.dat", QStringLiteral("UPDATE session SET startdt='%1' WHERE sesid=%2").arg(startUtc).arg(id));
        return id;
    }

    void closeSession(qlonglong ses, double remains) { m_pay->closeSession(ses, remains); }

    // fields: (name, value) pairs of the entered fields.
    qlonglong payment(qlonglong ses, const QString& providerId, double amount, double commission,
                      bool onlyCheck = false, const QList<QPair<QString, QString> >& fields = {},
                      const QString& utc = QString())
    {
        // The provider record is built by hand from an id and fields, so a payment can name a
        // provider that has no row in static.dat. Some tests rely on that to see what the reports
        // show in place of a name.
        Provider provider;
        provider.id = providerId;
        for (const auto& field : fields) {
            Field f;
            f.name = field.first;
            f.userValue = field.second;
            f.required = true;
            provider.fields << f;
        }
        // A check-only payment takes an id like a real one, so it shifts the ids after it, but the
        // statistics leave it out.
        const qlonglong id = qlonglong(m_pay->addPayment(provider, amount, commission, qulonglong(ses), onlyCheck));
        if (!utc.isEmpty())
            m_f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET post_date='%1' WHERE ptId=%2").arg(utc).arg(id));
        return id;
    }

    void provider(const QString& id, const QString& name)
    {
        // Providers live in static.dat, the cash history in base.dat. The first arg() call fills
        // %1 and %2 together, the second then takes the marker that is left, %3.
        m_f->exec("static.dat", QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id, "
                                               "min_amount, max_amount) VALUES ('%1', '%2', 1, %3, 0, 0)")
                                    .arg(id, name)
                                    .arg(Currency));
    }

private:
    // On an empty table max() is NULL, which converts to 0.
    qlonglong lastOperation() { return m_f->scalar("base.dat", "SELECT max(noid) FROM noteOperations").toLongLong(); }

    SqlStoreFixture* m_f;
    AbstractDbPay* m_pay;
};

// Qt Test runs the private slots as cases, with init() before and cleanup() after each data row,
// so no row sees the bookings of another. A slot ending in _data supplies the rows for the slot it
// is named after. Helpers must stay under plain private, or they would be run as cases too.
class TestDbEnc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // a whole cash history and the figures of the collectors' receipts
    void visitsOfACashHistory();
    void failedRegistrationLeavesNoRow_data();
    void failedRegistrationLeavesNoRow();
    void emptyVisitKeepsContents();
    void oldDateFormsChainVisits();
    void oldServiceTimesBecomeUtc();

    // boxes and note operations
    void boxContents();
    void contentsAfterOperation();
    void operationList();
    void lastNoteOperation_data();
    void lastNoteOperation();
    void lastNoteOperationFailureIsLogged();
    void correctionsOfOneSession();
    void closedConnectionOpensAgain();

    // collectors
    void collectorIds();
    void collectorTextsAndPhones();
    void collectorFailures_data();
    void collectorFailures();

    // money transfers
    void moneyTransfers();
    void moneyTransferBatchIsAtomic();
    void noteOperationUpToMoment();

    // encashments and cash-in reports
    void encashmentPaging_data();
    void encashmentPaging();
    void serverEncashment();
    void serverEncashmentRefusesTexts_data();
    void serverEncashmentRefusesTexts();
    void reportRest_data();
    void reportRest();

    // payment statistics
    void sessionPayments();
    void periodAfterClockSetBack();
    void providerStatisticsByDate();
    void providerListOrderAndFilters();

private:
    // The cast gives null if the root object does not offer the interface; init() checks that
    // once, so the cases use the result directly.
    AbstractDbEnc* enc() const { return qobject_cast<AbstractDbEnc*>(f->root()); }
    // Collector 1 loads the dispenser and registers the first visit.
    int loadDispenser();

    SqlStoreFixture* f = nullptr;
    CashBook* book = nullptr;
};

void TestDbEnc::init()
{
    // Databases are created before the plugin is loaded and connected. A check that fails here
    // ends init() early, and Qt Test then does not run the case.
    f = new SqlStoreFixture;
    QVERIFY(f->createDatabases());
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    QVERIFY(enc());
    book = new CashBook(f, qobject_cast<AbstractDbPay*>(f->root()));
    QVERIFY(book->addBoxes());
    // Cleared last, so that a case which expects an empty log sees just the messages it caused
    // itself.
    f->logs.clear();
}

void TestDbEnc::cleanup()
{
    // The book goes first because it points into the fixture. Both pointers are reset, so a later
    // init() that stops early leaves nothing stale to delete.
    delete book;
    book = nullptr;
    delete f;
    f = nullptr;
}

// Takes note operations 1 and 2 and service 1, which is why later operations start at 3 in the
// cases that call it. It leaves 10 x 100 in cassette 1 and 10 x 500 in cassette 2, and returns the
// service id, or -1 if the collector is refused.
int TestDbEnc::loadDispenser()
{
    Collector ivan;
    ivan.name = QStringLiteral("Ivan");
    ivan.password = QStringLiteral("1234");
    ivan.phone = QStringLiteral("9001");
    // newCollector() writes the new id into the record, and the visit below is registered under
    // that id.
    if (enc()->newCollector(ivan) != 1)
        return -1;
    book->op(Cassette1, note(100, 10), 0, true);
    book->op(Cassette2, note(500, 10), 0, true);
    ServiceOperation s;
    Encashment e;
    TarvikOperation r;
    return enc()->writeLastEncashment(ivan.id, s, e, r);
}

void TestDbEnc::visitsOfACashHistory()
{
    // Provider 200 gets a caption for its field "account" and none for "x9"; the corrections
    // report further down shows the difference.
    book->provider(QStringLiteral("100"), QStringLiteral("Mobile"));
    book->provider(QStringLiteral("200"), QStringLiteral("Power"));
    QVERIFY(f->exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, "
                                  "type, min_length, max_length) VALUES ('account', '200', 'Account number', 1, 1, 0, "
                                  "'text', 0, 10)"));

    // Visit 1: the collector loads both cassettes; nothing leaves the stacker.
    QCOMPARE(loadDispenser(), 1);
    ServiceOperation first = enc()->getServiceLimits(1);
    // Operations 1 and 2 are the two loads. The visit has a cash-in report, id 1, because the
    // cassettes changed, but encId stays 0 since the stacker was not emptied.
    QCOMPARE(first.startOpId, 1LL);
    QCOMPARE(first.endOpId, 2LL);
    QCOMPARE(first.encId, 0LL);
    QCOMPARE(first.tarvikId, 1LL);
    QCOMPARE(first.collector.name, QStringLiteral("Ivan"));
    QCOMPARE(enc()->getMaxEncashmentId(), 0LL);
    // 10 notes of 100 and 10 of 500.
    QCOMPARE(enc()->getTarvikReportNotes(false, true, 1).countBanknotes(), 20);

    // Two customers: one pays 2500, one pays 4700 with 5000 and gets 200 back.
    const qlonglong s1 = book->session();
    // Operations 3 and 4: 2 x 1000 + 500 = 2500, the amount of payment p1. The commission of 25 is
    // kept apart from the amount.
    book->op(Stacker, note(1000, 2), s1, true);
    book->op(Stacker, note(500, 1), s1, true);
    const qlonglong p1 = book->payment(s1, "100", 2500, 25);
    book->closeSession(s1, 0);
    const qlonglong s2 = book->session();
    // Operation 5. The customer owes 4700 + 100 commission out of 5000, so operation 6 below pays
    // out 2 x 100 as change.
    book->op(Stacker, note(5000, 1), s2, true);
    // A check-only payment with its own id between p1 and p2. The sums and the provider list below
    // must not change because of it.
    book->payment(s2, "200", 0, 0, true);
    // Inside this function the name hides the Field type that CashBook::payment() fills; here it
    // is a (name, value) pair, the form the corrections report returns.
    typedef QPair<QString, QString> Field;
    const qlonglong p2 = book->payment(s2, "200", 4700, 100, false,
                                       QList<Field>() << Field("account", "12345") << Field("x9", "abc"));
    book->op(Cassette1, note(100, 2), s2, false);
    // The dispenser rejects a note and the count of cassette 1 is corrected by one.
    const auto moved = book->transfer(Cassette2, Rejector, note(500, 1), s2);
    // Operation 9, after the move took 7 and 8.
    const qlonglong corrected = book->correct(Cassette1, note(100, -1));
    book->closeSession(s2, 0);

    // The open visit as the encashment screen shows it.
    ServiceOperation open = enc()->getServiceLimits(-1);
    QCOMPARE(open.serviceId, 2LL);
    QCOMPARE(open.startOpId, 3LL);
    QCOMPARE(open.endOpId, corrected);
    StatisticOnCassetteId live = enc()->getStatisticOnCassette(-1);
    // 2500 + 5000 went in. 300 went out: the change of 2 x 100 and the note of 100 corrected away.
    // The moved note of 500 is counted as a transfer and in neither of these sums.
    QCOMPARE(live.totalPayerStacked().summBanknotes(), 7500.0);
    QCOMPARE(live.totalPayerDispensed().summBanknotes(), 300.0);
    QCOMPARE(live.statisticOnUserType(Rejector).payerTransferedIN().countBanknotes(), 1);
    QCOMPARE(live.statisticOnUserType(Cassette2).payerTransferedOUT().countBanknotes(), 1);
    Encashment openEnc = enc()->getEncashment(-1);
    // The id is 1 although this is the second visit, because the first one made no encashment. The
    // commission is 25 + 100.
    QCOMPARE(openEnc.ecId, 1LL);
    QCOMPARE(openEnc.amount, 7500.0);
    QCOMPARE(openEnc.commission, 125.0);
    QCOMPARE(openEnc.startPtId, p1);
    QCOMPARE(openEnc.endPtId, p2);

    StatisticOnSession corrections = enc()->getCorrectedOperationsReport(open.startOpId, open.endOpId);
    QCOMPARE(corrections.sessions(), QList<qulonglong>() << qulonglong(s2));
    QCOMPARE(corrections.detail(s2).id, QString::number(p2));
    QCOMPARE(corrections.detail(s2).provider, QStringLiteral("Power"));
    // The report gives the amount as text and includes the commission: 4700 + 100.
    QCOMPARE(corrections.detail(s2).amount, QStringLiteral("4800"));
    // "account" appears under its caption from payField, while "x9" has no row there and keeps its
    // name.
    QCOMPARE(corrections.detail(s2).fields, QList<Field>() << Field("Account number", "12345") << Field("x9", "abc"));
    QCOMPARE(corrections.statistic(s2, CasseteOperation::Out).countBanknotes(), 1);

    // Visit 2: the collector empties the stacker and the reject box.
    book->op(Stacker, note(1000, 2), 0, false);
    book->op(Stacker, note(500, 1), 0, false);
    book->op(Stacker, note(5000, 1), 0, false);
    const qlonglong last = book->op(Rejector, note(500, 1), 0, false);
    ServiceOperation s;
    Encashment e;
    TarvikOperation r;
    QCOMPARE(enc()->writeLastEncashment(1, s, e, r), 2);
    QCOMPARE(s.startOpId, 3LL);
    QCOMPARE(s.endOpId, last);
    QCOMPARE(s.encId, 1LL);
    QCOMPARE(s.tarvikId, 2LL);
    QCOMPARE(e.ecId, 1LL);
    // The amount counts every customer insertion of the stacker's range, the
    // rejected note's insert half among them, as the servers expect it.
    QCOMPARE(e.amount, 8000.0);
    QCOMPARE(e.commission, 125.0);
    // The report starts at operation 13, not 10: the stacker's withdrawals belong to the
    // encashment, and the reject box is the first dispenser box the collector touched.
    QCOMPARE(r.startOpId, last);
    // Cassette 1 held 10, gave 2 as change and lost 1 by correction: 7. Cassette 2 held 10 and had
    // 1 rejected: 9. The reject box is empty, so it gets no section.
    QCOMPARE(r.rest, QStringLiteral("<Rest><DispenserBills>\n"
                                    "<Bill Denomination=\"100\" Type=\"Note\">7</Bill>\n"
                                    "<Bill Denomination=\"500\" Type=\"Note\">9</Bill>\n"
                                    "</DispenserBills>\n</Rest>"));

    // The receipt of visit 2, read back from the stored rows.
    StatisticOnCassetteId stored = enc()->getStatisticOnCassette(2);
    QCOMPARE(stored.statisticOnUserType(Stacker).payerStacked().summBanknotes(), 7500.0);
    QCOMPARE(stored.statisticOnUserType(Stacker).incasatorDispensed().summBanknotes(), 7500.0);
    // Two notes of change and the corrected one.
    QCOMPARE(stored.statisticOnUserType(Cassette1).payerDispensed().countBanknotes(), 3);
    QCOMPARE(stored.statisticOnUserType(Rejector).incasatorDispensed().summBanknotes(), 500.0);
    // The note reached the reject box by a move, so it does not count as stacked by the customer
    // there, nor as dispensed by cassette 2 below.
    QCOMPARE(stored.statisticOnUserType(Rejector).payerStacked().countBanknotes(), 0);
    QCOMPARE(stored.statisticOnUserType(Cassette2).payerDispensed().countBanknotes(), 0);
    const QHash<QString, BanknoteCountList> left = enc()->getBanknoteBoxStateForServiceOperation(2);
    // Both cassettes come under one key, named after their box type. Boxes left empty have no key:
    // 7 x 100 + 9 x 500 remain.
    QCOMPARE(left.keys(), QStringList() << QStringLiteral("DispenserCassette"));
    QCOMPARE(left.value("DispenserCassette").summBanknotes(), 700.0 + 4500.0);
    QCOMPARE(enc()->getBanknoteBoxState(Cassette1, 2).countBanknotes(), 7);
    // The LL suffix picks an overload, and the number means something else there: this gives the
    // 7500 that encashment 1 collected, not the contents of box 1, which is empty by now.
    QCOMPARE(enc()->getBanknoteBoxState(1LL).summBanknotes(), 7500.0);
    // For reports -1 means the newest stored one, unlike getEncashment(-1), which describes the
    // encashment still open. The note of 500 was taken out and nothing was put in.
    QCOMPARE(enc()->getTarvikReportNotes(true, true, -1).summBanknotes(), 500.0);
    QCOMPARE(enc()->getTarvikReportNotes(false, true, -1).countBanknotes(), 0);
    Encashment stEnc = enc()->getEncashment(1);
    QCOMPARE(stEnc.collector.name, QStringLiteral("Ivan"));
    QCOMPARE(stEnc.commission, 125.0);
    QCOMPARE(stEnc.startDate.timeSpec(), Qt::UTC);
    QVERIFY(stEnc.startDate.isValid());
    QCOMPARE(stEnc.startPtId, p1);
    // A count of 0 sets no limit; a count of 1 gives the newest visit, as the list runs from the
    // newest back.
    QCOMPARE(enc()->getServiceList(0, 0).size(), 2);
    QCOMPARE(enc()->getServiceList(1, 0).first().serviceId, 2LL);

    const QList<ProviderStatistic> providers = enc()->getProviderStatisticReportList(stEnc.startPtId, stEnc.endPtId);
    QCOMPARE(providers.size(), 2);
    QCOMPARE(providers.at(0).providerId, QStringLiteral("100"));
    QCOMPARE(providers.at(0).name, QStringLiteral("Mobile"));
    // Amounts include the commission here: 2500 + 25, and 4700 + 100 for the other provider.
    QCOMPARE(providers.at(0).amount, 2525.0);
    QCOMPARE(providers.at(0).currencyId, Currency);
    QCOMPARE(providers.at(1).amount, 4800.0);

    // Everything is closed: the next visit starts empty and after visit 2.
    ServiceOperation next = enc()->getServiceLimits(-1);
    QCOMPARE(next.serviceId, 3LL);
    // A range of 0 to 0 stands for a visit without operations. The visit still has the next id, 3.
    QCOMPARE(next.startOpId, 0LL);
    QCOMPARE(next.endOpId, 0LL);
    QVERIFY(enc()->getStatisticOnCassette(-1).isEmpty());
    Encashment nextEnc = enc()->getEncashment(-1);
    QCOMPARE(nextEnc.ecId, 2LL);
    QCOMPARE(nextEnc.amount, 0.0);
    QCOMPARE(nextEnc.endServiceNoteOpId, 0LL);
    qlonglong a = 0, b = 0;
    // With no operation to report on, the call returns -2 and logs the reason.
    QCOMPARE(enc()->getTarvikOperationLimits(a, b), -2);
    QVERIFY(f->logged("getTarvikOperationLimits - startOpId=endOpId=0"));
    Q_UNUSED(moved);
}

void TestDbEnc::failedRegistrationLeavesNoRow_data()
{
    // A row names the table whose insert is made to fail and the start of the log line that must
    // follow. The prefixes are compared letter by letter with the store's text, so they have to be
    // kept exactly as spelled there.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("logPrefix");
    QTest::newRow("report") << "tarvikReport" << "writeTarvik (insert to tarvikReport): ";
    QTest::newRow("encashment") << "encashment" << "writeEncashment (insert to encashment): ";
    QTest::newRow("service") << "service" << "writeLastEncashment (insert to service): ";
    QTest::newRow("note counts") << "serviceNotes" << "writeLastEncashment (update servicetNotes): ";
}

void TestDbEnc::failedRegistrationLeavesNoRow()
{
    QFETCH(QString, table);
    QFETCH(QString, logPrefix);
    // Visit 2 is built to need a row in all four tables: operation 4 empties the stacker, which
    // calls for an encashment, and operation 5 takes notes from a cassette, which calls for a
    // report. Without either one, the matching trigger would not fire and the registration would
    // succeed.
    QCOMPARE(loadDispenser(), 1);
    const qlonglong s = book->session();
    book->op(Stacker, note(1000, 1), s, true);
    book->payment(s, "100", 1000, 10);
    book->op(Stacker, note(1000, 1), 0, false);
    book->op(Cassette1, note(100, 5), 0, false);
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open. Rows written
    // earlier in the same registration therefore disappear only if the store rolls back itself,
    // which the counts below check.
    QVERIFY(f->exec("base.dat", QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    .arg(table)));
    ServiceOperation sv;
    Encashment e;
    // A marker value: it must still be there after the failure, as the encashment and report
    // records are filled for a registration that succeeds.
    e.amount = 42;
    TarvikOperation r;
    QCOMPARE(enc()->writeLastEncashment(1, sv, e, r), -1);
    QVERIFY(f->loggedStartingWith(logPrefix));
    // The visit's record does show the id that was tried, 2, while its links to an encashment and
    // a report stay 0.
    QCOMPARE(sv.serviceId, 2LL);
    QCOMPARE(sv.encId, 0LL);
    QCOMPARE(sv.tarvikId, 0LL);
    QCOMPARE(e.amount, 42.0);
    QCOMPARE(r.crId, 0LL);
    // What remains is visit 1 alone: one service, one report and no encashment.
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM service").toInt(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM tarvikReport").toInt(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM encashment").toInt(), 0);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM serviceNotes WHERE serviceId=2").toInt(), 0);

    // The same visit registers whole once the fault is gone: nothing skipped.
    QVERIFY(f->exec("base.dat", "DROP TRIGGER refuse"));
    // The id 2 and the operations 3 to 5 are used again, so the failed attempt consumed neither.
    QCOMPARE(enc()->writeLastEncashment(1, sv, e, r), 2);
    QCOMPARE(sv.startOpId, 3LL);
    QCOMPARE(sv.endOpId, 5LL);
    QCOMPARE(e.amount, 1000.0);
    QCOMPARE(r.startOpId, 5LL);
    QCOMPARE(enc()->getStatisticOnCassette(2).statisticOnUserType(Cassette1).incasatorDispensed().countBanknotes(), 5);
}

void TestDbEnc::emptyVisitKeepsContents()
{
    QCOMPARE(loadDispenser(), 1);
    ServiceOperation s;
    Encashment e;
    TarvikOperation r;
    // No collector 7 exists. The visit is registered all the same, with -2 as the collector, and
    // with 0 for the range, the encashment and the report because nothing was booked since visit
    // 1.
    QCOMPARE(enc()->writeLastEncashment(7, s, e, r), 2);
    QCOMPARE(s.startOpId, 0LL);
    QCOMPARE(s.encId, 0LL);
    QCOMPARE(s.tarvikId, 0LL);
    QCOMPARE(s.collector.id, -2);
    QCOMPARE(f->scalar("base.dat", "SELECT collectorId FROM service WHERE serviceId=2").toInt(), -2);
    const QList<QVariantList> rows =
        f->rows("base.dat", "SELECT boxId, clientInserted+clientDispensed+collectorInserted+collectorDispensed, "
                            "afterService FROM serviceNotes WHERE serviceId=2 ORDER BY boxId");
    // The sum of the four movement counters is 0 and the contents of 10 carry over from visit 1.
    // Boxes that are empty and saw no movement, such as the stacker, get no row.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), QVariantList() << Cassette1 << 0 << 10);
    QCOMPARE(rows.at(1), QVariantList() << Cassette2 << 0 << 10);
    // The stored dates are UTC texts of the visit's moments.
    const QString end = f->scalar("base.dat", "SELECT endDate FROM service WHERE serviceId=2").toString();
    // fromString() yields a local time; setTimeSpec() relabels the same digits as UTC without
    // shifting them. The tolerance of 60 seconds covers the run time of the test.
    QDateTime stored = QDateTime::fromString(end, "yyyy-MM-dd HH:mm:ss");
    stored.setTimeSpec(Qt::UTC);
    QVERIFY(qAbs(stored.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    // Periods join without a gap: a visit starts at the moment the one before it ended.
    QCOMPARE(enc()->getServiceLimits(2).startDate, enc()->getServiceLimits(1).endDate);
}

void TestDbEnc::oldDateFormsChainVisits()
{
    // A row of the old forms: startDate as ISO text with "T".
    QVERIFY(f->exec("base.dat", "INSERT INTO encashment (ecId, amount, startDate, endDate, collectorId, "
                                "endServiceNoteOpId) VALUES (1, 0, '2026-03-01T10:00:00', '2026-03-02 09:00:00', 0, 0)"));
    QVERIFY(f->exec("base.dat", "INSERT INTO service (serviceId, startDate, endDate, collectorId, startOpId, "
                                "endOpId) VALUES (1, '2026-03-01 10:00:00', '2026-03-02 09:00:00', 0, 0, 0)"));
    // Both text forms, with "T" and with a space, must be read as UTC. Read as local time, they
    // would be off by the zone's offset.
    const Encashment e = enc()->getEncashment(1);
    QCOMPARE(e.startDate, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    QCOMPARE(e.endDate, QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    QCOMPARE(enc()->getServiceLimits(-1).startDate, QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));

    // The new encashment row keeps its start in the same form as its end.
    book->op(Stacker, note(100, 1), book->session(), true);
    book->op(Stacker, note(100, 1), 0, false);
    ServiceOperation s;
    Encashment written;
    TarvikOperation r;
    QCOMPARE(enc()->writeLastEncashment(1, s, written, r), 2);
    const QString start = f->scalar("base.dat", "SELECT startDate FROM encashment WHERE ecId=2").toString();
    // The format has a space between date and time, so a start written with "T" does not parse,
    // and the failure message prints the text.
    QVERIFY2(QDateTime::fromString(start, "yyyy-MM-dd HH:mm:ss").isValid(), qPrintable(start));
}

void TestDbEnc::oldServiceTimesBecomeUtc()
{
    // A kiosk of the older program, east of UTC: the service rows it wrote
    // hold local times, the rows carried over from encashments UTC ones.
    const QString folder = f->dbPath() + QStringLiteral("old/");
    // The base is first made at the older schema version and filled; createCurrentDatabases()
    // below then upgrades it. The rows must be in before that call, as the upgrade is what
    // converts the times.
    QVERIFY(createDatabasesAt(folder, {{"base", "1.0.1.4"}}));
    {
        // The connection and its query live in a block of their own because removeDatabase() needs
        // them gone; Qt otherwise warns that the connection is still in use. The name can then be
        // taken again for the second reading.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old_base"));
        db.setDatabaseName(folder + QStringLiteral("base.dat"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char* sql : {
                 "INSERT INTO encashment (ecId, amount, startDate, endDate, collectorId) VALUES "
                 "(1, 0, '2026-03-01T10:00:00', '2026-03-02 09:00:00', 1), "
                 "(2, 0, '2026-03-02T09:00:00', '2026-03-08 07:00:00', 1)",
                 // carried over: its end is its encashment's UTC end
                 "INSERT INTO service (serviceId, startDate, endDate, collectorId, encId) VALUES "
                 "(1, '2026-03-01 10:00:00', '2026-03-02 09:00:00', 1, 1)",
                 // written by the kiosk: an empty visit, then a visit with an encashment
                 "INSERT INTO service (serviceId, startDate, endDate, collectorId, encId) VALUES "
                 "(2, '2026-03-02 09:00:00', '2026-03-05 15:00:00', 1, 0), "
                 "(3, '2026-03-05 15:00:00', '2026-03-08 10:00:00', 1, 2)" })
            QVERIFY2(q.exec(QLatin1String(sql)), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old_base"));
    QVERIFY(createCurrentDatabases(folder));
    QList<QVariantList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old_base"));
        db.setDatabaseName(folder + QStringLiteral("base.dat"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT serviceId, startDate, endDate FROM service ORDER BY serviceId"));
        while (q.next())
            rows << (QVariantList() << q.value(0) << q.value(1) << q.value(2));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old_base"));
    // Encashment 2 ends at 07:00 UTC and visit 3, which belongs to it, at 10:00 local time, so the
    // kiosk is 3 hours ahead. The end of visit 2 moves from 15:00 to 12:00 and visit 3 from 15:00
    // and 10:00 to 12:00 and 07:00. Visit 1 stays, and so does the start of visit 2, which was
    // already the UTC end of visit 1.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), QVariantList() << 1 << "2026-03-01 10:00:00" << "2026-03-02 09:00:00");
    QCOMPARE(rows.at(1), QVariantList() << 2 << "2026-03-02 09:00:00" << "2026-03-05 12:00:00");
    QCOMPARE(rows.at(2), QVariantList() << 3 << "2026-03-05 12:00:00" << "2026-03-08 07:00:00");
}

void TestDbEnc::boxContents()
{
    const int coinStacker = 2;
    book->op(Stacker, note(100, 3), 1, true);
    book->op(coinStacker, note(100, 4), 2, true);
    book->op(coinStacker, note(50, 1), 2, true);
    book->op(coinStacker, note(50, 1), 0, false);
    // One entry: the notes of 100 from both stackers are merged, 3 + 4 = 7, and the 50 that went
    // in and out again leaves no entry with a count of zero.
    QCOMPARE(enc()->getBanknoteBoxStateByGroup("stacker").size(), 1);
    // Group names are matched without regard to case, and so is the single type name below.
    QCOMPARE(enc()->getBanknoteBoxStateByGroup("STACKER").countBanknotes(), 7);
    QCOMPARE(enc()->getBanknoteBoxState(QStringLiteral("coinacceptorstacker"), 0, -1).countBanknotes(), 4);
    QCOMPARE(enc()->getBanknoteBoxState(QStringList() << "ValidatorStacker" << "CoinAcceptorStacker", -1).countBanknotes(), 7);
    // The overload that takes a list of types does regard case: the lower-case name finds nothing,
    // and that is not logged as an error.
    QCOMPARE(enc()->getBanknoteBoxState(QStringList() << "validatorstacker", -1).countBanknotes(), 0);
    QCOMPARE(enc()->getBanknoteBoxState(coinStacker, -1).countBanknotes(), 4);
    // The LL suffix again selects another overload: the cash of the open encashment, from both
    // stackers, not a box with the id -1.
    QCOMPARE(enc()->getBanknoteBoxState(-1LL).countBanknotes(), 7);
    QCOMPARE(enc()->getBanknoteBoxStateForServiceOperation(-1).value("CoinAcceptorStacker").countBanknotes(), 4);
    QVERIFY(f->logs.isEmpty());
    // A box number that does not exist gives an empty result and a log line.
    QVERIFY(enc()->getBanknoteBoxState(QStringLiteral("ValidatorStacker"), 9, -1).isEmpty());
    QVERIFY(f->logged("getBanknoteBoxState (by QString typeBox, int numberBox): "));
    QVERIFY(enc()->getBanknoteBoxStateByGroup("nothing").isEmpty());
}

void TestDbEnc::contentsAfterOperation()
{
    book->op(Stacker, note(100, 3), 1, true);
    // Operation 2, despite the variable's name. The contents run 3 after operation 1, 5 after
    // operation 2 and 4 after operation 3.
    const qlonglong ten = book->op(Stacker, note(100, 2), 1, true);
    book->op(Stacker, note(100, 1), 2, false);
    // A box missing from the hash yields an empty list and so counts as 0.
    auto countIn = [](const QHash<int, BanknoteCountList>& h) {
        int n = 0;
        for (const BanknoteCount& c : h.value(Stacker))
            n += c.count();
        return n;
    };
    QCOMPARE(countIn(enc()->getBanknoteBoxStateForOperation(ten)), 5);
    QCOMPARE(countIn(enc()->getBanknoteBoxStateForOperation(ten - 1)), 3);
    QCOMPARE(countIn(enc()->getBanknoteBoxStateForOperation(ten + 1)), 4);
}

void TestDbEnc::operationList()
{
    // 22:30 UTC on the last day of a month falls on the next day east of UTC.
    const qlonglong a = book->op(Stacker, note(100, 1), 7, true, "2026-01-31 22:30:00");
    book->op(Cassette1, note(100, 2), 0, true);
    const auto t = book->transfer(Cassette1, Rejector, note(100, 1), 0);
    const CasseteOperationList bySession = enc()->getCasseteOperationList(0, 0, 0);
    // A session of 0 selects the collector's operations 2, 3 and 4; with -1 below the session does
    // not matter and the id range decides, which adds operation 1.
    QCOMPARE(bySession.size(), 3);
    const CasseteOperationList range = enc()->getCasseteOperationList(a, t.second, -1);
    QCOMPARE(range.size(), 4);
    QCOMPARE(range.at(0).user(), User(7, User::Customer));
    QCOMPARE(range.at(0).postDate(), QDateTime(QDate(2026, 1, 31), QTime(22, 30), Qt::UTC).toLocalTime());
    // QDateTime's == compares moments whatever their zone, so the text is compared as well: it
    // would differ if postDate() came back in UTC.
    QCOMPARE(range.at(0).postDate().toString("yyyy-MM-dd HH:mm"),
             QDateTime(QDate(2026, 1, 31), QTime(22, 30), Qt::UTC).toLocalTime().toString("yyyy-MM-dd HH:mm"));
    QCOMPARE(range.at(0).postDate().date(), QDate(2026, 2, 1));
    QCOMPARE(range.at(1).user(), User(0, User::Collector));
    QCOMPARE(range.at(1).type(), CasseteOperation::In);
    QCOMPARE(range.at(2).type(), CasseteOperation::TransferOut);
    QCOMPARE(range.at(3).type(), CasseteOperation::TransferIn);
    // Both halves of one move and the reject half of another: the insert side wins.
    f->exec("base.dat", QStringLiteral("INSERT INTO noteTransfer VALUES (3, 1, %1, 99)").arg(t.second));
    QCOMPARE(enc()->getCasseteOperationList(t.second, t.second, -1).first().type(), CasseteOperation::TransferIn);
    // The upper bound applies to the insert half: the added move has its reject half at the bound,
    // operation 4, but its insert half is 99, so it appears only in the wider range.
    QCOMPARE(enc()->getNoteTransfers(1, t.second).size(), 1);
    QCOMPARE(enc()->getNoteTransfers(1, 99).size(), 2);
}

void TestDbEnc::lastNoteOperation_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<double>("nominal");
    QTest::addColumn<bool>("toBox");
    QTest::addColumn<int>("type");
    // The history behind the rows: 2 x 100 and 2 x 500 go into cassette 1, then the 2 x 500 move
    // on to the reject box. Notes that were not booked at all get a plain In or Out by the
    // direction asked for.
    QTest::newRow("into the box") << Cassette1 << 100.0 << true << int(CasseteOperation::In);
    QTest::newRow("out half of a move") << Cassette1 << 500.0 << false << int(CasseteOperation::TransferOut);
    QTest::newRow("in half of a move") << Rejector << 500.0 << true << int(CasseteOperation::TransferIn);
    QTest::newRow("never booked, in") << Stacker << 10.0 << true << int(CasseteOperation::In);
    QTest::newRow("never booked, out") << Stacker << 10.0 << false << int(CasseteOperation::Out);
}

void TestDbEnc::lastNoteOperation()
{
    QFETCH(int, box);
    QFETCH(double, nominal);
    QFETCH(bool, toBox);
    QFETCH(int, type);
    book->op(Cassette1, note(100, 2), 0, true);
    book->op(Cassette1, note(500, 2), 0, true);
    book->transfer(Cassette1, Rejector, note(500, 2), 3);
    QCOMPARE(enc()->findLastNoteOperation(box, note(nominal, 2), toBox), type);
    // Finding no matching operation is an ordinary answer, not a logged error.
    QVERIFY(f->logs.isEmpty());
}

void TestDbEnc::lastNoteOperationFailureIsLogged()
{
    book->op(Cassette1, note(500, 2), 0, true);
    book->transfer(Cassette1, Rejector, note(500, 2), 3);
    // With the table renamed, the search for a move fails. The answer falls back to a plain In,
    // where lastNoteOperation() gets TransferIn for the same history, and the failure is logged.
    QVERIFY(f->exec("base.dat", "ALTER TABLE noteTransfer RENAME TO noteTransferGone"));
    QCOMPARE(enc()->findLastNoteOperation(Rejector, note(500, 2), true), int(CasseteOperation::In));
    QVERIFY(f->loggedStartingWith("findLastNoteOperation: "));
}

void TestDbEnc::correctionsOfOneSession()
{
    const qlonglong ses = book->session();
    book->op(Stacker, note(100, 2), ses, true);
    const qlonglong pt = book->payment(ses, "555", 200, 0);
    book->correct(Stacker, note(100, -1));
    // Follows another correction, not the customer's operation itself, and still belongs to the
    // same session.
    book->correct(Stacker, note(50, 1));
    // A correction right after a collector's operation has no payment.
    book->op(Cassette1, note(10, 1), 0, true);
    book->correct(Cassette1, note(10, 1));
    const StatisticOnSession report = enc()->getCorrectedOperationsReport(1, 100);
    // Session 0 holds the correction made after the collector's load. It has a count to report but
    // no payment, so its detail is empty.
    QCOMPARE(report.sessions(), QList<qulonglong>() << qulonglong(ses) << 0);
    QCOMPARE(report.detail(ses).id, QString::number(pt));
    // No provider row was added, so the id stands in for the name.
    QCOMPARE(report.detail(ses).provider, QStringLiteral("555"));
    // The sign decides the side: -1 note of 100 is listed as Out, +1 of 50 as In.
    QCOMPARE(report.statistic(ses, CasseteOperation::Out).countBanknotes(), 1);
    QCOMPARE(report.statistic(ses, CasseteOperation::In).countBanknotes(), 1);
    QVERIFY(report.detail(0).isEmpty());
    // The range covers just operation 1, an ordinary insertion and no correction.
    QVERIFY(enc()->getCorrectedOperationsReport(1, 1).isEmpty());
}

void TestDbEnc::closedConnectionOpensAgain()
{
    book->op(Stacker, note(100, 2), 1, true);
    // The connection is registered under the file's name and shared, so closing it here closes it
    // for the store too. Passing false keeps database() from opening it first. The next read must
    // open it again without a log line.
    QSqlDatabase::database(QStringLiteral("base.dat"), false).close();
    QCOMPARE(enc()->getBanknoteBoxStateByGroup("stacker").countBanknotes(), 2);
    QVERIFY(f->logs.isEmpty());
}

void TestDbEnc::collectorIds()
{
    Collector c;
    c.name = QStringLiteral("A");
    c.password = QStringLiteral("p");
    QCOMPARE(enc()->newCollector(c), 1);
    QCOMPARE(c.id, 1);
    // An id of -2 asks for a new one. newCollector() writes the chosen id back into c, so it has
    // to be reset before each further call.
    c.id = -2;
    QCOMPARE(enc()->newCollector(c), 1);
    QCOMPARE(c.id, 2);
    QCOMPARE(enc()->deleteCollector(2), 1);
    c.id = -2;
    QCOMPARE(enc()->newCollector(c), 1);
    // Ids of deleted collectors are given again: 2 is free after the deletion.
    QCOMPARE(c.id, 2);
    // 0 is a real id and is kept as given, unlike -2.
    c.id = 0;
    QCOMPARE(enc()->newCollector(c), 1);
    QCOMPARE(c.id, 0);
    QCOMPARE(enc()->getCollector(0).name, QStringLiteral("A"));
    QCOMPARE(enc()->getCollectorList().size(), 3);
    const Collector none = enc()->getCollector(77);
    // An unknown id gives an empty record with the id -2 and logs nothing.
    QCOMPARE(none.id, -2);
    QVERIFY(none.name.isEmpty());
    QVERIFY(f->logs.isEmpty());
}

void TestDbEnc::collectorTextsAndPhones()
{
    Collector c;
    // Quotes and non-Latin letters must come back unchanged; the comparison below covers the whole
    // record.
    c.name = QStringLiteral("O'Neil Пётр");
    c.password = QStringLiteral("p'w\"d");
    c.phone = QStringLiteral("900'1");
    c.isAdmin = true;
    QCOMPARE(enc()->newCollector(c), 1);
    QCOMPARE(enc()->getCollector(c.id), c);
    Collector other = c;
    other.id = -2;
    other.name = QStringLiteral("B");
    QCOMPARE(enc()->newCollector(other), 1);
    other.id = -2;
    other.phone.clear();
    QCOMPARE(enc()->newCollector(other), 1);
    // Two collectors share this phone and a third has none: the list holds it once and leaves out
    // the empty one.
    QCOMPARE(enc()->getCollectorPhoneList(), QStringList() << QStringLiteral("900'1"));

    // The row named by the argument changes, whatever the record's id.
    Collector changed = c;
    changed.id = 7;
    changed.name = QStringLiteral("C");
    QCOMPARE(enc()->editCollector(c.id, changed), 1);
    QCOMPARE(enc()->getCollector(c.id).name, QStringLiteral("C"));
    QCOMPARE(enc()->getCollector(7).id, -2);
    // No message logged in this case may contain the password in plain text.
    for (const auto& l : f->logs)
        QVERIFY(!l.first.contains(c.password));
}

void TestDbEnc::collectorFailures_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("log");
    // The action text selects the branch in collectorFailures(); a name without a branch of its
    // own falls through to the deletion.
    QTest::newRow("add without password") << "new" << "newCollector insert data: empty password refused";
    QTest::newRow("edit without password") << "editEmpty" << "editCollector: empty password refused";
    QTest::newRow("edit of no row") << "editMissing" << "editCollector: no collector 42";
    QTest::newRow("delete of no row") << "deleteMissing" << "deleteCollector: no collector 42";
}

void TestDbEnc::collectorFailures()
{
    QFETCH(QString, action);
    QFETCH(QString, log);
    Collector c;
    c.name = QStringLiteral("A");
    c.password = QStringLiteral("secret");
    QCOMPARE(enc()->newCollector(c), 1);
    // The record without a password keeps the id of the stored collector. The expected log line
    // shows that it is refused for the password and not for a duplicate id.
    Collector empty = c;
    empty.password.clear();
    int result = 0;
    if (action == "new")
        result = enc()->newCollector(empty);
    else if (action == "editEmpty")
        result = enc()->editCollector(c.id, empty);
    else if (action == "editMissing")
        result = enc()->editCollector(42, c);
    else
        result = enc()->deleteCollector(42);
    QCOMPARE(result, -1);
    QVERIFY(f->logged(log));
    // A refused call must leave the one existing row as it was.
    QCOMPARE(enc()->getCollector(c.id), c);
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM collectors").toInt(), 1);
}

void TestDbEnc::moneyTransfers()
{
    // Operations 1 to 120; the transfers below cover 1 to 80, so the next open range must start at
    // 81.
    for (int i = 0; i < 120; ++i)
        book->op(Stacker, note(100, 1), 1, true);
    qlonglong start = 0, end = 0;
    QCOMPARE(enc()->getMoneyTransferOperationLimits(start, end), 1);
    QCOMPARE(start, 1LL);
    QCOMPARE(end, 120LL);
    QCOMPARE(enc()->getMaxMoneyTransferId(), 0LL);

    MoneyTransfer t;
    t.id = 1;
    t.type = MoneyTransfer::Cash;
    t.source = MoneyTransfer::Customer;
    t.destination = MoneyTransfer::ValidatorStacker;
    t.amount = 100;
    t.paymentId = 3;
    t.startOpId = 1;
    t.endOpId = 80;
    t.postDate = QDateTime(QDate(2026, 5, 4), QTime(14, 5, 30), Qt::LocalTime);
    MoneyTransfer u = t;
    u.id = 2;
    u.type = MoneyTransfer::BoxToBox;
    QCOMPARE(enc()->writeMoneyTransfers(MoneyTransferList() << t << u), 1);
    // The time is set as local time but stored as a UTC text, and the type is stored by its name.
    QCOMPARE(f->scalar("base.dat", "SELECT postDate FROM transferReport WHERE id=1").toString(),
             t.postDate.toUTC().toString("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(f->scalar("base.dat", "SELECT type FROM transferReport WHERE id=2").toString(), QStringLiteral("BoxToBox"));
    QCOMPARE(enc()->getMoneyTransferOperationLimits(start, end), 1);
    QCOMPARE(start, 81LL);
    QCOMPARE(enc()->getMaxMoneyTransferId(), 2LL);

    MoneyTransferList unsent = enc()->getUnsyncMoneyTransfers();
    QCOMPARE(unsent.size(), 2);
    QCOMPARE(unsent.first(), t);

    f->exec("base.dat", "UPDATE transferReport SET type='Unknown' WHERE id=2");
    // A type name that is not known reads back as StartMark, and the row is still listed.
    QCOMPARE(enc()->getUnsyncMoneyTransfers().at(1).type, int(MoneyTransfer::StartMark));

    // Ids are paired by position: transfer 1 gets server id 11, while 2 and 3 have no partner and
    // are left alone. Transfer 2 is therefore the one still unsent.
    QCOMPARE(enc()->updateMoneyTransferIds(QList<qlonglong>() << 1 << 2 << 3, QList<qlonglong>() << 11), 1);
    QCOMPARE(enc()->getUnsyncMoneyTransfers().size(), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT serverId FROM transferReport WHERE id=1").toInt(), 11);

    QCOMPARE(enc()->writeMoneyTransfers(MoneyTransferList()), -1);
    QVERIFY(f->logged("writeMoneyTransfers empty"));
}

void TestDbEnc::moneyTransferBatchIsAtomic()
{
    MoneyTransfer t;
    t.id = 5;
    t.postDate = QDateTime::currentDateTime();
    QCOMPARE(enc()->writeMoneyTransfers(MoneyTransferList() << t), 1);
    MoneyTransfer a = t, b = t;
    a.id = 6;
    b.id = 7;
    // Transfers 6 and 7 are new, but the third has the id 5 that is already stored. Its failure
    // must also undo the two inserted before it, which leaves one row.
    QCOMPARE(enc()->writeMoneyTransfers(MoneyTransferList() << a << b << t), -1);
    QVERIFY(f->loggedStartingWith("writeMoneyTransfers insert error: "));
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM transferReport").toInt(), 1);
}

void TestDbEnc::noteOperationUpToMoment()
{
    book->op(Stacker, note(100, 1), 1, true, "2026-02-01 12:00:00");
    book->op(Stacker, note(100, 1), 1, true, "2026-02-01 12:00:01");
    const QDateTime noon(QDate(2026, 2, 1), QTime(12, 0), Qt::UTC);
    // The moment itself is included: the operation at 12:00:00 counts and the one a second later
    // does not. UTC and local forms of one moment give the same answer.
    QCOMPARE(enc()->maxNoteOperationIdForPostDate(noon), 1LL);
    QCOMPARE(enc()->maxNoteOperationIdForPostDate(noon.toLocalTime()), 1LL);
    QCOMPARE(enc()->maxNoteOperationIdForPostDate(noon.addSecs(1)), 2LL);
    // An invalid date gives 0, the answer for no operation.
    QCOMPARE(enc()->maxNoteOperationIdForPostDate(QDateTime()), 0LL);
}

void TestDbEnc::encashmentPaging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QList<qlonglong> >("ids");
    QTest::newRow("all") << 0 << 0 << (QList<qlonglong>() << 20 << 19 << 18 << 17 << 16 << 15 << 14 << 13 << 12 << 11
                                                        << 10 << 9 << 8 << 7 << 6 << 5 << 4 << 3 << 2 << 1);
    // An offset without a count gives an empty list, not the rest after the offset.
    QTest::newRow("offset alone") << 0 << 5 << QList<qlonglong>();
    // Newest first: the offset skips 20 to 16, then ten follow, 15 to 6.
    QTest::newRow("sixth to fifteenth") << 10 << 5
                                        << (QList<qlonglong>() << 15 << 14 << 13 << 12 << 11 << 10 << 9 << 8 << 7 << 6);
}

void TestDbEnc::encashmentPaging()
{
    QFETCH(int, count);
    QFETCH(int, offset);
    QFETCH(QList<qlonglong>, ids);
    // Encashments and reports get the same ids, so one expected list serves for both.
    for (int i = 1; i <= 20; ++i) {
        f->exec("base.dat", QStringLiteral("INSERT INTO encashment (ecId, amount, endDate) VALUES (%1, 0, DATETIME())").arg(i));
        f->exec("base.dat", QStringLiteral("INSERT INTO tarvikReport (crId, postDate) VALUES (%1, DATETIME())").arg(i));
    }
    QList<qlonglong> got;
    for (const Encashment& e : enc()->getEncashmentList(count, offset))
        got << e.ecId;
    QCOMPARE(got, ids);
    got.clear();
    for (const TarvikOperation& r : enc()->getTarvikList(count, offset))
        got << r.crId;
    QCOMPARE(got, ids);
}

void TestDbEnc::serverEncashment()
{
    QCOMPARE(enc()->getFirstUnsyncEncashmentId(), 0LL);
    QCOMPARE(enc()->getFirstUnsyncTarvikReportId(), 0LL);
    const qlonglong s = book->session();
    const qlonglong op = book->op(Stacker, note(100, 1), s, true);
    const qlonglong pt = book->payment(s, "100", 100, 0);
    // The call below names payments by their server ids. 900 leads to the local payment, its
    // session and from there to the note operation that both bounds must show.
    f->exec("base.dat", QStringLiteral("UPDATE payTransaction SET serverId=900 WHERE ptId=%1").arg(pt));
    QCOMPARE(enc()->updateMaxLastEncashmentId("41", "7001", 900, 900), 0);
    const Encashment e = enc()->getEncashment(41);
    QCOMPARE(e.serverEcId, 7001LL);
    QCOMPARE(e.startEncNoteOpId, op);
    QCOMPARE(e.endServiceNoteOpId, op);
    QVERIFY(e.startDate.isNull());
    QCOMPARE(e.collector.id, -2);
    // The ids arrive as texts but must be stored as integers, or number comparisons on these
    // columns would go wrong.
    QCOMPARE(f->scalar("base.dat", "SELECT typeof(ecId) || typeof(serverEcId) FROM encashment").toString(),
             QStringLiteral("integerinteger"));
    // The open encashment continues from the highest stored id, 41. No note was booked after that
    // encashment, so its start is 0.
    QCOMPARE(enc()->getEncashment(-1).ecId, 42LL);
    QCOMPARE(enc()->getEncashment(-1).startEncNoteOpId, 0LL);

    // Only NULL is unsent for encashments; reports take 0 as unsent too.
    f->exec("base.dat", "INSERT INTO encashment (ecId, amount, endDate, serverEcId) VALUES (50, 0, DATETIME(), 0)");
    f->exec("base.dat", "INSERT INTO encashment (ecId, amount, endDate) VALUES (51, 0, DATETIME())");
    f->exec("base.dat", "INSERT INTO tarvikReport (crId, postDate, serverCrId) VALUES (3, DATETIME(), 0)");
    // 50 is passed over because its server id is 0 and not NULL; 41 has a server id already.
    QCOMPARE(enc()->getFirstUnsyncEncashmentId(), 51LL);
    QCOMPARE(enc()->getFirstUnsyncTarvikReportId(), 3LL);
    QCOMPARE(enc()->updateServerEnc(51, 8000), 0);
    QCOMPARE(enc()->updateServerTarvikId(3, 9000), 0);
    QCOMPARE(enc()->getFirstUnsyncEncashmentId(), 0LL);
    QCOMPARE(enc()->getTarvikOperation(-1).serverCrId, 9000LL);

    f->logs.clear();
    // A missing row gives a default record and, unlike a missing collector, a log line.
    QCOMPARE(enc()->getEncashment(99).collector.id, -2);
    QVERIFY(f->loggedStartingWith("getEncashment(99) error: ''"));
}

void TestDbEnc::serverEncashmentRefusesTexts_data()
{
    QTest::addColumn<QString>("ecId");
    QTest::addColumn<QString>("serverEcId");
    // The texts are refused as a whole before anything is written: both ids have to be whole
    // numbers.
    QTest::newRow("not a number") << "1; DROP TABLE encashment" << "5";
    QTest::newRow("empty server id") << "1" << "";
    QTest::newRow("fraction") << "1.5" << "5";
}

void TestDbEnc::serverEncashmentRefusesTexts()
{
    QFETCH(QString, ecId);
    QFETCH(QString, serverEcId);
    QCOMPARE(enc()->updateMaxLastEncashmentId(ecId, serverEcId, 1, 2), -1);
    QVERIFY(f->loggedStartingWith("updateMaxLastEncashmentId: "));
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM encashment").toInt(), 0);
}

void TestDbEnc::reportRest_data()
{
    QTest::addColumn<BanknoteCountList>("dispenser");
    QTest::addColumn<BanknoteCountList>("rejector");
    QTest::addColumn<QString>("rest");
    // A section appears only for boxes that hold something, so empty boxes leave just the outer
    // element.
    QTest::newRow("both empty") << BanknoteCountList() << BanknoteCountList() << "<Rest></Rest>";
    QTest::newRow("dispenser only") << BanknoteCountList(note(100, 3)) << BanknoteCountList()
                                    << "<Rest><DispenserBills>\n<Bill Denomination=\"100\" Type=\"Note\">3</Bill>\n"
                                       "</DispenserBills>\n</Rest>";
    // A nominal such as 0.5 is printed without trailing zeros, and the Type attribute follows the
    // kind of money.
    QTest::newRow("coins and rejected notes")
        << BanknoteCountList(note(0.5, 2, Banknote::Coin)) << BanknoteCountList(note(50, 1))
        << "<Rest><DispenserBills>\n<Bill Denomination=\"0.5\" Type=\"Coin\">2</Bill>\n</DispenserBills>\n"
           "<RejectedBills>\n<Bill Denomination=\"50\" Type=\"Note\">1</Bill>\n</RejectedBills>\n</Rest>";
}

void TestDbEnc::reportRest()
{
    QFETCH(BanknoteCountList, dispenser);
    QFETCH(BanknoteCountList, rejector);
    QFETCH(QString, rest);
    // A load and unload leaves the boxes as they were but is still a report.
    book->op(Cassette1, note(10, 1), 0, true);
    book->op(Cassette1, note(10, 1), 0, false);
    for (const BanknoteCount& n : dispenser)
        book->op(Cassette1, n, 0, true);
    for (const BanknoteCount& n : rejector)
        book->op(Rejector, n, 0, true);
    ServiceOperation s;
    Encashment e;
    TarvikOperation r;
    QCOMPARE(enc()->writeLastEncashment(1, s, e, r), 1);
    QCOMPARE(s.tarvikId, 1LL);
    QCOMPARE(r.rest, rest);
    // The text returned by the registration and the stored one must be the same.
    QCOMPARE(enc()->getTarvikOperation(1).rest, rest);
    // This is the first report, so there is no earlier one to give it a start.
    QVERIFY(enc()->getTarvikOperation(1).startDate.isNull());
}

void TestDbEnc::sessionPayments()
{
    // An empty session list gives an empty answer without a log line.
    QVERIFY(enc()->getPaymentDataForSessionList(QList<int>()).isEmpty());
    QVERIFY(f->logs.isEmpty());
    const qlonglong old = book->session();
    book->payment(old, "100", 10, 1);
    book->payment(old, "100", 20, 2);
    const qlonglong recent = book->session(QDateTime::currentDateTimeUtc().addSecs(-600).toString("yyyy-MM-dd HH:mm:ss"));
    book->payment(recent, "100", 30, 3);
    QMultiHash<int, SessionPaymentData> h = enc()->getPaymentDataForSessionList(QList<int>() << old << recent);
    QCOMPARE(h.count(old), 2);
    // A session that started 10 minutes ago is held back; once its start lies 31 minutes back,
    // below, its payment is returned.
    QCOMPARE(h.count(recent), 0);
    // For one key QMultiHash gives the value inserted last first: the second payment, 20 + 2
    // commission.
    QCOMPARE(h.values(old).first().sum, 22.0);
    f->exec("base.dat", QStringLiteral("UPDATE session SET startdt=datetime('now','-31 minutes') WHERE sesid=%1").arg(recent));
    h = enc()->getPaymentDataForSessionList(QList<int>() << recent);
    QCOMPARE(h.count(recent), 1);
    QCOMPARE(h.value(recent).ptId, 3LL);

    f->exec("base.dat", QStringLiteral("UPDATE session SET remains=15 WHERE sesid=%1").arg(old));
    const QList<QPair<double, int> > remains = enc()->getSessionRemains(1, 2);
    // The other session has no remains stored and is left out.
    QCOMPARE(remains.size(), 1);
    QCOMPARE(remains.first().first, 15.0);
}

void TestDbEnc::providerStatisticsByDate()
{
    book->provider("100", "Mobile");
    const QDateTime localNoon(QDate(2026, 4, 10), QTime(12, 0), Qt::LocalTime);
    // Stored in UTC; a local bound must find them at their UTC moment.
    book->payment(1, "100", 10, 1, false, {}, localNoon.toUTC().toString("yyyy-MM-dd HH:mm:ss"));
    book->payment(1, "100", 20, 2, false, {}, localNoon.addSecs(3600).toUTC().toString("yyyy-MM-dd HH:mm:ss"));
    book->payment(1, "100", 40, 4, true, {}, localNoon.toUTC().toString("yyyy-MM-dd HH:mm:ss"));
    // The window runs from 12:00 to 12:30 local time. The second payment, at 13:00, is outside,
    // and the third, at noon, is check-only.
    ProviderStatistic s = enc()->getProviderStatisticReport("100", localNoon, localNoon.addSecs(1800));
    QCOMPARE(s.count, 1);
    // This report keeps the commission out of the amount, whereas the list at the end of this case
    // gives 10 + 1 = 11 for the same payment.
    QCOMPARE(s.amount, 10.0);
    QCOMPARE(s.name, QStringLiteral("Mobile"));
    QCOMPARE(s.first, localNoon.toUTC());
    s = enc()->getProviderStatisticReport("100", 1LL, 3LL);
    QCOMPARE(s.count, 2);
    QCOMPARE(s.commission, 3.0);
    // Without a matching payment the whole record is blank, the provider id asked for included.
    s = enc()->getProviderStatisticReport("100", 5LL, 9LL);
    QCOMPARE(s.count, 0);
    QVERIFY(s.providerId.isEmpty());
    QVERIFY(s.name.isEmpty());
    QVERIFY(s.first.isNull());

    book->op(Stacker, note(10, 1), 1, true);
    const QList<ProviderStatistic> list = enc()->getProviderStatisticReportList(localNoon, localNoon.addSecs(1800));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().count, 1);
    QCOMPARE(list.first().amount, 11.0);
}

void TestDbEnc::providerListOrderAndFilters()
{
    // Provider 30 with one payment sorts before provider 20 with two (40 > 30).
    const qlonglong s1 = book->session();
    // Session 1 moves 100 in and 10 out, and its payment has the amount 0, which the list replaces
    // by the value of both operations: 100 + 10, not 100 - 10.
    book->op(Stacker, note(100, 1), s1, true);
    book->op(Cassette1, note(10, 1), s1, false);
    book->payment(s1, "20", 0, 5);
    const qlonglong s2 = book->session();
    book->op(Stacker, note(100, 1), s2, true);
    book->payment(s2, "20", 100, 5);
    // Provider "____" is left out of the list, and so is the check-only payment to 77; two
    // providers remain.
    book->payment(s2, "____", 100, 0);
    book->payment(s2, "77", 100, 0, true);
    const qlonglong s3 = book->session();
    book->op(Stacker, note(100, 1), s3, true);
    book->payment(s3, "30", 100, 1);
    const QList<ProviderStatistic> list = enc()->getProviderStatisticReportList(1LL, 100LL);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).providerId, QStringLiteral("30"));
    QCOMPARE(list.at(1).providerId, QStringLiteral("20"));
    // An amount of 0 counts the value of all the session's operations.
    QCOMPARE(list.at(1).amount, 110.0 + 100.0 + 10.0);
    // Without a provider row the name stays empty here, whereas the corrections report puts the id
    // in its place.
    QVERIFY(list.at(0).name.isEmpty());
}

void TestDbEnc::periodAfterClockSetBack()
{
    // The case runs in two roles. Without this variable the process is the parent: it prepares the
    // clock and starts itself again. With it, the process is the child and does the real test on
    // the faked clock.
    const QString clockFile = qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE");
    if (clockFile.isEmpty()) {
        // Again in a process of its own, on a wall clock the case moves.
        if (!MovableClock::available())
            QSKIP("libfaketime is not installed");
        QTemporaryDir dir;
        const MovableClock clock(dir.filePath(QStringLiteral("faketime")));
        // The time is set before the child starts, so init() in the child already runs on the
        // faked clock.
        QVERIFY(clock.set("@2026-06-15 16:30:00"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        clock.apply(env);
        QProcess child;
        child.setProcessEnvironment(env);
        // The child's messages go straight to the parent's output, so a failure inside it can be
        // read there.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Passing the function's name limits the child to this one case.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(child.waitForFinished(120000));
        // A crash shows in the exit status, failed checks in the exit code, which Qt Test sets to
        // the number of failures.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    const MovableClock clock(clockFile);
    book->provider(QStringLiteral("100"), QStringLiteral("Mobile"));
    // A visit registered at 16:37:54, a customer; then the clock is set back
    // two hours and the collector empties the stacker.
    QVERIFY(clock.set("@2026-06-15 16:37:54"));
    QCOMPARE(loadDispenser(), 1);
    const qlonglong ses = book->session();
    book->op(Stacker, note(1000, 2), ses, true);
    book->payment(ses, "100", 1980, 20);
    book->closeSession(ses, 0);
    // Now the clock reads 14:50:10, or 11:50:10 UTC, while the previous visit ended at about
    // 13:37:54 UTC. Ending the new visit at the current time would put its end before its start.
    QVERIFY(clock.set("@2026-06-15 14:50:10"));
    book->op(Stacker, note(1000, 2), 0, false);
    f->logs.clear();
    ServiceOperation s;
    Encashment e;
    TarvikOperation r;
    QCOMPARE(enc()->writeLastEncashment(1, s, e, r), 2);
    // The customer's cash and payment carry times later than now and are still counted: 2000 and a
    // commission of 20.
    QCOMPARE(e.amount, 2000.0);
    QCOMPARE(e.commission, 20.0);
    // The visit's period ends at its start, the previous visit's end (UTC:
    // Moscow is 3 hours ahead); no stored period ends before it starts.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("base.dat")));
    QVERIFY(q.exec(QStringLiteral("SELECT startDate, endDate FROM service WHERE serviceId=2")) && q.next());
    const QString start = q.value(0).toString();
    // The clock goes on running after it is set, so the last digit of the seconds is left open: 54
    // to 59 pass.
    QVERIFY2(start.startsWith(QLatin1String("2026-06-15 13:37:5")), qPrintable(start));
    QCOMPARE(q.value(1).toString(), start);
    // Texts of the form yyyy-MM-dd HH:mm:ss sort in time order, so comparing them as strings is
    // enough.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM service WHERE endDate < startDate")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM encashment WHERE endDate < startDate")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QStringList lines;
    for (const auto& line : qAsConst(f->logs))
        if (line.first.startsWith(QLatin1String("clock set back")))
            lines << line.first;
    // The whole list is compared, so the message must appear exactly once for the registration.
    QCOMPARE(lines, QStringList{QStringLiteral("clock set back: the collection's period starts at %1, later than now: "
                                               "it ends at its start").arg(start)});
}

// Gives the tests a QCoreApplication without a display, which the application path used above
// needs.
QTEST_GUILESS_MAIN(TestDbEnc)

#include "tst_dbenc.moc"

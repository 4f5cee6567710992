// The cassette change register books each movement once, through the real store.

#include "registerfixture.h"

#include "cassettechangeregister.h"
#include "moneyjournal.h"

#include <QTemporaryDir>

#include <QtTest>

// Calls the cassette change register's slots and compares the rows they leave in noteOperations
// with the expected text. The first test works without a journal; the later ones add one, and
// refuse() makes the store reject inserts so that bookings have to wait, be retried or be dropped.
// A restart is played by destroying the register at the end of an inner block and building another
// on the same store and journal. The helpers at the end read both sides back: bookings() counts
// what the journal still holds, operations() lists what reached the store without a session.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void correct(int cassette, BanknoteCountList notes);
};

class CassetteChangeRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    void movements_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("rows");   // boxid:sesid:toBox:count per operation
        // The second entry is a 200 note with count 2, so its row ends in 2. A transfer makes two
        // operations, out of box 3 and into box 4. A correction carries no session, so its rows
        // have session 0.
        QTest::newRow("add two entries") << "add" << 2 << "3:57:1:1 3:57:1:2";
        // An empty list leaves the table empty: max(noid) becomes 0, the reading loop never runs,
        // and the joined text is empty as expected.
        QTest::newRow("add nothing") << "add" << 0 << "";
        QTest::newRow("remove") << "remove" << 1 << "3:57:0:1";
        QTest::newRow("transfer") << "transfer" << 1 << "3:57:0:1 4:57:1:1";
        QTest::newRow("correction in place") << "correct" << 2 << "3:0:1:1 3:0:1:2";
    }

    void movements()
    {
        QFETCH(QString, slot);
        QFETCH(int, entries);
        QFETCH(QString, rows);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        CassetteChangeRegister reg;
        // If this call were kept and booked once the database is set, an extra 3:57:1:1 would turn
        // up in the comparison below.
        reg.onAddBanknotes(3, notes(100), 57);   // no database yet: nothing
        reg.setDb(fx.pay);
        BanknoteCountList list;
        // Nominal and count both grow with the index (100 x 1, then 200 x 2), so the rows show
        // whether entries were mixed up or merged.
        for (int i = 0; i < entries; ++i)
            list << BanknoteCount(Banknote::Note, 100.0 * (i + 1), 643, i + 1);
        Emitter emitter;
        // The device set's two-argument signal reaches the correction of one box.
        connect(&emitter, SIGNAL(correct(int,BanknoteCountList)), &reg, SLOT(onCorrectCassetteContent(int,BanknoteCountList)));
        if (slot == QLatin1String("add"))
            reg.onAddBanknotes(3, list, 57);
        else if (slot == QLatin1String("remove"))
            reg.onRemoveBanknotes(3, list, 57);
        else if (slot == QLatin1String("transfer"))
            reg.onTransferBanknotes(3, 4, list, 57);
        else
            emit emitter.correct(3, list);
        QStringList got;
        // Reading by id from 1 upwards compares the order of the operations as well as their
        // content.
        for (int id = 1; id <= fx.rows(QStringLiteral("SELECT coalesce(max(noid), 0) FROM noteOperations")); ++id)
            got << fx.value(QStringLiteral("SELECT boxid || ':' || sesid || ':' || toBox || ':' || count FROM noteOperations WHERE noid=?"),
                            {id}).toString();
        QCOMPARE(got.join(' '), rows);
        if (slot == QLatin1String("correct"))
            QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM noteOperationsCorrected")), entries);
        // The two operations of a transfer share one noteTransfer row.
        if (slot == QLatin1String("transfer"))
            QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM noteTransfer")), 1);
    }
    // Journalled bookings: a refusal holds the ones after it, a retry books
    // them in order, and the journal keeps nothing once they are booked.
    void refusedBookingsWaitInOrder()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        QTemporaryDir dir;
        MoneyJournal journal(dir.filePath(QStringLiteral("j")));
        journal.load();
        CassetteChangeRegister reg;
        QStringList log;
        connect(&reg, &CassetteChangeRegister::logMessage, [&](const QString&, const QString& t) { log << t; });
        reg.setDb(dynamic_cast<AbstractDbAccess*>(fx.root));
        // A short interval lets the retries finish well inside the ten second wait below.
        reg.setRetryInterval(50);
        reg.setJournal(&journal);
        QVERIFY(refuse(fx, true));

        BanknoteCountList two = notes(100);
        two << BanknoteCount(Banknote::Note, 50, 643, 2);
        // Each banknote entry is a booking of its own: two from this removal and one from the next
        // add give the three pending ones.
        reg.onRemoveBanknotes(3, two, 0);
        reg.onAddBanknotes(4, notes(500), 0);
        reg.onAddBanknotes(5, notes(10), 77);   // a customer's insert: straight to the store, not journalled
        QCOMPARE(reg.pendingCount(), 3);
        QCOMPARE(bookings(journal), 3);
        // The first log line concerns the removal from box 3, the oldest booking; value(0) gives
        // an empty string instead of asserting when nothing was logged.
        QVERIFY(log.value(0).startsWith(QStringLiteral("Booking refused (1 of 30), retry: remove box 3")));

        QVERIFY(refuse(fx, false));
        QTRY_COMPARE_WITH_TIMEOUT(reg.pendingCount(), 0, 10000);
        QCOMPARE(operations(fx), QStringLiteral("3:0:0:1 3:0:0:2 4:0:1:1"));
        // A second journal object reads the file again, so the check covers what is on disk and
        // not just the first object's memory.
        MoneyJournal reread(journal.path());
        reread.load();
        QCOMPARE(bookings(reread), 0);
    }

    // The trigger stays in place for the whole test, so the transfer can never be booked. Refusals
    // 1 to 29 each log a retry and the 30th logs the drop, hence MaxRefusals - 1 lines with
    // "retry". Dropping must also take the entry out of the journal, or a restart would try it
    // again.
    void refusedForGoodIsDropped()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        QTemporaryDir dir;
        MoneyJournal journal(dir.filePath(QStringLiteral("j")));
        journal.load();
        CassetteChangeRegister reg;
        QStringList log;
        connect(&reg, &CassetteChangeRegister::logMessage, [&](const QString&, const QString& t) { log << t; });
        reg.setDb(dynamic_cast<AbstractDbAccess*>(fx.root));
        reg.setRetryInterval(1);
        reg.setJournal(&journal);
        QVERIFY(refuse(fx, true));
        reg.onTransferBanknotes(3, 4, notes(100), 0);
        QTRY_COMPARE_WITH_TIMEOUT(reg.pendingCount(), 0, 10000);
        QCOMPARE(log.filter(QStringLiteral("retry")).size(), CassetteChangeRegister::MaxRefusals - 1);
        QCOMPARE(log.last(), QStringLiteral("Error! Booking refused 30 times, dropped: transfer box 3 target 4 session 0: 100 x 1"));
        QCOMPARE(bookings(journal), 0);
    }

    // At start only the first pending booking can be in the store already.
    void restartTakesUpTheJournal_data()
    {
        QTest::addColumn<bool>("reachedStore");
        QTest::newRow("killed before the write") << false;
        QTest::newRow("killed after the write") << true;
    }

    // Both rows must end in the same two operations. Where the write had reached the store, the
    // first booking must not be doubled; where it had not, it must not be lost. The second booking
    // is still to be made in either case.
    void restartTakesUpTheJournal()
    {
        QFETCH(bool, reachedStore);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("j"));
        {
            MoneyJournal journal(path);
            journal.load();
            CassetteChangeRegister first;
            first.setDb(dynamic_cast<AbstractDbAccess*>(fx.root));
            first.setJournal(&journal);
            QVERIFY(refuse(fx, true));
            first.onAddBanknotes(3, notes(100), 0);
            first.onRemoveBanknotes(4, notes(50), 0);
            QCOMPARE(first.pendingCount(), 2);
            // The event loop does not run between here and the end of the block, so no timed retry
            // can book anything once the trigger is gone.
            QVERIFY(refuse(fx, false));
            // Books the first pending entry behind the register's back with the same box, notes
            // and session: the store has it while the journal still lists it as pending.
            if (reachedStore)
                QCOMPARE(fx.pay->registerInsertedNotes(3, notes(100), 0), 0);
        }   // killed: nothing more is booked
        MoneyJournal journal(path);
        journal.load();
        CassetteChangeRegister reg;
        reg.setDb(dynamic_cast<AbstractDbAccess*>(fx.root));
        reg.setJournal(&journal);
        // No waiting here: the journal's bookings have to be made by the time setJournal()
        // returns, which is why the database is set first.
        QCOMPARE(reg.pendingCount(), 0);
        QCOMPARE(operations(fx), QStringLiteral("3:0:1:1 4:0:0:1"));
        QCOMPARE(bookings(journal), 0);
    }

    // A dispense journalled before the dispenser was asked and cut by a
    // kill: what the device reported is booked once, the rest of the plan
    // is booked as dispensed and kept for the collector until a count.
    void dispenseCutByARestart_data()
    {
        QTest::addColumn<QStringList>("reported");   // "box" reported and booked, "box!" reported, refused
        QTest::addColumn<QString>("unconfirmed");
        // Box 3 is the rejector with 500 and box 4 is cassette 1 with 1000, together 1500.00. Once
        // box 3 is reported, 1000.00 stays open.
        QTest::newRow("nothing reported") << QStringList() << "1500.00 (Dispeneser rejector: 1 x 500, Dispeneser cassette 1: 1 x 1000)";
        QTest::newRow("one cassette reported") << QStringList{"3"} << "1000.00 (Dispeneser cassette 1: 1 x 1000)";
        QTest::newRow("one reported, its booking refused") << QStringList{"3", "4!"} << "";
        QTest::newRow("both reported") << QStringList{"3", "4"} << "";
    }

    // Whatever was reported before the cut, the store must end with one note out of each box (3:1
    // 4:1). The rows differ in what is still shown as unconfirmed. A reported removal whose
    // booking was refused counts as confirmed, so it leaves no line.
    void dispenseCutByARestart()
    {
        QFETCH(QStringList, reported);
        QFETCH(QString, unconfirmed);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        AbstractDbAccess* db = dynamic_cast<AbstractDbAccess*>(fx.root);
        qint64 session = 0;
        {
            auto gone = fx.makeRegister();
            CassetteChangeRegister changes;
            changes.setDb(db);
            changes.setJournal(gone->journal());
            QVERIFY(gone->open(1000));
            session = gone->sessionId();
            QMap<int, BanknoteCountList> plan;
            plan.insert(3, notes(500));
            plan.insert(4, notes(1000));
            QVERIFY(gone->recordDispense(1500, plan) > 0);
            // Plays the device's reports one by one. A "!" turns refusal on until the loop is
            // over, so a row may hold just one: creating the trigger twice is an SQL error.
            for (const QString& r : reported) {
                if (r.endsWith('!'))
                    QVERIFY(refuse(fx, true));
                const int box = r.left(1).toInt();
                changes.onRemoveBanknotes(box, plan.value(box), int(session));
            }
            if (reported.join(' ').contains('!'))
                QVERIFY(refuse(fx, false));
        }   // killed while the notes leave
        const QString out = QStringLiteral("SELECT group_concat(boxid || ':' || count, ' ') FROM "
                                           "(SELECT * FROM noteOperations WHERE sesid=? AND toBox=0 ORDER BY boxid)");
        // The second run is another restart on the same files: it must not book the plan again,
        // the line must still be shown, and the warning must not be logged a second time.
        for (int run = 0; run < 2; ++run) {
            auto next = fx.makeRegister();
            next->recover();
            CassetteChangeRegister changes;
            QStringList log;
            connect(&changes, &CassetteChangeRegister::logMessage, [&](const QString&, const QString& t) { log << t; });
            changes.setDb(db);
            changes.setJournal(next->journal());
            QCOMPARE(changes.pendingCount(), 0);
            QCOMPARE(fx.value(out, {session}).toString(), QStringLiteral("3:1 4:1"));
            const QStringList lines = changes.unconfirmedDispenses({1, 3, 4});
            // A screen that does not list every cassette of the dispense shows none of it.
            QVERIFY(changes.unconfirmedDispenses({1, 3}).isEmpty());
            if (unconfirmed.isEmpty()) {
                QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
            } else {
                // Each count and its note kept together where the screen wraps the line.
                QCOMPARE(lines, QStringList{QStringLiteral("Dispense not confirmed, session %1: %2")
                                                .arg(session)
                                                .arg(QString(unconfirmed).replace(QStringLiteral(" x "),
                                                                                  QStringLiteral("\u00a0x\u00a0")))});
                QCOMPARE(log.filter(QStringLiteral("Warning! Dispense cut short by a restart")).size(), run == 0 ? 1 : 0);
            }
        }
        // The collector's count settles it for good.
        {
            auto next = fx.makeRegister();
            CassetteChangeRegister changes;
            changes.setDb(db);
            changes.setJournal(next->journal());
            // A count without the dispenser's cassettes settles nothing of it.
            changes.clearUnconfirmedDispenses({1, 2});
            QCOMPARE(changes.unconfirmedDispenses({3, 4}).size(), unconfirmed.isEmpty() ? 0 : 1);
            // This count includes boxes 3 and 4, so the dispense is settled and its entries leave
            // the journal.
            changes.clearUnconfirmedDispenses({1, 2, 3, 4});
        }
        MoneyJournal journal;
        journal.load();
        // The prefix match catches every kind that begins with "dispense", not just one exact
        // name.
        for (const QJsonObject& e : journal.entries())
            QVERIFY(!e.value(QStringLiteral("kind")).toString().startsWith(QStringLiteral("dispense")));
    }

    // A dispense the device reported whole leaves nothing for a restart.
    void reportedDispenseIsSettled()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        auto reg = fx.makeRegister();
        QVERIFY(reg->open(1000));
        QMap<int, BanknoteCountList> plan;
        plan.insert(3, notes(500));
        const qint64 entry = reg->recordDispense(500, plan);
        QVERIFY(entry > 0);
        // The id returned by recordDispense() closes that very entry; without this call the
        // journal would still hold the plan for the next start.
        reg->endDispense(entry);
        for (const QJsonObject& e : reg->journal()->entries())
            QVERIFY(e.value(QStringLiteral("kind")).toString() != QLatin1String(MoneyJournal::KindDispense));
    }

private:
    // Switches a trigger that aborts each insert into noteOperations, so the real store reports a
    // failed write. Calls must alternate: creating an existing trigger or dropping a missing one
    // fails.
    static bool refuse(RegisterFixture& fx, bool on)
    {
        return fx.exec(QStringLiteral("base.dat"),
                       on ? QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON noteOperations BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          : QStringLiteral("DROP TRIGGER refuse"));
    }
    // Counts bookings alone, since a journal can hold entries of other kinds too.
    static int bookings(const MoneyJournal& journal)
    {
        int n = 0;
        for (const QJsonObject& e : journal.entries())
            n += e.value(QStringLiteral("kind")).toString() == QLatin1String(CassetteChangeRegister::KindBooking);
        return n;
    }
    // Lists box, session, direction and count in booking order, for example 3:0:0:2 for two notes
    // out of box 3. Operations with a session are left out, so the customer's insert with session
    // 77 never shows here.
    static QString operations(RegisterFixture& fx)
    {
        return fx.value(QStringLiteral("SELECT group_concat(r, ' ') FROM (SELECT boxid || ':' || sesid || ':' || toBox || ':' || count AS r "
                                       "FROM noteOperations WHERE sesid=0 ORDER BY noid)")).toString();
    }
};

QTEST_GUILESS_MAIN(CassetteChangeRegisterTest)
#include "tst_cassettechangeregister.moc"

/*
 * Checks the session queries of the payment store, that is a session's state, inserted money and
 * payments, and how long a write waits on a locked base.dat. Each case works on fresh database
 * copies made by init and opens its own sessions, using neighbouring ids such as s + 1 for rows
 * that must not show up. The lock case needs the sqlite3 command-line program, which holds the
 * file from a process of its own.
 */
#include "tst_dbpayfixture.h"

#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/paymentstate.h>

#include <QProcess>
#include <QElapsedTimer>
#include <QtTest>

// What the payment register reads back of a session when it recovers, and
// the shorter wait of the kiosk's base.dat connection on a lock.
class TestDbPaySession : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        f = new SqlStoreFixture;
        QVERIFY(preparePayDatabases(*f));
        QVERIFY(f->load());
        QCOMPARE(f->connectDb(), 1);
        pay = qobject_cast<AbstractDbPay*>(f->root());
        QVERIFY(pay);
    }
    void cleanup() { delete f; }

    void sessionState()
    {
        const qint64 s = qint64(pay->getNewSession());
        QString state;
        QCOMPARE(pay->getSessionState(s, state), 1);
        QCOMPARE(state, QStringLiteral("SActive"));
        pay->closeSession(s, 5);
        QCOMPARE(pay->getSessionState(s, state), 1);
        QCOMPARE(state, QStringLiteral("SClosed"));
        // No session has this id: the result is 0, and state is emptied rather than left at
        // SClosed from the call before.
        QCOMPARE(pay->getSessionState(s + 100, state), 0);
        QCOMPARE(state, QString());
    }

    // A customer's inserts per box and kind; moves between boxes and
    // corrections that took the session's id are not among them.
    void insertedNotesOfASession()
    {
        const qint64 s = qint64(pay->getNewSession());
        const Banknote n100(Banknote::Note, 100, 643), c5(Banknote::Coin, 5, 643);
        QCOMPARE(pay->registerInsertedNotes(1, BanknoteCountList(n100, 2), s), 0);
        QCOMPARE(pay->registerInsertedNotes(1, BanknoteCountList(n100, 1), s), 0);
        QCOMPARE(pay->registerInsertedNotes(2, BanknoteCountList(c5, 3), s), 0);
        QCOMPARE(pay->registerInsertedNotes(1, BanknoteCountList(n100, 7), s + 1), 0);
        QCOMPARE(pay->registerDispensedNotes(1, BanknoteCountList(n100, 1), s), 0);
        QVERIFY(pay->registerNoteTransfer(1, 3, BanknoteCountList(n100, 1), s));
        QVERIFY(pay->registerCorrectionOperations(1, BanknoteCountList(n100, 4)));   // takes the last session
        QMap<int, BanknoteCountList> got;
        // The two inserts into box 1 add up to 2 + 1 = 3 notes. The 7 notes of session s + 1 stay
        // out, the dispensed note is not subtracted, and box 3, which only received a transfer,
        // gets no key.
        QCOMPARE(pay->getSessionInsertedNotes(s, got), 0);
        QCOMPARE(got.keys(), QList<int>({1, 2}));
        QCOMPARE(got.value(1), BanknoteCountList(n100, 3));
        QCOMPARE(got.value(2), BanknoteCountList(c5, 3));
    }

    // The payment with amount 0 is stored as PsZeroAmount and still listed. The rows come in the
    // order they were added.
    void paymentsOfASession()
    {
        const qint64 s = qint64(pay->getNewSession());
        Provider p;
        p.id = QStringLiteral("p1");
        const qint64 a = qint64(pay->addPayment(p, 0, 0, qulonglong(s), false));
        const qint64 b = qint64(pay->addPayment(p, 50, 5, qulonglong(s), false));
        pay->addPayment(p, 10, 0, qulonglong(s), true);   // a check belongs to no visit's money
        pay->addPayment(p, 10, 0, qulonglong(s + 1), false);
        QList<SessionPayment> rows;
        QCOMPARE(pay->getSessionPayments(s, rows), 0);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).ptId, a);
        QCOMPARE(rows.at(0).stateId, int(PaymentState::PsZeroAmount));
        QCOMPARE(rows.at(1).ptId, b);
        QCOMPARE(rows.at(1).providerId, QStringLiteral("p1"));
        QCOMPARE(rows.at(1).amount, 50.0);
        QCOMPARE(rows.at(1).commission, 5.0);
    }

    void busyTimeout_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("200 ms") << 200;
        QTest::newRow("1500 ms") << 1500;
    }

    // A write on a file another program holds fails after the set wait.
    void busyTimeout()
    {
        QFETCH(int, ms);
        auto* util = qobject_cast<AbstractDbUtil*>(f->root());
        QVERIFY(!util->setBusyTimeout(QStringLiteral("other.dat"), ms));
        QVERIFY(util->setBusyTimeout(QStringLiteral("base.dat"), ms));
        QProcess holder;
        holder.start(QStringLiteral("sqlite3"), {f->dbPath() + QStringLiteral("base.dat")});
        QVERIFY(holder.waitForStarted());
        // The lock lasts about 3 seconds, longer than the 300 ms pause plus the longest wait of
        // 1500 ms, so the write cannot succeed by outlasting it.
        holder.write("BEGIN EXCLUSIVE;\n.shell sleep 3\nROLLBACK;\n");
        holder.closeWriteChannel();
        // Gives the other process time to take the lock; a write that came first would go through.
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(pay->getNewSession(), qulonglong(0));
        const qint64 took = clock.elapsed();
        // The wait may end 50 ms early or up to a second late: 150 to 1199 ms for the first row,
        // 1450 to 2499 ms for the second. The ranges do not overlap, so a fixed wait that ignores
        // the setting cannot pass both.
        QVERIFY2(took >= ms - 50 && took < ms + 1000, qPrintable(QString::number(took)));
        holder.kill();
        holder.waitForFinished();
    }

private:
    SqlStoreFixture* f = nullptr;
    AbstractDbPay* pay = nullptr;
};

QTEST_GUILESS_MAIN(TestDbPaySession)
#include "tst_dbpaysession.moc"

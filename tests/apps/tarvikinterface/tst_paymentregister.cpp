// The payment register on the real store: its operations with their logs,
// events and rows, the bounded tries, temporary memory and the journal that
// lets a new register write what an earlier one left, each thing once.

#include "registerfixture.h"

#include <support/signalwaiter.h>

#include "devices.h"
#include "nullbillvalidator.h"

#include <common/icommisioncalculator.h>
#include <common/paymentstate.h>
#include <paymentbase/paymentbase.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// The dump's state line opens with this prefix and the session number. The refusal test appends
// the number it noted beforehand, so a dump that carries another session fails the comparison.
const QString StateLine = QStringLiteral("sessionId: ");

// Reads the whole journal so that tests can look for raw JSON in it. A file that cannot be opened
// gives an empty string rather than a test failure, so pair a search for something absent with
// other checks on the store.
QString journalText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A payment plug-in that only keeps what the base hands it.
class ReportPlugin : public PaymentBase
{
public:
    QList<int> taken;

protected:
    // Notes the cassette first and then passes the report on. The call to the base has to stay:
    // the override adds a record for the test and must not replace what the base does with the
    // report.
    void onMoneyReceiversStacked(int cassette, const BanknoteCountList& list) override
    {
        taken << cassette;
        PaymentBase::onMoneyReceiversStacked(cassette, list);
    }
};

using Scenario = std::function<void(RegisterFixture&)>;

} // namespace

// Each test builds its own RegisterFixture, and registers made from one fixture share its store
// and the journal at the default path. That is how a second register can stand in for the next
// start of the program. makeRegister(true) puts the fixture's flaky store in between, which counts
// calls and fails on demand; makeRegister() goes round it. Many cases live in two tables of named
// scenarios, run by edgeCases() and replay().
class PaymentRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The type is registered by name so that a
    // signal carrying a list of notes can be recorded or queued; registering it again has no
    // further effect.
    void init() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    // One visit on a working store: every operation's log lines, the four
    // events with their texts, the announcements and the rows.
    void visitWritesSessionPaymentAndNotes()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        auto reg = fx.makeRegister();
        QCOMPARE(qobject_cast<IPaymentRegister*>(reg.get()), static_cast<IPaymentRegister*>(reg.get()));
        QSignalSpy created(reg.get(), &DefaultPaymentRegister::sessionCreated);
        QSignalSpy transaction(reg.get(), &DefaultPaymentRegister::transactionCreated);
        QSignalSpy amount(reg.get(), &DefaultPaymentRegister::amountChanged);
        QSignalSpy closedTx(reg.get(), &DefaultPaymentRegister::transactionClosed);
        QSignalSpy closed(reg.get(), &DefaultPaymentRegister::sessionClosed);

        // The note is reported before any session exists. The register has to hold it and book it
        // under the session opened next, which the "Booking stacked notes" line and the booked()
        // check confirm.
        reg->recordStacked(1, notes(100));
        QVERIFY(reg->open(5000));
        const qint64 session = reg->sessionId();
        QVERIFY(session > 0);
        QVERIFY(reg->addBills(notes(100).first(), 5000));
        // Creating a payment moves the free money into it. The 100 counts as free here, and two
        // lines on it is the payment's money with 0 left free.
        QCOMPARE(reg->freeMoney(), 100.0);
        QVERIFY(reg->createPayment(testProvider(), 1000));
        QCOMPARE(reg->paymentMoney(), 100.0);
        QCOMPARE(reg->freeMoney(), 0.0);
        const qint64 tx = reg->transactionId();
        QVERIFY(tx > 0);
        // The new row starts in the zero amount state. Its amount and commission are filled in
        // when the payment is completed.
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=?"), {tx}).toString(),
                 PaymentState::getStateName(PaymentState::PsZeroAmount));
        // The arguments are amount, amount to pay, commission, whether to keep the money, and the
        // timeout in milliseconds. The register is charged the 80, so 100 - 80 = 20 stays, while
        // the row stores the 75 and the 5.
        QVERIFY(reg->completePayment(80, 75, 5, false, 1000));
        QCOMPARE(reg->money(), 20.0);
        QCOMPARE(reg->lastSale().transactionId(), quint64(tx));
        QCOMPARE(reg->lastSale().sessionId(), quint64(session));
        QCOMPARE(reg->lastSale().remains(), 20.0);
        // Closing with 20 still inside writes that sum as the session's remains and sets the
        // register's money to 0. The log has the forced reset before the line that closes the
        // session, yet the remains are still 20, so the sum has to be kept from before the reset.
        reg->close(1000);
        QCOMPARE(reg->money(), 0.0);
        QVERIFY(!reg->isOpened());

        const QString n = QString::number(session), t = QString::number(tx);
        // The complete log is compared, so an added, dropped or reordered line fails the test. The
        // order carries meaning: the session row comes before the transaction that refers to it,
        // and the notes are booked before the session is closed.
        QCOMPARE(fx.texts(), QStringList({
            "Recording stacked notes [cassetteId: 1, notes: 100 643 Note x 1]",
            "Opening payment register...",
            "Creating session in database...",
            "Session created [sessionId: " + n + "]",
            "Adding bills 100 643 Note x 1...",
            "Money changed [money: 100]",
            "Creating payment [providerId: p1]...",
            "Creating transaction in database [providerId: p1, amount: 0, commission: 0, sessionId: " + n + ", checkOnly: 0]...",
            "Transaction created [transactionId: " + t + "]",
            "Completing payment [sessionId: " + n + ", transactionId: " + t + ", amount: 80, toPay: 75, commission: 5]...",
            "Completing transaction in database [transactionId: " + t + ", toPay: 75, commission: 5]...",
            "Success close transaction in database",
            "Money changed [money: 20]",
            "Closing payment register...",
            "Warning! Forcibly reset money [money: 20]",
            "Booking stacked notes [cassetteId: 1, sessionId: " + n + ", notes: 100 643 Note x 1]...",
            "Closing session in database [sessionId: " + n + ", remains 20]...",
            "Success close session in database"}));
        // The raw lines carry the class name in front; the list above is compared without it.
        QVERIFY(fx.lines.first().startsWith(QStringLiteral("DefaultPaymentRegister: ")));

        QCOMPARE(fx.eventData(3150), "Payment session created. Id " + n);
        // The two spaces belong to the expected text. The check-only variant further down has them
        // too, after "for check", so tidying them here breaks the comparison.
        QCOMPARE(fx.eventData(3152), "Payment  created. Id " + t);
        QCOMPARE(fx.eventData(3155), QStringLiteral("Transaction accepted."));
        QCOMPARE(fx.eventData(3151), QStringLiteral("Payment session closed"));
        QCOMPARE(created.count(), 1);
        QCOMPARE(transaction.count(), 1);
        // One amountChanged is expected for the visit even though the log above holds two "Money
        // changed" lines, for 100 and for 20. Code that listens to the signal cannot count on one
        // emission per log line.
        QCOMPARE(amount.count(), 1);
        QCOMPARE(closedTx.count(), 1);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toLongLong(), session);

        // SQLite turns a real number into text with its decimal part, so 20 reads "20.0" once it
        // is joined with ||. The expected strings in this file follow that form.
        QCOMPARE(fx.value(QStringLiteral("SELECT state || ':' || remains FROM session WHERE sesid=?"), {session}).toString(),
                 QStringLiteral("SClosed:20.0"));
        QCOMPARE(fx.value(QStringLiteral("SELECT amount || ':' || commission FROM payTransaction WHERE ptId=?"), {tx}).toString(),
                 QStringLiteral("75.0:5.0"));
        QCOMPARE(fx.booked(1, session), 1);
        // The settled visit leaves nothing in the journal but its mark.
        QVERIFY(!journalText(reg->journal()->path()).contains(QStringLiteral("\"kind\":\"open\"")));
    }

    // Check-only transactions belong to no session and change nothing.
    void checkOnlyTransaction()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        auto reg = fx.makeRegister();
        UpperCommissionCalculator calc(2, 0, 0);
        const qint64 id = reg->createForCheckWithCalculator(testProvider(), &calc);
        QVERIFY(id > 0);
        QVERIFY(!reg->isOpened());
        // Session 0 stands for no session, and the register stays closed throughout. The onlyCheck
        // column reads back as the word true; other tests here filter on onlyCheck='false' to
        // count real payments.
        QCOMPARE(fx.value(QStringLiteral("SELECT sesid || ':' || amount || ':' || commission || ':' || onlyCheck "
                                         "FROM payTransaction WHERE ptId=?"), {id}).toString(),
                 QStringLiteral("0:10.0:2.0:true"));
        // Two log lines are expected: the first names the calculator, and a later one gives the
        // amount of 10 and the commission of 2 that came out of it.
        QVERIFY(fx.texts().first().startsWith(QStringLiteral("Creating payment only for check [providerId: p1, calculator: ")));
        QVERIFY(fx.texts().contains(QStringLiteral("Creating payment only for check [providerId: p1, amount: 10, comission: 2]...")));
        QCOMPARE(fx.eventData(3152), "Payment for check  created. Id " + QString::number(id));
    }

    void refusals_data()
    {
        // The columns open and payment set the state before the call, error is the logged text,
        // and result is what the call returns.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("result");
        QTest::newRow("addBills closed") << "addBills" << false << false << "Payment register is not opened" << false;
        QTest::newRow("addBills nominal 0") << "addBills0" << true << false << "Nominal less than 0" << false;
        // With the register closed and a nominal of 0, both refusals could apply. Expecting the
        // nominal error fixes the order of the checks: the note is looked at before the state of
        // the register.
        QTest::newRow("addBills nominal 0 closed") << "addBills0" << false << false << "Nominal less than 0" << false;
        QTest::newRow("createPayment closed") << "createPayment" << false << false << "Payment register is not opened" << false;
        QTest::newRow("createPayment twice") << "createPayment" << true << true << "Payment is already created" << false;
        QTest::newRow("complete closed") << "complete" << false << false << "Payment register is not opened" << false;
        QTest::newRow("complete no payment") << "complete" << true << false << "Payment is not created" << false;
        // An opened register holds 50 in this test and the call asks for 60, so the amount is
        // refused with the payment left open.
        QTest::newRow("complete above money") << "complete" << true << true << "Money in register < amount" << false;
        QTest::newRow("cancel closed") << "cancel" << false << false << "Payment register is not opened" << false;
        QTest::newRow("cancel no payment") << "cancel" << true << false << "Payment is not created" << false;
        // The one refusal that returns true. The caller wanted an open register and has one, so
        // the error is logged but the call does not count as failed.
        QTest::newRow("open twice") << "open" << true << false << "Payment register is already opened" << true;
    }

    // Each refusal logs the error and the dump and changes nothing.
    void refusals()
    {
        QFETCH(QString, operation);
        QFETCH(bool, open);
        QFETCH(bool, payment);
        QFETCH(QString, error);
        QFETCH(bool, result);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        auto reg = fx.makeRegister();
        if (open) {
            reg->open(5000);
            reg->addBills(notes(50).first(), 5000);
        }
        if (payment)
            reg->createPayment(testProvider(QStringLiteral("123456789")), 1000);
        // The session and transaction numbers are noted before the call under test, and the log is
        // cleared, so that what follows belongs to that one operation.
        const qint64 session = reg->sessionId();
        const qint64 tx = reg->transactionId();
        fx.lines.clear();

        bool got = false;
        if (operation == QLatin1String("addBills"))
            got = reg->addBills(notes(50).first(), 5000);
        else if (operation == QLatin1String("addBills0"))
            got = reg->addBills(notes(0).first(), 5000);
        else if (operation == QLatin1String("createPayment"))
            got = reg->createPayment(testProvider(), 1000);
        else if (operation == QLatin1String("complete"))
            got = reg->completePayment(60, 60, 0, false, 1000);
        else if (operation == QLatin1String("cancel"))
            got = reg->cancelPayment();
        else
            got = reg->open(5000);
        QCOMPARE(got, result);
        const QStringList t = fx.texts();
        // Five lines make up a refusal: the operation's own line, the error, the start of the
        // dump, the state and the end of the dump. Other tests rely on this layout when they read
        // the state from index 3.
        QCOMPARE(t.size(), 5);
        QCOMPARE(t.at(1), "Error: " + error);
        QCOMPARE(t.at(2), QStringLiteral("Begin DefaultPaymentRegister Dump"));
        QVERIFY(t.at(3).startsWith(StateLine + QString::number(session)));
        QCOMPARE(t.at(4), QStringLiteral("End DefaultPaymentRegister Dump"));
        QCOMPARE(reg->sessionId(), session);
        QCOMPARE(reg->transactionId(), tx);
        QCOMPARE(reg->money(), open ? 50.0 : 0.0);
        QCOMPARE(reg->isPaymentCreated(), payment);
    }

    void tries_data()
    {
        QTest::addColumn<int>("timeout");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("calls");
        // A failure count of -1 keeps the call failing until the count is cleared; a positive one
        // fails that many calls and then lets them through. The number of tries is the timeout
        // divided by 200, rounded down: 399 gives 1, 400 gives 2 and 5000 gives 25.
        QTest::newRow("100 ms: one try") << 100 << -1 << 1;
        QTest::newRow("399 ms: one try") << 399 << -1 << 1;
        QTest::newRow("400 ms: two") << 400 << -1 << 2;
        QTest::newRow("1000 ms: five") << 1000 << -1 << 5;
        QTest::newRow("5000 ms: 25") << 5000 << -1 << 25;
        // With 25 tries allowed, the first two fail and the third makes the row. Exactly three
        // calls are expected, so the loop has to stop at the first success.
        QTest::newRow("fails twice, third works") << 5000 << 2 << 3;
    }

    // max(1, T/200) tries, 200 ms start to start, events run in between.
    void tries()
    {
        QFETCH(int, timeout);
        QFETCH(int, failures);
        QFETCH(int, calls);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        fx.flaky->failCount.insert(QStringLiteral("getNewSession"), failures);
        auto reg = fx.makeRegister(true);
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(50);
        // open() returns true even when its tries run out: the register then works in temporary
        // memory with session number 0. The last check of this test tells the two outcomes apart
        // by that number.
        QVERIFY(reg->open(timeout));
        const QList<qint64> at = fx.flaky->calls.value(QStringLiteral("getNewSession"));
        QCOMPARE(at.size(), calls);
        // The gap is measured between the starts of two tries. The bound of 195 leaves 5 ms for
        // the coarseness of timers under the intended 200.
        for (int i = 1; i < at.size(); ++i)
            QVERIFY2(at.at(i) - at.at(i - 1) >= 195, qPrintable(QStringLiteral("try %1 after %2 ms").arg(i).arg(at.at(i) - at.at(i - 1))));
        // A gap of 200 ms has room for about four ticks of the 50 ms timer, but one per gap is
        // enough here. If the wait between tries blocked the event loop, the count would stay at 0
        // and the rows with several tries would fail.
        QVERIFY(ticks >= calls - 1);
        QCOMPARE(reg->sessionId() > 0, failures >= 0);
    }

    // Another program holds base.dat: each try waits 200 ms for the lock, not
    // the store's own 10 s, and the screen's timers keep running.
    void lockedBaseDat()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        QProcess holder;
        // This needs the sqlite3 command line program on the machine; without it waitForStarted()
        // fails and the test stops here. A separate process is used so that the lock comes from
        // outside the program.
        holder.start(QStringLiteral("sqlite3"), {fx.dbPath() + QStringLiteral("base.dat")});
        QVERIFY(holder.waitForStarted());
        // Held far beyond the open's 5 s: the open gives up, it does not outwait the lock.
        holder.write("BEGIN EXCLUSIVE;\nINSERT INTO session (state) VALUES ('SActive');\n.shell sleep 60\nROLLBACK;\n");
        // The shell reads its commands from standard input. Closing the channel lets it end after
        // the last line instead of waiting for more.
        holder.closeWriteChannel();
        // Gives the shell time to take the exclusive lock. If the register opened first, it would
        // make its row and the test would have nothing to measure.
        QTest::qWait(300);
        auto reg = fx.makeRegister();
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(100);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(reg->open(5000));
        const qint64 took = clock.elapsed();
        // An open of 5 s makes 25 tries. Waiting the store's own 10 s at each would take about 250
        // s, so the bound of 30 s tells the short wait from the long one. It is also well below
        // the 60 s hold, so an open that outwaited the lock fails as well.
        QVERIFY2(took < 30000, qPrintable(QString::number(took)));
        QCOMPARE(reg->sessionId(), qint64(0));
        // At 100 ms a tick, 20 ticks mean the event loop ran through at least some 2 s of the
        // open. An open that blocked throughout would leave the count near 0.
        QVERIFY(ticks >= 20);
        QVERIFY(fx.texts().contains(QStringLiteral("Warning! Payment register opened in temp memory")));
        // The shell would otherwise sleep on for the rest of its minute. Waiting for it to finish
        // keeps the QProcess from being destroyed while the program still runs.
        holder.kill();
        holder.waitForFinished(30000);
    }

    void edgeCases_data()
    {
        QTest::addColumn<QString>("name");
        // keys() hands back a list of its own, so the loop does not depend on the temporary map. A
        // scenario added to the table becomes a data row without further work, and rows run in the
        // order of their names, not of the source.
        for (const QString& name : edgeCaseTable().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void edgeCases()
    {
        QFETCH(QString, name);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        // The name comes from the same table, so the lookup finds its function. An unknown name
        // would give an empty std::function, and calling that throws.
        edgeCaseTable().value(name)(fx);
    }

    // What an earlier register left, killed or destroyed, the next one writes once.
    void destroyedRegisterIsWrittenOnceByTheNext()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        {
            // With the whole store failing, this register can write to the journal alone. It takes
            // 100 and 50, completes a payment of 100 (95 plus a commission of 5) and opens a
            // second payment, then goes out of scope without close(), much as if the program had
            // been stopped.
            fx.flaky->failAll();
            auto gone = fx.makeRegister(true);
            gone->recordStacked(1, notes(100));
            gone->open(1000);
            gone->addBills(notes(100).first(), 5000);
            gone->recordStacked(1, notes(50));
            gone->addBills(notes(50).first(), 5000);
            gone->createPayment(testProvider(), 1000);
            gone->completePayment(100, 95, 5, false, 1000);
            gone->createPayment(testProvider(QStringLiteral("5550001")), 1000);
            // Session number 0 proves that nothing reached the store. Without this check the
            // counts further down could come from rows made here rather than from the replay.
            QCOMPARE(gone->sessionId(), 0);
        }
        const QString journal = MoneyJournal::defaultPath();
        const QFileDevice::Permissions mode = QFileInfo(journal).permissions();
        QVERIFY(mode.testFlag(QFileDevice::ReadOwner) && mode.testFlag(QFileDevice::WriteOwner));
        // The journal keeps the field values of payments in full, such as account numbers, so the
        // group and others may neither read nor write it.
        QVERIFY(!(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
        // The first run writes the visit and the second has to find nothing left to do. A replay
        // that did not clear what it wrote would show up as doubled rows. These registers go round
        // the flaky store, so the failures set above do not touch them.
        for (int run = 0; run < 2; ++run) {
            auto next = fx.makeRegister();
            next->recover();
            QCOMPARE(next->queuedVisits(), 0);
        }
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM session")), 1);
        const qint64 session = fx.value(QStringLiteral("SELECT sesid FROM session")).toLongLong();
        // Of the 150 taken, 100 went into the completed payment, which leaves 50. The second
        // payment, still open when the register went, leaves no row: the count of payments below
        // is 1 and its money ends up in the remains.
        QCOMPARE(fx.value(QStringLiteral("SELECT state || ':' || remains FROM session")).toString(), QStringLiteral("SClosed:50.0"));
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM payTransaction WHERE onlyCheck='false'")), 1);
        QCOMPARE(fx.value(QStringLiteral("SELECT sesid || ':' || state_id || ':' || amount || ':' || commission FROM payTransaction")).toString(),
                 QString::number(session) + ':' + PaymentState::getStateName(0) + QStringLiteral(":95.0:5.0"));
        QCOMPARE(fx.booked(1, session), 2);
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM noteOperations")), 2);
    }

    // A payment written only to the journal replays in the mode it was
    // taken in, whatever the mode of the kiosk that replays it.
    void replayKeepsThePaymentsMode_data()
    {
        QTest::addColumn<bool>("takenInDemo");
        QTest::addColumn<bool>("replayedInDemo");
        QTest::addColumn<int>("state");
        // The expected state follows the first column alone. Both mixed rows are needed: a replay
        // that used the current mode of the kiosk would still pass the two rows where the modes
        // agree.
        QTest::newRow("demo payment replayed live") << true << false << int(PaymentState::PsDemo);
        QTest::newRow("live payment replayed on the demo") << false << true << int(PaymentState::ServerOk);
        QTest::newRow("demo payment replayed on the demo") << true << true << int(PaymentState::PsDemo);
        QTest::newRow("live payment replayed live") << false << false << int(PaymentState::ServerOk);
    }

    void replayKeepsThePaymentsMode()
    {
        QFETCH(bool, takenInDemo);
        QFETCH(bool, replayedInDemo);
        QFETCH(int, state);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        // The mode is set before the register takes the payment, because the journal has to carry
        // the mode of that moment.
        fx.pay->setDemoMode(takenInDemo);
        {
            fx.flaky->failAll();
            auto gone = fx.makeRegister(true);
            gone->recordStacked(1, notes(100));
            gone->open(1000);
            gone->addBills(notes(100).first(), 5000);
            gone->createPayment(testProvider(), 1000);
            gone->completePayment(100, 100, 0, false, 1000);
            // Confirms that the completion stayed out of the store. Had it been written there
            // directly, the replay would have nothing to decide and the test would prove nothing.
            QVERIFY(fx.texts().contains(QStringLiteral("Warning! Payment completed in temp memory")));
        }
        fx.pay->setDemoMode(replayedInDemo);
        auto next = fx.makeRegister();
        next->recover();
        QCOMPARE(next->queuedVisits(), 0);
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id || ':' || amount FROM payTransaction WHERE onlyCheck='false'")).toString(),
                 PaymentState::getStateName(state) + QStringLiteral(":100.0"));
        // The replay leaves the kiosk in its own mode.
        QCOMPARE(fx.pay->demoMode(), replayedInDemo);
    }

    // A kill between a session row and its journal line: the next start
    // closes the row as an empty session. Rows with notes or payments are
    // not guessed at.
    void sessionRowWithoutJournalLineIsClosed()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        // Three rows are made straight in the store, with no journal beside them. The first stays
        // bare, the second gets a note and the third a payment, so a single recover() has to tell
        // them apart.
        const qlonglong orphan = qlonglong(fx.pay->getNewSession());
        const qlonglong withNotes = qlonglong(fx.pay->getNewSession());
        const qlonglong withPayment = qlonglong(fx.pay->getNewSession());
        QVERIFY(orphan > 0 && withNotes > 0 && withPayment > 0);
        QCOMPARE(fx.pay->registerInsertedNotes(1, notes(100), withNotes), 0);
        QVERIFY(fx.pay->addPayment(testProvider(), 0, 0, qulonglong(withPayment), false) > 0);
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(reg->queuedVisits(), 0);
        // Builds one text of all sessions in order of their number, each as number, state, and 1
        // or 0 for whether an end time is set. The inner SELECT fixes the order before
        // group_concat joins the rows.
        const QString states = QStringLiteral("SELECT group_concat(sesid || ':' || state || ':' || (enddt IS NOT NULL), ' ') "
                                              "FROM (SELECT * FROM session ORDER BY sesid)");
        const QString expected = QStringLiteral("%1:SClosed:1 %2:SActive:0 %3:SActive:0").arg(orphan).arg(withNotes).arg(withPayment);
        QCOMPARE(fx.value(QStringLiteral("SELECT remains FROM session WHERE sesid=?"), {orphan}).toDouble(), 0.0);
        QCOMPARE(fx.value(states).toString(), expected);
        QVERIFY(fx.texts().contains(QStringLiteral("Session %1 left open without notes or payments: closing it").arg(orphan)));
        // A further start has to leave the rows as they are. The two that hold a note or a payment
        // stay active however often recovery runs.
        auto again = fx.makeRegister();
        again->recover();
        QCOMPARE(fx.value(states).toString(), expected);
    }

    void replay_data()
    {
        QTest::addColumn<QString>("name");
        // Works like the edge cases: one data row for each named scenario, in the order of the
        // names.
        for (const QString& name : replayTable().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Journals as a kill leaves them, matched against the rows as they are.
    void replay()
    {
        QFETCH(QString, name);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        replayTable().value(name)(fx);
    }

    // A plug-in's stacked reports reach the journal through the base's slot.
    void pluginReportsAreJournalled()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        auto reg = fx.makeRegister();
        Devices devices;
        NullBillValidator validator;
        devices.billValidator = &validator;
        devices.coinAcceptor = nullptr;
        ReportPlugin plugin;
        plugin.init(nullptr, nullptr, &devices, false);
        plugin.setPaymentRegister(reg.get());
        plugin.enableMoneyReceivers();
        // Enabling twice is deliberate. A second connection to the same validator would deliver
        // the report twice, and both the list of cassettes and the count of journal lines would
        // show 2 instead of 1.
        plugin.enableMoneyReceivers();
        emit validator.stacked(1, notes(200));
        QCOMPARE(plugin.taken, QList<int>({1}));
        const QString text = journalText(reg->journal()->path());
        QCOMPARE(text.count(QStringLiteral("\"kind\":\"stacked\"")), 1);
        QVERIFY(text.contains(QStringLiteral("\"nominal\":200")));
        // The validator is declared after devices and so is destroyed before it. Clearing the
        // pointer keeps devices from pointing at an object that is already gone.
        devices.billValidator = nullptr;
    }

    // A torn last line is skipped and logged, and the next entry stands on a line of its own.
    void tornLastLine()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        {
            // The first register lives in a scope of its own, so it is gone before the file is
            // changed from outside.
            auto reg = fx.makeRegister();
            reg->recordStacked(1, notes(10));
        }
        QFile f(MoneyJournal::defaultPath());
        QVERIFY(f.open(QIODevice::Append));
        // The text breaks off inside a value and has no line end, as when a write is cut short. An
        // entry appended straight after it would land on the same line and be unreadable together
        // with it.
        f.write("{\"seq\":2,\"kind\":\"sta");
        f.close();
        fx.lines.clear();
        auto reg = fx.makeRegister();
        reg->recover();
        QVERIFY2(fx.texts().first().startsWith(QStringLiteral("Warning! Journal line 2 skipped")), qPrintable(fx.texts().join("\n")));
        reg->recordStacked(1, notes(20));
        // A separate MoneyJournal reads the file afresh, as the next start would, so the check
        // rests on what is on disk and not on what the register holds in memory.
        MoneyJournal again;
        again.load();
        QCOMPARE(again.entries().size(), 1);
    }

private:
    static QMap<QString, Scenario> edgeCaseTable();
    static QMap<QString, Scenario> replayTable();
};

QMap<QString, Scenario> PaymentRegisterTest::edgeCaseTable()
{
    // QVERIFY and QCOMPARE end the function they stand in, so the scenarios return void and a
    // failed check leaves the lambda at once. The failure is still recorded against the data row
    // that called it.
    QMap<QString, Scenario> cases;
    cases["open twice keeps its session"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister();
        reg->open(5000);
        const qint64 s = reg->sessionId();
        QVERIFY(reg->open(5000));
        QCOMPARE(reg->sessionId(), s);
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM session")), 1);
    };
    cases["open without database, first addBills makes the row"] = [](RegisterFixture& fx) {
        // One failure is enough, because open(100) makes a single try. The count is then used up,
        // so the sync inside addBills() reaches the store, makes the row and announces its real
        // number.
        fx.flaky->failCount.insert(QStringLiteral("getNewSession"), 1);
        auto reg = fx.makeRegister(true);
        QSignalSpy created(reg.get(), &DefaultPaymentRegister::sessionCreated);
        QVERIFY(reg->open(100));
        QCOMPARE(reg->sessionId(), qint64(0));
        QVERIFY(reg->addBills(notes(10).first(), 5000));
        QVERIFY(reg->sessionId() > 0);
        QCOMPARE(created.count(), 1);
        QCOMPARE(fx.eventData(3150), "Payment session created. Id " + QString::number(reg->sessionId()));
        QVERIFY(fx.texts().contains(QStringLiteral("Syncing open session...")));
    };
    cases["keepMoney: remains 0, money kept"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister();
        reg->open(5000);
        reg->addBills(notes(10).first(), 5000);
        reg->createPayment(testProvider(), 1000);
        // A completion of 500 passes with just 10 in the register, because the money is to be
        // kept. With false in that place the same kind of call is refused, as the refusal of 60
        // against 50 shows. The register keeps its 10 and the sale reports no remains.
        QVERIFY(reg->completePayment(500, 500, 0, true, 1000));
        QCOMPARE(reg->money(), 10.0);
        QCOMPARE(reg->lastSale().remains(), 0.0);
        QCOMPARE(reg->lastSale().amount(), 500.0);
    };
    cases["cancel without a row queues nothing (mended)"] = [](RegisterFixture& fx) {
        fx.flaky->failAll();
        auto reg = fx.makeRegister(true);
        reg->open(100);
        reg->addBills(notes(10).first(), 5000);
        reg->createPayment(testProvider(), 100);
        QVERIFY(reg->cancelPayment());
        QCOMPARE(reg->money(), 10.0);
        fx.lines.clear();
        // A note of nominal 0 is refused, which makes the register print its dump. This is a way
        // to see both queues from outside: the payment never got a row, so its cancellation has
        // nothing to write later and must not be queued.
        reg->addBills(notes(0).first(), 5000);
        QVERIFY(fx.texts().at(3).endsWith(QStringLiteral("payments: {}, canceledPayments: {}")));
    };
    cases["cancel with a row in temp memory is queued and written at close"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister(true);
        reg->open(5000);
        reg->addBills(notes(10).first(), 5000);
        reg->createPayment(testProvider(), 1000);
        const qint64 tx = reg->transactionId();
        // cancelPayment() takes no timeout. Five failures outlast its tries, so the cancellation
        // is queued, and whatever is left of the count is used up by the tries close(1000) makes.
        // The row must be cancelled by the end of the close.
        fx.flaky->failCount.insert(QStringLiteral("changePaymentStateAndAmount"), 5);
        QVERIFY(reg->cancelPayment());
        QVERIFY(fx.texts().contains("Warning! Payment " + QString::number(tx) + " canceled in temp memory"));
        QVERIFY(fx.texts().contains(QStringLiteral("Error cancel transaction in database")));
        reg->close(1000);
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=?"), {tx}).toString(),
                 PaymentState::getStateName(PaymentState::Canceled));
        QVERIFY(fx.texts().contains(QStringLiteral("Successs cancel transaction in database")));
        QCOMPARE(fx.eventData(3155), QStringLiteral("Transaction closed."));
    };
    cases["createForCheck without database: 0, no completion of id 0 (mended)"] = [](RegisterFixture& fx) {
        fx.flaky->failAll();
        auto reg = fx.makeRegister(true);
        QSignalSpy closed(reg.get(), &DefaultPaymentRegister::transactionClosed);
        // Number 0 means that no row was made. Going on to complete it would address a transaction
        // that does not exist, hence no call to change a state and no transactionClosed, although
        // the log still has its "created" line with 0.
        QCOMPARE(reg->createForCheck(testProvider(), 10, 1), qint64(0));
        QCOMPARE(fx.flaky->calls.value(QStringLiteral("changePaymentStateAndAmount")).size(), 0);
        QCOMPARE(closed.count(), 0);
        QVERIFY(fx.texts().contains(QStringLiteral("Transaction for check created [transactionId: 0]")));
    };
    cases["close with a payment open cancels its row (mended)"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister();
        reg->open(5000);
        reg->addBills(notes(10).first(), 5000);
        reg->createPayment(testProvider(), 1000);
        const qint64 tx = reg->transactionId();
        reg->close(1000);
        QVERIFY(fx.texts().contains("Warning! Forcibly reset payment [transactionId: " + QString::number(tx) + "]"));
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=?"), {tx}).toString(),
                 PaymentState::getStateName(PaymentState::Canceled));
        // The 10 held by the payment goes back to the visit when the payment is cancelled, so it
        // counts as the session's remains.
        QCOMPARE(fx.value(QStringLiteral("SELECT remains FROM session")).toDouble(), 10.0);
        QVERIFY(!reg->isPaymentCreated());
    };
    cases["session never in the database stays queued; a later sync creates, closes and writes it (mended)"] =
        [](RegisterFixture& fx) {
            fx.flaky->failAll();
            auto reg = fx.makeRegister(true);
            reg->recordStacked(1, notes(100));
            reg->open(100);
            reg->addBills(notes(100).first(), 5000);
            reg->createPayment(testProvider(), 100);
            reg->completePayment(60, 60, 0, false, 100);
            reg->close(100);
            QVERIFY(fx.texts().contains(QStringLiteral("Error: Current session is not open in database")));
            QCOMPARE(reg->money(), 0.0);
            // The register is empty and ready for the next visitor, while the finished visit waits
            // in the queue with its note, its payment and its 40 of remains (100 - 60).
            QCOMPARE(reg->queuedVisits(), 1);
            fx.flaky->failCount.clear();
            // The next visit's payment waits for its own session, the queued one keeps its own.
            reg->open(1000);
            const qint64 second = reg->sessionId();
            reg->addBills(notes(10).first(), 5000);
            // By the end of this close both visits must be in the store. The 40 and the payment of
            // 60 belong to the first session and not to the second, which took 10 and made no
            // payment.
            reg->close(1000);
            QCOMPARE(reg->queuedVisits(), 0);
            QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM session WHERE state='SClosed'")), 2);
            const qint64 first = fx.value(QStringLiteral("SELECT sesid FROM session WHERE sesid<>?"), {second}).toLongLong();
            QCOMPARE(fx.value(QStringLiteral("SELECT remains FROM session WHERE sesid=?"), {first}).toDouble(), 40.0);
            QCOMPARE(fx.value(QStringLiteral("SELECT sesid FROM payTransaction")).toLongLong(), first);
            QCOMPARE(fx.value(QStringLiteral("SELECT amount FROM payTransaction")).toDouble(), 60.0);
            QCOMPARE(fx.booked(1, first), 1);
            // The second visit had no payment, so the last sale is still the one from the first.
            // It was made while the session had no number and has to take the number given later.
            QCOMPARE(reg->lastSale().sessionId(), quint64(first));
        };
    cases["completed in temp memory keeps its own session (mended)"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister(true);
        reg->open(1000);
        const qint64 session = reg->sessionId();
        reg->addBills(notes(50).first(), 5000);
        // Payment rows fail from here on while the session already has its row. The payment is
        // then completed without a row and has to remember its session until the close writes it.
        fx.flaky->failCount.insert(QStringLiteral("addPayment"), -1);
        reg->createPayment(testProvider(), 200);
        reg->completePayment(50, 50, 0, false, 200);
        QVERIFY(fx.texts().contains(QStringLiteral("Warning! Payment completed in temp memory")));
        fx.flaky->failCount.clear();
        reg->close(1000);
        QCOMPARE(fx.value(QStringLiteral("SELECT sesid FROM payTransaction")).toLongLong(), session);
        QVERIFY(fx.texts().contains(QStringLiteral("Syncing payments...")));
    };
    cases["synchronisation at close: open payment, completed payments, then cancellations"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister(true);
        reg->open(1000);
        reg->addBills(notes(100).first(), 5000);
        // Makes one named operation fail until the counts are cleared. The scenario switches off
        // state changes first and new rows later, which yields three kinds of pending work: a
        // completion with a row, a cancellation with a row and an open payment without one.
        auto fail = [&](const char* op) { fx.flaky->failCount.insert(QLatin1String(op), -1); };
        reg->createPayment(testProvider(), 1000);
        const qint64 completed = reg->transactionId();
        fail("changePaymentStateAndAmount");
        reg->completePayment(10, 10, 0, false, 200);
        reg->createPayment(testProvider(), 1000);
        const qint64 canceled = reg->transactionId();
        reg->cancelPayment();
        fail("addPayment");
        reg->createPayment(testProvider(), 200);
        // The third payment has no row yet. At close it gets one first, so that the forced reset
        // has a real row to cancel; the pattern below therefore asks for a transaction number that
        // does not start with 0.
        QCOMPARE(reg->transactionId(), qint64(0));
        fx.flaky->failCount.clear();
        fx.lines.clear();
        reg->close(1000);
        const QStringList t = fx.texts();
        const QList<int> at = {int(t.indexOf(QStringLiteral("Syncing open payment..."))), int(t.indexOf(QStringLiteral("Syncing payments..."))),
            int(t.indexOf("Completing transaction in database [transactionId: " + QString::number(completed) + ", toPay: 10, commission: 0]...")),
            int(t.indexOf("Canceling transaction in database [transactionId: " + QString::number(canceled) + "]...")),
            int(t.indexOf(QRegularExpression(QStringLiteral("^Warning! Forcibly reset payment \\[transactionId: [1-9].*")))),
            int(t.indexOf(QRegularExpression(QStringLiteral("^Closing session in database.*"))))};
        // indexOf() gives -1 for a line that is missing. With the first index at 0 or more and the
        // list sorted, the others are found too, so this one check covers both presence and order.
        QVERIFY2(at.first() >= 0 && std::is_sorted(at.begin(), at.end()), qPrintable(t.join('\n')));
        // Two cancelled rows are the second payment and the third, which the close reset. The
        // completed one is the first payment of 10.
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM payTransaction WHERE state_id=?"), {PaymentState::getStateName(PaymentState::Canceled)}), 2);
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM payTransaction WHERE state_id=?"), {PaymentState::getStateName(0)}), 1);
    };
    cases["dump shows field values by their last four characters"] = [](RegisterFixture& fx) {
        fx.flaky->failAll();
        auto reg = fx.makeRegister(true);
        reg->open(100);
        reg->addBills(notes(10).first(), 5000);
        reg->createPayment(testProvider(QStringLiteral("9161234567")), 100);
        reg->completePayment(10, 10, 0, false, 100);
        fx.lines.clear();
        // The payment is already completed, so this cancellation is refused, and the refusal
        // prints the dump that the checks read.
        reg->cancelPayment();
        const QString state = fx.texts().at(3);
        QVERIFY(state.contains(QStringLiteral("payments: {{provider: p1, fields: {account=***4567}, amount: 10, comission: 0, "
                                              "remains: 0, ptId: 0, sessionId: 0}}")));
        // The raw lines are searched for the leading digits as well, so the number may not slip
        // out through another line of the same refusal.
        QVERIFY(!fx.lines.join(' ').contains(QStringLiteral("916123")));
        QVERIFY(state.contains(QStringLiteral("needSyncCreateSession: 1, needSyncCreateTransaction: 0")));
    };
    cases["lastSale empty before the first payment, kept by close"] = [](RegisterFixture& fx) {
        auto reg = fx.makeRegister();
        QCOMPARE(reg->lastSale().transactionId(), quint64(0));
        QVERIFY(!reg->lastSale().isSuccess());
        reg->open(5000);
        reg->addBills(notes(10).first(), 5000);
        reg->createPayment(testProvider(), 1000);
        reg->cancelPayment();
        // A cancelled payment also counts as the last sale, with the untouched 10 as its remains.
        // The record has to outlive close(), since it is read again after the visit has ended.
        const quint64 tx = reg->lastSale().transactionId();
        QVERIFY(tx > 0);
        QCOMPARE(reg->lastSale().remains(), 10.0);
        reg->close(1000);
        QCOMPARE(reg->lastSale().transactionId(), tx);
    };
    return cases;
}

namespace {

// Writes a journal line by line, as a register would have.
void writeJournal(const QStringList& lines)
{
    // WriteOnly empties the file, so a scenario starts from exactly these lines. Call this before
    // the register is made. A failed check here returns from this helper alone: the scenario
    // carries on, with the failure already recorded.
    QFile f(MoneyJournal::defaultPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lines.join('\n').toUtf8() + '\n');
}

QString stacked(int seq, int cassette, double nominal)
{
    // Builds one report of a single note, with fixed type and currency. Cassette 0 is used for a
    // note that counts as money but is not booked.
    return QStringLiteral("{\"seq\":%1,\"kind\":\"stacked\",\"cassette\":%2,\"notes\":[{\"type\":0,\"nominal\":%3,"
                          "\"currency\":643,\"count\":1}]}").arg(seq).arg(cassette).arg(nominal);
}

QString entry(int seq, const QString& kind, const QString& rest = QString())
{
    // The rest is raw JSON members without a leading comma, which is added here when there is
    // something to add. Kind and rest are filled in by one arg() call, so a percent mark inside
    // the kind is not taken for the place of the rest.
    return QStringLiteral("{\"seq\":%1,\"kind\":\"%2\"%3}").arg(seq).arg(kind, rest.isEmpty() ? QString() : ',' + rest);
}

// A payment as the journal holds it. Later entries refer to it by the sequence number of its own
// line: after entry 3 of kind "payment", its completion says "payment":3. The account 777 is
// looked for in the data column to prove that the fields survived the replay.
const QString PaymentFields = QStringLiteral("\"provider\":\"p1\",\"fields\":[{\"name\":\"account\",\"value\":\"777\",\"required\":true}]");

} // namespace

QMap<QString, Scenario> PaymentRegisterTest::replayTable()
{
    QMap<QString, Scenario> cases;
    cases["stacked before any open: a session of its own"] = [](RegisterFixture& fx) {
        writeJournal({stacked(1, 1, 100), stacked(2, 0, 10)});
        auto reg = fx.makeRegister();
        reg->recover();
        const qint64 s = fx.value(QStringLiteral("SELECT sesid FROM session")).toLongLong();
        QVERIFY(s > 0);
        // Both notes count as money, 100 + 10, but the one from cassette 0 is not booked. That is
        // why the remains are 110 while noteOperations has a single row.
        QCOMPARE(fx.value(QStringLiteral("SELECT state || ':' || remains FROM session")).toString(), QStringLiteral("SClosed:110.0"));
        QCOMPARE(fx.booked(1, s), 1);
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM noteOperations")), 1);
    };
    cases["row made, notes partly booked: the rest once"] = [](RegisterFixture& fx) {
        const qint64 s = qint64(fx.pay->getNewSession());
        // One note of 100 is already booked under the session, and the journal lists 100, 100 and
        // 50. Replay has to match the booked one against the first and add two, for 3 in all;
        // booking blindly would give 4. The money is the full 250 either way.
        fx.pay->registerInsertedNotes(1, notes(100), s);
        writeJournal({entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s)),
                      stacked(3, 1, 100), stacked(4, 1, 100), stacked(5, 1, 50)});
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(fx.booked(1, s), 3);
        QCOMPARE(fx.value(QStringLiteral("SELECT state || ':' || remains FROM session")).toString(), QStringLiteral("SClosed:250.0"));
    };
    cases["completed payment without a row is written completed"] = [](RegisterFixture& fx) {
        // Neither the session nor the payment has a row entry, so replay has to make both. The
        // payment costs the visit its amount of 100, which leaves 0, and the row stores 90 and 10.
        writeJournal({entry(1, "open"), stacked(2, 1, 100), entry(3, "payment", PaymentFields),
                      entry(4, "complete", QStringLiteral("\"payment\":3,\"amount\":100,\"toPay\":90,\"commission\":10,\"keepMoney\":false"))});
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id || ':' || amount || ':' || commission FROM payTransaction")).toString(),
                 PaymentState::getStateName(0) + QStringLiteral(":90.0:10.0"));
        QVERIFY(fx.value(QStringLiteral("SELECT data FROM payTransaction")).toString().contains(QStringLiteral("777")));
        QCOMPARE(fx.value(QStringLiteral("SELECT remains FROM session")).toDouble(), 0.0);
    };
    cases["completed payment whose row is in state 12, never journalled: that row is completed"] = [](RegisterFixture& fx) {
        const qint64 s = qint64(fx.pay->getNewSession());
        // The row exists in the store but no paymentRow line names it, as when the program stops
        // between the two writes. Replay has to find it through the session; making another would
        // leave two rows for one payment.
        const qint64 orphan = qint64(fx.pay->addPayment(testProvider(), 0, 0, qulonglong(s), false));
        writeJournal({entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s)), stacked(3, 1, 100),
                      entry(4, "payment", PaymentFields),
                      entry(5, "complete", QStringLiteral("\"payment\":4,\"amount\":100,\"toPay\":100,\"commission\":0,\"keepMoney\":false"))});
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM payTransaction")), 1);
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId=?"), {orphan}).toString(),
                 PaymentState::getStateName(0));
    };
    cases["completed payment already sent on is left alone"] = [](RegisterFixture& fx) {
        const qint64 s = qint64(fx.pay->getNewSession());
        const qint64 tx = qint64(fx.pay->addPayment(testProvider(), 0, 0, qulonglong(s), false));
        // The row has already moved past completion. Replaying the completion over it would set
        // the state back, and the payment could be sent a second time.
        fx.pay->changePaymentStateAndAmount(tx, PaymentState::PsOk, 100, 0);
        writeJournal({entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s)), stacked(3, 1, 100),
                      entry(4, "payment", PaymentFields), entry(5, "paymentRow", QStringLiteral("\"payment\":4,\"transaction\":%1").arg(tx)),
                      entry(6, "complete", QStringLiteral("\"payment\":4,\"amount\":100,\"toPay\":100,\"commission\":0,\"keepMoney\":false")),
                      entry(7, "close", QStringLiteral("\"remains\":0"))});
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id FROM payTransaction")).toString(), PaymentState::getStateName(PaymentState::PsOk));
        QCOMPARE(fx.value(QStringLiteral("SELECT state FROM session")).toString(), QStringLiteral("SClosed"));
    };
    // A kill between the last note and Pay: the payment left open is paid
    // with all the visit's money, by the provider's commission, once.
    const auto leftOpen = [](RegisterFixture& fx, bool withRow, bool demo) {
        // The catalogue entry and its fixed commission of 5 are what make this payment payable: 10
        // stacked before it and 100 after it give 110, of which 105 is paid.
        fx.addProvider(QStringLiteral("p1"));
        QVERIFY(fx.exec(QStringLiteral("static.dat"),
                        QStringLiteral("INSERT INTO commission (provider_id, min, percent, fix) VALUES ('p1', 0, 0, 5)")));
        const qint64 s = qint64(fx.pay->getNewSession());
        QStringList lines = {entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s)),
                             stacked(3, 1, 10), entry(4, "payment", PaymentFields), stacked(5, 1, 100)};
        if (withRow) {
            const qint64 tx = qint64(fx.pay->addPayment(testProvider(QStringLiteral("777")), 0, 0, qulonglong(s), false));
            lines << entry(6, "paymentRow", QStringLiteral("\"payment\":4,\"transaction\":%1").arg(tx));
        }
        writeJournal(lines);
        fx.pay->setDemoMode(demo);
        // The second run guards against paying twice. By then the journal should hold no visit, so
        // the single row and the two booked notes must stay as the first run left them.
        for (int run = 0; run < 2; ++run) {
            auto reg = fx.makeRegister();
            reg->recover();
            QCOMPARE(reg->queuedVisits(), 0);
        }
        fx.pay->setDemoMode(false);
        // group_concat joins what it finds, so a second payment row would add a comma and another
        // item and fail the comparison. The same check covers state, amount, commission and
        // session.
        QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(state_id || ':' || amount || ':' || commission || ':' || sesid) "
                                         "FROM payTransaction")).toString(),
                 PaymentState::getStateName(demo ? PaymentState::PsDemo : PaymentState::ServerOk)
                     + QStringLiteral(":105.0:5.0:%1").arg(s));
        QVERIFY(fx.value(QStringLiteral("SELECT data FROM payTransaction")).toString().contains(QStringLiteral("777")));
        QCOMPARE(fx.value(QStringLiteral("SELECT state || ':' || remains FROM session")).toString(), QStringLiteral("SClosed:0.0"));
        QCOMPARE(fx.booked(1, s), 2);
        QCOMPARE(fx.eventData(3155), QStringLiteral("Transaction accepted."));
        QVERIFY(fx.texts().contains(
            QStringLiteral("Completing payment left open [providerId: p1, transactionId: %1, amount: 110, toPay: 105, "
                           "commission: 5]...").arg(withRow ? fx.value(QStringLiteral("SELECT ptId FROM payTransaction")).toString()
                                                            : QStringLiteral("0"))));
        MoneyJournal journal;
        journal.load();
        // Once the visit is settled, its entries are gone from the journal and marks alone may
        // remain. Any other kind would be replayed at the next start.
        for (const QJsonObject& e : journal.entries())
            QCOMPARE(e.value(QStringLiteral("kind")).toString(), QLatin1String(MoneyJournal::KindMark));
    };
    // The helper is captured by value because the scenario is stored in the returned map and
    // called after this function has ended; a reference would then point at nothing.
    cases["open payment holding money is completed with all of it"] = [leftOpen](RegisterFixture& fx) {
        leftOpen(fx, true, false);
    };
    cases["open payment holding money, its row never made, is completed on a new row"] = [leftOpen](RegisterFixture& fx) {
        leftOpen(fx, false, false);
    };
    cases["open payment holding money on the demo takes the demo state"] = [leftOpen](RegisterFixture& fx) {
        leftOpen(fx, true, true);
    };
    // What cannot pay the payment leaves it cancelled and the money the remains.
    cases["open payment without money, without its field or with a moved row is cancelled"] = [](RegisterFixture& fx) {
        fx.addProvider(QStringLiteral("p1"));
        const QString noValue = QStringLiteral("\"provider\":\"p1\",\"fields\":[{\"name\":\"account\",\"value\":\"\","
                                               "\"required\":true}]");
        // Each case gives the journal's fields, whether a note of 100 was taken, the state of the
        // row before the replay, and the state and remains expected after it.
        struct Case { QString fields; bool money; int rowState; int endState; double remains; };
        const QList<Case> table = {
            {PaymentFields, false, PaymentState::PsZeroAmount, PaymentState::Canceled, 0},
            {noValue, true, PaymentState::PsZeroAmount, PaymentState::Canceled, 100},
            {PaymentFields, true, PaymentState::Canceled, PaymentState::Canceled, 100},
        };
        for (const Case& c : table) {
            const qint64 s = qint64(fx.pay->getNewSession());
            const qint64 tx = qint64(fx.pay->addPayment(testProvider(), 0, 0, qulonglong(s), false));
            if (c.rowState != PaymentState::PsZeroAmount)
                fx.pay->changePaymentStateAndAmount(tx, c.rowState, 0, 0);
            // Sequence numbers stay fixed even when the note is left out, so the first case has a
            // gap between 2 and 4. Replay has to accept that, since "payment":4 refers to the
            // number and not to the position.
            QStringList lines = {entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s))};
            if (c.money)
                lines << stacked(3, 1, 100);
            lines << entry(4, "payment", c.fields) << entry(5, "paymentRow", QStringLiteral("\"payment\":4,\"transaction\":%1").arg(tx));
            writeJournal(lines);
            auto reg = fx.makeRegister();
            reg->recover();
            const QString at = QStringLiteral("session %1").arg(s);
            QVERIFY2(fx.value(QStringLiteral("SELECT state_id || ':' || amount FROM payTransaction WHERE ptId=?"), {tx}).toString()
                         == PaymentState::getStateName(c.endState) + QStringLiteral(":0.0"), qPrintable(at));
            QVERIFY2(fx.value(QStringLiteral("SELECT remains FROM session WHERE sesid=?"), {s}).toDouble() == c.remains,
                     qPrintable(at));
        }
        // The log is checked across all three cases: the register must not even begin to complete
        // such a payment.
        QVERIFY(!fx.texts().join('\n').contains(QStringLiteral("Completing payment left open")));
    };
    cases["open payment of a provider the catalogue lacks is cancelled, its money the remains"] = [](RegisterFixture& fx) {
        const qint64 s = qint64(fx.pay->getNewSession());
        const qint64 tx = qint64(fx.pay->addPayment(testProvider(), 0, 0, qulonglong(s), false));
        // The "note" entry adds money without a cassette report: two pieces of nominal 5 make 10,
        // which with the stacked 100 gives the remains of 110. No provider is added to the
        // catalogue here, which is the point of the case.
        writeJournal({entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s)), stacked(3, 1, 100),
                      entry(4, "note", QStringLiteral("\"notes\":[{\"type\":1,\"nominal\":5,\"currency\":643,\"count\":2}]")),
                      entry(5, "payment", PaymentFields), entry(6, "paymentRow", QStringLiteral("\"payment\":5,\"transaction\":%1").arg(tx))});
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(fx.value(QStringLiteral("SELECT state_id || ':' || amount FROM payTransaction")).toString(),
                 PaymentState::getStateName(PaymentState::Canceled) + QStringLiteral(":0.0"));
        QCOMPARE(fx.value(QStringLiteral("SELECT remains FROM session")).toDouble(), 110.0);
    };
    cases["closed session is not closed again"] = [](RegisterFixture& fx) {
        const qint64 s = qint64(fx.pay->getNewSession());
        fx.pay->registerInsertedNotes(1, notes(100), s);
        fx.pay->closeSession(s, 100);
        // The end time is moved to a fixed moment in the past. A second close would overwrite it
        // with the current time, which the state and the remains alone would not reveal.
        fx.exec(QStringLiteral("base.dat"), QStringLiteral("UPDATE session SET enddt='2020-01-01 00:00:00'"));
        writeJournal({entry(1, "open"), entry(2, "sessionRow", QStringLiteral("\"session\":%1").arg(s)), stacked(3, 1, 100),
                      entry(4, "close", QStringLiteral("\"remains\":100"))});
        auto reg = fx.makeRegister();
        reg->recover();
        QCOMPARE(fx.value(QStringLiteral("SELECT enddt FROM session")).toString(), QStringLiteral("2020-01-01 00:00:00"));
        QCOMPARE(fx.booked(1, s), 1);
        // No event means an empty text: the close was done earlier and must not be announced again
        // by the replay.
        QCOMPARE(fx.eventData(3151), QString());
    };
    cases["store unreachable: the visit waits, the next sync writes it"] = [](RegisterFixture& fx) {
        writeJournal({entry(1, "open"), stacked(2, 1, 100)});
        fx.flaky->failAll();
        auto reg = fx.makeRegister(true);
        reg->recover();
        QCOMPARE(reg->queuedVisits(), 1);
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM session")), 0);
        fx.flaky->failCount.clear();
        // No visit is open at this point. close() is called for the synchronisation it performs,
        // which is what finally writes the visit that recover() had to leave in the queue.
        reg->close(1000);
        QCOMPARE(reg->queuedVisits(), 0);
        QCOMPARE(fx.value(QStringLiteral("SELECT state || ':' || remains FROM session")).toString(), QStringLiteral("SClosed:100.0"));
    };
    return cases;
}

// Starts the tests with a QCoreApplication, so timers and processes have their event loop without
// a display. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(PaymentRegisterTest)
#include "tst_paymentregister.moc"

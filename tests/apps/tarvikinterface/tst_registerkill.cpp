// A process running customer visits on the payment register and the real
// store is killed (SIGKILL) at random instants, a third of the time while
// another program holds base.dat. After each kill a fresh register replays
// the journal; then, read by the sqlite3 tool, every stacked note is booked
// once, every session's payments and remains equal its notes, no row is
// left half done or moved back, and no session is left open.

#include "kioskfixture.h"
#include "killledger.h"

#include <support/childoutput.h>
#include <support/keptfiles.h>

#include "cassettechangeregister.h"
#include "defaultpaymentregister.h"
#include "moneyjournal.h"

#include <common/applicationpaths.h>
#include <common/paymentstate.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Locked rounds are those with round % 3 == 2, so 51 rounds give 17 under a lock; the check on the
// locked count at the end of the test relies on this.
const int Rounds = 51;
// Longer than the latest kill in a locked round (below 1300 ms), so the lock normally still stands
// when the child dies.
const int HoldMs = 1500;
const char* const HarnessLog = "harness.log";
const double Nominals[] = {10, 50, 100};

// ---- the process under test -------------------------------------------------

struct Child
{
    // Both pointers are views of the one plug-in root object, found by cross-casts in connect();
    // nothing here deletes them.
    AbstractDbPay* pay = nullptr;
    AbstractDbHW* hw = nullptr;
    int log = -1;

    // A plug-in that does not load gives a null root, and the null runs through the casts to util,
    // so the result is false and no call is made on a null pointer.
    bool connect()
    {
        QObject* root = ModuleLoader::instance()->rootObject(
            ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
        pay = root ? dynamic_cast<AbstractDbPay*>(dynamic_cast<AbstractDbAccess*>(root)) : nullptr;
        hw = dynamic_cast<AbstractDbHW*>(pay);
        auto* util = dynamic_cast<AbstractDbUtil*>(pay);
        return util && util->connectDb(ApplicationPaths::getInstance()->dbPath()) == 1
            && util->setBusyTimeout(QStringLiteral("base.dat"), 200);
    }

    // One unbuffered write() per line: what the call has handed to the kernel survives a SIGKILL,
    // while text in a stdio buffer would die with the process.
    void note(const QByteArray& line)
    {
        const QByteArray text = line + '\n';
        if (::write(log, text.constData(), size_t(text.size())) != text.size())
            std::perror("harness log");
    }

    // Recovers what the journal holds; the number of visits still waiting.
    int recover(DefaultPaymentRegister& reg)
    {
        reg.recover();
        return reg.queuedVisits();
    }

    // Visits until killed: notes (each journalled first, then credited and
    // booked), payments completed or cancelled, the register closed.
    [[noreturn]] void visits(DefaultPaymentRegister& reg)
    {
        CassetteChangeRegister changes;
        changes.setDb(pay);
        QRandomGenerator* random = QRandomGenerator::global();
        Provider provider;
        provider.id = QStringLiteral("p1");
        Field account;
        account.name = QStringLiteral("account");
        account.required = true;
        account.userValue = QStringLiteral("9160000000");
        provider.fields << account;
        for (;;) {
            // The inner loop runs payments + 1 times and its last pass stops after the notes, so a
            // visit has 0 to 2 payments and ends with money no payment has taken.
            const int payments = random->bounded(3);
            for (int p = 0; p <= payments; ++p) {
                for (int n = random->bounded(1, 4); n > 0; --n) {
                    const BanknoteCountList list(Banknote::Note, Nominals[random->bounded(3)], 643, 1);
                    // The number is read before the entry exists, so "R" announces the entry and
                    // "J" confirms it. A kill between the two leaves an "R" alone, which
                    // journalledReports() settles by looking into the journal.
                    const QByteArray seq = QByteArray::number(reg.journal()->nextSeq());
                    note("R " + seq);
                    reg.recordStacked(1, list);
                    note("J " + seq);
                    if (!reg.isOpened())
                        reg.open(5000);
                    reg.addBills(list.first(), 5000);
                    // With no session there is nothing to book the note under, and it is left to
                    // its journal entry.
                    if (reg.sessionId() != 0)
                        changes.onAddBanknotes(1, list, int(reg.sessionId()));
                }
                if (p == payments)
                    break;
                reg.createPayment(provider, 1000);
                if (random->bounded(4) == 0) {
                    reg.cancelPayment();
                } else {
                    // With 150 inserted, the amount is 140, the commission 5 and the provider gets
                    // 135, while 10 stays as remains. With 50 the amount is 40 and carries no
                    // commission; with 10 the whole 10 is paid.
                    const double amount = reg.money() >= 50 ? reg.money() - 10 : reg.money();
                    const double commission = amount >= 50 ? 5 : 0;
                    reg.completePayment(amount, amount - commission, commission, false, 1000);
                }
            }
            if (random->bounded(5) == 0)
                reg.createPayment(provider, 1000);   // left open: close cancels it
            reg.close(1000);
        }
    }
};

// Both modes recover first. Exit code 2 means no store, 3 that visits still wait after --recover,
// 0 that none do. The --run mode has no exit code of its own, as visits() does not return.
int runChild(const QString& mode)
{
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Child child;
    if (!child.connect())
        return 2;
    child.log = ::open(QFile::encodeName(ApplicationPaths::getInstance()->rootPath() + QLatin1String(HarnessLog)).constData(),
                       O_WRONLY | O_APPEND | O_CREAT, 0600);
    DefaultPaymentRegister reg(child.pay, child.hw);
    const int waiting = child.recover(reg);
    std::printf("recovered %d\n", waiting);
    // Stdout is a pipe here and therefore buffered; the kill would take the line with it if it
    // were not flushed before the visits begin.
    std::fflush(stdout);
    if (mode == QLatin1String("--recover"))
        return waiting == 0 ? 0 : 3;
    child.visits(reg);
}

} // namespace

class RegisterKillTest : public QObject
{
    Q_OBJECT

    KillLedger m_ledger;

    // The test program starts itself again; main() sees the mode argument and runs the child's
    // code instead of the tests.
    void startChild(QProcess& p, const QString& mode)
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ChildOutput::watch(p);
        p.start(QCoreApplication::applicationFilePath(), {mode});
        QVERIFY2(p.waitForStarted(), qPrintable(ChildOutput::ending(p)));
    }

    // The reports whose stacked entry reached the journal before the kill.
    int journalledReports()
    {
        QFile log(ApplicationPaths::getInstance()->rootPath() + QLatin1String(HarnessLog));
        // No log means the child was killed before it opened one, so it reported no note.
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> lines = log.readAll().split('\n');
        log.close();
        // Removing the log makes the next round count its own notes only; the caller adds the
        // rounds up.
        log.remove();
        QSet<QByteArray> reported, confirmed;
        for (const QByteArray& line : lines) {
            if (line.startsWith("R "))
                reported.insert(line.mid(2));
            else if (line.startsWith("J "))
                confirmed.insert(line.mid(2));
        }
        // Loaded before the recovery process starts, so it shows the journal as the kill left it.
        MoneyJournal journal;
        journal.load();
        QSet<QByteArray> inJournal;
        for (const QJsonObject& e : journal.entries())
            inJournal.insert(QByteArray::number(qint64(e.value(QLatin1String("seq")).toDouble())));
        // Example: the log holds R 7, J 7, R 8. Note 7 counts by its confirmation; note 8 counts
        // only if entry 8 is in the journal, otherwise the kill came before it was recorded.
        int count = confirmed.size();
        for (const QByteArray& seq : qAsConst(reported)) {
            if (!confirmed.contains(seq) && inJournal.contains(seq))
                ++count;
        }
        return count;
    }

private slots:
    void killedAtRandomInstants()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        // The fixed seed repeats the kill delays from run to run. The child's visits use the
        // global generator, which is seeded afresh, so the instant hit still varies.
        QRandomGenerator random(20261227);
        int expectedNotes = 0;
        int locked = 0;
        for (int round = 0; round < Rounds; ++round) {
            QProcess holder;
            const bool lock = round % 3 == 2;
            if (lock) {
                holder.start(QStringLiteral("sqlite3"), {killBasePath()});
                QVERIFY(holder.waitForStarted());
                // The sqlite3 tool takes the lock, sleeps 1.5 seconds inside the transaction and
                // rolls back, so it changes no row. Closing its input afterwards lets it exit by
                // itself.
                holder.write(QStringLiteral("BEGIN EXCLUSIVE;\n.shell sleep %1\nROLLBACK;\n").arg(HoldMs / 1000.0).toUtf8());
                holder.closeWriteChannel();
            }
            QProcess child;
            startChild(child, QStringLiteral("--run"));
            // The upper bound is exclusive: 100 to 899 ms without a lock, 200 to 1299 ms with one.
            // The later start gives the holder time to take its lock.
            const int killMs = int(random.bounded(lock ? 200 : 100, lock ? 1300 : 900));
            QTest::qWait(killMs);
            // Counts a round only if the holder was still running just before the kill, not merely
            // because a lock was planned.
            if (lock && holder.state() == QProcess::Running)
                ++locked;
            // Must come before kill(): afterwards a crash of the child's own could not be told
            // from the kill.
            QVERIFY2(!ChildOutput::crashed(child),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(child, QStringLiteral("the run"))));
            child.kill();
            QVERIFY(child.waitForFinished(30000));
            // A failed round leaves its files for the reader.
            const KeepFilesOnFailure keep(QFileInfo(killBasePath()).path(),
                                          QStringLiteral("round-%1-killed-at-%2ms%3").arg(round).arg(killMs)
                                              .arg(lock ? "-under-a-lock" : ""));
            expectedNotes += journalledReports();
            // The recovery must find base.dat free, so the holder has to end first.
            if (lock)
                QVERIFY(holder.waitForFinished(10000));

            QProcess recovery;
            startChild(recovery, QStringLiteral("--recover"));
            QVERIFY2(recovery.waitForFinished(120000), qPrintable(ChildOutput::ending(recovery)));
            QVERIFY2(recovery.exitStatus() == QProcess::NormalExit && recovery.exitCode() == 0,
                     qPrintable(QString::fromUtf8(recovery.readAllStandardOutput()) + ChildOutput::ending(recovery)));
            // The fixture and its database last through all rounds, so the expected number is the
            // running total, not this round's notes.
            m_ledger.check(round, expectedNotes, expectedNotes);
            // Not even a session row made just before the kill stays open.
            QCOMPARE(killSqlite(QStringLiteral("SELECT count(*) FROM session WHERE state='SActive'")), QStringLiteral("0"));
            // A check that fails inside the ledger returns from the ledger's method only; without
            // this test the loop would go on and overwrite the evidence of the failed round.
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d notes journalled, %s sessions, %s payments done, %s cancelled; %d kills under a lock", expectedNotes,
              qPrintable(killSqlite(QStringLiteral("SELECT count(*) FROM session"))),
              qPrintable(killSqlite("SELECT count(*) FROM payTransaction WHERE state_id='" + PaymentState::getStateName(PaymentState::PsOk) + "'")),
              qPrintable(killSqlite("SELECT count(*) FROM payTransaction WHERE state_id='" + PaymentState::getStateName(PaymentState::Canceled) + "'")),
              locked);
        // 51 / 3 - 2 = 15: two of the 17 planned locks may have ended before the kill on a slow
        // machine.
        QVERIFY(locked >= Rounds / 3 - 2);
        QVERIFY(expectedNotes > Rounds);
    }
};

// The child modes are taken out before QTest sees the arguments, which it would reject as unknown
// options.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && (qstrcmp(argv[1], "--run") == 0 || qstrcmp(argv[1], "--recover") == 0))
        return runChild(QString::fromLatin1(argv[1]));
    RegisterKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registerkill.moc"

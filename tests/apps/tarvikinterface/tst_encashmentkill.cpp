// A process running collectors' visits on the encashment presenter (unload
// the stacker, load a dispenser cassette, fill a recycling cassette,
// register) with fake devices and the real store is killed (SIGKILL) at
// random instants, a third of the time while the sqlite3 tool holds
// base.dat. After each kill a fresh process books what the journal holds and
// prints the newest visit from the history; then, read by the sqlite3 tool:
// every journalled movement is booked exactly once, every box holds what its
// operations say, the visits cover each operation once, no encashment or
// cash-in report lacks its service row, no copy is cut short, and the file
// is sound.

#include "kioskfixture.h"
#include "killledger.h"

#include "adminhelper.h"
#include "cassettechangeregister.h"
#include "encashmentpresenter.h"
#include "moneyjournal.h"

#include <support/childoutput.h>
#include <support/keptfiles.h>
#include <support/fakecassette.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakerecycler.h>
#include <support/recordingprinter.h>

#include <common/applicationpaths.h>
#include <common/cassettedescription.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The same program runs as three things: the harness, a worker that moves money until it is
// killed, and a recovery run that books what the journal still holds. The harness starts a worker,
// kills it after a drawn delay, runs the recovery to its end and compares the database with a log
// the workers keep. That log and base.dat outlive the processes, so the checks cover all rounds so
// far and not just the last one. In the log a movement is announced before it is made and
// confirmed after, which tells what must be booked from what may be.
const int Rounds = 51;
// Longer than the latest kill under a lock (below 1300 ms), so the lock normally still stands when
// the worker dies.
const int HoldMs = 1500;
const char* const HarnessLog = "harness.log";
// Ends the template the receipts are made from, so a text that contains it was written at least up
// to the template's end.
const char* const EndMark = "--end of receipt--";
// Box numbers as they appear in noteOperations and in the harness log; "R 17 4 1" is a load of 17
// notes into the cassette.
const int Stacker = 1;
const int Cassette = 4;
const int Recycle = 6;

// Harness and worker both build the path from the application root, so they meet in the same file
// without passing its name along.
QString harnessPath()
{
    return ApplicationPaths::getInstance()->rootPath() + QLatin1String(HarnessLog);
}

// ---- the process under test -------------------------------------------------

struct Child
{
    QObject* root = nullptr;
    AbstractDbPay* pay = nullptr;
    AbstractDbEnc* enc = nullptr;
    int log = -1;
    // The count is also the number of notes moved, and so serves as the movement's identity in the
    // database; using one twice would make two movements look like one booked twice.
    int nextCount = 1;   // every chosen movement has a count of its own

    // The interfaces are reached by casts from one plug-in object. A cast of a null pointer gives
    // null, so a failure at any step ends in the check of enc and util, before the connection is
    // tried. The short busy timeout of 200 ms makes a locked base.dat fail quickly, so that the
    // path through the journal is used.
    bool connect()
    {
        root = ModuleLoader::instance()->rootObject(
            ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
        pay = root ? dynamic_cast<AbstractDbPay*>(dynamic_cast<AbstractDbAccess*>(root)) : nullptr;
        enc = dynamic_cast<AbstractDbEnc*>(pay);
        auto* util = dynamic_cast<AbstractDbUtil*>(pay);
        return enc && util && util->connectDb(ApplicationPaths::getInstance()->dbPath()) == 1
            && util->setBusyTimeout(QStringLiteral("base.dat"), 200);
    }

    // Written with one unbuffered write() on a file opened for appending. Once the call returns,
    // the line is with the system and survives the kill; a line in a buffer of the process would
    // be lost with it.
    void note(const QByteArray& line)
    {
        const QByteArray text = line + '\n';
        if (::write(log, text.constData(), size_t(text.size())) != text.size())
            std::perror("harness log");
    }

    // Continues the numbering of the earlier workers: after a last announced "R 17 4 1" the next
    // count is 18. The announced lines are used and not the confirmed ones, since an unconfirmed
    // movement may be booked too.
    void openLog()
    {
        QFile f(harnessPath());
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n'))
                if (line.startsWith("R "))
                    nextCount = qMax(nextCount, line.split(' ').value(1).toInt() + 1);
        }
        log = ::open(QFile::encodeName(harnessPath()).constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    }

    // Returns 2 without a database, and in a recovery 3 while movements are still pending, 0 when
    // none are. The worker's loop has no way out and ends by the kill.
    int run(bool recoverOnly)
    {
        if (!connect())
            return 2;
        openLog();
        MoneyJournal journal;
        // The journal is read before the register gets it, and the register has its store by then,
        // so that the movements a killed worker left behind can be booked.
        journal.load();
        CassetteChangeRegister reg;
        reg.setDb(dynamic_cast<AbstractDbAccess*>(root));
        reg.setRetryInterval(200);
        reg.setJournal(&journal);

        AdminHelper helper;
        FakeDevices devices;
        RecordingPrinter printer;
        devices.printer = &printer;
        helper.setDb(root);
        helper.setDevices(&devices);
        helper.setActiveCollector(Collector::DefaultCollectorId);
        if (recoverOnly) {
            // What the history prints of the newest visit.
            QList<ServiceOperation> history;
            helper.getServiceList(history);
            // The first entry is taken as the newest visit. If nothing was printed, value(0) is an
            // empty text and the answer is "missing"; without visits there is no history line,
            // which check() allows for.
            if (!history.isEmpty()) {
                helper.printServiceOperationCheck(history.first().serviceId, false);
                const QString text = printer.calls.value(0);
                std::printf("history %lld %s\n", history.first().serviceId,
                            text.contains(QLatin1String(EndMark)) ? "printed" : "missing");
            }
            std::printf("pending %d\n", reg.pendingCount());
            std::fflush(stdout);
            return reg.pendingCount() == 0 ? 0 : 3;
        }

        FakeRecycler recycler;
        auto add = [&](int kind, int number, int id, const QString& title) {
            auto* c = new FakeCassette(kind, number);
            // The cassette starts with the contents the database holds for the open record, so a
            // worker carries on where the killed one left off and the fake agrees with the books.
            c->init(id, title, enc->getBanknoteBoxState(id, OpenRecordId));
            recycler.addCassette(c);
            return c;
        };
        ICassette* stacker = add(ICassette::Stack, 0, Stacker, QStringLiteral("Stacker"));
        ICassette* cassette = add(ICassette::Dispense, 1, Cassette, QStringLiteral("Cassette 1"));
        ICassette* recycle = add(ICassette::Recycle, 1, Recycle, QStringLiteral("Recycle 1"));
        // One fake fills the three roles, as a real recycler does, so the presenter sees the same
        // cassettes by each way.
        devices.recycler = &recycler;
        devices.billValidator = &recycler;
        devices.dispenser = &recycler;
        FakeEncashment form;
        EncashmentPresenter presenter(&form, &devices, pay, enc, &helper);
        // Sender and receiver live in one thread, so these slots run inside the signal: when the
        // presenter's call returns, the register has dealt with the movement. The connections are
        // in place before start().
        QObject::connect(&presenter, &EncashmentPresenter::addBanknotes, &reg, &CassetteChangeRegister::onAddBanknotes);
        QObject::connect(&presenter, &EncashmentPresenter::removeBanknotes, &reg,
                         &CassetteChangeRegister::onRemoveBanknotes);
        presenter.start();
        for (QRandomGenerator* random = QRandomGenerator::global();;) {
            // Customers fill the stacker.
            const qlonglong session = qlonglong(pay->getNewSession());
            const BanknoteCountList paid(Banknote::Note, 100, 643, random->bounded(1, 4));
            // Under the lock either call can fail. The notes go into the fake stacker once they
            // are registered, so the device does not hold money the books don't know. Customers'
            // notes carry a session above 0, which keeps them apart from the movements counted by
            // check().
            if (session > 0 && pay->registerInsertedNotes(Stacker, paid, session) >= 0) {
                stacker->stack(paid);
                pay->closeSession(session, paid.summBanknotes());
            }
            // The collector empties it, loads the cassette, fills the recycler.
            emit form.cassetteClicked(stacker);
            emit form.cassetteButtonClicked(stacker, AbstractNewEncashmentForm::Unload);
            emit form.cassetteClicked(cassette);
            emit form.changeBanknoteFinished(643, 100);
            emit form.cassetteButtonClicked(cassette, AbstractNewEncashmentForm::Load);
            const QByteArray load = QByteArray::number(nextCount++);
            // Announced before the form is told, so a booking can't exist without its line. A kill
            // between this line and the confirmation leaves the movement open: booked once or not
            // at all, both are right.
            note("R " + load + " 4 1");
            emit form.loadFinished(load.toInt());
            // Reached when the handlers of loadFinished have returned. From here on the movement
            // must survive the kill, and the check demands exactly one booking.
            note("J " + load);
            emit form.cassetteClicked(recycle);
            emit form.changeBanknoteFinished(643, 100);
            emit form.cassetteButtonClicked(recycle, AbstractNewEncashmentForm::EnableFill);
            const QByteArray fill = QByteArray::number(nextCount++);
            const BanknoteCountList filled(Banknote::Note, 100, 643, fill.toInt());
            note("R " + fill + " 6 1");
            // The device stacks into the cassette; the service zone books it.
            recycle->stack(filled);
            // Booked under session 0, the value by which check() finds the movements of loading
            // and filling.
            reg.onAddBanknotes(Recycle, filled, 0);
            note("J " + fill);
            emit form.cassetteButtonClicked(recycle, AbstractNewEncashmentForm::DisableFill);
            emit form.encashmentClicked();
            // The loop never returns to an event loop, so timers and queued calls, such as the
            // register's retries, get their turn here.
            QCoreApplication::processEvents();
        }
    }
};

// ---- the harness --------------------------------------------------------------

struct Movements
{
    QMap<int, QByteArray> reported;   // count -> "box toBox"
    QSet<int> confirmed;
};

Movements readHarnessLog()
{
    Movements m;
    QFile f(harnessPath());
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // An announcement cut off within its fields has fewer than four parts and is skipped. "R
        // 17 4 1" becomes 17 with "4 1", the form in which the database rows are compared.
        if (parts.value(0) == "R" && parts.size() == 4)
            m.reported.insert(parts[1].toInt(), parts[2] + ' ' + parts[3]);
        else if (parts.value(0) == "J")
            m.confirmed.insert(parts.value(1).toInt());
    }
    return m;
}

} // namespace

class EncashmentKillTest : public QObject
{
    Q_OBJECT

    void startChild(QProcess& p, const QString& mode)
    {
        // Errors of the child show up in the test's own output, while its standard output stays
        // readable for the recovery's answer.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ChildOutput::watch(p);
        // Starts this same program again; main() chooses the role by the argument.
        p.start(QCoreApplication::applicationFilePath(), {mode});
        QVERIFY2(p.waitForStarted(), qPrintable(ChildOutput::ending(p)));
    }

    // Reads the database from outside through the sqlite3 tool, after the recovery has ended, so
    // it sees what is stored and not what some process still holds in memory. A failed check
    // leaves this function alone; the caller asks for the failure afterwards.
    void check(int round, const QString& recovered)
    {
        const QString r = QStringLiteral("round %1: ").arg(round);
        QCOMPARE(killSqlite(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

        // Each chosen movement once when journalled, at most once when the
        // kill came in between, and nothing booked that was never asked for.
        const Movements m = readHarnessLog();
        QHash<int, int> booked;
        for (const QString& row : killSqlite(QStringLiteral("SELECT count || ' ' || boxid || ' ' || toBox FROM noteOperations "
                                                            "WHERE sesid=0 AND toBox=1"))
                                      .split('\n', Qt::SkipEmptyParts)) {
            const QStringList parts = row.split(' ');
            const int count = parts[0].toInt();
            // A row "17 4 1" has to match the announcement of 17 with "4 1". For a count that was
            // never announced value() gives an empty array, which matches no row.
            QVERIFY2(m.reported.value(count) == (parts[1] + ' ' + parts[2]).toUtf8(), qPrintable(r + "unasked " + row));
            ++booked[count];
        }
        for (auto it = m.reported.constBegin(); it != m.reported.constEnd(); ++it) {
            // A movement with no row counts as 0, which is an error after a confirmation and
            // allowed before one.
            const int times = booked.value(it.key());
            if (m.confirmed.contains(it.key()))
                QVERIFY2(times == 1, qPrintable(r + QStringLiteral("movement %1 booked %2 times").arg(it.key()).arg(times)));
            else
                QVERIFY2(times <= 1, qPrintable(r + QStringLiteral("movement %1 booked %2 times").arg(it.key()).arg(times)));
        }

        // Every box holds what its operations put in and took out.
        const QString contents = killSqlite(QStringLiteral(
            "SELECT b.boxid || ':' || b.noteid || ' ' || b.count || ' ' || coalesce((SELECT sum(CASE WHEN o.toBox=1 THEN "
            "o.count ELSE -o.count END) FROM noteOperations o WHERE o.boxid=b.boxid AND o.noteId=b.noteid), 0) "
            "FROM noteBoxState b WHERE b.encashmentId=0 AND b.count <> coalesce((SELECT sum(CASE WHEN o.toBox=1 THEN "
            "o.count ELSE -o.count END) FROM noteOperations o WHERE o.boxid=b.boxid AND o.noteId=b.noteid), 0)"));
        // The query returns just the boxes that disagree, so empty means all agree. Puts of 3 and
        // 2 and a take of 5 give 0, and coalesce makes a box without operations 0 as well. A row
        // "1:2 5 3" would say that box 1 holds 5 of note 2 where the operations give 3.
        QVERIFY2(contents.isEmpty(), qPrintable(r + "box contents " + contents));

        // The registered visits and the open one cover every operation once.
        QCOMPARE(killSqlite(QStringLiteral("SELECT count(*) FROM noteOperations o WHERE (SELECT count(*) FROM service s "
                                           "WHERE o.noid BETWEEN s.startOpId AND s.endOpId) > 1")),
                 QStringLiteral("0"));
        // Operations beyond the last registered visit belong to the open one and are left out.
        // With visits over 1 to 8 and 9 to 15, operation 16 is open; a second visit from 10 would
        // leave 9 uncovered and be caught here, and one from 8 would be caught by the query above.
        QCOMPARE(killSqlite(QStringLiteral("SELECT count(*) FROM noteOperations o WHERE o.noid <= (SELECT coalesce(max(endOpId), 0) "
                                           "FROM service) AND NOT EXISTS (SELECT 1 FROM service s WHERE o.noid BETWEEN "
                                           "s.startOpId AND s.endOpId)")),
                 QStringLiteral("0"));
        // Adds up the encashments and the cash-in reports that no visit refers to, which a kill
        // between the two writes could leave behind.
        QCOMPARE(killSqlite(QStringLiteral("SELECT (SELECT count(*) FROM encashment e WHERE NOT EXISTS (SELECT 1 FROM service s "
                                           "WHERE s.encId=e.ecId)) + (SELECT count(*) FROM tarvikReport t WHERE NOT EXISTS "
                                           "(SELECT 1 FROM service s WHERE s.tarvikId=t.crId))")),
                 QStringLiteral("0"));

        // Every copy is whole; the newest visit prints from the history.
        const QDir copies(ApplicationPaths::getInstance()->checksPath() + QStringLiteral("encashment/"));
        // The copies of earlier rounds are read again as well, so a later recovery that spoiled an
        // old one would show.
        for (const QString& name : copies.entryList({QStringLiteral("*.check.txt")}, QDir::Files)) {
            QFile f(copies.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            // The template's end, whatever sections follow it (a session the
            // kill left open shows as a payment not completed).
            QVERIFY2(text.contains(EndMark), qPrintable(r + "cut short: " + name + "\n" + text.right(300)));
        }
        // Before the first registered visit the recovery has nothing to print, so the answer is
        // asked for only when the table has rows.
        if (killSqlite(QStringLiteral("SELECT count(*) FROM service")) != QLatin1String("0"))
            QVERIFY2(recovered.contains(QLatin1String(" printed")), qPrintable(r + recovered));
    }

private slots:
    void killedAtRandomInstants()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        QFile templ(ApplicationPaths::getInstance()->templatesPath() + QStringLiteral("check_serviceoperation.tmp"));
        QVERIFY(QDir().mkpath(ApplicationPaths::getInstance()->templatesPath()));
        QVERIFY(templ.open(QIODevice::WriteOnly));
        // Written before the first worker starts, since the receipts are made from it. The end
        // mark comes last, after the sections that are filled in.
        templ.write(QByteArray("Encashment %%encashmentId%% report %%tarvikId%%\n%%collector_statistic%%"
                               "%%cassettes_current_state%%") + EndMark);
        templ.close();
        QVERIFY(fx.exec(QStringLiteral("base.dat"),
                        QStringLiteral("INSERT OR REPLACE INTO collectors (collectorId, name, basePassword, phone, isAdmin) "
                                       "VALUES (-1, 'collector', '1234', '9001', 0)")));
        // Both cassettes are number 1 and differ in type, matching the fakes the worker builds
        // with the same box numbers.
        for (const auto& box : {qMakePair(Cassette, int(CassetteDescription::DispenserCassette)),
                                qMakePair(Recycle, int(CassetteDescription::RecyclerCassette))})
            QVERIFY(fx.exec(QStringLiteral("base.dat"),
                            QStringLiteral("INSERT OR REPLACE INTO noteBox (boxId, boxType, number, name, [group], isLoad, "
                                           "isUnload, isStack, isDispense) VALUES (?, ?, 1, ?, ?, 1, 1, 1, 1)"),
                            {box.first, CassetteDescription::boxTypeName(box.second),
                             QStringLiteral("box%1").arg(box.first), CassetteDescription::groupName(CassetteDescription::Dispenser)}));

        // The fixed seed gives the same sequence of kill delays at each run. The worker draws from
        // the global generator, so what the kill hits still varies.
        QRandomGenerator random(20261227);
        int locked = 0;
        for (int round = 0; round < Rounds; ++round) {
            QProcess holder;
            // Rounds 2, 5, 8 and so on up to 50: 17 of the 51.
            const bool lock = round % 3 == 2;
            if (lock) {
                holder.start(QStringLiteral("sqlite3"), {killBasePath()});
                QVERIFY(holder.waitForStarted());
                // The tool keeps the exclusive transaction open while its shell command sleeps 1.5
                // seconds, then rolls back, so nothing in the file changes. With the input closed
                // it ends by itself afterwards.
                holder.write(QStringLiteral("BEGIN EXCLUSIVE;\n.shell sleep %1\nROLLBACK;\n").arg(HoldMs / 1000.0).toUtf8());
                holder.closeWriteChannel();
            }
            QProcess child;
            startChild(child, QStringLiteral("--run"));
            // The upper bound is not reached: 150 to 899 ms, or 300 to 1299 ms under a lock. The
            // short delays can hit the worker while it is still starting.
            const int killMs = int(random.bounded(lock ? 300 : 150, lock ? 1300 : 900));
            QTest::qWait(killMs);
            if (lock && holder.state() == QProcess::Running)
                ++locked;
            // Asked before the kill, because afterwards a worker that had crashed by itself would
            // look the same as a killed one.
            QVERIFY2(!ChildOutput::crashed(child),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(child, QStringLiteral("the run"))));
            // On Unix this is SIGKILL, which the worker can't catch, so no destructor or cleanup
            // of its own runs. The wait makes sure that it is gone before another process opens
            // the files.
            child.kill();
            QVERIFY(child.waitForFinished(30000));
            // A failed round leaves its files for the reader.
            const KeepFilesOnFailure keep(QFileInfo(killBasePath()).path(),
                                          QStringLiteral("round-%1-killed-at-%2ms%3").arg(round).arg(killMs)
                                              .arg(lock ? "-under-a-lock" : ""));
            // The lock has to be released before the recovery starts, which waits just 200 ms for
            // a busy base.dat and would fail against the holder instead of the journal.
            if (lock)
                QVERIFY(holder.waitForFinished(10000));

            QProcess recovery;
            startChild(recovery, QStringLiteral("--recover"));
            QVERIFY2(recovery.waitForFinished(120000), qPrintable(ChildOutput::ending(recovery)));
            const QString recovered = QString::fromUtf8(recovery.readAllStandardOutput());
            QVERIFY2(recovery.exitStatus() == QProcess::NormalExit && recovery.exitCode() == 0,
                     qPrintable(recovered + ChildOutput::ending(recovery)));
            check(round, recovered);
            // A failed check inside check() has returned to here and not from the test, so the
            // loop is left explicitly; the kept files then belong to the round that failed.
            if (QTest::currentTestFailed())
                return;
        }
        const Movements m = readHarnessLog();
        qInfo("%d movements asked, %d journalled; %s visits registered, %s note operations; %d kills under a lock",
              m.reported.size(), m.confirmed.size(), qPrintable(killSqlite(QStringLiteral("SELECT count(*) FROM service"))),
              qPrintable(killSqlite(QStringLiteral("SELECT count(*) FROM noteOperations"))), locked);
        // With 51 rounds this asks for at least 15 of the 17 locked rounds to have been killed
        // while the tool was still running. Together with the number of visits below it guards
        // against a run that passes because the workers hardly did anything.
        QVERIFY(locked >= Rounds / 3 - 2);
        QVERIFY(killSqlite(QStringLiteral("SELECT count(*) FROM service")).toInt() > 5);
    }
};

// Written out because the program has to look at its argument before Qt Test does. The worker and
// the recovery set their root to the folder of the executable, which can be asked for once the
// application object exists.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    if (argc > 1 && (qstrcmp(argv[1], "--run") == 0 || qstrcmp(argv[1], "--recover") == 0)) {
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
        return Child().run(qstrcmp(argv[1], "--recover") == 0);
    }
    EncashmentKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encashmentkill.moc"

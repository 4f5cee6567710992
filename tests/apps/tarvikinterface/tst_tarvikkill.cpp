// The kiosk program killed (SIGKILL) at random moments of its start-up and of
// a suspend/resume exchange: every restart comes back consistent, no command
// is lost, and the databases stay sound.

#include "kioskfixture.h"
#include "kioskprogram.h"

#include <support/childoutput.h>
#include <support/keptfiles.h>
#include <support/signalwaiter.h>

#include <common/command.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

// Starts the kiosk up to 50 times on one set of database files and kills each run after a random
// delay, with one suspend or resume command outstanding at a time. A model set holds the senders
// that should be suspending; it changes only when the command table shows the outstanding command
// as done. After each kill the databases are checked, and the last state decision in the log is
// compared with the model where the two can be compared. A final run is left alone until its
// commands are finished, and then the log, the command table and the restart marker must all agree
// with the model.
const int Rounds = 50;
// Start-up reaches its first state decision after about 1.2 s.
const int LongestRunMs = 1700;
const QStringList Senders = {QStringLiteral("tarvikgate"), QStringLiteral("monitoring")};
const QStringList Files = {QStringLiteral("base.dat"), QStringLiteral("static.dat"), QStringLiteral("advert.dat"),
                           QStringLiteral("command.dat"), QStringLiteral("info.dat")};

// The suspenders the last state decision of a run named; false when the run
// made none.
bool decidedSuspenders(const QString& run, QSet<QString>& out)
{
    // A run may log several decisions as it works through commands; only the last one counts.
    const int at = run.lastIndexOf(QLatin1String("-> Tarvik: Now state "));
    if (at < 0)
        return false;
    // If no newline follows, indexOf gives -1 and the length turns negative, which mid() takes as
    // "up to the end".
    const QString line = run.mid(at, run.indexOf(QLatin1Char('\n'), at) - at);
    // Cleared only once a decision is found. A decision without the "Suspenders: " mark therefore
    // returns true with an empty set, which differs from no decision at all.
    out.clear();
    const QString mark = QStringLiteral("Suspenders: ");
    const int names = line.indexOf(mark);
    if (names >= 0) {
        for (const QString& s : line.mid(names + mark.size()).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            out.insert(s);
    }
    return true;
}

// The kiosk's last state decisions and command lines of the run.
QString stateLines(const QString& run)
{
    QStringList lines;
    for (const QString& line : run.split(QLatin1Char('\n'))) {
        // "uspender" lacks its first letter so that it matches both "Suspenders" and "suspender".
        if (line.contains(QLatin1String("Now state")) || line.contains(QLatin1String("command"))
            || line.contains(QLatin1String("uspender")) || line.contains(QLatin1String("Go to"))
            || line.contains(QLatin1String("Ignore suspend")) || line.contains(QLatin1String("Stopping on signal"))
            || line.contains(QLatin1String("Interface stopped")))
            lines << line.trimmed();
    }
    // Keeps the last 40 lines: 100 matches start at index 60, while 10 matches would give -30,
    // which qMax raises to 0.
    return lines.mid(qMax(0, lines.size() - 40)).join(QLatin1Char('\n'));
}

} // namespace

class TarvikKillTest : public QObject
{
    Q_OBJECT

private:
    // A failing QVERIFY leaves only this helper, not the test that called it, so a caller that
    // must stop has to ask currentTestFailed().
    void checkDatabases(KioskFixture& fx, int round)
    {
        // SQLite answers a sound file with the single value "ok"; other text describes the damage.
        for (const QString& file : Files)
            QVERIFY2(fx.scalar(file, QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"),
                     qPrintable(QStringLiteral("round %1, %2").arg(round).arg(file)));
        // Repeated starts must not pile up WaitReboot rows with status 5: one or none may exist.
        QVERIFY(fx.count(QStringLiteral("command.dat"),
                         QStringLiteral("SELECT COUNT(*) FROM commandQueue WHERE type='WaitReboot' AND status=5")) <= 1);
    }

private slots:
    void killedAtRandomMoments()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        fx.addProvider();
        // TARVIK_KILL_SEED=<seed> repeats a run.
        bool given = false;
        // The flag decides, not the value, so a given seed of 0 is honoured; unset or non-numeric
        // text leads to a random seed.
        quint32 seed = qEnvironmentVariable("TARVIK_KILL_SEED").toUInt(&given);
        if (!given)
            seed = QRandomGenerator::global()->generate();
        qInfo("seed %u (TARVIK_KILL_SEED repeats the run)", seed);
        // Sender, direction and kill delay all come from this generator. A new command is drawn
        // only when the previous one is done, so the machine's timing can still shift which draw
        // serves what.
        QRandomGenerator rng(seed);

        QSet<QString> model;
        // Id of the command not yet seen as done; empty means that the next round writes a new
        // one.
        QString pending;
        bool pendingSuspend = false;
        QString pendingSender;
        QStringList written;
        int checkedRuns = 0;

        // Moves the model only when the command is done. Any other status leaves the command
        // pending, so it is carried through further rounds and kills until a run finishes it.
        auto settlePending = [&] {
            if (pending.isEmpty() || fx.commandStatus(pending) != CommandDone)
                return;
            if (pendingSuspend)
                model.insert(pendingSender);
            else
                model.remove(pendingSender);
            // Clearing the id makes further calls do nothing, so the lambda can be polled.
            pending.clear();
        };

        for (int round = 0; round < Rounds; ++round) {
            settlePending();
            // With no second command outstanding, the model is known at each moment when nothing
            // is pending.
            if (pending.isEmpty()) {
                pendingSender = Senders.at(int(rng.bounded(Senders.size())));
                // A resume needs a draw of 0 out of 0..2 and a sender that is suspending now. All
                // else is a suspend, including a repeated one, which leaves the set unchanged.
                pendingSuspend = rng.bounded(3) != 0 || !model.contains(pendingSender);
                pending = fx.writeSuspend(pendingSender, pendingSuspend);
                written << pending;
            }
            // Counted before the start, so that a higher count later proves that this run reached
            // its log.
            const int banners = KioskProgram::interfaceLog(fx.root()).count(QLatin1String("*Tarvik interface "));
            KioskProgram program;
            program.start({QStringLiteral("nobv")});
            QVERIFY(program.waitStarted());
            // Gives 0 to 1699 ms, so kills fall before and after the first decision at about 1200
            // ms.
            const int killMs = int(rng.bounded(LongestRunMs));
            QTest::qWait(killMs);
            // Has to be asked before the kill, since QProcess reports a process ended by SIGKILL
            // as crashed too.
            QVERIFY2(!ChildOutput::crashed(program.process()),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(program.process(), QStringLiteral("the kiosk"))));
            // The next run must not find this one still there: it would
            // take it for a running kiosk and end at once.
            QVERIFY2(program.kill(), qPrintable(QStringLiteral("round %1: the kiosk did not end").arg(round)));
            // A failed round leaves its files for the reader.
            const KeepFilesOnFailure keep(fx.dbPath(), QStringLiteral("round-%1-killed-at-%2ms").arg(round).arg(killMs));

            checkDatabases(fx, round);
            // The checks failed inside the helper; without this return the rounds would go on over
            // the damaged files.
            if (QTest::currentTestFailed())
                return;
            // Read after the kill, when this run can no longer change the command table.
            settlePending();
            // A run that decided its state after the last command finished
            // must agree with the senders still suspending.
            const QString log = KioskProgram::interfaceLog(fx.root());
            QSet<QString> decided;
            // The model is current only with nothing pending, and without a new banner lastRun()
            // would return an earlier run's text.
            if (pending.isEmpty() && log.count(QLatin1String("*Tarvik interface ")) > banners
                && decidedSuspenders(KioskProgram::lastRun(fx.root()), decided)) {
                QVERIFY2(decided == model, qPrintable(QStringLiteral("round %1").arg(round)));
                ++checkedRuns;
            }
        }

        // A last run that is left alone finishes every command.
        const int bannersBefore = KioskProgram::interfaceLog(fx.root()).count(QLatin1String("*Tarvik interface "));
        KioskProgram program;
        program.start({QStringLiteral("nobv")});
        QVERIFY(program.waitStarted());
        QElapsedTimer lastRun;
        lastRun.start();
        // The condition also updates the model while it polls. The query goes beyond the pending
        // id: it waits for all commands to the kiosk with status 1 or 2, for up to two minutes.
        const bool finished = SignalWaiter::waitFor([&] {
            settlePending();
            return pending.isEmpty() && fx.count(QStringLiteral("command.dat"),
                       QStringLiteral("SELECT COUNT(*) FROM commandQueue WHERE whom='tarvikinterface' AND status IN (1,2)")) == 0;
        }, 120000);
        if (!finished) {
            // One text value carries all rows, separated by char(10). In SQL, joining NULL to text
            // gives NULL and group_concat skips it, hence the coalesce calls.
            const QString rows = fx.scalar(QStringLiteral("command.dat"),
                QStringLiteral("SELECT group_concat(id || ' ' || type || ' ' || who || ' status ' || status || ' report \"' "
                               "|| coalesce(report, '') || '\" params \"' || coalesce(params, '') || '\" ' || stateUpdate, "
                               "char(10)) FROM commandQueue WHERE whom='tarvikinterface' AND status IN (1,2,5)")).toString();
            const bool running = program.process().state() == QProcess::Running;
            // A kiosk that ended before its log's banner took another for running.
            const bool logged = KioskProgram::interfaceLog(fx.root()).count(QLatin1String("*Tarvik interface ")) > bannersBefore;
            qInfo("seed %u, pending %s, %s; commands:\n%s\nlast run%s:\n%s", seed, qPrintable(pending),
                  running ? "the kiosk running" : qPrintable(ChildOutput::ending(program.process(), QStringLiteral("the kiosk"))),
                  qPrintable(rows), logged ? "" : " (none logged; the one before)",
                  qPrintable(stateLines(KioskProgram::lastRun(fx.root()))));
        }
        // Checked only after the details above are printed, because a failure leaves the test
        // here.
        QVERIFY(finished);
        qInfo("the last run finished its commands in %lld ms", lastRun.elapsed());
        QSet<QString> decided;
        // The command can be marked done before the decision is in the log, so the log is polled.
        QVERIFY(SignalWaiter::waitFor([&] { return decidedSuspenders(KioskProgram::lastRun(fx.root()), decided); }));
        QCOMPARE(decided, model);
        // Covers the commands of all rounds, including those whose run was killed while working on
        // them.
        for (const QString& id : qAsConst(written))
            QCOMPARE(fx.commandStatus(id), int(CommandDone));
        // What a restart would restore is what is still suspending.
        const QString marker = fx.markerId();
        QSet<QString> restored;
        // Without a marker nothing would be restored, so the model must be empty as well.
        if (!marker.isEmpty()) {
            for (const QString& s : Senders) {
                // A sender counts as restorable when one of its suspend rows carries the marker's
                // id in params and has a non-empty report.
                if (fx.count(QStringLiteral("command.dat"),
                             QStringLiteral("SELECT COUNT(*) FROM commandQueue WHERE type='SuspendInterface' AND who=? AND params=? AND report<>''"),
                             {s, marker}) > 0)
                    restored.insert(s);
            }
        }
        QCOMPARE(restored, model);
        // Stopped first, so that the databases are checked with no kiosk writing to them. Round
        // number 50 lies past 0..49 and marks the final run in messages.
        program.kill();
        checkDatabases(fx, Rounds);
        qInfo("%d runs checked against the suspenders", checkedRuns);
    }
};

QTEST_MAIN(TarvikKillTest)
#include "tst_tarvikkill.moc"

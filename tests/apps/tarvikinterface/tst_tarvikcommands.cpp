// The kiosk core obeying suspend and resume commands written into the queue
// as the other programs write them, across restarts.

#include "corefixture.h"
#include "scriptedprocess.h"
#include "tarvikconstants.h"

using namespace TarvikConst;

// Drives the core with rows written to the command queue and reads back its state, its list of
// suspenders and the status of the rows. A suspend that takes effect is closed as CommandDone with
// the id of a marker row in its params, and that marker stays open until the last suspender
// resumes. The tests call onCommandTimeout directly instead of waiting for a poll, so a written
// command has no effect until that call. The provider and the fake validator come before
// startCore, since the core needs both to begin in StatePayment.
class TarvikCommandsTest : public CoreFixture
{
    Q_OBJECT

private slots:
    void suspendAndResume()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        const QString s1 = fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        QCOMPARE(core->workState, int(StateSuspended));
        QCOMPARE(core->suspenders, QStringList({"tarvikgate"}));
        // The marker is a queue row apart from the sender's command: s1 is already closed here
        // while the marker is still open, and s1 carries the marker's id as its params.
        const QString marker = fx->markerId();
        QVERIFY(!marker.isEmpty());
        QCOMPARE(fx->commandStatus(s1), int(CommandDone));
        QCOMPARE(fx->commandParams(s1), marker);
        QCOMPARE(fx->hws(QStringLiteral("interface")).value(2), QStringLiteral("Suspended by another service"));
        QCOMPARE(core->noWorkMessage, QStringLiteral("The terminal will start in a few minutes"));

        // A second suspend of the same sender lists it once.
        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        QCOMPARE(core->suspenders.size(), 1);

        // Called by hand in place of its timer. Only the message to the customer changes and an
        // event is written; the kiosk stays suspended and the sender can still resume it.
        core->onSuspendToNoWorkTimeout();
        QCOMPARE(fx->eventCount(EventSuspendTimeout), 1);
        QCOMPARE(core->workState, int(StateSuspended));
        QCOMPARE(core->noWorkMessage, QStringLiteral("Service temporarily unavailable"));

        // One resume is enough although tarvikgate suspended twice, because suspenders holds a
        // name once and does not count requests.
        const QString r = fx->writeSuspend(QStringLiteral("tarvikgate"), false);
        core->onCommandTimeout();
        QCOMPARE(fx->commandStatus(r), int(CommandDone));
        QCOMPARE(core->workState, int(StatePayment));
        QVERIFY(fx->markerId().isEmpty());
        QCOMPARE(fx->commandStatus(marker), int(CommandDone));
    }

    // The marker lost while suspended (its write failed, or another hand
    // closed it): the next suspend is closed with a new one, not sent back
    // to the queue at every poll.
    void suspendedWithoutMarkerClosesTheNextSuspend()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        QCOMPARE(core->workState, int(StateSuspended));
        const QString lost = fx->markerId();
        // Changes the row behind the core's back, so the core still believes it is suspended while
        // the queue has no open marker.
        QVERIFY(fx->exec(QStringLiteral("command.dat"), QStringLiteral("UPDATE commandQueue SET status=4 WHERE id=?"), {lost}));
        const QString id = fx->writeSuspend(QStringLiteral("monitoring"), true);
        core->onCommandTimeout();
        QCOMPARE(fx->commandStatus(id), int(CommandDone));
        const QString marker = fx->markerId();
        QVERIFY(!marker.isEmpty() && marker != lost);
        QCOMPARE(fx->commandParams(id), marker);
        QCOMPARE(core->workState, int(StateSuspended));
    }

    // The last row uses procwarden, a sender whose suspend is accepted in
    // takenSuspendOfADeadRunIsTakenBack, so there the refusal can only come from the command type.
    void refusesStrangersAndOtherCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("who");
        QTest::newRow("unknown sender") << "SuspendInterface" << "server";
        QTest::newRow("empty sender") << "SuspendInterface" << "";
        QTest::newRow("reboot") << "RebootComputer" << "procwarden";
    }
    void refusesStrangersAndOtherCommands()
    {
        QFETCH(QString, type);
        QFETCH(QString, who);
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        const QString id = fx->writeCommand(type, who, QStringLiteral("stop"));
        core->onCommandTimeout();
        // A refused command ends as CommandError rather than staying CommandNew, so it does not
        // wait in the queue for another poll.
        QCOMPARE(fx->commandStatus(id), int(CommandError));
        QCOMPARE(core->workState, int(StatePayment));
        QVERIFY(core->suspenders.isEmpty());
    }

    void onlyRemainingSuspendersSurviveARestart()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        fx->writeSuspend(QStringLiteral("monitoring"), true);
        // Two commands are waiting, so the core is polled twice before the resume is written.
        core->onCommandTimeout();
        core->onCommandTimeout();
        fx->writeSuspend(QStringLiteral("tarvikgate"), false);
        core->onCommandTimeout();
        QCOMPARE(core->suspenders, QStringList({"monitoring"}));
        QCOMPARE(core->workState, int(StateSuspended));

        restart();
        // The resumed tarvikgate must not return: its old suspend row is still in the queue's
        // history, but only monitoring had not resumed.
        QCOMPARE(core->suspenders, QStringList({"monitoring"}));
        QCOMPARE(core->workState, int(StateSuspended));
    }

    void restartWithoutSuspendersClosesTheMarker()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        // The administrator's reboot opens a marker without adding a suspender, so after the
        // restart nobody is left to hold the kiosk and it goes back to StatePayment.
        core->onAdminRebootClicked();
        const QString marker = fx->markerId();
        QVERIFY(!marker.isEmpty());
        QCOMPARE(fx->eventCount(EventWaitReboot), 1);
        QCOMPARE(core->noWorkMessage, QStringLiteral("The terminal will restart now"));
        restart();
        QCOMPARE(fx->commandStatus(marker), int(CommandDone));
        QCOMPARE(core->workState, int(StatePayment));
    }

    void takenSuspendOfADeadRunIsTakenBack()
    {
        fx->addProvider();
        useFakeValidator();
        // Written as CommandTaken before the core starts, as if a run had picked it up and ended
        // before closing it. No poll is called below, so start-up itself has to finish the
        // command.
        const QString id = fx->writeSuspend(QStringLiteral("procwarden"), true, CommandTaken);
        QVERIFY(startCore());
        QCOMPARE(core->workState, int(StateSuspended));
        QCOMPARE(fx->commandStatus(id), int(CommandDone));
        QCOMPARE(fx->commandParams(id), fx->markerId());
    }

    void runningPaymentHoldsTheState()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        // A process set in paymentProcess is enough for the core to treat a payment as running.
        core->paymentProcess = new ScriptedProcess;
        const QString id = fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        QCOMPARE(core->workState, int(StatePayment));
        QCOMPARE(fx->eventCount(EventIgnoreSuspend), 1);
        // The suspend is put off, not refused: the row is CommandNew again, so the poll after
        // releasePaymentProcess finds it and carries it out.
        QCOMPARE(fx->commandStatus(id), int(CommandNew));
        core->releasePaymentProcess();
        core->onCommandTimeout();
        QCOMPARE(core->workState, int(StateSuspended));
        QCOMPARE(fx->commandStatus(id), int(CommandDone));
    }
};

QTEST_MAIN(TarvikCommandsTest)
#include "tst_tarvikcommands.moc"

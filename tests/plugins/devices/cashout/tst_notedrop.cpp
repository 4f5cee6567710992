// The notedrop plug-in file against the LCDM simulator: identification,
// states from the status poll, the note checks and dispensing.

#include "dispenserrig.h"

#include <common/pluginsinterface.h>
#include <devices/abstractportcontroller.h>

#include <QElapsedTimer>
#include <QtTest>

using Pack = LcdmSimulator::Pack;

namespace {
// Scripts the simulator's answer to one pack. The three counts need not add up: pack(2, 1, 0)
// takes two notes, pays one and rejects none, which leaves one jammed on the way.
Pack pack(int taken, int exited, int rejected, char error = '0')
{
    Pack p;
    p.taken = taken;
    p.exited = exited;
    p.rejected = rejected;
    p.error = error;
    return p;
}

// The counts of the dispense frames the simulator received, in order.
QList<QByteArray> dispenseAsks(const LcdmSimulator& sim)
{
    QList<QByteArray> out;
    for (const QByteArray& f : sim.hostFrames()) {
        // Four bytes before the counts and two after them are cut off. In the byCount rows the
        // first two digits carry the count for cassette 1, so 20 notes show as "2000" and 5 as
        // "0500".
        if (f.at(3) == 'V' || f.at(3) == 'E')
            out << f.mid(4, f.size() - 6);
    }
    return out;
}
} // namespace

// Every test builds its own rig, so no dispenser state carries over from one to the next. The
// checks set three sources against each other: what the plug-in returns, what its signals booked,
// and what the simulator says physically moved. Numbers such as getError() == 2 are part of the
// plug-in's interface and are compared as they are.
class TestNotedrop : public QObject
{
    Q_OBJECT

private slots:
    void identifyAndInitialise_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("dispenseCassettes");
        // The letter is what the simulator identifies itself with, and the second column is the
        // number of dispense cassettes expected for it. Zero also stands for a unit that
        // tryConnect must refuse.
        QTest::newRow("LCDM-2000") << 'T' << 2;
        QTest::newRow("LCDM-1000") << 'O' << 1;
        QTest::newRow("unknown letter") << 'X' << 0;
    }

    void identifyAndInitialise()
    {
        QFETCH(char, letter);
        QFETCH(int, dispenseCassettes);
        DispenserRig rig(letter);
        QVERIFY(rig.isLoaded());
        QCOMPARE(qobject_cast<PluginsInterface*>(rig.root())->pluginType(), 24);
        // Closed port: no, and nothing on the line.
        QVERIFY(!rig.disp()->IsItYou());
        QTest::qWait(50);
        QVERIFY(rig.sim.hostBytes().isEmpty());

        // An unknown letter makes tryConnect fail, so the port is opened by hand below. That lets
        // initDevice run on a unit without dispense cassettes too.
        QCOMPARE(rig.disp()->tryConnect(rig.sim.portName()), dispenseCassettes > 0);
        if (!dispenseCassettes)
            rig.disp()->port()->open(rig.sim.portName());
        rig.disp()->initDevice();
        QVERIFY(DispenserRig::waitFor([&] { return rig.inits == 1 && rig.stateChanges >= 1; }));
        QCOMPARE(rig.disp()->cassetteCount(), dispenseCassettes);
        // One more than the dispense cassettes, because the reject tray is in the list even when
        // the model is unknown. The dispense cassettes come first, numbered from 1, and the tray
        // is last with number 0.
        QCOMPARE(rig.disp()->cassettes().size(), dispenseCassettes + 1);
        for (int i = 0; i < dispenseCassettes; ++i) {
            QCOMPARE(rig.disp()->cassettes().at(i)->type(), int(ICassette::Dispense));
            QCOMPARE(rig.disp()->cassettes().at(i)->number(), i + 1);
        }
        QCOMPARE(rig.disp()->cassettes().last()->type(), int(ICassette::Reject));
        QCOMPARE(rig.disp()->cassettes().last()->number(), 0);
        QCOMPARE(rig.disp()->getState(), 0);
        // This test gives the cassettes no contents, so the note check finds zero, and it must
        // have run exactly once.
        QVERIFY(rig.logs.filter("Check notes in cassette. Total banknotes in cassettes=0.").size() == 1);
        if (dispenseCassettes) {
            // Identification asks once, while the status poll keeps sending 'F'. Three of them
            // show that the poll repeats.
            QCOMPARE(rig.framesWith('G'), 1);
            QVERIFY(DispenserRig::waitFor([&] { return rig.framesWith('F') >= 3; }));
        }
    }

    // Which moves a cassette accepts depends on its kind: a dispense cassette can be loaded but
    // not stacked into, the reject tray just the reverse, and the tray cannot dispense. The final
    // counts, 30 + 1 and 0 + 1, show that refused calls changed nothing.
    void cassettesRefuseWhatTheirBoxCannot()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(30, 30));
        ICassette* upper = rig.cassette(DispenserRig::kUpperId);
        ICassette* reject = rig.cassette(DispenserRig::kRejectId);
        const BanknoteCountList one(Banknote(Banknote::Note, 1000, 643), 1);
        QVERIFY(!upper->stack(one));
        QVERIFY(upper->load(one));
        QVERIFY(!reject->load(one));
        QVERIFY(!reject->dispense(one));
        QVERIFY(reject->stack(one));
        QCOMPARE(rig.held(DispenserRig::kUpperId), 31);
        QCOMPARE(rig.held(DispenserRig::kRejectId), 1);
    }

    // Status answers and what they make of the dispenser state.
    void processingError_data()
    {
        QTest::addColumn<char>("code");
        QTest::addColumn<int>("s2");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("noteState");
        // The first two columns go into the simulator's status answer, the other three are what
        // the plug-in must make of it. Code and s2 are independent: a good code with bit 0x02 set
        // still means error 5 and state 1.
        QTest::newRow("good") << '0' << 0 << 0 << 0 << 0;
        QTest::newRow("jam") << '3' << 0 << 2 << 2 << 0;
        QTest::newRow("motor") << 'A' << 0 << 8 << 2 << 0;
        QTest::newRow("sensor") << 'I' << 0 << 1 << 2 << 0;
        QTest::newRow("reject tray out") << '0' << 0x40 << 3 << 1 << 0;
        QTest::newRow("upper cassette out") << '0' << 0x02 << 5 << 1 << 0;
        // A low cassette changes the note state and the error but leaves the state at 0, so
        // dispensing stays possible.
        QTest::newRow("near end") << '0' << 0x20 << 6 << 0 << 1;
        QTest::newRow("internal: no change") << 'G' << 0 << 11 << 0 << 0;
    }

    void processingError()
    {
        QFETCH(char, code);
        QFETCH(int, s2);
        QFETCH(int, error);
        QFETCH(int, state);
        QFETCH(int, noteState);
        DispenserRig rig('T');
        // Fifty notes in each cassette are well above the limit of 10, so a note state of 1 later
        // can come from the status bit alone.
        QVERIFY(rig.bringUp(50, 50));
        // Bring note state to 0 through a note check with full cassettes.
        int rejected = 0;
        rig.sim.setTestRejects(0);
        rig.disp()->testDispense(1, rejected);
        QCOMPARE(rig.disp()->getNoteState(), 0);
        rig.sim.setStatus(code, 0, quint8(s2));
        // A fresh rig already has error 0, so waiting for it would prove nothing. The status goes
        // through a jam first, and the good answer then has to clear error 2.
        if (error == 0) {
            rig.sim.setStatus('3', 0, 0);
            QVERIFY(DispenserRig::waitFor([&] { return rig.disp()->getError() == 2; }));
            rig.sim.setStatus('0', 0, 0);
        }
        QVERIFY(DispenserRig::waitFor([&] { return rig.disp()->getError() == error; }));
        QCOMPARE(rig.disp()->getState(), state);
        QCOMPARE(rig.disp()->getNoteState(), noteState);
        // The log line may arrive later than the state it describes, so it is waited for as well.
        QVERIFY(DispenserRig::waitFor([&] { return !rig.logs.filter("Processing error: ").isEmpty(); }));
        if (s2 == 0x02) {
            // An open cassette is reported under the id given in bringUp, not under its number.
            // Putting it back must give a second signal with false and bring the state to 0.
            QVERIFY(DispenserRig::waitFor([&] { return rig.opened.size() == 1; }));
            QCOMPARE(rig.opened.at(0), qMakePair(int(DispenserRig::kUpperId), true));
            QVERIFY(!rig.logs.filter("Cassette 1 is open").isEmpty());
            rig.sim.setStatus('0', 0, 0);
            QVERIFY(DispenserRig::waitFor([&] { return rig.opened.size() == 2 && rig.disp()->getState() == 0; }));
            QCOMPARE(rig.opened.at(1), qMakePair(int(DispenserRig::kUpperId), false));
        }
        if (s2 == 0x40) {
            QVERIFY(DispenserRig::waitFor([&] { return rig.opened.size() == 1; }));
            QCOMPARE(rig.opened.at(0), qMakePair(int(DispenserRig::kRejectId), true));
        }
    }

    void silentDispenserIsPowerOff()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(50, 50));
        rig.sim.setSilent(true);
        // Silence seen by the status poll clears by itself once answers return. A dispense reply
        // that is lost does not, as packWithoutIntactReply shows.
        QVERIFY(DispenserRig::waitFor([&] { return rig.disp()->getState() == 3; }));
        QCOMPARE(rig.disp()->getError(), 10);
        rig.sim.setSilent(false);
        QVERIFY(DispenserRig::waitFor([&] { return rig.disp()->getState() == 0; }));
    }

    void checkNotes_data()
    {
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("rejects");
        QTest::addColumn<int>("noteState");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        // The rows sit on both sides of each limit: 10 notes are enough and 9 are low; 200 rejects
        // are accepted and 201 stop the dispenser with state 2. Empty cassettes change the note
        // state and the error but leave the state at 0.
        QTest::newRow("enough") << 10 << 50 << 0 << 0 << 0 << 0 << "Total banknotes in cassettes=60.[1 cassette(10), 2 cassette(50)]";
        QTest::newRow("low") << 9 << 50 << 0 << 1 << 6 << 0 << " In one of the cassettes <10 banknotes.";
        QTest::newRow("empty") << 0 << 0 << 0 << 2 << 7 << 0 << "Total banknotes in cassettes=0.";
        QTest::newRow("reject tray at 200") << 50 << 50 << 200 << 0 << 0 << 0 << "Total banknotes in cassettes=100.";
        QTest::newRow("reject tray over 200") << 50 << 50 << 201 << 3 << 4 << 2 << "In rejector > 200 banknotes. Set DET_REJECTOR_OVERFLOW state";
    }

    void checkNotes()
    {
        QFETCH(int, upper);
        QFETCH(int, lower);
        QFETCH(int, rejects);
        QFETCH(int, noteState);
        QFETCH(int, error);
        QFETCH(int, state);
        QFETCH(QString, line);
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(upper, lower, rejects));
        rig.sim.setTestRejects(0);
        // Lines logged during bringUp are dropped, so the expected one must come from the check
        // that testDispense runs.
        rig.logs.clear();
        int rejected = 0;
        // A test dispense that rejects nothing books nothing and runs the check.
        QVERIFY(rig.disp()->testDispense(1, rejected));
        QCOMPARE(rig.disp()->getNoteState(), noteState);
        QCOMPARE(rig.disp()->getError(), error);
        QCOMPARE(rig.disp()->getState(), state);
        QVERIFY2(!rig.logs.filter(line).isEmpty(), qPrintable(rig.logs.join('\n')));
        // The tray starts at 201 here. A repeated check at the same count must be silent, and
        // taking out one note, which leaves 200, is enough to clear the state.
        if (rejects > 200) {
            // Again: nothing changes, nothing is emitted.
            const int notes = rig.noteChanges, states = rig.stateChanges;
            rig.disp()->testDispense(1, rejected);
            QCOMPARE(rig.noteChanges, notes);
            QCOMPARE(rig.stateChanges, states);
            // The collector empties the tray to 200: ready again.
            rig.cassette(DispenserRig::kRejectId)->unload(BanknoteCountList(Banknote(Banknote::Note, 1000, 643), 1));
            rig.disp()->testDispense(1, rejected);
            QCOMPARE(rig.disp()->getNoteState(), 0);
            QCOMPARE(rig.disp()->getState(), 0);
            QCOMPARE(rig.disp()->getError(), 0);
            QVERIFY(rig.disp()->isReady());
        }
    }

    void testDispenseMovesRejectsAndBounds()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(30, 30));
        rig.sim.setTestRejects(2);
        // Starts at 9 to show that a refused call resets the output to 0 rather than leaving the
        // caller's value.
        int rejected = 9;
        QVERIFY(!rig.disp()->testDispense(3, rejected));
        QCOMPARE(rejected, 0);
        QVERIFY(!rig.disp()->testDispense(0, rejected));
        // Cassettes 3 and 0 do not exist on this model, and both must be refused before anything
        // is sent.
        QCOMPARE(rig.framesWith('v') + rig.framesWith('w'), 0);
        QVERIFY(rig.disp()->testDispense(2, rejected));
        QCOMPARE(rejected, 2);
        // The two rejected notes move from one model to the other: 30 - 2 = 28 in the lower
        // cassette and 2 in the tray, with a single transfer from id 12 for the pair.
        QCOMPARE(rig.held(DispenserRig::kLowerId), 28);
        QCOMPARE(rig.held(DispenserRig::kRejectId), 2);
        QCOMPARE(rig.transferedNotes, (QList<QPair<int, int>>{{DispenserRig::kLowerId, 2}}));
        QVERIFY(rig.matchesSimulator());
        QVERIFY(!rig.logs.filter("Test dispense in cassette 2 complite. 2 banknote rejected. command executed=true").isEmpty());
    }

    void byCount_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("packSize");
        QTest::addColumn<QList<Pack>>("script");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("dispensed");
        QTest::addColumn<int>("rejected");
        QTest::addColumn<QStringList>("asks");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("line");
        // A pack is capped at 20 notes even when the pack size is set to 50, so 25 go out as 20 +
        // 5.
        QTest::newRow("25 in packs of 20") << 100 << 25 << 50 << QList<Pack>() << true << 25 << 0
                                           << QStringList{"2000", "0500"} << 0 << "";
        // A size below the cap is used as it is: 7 + 7 + 7 + 4 = 25.
        QTest::newRow("pack size 7") << 100 << 25 << 7 << QList<Pack>() << true << 25 << 0
                                     << QStringList{"0700", "0700", "0700", "0400"} << 0 << "";
        // Two notes are taken and one comes out, so the missing one is booked as rejected and one
        // more is asked for. The result is 2 paid and 1 rejected, with 3 gone from the cassette.
        QTest::newRow("a jam is rejected") << 100 << 2 << 20 << QList<Pack>{pack(2, 1, 0)} << true << 2 << 1
                                           << QStringList{"0200", "0100"} << 0
                                           << "After dispense 1 banknote is JAMMED. Send this bankote to rejector !!!";
        // Three attempts in a row without a note paid end the run with error 9. The result is
        // still true, so a caller must look at the dispensed count to know what was paid.
        QTest::newRow("three rejecting attempts")
            << 100 << 1 << 20 << QList<Pack>{pack(1, 0, 1), pack(1, 0, 1), pack(1, 0, 1)} << true << 0 << 3
            << QStringList{"0100", "0100", "0100"} << 9
            << "3 attempts failed issue. Set dispenser to DET_DISPENSING_NOTE_ERROR state in function virtual bool "
               "Notedrop::dispense(int, int, int&, int&, bool)";
        // A pack that takes no notes is not retried: one frame is sent, nothing is paid and no
        // error is expected.
        QTest::newRow("nothing taken") << 100 << 5 << 20 << QList<Pack>{pack(0, 0, 0)} << true << 0 << 0
                                       << QStringList{"0500"} << 0
                                       << "In attempt no banknotes placed in rejector and dispensed, in function "
                                          "virtual bool Notedrop::dispense(int, int, int&, int&, bool)";
        // Five notes from a cassette holding three are refused as a whole instead of paying the
        // three.
        QTest::newRow("not enough notes") << 3 << 5 << 20 << QList<Pack>() << false << 0 << 0 << QStringList() << 0
                                          << "Dispense failed. CountBanknotes error";
        // The first pack pays 10 of its 20 notes and the other 10 count as rejected. The error
        // code in the reply ends the run, although 20 of the 30 are still owed.
        QTest::newRow("jam code mid run") << 100 << 30 << 20 << QList<Pack>{pack(20, 10, 0, '5')} << true << 10 << 10
                                          << QStringList{"2000"} << 2 << "";
        // The pack itself was paid in full, so its 20 notes are booked and just the remaining 10
        // are given up.
        QTest::newRow("cassette pulled mid run") << 100 << 30 << 20 << QList<Pack>{pack(20, 20, 0, 'E')} << true << 20
                                                 << 0 << QStringList{"2000"} << 5 << "Cassette 1 is open";
    }

    void byCount()
    {
        QFETCH(int, held);
        QFETCH(int, count);
        QFETCH(int, packSize);
        QFETCH(QList<Pack>, script);
        QFETCH(bool, result);
        QFETCH(int, dispensed);
        QFETCH(int, rejected);
        QFETCH(QStringList, asks);
        QFETCH(int, error);
        QFETCH(QString, line);
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(held, 40));
        rig.disp()->setPackForDispenseSize(packSize);
        // Scripted packs are used up in order; once the queue is empty the simulator pays
        // normally, as the second ask of the jam row relies on.
        for (const Pack& p : script)
            rig.sim.queuePack(0, p);
        // Values that no row expects, so an output left unwritten would show.
        int out = -1, rej = -1;
        QCOMPARE(rig.disp()->dispense(1, count, out, rej, false), result);
        QCOMPARE(out, dispensed);
        QCOMPARE(rej, rejected);
        QStringList got;
        for (const QByteArray& a : dispenseAsks(rig.sim))
            got << QString::fromLatin1(a);
        QCOMPARE(got, asks);
        QCOMPARE(rig.sim.notesOut(0), dispensed);
        QVERIFY(rig.matchesSimulator());
        // Adds up the dispensed() signals, since a request of several packs is booked in parts: 25
        // notes may arrive as 20 and 5.
        int booked = 0;
        for (const auto& d : rig.dispensedNotes)
            booked += d.second;
        QCOMPARE(booked, dispensed);
        // Whatever left the upper cassette and was not paid must lie in the tray. In the jam row
        // that is 100 - 97 - 2 = 1.
        QCOMPARE(rig.held(DispenserRig::kRejectId), held - rig.held(DispenserRig::kUpperId) - dispensed);
        // A zero in the error column leaves the error unchecked.
        if (error)
            QCOMPARE(rig.disp()->getError(), error);
        if (!line.isEmpty())
            QVERIFY2(!rig.logs.filter(line).isEmpty(), qPrintable(rig.logs.join('\n')));
        // A request refused before anything is sent must not report completion. One that reached
        // the dispenser reports once, even when it paid 0, with the amount at 1000 a note.
        if (asks.isEmpty())
            QVERIFY(rig.completes.isEmpty());
        else
            QCOMPARE(rig.completes, QList<double>{dispensed * 1000.0});
        if (error == 9) {
            // Kept through good answers until the dispenser is initialised.
            QTest::qWait(100);
            QCOMPARE(rig.disp()->getState(), 2);
            QCOMPARE(rig.disp()->getError(), 9);
            QVERIFY(!rig.disp()->dispense(1, 1, out, rej, false));
            rig.disp()->initDispenser();
            QCOMPARE(rig.disp()->getState(), 0);
        }
    }

    void byCountChecks()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(30, 30));
        int out = -1, rej = -1;
        // The last argument asks for a check without paying. Twelve of 30 is possible; for 31 the
        // call fails but gives back the 30 that could be paid.
        QVERIFY(rig.disp()->dispense(1, 12, out, rej, true));
        QCOMPARE(out, 12);
        QVERIFY(!rig.disp()->dispense(1, 31, out, rej, true));
        QCOMPARE(out, 30);
        // Cassette 3 does not exist on this model. No frame and no completion may come from any of
        // the three calls.
        QVERIFY(!rig.disp()->dispense(3, 1, out, rej, false));
        QVERIFY(!rig.logs.filter("Dispense failed. CasseteNumber error").isEmpty());
        QCOMPARE(dispenseAsks(rig.sim).size(), 0);
        QVERIFY(rig.completes.isEmpty());
    }

    void bySum()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(30, 30));
        // The lower cassette rejects its first note: the rest is planned again.
        rig.sim.queuePack(1, pack(1, 0, 1));
        double out = -1;
        QVERIFY(rig.disp()->dispense(643, 1500.0, out, false));
        QCOMPARE(out, 1500.0);
        QCOMPARE(rig.completes, QList<double>{1500.0});
        // Counts the money that physically left, whatever mix of notes the second plan chose. One
        // way is 1 x 1000 + 1 x 500.
        QCOMPARE(rig.sim.notesOut(0) * 1000 + rig.sim.notesOut(1) * 500, 1500);
        // The rejected note makes at least one more frame necessary after the first.
        QVERIFY(dispenseAsks(rig.sim).size() >= 2);
        QVERIFY(rig.matchesSimulator());
        QCOMPARE(rig.held(DispenserRig::kRejectId), 1);

        // Test mode: the amount that could be paid, nothing sent.
        rig.sim.clearLog();
        // 2500 is within the remaining notes, so the full amount comes back, while the number of
        // completions stays at the one from the real payment.
        QVERIFY(rig.disp()->dispense(643, 2500.0, out, true));
        QCOMPARE(out, 2500.0);
        QCOMPARE(dispenseAsks(rig.sim).size(), 0);
        QCOMPARE(rig.completes.size(), 1);
    }

    void bySumBothCassettesRejecting()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(30, 30));
        // Two rejecting packs are queued for each cassette, enough for both rounds of planning.
        for (int i = 0; i < 2; ++i) {
            rig.sim.queuePack(0, pack(1, 0, 1));
            rig.sim.queuePack(1, pack(1, 0, 1));
        }
        double out = -1;
        rig.disp()->dispense(643, 1500.0, out, false);
        QCOMPARE(out, 0.0);
        // Two frames and four rejected notes: each frame drew one note from both cassettes. With
        // both of them rejecting twice no plan is left, so the run ends with error 9 and still
        // reports a completion of 0.
        QCOMPARE(dispenseAsks(rig.sim).size(), 2);
        QCOMPARE(rig.disp()->getError(), 9);
        QCOMPARE(rig.disp()->getState(), 2);
        QCOMPARE(rig.held(DispenserRig::kRejectId), 4);
        QCOMPARE(rig.completes, QList<double>{0.0});
        QVERIFY(rig.matchesSimulator());
    }

    void abortAndReentry()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(100, 30));
        int inner = -1, innerRej = -1;
        bool innerResult = true;
        // The hook runs when the first pack is booked, while the outer dispense is still going on.
        // The inner request must be refused, and the abort must stop the outer one before its next
        // pack.
        rig.onDispensed = [&] {
            innerResult = rig.disp()->dispense(1, 1, inner, innerRej, false);
            rig.disp()->abortDispense();
        };
        int out = -1, rej = -1;
        // An aborted run still returns true, with what was paid so far: the first pack of 20 out
        // of 50.
        QVERIFY(rig.disp()->dispense(1, 50, out, rej, false));
        QCOMPARE(out, 20);
        QVERIFY(!innerResult);
        QVERIFY(!rig.logs.filter("Dispense refused: another dispense is running").isEmpty());
        QVERIFY(!rig.logs.filter("Dispense aborted").isEmpty());
        QCOMPARE(dispenseAsks(rig.sim).size(), 1);
        QCOMPARE(rig.sim.notesOut(0), 20);
    }

    void packWithoutIntactReply_data()
    {
        QTest::addColumn<LcdmSimulator::ReplyFault>("fault");
        QTest::newRow("reply lost") << LcdmSimulator::ReplyLost;
        QTest::newRow("reply corrupt every time") << LcdmSimulator::ReplyCorruptAlways;
        QTest::newRow("hang-up mid pack") << LcdmSimulator::ReplyHangUp;
    }

    void packWithoutIntactReply()
    {
        QFETCH(LcdmSimulator::ReplyFault, fault);
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(100, 30));
        // The fault is set for 'V' and 'E', the codes dispenseAsks picks out, so it hits the reply
        // to a dispense and not the status poll.
        rig.sim.queueReplyFault(fault, 1, "VE");
        int out = -1, rej = -1;
        QVERIFY(!rig.disp()->dispense(1, 30, out, rej, false));
        // The simulator paid 20 notes, but without an intact reply the device cannot know the
        // count and reports 0. The books and the simulator therefore differ here, and
        // matchesSimulator is not called.
        QCOMPARE(out, 0);
        // The pack left, uncounted: it is logged and nothing more is paid.
        QCOMPARE(rig.sim.notesOut(0), 20);
        QCOMPARE(rig.sim.packsPaid(), 1);
        QVERIFY(!rig.logs.filter("reply lost: the notes may have left uncounted").isEmpty());
        QCOMPARE(rig.disp()->getState(), 3);
        QCOMPARE(rig.disp()->getError(), 10);
        QVERIFY(!rig.disp()->isReady());
        // Good status answers during this wait must not make the dispenser ready again, unlike
        // after plain silence. Otherwise the next request could pay the same notes twice.
        QTest::qWait(100);
        QVERIFY(!rig.disp()->isReady());
        // Both forms of dispense must refuse, and the pack count below must stay at 1.
        QVERIFY(!rig.disp()->dispense(1, 1, out, rej, false));
        double sum = 0;
        QVERIFY(!rig.disp()->dispense(643, 1000.0, sum, false));
        QCOMPARE(rig.sim.packsPaid(), 1);
        // After a lost or corrupt reply initDispenser is the way back to service. The hang-up case
        // is left out of this step.
        if (fault != LcdmSimulator::ReplyHangUp) {
            rig.disp()->initDispenser();
            QVERIFY(DispenserRig::waitFor([&] { return rig.disp()->isReady() || rig.disp()->getError() == 7; }));
            QVERIFY(rig.disp()->dispense(1, 1, out, rej, false));
            QCOMPARE(out, 1);
        }
    }

    // Corrupt replies, NAK storms, lost and stray ACKs, replies twice, while
    // the poll runs: what is booked is what left, and no pack is paid twice.
    void faultStorm()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(99, 99));
        rig.sim.setRandomFaults(30, 7);
        int asked = 0;
        for (int i = 0; i < 300; ++i) {
            // Refills before a cassette can run short, with the faults off meanwhile. The
            // simulator and the models are set to the same 99 together, otherwise the comparison
            // at the end would fail.
            if (rig.sim.notes(0) < 25 || rig.sim.notes(1) < 25) {
                rig.sim.setRandomFaults(0, 0);
                rig.sim.setNotes(0, 99);
                rig.sim.setNotes(1, 99);
                rig.cassette(DispenserRig::kUpperId)->init(DispenserRig::kUpperId, "Upper",
                    BanknoteCountList(Banknote(Banknote::Note, 1000, 643), 99));
                rig.cassette(DispenserRig::kLowerId)->init(DispenserRig::kLowerId, "Lower",
                    BanknoteCountList(Banknote(Banknote::Note, 500, 643), 99));
                rig.sim.setRandomFaults(30, quint32(i));
            }
            // A fault may have left a state that good answers do not clear, so it is reset before
            // the next request.
            if (rig.disp()->getState() != 0)
                rig.disp()->initDispenser();
            // Odd rounds pay by count and even ones by sum. Round 3 asks cassette 2 for 1 + 3 = 4
            // notes; round 4 asks for 500 x 5 = 2500.
            if (i % 2) {
                int out = 0, rej = 0;
                const int want = 1 + i % 7;
                rig.disp()->dispense(1 + (i / 2) % 2, want, out, rej, false);
                asked += want;
            } else {
                double out = 0;
                rig.disp()->dispense(643, 500.0 * (1 + i % 5), out, false);
            }
        }
        rig.sim.setRandomFaults(0, 0);
        // Results of single requests are ignored, since any of them may fail. What counts is the
        // total: notes booked against notes that left, and the completed amounts against the value
        // booked, at 1000 for the upper and 500 for the lower cassette.
        int booked = 0;
        double bookedSum = 0;
        for (const auto& d : rig.dispensedNotes) {
            booked += d.second;
            bookedSum += d.second * (d.first == DispenserRig::kUpperId ? 1000 : 500);
        }
        double completes = 0;
        for (double c : rig.completes)
            completes += c;
        QCOMPARE(booked, rig.sim.notesOut(0) + rig.sim.notesOut(1));
        QCOMPARE(completes, bookedSum);
        QVERIFY(rig.matchesSimulator());
        // Shows that faults really occurred, so that the totals above mean something.
        QVERIFY(rig.sim.naksReceived() > 0);
        QVERIFY(asked > 0);
        // The device thread still polls.
        const int polls = rig.framesWith('F');
        QVERIFY(DispenserRig::waitFor([&] { return rig.framesWith('F') > polls + 2; }));
    }

    // The real waits: a dispenser that falls silent shows "Power off" after
    // three ACK waits of the status poll, not after minutes.
    void realWaitsOnSilence()
    {
        // A scale of 1.0 replaces the rig's usual 0.05, so this test takes seconds.
        DispenserRig rig('T', 1.0);
        QVERIFY(rig.bringUp(30, 30));
        QElapsedTimer t;
        rig.sim.setSilent(true);
        t.start();
        QVERIFY(DispenserRig::waitFor([&] { return rig.disp()->getState() == 3; }, 15000));
        // The lower bound catches a device that gives up too early, and the 15 seconds above one
        // that waits far too long.
        QVERIFY2(t.elapsed() >= 8000, qPrintable(QString::number(t.elapsed())));
    }

    void purgeReportsItsCode()
    {
        DispenserRig rig('T');
        QVERIFY(rig.bringUp(30, 30));
        QVERIFY(rig.disp()->purge());
        // With the code 'N' purge fails and sets error 2, the same error that a jam gives in the
        // status poll.
        rig.sim.setPurgeError('N');
        QVERIFY(!rig.disp()->purge());
        QCOMPARE(rig.disp()->getError(), 2);
        QVERIFY(!rig.logs.filter("Start purge").isEmpty());
        QVERIFY(!rig.logs.filter("\tEXEC: bool NotedropDrv::cmd_purge()").isEmpty());
    }
};


// Creates a QCoreApplication without a GUI, which the rig's event processing needs. The moc
// include after it is required because the test class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestNotedrop)
#include "tst_notedrop.moc"

// noterecycler.plugin on the CCNET bill-to-bill simulator: the object, the
// poll's states, orders by sum and by count in packs, unloading, and the
// bookings after faults on the line and on the unit.

#include "recyclerrig.h"

#include <common/pluginsinterface.h>
#include <devices/vstatecommon.h>

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {
// The banknotes the tests name on the kiosk's side. The simulator takes bill codes instead: 4 is a
// 100, 5 a 500 and 6 a 1000 in the tests below.
const Banknote k100(Banknote::Note, 100, 643);
const Banknote k500(Banknote::Note, 500, 643);
const Banknote k1000(Banknote::Note, 1000, 643);

// Counts of the DISPENSE frames' packs, in order.
QList<int> packSizes(const CcnetB2bSimulator& sim)
{
    QList<int> out;
    for (const QByteArray& f : sim.hostFrames()) {
        // The command byte is the fourth of a frame, and everything but 0x3C is passed over.
        if (quint8(f.at(3)) != 0x3C)
            continue;
        int n = 0;
        // From the fifth byte on the data are pairs whose second byte is a count, and the last two
        // bytes of the frame are left out. A frame of 10 bytes has counts at 5 and 7; with 6 and 3
        // there the pack is 9. The cast keeps a count above 127 from turning negative.
        for (int at = 5; at < f.size() - 2; at += 2)
            n += quint8(f.at(at));
        out << n;
    }
    return out;
}

// The amounts here are whole numbers, which a double adds exactly, so the tests can compare the
// sums with ==.
double sumOf(const QList<double>& values)
{
    double s = 0;
    for (double v : values)
        s += v;
    return s;
}

// Adds up the money over entries of cassette id and notes; the id plays no part, so bookings from
// several cassettes give one total.
double bookedSum(const QList<QPair<int, BanknoteCountList>>& list)
{
    double s = 0;
    for (const auto& e : list)
        s += e.second.summBanknotes();
    return s;
}

// A variable that is unset, not a number, zero or negative gives the default of 100 rounds.
int soakRounds()
{
    const int n = qEnvironmentVariableIntValue("TARVIK_SOAK_ROUNDS");
    return n > 0 ? n : 100;
}
} // namespace

// Every test has its own RecyclerRig with its own simulator, and gives the unit its cassettes
// before bringUp(), which reads them. The rig gathers the device's signals in lists and counters,
// and the tests hold these against the simulator's own logs, so a booking is checked against what
// the unit did.
class TestNoteRecycler : public QObject
{
    Q_OBJECT

private slots:
    void theObject();
    void cassetteBanknoteAndNominals();
    void billsAndStates();
    void initialisationOnce();
    void cassetteListReadWhileTheDeviceAddsToIt();
    void errorsLastWhileTheirCause();
    void rejectorOverflow();
    void ordersInPacks_data();
    void ordersInPacks();
    void orderByCountAndCheckOnly();
    void unloadIntoTheDrop();
    void faults_data();
    void faults();
    void soak();

private:
    void fill(RecyclerRig& rig, int hundreds, int fiveHundreds);
};

// Cassette 1 gets bill code 4, the 100s, and cassette 2 code 5, the 500s. A count of 0 still
// assigns the banknote to the cassette.
void TestNoteRecycler::fill(RecyclerRig& rig, int hundreds, int fiveHundreds)
{
    rig.sim.setCassette(1, 4, hundreds);
    rig.sim.setCassette(2, 5, fiveHundreds);
}

void TestNoteRecycler::theObject()
{
    RecyclerRig rig(2);
    QVERIFY(rig.isLoaded());
    QObject* o = rig.root();
    QCOMPARE(o->metaObject()->className(), "BillnetRecycler");
    // The names are asked for as qobject_cast and the plug-in loader would do it, through the
    // class, its base and the interface id. The refusal of a foreign name shows that the object
    // doesn't simply agree to all of them.
    QVERIFY(o->qt_metacast("BillnetRecycler"));
    QVERIFY(o->qt_metacast("AbstractRecyclerDevice"));
    QVERIFY(o->qt_metacast("PluginsInterface"));
    QVERIFY(o->qt_metacast("Vorny.PluginsInterface/2.0"));
    QVERIFY(!o->qt_metacast("Notedrop"));
    QCOMPARE(qobject_cast<PluginsInterface*>(o)->pluginType(), 25);
    QCOMPARE(int(rig.device()->type()), int(AbstractDevice::Recycler));

    // No answer yet: asked on every call; then once.
    QVERIFY(rig.device()->model().isEmpty());
    QVERIFY(rig.device()->model().isEmpty());
    // Before bringUp() the calls give an empty model and no 0x37 frame reaches the unit.
    QCOMPARE(rig.framesWith(0x37), 0);
    fill(rig, 5, 0);
    QVERIFY(rig.bringUp());
    // The count is taken after the start and compared once both texts have been read: they come
    // from the answer already held, without another frame.
    const int asked = rig.framesWith(0x37);
    QCOMPARE(rig.device()->model(), QStringLiteral("SM-RU1353"));
    QCOMPARE(rig.device()->romVersion(), QStringLiteral("partNumber SM-RU1353 serialNumber 41K123456 assetNumber 01020304050607"));
    QCOMPARE(rig.framesWith(0x37), asked);

    int out = 0;
    // Both operations are refused with false, and each leaves a line in the log.
    QVERIFY(!rig.disp()->purge());
    QVERIFY(!rig.disp()->testDispense(1, out));
    QVERIFY(rig.logged("Recycler purge not implemented"));
    QVERIFY(rig.logged("Recycler testDispense not implemented"));

    // A second initDevice: a fresh drop cassette, the old models kept alive
    // for whoever still holds them, one thread.
    ICassette* oldDrop = rig.cassette(RecyclerRig::kDropId);
    ICassette* oldRecycle = rig.cassette(RecyclerRig::kRecycleBase + 1);
    QVERIFY(oldDrop && oldRecycle);
    rig.device()->initDevice();
    // Different addresses prove a new object only because the old one still exists; otherwise its
    // memory could have been used again.
    QVERIFY(rig.device()->cassettes().first() != oldDrop);
    // Reads through the old pointer: the former model must still be there with its 5 notes.
    QCOMPARE(oldRecycle->banknotes().countBanknotes(), 5);
    // The list starts again from the drop cassette, and the device thread adds the two recycling
    // cassettes later: 1 + 2 = 3.
    QVERIFY(RecyclerRig::waitFor([&] { return rig.device()->cassettes().size() == 3; }));
    QCOMPARE(rig.inits.load(), 1);
    QVERIFY(rig.shutdown());
}

// The kiosk's registry reads the list from its own thread while the device
// thread adds the recycling cassettes: every read is a whole list.
void TestNoteRecycler::cassetteListReadWhileTheDeviceAddsToIt()
{
    RecyclerRig rig(2);
    fill(rig, 1, 1);
    QVERIFY(rig.bringUp());
    for (int round = 0; round < 5; ++round) {
        rig.device()->initDevice();
        // Each round has its own limit, so a list that never fills up ends the loop and fails at
        // the size check after it.
        QDeadlineTimer deadline(10000);
        int size = 0;
        while (size < 3 && !deadline.hasExpired()) {
            // One call gives one copy of the list, and all the checks look at that copy. The loop
            // doesn't pause, so that many reads fall into the moment when the device thread is
            // adding.
            const QList<ICassette*> list = rig.device()->cassettes();
            size = list.size();
            QVERIFY(size >= 1 && size <= 3);
            QVERIFY(!list.contains(nullptr));
            // The order is fixed at every size: the drop cassette first, of type Stack, and only
            // recycling cassettes after it.
            QCOMPARE(list.first()->type(), int(ICassette::Stack));
            for (ICassette* c : list.mid(1))
                QCOMPARE(c->type(), int(ICassette::Recycle));
        }
        QCOMPARE(size, 3);
    }
    QVERIFY(rig.shutdown());
}

void TestNoteRecycler::cassetteBanknoteAndNominals()
{
    RecyclerRig rig(3);
    rig.sim.setCassette(1, 4, 2);
    // Cassette 2 starts with no banknote assigned, so the order to set one further down is a real
    // change.
    rig.sim.setCassette(2, -1, 0);
    QVERIFY(rig.bringUp());
    // The rig has recycling cassettes 1 to 3. Position 0 lies below them and 4 above, and neither
    // may cause a frame.
    for (int position : {0, 4})
        rig.disp()->setCassetteBanknote(position, BanknoteCount(k500, 0));
    rig.disp()->setCassetteBanknote(1, BanknoteCount(k100, 0)); // already its banknote
    QCOMPARE(rig.framesWith(0x40), 0);
    rig.disp()->setCassetteBanknote(2, BanknoteCount(k500, 0));
    // Exactly one 0x40 frame in all, so the three calls before added none, and it has been sent by
    // the time the call returns.
    QCOMPARE(rig.framesWith(0x40), 1);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.logged("'RECYCLING CASSETTE TYPE SET'"); }));

    rig.validator()->enableNominal({100, 1000, 2000});
    rig.validator()->billEnable();
    // Each half of the mask is three bytes with one bit for each bill code. 0x50 has bits 4 and 6
    // set, the codes of the 100 and the 1000; the 2000 in the list adds no bit.
    QCOMPARE(rig.sim.enableBits().toHex(), QByteArray("000050000050"));
    // An empty list means no bill at all, not every bill: the whole mask goes to zero.
    rig.validator()->enableNominal({});
    rig.validator()->billEnable();
    QCOMPARE(rig.sim.enableBits().toHex(), QByteArray("000000000000"));
    QVERIFY(rig.shutdown());
}

void TestNoteRecycler::billsAndStates()
{
    RecyclerRig rig(2);
    fill(rig, 3, 0);
    QVERIFY(rig.bringUp());
    rig.validator()->billEnable();

    // Escrow reported once however long it lasts; into the 100s' cassette.
    rig.sim.insertBill(4);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.escrows.size() == 1; }));
    // The bill stays in escrow for another 100 ms while polling goes on; a report for each poll
    // would make the list longer.
    QTest::qWait(100);
    QCOMPARE(rig.escrows, QList<double>{100});
    QVERIFY(rig.logged("ESCROW nominalCode is 4 Nominal is 100"));
    rig.validator()->billStack();
    QVERIFY(RecyclerRig::waitFor([&] { return rig.stackedNotes.size() == 1; }));
    QCOMPARE(rig.stackedNotes.first().first, RecyclerRig::kRecycleBase + 1);
    // The cassette began with 3 notes, and the stacked one makes 4.
    QCOMPARE(rig.held(RecyclerRig::kRecycleBase + 1), 4);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.logged("to cassette 1\nstacked"); }));

    // A 1000 has no cassette: the drop cassette, booked from the reply.
    rig.sim.insertBill(6);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.escrows.size() == 2; }));
    rig.validator()->billStack();
    QVERIFY(RecyclerRig::waitFor([&] { return rig.stackedNotes.size() == 2; }));
    QCOMPARE(rig.stackedNotes.last().first, RecyclerRig::kDropId);
    QCOMPARE(rig.stackedNotes.last().second.summBanknotes(), 1000.0);
    QVERIFY(rig.logged("STACKED nominalCode is 6 Nominal is 1000"));

    // Returned, rejected: once per entry.
    rig.sim.insertBill(4);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.escrows.size() == 3; }));
    rig.validator()->billReturn();
    QVERIFY(RecyclerRig::waitFor([&] { return rig.logged("RETURNED nominalCode is 4 Nominal is 100"); }));
    // The second byte gives the reason for the rejection, and 0x61 has to come out as Magnetic.
    // The status is held over many polls but may be reported only once.
    rig.sim.holdStatus(0x1C, 0x61);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.rejects.size() == 1; }));
    QTest::qWait(100);
    rig.sim.clearStatus();
    QCOMPARE(rig.rejects, QList<int>{int(VRejectionError::Magnetic)});

    // The drop cassette out and back; an unknown byte only logged.
    rig.sim.holdStatus(0x42);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.opened.contains(qMakePair(int(RecyclerRig::kDropId), true)); }));
    rig.validator()->billDisable();
    rig.sim.clearStatus();
    // Two closed reports are expected: one from the start, when the drop cassette was first found
    // in place, and one for its return now.
    QVERIFY(RecyclerRig::waitFor([&] { return rig.opened.count(qMakePair(int(RecyclerRig::kDropId), false)) == 2; }));
    // Snapshot of the number of reports. An unknown status must leave it unchanged, while the next
    // known status after it adds one again.
    const int errors = rig.errors.size();
    rig.sim.holdStatus(0xA7);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.logged("Unknown state 0xa7"); }));
    QTest::qWait(100);
    QCOMPARE(rig.errors.size(), errors);
    rig.sim.clearStatus();
    QVERIFY(RecyclerRig::waitFor([&] { return rig.errors.size() > errors; }));

    // One state-change line and one report per change.
    QVERIFY(rig.shutdown());
    // The device is stopped first and late signals get 50 ms to arrive, so the two numbers
    // compared next no longer move.
    QTest::qWait(50);
    QCOMPARE(rig.logCount("State changed from"), rig.errors.size());
    QVERIFY(rig.errors.contains(qMakePair(QStringLiteral("StackerOpen"), 1)));
    QString why;
    // The bookings are also compared with the simulator; on a mismatch the text in why tells what
    // differs.
    QVERIFY2(rig.matchesSimulator(&why), qPrintable(why));
}

void TestNoteRecycler::initialisationOnce()
{
    RecyclerRig rig(2);
    fill(rig, 1, 1);
    QVERIFY(rig.bringUp());
    QCOMPARE(rig.device()->cassettes().size(), 3);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.opened.contains(qMakePair(int(RecyclerRig::kDropId), false)); }));
    // A power-up: reset, the bill table again, no second initComplete, no
    // second set of models.
    rig.sim.powerUp();
    // The first change to DISABLED belongs to bringUp(), so a second one shows that the device has
    // gone through the whole start again.
    QVERIFY(RecyclerRig::waitFor([&] { return rig.logCount("to 'DISABLED'") >= 2; }));
    QTest::qWait(100);
    QCOMPARE(rig.inits.load(), 1);
    QCOMPARE(rig.device()->cassettes().size(), 3);
    // Frame 0x41 is sent once in each start, and so at least twice by now.
    QVERIFY(rig.framesWith(0x41) >= 2);
    QVERIFY(rig.shutdown());
}

void TestNoteRecycler::errorsLastWhileTheirCause()
{
    RecyclerRig rig(2);
    rig.sim.setCassettePresent(1, false);
    rig.sim.setCassettePresent(2, false);
    QVERIFY(rig.bringUp());
    // No recycling cassette: error 7 while there is none.
    QVERIFY(RecyclerRig::waitFor([&] { return rig.disp()->getError() == 7; }));
    // The error must outlast the polls that follow and not be cleared by the next ordinary answer.
    QTest::qWait(100);
    QCOMPARE(rig.disp()->getError(), 7);
    // Read inside the state-change handler: the error has to be set before the signal goes out,
    // because listeners ask for it there.
    QVERIFY(rig.errorAtStateChange.contains(7));
    QVERIFY(rig.shutdown());
}

void TestNoteRecycler::rejectorOverflow()
{
    RecyclerRig full(2);
    fill(full, 1, 1);
    QVERIFY(full.bringUp());
    // The changes of the start are dropped, so that only entering and leaving the held status are
    // counted.
    full.stateChanges = 0;
    full.errorAtStateChange.clear();
    full.sim.holdStatus(0x41);
    QVERIFY(RecyclerRig::waitFor([&] { return full.disp()->getError() == 4; }));
    QTest::qWait(100);
    QCOMPARE(full.disp()->getError(), 4);
    full.sim.clearStatus();
    QVERIFY(RecyclerRig::waitFor([&] { return full.disp()->getError() == 0; }));
    QVERIFY(RecyclerRig::waitFor([&] { return full.stateChanges == 2; }));
    // Error 4 is already visible in the first handler call, and 0 in the second.
    QCOMPARE(full.errorAtStateChange, (QList<int>{4, 0}));
    QVERIFY(full.shutdown());
}

void TestNoteRecycler::ordersInPacks_data()
{
    // Each row gives the notes held, the pack size, the sum asked for, the expected packs, the
    // return value of dispense() and the sum that comes out.
    QTest::addColumn<int>("hundreds");
    QTest::addColumn<int>("fiveHundreds");
    QTest::addColumn<int>("packSize");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QList<int>>("packs");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<double>("paid");
    // 2500 / 100 = 25 notes, split into 10, 10 and the remaining 5.
    QTest::newRow("25 notes in packs of 10") << 30 << 0 << 10 << 2500.0 << QList<int>{10, 10, 5} << true << 2500.0;
    // A pack size of 50 is cut down to 20, so 25 notes go as 20 and 5.
    QTest::newRow("at most 20 a pack") << 30 << 0 << 50 << 2500.0 << QList<int>{20, 5} << true << 2500.0;
    // The larger note comes first: 6 x 500 and 3 x 100 make 3300, and these 9 notes of both kinds
    // share one pack.
    QTest::newRow("500s and 100s") << 30 << 10 << 20 << 3300.0 << QList<int>{9} << true << 3300.0;
    // All that is held, 30 x 100 + 10 x 500 = 8000, is paid in 40 notes, and the call returns
    // false because 9000 was asked for.
    QTest::newRow("more than held") << 30 << 10 << 20 << 9000.0 << QList<int>{20, 20} << false << 8000.0;
    // The odd cent can't be paid. One 100 goes out, and the result is false although only 0.01 is
    // short.
    QTest::newRow("a cent short") << 30 << 10 << 20 << 100.01 << QList<int>{1} << false << 100.0;
}

void TestNoteRecycler::ordersInPacks()
{
    QFETCH(int, hundreds);
    QFETCH(int, fiveHundreds);
    QFETCH(int, packSize);
    QFETCH(double, sum);
    QFETCH(QList<int>, packs);
    QFETCH(bool, exact);
    QFETCH(double, paid);
    RecyclerRig rig(2);
    fill(rig, hundreds, fiveHundreds);
    QVERIFY(rig.bringUp());
    rig.disp()->setPackForDispenseSize(packSize);
    double available = 0;
    QCOMPARE(rig.disp()->dispense(643, sum, available, false), exact);
    // No row pays more than it asks for, so this is the paid sum: 8000 for the order of 9000.
    QCOMPARE(available, qMin(paid, sum));
    // The call returns before the notes are out. The end is announced by one complete for the
    // whole order, not one for each pack.
    QVERIFY(RecyclerRig::waitFor([&] { return rig.completes.size() == 1; }, 20000));
    QTest::qWait(100);
    QCOMPARE(rig.completes, QList<double>{paid});
    QVERIFY2(packSizes(rig.sim) == packs, qPrintable(rig.logs.join("\n")));
    QCOMPARE(sumOf(rig.sim.paidOutLog()), paid);
    QCOMPARE(bookedSum(rig.dispensedNotes), paid);
    QVERIFY(rig.logged("from cassette 1\ndispensed") || rig.logged("from cassette 2\ndispensed"));
    QString why;
    QVERIFY2(rig.matchesSimulator(&why), qPrintable(why));
    QVERIFY(rig.shutdown());
}

void TestNoteRecycler::orderByCountAndCheckOnly()
{
    RecyclerRig rig(2);
    fill(rig, 30, 4);
    QVERIFY(rig.bringUp());
    double available = 0;
    // The last argument asks only whether the sum can be paid: available is filled in, but nothing
    // is ordered from the unit.
    QVERIFY(rig.disp()->dispense(643, 700, available, true));
    QCOMPARE(available, 700.0);
    int count = 0, other = -1;
    // By count from cassette 2, which holds 4: 6 notes can't be had, so the call returns false and
    // puts 4 into count. Other starts at -1 to show that the 0 was really written.
    QVERIFY(!rig.disp()->dispense(2, 6, count, other, true));
    QCOMPARE(count, 4);
    QCOMPARE(other, 0);
    QTest::qWait(100);
    // Neither of the two questions led to a DISPENSE frame.
    QCOMPARE(rig.framesWith(0x3C), 0);

    rig.disp()->setPackForDispenseSize(3);
    QVERIFY(rig.disp()->dispense(1, 7, count, other, false));
    QCOMPARE(count, 7);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.completes.size() == 1; }, 20000));
    QCOMPARE(rig.completes, QList<double>{700});
    // 7 notes in packs of 3 go as 3, 3 and 1, and leave 30 - 7 = 23 in the cassette.
    QCOMPARE(packSizes(rig.sim), (QList<int>{3, 3, 1}));
    QCOMPARE(rig.sim.cassetteCount(1), 23);
    QString why;
    QVERIFY2(rig.matchesSimulator(&why), qPrintable(why));
    QVERIFY(rig.shutdown());
}

void TestNoteRecycler::unloadIntoTheDrop()
{
    RecyclerRig rig(2);
    fill(rig, 0, 50);
    // Replaces the empty 100s that fill() put into cassette 1; bill code 3 is a 50.
    rig.sim.setCassette(1, 3, 50); // 50s
    QVERIFY(rig.bringUp());
    rig.disp()->unload(1, 5);
    QVERIFY(RecyclerRig::waitFor([&] { return rig.unloads.size() == 1; }));
    QTest::qWait(100);
    QCOMPARE(rig.transferedNotes.size(), 1);
    // The transfer is booked under the cassette the notes came from, in a single entry for all 5.
    QCOMPARE(rig.transferedNotes.first().first, RecyclerRig::kRecycleBase + 1);
    QCOMPARE(rig.transferedNotes.first().second, BanknoteCountList(Banknote(Banknote::Note, 50, 643), 5));
    QCOMPARE(rig.unloads, QList<double>{250});
    QCOMPARE(rig.held(RecyclerRig::kRecycleBase + 1), 45);
    // The same 5 notes leave the recycling cassette, 50 - 5 = 45, and appear in the drop cassette,
    // so the total inside the unit is unchanged.
    QCOMPARE(rig.held(RecyclerRig::kDropId), 5);
    QVERIFY(rig.logged("5 from cassette 1\nstacked") || rig.logged("from cassette 1\nstacked"));
    // Unloading ends with its own signal; a dispenseComplete would tell the kiosk that a customer
    // had been paid.
    QVERIFY(rig.completes.isEmpty());
    QVERIFY(rig.shutdown());
}

// Each fault during an order of 3400 (with packs of 10): exactly one
// dispenseComplete, equal to the notes booked as dispensed; nothing paid
// twice; the models match the unit once it is back; the device goes on.
void TestNoteRecycler::faults_data()
{
    // The strings are keys: faults() compares them to decide what to break, when, and what to
    // expect.
    QTest::addColumn<QString>("fault");
    QTest::newRow("bad replies") << "random";
    QTest::newRow("silence mid pay-out") << "silence";
    QTest::newRow("jam mid pay-out") << "jam";
    QTest::newRow("drop cassette pulled") << "drop";
    QTest::newRow("abort mid pack") << "abort";
    QTest::newRow("power-up mid order") << "powerup";
    QTest::newRow("pay-out refused") << "refused";
    QTest::newRow("hang-up mid pay-out") << "hangup";
}

void TestNoteRecycler::faults()
{
    QFETCH(QString, fault);
    RecyclerRig rig(2);
    fill(rig, 20, 10);
    QVERIFY(rig.bringUp());
    // The order of 6000 takes 10 x 500 and 10 x 100, so 20 notes: two packs of 10, or four of 5.
    // The smaller packs leave some to be refused after the first has been paid.
    rig.disp()->setPackForDispenseSize(fault == "refused" ? 5 : 10);
    if (fault == "random")
        rig.sim.setRandomFaults(8, {AcceptorSimulator::Drop, AcceptorSimulator::Corrupt, AcceptorSimulator::Noise,
                                    AcceptorSimulator::Duplicate}, 7);
    // Set before the order, like the random faults, because it has to strike at the dispense
    // command itself.
    if (fault == "hangup")
        rig.sim.hangUpAt("dispense");

    double available = 0;
    const double sum = 6000;
    // The result isn't checked, as the fault decides how much comes out. What counts is the
    // complete that follows.
    rig.disp()->dispense(643, sum, available, false);
    if (fault != "random" && fault != "hangup" && fault != "refused") {
        // The fault sets in once 3 notes are out, so at a point inside the first pack of 10.
        QVERIFY(RecyclerRig::waitFor([&] { return rig.sim.paidOutLog().size() >= 3; }, 20000));
        if (fault == "silence")
            rig.sim.setSilent(true);
        else if (fault == "jam")
            rig.sim.holdStatus(0x43);
        else if (fault == "drop")
            rig.sim.holdStatus(0x42);
        else if (fault == "abort")
            rig.disp()->abortDispense();
        else if (fault == "powerup")
            rig.sim.powerUp();
    }
    if (fault == "refused") {
        // Waits until the first pack of 5 is booked, so that the refusal meets a later pack and
        // the order already has something paid.
        QVERIFY(RecyclerRig::waitFor([&] { return rig.notesDispensed() >= 5; }, 20000));
        rig.sim.refusePacks(1);
    }
    // The order has to end while silence, jam or open cassette still lasts; these are lifted only
    // afterwards.
    QVERIFY2(RecyclerRig::waitFor([&] { return rig.completes.size() == 1; }, 30000), qPrintable(rig.logs.join('\n')));
    if (fault == "silence")
        rig.sim.setSilent(false);
    if (fault == "jam" || fault == "drop")
        rig.sim.clearStatus();
    rig.sim.setRandomFaults(0, {}, 0);
    // Time for a second complete or a late booking to show up before the numbers are compared.
    QTest::qWait(300);
    QCOMPARE(rig.completes.size(), 1);
    QCOMPARE(rig.completes.first(), bookedSum(rig.dispensedNotes));
    QVERIFY(sumOf(rig.sim.paidOutLog()) <= sum);
    if (fault == "hangup") {
        // The line is gone: what the unit paid but nobody could read stays
        // for the content check of a unit that comes back.
        QVERIFY(rig.notesDispensed() <= rig.sim.paidOutLog().size());
        QVERIFY(rig.shutdown());
        return;
    }
    QString why;
    // This is a wait and not a single check, because the models may be put right only after the
    // unit answers again.
    QVERIFY2(RecyclerRig::waitFor([&] { return rig.matchesSimulator(&why); }, 10000),
             qPrintable(why + "\n" + rig.logs.join('\n')));
    // Bad replies alone may not cost anything: the full 6000 is paid.
    if (fault == "random")
        QCOMPARE(rig.completes.first(), sum);
    // The second of the two packs is never sent after the abort.
    if (fault == "abort")
        QCOMPARE(packSizes(rig.sim).size(), 1);
    if (fault == "refused")
        QVERIFY2(rig.logged("the unit refused the pack"), qPrintable(rig.logs.join("\n")));

    // The device goes on: a next order pays and is booked.
    const double before = sumOf(rig.sim.paidOutLog());
    rig.disp()->dispense(643, 100, available, false);
    QVERIFY2(RecyclerRig::waitFor([&] { return rig.completes.size() == 2; }, 20000), qPrintable(rig.logs.join('\n')));
    // The new order is reported with its own 100 only, with nothing left over from the broken one.
    QVERIFY2(rig.completes.last() == 100.0, qPrintable(rig.logs.join('\n')));
    QCOMPARE(sumOf(rig.sim.paidOutLog()) - before, 100.0);
    QVERIFY2(RecyclerRig::waitFor([&] { return rig.matchesSimulator(&why); }), qPrintable(why));
    QVERIFY(rig.shutdown());
}

// Bills and orders in turn on a line that drops, garbles and repeats
// replies: every bill stacked once, every note paid booked, one complete per
// order, the models as the unit.
void TestNoteRecycler::soak()
{
    RecyclerRig rig(3);
    // Room for the bills to come: in 100 rounds cassette 1 can grow from 100 to at most 200 notes,
    // below 250.
    rig.sim.setCapacity(250);
    fill(rig, 100, 40);
    rig.sim.setCassette(3, -1, 0, true);
    QVERIFY(rig.bringUp());
    rig.disp()->setPackForDispenseSize(5);
    rig.sim.setRandomFaults(5, {AcceptorSimulator::Drop, AcceptorSimulator::Corrupt, AcceptorSimulator::Noise,
                                AcceptorSimulator::Duplicate}, 11);
    // The fixed seed gives the same bills and sums in every run, so a failure can be repeated.
    QRandomGenerator random(5);
    const int types[] = {4, 5, 6, 7};
    int orders = 0;
    double asked = 0;
    for (int round = 0; round < soakRounds(); ++round) {
        rig.validator()->billEnable();
        // The list sizes are noted before each step and the wait is for growth, so a round never
        // mistakes the bill of an earlier one for its own.
        const int escrows = rig.escrows.size();
        rig.sim.insertBill(types[random.bounded(4)]);
        QVERIFY2(RecyclerRig::waitFor([&] { return rig.escrows.size() > escrows; }, 20000), qPrintable(rig.logs.join('\n')));
        const int stacked = rig.stackedNotes.size();
        rig.validator()->billStack();
        QVERIFY2(RecyclerRig::waitFor([&] { return rig.stackedNotes.size() > stacked; }, 20000),
                 qPrintable(QStringLiteral("round %1, %2 booked, %3 stacked at the unit, status %4, moments %5\n").arg(round).arg(rig.stackedNotes.size()).arg(rig.sim.stackedLog().size()).arg(rig.sim.currentStatus(), 0, 16).arg(rig.sim.moments().mid(rig.sim.moments().size() - 5).join(","))
                            + [&] { QStringList l; for (const auto& e : rig.stackedNotes) l << QString::number(e.first) + ":" + QString::number(e.second.summBanknotes()); return l.join(" "); }()
                            + "\nunit: " + [&] { QStringList l; for (double v : rig.sim.stackedLog()) l << QString::number(v); return l.join(" "); }()
                            + "\n" + rig.logs.filter(QRegularExpression("STACKED|to cassette|Correct|from cassette|ESCROW")).join("\n")));
        rig.validator()->billDisable();
        // The order waits until the unit stands at 0x19, after billDisable(), so that paying out
        // doesn't overlap with taking bills.
        QVERIFY(RecyclerRig::waitFor([&] { return rig.sim.currentStatus() == 0x19; }, 20000));

        double available = 0;
        // bounded(5) gives 0 to 4, so the sums run from 100 to 500 in steps of 100.
        const double sum = 100.0 * (1 + random.bounded(5));
        // Sums that can't be paid from the present stock are skipped. What is ordered is therefore
        // payable in full, which is why asked can be compared exactly at the end.
        if (!rig.disp()->dispense(643, sum, available, true))
            continue;
        rig.disp()->dispense(643, sum, available, false);
        ++orders;
        asked += sum;
        // Each order is finished before the next round begins, so the number of completes must
        // equal the number of orders.
        QVERIFY2(RecyclerRig::waitFor([&] { return rig.completes.size() == orders; }, 20000), qPrintable(rig.logs.join('\n')));
    }
    rig.sim.setRandomFaults(0, {}, 0);
    QTest::qWait(300);
    // Guards against a run that proves little because most orders were skipped: of 100 rounds at
    // least 51 must have led to one.
    QVERIFY(orders > soakRounds() / 2);
    QCOMPARE(rig.completes.size(), orders);
    QCOMPARE(sumOf(rig.completes), bookedSum(rig.dispensedNotes));
    QVERIFY2(sumOf(rig.completes) == asked, qPrintable(rig.logs.mid(rig.logs.size() - 60).join('\n')));
    // The same total has to appear four times: asked for, completed, booked and paid by the unit.
    // A repeated command or a lost reply would set one of them apart.
    QCOMPARE(sumOf(rig.sim.paidOutLog()), asked);
    // Compares the number of bills as well as their sum, since two wrong bookings could cancel out
    // in the sum alone.
    QCOMPARE(rig.stackedNotes.size(), rig.sim.stackedLog().size());
    QCOMPARE(bookedSum(rig.stackedNotes), sumOf(rig.sim.stackedLog()));
    QString why;
    QVERIFY2(rig.matchesSimulator(&why), qPrintable(why));
    QVERIFY(rig.shutdown());
}

// The tests need the application object made here for their waits, and the moc output must be
// included because the class is declared in this source file.
QTEST_MAIN(TestNoteRecycler)
#include "tst_noterecycler.moc"

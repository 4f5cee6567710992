// The CCNET validator plug-in against its simulator on a pseudo-terminal.

#include "acceptorrig.h"
#include "acceptortest.h"

#include <simulators/ccnetsimulator.h>

#include <common/pluginsinterface.h>
#include <devices/abstractportcontroller.h>
#include <devices/vstatecommon.h>

#include <QtTest>

namespace {
// Host frames with this command byte.
int countOf(const QList<QByteArray>& frames, quint8 code)
{
    // The command byte sits at offset 3; shorter frames are not counted.
    return AcceptorTest::countFrames(frames, 3, code);
}

// The positions of the host frames with one of the codes, as codes.
QList<int> sequence(const QList<QByteArray>& frames, const QList<int>& codes)
{
    // Repeats and order are kept, so a test can compare the whole course of commands and not just
    // their numbers.
    QList<int> out;
    for (const QByteArray& f : frames)
        if (codes.contains(quint8(f.at(3))))
            out << quint8(f.at(3));
    return out;
}
} // namespace

// The tests build their own simulator and rig, and the simulator is declared first so that the
// rig, destroyed in reverse order, goes while the other end of the port still exists. Most
// expectations compare what the plug-in told the kiosk with what the simulator logged.
class TestBillnet : public QObject
{
    Q_OBJECT

private:
    // Starts the simulator first because its port name is needed to open the port, then sets the
    // currency, initialises, and enables the bills only after initComplete has arrived. Returns
    // false as soon as one step fails or times out.
    bool bringUp(AcceptorRig& rig, CcnetSimulator& sim, const QList<double>& nominals = {10, 50, 100, 500, 1000, 5000})
    {
        sim.start();
        if (!rig.isLoaded() || !rig.start(sim.portName()))
            return false;
        rig.validator()->billCurrency(643);
        rig.device()->initDevice();
        if (!AcceptorRig::waitFor([&] { return rig.inits > 0; }))
            return false;
        rig.validator()->enableNominal(nominals);
        rig.validator()->billEnable();
        // The simulator can reach 0x14 before the queued report of it is delivered. Waiting for
        // both keeps that report from turning up later and upsetting a test's counts.
        return AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14 && rig.states.contains("0x14"); });
    }

private slots:
    void startUpIdentifiesAndEnables();
    void bills();
    void commandsInCallOrder();
    void rejectionReportedOnce();
    void cassetteOutAndBack();
    void returningIsNoUnknownState();
    void unknownStatesResetAndEnableReturns();
    void stuckStackedResetsAndEnables();
    void closedPort();
    void foundAfterAnotherProtocolsProbe();
    void callsNeverWait();
    void faults_data();
    void faults();
    void vanish_data();
    void vanish();
};

void TestBillnet::startUpIdentifiesAndEnables()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY2(rig.isLoaded(), qPrintable(rig.errorString()));
    auto* plugin = qobject_cast<PluginsInterface*>(rig.root());
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), 11);
    // These nominals are bill types 3, 5 and 7, so the mask is 8 + 32 + 128 = 0xa8. It appears
    // twice in the six bytes, once to enable the types and once for escrow.
    QVERIFY(bringUp(rig, sim, {50, 500, 5000}));
    QCOMPARE(rig.inits, 1);
    QVERIFY(!rig.cassetteReports.isEmpty() && !rig.cassetteReports.first().second); // present at initialisation
    // Types 3, 5 and 7 only, with their escrow bits.
    QCOMPARE(sim.enableBits().toHex(), QByteArray("0000a80000a8"));
    QCOMPARE(rig.validator()->model(), QStringLiteral("SM-RU1353"));
    QCOMPARE(rig.device()->romVersion(), QStringLiteral("partNumber SM-RU1353 serialNumber 41K123456 assetNumber 01020304050607"));
    QVERIFY(rig.logs.contains(QStringLiteral("PartNumber is SM-RU1353")));
    // All six bills are in the table although only three are enabled: it does not follow
    // enableNominal().
    QCOMPARE(rig.validator()->getBanknoteTable().size(), 6);
    // Every report but the closed port's gives err as 0x.. .
    for (const QString& err : rig.states)
        QVERIFY2(err.startsWith("0x") && err.size() == 4, qPrintable(err));
    QVERIFY(rig.states.contains("0x13"));
    QVERIFY(rig.states.contains("0x14"));
    // Waits until the plug-in object is gone, so the bits read next are the final ones.
    QVERIFY(rig.shutdown());
    // The loop disabled the unit on its way out.
    QCOMPARE(sim.enableBits().toHex(), QByteArray("000000000000"));
}

void TestBillnet::bills()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    // Makes the rig's escrow slot answer each 50 with billReturn(). Type 3 occurs twice among the
    // eight bills, which leaves two returned and six stacked.
    rig.returnNominals({50});
    QVERIFY(bringUp(rig, sim));
    const int types[] = {2, 3, 4, 5, 6, 7, 3, 5};
    for (int t : types)
        sim.insertBill(t);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == 8; }));
    // The simulator's logs can be complete before the last stacked signal has been delivered, so
    // the rig's own list is awaited as well.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14 && rig.stacked.size() == 6; }));
    // Leaves time for a surplus credit to arrive, which the comparisons below would then catch.
    QTest::qWait(100);
    QCOMPARE(rig.escrows, (QList<double>{10, 50, 100, 500, 1000, 5000, 50, 500}));
    QCOMPARE(rig.stacked, (QList<double>{10, 100, 500, 1000, 5000, 500}));
    QCOMPARE(rig.stacked, sim.stackedLog());
    QCOMPARE(sim.returnedLog(), (QList<double>{50, 50}));
    QCOMPARE(rig.logs.filter("ESCROW nominalCode is").size(), 8);
    QCOMPARE(rig.logs.filter("STACKED nominalCode is").size(), 6);
    QCOMPARE(rig.logs.filter("RETURNED nominalCode is 3 Nominal is 50").size(), 2);
    // The report after a stacked bill is the state reached after it.
    const int stackedAt = rig.stateTexts.indexOf(QRegularExpression("^State is 'IDLING'"), rig.states.indexOf("0x80"));
    // indexOf() gives -1 when no idling report follows the escrow, and the check then fails.
    QVERIFY(stackedAt > 0);
    QVERIFY(!rig.states.contains("0x81"));
    QVERIFY(rig.shutdown());
}

void TestBillnet::commandsInCallOrder()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    // Without this the rig would stack the bill by itself, and the test's own commands would come
    // too late.
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    sim.insertBill(4);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.escrows.size() == 1; }));
    // bringUp() has already sent enable commands; only frames from here on are compared.
    const int before = sim.hostFrames().size();
    // The four calls are made back to back, without waiting for the unit, so the plug-in has to
    // keep them all and their order.
    rig.validator()->billStack();
    rig.validator()->billReturn();
    rig.validator()->billDisable();
    rig.validator()->billEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 1; }));
    // Disabling and enabling share the command 0x34, so two such frames mark the end of the four
    // commands.
    QVERIFY(AcceptorRig::waitFor([&] { return countOf(sim.hostFrames().mid(before), 0x34) >= 2; }));
    // Stack first, then return (illegal by then), then disable and enable.
    QCOMPARE(sequence(sim.hostFrames().mid(before), {0x35, 0x36, 0x34}), (QList<int>{0x35, 0x36, 0x34, 0x34}));
    // The late return changed nothing: the 100 is stacked and credited once.
    QCOMPARE(sim.stackedLog(), QList<double>{100});
    QVERIFY(sim.returnedLog().isEmpty());
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14; }));
    QVERIFY(rig.shutdown());
}

void TestBillnet::rejectionReportedOnce()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY(bringUp(rig, sim, {100}));
    // Two rejections with no other state between: the second goes unreported.
    sim.insertRejected(0x61);
    sim.insertRejected(0x64);
    // The simulator counts both rejections, even though the plug-in is to report just the first.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.rejectedCount() == 2 && sim.currentStatus() == 0x14; }));
    // One 0x14 comes from bringUp(), the second follows the two rejections. Inserting the next
    // bill before that report could merge its rejection into the same run, and it would go
    // unreported.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.count("0x14") == 2; }));
    sim.insertBill(7); // not enabled: the unit rejects it as inhibited
    QVERIFY(AcceptorRig::waitFor([&] { return rig.rejects.size() == 2; }));
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14; }));
    QTest::qWait(100);
    // The first code, 0x61, arrives as Magnetic and the disabled 5000 as Inhibit; 0x64 leaves no
    // entry.
    QCOMPARE(rig.rejects, (QList<int>{VRejectionError::Magnetic, VRejectionError::Inhibit}));
    const QStringList texts = rig.stateTexts.filter("REJECTING");
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.first(), QStringLiteral("State is '%1', description is '%2'")
                                .arg(VStateCommon::stateDescription(VStateCommon::Rejecting).toUpper(),
                                     VRejectionError::errorDescription(VRejectionError::Magnetic)));
    QVERIFY(rig.escrows.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestBillnet::cassetteOutAndBack()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY(bringUp(rig, sim));
    // Drops the reports made during start-up, so the checks below see only what the held status
    // causes.
    rig.cassetteReports.clear();
    rig.clearStates();
    sim.holdStatus(0x42);
    // The open cassette is reported again and again while the status lasts, whereas the state
    // itself is reported once, on the change. Three cassette reports beside a single 0x42 show the
    // difference.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.cassetteReports.size() >= 3; }));
    for (const auto& r : rig.cassetteReports)
        QVERIFY(r.second);
    QCOMPARE(rig.states, QStringList{"0x42"});
    QCOMPARE(rig.fatal.first(), VStateCommon::isFatal(VStateCommon::StackerOpen) ? 1 : 0);
    sim.clearStatus();
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.cassetteReports.last().second; }));
    // The lists were cleared after bringUp(), so this 0x14 can only be a new one: the unit is
    // enabled again without a call from the test.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains("0x14"); }));

    // Cassette full: one reset for as long as it lasts.
    const int resets = countOf(sim.hostFrames(), 0x30);
    sim.holdStatus(0x41);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains("0x41"); }));
    // Lets at least five more polls pass with the cassette still full, so a reset repeated at each
    // poll would show in the count.
    const int polls = countOf(sim.hostFrames(), 0x33);
    QVERIFY(AcceptorRig::waitFor([&] { return countOf(sim.hostFrames(), 0x33) >= polls + 5; }));
    QCOMPARE(countOf(sim.hostFrames(), 0x30), resets + 1);

    // A failure carries its text.
    sim.holdStatus(0x47, 0x50);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains("0x47"); }));
    // The index of the code in states also finds its text, as both lists grow together. The second
    // byte held with the status, 0x50, selects this description.
    QVERIFY(rig.stateTexts.at(rig.states.indexOf("0x47")).endsWith(", description is 'Stack motor failure'"));
    sim.clearStatus();
    QVERIFY(rig.shutdown());
}

void TestBillnet::returningIsNoUnknownState()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    rig.returnNominals({10});
    QVERIFY(bringUp(rig, sim));
    // Three bills with 15 polls each make 45 returning states. That is more than the 26 unknown
    // states after which the plug-in resets, so counting them as unknown across bills would show
    // up as an extra reset.
    sim.setReturningPolls(15);
    const int resets = countOf(sim.hostFrames(), 0x30);
    for (int i = 0; i < 3; ++i)
        sim.insertBill(2);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.returnedLog().size() == 3 && sim.currentStatus() == 0x14; }));
    QCOMPARE(countOf(sim.hostFrames(), 0x30), resets);
    QVERIFY(rig.states.contains("0x18"));
    // Catches even a single returning state taken as unknown, which the reset count alone would
    // miss.
    QVERIFY(rig.logs.filter("Unknown state").isEmpty());
    QVERIFY(rig.shutdown());
}

void TestBillnet::unknownStatesResetAndEnableReturns()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY(bringUp(rig, sim));
    const int resets = countOf(sim.hostFrames(), 0x30);
    sim.holdStatus(0xA7);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains("Send reset"); }));
    // Released as soon as the reset is logged, before another run of 26 unknown states can build
    // up and cause a second one.
    sim.clearStatus();
    // The reset follows the 26th unknown state; a poll may still see the held status after it.
    const QStringList beforeReset = rig.logs.mid(0, rig.logs.indexOf("Send reset"));
    // Only the log up to the first reset is counted, since later polls may add lines of the same
    // text.
    QCOMPARE(beforeReset.filter("Unknown state 0xa7").size(), 26);
    QCOMPARE(countOf(sim.hostFrames(), 0x30), resets + 1);
    // The reset the plug-in made brings the kiosk's enable back.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14; }));
    // An unknown state goes to the log only and never reaches the kiosk as a state report.
    QVERIFY(!rig.states.contains("0xa7"));

    // A power-up mid-run: reset, initialised again, enabled again.
    sim.powerUp();
    // The first initComplete came from bringUp(), so 2 means that the plug-in initialised the unit
    // again by itself.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.inits == 2; }));
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14; }));
    QVERIFY(rig.states.contains("0x10"));
    QVERIFY(rig.shutdown());
}

void TestBillnet::stuckStackedResetsAndEnables()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY(bringUp(rig, sim));
    sim.setStackedPolls(0); // the stacked event never ends until a reset
    // Both counts are taken before the bill goes in, so that a later rise belongs to the stuck
    // state and not to start-up.
    const int resets = countOf(sim.hostFrames(), 0x30);
    const int enables = countOf(sim.hostFrames(), 0x34);
    sim.insertBill(6);
    // The plug-in gives up on the stacked state only after many polls, hence the wait of its own
    // length. The count of at least 200 polls below covers the whole run, start-up included.
    QVERIFY(AcceptorRig::waitFor([&] { return countOf(sim.hostFrames(), 0x30) > resets; }, 20000));
    // The same stacked state was seen on poll after poll, yet the bill is credited once.
    QCOMPARE(rig.stacked, QList<double>{1000});
    QVERIFY(countOf(sim.hostFrames(), 0x33) >= 200);
    // The test makes no enable call after the reset, so the new 0x34 comes from the plug-in.
    QVERIFY(AcceptorRig::waitFor([&] { return countOf(sim.hostFrames(), 0x34) > enables; }));
    sim.setStackedPolls(1);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14; }));
    // Checked again because the reset and the return to idling must not credit the same bill a
    // second time.
    QCOMPARE(rig.stacked, QList<double>{1000});
    QVERIFY(rig.shutdown());
}

void TestBillnet::closedPort()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    // Neither the simulator nor the rig is started, so the device runs without an open port.
    QVERIFY(rig.isLoaded());
    // Never opened: the loop reports the closed port once, as a fault, and
    // not at every step (the kiosk's log would get a line each 50 ms).
    rig.device()->initDevice();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.count("255") >= 1; }));
    QCOMPARE(rig.stateTexts.first(), QStringLiteral("Port not open"));
    QCOMPARE(rig.fatal.first(), 1);
    // A full second of real time, while the plug-in's own timings run at a twentieth. A report at
    // each step would give many entries by then.
    QTest::qWait(1000);
    QCOMPARE(rig.states.count("255"), 1);
    QVERIFY(rig.shutdown());
}

void TestBillnet::foundAfterAnotherProtocolsProbe()
{
    CcnetSimulator sim;
    sim.start();
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY(rig.isLoaded());
    // The device detector tries every validator on the port: another
    // protocol's probe that starts like a long CCNET frame goes first.
    AbstractPortController* port = rig.device()->port();
    QVERIFY(port->open(sim.portName()));
    // Read as a CCNET frame, the third byte gives a length of 16, but only 8 bytes are sent. A
    // receiver that goes by it is left waiting for the rest and could swallow the next real
    // command.
    QVERIFY(port->write(QByteArray::fromHex("0208100018000300")));
    // The reply is ignored. The port is closed afterwards because tryConnect() is given the name
    // and has to open it itself.
    port->read(300);
    port->close();
    QVERIFY(rig.device()->tryConnect(sim.portName()));
    rig.device()->stopDevice();
}

void TestBillnet::callsNeverWait()
{
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    // Keeps the bill in escrow, so that the stack command is still open when the unit falls
    // silent.
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    sim.insertBill(4);
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.escrows.isEmpty(); }));
    sim.setSilent(true);
    QTest::qWait(50);
    // The calls return while the device thread sits in exchanges the unit
    // never answers (how fast is bench_acceptors' goal).
    for (int i = 0; i < 10; ++i) {
        // The same commands pile up ten times while none can be completed. Afterwards the bill
        // must be stacked and credited once, and the last enable must win over the disable before
        // it.
        rig.validator()->billStack();
        rig.validator()->enableNominal({100, 500});
        rig.validator()->billCurrency(643);
        rig.validator()->billDisable();
        rig.validator()->billEnable();
        QThread::msleep(5);
    }
    // Makes sure that the plug-in has noticed the silence before the unit answers again; otherwise
    // the test would not cover the recovery.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains("link down"); }));
    sim.setSilent(false);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() == 1 && sim.currentStatus() == 0x14; }, 20000));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 1; }));
    // 100 and 500 are types 4 and 5, so 16 + 32 = 0x30: the nominals set during the silence are in
    // force, not the six from bringUp().
    QCOMPARE(sim.enableBits().toHex(), QByteArray("000030000030"));
    QVERIFY(rig.shutdown());
}

void TestBillnet::faults_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("corrupt") << int(AcceptorSimulator::Corrupt);
    QTest::newRow("noise") << int(AcceptorSimulator::Noise);
    QTest::newRow("short") << int(AcceptorSimulator::Short);
    QTest::newRow("dropped") << int(AcceptorSimulator::Drop);
    QTest::newRow("duplicated") << int(AcceptorSimulator::Duplicate);
    QTest::newRow("late") << int(AcceptorSimulator::Late);
    // No single fault: faults() takes a negative value as the whole list.
    QTest::newRow("mixed") << -1;
}

void TestBillnet::faults()
{
    QFETCH(int, fault);
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    rig.returnNominals({50});
    // Faults are switched on after this, so start-up runs undisturbed and each row begins from an
    // enabled unit.
    QVERIFY(bringUp(rig, sim));
    sim.setLateMs(250);
    const QList<AcceptorSimulator::Fault> all = {AcceptorSimulator::Corrupt, AcceptorSimulator::Noise,
                                                 AcceptorSimulator::Short, AcceptorSimulator::Drop,
                                                 AcceptorSimulator::Duplicate, AcceptorSimulator::Late};
    // Adding 1 before the conversion keeps the mixed row's -1 from wrapping: it gives 23, and a
    // fault of value n gives 24 + n.
    sim.setRandomFaults(20, fault < 0 ? all : QList<AcceptorSimulator::Fault>{AcceptorSimulator::Fault(fault)},
                        23u + quint32(fault + 1));
    // Each type comes once in six bills, so 30 bills make five rounds: five 50s to be returned and
    // 25 others to be stacked.
    const int feed[] = {2, 4, 3, 5, 7, 6};
    const int bills = 30;
    for (int i = 0; i < bills; ++i)
        sim.insertBill(feed[i % 6]);
    QVERIFY2(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == bills; }, 60000),
             qPrintable(QStringLiteral("%1 stacked, %2 returned").arg(sim.stackedLog().size()).arg(sim.returnedLog().size())));
    // Ends the faults before the last waits, which need the unit to settle and the remaining
    // credits to arrive.
    sim.setRandomFaults(0, {}, 0);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x14; }));
    // With >= a surplus credit ends the wait too and is then caught by the comparison, instead of
    // passing for a time-out.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }));
    QTest::qWait(150);
    // Without this the row could succeed although no fault had been injected.
    QVERIFY(sim.faultCount() > 0);
    // Compares values and order, so a lost, doubled or swapped credit fails.
    QCOMPARE(rig.stacked, sim.stackedLog());
    QCOMPARE(sim.returnedLog().count(50.0), bills / 6);
    QVERIFY(rig.shutdown());
}

void TestBillnet::vanish_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("bill in escrow") << QStringLiteral("escrow");
    QTest::newRow("bill stacking") << QStringLiteral("stacking");
}

void TestBillnet::vanish()
{
    QFETCH(QString, moment);
    CcnetSimulator sim;
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY(bringUp(rig, sim));
    // Set before the bill goes in, as the hang-up happens on the bill's way through.
    sim.hangUpAt(moment);
    sim.insertBill(4);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.hungUp(); }));
    // The test never closes the port; the plug-in has to do so once the other end is gone. It then
    // reports 255, as for a port that was never opened.
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.device()->port()->isOpen(); }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains("255"); }));
    // Measures processor time, not elapsed time: a thread spinning on the dead port would use
    // close to 500 ms during the wait, while one that sleeps between steps stays well under 250.
    // The figure covers all threads of the process, the simulator's work included.
    const qint64 cpu = AcceptorTest::processCpuMs();
    QTest::qWait(500);
    QVERIFY2(AcceptorTest::processCpuMs() - cpu < 250, qPrintable(QString::number(AcceptorTest::processCpuMs() - cpu)));
    // The simulator stacked nothing, so any credit here would be for a bill the unit never took.
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(sim.stackedLog().isEmpty());
    QVERIFY(rig.shutdown());
}

QTEST_GUILESS_MAIN(TestBillnet)
#include "tst_billnet.moc"

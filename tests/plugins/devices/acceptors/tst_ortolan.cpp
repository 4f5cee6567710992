// The single-byte validator plug-in against its simulator on a pseudo-terminal.

#include "acceptorrig.h"
#include "acceptortest.h"

#include <simulators/ortolansimulator.h>

#include <ortolanprotocol.h>

#include <common/icassette.h>
#include <devices/abstractportcontroller.h>
#include <devices/vrejectionerror.h>

#include <QElapsedTimer>
#include <QtTest>

using AcceptorTest::countFrames;

// Tests a validator whose commands and statuses are single bytes. The status and note tables are
// checked directly; the other tests start a simulator and a rig, insert notes and compare the
// simulator's stacked and returned logs with the rig's escrow, stacked and reject lists. The rig
// answers escrow reports itself unless setAnswerEscrow(false) leaves that to the test, which is
// how the tests of command order get hold of a waiting note.
class TestOrtolan : public QObject
{
    Q_OBJECT

private:
    // Currency and nominals are set before initDevice and the enable comes after the
    // initialisation is reported, so the first note already meets the full settings. Returns false
    // at the first step that fails. The default nominals match the six note types 0x40 to 0x45.
    bool bringUp(AcceptorRig& rig, OrtolanSimulator& sim, const QList<double>& nominals = {10, 50, 100, 500, 1000, 5000})
    {
        sim.start();
        if (!rig.isLoaded() || !rig.start(sim.portName()))
            return false;
        rig.validator()->billCurrency(643);
        rig.validator()->enableNominal(nominals);
        rig.device()->initDevice();
        // The reset's power-up answer ends the initialisation, before any enable.
        if (!AcceptorRig::waitFor([&] { return rig.inits > 0; }))
            return false;
        rig.validator()->billEnable();
        return AcceptorRig::waitFor([&] { return sim.enabled(); });
    }

private slots:
    void statusTable_data();
    void statusTable();
    void rootAndProbe();
    void startUpResetsThenListensOnlyWhenEnabled();
    void notes_data();
    void notes();
    void rejectionAcknowledgedOnce();
    void acknowledgementNeverReplacesACommand();
    void stackedCountsOncePerNote();
    void lastCommandWinsAndCallsNeverWait();
    void faults_data();
    void faults();
    void vanish_data();
    void vanish();
};

void TestOrtolan::statusTable_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("state");
    QTest::newRow("stacked") << 0x10 << 3605;
    QTest::newRow("rejecting") << 0x11 << 2600;
    // 0x47 lies among the 0x4x bytes that carry note types, yet as a status it means a rejection.
    QTest::newRow("bill type 8") << 0x47 << 2600;
    QTest::newRow("jam") << 0x22 << 1605;
    QTest::newRow("stacker open") << 0x24 << 1603;
    QTest::newRow("enable") << 0x3E << 3600;
    QTest::newRow("disable") << 0x5E << 3608;
    QTest::newRow("power up 8F") << 0x8F << 3611;
    QTest::newRow("escrow") << 0x81 << 3602;
    QTest::newRow("FF") << 0xFF << 3623;
    // 0x42 is a note type and not a status, so it has no state and gives 0; its meaning comes from
    // nominalOf.
    QTest::newRow("outside") << 0x42 << 0;
}

void TestOrtolan::statusTable()
{
    QFETCH(int, byte);
    QFETCH(int, state);
    QCOMPARE(Ortolan::stateOf(quint8(byte)), state);
    // These checks do not use the row and simply repeat with each one. Zero means "no value": 0x45
    // is the last type of 643, worth 5000, and 0x46 is one past it.
    QCOMPARE(Ortolan::nominalOf(643, 0x42), 100.0);
    QCOMPARE(Ortolan::nominalOf(643, 0x46), 0.0);
    QCOMPARE(Ortolan::nominalOf(710, 0x42), 0.0);
    QCOMPARE(Ortolan::nominalOf(978, 0x42), 0.0); // never a previous note's value
    QCOMPARE(OrtolanSimulator().nominalOf(0x45), 5000.0);
}

void TestOrtolan::rootAndProbe()
{
    OrtolanSimulator sim;
    sim.start();
    AcceptorRig rig(QStringLiteral("ortolan"));
    QVERIFY2(rig.isLoaded(), qPrintable(rig.errorString()));
    QCOMPARE(rig.root()->metaObject()->className(), "ORTOLAN");
    // Covers the class, the interfaces by name and the interface identifier, because a cast by
    // identifier fails if the plug-in does not know that exact text. The name doubles as the
    // failure message.
    for (const char* name : {"ORTOLAN", "AbstractBillValidator", "PluginsInterface", "Vorny.PluginsInterface/2.0"})
        QVERIFY2(rig.root()->qt_metacast(name), name);
    QCOMPARE(rig.device()->model(), QStringLiteral("ORTOLAN"));
    QCOMPARE(rig.device()->romVersion(), QString());
    QVERIFY(rig.device()->tryConnect(sim.portName()));
    // Each entry is one byte the host sent. The probe must open with the disable 0x5E; mid(0, 3)
    // leaves whatever it sends later unchecked.
    QCOMPARE(sim.hostFrames().mid(0, 3), QList<QByteArray>({"\x5e", "\x02", "\x0c"}));
    rig.device()->stopDevice();
}

void TestOrtolan::startUpResetsThenListensOnlyWhenEnabled()
{
    OrtolanSimulator sim;
    sim.start();
    AcceptorRig rig(QStringLiteral("ortolan"));
    // bringUp is not used because this test looks at the time between the initialisation and the
    // enable, which bringUp passes over.
    QVERIFY(rig.start(sim.portName()));
    rig.validator()->billCurrency(643);
    rig.validator()->enableNominal({100});
    rig.device()->initDevice();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.inits == 1; }));
    // The reset must be the first byte: its power-up answer is what completes the initialisation.
    QCOMPARE(sim.hostFrames().value(0), QByteArray("\x30"));
    QVERIFY(rig.logs.contains(QStringLiteral("run")));
    // Not enabled: what the device says goes unread.
    sim.sendStatus(0x24);
    // A status that was read by mistake would turn up as a second cassette report within this
    // pause.
    QTest::qWait(150);
    QVERIFY(rig.cassetteReports.size() == 1); // the power-up's cassette-closed report only
    rig.validator()->billEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return sim.enabled(); }));
    // The device repeats the lasting status until the listening thread hears it.
    QVERIFY(AcceptorRig::waitFor([&] {
        if (rig.cassetteReports.size() >= 2)
            return true;
        // Sent again at each try, 100 ms apart, because a byte that comes before the thread
        // listens is lost. The condition is tested first, so sending stops once the second report
        // is in.
        sim.sendStatus(0x24);
        QThread::msleep(100);
        return false;
    }));
    // The pair is the cassette number and whether it is open: cassette 0, opened.
    QCOMPARE(rig.cassetteReports.last(), qMakePair(0, true));
    QVERIFY(rig.shutdown());
    QCOMPARE(sim.hostFrames().mid(sim.hostFrames().size() - 2), QList<QByteArray>({"\x5e", "\x02"}));
}

void TestOrtolan::notes_data()
{
    QTest::addColumn<int>("type");
    // Nominals the rig answers with a return; it stacks the other ones that are offered to it.
    QTest::addColumn<QList<double>>("kioskReturns");
    QTest::addColumn<double>("stacked");
    QTest::newRow("100 stacked") << 0x42 << QList<double>() << 100.0;
    QTest::newRow("kiosk returns 500") << 0x43 << QList<double>({500}) << 0.0;
    // 0x44 is a known type, but this test enables only 100 and 500, so the note must go back
    // without the kiosk being asked.
    QTest::newRow("not enabled") << 0x44 << QList<double>() << 0.0;
    QTest::newRow("unknown type") << 0x4A << QList<double>() << 0.0;
}

void TestOrtolan::notes()
{
    QFETCH(int, type);
    QFETCH(QList<double>, kioskReturns);
    QFETCH(double, stacked);
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    // Set before bringUp so that the answer is settled before an escrow report can arrive.
    rig.returnNominals(kioskReturns);
    QVERIFY(bringUp(rig, sim, {100, 500}));
    rig.validator()->cassettes().first()->init(4, QStringLiteral("stack"), BanknoteCountList());
    sim.insertNote(quint8(type));
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == 1; }));
    // Where nothing is stacked this holds at once, so for those rows the pause that follows does
    // the real work of letting a wrong credit show.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == (stacked > 0 ? 1 : 0); }));
    QTest::qWait(150);
    if (stacked > 0) {
        QCOMPARE(rig.stacked, QList<double>({stacked}));
        QCOMPARE(rig.stackedCassettes, QList<int>({4}));
        // States are kept as decimal text: 16 is 0x10, the stacked byte.
        QVERIFY(rig.states.contains(QStringLiteral("16")));
    } else {
        QCOMPARE(sim.returnedLog().size(), 1);
        QVERIFY(rig.stacked.isEmpty());
        // 0x0F is the host's return command. At least one is asked for, since the host may have to
        // repeat it.
        QVERIFY(countFrames(sim.hostFrames(), 0, 0x0F) >= 1);
    }
    // True just for the two rows in which the note is never offered: "not enabled" and "unknown
    // type". With 500 the kiosk's list is not empty, and with 100 something was stacked, so both
    // must have an escrow report.
    QCOMPARE(rig.escrows.isEmpty(), kioskReturns.isEmpty() && stacked == 0);
    QVERIFY(rig.shutdown());
}

void TestOrtolan::rejectionAcknowledgedOnce()
{
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    QVERIFY(bringUp(rig, sim));
    sim.setRepeatMs(20); // the device repeats the rejection before the host's acknowledgement
    sim.insertRejected();
    QVERIFY(AcceptorRig::waitFor([&] { return sim.rejectedCount() == 1; }));
    QTest::qWait(150);
    // The rejection comes as a bare byte with no reason attached, hence Unknown, and the repeats
    // of that byte must not add a second entry.
    QCOMPARE(rig.rejects, QList<int>({VRejectionError::Unknown}));
    QVERIFY(rig.logs.contains(QStringLiteral("BILLACCEPTFAIL or BILLREJECT")));
    QVERIFY(rig.shutdown());
}

void TestOrtolan::acknowledgementNeverReplacesACommand()
{
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    // The rig stays quiet, so the return below is the single answer the note gets from the kiosk's
    // side.
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    sim.insertNote(0x42);
    // The return may not be called earlier: without a note in escrow there would be nothing for it
    // to act on.
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.escrows.isEmpty(); }));
    // The kiosk returns the note; the device's enable echo asks for an
    // acknowledgement at the same time, which would accept it.
    rig.validator()->billReturn();
    sim.sendStatus(0x3E);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.returnedLog().size() == 1; }));
    // The note has already come back by now; the pause shows that the acknowledgement has not
    // stacked or credited it after all.
    QTest::qWait(150);
    QVERIFY(sim.stackedLog().isEmpty());
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestOrtolan::stackedCountsOncePerNote()
{
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    QVERIFY(bringUp(rig, sim));
    sim.insertNote(0x41);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() == 1; }));
    // The first credit has to be in before the bare 0x10 is sent. Otherwise that byte could be
    // taken for the stacked report of the note itself.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 1; }));
    sim.sendStatus(0x10); // a stacked byte with no note offered
    QTest::qWait(200);
    QCOMPARE(rig.stacked, QList<double>({50}));
    QVERIFY(rig.logs.contains(QStringLiteral("Stacked without a note in escrow: nothing counted")));
    QVERIFY(rig.shutdown());
}

void TestOrtolan::lastCommandWinsAndCallsNeverWait()
{
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    sim.insertNote(0x42);
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.escrows.isEmpty(); }));
    QElapsedTimer timer;
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        // Times a stack and a return together. The note is in escrow all the while, so a stack
        // that slipped through would really take it in.
        timer.start();
        rig.validator()->billStack();
        rig.validator()->billReturn();
        slowest = qMax(slowest, timer.elapsed());
    }
    QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
    // The last call of the last round is a return, so the note must come back and none of the
    // twenty stack calls may have reached it.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.returnedLog().size() == 1; }));
    QTest::qWait(100);
    QVERIFY(sim.stackedLog().isEmpty());
    QVERIFY(rig.shutdown());
}

void TestOrtolan::faults_data()
{
    // The statuses are bare bytes with no check value, so a changed byte would just read as
    // another status. The rows therefore cover answers that are cut, lost, repeated or late.
    QTest::addColumn<int>("fault");
    QTest::newRow("short") << int(AcceptorSimulator::Short);
    QTest::newRow("dropped") << int(AcceptorSimulator::Drop);
    QTest::newRow("duplicated") << int(AcceptorSimulator::Duplicate);
    QTest::newRow("late") << int(AcceptorSimulator::Late);
}

void TestOrtolan::faults()
{
    QFETCH(int, fault);
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    rig.returnNominals({50});
    QVERIFY(bringUp(rig, sim));
    sim.setLateMs(250);
    sim.setRandomFaults(25, {AcceptorSimulator::Fault(fault)}, 31u + quint32(fault));
    const int notes = 16;
    // Sixteen notes run through the types 0x40 to 0x45: the first four types come three times, the
    // last two twice. 0x41, the 50 that the rig returns, is fed at i = 1, 7 and 13.
    for (int i = 0; i < notes; ++i)
        sim.insertNote(quint8(0x40 + i % 6));
    // Stacked and returned notes are added up because a fault may send a note back that the kiosk
    // would have taken. What has to hold is that each note ends up in one of the two logs.
    QVERIFY2(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == notes; }, 60000),
             qPrintable(QStringLiteral("%1 stacked, %2 returned").arg(sim.stackedLog().size()).arg(sim.returnedLog().size())));
    sim.setRandomFaults(0, {}, 0);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }));
    QTest::qWait(150);
    QVERIFY(sim.faultCount() > 0);
    // Compared unsorted: notes pass one at a time, so the credits must match in order as well as
    // in value.
    QCOMPARE(rig.stacked, sim.stackedLog());
    QVERIFY(rig.shutdown());
}

void TestOrtolan::vanish_data()
{
    // In the first case the device goes before the note's fate is settled, in the second while the
    // note is on its way in. Neither may lead to a credit.
    QTest::addColumn<QString>("moment");
    QTest::newRow("note in escrow") << QStringLiteral("escrow");
    QTest::newRow("note stacking") << QStringLiteral("stacking");
}

void TestOrtolan::vanish()
{
    QFETCH(QString, moment);
    OrtolanSimulator sim;
    AcceptorRig rig(QStringLiteral("ortolan"));
    QVERIFY(bringUp(rig, sim));
    sim.hangUpAt(moment);
    sim.insertNote(0x42);
    // Two separate events: first the simulator hangs up, then the plug-in notices it and closes
    // its port.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.hungUp(); }));
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.device()->port()->isOpen(); }));
    // Measures the time after the port is closed, when the device thread should have next to
    // nothing to do; a loop retrying without a pause would exceed the limit.
    const qint64 cpu = AcceptorTest::processCpuMs();
    QTest::qWait(500);
    QVERIFY2(AcceptorTest::processCpuMs() - cpu < 200, qPrintable(QString::number(AcceptorTest::processCpuMs() - cpu)));
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

QTEST_GUILESS_MAIN(TestOrtolan)
#include "tst_ortolan.moc"

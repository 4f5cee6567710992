// The EBDS validator plug-in against its simulator on a pseudo-terminal.

#include "acceptorrig.h"
#include "acceptortest.h"

#include <simulators/ebdssimulator.h>

#include <ebdsprotocol.h>

#include <common/icassette.h>
#include <devices/abstractportcontroller.h>
#include <devices/vrejectionerror.h>

#include <QElapsedTimer>
#include <QtTest>

using AcceptorTest::countFrames;

namespace {
// Adjacent literals are joined by the compiler, so a frame can be written in pieces: "020811"
// "7f1800" "037e" is header, data and trailer of one string.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}

// The first tests call the Ebds functions directly with fixed bytes and values. The later ones
// load the plug-in through AcceptorRig, connect it to an EbdsSimulator and compare what the rig
// recorded with the simulator's own logs. Those that feed notes or change states start with
// bringUp().
class TestVexo : public QObject
{
    Q_OBJECT

private:
    // Starts the simulator, then the device on its port, and sets currency and nominals before
    // initDevice(). Acceptance is enabled after the first init report. It returns false at the
    // first step that fails. The final wait expects mask 0x7F even for the shorter nominal list of
    // notes(), so a nominal left out does not show in that mask; such a note comes back after
    // insertion.
    bool bringUp(AcceptorRig& rig, EbdsSimulator& sim, const QList<double>& nominals = {10, 50, 100, 500, 1000, 5000})
    {
        sim.start();
        if (!rig.isLoaded() || !rig.start(sim.portName()))
            return false;
        rig.validator()->billCurrency(643);
        rig.validator()->enableNominal(nominals);
        rig.device()->initDevice();
        if (!AcceptorRig::waitFor([&] { return rig.inits > 0; }))
            return false;
        rig.validator()->billEnable();
        return AcceptorRig::waitFor([&] { return sim.lastMask() == 0x7F && sim.idling(); });
    }

private slots:
    void frames_data();
    void frames();
    void replyChecks_data();
    void replyChecks();
    void noteValues_data();
    void noteValues();
    void identification_data();
    void identification();
    void notes_data();
    void notes();
    void rejections_data();
    void rejections();
    void cassetteAndLastingStates();
    void lastCommandWinsAndCallsNeverWait();
    void faults_data();
    void faults();
    void vanish_data();
    void vanish();
};

void TestVexo::frames_data()
{
    QTest::addColumn<int>("ctl");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("bytes");
    // A frame is 02, length, ctl, data, 03, checksum. The length counts the whole frame: three
    // data bytes and five others give 08. The checksum is the XOR of length, ctl and data, without
    // 02 and 03: here 08 ^ 10 ^ 00 ^ 18 ^ 00 = 00, and in the next row 08 ^ 11 ^ 7f ^ 18 ^ 00 =
    // 7e.
    QTest::newRow("poll, toggle 0") << 0x10 << hex("001800") << hex("0208100018000300");
    QTest::newRow("poll, toggle 1, all enabled") << 0x11 << hex("7f1800") << hex("020811" "7f1800" "037e");
    QTest::newRow("stack") << 0x10 << hex("7f3810") << hex("020810" "7f3810" "034f");
    QTest::newRow("return") << 0x11 << hex("7f5800") << hex("020811" "7f5800" "033e");
    QTest::newRow("soft reset") << 0x60 << hex("7f7f7f") << hex("020860" "7f7f7f" "0317");
}

void TestVexo::frames()
{
    QFETCH(int, ctl);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, bytes);
    // Simulator and plug-in build frames separately. Checking both against the same literal
    // catches a mistake they might share, which a test of one against the other would miss.
    QCOMPARE(EbdsSimulator::frame(quint8(ctl), data).toHex(), bytes.toHex());
    QCOMPARE(Ebds::frame(quint8(ctl), data).toHex(), bytes.toHex());
}

void TestVexo::replyChecks_data()
{
    const QByteArray good = EbdsSimulator::frame(0x21, hex("041008003117"));
    QByteArray badSum = good;
    // Flips one bit of the last byte, the checksum, and leaves the rest of the frame intact.
    badSum[badSum.size() - 1] = char(badSum.at(badSum.size() - 1) ^ 0x10);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("toggle");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("good") << good << 1 << int(Ebds::Reply::Ok) << hex("041008003117");
    // The low bit of ctl 0x21 is the toggle, 1 here. An intact frame with the other toggle gives
    // Nak, while a damaged or cut one gives Empty; neither hands out data.
    QTest::newRow("toggle differs") << good << 0 << int(Ebds::Reply::Nak) << QByteArray();
    QTest::newRow("checksum") << badSum << 1 << int(Ebds::Reply::Empty) << QByteArray();
    QTest::newRow("short") << good.left(6) << 1 << int(Ebds::Reply::Empty) << QByteArray();
    QTest::newRow("one byte") << good.left(1) << 1 << int(Ebds::Reply::Empty) << QByteArray();
    // For ctl 0x70 the first data byte is the subtype and is dropped from the result, so 02 01
    // leaves 01.
    QTest::newRow("extended, subtype cut") << EbdsSimulator::frame(0x70, hex("02" "01")) << 0 << int(Ebds::Reply::Ok) << hex("01");
}

void TestVexo::replyChecks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, toggle);
    QFETCH(int, result);
    QFETCH(QByteArray, data);
    const Ebds::Reply r = Ebds::validate(bytes, toggle);
    QCOMPARE(int(r.result), result);
    QCOMPARE(r.data.toHex(), data.toHex());
}

void TestVexo::noteValues_data()
{
    // The extended rows append to these six bytes an index byte, a three-letter currency, three
    // digits, a sign and a two-digit exponent. The \x escapes end at R or U because those are not
    // hex digits; a currency starting with A to F would be swallowed by the escape and needs a
    // split literal.
    const QByteArray head = hex("041000001e55");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("currency");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("nominal");
    QTest::newRow("643 index 3") << QByteArray() << 643 << 3 << 100.0;
    QTest::newRow("643 index 7") << QByteArray() << 643 << 7 << 0.0;
    QTest::newRow("710 index 6") << QByteArray() << 710 << 6 << 0.0;
    QTest::newRow("840 index 7") << QByteArray() << 840 << 7 << 100.0;
    QTest::newRow("978 index 1") << QByteArray() << 978 << 1 << 5.0;
    QTest::newRow("943 index 6") << QByteArray() << 943 << 6 << 1000.0;
    QTest::newRow("index 0") << QByteArray() << 643 << 0 << 0.0;
    QTest::newRow("other currency") << QByteArray() << 392 << 2 << 0.0;
    QTest::newRow("extended 100 x 10^1") << head + "\x03RUB100+01" << 0 << 0 << 1000.0;
    QTest::newRow("extended 500 x 10^-2") << head + "\x01USD500-02" << 0 << 0 << 5.0;
    // A malformed or truncated note description must give 0, not a value guessed from the part
    // that could be read.
    QTest::newRow("extended, sign neither") << head + "\x01RUB100*01" << 0 << 0 << 0.0;
    QTest::newRow("extended, cut short") << head + "\x03RUB10" << 0 << 0 << 0.0;
    QTest::newRow("extended, exponent missing") << head + "\x03RUB100+0" << 0 << 0 << 0.0;
}

void TestVexo::noteValues()
{
    QFETCH(QByteArray, data);
    QFETCH(int, currency);
    QFETCH(int, index);
    QFETCH(double, nominal);
    // Empty data marks a row for the fixed table, looked up by currency and index; the other rows
    // are parsed from the bytes.
    if (data.isEmpty()) {
        QCOMPARE(Ebds::standardNominal(currency, index), nominal);
        // The simulator's own table is compared for these three currencies, so that both sides
        // agree on what an index is worth. The remaining rows check the plug-in alone.
        if (currency == 643 || currency == 840 || currency == 978)
            QCOMPARE(EbdsSimulator(currency).nominalOf(index), nominal);
    } else {
        QCOMPARE(Ebds::extendedNominal(data), nominal);
    }
}

void TestVexo::identification_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");
    // The last digit of the revision goes behind the dot and the rest before it: 23 gives 2.3, 101
    // gives 10.1 and 5 gives 0.5.
    QTest::newRow("31") << 31 << 23 << "Vexo Series 3000 EBDS" << "2.3";
    QTest::newRow("74") << 74 << 0 << "Vexo Cashflow SC 66" << "0.0";
    QTest::newRow("85, extended") << 85 << 101 << "Vexo Cashflow SC 66" << "10.1";
    QTest::newRow("unknown") << 200 << 5 << "Vexo unknown" << "0.5";
}

void TestVexo::identification()
{
    QFETCH(int, number);
    QFETCH(int, revision);
    QFETCH(QString, model);
    QFETCH(QString, version);
    EbdsSimulator sim(643, number, revision);
    sim.start();
    AcceptorRig rig(QStringLiteral("vexo"));
    // The model is empty until tryConnect() has talked to the device.
    QCOMPARE(rig.device()->model(), QString());
    QVERIFY(rig.device()->tryConnect(sim.portName()));
    QCOMPARE(rig.device()->model(), model);
    QCOMPARE(rig.device()->romVersion(), version);
    // The first frame sent while probing has toggle 0 and an enable mask of 00, so probing does
    // not switch on acceptance.
    QCOMPARE(sim.hostFrames().value(0), Ebds::frame(0x10, hex("001800")));
    rig.device()->stopDevice();
    QCOMPARE(Ebds::modelOf(number).extended, number == 85);
}

void TestVexo::notes_data()
{
    // A stacked value of 0 means that the note must come back. kioskReturns lists the nominals the
    // rig refuses in escrow.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("extendedBytes");
    QTest::addColumn<QList<double>>("kioskReturns");
    QTest::addColumn<double>("stacked");
    QTest::newRow("100 stacked") << 31 << 3 << -1 << QList<double>() << 100.0;
    QTest::newRow("kiosk returns 50") << 31 << 2 << -1 << QList<double>({50}) << 0.0;
    // The list that notes() enables leaves out 500 and 1000, so this note is returned although its
    // index is valid.
    QTest::newRow("not enabled") << 31 << 5 << -1 << QList<double>() << 0.0;
    QTest::newRow("index 7 is no note") << 31 << 7 << -1 << QList<double>() << 0.0;
    QTest::newRow("extended 5000") << 85 << 6 << -1 << QList<double>() << 5000.0;
    QTest::newRow("extended, short data") << 85 << 6 << 8 << QList<double>() << 0.0;
}

void TestVexo::notes()
{
    QFETCH(int, model);
    QFETCH(int, index);
    QFETCH(int, extendedBytes);
    QFETCH(QList<double>, kioskReturns);
    QFETCH(double, stacked);
    EbdsSimulator sim(643, model);
    sim.setExtendedBytes(extendedBytes);
    AcceptorRig rig(QStringLiteral("vexo"));
    rig.returnNominals(kioskReturns);
    sim.start();
    if (model == 85) // the probe switches extended reporting on
        QVERIFY(rig.device()->tryConnect(sim.portName()));
    QVERIFY(bringUp(rig, sim, {10, 50, 100, 5000}));
    // Number 9 differs from the cassette's position, so the check of stackedCassettes shows that
    // the number given here is the one reported.
    rig.validator()->cassettes().first()->init(9, QStringLiteral("stack"), BanknoteCountList());
    sim.insertNote(index);
    // Exactly one of the two logs must get the note, and the simulator must be idle again before
    // the results are read.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == 1 && sim.idling(); }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == (stacked > 0 ? 1 : 0); }));
    // Leaves time for a surplus report to arrive. Without it, a note reported twice could slip
    // past the exact comparisons below.
    QTest::qWait(100);
    if (stacked > 0) {
        QCOMPARE(rig.escrows, QList<double>({stacked}));
        QCOMPARE(sim.stackedLog(), QList<double>({stacked}));
        QCOMPARE(rig.stacked, QList<double>({stacked}));
        QCOMPARE(rig.stackedCassettes, QList<int>({9}));
        QVERIFY(rig.states.contains(QStringLiteral("3605")));
    } else {
        QCOMPARE(sim.returnedLog().size(), 1);
        QVERIFY(rig.stacked.isEmpty());
        QVERIFY(rig.states.contains(QStringLiteral("3606")));
    }
    // Byte 5 of a frame is the third data byte, after start, length, ctl and two data bytes.
    if (model == 85) // every omnibus command asks for extended reporting
        QCOMPARE(quint8(sim.hostFrames().last().at(5)), quint8(0x10));
    QVERIFY(rig.shutdown());
}

void TestVexo::rejections_data()
{
    QTest::addColumn<bool>("cheated");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("state");
    QTest::newRow("rejected") << false << int(VRejectionError::Identification) << "2600";
    QTest::newRow("cheated") << true << int(VRejectionError::Conveying) << "1606";
}

void TestVexo::rejections()
{
    QFETCH(bool, cheated);
    QFETCH(int, type);
    QFETCH(QString, state);
    EbdsSimulator sim;
    AcceptorRig rig(QStringLiteral("vexo"));
    QVERIFY(bringUp(rig, sim));
    // Noise is injected for the rejection, which must still be reported exactly once and with the
    // right type.
    sim.injectFault(AcceptorSimulator::Noise, 2);
    sim.insertRejected(cheated);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.rejectedCount() == 1 && sim.idling(); }));
    QTest::qWait(100);
    QCOMPARE(rig.rejects, QList<int>({type}));
    QVERIFY(rig.states.contains(state));
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestVexo::cassetteAndLastingStates()
{
    EbdsSimulator sim;
    AcceptorRig rig(QStringLiteral("vexo"));
    QVERIFY(bringUp(rig, sim));
    // Each report pairs the cassette position with a removed flag: false for installed, true once
    // it is taken out.
    const QList<QPair<int, bool>> installed = {{0, false}};
    QCOMPARE(rig.cassetteReports, installed);
    QVERIFY(rig.logs.contains(QStringLiteral("Cassette installed")));

    sim.setCassetteAttached(false);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.cassetteReports.size() == 2; }));
    QCOMPARE(rig.cassetteReports.last(), qMakePair(0, true));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains(QStringLiteral("1603")); }));
    sim.setCassetteAttached(true);
    // Putting the cassette back must make the device initialise again: bringUp() saw the first
    // init, this is the second.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.inits == 2; }));
    QCOMPARE(rig.cassetteReports.last(), qMakePair(0, false));

    // A lasting condition is reported at every reply.
    sim.setStackerFull(true);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.count(QStringLiteral("1602")) >= 3; }));
    sim.setStackerFull(false);
    QVERIFY(rig.shutdown());
    QCOMPARE(quint8(sim.hostFrames().last().at(3)), quint8(0)); // disabled on the way out
}

void TestVexo::lastCommandWinsAndCallsNeverWait()
{
    EbdsSimulator sim;
    AcceptorRig rig(QStringLiteral("vexo"));
    // The rig does not answer the escrow by itself, so the note waits for the commands given
    // below.
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    sim.insertNote(3);
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.escrows.isEmpty(); }));
    // With the simulator silent the device gets no replies, so the commands of all 20 rounds come
    // in while it cannot complete an exchange.
    sim.setSilent(true);
    QElapsedTimer timer;
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        timer.start();
        rig.validator()->billStack();
        rig.validator()->billReturn();
        rig.validator()->enableNominal({100});
        slowest = qMax(slowest, timer.elapsed());
        // msleep() blocks without running the event loop, so the calls have to return without help
        // from events on this thread. The timer covers the three calls of a round, not this pause.
        QThread::msleep(5);
    }
    QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
    sim.setSilent(false);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.returnedLog().size() == 1; }));
    // Byte 4 is the second data byte, and 0x38 there is the stack command, as in the frames rows.
    // Each billStack() was replaced by the billReturn() after it, so none may have been sent; the
    // later enableNominal() must not cancel the return.
    QCOMPARE(countFrames(sim.hostFrames(), 4, 0x38), 0);
    QVERIFY(rig.shutdown());
}

void TestVexo::faults_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("corrupt") << int(AcceptorSimulator::Corrupt);
    QTest::newRow("noise") << int(AcceptorSimulator::Noise);
    QTest::newRow("short") << int(AcceptorSimulator::Short);
    QTest::newRow("dropped") << int(AcceptorSimulator::Drop);
    QTest::newRow("duplicated") << int(AcceptorSimulator::Duplicate);
    QTest::newRow("late") << int(AcceptorSimulator::Late);
}

void TestVexo::faults()
{
    QFETCH(int, fault);
    EbdsSimulator sim;
    AcceptorRig rig(QStringLiteral("vexo"));
    // The 50 is refused, so the run covers returned notes as well as stacked ones.
    rig.returnNominals({50});
    QVERIFY(bringUp(rig, sim));
    sim.setLateMs(250);
    sim.setRandomFaults(25, {AcceptorSimulator::Fault(fault)}, 23u + quint32(fault));
    const int notes = 12;
    // Indexes run 1 to 6 twice: i = 5 gives 6 and i = 6 gives 1 again. Index 7 is left out because
    // it has no nominal for 643.
    for (int i = 0; i < notes; ++i)
        sim.insertNote(1 + i % 6);
    QVERIFY2(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == notes; }, 60000),
             qPrintable(QStringLiteral("%1 stacked, %2 returned").arg(sim.stackedLog().size()).arg(sim.returnedLog().size())));
    // Faults stop here so that the last reports can arrive undisturbed before the lists are
    // compared.
    sim.setRandomFaults(0, {}, 0);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.idling(); }));
    // The wait uses >= so that a surplus report also ends it and then fails the exact comparison
    // below, instead of running into the timeout.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }));
    QTest::qWait(150);
    // Without at least one fault the run would have proved nothing about recovery.
    QVERIFY(sim.faultCount() > 0);
    // Values and order must match the simulator's log: a repeated reply may not count a note
    // twice, and a lost one may not drop it.
    QCOMPARE(rig.stacked, sim.stackedLog());
    QVERIFY(rig.rejects.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestVexo::vanish_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("note in escrow") << QStringLiteral("escrow");
    QTest::newRow("note stacking") << QStringLiteral("stacking");
}

void TestVexo::vanish()
{
    QFETCH(QString, moment);
    EbdsSimulator sim;
    AcceptorRig rig(QStringLiteral("vexo"));
    QVERIFY(bringUp(rig, sim));
    sim.hangUpAt(moment);
    sim.insertNote(3);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.hungUp(); }));
    // The device itself has to notice the hang-up and close the port; the test does not stop it.
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.device()->port()->isOpen(); }));
    // Processor time is measured over half a second after the port has closed. A loop spinning on
    // the dead port would use up most of the 500 ms and exceed the limit of 200.
    const qint64 cpu = AcceptorTest::processCpuMs();
    QTest::qWait(500);
    QVERIFY2(AcceptorTest::processCpuMs() - cpu < 200, qPrintable(QString::number(AcceptorTest::processCpuMs() - cpu)));
    // Even a note that was already stacking is not reported as stacked, since no reply confirmed
    // it.
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(!rig.device()->port()->isOpen());
    QVERIFY(rig.shutdown());
}

// The tests need an event loop but no GUI, so this main creates a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestVexo)
#include "tst_vexo.moc"

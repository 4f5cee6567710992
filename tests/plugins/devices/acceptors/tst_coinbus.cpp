// The ccTalk coin acceptor plug-in against its simulator on a pseudo-terminal.

#include "acceptorrig.h"
#include "acceptortest.h"

#include <simulators/cctalksimulator.h>

#include <cctalkprotocol.h>

#include <common/icassette.h>
#include <devices/abstractportcontroller.h>

#include <QElapsedTimer>
#include <QtTest>

using AcceptorTest::countFrames;

namespace {
// fromHex skips characters that are not hex digits, and adjacent literals are joined before it
// sees them, so the rows can split the bytes into pairs for reading.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}

// Two kinds of test share this class: table tests that call the CcTalk functions directly, and
// tests that run the loaded plug-in through AcceptorRig against a CcTalkSimulator and compare what
// each side recorded.
class TestCoinbus : public QObject
{
    Q_OBJECT

private:
    // Brings the plug-in to the point where coins are accepted. It returns false instead of
    // failing the test itself, so callers wrap it in QVERIFY. At least one nominal must match a
    // coin of the simulator, or the mask stays 0 and the last wait fails.
    bool bringUp(AcceptorRig& rig, CcTalkSimulator& sim, const QList<double>& nominals = {0.1, 0.5, 1, 10})
    {
        // The simulator has to run first, because the rig is started on its port name.
        sim.start();
        if (!rig.isLoaded() || !rig.start(sim.portName()))
            return false;
        // Currency and nominals are set before initDevice, so they are already known when the
        // coins are enabled.
        rig.coins()->coinCurrency(643);
        rig.coins()->enableNominal(nominals);
        rig.device()->initDevice();
        // The start-up reads the coin table; the reset follows.
        if (!AcceptorRig::waitFor([&] { return countFrames(sim.hostFrames(), 3, 1) == 1; }))
            return false;
        // Enabling waits for the reset frame, so the mask seen below is the result of this call
        // and not of the start-up.
        rig.coins()->coinEnable();
        return AcceptorRig::waitFor([&] { return sim.inhibitMask() != 0; });
    }

private slots:
    void fixedFrames();
    void replies_data();
    void replies();
    void coinValues_data();
    void coinValues();
    void errorTable_data();
    void errorTable();
    void builtInValues_data();
    void builtInValues();
    void events_data();
    void events();
    void identification_data();
    void identification();
    void coinsCreditedInMinorUnits();
    void everyNewEventCredited_data();
    void everyNewEventCredited();
    void reportedErrors();
    void unknownMakerNeverOpens();
    void lastCommandWinsAndCallsNeverWait();
    void faults_data();
    void faults();
    void vanish();
};

void TestCoinbus::fixedFrames()
{
    // The last byte makes the frame add up to 0 modulo 256: 0x02 + 0x00 + 0x01 + 0xe5 + 0x18 =
    // 0x100. The header 229 is 0xe5, the byte at index 3, which is the index the tests pass to
    // countFrames.
    QCOMPARE(CcTalkSimulator::frame(2, 1, 229).toHex(), hex("020001e518").toHex());
    QCOMPARE(CcTalk::frame(229).toHex(), hex("020001e518").toHex());
    // The plug-in and the simulator build their frames separately; comparing them with data bytes
    // present also covers the length byte.
    QCOMPARE(CcTalk::frame(231, hex("2700")), CcTalkSimulator::frame(2, 1, 231, hex("2700")));
    QCOMPARE(CcTalk::frame(184, hex("05")), CcTalkSimulator::frame(2, 1, 184, hex("05")));
}

void TestCoinbus::replies_data()
{
    const QByteArray request = CcTalk::frame(229);
    // A reply from address 2 to address 1 with 11 data bytes: the event counter 7 and five pairs.
    const QByteArray answer = CcTalkSimulator::frame(1, 2, 0, hex("0703000000000000000000"));
    QByteArray bad = answer;
    // Index 5 is the second data byte, after four leading bytes and the counter. It goes from 3 to
    // 4 while the checksum stays, so the sum is off by one.
    bad[5] = char(bad.at(5) + 1);
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("problem");
    QTest::newRow("reply") << answer << true << QString();
    // On a one-wire link the host reads its own request back before the reply. The parser has to
    // drop it, and with nothing behind it the result counts as no response.
    QTest::newRow("echo, then reply") << request + answer << true << QString();
    QTest::newRow("echo alone") << request << false << "No Response";
    QTest::newRow("checksum") << bad << false << "CheckSum Error";
    QTest::newRow("echo, then a bad reply") << request + bad << false << "CheckSum Error";
    // Four bytes end before the data and the checksum, which counts as no response and not as a
    // checksum error.
    QTest::newRow("short") << answer.left(4) << false << "No Response";
}

void TestCoinbus::replies()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, valid);
    QFETCH(QString, problem);
    // The request is passed along so that its echo can be told from the reply.
    const CcTalk::Reply r = CcTalk::parse(received, CcTalk::frame(229));
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.problem, problem);
    // Header and data are compared for valid replies only; a failed one is judged by its problem
    // text.
    if (valid) {
        QCOMPARE(int(r.header), 0);
        QCOMPARE(int(quint8(r.data.at(0))), 7);
    }
}

void TestCoinbus::coinValues_data()
{
    // The three characters after the country letters are the value in hundredths: 050 is 50, hence
    // 0.5. K marks the thousands, so 1K0 is 1000 and gives 10.0, in either case of the letter.
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<double>("value");
    QTest::newRow("050") << QByteArray("RU050A") << 0.5;
    QTest::newRow("010") << QByteArray("RU010A") << 0.1;
    QTest::newRow("1K0") << QByteArray("RU1K0A") << 10.0;
    QTest::newRow("1k0") << QByteArray("RU1k0A") << 10.0;
    // An id that cannot be read gives 0.
    QTest::newRow("not a number") << QByteArray("RU...A") << 0.0;
    QTest::newRow("short") << QByteArray("RU5") << 0.0;
}

void TestCoinbus::coinValues()
{
    QFETCH(QByteArray, id);
    QFETCH(double, value);
    QCOMPARE(CcTalk::coinValue(id), value);
}

void TestCoinbus::errorTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reported");
    QTest::newRow("0") << 0 << "Null event ( no error )" << false;
    QTest::newRow("14") << 14 << "Credit sensor blocked" << true;
    QTest::newRow("26") << 26 << "Reject sensor blocked" << true;
    QTest::newRow("30") << 30 << "Accept gate closed not open" << true;
    QTest::newRow("35") << 35 << "Motor exception" << false;
    // In this range the coin type is the code less 127: 130 gives 3 and 159 gives 32.
    QTest::newRow("130") << 130 << "Inhibited coin ( Type 3 )" << false;
    QTest::newRow("159") << 159 << "Inhibited coin ( Type 32 )" << false;
    QTest::newRow("254") << 254 << "Coin return mechanism activated ( flight deck open )" << false;
    // A code without an entry gets the fallback text and is not reported.
    QTest::newRow("100") << 100 << "Unknowing error" << false;
}

void TestCoinbus::errorTable()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, reported);
    QCOMPARE(CcTalk::errorText(code), text);
    QCOMPARE(CcTalk::isReported(code), reported);
}

void TestCoinbus::builtInValues_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    // For this currency the values are looked up with an empty revision; a position without a coin
    // gives 0.
    QTest::newRow("398, 8") << 398 << "" << 8 << 5.0;
    QTest::newRow("398, 5") << 398 << "" << 5 << 0.0;
    // The revision is recognised although other text stands in front of it.
    QTest::newRow("643 5X0-5.41, 8") << 643 << "CC 5X0-5.41" << 8 << 0.5;
    QTest::newRow("643 4T1-4.23, 2") << 643 << "4T1-4.23" << 2 << 2.0;
    QTest::newRow("643 4U1-4.28, 15") << 643 << "4U1-4.28" << 15 << 10.0;
    // An unlisted revision falls back to a general table for the currency, which has gaps of its
    // own, as position 12 shows.
    QTest::newRow("643 other, 7") << 643 << "9Z9" << 7 << 0.5;
    QTest::newRow("643 other, 12") << 643 << "9Z9" << 12 << 0.0;
    // A currency without a table gives 0 whatever the revision.
    QTest::newRow("978") << 978 << "4V1-5.31" << 8 << 0.0;
}

void TestCoinbus::builtInValues()
{
    QFETCH(int, currency);
    QFETCH(QString, revision);
    QFETCH(int, position);
    QFETCH(double, value);
    QCOMPARE(CcTalk::builtInValue(currency, revision, position), value);
}

void TestCoinbus::events_data()
{
    // The stored value is the counter taken from the previous poll. The data holds the present
    // counter and up to five pairs, newest first, while newEvents returns them oldest first so
    // that coins are credited in the order they fell.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("events"); // a, b pairs oldest first
    QTest::addColumn<int>("missed");
    const QByteArray five = hex("0506000500040003000200");
    QTest::newRow("unchanged") << 7 << hex("07" "0300" "0200" "0000" "0000" "0000") << QByteArray() << 0;
    // A counter of 0 is taken as a new baseline: no events and none missed, although the stored
    // value was 9.
    QTest::newRow("baseline 0") << 9 << hex("00" "0000" "0000" "0000" "0000" "0000") << QByteArray() << 0;
    QTest::newRow("one") << 7 << hex("08" "0300" "0200" "0000" "0000" "0000") << hex("0300") << 0;
    // 8 - 5 = 3, so the first three pairs are new and come out reversed.
    QTest::newRow("three, oldest first") << 5 << hex("08" "0300" "020e" "0100" "0000" "0000") << hex("0100020e0300") << 0;
    QTest::newRow("from the reset") << 0 << hex("02" "0300" "0200" "0000" "0000" "0000") << hex("02000300") << 0;
    // The counter goes from 255 to 1 and leaves out 0, so 254 to 2 passes through 255, 1 and 2:
    // three events, not four.
    QTest::newRow("across the wrap") << 254 << hex("02" "0300" "0200" "0100" "0000" "0000") << hex("010002000300") << 0;
    // 9 - 1 = 8 new events but only five pairs in the reply, so 3 are missed.
    QTest::newRow("more than five") << 1 << hex("09") + five.mid(1) << hex("0200030004000500" "0600") << 3;
    // Two events are new and the reply carries one pair; the other counts as missed instead of
    // being read past the end.
    QTest::newRow("reply cut short") << 3 << hex("05" "0300") << hex("0300") << 1;
}

void TestCoinbus::events()
{
    QFETCH(int, stored);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, events);
    QFETCH(int, missed);
    // Starts at -1 so that a call that leaves the count unset fails the comparison.
    int lost = -1;
    QByteArray got;
    for (const CcTalk::Event& e : CcTalk::newEvents(quint8(stored), data, &lost))
        got += QByteArray(1, char(e.a)) + char(e.b);
    QCOMPARE(got.toHex(), events.toHex());
    QCOMPARE(lost, missed);
}

void TestCoinbus::identification_data()
{
    // An unknown maker still identifies as a coin acceptor, but its coin ids are not asked for.
    // The wrong category ends the search before that.
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QByteArray>("maker");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("coinIdRequests");
    QTest::newRow("MicroCoin") << QByteArray("Coin Acceptor") << QByteArray("MSC") << true << 16;
    QTest::newRow("NRI") << QByteArray("Coin Acceptor") << QByteArray("NRI") << true << 16;
    QTest::newRow("unknown maker") << QByteArray("Coin Acceptor") << QByteArray("ACME") << true << 0;
    QTest::newRow("bill validator") << QByteArray("Bill Validator") << QByteArray("MSC") << false << 0;
}

void TestCoinbus::identification()
{
    QFETCH(QByteArray, category);
    QFETCH(QByteArray, maker);
    QFETCH(bool, answers);
    QFETCH(int, coinIdRequests);
    CcTalkSimulator sim(maker);
    sim.setCategory(category);
    sim.start();
    AcceptorRig rig(QStringLiteral("coinbus"));
    QCOMPARE(rig.device()->model(), QStringLiteral("COINBUS coin acceptor"));
    QCOMPARE(rig.device()->tryConnect(sim.portName()), answers);
    QCOMPARE(countFrames(sim.hostFrames(), 3, 184), coinIdRequests);
    // The states reach the rig's lists with a delay, so the test waits for them instead of reading
    // them right after tryConnect.
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.states.isEmpty(); }));
    QCOMPARE(rig.states.first(), QStringLiteral("EquipmentCategoryId"));
    QCOMPARE(rig.stateTexts.first(), QString::fromLatin1(category));
    if (answers) {
        QVERIFY(AcceptorRig::waitFor([&] { return rig.states.size() == 4; }));
        // The state names are compared letter for letter, in the order the questions are asked.
        QCOMPARE(rig.states, QStringList({"EquipmentCategoryId", "ManafuctureId", "RequestSoftwareVersion", "SerialNumber"}));
        QCOMPARE(rig.stateTexts.at(1), QString::fromLatin1(maker));
        QCOMPARE(rig.device()->romVersion(), QStringLiteral("4V1-5.31"));
    } else {
        // After a wrong category nothing more is sent: one frame in total.
        QCOMPARE(sim.hostFrames().size(), 1);
    }
    rig.device()->stopDevice();
}

void TestCoinbus::coinsCreditedInMinorUnits()
{
    CcTalkSimulator sim;
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(bringUp(rig, sim, {0.1, 0.5, 1, 10}));
    // Position n is bit n - 1: 0x27 is binary 100111, bits 0, 1, 2 and 5.
    QCOMPARE(sim.inhibitMask(), quint16(0x27)); // positions 1, 2, 3 and 6
    QCOMPARE(rig.inits, 1);
    // The cassette is given the number 6, which the stacked signals must carry further down.
    rig.coins()->cassettes().first()->init(6, QStringLiteral("coins"), BanknoteCountList());
    // One coin of each position goes in, including the two whose nominals are not enabled; those
    // must come back as 2 and 5.
    for (int position = 1; position <= 6; ++position)
        sim.insertCoin(position);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 4; }));
    // The extra time lets a wrongly credited fifth coin show up before the lists are compared.
    QTest::qWait(100);
    QCOMPARE(sim.stackedLog(), QList<double>({0.1, 0.5, 1, 10}));
    QCOMPARE(sim.returnedLog(), QList<double>({2, 5}));
    QCOMPARE(rig.stacked, sim.stackedLog());
    QCOMPARE(rig.stackedCassettes, QList<int>({6, 6, 6, 6}));
    const BanknoteCountList content = rig.coins()->cassettes().first()->banknotes();
    QCOMPARE(content.countBanknotes(), 4);
    QCOMPARE(content.first().banknote().type(), BillType(1));
    // 0.1 + 0.5 + 1 + 10 is 11.6 only to within rounding, hence the tolerance.
    QVERIFY(qAbs(content.summBanknotes() - 11.6) < 1e-9);
    QVERIFY(rig.shutdown());
    QCOMPARE(sim.hostFrames().last(), CcTalk::frame(231, hex("0000"))); // closed on the way out
}

void TestCoinbus::everyNewEventCredited_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("echo");
    QTest::newRow("from zero") << 0 << false;
    // Eight coins from 252 take the counter through 253, 254 and 255 and then on from 1.
    QTest::newRow("across the wrap") << 252 << false;
    QTest::newRow("echoing link") << 100 << true;
}

void TestCoinbus::everyNewEventCredited()
{
    QFETCH(int, counter);
    QFETCH(bool, echo);
    CcTalkSimulator sim;
    sim.setEcho(echo);
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(bringUp(rig, sim));
    // The count jumps as a long-running acceptor's would; once a poll has
    // taken it in (events without a coin credit nothing), coins follow.
    const int polls = countFrames(sim.hostFrames(), 3, 229);
    sim.setCounter(quint8(counter));
    // A poll may be under way while the counter is changed; the second one after the change is
    // sure to have seen the new value.
    QVERIFY(AcceptorRig::waitFor([&] { return countFrames(sim.hostFrames(), 3, 229) >= polls + 2; }));
    QTest::qWait(30);
    // The jump itself may be logged as lost events, so the log is emptied before the coins whose
    // loss is being checked.
    rig.logs.clear();
    for (int i = 0; i < 8; ++i) // a handful at once, more than one poll apart
        sim.insertCoin(i % 2 ? 2 : 6);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.coinsWaiting() == 0; }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 8; }));
    QTest::qWait(100);
    QCOMPARE(rig.stacked, sim.stackedLog());
    QVERIFY(rig.logs.filter(QStringLiteral("events lost")).isEmpty());
    QVERIFY(rig.shutdown());
}

void TestCoinbus::reportedErrors()
{
    CcTalkSimulator sim;
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(bringUp(rig, sim));
    // Start-up leaves states of its own, which would spoil the exact comparison below.
    rig.clearStates();
    sim.insertError(14);
    sim.insertError(5);
    // Error 5 went in second and events are handled oldest first, so once its line is logged error
    // 14 has been dealt with as well. Both are logged, but only 14 appears as a state.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("Error is Validation timeout")); }));
    QCOMPARE(rig.states, QStringList({QString()}));
    QCOMPARE(rig.stateTexts, QStringList({"Credit sensor blocked"}));
    QCOMPARE(rig.fatal, QList<qint32>({1}));
    QVERIFY(rig.logs.contains(QStringLiteral("Error is Credit sensor blocked")));
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestCoinbus::unknownMakerNeverOpens()
{
    CcTalkSimulator sim("ACME");
    sim.start();
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(rig.start(sim.portName()));
    // No coin ids are read for this maker, so the plug-in has no position that matches the nominal
    // and nothing to open.
    rig.coins()->enableNominal({1});
    rig.device()->initDevice();
    QVERIFY(AcceptorRig::waitFor([&] { return countFrames(sim.hostFrames(), 3, 1) == 1; }));
    rig.coins()->coinEnable();
    // The log line shows that the enable was carried out; without this wait the check for no
    // further frame could pass simply because it came too early.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("doCommand now exec command 2311")); }));
    QTest::qWait(100);
    QCOMPARE(countFrames(sim.hostFrames(), 3, 231), 1); // the start-up's disable only
    QCOMPARE(sim.inhibitMask(), quint16(0));
    QVERIFY(rig.shutdown());
}

void TestCoinbus::lastCommandWinsAndCallsNeverWait()
{
    CcTalkSimulator sim;
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(bringUp(rig, sim));
    // Without replies the plug-in's exchange with the acceptor is held up, which is when a call
    // that waited for it would be slow.
    sim.setSilent(true);
    QTest::qWait(30);
    const int enables = countFrames(sim.hostFrames(), 3, 231);
    QElapsedTimer timer;
    qint64 slowest = 0;
    // Twenty rounds of enable then disable, so the last request is the disable. The short sleep
    // spreads the calls over the time the device is busy.
    for (int i = 0; i < 20; ++i) {
        timer.start();
        rig.coins()->coinEnable();
        rig.coins()->coinDisable();
        rig.coins()->enableNominal({1});
        rig.coins()->coinCurrency(643);
        slowest = qMax(slowest, timer.elapsed());
        QThread::msleep(5);
    }
    // The slowest round of four calls is measured, not the average, so a single blocking call is
    // enough to fail.
    QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
    sim.setSilent(false);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.inhibitMask() == 0; }));
    QTest::qWait(100);
    // Forty enable and disable requests may cost at most two more frames: those not yet carried
    // out are replaced by later ones instead of being queued.
    QVERIFY(countFrames(sim.hostFrames(), 3, 231) <= enables + 2);
    QCOMPARE(sim.inhibitMask(), quint16(0));
    QVERIFY(rig.shutdown());
}

void TestCoinbus::faults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("echo");
    QTest::newRow("corrupt") << int(AcceptorSimulator::Corrupt) << false;
    QTest::newRow("noise") << int(AcceptorSimulator::Noise) << false;
    // Short and dropped replies are combined with an echoing link, where the host's own request
    // still comes back and must not pass for an answer.
    QTest::newRow("short, echoing") << int(AcceptorSimulator::Short) << true;
    QTest::newRow("dropped, echoing") << int(AcceptorSimulator::Drop) << true;
    QTest::newRow("duplicated") << int(AcceptorSimulator::Duplicate) << false;
    QTest::newRow("late") << int(AcceptorSimulator::Late) << false;
}

void TestCoinbus::faults()
{
    QFETCH(int, fault);
    QFETCH(bool, echo);
    CcTalkSimulator sim;
    sim.setEcho(echo);
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(bringUp(rig, sim));
    sim.setLateMs(250);
    // Faults start after the bring-up, so the start-up is not disturbed. The fixed seed, different
    // for each kind of fault, makes a failing run repeatable.
    sim.setRandomFaults(30, {AcceptorSimulator::Fault(fault)}, 1000u + quint32(fault));
    const int coins = 30;
    for (int i = 0; i < coins; ++i) {
        sim.insertCoin(1 + i % 6);
        // one at a time, so that many polls meet the faults
            QVERIFY2(AcceptorRig::waitFor([&] { return sim.coinsWaiting() == 0; }, 20000), qPrintable(rig.logs.mid(rig.logs.size() - 40).join('\n')));
    }
    // With the faults switched off the last events can still get through before the two sides are
    // compared.
    sim.setRandomFaults(0, {}, 0);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == sim.stackedLog().size(); }));
    QTest::qWait(150);
    // A run that happened to meet no fault would prove nothing, so it fails.
    QVERIFY2(sim.faultCount() > 0, qPrintable(QString::number(sim.hostFrames().size())));
    // The simulator's own record is the measure: a lost reply must not lose a coin, and a repeated
    // one must not credit it twice.
    QCOMPARE(rig.stacked, sim.stackedLog());
    QVERIFY(rig.shutdown());
}

void TestCoinbus::vanish()
{
    CcTalkSimulator sim;
    AcceptorRig rig(QStringLiteral("coinbus"));
    QVERIFY(bringUp(rig, sim));
    // The link is cut at the moment the coin is stacked, before the event can be polled.
    sim.hangUpAt(QStringLiteral("stacked"));
    sim.insertCoin(3);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.hungUp(); }));
    // The plug-in has to notice the lost link and close the port by itself.
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.device()->port()->isOpen(); }));
    const qint64 cpu = AcceptorTest::processCpuMs();
    QTest::qWait(500);
    // Less than 200 ms of processor time in 500 ms shows that the loop rests while the port is
    // gone and does not spin on it.
    QVERIFY2(AcceptorTest::processCpuMs() - cpu < 200, qPrintable(QString::number(AcceptorTest::processCpuMs() - cpu)));
    QVERIFY(rig.stacked.isEmpty()); // the acceptor never reported the coin
    // The plug-in must still shut down in order with no port left to talk to.
    QVERIFY(rig.shutdown());
}

QTEST_GUILESS_MAIN(TestCoinbus)
#include "tst_coinbus.moc"

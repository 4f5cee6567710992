// The counter-protocol coin acceptor plug-in against its simulator.

#include "acceptorrig.h"
#include "acceptortest.h"

#include <simulators/nightjarsimulator.h>

#include <nightjarprotocol.h>

#include <common/icassette.h>
#include <devices/abstractportcontroller.h>

#include <QElapsedTimer>
#include <QtTest>

using AcceptorTest::countFrames;

namespace {
// fromHex skips characters that are not hex digits, so a mistyped constant here yields shorter
// expected bytes and a failed compare, not an error of its own.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}

// Drives the coin acceptor plug-in from two sides. The protocol functions are first given fixed
// bytes without any device; then each behaviour test makes its own simulator and rig, calls
// bringUp, drops coins into the simulator and compares what the rig collected (credits, logs) with
// what the simulator recorded (host frames, stacked coins). No state passes from one test to the
// next, so they can run singly.
class TestNightjar : public QObject
{
    Q_OBJECT

private:
    // Returns false at the first step that fails, so callers wrap it in QVERIFY. The simulator
    // starts first because the rig needs its port name, and the currency is set before initDevice.
    // On true, one "CoinAcceptor enable" line is in the log, and tests that count those lines
    // start from one.
    bool bringUp(AcceptorRig& rig, NightjarSimulator& sim)
    {
        sim.start();
        if (!rig.isLoaded() || !rig.start(sim.portName()))
            return false;
        rig.coins()->coinCurrency(643);
        rig.device()->initDevice();
        if (rig.inits != 0 && !AcceptorRig::waitFor([&] { return rig.inits == 1; }))
            return false;
        // Byte 2 of a host frame is its code: in 55 01 a8 it is a8, the counter poll. One such
        // frame shows that the device loop runs, so the enable that follows is handled by the loop
        // and not during the start.
        if (!AcceptorRig::waitFor([&] { return countFrames(sim.hostFrames(), 2, 0xA8) >= 1; }))
            return false;
        rig.coins()->coinEnable();
        // The simulator being enabled shows that the command arrived; the log line shows that the
        // plug-in has dealt with it too. A coin inserted between the two could meet a plug-in that
        // has not yet finished its own side of the enable.
        return AcceptorRig::waitFor([&] { return sim.enabled(); })
            && AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("CoinAcceptor enable")); });
    }

private slots:
    void fixedFrames();
    void firstReply_data();
    void firstReply();
    void counting_data();
    void counting();
    void identification_data();
    void identification();
    void startUpDiscardsTheResetAndDisables();
    void enableRightAfterTheStartIsCarriedOut();
    void coinsCredited();
    void enableZeroesAfterItsAnswer();
    void otherCurrencyCreditsNothing();
    void restartedCountersCreditNothing();
    void lastCommandWinsAndCallsNeverWait();
    void faults_data();
    void faults();
    void vanish();
};

void TestNightjar::fixedFrames()
{
    // The second byte counts what follows it: 01 for a bare code. In the reply below, the code and
    // four counters make 1 + 4 = 05.
    QCOMPARE(Nightjar::frame(0xA8), hex("5501a8"));
    QCOMPARE(Nightjar::frame(0xA9), hex("5501a9"));
    QCOMPARE(NightjarSimulator::reply(0xA8, hex("01000200")), hex("5505a801000200"));
}

void TestNightjar::firstReply_data()
{
    const QByteArray one = NightjarSimulator::reply(0xA8, hex("010002000000"));
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("one") << one << one;
    // Two replies in one read must give the first alone. With six counters the length byte is 07,
    // so the cut falls after 2 + 7 = 9 bytes.
    QTest::newRow("twice") << one + one << one;
    // A counter may equal the start byte. The reply is 55 03 a8 55 00, and a parser that looked
    // for the next 55 instead of using the length would cut it after three bytes.
    QTest::newRow("a counter of 0x55") << NightjarSimulator::reply(0xA8, hex("5500")) << NightjarSimulator::reply(0xA8, hex("5500"));
    // 55 07 promises seven more bytes that have not come, so there is no reply yet and the result
    // is empty.
    QTest::newRow("two bytes") << one.left(2) << QByteArray();
}

void TestNightjar::firstReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, reply);
    QCOMPARE(Nightjar::firstReply(bytes).toHex(), reply.toHex());
}

void TestNightjar::counting_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("reported");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("coins");
    QTest::addColumn<bool>("wentBack");
    // Coins are the differences by position: 01-00, 00-00, 02-00, 00-00 gives 1, 0, 2, 0. The
    // position selects the coin's value, 10 for the first and 2 for the third.
    QTest::newRow("one 10, two 2") << hex("00000000") << hex("01000200") << true << QList<int>({1, 0, 2, 0}) << false;
    // The reading is longer than the stored one. Counters without a stored value start from zero,
    // so the fifth and sixth give 3 and 1 instead of being dropped.
    QTest::newRow("six counters after four") << hex("00000000") << hex("000000000301") << true << QList<int>({0, 0, 0, 0, 3, 1}) << false;
    QTest::newRow("unchanged") << hex("05050505") << hex("05050505") << true << QList<int>({0, 0, 0, 0}) << false;
    // From 9 to 1 is a restart, not minus eight coins and not 248 after a wrap. The reading stays
    // valid, credits nothing and raises wentBack.
    QTest::newRow("a decrease is no coin") << hex("09000000") << hex("01000000") << true << QList<int>({0, 0, 0, 0}) << true;
    // Two counters against four stored ones cannot be matched up, so the reading is invalid as a
    // whole and its coin list is empty, not filled with zeros.
    QTest::newRow("short reply") << hex("01010101") << hex("0202") << false << QList<int>() << false;
}

void TestNightjar::counting()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, reported);
    QFETCH(bool, valid);
    QFETCH(QList<int>, coins);
    QFETCH(bool, wentBack);
    const Nightjar::Count c = Nightjar::count(stored, reported);
    QCOMPARE(c.valid, valid);
    QCOMPARE(c.coins, coins);
    QCOMPARE(c.wentBack, wentBack);
    // Indexes 0 to 6 go one past the six counters used in the table, so plug-in and simulator must
    // also agree on the index after the last one.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(Nightjar::valueOf(i), NightjarSimulator::valueOf(i));
}

void TestNightjar::identification_data()
{
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<bool>("answers");
    QTest::newRow("NIGHTJAR1") << QByteArray("NIGHTJAR1") << true;
    // Begins with the right text but is one character too long, so a comparison of the beginning
    // alone would wrongly answer.
    QTest::newRow("a character more") << QByteArray("NIGHTJAR12") << false;
    QTest::newRow("other") << QByteArray("NIGHTHAWK") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestNightjar::identification()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, answers);
    NightjarSimulator sim;
    sim.setIdentity(identity);
    // The version byte is read as signed: 0xF6 is 246, and 246 - 256 = -10, the text expected
    // below.
    sim.setVersion(0xF6);
    sim.start();
    AcceptorRig rig(QStringLiteral("nightjar"));
    // The model is read before any connection, so it cannot depend on the identity that the
    // simulator reports.
    QCOMPARE(rig.device()->model(), QStringLiteral("NIGHTJAR"));
    QCOMPARE(rig.device()->tryConnect(sim.portName()), answers);
    if (answers) {
        // Here contains looks for a whole log entry equal to "-10", not for a part of one.
        QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("-10")); }));
        QCOMPARE(rig.device()->romVersion(), QStringLiteral("-10"));
        rig.device()->stopDevice();
    }
}

void TestNightjar::startUpDiscardsTheResetAndDisables()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    QCOMPARE(rig.inits, 1);
    // The very first frame is the disable a9, and the next check finds no a2, the reset, in what
    // was sent up to then. The acceptor is thus not left accepting while the plug-in starts.
    QCOMPARE(sim.hostFrames().value(0), hex("5501a9"));
    QCOMPARE(countFrames(sim.hostFrames(), 2, 0xA2), 0);
    QVERIFY(rig.logs.contains(QStringLiteral("sent buf.toHex()=5501a9")));
    // filter matches parts of entries, so this rules out the poll frame anywhere in the log text,
    // where contains would miss a longer line.
    QVERIFY(rig.logs.filter(QStringLiteral("5501a8")).isEmpty()); // polls are not logged
    QVERIFY(rig.shutdown());
    // Nothing may follow the closing disable: a poll or an enable sent after it would become the
    // last frame and fail here.
    QCOMPARE(sim.hostFrames().last(), hex("5501a9"));
}

// The kiosk enables the acceptor as soon as it is initialised: the enable
// lands while the device thread still waits for the answer to its first
// disable, and is carried out once the loop runs.
void TestNightjar::enableRightAfterTheStartIsCarriedOut()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    // The steps are written out because bringUp waits for the first poll before it enables, which
    // would be too late for the moment tested here.
    sim.start();
    QVERIFY(rig.isLoaded());
    QVERIFY(rig.start(sim.portName()));
    rig.coins()->coinCurrency(643);
    // Silence must begin before initDevice, so that the first disable stays unanswered while
    // coinEnable is called.
    sim.setSilent(true);
    rig.device()->initDevice();
    rig.coins()->coinEnable();
    sim.setSilent(false);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.enabled(); }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("CoinAcceptor enable")); }));
    QCOMPARE(countFrames(sim.hostFrames(), 2, 0xA2), 0); // the reset the start replaced
    sim.insertCoin(1);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 1; }));
    QCOMPARE(rig.stacked, QList<double>({5}));
    QVERIFY(rig.shutdown());
}

void TestNightjar::coinsCredited()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    // Gives the cassette the number 8, which each credit must then carry; the sum below is read
    // from the same cassette.
    rig.coins()->cassettes().first()->init(8, QStringLiteral("coins"), BanknoteCountList());
    // The values are 10, 2, 2, 0.1, 0.5, 1 and 5, together 20.6. Index 2 comes twice, so a count
    // of two must become two credits.
    for (int index : {0, 2, 2, 5, 4, 3, 1})
        sim.insertCoin(index);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 7; }));
    // waitFor returns as soon as seven credits are there; the pause gives an eighth, surplus one
    // time to appear before the lists are compared.
    QTest::qWait(100);
    // Both lists are sorted because counters tell how many coins of each kind came, not in which
    // order. Coins seen in one reading may be credited in another order than they were inserted.
    QList<double> sorted = rig.stacked;
    std::sort(sorted.begin(), sorted.end());
    QList<double> expected = sim.stackedLog();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sorted, expected);
    // Compared with a tolerance because 0.1 has no exact binary form and the sum depends on the
    // order of adding.
    QVERIFY(qAbs(rig.coins()->cassettes().first()->banknotes().summBanknotes() - 20.6) < 1e-9);
    QCOMPARE(rig.stackedCassettes.first(), 8);
    QVERIFY(rig.shutdown());
}

void TestNightjar::enableZeroesAfterItsAnswer()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    sim.insertCoin(0);
    sim.insertCoin(1);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 2; }));
    // A second enable: the acceptor zeroes, and so does the plug-in, so the
    // old counts are not credited again.
    rig.coins()->coinEnable();
    // The count is two because bringUp has already logged the first enable.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.count(QStringLiteral("CoinAcceptor enable")) == 2; }));
    sim.insertCoin(3);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 3; }));
    QTest::qWait(150);
    QCOMPARE(rig.stacked, QList<double>({10, 5, 1}));

    // An enable whose answer is lost: the next reading is only taken in.
    sim.dropReplyTo(0xA7);
    rig.coins()->coinEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.logs.filter(QStringLiteral("No answer to a7")).isEmpty(); }));
    // Leaves time for the reading that becomes the new base. A coin inserted before it would be
    // part of that base and would not be credited.
    QTest::qWait(100);
    sim.insertCoin(4);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 4; }));
    QTest::qWait(100);
    QCOMPARE(rig.stacked, QList<double>({10, 5, 1, 0.5}));
    QVERIFY(rig.shutdown());
}

void TestNightjar::otherCurrencyCreditsNothing()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    // The currency changes while the acceptor is already enabled, so the check has to be made as a
    // coin is counted and not only at the enable.
    rig.coins()->coinCurrency(840);
    sim.insertCoin(1);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("coin not supported")); }));
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestNightjar::restartedCountersCreditNothing()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    for (int i = 0; i < 3; ++i)
        sim.insertCoin(2);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 3; }));
    sim.powerUp();
    // The third counter falls from 3 to 0. The next coin waits until the plug-in has seen this, so
    // it counts from the restarted values and gives a single 10.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("A counter went back: the acceptor restarted it")); }));
    sim.insertCoin(0);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 4; }));
    QTest::qWait(100);
    QCOMPARE(rig.stacked, QList<double>({2, 2, 2, 10}));
    QVERIFY(rig.shutdown());
}

void TestNightjar::lastCommandWinsAndCallsNeverWait()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    sim.setSilent(true);
    // Lets the device thread run into an exchange that gets no answer, which is the state in which
    // a waiting call would show.
    QTest::qWait(30);
    QElapsedTimer timer;
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        timer.start();
        rig.coins()->coinEnable();
        rig.coins()->coinDisable();
        rig.coins()->coinCurrency(643);
        // Takes the three calls of a round together. If one of them waited for the silent device,
        // the round would last as long as that wait and break the 100 ms limit.
        slowest = qMax(slowest, timer.elapsed());
        QThread::msleep(5);
    }
    QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
    sim.setSilent(false);
    // bringUp left the simulator enabled and each round ends with a disable after its enable, so
    // only the disable may take effect once answers return.
    QVERIFY(AcceptorRig::waitFor([&] { return !sim.enabled(); }));
    QVERIFY(rig.shutdown());
}

void TestNightjar::faults_data()
{
    // The fault travels as an int, which needs no registration as a test data type; faults() casts
    // it back.
    QTest::addColumn<int>("fault");
    QTest::newRow("short") << int(AcceptorSimulator::Short);
    QTest::newRow("dropped") << int(AcceptorSimulator::Drop);
    QTest::newRow("duplicated") << int(AcceptorSimulator::Duplicate);
    QTest::newRow("late") << int(AcceptorSimulator::Late);
}

void TestNightjar::faults()
{
    QFETCH(int, fault);
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    sim.setLateMs(250);
    sim.setRandomFaults(30, {AcceptorSimulator::Fault(fault)}, 77u + quint32(fault));
    const int coins = 30;
    for (int i = 0; i < coins; ++i) {
        // Thirty coins over indexes 0 to 5 make five of each. As the counters add up, a lost or
        // cut reply costs no coin: the next good reading contains it.
        sim.insertCoin(i % 6);
        QThread::msleep(15);
    }
    sim.setRandomFaults(0, {}, 0);
    // The wait uses >= so that a coin credited twice does not end in a time-out but shows in the
    // comparison of the lists below.
    QVERIFY2(AcceptorRig::waitFor([&] { return rig.stacked.size() >= coins; }),
             qPrintable(QString::number(rig.stacked.size())));
    QTest::qWait(200);
    // Without this, a run in which no fault happened to strike would pass and prove nothing.
    QVERIFY(sim.faultCount() > 0);
    QList<double> got = rig.stacked;
    QList<double> expected = sim.stackedLog();
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(got, expected);
    QVERIFY(rig.shutdown());
}

void TestNightjar::vanish()
{
    NightjarSimulator sim;
    AcceptorRig rig(QStringLiteral("nightjar"));
    QVERIFY(bringUp(rig, sim));
    // Set before the coin goes in, since the coin is what brings the simulator to this moment.
    sim.hangUpAt(QStringLiteral("stacked"));
    sim.insertCoin(0);
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.device()->port()->isOpen(); }));
    // The process time covers the device thread as well. A loop spinning on the dead port would
    // burn close to 500 ms during the pause, while a resting one stays far below 200.
    const qint64 cpu = AcceptorTest::processCpuMs();
    QTest::qWait(500);
    QVERIFY2(AcceptorTest::processCpuMs() - cpu < 200, qPrintable(QString::number(AcceptorTest::processCpuMs() - cpu)));
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

// Runs on a QCoreApplication, so no display is needed, while the event loop still delivers what
// the device thread signals.
QTEST_GUILESS_MAIN(TestNightjar)
#include "tst_nightjar.moc"

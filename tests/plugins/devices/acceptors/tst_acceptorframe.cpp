// The pieces every acceptor plug-in compiles in.

#include <acceptorframe.h>

#include <devices/abstractcassettedevice.h>
#include <devices/stackcassette.h>

#include <QtTest>

namespace {
// Just enough of a cassette device to hold a list.
class Box : public AbstractCassetteDevice
{
public:
    void toLogDebug(QString) override {}
    void toLog(QString) override {}
    void initComplete() override {}
    void stacked(int, BanknoteCountList) override {}
    void dispensed(int, BanknoteCountList) override {}
    void transfered(int, int, BanknoteCountList) override {}
    void correctCassetteContent(int, BanknoteCountList, int) override {}
    void cassetteOpened(int, bool) override {}
    // Returns a reference, so the helpers under test change the device's own list.
    QList<ICassette*>& list() { return cassetteList; }
};
} // namespace

class TestAcceptorFrame : public QObject
{
    Q_OBJECT

private slots:
    void commandSlotKeepsTheLastAndOneStoredMeanwhile();
    void nominalsCompareInMinorUnits_data();
    void nominalsCompareInMinorUnits();
    void stackCassetteAndCredit();
    void timing();
};

void TestAcceptorFrame::commandSlotKeepsTheLastAndOneStoredMeanwhile()
{
    // The slot keeps its command in the caller's word rather than a copy, as the last check on
    // word shows.
    QMutex mutex;
    int word = 0;
    AcceptorFrame::CommandSlot slot(&mutex, &word);
    slot.store(4);
    slot.store(4);
    slot.store(5);
    QCOMPARE(slot.peek(), 5); // the last one wins
    const int carried = slot.peek();
    slot.store(6); // the kiosk queues while the exchange runs
    // carried is 5 while the slot already holds 6, so nothing is cleared. An unconditional clear
    // here would lose the command that came in during the exchange.
    slot.clearIf(carried);
    QCOMPARE(slot.peek(), 6);
    slot.clearIf(6);
    // 0 means an empty slot; take() hands over the command and empties the slot in one step.
    QCOMPARE(slot.take(), 0);
    slot.store(1);
    QCOMPARE(slot.take(), 1);
    QCOMPARE(word, 0);
}

void TestAcceptorFrame::nominalsCompareInMinorUnits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("accepted");
    // 0.1f widened to double is about 0.1000000015, which an exact comparison with 0.1 would
    // refuse.
    QTest::newRow("0.1 as a single-precision value") << double(0.1f) << true;
    QTest::newRow("0.1 summed") << 0.05 + 0.05 << true;
    QTest::newRow("10") << 10.0 << true;
    QTest::newRow("0.2") << 0.2 << false;
    QTest::newRow("0") << 0.0 << false;
}

void TestAcceptorFrame::nominalsCompareInMinorUnits()
{
    QFETCH(double, value);
    QFETCH(bool, accepted);
    QCOMPARE(AcceptorFrame::containsNominal({0.1, 0.5, 10}, value), accepted);
    QCOMPARE(AcceptorFrame::number(0.5), QStringLiteral("0.5"));
    QCOMPARE(AcceptorFrame::number(5000), QStringLiteral("5000"));
}

void TestAcceptorFrame::stackCassetteAndCredit()
{
    Box device;
    int id = -1;
    BanknoteCountList list;
    QVERIFY(!AcceptorFrame::credit(&device, BillType(0), 100, 643, &id, &list)); // no cassette: nothing
    QCOMPARE(AcceptorFrame::stackCassetteId(&device), -1);

    AcceptorFrame::makeStackCassette(device.list());
    // The guarded pointer tells whether the first cassette object still exists after the second
    // call, which must replace it and not append another.
    QPointer<QObject> first = device.list().first()->object();
    AcceptorFrame::makeStackCassette(device.list());
    QCOMPARE(device.list().size(), 1);
    // The replaced cassette goes through a deferred delete, and no event loop runs here to carry
    // it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first); // the one it replaced is gone
    ICassette* box = device.list().first();
    QVERIFY(qobject_cast<StackCassette*>(box->object()));
    // Gives the cassette an id unlike the -1 that id starts with, so the later check proves that
    // credit() wrote it.
    box->init(12, QStringLiteral("stack"), BanknoteCountList());

    // A nominal of 0 is refused even though a cassette is now there.
    QVERIFY(!AcceptorFrame::credit(&device, BillType(0), 0, 643, &id, &list));
    // One credit has three effects: the cassette's id, a list with one note of 0.5, and the same
    // note added to the cassette's own content.
    QVERIFY(AcceptorFrame::credit(&device, BillType(1), 0.5, 643, &id, &list));
    QCOMPARE(id, 12);
    QCOMPARE(list, BanknoteCountList(BillType(1), 0.5, 643, 1));
    QCOMPARE(box->banknotes().summBanknotes(), 0.5);
    AcceptorFrame::deleteCassettes(device.list());
    QVERIFY(device.list().isEmpty());
}

void TestAcceptorFrame::timing()
{
    QObject device;
    AcceptorFrame::Timing t;
    // Without a timeScale property the scale is 1, so 200 stays 200. The property is read at
    // load(), which is why each change below is followed by another call.
    t.load(&device);
    QCOMPARE(t.scale(), 1.0);
    QCOMPARE(t.timeout(200), 200);
    device.setProperty("timeScale", 0.05);
    t.load(&device);
    // 200 * 0.05 = 10 for a plain delay. As a time-out the same 10 is raised to 150, while 4000 *
    // 0.05 = 200 already lies above that floor.
    QCOMPARE(t.scaled(200), 10);
    QCOMPARE(t.timeout(200), 150); // a floor for reply time-outs
    QCOMPARE(t.timeout(4000), 200);
    device.setProperty("timeScale", 4);
    t.load(&device);
    QCOMPARE(t.scale(), 1.0); // never slower than the device's own timings
}

QTEST_GUILESS_MAIN(TestAcceptorFrame)
#include "tst_acceptorframe.moc"

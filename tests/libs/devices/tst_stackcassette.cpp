/*
 * Checks that a stacking cassette accepts notes and can be emptied, yet turns down loading and
 * dispensing, and that its stock can be read while other threads add to it. The first test follows
 * one cassette from its opening stock to empty; the second sets three writing threads against one
 * reading loop.
 */
#include <devices/stackcassette.h>

#include <common/banknotecountlist.h>

#include <QSignalSpy>
#include <QtTest>

#include <thread>
#include <vector>

class TestStackCassette : public QObject
{
    Q_OBJECT

private slots:
    void stacksAndRefusesLoadAndDispense();
    void deviceThreadsBookWhileTheKioskReads();
};

void TestStackCassette::stacksAndRefusesLoadAndDispense()
{
    StackCassette box;
    QCOMPARE(box.type(), int(ICassette::Stack));
    QCOMPARE(box.number(), 0);
    box.init(7, QStringLiteral("stack"), BanknoteCountList(BillType(0), 100, 643, 2));
    QSignalSpy changed(&box, &AbstractCassette::changed);

    const BanknoteCountList ten(BillType(0), 10, 643, 1);
    QVERIFY(!box.load(ten));
    QVERIFY(!box.load(ten.first()));
    QVERIFY(!box.dispense(BanknoteCountList(BillType(0), 100, 643, 1)));
    QVERIFY(!box.dispense(BanknoteCount(BillType(0), 100, 643, 1)));
    // Refused calls must leave no trace: no signal, and the stock still worth 2 x 100 = 200.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.banknotes().summBanknotes(), 200.0);

    QVERIFY(box.stack(ten));
    QVERIFY(box.stack(BanknoteCount(BillType(1), 5, 643, 3)));
    QCOMPARE(changed.count(), 2);
    // 2 + 1 + 3 notes make 6, worth 200 + 10 + 15 = 225.
    QCOMPARE(box.banknotes().countBanknotes(), 6);
    QCOMPARE(box.banknotes().summBanknotes(), 225.0);
    QVERIFY(box.unload(box.banknotes()));
    QCOMPARE(box.banknotes().countBanknotes(), 0);
    QCOMPARE(box.id(), 7);
}

void TestStackCassette::deviceThreadsBookWhileTheKioskReads()
{
    StackCassette box;
    box.init(1, QStringLiteral("stack"), BanknoteCountList());
    const int perThread = 2000;
    std::vector<std::thread> devices;
    for (int t = 0; t < 3; ++t) {
        // t is copied because the loop changes it while the thread runs; box is shared by
        // reference.
        devices.emplace_back([&box, t] {
            for (int i = 0; i < perThread; ++i)
                box.stack(BanknoteCountList(BillType(t == 2 ? 1 : 0), 10.0 * (t + 1), 643, 1));
        });
    }
    int lastSeen = 0;
    for (int i = 0; i < 2000; ++i) {
        const int seen = box.banknotes().countBanknotes();
        QVERIFY(seen >= lastSeen); // never a torn or shrinking view
        lastSeen = seen;
        box.banknoteTypes();
        box.title();
    }
    for (auto& d : devices)
        d.join();
    QCOMPARE(box.banknotes().countBanknotes(), 3 * perThread);
    // The threads add notes of 10, 20 and 30, 2000 of each.
    QCOMPARE(box.banknotes().summBanknotes(), perThread * (10.0 + 20.0 + 30.0));
}

QTEST_GUILESS_MAIN(TestStackCassette)
#include "tst_stackcassette.moc"

/*
 * Checks how a sum is split into notes or coins when each nominal has a limited stock. Rows give
 * the nominals, the pieces held, the sum, and the expected counts with the amount they reach.
 * Counts stand in the order of the nominals, so the lists are matched by position.
 */
#include <utils/dispensecalculator.h>

#include <QtTest>

typedef QList<double> Nominals;
typedef QList<int> Counts;

class TestDispenseCalculator : public QObject
{
    Q_OBJECT
private slots:
    void splits_data();
    void splits();
    void listFormGivesTheSameCounts();
};

void TestDispenseCalculator::splits_data()
{
    QTest::addColumn<Nominals>("nominals");
    QTest::addColumn<Counts>("held");
    QTest::addColumn<double>("sum");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<double>("available");

    QTest::newRow("fewest notes") << Nominals{100, 50, 20} << Counts{5, 5, 5} << 170.0 << true
                                  << Counts{1, 1, 1} << 170.0;
    // Taking the largest first would use 100 and 50 and leave 10, which no note covers. The answer
    // passes over the 50: 100 + 3 * 20 = 160.
    QTest::newRow("greedy would fail") << Nominals{100, 50, 20} << Counts{1, 1, 5} << 160.0 << true
                                       << Counts{1, 0, 3} << 160.0;
    QTest::newRow("only small notes") << Nominals{50, 20} << Counts{1, 3} << 60.0 << true << Counts{0, 3} << 60.0;
    // When the sum is out of reach the result is false, but counts and amount still describe the
    // best that can be paid, here 150 of 170.
    QTest::newRow("not enough notes") << Nominals{100, 50} << Counts{1, 1} << 170.0 << false
                                      << Counts{1, 1} << 150.0;
    QTest::newRow("not a multiple") << Nominals{100} << Counts{10} << 250.0 << false << Counts{2} << 200.0;
    QTest::newRow("empty cassette") << Nominals{100, 50} << Counts{0, 4} << 100.0 << true << Counts{0, 2} << 100.0;
    // All values here are exact in binary, so the amounts can be compared directly: 2 * 1 + 3 *
    // 0.5 = 3.5.
    QTest::newRow("coins") << Nominals{1, 0.5} << Counts{2, 3} << 3.5 << true << Counts{2, 3} << 3.5;
    QTest::newRow("zero sum") << Nominals{100} << Counts{1} << 0.0 << true << Counts{0} << 0.0;
    QTest::newRow("no notes at all") << Nominals{100, 50} << Counts{0, 0} << 100.0 << false
                                     << Counts{0, 0} << 0.0;
    // Equal nominals stay separate entries, each bounded by its own stock.
    QTest::newRow("same nominal twice") << Nominals{50, 50} << Counts{1, 2} << 150.0 << true
                                        << Counts{1, 2} << 150.0;
}

void TestDispenseCalculator::splits()
{
    QFETCH(Nominals, nominals);
    QFETCH(Counts, held);
    QFETCH(double, sum);
    QFETCH(bool, exact);
    QFETCH(Counts, counts);
    QFETCH(double, available);

    DispenseCalculator calc;
    calc.init(nominals, held);
    Counts out;
    // No row expects -1, so an amount that calc leaves unset fails the comparison.
    double avail = -1;
    QString text;
    QCOMPARE(calc.calc(sum, out, avail, text), exact);
    QCOMPARE(out, counts);
    QCOMPARE(avail, available);
    QVERIFY(!text.isEmpty());
    for (int i = 0; i < out.size(); ++i)
        QVERIFY(out[i] <= held[i]);
}

void TestDispenseCalculator::listFormGivesTheSameCounts()
{
    DispenseCalculator calc;
    QCOMPARE(calc.calc(160, {100, 50, 20}, {1, 1, 5}), Counts({1, 0, 3}));
    // A sum below the smallest note gives a zero for each nominal, not an empty list.
    QCOMPARE(calc.calc(30, {100}, {3}), Counts({0}));
}

QTEST_GUILESS_MAIN(TestDispenseCalculator)
#include "tst_dispensecalculator.moc"

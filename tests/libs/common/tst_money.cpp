/*
 * Checks the money types of the common library by worked values: lists that merge and remove
 * banknote counts, the text form of a banknote's type, a cassette that stacks and dispenses, and
 * the formatting and selection of currency amounts. Two helpers build notes in currencies 643 and
 * 840, so the tests can mix currencies in one list. The table-driven tests fetch the columns that
 * their _data slot fills, and Qt Test runs that slot first.
 */
#include <common/abstractcassette.h>
#include <common/banknotecountlist.h>
#include <common/currencyutility.h>

#include <QSignalSpy>
#include <QtTest>

namespace {
Banknote rub(double nominal) { return Banknote(Banknote::Note, nominal, 643); }
Banknote usd(double nominal) { return Banknote(Banknote::Note, nominal, 840); }

// A cassette just concrete enough to create; the fixed Dispense type is what the filter checks at
// the end of the cassette test rely on.
class TestBox : public AbstractCassette
{
public:
    int type() const override { return ICassette::Dispense; }
};
}

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void listMergesKindsAndSums();
    void listRemovesAndCompares();
    void banknoteNameRoundTripsType();
    void cassetteNeverGoesNegative();
    void currencyStrings_data();
    void currencyStrings();
    void acceptedNominals_data();
    void acceptedNominals();
};

void TestMoney::listMergesKindsAndSums()
{
    BanknoteCountList l(rub(100), 2);
    l.addBanknotes(rub(100), 3);
    l.addBanknotes(BanknoteCount(Banknote::Coin, 5, 643, 4));
    l.addBanknotes(usd(100), 1);
    // Both additions of the 100 note fall into one entry of 2 + 3 = 5. With four coins of 5 and
    // one dollar note that makes 3 entries and 10 pieces, 9 of them in 643, worth 500 + 20 = 520.
    QCOMPARE(l.size(), 3);
    QCOMPARE(l.countOf(rub(100)), 5);
    QCOMPARE(l.countBanknotes(), 10);
    QCOMPARE(l.countBanknotes(643), 9);
    QCOMPARE(l.summBanknotes(643), 520.0);
    // Without a currency the nominals are simply added, with no conversion: 520 + 100 = 620.
    QCOMPARE(l.summBanknotes(), 620.0);
    // a coin and a note of the same nominal are different kinds
    l.addBanknotes(BanknoteCount(Banknote::Note, 5, 643, 1));
    QCOMPARE(l.size(), 4);
    const BanknoteCountList sorted = l.sortedByNominal();
    QCOMPARE(sorted.first().banknote().nominal(), 5.0);
    QCOMPARE(sorted.last().banknote().nominal(), 100.0);
}

void TestMoney::listRemovesAndCompares()
{
    BanknoteCountList a(rub(50), 2);
    a.addBanknotes(rub(10), 1);
    // Filled in the opposite order to a, so the comparison must not depend on order.
    BanknoteCountList b(rub(10), 1);
    b.addBanknotes(rub(50), 2);
    QVERIFY(a.compare(b));
    b.removeBanknotes(rub(50), 2);
    // Removing the last note leaves an entry with count 0, so the size stays 2 until
    // removeNullCount drops it.
    QCOMPARE(b.countOf(rub(50)), 0);
    QCOMPARE(b.size(), 2);
    b.removeNullCount();
    QCOMPARE(b.size(), 1);
    QVERIFY(!a.compare(b));
    b.addBanknotes(rub(50), 2);
    b.addBanknotes(rub(500), 0);
    QVERIFY(a.compare(b));   // null counts do not count
}

void TestMoney::banknoteNameRoundTripsType()
{
    Banknote coin(Banknote::Coin, 2, 643);
    Banknote back;
    back.setType(coin.name());
    QCOMPARE(back.type(), Banknote::Coin);
    back.setType(rub(10).name());
    QCOMPARE(back.type(), Banknote::Note);
    QCOMPARE(coin.getTypeCaptionNoTr(), QStringLiteral("Coin"));
    QVERIFY(rub(10).isMoney());
    QVERIFY(!Banknote().isMoney());
}

void TestMoney::cassetteNeverGoesNegative()
{
    TestBox box;
    QSignalSpy changed(&box, &AbstractCassette::changed);
    QCOMPARE(box.number(), 0);
    box.init(4, QStringLiteral("Dispenser cassette 1"), BanknoteCountList(rub(100), 3));
    // Five notes are asked of a box holding three: the call succeeds and empties it. Had the count
    // gone to -2, stacking two more would give 0 and not the 200 expected below.
    QVERIFY(box.dispense(BanknoteCount(rub(100), 5)));
    QVERIFY(box.banknotes().isEmpty());
    QVERIFY(box.stack(BanknoteCountList(rub(100), 2)));
    QCOMPARE(box.banknotes().summBanknotes(), 200.0);
    QCOMPARE(changed.count(), 3);
    CassetteList list;
    list << &box;
    QCOMPARE(list.filterByType({ICassette::Dispense}).size(), 1);
    QVERIFY(list.filterByType({ICassette::Stack}).isEmpty());
}

void TestMoney::currencyStrings_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("currency");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("roubles") << 1500.0 << 643 << false << QString::fromUtf8("1500.00 руб.");
    QTest::newRow("grouped") << 1234567.5 << 643 << true << QString::fromUtf8("1 234 567.50 руб.");
    QTest::newRow("dollars") << 12.5 << 840 << false << "$12.50";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value directly
    // would print 2.67.
    QTest::newRow("half up") << 2.675 << 840 << false << "$2.68";
    QTest::newRow("negative grouped") << -1000.0 << 710 << true << "R -1 000.00";
    QTest::newRow("unknown currency") << 7.0 << 1 << false << "7.00";
    // Past what an int holds in cents.
    QTest::newRow("above 2^31 cents") << 30850000.0 << 643 << true << QString::fromUtf8("30 850 000.00 руб.");
    // In cents this is -3085000025, below the int minimum of -2147483648.
    QTest::newRow("below -2^31 cents") << -30850000.25 << 840 << false << "$-30850000.25";
}

void TestMoney::currencyStrings()
{
    QFETCH(double, amount);
    QFETCH(int, currency);
    QFETCH(bool, group);
    QFETCH(QString, text);
    QCOMPARE(CurrencyUtility::getCurrencyString(amount, 2, currency, group), text);
}

void TestMoney::acceptedNominals_data()
{
    QTest::addColumn<QList<double>>("provider");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<double>>("notes");
    QTest::addColumn<QList<double>>("coins");
    const QList<double> allNotes = CurrencyUtility::getDefaultAvailableNotes(643);
    const QList<double> allCoins = CurrencyUtility::getDefaultAvailableCoins(643);
    QTest::newRow("no limits") << QList<double>() << QString() << allNotes << allCoins;
    // 10 is both a note and a coin of the rouble
    QTest::newRow("setting") << QList<double>() << "10;100;5;junk" << QList<double>{10, 100} << QList<double>{5, 10};
    // The provider's list narrows the notes only: 10 is missing from it and 1000 from the setting,
    // which leaves 100, while the coins still follow the setting alone.
    QTest::newRow("setting and provider") << QList<double>{100, 1000, 5} << "10;100;5"
                                          << QList<double>{100} << QList<double>{5, 10};
    QTest::newRow("provider only") << QList<double>{500} << QString() << QList<double>{500} << allCoins;
}

void TestMoney::acceptedNominals()
{
    QFETCH(QList<double>, provider);
    QFETCH(QString, setting);
    QFETCH(QList<double>, notes);
    QFETCH(QList<double>, coins);
    // -1 is no nominal, so it marks what the lists held before the call.
    QList<double> n{-1};
    QList<double> c{-1};
    CurrencyUtility::acceptedNominals(provider, setting, 643, n, c);
    QCOMPARE(n, QList<double>{-1} + notes);   // appended, never cleared
    QCOMPARE(c, QList<double>{-1} + coins);
}

// The moc output has to be included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"

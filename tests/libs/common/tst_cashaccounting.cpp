#include <common/cassettedescription.h>
#include <common/casseteoperation.h>
#include <common/collector.h>
#include <common/encashmentstatistic.h>
#include <common/moneytransfer.h>
#include <common/serviceoperation.h>

#include <QtTest>

namespace {
BanknoteCount notes(double nominal, int count) { return BanknoteCount(Banknote::Note, nominal, 643, count); }
}

class TestCashAccounting : public QObject
{
    Q_OBJECT
private slots:
    void cassetteStatisticSplitsByAuthorAndMovement();
    void transactionAndSessionStatistics();
    void enumTextsAndFallbacks_data();
    void enumTextsAndFallbacks();
    void emptyRecords();
    void transfersOrderByPostDate();
};

void TestCashAccounting::cassetteStatisticSplitsByAuthorAndMovement()
{
    StatisticOnCassetteId s;
    QVERIFY(s.isEmpty());
    s.add(1, User::Customer, CasseteOperation::In, notes(100, 3));
    s.add(1, User::Customer, CasseteOperation::In, notes(100, 2));
    s.add(1, User::Customer, CasseteOperation::TransferIn, notes(100, 1));
    s.add(4, User::Customer, CasseteOperation::Out, notes(50, 2));
    s.add(1, User::Collector, CasseteOperation::Out, notes(100, 5));
    s.add(4, 2, CasseteOperation::In, notes(50, 10));

    const StatisticOnUserType box1 = s.statisticOnUserType(1);
    QCOMPARE(box1.payerStacked().summBanknotes(), 500.0);
    QCOMPARE(box1.payerTransferedIN().summBanknotes(), 100.0);
    QCOMPARE(box1.incasatorDispensed().countBanknotes(), 5);
    QVERIFY(s.statisticOnUserType(7).isEmpty());
    QCOMPARE(s.incasatorDispensed(1).summBanknotes(), 500.0);
    QCOMPARE(s.totalPayerStacked().summBanknotes(), 500.0);   // moves between boxes are not customer money
    QCOMPARE(s.totalPayerDispensed().summBanknotes(), 100.0);
    QCOMPARE(s.totalIncasatorStacked().summBanknotes(), 500.0);
    QCOMPARE(s.totalIncasatorDispensed().summBanknotes(), 500.0);

    const StatisticSummaryOnUser summary = s.getSummaryStatistic();
    const Banknote hundred = notes(100, 0).banknote();
    QCOMPARE(summary.uniqueBanknotes().size(), 2);
    QCOMPARE(summary.uniqueBanknotes().first().nominal(), 50.0);
    QCOMPARE(summary.payerStacked(hundred), 5);
    QCOMPARE(summary.incassatorDispensed(hundred), 5);
    QCOMPARE(summary.getStatisticForUser(User::Collector).totalCount(CasseteOperation::In), 10);
    QVERIFY(!s.totalToText().isEmpty());
}

void TestCashAccounting::transactionAndSessionStatistics()
{
    StatisticOnTransactionType t;
    t.add(0, 100, 5);
    t.add(0, 50, 2.5);
    t.add(1, 30, 0);
    QCOMPARE(t.inAmount(), 150.0);
    QCOMPARE(t.inCommission(), 7.5);
    QCOMPARE(t.outAmount(), 30.0);
    QCOMPARE(t.count(0), 2);

    StatisticOnSession s;
    QVERIFY(s.isEmpty());
    FoundPayment p;
    p.id = QStringLiteral("17");
    s.add(9, p, CasseteOperation::In, notes(10, 2));
    s.add(3, FoundPayment(), CasseteOperation::Out, notes(10, 1));
    s.add(9, FoundPayment(), CasseteOperation::In, notes(10, 1));
    QCOMPARE(s.sessions(), (QList<qulonglong>{9, 3}));
    QCOMPARE(s.detail(9).id, QStringLiteral("17"));   // the first payment of a session stays
    QCOMPARE(s.statistic(9, CasseteOperation::In).countBanknotes(), 3);
    QCOMPARE(s.getSummaryStatistic().totalCount(CasseteOperation::In), 3);
    QCOMPARE(s.getSummaryStatistic().totalCount(CasseteOperation::Out), 1);
}

void TestCashAccounting::enumTextsAndFallbacks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("group stacker") << "group" << "Stacker" << 0;
    QTest::newRow("group unknown") << "group" << "stacker" << 3;   // exact names only
    QTest::newRow("box type") << "box" << "DispenserCassette" << 3;
    QTest::newRow("box unknown") << "box" << "" << 6;
    QTest::newRow("target") << "target" << "Customer" << 1;
    QTest::newRow("target unknown") << "target" << "Somewhere" << 9;
    QTest::newRow("transfer type") << "type" << "BoxToBox" << 1;
}

void TestCashAccounting::enumTextsAndFallbacks()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, value);
    if (kind == "group") {
        QCOMPARE(int(CassetteDescription::groupFromName(text)), value);
    } else if (kind == "box") {
        QCOMPARE(int(CassetteDescription::boxTypeFromName(text)), value);
    } else if (kind == "target") {
        QCOMPARE(int(MoneyTransfer::targetFromName(text)), value);
        QCOMPARE(MoneyTransfer::targetFromName(MoneyTransfer::targetName(value)), MoneyTransfer::Target(value));
    } else {
        QCOMPARE(int(MoneyTransfer::typeFromName(text)), value);
    }
}

void TestCashAccounting::emptyRecords()
{
    const CassetteDescription none;
    QCOMPARE(none.id, 0);
    QCOMPARE(int(none.name), 9);
    QCOMPARE(int(none.boxType), 6);
    QCOMPARE(int(none.group), 3);
    QVERIFY(!none.isLoad && !none.isUnload && !none.isStack && !none.isDispense);
    // the store selects boxes by these group texts in lower case
    QCOMPARE(CassetteDescription::groupName(0).toLower(), QStringLiteral("stacker"));
    QCOMPARE(CassetteDescription::groupName(1).toLower(), QStringLiteral("rejector"));
    QCOMPARE(CassetteDescription::groupName(2).toLower(), QStringLiteral("dispenser"));
    QCOMPARE(Collector().id, -2);
    QCOMPARE(ServiceOperation().collector.id, -2);
    QCOMPARE(User::fromSession(5).type(), User::Customer);
    QCOMPARE(User::fromSession(0).type(), User::Collector);
    MoneyTransfer t;
    t.amount = 5;
    t.startOpId = 3;
    t.reset();
    QCOMPARE(t.amount, 0.0);
    QCOMPARE(t.startOpId, qint64(0));
}

void TestCashAccounting::transfersOrderByPostDate()
{
    MoneyTransfer a;
    a.id = 2;
    a.postDate = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
    MoneyTransfer b;
    b.id = 1;
    b.postDate = QDateTime(QDate(2024, 1, 1), QTime(11, 0));
    QList<MoneyTransfer> l{b, a};
    std::sort(l.begin(), l.end());
    QCOMPARE(l.first().id, qint64(2));
}

QTEST_GUILESS_MAIN(TestCashAccounting)
#include "tst_cashaccounting.moc"

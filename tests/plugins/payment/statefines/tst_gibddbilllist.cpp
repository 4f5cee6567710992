// The unpaid fines read from the check answer and the list the customer
// chooses one from, on each skin's variant.
#include "billlistvariants.h"
#include "gibddbill.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(GibddBillList)
typedef std::function<AbstractGibddBillList*()> ListMaker;
Q_DECLARE_METATYPE(ListMaker)

namespace {
PaymentAttribute attribute(const QString& name, const QString& value)
{
    PaymentAttribute a = PaymentAttribute::getTextAttributeForShowAndPrint(name, value);
    return a;
}

PaymentAttributeList attrs(const QList<PaymentAttribute>& list)
{
    return PaymentAttributeList(list);
}

GibddBill bill(const QString& number, int amount, const QString& discount = QString(), QDate until = QDate())
{
    GibddBill b;
    b.number = number;
    b.amount = amount;
    b.date = QDate(2014, 2, 1);
    b.expireDate = QDate(2014, 4, 1);
    b.billFor = "Fine " + number;
    b.supplierName = "Police";
    b.supplierBankName = "Bank";
    b.treasureBranch = "Treasury";
    b.discountSize = discount;
    b.discountDate = until;
    return b;
}

QString labelText(QWidget* w, const char* name)
{
    QLabel* l = w->findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}
}

class TestGibddBillList : public QObject
{
    Q_OBJECT

private:
    void variants();

private slots:
    void readsCharges_data();
    void readsCharges();
    void list_data();
    void list();
    void choosing_data() { variants(); }
    void choosing();
};

void TestGibddBillList::readsCharges_data()
{
    QTest::addColumn<PaymentAttributeList>("attributes");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QList<int>>("amounts");
    QTest::addColumn<int>("dropped");

    const QString two = R"([{"BillNumber":"1","ChargeAmount":"1500","BillDate":"2014-02-01T10:00:00",
        "DiscountSize":"50","DiscountDate":"2014-03-01T00:00:00","Other":"x"},{"BillNumber":"2","ChargeAmount":"300"}])";
    QTest::newRow("two, in order") << attrs({attribute("charges", two)}) << QStringList{"1", "2"}
                                   << QList<int>{1500, 300} << 0;
    QTest::newRow("names in any case")
        << attrs({attribute("CHARGES", R"([{"billnumber":"7","CHARGEAMOUNT":"20"}])")})
        << QStringList{"7"} << QList<int>{20} << 0;
    QTest::newRow("whole amount with zero cents")
        << attrs({attribute("charges", R"([{"BillNumber":"1","ChargeAmount":"1500.00"},
                                                         {"BillNumber":"2","ChargeAmount":700}])")})
        << QStringList{"1", "2"} << QList<int>{1500, 700} << 0;
    QTest::newRow("no whole amount above 0 is dropped")
        << attrs({attribute("charges", R"([{"BillNumber":"1","ChargeAmount":"12.50"},
            {"BillNumber":"2","ChargeAmount":"0"},{"BillNumber":"3","ChargeAmount":"many"},
            {"BillNumber":"4","ChargeAmount":"-5"},{"BillNumber":"5"},{"BillNumber":"6","ChargeAmount":"40"}])")})
        << QStringList{"6"} << QList<int>{40} << 5;
    QTest::newRow("empty number is dropped")
        << attrs({attribute("charges", R"([{"BillNumber":"","ChargeAmount":"5"},{"ChargeAmount":"5"}])")})
        << QStringList{} << QList<int>{} << 2;
    QTest::newRow("later charges come after")
        << attrs({attribute("charges", R"([{"BillNumber":"1","ChargeAmount":"5"}])"),
                                attribute("other", "[]"),
                                attribute("Charges", R"([{"BillNumber":"2","ChargeAmount":"6"}])")})
        << QStringList{"1", "2"} << QList<int>{5, 6} << 0;
    QTest::newRow("no JSON") << attrs({attribute("charges", "<html>502</html>")}) << QStringList{}
                             << QList<int>{} << 1;
    QTest::newRow("no list") << attrs({attribute("charges", R"({"BillNumber":"1"})")}) << QStringList{}
                             << QList<int>{} << 1;
    QTest::newRow("truncated") << attrs({attribute("charges", R"([{"BillNumber":"1","Char)")})
                               << QStringList{} << QList<int>{} << 1;
    QTest::newRow("no charges") << attrs({attribute("fio", "x")}) << QStringList{} << QList<int>{} << 0;
}

void TestGibddBillList::readsCharges()
{
    QFETCH(PaymentAttributeList, attributes);
    QFETCH(QStringList, numbers);
    QFETCH(QList<int>, amounts);
    QFETCH(int, dropped);
    QStringList why;
    const GibddBillList bills = readCharges(attributes, &why);
    QStringList gotNumbers;
    QList<int> gotAmounts;
    for (const GibddBill& b : bills) {
        gotNumbers << b.number;
        gotAmounts << b.amount;
    }
    QCOMPARE(gotNumbers, numbers);
    QCOMPARE(gotAmounts, amounts);
    QCOMPARE(why.size(), dropped);
    if (QByteArray(QTest::currentDataTag()) == "two, in order") {
        QCOMPARE(bills.first().date, QDate(2014, 2, 1));
        QCOMPARE(bills.first().discountDate, QDate(2014, 3, 1));
        QCOMPARE(bills.first().discountSize, QStringLiteral("50"));
    }
}

void TestGibddBillList::variants()
{
    QTest::addColumn<ListMaker>("make");
    QTest::newRow("default") << ListMaker([] { return new DefaultBillList; });
    QTest::newRow("1024x768") << ListMaker([] { return new Default15BillList; });
    QTest::newRow("market") << ListMaker([] { return new MarketBillList; });
}

void TestGibddBillList::list_data()
{
    QTest::addColumn<ListMaker>("make");
    QTest::addColumn<GibddBillList>("bills");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("details");     // labelBillFor, empty: panel hidden and "Debt not found" shown
    QTest::addColumn<QStringList>("discounts");

    const QList<QPair<QString, ListMaker>> makers = {
        {"default", [] { return new DefaultBillList; }},
        {"1024x768", [] { return new Default15BillList; }},
        {"market", [] { return new MarketBillList; }}};
    for (const auto& m : makers) {
        const QByteArray v = m.first.toLatin1();
        QTest::newRow((v + ": empty").constData()) << m.second << GibddBillList() << false << QString() << QStringList();
        QTest::newRow((v + ": one").constData()) << m.second << GibddBillList{bill("A1", 500)} << true << "Fine A1"
                                   << QStringList{""};
        QTest::newRow((v + ": discounts").constData())
            << m.second
            << GibddBillList{bill("A1", 500, "50", QDate(2014, 3, 1)), bill("A2", 5, "", QDate(2014, 3, 1)),
                             bill("A3", 5, "25")}
            << true << "Fine A1" << QStringList{"sale 50% until 01.03.2014", "", "sale 25%"};
    }
}

void TestGibddBillList::list()
{
    QFETCH(ListMaker, make);
    QFETCH(GibddBillList, bills);
    QFETCH(bool, next);
    QFETCH(QString, details);
    QFETCH(QStringList, discounts);

    std::unique_ptr<AbstractGibddBillList> list(make());
    list->setCurrencyId(643);
    // A first fill is replaced as a whole by the second.
    list->setBills({bill("OLD1", 1), bill("OLD2", 2)});
    list->setBills(bills);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list->show();
    QCOMPARE(list->items().size(), bills.size());
    QCOMPARE(list->findChild<QPushButton*>("pbNext")->isEnabled(), next);
    QCOMPARE(list->findChild<QLabel*>("labelDebtNotFound")->isVisible(), details.isEmpty());
    QCOMPARE(list->findChild<QWidget*>("widgetDetailInfo")->isVisible(), !details.isEmpty());
    if (!details.isEmpty())
        QCOMPARE(labelText(list.get(), "labelBillFor"), details);
    QCOMPARE(list->selectedBill().number, bills.isEmpty() ? QString() : bills.first().number);
    for (int i = 0; i < bills.size(); ++i) {
        QCOMPARE(list->items().at(i)->checkBox()->isChecked(), i == 0);
        QCOMPARE(labelText(list->items().at(i), "labelDiscount"), discounts.at(i));
        QCOMPARE(labelText(list->items().at(i), "labelNumber"), bills.at(i).number);
    }

    // Whatever the list held, the chosen bill gives exactly eight attributes.
    PaymentAttributeList attributes = attrs({attribute("charges", "[]"), attribute("x", "y")});
    list->selectedBillAttributes(attributes);
    QCOMPARE(attributes.size(), 8);
    QCOMPARE(attributes.first().value(), bills.isEmpty() ? QString() : bills.first().number);
    QCOMPARE(attributes.at(1).value(), bills.isEmpty() ? QString() : QStringLiteral("01.02.2014"));
}

void TestGibddBillList::choosing()
{
    QFETCH(ListMaker, make);
    std::unique_ptr<AbstractGibddBillList> list(make());
    list->setCurrencyId(643);
    GibddBillList bills;
    for (int i = 0; i < 30; ++i)
        bills << bill(QString("N%1").arg(i), 100 + i);
    list->setBills(bills);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QSignalSpy alive(list.get(), &AbstractGibddBillList::resetFormTimeout);

    // A touch on the row's text checks it; the details follow the choice.
    AbstractGibddBillItem* third = list->items().at(2);
    QTest::mouseClick(third->findChild<QLabel*>("labelAmount"), Qt::LeftButton);
    QVERIFY(third->checkBox()->isChecked());
    QVERIFY(!list->items().first()->checkBox()->isChecked());
    QCOMPARE(list->selectedBill().number, QStringLiteral("N2"));
    QCOMPARE(labelText(list.get(), "labelBillFor"), QStringLiteral("Fine N2"));
    QVERIFY(!alive.isEmpty());
    QCOMPARE(alive.last().first().toInt(), 120000);

    // Touching the checked row again changes nothing.
    QTest::mouseClick(third, Qt::LeftButton);
    QVERIFY(third->checkBox()->isChecked());
    QCOMPARE(list->selectedBill().number, QStringLiteral("N2"));

    alive.clear();
    QScrollBar* bar = list->findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QCOMPARE(alive.size(), 1);
    QCOMPARE(alive.first().first().toInt(), 120000);
    // Only the rows in view are shown; the last one is, with its own texts,
    // and the chosen one off screen keeps its choice.
    QTRY_VERIFY(list->items().last()->isVisible());
    QCOMPARE(labelText(list->items().last(), "labelNumber"), QStringLiteral("N29"));
    QVERIFY(!list->items().first()->isVisible());
    QVERIFY(third->checkBox()->isChecked());
    int shown = 0;
    for (AbstractGibddBillItem* row : list->items())
        shown += row->isVisible() ? 1 : 0;
    QVERIFY2(shown < 12, qPrintable(QString::number(shown)));
    const QPoint last = list->items().last()->mapTo(list.get(), QPoint(5, 5));
    QVERIFY(list->rect().contains(last));
    QTest::mouseClick(list->items().last()->findChild<QLabel*>("labelNumber"), Qt::LeftButton);
    QCOMPARE(list->selectedBill().number, QStringLiteral("N29"));
    bar->setValue(0);
    QTRY_VERIFY(third->isVisible());
    QVERIFY(third->checkBox()->isChecked() == false);

    QSignalSpy next(list.get(), &AbstractGibddBillList::nextClicked);
    QSignalSpy back(list.get(), &AbstractGibddBillList::backClicked);
    list->findChild<QPushButton*>("pbNext")->click();
    list->findChild<QPushButton*>("pbBack")->click();
    QCOMPARE(next.size(), 1);
    QCOMPARE(back.size(), 1);

    // Kept in the build tree for a look.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    QVERIFY(list->grab().save(shots + QStringLiteral("/gibddbilllist_%1.png").arg(QTest::currentDataTag())));
}

QTEST_MAIN(TestGibddBillList)
#include "tst_gibddbilllist.moc"

#include <common/commission.h>
#include <common/field.h>
#include <common/icommisioncalculator.h>
#include <common/provider.h>

#include <QtTest>

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void calculators_data();
    void calculators();
    void lowerCoversTheUpperMinimum_data();
    void lowerCoversTheUpperMinimum();
    void commissionTestAndReset();
    void fieldCheck_data();
    void fieldCheck();
    void delphiMask_data();
    void delphiMask();
    void valueOfAShownText_data();
    void valueOfAShownText();
    void fieldListByName();
    void providerTags();
};

void TestCatalogue::calculators_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("fix");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("upper");      // commission on top of sum
    QTest::addColumn<double>("lowerPay");   // amount to the provider out of sum
    QTest::newRow("no commission") << 0.0 << 0.0 << 0.0 << 100.0 << 0.0 << 100.0;
    QTest::newRow("percent") << 0.0 << 5.0 << 0.0 << 105.0 << 5.25 << 100.0;
    QTest::newRow("minimum wins") << 10.0 << 1.0 << 0.0 << 110.0 << 10.0 << 100.0;
    QTest::newRow("fix") << 0.0 << 0.0 << 3.0 << 103.0 << 3.0 << 100.0;
    QTest::newRow("all three") << 10.0 << 2.5 << 5.0 << 1000.0 << 30.0 << 970.73;
    QTest::newRow("sum below commission") << 10.0 << 0.0 << 0.0 << 5.0 << 10.0 << 0.0;
    QTest::newRow("zero") << 10.0 << 2.0 << 1.0 << 0.0 << 0.0 << 0.0;
}

void TestCatalogue::calculators()
{
    QFETCH(double, min);
    QFETCH(double, percent);
    QFETCH(double, fix);
    QFETCH(double, sum);
    QFETCH(double, upper);
    QFETCH(double, lowerPay);
    UpperCommissionCalculator up(min, percent, fix);
    LowerCommissionCalculator low(min, percent, fix);
    QCOMPARE(up.commission(sum), upper);
    QCOMPARE(up.amountToPay(sum), sum);
    QCOMPARE(low.amountToPay(sum), lowerPay);
    QCOMPARE(low.toPay(sum), lowerPay);
    QCOMPARE(low.amountToPay(sum) + low.commission(sum), sum);
    // an upper calculator copied from the lower one keeps its parameters
    const ICommisionCalculator& base = low;
    UpperCommissionCalculator copy(base);
    QCOMPARE(copy.commission(sum), upper);
}

void TestCatalogue::lowerCoversTheUpperMinimum_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("fix");
    QTest::addColumn<double>("amount");
    QTest::newRow("percent odd cents") << 0.0 << 3.33 << 0.0 << 77.77;
    QTest::newRow("minimum") << 15.0 << 1.0 << 0.0 << 10.0;
    QTest::newRow("all three") << 10.0 << 2.5 << 5.0 << 333.33;
    QTest::newRow("percent 33.333333") << 0.0 << 33.333333 << 0.5 << 1.01;
}

void TestCatalogue::lowerCoversTheUpperMinimum()
{
    // Inserting amount plus its upper commission must credit at least the amount.
    QFETCH(double, min);
    QFETCH(double, percent);
    QFETCH(double, fix);
    QFETCH(double, amount);
    UpperCommissionCalculator up(min, percent, fix);
    LowerCommissionCalculator low(min, percent, fix);
    const double inserted = amount + up.commission(amount);
    QVERIFY2(low.amountToPay(inserted) >= amount - 1e-9,
             qPrintable(QString("%1 -> %2").arg(inserted).arg(low.amountToPay(inserted))));
    QVERIFY(low.amountToPay(inserted) + low.commission(inserted) <= inserted + 1e-9);
}

void TestCatalogue::commissionTestAndReset()
{
    Commission ok(QStringLiteral("12"), 10, 2.5, 0);
    QString msg;
    QVERIFY(!ok.testAndReset(msg));
    QVERIFY(msg.isEmpty());
    QVERIFY(!ok.isEmpty());
    Commission bad(QStringLiteral("12"), -1, 150, 2);
    QVERIFY(bad.testAndReset(msg));
    QVERIFY(msg.contains(QLatin1String("percent")));
    QCOMPARE(bad.min, 0.0);
    QCOMPARE(bad.percent, 0.0);
    QCOMPARE(bad.fix, 2.0);
    bad.clear();
    QVERIFY(bad.isEmpty());
}

void TestCatalogue::fieldCheck_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("regexp");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("required empty") << true << 0 << 0 << false << "" << "" << false;
    QTest::newRow("optional empty") << false << 5 << 0 << true << "\\d+" << "" << true;
    QTest::newRow("too short") << true << 10 << 10 << false << "" << "12345" << false;
    QTest::newRow("exact length") << true << 10 << 10 << false << "" << "9161234567" << true;
    QTest::newRow("too long") << true << 0 << 3 << false << "" << "1234" << false;
    QTest::newRow("no max") << true << 0 << 0 << false << "" << QString(300, 'a') << true;
    QTest::newRow("number with letter") << true << 0 << 0 << true << "" << "12a4" << false;
    QTest::newRow("number with point") << true << 0 << 0 << true << "" << "12.4" << false;
    QTest::newRow("regexp whole value") << true << 0 << 0 << false << "9\\d{2}" << "9123" << false;
    QTest::newRow("regexp match") << true << 0 << 0 << false << "9\\d{2}" << "912" << true;
    QTest::newRow("broken regexp") << true << 0 << 0 << false << "(" << "912" << false;
    QTest::newRow("cyrillic length") << true << 3 << 3 << false << "" << QString::fromUtf8("Иван") << false;
}

void TestCatalogue::fieldCheck()
{
    QFETCH(bool, required);
    QFETCH(int, minLength);
    QFETCH(int, maxLength);
    QFETCH(bool, number);
    QFETCH(QString, regexp);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    Field f;
    f.required = required;
    f.minLength = minLength;
    f.maxLength = maxLength;
    f.number = number;
    f.regexp = regexp;
    QCOMPARE(f.check(value), accepted);
}

void TestCatalogue::delphiMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("qtMask");
    QTest::addColumn<bool>("saveLiterals");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");
    QTest::newRow("phone") << "!\\(999\\) 000-00-00;0;_" << "(000) 999-99-99;_" << false
                           << "(916) 123-45-67" << "9161234567";
    QTest::newRow("phone with literals") << "!\\(999\\) 000-00-00;1;_" << "(000) 999-99-99;_" << true
                                         << "(916) 123-45-67" << "(916) 123-45-67";
    QTest::newRow("letters") << ">LL-0000;0;*" << ">AA-9999;*" << false << "AB-1234" << "AB1234";
    QTest::newRow("qt meta as literal") << "0000 N;1;_" << "9999 \\N;_" << true << "1234 N" << "1234 N";
    QTest::newRow("blanks dropped") << "00000;0;_" << "99999;_" << false << "12__" << "12";
    QTest::newRow("no mask") << "" << "" << false << "abc" << "abc";
}

void TestCatalogue::delphiMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, qtMask);
    QFETCH(bool, saveLiterals);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    QString converted;
    bool flag = false;
    Field::delphiToQtMask(mask, converted, flag);
    QCOMPARE(converted, qtMask);
    QCOMPARE(flag, saveLiterals);
    QCOMPARE(Field::validateMask(converted, shown, flag, false), value);
}

void TestCatalogue::valueOfAShownText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");   // by a required ten-digit number field
    QTest::newRow("phone, literals not saved") << "text" << "999 999-99-99;0;_" << "912 345-67-89" << "9123456789"
                                               << true;
    QTest::newRow("phone, half typed") << "text" << "999 999-99-99;0;_" << "912 34_-__-__" << "91234" << false;
    QTest::newRow("literals saved") << "text" << "999 999-99-99;1;_" << "912 345-67-89" << "912 345-67-89"
                                    << false;
    QTest::newRow("mask without sections") << "text" << "999-999" << "123-456" << "123456" << false;
    QTest::newRow("no mask") << "text" << "" << "9123456789" << "9123456789" << true;
    QTest::newRow("list choice") << "list" << "" << "Ten" << "0123456789" << true;
    QTest::newRow("list, no such choice") << "list" << "" << "Eleven" << "Eleven" << false;
}

void TestCatalogue::valueOfAShownText()
{
    QFETCH(QString, type);
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    Field f;
    f.type = type;
    f.mask = mask;
    f.required = true;
    f.number = true;
    f.minLength = 10;
    f.maxLength = 10;
    f.values << VarValue(QStringLiteral("0123456789"), QStringLiteral("Ten"));
    QCOMPARE(f.valueFromText(shown), value);
    QCOMPARE(f.check(f.valueFromText(shown)), accepted);
}

void TestCatalogue::fieldListByName()
{
    Field a;
    a.name = QStringLiteral("account");
    Field b;
    b.name = QStringLiteral("Amount");
    b.type = QStringLiteral("list");
    b.values << VarValue(QStringLiteral("1"), QStringLiteral("One"));
    FieldList l;
    l << a << b << a;
    QCOMPARE(l.atByName(QStringLiteral("AMOUNT")).name, QStringLiteral("Amount"));
    QCOMPARE(l.atByName(QStringLiteral("AMOUNT")).valueFromText(QStringLiteral("One")), QStringLiteral("1"));
    QVERIFY(l.atByName(QStringLiteral("none")).name.isEmpty());
    QCOMPARE(l.takeByName(QStringLiteral("amount")).name, QStringLiteral("Amount"));
    QCOMPARE(l.size(), 2);
    l.removeByNames({QStringLiteral("ACCOUNT")});
    QVERIFY(l.isEmpty());
}

void TestCatalogue::providerTags()
{
    Provider p;
    QVERIFY(!p.isCheck());
    p.tags << ProviderTag(QStringLiteral("default"), QStringLiteral("check"));
    QVERIFY(p.isCheck());                                  // empty: any scheme
    QVERIFY(p.isCheck(QStringLiteral("DEFAULT")));
    QVERIFY(!p.isCheck(QStringLiteral("accountpay")));
    QVERIFY(!p.isWaitForFinal());
    p.tags << ProviderTag(QString(), QStringLiteral("wait_for_final"));
    QVERIFY(p.isWaitForFinal(QStringLiteral("accountpay")));   // an empty tag scheme holds for all
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

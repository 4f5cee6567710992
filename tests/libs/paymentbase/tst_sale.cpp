#include <paymentbase/sale.h>

#include <QtTest>

class TestSale : public QObject
{
    Q_OBJECT

private:
    static Provider provider(const QString& id, const QString& name)
    {
        Provider p;
        p.id = id;
        p.name = name;
        return p;
    }

private slots:
    void emptyRecord()
    {
        const Sale sale;
        QCOMPARE(sale.isSuccess(), false);
        QCOMPARE(sale.transactionId(), quint64(0));
        QCOMPARE(sale.toString(),
                 QStringLiteral("transactionId: 0, sessionId: 0, amount: 0, toPay: 0, commission: 0, remains: 0"));
        QVERIFY(sale.debugString().endsWith(QStringLiteral(", Provider: , DateTime: , Success: 0")));
        QCOMPARE(sale.dateTimeStr(true, QString()), QString());
    }

    void texts_data()
    {
        QTest::addColumn<quint64>("transactionId");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("remains");
        QTest::addColumn<QString>("text");

        QTest::newRow("whole amounts") << quint64(1234) << 100.0 << 0.0
                                       << "transactionId: 1234, sessionId: 77, amount: 100, toPay: 95.5, "
                                          "commission: 4.5, remains: 0";
        QTest::newRow("fractions") << quint64(1) << 12.5 << 0.25
                                   << "transactionId: 1, sessionId: 77, amount: 12.5, toPay: 95.5, "
                                      "commission: 4.5, remains: 0.25";
        QTest::newRow("id above 2^63") << quint64(18446744073709551615ULL) << 1234567.0 << 0.0
                                       << "transactionId: 18446744073709551615, sessionId: 77, amount: 1234567, "
                                          "toPay: 95.5, commission: 4.5, remains: 0";
    }

    void texts()
    {
        QFETCH(quint64, transactionId);
        QFETCH(double, amount);
        QFETCH(double, remains);
        QFETCH(QString, text);

        const QDateTime when(QDate(2013, 7, 5), QTime(14, 3, 9), Qt::UTC);
        const Sale sale(transactionId, 77, amount, 95.5, 4.5, remains, provider(QStringLiteral("42"), "Mobile"), when);
        QVERIFY(sale.isSuccess());
        QCOMPARE(sale.toString(), text);
        QCOMPARE(sale.debugString(), text + QStringLiteral(", Provider: 42, DateTime: 05.07.2013 14:03:09, Success: 1"));
    }

    void fullConstructorIsSuccessEvenWithoutMoney()
    {
        const Sale sale(0, 0, 0, 0, 0, 0, Provider(), QDateTime());
        QVERIFY(sale.isSuccess());
    }

    void placeholdersInProviderIdStayText()
    {
        const Sale sale(5, 6, 1, 1, 0, 0, provider(QStringLiteral("%1%9"), QString()), QDateTime());
        QVERIFY(sale.debugString().contains(QStringLiteral("Provider: %1%9, DateTime: , Success: 1")));
    }

    void dateTimeText()
    {
        const QDateTime utc(QDate(2013, 12, 31), QTime(23, 30, 0), Qt::UTC);
        const Sale sale(1, 1, 1, 1, 0, 0, Provider(), utc);
        QCOMPARE(sale.dateTimeStr(false, QStringLiteral("yyyy")), QStringLiteral("2013"));
        QCOMPARE(sale.dateTimeStr(false, QString()), QStringLiteral("31.12.2013 23:30:00"));
        QCOMPARE(sale.dateTimeStr(true, QString()), utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    }

    void copies()
    {
        const Sale a(9, 8, 7, 6, 1, 0.5, provider(QStringLiteral("p"), QStringLiteral("Name")),
                     QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        Sale b;
        b = a;
        QCOMPARE(b.debugString(), a.debugString());
        QCOMPARE(b.provider().name, QStringLiteral("Name"));
        QCOMPARE(Sale(a).remains(), 0.5);
    }
};

QTEST_GUILESS_MAIN(TestSale)
#include "tst_sale.moc"

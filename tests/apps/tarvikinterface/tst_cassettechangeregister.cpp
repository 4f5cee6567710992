// The cassette change register books each movement once, through the real store.

#include "registerfixture.h"

#include "cassettechangeregister.h"

#include <QtTest>

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void correct(int cassette, BanknoteCountList notes);
};

class CassetteChangeRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    void movements_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("rows");   // boxid:sesid:toBox:count per operation
        QTest::newRow("add two entries") << "add" << 2 << "3:57:1:1 3:57:1:2";
        QTest::newRow("add nothing") << "add" << 0 << "";
        QTest::newRow("remove") << "remove" << 1 << "3:57:0:1";
        QTest::newRow("transfer") << "transfer" << 1 << "3:57:0:1 4:57:1:1";
        QTest::newRow("correction in place") << "correct" << 2 << "3:0:1:1 3:0:1:2";
    }

    void movements()
    {
        QFETCH(QString, slot);
        QFETCH(int, entries);
        QFETCH(QString, rows);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        CassetteChangeRegister reg;
        reg.onAddBanknotes(3, notes(100), 57);   // no database yet: nothing
        reg.setDb(fx.pay);
        BanknoteCountList list;
        for (int i = 0; i < entries; ++i)
            list << BanknoteCount(Banknote::Note, 100.0 * (i + 1), 643, i + 1);
        Emitter emitter;
        // The device set's two-argument signal reaches the correction of one box.
        connect(&emitter, SIGNAL(correct(int,BanknoteCountList)), &reg, SLOT(onCorrectCassetteContent(int,BanknoteCountList)));
        if (slot == QLatin1String("add"))
            reg.onAddBanknotes(3, list, 57);
        else if (slot == QLatin1String("remove"))
            reg.onRemoveBanknotes(3, list, 57);
        else if (slot == QLatin1String("transfer"))
            reg.onTransferBanknotes(3, 4, list, 57);
        else
            emit emitter.correct(3, list);
        QStringList got;
        for (int id = 1; id <= fx.rows(QStringLiteral("SELECT coalesce(max(noid), 0) FROM noteOperations")); ++id)
            got << fx.value(QStringLiteral("SELECT boxid || ':' || sesid || ':' || toBox || ':' || count FROM noteOperations WHERE noid=?"),
                            {id}).toString();
        QCOMPARE(got.join(' '), rows);
        if (slot == QLatin1String("correct"))
            QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM noteOperationsCorrected")), entries);
        if (slot == QLatin1String("transfer"))
            QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM noteTransfer")), 1);
    }
};

QTEST_GUILESS_MAIN(CassetteChangeRegisterTest)
#include "tst_cassettechangeregister.moc"

// The core makes the one payment register, which first writes what an
// earlier run left in the journal, and books corrections and the lookup.

#include "corefixture.h"

#include "defaultpaymentregister.h"
#include "moneyjournal.h"
#include "paymentinfo.h"

#include <QFile>

// Runs the core inside the test process and checks what its payment register writes to base.dat.
// Journal entries have to be on disk before startCore(), because they are booked while the
// register is created. Corrections take the other path, through a core slot after start-up.
class TarvikRegisterTest : public CoreFixture
{
    Q_OBJECT

private slots:
    void registerReplaysTheJournalAtStart()
    {
        fx->addProvider();
        QFile journal(fx->dbPath() + QLatin1String(MoneyJournal::FileName));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        // A session with one stacked note of 500 and no closing entry, as left by a run cut off
        // during payment. The replay must close it with 500.0 remaining and book one note in box
        // 1.
        journal.write("{\"seq\":1,\"kind\":\"open\"}\n"
                      "{\"seq\":2,\"kind\":\"stacked\",\"cassette\":1,\"notes\":[{\"type\":0,\"nominal\":500,\"currency\":643,\"count\":1}]}\n");
        journal.close();
        QVERIFY(startCore(true));
        auto* reg = dynamic_cast<DefaultPaymentRegister*>(core->paymentRegister);
        QVERIFY(reg);
        // As a child of the core, the register is destroyed with it.
        QCOMPARE(reg->parent(), core.get());
        QCOMPARE(fx->scalar(QStringLiteral("base.dat"), QStringLiteral("SELECT state || ':' || remains FROM session")).toString(),
                 QStringLiteral("SClosed:500.0"));
        QCOMPARE(fx->count(QStringLiteral("base.dat"), QStringLiteral("SELECT count(*) FROM noteOperations WHERE boxid=1 AND count=1")), 1);
        const QString log = readLog(fx->root());
        // The newline keeps this from matching the "done" line, which begins with the same words.
        const int begin = log.indexOf(QStringLiteral("Initialize payment register\n"));
        const int replay = log.indexOf(QStringLiteral("DefaultPaymentRegister"));
        const int done = log.indexOf(QStringLiteral("Initialize payment register done"));
        QVERIFY(begin >= 0 && begin < replay && replay < done);
        QVERIFY(log.contains(QStringLiteral("Initialize payment info form...")));
        QVERIFY(core->paymentInfo);

        core->onPaymentInfoClicked();
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Payment Info clicked")));
        // Opening the form restarts the form timer with 30 s.
        QCOMPARE(core->formTimer.interval(), 30000);
        QVERIFY(core->formTimer.isActive());
    }

    void correctionsGoToTheCassetteChangeRegister()
    {
        QVERIFY(startCore(true));
        core->onCorrectCassetteContent(1, BanknoteCountList(Banknote::Note, 100, 643, 2));
        QCOMPARE(fx->count(QStringLiteral("base.dat"), QStringLiteral("SELECT count(*) FROM noteOperationsCorrected")), 1);
        // Reads the count column of the booked row, so 2 is the number of notes, not of rows.
        QCOMPARE(fx->count(QStringLiteral("base.dat"), QStringLiteral("SELECT count FROM noteOperations WHERE boxid=1 AND toBox=1")), 2);
    }
};

QTEST_MAIN(TarvikRegisterTest)
#include "tst_tarvikregister.moc"

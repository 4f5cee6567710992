// The electricity token plug-in in the kiosk's payment process: the reply's
// printable attributes as "attr_" keys of the provider's template, the token
// in groups of four, and the receipt of every way a paid payment can end.

#include "vendrig.h"

#include <common/currencyutility.h>

#include <QtTest>

#include <memory>

namespace {
QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

QString support(const QString& description)
{
    return "At this time payment can not be paid.\n" + description
           + " Please take a receipt and call to technical support 0800 11 22\n We apologize for the inconvenience.\n";
}
}

class TestTokenvend : public QObject
{
    Q_OBJECT

    std::unique_ptr<VendRig> rig;

    bool reachPay(const QString& provider, double amount)
    {
        return rig->begin(provider) && rig->enterToPay("04000123456") && rig->payCoins(amount)
               && rig->process->currentPaymentStep() == PAYMENT_STEP_PAYCHECKING;
    }
    QString receipt(const QString& provider, const QString& lines)
    {
        return "RECEIPT Vend " + provider + " " + money(50) + " #" + QString::number(rig->paid())
               + "\nCaption f0: [jb]04000123456\r\n" + lines + "END\n";
    }

private slots:
    void init()
    {
        rig.reset(new VendRig);
        QVERIFY(rig->ready());
        rig->addVendProvider("t1", "tokenvend", {VendField{"f0"}});
        rig->addVendProvider("t2", "tokenvend", {VendField{"f0"}}, {}, 5);
        rig->writeTemplate("t1_check_payment.tmp",
                           "VEND %%attr_Token%%|%%attr_TOKEN%%|%%attr_Units%%|%%attr_Meter no%%|%%attr_Gone%%\n"
                           "%%fieldList%%END\n");
    }
    void cleanup() { rig.reset(); }

    // The printable attributes of a done vend under "attr_" keys; the
    // attribute text of the base stays empty.
    void attributeKeys_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("line");
        const QString p = "<parameter name=\"X.Print.Text.%1\">%2</parameter>";
        QTest::newRow("20 digits") << p.arg("Token", "12345678901234567890") + p.arg("Units", "31.4")
                                   << "VEND 1234 5678 9012 3456 7890||31.4||";
        QTest::newRow("in capitals, under its own spelling") << p.arg("TOKEN", "12345678901234567890")
                                                             << "VEND |1234 5678 9012 3456 7890|||";
        QTest::newRow("5 characters") << p.arg("Token", "12345") << "VEND 1234 5||||";
        QTest::newRow("4 characters") << p.arg("Token", "1234") << "VEND 1234||||";
        QTest::newRow("spaces already in it") << p.arg("Token", "12 34 5678") << "VEND 12 3 4 56 78||||";
        QTest::newRow("a name with a space") << p.arg("Meter no", "0400") << "VEND |||0400|";
        QTest::newRow("not printable") << "<parameter name=\"X.Show.Text.Units\">31.4</parameter>" << "VEND ||||";
        QTest::newRow("the later of two") << p.arg("Units", "1") + p.arg("Units", "2") << "VEND ||2||";
    }
    void attributeKeys()
    {
        QFETCH(QString, parameters);
        QFETCH(QString, line);
        QVERIFY(reachPay("t1", 50));
        rig->answer(rig->paid(), "PsOk", parameters);
        rig->tick();
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_COMPLETE);
        const QString expected = line + "\nCaption f0: [jb]04000123456\r\nEND\n";
        QCOMPARE(rig->saved(), QStringList{expected});
        QCOMPARE(rig->printer.calls.filter("printString:").size(), 1);
        QCOMPARE(rig->plugin ? rig->plugin->attributesCheck(rig->process->data().attributes) : QString(), QString());
    }

    // Every way a paid vend ends prints one receipt, saved as its file.
    void endings_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("error");      // the gateway's description
        QTest::addColumn<QString>("how");        // tick, countdown, kiosk, tick+kiosk, tick+back
        QTest::addColumn<QString>("waitText");
        QTest::addColumn<QString>("question");   // the support text shown, if any
        QTest::addColumn<QString>("lines");      // attribute lines of the default receipt
        QTest::newRow("done") << "t2" << "PsOk" << "" << "tick" << "There is a fee.\nPlease, wait" << "" << "";
        QTest::newRow("failed with a description")
            << "t2" << "PsPayError" << "Meter not found" << "tick" << "There is a fee.\nPlease, wait"
            << support("Meter not found\n") << "";
        QTest::newRow("failed without a description")
            << "t2" << "PsPayError" << "" << "tick" << "There is a fee.\nPlease, wait" << support("") << "";
        QTest::newRow("Back completes the step too")
            << "t2" << "PsPayError" << "" << "tick+back" << "There is a fee.\nPlease, wait" << support("") << "";
        QTest::newRow("count-down end") << "t2" << "" << "" << "countdown" << "There is a fee.\nPlease, wait"
                                        << support("") << "";
        QTest::newRow("kiosk time-out while waiting")
            << "t2" << "" << "" << "kiosk" << "There is a fee.\nPlease, wait" << "" << "";
        QTest::newRow("kiosk time-out at the failure question")
            << "t2" << "PsPayError" << "" << "tick+kiosk" << "There is a fee.\nPlease, wait" << support("") << "";
    }
    void endings()
    {
        QFETCH(QString, provider);
        QFETCH(QString, state);
        QFETCH(QString, error);
        QFETCH(QString, how);
        QFETCH(QString, waitText);
        QFETCH(QString, question);
        QFETCH(QString, lines);
        QVERIFY(reachPay(provider, 50));
        FakeProgress* wait = rig->shownProgress();
        QVERIFY(wait);
        QCOMPARE(wait->information, waitText);
        QCOMPARE(wait->timers.last(), QString("240/10 Left %t"));
        QCOMPARE(rig->timers.last(), 270000);
        const qint64 id = rig->paid();
        if (!state.isEmpty())
            rig->answer(id, state, "<parameter name=\"X.Print.Text.Token\">12345678901234567890</parameter>", error);
        if (how.startsWith("tick"))
            rig->tick();
        else if (how == "countdown")
            emit wait->timeout();
        if (!question.isEmpty()) {
            QVERIFY(rig->shownQuestion());
            QCOMPARE(rig->shownQuestion()->question, question + "|Back:0|Next:1");
        }
        if (how.endsWith("kiosk"))
            rig->process->timeout();
        else if (how.endsWith("back"))
            emit rig->shownQuestion()->noClicked();
        else if (FakeQuestion* q = rig->shownQuestion())
            emit q->yesClicked();
        QCOMPARE(rig->saved(), QStringList{receipt(provider, lines)});
        QCOMPARE(rig->printer.calls.filter("printString:").size(), 1);
    }
};

QTEST_MAIN(TestTokenvend)
#include "tst_tokenvend.moc"

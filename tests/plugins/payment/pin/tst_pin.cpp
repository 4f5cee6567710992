// The airtime voucher plug-in in the kiosk's payment process: the voucher
// list through its request row, the wait for the final state, and the
// receipt of every way a paid payment can end.

#include "vendrig.h"

#include <common/currencyutility.h>

#include <QtTest>

#include <memory>

namespace {
// The same text is expected twice: in the question after a failed payment and, between [c] and
// [l], on its receipt. Its own trailing newline stays, so the receipt has a newline followed by
// "\r\n[l]".
const char Support[] = "At this time payment can not be paid.\n Please take a receipt and call to technical support "
                       "0800 11 22\n We apologize for the inconvenience.\n";
// The tests paste this into an SQL literal in single quotes, so the XML must keep to double
// quotes. The list on the screen is expected to show the airtime values only: "R30, R40".
const char Vouchers[] = "<xml><vouchers><voucher airtime=\"R30\" face=\"30\"/><voucher airtime=\"R40\" face=\"40\"/>"
                        "</vouchers></xml>";

QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

// Keeps the order of the items, which matters because a voucher's header is numbered by its
// position in the list.
PaymentAttributeList list(std::initializer_list<PaymentAttribute> items)
{
    return PaymentAttributeList(QList<PaymentAttribute>(items));
}

// With print set, an ordinary attribute is expected in the receipt text. A voucher is expected
// there without it.
PaymentAttribute attribute(const QString& name, const QString& value, bool print = false)
{
    PaymentAttribute a(name, value, PaymentAttribute::Text);
    if (print)
        a.addAction(PaymentAttribute::Print);
    return a;
}
}

// Each data row gets its own rig. The tests play the gateway by writing to the request row or
// answering the payment, then call tick() or emit a fake form's signal to make the plug-in react.
class TestPin : public QObject
{
    Q_OBJECT

    std::unique_ptr<VendRig> rig;

    // The newest request. On an empty table max() gives NULL, which converts to 0, so a result
    // above 0 means that a row was written.
    qint64 requestRow() { return rig->cli("SELECT max(ppnId) FROM pinProviderNominal").toLongLong(); }
    QString requestState(qint64 id) { return rig->cli(QString("SELECT state FROM pinProviderNominal WHERE ppnId=%1").arg(id)); }

    // Started, the voucher list answered "ok", Next, the field entered, on to PAY.
    bool reachPay(const QString& provider)
    {
        if (!rig->begin(provider))
            return false;
        // There is no WHERE, so the answer reaches the request whatever its id is. The plug-in
        // sees it only at the tick that follows.
        rig->cli(QString("UPDATE pinProviderNominal SET state='ok', nominals='%1'").arg(Vouchers));
        rig->tick();
        if (!rig->shownQuestion())
            return false;
        // Yes is the Next button of the voucher list and leads to the data entry step.
        emit rig->shownQuestion()->yesClicked();
        return rig->enterToPay("0821234567");
    }

private slots:
    // QTest calls this before every data row, so no row, log line or timer of the previous one is
    // carried over in the rig.
    void init()
    {
        rig.reset(new VendRig);
        QVERIFY(rig->ready());
        rig->person = "Dealer";
        rig->addVendProvider("v1", "pin", {VendField{"f0"}});
        // Differs from v1 in the last argument, 5; the row "done with a fee" expects "There is a
        // fee." on the wait screen for it.
        rig->addVendProvider("v2", "pin", {VendField{"f0"}}, {}, 5);
    }
    // Runs after a failed check too, so the old rig is gone before init() builds the next one.
    void cleanup() { rig.reset(); }

    // The voucher list: the row the plug-in writes, the gateway's answer in
    // it, and what the customer then sees and can do.
    void voucherList_data()
    {
        // Empty means that the gateway never answers and the row stays as the plug-in wrote it.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("nominals");
        QTest::addColumn<QString>("action");     // tick, countdown, cancel
        QTest::addColumn<QString>("detail");     // the list, when shown
        QTest::addColumn<QString>("question");   // the question, when no list
        // The request's state after the action but before a button of the question is clicked: the
        // gateway's own word, or "timeout" or "cancel" written by the plug-in.
        QTest::addColumn<QString>("rowAfter");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("stepAfter");      // after the enabled button
        // The parts are joined with '|': title, list, then the Back and Next buttons, where 1
        // marks the one a test may click.
        const QString list = "The following vouchers are available for purchase|<h4>R30, R40</h4>|Back:1|Next:1";
        QTest::newRow("list") << "ok" << Vouchers << "tick" << list << "" << "ok" << "Avaible pins: R30, R40"
                              << int(PAYMENT_STEP_ENTERDATA);
        // The state is matched without regard to case, and the row keeps the gateway's spelling.
        QTest::newRow("OK in capitals") << "OK" << Vouchers << "tick" << list << "" << "OK"
                                        << "Avaible pins: R30, R40" << int(PAYMENT_STEP_ENTERDATA);
        QTest::newRow("empty list")
            << "ok" << "<xml><vouchers/></xml>" << "tick" << ""
            << "Sorry, currently there are no available vouchers.Please try again later.|Back:1|Next:0" << "ok"
            << "Pins not avaible" << int(PAYMENT_STEP_INIT);
        // "fail" does not end the wait: the tick leaves the screen up, and only the end of the
        // count-down brings the question and replaces "fail" with "timeout".
        QTest::newRow("fail waits out the count-down")
            << "fail" << "" << "countdown" << ""
            << "Was not successful to get a list of available vouchers.Please try again later.|Back:1|Next:0"
            << "timeout" << "Check timeout on step PAYMENT_STEP_INIT" << int(PAYMENT_STEP_INIT);
        QTest::newRow("cancel") << "" << "" << "cancel" << "" << "" << "cancel" << "Cancel clicked on step"
                                << int(PAYMENT_STEP_INIT);
    }
    void voucherList()
    {
        QFETCH(QString, state);
        QFETCH(QString, nominals);
        QFETCH(QString, action);
        QFETCH(QString, detail);
        QFETCH(QString, question);
        QFETCH(QString, rowAfter);
        QFETCH(QString, logged);
        QFETCH(int, stepAfter);
        // The payment is started by hand here, so that the spy listens before the provider is set
        // and misses no cancellation.
        QSignalSpy cancelled(rig->make(), &AbstractPaymentProcess::paymentCancel);
        QVERIFY(rig->process->setProvider("v1"));
        rig->plugin = rig->process->paymentPlugin();
        QVERIFY(rig->plugin);
        rig->process->goToNextStep();

        FakeProgress* wait = rig->shownProgress();
        QVERIFY(wait);
        QCOMPARE(wait->information, QString("Check available vouchers.\nPlease, wait"));
        QCOMPARE(wait->cancel, QString("Cancel:11"));
        QCOMPARE(wait->timers, QStringList{"180/10 Left %t"});
        // The kiosk's form timer outlasts the count-down.
        QCOMPARE(rig->timers.last(), 210000);
        const qint64 row = requestRow();
        QVERIFY(row > 0);
        QCOMPARE(requestState(row), QString("undefine"));
        QCOMPARE(rig->cli(QString("SELECT providerId FROM pinProviderNominal WHERE ppnId=%1").arg(row)), QString("v1"));

        if (!state.isEmpty())
            rig->cli(QString("UPDATE pinProviderNominal SET state='%1', nominals='%2'").arg(state, nominals));
        rig->tick();
        if (action == "countdown") {
            QCOMPARE(rig->current(), static_cast<QWidget*>(wait));   // "fail" keeps waiting
            emit wait->timeout();
        } else if (action == "cancel") {
            emit wait->cancelClicked();
        }
        // Read before any button is clicked, so the state comes from the tick, the count-down or
        // the cancel alone.
        QCOMPARE(requestState(row), rowAfter);
        QVERIFY2(rig->logged(logged), qPrintable(rig->log.join('\n')));
        // Cancelling the wait ends the payment at once with one paymentCancel. No question
        // follows, hence the return.
        if (action == "cancel") {
            QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_INIT);
            QCOMPARE(cancelled.count(), 1);
            return;
        }
        FakeQuestion* q = rig->shownQuestion();
        QVERIFY(q);
        QCOMPARE(q->icon, 1);
        // A filled detail means the voucher list, left with Next; otherwise the question offers
        // only Back, which cancels the payment.
        if (!detail.isEmpty()) {
            QCOMPARE(q->detail, detail);
            emit q->yesClicked();
        } else {
            QCOMPARE(q->question, question);
            emit q->noClicked();
        }
        QCOMPARE(int(rig->process->currentPaymentStep()), stepAfter);
        QCOMPARE(cancelled.count(), stepAfter == PAYMENT_STEP_INIT ? 1 : 0);
        // No tick after the wait ended reads the row again.
        const int reads = rig->log.size();
        emit wait->timeChanged(10);
        QCOMPARE(rig->log.size(), reads);
    }

    // A store that cannot write the request row is asked again from a timer
    // while the count-down runs; the screen keeps working meanwhile.
    void requestRetriedWithinTheWait_data()
    {
        QTest::addColumn<bool>("storeBack");
        QTest::newRow("store back") << true;
        QTest::newRow("never back: the list failed") << false;
    }
    void requestRetriedWithinTheWait()
    {
        QFETCH(bool, storeBack);
        // sqlite_master keeps the CREATE TABLE text, so running it later brings back the same
        // table, empty.
        const QString schema = rig->cli("SELECT sql FROM sqlite_master WHERE name='pinProviderNominal'");
        // Without its table the request cannot be written, yet begin() must still succeed and show
        // the wait.
        rig->cli("DROP TABLE pinProviderNominal");
        QVERIFY(rig->begin("v1"));
        FakeProgress* wait = rig->shownProgress();
        QVERIFY(wait);
        QTest::qWait(450);   // the event loop runs: nothing blocks the screen
        QCOMPARE(rig->current(), static_cast<QWidget*>(wait));
        if (storeBack) {
            // Cleared so that the check below sees only a form timer set after the store came
            // back.
            rig->timers.clear();
            rig->cli(schema);
            QVERIFY(SignalWaiter::waitFor([&]() { return requestRow() > 0; }, 5000));
            QVERIFY(SignalWaiter::waitFor([&]() { return !rig->timers.isEmpty(); }, 2000));
            // The late request gets what is left of the same wait: the timer may not exceed the
            // full 210000 ms and must be less than 10 s short of it.
            QVERIFY(rig->timers.last() > 200000 && rig->timers.last() <= 210000);
            rig->cli("UPDATE pinProviderNominal SET state='ok', nominals='<xml><vouchers><voucher airtime=\"R5\" "
                     "face=\"5\"/></vouchers></xml>'");
            rig->tick();
            QVERIFY(rig->shownQuestion());
            QCOMPARE(rig->shownQuestion()->detail.section('|', 1, 1), QString("<h4>R5</h4>"));
        } else {
            emit wait->timeout();
            QVERIFY(rig->shownQuestion());
            QVERIFY(rig->shownQuestion()->question.startsWith("Was not successful to get a list"));
            // The table is back before the pause, so a retry still running would leave a row and
            // the count would not be 0.
            rig->cli(schema);
            QTest::qWait(450);   // the retries ended with the wait
            QCOMPARE(rig->cli("SELECT count(*) FROM pinProviderNominal"), QString("0"));
        }
    }

    // Only the required fields are asked; the final-check tag is added once.
    void fieldsAndTag_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("untagged provider") << QStringList();
        QTest::newRow("already waits for the final state") << QStringList{"wait_for_final"};
    }
    void fieldsAndTag()
    {
        QFETCH(QStringList, tags);
        // B is the field that is not required, so A and C must remain, in that order.
        rig->addVendProvider("v3", "pin", {VendField{"A"}, VendField{"B", false}, VendField{"C"}}, tags);
        QVERIFY(rig->begin("v3"));
        const Provider& p = rig->process->data().provider;
        QStringList names;
        for (const Field& f : p.fields)
            names << f.name;
        QCOMPARE(names, (QStringList{"A", "C"}));
        // Counted rather than looked up, so that a second copy of the tag fails the test: none
        // plus one added, or one already there and none added, both give 1.
        int waits = 0;
        for (const ProviderTag& t : p.tags)
            waits += t.flag == "wait_for_final" ? 1 : 0;
        QCOMPARE(waits, 1);
        QCOMPARE(rig->plugin->tarvikText(), rig->plugin->commissionText());
    }

    // Every way a paid payment ends prints one receipt, saved as its file.
    void endings_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("state");      // the gateway's final state, or none
        // Matched by its start and its end, so "tick+kiosk" takes both: the tick brings up the
        // failure question, then the kiosk's time-out ends the payment with the question
        // unanswered.
        QTest::addColumn<QString>("how");        // tick, countdown, kiosk, tick+kiosk
        QTest::addColumn<QString>("waitText");
        QTest::addColumn<QString>("attributes"); // the receipt's attribute text
        // The block expected from the voucher parameter that endings() answers with: the pairs in
        // their order, then the instruction on its own between [c] and [l], without its key.
        const QString voucher = "\r\nVoucher 1:\r\n   Airtime: [jb]R30\r\n   Code: [jb]1234-5678\r\n[c]Dial *136*code#\r\n[l]";
        const QString support = QString("[c]") + Support + "\r\n[l]";
        QTest::newRow("done") << "v1" << "PsOk" << "tick" << "Please, wait" << voucher;
        QTest::newRow("done with a fee") << "v2" << "PsOk" << "tick" << "There is a fee.\nPlease, wait" << voucher;
        QTest::newRow("failed") << "v1" << "PsPayError" << "tick" << "Please, wait" << support;
        QTest::newRow("count-down end") << "v1" << "" << "countdown" << "Please, wait" << support;
        QTest::newRow("kiosk time-out while waiting") << "v1" << "" << "kiosk" << "Please, wait" << support;
        QTest::newRow("kiosk time-out at the failure question")
            << "v1" << "PsPayError" << "tick+kiosk" << "Please, wait" << support;
    }
    void endings()
    {
        QFETCH(QString, provider);
        QFETCH(QString, state);
        QFETCH(QString, how);
        QFETCH(QString, waitText);
        QFETCH(QString, attributes);
        // Drops the calls made so far, so the count of printString at the end covers this payment
        // only.
        rig->printer.calls.clear();
        QVERIFY(reachPay(provider));
        QVERIFY(rig->payCoins(50));
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_PAYCHECKING);
        FakeProgress* wait = rig->shownProgress();
        QVERIFY(wait);
        QCOMPARE(wait->information, waitText);
        QCOMPARE(wait->cancel, QString("Cancel:00"));
        QCOMPARE(wait->timers.last(), QString("240/10 Left %t"));
        // Again 30 s more than the count-down: 240 s and 30 s make 270000 ms.
        QCOMPARE(rig->timers.last(), 270000);
        const qint64 id = rig->paid();
        if (!state.isEmpty())
            rig->answer(id, state,
                        "<parameter name=\"voucher\">{'Airtime': 'R30', 'Code': '1234-5678', 'Instruction': "
                        "'Dial *136*code#'}</parameter>");
        if (how.startsWith("tick"))
            rig->tick();
        else if (how == "countdown")
            emit wait->timeout();
        // Tested before the question, because a kiosk time-out must produce the receipt without a
        // click.
        if (how.endsWith("kiosk")) {
            rig->process->timeout();
        } else if (FakeQuestion* q = rig->shownQuestion()) {
            QCOMPARE(q->question, QString(Support) + "|Back:0|Next:1");
            QCOMPARE(q->icon, 0);
            emit q->yesClicked();
        }
        // The heading and the END line finish with "\n", the field and attribute lines with
        // "\r\n". The comparison is exact, so both kinds must stay as they are.
        const QString expected = "RECEIPT Vend " + provider + " " + money(50) + " #" + QString::number(id)
                                 + "\nCaption f0: [jb]0821234567\r\n" + attributes + "END\n";
        const QStringList saved = rig->saved();
        // One file and one print, even where a failure question and a time-out both come up in the
        // same payment.
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first(), expected);
        QCOMPARE(rig->printer.calls.filter("printString:").size(), 1);
        // For v1 these 20 characters are "RECEIPT Vend v1 " and the first four of the amount. The
        // whole text is already compared in the saved file.
        QVERIFY(rig->printed().contains(expected.left(20)));
    }

    // The receipt text of the attributes: vouchers as blocks, others when printable.
    void attributesCheck_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<PaymentAttributeList>("attributes");
        QTest::addColumn<QString>("text");
        QTest::newRow("five pairs, plain printer")
            << false << list({attribute("voucher", "{'Airtime': 'R30', 'Face': '30', 'Code': '9876', "
                                                                  "'Serial': 'S1', 'Instruction': 'Dial *1#'}")})
            << "\r\nVoucher 1:\r\n   Airtime: [jb]R30\r\n   Face: [jb]30\r\n   Code: [jb]9876\r\n   Serial: [jb]S1\r\n"
               "[c]Dial *1#\r\n[l]";
        // The attribute's name matches in any case, and double quotes work like single ones. On a
        // fiscal register the value follows ": " without the [jb] mark.
        QTest::newRow("fiscal register separator")
            << true << list({attribute("VOUCHER", "{\"Airtime\": \"R30\", \"Instruction\": \"Dial\"}")})
            << "\r\nVoucher 1:\r\n   Airtime: R30\r\n[c]Dial\r\n[l]";
        // The voucher is third in the list, so its header says 3, although the hidden attribute
        // before it prints nothing. Without an instruction there is no closing [l].
        QTest::newRow("numbered by list position")
            << false
            << list({attribute("a", "1", true), attribute("hidden", "2"),
                                    attribute("Voucher", "{'Code': '55'}")})
            << "a: [jb]1\r\n\r\nVoucher 3:\r\n   Code: [jb]55\r\n";
        QTest::newRow("an instruction alone has no header")
            << false << list({attribute("voucher", "{'Instruction': 'Call us'}")}) << "[c]Call us\r\n[l]";
        // The name alone makes it a voucher: even with the print flag it is not printed as an
        // ordinary attribute.
        QTest::newRow("no braces prints nothing")
            << false << list({attribute("voucher", "'Code': '55'", true)}) << "";
        // Quotes are removed wherever they stand, not only around keys and values, so "Don't"
        // becomes "Dont".
        QTest::newRow("quotes inside an instruction vanish")
            << false << list({attribute("voucher", "{'Instruction': 'Don't wait'}")})
            << "[c]Dont wait\r\n[l]";
        QTest::newRow("a piece without a colon is key and value")
            << false << list({attribute("voucher", "{'Code': '1', 'lonely'}")})
            << "\r\nVoucher 1:\r\n   Code: [jb]1\r\n   lonely: [jb]lonely\r\n";
        // An attribute without a name prints its value alone, with no separator before it.
        QTest::newRow("printable attributes, one without a name")
            << true << list({attribute("Serial", "S9", true), attribute("", "Thanks", true)})
            << "Serial: S9\r\nThanks\r\n";
    }
    void attributesCheck()
    {
        QFETCH(bool, fiscal);
        QFETCH(PaymentAttributeList, attributes);
        QFETCH(QString, text);
        // Started only to bring the plug-in up, as attributesCheck() is then called directly. The
        // printer's kind is set after the start and must still take effect.
        QVERIFY(rig->begin("v1"));
        rig->printer.fiscal = fiscal;
        QCOMPARE(rig->plugin->attributesCheck(attributes), text);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source and not in
// a header.
QTEST_MAIN(TestPin)
#include "tst_pin.moc"

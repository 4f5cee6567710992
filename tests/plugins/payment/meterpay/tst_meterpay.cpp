// The prepaid meter vend in the kiosk's payment process: the field walk,
// the reprint of a meter's last receipt, the check, the confirmation, the
// wait for the final state, the failure finish and the token receipt built
// from the reply, each receipt compared with its saved file.

#include "vendrig.h"

#include <common/currencyutility.h>
#include <common/settings.h>
#include <common/sessionvarmanager.h>

#include <QDateTime>
#include <QtTest>

#include <memory>

namespace {
// Expected amounts are built with the library's own formatter, so the commission rows don't spell
// out a currency format that could differ from what getCurrencyString() returns.
QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

// Receipt template that init() writes to disk for the process to fill. A placeholder without a
// value prints as nothing, except the two amounts, which print 0.00. fieldList sits directly
// before END, so whatever follows the field lines in a receipt lands between them and END. Any
// change here needs the same change in eskom(), which spells out the filled text.
const char Eskom[] = "ESKOM %%at.Token1.Token%%\nTariff=%%at.Token1.Tariff%%\nUnits=%%at.Token1.Units%% "
                     "Excl=%%at.Token1.AmtExcl%% Total=%%at.Token1.TotalAmount%%\nBlocks=%%at.Token1.TariffBlocksStr%%\n"
                     "Second=%%at.Token2.Token%%\nMeter=%%at.Meter.MeterNum%%\nNotes=%%at.Notes%%\n"
                     "Debt=%%at.Debts0.Reason%% %%at.Debts0.Amount%%\n"
                     "Error=%%at.error_paid.Instruction%%|%%at.error_paid_msg%%\n%%fieldList%%END\n";

// Used twice by the failure rows: as the question on the screen and as the instruction on the
// receipt. Both are compared exactly, so the line breaks and the final newline count.
const char Sms[] = "Please keep your receipt and\nawait an sms for your token.\nIf not received with 2 hours, please "
                   "contact support 0800 11 22\n";

// The value goes in as it is, without XML escaping. JSON with its double quotes is fine as element
// text, but a value with < or & would have to be escaped by the caller.
QString param(const QString& name, const QString& value)
{
    return QString("<parameter name=\"%1\">%2</parameter>").arg(name, value);
}

// The eskom receipt with the given lines filled, the rest empty.
QString eskom(const QMap<QString, QString>& v, const QString& meter, const QString& tail = QString())
{
    // The defaults are what the template leaves when nothing is filled: a lone space between the
    // two debt placeholders, a lone bar between the two error placeholders, and 0.00 for the
    // amounts. The caption line comes from the field list and ends in \r\n, unlike the template's
    // own lines. The tail gets no newline added, so END follows its last character.
    return "ESKOM " + v.value("token") + "\nTariff=" + v.value("tariff") + "\nUnits=" + v.value("units")
           + " Excl=" + v.value("excl", "0.00") + " Total=" + v.value("total", "0.00") + "\nBlocks="
           + v.value("blocks") + "\nSecond=" + v.value("second") + "\nMeter=" + v.value("meter") + "\nNotes="
           + v.value("notes") + "\nDebt=" + v.value("debt", " ") + "\nError=" + v.value("error", "|")
           + "\nCaption f0: [jb]" + meter + "\r\n" + tail + "END\n";
}
}

// Drives the payment process from outside: the tests emit the signals of the fake form on the
// screen, answer a transaction by its id, and call tick() to let the process notice the answer.
// The order matters, since a transaction id exists only after the step that creates it.
// toPayCheck() is the common path to a paid vend, ended() waits for its end, and the receipts are
// then read back through the rig. Each data row works on a rig of its own.
class TestMeterpay : public QObject
{
    Q_OBJECT

    std::unique_ptr<VendRig> rig;

    // Null when the current widget is another form, so it serves both to fetch the number form and
    // to test that it is the one shown.
    FakePaymentNumber* numberForm() { return qobject_cast<FakePaymentNumber*>(rig->current()); }
    void enterField(const QString& value, int index = 0)
    {
        QWidget* w = rig->current();
        // The field is copied from the process's provider data and only the user value is changed,
        // so the form reports the same field the process asked for. The index must therefore match
        // the field on the screen: postCheck() passes 1 for its second field. An index out of
        // range gives a default Field.
        Field f = rig->process->data().provider.fields.value(index);
        f.userValue = value;
        // The value is reported before Next, because Next makes the process go on with what it has
        // been told so far. On any other widget nothing is emitted, and the mistake shows up only
        // in the caller's check of the step.
        if (auto* n = qobject_cast<FakePaymentNumber*>(w)) {
            emit n->paymentFieldChanged(f);
            emit n->nextClicked();
        } else if (auto* t = qobject_cast<FakePaymentText*>(w)) {
            emit t->paymentFieldChanged(f);
            emit t->nextClicked();
        }
    }
    // Meter entered, check answered with attributes, confirmed, paid.
    bool toPayCheck(const QString& meter, const QString& checkAttributes = QString(), double amount = 50)
    {
        // Reports failure by its return value instead of QVERIFY, which would leave only this
        // helper and let the test run on. Callers wrap the call in QVERIFY. It stops at the first
        // step that isn't reached.
        if (!rig->begin("m1"))
            return false;
        enterField(meter);
        if (rig->process->currentPaymentStep() != PAYMENT_STEP_CHECKING)
            return false;
        // The answer is given under the id of the check transaction, so the CHECKING step has to
        // be confirmed first. The process takes the answer up at the tick, and only then is the
        // confirmation on the screen.
        rig->answer(rig->process->data().checkTransactionId, "PsChecked", checkAttributes);
        rig->tick();
        auto* post = qobject_cast<FakePostCheck*>(rig->current());
        if (!post)
            return false;
        emit post->nextClicked();
        // The order of the && chain is needed: coins are paid in only once the PAY step is
        // reached, and the last test sees the step that follows the payment. The default amount of
        // 50 turns up again in the "your funds of 50" text in endings_data().
        return rig->process->currentPaymentStep() == PAYMENT_STEP_PAY && rig->payCoins(amount)
               && rig->process->currentPaymentStep() == PAYMENT_STEP_PAYCHECKING;
    }
    bool ended()
    {
        // A null process counts as ended and is tested first, so the step isn't read through a
        // null pointer. The wait gives up after 5000 ms and returns false.
        return SignalWaiter::waitFor([&]() { return !rig->process || rig->process->currentPaymentStep() == PAYMENT_STEP_COMPLETE
                                                    || rig->process->currentPaymentStep() == PAYMENT_STEP_ADVERT; },
                                     5000);
    }
    // A paid payment of this kiosk for the meter, and its saved receipt.
    qint64 oldPayment(const QString& provider, const QString& meter, const QString& state = "PsOk")
    {
        // The meter is stored inside the data XML as field f0, the same field id that provider m1
        // asks for. The placeholders are filled in the order state, meter, provider, which is not
        // the order of the parameters.
        rig->cli(QString("INSERT INTO payTransaction (state_id, data, post_date, state_update, providerId, amount, "
                         "sesid) VALUES ('%1', '<data>\n <field name=\"f0\">%2</field>\n</data>\n', DATETIME(), "
                         "DATETIME(), '%3', 10, 1)")
                     .arg(state, meter, provider));
        // The highest ptId is the row just inserted, as long as nothing else adds a transaction
        // between the two statements.
        return rig->cli("SELECT max(ptId) FROM payTransaction").toLongLong();
    }
    void receiptFile(qint64 id, const QString& stamp, const QByteArray& text, int ageSeconds)
    {
        // Receipts lie in a folder per month, and M has no leading zero: January 2026 gives "2026
        // 1/". The folder follows today's date, while the stamp is only text in the file name.
        const QString folder = ApplicationPaths::getInstance()->checksPath() + "payment/"
                               + QDate::currentDate().toString("yyyy M") + "/";
        QDir().mkpath(folder);
        // The payment id in brackets is what ties the file to its payment. Stamp "02.01.2026
        // 10-00-00" and id 7 give "02.01.2026 10-00-00 (7).check.txt".
        QFile f(folder + QString("%1 (%2).check.txt").arg(stamp).arg(id));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // Opened a second time because setFileTime() needs an open file, and only after the first
        // close, since flushing the written text would set the modification time to now again.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so payments, receipts
    // and settings of one row can't reach the next.
    void init()
    {
        rig.reset(new VendRig);
        QVERIFY(rig->ready());
        // The provider most tests use, with the single field f0 that comes up on the number form.
        // Tests that need other fields add a provider under another id.
        rig->addVendProvider("m1", "meterpay", {VendField{"f0"}});
        // One template for each outcome of the utility choice. They differ in their first word, so
        // a saved receipt tells which one was taken.
        rig->writeTemplate("meterpay_eskom_check_payment.tmp", Eskom);
        rig->writeTemplate("meterpay_ekurhuleni_check_payment.tmp", "EKURHULENI %%at.Utility%%\n%%fieldList%%END\n");
        rig->writeTemplate("meterpay_water_check_payment.tmp", "WATER %%at.Utility%%\n%%fieldList%%END\n");
        // This address is expected inside the long "account is blocked" text of endings_data();
        // the two must be changed together.
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::walletSite), "wallet.example");
    }
    // Destroys the rig before the next init() builds one. With reset(new VendRig) alone, the new
    // rig would be constructed while the old one still existed.
    void cleanup() { rig.reset(); }

    // Each field on its form, or filled from a session variable, or skipped.
    void fieldWalk_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("sessionValue");
        QTest::addColumn<QString>("shown");      // the screen of the first field
        QTest::newRow("numeric: the number form") << "text" << true << "" << "FakePaymentNumber";
        QTest::newRow("text: the text form") << "text" << false << "" << "FakePaymentText";
        // An empty "shown" means that the widget on the screen before begin() must still be there
        // afterwards.
        QTest::newRow("another type is skipped") << "list" << true << "" << "";
        // "second" is no class name but a mark for the branch that expects the first field filled
        // and the second one on the screen.
        QTest::newRow("a session variable fills it") << "text" << true << "0400999" << "second";
    }
    void fieldWalk()
    {
        QFETCH(QString, type);
        QFETCH(bool, numeric);
        QFETCH(QString, sessionValue);
        QFETCH(QString, shown);
        VendField first{"a0", true, numeric, type};
        // The second field is not numeric, so reaching it shows as a text form, which can't be
        // mistaken for the number form of the first field.
        rig->addVendProvider("m2", "meterpay", {first, VendField{"a1", true, false}});
        // Stored under the field's own id, and before begin(), because the process looks for the
        // value while it walks the fields.
        if (!sessionValue.isEmpty())
            rig->vars.add("a0", sessionValue);
        QWidget* before = rig->current();
        QVERIFY(rig->begin("m2"));
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        QCOMPARE(rig->timers.last(), 60000);
        if (shown.isEmpty()) {
            QCOMPARE(rig->current(), before);
        } else if (shown == "second") {
            QCOMPARE(rig->process->data().provider.fields.at(0).userValue, sessionValue);
            auto* t = qobject_cast<FakePaymentText*>(rig->current());
            QVERIFY(t);
            // The step still counts the filled field: the customer sees "2/2" on the first form
            // that appears, not "1/1".
            QCOMPARE(t->step, QString("2/2"));
            QVERIFY(rig->logged("find value '0400999' in session variable"));
        } else {
            QCOMPARE(QString(rig->current()->metaObject()->className()), shown);
            if (auto* n = numberForm()) {
                QCOMPARE(n->keyboardType, 2);
                QCOMPARE(n->step, QString("1/2"));
            }
        }
    }

    // A collector's phone typed as the meter number leads only to the
    // service menu's password entry.
    void collectorPhoneOpensThePasswordEntry()
    {
        rig->exec("base.dat", "INSERT INTO collectors (name, basePassword, phone) VALUES ('c', 'x', '0712345678')");
        // The spy needs the process object before the payment starts, so this test calls make()
        // and then sets the provider and takes the first step itself instead of using begin().
        QSignalSpy admin(rig->make(), &AbstractPaymentProcess::needGoToAdminZone);
        QVERIFY(rig->process->setProvider("m1"));
        rig->process->goToNextStep();
        FakePaymentNumber* n = numberForm();
        QVERIFY(n);
        n->edit->setText("0712345678");
        // The phone has to be typed before this check: the button is looked for only once the
        // number form holds a collector's phone.
        QVERIFY(n->adminButton);
        n->onAdminButtonClick();
        QCOMPARE(admin.count(), 1);
        QCOMPARE(admin.first().first().toString(), QString("0712345678"));
        // The click only sends the signal with the typed number. The payment itself stays at data
        // entry.
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
    }

    // The last receipt of the meter is offered after the first field, only
    // for an exact number, and printed as a marked copy.
    void reprint_data()
    {
        QTest::addColumn<QString>("stored");     // meter of the earlier payment
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("answer");     // print, no
        QTest::addColumn<bool>("offered");
        QTest::newRow("same meter, print") << "0400123" << "m1" << "PsOk" << true << "print" << true;
        QTest::newRow("same meter, no") << "0400123" << "m1" << "PsOk" << true << "no" << true;
        // The entered 0400123 is the beginning of 04001234, so a search for the number as a mere
        // part of the stored data would wrongly offer this receipt.
        QTest::newRow("a longer number holds it") << "04001234" << "m1" << "PsOk" << true << "" << false;
        QTest::newRow("another provider") << "0400123" << "m9" << "PsOk" << true << "" << false;
        QTest::newRow("not paid") << "0400123" << "m1" << "PsPayError" << true << "" << false;
        // The payment matches in full, but without a file there is nothing to print, so no offer
        // may appear.
        QTest::newRow("no receipt file") << "0400123" << "m1" << "PsOk" << false << "" << false;
    }
    void reprint()
    {
        QFETCH(QString, stored);
        QFETCH(QString, provider);
        QFETCH(QString, state);
        QFETCH(bool, file);
        QFETCH(QString, answer);
        QFETCH(bool, offered);
        // init() has already added m1; only the other provider needs an entry of its own.
        if (provider != "m1")
            rig->addVendProvider(provider, "meterpay", {VendField{"f0"}});
        const qint64 old = oldPayment(provider, stored, state);
        if (file) {
            // Two receipts of the same payment, 600 and 60 seconds old, and one of another payment
            // with age 0. Taking the newest file without looking at the id would print OTHER, and
            // taking the first match by name would print OLDER.
            receiptFile(old, "01.01.2026 10-00-00", "OLDER\n", 600);
            receiptFile(old, "02.01.2026 10-00-00", "NEWEST\n", 60);
            receiptFile(old + 1000, "03.01.2026 10-00-00", "OTHER\n", 0);
        }
        QVERIFY(rig->begin("m1"));
        enterField("0400123");
        // Without an offer the process goes straight from the field to the check, and nothing may
        // have been printed.
        if (!offered) {
            QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_CHECKING);
            QCOMPARE(rig->printer.calls.filter("printString:").size(), 0);
            return;
        }
        FakeQuestion* q = rig->shownQuestion();
        QVERIFY(q);
        QCOMPARE(q->question, QString("Do you want print last bill \n that you pay from this \n terminal?|No:1|Print:1"));
        QCOMPARE(q->icon, 2);
        QCOMPARE(rig->timers.last(), 60000);
        // "Print" is the yes button of the question and "No" the no button. Both lead on to the
        // check.
        if (answer == "print")
            emit q->yesClicked();
        else
            emit q->noClicked();
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_CHECKING);
        const QStringList printed = rig->printer.calls.filter("printString:");
        if (answer == "print") {
            // The copy is the saved text with the Reprint line put in front, so it can't pass for
            // the first print.
            QCOMPARE(printed, QStringList{"printString:[c]Reprint[br]\nNEWEST\n"});
            const int at = rig->printer.calls.indexOf(printed.first());
            // The five calls right after the text are compared in order: three feeds move the
            // paper on before the cut, and the slip is dispensed last.
            QCOMPARE(rig->printer.calls.mid(at + 1, 5), (QStringList{"feed", "feed", "feed", "cut", "dispense"}));
        } else {
            QVERIFY(printed.isEmpty());
        }
        // The "No" declined the offer only: the check runs on.
        QVERIFY(rig->shownProgress());
        QVERIFY(rig->process->data().checkTransactionId > 0);
    }

    // The check: answered, refused, cancelled, run out.
    void check_data()
    {
        QTest::addColumn<QString>("event");      // checked, refused, cancel, countdown
        QTest::addColumn<QString>("after");      // postcheck, question, entry
        QTest::addColumn<QString>("logged");
        QTest::newRow("checked") << "checked" << "postcheck" << "Check transaction ID: ";
        QTest::newRow("refused: CHECKERROR") << "refused" << "question" << "On-line check error";
        // A cancel writes the same log line as the count-down but asks no question, so the log
        // alone doesn't tell the two apart; the screen afterwards does.
        QTest::newRow("cancel goes back at once") << "cancel" << "entry" << "Check timeout";
        QTest::newRow("count-down end") << "countdown" << "question" << "Check timeout";
    }
    void check()
    {
        QFETCH(QString, event);
        QFETCH(QString, after);
        QFETCH(QString, logged);
        QVERIFY(rig->begin("m1"));
        enterField("0400123");
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_CHECKING);
        FakeProgress* wait = rig->shownProgress();
        QVERIFY(wait);
        QCOMPARE(wait->information, QString("Checking data.\nPlease, wait"));
        QCOMPARE(wait->cancel, QString("Cancel:11"));
        QCOMPARE(wait->timers.last(), QString("180/10 Left %t"));
        // The kiosk's time-out is 30 seconds longer than the count-down on the screen: 180 + 30
        // gives 210000 ms. The wait for the payment keeps the same margin, 300 + 30 giving 330000,
        // so the form's own count-down comes first.
        QCOMPARE(rig->timers.last(), 210000);
        const qint64 id = rig->process->data().checkTransactionId;
        // The check is stored in the same table as payments, and this flag is what marks the row
        // as a check without a payment.
        QCOMPARE(rig->cli(QString("SELECT onlyCheck FROM payTransaction WHERE ptId=%1").arg(id)).toLower(), QString("true"));
        rig->tick();   // still open
        QCOMPARE(rig->current(), static_cast<QWidget*>(wait));
        // For cancel and count-down the transaction stays unanswered, so what follows comes from
        // the form's signal alone.
        if (event == "checked" || event == "refused")
            rig->answer(id, event == "checked" ? "PsChecked" : "PsCheckError");
        if (event == "cancel")
            emit wait->cancelClicked();
        else if (event == "countdown")
            emit wait->timeout();
        else
            rig->tick();
        QVERIFY2(rig->logged(logged), qPrintable(rig->log.join('\n')));
        if (after == "question") {
            FakeQuestion* q = rig->shownQuestion();
            QVERIFY(q);
            QCOMPARE(q->question,
                     QString("Sorry, currently unable to validate data.\nPlease try again later.|Back:1|Next:0"));
            // After a refusal the check id is kept, while the count-down resets it to 0 because
            // that check never got an answer.
            QCOMPARE(rig->process->data().checkTransactionId, event == "countdown" ? 0 : id);
            // Back is the no button of this question and returns to data entry.
            emit q->noClicked();
            QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        } else if (after == "postcheck") {
            auto* post = qobject_cast<FakePostCheck*>(rig->current());
            QVERIFY(post);
            emit post->nextClicked();
            QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_PAY);
        } else {
            QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
            QVERIFY(numberForm());
        }
    }

    // The confirmation shows the check's answer transformed.
    void postCheck()
    {
        rig->addVendProvider("m3", "meterpay", {VendField{"f0"}, VendField{"skipsoldvoucher", true, true}});
        QVERIFY(rig->begin("m3"));
        enterField("0400123");
        enterField("1", 1);
        const qint64 id = rig->process->data().checkTransactionId;
        // One attribute for each transformation: Name is set in bold, LINE loses its name and gets
        // <br> for "||", min becomes Arrears with <br> for ";", and Address passes unchanged.
        rig->answer(id, "PsChecked",
                    param("Name", "J Smith") + param("LINE", "Paid up||Thanks") + param("min", "R 12.00;R 3.00")
                        + param("Address", "1 Main Rd"));
        rig->tick();
        auto* post = qobject_cast<FakePostCheck*>(rig->current());
        QVERIFY(post);
        QCOMPARE(post->buttons, QString("Correct:1|Next:1|:0"));
        QStringList rows;
        // Each attribute becomes one string, with " shown" added when it carries the Show action.
        // Order, names, values and the action are thus checked in a single comparison: Name and
        // Address come without the action.
        for (const PaymentAttribute& a : rig->process->data().attributes)
            rows << a.name() + "=" + a.value() + (a.hasAction(PaymentAttribute::Show) ? " shown" : "");
        QCOMPARE(rows, (QStringList{"Name=<b>J Smith</b>", "=Paid up<br>Thanks shown",
                                   "Arrears=R 12.00<br>R 3.00 shown", "Address=1 Main Rd"}));
        QCOMPARE(rig->process->data().provider.fields.at(1).caption, QString("Amount"));
        emit post->backClicked();   // "Correct": back to the first field
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        // Going back drops the check id, so corrected data can't go on with the answer to the old
        // entry.
        QCOMPARE(rig->process->data().checkTransactionId, 0);
    }

    void commissionText_data()
    {
        QTest::addColumn<QString>("commission");   // min, percent, fix; empty: none
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "" << "No commission!";
        // The percentage is printed with six significant digits, 1.23456789 as 1.23457. The fee
        // shown is the minimum, 2, and a fixed part of 0 adds no "Fix" line.
        QTest::newRow("percent and minimum") << "2,1.23456789,0"
                                             << "Sms delivery fee 1.23457%. Fee of " + money(2);
        QTest::newRow("with a fixed part") << "2,1.5,3" << "Sms delivery fee 1.5%. Fee of " + money(2) + "<br>Fix "
                                                               + money(3);
    }
    void commissionText()
    {
        QFETCH(QString, commission);
        QFETCH(QString, text);
        if (!commission.isEmpty()) {
            // The three numbers stand in the order of the bound columns: min, percent, fix. The
            // row is inserted before begin(), so the commission is there when the payment starts.
            const QStringList c = commission.split(',');
            rig->exec("static.dat", "INSERT INTO commission (provider_id, min, percent, fix) VALUES ('m1', ?, ?, ?)",
                      {c[0].toDouble(), c[1].toDouble(), c[2].toDouble()});
        }
        QVERIFY(rig->begin("m1"));
        QCOMPARE(rig->plugin->commissionText(), text);
    }

    // Every way a paid vend ends prints one receipt, saved as its file.
    void endings_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("how");        // tick, countdown, kiosk, tick+kiosk
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("receipt");
        // The blocked account has two texts: this long one is printed on the receipt, and the
        // short one below is asked on the screen.
        const QString blocked = "Your account is blocked by your municipality,\nyour funds of 50 have been placed in a "
                                "Wallet account for you to transact from at a later time.\nPlease go too "
                                "wallet.example for more information about Coffer Six or call 0005550123.\n";
        const QString shortBlocked = "Your account is blocked by your municipality! \n for more information call "
                                     "0005550123";
        // The instruction appears twice on a failed receipt, in the Error line before the bar and
        // again after the fields behind "Error paying:". The message after the bar is the
        // description wrapped in JSON, or nothing when the payment has none.
        const auto failed = [](const QString& instruction, const QString& message) {
            return eskom({{"error", instruction + "|" + message}}, "0400123", "Error paying: " + instruction);
        };
        // A token of 20 digits is printed in groups of four, with a break after the third group:
        // 12345678901234567890 becomes "1234 5678 9012" and "3456 7890" on the next line.
        QTest::newRow("done") << "PsOk" << "" << "tick" << ""
                              << eskom({{"token", "1234 5678 9012 [br]\n[c]3456 7890"}, {"meter", "0400123"}},
                                       "0400123");
        QTest::newRow("failed") << "PsPayError" << "Vend refused" << "tick" << Sms
                                << failed(Sms, "{\"Description\":\"Vend refused\"}");
        QTest::newRow("failed, meter blocked in capitals")
            << "PsPayError" << "METER BLOCKED by utility" << "tick" << shortBlocked
            << failed(blocked, "{\"Description\":\"METER BLOCKED by utility\"}");
        QTest::newRow("failed without a description") << "PsPayError" << "" << "tick" << Sms << failed(Sms, "");
        QTest::newRow("count-down end") << "" << "" << "countdown" << Sms << failed(Sms, "");
        // No question is expected here: the kiosk's time-out finishes the payment without asking,
        // but the receipt is still printed.
        QTest::newRow("kiosk time-out while waiting") << "" << "" << "kiosk" << "" << failed(Sms, "");
        QTest::newRow("kiosk time-out at the failure question")
            << "PsPayError" << "" << "tick+kiosk" << Sms << failed(Sms, "");
    }
    void endings()
    {
        QFETCH(QString, state);
        QFETCH(QString, error);
        QFETCH(QString, how);
        QFETCH(QString, question);
        QFETCH(QString, receipt);
        QVERIFY(toPayCheck("0400123"));
        FakeProgress* wait = rig->shownProgress();
        QVERIFY(wait);
        QCOMPARE(wait->information, QString("Payment in progress.\nPlease, wait"));
        QCOMPARE(wait->cancel, QString(":00"));
        QCOMPARE(wait->timers.last(), QString("300/10 Left %t"));
        QCOMPARE(rig->timers.last(), 330000);
        const qint64 id = rig->paid();
        // An empty state leaves the payment open. The token and meter are sent along with a
        // failure too, yet the failed receipts expect both lines empty: a refused vend must not
        // print a token.
        if (!state.isEmpty())
            rig->answer(id, state,
                        param("Token", "{\"Token\":\"12345678901234567890\"}") + param("Meter", "{\"MeterNum\":\"0400123\"}"),
                        error);
        // startsWith() takes in "tick+kiosk" as well, which needs the tick to bring up the failure
        // question before the kiosk's time-out. A plain "kiosk" does neither and is still waiting.
        if (how.startsWith("tick"))
            rig->tick();
        else if (how == "countdown")
            emit wait->timeout();
        if (!question.isEmpty()) {
            QVERIFY(rig->shownQuestion());
            QCOMPARE(rig->shownQuestion()->question, question + "|Back:0|Next:1");
            QCOMPARE(rig->shownQuestion()->icon, 0);
        }
        // The time-out is called directly and its result is checked at once. In the other rows
        // nobody clicks the failure question, so the payment has to reach its end without an
        // answer.
        if (how.endsWith("kiosk"))
            rig->process->timeout();
        else
            QVERIFY(ended());
        // Comparing the whole list also proves that there is just one receipt, so an ending that
        // passes through two failure paths can't save a second one.
        QCOMPARE(rig->saved(), QStringList{receipt});
        QCOMPARE(rig->printer.calls.filter("printString:").size(), 1);
        if (how.endsWith("kiosk"))
            QVERIFY(!rig->reg->isOpened());
    }

    // The form time-out before any money: nothing booked, nothing saved.
    void timeoutWithoutMoney()
    {
        QVERIFY(rig->begin("m1"));
        // No coin was paid in, so the time-out may close the form, but it must not leave a receipt
        // as the time-outs after payment do.
        QVERIFY(rig->process->timeout());
        QVERIFY(rig->logged("Form timeout!"));
        QVERIFY(rig->saved().isEmpty());
        QVERIFY(rig->printer.calls.filter("printString:").isEmpty());
    }

    // The reply's values in the template of its utility.
    void tokenReceipt_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("receipt");
        const QString token = "{\"Token\":\"12345678901234567890\",\"Units\":\"31.4\",\"Amount\":\"R 27.50\","
                              "\"Tax\":\"R3.38\",\"Tariff\":\"Home@R1.50/kWh@incl\"}";
        // The currency sign is dropped and the tax is taken off and added on: 27.50 - 3.38 = 24.12
        // for Excl and 27.50 + 3.38 = 30.88 for Total. Each @ in the tariff becomes a line break.
        QTest::newRow("token, tariff, amounts")
            << param("Token", token) + param("Utility", "Eskom")
            << eskom({{"token", "1234 5678 9012 [br]\n[c]3456 7890"},
                      {"tariff", "Home[br]\nR1.50/kWh[br]\nincl"},
                      {"units", "31.4"},
                      {"excl", "24.12"},
                      {"total", "30.88"}},
                     "0400123");
        QTest::newRow("19 and 21 characters stay as they came")
            << param("Token", "{\"Token\":\"1234567890123456789\"}")
                   + param("token", "{\"Token\":\"123456789012345678901\"}")
            << eskom({{"token", "1234567890123456789"}}, "0400123");
        // Both tokens are printed, but the amounts are not summed: only the second counts, with
        // 20.00 - 1.00 = 19.00 and 20.00 + 1.00 = 21.00.
        QTest::newRow("two tokens: Token1 and Token2, amounts from the last")
            << param("Token", "{\"Token\":\"11112222333344445555\",\"Amount\":\"10.00\"}")
                   + param("Token", "{\"Token\":\"66667777888899990000\",\"Amount\":\"20.00\",\"Tax\":\"1.00\"}")
            << eskom({{"token", "1111 2222 3333 [br]\n[c]4444 5555"},
                      {"second", "6666 7777 8888 [br]\n[c]9999 0000"},
                      {"excl", "19.00"},
                      {"total", "21.00"}},
                     "0400123");
        // The second token has no Amount, so the 27.50 of the first one stays. No tax counts in
        // the end, which makes Excl and Total equal.
        QTest::newRow("number first, decimal comma, no digits")
            << param("Token", "{\"Amount\":\"27.50 R\",\"Tax\":\"3,38\"}")
                   + param("Token", "{\"Tax\":\"none\"}")
            << eskom({{"excl", "27.50"}, {"total", "27.50"}}, "0400123");
        // Each block gives its description and then a line with price per kWh and amount. The
        // block's Units are not printed.
        QTest::newRow("tariff blocks in number order")
            << param("Token", "{\"TariffBlocks\":[{\"Amount\":\"10.00\",\"Units\":\"5\",\"Desc\":\"Block 1\","
                              "\"CostPerUnit\":\"2.00\"},{\"Amount\":\"6.00\",\"Units\":\"2\",\"Desc\":\"Block 2\","
                              "\"CostPerUnit\":\"3.00\"}]}")
            << eskom({{"blocks", "Block 1[br]\n[c]R2.00/kWh R10.00[br]\n[c]Block 2[br]\n[c]R3.00/kWh R6.00"}},
                     "0400123");
        // Every note is centred on a line of its own. Debts0 in the template is the first entry of
        // the array, and its amount keeps the "R", unlike the token's amounts.
        QTest::newRow("notes joined, debts, meter")
            << param("Notes", "[\"Keep this slip\",\"Free units\",\"Thanks\"]")
                   + param("Debts", "[{\"Reason\":\"Rates\",\"Amount\":\"R 10.00\"}]")
                   + param("Meter", "{\"MeterNum\":\"0400123\",\"Sgc\":\"1\"}")
            << eskom({{"notes", "[c]Keep this slip[br][c]Free units[br][c]Thanks[br]"},
                      {"debt", "Rates R 10.00"},
                      {"meter", "0400123"}},
                     "0400123");
        // An empty array and broken JSON leave their lines blank; the receipt is still printed in
        // full.
        QTest::newRow("empty notes, unparsable JSON")
            << param("Notes", "[]") + param("Meter", "{broken")
            << eskom({}, "0400123");
        // Without a Utility the eskom template is used, so it is also the default.
        QTest::newRow("the empty reply") << "" << eskom({}, "0400123");
        QTest::newRow("EKURHULENI in capitals")
            << param("Utility", "City of EKURHULENI") << "EKURHULENI City of EKURHULENI\nCaption f0: [jb]0400123\r\nEND\n";
        QTest::newRow("water in small letters")
            << param("Utility", "Rand water") << "WATER Rand water\nCaption f0: [jb]0400123\r\nEND\n";
        // Ekurhuleni takes precedence over water when the name holds both, so the order of the two
        // tests matters.
        QTest::newRow("both names: ekurhuleni")
            << param("Utility", "Ekurhuleni Water") << "EKURHULENI Ekurhuleni Water\nCaption f0: [jb]0400123\r\nEND\n";
        // A placeholder inside a received value is not filled in turn: %%phone%% is printed as it
        // came.
        QTest::newRow("mark-up of the gateway kept")
            << param("Utility", "Eskom") + param("Token", "{\"Units\":\"[b]31[/b] %%phone%%\"}")
            << eskom({{"units", "[b]31[/b] %%phone%%"}}, "0400123");
    }
    void tokenReceipt()
    {
        QFETCH(QString, parameters);
        QFETCH(QString, receipt);
        QVERIFY(toPayCheck("0400123"));
        // The reply goes to the id of the paid transaction, not to that of the check before it,
        // and is processed at the tick.
        rig->answer(rig->paid(), "PsOk", parameters);
        rig->tick();
        QVERIFY(ended());
        QCOMPARE(rig->saved(), QStringList{receipt});
        // The printer gets the file as read in text mode.
        QCOMPARE(rig->printed(), "printString:" + QString(receipt).replace("\r\n", "\n"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below,
// after the full class definition; without it the test wouldn't link.
QTEST_MAIN(TestMeterpay)
#include "tst_meterpay.moc"

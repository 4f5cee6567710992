// The purchase plug-in file as the kiosk loads it, on the fake skin,
// register and store: the cash-in, one token or two, the wait for the
// tokens' final states and the token receipts.
#include "pluginrig.h"

#include <common/currencyutility.h>
#include <common/paymentstate.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

namespace {
const char PluginFile[] = "payment/quendal_purchase.plugin.dll";

// The screens' style sheets name the skin's images, which this skin lacks.
QtMessageHandler defaultHandler = nullptr;
// Drops the two kinds of message the missing images and the platform cause on nearly any screen,
// and hands the rest to the handler that was installed before, so real warnings still reach the
// test log.
void quietSkin(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith(QLatin1String("Could not create pixmap")) && !text.contains(QLatin1String("support raise()")))
        defaultHandler(type, context, text);
}

// Expected labels and receipt lines are built with the same library call and the same two decimals
// and currency 643, so a test compares values and not one locale's way of writing them.
QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

// Wraps a name and value as a text attribute for print, the form in which the store's answers
// bring a token's receipt lines.
PaymentAttribute printed(const QString& name, const QString& value)
{
    return PaymentAttribute::getTextAttributeForPrint(name, value);
}

// Appends in the order written. That order matters: doneAndFailed() expects the receipt to list
// the attributes in the order they were stored.
PaymentAttributeList list(std::initializer_list<PaymentAttribute> attributes)
{
    PaymentAttributeList l;
    for (const PaymentAttribute& a : attributes)
        l << a;
    return l;
}
}

// Each test gets its own rig with the plug-in loaded, and start() takes it to the cash-in. From
// there a test stacks notes, clicks a button of the screen and reads what the fake register
// booked. Tests of the later steps put states for transaction ids 1 and 2 into the fake store,
// move the plug-in to PAYCHECKING and BILLOUTQUESTION by hand, as the payment process would, and
// read the receipts off the fake printer's call list.
class TestQuendalPurchase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PluginRig> rig;
    std::unique_ptr<QSignalSpy> complete;
    std::unique_ptr<QSignalSpy> canceled;

    // Loads the plug-in with the given limits and enters PAY. The caller's changes run after the
    // limits are set and so can override them. The spies are attached between loading and the
    // step, so a signal sent on entering PAY is recorded too.
    void start(double minimum = 100, double maximum = 1000, const std::function<void(PaymentData&)>& more = {})
    {
        QVERIFY(rig->load([&](PaymentData& d) {
            d.provider.minAmount = minimum;
            d.provider.maxAmount = maximum;
            if (more)
                more(d);
        }));
        complete.reset(new QSignalSpy(rig->plugin, &PaymentBase::stepComplete));
        canceled.reset(new QSignalSpy(rig->plugin, &PaymentBase::stepCanceled));
        rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    }
    // The screen's class belongs to the plug-in file, so it is found by the start of its class
    // name, which the variants for the different skins share. Returns null when no such screen is
    // there; label(), button() and offersSplit() use the result unchecked and need start() first.
    QWidget* tarvik() const
    {
        for (QWidget* w : rig->forms.widgets())
            if (QByteArray(w->metaObject()->className()).startsWith("WgtTarvik"))
                return w;
        return nullptr;
    }
    QString label(const char* name) const { return tarvik()->findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* button(const char* name) const { return tarvik()->findChild<QPushButton*>(QLatin1String(name)); }
    // Asks isHidden() and not isVisible(): a child counts as invisible while its parent is not on
    // screen, whereas isHidden() tells whether the widget itself was hidden.
    bool offersSplit() const { return !tarvik()->findChild<QWidget*>(QStringLiteral("wTokens"))->isHidden(); }
    FakeQuestion* question() const { return rig->made<FakeQuestion>(); }
    FakeProgress* progress() const { return rig->made<FakeProgress>(); }
    int tokens() const { return rig->plugin->property("tokenCount").toInt(); }
    // Called by name through the meta-object, since the test does not link to the plug-in's class.
    // The -1 stays when the call fails, so a missing method cannot pass for status 0, which
    // doneAndFailed() expects for a done token; the failed one has 1.
    int tokenStatus(int index) const
    {
        int status = -1;
        QMetaObject::invokeMethod(rig->plugin, "tokenStatus", Q_RETURN_ARG(int, status), Q_ARG(int, index));
        return status;
    }
    // True only when the last billDisable came after the last billEnable. With neither call both
    // indexes are -1 and the answer is false, so a validator that was never touched does not count
    // as switched off.
    bool receiversOff() const
    {
        return rig->validator.calls.lastIndexOf("billDisable") > rig->validator.calls.lastIndexOf("billEnable");
    }
    void insert(const QList<double>& notes)
    {
        for (double n : notes)
            rig->stack(n);
    }
    // The step carried by the last signal, or -1 when the spy saw none; registerFails() uses -1 to
    // say that no step was completed.
    int lastStep(QSignalSpy& spy) const { return spy.isEmpty() ? -1 : spy.last().at(0).value<PaymentStep>(); }
    // The payment process's way on after PAY.
    void checkAndPrint()
    {
        // Emits the progress form's tick by hand, as if ten of the 300 seconds had gone, which
        // makes the plug-in look up the tokens' states without a real wait. States must be in the
        // store before this call. While none is final the step stays open, as waitRunsOut() shows.
        // A successful check does not print yet: receipts come with BILLOUTQUESTION.
        rig->plugin->goToStep(PAYMENT_STEP_PAYCHECKING, true);
        emit progress()->timeChanged(290);
    }
    // The fake printer logs its calls as text. The prefix "printString:" is 12 characters long, so
    // mid(12) leaves just the receipt.
    QStringList receipts() const
    {
        QStringList out;
        for (const QString& c : rig->printer.calls)
            if (c.startsWith(QLatin1String("printString:")))
                out << c.mid(12);
        return out;
    }
    // Opening for writing empties an existing file, so a test can replace the template init()
    // wrote. It has to be in place before the receipt is printed; the file is flushed and closed
    // when f goes out of scope.
    void writeTemplate(const QString& name, const QString& text)
    {
        QFile f(ApplicationPaths::getInstance()->templatesPath() + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

private slots:
    void initTestCase() { defaultHandler = qInstallMessageHandler(quietSkin); }
    void init()
    {
        // QSignalSpy can store a PaymentStep argument only when the type is registered; lastStep()
        // reads it back from there.
        qRegisterMetaType<PaymentStep>("PaymentStep");
        rig.reset(new PluginRig(QLatin1String(PluginFile)));
        // The bars keep the placeholders apart, so an expected text also shows which of them
        // stayed empty: "||PIN" means no terminal line and no transaction line.
        writeTemplate(QStringLiteral("quendal_purchase_check_payment.tmp"),
                      QStringLiteral("TOKEN %%amount%% #%%transactionID%% %%pay_date%%|%%quendal_terminalID%%|"
                                     "%%quendal_paymentID%%|PIN %%quendal_pin%%|%%quendal_attributes%%"));
    }
    // The spies are connected to the plug-in's signals, so they go before the rig that owns it.
    void cleanup()
    {
        complete.reset();
        canceled.reset();
        rig.reset();
    }

    void prepared()
    {
        start();
        QCOMPARE(rig->plugin->paymentSchemaName(), QStringLiteral("quendal_purchase"));
        QCOMPARE(qobject_cast<PluginsInterface*>(rig->plugin)->pluginType(), 19);
        QCOMPARE(rig->plugin->overlappedSteps(),
                 (QList<PaymentStep>{PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY,
                                     PAYMENT_STEP_PAYCHECKING, PAYMENT_STEP_BILLOUTQUESTION}));
        QVERIFY(rig->plugin->overlappedPreSteps().isEmpty());
        // The test data set no tag, so this one comes from the plug-in: a single wait-for-final
        // tag with an empty scheme name. It makes the process wait for a token's final state.
        QVERIFY(rig->data->provider.isWaitForFinal(QString()));
        QCOMPARE(rig->data->provider.tags.size(), 1);
        QCOMPARE(rig->data->provider.tags.first().paySchema, QString());
        QCOMPARE(button("pbBack")->text(), QStringLiteral("< Back"));
        QCOMPARE(button("pbNext")->text(), QStringLiteral("Proceed >"));
        QVERIFY(label("lHowToPay").endsWith("Then select \"Proceed\"."));
        QCOMPARE(label("lAmountDescription"), rig->plugin->tarvikText());
        QCOMPARE(label("lProviderName"), QStringLiteral("Provider 501"));
        QCOMPARE(rig->forms.shown.last(), tarvik());
        QCOMPARE(rig->validator.calls.count("billEnable"), 1);
        for (const QString& lang : {"ru", "pt"})
            QVERIFY(QFile::exists(":/languages/quendal_purchase_" + lang + ".qm"));
        QTranslator ru;
        QVERIFY(ru.load(":/languages/quendal_purchase_ru.qm"));
        QCOMPARE(ru.translate("QuendalPurchase", "Proceed"), QString::fromUtf8("Продолжить"));
        QVERIFY(QFile::exists(":/logo/solo.png") && QFile::exists(":/logo/split.png"));
        QCOMPARE(QImage(":/logo/split.png").size(), QSize(200, 100));

        // ENTERDATA and POSTCHECK pass at once, either way.
        rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
        QCOMPARE(lastStep(*complete), int(PAYMENT_STEP_POSTCHECK));
        rig->plugin->goToStep(PAYMENT_STEP_ENTERDATA, false);
        QCOMPARE(lastStep(*canceled), int(PAYMENT_STEP_ENTERDATA));

        // Already tagged for every scheme: no second tag; for one scheme only, the tag it lacks.
        rig->unload();
        QVERIFY(rig->load([](PaymentData& d) { d.provider.tags << ProviderTag(QString(), "wait_for_final"); }));
        QCOMPARE(rig->data->provider.tags.size(), 1);
    }

    // Skins 0 and 2 have screens of their own; 1 and the otherwise unused 3 both give the market
    // screen, which makes it the fallback.
    void variantBySkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("screen");
        QTest::newRow("default") << 0 << "WgtTarvikDefault17";
        QTest::newRow("market") << 1 << "WgtTarvikMarket";
        QTest::newRow("1024x768") << 2 << "WgtTarvikDefault15";
        QTest::newRow("other") << 3 << "WgtTarvikMarket";
    }
    void variantBySkin()
    {
        QFETCH(int, skin);
        QFETCH(QString, screen);
        rig->forms.skin = skin;
        start();
        QCOMPARE(QString::fromLatin1(tarvik()->metaObject()->className()), screen);
        // Unloading gives the screens back to the skin.
        const int before = rig->forms.widgets().size();
        rig->unload();
        // The count before was taken with the plug-in loaded, so the difference is the three
        // widgets it had added. Leaving one behind would keep a widget whose code is gone after
        // unloading.
        QCOMPARE(rig->forms.widgets().size(), before - 3);
    }

    // The note in escrow: stacked while the money to pay stays below the maximum.
    void escrow_data()
    {
        QTest::addColumn<QList<double>>("held");
        QTest::addColumn<double>("nominal");
        QTest::addColumn<bool>("receivers");
        QTest::addColumn<QString>("answer");
        QTest::newRow("below") << QList<double>{500} << 100.0 << true << "stack";
        QTest::newRow("at the maximum") << QList<double>{500} << 500.0 << true << "return";
        QTest::newRow("above") << QList<double>{500, 100} << 500.0 << true << "return";
        QTest::newRow("receivers off") << QList<double>{} << 100.0 << false << "return";
    }
    // The sum with the new note must stay strictly below the maximum of 1000. 500 held plus 100
    // gives 600 and is stacked; 500 plus 500 reaches 1000 and goes back, as does 600 plus 500.
    void escrow()
    {
        QFETCH(QList<double>, held);
        QFETCH(double, nominal);
        QFETCH(bool, receivers);
        QFETCH(QString, answer);
        start();
        insert(held);
        if (receivers) {
            QCOMPARE(rig->escrow(nominal), answer);
        } else {
            // The device's escrow is disconnected then; a report already on its way still lands.
            rig->plugin->disableMoneyReceivers();
            // Clears the billDisable just logged, so the comparison below sees nothing but the
            // answer to the late escrow report.
            rig->validator.calls.clear();
            QMetaObject::invokeMethod(rig->plugin, "onMoneyReceiversEscrow", Q_ARG(double, nominal));
            QCOMPARE(rig->validator.calls, QStringList{"billReturn"});
        }
        // Two of the reasons end in the same billReturn; the log line tells them apart, so a note
        // refused for the wrong reason fails here.
        QVERIFY(rig->log.contains(answer == "stack" ? "Sending stack signal..."
                                  : receivers      ? "Inserted bills over max amount. Rejecting last bill..."
                                                   : "Stacking was not enabled for now!"));
    }

    // Every stacked note is credited with its cassette movement, also one the
    // device finished while the receivers were off.
    void stacking()
    {
        start();
        QSignalSpy moved(rig->plugin, &PaymentBase::addBanknotes);
        rig->stack(100);
        QVERIFY(rig->reg->calls.value(0).startsWith("recordStacked "));   // journalled before any booking
        QCOMPARE(rig->reg->calls.mid(1, 2), (QStringList{"open", "createPayment"}));
        QCOMPARE(rig->reg->count("addBills"), 1);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.last().at(0).toInt(), 1);
        QCOMPARE(moved.last().at(2).toInt(), 7);
        QCOMPARE(label("lAmount"), money(100));
        rig->plugin->disableMoneyReceivers();
        rig->stack(50);
        QCOMPARE(rig->reg->money(), 150.0);
        QCOMPARE(moved.size(), 2);
        QCOMPARE(label("lAmount"), money(150));
        // Cassette 0 credits the register but moves nothing.
        rig->validator.inDeviceThread([&] { emit rig->validator.stacked(0, BanknoteCountList(Banknote::Note, 10, 643, 1)); });
        // The signal is emitted in the device's thread and reaches the plug-in through the event
        // loop, so the test polls until 150 plus 10 is credited. Only then does the unchanged
        // count of movements below prove anything.
        QTRY_COMPARE(rig->reg->money(), 160.0);
        QCOMPARE(moved.size(), 2);
    }

    // With the minimum 100 and no commission, half of the money must reach it.
    void splitOffer_data()
    {
        QTest::addColumn<QList<double>>("notes");
        QTest::addColumn<bool>("offered");
        QTest::newRow("150") << QList<double>{100, 50} << false;
        QTest::newRow("200") << QList<double>{100, 100} << true;
    }
    // 150 halves to 75, which is under the minimum; 200 halves to 100, and reaching the minimum
    // exactly is enough. The prices and descriptions are filled in for both choices even when the
    // split is not offered.
    void splitOffer()
    {
        QFETCH(QList<double>, notes);
        QFETCH(bool, offered);
        start();
        insert(notes);
        QCOMPARE(offersSplit(), offered);
        const double all = rig->reg->money();
        QCOMPARE(label("l1Price"), money(all));
        QCOMPARE(label("l2Price"), money(all / 2) + " + " + money(all / 2));
        QCOMPARE(label("l1Description"), "1 token: 1 x " + money(all));
        QCOMPARE(label("l2Description"), "Split buy: 2 x " + money(all / 2));
    }

    // One token or two; the register closes when nothing is left of the money.
    void paying_data()
    {
        QTest::addColumn<QList<double>>("notes");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QList<double>>("amounts");
        QTest::newRow("one token") << QList<double>{100, 100} << false << QList<double>{200};
        QTest::newRow("split") << QList<double>{100, 100} << true << QList<double>{100, 100};
        // Halved in minor units, the second takes the odd one.
        QTest::newRow("split odd") << QList<double>{100, 100, 0.01} << true << QList<double>{100, 100.01};
    }
    // In the odd case 200.01 is 20001 minor units, halved to 10000 and 10001, so the tokens cost
    // 100 and 100.01 and no unit is lost. The split goes through the screen's own slot and the
    // single token through its button, so both ways in are covered.
    void paying()
    {
        QFETCH(QList<double>, notes);
        QFETCH(bool, split);
        QFETCH(QList<double>, amounts);
        start();
        insert(notes);
        if (split)
            QMetaObject::invokeMethod(tarvik(), "splitBuyClicked");
        else
            button("b1Token")->click();
        QCOMPARE(lastStep(*complete), int(PAYMENT_STEP_PAY));
        QCOMPARE(tokens(), amounts.size());
        QCOMPARE(rig->reg->completed.size(), amounts.size());
        // Each entry holds the money taken, the amount paid for the token and the commission.
        // Without a commission the first two are equal and the third is 0.
        for (int i = 0; i < amounts.size(); ++i)
            QCOMPARE(rig->reg->completed.at(i), (QList<double>{amounts.at(i), amounts.at(i), 0}));
        QCOMPARE(rig->reg->calls.last(), QStringLiteral("close"));
        // Once the tokens are bought no further note may come in and no button may start a second
        // purchase.
        QVERIFY(receiversOff());
        QVERIFY(!button("pbNext")->isEnabled() && !button("pbBack")->isEnabled());
    }

    // A payment the register cannot complete is no token: the money stays
    // as balance; without any token the purchase ends.
    void registerFails_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("bought");
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("second") << 2 << 1;
    }
    // A failure at the first completion leaves all 200 in the register, buys nothing and emits
    // cancel once, with no step completed. At the second, one token of 100 is bought, the other
    // 100 stays as balance and PAY completes as usual. In both cases money is left, so the
    // register must remain open.
    void registerFails()
    {
        QFETCH(int, failAt);
        QFETCH(int, bought);
        start();
        QSignalSpy cancel(rig->plugin, &PaymentBase::cancel);
        insert({100, 100});
        // Counted from 1, so 2 lets the first token through and fails the second.
        rig->reg->failCompleteAt = failAt;
        button("b2Token")->click();
        QCOMPARE(tokens(), bought);
        QCOMPARE(cancel.size(), bought ? 0 : 1);
        QCOMPARE(lastStep(*complete), bought ? int(PAYMENT_STEP_PAY) : -1);
        QCOMPARE(rig->reg->money(), 200.0 - 100 * bought);
        QVERIFY(rig->reg->isOpened());
    }

    // A commission with a fixed part: the form shows half of to-pay(m); each
    // token is booked with to-pay(m / 2), which the minimum is tested against.
    void splitWithFixedCommission()
    {
        // The fixed part is 10 per payment. For 200 at once 190 is left to pay, and the form shows
        // half of it, 95. Booked singly, each 100 pays its own 10 and leaves 90, which just meets
        // the minimum of 90 set here.
        start(90, 1000, [](PaymentData& d) { d.calculator.reset(new LowerCommissionCalculator(0, 0, 10)); });
        insert({100, 100});
        QCOMPARE(label("l2Price"), money(95) + " + " + money(95));
        QVERIFY(offersSplit());
        button("b2Token")->click();
        QCOMPARE(rig->reg->completed, (QList<QList<double>>{{100, 90, 10}, {100, 90, 10}}));
    }

    // Too little for a token: the question; "< Add money" keeps a chosen
    // split, "Force proceed >" pays as it stands.
    void minimumQuestion()
    {
        // Half of 150 is 75, below the minimum of 100, so nothing is booked before the question is
        // answered. Its noClicked stands for "< Add money" and its yesClicked for "Force proceed
        // >".
        start();
        insert({100, 50});
        button("b2Token")->click();
        QVERIFY(rig->log.contains("Amount < minAmount. Show question widget..."));
        QCOMPARE(question()->question, "Attention!\nThe minimal amount value is " + money(100) + " (your amount is "
                                           + money(75) + ")|< Add money:1|Force proceed >:1");
        QCOMPARE(rig->forms.shown.last(), static_cast<QWidget*>(question()));
        QVERIFY(rig->reg->completed.isEmpty());
        emit question()->noClicked();
        QCOMPARE(rig->forms.shown.last(), tarvik());
        // The receivers stayed on: more money, then the one-token button still buys two.
        insert({50});
        // The money is now 200. The split chosen before the question is still in force, so this
        // button books two payments of 100 and not one of 200.
        button("b1Token")->click();
        QCOMPARE(rig->reg->completed, (QList<QList<double>>{{100, 100, 0}, {100, 100, 0}}));

        // Loading again gives a plug-in without the remembered split, so the 50 below is forced
        // through as a single token.
        rig->unload();
        start();
        insert({50});
        button("pbNext")->click();
        emit question()->yesClicked();
        QVERIFY(rig->log.contains("Force pay"));
        QCOMPARE(rig->reg->completed, (QList<QList<double>>{{50, 50, 0}}));
        QCOMPARE(lastStep(*complete), int(PAYMENT_STEP_PAY));
    }

    void back()
    {
        start();
        insert({100});
        // A click on a disabled button does nothing, so it is enabled first to be sure the
        // plug-in's handler is reached.
        button("pbBack")->setEnabled(true);
        button("pbBack")->click();
        QCOMPARE(lastStep(*canceled), int(PAYMENT_STEP_PAY));
        QVERIFY(rig->reg->completed.isEmpty());
        QVERIFY(receiversOff());
    }

    // Two tokens, one done and one failed: no question, two receipts, the
    // failed one with the terminal and transaction lines and the failure text.
    void doneAndFailed()
    {
        start();
        PaymentSettings settings;
        settings.currencyId = 643;
        settings.pointId = QStringLiteral("T-17");
        settings.phone = QStringLiteral("+7 800 000");
        rig->plugin->setPaymentSettings(settings);
        insert({100, 100});
        button("b2Token")->click();
        // The store is keyed by transaction id; the fresh register numbers the two tokens'
        // payments 1 and 2.
        rig->store.states.insert(1, PaymentState::PsOk);
        // The first entry becomes the PIN and leaves the list. "Valid Until" is rewritten as a
        // plain date, while the lower-case name keeps its value as stored, so that match is
        // case-sensitive. An entry without a name prints its value alone, with no colon.
        rig->store.attributes.insert(1, list({printed("pin", "12345678901234567890"), printed("Valid Until", "2017-06-30 23:59:59"),
                                         printed("valid until", "2018-01-01 00:00:00"), printed(QString(), "Thank you")}));
        rig->store.states.insert(2, PaymentState::PsPayError);
        // The "%2" is there on purpose: inserted into a text whose arguments are filled in one
        // after another, it would be taken for the next placeholder. The receipt must show it
        // unchanged.
        rig->store.descriptions.insert(2, QStringLiteral("Limit %2 exceeded"));
        rig->plugin->goToStep(PAYMENT_STEP_PAYCHECKING, true);
        QCOMPARE(progress()->timers.last(), QStringLiteral("300/10 Left %t"));
        QCOMPARE(progress()->information, QStringLiteral("Payment in progress.\nPlease, wait"));
        emit progress()->timeChanged(290);
        QCOMPARE(lastStep(*complete), int(PAYMENT_STEP_PAYCHECKING));
        QVERIFY(rig->log.contains("Success check payment"));
        QVERIFY(rig->log.contains("Error check payment [state: '8', errorMsg: 'Limit %2 exceeded']"));
        QCOMPARE(tokenStatus(0), 0);
        QCOMPARE(tokenStatus(1), 1);

        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        // The step completes by itself. The question form serves only as a notice here, with both
        // of its buttons off.
        QCOMPARE(lastStep(*complete), int(PAYMENT_STEP_BILLOUTQUESTION));
        QCOMPARE(question()->question, QStringLiteral("Credit token is being printed...|Back:0|Next:0"));
        const QStringList out = receipts();
        QCOMPARE(out.size(), 2);
        const QString date = QDate(2017, 6, 30).toString("dd-MMM-yyyy");
        QVERIFY2(out.at(0).contains("||PIN 1234 5678 9012 3456 7890 |Valid Until: " + date + "[br][br]\n"
                                    "valid until: 2018-01-01 00:00:00[br][br]\nThank you[br][br]"),
                 qPrintable(out.at(0)));
        QVERIFY2(out.at(1).contains("|Terminal ID: T-17|Transaction ID: 2|PIN |At this time payment can not be paid:\n"
                                    "Limit %2 exceeded\n Please take a receipt and call to technical support +7 800 000\n"),
                 qPrintable(out.at(1)));
        QCOMPARE(rig->printer.calls.count("sell:Provider 501:100"), 0);   // not a fiscal register
        // The receipt is also kept in a file, whose lines end in CR LF while the printed text has
        // LF alone. It is opened without text mode so that the difference stays visible.
        QString file;
        QMetaObject::invokeMethod(rig->plugin, "tokenReceipt", Q_RETURN_ARG(QString, file), Q_ARG(int, 0));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("[br][br]\r\nvalid until"));
    }

    // The PIN in groups of four; a token without one gets the terminal lines;
    // a fiscal register takes no mark-up.
    void receiptPin_data()
    {
        QTest::addColumn<PaymentAttributeList>("attributes");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("20") << list({printed("barcode", "11112222333344445555")}) << false
                            << "||PIN 1111 2222 3333 4444 5555 |";
        QTest::newRow("5") << list({printed("PIN", "12345")}) << false << "||PIN 1234 5|";
        QTest::newRow("3") << list({printed("pin", "123")}) << false << "||PIN 123|";
        QTest::newRow("no pin") << list({printed("Serial", "77")}) << false
                                << "|Terminal ID: |Transaction ID: 1|PIN |Serial: 77[br][br]\n";
        QTest::newRow("fiscal") << list({printed("Serial", "77")}) << true
                                << "|Terminal ID: |Transaction ID: 1|PIN |Serial: 77\n";
    }
    // A space follows each full group of four, so 20 digits end in a space, while 12345 gives
    // "1234 5" and 123 stays as it is. The names "pin", "PIN" and "barcode" all supply the PIN.
    // The terminal id is empty because this test sets no payment settings.
    void receiptPin()
    {
        QFETCH(PaymentAttributeList, attributes);
        QFETCH(bool, fiscal);
        QFETCH(QString, expected);
        start();
        rig->printer.fiscal = fiscal;
        // A fiscal register has its own template file. The KKM at its start lets the check below
        // prove which of the two was used.
        if (fiscal)
            writeTemplate(QStringLiteral("quendal_purchase_check_payment_kkm.tmp"),
                          QStringLiteral("KKM|%%quendal_terminalID%%|%%quendal_paymentID%%|PIN %%quendal_pin%%|%%quendal_attributes%%"));
        insert({200});
        button("pbNext")->click();
        rig->store.states.insert(1, PaymentState::PsOk);
        rig->store.attributes.insert(1, attributes);
        checkAndPrint();
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QCOMPARE(receipts().size(), 1);
        QVERIFY2(receipts().first().contains(expected), qPrintable(receipts().first()));
        QCOMPARE(receipts().first().startsWith("KKM"), fiscal);
        // Only the fiscal register is told of the sale, here the one token for the whole 200.
        QCOMPARE(rig->printer.calls.contains("sell:Provider 501:200"), fiscal);
    }

    // The templates the set-up ships for this plug-in: every placeholder
    // filled, the token in its groups of four.
    void shippedTemplates_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::newRow("receipt printer") << false;
        QTest::newRow("fiscal register") << true;
    }
    void shippedTemplates()
    {
        QFETCH(bool, fiscal);
        const QString name = fiscal ? QStringLiteral("quendal_purchase_check_payment_kkm.tmp")
                                    : QStringLiteral("quendal_purchase_check_payment.tmp");
        // TARVIK_SOURCE_DIR must point at the source tree, or the template is not found and the
        // test fails.
        QFile shipped(qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/tools/dbsetup/templates/") + name);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        writeTemplate(name, QString::fromUtf8(shipped.readAll()));
        start();
        rig->printer.fiscal = fiscal;
        insert({200});
        button("pbNext")->click();
        rig->store.states.insert(1, PaymentState::PsOk);
        rig->store.attributes.insert(1, list({printed("pin", "11112222333344445555"), printed("Serial", "77")}));
        checkAndPrint();
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QCOMPARE(receipts().size(), 1);
        const QString receipt = receipts().first();
        // A "%%" left in the text would be a placeholder the plug-in does not fill.
        QVERIFY2(!receipt.contains(QStringLiteral("%%")), qPrintable(receipt));
        QVERIFY2(receipt.contains(QStringLiteral("1111 2222 3333 4444 5555 ")), qPrintable(receipt));
        QVERIFY2(receipt.contains(QStringLiteral("Serial: 77")), qPrintable(receipt));
    }

    // No final state in time: every pending token gets the failure text; with
    // none done, the question with Next only, which goes on to printing.
    void waitRunsOut()
    {
        start();
        insert({100, 100});
        button("b2Token")->click();
        // PsPaid is not a final state, so the tick in checkAndPrint() leaves the plug-in waiting.
        // The one completed step counted after it is still PAY.
        rig->store.states.insert(1, PaymentState::PsPaid);
        rig->store.states.insert(2, PaymentState::PsPaid);
        checkAndPrint();
        QVERIFY(complete->size() == 1);
        emit progress()->timeout();
        QVERIFY(rig->log.contains("Pay cheking timeout"));
        QVERIFY(question()->question.startsWith("At this time payment can not be paid.\n Please take a receipt"));
        QVERIFY(question()->question.endsWith("|Back:0|Next:1"));
        QCOMPARE(question()->buttons, QStringLiteral("no:0 yes:1"));
        QCOMPARE(question()->icon, 0);
        QVERIFY(receipts().isEmpty());
        emit question()->yesClicked();
        QCOMPARE(lastStep(*complete), int(PAYMENT_STEP_PAYCHECKING));
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QCOMPARE(receipts().size(), 2);
        // The store has no description for these payments, so the text ends in a full stop;
        // doneAndFailed() shows the form with a colon and the reason.
        for (const QString& r : receipts())
            QVERIFY(r.contains("|Terminal ID: |Transaction ID: ") && r.contains("payment can not be paid.\n"));
    }

    // The failure question left alone: the kiosk's time-out still prints the
    // receipts, once.
    void questionLeftAlone()
    {
        start();
        insert({200});
        button("pbNext")->click();
        rig->store.states.insert(1, PaymentState::PsPayError);
        checkAndPrint();
        QCOMPARE(rig->forms.shown.last(), static_cast<QWidget*>(question()));
        QVERIFY(rig->plugin->timeout());
        QCOMPARE(receipts().size(), 1);
        // A second time-out is still answered with true but must not print the receipt again.
        QVERIFY(rig->plugin->timeout());
        QCOMPARE(receipts().size(), 1);
    }

    // Walked away at PAY: the money buys its tokens and their receipts come at
    // once; without money nothing happens.
    void timeoutAtPay_data()
    {
        QTest::addColumn<QList<double>>("notes");
        QTest::addColumn<int>("bought");
        QTest::newRow("no money") << QList<double>{} << 0;
        QTest::newRow("money") << QList<double>{100, 50} << 1;
    }
    // 100 and 50 buy one token of 150, since halves of 75 would miss the minimum. No state is put
    // into the store, so the receipt does not wait for a final one.
    void timeoutAtPay()
    {
        QFETCH(QList<double>, notes);
        QFETCH(int, bought);
        start();
        insert(notes);
        QVERIFY(rig->plugin->timeout());
        QCOMPARE(tokens(), bought);
        QCOMPARE(receipts().size(), bought);
        // Without money there is no receipt, and first() must not be called on an empty list.
        if (bought)
            QVERIFY(receipts().first().contains("TOKEN " + money(150) + " #1"));
        QVERIFY(receiversOff());
    }
};

// Starts a QApplication, which the screens need as widgets. The class is declared in this source
// file, so its moc output has to be included after it.
QTEST_MAIN(TestQuendalPurchase)
#include "tst_quendalpurchase.moc"

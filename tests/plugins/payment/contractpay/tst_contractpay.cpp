// The contract plug-in loaded from its file and driven the way the payment
// process drives it: the check answer's rewrite, the cash-in screen and the
// payment in pieces against a register that keeps money.
#include <pluginrig.h>

#include <QTranslator>

// Lets the test table of checkTags() carry lists of tags in its columns.
Q_DECLARE_METATYPE(QList<ProviderTag>)

namespace {
const QString File = QStringLiteral("payment/contractpay.plugin.dll");

// The attribute starts without any action, so each Show or Print found later was added by the
// plug-in.
PaymentAttribute attribute(const QString& name, const QString& value)
{
    return PaymentAttribute(name, value, PaymentAttribute::Text);
}

// Keeps order and duplicates; checkAnswerRewritten() expects "Amount" twice.
QStringList names(const PaymentAttributeList& list)
{
    QStringList n;
    for (const PaymentAttribute& a : list)
        n << a.name();
    return n;
}
}

// Each test gets a fresh PluginRig, prepares it with load(), and goes through the check and
// payment steps with toPay() or by hand. Results are read from the rig's fakes: the forms shown,
// the register's calls and money, the printer, the validator and the log. Clicks are played by
// emitting the fake widgets' signals.
class TestContractpay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PluginRig> rig;
    // Loads the plug-in for a provider of maximum max and upper commission percent, charge from the check.
    void load(double max, double percent, const QString& charge);
    // Needs load() first. Passes the after-check step, where the charge is read, and then enters
    // the payment step, which must bring up the cash-in screen.
    void toPay();
    // Asks the rig for the cash-in widget on view, so a test of the result also shows which screen
    // is up.
    FakeTarvik* tarvik() const { return rig->shown<FakeTarvik>(); }

private slots:
    void init() { rig.reset(new PluginRig(File)); }
    void cleanup() { rig.reset(); }
    void boundAndPrepared();
    void checkTags_data();
    void checkTags();
    void checkAnswerRewritten();
    void unreadableChargeRefused_data();
    void unreadableChargeRefused();
    void splitCommission_data();
    void splitCommission();
    void payInPieces_data();
    void payInPieces();
    void escrowAgainstRequired();
    void minimumQuestion();
    void timeoutPaysHeldMoney();
};

// The check answer is stored under payment 42 and read only when the after-check step is entered,
// so a test may replace it after this call. A percentage of 0 leaves data.commission alone and
// installs a calculator that charges nothing.
void TestContractpay::load(double max, double percent, const QString& charge)
{
    QVERIFY(rig->load([&](PaymentData& data) {
        data.provider.maxAmount = max;
        if (percent > 0) {
            data.commission = Commission(data.provider.id, 0, percent, 0);
            data.calculator.reset(new UpperCommissionCalculator(0, percent, 0));
        } else {
            data.calculator.reset(new UpperCommissionCalculator(0, 0, 0));
        }
    }));
    // The names differ in letter case and "account" is one the plug-in does not rename. The angle
    // brackets in the surname show whether a value is changed on its way through.
    rig->store.attributes[42] = QList<PaymentAttribute>{attribute("rur_charge", charge), attribute("dogovor_name", "Ivan"),
                                 attribute("DOGOVOR_SURNAME", "Petrov <Jr>"), attribute("account", "77")};
}

void TestContractpay::toPay()
{
    QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true));
    QVERIFY(rig->plugin->goToStep(PAYMENT_STEP_PAY, true));
    QVERIFY(tarvik());
}

void TestContractpay::boundAndPrepared()
{
    // The 1 % brings the "Fee" and "ToPay" rows that are expected below.
    load(15000, 1, "1000");
    PaymentBase* plugin = rig->plugin;
    QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
    QVERIFY(plugin->qt_metacast("Contractpay"));
    QCOMPARE(plugin->paymentSchemaName(), QStringLiteral("contractpay"));
    QCOMPARE(plugin->overlappedPreSteps(), QList<PaymentStep>({PAYMENT_STEP_POSTCHECK}));
    QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_PAY}));
    QVERIFY(plugin->overlappedPostSteps().isEmpty());
    QCOMPARE(rig->forms.factories, QStringList({"createWgtQuestion", "createWgtTarvik"}));
    // The catalogues are resources that exist only while the plug-in is loaded; the check after
    // unload() expects them gone.
    for (const QString& lang : {"ru", "pt"})
        QVERIFY(QFile::exists(":/languages/contractpay_" + lang + ".qm"));
    {
        // The inner block destroys both translators before unload() removes the resources they
        // were loaded from.
        QTranslator russian;
        QVERIFY(russian.load(":/languages/contractpay_ru.qm"));
        QCOMPARE(russian.translate("Contractpay", "Attention!\nThe minimal amount value is %1"),
                 QString::fromUtf8("Внимание!\nМинимальная сумма платежа составляет %1"));
        QTranslator portuguese;
        QVERIFY(portuguese.load(":/languages/contractpay_pt.qm"));
        QCOMPARE(portuguese.translate("Contractpay", "< Add money"), QStringLiteral("< Adicionar dinheiro"));
    }
    toPay();
    QCOMPARE(tarvik()->custom.keys(), QStringList({"Fee", "Left", "Required", "ToPay"}));
    // Follows the cash-in widget so that the test can see it destroyed together with the plug-in.
    QPointer<QWidget> cashIn = tarvik();
    rig->unload();
    QVERIFY(cashIn.isNull());
    QVERIFY(!QFile::exists(":/languages/contractpay_ru.qm"));

    // Without a commission only the left and required rows.
    QVERIFY(rig->load());
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    QCOMPARE(tarvik()->custom.keys(), QStringList({"Left", "Required"}));
}

void TestContractpay::checkTags_data()
{
    QTest::addColumn<QList<ProviderTag>>("before");
    QTest::addColumn<int>("added");
    const ProviderTag own("contractpay", "check");
    const ProviderTag any("default", "check");
    QTest::newRow("none") << QList<ProviderTag>{} << 2;
    QTest::newRow("both there") << QList<ProviderTag>{own, any} << 0;
    // Finding only one of the two tags does not count as half done: both are appended, which makes
    // three with "contractpay" twice.
    QTest::newRow("own only: both again") << QList<ProviderTag>{own} << 2;
    QTest::newRow("other flag") << QList<ProviderTag>{ProviderTag("contractpay", "wait_for_final")} << 2;
}

void TestContractpay::checkTags()
{
    QFETCH(QList<ProviderTag>, before);
    QFETCH(int, added);
    QVERIFY(rig->load([&](PaymentData& data) { data.provider.tags = before; }));
    const QList<ProviderTag> tags = rig->data->provider.tags;
    QCOMPARE(tags.size(), before.size() + added);
    if (added) {
        // New tags go behind the existing ones, so the first added stands at index before.size().
        // For the "own only" row that is index 1 of 3.
        QCOMPARE(tags.at(before.size()), ProviderTag("contractpay", "check"));
        QCOMPARE(tags.last(), ProviderTag("default", "check"));
    }
    QVERIFY(rig->data->provider.isCheck("contractpay") && rig->data->provider.isCheck("default"));
}

void TestContractpay::checkAnswerRewritten()
{
    load(15000, 1, "1000");
    // Left over from earlier; the rewrite has to replace the list and not add to it, so this name
    // must be missing below.
    rig->data->attributes << attribute("stale", "x");
    QSignalSpy done(rig->plugin, &PaymentBase::preStepComplete);
    QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true));
    QCOMPARE(done.size(), 1);
    const PaymentAttributeList list = rig->data->attributes;
    // The first "Amount" is rur_charge renamed in its place, the last one the added display copy.
    // "account" keeps its name.
    QCOMPARE(names(list), QStringList({"Amount", "Name", "Surname", "account", "Amount"}));
    // In place: the raw charge, printed; at the end the display copy, shown.
    QCOMPARE(list.at(0).value(), QStringLiteral("1000"));
    QVERIFY(list.at(0).hasAction(PaymentAttribute::Print) && !list.at(0).hasAction(PaymentAttribute::Show));
    const QString money = rig->plugin->currency(1000, 2);
    // 1 % of the charge of 1000.
    const QString fee = rig->plugin->currency(10, 2);
    QCOMPARE(list.at(4).value(),
             QStringLiteral("<b>%1 <span style='color:red;'>+ %2 commission</span></b>").arg(money, fee));
    QCOMPARE(list.at(4).actions(), QList<PaymentAttribute::AttributeAction>({PaymentAttribute::Show}));
    QCOMPARE(list.at(4).type(), PaymentAttribute::Text);
    // Name and surname shown and printed, the value as received.
    for (int i : {1, 2})
        QVERIFY(list.at(i).hasAction(PaymentAttribute::Show) && list.at(i).hasAction(PaymentAttribute::Print));
    QCOMPARE(list.at(2).value(), QStringLiteral("Petrov <Jr>"));
    QVERIFY(list.at(3).actions().isEmpty());

    // Back and forward again: read anew from the check payment, not rewritten twice.
    QSignalSpy back(rig->plugin, &PaymentBase::preStepCanceled);
    rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, false);
    QCOMPARE(back.size(), 1);
    rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true);
    QCOMPARE(rig->data->attributes.size(), 5);
    // Two entries for two forward passes: going back does not ask the store again.
    QCOMPARE(rig->store.asked, QList<qlonglong>({42, 42}));

    // A charge of 0 is read: the display shows the charge alone and every note goes back.
    rig->store.attributes[42] = QList<PaymentAttribute>{attribute("rur_charge", "0")};
    rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true);
    // Counts every forward pass so far; the step back in between added none.
    QCOMPARE(done.size(), 3);
    // The blank after the amount stays even when there is no commission part to follow it.
    QCOMPARE(rig->data->attributes.last().value(), QStringLiteral("<b>%1 </b>").arg(rig->plugin->currency(0, 2)));
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    QCOMPARE(rig->escrow(100), QStringLiteral("return"));
}

void TestContractpay::unreadableChargeRefused_data()
{
    QTest::addColumn<PaymentAttributeList>("answer");
    QTest::addColumn<QString>("reason");
    const PaymentAttribute name = attribute("dogovor_name", "Ivan");
    // The name is always sent along, so a refusal comes from the charge and not from an empty
    // answer.
    auto charge = [&](const QString& value) {
        return PaymentAttributeList(QList<PaymentAttribute>{attribute("rur_charge", value), name});
    };
    auto notAmount = [](const QString& value) { return QString("rur_charge \"%1\" is not an amount").arg(value); };
    // A truncated reply ("...rur_charge\">1200</para") parses to no attributes at all.
    QTest::newRow("truncated reply") << PaymentAttributeList() << "no rur_charge";
    QTest::newRow("no charge") << PaymentAttributeList(QList<PaymentAttribute>{name}) << "no rur_charge";
    QTest::newRow("cut inside the value") << charge("1200</para") << notAmount("1200</para");
    QTest::newRow("empty") << charge("") << notAmount("");
    QTest::newRow("word") << charge("none") << notAmount("none");
    QTest::newRow("negative") << charge("-1200") << notAmount("-1200");
    QTest::newRow("infinite") << charge("inf") << notAmount("inf");
    // Of the 100 characters only the first 32 reach the log.
    QTest::newRow("long value, bounded in the log") << charge(QString(100, 'x')) << notAmount(QString(32, 'x'));
}

void TestContractpay::unreadableChargeRefused()
{
    QFETCH(PaymentAttributeList, answer);
    QFETCH(QString, reason);
    load(15000, 1, "1000");
    rig->store.attributes[42] = answer;
    // Leaving the after-check step and leaving the payment step are different signals, so each has
    // its own spy.
    QSignalSpy done(rig->plugin, &PaymentBase::preStepComplete);
    QSignalSpy canceled(rig->plugin, &PaymentBase::preStepCanceled);
    QSignalSpy payCanceled(rig->plugin, &PaymentBase::stepCanceled);
    QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true));

    // The error screen of a refused check instead of the confirmation.
    QCOMPARE(done.size(), 0);
    FakeQuestion* question = rig->shown<FakeQuestion>();
    QVERIFY(question);
    // The whole string is compared, so the button captions must match the plug-in's spelling
    // letter for letter.
    QCOMPARE(question->question, QStringLiteral("Unable to confirm data|Cancel:1|Procceed:0"));
    QCOMPARE(question->icon, int(AbstractWgtQuestion::Error));
    QVERIFY2(rig->log.contains("Error. The check answer holds no readable charge: " + reason),
             qPrintable(rig->log.join('\n')));

    // Nothing can be paid: no cash-in screen, notes go back, Next and the time-out pay nothing.
    rig->reg->held = 500;
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    QVERIFY(rig->shown<FakeQuestion>());
    // The cash-in widget was made during preparation, so the test checks that it is absent from
    // the shown forms and not that it does not exist.
    QVERIFY(!rig->forms.shown.contains(rig->made<FakeTarvik>()));
    QCOMPARE(rig->escrow(100), QStringLiteral("return"));
    emit question->yesClicked();
    QVERIFY(rig->plugin->timeout());
    QCOMPARE(rig->reg->count("createPayment"), 0);
    QVERIFY(rig->reg->completed.isEmpty());
    QCOMPARE(rig->reg->held, 500.0);

    // Cancel leaves the step whose screen is up.
    emit question->noClicked();
    QCOMPARE(payCanceled.size(), 1);
    QCOMPARE(payCanceled.first().first().value<PaymentStep>(), PAYMENT_STEP_PAY);
    QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true));
    emit question->noClicked();
    // Still one in total: the Cancel given during the payment step did not raise this signal as
    // well.
    QCOMPARE(canceled.size(), 1);
    QCOMPARE(canceled.first().first().value<PaymentStep>(), PAYMENT_STEP_POSTCHECK);

    // A readable answer on the next check confirms and pays as usual.
    rig->store.attributes[42] = QList<PaymentAttribute>{attribute("rur_charge", "1000")};
    QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true));
    // The first completion of this test; the refused passes before it gave none.
    QCOMPARE(done.size(), 1);
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    QVERIFY(tarvik());
    QCOMPARE(rig->escrow(100), QStringLiteral("stack"));
}

void TestContractpay::splitCommission_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("commission");
    // Upper 1 %: a piece is max + 1 % of max.
    QTest::newRow("zero") << 1000.0 << 0.0 << 0.0;
    QTest::newRow("below a piece") << 1000.0 << 500.0 << 5.0;
    // 1000 plus 1 % makes a piece of 1010, and the commission is taken from what is paid in: 1 %
    // of 1010 is 10.10.
    QTest::newRow("exactly a piece") << 1000.0 << 1010.0 << 10.1;
    // 2525 splits into 1010 + 1010 + 505, giving 10.10 + 10.10 + 5.05 = 25.25.
    QTest::newRow("two and a half pieces") << 1000.0 << 2525.0 << 25.25;
    // The cent left after the first piece is a piece of its own and costs a full cent: 10.10 +
    // 0.01. One percent of the whole sum would round to 10.10.
    QTest::newRow("cents") << 1000.0 << 1010.01 << 10.11;
    // A maximum of 0 means no limit, so the sum is not split at all.
    QTest::newRow("no maximum: one piece") << 0.0 << 2525.0 << 25.25;
}

void TestContractpay::splitCommission()
{
    QFETCH(double, max);
    QFETCH(double, sum);
    QFETCH(double, commission);
    load(max, 1, "0");
    // Starts at a value no row expects, so a call that sets nothing cannot pass for the zero row.
    double result = -1;
    // Called by name through the meta-object, because the rig holds only a PaymentBase pointer.
    // The call returns false if no method matches this name and signature.
    QVERIFY(QMetaObject::invokeMethod(rig->plugin, "splitCommission", Q_RETURN_ARG(double, result), Q_ARG(double, sum)));
    // Compared in whole cents, since sums such as 10.1 have no exact binary form.
    QCOMPARE(qRound64(result * 100), qRound64(commission * 100));
}

void TestContractpay::payInPieces_data()
{
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QList<double>>("notes");
    QTest::addColumn<int>("failAt");          // completePayment that fails, 0 none
    QTest::addColumn<QList<double>>("paid");  // amounts of the completed payments, in order
    QTest::addColumn<double>("balance");      // money left in the register
    QTest::addColumn<bool>("completed");      // stepComplete(PAY), else cancel()

    // Maximum 1000, upper 1 %: pieces of at most 1010.
    QTest::newRow("one piece") << "500" << QList<double>{500, 100} << 0 << QList<double>{505} << 95.0 << true;
    // 2500 plus 1 % needs 2525, paid as 1010 + 1010 + 505; of the 2600 put in, 75 stays.
    QTest::newRow("charge above the maximum")
        << "2500" << QList<double>{1000, 1000, 500, 100} << 0 << QList<double>{1010, 1010, 505} << 75.0 << true;
    // Only 1500 came in: a full piece of 1010, then the remaining 490, and the register is empty.
    QTest::newRow("less than required") << "2500" << QList<double>{1000, 500} << 0 << QList<double>{1010, 490} << 0.0
                                        << true;
    // One completed piece is enough for the step to count as complete; the other 2600 - 1010 =
    // 1590 stays in the register.
    QTest::newRow("second piece refused")
        << "2500" << QList<double>{1000, 1000, 500, 100} << 2 << QList<double>{1010} << 1590.0 << true;
    // With nothing completed the payment is cancelled and all 600 remains.
    QTest::newRow("first piece refused") << "500" << QList<double>{500, 100} << 1 << QList<double>{} << 600.0 << false;
}

void TestContractpay::payInPieces()
{
    QFETCH(QString, charge);
    QFETCH(QList<double>, notes);
    QFETCH(int, failAt);
    QFETCH(QList<double>, paid);
    QFETCH(double, balance);
    QFETCH(bool, completed);

    load(1000, 1, charge);
    toPay();
    rig->reg->failCompleteAt = failAt;
    for (double n : notes)
        rig->stack(n);
    // No payment exists before Pay: the notes are free money.
    QCOMPARE(rig->reg->count("createPayment"), 0);
    // The reverse of the pair minimumQuestion() finds while no money is in.
    QCOMPARE(tarvik()->states.last(), qMakePair(false, true));

    QSignalSpy complete(rig->plugin, &PaymentBase::stepComplete);
    QSignalSpy cancel(rig->plugin, &PaymentBase::cancel);
    // The whole payment runs inside this emit, so the results are read right after it without
    // waiting.
    emit tarvik()->nextClicked();
    QList<double> amounts;
    for (const QList<double>& c : rig->reg->completed)
        amounts << c.first();
    QCOMPARE(amounts, paid);
    // At 1 %, the commission in cents equals the amount in whole units: 1010 gives 10.10, or 1010
    // cents. Element 0 is the amount, element 2 the commission.
    for (const QList<double>& c : rig->reg->completed)   // each piece its own commission
        QCOMPARE(qRound64(c.at(2) * 100), qRound64(c.first()));
    QCOMPARE(rig->reg->held, balance);
    QCOMPARE(complete.size(), completed ? 1 : 0);
    QCOMPARE(cancel.size(), completed ? 0 : 1);
    // The register is closed only when the payment completed and no money is left, which among
    // these rows is "less than required" alone.
    QCOMPARE(rig->reg->count("close"), balance == 0 && completed ? 1 : 0);

    // A receipt each, printed in order.
    rig->plugin->printReceipt(false);
    QStringList printed;
    for (const QString& call : rig->printer.calls)
        if (call.startsWith("printString:RECEIPT"))
            printed << call;
    QCOMPARE(printed.size(), paid.size());
    // Receipts follow the order of payment and are numbered from 1, so the second piece must carry
    // "#2" next to its own amount.
    for (int i = 0; i < paid.size(); ++i)
        QVERIFY2(printed.at(i).contains(rig->plugin->currency(paid.at(i), 2) + " #" + QString::number(i + 1)),
                 qPrintable(printed.at(i)));
    if (paid.isEmpty())
        QVERIFY(rig->log.contains("Error printing check: checks list is empty"));
}

void TestContractpay::escrowAgainstRequired()
{
    load(15000, 1, "1000");
    toPay();
    // Required 1010: the note that crosses it is taken, the next one returned.
    QCOMPARE(rig->escrow(1000), QStringLiteral("stack"));
    rig->stack(1000);
    // 1000 is still below 1010, so this note is accepted although it brings the sum to 1100. From
    // then on the requirement is met.
    QCOMPARE(rig->escrow(100), QStringLiteral("stack"));
    rig->stack(100);
    QCOMPARE(rig->escrow(100), QStringLiteral("return"));
    QVERIFY(rig->log.contains("Inserted bills over max amount. Rejecting last bill..."));
    QCOMPARE(tarvik()->custom.value("Required"), rig->plugin->currency(1010, 2));
    // Credited 1100 - 11 = 1089: nothing left.
    QCOMPARE(tarvik()->custom.value("Left"), rig->plugin->currency(0, 2));
    // The fee follows the money put in, 1 % of 1100, not the 10 due on the charge.
    QCOMPARE(tarvik()->custom.value("Fee"), rig->plugin->currency(11, 2));

    // Receivers off: an escrowed note goes back, a stacked one is kept, the receivers stay off.
    rig->plugin->disableMoneyReceivers();
    // Clears the earlier calls, so that a billReturn found below belongs to this note.
    rig->validator.calls.clear();
    QMetaObject::invokeMethod(rig->plugin, "onMoneyReceiversEscrow", Q_ARG(double, 50));
    // The return may reach the validator a little later, so the check is repeated until it does.
    QTRY_VERIFY(rig->validator.calls.contains("billReturn"));
    QVERIFY(rig->log.contains("Bill Validator. Stacking was not enabled for now!"));
    rig->validator.calls.clear();
    QMetaObject::invokeMethod(rig->plugin, "onMoneyReceiversStacked", Q_ARG(int, 1),
                              Q_ARG(BanknoteCountList, BanknoteCountList(Banknote::Note, 50, 643, 1)));
    // 1100 from before plus the stacked 50.
    QCOMPARE(rig->reg->held, 1150.0);
    QVERIFY(!rig->validator.calls.contains("billEnable"));
}

void TestContractpay::minimumQuestion()
{
    // Without commission the 100 put in counts in full, which is clearly below the minimum of 200.
    load(15000, 0, "1000");
    rig->data->provider.minAmount = 200;
    toPay();
    rig->stack(100);
    emit tarvik()->nextClicked();
    FakeQuestion* question = rig->shown<FakeQuestion>();
    QVERIFY(question);
    QCOMPARE(question->question, QStringLiteral("Attention!\nThe minimal amount value is %1|< Add money:1|Force proceed >:1")
                                     .arg(rig->plugin->currency(200, 2)));
    QCOMPARE(question->icon, 1);
    QCOMPARE(rig->reg->count("createPayment"), 0);
    // "< Add money" with money held: the cash-in screen again.
    QSignalSpy canceled(rig->plugin, &PaymentBase::stepCanceled);
    emit question->noClicked();
    QVERIFY(tarvik());
    // With money in the register, this answer must not leave the step; Back at the end of this
    // test, with none, does.
    QCOMPARE(canceled.size(), 0);
    // "Force proceed >": paid below the minimum.
    emit tarvik()->nextClicked();
    // Set up after the second Next, so the completion counted comes from the answer to the
    // question.
    QSignalSpy complete(rig->plugin, &PaymentBase::stepComplete);
    emit question->yesClicked();
    QCOMPARE(complete.size(), 1);
    QCOMPARE(rig->reg->completed.size(), 1);

    // Back with no money leaves PAY.
    QVERIFY(rig->load());
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    QCOMPARE(tarvik()->states.last(), qMakePair(true, false));
    QSignalSpy left(rig->plugin, &PaymentBase::stepCanceled);
    emit tarvik()->backClicked();
    QCOMPARE(left.size(), 1);
}

void TestContractpay::timeoutPaysHeldMoney()
{
    load(15000, 0, "1000");
    // Five times the note put in, so Next would bring up the minimum question here.
    rig->data->provider.minAmount = 500;
    toPay();
    rig->stack(100);
    QVERIFY(rig->plugin->timeout());
    // Paid below the minimum, without asking; the register closed.
    QCOMPARE(rig->reg->completed.size(), 1);
    // With no commission the single payment takes the whole 100.
    QCOMPARE(rig->reg->completed.first().first(), 100.0);
    // Closing more than once is accepted; what counts is that the register ends up closed.
    QVERIFY(rig->reg->count("close") >= 1);
    QVERIFY(!rig->reg->opened);
    QVERIFY(rig->log.contains("Timeout on step PAYMENT_STEP_PAY"));
}

QTEST_MAIN(TestContractpay)
#include "tst_contractpay.moc"

// The subscription plug-in loaded from its file and driven the way the
// payment process drives it: the check answer, renewal or upgrade with its
// own product check, and the payment in pieces.
#include <pluginrig.h>

#include <QDirIterator>
#include <QTranslator>

namespace {
const QString File = QStringLiteral("payment/accountpay.plugin.dll");
// The offers differ on purpose: the key names come in two spellings, one name holds mark-up
// characters, one product key has a hyphen, and the last offer has no name at all.
// upgradeScreens() expects a button for each of the three.
const QString Products = QStringLiteral(R"([{"ProductKey":"GOTV","ProductName":"GOtv <Max>"},
                                            {"productkey":"NO-LOGO","productname":"Basic"},
                                            {"ProductKey":"PRM"}])");

// Makes an attribute as the store delivers it, already marked Show. checkAnswerRead() depends on
// that mark to see which attributes lose it when the plug-in reads the answer.
PaymentAttribute shown(const QString& name, const QString& value, PaymentAttribute::AttributeType type = PaymentAttribute::Text)
{
    PaymentAttribute a(name, value, type);
    a.addAction(PaymentAttribute::Show);
    return a;
}

Field field(const QString& name, const QString& value)
{
    Field f;
    f.name = name;
    f.userValue = value;
    return f;
}
}

// Each test gets a new rig from init(), calls load() to set up the provider and the store's
// answers, enters a payment step with goToStep() and then acts through the signals of the fake
// screens. Results are read back from the screens, the payment data and the records the rig keeps.
class TestAccountpay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PluginRig> rig;
    void load(const QString& option, double max = 15000);
    // The method is called by name because the plug-in is known here just by its base class. If
    // the call fails, -1 remains, which no expected step list contains.
    int step() const
    {
        int s = -1;
        QMetaObject::invokeMethod(rig->plugin, "currentInternalStep", Q_RETURN_ARG(int, s));
        return s;
    }
    // The screens are looked up by type among those made for the plug-in, so these helpers work
    // after load() has run.
    FakePostCheck* postCheck() const { return rig->made<FakePostCheck>(); }
    FakePaymentButtons* buttons() const { return rig->made<FakePaymentButtons>(); }
    FakeProgress* progress() const { return rig->made<FakeProgress>(); }
    FakeQuestion* question() const { return rig->made<FakeQuestion>(); }
    FakeTarvik* tarvik() const { return rig->made<FakeTarvik>(); }
    void press(const QString& what);

private slots:
    void init() { rig.reset(new PluginRig(File)); }
    void cleanup() { rig.reset(); }
    void boundAndPrepared();
    void navigation_data();
    void navigation();
    void checkAnswerRead();
    void upgradeScreens();
    void commissionInPieces_data();
    void commissionInPieces();
    void payInPieces();
};

// Sets up a provider with a fee of 1 percent. A null option leaves the "Option" field out
// altogether, which is a case of its own in navigation_data(). The max value becomes the
// provider's largest amount and so decides how a payment is cut into pieces.
void TestAccountpay::load(const QString& option, double max)
{
    QVERIFY(rig->load([&](PaymentData& data) {
        data.provider.maxAmount = max;
        // The empty ProductKey is there to be removed: boundAndPrepared() expects it gone once the
        // plug-in is loaded.
        data.provider.fields << field("account", "12345") << field("ProductKey", "") ;
        if (!option.isNull())
            data.provider.fields << field("Option", option);
        // The same 1 percent goes into the commission and the calculator, so a price of 1000
        // carries a fee of 10.
        data.commission = Commission(data.provider.id, 0, 1, 0);
        data.calculator.reset(new UpperCommissionCalculator(0, 1, 0));
    }));
    // The answer to the first check. It has two productkey attributes: the text one is the current
    // product, the Object one carries the list of offers.
    rig->store.attributes[42] = QList<PaymentAttribute>{shown("initials", "J."), shown("surname", "Doe"), shown("productkey", "COMPLW7"),
                                 shown("productname", "Compact <Plus>"), shown("amount", "1000"),
                                 shown("productkey", Products, PaymentAttribute::Object)};
    // The product check answers with the new product's price.
    rig->store.attributes[101] = QList<PaymentAttribute>{shown("productname", "GOtv <Max>"), shown("amount", "2000")};
}

// One customer action or gateway answer.
void TestAccountpay::press(const QString& what)
{
    // Next and back go to the screen shown last, so a row of presses can use the same words on
    // every screen. Whatever is neither the question nor the buttons is taken to be the post-check
    // screen.
    if (what == "next" || what == "back") {
        QWidget* w = rig->forms.shown.last();
        if (qobject_cast<FakeQuestion*>(w))
            what == "next" ? emit question()->yesClicked() : emit question()->noClicked();
        else if (qobject_cast<FakePaymentButtons*>(w))
            what == "next" ? emit buttons()->nextClicked() : emit buttons()->backClicked();
        else
            what == "next" ? emit postCheck()->nextClicked() : emit postCheck()->backClicked();
    } else if (what == "choose") {
        // Stands for a tap on a product button; the chosen key travels as the field's value.
        Field f;
        f.caption = "New product";
        f.userValue = "GOTV";
        emit buttons()->paymentFieldChanged(f);
    } else if (what == "cancel") {
        emit progress()->cancelClicked();
    } else if (what == "timeout") {
        emit progress()->timeout();
    } else if (what.startsWith("status")) {
        // The store's answer at the next countdown tick.
        rig->store.statuses[101] = what.mid(6).toInt();
        // The status is stored before the tick because the tick makes the plug-in look at it. The
        // number follows the six letters of the word, so "status-1" stores -1 and "status0" stores
        // 0.
        emit progress()->timeChanged(170);
    }
}

void TestAccountpay::boundAndPrepared()
{
    load("Normal");
    PaymentBase* plugin = rig->plugin;
    QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
    QVERIFY(plugin->qt_metacast("Accountpay"));
    QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY}));
    QVERIFY(plugin->overlappedPreSteps().isEmpty() && plugin->overlappedPostSteps().isEmpty());
    // All five screens are requested while loading, before any step is entered.
    QCOMPARE(rig->forms.factories, QStringList({"createWgtPostCheck", "createWgtPaymentButtons", "createWgtProgress",
                                                "createWgtQuestion", "createWgtTarvik"}));
    QVERIFY(!rig->data->provider.fields.containsName("ProductKey"));
    QVERIFY(rig->data->provider.isCheck("accountpay") && rig->data->provider.isCheck("default"));
    QVERIFY(QFile::exists(":/productLogo/GOTV.png"));
    {
        // The block ends both translators before the unload below takes away the resources they
        // were loaded from.
        QTranslator pt;
        QVERIFY(pt.load(":/languages/accountpay_pt.qm"));
        QCOMPARE(pt.translate("Accountpay", "Checking data.\nPlease, wait"),
                 QString::fromUtf8("Verificação de dados.\nPor favor, aguarde"));
        QTranslator ru;
        QVERIFY(ru.load(":/languages/accountpay_ru.qm"));
        QCOMPARE(ru.translate("Accountpay", "Left %t"), QString::fromUtf8("Осталось %t"));
    }
    // A QPointer turns null when its widget is deleted, so it can be tested after the unload, when
    // a plain pointer would dangle.
    QPointer<QWidget> screen = postCheck();
    rig->unload();
    QVERIFY(screen.isNull());
    QVERIFY(!QFile::exists(":/productLogo/GOTV.png"));
    QVERIFY(!QFile::exists(":/languages/accountpay_ru.qm"));
}

// The internal steps as the rows use them: 0 is the check answer, 1 the choice of a product, 2 the
// wait for the product check, 3 the question after a failure and 4 the confirmation. Each steps
// list is one longer than its presses, because it starts with the step on entry.
void TestAccountpay::navigation_data()
{
    QTest::addColumn<QString>("option");     // null: no "Option" field
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QList<int>>("steps");   // internal step after entering and after each press
    QTest::addColumn<QString>("signal");     // stepComplete / stepCanceled of POSTCHECK, or none

    // A null string equals neither "complete" nor "canceled", so these rows expect both signals to
    // stay silent.
    const QString none;
    QTest::newRow("renewal: next") << "Normal" << true << QStringList{"next"} << QList<int>{0, 0} << "complete";
    QTest::newRow("no option is renewal") << QString() << true << QStringList{"next"} << QList<int>{0, 0}
                                          << "complete";
    QTest::newRow("renewal: back") << "Normal" << true << QStringList{"back"} << QList<int>{0, 0} << "canceled";
    QTest::newRow("upgrade: checked and confirmed")
        << "Upgrade" << true << QStringList{"next", "choose", "next", "status1", "next"} << QList<int>{0, 1, 1, 2, 4, 4}
        << "complete";
    // A refusal moves 2 to 3. Next does nothing there, so 3 repeats, and back returns to the
    // choice at 1.
    QTest::newRow("upgrade: refused, shown again, back to the choice")
        << "Upgrade" << true << QStringList{"next", "choose", "next", "status-1", "next", "back"}
        << QList<int>{0, 1, 1, 2, 3, 3, 1} << none;
    QTest::newRow("upgrade: still in progress") << "Upgrade" << true << QStringList{"next", "choose", "next", "status0"}
                                                << QList<int>{0, 1, 1, 2, 2} << none;
    QTest::newRow("upgrade: countdown over, late answer ignored")
        << "Upgrade" << true << QStringList{"next", "choose", "next", "timeout", "status1"}
        << QList<int>{0, 1, 1, 2, 3, 3} << none;
    // Cancel moves 2 to 1 at once. The tick that follows carries a good status but must not move
    // on to 4.
    QTest::newRow("upgrade: cancel on the wait, late tick ignored")
        << "Upgrade" << true << QStringList{"next", "choose", "next", "cancel", "status1"}
        << QList<int>{0, 1, 1, 2, 1, 1} << none;
    // The first back goes from the choice to the check answer, the second leaves the payment step;
    // the internal step stays 0 while stepCanceled is emitted.
    QTest::newRow("upgrade: back from the confirmation") << "Upgrade" << true << QStringList{"next", "back", "back"}
                                                         << QList<int>{0, 1, 0, 0} << "canceled";
    // Entered backwards, an upgrade opens at its confirmation, while a renewal opens at the check
    // answer, its single screen.
    QTest::newRow("back from PAY, upgrade") << "Upgrade" << false << QStringList{"back"} << QList<int>{4, 1} << none;
    QTest::newRow("back from PAY, renewal") << "Normal" << false << QStringList{"next"} << QList<int>{0, 0}
                                            << "complete";
}

void TestAccountpay::navigation()
{
    QFETCH(QString, option);
    QFETCH(bool, forward);
    QFETCH(QStringList, presses);
    QFETCH(QList<int>, steps);
    QFETCH(QString, signal);

    load(option);
    // The spies are made before the step is entered, so a signal sent during entry would be
    // counted too.
    QSignalSpy complete(rig->plugin, &PaymentBase::stepComplete);
    QSignalSpy canceled(rig->plugin, &PaymentBase::stepCanceled);
    QVERIFY(rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, forward));
    QList<int> seen{step()};
    for (const QString& p : presses) {
        press(p);
        seen << step();
    }
    QCOMPARE(seen, steps);
    QCOMPARE(complete.size(), signal == "complete" ? 1 : 0);
    QCOMPARE(canceled.size(), signal == "canceled" ? 1 : 0);
    // Leaving the step must also drop the chosen product, or a later payment would still carry its
    // key.
    if (signal == "canceled")
        QVERIFY(!rig->data->provider.fields.containsName("ProductKey"));
    // The countdown runs only while its screen is up.
    QCOMPARE(progress()->isCounting(), steps.last() == 2);
    // Rows that chose a product and reached the wait must have sent exactly one check, whatever
    // its outcome was.
    if (presses.contains("choose") && steps.contains(2)) {
        // The product check carries the chosen key, last among the fields.
        QCOMPARE(rig->reg->checks.size(), 1);
        QCOMPARE(rig->reg->checks.first().fields.last().name, QStringLiteral("ProductKey"));
        QCOMPARE(rig->reg->checks.first().fields.last().userValue, QStringLiteral("GOTV"));
        QCOMPARE(progress()->timers, QStringList({"180/10 Left %t"}));
    }
    // Among the rows, the one whose countdown runs out ends on the question. Its second button has
    // no caption and is off.
    if (steps.last() == 3)
        QVERIFY(question()->question.startsWith("Unable to confirm data|Back:1|:0"));
}

void TestAccountpay::checkAnswerRead()
{
    load("Upgrade");
    // Duplicates merge; the second amount stays as it came.
    rig->store.attributes[42] << shown("amount", "5") << rig->store.attributes[42].at(3);
    rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
    // A copy, so the checks below look at the list as this entry left it.
    const PaymentAttributeList list = rig->data->attributes;
    QStringList names;
    for (const PaymentAttribute& a : list)
        names << a.name();
    // Eight attributes went in. The repeated productname is merged, leaving seven; the account
    // holder is put in front and a second "Due amount" with the fee at the end, which makes nine.
    // The first amount is renamed, the later one of 5 keeps its own name.
    QCOMPARE(names, QStringList({"Account holder", "initials", "surname", "productkey", "Current product",
                                 "Due amount", "productkey", "amount", "Due amount"}));
    QCOMPARE(list.first().value(), QStringLiteral("J. Doe"));
    QVERIFY(list.first().hasAction(PaymentAttribute::Show) && list.first().hasAction(PaymentAttribute::Print));
    // The parts of the holder's name and the raw key lose their actions, so the customer sees the
    // joined name once and no key.
    QVERIFY(list.at(1).actions().isEmpty() && list.at(2).actions().isEmpty() && list.at(3).actions().isEmpty());
    QVERIFY(list.at(4).hasAction(PaymentAttribute::Show));
    QCOMPARE(list.at(5).value(), QStringLiteral("1000"));
    // The due amount exists twice: the plain 1000 is for the receipt, the marked-up line with the
    // fee of 10 is for the screen.
    QCOMPARE(list.at(5).actions(), QList<PaymentAttribute::AttributeAction>({PaymentAttribute::Print}));
    QCOMPARE(list.at(7).value(), QStringLiteral("5"));
    QCOMPARE(list.last().value(), QStringLiteral("<b>%1 <span style='color:red;'>+ %2 fee</span></b>")
                                      .arg(rig->plugin->currency(1000, 2), rig->plugin->currency(10, 2)));
    QCOMPARE(list.last().actions(), QList<PaymentAttribute::AttributeAction>({PaymentAttribute::Show}));

    // The upgrade line names the current product escaped; with offers Next shows.
    QVERIFY(postCheck()->buttons.contains("Next:1"));
    // Searches all rows, so the check doesn't depend on where the line stands on the screen.
    bool line = false;
    for (const auto& row : postCheck()->rows)
        line = line || row.second.contains("Your current product is <b>Compact &lt;Plus&gt;</b>, You can only upgrade");
    QVERIFY(line);

    // Initials after the surname still lead; no holder gives an empty one; no offers hide Next.
    rig->store.attributes[42] = QList<PaymentAttribute>{shown("surname", "Doe"), shown("initials", "J.")};
    postCheck()->backClicked();
    // Entering the step again reads the store anew, so the replaced answer takes effect without
    // another load.
    rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
    QCOMPARE(rig->data->attributes.first().value(), QStringLiteral("J. Doe"));
    QVERIFY(postCheck()->buttons.contains("Next:0"));
    rig->store.attributes[42] = QList<PaymentAttribute>{};
    rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
    // With an empty answer just the account holder is left, which also shows that attributes of
    // earlier entries are not kept.
    QCOMPARE(rig->data->attributes.size(), 1);
    QCOMPARE(rig->data->attributes.first().value(), QString());
}

// Follows one upgrade from the offers to the banknotes. On the buttons, the hyphenated key gets
// its plain name without a logo, and the offer without a name gets its logo followed by nothing.
void TestAccountpay::upgradeScreens()
{
    load("Upgrade");
    rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
    press("next");
    // Buttons: the logo where a plain key names one, the name escaped in that mark-up only.
    QCOMPARE(buttons()->shown(), QStringList({"<img src=':/productLogo/GOTV.png'/><br>GOtv &lt;Max&gt;", "Basic",
                                              "<img src=':/productLogo/PRM.png'/><br>"}));
    press("choose");
    press("next");
    press("status1");
    QCOMPARE(postCheck()->title, QStringLiteral("Confirm data"));
    const QString page = postCheck()->detail;
    QVERIFY(page.contains("<center><img src=':/productLogo/GOTV.png'/></center>"));
    QVERIFY(page.contains("GOtv &lt;Max&gt;"));
    // The new price of 2000 with its own 1 percent, 20, replaces the 1000 of the first answer.
    QVERIFY(page.contains(rig->plugin->currency(2000, 2) + " <span style='color:red;'>+ " +
                          rig->plugin->currency(20, 2) + " fee</span>"));
    // The check's answer is the one paid: Required is the new product's price and fee.
    press("next");
    // The test enters the payment step itself, since no payment process is there to react to
    // stepComplete.
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    QCOMPARE(tarvik()->custom.value("Required"), rig->plugin->currency(2020, 2));
    // A note is asked about first and counted when stacked. After 2000 the required 2020 isn't
    // reached, so 100 more is taken; at 2100 it is, so the next note is returned.
    QCOMPARE(rig->escrow(2000), QStringLiteral("stack"));
    rig->stack(2000);
    QCOMPARE(rig->escrow(100), QStringLiteral("stack"));
    rig->stack(100);
    QCOMPARE(rig->escrow(100), QStringLiteral("return"));
}

// With a largest amount of 1000 a full piece is 1010 with its fee. So 2525 splits into 1010, 1010
// and 505, with commissions of 10.1, 10.1 and 5.05, together 25.25. A largest amount of 0 means no
// splitting, and 1 percent of 2525 gives the same sum.
void TestAccountpay::commissionInPieces_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("commission");
    QTest::newRow("zero") << 1000.0 << 0.0 << 0.0;
    QTest::newRow("within a piece") << 1000.0 << 1010.0 << 10.1;
    QTest::newRow("two and a half pieces") << 1000.0 << 2525.0 << 25.25;
    QTest::newRow("piece size 0: one piece") << 0.0 << 2525.0 << 25.25;
}

void TestAccountpay::commissionInPieces()
{
    QFETCH(double, max);
    QFETCH(double, amount);
    QFETCH(double, commission);
    load("Normal", max);
    double result = -1;
    QVERIFY(QMetaObject::invokeMethod(rig->plugin, "commissionOfPieces", Q_RETURN_ARG(double, result),
                                      Q_ARG(double, amount)));
    // Compared in whole hundredths, because sums of doubles such as 10.1 are not exact.
    QCOMPARE(qRound64(result * 100), qRound64(commission * 100));
}

void TestAccountpay::payInPieces()
{
    load("Normal", 1000);
    // Replaces the answer set by load() with a bare amount of 2500, which needs three pieces when
    // the largest is 1000.
    rig->store.attributes[42] = QList<PaymentAttribute>{shown("amount", "2500")};
    rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
    press("next");
    rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    // The notes add up to 2525, exactly the 2500 due and its fee of 25.
    for (double n : {1000, 1000, 500, 25})
        rig->stack(n);
    // Made after the check step is finished, so its stepComplete isn't counted with that of the
    // payment.
    QSignalSpy complete(rig->plugin, &PaymentBase::stepComplete);
    emit tarvik()->nextClicked();
    QCOMPARE(complete.size(), 1);
    // The whole money in pieces of 1010, each its own payment and commission.
    QCOMPARE(rig->reg->completed, QList<QList<double>>({{1010, 1010, 10.1}, {1010, 1010, 10.1}, {505, 505, 5.05}}));
    // The three payments share a single close.
    QCOMPARE(rig->reg->count("close"), 1);
    rig->plugin->printReceipt(true);
    // Each piece prints its own receipt, so the calls that start one are counted, not all printer
    // calls.
    int receipts = 0;
    for (const QString& call : rig->printer.calls)
        receipts += call.startsWith("printString:RECEIPT") ? 1 : 0;
    QCOMPARE(receipts, 3);
    QDir checks(ApplicationPaths::getInstance()->checksPath());
    int files = 0;
    // Searches subfolders too, so the count holds wherever below the checks folder the files are
    // put; one is expected for each piece.
    QDirIterator it(checks.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++files;
    }
    QCOMPARE(files, 3);
}

QTEST_MAIN(TestAccountpay)
#include "tst_accountpay.moc"

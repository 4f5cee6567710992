// The traffic fines plug-in loaded from its file and driven the way the
// payment process drives it: the check narrowing, the bill choice and the
// cash-in step against a register that keeps money.
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakepaymentregister.h>
#include <support/tempapproot.h>

#include <common/paymentdata.h>
#include <common/pluginsinterface.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/paymentbase.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
const QString File = QStringLiteral("payment/statefines.plugin.dll");
const QString Charges = QStringLiteral(R"([{"BillNumber":"18810","ChargeAmount":"500","BillFor":"Speed"},
                                           {"BillNumber":"18811","ChargeAmount":"1500.00"}])");

Field field(const QString& name, const QString& value)
{
    Field f;
    f.name = name;
    f.userValue = value;
    return f;
}

QStringList names(const FieldList& fields)
{
    QStringList n;
    for (const Field& f : fields)
        n << f.name;
    return n;
}
}

class TestGibdd : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempAppRoot> root;
    FakeForms forms;
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    std::unique_ptr<FakePaymentRegister> reg;
    std::unique_ptr<PaymentData> data;
    PaymentBase* plugin = nullptr;
    QStringList log;

    void load(bool withCommission = false, bool demo = false);
    void unload();
    void stack(double nominal);
    FakeTarvik* tarvik() const { return qobject_cast<FakeTarvik*>(forms.shown.last()); }
    QWidget* billList() const;
    QList<QAbstractButton*> rows() const { return billList()->findChildren<QAbstractButton*>("checkBox"); }
    void toPay();

private slots:
    void initTestCase();
    void cleanup() { unload(); }
    void boundAndPrepared();
    void checkRequestIsNarrowed();
    void billChoice();
    void cashIn_data();
    void cashIn();
    void stackedWhileReceiversOff();
    void insufficientMoneyQuestion();
    void timeoutKeepsTheMoney();
    void demoStacksATestNote();
};

void TestGibdd::initTestCase()
{
    root.reset(new TempAppRoot);
    devices.billValidator = &validator;
    devices.coinAcceptor = &coins;
}

void TestGibdd::load(bool withCommission, bool demo)
{
    forms.shown.clear();
    forms.factories.clear();
    const QString name = ModuleLoader::instance()->loadPluginFile(File);
    plugin = qobject_cast<PaymentBase*>(ModuleLoader::instance()->rootObject(name));
    QVERIFY(plugin);
    log.clear();
    connect(plugin, &PaymentBase::logMessage, this, [this](const QString&, const QString& text) { log << text; });
    reg.reset(new FakePaymentRegister);
    data.reset(new PaymentData);
    data->provider.id = QStringLiteral("77");
    data->provider.name = QStringLiteral("Traffic police");
    data->provider.fields << field("doc_type", "passport") << field("bill_number", "") << field("doc_number", "4510")
                          << field("fio", "Ivanov") << field("birth_date", "01.02.1980");
    if (withCommission) {
        data->commission = Commission(QStringLiteral("77"), 0, 0, 50);
        data->calculator.reset(new UpperCommissionCalculator(0, 0, 50));
    }
    PaymentSettings settings;
    settings.currencyId = 643;
    plugin->init(nullptr, &forms, &devices, demo);
    plugin->setPaymentData(data.get());
    plugin->setPaymentRegister(reg.get());
    plugin->setPaymentSettings(settings);
    plugin->prepareToStart();
}

void TestGibdd::unload()
{
    if (!plugin)
        return;
    plugin->disableMoneyReceivers();
    plugin = nullptr;
    ModuleLoader::instance()->unloadPlugin(File);
}

QWidget* TestGibdd::billList() const
{
    for (QWidget* w : forms.shown)
        if (w->inherits("AbstractGibddBillList"))
            return w;
    return nullptr;
}

void TestGibdd::stack(double nominal)
{
    validator.inDeviceThread([&] { emit validator.stacked(1, BanknoteCountList(Banknote::Note, nominal, 643, 1)); });
    QTRY_VERIFY(reg->count("addBills") > 0 && reg->calls.last().startsWith("addBills"));
}

// Through the check and the bill choice (first bill) into PAY.
void TestGibdd::toPay()
{
    data->attributes << PaymentAttribute::getTextAttributeForShowAndPrint("charges", Charges);
    plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true);
    QVERIFY(billList());
    billList()->findChild<QPushButton*>("pbNext")->click();
    plugin->goToStep(PAYMENT_STEP_PAY, true);
    QVERIFY(tarvik());
}

void TestGibdd::boundAndPrepared()
{
    load();
    QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
    QVERIFY(plugin->inherits("Gibdd"));
    QCOMPARE(plugin->overlappedPreSteps(), QList<PaymentStep>({PAYMENT_STEP_CHECKING, PAYMENT_STEP_POSTCHECK}));
    QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_PAY, PAYMENT_STEP_BILLOUTQUESTION}));
    QVERIFY(plugin->overlappedPostSteps().isEmpty());
    QCOMPARE(data->provider.tags, QList<ProviderTag>({ProviderTag(QString(), "check")}));
    QCOMPARE(names(data->provider.fields), QStringList({"doc_type", "doc_number", "fio", "birth_date"}));
    QCOMPARE(data->provider.fields.at(2).minLength, 3);
    QVERIFY(data->provider.fields.at(2).required && data->provider.fields.at(3).required);
    QVERIFY(QRegularExpression(data->provider.fields.at(3).regexp).match("31.12.2099").hasMatch());
    QVERIFY(!QRegularExpression(data->provider.fields.at(3).regexp).match("31.12.1899").hasMatch());
    // Screens: bill list, cash-in screen and question, removed from the skin at unload.
    QCOMPARE(forms.factories, QStringList({"createWgtTarvik", "createWgtPostCheck"}));
    // The catalogues and icons live in the plug-in file.
    for (const QString& lang : {"ru", "pt"})
        QVERIFY(QFile::exists(":/languages/statefines_" + lang + ".qm"));
    for (const QString& icon : {"info", "checkbox_clear", "checkbox_clicked", "checkbox_checked"})
        QVERIFY(QFile::exists(":/icons/" + icon + ".png"));
    {
        QTranslator russian;
        QVERIFY(russian.load(":/languages/statefines_ru.qm"));
        QCOMPARE(russian.translate("Gibdd", "Insufficient money"), QString::fromUtf8("Недостаточно денежных средств"));
        QCOMPARE(russian.translate("AbstractGibddBillList", "until"), QString::fromUtf8("до"));
    }
    toPay();
    QPointer<QWidget> list = billList();
    QPointer<QWidget> cashIn = tarvik();
    unload();
    QVERIFY(list.isNull());
    QVERIFY(cashIn.isNull());
    QVERIFY(!QFile::exists(":/languages/statefines_ru.qm"));
    QVERIFY(!QFile::exists(":/icons/checkbox_checked.png"));
}

void TestGibdd::checkRequestIsNarrowed()
{
    load();
    const FieldList before = data->provider.fields;
    QStringList inside;
    connect(plugin, &PaymentBase::preStepComplete, this,
            [&](PaymentStep) { inside = names(data->provider.fields); });
    QVERIFY(plugin->goToPreStep(PAYMENT_STEP_CHECKING, true));
    QCOMPARE(inside, QStringList({"doc_type", "doc_number"}));
    QCOMPARE(data->provider.fields, before);
    QSignalSpy back(plugin, &PaymentBase::preStepCanceled);
    plugin->goToPreStep(PAYMENT_STEP_CHECKING, false);
    QCOMPARE(back.size(), 1);
}

void TestGibdd::billChoice()
{
    load();
    QSignalSpy done(plugin, &PaymentBase::preStepComplete);
    QSignalSpy back(plugin, &PaymentBase::preStepCanceled);
    data->attributes << PaymentAttribute::getTextAttributeForShowAndPrint("Charges", Charges);
    plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true);
    QWidget* list = billList();
    QVERIFY(list);
    QCOMPARE(rows().size(), 2);
    rows().at(1)->click();
    list->findChild<QPushButton*>("pbNext")->click();
    QCOMPARE(done.size(), 1);
    QCOMPARE(data->attributes.size(), 8);
    QCOMPARE(data->attributes.first().value(), QStringLiteral("18811"));
    QVERIFY(log.contains("Select bill by number 18811"));
    // The plug-in's own check box images on the list, kept in the build tree for a look.
    list->resize(1280, 800);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    const QImage shot = list->grab().toImage();
    QVERIFY(shot.save(shots + QStringLiteral("/gibdd_billlist.png")));
    QAbstractButton* checked = rows().at(1);
    const QColor tick = shot.pixelColor(checked->mapTo(list, QPoint(checked->height() / 2, checked->height() / 2)));
    QVERIFY2(tick.blue() > tick.red() + 40, qPrintable(tick.name()));   // the blue tick, not the style's box
    list->hide();
    // Back from the confirmation shows the list as it was.
    plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, false);
    QVERIFY(rows().at(1)->isChecked());
    list->findChild<QPushButton*>("pbBack")->click();
    QCOMPARE(back.size(), 1);

    // No charges: "Debt not found", Next disabled.
    data->attributes.clear();
    plugin->goToPreStep(PAYMENT_STEP_POSTCHECK, true);
    QVERIFY(!list->findChild<QPushButton*>("pbNext")->isEnabled());
    QVERIFY(log.contains("Error. Bill list is empty"));
}

void TestGibdd::cashIn_data()
{
    QTest::addColumn<QList<double>>("notes");
    QTest::addColumn<double>("balance");     // free money held before PAY
    QTest::addColumn<bool>("failCreate");
    QTest::addColumn<bool>("failComplete");
    QTest::addColumn<QList<double>>("returned");   // notes offered after the debt is covered
    QTest::addColumn<bool>("paid");
    QTest::addColumn<double>("left");        // money in the register afterwards
    QTest::addColumn<bool>("closed");

    QTest::newRow("exact") << QList<double>{500} << 0.0 << false << false << QList<double>{} << true << 0.0 << true;
    QTest::newRow("note crossing the debt")
        << QList<double>{100, 1000} << 0.0 << false << false << QList<double>{100} << true << 600.0 << false;
    QTest::newRow("balance from before") << QList<double>{} << 700.0 << false << false << QList<double>{} << true
                                         << 200.0 << false;
    QTest::newRow("payment not created")
        << QList<double>{500} << 0.0 << true << false << QList<double>{} << false << 500.0 << false;
    QTest::newRow("payment not completed")
        << QList<double>{500} << 0.0 << false << true << QList<double>{} << false << 500.0 << false;
}

void TestGibdd::cashIn()
{
    QFETCH(QList<double>, notes);
    QFETCH(double, balance);
    QFETCH(bool, failCreate);
    QFETCH(bool, failComplete);
    QFETCH(QList<double>, returned);
    QFETCH(bool, paid);
    QFETCH(double, left);
    QFETCH(bool, closed);

    load();
    if (balance > 0) {
        reg->open(5000);
        reg->held = balance;
    }
    reg->failCreate = failCreate;
    reg->failComplete = failComplete;
    toPay();
    for (double n : notes)
        stack(n);
    for (double n : returned) {
        validator.calls.clear();
        validator.inDeviceThread([&] { emit validator.billEscrow(n); });
        QTRY_VERIFY(validator.calls.contains("billReturn"));
        QVERIFY(log.contains("Inserted bills over max amount. Rejecting last bill..."));
    }
    if (!failCreate && !notes.isEmpty()) {
        // The payment row: the chosen number first, no document fields.
        QCOMPARE(reg->created.size(), 1);
        QCOMPARE(names(reg->created.first().fields), QStringList({"bill_number", "fio", "birth_date"}));
        QCOMPARE(reg->created.first().fields.first().userValue, QStringLiteral("18810"));
    }
    QCOMPARE(names(data->provider.fields), QStringList({"doc_type", "doc_number", "fio", "birth_date"}));

    QSignalSpy complete(plugin, &PaymentBase::stepComplete);
    QSignalSpy cancel(plugin, &PaymentBase::cancel);
    emit tarvik()->nextClicked();
    QCOMPARE(complete.size(), paid ? 1 : 0);
    QCOMPARE(cancel.size(), paid ? 0 : 1);
    QCOMPARE(reg->completed.size(), paid ? 1 : 0);
    if (paid)
        QCOMPARE(reg->completed.first(), QList<double>({500, 500, 0}));
    QCOMPARE(reg->held, left);
    QCOMPARE(reg->count("close"), closed ? 1 : 0);
}

void TestGibdd::stackedWhileReceiversOff()
{
    load();
    toPay();
    QSignalSpy booked(plugin, &PaymentBase::addBanknotes);
    stack(100);
    const QString leftBefore = tarvik()->custom.value("Left");
    plugin->disableMoneyReceivers();
    validator.calls.clear();
    // The note the device finishes after the receivers went off is kept.
    QMetaObject::invokeMethod(plugin, "onMoneyReceiversStacked", Q_ARG(int, 1),
                              Q_ARG(BanknoteCountList, BanknoteCountList(Banknote::Note, 50, 643, 1)));
    QCOMPARE(reg->held, 150.0);
    QVERIFY(log.contains("Stacking was not enabled for now!"));
    QCOMPARE(booked.size(), 2);
    QVERIFY(!validator.calls.contains("billEnable"));
    QVERIFY(tarvik()->custom.value("Left") != leftBefore);
}

void TestGibdd::insufficientMoneyQuestion()
{
    load(true);
    toPay();
    stack(100);
    QVERIFY(tarvik()->custom.contains("Fee"));
    emit tarvik()->nextClicked();
    FakePostCheck* question = qobject_cast<FakePostCheck*>(forms.shown.last());
    QVERIFY(question);
    QCOMPARE(question->title, QStringLiteral("Insufficient money"));
    QVERIFY(question->detail.contains(plugin->currency(100, 2)));
    QVERIFY(question->detail.contains(plugin->currency(550, 2)));
    // Back: the cash-in screen again with the receivers on.
    validator.calls.clear();
    emit question->backClicked();
    QVERIFY(qobject_cast<FakeTarvik*>(forms.shown.last()));
    QVERIFY(validator.calls.contains("billEnable"));
    // Next: the payment is cancelled, the money kept.
    emit tarvik()->nextClicked();
    QSignalSpy cancel(plugin, &PaymentBase::cancel);
    emit question->nextClicked();
    QCOMPARE(cancel.size(), 1);
    QCOMPARE(reg->count("cancelPayment"), 1);
    QCOMPARE(reg->held, 100.0);
}

void TestGibdd::timeoutKeepsTheMoney()
{
    load();
    toPay();
    stack(100);
    validator.calls.clear();
    QVERIFY(plugin->timeout());
    // Nothing paid: the kiosk keeps the money as remains; the receivers go off.
    QCOMPARE(reg->count("completePayment"), 0);
    QCOMPARE(reg->held, 100.0);
    QVERIFY(log.contains("Block pay interaction"));
    QTRY_VERIFY(validator.calls.contains("billDisable"));
    // Outside PAY the time-out only answers.
    unload();
    load();
    QVERIFY(plugin->timeout());
    QVERIFY(!log.contains("Block pay interaction"));
}

void TestGibdd::demoStacksATestNote()
{
    load(false, true);
    toPay();
    QVERIFY(log.contains("Setup demo mode: add 10 ..."));
    QCOMPARE(reg->held, 10.0);
    QCOMPARE(tarvik()->custom.value("Left"), plugin->currency(490, 2));
}

QTEST_MAIN(TestGibdd)
#include "tst_gibdd.moc"

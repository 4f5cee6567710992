// The cash-out's screens on the default skin (1280x1024, offscreen): the
// refusal, the fee question and the dispense screen after the pay-out, as
// widget state and as screenshots (CASHOUT_SCREENSHOTS names the folder).

#include "registerfixture.h"
#include "dispenserrig.h"
#include "devices.h"

#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakewallet.h>
#include <support/portlink.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <wgtcashout.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>
#include <wgtquestion.h>

#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/sessionvarmanager.h>
#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/paymentbase.h>

#include <translator/translator.h>

#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
const QString File = QStringLiteral("plugins/payment/cashout.plugin.dll");

// The test skin with the default skin's screens the cash-out shows.
class SkinForms : public FakeForms
{
public:
    // Each real widget goes through add() and is returned as the created form. current() reads the
    // shown list of this same object, so the tests find real skin widgets there.
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override { return add(new WgtPaymentNumber); }
    AbstractWgtPaymentText* createWgtPaymentText() override { return add(new WgtPaymentText); }
    AbstractWgtQuestion* createWgtQuestion() override { return add(new WgtQuestion); }
    AbstractWgtCashout* createWgtCashout() override { return add(new WgtCashout); }
};

// Does nothing unless the folder variable is set, so an ordinary run writes no files. A failed
// save marks the test as failed, but QVERIFY returns only from this helper and the caller goes on.
void screenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("CASHOUT_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Looks through the whole widget tree by object name. A null widget gives null, so a waiting loop
// can pass current() before any screen is up.
template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    return w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The caption is the field's own name except for the login. cashOutByTouch() relies on this when
// it waits for the caption "amount".
Field field(const QString& name, bool number = false)
{
    Field f;
    f.name = name;
    f.caption = name == "login" ? QStringLiteral("Phone") : name;
    f.number = number;
    f.maxLength = 20;
    return f;
}
} // namespace

// Drives the plug-in through real skin widgets against a fake wallet and a simulated dispenser.
// init() builds the surroundings for each row, load() then hands them to the plug-in, and the test
// works on whatever current() returns. The plug-in keeps using these objects, so they have to
// outlive it; cleanup() sees to that order.
class TestCashoutSkin : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegisterFixture> fx;
    std::unique_ptr<DefaultPaymentRegister> reg;
    std::unique_ptr<SkinForms> forms;
    std::unique_ptr<DispenserRig> disp;
    std::unique_ptr<FakeWallet> wallet;
    // One object for all rows, so whatever a test changes in it has to be put back by init() or
    // cleanup().
    FakeDevices devices;
    PaymentData data;
    SessionVarManager vars;
    // Turns null by itself when the plug-in object is destroyed, and stays null if a test stops
    // before load(). cleanup() uses that to decide whether there is anything to unload.
    QPointer<PaymentBase> plugin;

    QWidget* current() { return forms->shown.isEmpty() ? nullptr : forms->shown.last(); }

    // Without an argument the plug-in works on the shared fake devices;
    // payoutAfterTheDispenserCameBack() passes its own set. prepareToStart() comes last, once
    // data, settings, session variables and register are in place. A failed check leaves load()
    // only, not the test that called it.
    void load(AbstractDevices* set = nullptr)
    {
        const QString name = ModuleLoader::instance()->loadPluginFile(File);
        plugin = qobject_cast<PaymentBase*>(ModuleLoader::instance()->rootObject(name));
        QVERIFY(plugin);
        plugin->setProperty("timeScale", 0.02);
        data.provider.id = "c1";
        data.provider.name = "Wallet";
        data.provider.currencyId = 643;
        // The 1500 entered in cashOutByTouch() lies inside these limits.
        data.provider.minAmount = 100;
        data.provider.maxAmount = 5000;
        data.provider.fields = FieldList({field("login"), field("token"), field("holdid"), field("amount", true),
                                          field("commission"), field("checkptid"), field("dealeruserid")});
        // A fixed fee of 25 whatever the amount: a cash-out of 1500 asks about 25 and puts 1500 +
        // 25 = 1525 on hold.
        data.calculator.reset(new LowerCommissionCalculator(25, 0, 0));
        PaymentSettings settings;
        settings.currencyId = 643;
        plugin->init(fx->root, forms.get(), set ? set : &devices, false);
        plugin->setPaymentData(&data);
        plugin->setPaymentSettings(settings);
        plugin->setSessionVarManager(&vars);
        plugin->setPaymentRegister(reg.get());
        plugin->prepareToStart();
    }

    // Types into the skin's entry screen on view and presses its Next.
    bool enter(const QString& value)
    {
        if (!SignalWaiter::waitFor([&]() { return child<QLineEdit>(current(), "leField"); }))
            return false;
        child<QLineEdit>(current(), "leField")->setText(value);
        QPushButton* next = child<QPushButton>(current(), "pbNext");
        // A disabled Next ignores a mouse click, so the refusal is reported here instead of
        // showing up later as a screen that never changes.
        if (!next || !next->isEnabled())
            return false;
        QTest::mouseClick(next, Qt::LeftButton);
        return true;
    }

    bool waitText(const QString& start, int ms = 5000)
    {
        // current() is asked again on every pass because the screen may be replaced during the
        // wait. Only the beginning of the text has to match.
        return SignalWaiter::waitFor([&]() {
            QLabel* l = child<QLabel>(current(), "lText");
            return l && l->text().startsWith(start);
        }, ms);
    }

private slots:
    void init()
    {
        fx.reset(new RegisterFixture);
        QVERIFY(fx->ready());
        reg = fx->makeRegister();
        forms.reset(new SkinForms);
        forms->init();
        wallet.reset(new FakeWallet);
        QVERIFY(wallet->start());
        // Enough for the 1525 that the cash-out puts on hold.
        wallet->balances = "[{\"CurrencyId\":643,\"AvailableAmount\":5000}]";
        disp.reset(new DispenserRig('T', 0.05));
        QVERIFY(disp->bringUp(30, 30));
        int rejected = 0;
        disp->disp()->testDispense(1, rejected);
        devices.dispenser = disp->disp();
        // refusalScreen() overwrites this flag in the shared devices, so every row starts by
        // setting it back.
        devices.dispenserIsPlug = false;
    }

    void cleanup()
    {
        // The plug-in goes first, while the forms, devices and register it was given still exist.
        // QtTest calls cleanup() after a failed test too, so each step must also cope with objects
        // that were never made or are already gone.
        if (plugin)
            ModuleLoader::instance()->unloadPlugin(File);
        forms.reset();
        disp.reset();
        // The device went with its rig, and the shared devices must not keep pointing at it.
        devices.dispenser = nullptr;
        reg.reset();
        wallet.reset();
        fx.reset();
    }

    void refusalScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("back");
        // The labels are compared whole, so the blank at the end of each text counts.
        QTest::newRow("en") << "en" << "Sorry. Cashout is currently unavailable. " << "< Back";
        QTest::newRow("ru") << "ru" << "Извините. Выдача наличных сейчас недоступна. " << "< Назад";
        QTest::newRow("pt") << "pt" << "Desculpe. O levantamento está indisponível de momento. " << "< Voltar";
    }
    void refusalScreen()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, back);
        Translator translator;
        translator.setLanguage(language);
        // Destroying a QPluginLoader does not unload its library, so the device pointer taken from
        // it stays valid after this function, until cleanup() has unloaded the cash-out.
        QPluginLoader nulldisp(QDir(qEnvironmentVariable("TARVIK_PLUGINS")).filePath("nulldisp.plugin.so"));
        QObject* root = nulldisp.instance();
        QVERIFY(root);
        devices.dispenser = qobject_cast<AbstractDispenserDevice*>(root);
        devices.dispenserIsPlug = devices.dispenser->isPlug();
        load();
        // The plug-in's catalogue goes in once it is loaded, as the payment process has it.
        translator.updateTranslate();
        // The step itself is accepted; the refusal appears as a question screen in place of the
        // login entry.
        QVERIFY(plugin->goToStep(PAYMENT_STEP_ENTERDATA, true));
        QWidget* q = current();
        QVERIFY(qobject_cast<WgtQuestion*>(q));
        QCOMPARE(child<QLabel>(q, "lText")->text(), text);
        // isVisibleTo() tells whether the button would show along with its parent, so the result
        // does not depend on the window being on view.
        QVERIFY(!child<QPushButton>(q, "pbNext")->isVisibleTo(q));
        QCOMPARE(child<QPushButton>(q, "pbBack")->text(), back);
        QVERIFY(child<QLabel>(q, "lError")->isVisibleTo(q));
        screenshot(q, language == QLatin1String("en") ? QStringLiteral("cashout_refused")
                                                      : QStringLiteral("cashout_refused_") + language);
        QSignalSpy cancelled(plugin.data(), &PaymentBase::cancel);
        QTest::mouseClick(child<QPushButton>(q, "pbBack"), Qt::LeftButton);
        QCOMPARE(cancelled.count(), 1);
    }

    // The customer's cash-out of 1500 by touch, from the login to the
    // dispense screen; with shots, a picture of each screen.
    void cashOutByTouch(bool shots)
    {
        // QtTest runs only slots without parameters, so this function is a helper although it
        // stands among the private slots. The calling test must have run load() first.
        const auto picture = [shots](QWidget* w, const char* name) {
            if (shots)
                screenshot(w, QLatin1String(name));
        };
        QVERIFY(plugin->goToStep(PAYMENT_STEP_ENTERDATA, true));
        QVERIFY(qobject_cast<WgtPaymentText*>(current()));
        picture(current(), "cashout_login");
        QVERIFY(enter("79001234567"));
        QVERIFY(SignalWaiter::waitFor([&]() { return qobject_cast<WgtPaymentNumber*>(current()); }));
        QVERIFY(enter("4711"));
        // The screen that took 4711 is a WgtPaymentNumber as well, so the type alone would not
        // show that the next one is up. Without the caption check, 1500 could be typed into the
        // old screen.
        QVERIFY(SignalWaiter::waitFor([&]() {
            auto* n = qobject_cast<WgtPaymentNumber*>(current());
            return n && child<QLabel>(n, "lFieldCaption")->text() == "amount";
        }));
        QVERIFY(enter("1500"));
        const QString fee = CurrencyUtility::getCurrencyString(25, 2, 643, false);
        QVERIFY(waitText("Service Fee is " + fee + " which will be deducted from your account. Do you want to continue?"));
        QWidget* q = current();
        QCOMPARE(child<QPushButton>(q, "pbBack")->text(), QStringLiteral("No"));
        QCOMPARE(child<QPushButton>(q, "pbNext")->text(), QStringLiteral("Yes"));
        QVERIFY(child<QLabel>(q, "lQuestion")->isVisibleTo(q));
        picture(q, "cashout_fee");
        QTest::mouseClick(child<QPushButton>(q, "pbNext"), Qt::LeftButton);
        QVERIFY(waitText("Amount on hold (processing)"));
        picture(current(), "cashout_hold");
        QVERIFY(wallet->waitFor("POST OpenApi/balance/hold"));
        // The hold covers amount and fee: 1500 + 25.
        QVERIFY(wallet->seen().last().body.contains("'Amount': 1525.0000"));
        // The id picks the row to update below, so it has to be known before the SQL runs.
        QVERIFY(SignalWaiter::waitFor([&]() { return data.checkTransactionId > 0; }));
        // The test marks the check payment as PsChecked in the register's database itself; only
        // after that does it wait for the dispense screen.
        sqliteCli(fx->dbPath() + "base.dat",
                  QStringLiteral("UPDATE payTransaction SET state_id='PsChecked' WHERE ptId=%1").arg(data.checkTransactionId));
        QVERIFY(waitText("Amount dispensed", 8000));
        QWidget* c = current();
        QVERIFY(qobject_cast<WgtCashout*>(c));
        // Both labels show the 1500 asked for, without the fee of 25.
        QCOMPARE(child<QLabel>(c, "lPurse")->text(), CurrencyUtility::getCurrencyString(1500, 2, 643, false));
        QCOMPARE(child<QLabel>(c, "lSafe")->text(), CurrencyUtility::getCurrencyString(1500, 2, 643, false));
        QVERIFY(child<QPushButton>(c, "pbNext")->isEnabled());
        picture(c, "cashout_dispensed");
    }

    void feeQuestionAndPayout()
    {
        load();
        cashOutByTouch(true);
    }

    // The dispenser unplugged after a payout and plugged in again on the same
    // link: out of use meanwhile, then the customer's cash-out by touch pays
    // from the cassettes the kiosk holds, as the device counts them too; the
    // collector at work in the service zone when it comes back holds it off.
    void payoutAfterTheDispenserCameBack_data()
    {
        QTest::addColumn<bool>("collectorAtReturn");
        QTest::newRow("idle kiosk") << false;
        QTest::newRow("collector in the service zone") << true;
    }
    void payoutAfterTheDispenserCameBack()
    {
        QFETCH(bool, collectorAtReturn);
        // This test brings its own device, so the rig from init() is released and its pointer
        // cleared.
        disp.reset();
        devices.dispenser = nullptr;
        // The settings name this link and not a simulator's port. A second simulator on another
        // port can therefore take the first one's place without the configuration changing.
        PortLink link(fx->KioskFixture::root() + QStringLiteral("dispenser"));
        QStringList lines;
        // Slot 0 holds the upper cassette's notes and slot 1 the lower one's. The caller owns the
        // started simulator, and resetting that pointer is how the test takes the device away.
        auto plugIn = [](int upper, int lower) {
            auto made = std::make_unique<LcdmSimulator>('T');
            made->setNotes(0, upper);
            made->setNotes(1, lower);
            made->start();
            return made;
        };
        auto sim = plugIn(30, 30);
        QVERIFY(link.pointTo(sim->portName()));
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                  QStringLiteral("plugins/notedrop.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort), link.path());
        Devices kiosk;
        connect(&kiosk, &AbstractDevices::logMessage, this, [&](QString who, QString text) { lines << who + ": " + text; });
        // Captured by reference, so changing it later in the test alters what the kiosk's next
        // idle check returns.
        bool idle = true;
        kiosk.setIdleCheck([&] { return idle; });
        kiosk.setRetryInterval(200);
        kiosk.setWatchInterval(100);
        // The waiters exist before the device is loaded, so a signal sent early is not missed.
        SignalWaiter all(&kiosk, &AbstractDevices::allDevicesInited);
        SignalWaiter lost(&kiosk, &Devices::deviceLost);
        SignalWaiter back(&kiosk, &Devices::deviceBack);
        kiosk.readSettings();
        kiosk.setCurrencyId(643);
        kiosk.loadDevice(AbstractDevice::Dispenser);
        QVERIFY(all.wait());
        AbstractDispenserDevice* d = kiosk.dispenser;
        QVERIFY2(!kiosk.dispenserIsPlug, qPrintable(lines.join('\n')));
        d->asQObject()->setProperty("timeScale", 0.05);
        // Cassette 1 gets 30 notes of 1000 and cassette 2 gets 30 of 500, 45000 in all. Cassettes
        // of other types are left alone.
        for (ICassette* c : d->cassettes()) {
            if (c->type() == ICassette::Dispense)
                c->init(10 + c->number(), c->number() == 1 ? "Upper" : "Lower",
                        BanknoteCountList(Banknote(Banknote::Note, c->number() == 1 ? 1000 : 500, 643), 30));
        }
        d->checkCassettesContent();
        QVERIFY(SignalWaiter::waitFor([&] { return d->isReady(); }));
        double paid = 0;
        QVERIFY(d->dispense(643, 2000, paid, false));
        QCOMPARE(paid, 2000.0);
        // Gives -1 if there is no dispensing cassette of that number, which cannot be mistaken for
        // an empty one.
        const auto held = [d](int number) {
            for (ICassette* c : d->cassettes())
                if (c->type() == ICassette::Dispense && c->number() == number)
                    return c->banknotes().countBanknotes();
            return -1;
        };
        const int upper = held(1), lower = held(2);
        // Compares values, not note counts, because 2000 can be paid as two notes of 1000 or with
        // notes of 500. Either way 45000 - 2000 = 43000 remains.
        QCOMPARE(upper * 1000 + lower * 500, 30 * 1500 - 2000);

        sim.reset();
        link.unplug();
        QVERIFY(lost.wait());
        QVERIFY(!d->isReady());
        idle = !collectorAtReturn;
        // The new simulator starts with the counts the kiosk holds; otherwise the comparison of
        // both counts at the end could not match.
        sim = plugIn(upper, lower);
        QVERIFY(link.pointTo(sim->portName()));
        // While the kiosk is not idle the device must stay lost, even though it is connected
        // again. Setting idle back to true is what lets the wait below succeed.
        if (collectorAtReturn) {
            QTest::qWait(2000);
            QCOMPARE(back.count(), 0);
            QVERIFY(kiosk.isLost(d));
            idle = true;
        }
        QVERIFY(back.wait(1, 60000));
        load(&kiosk);
        cashOutByTouch(false);
        // 43000 before, 41500 after: the notes go down by the 1500 paid out, and the fee does not
        // touch them.
        QCOMPARE(held(1) * 1000 + held(2) * 500, upper * 1000 + lower * 500 - 1500);
        QCOMPARE(sim->notes(0), held(1));
        QCOMPARE(sim->notes(1), held(2));

        kiosk.dispenser = nullptr;
        QPointer<QObject> gone = d->asQObject();
        d->cleanupDevice();
        // Ordinary event processing leaves out deferred deletion, so those events are sent
        // explicitly. The wait ends only when the device object is really gone, before the
        // simulator and the kiosk leave scope.
        QVERIFY(SignalWaiter::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gone.isNull();
        }));
    }
};

QTEST_MAIN(TestCashoutSkin)
#include "tst_cashoutskin.moc"

// The card offer plug-in loaded from its file and driven the way the payment
// process drives it: its own screens and steps, the keypad, and the wait for
// the gateway's answer after PAY.
#include <pluginrig.h>

#include <support/windowfit.h>

#include <common/paymentstate.h>
#include <interface/abstractforms.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {
const QString File = QStringLiteral("payment/cardoffer.plugin.dll");

// Only the name is set; the tests read or prefill userValue, where the plug-in stores the typed
// number.
Field phone()
{
    Field f;
    f.name = QStringLiteral("phone");
    return f;
}
}

// The plug-in is reached through PaymentBase and through invokable methods called by name, so the
// test needs none of its headers. Each test function, and each data row, gets a fresh rig from
// init() and drops it in cleanup(), so no step, signal or sale carries over.
class TestCardoffer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PluginRig> rig;
    // Signals in the order they came, as text such as "stepComplete(3)" or "cancel", so one
    // QCOMPARE checks kind, step, order and count together. The trailing underscore keeps the name
    // clear of Qt's signals macro.
    QStringList signals_;
    QList<QWidget*> windows() const
    {
        QList<QWidget*> w;
        // If the call by name fails, w stays empty, and window() then finds nothing and returns
        // null.
        QMetaObject::invokeMethod(rig->plugin, "windows", Q_RETURN_ARG(QList<QWidget*>, w));
        return w;
    }
    QWidget* window(const char* className) const
    {
        for (QWidget* w : windows())
            if (w->inherits(className))
                return w;
        return nullptr;
    }
    int step() const
    {
        // The plug-in's own step, not the kiosk's. It stays -1 if the call fails, a value no test
        // expects. The tests see 6 when no screen is open, 0 on the offer and 2 on the number
        // entry.
        int s = -1;
        QMetaObject::invokeMethod(rig->plugin, "cardofferStep", Q_RETURN_ARG(int, s));
        return s;
    }
    // The visible screen inside the main dialog, or the post-pay dialog.
    QWidget* visibleScreen() const
    {
        for (const char* name : {"WgtOffert2", "WgtOffert", "WgtEnterData", "WgtCheckData", "WgtComplete", "WgtPostPay"}) {
            QWidget* w = window(name);
            // The exact class name is compared because window() may return a derived class;
            // without it a screen could be taken for its base. isVisible() also needs every parent
            // shown, so a screen inside a hidden main dialog does not count.
            if (w && w->isVisible() && QByteArray(w->metaObject()->className()) == name)
                return w;
        }
        return nullptr;
    }
    // A failed check leaves only this helper and marks the test failed; the caller runs on.
    // QPushButton::click() does nothing on a disabled button, so a press that should be refused
    // shows up as an unchanged state rather than an error here.
    void click(const char* button) const
    {
        QWidget* screen = visibleScreen();
        QVERIFY2(screen, button);
        QPushButton* b = screen->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(b, button);
        b->click();
    }
    void load(bool withField = true);
    void act(const QString& action);
    // Calls the poll slot directly, so a wait of 31 ticks takes no real time.
    void tick() { QMetaObject::invokeMethod(rig->plugin, "onCheckPaymentTimeout"); }

private slots:
    void init() { rig.reset(new PluginRig(File)); }
    void cleanup() { rig.reset(); }
    void boundAndPrepared();
    void steps_data();
    void steps();
    void keypad();
    void fullOffer();
    void postPayPoll_data();
    void postPayPoll();
    void postPayTicksEachSecond();
    void screensWholeByTouch_data();
    void screensWholeByTouch();
    void screenshots();
};

void TestCardoffer::load(bool withField)
{
    QVERIFY(rig->load([&](PaymentData& data) {
        if (withField)
            data.provider.fields << phone();
    }));
    // The recorders are connected after the plug-in is loaded, so signals_ holds only what the
    // test's own actions cause. Clearing it lets a test unload and load again and compare from an
    // empty list.
    signals_.clear();
    PaymentBase* p = rig->plugin;
    // Builds one recorder per signal name. The inner lambda keeps the bare pointer, which is fine
    // for the string literals passed below, since they live as long as the program.
    auto record = [this](const char* name) { return [this, name](PaymentStep s) { signals_ << QString("%1(%2)").arg(name).arg(int(s)); }; };
    connect(p, &PaymentBase::stepComplete, this, record("stepComplete"));
    connect(p, &PaymentBase::stepCanceled, this, record("stepCanceled"));
    connect(p, &PaymentBase::postStepComplete, this, record("postStepComplete"));
    connect(p, &PaymentBase::postStepCanceled, this, record("postStepCanceled"));
    connect(p, &PaymentBase::finished, this, [this] { signals_ << "finished"; });
    connect(p, &PaymentBase::cancel, this, [this] { signals_ << "cancel"; });
}

// "kiosk:N+" / "kiosk:N-" a kiosk step forward or back, "post:9" the post step,
// a button's object name, or "type:<digits>" on the keypad.
void TestCardoffer::act(const QString& action)
{
    if (action.startsWith("kiosk:")) {
        // Drops the 6 characters of "kiosk:" and the final sign: "kiosk:12+" has 9 characters, so
        // 9 - 7 = 2 are taken from position 6, giving "12". The sign then becomes the forward
        // flag.
        const int s = action.mid(6, action.size() - 7).toInt();
        rig->plugin->goToStep(PaymentStep(s), action.endsWith('+'));
    } else if (action == "post:9") {
        rig->plugin->goToPostStep(PAYMENT_STEP_PAY, true);
    } else if (action.startsWith("type:")) {
        // "type:916" presses pb_9, pb_1 and pb_6 in turn, through the same buttons a customer
        // uses.
        for (QChar digit : action.mid(5))
            click(qPrintable("pb_" + QString(digit)));
    } else {
        click(qPrintable(action));
    }
}

void TestCardoffer::boundAndPrepared()
{
    load();
    PaymentBase* plugin = rig->plugin;
    QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
    // Compares class names as text, so it works across the library boundary where the type itself
    // is not known here.
    QVERIFY(plugin->qt_metacast("Cardoffer"));
    QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_OFFERT, PAYMENT_STEP_ENTERDATA,
                                                            PAYMENT_STEP_RANGECHECK, PAYMENT_STEP_POSTCHECK,
                                                            PAYMENT_STEP_COMPLETE}));
    QCOMPARE(plugin->overlappedPostSteps(), QList<PaymentStep>({PAYMENT_STEP_PAY}));
    QVERIFY(plugin->overlappedPreSteps().isEmpty());
    QCOMPARE(step(), 6);
    // No skin screens: the plug-in draws its own seven windows.
    QVERIFY(rig->forms.factories.isEmpty());
    QCOMPARE(windows().size(), 7);
    // The icon is a resource that exists while the plug-in is loaded; the same path must be gone
    // after unload() below.
    QVERIFY(QFile::exists(":/icons/big/accept_disabled.png"));
    QVERIFY(!QFile::exists(":/languages/cardoffer_ru.qm"));
    // A QPointer turns null when its object is destroyed, so after unload() the list shows whether
    // any of the windows outlived the plug-in.
    QList<QPointer<QWidget>> kept;
    for (QWidget* w : windows())
        kept << w;
    QVERIFY(plugin->timeout());
    QVERIFY(rig->log.contains("Form timeout! Do nothing"));
    rig->unload();
    for (const QPointer<QWidget>& w : kept)
        QVERIFY(w.isNull());
    QVERIFY(!QFile::exists(":/icons/big/accept_disabled.png"));
}

void TestCardoffer::steps_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("step");           // the plug-in's step at the end
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("shown");      // the screen visible at the end

    // The kiosk enters at step 2, yet the only signal is for step 3: the plug-in covers offer,
    // number and confirmation with its own screens and reports once, at the end.
    QTest::newRow("offer, accept, number, confirm")
        << QStringList{"kiosk:2+", "pbNext", "type:9161234567", "pbNext", "pbNext"} << 6
        << QStringList{"stepComplete(3)"} << QString();
    QTest::newRow("kiosk enters at the data: the offer first") << QStringList{"kiosk:3+"} << 0 << QStringList{}
                                                               << "WgtOffert";
    // The direction matters: step 3 entered forward opens the offer, entered backward it opens the
    // number entry with the offer skipped.
    QTest::newRow("back from the cash-in: the number again") << QStringList{"kiosk:3-"} << 2 << QStringList{}
                                                             << "WgtEnterData";
    QTest::newRow("confirmation back twice: offer") << QStringList{"kiosk:2+", "pbNext", "type:9161234567", "pbNext",
                                                                   "pbBack", "pbBack"}
                                                    << 0 << QStringList{} << "WgtOffert";
    QTest::newRow("full offer, back, accept from it")
        << QStringList{"kiosk:2+", "pbOffert", "pbBack", "pbOffert", "pbNext"} << 2 << QStringList{} << "WgtEnterData";
    QTest::newRow("range and confirmation steps pass at once")
        << QStringList{"kiosk:4+", "kiosk:8+", "kiosk:8-", "kiosk:4-"} << 6
        << QStringList{"stepComplete(4)", "stepComplete(8)", "stepCanceled(8)", "stepCanceled(4)"} << QString();
    // pbExit only emits cancel; the plug-in stays on its screen and the next button still works.
    // That is why three presses give three signals and the number entry is still open at the end.
    QTest::newRow("main menu on each screen cancels")
        << QStringList{"kiosk:2+", "pbExit", "pbOffert", "pbExit", "pbNext", "pbExit"} << 2
        << QStringList{"cancel", "cancel", "cancel"} << "WgtEnterData";
    QTest::newRow("completion closes with finished") << QStringList{"kiosk:12+", "pbExit"} << 6
                                                     << QStringList{"finished"} << QString();
    // Step 9 is PAYMENT_STEP_PAY, which the plug-in handles only as a post step; entered as an
    // ordinary step it must neither show a screen nor emit a signal.
    QTest::newRow("other kiosk steps: nothing") << QStringList{"kiosk:9+", "kiosk:11+"} << 6 << QStringList{}
                                                << QString();
}

void TestCardoffer::steps()
{
    QFETCH(QStringList, actions);
    QFETCH(int, step);
    QFETCH(QStringList, emitted);
    QFETCH(QString, shown);
    load();
    for (const QString& a : actions)
        act(a);
    // The fetched column hides the method of the same name, hence this->.
    QCOMPARE(this->step(), step);
    QCOMPARE(signals_, emitted);
    QWidget* screen = visibleScreen();
    QCOMPARE(screen ? QString(screen->metaObject()->className()) : QString(), shown);
    if (!shown.isEmpty())
        QVERIFY(window("CardofferMainForm")->isVisible());
    // Both rows that type a number press pbNext afterwards, which writes it to the field; going
    // back to the offer must not lose it.
    if (actions.contains("type:9161234567"))
        QCOMPARE(rig->data->provider.fields.first().userValue, QStringLiteral("9161234567"));

    // A provider without fields cannot take the number: leaving at the offer's accept.
    if (QTest::currentDataTag() == QByteArray("offer, accept, number, confirm")) {
        rig->unload();
        load(false);
        act("kiosk:2+");
        act("pbNext");
        QCOMPARE(signals_, QStringList({"cancel"}));
        QCOMPARE(this->step(), 6);
    }
}

void TestCardoffer::keypad()
{
    load();
    rig->data->provider.fields[0].userValue = QStringLiteral("916");
    QSignalSpy timer(rig->plugin, &PaymentBase::resetDeadTimer);
    act("kiosk:3-");
    QWidget* screen = window("WgtEnterData");
    QLineEdit* number = screen->findChild<QLineEdit*>("leNumber");
    QPushButton* next = screen->findChild<QPushButton*>("pbNext");
    QCOMPARE(number->text(), QStringLiteral("916"));
    QVERIFY(!next->isEnabled());
    QVERIFY(next->styleSheet().contains("accept_disabled.png"));
    // Opening the screen may reset the timer too; from here the spy counts key presses only.
    timer.clear();
    // The field starts with three digits, so seven of these eight fit and make ten. The last one
    // is dropped but still counts as activity, so the timer is reset eight times.
    act("type:12345678");
    QCOMPARE(number->text(), QStringLiteral("9161234567"));   // the eleventh digit changes nothing
    QVERIFY(next->isEnabled());
    QCOMPARE(timer.size(), 8);
    QCOMPARE(timer.last().first().toInt(), 120000);
    act("pb_del");
    QCOMPARE(number->text(), QStringLiteral("916123456"));
    // Next is enabled at exactly ten digits: nine after the delete disable it, and the tenth
    // brings it back.
    QVERIFY(!next->isEnabled());
    act("pb_7");
    QVERIFY(next->isEnabled());
    act("pb_c");
    QCOMPARE(number->text(), QString());
    QVERIFY(!next->isEnabled());
    // Next on the keypad screen writes the number and confirms it as typed.
    act("type:9031112233");
    act("pbNext");
    QCOMPARE(visibleScreen()->metaObject()->className(), "WgtCheckData");
    QCOMPARE(visibleScreen()->findChild<QLabel*>("lNumber")->text(), QStringLiteral("9031112233"));
}

void TestCardoffer::fullOffer()
{
    load();
    QDir().mkpath(ApplicationPaths::getInstance()->offertsPath());
    act("kiosk:2+");
    act("pbOffert");
    QTextEdit* text = window("WgtOffert2")->findChild<QTextEdit*>("teOffert");
    // The test puts in its own long text and a fixed size so that the scroll bar has a range; with
    // a maximum of 0 the two steps below would move nothing.
    text->setHtml(QString("<p>%1</p>").arg(QString("Условие. ").repeated(2000)));
    text->resize(1000, 400);
    QSignalSpy timer(rig->plugin, &PaymentBase::resetDeadTimer);
    QScrollBar* bar = text->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(timer.size(), 2);
    QCOMPARE(timer.last().first().toInt(), 120000);
    act("pbBack");
    act("pbOffert");
    // Opening the full offer again must start from the top, although the bar was scrolled before
    // going back.
    QCOMPARE(bar->value(), 0);
}

void TestCardoffer::postPayPoll_data()
{
    QTest::addColumn<QList<int>>("states");   // the row's state at each tick; the last repeats
    QTest::addColumn<int>("ticks");           // ticks until the post step completes
    // True when the sale's stored attributes must be added to the payment data, which happens only
    // for a paid sale.
    QTest::addColumn<bool>("attributes");
    // 0 is paid, with no text on the completion screen; 1 is refused and 2 is still unanswered,
    // each with its own text there.
    QTest::addColumn<int>("outcome");

    const int pending = PaymentState::PsPaying;
    QTest::newRow("paid at the first tick") << QList<int>{PaymentState::PsOk} << 1 << true << 0;
    QTest::newRow("paid at the fifth") << QList<int>{pending, pending, pending, pending, PaymentState::PsOk} << 5
                                       << true << 0;
    QTest::newRow("refused") << QList<int>{pending, PaymentState::PsPayError} << 2 << false << 1;
    // Thirty ticks may pass without an answer; the next one gives up.
    QTest::newRow("no answer: the 31st tick") << QList<int>{pending} << 31 << false << 2;
    QTest::newRow("no row: the 31st tick") << QList<int>{PaymentState::Unknown} << 31 << false << 2;
}

void TestCardoffer::postPayPoll()
{
    QFETCH(QList<int>, states);
    QFETCH(int, ticks);
    QFETCH(bool, attributes);
    QFETCH(int, outcome);
    load();
    // The payment the kiosk's cash-in made.
    rig->reg->open(5000);
    rig->reg->held = 500;
    rig->reg->createPayment(rig->data->provider, 1000);
    rig->reg->completePayment(500, 500, 0, false, 1000);
    // The store is keyed by the sale's transaction id, so the states and attributes must be filed
    // under the id the register gave.
    const qlonglong id = qlonglong(rig->reg->lastSale().transactionId());
    rig->store.attributes[id] = QList<PaymentAttribute>{PaymentAttribute::getTextAttributeForShowAndPrint("card", "**** 1234")};
    // Already there before the poll, so the size check tells adding from replacing: 1 + 1 = 2
    // after a paid sale, 1 otherwise.
    rig->data->attributes << PaymentAttribute("kept", "1");

    act("post:9");
    QWidget* wait = window("WgtPostPay");
    QVERIFY(wait->isVisible());
    QVERIFY(!window("WgtOffert")->isVisible());
    int n = 0;
    // The limit of 40 lies above the longest expected wait of 31, so a post step that never
    // completes fails on the count instead of hanging the test.
    while (signals_.isEmpty() && n < 40) {
        // The state is set before the tick that reads it. With {pending, PsPayError} the first
        // tick sees pending, the second the error, and any later one would see the error again.
        rig->store.states[id] = states.value(n, states.last());
        tick();
        ++n;
    }
    QCOMPARE(n, ticks);
    // The post step completes in every case, also when refused or unanswered; the difference is
    // told only on the completion screen.
    QCOMPARE(signals_, QStringList({"postStepComplete(9)"}));
    QVERIFY(!wait->isVisible());
    QCOMPARE(rig->data->attributes.size(), attributes ? 2 : 1);
    QCOMPARE(rig->log.contains("Checked!"), attributes);
    // A late tick after the end changes nothing.
    tick();
    QCOMPARE(signals_.size(), 1);

    // The completion screen tells what happened.
    act("kiosk:12+");
    QWidget* complete = window("WgtComplete");
    QVERIFY(complete->isVisible());
    QLabel* text = complete->findChild<QLabel*>("lText");
    QCOMPARE(text->isVisible(), outcome != 0);
    if (outcome == 1)
        QVERIFY(text->text().contains(QString::fromUtf8("отклонён")));
    if (outcome == 2)
        QVERIFY(text->text().contains(QString::fromUtf8("обрабатывается")));
}

void TestCardoffer::postPayTicksEachSecond()
{
    load();
    rig->reg->open(5000);
    rig->reg->held = 100;
    rig->reg->createPayment(rig->data->provider, 1000);
    rig->reg->completePayment(100, 100, 0, false, 1000);
    // This test lets the plug-in's real timer run, where postPayPoll() calls the slot by hand.
    QSignalSpy timer(rig->plugin, &PaymentBase::resetDeadTimer);
    QElapsedTimer clock;
    clock.start();
    act("post:9");
    QCOMPARE(timer.first().first().toInt(), 70000);
    QTRY_VERIFY_WITH_TIMEOUT(rig->store.asked.size() >= 2, 3500);
    // Two queries a second apart need about 2000 ms; the 100 ms less allow for a timer that fires
    // slightly early. No state is stored for the sale yet, so the poll goes on.
    QVERIFY(clock.elapsed() >= 1900);
    // 1 is the transaction id of the first sale in this fresh rig; under another key the answer
    // would not be found and the wait below would time out.
    rig->store.states[1] = PaymentState::PsOk;
    QTRY_COMPARE_WITH_TIMEOUT(signals_, QStringList({"postStepComplete(9)"}), 2500);
    int ticks = -1;
    QMetaObject::invokeMethod(rig->plugin, "checkTicks", Q_RETURN_ARG(int, ticks));
    const int asked = rig->store.asked.size();
    // Longer than one timer period, so a timer still running would have asked the store again.
    QTest::qWait(1200);
    QCOMPARE(rig->store.asked.size(), asked);   // the timer stopped
    // At least the two unanswered ticks and the one that found the payment.
    QVERIFY(ticks >= 3);
}

namespace {
// What of the window does not show whole on a display of the given size:
// a widget outside it or its parent, a cut caption or picture, a button
// that another widget covers in the window's picture, buttons of a row
// that touch.
QStringList notWhole(QWidget* window, const QSize& display)
{
    const QRect screen(QPoint(0, 0), display);
    QStringList wrong = WindowFit::widgetsOutside(window, screen) + WindowFit::cutCaptions(window)
                        + WindowFit::cutPictures(window, screen) + WindowFit::crossingFrames(window);
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QPushButton*> buttons;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisibleTo(window))
            buttons << b;
    for (QPushButton* b : buttons) {
        // The button's own picture, where it is opaque, is what the window shows there.
        const QImage own = b->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint at = b->mapTo(window, QPoint(0, 0));
        int opaque = 0, differ = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                const QRgb p = own.pixel(x, y);
                // Where the button is partly transparent the background shows through, so such
                // points rightly differ from its own picture.
                if (qAlpha(p) < 255)
                    continue;
                ++opaque;
                const QRgb q = picture.pixel(at.x() + x, at.y() + y);
                // The comparison binds last, so each point adds 0 or 1: channel differences of 10
                // + 10 + 4 = 24 still pass, 25 counts as different.
                differ += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 24;
            }
        // Half a percent may differ: 25 of 5000 opaque points, and none below 200 because the
        // division is whole. A button without opaque points is reported as well, since nothing
        // could be compared and 0 > 0 would let it pass.
        if (opaque == 0 || differ > opaque / 200)
            wrong << QStringLiteral("%1 shows %2 of its %3 points otherwise").arg(b->objectName()).arg(differ).arg(opaque);
    }
    // Buttons side by side keep apart.
    for (QPushButton* a : buttons)
        for (QPushButton* b : buttons) {
            const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size()), rb(b->mapTo(window, QPoint(0, 0)), b->size());
            // Looks at each pair with the left button first and skips buttons that share no pixel
            // row.
            if (a == b || ra.left() > rb.left() || ra.bottom() < rb.top() || rb.bottom() < ra.top())
                continue;
            // QRect::right() is the last pixel inside, so a difference of 5 leaves 4 free pixels
            // and passes; 4 or less is reported, and so are overlapping buttons, where it is
            // negative.
            if (rb.left() - ra.right() <= 4)
                wrong << QStringLiteral("%1 and %2 touch").arg(a->objectName(), b->objectName());
        }
    return wrong;
}
}

// The whole sale by touch, on each display the screens are laid out for:
// every screen shown whole, the completion screen at the end.
void TestCardoffer::screensWholeByTouch_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QSize>("display");
    QTest::newRow("1280x1024") << int(AbstractForms::Default1280x1024) << QSize(1280, 1024);
    QTest::newRow("1024x768") << int(AbstractForms::Default1024x768) << QSize(1024, 768);
}

void TestCardoffer::screensWholeByTouch()
{
    QFETCH(int, skin);
    QFETCH(QSize, display);
    // Set before load(), because the main window is expected to have the size for this skin as
    // soon as the plug-in is loaded.
    rig->forms.skin = skin;
    load();
    rig->reg->open(5000);
    QWidget* main = window("CardofferMainForm");
    QCOMPARE(main->size(), display);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/cardoffer/")
                          + QTest::currentDataTag();
    QDir().mkpath(shots);
    // Stricter than click(): the button must be visible and enabled, and it gets real mouse press
    // and release events. A failed check leaves only the lambda.
    auto touch = [&](const char* name) {
        QWidget* screen = visibleScreen();
        QPushButton* b = screen ? screen->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
        QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    auto whole = [&](const char* screen, const char* shot) {
        QWidget* shown = visibleScreen();
        QCOMPARE(shown ? shown->metaObject()->className() : "none", screen);
        // For the screens inside the main dialog this is the dialog; the post-pay wait is its own
        // window. The whole window is checked, not just the screen in it.
        QWidget* w = shown->window();
        QVERIFY(w->isVisible());
        // The display's size once the platform's full-screen geometry has
        // come: the offscreen screen is smaller than a kiosk's.
        QCoreApplication::processEvents();
        w->resize(display);
        // Lets the layouts settle at the new size before the picture is taken and measured.
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), display);
        const QStringList wrong = notWhole(w, display);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(screen, wrong.join(QStringLiteral(", ")))));
        QVERIFY(w->grab().save(shots + QLatin1Char('/') + QLatin1String(shot) + QStringLiteral(".png")));
    };
    act("kiosk:2+");
    whole("WgtOffert", "1_offer");
    touch("pbOffert");
    whole("WgtOffert2", "2_full_offer");
    touch("pbBack");
    touch("pbNext");
    whole("WgtEnterData", "3_number");
    for (QChar d : QStringLiteral("9161234567"))
        touch(qPrintable(QStringLiteral("pb_") + d));
    touch("pbNext");
    whole("WgtCheckData", "4_confirm");
    touch("pbNext");
    QCOMPARE(signals_, QStringList({"stepComplete(3)"}));
    QVERIFY(!main->isVisible());

    // The kiosk's cash-in made the payment; the gateway took it at once.
    rig->reg->held = 100;
    rig->reg->createPayment(rig->data->provider, 1000);
    rig->reg->completePayment(100, 100, 0, false, 1000);
    // Stored before the post step starts, so the poll finds the payment accepted the first time it
    // asks.
    rig->store.states[qlonglong(rig->reg->lastSale().transactionId())] = PaymentState::PsOk;
    act("post:9");
    whole("WgtPostPay", "5_wait");
    // Waits for the plug-in's own timer, with no tick() here. The two signals are stepComplete(3)
    // from the sale and the post step's completion.
    QTRY_COMPARE_WITH_TIMEOUT(signals_.size(), 2, 10000);
    QCOMPARE(signals_.last(), QStringLiteral("postStepComplete(9)"));
    act("kiosk:12+");
    whole("WgtComplete", "6_complete");
    // The issued card's own picture, no text over it.
    QVERIFY(!visibleScreen()->findChild<QLabel*>(QStringLiteral("lText"))->isVisible());
    touch("pbExit");
    QCOMPARE(signals_.last(), QStringLiteral("finished"));
    QVERIFY(!main->isVisible());
}

void TestCardoffer::screenshots()
{
    load();
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/cardoffer");
    QDir().mkpath(shots);
    auto save = [&](QWidget* w, const QString& name) {
        // QSize::isEmpty() is true if either side is 0, so a window without a full minimum size is
        // drawn at 1280x1024.
        w->resize(w->minimumSize().isEmpty() ? QSize(1280, 1024) : w->minimumSize());
        const QImage image = w->grab().toImage();
        // A picture that cannot be written only warns; the image is still returned for the pixel
        // checks.
        if (!image.save(shots + "/" + name + ".png"))
            qWarning("cannot save %s", qPrintable(name));
        return image;
    };
    // Ten digits set in advance, so Next on the number screen is enabled and the walk needs no
    // typing.
    rig->data->provider.fields[0].userValue = "9161234567";
    const QList<QPair<QString, QString>> main = {{"kiosk:2+", "wgtoffert"}, {"pbOffert", "wgtoffert2"},
                                                 {"pbNext", "wgtenterdata"}, {"pbNext", "wgtcheckdata"}};
    for (const auto& s : main) {
        act(s.first);
        save(window("CardofferMainForm"), "mainform_" + s.second);
        save(visibleScreen(), s.second);
    }
    act("pbNext");
    act("post:9");
    const QImage wait = save(window("WgtPostPay"), "wgtpostpay");
    // The wait dialog is the red frame on the dark background.
    QVERIFY(qRed(wait.pixel(640, 512)) > 100 && qGreen(wait.pixel(640, 512)) < 90);
    // With no answer stored, the 31st tick ends the wait, so the completion screen opens with its
    // text for a payment still in process.
    for (int i = 0; i < 31; ++i)
        tick();
    act("kiosk:12+");
    save(visibleScreen(), "wgtcomplete_inprocess");
    save(window("CardofferMainForm"), "mainform_wgtcomplete");
    // The phone screen's disabled Next is the grey image.
    rig->data->provider.fields[0].userValue = "91";
    act("kiosk:3-");
    QWidget* enter = visibleScreen();
    const QImage image = save(enter, "wgtenterdata_disabled");
    QPushButton* next = enter->findChild<QPushButton*>("pbNext");
    const QColor c = image.pixelColor(next->mapTo(enter, QPoint(next->width() / 2, 10)));
    // Grey means nearly equal channels: neighbours may differ by less than 30, and on failure the
    // colour found is printed.
    QVERIFY2(qAbs(c.red() - c.green()) < 30 && qAbs(c.green() - c.blue()) < 30, qPrintable(c.name()));
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below.
QTEST_MAIN(TestCardoffer)
#include "tst_cardoffer.moc"

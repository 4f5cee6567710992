#include "pluginrig.h"

#include <support/fakecassette.h>
#include <support/fakedispenser.h>
#include <support/windowfit.h>

#include <dialogscreens.h>
#include <showcaselook.h>
#include <wgtpostcheck.h>
#include <wgtprogress.h>
#include <wgtquestion.h>

#include <common/paymentstate.h>
#include <paymentbase/textgrouping.h>
#include <translator/translator.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTranslator>

namespace {
const char PluginFile[] = "payment/quendal_cashout.plugin.dll";
const qlonglong CheckId = 42;

// Pays out in 100 notes what it is asked, up to what it holds; completes at
// once unless told to hold the end back.
class PayingDispenser : public FakeDispenser
{
public:
    double payable = 5000;   // what the cassettes can make up
    double paysOut = -1;     // what really leaves; -1: all that is asked
    bool holdEnd = false;
    int aborts = 0;
    QList<double> asked;

    bool dispense(int, double sum, double& available, bool check) override
    {
        asked << sum;
        if (sum > payable) {
            available = payable;
            return false;
        }
        available = sum;
        if (check)
            return true;
        const double paid = paysOut < 0 ? sum : paysOut;
        if (paid > 0)
            emit dispensed(1, BanknoteCountList(Banknote::Note, 100, 643, int(paid / 100)));
        if (!holdEnd)
            emit dispenseComplete(paid);
        return true;
    }
    void abortDispense() override { ++aborts; }
};

// The showcase's own screens where the plug-in makes its screens.
class ShowcaseSkin : public FakeForms
{
public:
    AbstractWgtQuestion* createWgtQuestion() override { return add(new WgtQuestion); }
    AbstractWgtPostCheck* createWgtPostCheck() override { return add(new WgtPostCheck); }
    AbstractWgtCashout* createWgtCashout() override { return add(new WgtCashout); }
    AbstractWgtProgress* createWgtProgress() override { return add(new WgtProgress); }
};

// Every text a customer reads on the screen: labels and keys shown.
QStringList shownTexts(QWidget* screen)
{
    QStringList texts;
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisibleTo(screen) && !l->text().isEmpty())
            texts << l->text();
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(screen) && !b->text().isEmpty())
            texts << b->text();
    return texts;
}

// The screen at the showcase's size (a dialog over the whole display, a page
// below the header), whole; kept as a picture when QUENDAL_SCREENSHOTS names
// a folder, a dialog on a darkened page standing in for its backdrop.
void checkScreen(QWidget* screen, const QString& name)
{
    QVERIFY2(screen, qPrintable(name));
    const bool dialog = !qobject_cast<WgtCashout*>(screen) && !qobject_cast<WgtPostCheck*>(screen);
    // Full screen on the test's display would be its size, not the kiosk's.
    const QSize kiosk(1280, dialog ? 1024 : 810);
    QVERIFY(QTest::qWaitFor([&] {
        // The platform answers a state change later: ask again until it holds.
        if (screen->isFullScreen() || screen->size() != kiosk) {
            screen->setWindowState(Qt::WindowNoState);
            screen->setGeometry(QRect(QPoint(0, 0), kiosk));
            screen->show();
        }
        return QTest::qWaitForWindowExposed(screen) && !screen->isFullScreen() && screen->size() == kiosk;
    }, 10000));
    QCoreApplication::processEvents();
    const QRect page(screen->mapToGlobal(QPoint(0, 0)), screen->size());
    const QStringList misfits = WindowFit::widgetsOutside(screen, page) + WindowFit::cutCaptions(screen)
                                + WindowFit::cutPictures(screen, page) + WindowFit::crossingFrames(screen);
    QVERIFY2(misfits.isEmpty(), qPrintable(name + ": " + misfits.join('\n')));
    const QString folder = qEnvironmentVariable("QUENDAL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QPixmap page(screen->size());
        page.fill(dialog ? QColor(60, 60, 60) : QColor(Qt::white));
        QPainter painter(&page);
        screen->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        QVERIFY(page.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

QString dumpTemplate()
{
    return QStringLiteral("CASHOUT %%toDebited%% new=%%new_amount%% at %%pay_date%% %%pay_time%%\n"
                          "FIELDS %%fieldList%%|Q %%quendal_attributes%%|\n"
                          "%%second_receipt_start%%TOKEN %%quendal_pin%% %%new_amount%%\n");
}
}

class TestQuendalCashout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PluginRig> rig;
    PayingDispenser* disp = nullptr;

    void writeTemplate(const QString& name, const QString& text)
    {
        QFile f(ApplicationPaths::getInstance()->templatesPath() + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QString printed() const
    {
        QStringList lines;
        for (const QString& c : rig->printer.calls)
            if (c.startsWith(QLatin1String("printString:")))
                lines << c.mid(12);
        return lines.join(QLatin1Char('\n'));
    }
    void start(double balance, const QList<PaymentAttribute>& extra = {})
    {
        QVERIFY(rig->load([](PaymentData& d) {
            Field token;
            token.name = QStringLiteral("barcode");
            token.caption = QStringLiteral("Token");
            token.userValue = QStringLiteral("123456789012");
            d.provider.fields << token;
            d.provider.currencyId = 643;
            d.provider.maxAmount = 3000;
            d.checkTransactionId = CheckId;
        }));
        PaymentAttributeList attrs;
        if (balance >= 0)
            attrs << PaymentAttribute(QStringLiteral("Amount"), QString::number(balance, 'f', 2));
        attrs << extra;
        rig->store.attributes.insert(CheckId, attrs);
        rig->plugin->setProperty("timeScale", 0.01);
    }
    QObject* plugin() const { return rig->plugin; }
    double prop(const char* name) const { return rig->plugin->property(name).toDouble(); }
    FakeQuestion* question() const { return rig->made<FakeQuestion>(); }
    FakeProgress* progress() const { return rig->made<FakeProgress>(); }
    // Through POSTCHECK and PAY's booking to the wait.
    void confirmAndBook()
    {
        rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
        rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
    }
    // The gateway's final state, seen at the next tick of the wait.
    void gatewayAnswers(int state, const PaymentAttributeList& attrs = {}, const QString& description = {})
    {
        const qlonglong id = qlonglong(rig->reg->lastSale().transactionId());
        rig->store.states.insert(id, state);
        rig->store.attributes.insert(id, attrs);
        rig->store.descriptions.insert(id, description);
        emit rig->made<AbstractWgtProgress>()->timeChanged(290);
    }

    void makeRig(FakeForms* skin = nullptr)
    {
        rig.reset(new PluginRig(QLatin1String(PluginFile), skin));
        delete disp;
        disp = new PayingDispenser;
        auto* c = new FakeCassette(ICassette::Dispense, 1);
        c->init(1, QStringLiteral("upper"), BanknoteCountList(BillType(0), 100, 643, 50));
        disp->addCassette(c);
        rig->devices.dispenser = disp;
        writeTemplate(QStringLiteral("check_cashout.tmp"), dumpTemplate());
    }

private slots:
    void initTestCase() { QVERIFY(ShowcaseLook::loadFonts()); }
    void init()
    {
        qRegisterMetaType<PaymentStep>("PaymentStep");
        makeRig();
    }
    void cleanup()
    {
        rig.reset();
        delete disp;
        disp = nullptr;
    }

    void grouping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("twenty") << "12345678901234567890" << "1234 5678 9012 3456 7890 ";
        QTest::newRow("five") << "12345" << "1234 5";
        QTest::newRow("three") << "123" << "123";
        QTest::newRow("empty") << "" << "";
    }
    void grouping()
    {
        QFETCH(QString, text);
        QFETCH(QString, grouped);
        QCOMPARE(groupByFour(text), grouped);
    }

    // The token is typed on the skin's shared number screen: the pad with
    // clear and cancel keys while the plug-in lives, the usual one after; a
    // skin whose screen went first is left alone.
    void numberPad()
    {
        FakePaymentNumber number;
        rig->forms.wgtPaymentNumber = &number;
        start(100);
        QCOMPARE(number.keyboardType, int(PaymentKeyboardClearCancel));
        rig->unload();
        QCOMPARE(number.keyboardType, int(PaymentKeyboardWideZero));

        auto* gone = new FakePaymentNumber;
        rig->forms.wgtPaymentNumber = gone;
        start(100);
        QCOMPARE(gone->keyboardType, int(PaymentKeyboardClearCancel));
        delete gone;
        rig->forms.wgtPaymentNumber = nullptr;
        rig->unload();
    }

    void schemeTagsAndBarCode()
    {
        start(100);
        QCOMPARE(rig->plugin->paymentSchemaName(), QStringLiteral("quendal_cashout"));
        QCOMPARE(rig->plugin->overlappedPreSteps(), QList<PaymentStep>{PAYMENT_STEP_ENTERDATA});
        QCOMPARE(rig->plugin->overlappedSteps(),
                 (QList<PaymentStep>{PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY, PAYMENT_STEP_BILLOUTQUESTION}));
        QVERIFY(rig->data->provider.isCheck(QStringLiteral("quendal_cashout")));
        QVERIFY(rig->data->provider.isCheck(QStringLiteral("default")));
        QCOMPARE(rig->data->provider.tags.size(), 2);
        QCOMPARE(qobject_cast<PluginsInterface*>(rig->plugin)->pluginType(), 19);
        for (const QString& lang : {"ru", "pt"})
            QVERIFY(QFile::exists(":/languages/quendal_cashout_" + lang + ".qm"));
        QTranslator ru;
        QVERIFY(ru.load(":/languages/quendal_cashout_ru.qm"));
        QCOMPARE(ru.translate("Quendal_cashout", "Credit Token Number"), QString::fromUtf8("Номер токена"));
        QCOMPARE(rig->plugin->processBarCode(QStringLiteral("12345678901")), QString());
        QCOMPARE(rig->plugin->processBarCode(QStringLiteral("12345678901234567890")), QStringLiteral("123456789012"));

        // Tagged for one scheme only: both tags go on; for both: none.
        rig->unload();
        QVERIFY(rig->load([](PaymentData& d) { d.provider.tags << ProviderTag("default", "check"); }));
        QCOMPARE(rig->data->provider.tags.size(), 3);
        rig->unload();
        QVERIFY(rig->load([](PaymentData& d) {
            d.provider.tags << ProviderTag("default", "check") << ProviderTag("quendal_cashout", "check");
        }));
        QCOMPARE(rig->data->provider.tags.size(), 2);
    }

    void enterData_data()
    {
        QTest::addColumn<int>("dispenserState");
        QTest::addColumn<int>("noteState");
        QTest::addColumn<bool>("plug");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("warning");   // empty: the pre-step completes
        QTest::newRow("not ready") << 2 << 0 << false << false << "real plugin, available summ=5000, dispenser in error";
        QTest::newRow("cassette error") << 0 << 1 << false << false << "real plugin, available summ=5000, dispenser in error";
        QTest::newRow("plug") << 0 << 0 << true << false << "cap plugin, available summ=5000, dispenser ready";
        QTest::newRow("empty") << 0 << 0 << false << true << "real plugin, available summ=0, dispenser ready";
        QTest::newRow("ready") << 0 << 0 << false << false << "";
    }
    void enterData()
    {
        QFETCH(int, dispenserState);
        QFETCH(int, noteState);
        QFETCH(bool, plug);
        QFETCH(bool, empty);
        QFETCH(QString, warning);
        if (dispenserState || noteState)
            disp->setStates(dispenserState, noteState, dispenserState ? 7 : 0, QString());
        rig->devices.dispenserIsPlug = plug;
        if (empty)
            disp->cassettes().first()->init(1, QStringLiteral("upper"), BanknoteCountList(BillType(0), 100, 840, 5));
        start(100);
        QSignalSpy done(rig->plugin, &PaymentBase::preStepComplete);
        QSignalSpy canceled(rig->plugin, &PaymentBase::preStepCanceled);
        QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_ENTERDATA, true));
        if (warning.isEmpty()) {
            QCOMPARE(done.count(), 1);
            return;
        }
        QCOMPARE(done.count(), 0);
        QVERIFY2(rig->log.join('\n').contains("Warning! Can`t cahout: dispenser plugin is " + warning),
                 qPrintable(rig->log.join('\n')));
        QCOMPARE(rig->shown<FakeQuestion>(), question());
        emit question()->noClicked();
        QCOMPARE(canceled.count(), 1);
        QCOMPARE(rig->reg->count("createPayment"), 0);
    }

    void postCheckAmounts_data()
    {
        QTest::addColumn<double>("balance");   // -1: no amount attribute
        QTest::addColumn<double>("payable");
        QTest::addColumn<double>("cash");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("changeLine");
        QTest::newRow("no amount") << -1.0 << 5000.0 << 0.0 << false << false;
        QTest::newRow("above maximum") << 4000.0 << 5000.0 << 3000.0 << true << true;
        QTest::newRow("dispenser short") << 1000.0 << 600.0 << 600.0 << true << true;
        QTest::newRow("exact") << 700.0 << 5000.0 << 700.0 << true << false;
        QTest::newRow("cents rounded down") << 700.6 << 5000.0 << 700.0 << true << true;
        QTest::newRow("nothing payable") << 50.0 << 0.0 << 0.0 << false << false;
    }
    void postCheckAmounts()
    {
        QFETCH(double, balance);
        QFETCH(double, payable);
        QFETCH(double, cash);
        QFETCH(bool, confirm);
        QFETCH(bool, changeLine);
        disp->payable = payable;
        start(balance);
        rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
        QCOMPARE(prop("tokenAmount"), qMax(balance, 0.0));
        QCOMPARE(prop("cashAmount"), cash);
        auto* form = rig->shown<FakePostCheck>();
        QVERIFY(form);
        QCOMPARE(form->providerName, QStringLiteral("Harnevo"));
        QVERIFY(form->buttons.endsWith(QStringLiteral("Confirm:%1|:0").arg(int(confirm))));
        QString rows;
        for (int i = 0; i < form->rows.size(); ++i)
            rows += form->rows.at(i).first + "=" + form->rows.at(i).second + ";";
        QVERIFY2(rows.contains("Credit Token Number=1234 5678 9012 ;"), qPrintable(rows));
        QCOMPARE(rows.contains("The new barcode will be issued"), changeLine);
        QCOMPARE(rows.contains("Available notes cannot provide"), cash == 0);
        QVERIFY(rows.contains("PLEASE CONFIRM!"));
        emit form->backClicked();
    }

    // Every screen of a cash-out, and the refusal of an empty dispenser, in
    // the kiosk's language: the plug-in's catalogue is installed once it is
    // loaded, as the payment process does.
    void screensInTheKiosksLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");   // confirm, correct, please confirm, token, wait, next, dispensed, sorry
        QTest::newRow("ru") << "ru"
                            << QStringList{"Подтвердить", "Исправить", "ПОДТВЕРДИТЕ!", "Номер токена",
                                           "Запрос обрабатывается. Подождите.", "Далее", "Сумма выдана",
                                           "Извините"};
        QTest::newRow("pt") << "pt"
                            << QStringList{"Confirmar", "Corrigir", "POR FAVOR, CONFIRME!", "Número do token de crédito",
                                           "Operação em processamento. Por favor, aguarde.", "A seguir",
                                           "Valor entregue", "Desculpe"};
        QTest::newRow("back to en") << "default"
                                    << QStringList{"Confirm", "Correct", "PLEASE CONFIRM!", "Credit Token Number",
                                                   "The request is being processed. Please wait.", "Next",
                                                   "Amount dispensed", "Sorry"};
    }
    void screensInTheKiosksLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        Translator translator;
        translator.setLanguage(QStringLiteral("ru"));
        start(1000);
        translator.setLanguage(language);

        rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
        auto* form = rig->shown<FakePostCheck>();
        QVERIFY(form);
        QCOMPARE(form->buttons, QStringLiteral("%1:1|%2:1|:0").arg(texts.at(1), texts.at(0)));
        QString rows;
        for (const auto& row : form->rows)
            rows += row.first + "=" + row.second + ";";
        QVERIFY2(rows.contains(texts.at(2)) && rows.contains(texts.at(3) + "=1234 5678 9012 ;"), qPrintable(rows));

        rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
        QCOMPARE(progress()->information, texts.at(4));
        gatewayAnswers(PaymentState::PsOk);
        auto* cash = rig->made<FakeCashout>();
        QVERIFY(cash);
        QCOMPARE(cash->nextText, texts.at(5));
        QTRY_VERIFY2(cash->text.startsWith(texts.at(6)), qPrintable(cash->text));
        emit cash->nextClicked();

        // An empty dispenser refuses the next customer.
        rig->unload();
        disp->cassettes().first()->init(1, QStringLiteral("upper"), BanknoteCountList(BillType(0), 100, 840, 5));
        start(1000);
        translator.updateTranslate();
        QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_ENTERDATA, true));
        QVERIFY2(question()->detail.startsWith(texts.at(7) + "|"), qPrintable(question()->detail));
        if (language != QLatin1String("default"))
            QVERIFY2(!question()->detail.contains(QLatin1String("Dispenser")), qPrintable(question()->detail));
    }

    // The showcase's screens of a cash-out and of the refusal, whole and
    // with no English left where the kiosk speaks another language.
    void showcaseScreens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("pt") << "pt";
        QTest::newRow("ru") << "ru";
        QTest::newRow("en") << "en";
    }
    void showcaseScreens()
    {
        QFETCH(QString, language);
        makeRig(new ShowcaseSkin);
        Translator translator;
        translator.setLanguage(language);
        start(1000);
        translator.updateTranslate();
        QStringList texts;

        rig->plugin->goToStep(PAYMENT_STEP_POSTCHECK, true);
        checkScreen(rig->shown<WgtPostCheck>(), language + "_token_postcheck");
        texts += shownTexts(rig->shown<WgtPostCheck>());
        rig->plugin->goToStep(PAYMENT_STEP_PAY, true);
        QWidget* wait = rig->made<WgtProgress>();
        checkScreen(wait, language + "_token_wait");
        texts += shownTexts(wait);
        gatewayAnswers(PaymentState::PsOk);
        auto* cash = rig->shown<WgtCashout>();
        QVERIFY(cash);
        QTRY_VERIFY(disp->asked.size() >= 2);
        QCoreApplication::processEvents();
        checkScreen(cash, language + "_token_dispensed");
        texts += shownTexts(cash);
        emit cash->nextClicked();

        rig->unload();
        disp->cassettes().first()->init(1, QStringLiteral("upper"), BanknoteCountList(BillType(0), 100, 840, 5));
        start(1000);
        translator.updateTranslate();
        QVERIFY(rig->plugin->goToPreStep(PAYMENT_STEP_ENTERDATA, true));
        checkScreen(rig->shown<WgtQuestion>(), language + "_token_refusal");
        texts += shownTexts(rig->shown<WgtQuestion>());

        const QString all = texts.join(QLatin1Char('|'));
        if (language == QLatin1String("en")) {
            QVERIFY2(all.contains(QLatin1String("PLEASE CONFIRM!")) && all.contains(QLatin1String("Sorry")), qPrintable(all));
            return;
        }
        for (const char* english : {"Confirm", "Correct", "PLEASE", "Credit Token", "Please wait", "Next",
                                    "Amount", "Sorry", "Cashout", "Dispenser", "Back", "Cancel"}) {
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QLatin1String(english)));
            QVERIFY2(!all.contains(word), qPrintable(QLatin1String(english) + QStringLiteral(" in ") + all));
        }
    }

    // PAY books once, waits, pays out, completes; the receipt carries the new bar code.
    void cashOutWithChange()
    {
        start(1000);
        disp->payable = 600;
        confirmAndBook();
        rig->plugin->goToStep(PAYMENT_STEP_PAY, true);   // back again: no second booking
        QCOMPARE(rig->reg->count("createPayment"), 1);
        QCOMPARE(rig->reg->completed.size(), 1);
        QCOMPARE(rig->reg->completed.first(), (QList<double>{600, 600, 0}));
        QCOMPARE(progress()->timers.last(), QStringLiteral("300/10 Left %t"));

        QSignalSpy complete(rig->plugin, &PaymentBase::stepComplete);
        QSignalSpy removed(rig->plugin, &PaymentBase::removeBanknotes);
        gatewayAnswers(PaymentState::PsPaying);
        QCOMPARE(prop("dispenseState"), 0.0);   // still pending

        PaymentAttributeList reply;
        PaymentAttribute code(QStringLiteral("NewBarcode"), QStringLiteral("99998888777766665555"));
        code.addAction(PaymentAttribute::Print);
        PaymentAttribute valid(QStringLiteral("Valid until"), QStringLiteral("2027-03-04 10:00:00"));
        valid.addAction(PaymentAttribute::Print);
        reply << code << valid;
        gatewayAnswers(PaymentState::PsOk, reply);
        QCOMPARE(prop("dispenseState"), 1.0);
        QTRY_COMPARE(removed.count(), 1);
        QCOMPARE(disp->asked.last(), 600.0);
        QCOMPARE(prop("cashAmount"), 600.0);
        auto* cash = rig->made<FakeCashout>();
        QTRY_VERIFY(cash->text.contains("The new barcode will be issued for your change"));
        emit cash->nextClicked();
        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.first().first().value<PaymentStep>(), PAYMENT_STEP_PAY);
        QVERIFY(rig->reg->calls.contains("close"));

        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QCOMPARE(complete.count(), 2);
        QVERIFY(question()->question.startsWith("Credit token is being printed..."));
        const QString out = printed();
        QVERIFY2(out.contains("CASHOUT 600.00 руб. new=400.00 руб."), qPrintable(out));
                QVERIFY2(out.contains("TOKEN 9999 8888 7777 6666 5555  400.00 руб."), qPrintable(out));
        QVERIFY2(out.contains("04-Mar-2027"), qPrintable(out));
        QVERIFY2(out.contains("Token: [jb]1234 **** 9012 "), qPrintable(out));
        QVERIFY2(out.contains(QRegularExpression("9012 \\s*\\|Q Valid")), qPrintable(out));   // a new bar code empties the attributes text
    }

    // Fewer notes leave than were booked: the token stays debited for the
    // booked amount and the receipt says what was not paid out.
    void partialPayOut_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("part") << 300.0 << "Amount dispensed";
        QTest::newRow("nothing") << 0.0 << "Amount not dispensed";
    }
    void partialPayOut()
    {
        QFETCH(double, paid);
        QFETCH(QString, message);
        start(500);
        disp->paysOut = paid;
        confirmAndBook();
        gatewayAnswers(PaymentState::PsOk);
        auto* cash = rig->made<FakeCashout>();
        QTRY_VERIFY(cash->text.startsWith(message));
        QCOMPARE(prop("cashAmount"), paid);
        emit cash->nextClicked();
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        const QString out = printed();
        QVERIFY2(out.contains("CASHOUT 500.00 руб. new=0.00 руб."), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("Not paid out: %1 руб.").arg(QString::number(500 - paid, 'f', 2))),
                 qPrintable(out));
    }

    // The template the set-up ships for this plug-in, on a pay-out cut short
    // with a new token for the change: every placeholder filled, the line of
    // what was not paid out kept, and the new token's part printed.
    void shippedTemplateTellsTheCutShortPayOut()
    {
        QFile shipped(qEnvironmentVariable("TARVIK_SOURCE_DIR")
                      + QStringLiteral("/tools/dbsetup/templates/quendal_cashout_check_cashout.tmp"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        writeTemplate(QStringLiteral("quendal_cashout_check_cashout.tmp"), QString::fromUtf8(shipped.readAll()));
        start(1000);
        disp->paysOut = 300;
        confirmAndBook();
        PaymentAttributeList reply;
        PaymentAttribute code(QStringLiteral("new barcode"), QStringLiteral("99998888777766665555"));
        code.addAction(PaymentAttribute::Print);
        reply << code;
        gatewayAnswers(PaymentState::PsOk, reply);
        auto* cash = rig->made<FakeCashout>();
        QTRY_VERIFY(cash->text.startsWith("Amount dispensed"));
        emit cash->nextClicked();
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        const QString out = printed();
        QVERIFY2(!out.contains(QStringLiteral("%%")), qPrintable(out));
        for (const QString& part : {QStringLiteral("Token: [jb]1234 **** 9012 "),
                                    QStringLiteral("[b]Debited from the token[jb]1000.00 руб.[/b]"),
                                    QStringLiteral("Not paid out: 700.00 руб."), QStringLiteral("Your new token"),
                                    QStringLiteral("9999 8888 7777 6666 5555 ")})
            QVERIFY2(out.contains(part), qPrintable(part + QLatin1Char('\n') + out));
    }

    // The dispenser refuses just before paying out: nothing leaves, the
    // booked cash-out still gets its receipt naming what was not paid.
    void refusedAtPayOut()
    {
        start(500);
        confirmAndBook();
        disp->payable = 0;
        gatewayAnswers(PaymentState::PsOk);
        auto* cash = rig->made<FakeCashout>();
        QTRY_VERIFY(cash->text.startsWith("The amount could not be provided."));
        QCOMPARE(prop("cashAmount"), 0.0);
        emit cash->nextClicked();
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QVERIFY2(printed().contains(QString::fromUtf8("Not paid out: 500.00 руб.")), qPrintable(printed()));
    }

    // The kiosk's form timer after the pay-out, before Next: the receipt
    // comes first, once.
    void deadTimerAfterPayOutPrints()
    {
        start(500);
        confirmAndBook();
        gatewayAnswers(PaymentState::PsOk);
        auto* cash = rig->made<FakeCashout>();
        QTRY_VERIFY(cash->text.startsWith("Amount dispensed"));
        QVERIFY(rig->plugin->timeout());
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QCOMPARE(printed().count("CASHOUT"), 1);
    }

    void gatewayFailure_data()
    {
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << false << "Token blocked"
                                 << "Cashout is currently unavailable:\nToken blocked\n We apologize";
        QTest::newRow("time-out") << true << "" << "Cashout is currently unavailable.\n We apologize";
    }
    void gatewayFailure()
    {
        QFETCH(bool, timedOut);
        QFETCH(QString, description);
        QFETCH(QString, text);
        start(500);
        confirmAndBook();
        if (timedOut) {
            rig->store.descriptions.insert(qlonglong(rig->reg->lastSale().transactionId()), description);
            emit progress()->timeout();
        } else {
            gatewayAnswers(PaymentState::PsPayError, {}, description);
        }
        QCOMPARE(prop("dispenseState"), 2.0);
        QVERIFY2(question()->question.startsWith(text), qPrintable(question()->question));
        QVERIFY(disp->asked.size() == 1);   // only the post-check's question
        QVERIFY2(printed().contains("Q " + text.left(30)), qPrintable(printed()));
        QSignalSpy canceled(rig->plugin, &PaymentBase::cancel);
        emit question()->yesClicked();
        QCOMPARE(canceled.count(), 1);
        QVERIFY(rig->reg->calls.contains("close"));
    }

    // The kiosk's form timer outlasts the wait; mid pay-out it aborts and the
    // payment goes on once the dispenser reports its end.
    void deadTimerDuringPayOut()
    {
        start(500);
        QSignalSpy armed(rig->plugin, &PaymentBase::resetDeadTimer);
        confirmAndBook();
        QCOMPARE(progress()->timers.size(), 1);
        disp->holdEnd = true;
        QSignalSpy complete(rig->plugin, &PaymentBase::stepComplete);
        gatewayAnswers(PaymentState::PsOk);
        QTRY_VERIFY(!disp->asked.isEmpty() && disp->asked.size() >= 3);
        QVERIFY(!rig->plugin->timeout());
        QCOMPARE(disp->aborts, 1);
        QCOMPARE(complete.count(), 0);
        emit disp->dispenseComplete(500);
        QCOMPARE(complete.count(), 1);
        rig->plugin->goToStep(PAYMENT_STEP_BILLOUTQUESTION, true);
        QVERIFY(question()->question.startsWith("Wait for print receipt..."));
        QVERIFY(printed().contains("CASHOUT 500.00 руб. new=0.00 руб."));
        QVERIFY(!printed().contains("TOKEN"));
    }

    void templateChoice_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("providerId");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("used");
        const QStringList all = {"501_check_cashout.tmp", "quendal_cashout_check_cashout.tmp", "check_cashout.tmp",
                                 "501_check_cashout_kkm.tmp", "check_cashout_kkm.tmp"};
        QTest::newRow("provider") << all << "501" << false << "501_check_cashout.tmp";
        QTest::newRow("schema") << QStringList(all.mid(1)) << "501" << false << "quendal_cashout_check_cashout.tmp";
        QTest::newRow("generic") << QStringList(all.mid(2)) << "501" << false << "check_cashout.tmp";
        QTest::newRow("fiscal") << all << "501" << true << "501_check_cashout_kkm.tmp";
        QTest::newRow("fiscal generic") << QStringList({"501_check_cashout.tmp", "check_cashout_kkm.tmp"}) << "501" << true << "check_cashout_kkm.tmp";
        QTest::newRow("not a bare name") << QStringList({"x_check_cashout.tmp", "check_cashout.tmp"}) << "../x"
                                         << false << "check_cashout.tmp";
        QTest::newRow("none") << QStringList() << "501" << false << "";
    }
    void templateChoice()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, providerId);
        QFETCH(bool, fiscal);
        QFETCH(QString, used);
        QFile::remove(ApplicationPaths::getInstance()->templatesPath() + "check_cashout.tmp");
        for (const QString& f : files)
            writeTemplate(f, f);
        rig->printer.fiscal = fiscal;
        QVERIFY(rig->load([&](PaymentData& d) { d.provider.id = providerId; }));
        QCOMPARE(rig->plugin->loadCheckTemplate(), used);
    }

    void secondReceipt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("pin");
        QTest::newRow("newBarcode") << "newBarcode" << true << "ABCD EFGH ";
        QTest::newRow("NEW BARCODE") << "NEW BARCODE" << true << "ABCD EFGH ";
        QTest::newRow("barcode") << "barcode" << true << "";
        QTest::newRow("other") << "Ticket" << false << "";
    }
    void secondReceipt()
    {
        QFETCH(QString, name);
        QFETCH(bool, second);
        QFETCH(QString, pin);
        start(100);
        PaymentAttribute a(name, QStringLiteral("ABCDEFGH"));
        a.addAction(PaymentAttribute::Print);
        rig->data->attributes = PaymentAttributeList() << a;
        const QString text = rig->plugin->loadCheckTemplate();
        QCOMPARE(text.contains("TOKEN"), second);
        QVERIFY(!text.contains("second_receipt_start"));
        QFile file(rig->plugin->saveReceipt());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString out = QString::fromUtf8(file.readAll());
        if (second)
            QVERIFY2(out.contains("TOKEN " + pin + " "), qPrintable(out));
        // Anything but a new bar code is listed among the attributes, once with each separator.
        QCOMPARE(out.contains(name + ": [jb]ABCDEFGH\r\n|"), pin.isEmpty());
        QCOMPARE(out.contains("Q " + name + ": ABCDEFGH[br][br]"), pin.isEmpty());
    }
};

QTEST_MAIN(TestQuendalCashout)
#include "tst_quendalcashout.moc"

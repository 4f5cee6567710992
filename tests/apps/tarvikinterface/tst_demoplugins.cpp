// The payment plug-ins the demo finishes without a server, each paid by
// touch as the README's demo section tells: the kiosk core on the default
// skin with the sample catalogue, billnet.plugin on the validatorsim program
// (its note of 10 at each cash-in), no printer. The provider is picked off
// its group page, every screen is answered by its own keys, and the payment
// ends on the thank-you screen with the note in the stacker and the row in
// base.dat in the demo state with the amount and commission of the
// provider's commission.
#include "corefixture.h"

#include <support/onscreenkeys.h>
#include <support/sqlitecli.h>

#include <common/settinggroups.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

namespace {

const int LongWaitMs = 60000;
const int Stacker = 1;

QString plain(const QString& text)
{
    return text.simplified();
}

// The visible texts of a screen, for the message of a step that fails.
QString texts(QWidget* screen)
{
    if (!screen)
        return QStringLiteral("(no screen)");
    QStringList out{QString::fromLatin1(screen->metaObject()->className())};
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        if (l->isVisibleTo(screen) && !l->text().isEmpty())
            out << plain(l->text());
    }
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(screen))
            out << QStringLiteral("[%1:%2%3]").arg(b->objectName(), b->text(), b->isEnabled() ? "" : " off");
    }
    return out.join(QStringLiteral(" | "));
}

}  // namespace

class DemoPluginsTest : public CoreFixture
{
    Q_OBJECT

    QProcess m_validator;

    // A picture of the window the customer sees (DEMOPLUGINS_SCREENSHOTS).
    static bool shot(QWidget* screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("DEMOPLUGINS_SCREENSHOTS", QDir::tempPath() + "/demoplugins");
        QDir().mkpath(folder);
        return saveScreenPicture(screen->window(), QSize(1280, 1024), folder + QLatin1Char('/') + name + ".png");
    }

    QString sql(const QString& query) const { return sqliteCli(fx->dbPath() + QStringLiteral("base.dat"), query); }
    QWidget* current() const { return core->forms->getCurrentWidget(); }

    // The demo as scripts/run-demo.sh prepares it, on the validator program;
    // with the attract screen or with the main menu first.
    bool startDemo(bool attract = false)
    {
        QByteArray setupOutput;
        if (!KioskFixture::writeSampleCatalogue(&setupOutput)) {
            qWarning("%s", setupOutput.constData());
            return false;
        }
        const QString port = KioskFixture::startDemoValidator(m_validator);
        if (port.isEmpty())
            return false;
        KioskFixture::useDemoDevices(port, attract);
        if (!startCore() || !core->devices->takesNotes())
            return false;
        core->demo = true;
        core->dbPay->setDemoMode(true);
        return true;
    }

    // The visible tile of the screen whose face reads the name.
    static QPushButton* tile(QWidget* screen, const QString& name)
    {
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            const QString html = b->property("html").toString();
            if (html.isEmpty() || !b->isVisibleTo(screen))
                continue;
            QTextDocument face;
            face.setHtml(html);
            if (plain(face.toPlainText().remove(QChar::ObjectReplacementCharacter)) == name)
                return b;
        }
        return nullptr;
    }

    // The main menu, the group's tile, then on the group pages each tile of
    // the path (on a page's second page when it is there).
    void pick(const QString& group, const QStringList& path)
    {
        AbstractForms* f = core->forms;
        core->goToMainForm();
        QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtSelect), LongWaitMs);
        QPushButton* g = tile(f->wgtSelect, group);
        QVERIFY2(g, qPrintable(group));
        QTest::mouseClick(g, Qt::LeftButton);
        QWidget* page = f->wgtProviderGroup;
        for (const QString& name : path) {
            QTRY_COMPARE_WITH_TIMEOUT(current(), page, LongWaitMs);
            QPushButton* p = tile(page, name);
            if (!p && OnScreenKeys::press(page, "pbNext"))
                p = tile(page, name);
            QVERIFY2(p, qPrintable(name));
            QTest::mouseClick(p, Qt::LeftButton);
        }
    }

    // Yes to going on without a receipt.
    void noReceipt()
    {
        AbstractForms* f = core->forms;
        QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtQuestion), LongWaitMs);
        QVERIFY(OnScreenKeys::press(f->wgtQuestion, "pbNext"));
    }

    // The visible top-level window of that name (a plug-in's own windows).
    static QWidget* window(const char* name)
    {
        QWidget* found = nullptr;
        SignalWaiter::waitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String(name) && w->isVisible())
                    found = w;
            }
            return found != nullptr;
        }, LongWaitMs);
        return found;
    }

    // Waits until the window shows a visible child of that name.
    static bool shows(QWidget* window, const char* child)
    {
        return SignalWaiter::waitFor([&] {
            for (QWidget* w : window->findChildren<QWidget*>(QLatin1String(child))) {
                if (w->isVisible())
                    return true;
            }
            return false;
        }, LongWaitMs);
    }

    // Waits for a screen of the class that shows the text; the screen.
    QWidget* waitFor(const char* className, const QString& text = QString())
    {
        QWidget* screen = nullptr;
        const bool found = SignalWaiter::waitFor([&] {
            screen = current();
            return screen && screen->isVisible() && screen->inherits(className)
                && (text.isEmpty() || texts(screen).contains(text));
        }, LongWaitMs);
        if (!found) {
            qWarning("waiting for %s \"%s\"; shown: %s", className, qPrintable(text), qPrintable(texts(current())));
            return nullptr;
        }
        return screen;
    }

    // Types the digits on the number screen that asks for the caption, then Next.
    void enter(const QString& caption, const QString& digits)
    {
        QWidget* screen = waitFor("AbstractWgtPaymentNumber", caption);
        QVERIFY(screen);
        QVERIFY(OnScreenKeys::typeDigits(screen, digits));
        QVERIFY2(OnScreenKeys::press(screen, "pbNext"), qPrintable(texts(screen)));
    }

    // Presses the choice on the list screen.
    void choose(const QString& caption, const QString& choice)
    {
        QWidget* screen = waitFor("AbstractWgtPaymentButtons", caption);
        QVERIFY(screen);
        QPushButton* b = tile(screen, choice);
        QVERIFY2(b, qPrintable(texts(screen)));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Types the text on the text screen's keyboard that asks for the caption, then Next.
    void write(const QString& caption, const QString& text)
    {
        QWidget* screen = waitFor("AbstractWgtPaymentText", caption);
        QVERIFY(screen);
        QVERIFY(OnScreenKeys::type(screen, text));
        QVERIFY2(OnScreenKeys::press(screen, "pbNext"), qPrintable(texts(screen)));
    }

    // The cash-in screen: the validator's note of 10, then Next.
    void insertTen(const char* className, const char* next = "pbNext")
    {
        QWidget* screen = waitFor(className);
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(core->paymentRegister->money(), 10.0, LongWaitMs);
        QPushButton* b = OnScreenKeys::button(screen, next);
        QVERIFY(b);
        QTRY_VERIFY2_WITH_TIMEOUT(b->isEnabled(), qPrintable(texts(screen)), LongWaitMs);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The kiosk's wait for the gateway's check, which never comes on the demo.
    void checking(const char* name)
    {
        QWidget* wait = waitFor("AbstractWgtProgress", QStringLiteral("Please wait while we confirming the transaction..."));
        QVERIFY(wait);
        QVERIFY(shot(wait, QLatin1String(name)));
    }

    void thankYou()
    {
        QVERIFY(waitFor("AbstractWgtComplete"));
    }

    // The note reached the stacker, the payment rows of the provider are
    // the expected ones ("amount commission" each, in demo state).
    void paid(const QString& provider, const QString& rows)
    {
        QVERIFY2(SignalWaiter::waitFor([this] {
                     return sql(QStringLiteral("SELECT count(*) FROM noteOperations WHERE sesid > 0 AND toBox = 1 "
                                               "AND boxId = %1").arg(Stacker)) == QLatin1String("1");
                 }, LongWaitMs),
                 qPrintable(sql(QStringLiteral("SELECT * FROM noteOperations"))));
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(state_id || ' ' || amount || ' ' || commission, '; ') FROM "
                                    "(SELECT * FROM payTransaction WHERE providerId = '%1' AND onlyCheck = 'false' "
                                    "ORDER BY ptId)").arg(provider)),
                 rows);
    }

private slots:
    void cleanup()
    {
        core.reset();
        if (m_validator.state() != QProcess::NotRunning) {
            m_validator.kill();
            m_validator.waitForFinished(LongWaitMs);
        }
        fx.reset();
    }

    // The utility account: account and check number, No to the penalty,
    // Yes to the meter readings and both readings, the confirmation, the
    // cash-in. 2 % of 10 is the commission.
    void utilityAccount()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Utilities"), {QStringLiteral("Regional Energy accounts")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        enter(QStringLiteral("Account number"), QStringLiteral("123456"));
        enter(QStringLiteral("Check number"), QStringLiteral("45"));
        QVERIFY(!QTest::currentTestFailed());
        QWidget* question = waitFor("AbstractWgtChangeProvider", QStringLiteral("Have you peni?"));
        QVERIFY(question);
        QVERIFY(shot(question, "energypay_1_penalty"));
        QVERIFY(OnScreenKeys::press(question, "pbChange"));
        question = waitFor("AbstractWgtChangeProvider", QStringLiteral("Want to enter meter readings?"));
        QVERIFY(question);
        QVERIFY(shot(question, "energypay_2_meter"));
        QVERIFY(OnScreenKeys::press(question, "pbLeave"));
        enter(QStringLiteral("Day meter reading"), QStringLiteral("1234"));
        enter(QStringLiteral("Night meter reading"), QStringLiteral("567"));
        QVERIFY(!QTest::currentTestFailed());
        QWidget* confirm = waitFor("AbstractWgtPostCheck");
        QVERIFY(confirm);
        QVERIFY(OnScreenKeys::press(confirm, "pbNext"));
        insertTen("AbstractWgtTarvik");
        QVERIFY(!QTest::currentTestFailed());
        thankYou();
        QVERIFY(!QTest::currentTestFailed());
        paid(QStringLiteral("2004"), QStringLiteral("PsDemo 9.8 0.2"));
    }

    // The energy bill: account, amount, the bill's services with
    // "Electricity" ticked and 10 typed on its row, the confirmation, the
    // cash-in; one payment of the service, without commission.
    void energyBill()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Utilities"), {QStringLiteral("Grid energy bills")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        enter(QStringLiteral("Account number"), QStringLiteral("123456"));
        enter(QStringLiteral("Amount"), QStringLiteral("10"));
        QVERIFY(!QTest::currentTestFailed());
        QWidget* services = waitFor("AbstractOrenEnergoServiceList");
        QVERIFY(services);
        QWidget* row = nullptr;
        for (QLabel* name : services->findChildren<QLabel*>(QStringLiteral("nameLabel"))) {
            if (name->text() == QLatin1String("Electricity"))
                row = name->parentWidget();
        }
        QVERIFY(row);
        QTest::mouseClick(row->findChild<QWidget*>(QStringLiteral("checkBox")), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(OnScreenKeys::type(services, QStringLiteral("10")));
        QCOMPARE(row->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("10"));
        QVERIFY(shot(services, "powerbills_services"));
        QVERIFY(OnScreenKeys::press(services, "pbNext"));
        QWidget* confirm = waitFor("AbstractWgtPostCheck");
        QVERIFY(confirm);
        QVERIFY(OnScreenKeys::press(confirm, "pbNext"));
        insertTen("AbstractWgtTarvik");
        QVERIFY(!QTest::currentTestFailed());
        thankYou();
        QVERIFY(!QTest::currentTestFailed());
        paid(QStringLiteral("2005"), QStringLiteral("PsDemo 10.0 0.0"));
    }

    // Electricity tokens: the meter number, the confirmation, the cash-in,
    // the wait for the final state, which a demo payment has at once. The
    // fixed commission 1 of 10.
    void electricityTokens()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Utilities"), {QStringLiteral("Electricity tokens")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        enter(QStringLiteral("Meter number"), QStringLiteral("01234567890"));
        QVERIFY(!QTest::currentTestFailed());
        QWidget* confirm = waitFor("AbstractWgtPostCheck");
        QVERIFY(confirm);
        QVERIFY(OnScreenKeys::press(confirm, "pbNext"));
        insertTen("AbstractWgtTarvik");
        QVERIFY(!QTest::currentTestFailed());
        thankYou();
        QVERIFY(!QTest::currentTestFailed());
        paid(QStringLiteral("2007"), QStringLiteral("PsDemo 9.0 1.0"));
    }

    // Credit tokens: no fields, the plug-in's cash-in and Proceed, the wait
    // for the token's final state. The fixed commission 1 of 10.
    void creditTokens()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Cash & wallet"), {QStringLiteral("Credit tokens")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        insertTen("AbstractWgtTarvik");
        QVERIFY(!QTest::currentTestFailed());
        thankYou();
        QVERIFY(!QTest::currentTestFailed());
        paid(QStringLiteral("6002"), QStringLiteral("PsDemo 9.0 1.0"));
    }

    // The virtual card on its own full-screen windows: the conditions
    // (accept), the phone number on the card's pad, its confirmation, the
    // kiosk's cash-in, the wait for the answer and the card's completion
    // screen. 5 % of the sum is the commission.
    void virtualCard()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Mobile phones"), {QStringLiteral("Prepaid cards"), QStringLiteral("Virtual prepaid card")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        // The card's windows go with the plug-in once the payment ends.
        QPointer<QWidget> card = window("CardofferMainForm");
        QVERIFY(card);
        QVERIFY(shows(card, "pbOffert"));
        QVERIFY(shot(card, "cardoffer_1_conditions"));
        QVERIFY(OnScreenKeys::press(card, "pbNext"));
        QVERIFY(shows(card, "leNumber"));
        for (const QChar d : QStringLiteral("9123456789"))
            QVERIFY(OnScreenKeys::press(card, qPrintable(QStringLiteral("pb_") + d)));
        QVERIFY(OnScreenKeys::press(card, "pbNext"));
        QVERIFY(shows(card, "lNumber"));
        QVERIFY(shot(card, "cardoffer_2_number"));
        QVERIFY(OnScreenKeys::press(card, "pbNext"));
        insertTen("AbstractWgtTarvik");
        QVERIFY(!QTest::currentTestFailed());
        card = window("CardofferMainForm");
        QVERIFY(card);
        QVERIFY(shows(card, "WgtComplete"));
        // The issued card's picture, without the text of a refused or unfinished one.
        QVERIFY(!card->findChild<QLabel*>(QStringLiteral("lText"))->isVisible());
        QVERIFY(shot(card, "cardoffer_3_complete"));
        QVERIFY(OnScreenKeys::press(card, "pbExit"));
        QTRY_VERIFY_WITH_TIMEOUT(!card || !card->isVisible(), LongWaitMs);
        paid(QStringLiteral("1104"), QStringLiteral("PsDemo 9.52 0.48"));
    }

    // The plug-ins that wait for the gateway or a device: the screen the
    // demo stops at, as the README tells it, reached by touch.
    void subscriptionWaitsForTheCheck()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Internet & TV"), {QStringLiteral("SkyView subscription")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        enter(QStringLiteral("Account number"), QStringLiteral("123456"));
        choose(QStringLiteral("What to pay"), QStringLiteral("Renew my product"));
        QVERIFY(!QTest::currentTestFailed());
        checking("accountpay_check");
    }

    void contractWaitsForTheCheck()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Utilities"), {QStringLiteral("Housing contract")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        enter(QStringLiteral("Contract number"), QStringLiteral("123456"));
        QVERIFY(!QTest::currentTestFailed());
        checking("contractpay_check");
    }

    void finesWaitForTheCheck()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Taxes & fines"), {QStringLiteral("State traffic fines")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        choose(QStringLiteral("Document"), QStringLiteral("Driving licence"));
        write(QStringLiteral("Document number"), QStringLiteral("123456"));
        write(QStringLiteral("Full name"), QStringLiteral("anna"));
        write(QStringLiteral("Date of birth"), QStringLiteral("01011980"));
        QVERIFY(!QTest::currentTestFailed());
        checking("statefines_check");
    }

    void meterWaitsForTheCheck()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Utilities"), {QStringLiteral("Prepaid meter")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        enter(QStringLiteral("Meter number"), QStringLiteral("01234567890"));
        QVERIFY(!QTest::currentTestFailed());
        QWidget* wait = waitFor("AbstractWgtProgress", QStringLiteral("Checking data. Please, wait"));
        QVERIFY(wait);
        QVERIFY(shot(wait, "meterpay_check"));
    }

    void vouchersWaitForTheList()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Mobile phones"), {QStringLiteral("Prepaid cards"), QStringLiteral("Airtime vouchers")});
        QVERIFY(!QTest::currentTestFailed());
        QWidget* wait = waitFor("AbstractWgtProgress", QStringLiteral("Check available vouchers. Please, wait"));
        QVERIFY(wait);
        QVERIFY(shot(wait, "pin_list"));
    }

    void tokenCashOutNeedsADispenser()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Cash & wallet"), {QStringLiteral("Token cash-out")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        QWidget* sorry = waitFor("AbstractWgtQuestion",
                                 QStringLiteral("Cashout is currently unavailable. Hardware error: Dispenser not available"));
        QVERIFY(sorry);
        QVERIFY(!OnScreenKeys::button(sorry, "pbNext")->isEnabled());
        QVERIFY(shot(sorry, "quendal_cashout_unavailable"));
    }

    // The wallet from the attract screen's wallet button, as the demo opens.
    void walletNeedsADispenser()
    {
        QVERIFY(startDemo(true));
        QQuickWidget* attract = nullptr;
        QQuickItem* wallet = nullptr;
        QVERIFY(SignalWaiter::waitFor([&] {
            for (QWidget* w : QApplication::allWidgets()) {
                auto* view = qobject_cast<QQuickWidget*>(w);
                QQuickItem* root = view && view->isVisible() ? view->rootObject() : nullptr;
                if (root && root->findChild<QQuickItem*>(QStringLiteral("walletButton"))) {
                    attract = view;
                    wallet = root->findChild<QQuickItem*>(QStringLiteral("walletButton"));
                }
            }
            return wallet != nullptr;
        }, LongWaitMs));
        const QPointF centre = wallet->mapToScene(QPointF(wallet->width() / 2, wallet->height() / 2));
        QTest::mouseClick(attract, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        QWidget* sorry = waitFor("AbstractWgtQuestion", QStringLiteral("Sorry. Cashout is currently unavailable."));
        QVERIFY(sorry);
        QVERIFY(shot(sorry, "cashout_unavailable"));

        // A kiosk that ends during a payment ends the payment's process with
        // it, before the translator and screens the process refers to.
        QPointer<QObject> process = core->paymentProcess;
        QVERIFY(process);
        core.reset();
        QVERIFY(process.isNull());
    }

    // The HTML page of the payment-help folder, full screen; its Finish
    // brings the thank-you screen. It takes no money: no cash-in, no
    // payment row.
    void htmlPage()
    {
        QVERIFY(startDemo());
        pick(QStringLiteral("Taxes & fines"), {QStringLiteral("City services portal")});
        noReceipt();
        QVERIFY(!QTest::currentTestFailed());
        QWebView* view = nullptr;
        QVERIFY(SignalWaiter::waitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* v = w->findChild<QWebView*>();
                if (w->isVisible() && v && v->page()->mainFrame()->toPlainText().contains(QLatin1String("Finish")))
                    view = v;
            }
            return view != nullptr;
        }, LongWaitMs));
        QVERIFY(view->page()->mainFrame()->toPlainText().contains(QStringLiteral("City services portal")));
        // The plug-in's window goes with the plug-in once the payment ends.
        QPointer<QWidget> page = view->window();
        QVERIFY(shot(page, "html_page"));
        // The button where the laid-out page has it, once the window has its size.
        QWebFrame* frame = view->page()->mainFrame();
        QPoint finish;
        QVERIFY(SignalWaiter::waitFor([&] {
            finish = frame->findFirstElement(QStringLiteral("#finish")).geometry().center();
            return view->isVisible()
                && frame->hitTestContent(finish).element().attribute(QStringLiteral("id")) == QLatin1String("finish");
        }, LongWaitMs));
        QTest::mouseClick(view, Qt::LeftButton, {}, finish);
        QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisible(), LongWaitMs);
        thankYou();
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM payTransaction WHERE providerId = '5003'")),
                 QStringLiteral("0"));
        QCOMPARE(core->paymentRegister->money(), 0.0);
    }
};

QTEST_MAIN(DemoPluginsTest)
#include "tst_demoplugins.moc"

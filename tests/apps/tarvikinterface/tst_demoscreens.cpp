// The demo's pictures: the kiosk core in process on a root prepared as
// scripts/run-demo.sh prepares it (dbsetup with the sample catalogue) and on
// the default skin of one size (DEMO_SIZE), in English, Portuguese and
// Russian. Each screen is checked for its language's texts and saved as
// <DEMO_SCREENSHOTS>/<size>/<language>/<screen>.png.
#include "corefixture.h"
#include "demopayment.h"

#include <support/sqlitecli.h>
#include <support/typedfields.h>

#include <common/applicationpaths.h>
#include <common/provider.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractmainform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QWebFrame>
#include <QWebView>

namespace {

// DEMO_SIZE must be a macro holding a string literal, because QStringLiteral needs one at compile
// time. Its text also names the picture folder.
const QString size = QStringLiteral(DEMO_SIZE);
// One flag picks the picture size, the screen settings and the expected skin. Only the exact text
// 1024x768 counts as small; another value falls back to 1280 by 1024. These constants depend on
// one another from top to bottom, so their order matters.
const bool small = size == QLatin1String("1024x768");
const QSize screenSize = small ? QSize(1024, 768) : QSize(1280, 1024);

// Searches the whole tree below the screen for a child with this object name and type. It gives
// null for a null screen or when nothing matches, and most callers below dereference the result at
// once, so a renamed child in a skin has to be renamed here too.
template <typename T = QWidget>
T* named(QObject* screen, const char* name)
{
    return screen ? screen->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Texts each language shows on the screens, by (screen object, child).
struct Words
{
    // Serves both as the value of the language setting and as the folder name, so it stays plain
    // ASCII. The other members may hold UTF-8 and are read with QString::fromUtf8.
    const char* lang;
    const char* termInfo;
    const char* pageOf;
    const char* searchHint;
    const char* nothingFound;
    const char* next;
};

// The rows are filled by position and must follow the order of the struct's members. The test
// visits them from top to bottom in one running kiosk, so English comes first and Russian is the
// language left on for the checks after the loop.
const Words words[] = {
    {"en", "Terminal Info", "page of", "Enter a few letters of the provider name",
     "Nothing was found. Try another search.", "Next"},
    {"pt", "Informação da terminal", "página de", "Digite algumas letras do nome do provedor",
     "Nada foi encontrado. Tente outra pesquisa.", "A seguir"},
    {"ru", "Информация\nо терминале", "стр из", "Введите несколько первых букв названия поставщика услуг",
     "Ничего не найдено. Попробуйте другие значения поиска.", "Далее"},
};

}

// One test slot starts the core once and takes it through the languages, so settings, screens and
// database rows of one pass are still there in the next.
class DemoScreensTest : public CoreFixture
{
    Q_OBJECT

    QString m_folder;

    // Builds the path from m_folder, which already ends in a slash: /tmp/demoscreens/ with
    // 1024x768, en and mainmenu gives /tmp/demoscreens/1024x768/en/mainmenu.png. Missing folders
    // are created first, and the result goes back to the caller's QVERIFY, so a picture that could
    // not be saved stops the test.
    bool save(QWidget* w, const QString& lang, const QString& name)
    {
        const QString folder = m_folder + size + QLatin1Char('/') + lang + QLatin1Char('/');
        QDir().mkpath(folder);
        return saveScreenPicture(w, screenSize, folder + name + QStringLiteral(".png"));
    }
    QWidget* window() { return core->forms->mainForm; }
    // Handles the pending events once after the switch, so that queued layout and show events are
    // done before the caller reads or pictures the page.
    void showPage(QWidget* page)
    {
        core->forms->setAndShowCentralWidget(page);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // The temporary folder is used only when the variable is not set. The slash is added here
        // because save() appends the size directly.
        m_folder = qEnvironmentVariable("DEMO_SCREENSHOTS", QDir::tempPath() + QStringLiteral("/demoscreens"))
            + QLatin1Char('/');
    }

    void screens()
    {
        // The root as the demo prepares it, then the kiosk's own settings of the size.
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        using namespace Setting;
        // The settings are written before startCore(); the skin option and the log checked after
        // the start show whether the chosen size was taken up.
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("default"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), small ? 1024 : 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), small ? 768 : 1024);
        KioskFixture::setSetting(Settings::keyPath<uri>(uri::advertPage), QStringLiteral("strip.html"));
        // These screens are the skin's own: the main form is the menu, not the attract screen.
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
        QVERIFY(startCore(true));
        // As started with "demo": the payments' own 10 and rows in state 11.
        core->demo = true;
        // The payment database has a demo switch of its own beside core->demo, and both are set
        // before a payment is walked. The row read back after each walk is expected in the state
        // PsDemo.
        core->dbPay->setDemoMode(true);
        AbstractForms* f = core->forms;
        QVERIFY(f);
        // The skin is checked twice, by the option it reports (2 for the small size, 0 for the
        // large one) and by the plug-in file named in the log.
        QCOMPARE(f->skinOption(), small ? 2 : 0);
        QVERIFY(readLog(fx->root()).contains(small ? QStringLiteral("forms/q1024x768.plugin")
                                                   : QStringLiteral("forms/qdefault.plugin")));
        AbstractDbPay* pay = core->dbPay;
        // Sample providers whose fields fill the payment screens below. They are read once, before
        // the loop, and shared by the three languages; the name check confirms that the catalogue
        // is the expected one.
        const Provider mobile = pay->getProvider(QStringLiteral("1001"));
        const Provider voucher = pay->getProvider(QStringLiteral("1101"));
        const Provider parking = pay->getProvider(QStringLiteral("4002"));
        QCOMPARE(mobile.name, QStringLiteral("Telra Mobile"));
        const QString advert = ApplicationPaths::getInstance()->sharedPath() + QStringLiteral("demo_advert.html");
        {
            // The inner block ends the life of the file object, which flushes and closes the page
            // before a web view loads it.
            QDir().mkpath(QFileInfo(advert).path());
            QFile page(advert);
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<html><body style='margin:0;background:#b3161c;color:white;font-family:Arial;"
                       "text-align:center'><h1 style='font-size:64px;margin-top:30%'>Pay in seconds</h1>"
                       "<p style='font-size:32px'>Mobile, utilities, internet and more.</p></body></html>");
        }

        for (const Words& w : words) {
            const QString lang = QLatin1String(w.lang);
            KioskFixture::setSetting(Settings::keyPath<general>(general::language), lang);
            // Storing the setting is not enough for a core that is already running; this call
            // makes it change over, and the text checks that follow would catch a screen left in
            // the previous language.
            core->onLanguageChanged();

            // Main menu with the sample groups and favourites.
            core->goToMainForm();
            QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect));
            QCOMPARE(named<QPushButton>(f->wgtSelect, "pbTermInfo")->text(), QString::fromUtf8(w.termInfo));
            // isHidden() tells whether the button itself was hidden, whatever the state of its
            // parents, so this holds for a favourite that the menu has filled.
            QVERIFY(!named(f->wgtSelect, "pbFavorite1")->isHidden());
            if (lang == QLatin1String("en")) {
                // The start page's strip shows the demo's page.
                auto* strip = named<QWebView>(f->wgtMainForm, "wvAdvert");
                // The page loads asynchronously, so its text is polled for up to ten seconds. One
                // language is enough, as the strip's file does not depend on the language.
                QVERIFY(SignalWaiter::waitFor([strip] {
                    return strip->page()->mainFrame()->toPlainText().contains(QStringLiteral("Pay here"));
                }, 10000));
            }
            QVERIFY(save(window(), lang, QStringLiteral("mainmenu")));

            // A group of more than a page, then its sub-group.
            core->onGroupSelected(1);
            QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtProviderGroup));
            QCOMPARE(named<QLabel>(f->wgtProviderGroup, "lPageText")->text(), QString::fromUtf8(w.pageOf));
            QCOMPARE(named<QLabel>(f->wgtProviderGroup, "lPageTotal")->text(), QStringLiteral("2"));
            QVERIFY(save(window(), lang, QStringLiteral("grouppage")));
            core->onGroupSelected2(11, 1, 1);
            // The group's name is catalogue data, so the same English text is expected in each
            // language, unlike the page caption above.
            QCOMPARE(named<QLabel>(f->wgtProviderGroup, "lGroupName")->text(), QStringLiteral("Prepaid cards"));
            QVERIFY(save(window(), lang, QStringLiteral("subgroup")));

            // The search, with and without results.
            core->onSearchProviderClicked();
            QWidget* search = f->providerSearchForm;
            QCOMPARE(f->getCurrentWidget(), search);
            QCOMPARE(named<QLabel>(search, "lFieldCaption")->text(), QString::fromUtf8(w.searchHint));
            named<QLineEdit>(search, "leField")->setText(QStringLiteral("mo"));
            // The list is read straight after setText(), with no wait, so the form has to filter
            // while the text is being changed.
            QVERIFY(named<QListWidget>(search, "lwScroll")->count() >= 2);
            QVERIFY(save(search, lang, QStringLiteral("search")));
            named<QLineEdit>(search, "leField")->setText(QStringLiteral("zzz"));
            // A search without matches leaves one row with the hint in the list, which is why item
            // 0 can be read here.
            QCOMPARE(named<QListWidget>(search, "lwScroll")->item(0)->text(), QString::fromUtf8(w.nothingFound));
            QVERIFY(save(search, lang, QStringLiteral("search_empty")));

            // Terminal information.
            core->onTerminalInfoClicked();
            QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(core->infoWidget));
            QVERIFY(save(window(), lang, QStringLiteral("terminalinfo")));

            // The payment screens, filled as a payment fills them.
            f->wgtOffer->setCustomData(QStringLiteral("Pay attention!"),
                                       QStringLiteral("By paying you accept the operator's terms of service."));
            // The method is called by name through the meta-object, so the compiler checks neither
            // the name nor the argument types. A mismatch shows up only at run time, as a warning
            // and unchanged buttons.
            QMetaObject::invokeMethod(f->wgtOffer, "setButtonProperty", Q_ARG(QString, QStringLiteral("Back")),
                                      Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("Agree")), Q_ARG(bool, true));
            f->wgtOffer->setDetailStyleSheet(QStringLiteral(
                "background-color: transparent; border-radius: 10px; color: black; font: 75 18pt Arial;"));
            showPage(f->wgtOffer);
            QVERIFY(save(window(), lang, QStringLiteral("offer")));

            f->wgtPaymentNumber->setPaymentField(mobile.fields.value(0), mobile.id, mobile.name, 1, 1);
            f->wgtPaymentNumber->setFieldText(QStringLiteral("9001234567"));
            showPage(f->wgtPaymentNumber);
            QCOMPARE(named<QPushButton>(f->wgtPaymentNumber, "pbNext")->text(), QString::fromUtf8(w.next));
            QVERIFY(save(window(), lang, QStringLiteral("number")));

            f->wgtPaymentText->setPaymentField(parking.fields.value(0), 1, 1);
            f->wgtPaymentText->setFieldText(QStringLiteral("AB123"));
            showPage(f->wgtPaymentText);
            QVERIFY(save(window(), lang, QStringLiteral("text")));

            f->wgtPaymentButtons->setPaymentField(voucher.fields.value(0), 1, 2, true);
            showPage(f->wgtPaymentButtons);
            QVERIFY(save(window(), lang, QStringLiteral("buttons")));

            f->wgtChangeProvider->setProvidersInfo(QStringLiteral("1001"), QStringLiteral("1002"));
            showPage(f->wgtChangeProvider);
            QVERIFY(save(window(), lang, QStringLiteral("changeprovider")));

            // Works on a copy, so the typed number does not get into the shared provider, which
            // the next language uses again.
            Provider filled = mobile;
            filled.fields[0].userValue = QStringLiteral("9001234567");
            f->wgtPostCheck->setPaymentData(filled, PaymentAttributeList());
            showPage(f->wgtPostCheck);
            QVERIFY(save(window(), lang, QStringLiteral("postcheck")));

            f->wgtTarvik->setPaymentData(filled, PaymentAttributeList());
            // The three sums fit together as in a real payment: 100 less 1 is 99.
            f->wgtTarvik->setAmounts(100, 1, 99);
            f->wgtTarvik->setButtonsState(true, true);
            showPage(f->wgtTarvik);
            QVERIFY(save(window(), lang, QStringLiteral("cashin")));

            f->wgtCashout->init(QStringLiteral("Next"), false, 250, 643);
            showPage(f->wgtCashout);
            QVERIFY(save(window(), lang, QStringLiteral("cashout")));

            f->wgtQuestion->setQuestion(QStringLiteral("The receipt printer is out of paper. Pay without a receipt?"),
                                        QStringLiteral("No"), true, QStringLiteral("Yes"), true);
            f->wgtQuestion->setIcon(2);
            showPage(f->wgtQuestion);
            QVERIFY(save(window(), lang, QStringLiteral("question")));

            f->wgtProgress->setInformationText(QStringLiteral("Please, wait"), QStringLiteral("5"),
                                               QStringLiteral("Cancel"), true, true);
            showPage(f->wgtProgress);
            QVERIFY(save(window(), lang, QStringLiteral("progress")));

            showPage(f->wgtComplete);
            QVERIFY(save(window(), lang, QStringLiteral("complete")));

            // The full-screen advert.
            auto* view = named<QWebView>(f->wgtAdvertForm, "webView");
            // The spy is connected before the advert is chosen; wait() then runs the event loop
            // until the load ends or ten seconds have passed. Each pass makes a new spy, so
            // earlier loads do not count.
            QSignalSpy loaded(view, &QWebView::loadFinished);
            core->onSelectAdvert(QStringLiteral("1"), QStringLiteral("demo_advert.html"));
            QVERIFY(loaded.wait(10000));
            QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtAdvertForm));
            QVERIFY(save(f->wgtAdvertForm, lang, QStringLiteral("advert")));

            // The demo payment, walked by touch as the README tells: the demo
            // provider, no printer (so the receipt question first), the offer,
            // the number, the confirmation, the cash-in with the process's own
            // 10, Next and the thank-you screen.
            const char* const shots[] = {"pay_1_noreceipt", "pay_2_offer", "pay_3_number",
                                         "pay_4_postcheck", "pay_5_cashin", "pay_6_thankyou"};
            // The step is the index into the picture names, so their order must match the order of
            // DemoPayment::Step. The callback returns the result of save() to the walk.
            DemoPayment::walk(core.get(), [&](DemoPayment::Step step, QWidget*) {
                return save(window(), lang, QLatin1String(shots[step]));
            });
            // A failed check inside the walk returns from that function only, so the failure has
            // to be asked for here before the database is read.
            if (QTest::currentTestFailed())
                return;
            // Each language adds a payment, so the newest row by ptId is the one just walked; rows
            // that are only checks are left out. The amount is 9.0, not the 10 put in.
            QCOMPARE(sqliteCli(fx->dbPath() + QStringLiteral("base.dat"),
                               QStringLiteral("SELECT state_id || ' ' || amount FROM payTransaction "
                                              "WHERE onlyCheck='false' ORDER BY ptId DESC LIMIT 1")),
                     QStringLiteral("PsDemo 9.0"));
            // The payment keeps the number without the mask's literals.
            const QString data = sqliteCli(fx->dbPath() + QStringLiteral("base.dat"),
                                           QStringLiteral("SELECT providerId || ' ' || data FROM payTransaction "
                                                          "WHERE onlyCheck='false' ORDER BY ptId DESC LIMIT 1"));
            // The space after 1001 keeps a longer id that begins with the same digits from
            // matching.
            QVERIFY2(data.startsWith(QStringLiteral("1001 ")) && data.contains(QLatin1String(DemoPayment::typed))
                         && !data.contains(QLatin1String(DemoPayment::shown)),
                     qPrintable(data));
        }

        // Every masked field of the catalogue on the skin's own entry.
        QStringList checked;
        TypedFields::everyMaskedField(f->wgtPaymentNumber, pay, &checked);
        if (QTest::currentTestFailed())
            return;
        // Sorting makes the comparison independent of the order in which the fields were visited;
        // samplePhones() has to be in sorted order as well.
        checked.sort();
        QCOMPARE(checked, TypedFields::samplePhones());

        // A page whose script throws and one that is not there: the kiosk
        // logs them and its form time-out brings the main menu back.
        {
            QFile page(ApplicationPaths::getInstance()->sharedPath() + QStringLiteral("throws.html"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<html><body><script>throw new Error('broken advert');</script></body></html>");
        }
        auto* view = named<QWebView>(f->wgtAdvertForm, "webView");
        QSignalSpy loaded(view, &QWebView::loadFinished);
        // Has to be registered before the page loads. It also acts as a check, since Qt Test fails
        // the test when an announced message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page script.*broken advert")));
        core->onSelectAdvert(QStringLiteral("2"), QStringLiteral("throws.html"));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtAdvertForm));
        core->onSelectAdvert(QStringLiteral("3"), QStringLiteral("missing.html"));
        // The test checks that the timer is running with 30 seconds and then calls its handler
        // directly, instead of waiting that long for the main menu.
        QVERIFY(core->formTimer.isActive());
        QCOMPARE(core->formTimer.interval(), 30000);
        core->onFormTimeout();
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect));
    }
};

QTEST_MAIN(DemoScreensTest)
#include "tst_demoscreens.moc"

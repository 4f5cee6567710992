// The kiosk core in process on showcase.plugin (general key 23 "showcase")
// on a root prepared as scripts/run-demo.sh prepares it: the out-of-service
// page at start and after a suspend, the main menu, a group, the search, the
// demo payment (its receipt question over the backdrop, the offer, the
// number, the confirmation, the cash-in, the thank-you dialog), a progress
// dialog and the dispense screen. Screenshots go to
// <DEMO_SCREENSHOTS>/showcase/<language>/. Then the kiosk on damaged files:
// a truncated skin resource file, missing images, an advert that throws.
#include "corefixture.h"
#include "demopayment.h"

#include <common/applicationpaths.h>
#include <common/provider.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// Finds a child by object name and type. The result is null when the screen is null or nothing
// matches, and the callers below use it unchecked, so a renamed widget crashes the test instead of
// failing a comparison.
template <typename T = QWidget>
T* named(QObject* screen, const char* name)
{
    return screen ? screen->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Warnings the kiosk and its plug-ins print, kept for the fault cases.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

// Only messages of the warning type are kept, but each message is passed on, so the test's normal
// output loses nothing.
void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// A failed check here leaves only this function. The case is marked as failed, yet the caller
// carries on with its next line.
void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The data table carries these as int, a type Qt Test can store without registration.
enum Fault { TruncatedSkinFile, MissingImages, ThrowingAdvert };

}

class ShowcaseKioskTest : public CoreFixture
{
    Q_OBJECT

    QString m_folder;

    // The page "nowork" in English lands in showcase/en/nowork.png under m_folder. The size is the
    // screen size that prepareRoot() stores, so change both together.
    bool save(QWidget* w, const QString& lang, const QString& name)
    {
        const QString folder = m_folder + QStringLiteral("showcase/") + lang + QLatin1Char('/');
        QDir().mkpath(folder);
        return saveScreenPicture(w, QSize(1280, 1024), folder + name + QStringLiteral(".png"));
    }
    // Pages shown inside the main form are pictured through this window. Full-screen pages and
    // dialogs are windows of their own and are passed to save() directly.
    QWidget* window() { return core->forms->mainForm; }
    QWidget* current() { return core->forms->getCurrentWidget(); }

    // A root as scripts/run-demo.sh prepares it, on the showcase skin.
    void prepareRoot()
    {
        // Keeps what the catalogue setup printed, so that a failure shows its reason.
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        using namespace Setting;
        // The plain skin name, with no style. The truncated file case later replaces it with a
        // name that has one.
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("showcase"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
        // faults() writes its damaged adverts under this same file name, so the two have to agree.
        KioskFixture::setSetting(Settings::keyPath<uri>(uri::advertPage), QStringLiteral("strip.html"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
    }

private slots:
    void initTestCase()
    {
        // The closing slash is needed because save() appends its folder names directly.
        m_folder = qEnvironmentVariable("DEMO_SCREENSHOTS", QDir::tempPath() + QStringLiteral("/demoscreens"))
            + QLatin1Char('/');
        previousHandler = qInstallMessageHandler(keepWarnings);
    }

    void walk()
    {
        prepareRoot();
        // A failed check in prepareRoot() returns only from there, so the caller has to stop by
        // itself.
        if (QTest::currentTestFailed())
            return;
        using Setting::general;
        QVERIFY(startCore(true));
        core->demo = true;
        core->dbPay->setDemoMode(true);
        AbstractForms* f = core->forms;
        QVERIFY(f);
        // The class name proves which forms plug-in was loaded. Without it the walk could pass on
        // another skin.
        QCOMPARE(QString::fromLatin1(f->metaObject()->className()), QStringLiteral("FormsShowcase"));
        QCOMPARE(f->skinOption(), 1);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("forms/showcase.plugin")));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
        const Provider mobile = core->dbPay->getProvider(QStringLiteral("1001"));
        QCOMPARE(mobile.name, QStringLiteral("Telra Mobile"));

        // One running kiosk goes through the three languages, so each round starts from the
        // dispense screen that the one before it left open.
        for (const char* language : {"en", "ru", "pt"}) {
            const QString lang = QLatin1String(language);
            // The setting is stored before the core is told, so the new language is already in
            // place when the core reacts.
            KioskFixture::setSetting(Settings::keyPath<general>(general::language), lang);
            core->onLanguageChanged();

            // Out of service: the red page with its message.
            f->noWorkForm->updateTranslation();
            // The label's own text is handed back as the message, so updateTranslation() must come
            // first or the page would keep the previous language's words.
            f->noWorkForm->setMessage(named<QLabel>(f->noWorkForm, "lText")->text(), false);
            f->noWorkForm->setTextState(QStringLiteral("Init devices..."));
            f->showWidgetFullScreen(f->noWorkForm);
            // QCOMPARE wants both sides of one type, hence the cast to QWidget*.
            QCOMPARE(current(), static_cast<QWidget*>(f->noWorkForm));
            QVERIFY(save(f->noWorkForm, lang, QStringLiteral("nowork")));

            core->goToMainForm();
            QCOMPARE(current(), static_cast<QWidget*>(f->wgtSelect));
            // isHidden() asks whether the button itself was hidden, not whether its window is on
            // the screen.
            QVERIFY(!named(f->wgtSelect, "pbFavorite1")->isHidden());
            QVERIFY(save(window(), lang, QStringLiteral("mainmenu")));

            core->onGroupSelected(1);
            QCOMPARE(current(), static_cast<QWidget*>(f->wgtProviderGroup));
            QVERIFY(save(window(), lang, QStringLiteral("grouppage")));

            core->onSearchProviderClicked();
            QWidget* search = f->providerSearchForm;
            QCOMPARE(current(), search);
            named<QLineEdit>(search, "leField")->setText(QStringLiteral("mo"));
            // The list is counted right after the text is set, with no wait, so the search has to
            // fill it within that call.
            QVERIFY(named<QListWidget>(search, "lwScroll")->count() >= 2);
            QVERIFY(save(search, lang, QStringLiteral("search")));

            // The demo payment by touch: the receipt question and the
            // thank-you are backdrop dialogs over the main form.
            const char* const shots[] = {"pay_1_question", "pay_2_offer", "pay_3_number",
                                         "pay_4_postcheck", "pay_5_cashin", "pay_6_thankyou"};
            // The callback returns false both when a picture cannot be saved and when the screen
            // is not shown in the way its step requires.
            DemoPayment::walk(core.get(), [&](DemoPayment::Step step, QWidget* screen) {
                // The two dialogs are pictured by themselves, and the other steps as the whole
                // main window.
                const bool dialog = step == DemoPayment::NoReceiptQuestion || step == DemoPayment::ThankYou;
                if (dialog && !screen->isWindow())
                    return false;
                // The receipt question has to lie over the page wgtMainForm, so the main form must
                // still hold that page at this step.
                if (step == DemoPayment::NoReceiptQuestion
                    && f->mainForm->mainWidget() != static_cast<QWidget*>(f->wgtMainForm))
                    return false;
                // The step number is the index into shots, so the names must follow the order of
                // DemoPayment::Step and there must be one for each step.
                return save(dialog ? screen : window(), lang, QLatin1String(shots[step]));
            });
            // A check that fails during the payment does not end this function, so the remaining
            // screens are skipped here.
            if (QTest::currentTestFailed())
                return;

            // A progress dialog on the backdrop, and the dispense screen.
            f->wgtProgress->setInformationText(QCoreApplication::translate("WgtProgress", "Please, wait"),
                                               QStringLiteral("5"), QStringLiteral("Cancel"), true, true);
            // Shown by the same call as an ordinary page, but it is pictured by itself, unlike the
            // dispense screen after it.
            f->setAndShowCentralWidget(f->wgtProgress);
            QCOMPARE(current(), static_cast<QWidget*>(f->wgtProgress));
            QVERIFY(save(f->wgtProgress, lang, QStringLiteral("progress")));
            f->wgtCashout->init(QStringLiteral("Next"), false, 250, 643);
            f->setAndShowCentralWidget(f->wgtCashout);
            f->wgtCashout->dispense(100, false);
            QVERIFY(save(window(), lang, QStringLiteral("cashout")));
        }
        core->goToMainForm();
    }

    // Each fault on its own root: the kiosk starts, names the cause, and
    // still walks its screens with the backdrop dialogs.
    void faults_data()
    {
        // An int and a text for each row. A row whose cause is empty skips the search for it.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("cause");   // in the kiosk's log or a warning
        QTest::newRow("truncated skin file") << int(TruncatedSkinFile)
                                             << QStringLiteral("Skin resource file refused: ");
        QTest::newRow("missing images") << int(MissingImages) << QString();
        QTest::newRow("advert script throws") << int(ThrowingAdvert) << QStringLiteral("advert broke");
    }
    void faults()
    {
        QFETCH(int, fault);
        QFETCH(QString, cause);
        prepareRoot();
        if (QTest::currentTestFailed())
            return;
        // The skin resource file goes into a plug-ins folder of this case's
        // own: hard links to the build's plug-ins (the loader takes no
        // symbolic links), beside them for the libraries they find there.
        QTemporaryDir tree(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/plugins-XXXXXX"));
        // A copy of the value, taken before the variable may be changed below.
        const QByteArray buildPlugins = qgetenv("TARVIK_PLUGINS");
        // The destructor runs on each way out, including the early return of a failed check. It is
        // declared after tree and so runs first, which means the kiosk is gone and the old paths
        // are back before the folder is deleted.
        struct Restore {
            ShowcaseKioskTest* test;
            QByteArray plugins;
            ~Restore()
            {
                test->core.reset();
                qputenv("TARVIK_PLUGINS", plugins);
                ApplicationPaths::Create(QCoreApplication::applicationDirPath());
            }
        } restore{this, buildPlugins};
        if (fault == TruncatedSkinFile) {
            std::error_code error;
            // The error code form reports a failure through the check below instead of throwing.
            // The copies share their content with the build's files, so writing into one of them
            // would change the build's file too.
            std::filesystem::copy(buildPlugins.toStdString(), tree.path().toStdString(),
                                  std::filesystem::copy_options::recursive
                                      | std::filesystem::copy_options::create_hard_links,
                                  error);
            QVERIFY2(!error, error.message().c_str());
            qputenv("TARVIK_PLUGINS", tree.path().toUtf8());
            // The paths are made again after the variable changes, so that pluginPath() leads into
            // the new folder.
            ApplicationPaths::Create(QCoreApplication::applicationDirPath());
        }
        // Fetched only now, because Create() may just have run again.
        ApplicationPaths* paths = ApplicationPaths::getInstance();
        const QString advert = paths->advertPath() + QStringLiteral("strip.html");
        switch (fault) {
        case TruncatedSkinFile: {
            QFile whole(qEnvironmentVariable("TARVIK_SKIN_RESOURCES") + QStringLiteral("/skin_blue.rcc"));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            // Half of a real file keeps a genuine beginning and loses the rest: 1000 bytes would
            // leave 500.
            write(paths->pluginPath() + QStringLiteral("forms/resources/q1280x1024_showcase_blue.rcc"),
                  bytes.left(bytes.size() / 2));
            // Replaces the plain name from prepareRoot(), so that the kiosk asks for the style
            // whose file was just cut.
            KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::skin),
                                     QStringLiteral("showcase_blue"));
            break;
        }
        case MissingImages:
            // No provider, group or pay-system logo, and an advert whose picture is gone.
            QVERIFY(QDir(paths->logosPath()).removeRecursively());
            // One picture is missing beside the page, the other lies in a folder that does not
            // exist.
            write(advert, "<html><body><img src=\"gone.png\"/><img src=\"gone/too.jpg\"/></body></html>");
            break;
        case ThrowingAdvert:
            // The error text must stay equal to the cause in this row of faults_data(), which is
            // searched for below.
            write(advert, "<html><body><p>Strip</p><script>throw new Error('advert broke');</script></body></html>");
            break;
        }
        // Cleared just before the start, so a warning left by an earlier row cannot pass for this
        // one's cause.
        warnings.clear();
        QVERIFY(startCore(true));
        core->demo = true;
        core->dbPay->setDemoMode(true);
        AbstractForms* f = core->forms;
        QCOMPARE(QString::fromLatin1(f->metaObject()->className()), QStringLiteral("FormsShowcase"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
        if (!cause.isEmpty()) {
            // The log file is read again at each try, and the cause may turn up there or among the
            // warnings.
            const auto named = [&] {
                return readLog(fx->root()).contains(cause) || !warnings.filter(cause).isEmpty();
            };
            // Polled for up to ten seconds, since the cause may appear only after startCore() has
            // returned. On failure the message lists the warnings that did come.
            QVERIFY2(SignalWaiter::waitFor(named, 10000), qPrintable(warnings.join(QLatin1Char('\n'))));
        }
        // The setting still names showcase_blue, but the refused file must leave no style in
        // force.
        if (fault == TruncatedSkinFile)
            QVERIFY(f->currentSkin().isEmpty());

        f->showWidgetFullScreen(f->noWorkForm);
        QCOMPARE(current(), static_cast<QWidget*>(f->noWorkForm));
        // These pictures are not saved. They make each screen paint itself once on the damaged
        // files.
        QVERIFY(!f->noWorkForm->grab().isNull());
        core->goToMainForm();
        QCOMPARE(current(), static_cast<QWidget*>(f->wgtSelect));
        QVERIFY(!window()->grab().isNull());
        core->onGroupSelected(1);
        QCOMPARE(current(), static_cast<QWidget*>(f->wgtProviderGroup));
        QVERIFY(!window()->grab().isNull());
        core->goToMainForm();
        core->onProviderSelected(QStringLiteral("1001"), false, false);
        QCOMPARE(current(), static_cast<QWidget*>(f->wgtQuestion));
        // The question has to be a window of its own, which is what makes it a dialog over the
        // backdrop and not a page in the main form.
        QVERIFY(static_cast<QWidget*>(f->wgtQuestion)->isWindow());
        QVERIFY(!static_cast<QWidget*>(f->wgtQuestion)->grab().isNull());
        // Stands for the customer's touch on the yes button. The offer is expected at once, with
        // no wait in between.
        emit f->wgtQuestion->yesClicked();
        QCOMPARE(current(), static_cast<QWidget*>(f->wgtOffer));
        // Leaves the payment half done at the offer, and the kiosk must still return to its menu
        // and count as started.
        core->goToMainForm();
        QCOMPARE(current(), static_cast<QWidget*>(f->wgtSelect));
        QVERIFY(core->started());
    }
};

QTEST_MAIN(ShowcaseKioskTest)
#include "tst_showcasekiosk.moc"

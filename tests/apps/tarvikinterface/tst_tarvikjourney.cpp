// The customer journey through the kiosk core: screens and their wiring,
// form time-outs, the provider choice, bar codes, the payment's end, notes
// no payment takes, the attract screen, adverts and information texts.

#include "corefixture.h"
#include "plugintree.h"
#include "scriptedprocess.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractgroup.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractadminform.h>
#include <interface/abstractsplashscreen.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgttarvik.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractmainform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymenttext.h>

#include <QLabel>
#include <QThread>
#include <QWebFrame>
#include <QWebView>

#include <functional>

using namespace TarvikConst;

namespace {

// QString::count also counts overlapping matches. Callers take the number before and after an
// action and compare the two, because the log may already hold the same line from the kiosk's
// start or an earlier step.
int occurrences(const QString& text, const QString& part)
{
    return text.count(part);
}

// Builds the check value a bar code ends with: the first UTF-8 byte of each character is XORed and
// the result written as two lower-case hex digits. For "a#" that is 0x61 ^ 0x23 = 0x42, so "42". A
// Cyrillic letter takes two bytes in UTF-8 and adds just its lead byte, for example 0xD1 for "ё".
QString checksum(const QString& code)
{
    quint8 sum = 0;
    for (const QChar c : code)
        sum ^= quint8(QString(c).toUtf8().at(0));
    return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0'));
}

// The test skin's screens keep a record of the calls made to them in a "calls" property, in
// entries such as "setLogo(path)". A null screen or one without the property gives an empty list,
// so a check for emptiness alone does not prove that the screen exists.
QStringList calls(QObject* screen)
{
    return screen ? screen->property("calls").toStringList() : QStringList();
}

// QVERIFY leaves just this helper when the open fails; the calling case is marked as failed but
// runs on. The file is flushed and closed when f goes out of scope, so the content is on disk
// before the caller starts the kiosk.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// Drives one kiosk core per case through its slots and its screens' signals, and reads the outcome
// from the current widget, the screens' recorded calls, the log, the fake register and the list of
// scripted payments. Settings and files that the core takes in at its start have to be written
// before startKiosk. The payment script, the list of made payments and the register outlive a
// case, so cleanup puts them back to their defaults.
class TarvikJourneyTest : public CoreFixture
{
    Q_OBJECT

    static PluginTree* tree;
    // The core holds just the address of this object. It therefore has to outlive the core, and
    // cleanup replaces its content after the core is gone.
    FakePaymentRegister reg;

    // Writes the group and its links but not the providers themselves; their rows come from
    // fx->addProvider. Parent 0 makes it a top-level group. A provider also gets a 'default' pay
    // schema here, so calling this twice for the same provider would add a second such row.
    void addGroup(int id, const QString& name, const QStringList& providers, int parent = 0)
    {
        fx->exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO providerGroup (groupId, name) VALUES (?, ?)"), {id, name});
        fx->exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO grouprel (group_id, parent_gr_id) VALUES (?, ?)"), {id, parent});
        for (const QString& p : providers) {
            fx->exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO prvGrp (providerId, groupId) VALUES (?, ?)"), {p, id});
            fx->exec(QStringLiteral("static.dat"),
                     QStringLiteral("INSERT INTO providerPaySchemas (provider_id, paySchema) VALUES (?, 'default')"), {p});
        }
    }

    // A kiosk in service with providers p1 (group 1) and p2 (group 7),
    // payments scripted and a recording register.
    bool startKiosk(bool withSplash = false)
    {
        fx->addProvider(QStringLiteral("p1"));
        fx->addProvider(QStringLiteral("p2"));
        addGroup(1, QStringLiteral("Mobile"), {QStringLiteral("p1")});
        addGroup(7, QStringLiteral("Utilities"), {QStringLiteral("p2")});
        useFakeValidator();
        // Written in both cases, so that the setting has a known value: an empty path leaves the
        // kiosk without an attract screen. A case that needs another value for this setting cannot
        // use startKiosk, because it would be overwritten here.
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen),
                                 withSplash ? KioskFixture::testPlugin(QStringLiteral("testsplash")) : QString());
        if (!startCore())
            return false;
        // The factory is asked when a provider is chosen, so setting it after the start is early
        // enough.
        core->paymentProcessFactory = ScriptedProcess::factory();
        reg.session = 0;   // no session until a case opens one
        // Swapped in after the start, so reg.calls begins with what the case itself causes.
        core->paymentRegister = &reg;
        // A core that starts but does not reach the payment state counts as a failure too, so the
        // cases may rely on a kiosk in service.
        return core->workState == StatePayment;
    }
    // Null while no payment has been made, which formTimeout uses for its row without a process.
    ScriptedProcess* lastProcess() { return ScriptedProcess::made().isEmpty() ? nullptr : ScriptedProcess::made().last().data(); }
    // Sends one of the attract screen's choices.
    void splashSends(const char* method, const QString& a = QString(), const QString& b = QString())
    {
        // The tests ask for null, not for empty: QLatin1String("") is empty but not null, so an
        // empty id still goes out as an argument. With isEmpty, sendGroup("") would be invoked
        // without its parameter and no matching method would be found.
        if (b.isNull() && a.isNull())
            QMetaObject::invokeMethod(core->splash, method);
        else if (b.isNull())
            QMetaObject::invokeMethod(core->splash, method, Q_ARG(QString, a));
        else
            QMetaObject::invokeMethod(core->splash, method, Q_ARG(QString, a), Q_ARG(QString, b));
    }
    // Reads the log anew on each call, so a wait condition that calls it sees lines written in the
    // meantime.
    QString log() { return readLog(fx->root()); }
    // Emits the validator's report from a thread of its own, as the device does.
    void stackFromDevice(int cassette, double nominal)
    {
        QObject* v = validator();
        // Made here and captured by value, so the worker thread works on its own copy.
        const BanknoteCountList notes(Banknote::Note, nominal, 643, 1);
        QThread* t = QThread::create([v, cassette, notes] {
            // DirectConnection makes the signal fire in the worker thread. The automatic type
            // would queue the call to the validator's own thread, and the report would no longer
            // come from a foreign one. Receivers in the main thread that are connected
            // automatically get it through their event queue, which is why callers process events
            // or wait afterwards.
            QMetaObject::invokeMethod(v, "stacked", Qt::DirectConnection, Q_ARG(int, cassette), Q_ARG(BanknoteCountList, notes));
        });
        t->start();
        // The emission is over when wait returns, and a QThread must not be deleted while it runs.
        // Queued deliveries to the main thread may still be pending at this point;
        // everyStackedNoteIsBookedOnce uses exactly that gap.
        t->wait();
        delete t;
    }

private slots:
    void initTestCase()
    {
        // Made once and shared by the cases, since copying the plug-in files does not depend on
        // what a case does.
        tree = new PluginTree;
        QVERIFY(tree->isValid());
        const QString so = QStringLiteral(".plugin.so");
        QVERIFY(tree->copy(QStringLiteral("sqlstore") + so, QStringLiteral("sqlstore") + so));
        QVERIFY(tree->copy(QStringLiteral("forms/testforms") + so, QStringLiteral("forms/testforms") + so));
        for (const QString& p : {QStringLiteral("fakevalidator"), QStringLiteral("testsplash")})
            QVERIFY(tree->copy(QStringLiteral("test/") + p + so, QStringLiteral("test/") + p + so));
        // The test doubles are stored under the group's number, because the core looks for a
        // group's plug-in by its id: group 3 is loaded from group/3. Group 7 gets no file, so it
        // stands for a group without a plug-in.
        QVERIFY(tree->copy(QStringLiteral("test/testgroup3") + so, QStringLiteral("group/3") + so));
        QVERIFY(tree->copy(QStringLiteral("test/testgroup50") + so, QStringLiteral("group/50") + so));
    }
    void cleanupTestCase() { delete tree; }
    void cleanup()
    {
        // A fresh skin per case: the loader makes a new root after this one is gone.
        QPointer<AbstractForms> forms = core ? core->forms : nullptr;
        // The core goes first, while the skin it points to still exists. The register is reset
        // further down for the same reason: the core keeps its address until here.
        core.reset();
        // Does nothing if the root has already been deleted, as the QPointer is null then.
        delete forms.data();
        ScriptedProcess::made().clear();
        // The script is shared by the cases. Without this line a refusal set in one case, such as
        // acceptProvider = false, would decide the payments of the next.
        ScriptedProcess::script() = ScriptedProcess::Script();
        reg = FakePaymentRegister();
        CoreFixture::cleanup();
    }

    // --- wiring ----------------------------------------------------------

    void wiresEveryScreenSignal()
    {
        // Started with the attract screen, because its signals are among the rows and core->splash
        // would otherwise be null.
        QVERIFY(startKiosk(true));
        AbstractForms* f = core->forms;
        struct Row
        {
            // Serves as the failure message, so a broken connection is reported by screen and
            // signal instead of by a loop index.
            const char* screen;
            QObject* sender;
            std::function<void(QObject*)> emitIt;
            std::function<bool(const QString&)> reached;   // given the log before the signal
        };
        // Returns a check that passes when the line stands in the log more often than before the
        // signal. Mere presence would not do, since several rows wait for the same line: "Provider
        // selected: p1" is expected for the select, group, search and attract screens.
        const auto logged = [this](const QString& line) {
            return [this, line](const QString& before) { return occurrences(log(), line) > occurrences(before, line); };
        };
        // The reset rows each ask for an interval of their own, 1001 to 1008 ms, so a timer
        // started for one screen cannot pass for that of another.
        const auto timer = [this](int ms) {
            return [this, ms](const QString&) { return core->formTimer.isActive() && core->formTimer.interval() == ms; };
        };
        const QString check = QStringLiteral("Global check work state...");
        const QString admin = QStringLiteral("Go to admin pass form...");
        // Invoking a signal by name emits it. The rows can so hold plain QObject pointers, and no
        // screen's type is needed to send its signal.
        const auto provider = [](QObject* o) { QMetaObject::invokeMethod(o, "providerSelected", Q_ARG(QString, "p1"), Q_ARG(bool, false), Q_ARG(bool, false)); };
        const auto reset = [](int ms) { return [ms](QObject* o) { QMetaObject::invokeMethod(o, "resetFormTimeout", Q_ARG(qint32, ms)); }; };
        const auto plain = [](const char* signal) { return [signal](QObject* o) { QMetaObject::invokeMethod(o, signal); }; };
        // The two backClicked rows set their flag inside the emitter, because the loop clears both
        // flags before each row and the way back depends on them. groupSelected2(7, 1, 2) opens
        // group 7 and must leave the pair (1, 2) on the stack: the group and the page to return
        // to.
        const QList<Row> rows = {
            {"select providerSelected", f->wgtSelect, provider, logged(QStringLiteral("Provider selected: p1"))},
            {"select groupSelected", f->wgtSelect, [](QObject* o) { QMetaObject::invokeMethod(o, "groupSelected", Q_ARG(qint32, 7)); }, logged(QStringLiteral("Group selected: 7"))},
            {"select paymentInfoClicked", f->wgtSelect, plain("paymentInfoClicked"), logged(QStringLiteral("Payment Info clicked"))},
            {"select terminalInfoClicked", f->wgtSelect, plain("terminalInfoClicked"), logged(QStringLiteral("Terminal Info clicked"))},
            {"select searchProviderClicked", f->wgtSelect, plain("searchProviderClicked"), logged(QStringLiteral("Search Provider clicked"))},
            {"select resetFormTimeout", f->wgtSelect, reset(1001), timer(1001)},
            {"group providerSelected", f->wgtProviderGroup, provider, logged(QStringLiteral("Provider selected: p1"))},
            {"group groupSelected2", f->wgtProviderGroup, [](QObject* o) { QMetaObject::invokeMethod(o, "groupSelected2", Q_ARG(qint32, 7), Q_ARG(qint32, 1), Q_ARG(qint32, 2)); },
             [this](const QString&) { return !core->groupStack.isEmpty() && core->groupStack.last() == qMakePair(1, 2); }},
            {"group backClicked", f->wgtProviderGroup, [this](QObject* o) { core->fromSearch = true; QMetaObject::invokeMethod(o, "backClicked"); }, logged(QStringLiteral("Go back to provider search..."))},
            {"group backToMainClicked", f->wgtProviderGroup, plain("backToMainClicked"), logged(check)},
            {"group resetFormTimeout", f->wgtProviderGroup, reset(1002), timer(1002)},
            {"group searchProviderClicked", f->wgtProviderGroup, plain("searchProviderClicked"), [this, logged](const QString& before) { return logged(QStringLiteral("Search Provider clicked"))(before) && core->fromGroup; }},
            {"number resetFormTimeout", f->wgtPaymentNumber, reset(1003), timer(1003)},
            {"number needGoToAdmin", f->wgtPaymentNumber, [](QObject* o) { QMetaObject::invokeMethod(o, "needGoToAdmin", Q_ARG(QString, "79001234567")); }, logged(admin)},
            {"text resetFormTimeout", f->wgtPaymentText, reset(1004), timer(1004)},
            {"no-work needGoToAdmin", f->noWorkForm, [](QObject* o) { QMetaObject::invokeMethod(o, "needGoToAdmin", Q_ARG(QString, QString())); }, logged(admin)},
            {"complete backToMainClicked", f->wgtComplete, plain("backToMainClicked"), logged(check)},
            {"search backClicked", f->providerSearchForm, [this](QObject* o) { core->fromGroup = true; QMetaObject::invokeMethod(o, "backClicked"); }, logged(QStringLiteral("Go back to provider group (selected from group)..."))},
            {"search backToMainClicked", f->providerSearchForm, plain("backToMainClicked"), logged(check)},
            {"search resetFormTimeout", f->providerSearchForm, reset(1005), timer(1005)},
            {"search providerSelected", f->providerSearchForm, provider, logged(QStringLiteral("Provider selected: p1"))},
            {"post-check resetFormTimeout", f->wgtPostCheck, reset(1006), timer(1006)},
            {"offer resetFormTimeout", f->wgtOffer, reset(1007), timer(1007)},
            {"cash-in resetFormTimeout", f->wgtTarvik, reset(1008), timer(1008)},
            {"info widget toMainMenuClicked", core->infoWidget, plain("toMainMenuClicked"), logged(check)},
            // The attract screen's signals.
            {"splash gotoMain", core->splash, plain("gotoMain"), logged(QStringLiteral("Go to select provider form..."))},
            {"splash gotoTerminalInfo", core->splash, plain("gotoTerminalInfo"), logged(QStringLiteral("Terminal Info clicked"))},
            {"splash gotoEnterAdminPasswordForm", core->splash, [](QObject* o) { QMetaObject::invokeMethod(o, "gotoEnterAdminPasswordForm", Q_ARG(QString, "1")); }, logged(admin)},
            {"splash gotoSearchProviderForms", core->splash, plain("gotoSearchProviderForms"), logged(QStringLiteral("Search Provider clicked"))},
            {"splash selectProvider", core->splash, [](QObject* o) { QMetaObject::invokeMethod(o, "selectProvider", Q_ARG(QString, "p1")); }, logged(QStringLiteral("Provider selected: p1"))},
            {"splash selectGroup", core->splash, [](QObject* o) { QMetaObject::invokeMethod(o, "selectGroup", Q_ARG(QString, "7")); }, logged(QStringLiteral("Group selected: 7"))},
            {"splash selectAdvert", core->splash, [](QObject* o) { QMetaObject::invokeMethod(o, "selectAdvert", Q_ARG(QString, "a1"), Q_ARG(QString, "nosuchpage.html")); }, logged(QStringLiteral("Advert page refused"))},
            {"splash toLog", core->splash, [](QObject* o) { QMetaObject::invokeMethod(o, "toLog", Q_ARG(QString, "Splash"), Q_ARG(QString, "hello from the splash")); }, logged(QStringLiteral("Splash: hello from the splash"))},
        };
        for (const Row& row : rows) {
            // The senders were read when the table was built, so a screen that the skin or the
            // core did not provide shows up here, before its signal is invoked.
            QVERIFY2(row.sender, row.screen);
            // Rows that go to the password form leave the core in the admin state, where a further
            // request is ignored. Without this reset the next admin row would fail for want of a
            // new log line.
            core->workState = StatePayment;
            core->fromGroup = core->fromSearch = false;
            // A timer still running from the row before could otherwise make a reset row look
            // connected.
            core->formTimer.stop();
            const QString before = log();
            row.emitIt(row.sender);
            // Checked right after the signal with no event loop in between, so these connections
            // have to act at once; a queued one would fail here.
            QVERIFY2(row.reached(before), row.screen);
        }
    }

    void handsValuesToTheScreens()
    {
        // These settings and the collector's row are written before the start, since the values
        // are handed to the screens while the core starts.
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::keyboardLanguages), QStringLiteral("en, pt"));
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::adminCombination), QStringLiteral("1234"));
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::advertPage), QStringLiteral("main.html"));
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::currencyId), 643);
        fx->exec(QStringLiteral("base.dat"),
                 QStringLiteral("INSERT INTO collectors (name, basePassword, phone, isAdmin) VALUES ('c', 'x', '79001112233', 0)"));
        QVERIFY(startKiosk());
        AbstractForms* f = core->forms;
        // The whole list is compared: setKeyboards is the one call this screen may have recorded
        // by now. The languages arrive trimmed and in upper case, "en, pt" as "EN,PT".
        QCOMPARE(calls(f->wgtPaymentText), QStringList({"setKeyboards(:/keyboard.ini|EN,PT)"}));
        QCOMPARE(calls(f->providerSearchForm).first(), QStringLiteral("setKeyboards(:/keyboard.ini|EN,PT)"));
        QCOMPARE(f->wgtTarvik->property("currencyId").toInt(), 643);
        QCOMPARE(f->noWorkForm->adminCombination(), QStringLiteral("1234"));
        const ApplicationPaths* paths = ApplicationPaths::getInstance();
        // The setting holds just the page's name; the screen gets it with the advert folder in
        // front.
        QCOMPARE(f->wgtMainForm->advertPath(), paths->advertPath() + QStringLiteral("main.html"));
        QCOMPARE(f->wgtMainForm->logo(), paths->logoPaySystemPath());
        QCOMPARE(calls(f->adminPassForm).first(), QStringLiteral("setLogo(") + paths->logoPaySystemPath() + QLatin1Char(')'));
        QCOMPARE(calls(f->adminForm).first(), QStringLiteral("setLogo(") + paths->logoPaySystemPath() + QLatin1Char(')'));
        // The collector's phone from base.dat is what the number screen receives as an admin
        // number.
        QCOMPARE(f->wgtPaymentNumber->adminNumbers(), QStringList({"79001112233"}));
        // The information texts have a widget of their own, so showing them does not disturb the
        // skin's post-check screen.
        QVERIFY(core->infoWidget && core->infoWidget != f->wgtPostCheck);
        // The kiosk carries the keyboard layouts the screens are given.
        QSettings layouts(QStringLiteral(":/keyboard.ini"), QSettings::IniFormat);
        QCOMPARE(layouts.value(QStringLiteral("EN/normal/pbK1_1")).toString(), QStringLiteral("@"));
        // QSettings reads an INI file without a codec as Latin-1 and takes other letters from
        // escapes, so this value shows that the Cyrillic layout is stored in a form that comes
        // back intact.
        QCOMPARE(layouts.value(QStringLiteral("RU/caps/pbK1_1")).toString(), QStringLiteral("Ё"));
        // An unquoted semicolon ends a value in an INI file, so this key comes back empty if the
        // quotes are lost when the file is edited.
        QCOMPARE(layouts.value(QStringLiteral("EN/normal/pbK3_10")).toString(), QStringLiteral(";"));
    }

    // The rows fix how the setting is judged. One bad piece, be it empty or without two letters,
    // rejects the whole list: "ru,,en" does not become RU,EN but falls back to EN,RU, and the
    // fallback is written to the settings. An accepted list is handed on in upper case while the
    // stored text stays as typed, and extra characters around the letters are kept, so "xen1" goes
    // out as "XEN1".
    void keyboardLanguages_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("stored");
        QTest::newRow("two languages") << "en, pt" << "EN,PT" << "en, pt";
        QTest::newRow("empty") << "" << "EN,RU" << "EN,RU";
        QTest::newRow("a piece without two letters") << "en,x1" << "EN,RU" << "EN,RU";
        QTest::newRow("an empty piece") << "ru,,en" << "EN,RU" << "EN,RU";
        QTest::newRow("letters anywhere in the piece") << "xen1" << "XEN1" << "xen1";
    }
    void keyboardLanguages()
    {
        QFETCH(QString, setting);
        QFETCH(QString, languages);
        QFETCH(QString, stored);
        const QString key = Settings::keyPath<Setting::general>(Setting::general::keyboardLanguages);
        KioskFixture::setSetting(key, setting);
        // The core is built and initialised directly: handing over the languages needs no
        // providers and no validator, so the helpers for a full kiosk are left out.
        core.reset(new Tarvik);
        QVERIFY(core->init());
        QCOMPARE(calls(core->forms->wgtPaymentText), QStringList({"setKeyboards(:/keyboard.ini|" + languages + ")"}));
        // Read back through the settings, to tell a fallback that was stored from one merely
        // passed to the screen.
        QCOMPARE(Settings::instance()->getValue<Setting::general>(Setting::general::keyboardLanguages).toString(), stored);
    }

    // --- navigation and time-outs ------------------------------------------

    void formTimeoutsPerScreen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("ms");
        QTest::newRow("provider group screen") << "group" << ScreenTimeoutMs;
        QTest::newRow("provider search") << "search" << ScreenTimeoutMs;
        QTest::newRow("payment information") << "paymentInfo" << ScreenTimeoutMs;
        QTest::newRow("advert view") << "advert" << ScreenTimeoutMs;
        QTest::newRow("terminal information") << "terminalInfo" << TerminalInfoTimeoutMs;
        QTest::newRow("thank-you screen") << "complete" << CompleteTimeoutMs;
        // This value is not one of the kiosk's constants: the group plug-in asks for its own
        // time-out, and the core has to apply it instead of the one for the skin's group screen.
        QTest::newRow("group plug-in") << "group3" << 30000;
    }
    void formTimeoutsPerScreen()
    {
        QFETCH(QString, action);
        QFETCH(int, ms);
        QVERIFY(startKiosk());
        QVERIFY(!core->formTimer.isActive());   // the main form has none
        if (action == "group")
            core->onGroupSelected(7);
        else if (action == "group3")
            core->onGroupSelected(3);
        else if (action == "search")
            core->onSearchProviderClicked();
        else if (action == "paymentInfo")
            core->onPaymentInfoClicked();
        else if (action == "advert") {
            // The page must exist before it is selected, since the core refuses a page it cannot
            // find. It lies in the shared folder and is chosen by its bare name, so this row also
            // goes through the resolving of relative names.
            writeFile(ApplicationPaths::getInstance()->sharedPath() + "a.html", "<html><body>advert</body></html>");
            core->onSelectAdvert(QStringLiteral("a1"), QStringLiteral("a.html"));
        } else if (action == "terminalInfo")
            core->onTerminalInfoClicked();
        else if (action == "complete")
            core->onPaymentComplete();
        QVERIFY(core->formTimer.isActive());
        // Single-shot, so that one expiry gives one time-out. A payment that refuses it is not
        // asked again by the same timer.
        QVERIFY(core->formTimer.isSingleShot());
        QCOMPARE(core->formTimer.interval(), ms);
    }

    void formTimeout_data()
    {
        QTest::addColumn<bool>("process");
        QTest::addColumn<bool>("givesUp");
        QTest::addColumn<bool>("released");
        // Without a payment the givesUp value has no effect. In the other two rows a payment that
        // gives up is released and one that refuses is kept.
        QTest::newRow("no payment") << false << false << false;
        QTest::newRow("payment gives up") << true << true << true;
        QTest::newRow("payment refuses") << true << false << false;
    }
    void formTimeout()
    {
        QFETCH(bool, process);
        QFETCH(bool, givesUp);
        QFETCH(bool, released);
        QVERIFY(startKiosk());
        // Set before the provider is chosen, so the payment is under this script from the moment
        // it is made.
        ScriptedProcess::script().giveUpAtTimeout = givesUp;
        core->onGroupSelected(7);
        if (process)
            core->onProviderSelected(QStringLiteral("p2"), true, false);
        // Puts up the cash-in screen by hand. The checks at the end can then tell a screen that
        // stayed, wgtTarvik, from one that was replaced by wgtSelect.
        core->forms->setAndShowCentralWidget(core->forms->wgtTarvik);
        // The start of the kiosk may already have logged this check, so a later check must find
        // more of them than now.
        const int checks = occurrences(log(), QStringLiteral("Global check work state..."));
        core->resetFormTimeout(10);
        // The timer needs a running event loop to fire; the wait provides it.
        QVERIFY(SignalWaiter::waitFor([&] { return log().contains(QLatin1String("Form timeout!")); }));
        QVERIFY(!core->formTimer.isActive());
        // Held as a QPointer because the core frees a released payment later, from the event loop;
        // the pointer turning null is the proof.
        QPointer<ScriptedProcess> p = lastProcess();
        if (process && released) {
            // Asked once, released, freed later.
            QVERIFY(log().contains(QLatin1String("Release payment process...")));
            QVERIFY(SignalWaiter::waitFor([&] { return p.isNull(); }));
        } else if (process) {
            QCOMPARE(p->calls.count(QStringLiteral("timeout")), 1);
            QVERIFY(!p->released);
        }
        if (process && !givesUp) {
            // The payment screen stays; no new timer, no second question.
            QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtTarvik);
            QVERIFY(core->paymentProcess);
            // Five times the 10 ms interval: a timer that had been started again would have asked
            // the payment a second time by now.
            QTest::qWait(50);
            QCOMPARE(lastProcess()->calls.count(QStringLiteral("timeout")), 1);
            QVERIFY(log().contains(QLatin1String("Payment process refused the form timeout")));
        } else {
            QVERIFY(!core->paymentProcess);
            // Without a payment that objects, a time-out runs the check of the kiosk's work state,
            // which brings the main form back.
            QVERIFY(occurrences(log(), QStringLiteral("Global check work state...")) > checks);
            QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);
        }
    }

    void mainFormChoice_data()
    {
        QTest::addColumn<bool>("withSplash");
        QTest::addColumn<double>("money");
        QTest::addColumn<QString>("shown");
        // The attract screen appears just when the amount held is a plain zero. Money left leads
        // to the select screen with the amount due, even if an attract screen is loaded. An amount
        // that is not a number also leads to the select screen, but with the usual label in place
        // of a sum.
        QTest::newRow("attract screen, no money") << true << 0.0 << "attract";
        QTest::newRow("attract screen, money left") << true << 150.0 << "due";
        QTest::newRow("no attract screen, no money") << false << 0.0 << "label";
        QTest::newRow("no attract screen, money left") << false << 20.5 << "due";
        QTest::newRow("free money no number") << true << qQNaN() << "label";
    }
    void mainFormChoice()
    {
        QFETCH(bool, withSplash);
        QFETCH(double, money);
        QFETCH(QString, shown);
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::currencyId), 643);
        QVERIFY(startKiosk(withSplash));
        QCOMPARE(bool(core->splash), withSplash);
        reg.held = money;
        // Leaves a running form timer, a set flag and an entry on the group stack behind, so that
        // goToMainForm has something to clear and the checks below mean something.
        core->onGroupSelected(7);
        core->fromGroup = true;
        core->groupStack << qMakePair(1, 1);
        core->goToMainForm();
        QVERIFY(!core->formTimer.isActive());
        QVERIFY(!core->fromGroup && core->groupStack.isEmpty());
        QWidget* current = core->forms->getCurrentWidget();
        if (shown == "attract") {
            QCOMPARE(current, core->splash->widget());
            QVERIFY(current->isVisible());
            // The screen has to be started each time it is shown, and after the last preparation,
            // so "start" must be the latest call.
            QCOMPARE(calls(core->splash).last(), QStringLiteral("start"));
            return;
        }
        QCOMPARE(current, core->forms->wgtSelect);
        const QString info = core->forms->wgtSelect->findChild<QLabel*>(QStringLiteral("info"))->text();
        if (shown == "due") {
            QVERIFY(info.startsWith(QLatin1String("<center style=\"color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;\">Still due</center>"
                                                  "<center style=\"color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;\">")));
            // The expected amount comes from the helper for currency texts, called with the
            // currency set above, so the case does not depend on how that helper writes a sum.
            QVERIFY(info.endsWith(CurrencyUtility::getCurrencyString(money, 2, 643, false) + QStringLiteral("</center>")));
            // As long as money is due on the main form, the timer that ends in closing the
            // register has to run.
            QVERIFY(core->remainsMoneyTimer.isActive());
            core->forms->wgtSelect->resize(800, 400);
            const QImage shot = core->forms->wgtSelect->grab().toImage();
            QVERIFY(shot.save(fx->root() + QStringLiteral("still_due.png")));
            // With TARVIK_SCREENSHOTS set to a folder, a copy of the picture goes there for a
            // person to look at; the test result does not depend on it.
            if (qEnvironmentVariableIsSet("TARVIK_SCREENSHOTS"))
                shot.save(qEnvironmentVariable("TARVIK_SCREENSHOTS") + QStringLiteral("/still_due.png"));
        } else {
            QCOMPARE(info, core->dispLabel);
            QVERIFY(info.contains(QLatin1String("Support phone")));
        }
    }

    void adminHandOver()
    {
        QVERIFY(startKiosk(true));
        AbstractForms* f = core->forms;
        // While a reboot is pending the request is dropped: neither the log line nor a cleared
        // password field may appear.
        core->workState = StateWaitReboot;
        core->onNeedGoToAdminPass(QStringLiteral("79001112233"));
        QVERIFY(!log().contains(QLatin1String("Go to admin pass form...")));
        QVERIFY(calls(f->adminPassForm).filter(QStringLiteral("clearField")).isEmpty());
        core->workState = StatePayment;
        // The same call goes through once the kiosk is in the payment state, and it moves the core
        // to the admin state. The back button is shown because the request carries no second
        // argument.
        core->onNeedGoToAdminPass(QStringLiteral("79001112233"));
        QCOMPARE(core->workState, int(StateAdmin));
        QVERIFY(f->adminPassForm->isVisible());
        QVERIFY(calls(f->adminPassForm).contains(QStringLiteral("setBackVisible(true)")));
        // Ignored in the service zone itself.
        const int entries = occurrences(log(), QStringLiteral("Go to admin pass form..."));
        core->onNeedGoToAdminPass(QString(), false);
        // The core is still in the admin state from the call above, so this second request may not
        // log another entry.
        QCOMPARE(occurrences(log(), QStringLiteral("Go to admin pass form...")), entries);

        // The flag selects the wording: false logs the encashment person, true the admin. The
        // texts are compared letter by letter with the log, including the missing space in
        // "Encasmenter7".
        core->onEnteredInAdminZone(7, false);
        core->onEnteredInAdminZone(7, true);
        QVERIFY(log().contains(QLatin1String("Tarvik: Encasmenter7 entered in admin zone...")));
        QVERIFY(log().contains(QLatin1String("Tarvik: Admin 7 entered in admin zone...")));
        // Both entries stop the attract screen, hence two.
        QCOMPARE(calls(core->splash).count(QStringLiteral("stop")), 2);

        fx->exec(QStringLiteral("base.dat"),
                 QStringLiteral("INSERT INTO collectors (name, basePassword, phone, isAdmin) VALUES ('c', 'x', '79005556677', 0)"));
        // The table was filled after the start, so the screen knows the new number only after this
        // call has read the collectors again.
        core->updateCollectorsInfo();
        QCOMPARE(f->wgtPaymentNumber->adminNumbers(), QStringList({"79005556677"}));

        core->onAdminBackClicked();
        QVERIFY(log().contains(QLatin1String("Admin form: Back clicked")));
        QCOMPARE(core->workState, int(StatePayment));
        // Leaving the service zone goes through the choice of the main form, which lands on the
        // attract screen here and not on the screen shown before.
        QCOMPARE(f->getCurrentWidget(), core->splash->widget());
        // An opened cassette sends no phone and no back button.
        core->onCassetteOpened(1, true);
        QCOMPARE(calls(f->adminPassForm).last(), QStringLiteral("setBackVisible(false)"));
    }

    // --- provider choice ---------------------------------------------------

    void providerChoiceFromEverySource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("fromGroup");
        QTest::addColumn<bool>("fromSearch");
        // The flags record where the choice was made and later decide where a cancelled payment
        // leads. A plug-in's choice counts as one from the group screen; a bar code and the
        // attract screen leave both flags off.
        QTest::newRow("select screen") << "select" << false << false;
        QTest::newRow("group screen") << "group" << true << false;
        QTest::newRow("search form") << "search" << false << true;
        QTest::newRow("group plug-in") << "plugin" << true << false;
        QTest::newRow("bar code") << "barcode" << false << false;
        QTest::newRow("attract screen") << "splash" << false << false;
    }
    void providerChoiceFromEverySource()
    {
        QFETCH(QString, source);
        QFETCH(bool, fromGroup);
        QFETCH(bool, fromSearch);
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::dealerPerson), QStringLiteral("Owner"));
        KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), QStringLiteral("42"));
        // Has to be in place before the start, because the core reads the ranges into its cache
        // then and hands them to the payment from there.
        writeFile(fx->root() + QStringLiteral("shared/ranges.xml"),
                  "<ranges><range provider_id=\"p1\" start=\"9000000000\" end=\"9099999999\"/></ranges>");
        QVERIFY(startKiosk(true));
        AbstractForms* f = core->forms;
        const QString code = QStringLiteral("--p1#account=123");
        if (source == "select")
            emit f->wgtSelect->providerSelected(QStringLiteral("p1"), false, false);
        else if (source == "group")
            emit f->wgtProviderGroup->providerSelected(QStringLiteral("p1"), true, false);
        else if (source == "search")
            emit f->providerSearchForm->providerSelected(QStringLiteral("p1"), false, true);
        else if (source == "plugin") {
            // The plug-in has to be loaded first; the test group then reports the choice through
            // its own method, as a customer's press would.
            core->onGroupSelected(3);
            QMetaObject::invokeMethod(core->groupRoot, "chooseProvider", Q_ARG(QString, "p1"));
        } else if (source == "barcode")
            core->barScanReceived(code);
        else
            QMetaObject::invokeMethod(core->splash, "sendProvider", Q_ARG(QString, "p1"));
        QCOMPARE(ScriptedProcess::made().size(), 1);
        ScriptedProcess* p = lastProcess();
        // The complete list fixes the order in which a new payment is prepared. goToNextStep comes
        // last, since the payment starts working there and needs its settings, register, provider
        // and ranges by then.
        QCOMPARE(p->calls, QStringList({"create(1|1|1)", "setPaymentSettings", "setLanguage(en)", "setPaymentRegister",
                                        "setSoundPlayer(1)", "setTranslator(1)", "setProvider(p1)", "setRangesCache",
                                        "goToNextStep(printer 0)"}));
        QCOMPARE(p->settings.person, QStringLiteral("Owner"));
        QCOMPARE(p->settings.pointId, QStringLiteral("42"));
        QCOMPARE(p->ranges.size(), 1);
        // The value does not fit into 32 bits, where the largest unsigned number is 4294967295, so
        // this also guards the width of the range fields.
        QCOMPARE(p->ranges.first().last, quint64(9099999999ULL));
        QCOMPARE(core->fromGroup, fromGroup);
        QCOMPARE(core->fromSearch, fromSearch);
        QCOMPARE(core->paymentProcess, p);
        // A scan during the payment is the payment's.
        core->barScanReceived(code);
        QCOMPARE(p->barcodes, QStringList({code}));
        // The scanned code names a provider and would start a payment on an idle kiosk. Here it
        // reaches the running payment and no second one is made.
        QCOMPARE(ScriptedProcess::made().size(), 1);
    }

    void oneProcessAtATime_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("completion") << "complete";
        QTest::newRow("time-out") << "timeout";
        // Choosing another provider counts as an end too: the running payment has to be released
        // before the new one takes its place.
        QTest::newRow("next choice") << "next";
    }
    void oneProcessAtATime()
    {
        QFETCH(QString, end);
        QVERIFY(startKiosk());
        core->onProviderSelected(QStringLiteral("p1"), false, false);
        QPointer<ScriptedProcess> first = lastProcess();
        // A cassette opened while the customer's money was in: acted on at the end.
        reg.held = 10;
        // With 10 held the opened cassette is not acted on at once; its number is kept in
        // deferredOpenedCassette, where 0 means that none is waiting.
        core->onCassetteOpened(1, true);
        // The table of opened cassettes is filled by hand, as no device has reported anything in
        // this case.
        core->devices->openedCassettes[1] = true;
        QCOMPARE(core->deferredOpenedCassette, 1);
        // The money is gone before the payment ends, so nothing stands in the way of acting on the
        // cassette at that point.
        reg.held = 0;
        if (end == "cancel")
            emit first->paymentCancel();
        else if (end == "complete")
            emit first->paymentComplete();
        else if (end == "timeout")
            core->onFormTimeout();
        else
            core->onProviderSelected(QStringLiteral("p2"), false, false);
        QVERIFY(first->released);
        // The payment is deleted from the event loop and not at once, because two of the ends are
        // signals of the payment itself, which would otherwise be destroyed while still emitting.
        QVERIFY(SignalWaiter::waitFor([&] { return first.isNull(); }));
        QVERIFY(log().contains(QLatin1String("Release payment process...")));
        // Each end runs the payment's end for the opened cassette.
        QCOMPARE(core->deferredOpenedCassette, 0);
        QVERIFY(log().contains(QLatin1String("Go to admin pass form...")));
        if (end == "next") {
            QCOMPARE(ScriptedProcess::made().size(), 2);
            // The second payment must be the current one; the late deletion of the first may not
            // clear the core's pointer to it.
            QCOMPARE(core->paymentProcess, lastProcess());
        } else {
            QVERIFY(!core->paymentProcess);
        }
    }

    void failedChoiceKeepsTheScreen()
    {
        QVERIFY(startKiosk());
        core->onGroupSelected(7);
        ScriptedProcess::script().acceptProvider = false;
        core->onProviderSelected(QStringLiteral("p2"), true, false);
        QVERIFY(!core->paymentProcess);
        // The payment was made and then turned the provider down. It must still be released, or it
        // would stay behind without an owner in use.
        QVERIFY(lastProcess()->released);
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtProviderGroup);
        // The choice was passed with fromGroup = true, so the flag is taken back when the choice
        // fails; otherwise a later step back would start from a wrong origin.
        QVERIFY(!core->fromGroup);
        // Without a payment process to make, the choice ends the same way.
        core->paymentProcessFactory = nullptr;
        core->onProviderSelected(QStringLiteral("p2"), true, false);
        QVERIFY(!core->paymentProcess);
        QVERIFY(log().contains(QLatin1String("No payment process available")));
    }

    void wayBack()
    {
        QVERIFY(startKiosk());
        AbstractForms* f = core->forms;
        // Search opened from the group screen, provider chosen, back twice.
        core->onGroupSelected(7);
        emit f->wgtProviderGroup->searchProviderClicked();
        QVERIFY(core->fromGroup);
        QCOMPARE(f->getCurrentWidget(), f->providerSearchForm);
        QCOMPARE(f->providerSearchForm->matchingProviders(QStringLiteral("Provider")).size(), 1);   // group 7 only
        emit f->providerSearchForm->providerSelected(QStringLiteral("p2"), false, true);
        // The payment came from the search form, so cancelling it returns there and not to the
        // main form. The group flag survives this, and the next step back can still find the group
        // screen.
        emit lastProcess()->paymentCancel();
        QCOMPARE(f->getCurrentWidget(), f->providerSearchForm);
        core->goToPrevStep();
        QCOMPARE(f->getCurrentWidget(), f->wgtProviderGroup);
        QCOMPARE(core->formTimer.interval(), ScreenTimeoutMs);
        // The group stack leads back page by page, then to the main form.
        emit f->wgtProviderGroup->groupSelected2(7, 1, 2);
        core->goToPrevStep();
        QCOMPARE(f->wgtProviderGroup->groupId(), 1);
        QVERIFY(log().contains(QLatin1String("Go back to provider group...")));
        core->goToPrevStep();
        QCOMPARE(f->getCurrentWidget(), f->wgtSelect);
        // The search from the main menu lists every provider; an empty search nothing.
        core->onSearchProviderClicked();
        // Opened from the main menu, the search has to drop the group's restriction. The same text
        // "Provider" now matches both p1 and p2, where it matched just p2 before.
        QVERIFY(!core->fromGroup);
        QCOMPARE(f->providerSearchForm->matchingProviders(QStringLiteral("Provider")).size(), 2);
        QVERIFY(f->providerSearchForm->matchingProviders(QString()).isEmpty());
        QVERIFY(calls(f->providerSearchForm).contains(QStringLiteral("setCurrentLang(en)")));
    }

    void groupPlugins()
    {
        QVERIFY(startKiosk());
        // The groups are added with the kiosk already running, and the plug-in still gets its
        // provider and name, so the core looks a group up when it is chosen and not just at its
        // start.
        fx->addProvider(QStringLiteral("p3"));
        addGroup(3, QStringLiteral("Fines"), {QStringLiteral("p3")});
        addGroup(50, QStringLiteral("Games"), {});
        core->onGroupSelected(3);
        // A QPointer, so that the deletion of the plug-in's root becomes visible when the next
        // group is chosen.
        QPointer<AbstractGroup> root = core->groupRoot;
        QVERIFY(root);
        QCOMPARE(root->property("providers").toStringList(), QStringList({"p3"}));
        QCOMPARE(root->property("shownName").toString(), QStringLiteral("Fines"));
        QVERIFY(root->property("hasForms").toBool());
        QCOMPARE(core->formTimer.interval(), 30000);   // asked for by the plug-in
        // The log carries the name with the .dll ending, although initTestCase copies .so files;
        // the expected text follows the log.
        QVERIFY(log().contains(QLatin1String("Loading payment plugin ") + tree->path() + QStringLiteral("group/3.plugin.dll")));
        core->onGroupSelected(50);
        QVERIFY(root.isNull());   // deleted by the core
        QVERIFY(core->groupRoot);
        // Plug-in 3 is used a second time after its first root was deleted. It must give a new
        // root, set up again with the group's providers.
        core->onGroupSelected(3);
        QVERIFY(core->groupRoot);
        QCOMPARE(core->groupRoot->property("providers").toStringList(), QStringList({"p3"}));
        QMetaObject::invokeMethod(core->groupRoot, "pressBack");
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);
        // A group without a plug-in is shown on the skin's group screen.
        core->onGroupSelected(7);
        // Choosing a group without a plug-in also has to remove the one loaded before.
        QVERIFY(!core->groupRoot);
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtProviderGroup);
        QCOMPARE(core->forms->wgtProviderGroup->groupId(), 7);
        // Pages count from 1, and a newly chosen group opens on the first.
        QCOMPARE(core->forms->wgtProviderGroup->currentPage(), 1);
    }

    // --- bar codes -----------------------------------------------------------

    void barcodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QStringList>("vars");
        // A code is made of "--", the provider and "#"-separated name=value pieces, optionally
        // followed by a check value. For this base with its closing "#" the helper gives 5e, so
        // the accepted row reads "--p1#acc=12#sum=5#5e".
        const QString base = QStringLiteral("--p1#acc=12#sum=5");
        QTest::newRow("one variable, no checksum") << "--p1#acc=123" << true << "p1" << QStringList({"acc=123"});
        // The code has seven characters and is rejected although it has the prefix and a piece; it
        // marks the lower limit of the length.
        QTest::newRow("seven characters") << "--p1#a1" << false << "" << QStringList();
        QTest::newRow("no prefix") << "p1#acc=123" << false << "" << QStringList();
        QTest::newRow("no piece") << "--p1acc=123" << false << "" << QStringList();
        QTest::newRow("correct checksum") << base + "#" + checksum(base + "#") << true << "p1" << QStringList({"acc=12", "sum=5"});
        QTest::newRow("wrong checksum") << base + "#zz" << false << "" << QStringList();
        // The expected result is computed: the check value 5e contains a letter, so its upper-case
        // form 5E differs and the code is rejected. Were it made of digits alone, the two forms
        // would be equal and the code accepted.
        QTest::newRow("checksum case") << base + "#" + checksum(base + "#").toUpper() << (checksum(base + "#").toUpper() == checksum(base + "#")) << "p1" << QStringList({"acc=12", "sum=5"});
        // The length decides, not the content: "a=" looks like a variable, but with two characters
        // it is taken for the check value and fails. In the next row "n=2" has three and stays a
        // variable.
        QTest::newRow("two-character last piece is a checksum") << "--p1#acc=1#a=" << false << "" << QStringList();
        QTest::newRow("same-named variables") << "--p1#n=1#n=2" << true << "p1" << QStringList({"n=1", "n=2"});
        // The value ends at the second equals sign, so "acc=1=2" gives 1.
        QTest::newRow("second equals sign") << "--p1#acc=1=2" << true << "p1" << QStringList({"acc=1"});
        QTest::newRow("piece without equals skipped") << "--p1#junk#acc=9" << true << "p1" << QStringList({"acc=9"});
        // Shows that the check value uses one byte per character. The XOR over the lead bytes of
        // this text is 7c; over the full UTF-8 text it would include the second bytes as well.
        const QString cyr = QStringLiteral("--p1#имя=ё#");
        QTest::newRow("non-ASCII checksum") << cyr + checksum(cyr) << true << "p1" << QStringList({"имя=ё"});
    }
    void barcodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QFETCH(QString, provider);
        QFETCH(QStringList, vars);
        QVERIFY(startKiosk());
        QString id;
        QList<SessionVar> values;
        // The parser is called on its own first and then through barScanReceived, so a failure
        // shows whether the splitting or its use is at fault.
        QCOMPARE(core->splitProviderCode(code, id, values), ok);
        if (!ok) {
            // A rejected code must not start anything, not even a payment that is released again.
            core->barScanReceived(code);
            QVERIFY(ScriptedProcess::made().isEmpty());
            return;
        }
        QCOMPARE(id, provider);
        QStringList got;
        for (const SessionVar& v : values)
            got << v.name() + "=" + v.value();
        QCOMPARE(got, vars);
        core->barScanReceived(code);
        QCOMPARE(ScriptedProcess::made().size(), 1);
        QCOMPARE(lastProcess()->provider, provider);
        got.clear();
        // The values reach the payment as session variables, in the order of the code and with
        // same-named ones kept apart. Their source must be "barcode", to tell them from those
        // entered on a screen.
        for (const SessionVar& v : core->sessionVars->variables()) {
            QCOMPARE(v.source(), QStringLiteral("barcode"));
            got << v.name() + "=" + v.value();
        }
        QCOMPARE(got, vars);
    }

    void barcodeOfAnInactiveProviderAndItsLog()
    {
        QVERIFY(startKiosk());
        // The provider is switched off with the kiosk running, so the state has to be looked up
        // when the code is scanned.
        fx->exec(QStringLiteral("static.dat"), QStringLiteral("UPDATE provider SET active=0 WHERE provider_id='p2'"));
        core->barScanReceived(QStringLiteral("--p2#account=4711"));
        QVERIFY(ScriptedProcess::made().isEmpty());
        const QString dev = fx->root() + QStringLiteral("logs/devices/") + Logs::deviceFileName(QDate::currentDate());
        QFile f(dev);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The code has 17 characters, and the log may give that length and the first four, nothing
        // more. The next checks make sure that the account number appears neither as text nor in a
        // hex dump of the code.
        QVERIFY(text.contains(QLatin1String("Bar scanner receive code: length 17, begins '--p2'")));
        QVERIFY(!text.contains(QLatin1String("4711")));
        QVERIFY(!text.contains(QString::fromLatin1(QByteArray("--p2#account=4711").toHex())));
    }

    void rangesOfGroupOne_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("providers");
        // Group 1 holds p1 alone. The range of p2 is dropped, and so is that of "P1", since ids
        // are compared with regard to case. A range whose start is no number and whose end is
        // missing is kept as 0-0.
        QTest::newRow("filtered by group 1") << QByteArray("<r><a provider_id=\"p1\" start=\"1\" end=\"9\"/><b provider_id=\"p2\" start=\"1\" end=\"2\"/>"
                                                          "<c provider_id=\"P1\" start=\"3\" end=\"4\"/><d provider_id=\"p1\" start=\"x\"/></r>")
                                             << QStringList({"p1:1-9", "p1:0-0"});
        // A file that breaks off leaves the cache empty but must not keep the kiosk from starting.
        QTest::newRow("malformed") << QByteArray("<r><a provider_id=\"p1\"") << QStringList();
    }
    void rangesOfGroupOne()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, providers);
        writeFile(fx->root() + QStringLiteral("shared/ranges.xml"), file);
        QVERIFY(startKiosk());
        QStringList got;
        for (const ProviderRange& r : core->rangesCache)
            got << QStringLiteral("%1:%2-%3").arg(r.providerId).arg(r.first).arg(r.last);
        QCOMPARE(got, providers);
    }

    // --- payment end ---------------------------------------------------------

    void thankYou_data()
    {
        QTest::addColumn<QString>("paySystem");
        QTest::addColumn<QString>("text");
        // Without a name the text is the short one, not the long sentence with empty quotes in it.
        QTest::newRow("no payment service name") << "" << "Thank you";
        QTest::newRow("payment service name") << "QuickPay" << "Thank you for using \"QuickPay\"\npayment service";
    }
    void thankYou()
    {
        QFETCH(QString, paySystem);
        QFETCH(QString, text);
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::paySystemName), paySystem);
        QVERIFY(startKiosk());
        core->onProviderSelected(QStringLiteral("p1"), false, false);
        emit lastProcess()->paymentComplete();
        QCOMPARE(calls(core->forms->wgtComplete).last(), QStringLiteral("setThankYouText(") + text + QLatin1Char(')'));
        // The register holds no money in this case, so the thank-you screen comes up;
        // moneyLeftClosesTheRegister shows the other end of a payment.
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtComplete);
        QCOMPARE(core->formTimer.interval(), CompleteTimeoutMs);
        QVERIFY(!core->remainsMoneyTimer.isActive());
    }

    void moneyLeftClosesTheRegister()
    {
        QVERIFY(startKiosk());
        // Checks the default first. The long interval set next keeps the timer from running out
        // while the screens and the log are looked at.
        QCOMPARE(core->remainsMoneyInterval, RemainsMoneyMs);
        core->remainsMoneyInterval = 60000;
        core->onProviderSelected(QStringLiteral("p1"), false, false);
        // The money is put in after the payment has begun and is still there when it ends, as with
        // change that was not used.
        reg.held = 30;
        emit lastProcess()->paymentComplete();
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);   // no thank-you screen
        QVERIFY(core->remainsMoneyTimer.isActive());
        QVERIFY(log().contains(QLatin1String("Timer remains money started. interval: 60000")));
        // A form time-out reset starts the interval again.
        const QString started = QStringLiteral("Timer remains money started. interval: 60000");
        const int starts = occurrences(log(), started);
        core->resetFormTimeout(ScreenTimeoutMs);
        QCOMPARE(occurrences(log(), started), starts + 1);
        // The start of the timer has to be the last line logged, so the reset may not do anything
        // further with the register or the screens that leaves a line.
        QVERIFY(log().endsWith(QStringLiteral("Tarvik: ") + started + QLatin1Char('\n')));
        QCOMPARE(reg.count("close"), 0);
        // A new value does not touch the running timer; it counts from the next start, which the
        // reset below brings about.
        core->remainsMoneyInterval = 50;
        core->resetFormTimeout(ScreenTimeoutMs);
        // The timer is short now, and the register has to be closed once with the customer still
        // on the select screen.
        QVERIFY(SignalWaiter::waitFor([&] { return reg.count("close") == 1; }));
        QCOMPARE(reg.calls.last(), QStringLiteral("close"));
        QCOMPARE(reg.closeTimeout, 1000);
        QVERIFY(log().contains(QLatin1String("Closing payment register...")));
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);
        QVERIFY(!core->remainsMoneyTimer.isActive());
        // While a payment runs the timer stays off.
        reg.held = 5;
        core->onProviderSelected(QStringLiteral("p1"), false, false);
        core->resetFormTimeout(ScreenTimeoutMs);
        QVERIFY(!core->remainsMoneyTimer.isActive());
    }

    // --- notes no payment takes ---------------------------------------------

    void everyStackedNoteIsBookedOnce()
    {
        QVERIFY(startKiosk(true));
        // A real session number from the database, because the movements of the notes are stored
        // under it and counted below.
        reg.session = qint64(core->dbPay->getNewSession());
        // Counts the stored movements for cassette 1 in this session. Notes that a scripted
        // payment takes do not appear here, since it just counts them.
        const auto notes = [this] {
            return fx->count(QStringLiteral("base.dat"), QStringLiteral("SELECT COUNT(*) FROM noteOperations WHERE boxid=1 AND sesid=?"), {reg.session});
        };
        QCOMPARE(core->forms->getCurrentWidget(), core->splash->widget());

        // A payment at PAY takes its notes; one reported as it is released is the core's.
        core->onProviderSelected(QStringLiteral("p1"), false, false);
        ScriptedProcess* first = lastProcess();
        // From here on the payment listens to the validator. Until a payment has reached this
        // point, the notes belong to the core.
        first->reachPay(validator());
        QCoreApplication::processEvents();
        stackFromDevice(1, 100);
        QCoreApplication::processEvents();
        QCOMPARE(first->booked, 1);
        // The 100 went to the payment, so the core may not add it to the register as well; that
        // would book the note twice.
        QCOMPARE(reg.count("addBills"), 0);
        // The report comes from the device's thread and still waits in the main thread's queue
        // when the payment is cancelled on the next line. By the time it is handled the payment
        // has been released, so the core has to book the 50.
        stackFromDevice(1, 50);
        emit first->paymentCancel();
        QVERIFY(SignalWaiter::waitFor([&] { return reg.count("addBills") == 1; }));
        QCOMPARE(first->booked, 1);

        // A new payment before its PAY: the report is the core's, then the payment's.
        core->onProviderSelected(QStringLiteral("p2"), false, false);
        ScriptedProcess* second = lastProcess();
        // Reported before the payment listens, so the 10 is the core's even though the report is
        // still under way when reachPay runs. The 20 that follows is the payment's.
        stackFromDevice(1, 10);
        second->reachPay(validator());
        stackFromDevice(1, 20);
        QVERIFY(SignalWaiter::waitFor([&] { return second->booked == 1; }));
        // A short wait gives a second, wrong booking of the same note time to show up before the
        // counts are compared.
        QTest::qWait(20);
        QCOMPARE(reg.count("addBills"), 2);
        QCOMPARE(second->booked, 1);
        // The register is opened once for the two notes, not once for each.
        QCOMPARE(reg.count("open"), 1);
        QCOMPARE(reg.count("recordStacked 1|"), 2);
        // The note has to be recorded before it is added. The patterns end in ".*" because
        // QStringList::indexOf wants the expression to match the whole entry.
        QVERIFY(reg.calls.indexOf(QRegularExpression("recordStacked.*")) < reg.calls.indexOf(QRegularExpression("addBills.*")));
        // 50 from the cancelled payment and 10 from before the second one listened make 60. The
        // 100 and the 20 were taken by the payments.
        QCOMPARE(reg.held, 60.0);
        QCOMPARE(notes(), 2);

        // Without a payment: booked, the timer runs and the attract screen gives way.
        emit second->paymentComplete();
        // Emptied, so that goToMainForm chooses the attract screen and the next note can be seen
        // to replace it.
        reg.held = 0;
        core->goToMainForm();
        QCOMPARE(core->forms->getCurrentWidget(), core->splash->widget());
        // Cassette 2 this time, which keeps the note out of the count for cassette 1.
        stackFromDevice(2, 5);
        QVERIFY(SignalWaiter::waitFor([&] { return reg.count("addBills") == 3; }));
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);
        QVERIFY(core->remainsMoneyTimer.isActive());
        // No session: the money is in the register, no movement goes out with session 0.
        reg.session = 0;
        stackFromDevice(1, 5);
        QVERIFY(SignalWaiter::waitFor([&] { return reg.count("addBills") == 4; }));
        QCOMPARE(fx->count(QStringLiteral("base.dat"), QStringLiteral("SELECT COUNT(*) FROM noteOperations WHERE sesid=0")), 0);
    }

    // --- attract screen and adverts ------------------------------------------

    void attractScreen()
    {
        QVERIFY(startKiosk(true));
        // The context has to be set before init, because the screen may use it there; the two
        // calls are therefore checked as a pair at the start of the list.
        QCOMPARE(calls(core->splash).mid(0, 2), QStringList({"setContext(1|1|1)", "init"}));
        QCOMPARE(core->forms->getCurrentWidget(), core->splash->widget());
        // gotoMain opens the select screen though no money is left.
        splashSends("sendMain");
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);
        // An empty id is sent as an argument here and must not lead to a payment.
        splashSends("sendGroup", QLatin1String(""));
        splashSends("sendProvider", QLatin1String(""));
        QVERIFY(ScriptedProcess::made().isEmpty());
        // The text is no number and is converted to 0, so the request is logged as group 0.
        splashSends("sendGroup", QStringLiteral("x"));
        QVERIFY(log().contains(QLatin1String("Group selected: 0")));
    }

    void splashSettingWithoutPlugin_data()
    {
        QTest::addColumn<QString>("setting");
        // The four settings have to end alike, with no attract screen, an entry in the log and the
        // select screen as main form. The path that leads out of the plug-ins folder is treated
        // like a missing file.
        QTest::newRow("empty") << "";
        QTest::newRow("missing file") << "plugins/test/nosuchsplash.plugin.dll";
        QTest::newRow("not a splash plug-in") << "plugins/test/fakevalidator.plugin.dll";
        QTest::newRow("outside the plug-ins folder") << "../../etc/passwd";
    }
    void splashSettingWithoutPlugin()
    {
        QFETCH(QString, setting);
        fx->addProvider();
        useFakeValidator();
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), setting);
        // Started with startCore, since startKiosk would replace the setting under test with an
        // empty one or the test screen.
        QVERIFY(startCore());
        QVERIFY(!core->splash);
        QCOMPARE(core->forms->getCurrentWidget(), core->forms->wgtSelect);
        QVERIFY(log().contains(QLatin1String("\tInstance error!")));
    }

    void advertPages()
    {
        QVERIFY(startKiosk(true));
        const QString adverts = ApplicationPaths::getInstance()->advertPath();
        // The pages speak to the kiosk through the object Obj, which the view puts into them. A
        // finished advert leaves a row with its data in advert.dat, and that row is how the case
        // sees that the script has run.
        writeFile(adverts + "finish.html",
                  "<html><body><script>Obj.onAdvertFinish('x');</script>finished</body></html>");
        writeFile(adverts + "kill.html", "<html><body><script>Obj.deleteLater();</script></body></html>");
        writeFile(adverts + "exit.html", "<html><body><script>Obj.onAdvertExit();</script></body></html>");
        writeFile(adverts + "empty.html", "<html><body></body></html>");
        // Passes 'y' in place of 'x', and lies beside the advert folder, not in it.
        writeFile(fx->root() + "outside.html", "<html><body><script>Obj.onAdvertFinish('y');</script></body></html>");
        AbstractWgtAdvertForm* view = core->forms->wgtAdvertForm;
        // Counts finished adverts with the data 'x', the value sent by finish.html.
        const auto rows = [this] { return fx->count(QStringLiteral("advert.dat"), QStringLiteral("SELECT COUNT(*) FROM advTran WHERE state=1 AND data='x'")); };

        // Ignored without an id or content.
        core->onSelectAdvert(QString(), adverts + "finish.html");
        core->onSelectAdvert(QStringLiteral("a1"), QString());
        QVERIFY(calls(view).isEmpty());

        splashSends("sendAdvert", QStringLiteral("a1"), adverts + "finish.html");
        QCOMPARE(core->forms->getCurrentWidget(), view);
        // Loading a page and running its script needs the event loop and may take a while on a
        // busy machine, hence the limit of 20 seconds; the wait ends as soon as the row is there.
        QVERIFY(SignalWaiter::waitFor([&] { return rows() == 1; }, 20000));
        const QImage shot = view->grab().toImage();
        shot.save(fx->root() + QStringLiteral("advert.png"));

        // A page that deletes its object harms nothing; the next page gets a new one.
        core->onSelectAdvert(QStringLiteral("a2"), adverts + "kill.html");
        // Slots of the object can be called from the page, deleteLater among them. The view has to
        // notice the deletion and not keep a dangling pointer.
        QVERIFY(SignalWaiter::waitFor([&] { return view->javaScriptObject() == nullptr; }, 20000));
        core->onSelectAdvert(QStringLiteral("a3"), adverts + "finish.html");
        // The new object must exist as soon as the next advert is selected, before its page has
        // loaded.
        QVERIFY(view->javaScriptObject());
        QVERIFY(SignalWaiter::waitFor([&] { return rows() == 2; }, 20000));

        // Pages outside the kiosk's folders are refused.
        const int shown = calls(view).size();
        core->onSelectAdvert(QStringLiteral("a4"), fx->root() + "outside.html");
        // The three refusals cover an absolute path, a relative one that climbs out of its folder,
        // and a network address.
        core->onSelectAdvert(QStringLiteral("a5"), QStringLiteral("../outside.html"));
        core->onSelectAdvert(QStringLiteral("a6"), QStringLiteral("http://127.0.0.1:1/x.html"));
        QCOMPARE(calls(view).size(), shown);
        QCOMPARE(occurrences(log(), QStringLiteral("Advert page refused")), 3);

        // The page's exit shows the empty page and ends like a form time-out.
        core->onSelectAdvert(QStringLiteral("a7"), adverts + "exit.html");
        // The page is expected under its canonical path, with links and ".." resolved, since that
        // is the form in which the view receives it.
        QVERIFY(SignalWaiter::waitFor([&] { return calls(view).last() == QStringLiteral("showPage(") + QFileInfo(adverts + "empty.html").canonicalFilePath() + ")"; }, 20000));
        // The exit runs through the same end as an expired form timer, so it leads to the main
        // form, here the attract screen.
        QVERIFY(SignalWaiter::waitFor([&] { return core->forms->getCurrentWidget() == core->splash->widget(); }, 20000));
        QVERIFY(log().contains(QLatin1String("Form timeout!")));
    }

    void secondScreen_data()
    {
        QTest::addColumn<int>("screens");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("built");
        // The second view needs both a second screen and a page. A third screen changes nothing:
        // the view still belongs on the second.
        QTest::newRow("one screen") << 1 << "second.html" << false;
        QTest::newRow("two screens") << 2 << "second.html" << true;
        QTest::newRow("three screens") << 3 << "second.html" << true;
        QTest::newRow("no page set") << 2 << "" << false;
    }
    void secondScreen()
    {
        QFETCH(int, screens);
        QFETCH(QString, page);
        QFETCH(bool, built);
        KioskFixture::setSetting(Settings::keyPath<Setting::uri>(Setting::uri::secondScreenAdvert), page);
        fx->addProvider();
        useFakeValidator();
        writeFile(fx->root() + QStringLiteral("adverts/second.html"), "<html><body>second</body></html>");
        // Built by hand, because the list of screens has to be replaced after the core is made and
        // before init reads it.
        core.reset(new Tarvik);
        const QList<QRect> geometries = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 800, 600), QRect(2080, 0, 1024, 768)};
        // Returns the first entries of the list, so 2 gives the screens at x = 0 and x = 1280. The
        // lambda holds copies and may be called after this case's variables have changed.
        core->screenList = [geometries, screens] { return geometries.mid(0, screens); };
        QVERIFY(core->init());
        QCOMPARE(core->secondView != nullptr, built);
        if (!built)
            return;
        // normalGeometry is the place of the window outside full-screen mode, so the check holds
        // even if the view fills its screen.
        QCOMPARE(core->secondView->normalGeometry().topLeft(), geometries.at(1).topLeft());
        QCOMPARE(core->secondView->url(), QUrl::fromLocalFile(ApplicationPaths::getInstance()->advertPath() + page));
        QWebSettings* web = core->secondView->settings();
        QVERIFY(web->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(web->testAttribute(QWebSettings::PluginsEnabled));
        QCOMPARE(web->localStoragePath(), ApplicationPaths::getInstance()->sharedPath() + QStringLiteral("webcache/"));
        QVERIFY(QFileInfo(ApplicationPaths::getInstance()->sharedPath() + QStringLiteral("webcache")).isDir());
        QCOMPARE(core->secondView->page()->mainFrame()->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
        // A page that leads away from the kiosk's files is not followed.
        core->secondView->load(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        QVERIFY(log().contains(QLatin1String("Second screen page refused: 'http://127.0.0.1:1/'")));
    }

    // --- information texts -----------------------------------------------------

    void terminalInformation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("sharedFile");
        QTest::addColumn<QString>("mainMenu");
        // "default" stands for English here. The rows look for labels that differ between the
        // templates, so a text in the wrong language does not pass.
        QTest::newRow("default is en") << "default" << "Tarvik version:" << false << "Main menu";
        QTest::newRow("en") << "en" << "Support phone:" << false << "Main menu";
        QTest::newRow("pt") << "pt" << "Versão:" << false << "Menu principal";
        QTest::newRow("ru") << "ru" << "Режим работы диспетчера:" << false << "Главное меню";
        QTest::newRow("shared file overrides") << "ru" << "Our kiosk" << true << "Главное меню";
        // No template exists for this language, and the widget must then not be shown at all.
        QTest::newRow("no template") << "xx" << "" << false << "";
    }
    void terminalInformation()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(bool, sharedFile);
        QFETCH(QString, mainMenu);
        using Setting::general;
        KioskFixture::setSetting(Settings::keyPath<general>(general::language), language);
        // Contains markup on purpose: the values are put into an HTML page, so they have to arrive
        // escaped, as &lt;b&gt;A&amp;B&lt;/b&gt;, and not be read as tags.
        KioskFixture::setSetting(Settings::keyPath<general>(general::dealerPerson), QStringLiteral("<b>A&B</b>"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::supportPhone), QStringLiteral("+7 800"));
        KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), QStringLiteral("42"));
        if (sharedFile)
            writeFile(fx->root() + "shared/terminalinfo.html", "<p>Our kiosk %%version%% %%person%% %%paySystem%%</p>");
        QVERIFY(startKiosk());
        QObject* info = core->infoWidget;
        core->onTerminalInfoClicked();
        // The widget records other calls as well, such as those for its buttons; only the ones
        // that carry the page count here.
        const QStringList made = calls(info).filter(QStringLiteral("setCustomData"));
        if (label.isEmpty()) {
            QVERIFY(made.isEmpty());
            QVERIFY(log().contains(QLatin1String(":/terminalinfo_xx.html not found, no show terminal info")));
            // No timer may run, since the customer stays on the screen shown before.
            QVERIFY(!core->formTimer.isActive());
            return;
        }
        // One click fills the page once, so the text found below is the one the customer sees.
        QCOMPARE(made.size(), 1);
        const QString html = made.first();
        QVERIFY2(html.contains(label), qPrintable(html));
        QVERIFY(html.contains(QLatin1String("&lt;b&gt;A&amp;B&lt;/b&gt;")));
        QVERIFY(!html.contains(QLatin1String("<b>A&B")));
        QVERIFY(!html.contains(QLatin1String("%%person%%")));
        if (sharedFile) {
            // The shared file replaces the built-in text for the language but goes through the
            // same filling in of values.
            QVERIFY(html.contains(QLatin1String("Our kiosk 2.5.2.0")));
            QVERIFY(html.contains(QLatin1String("%%paySystem%%")));   // a placeholder of the label only
        } else {
            QVERIFY(html.contains(QLatin1String("42 : ")));
            QVERIFY(html.contains(QLatin1String("+7 800")));
        }
        // Back and Next hidden, the main menu shown, in the language.
        QVERIFY(QRegularExpression(QStringLiteral("^setButtonProperty\\([^|]+\\|hidden\\|[^|]+\\|hidden\\|") + mainMenu
                                   + QStringLiteral("\\|shown\\)$")).match(calls(info).last()).hasMatch());
        QCOMPARE(core->forms->getCurrentWidget(), info);
        QCOMPARE(core->formTimer.interval(), TerminalInfoTimeoutMs);
        // Given a fixed size before the picture is taken, so that it does not depend on the size
        // the widget happens to have.
        core->infoWidget->resize(1024, 500);
        const QImage shot = core->infoWidget->grab().toImage();
        QVERIFY(shot.save(fx->root() + QStringLiteral("terminal_info_") + QTest::currentDataTag() + QStringLiteral(".png")));
        if (qEnvironmentVariableIsSet("TARVIK_SCREENSHOTS"))
            shot.save(qEnvironmentVariable("TARVIK_SCREENSHOTS") + QStringLiteral("/terminal_info_") + language + QStringLiteral(".png"));
    }

    void dispatcherLabel_data()
    {
        QTest::addColumn<QString>("setting");   // %root% stands for the application root
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none: the language's own") << "" << "pt" << "Linha de apoio ao cliente";
        QTest::newRow("ru label") << "" << "ru" << "Звоните: +7 &amp; 800";
        // The setting may name a file by its full path, provided it lies under the application's
        // root, or by a name relative to the shared folder. A path outside the root is not read,
        // and the language's own label is used.
        QTest::newRow("absolute file") << "%root%label.html" << "en" << "root label +7 &amp; 800 Pay";
        QTest::newRow("relative to the shared folder") << "shared_label.html" << "en" << "shared label";
        QTest::newRow("outside the root") << "/etc/hostname" << "en" << "Support phone";
        // If the setting names no file and the language has no template, the text of the setting
        // itself becomes the label, and the log says so.
        QTest::newRow("no file, no template") << "plain text" << "xx" << "plain text";
    }
    void dispatcherLabel()
    {
        QFETCH(QString, setting);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        using Setting::general;
        // The rows cannot know the folder that the fixture creates, so they carry a placeholder,
        // which is filled in here.
        setting.replace(QLatin1String("%root%"), fx->root());
        writeFile(fx->root() + "label.html", QByteArray("<p>root label %%phone%% %%paySystem%%</p>\0hidden", 47));
        writeFile(fx->root() + "shared/shared_label.html", "<p>shared label</p>");
        KioskFixture::setSetting(Settings::keyPath<general>(general::dispatcherInfo), setting);
        KioskFixture::setSetting(Settings::keyPath<general>(general::language), language);
        // The ampersand shows whether values are escaped in the label: the rows expect "+7 &amp;
        // 800".
        KioskFixture::setSetting(Settings::keyPath<general>(general::supportPhone), QStringLiteral("+7 & 800"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::paySystemName), QStringLiteral("Pay"));
        QVERIFY(startKiosk());
        QVERIFY2(core->dispLabel.contains(expected), qPrintable(core->dispLabel));
        QVERIFY(!core->dispLabel.contains(QLatin1String("hidden")));
        if (language == "xx") {
            QCOMPARE(core->dispLabel, setting);
            QVERIFY(log().contains(QLatin1String("Error: Not found file for dispinfo")));
        }
    }

    void languageChange()
    {
        QVERIFY(startKiosk());
        AbstractForms* f = core->forms;
        // The setting is changed first and then the signal sent, because the signal carries no
        // language and the core reads it from the settings.
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::language), QStringLiteral("ru"));
        emit f->languageChanged();
        QCOMPARE(core->language, QStringLiteral("ru"));
        QVERIFY(calls(f->wgtSelect).contains(QStringLiteral("updateTranslation()")));
        // The information widget belongs to the core and not to the skin, so the core has to pass
        // the change on to it separately.
        QVERIFY(calls(core->infoWidget).contains(QStringLiteral("updateTranslation()")));
        QVERIFY(core->dispLabel.contains(QStringLiteral("Служба сервиса")));
        // The number of groups on the select screen has to agree with the core's own list after
        // the change.
        QCOMPARE(f->wgtSelect->property("groupTotal").toInt(), core->providerGroups.size());
        // The core's own texts in the kiosk's catalogues.
        core->onPaymentComplete();
        QCOMPARE(calls(f->wgtComplete).last(), QStringLiteral("setThankYouText(Спасибо)"));
        // A second change makes sure that the Russian texts are replaced, and do not stay in
        // effect over the new ones.
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::language), QStringLiteral("pt"));
        core->onLanguageChanged();
        core->onPaymentComplete();
        QCOMPARE(calls(f->wgtComplete).last(), QStringLiteral("setThankYouText(Obrigado)"));
    }
};

// A static member needs this definition outside the class; initTestCase sets it and
// cleanupTestCase deletes the tree.
PluginTree* TarvikJourneyTest::tree = nullptr;

QTEST_MAIN(TarvikJourneyTest)
#include "tst_tarvikjourney.moc"

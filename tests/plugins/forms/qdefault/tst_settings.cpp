/*
 * Drives SettingsForm, the kiosk's settings editor, through its named child widgets, with a fake
 * helper in place of the devices and the record store. A typical case builds a form and a Helper,
 * links them with setAdminHelper, loads values with setSettings, then clicks buttons and compares
 * the widgets with what the helper recorded. Each case has its own form, but all share one
 * temporary application root and one settings store, so init clears the stored gateway addresses
 * before each run. Dialogs block the click that opens them, so their answer is scheduled before
 * the click. The last cases switch languages and save screenshots of the pages.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <defaultforms.h>
#include <keyboard.h>
#include <settings/settingsform.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/fakeadminhelper.h>
#include <support/fakecassette.h>
#include <support/tempapproot.h>
#include <translator/translator.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// The suffix is also the tail of the form's object name. For "15" builtState expects a fixed
// 1024x768 form; for other suffixes it expects 1280x1024 and checks a table of widget positions as
// well.
const bool small = layoutSuffix == "15";

// A helper whose devices, lists and answers a case sets; device calls note
// whether the dispenser frame was enabled while they ran.
class Helper : public FakeAdminHelper
{
public:
    // connectionCheckAndPrinter expects these two numbers in the character count fields after the
    // "default" buttons are clicked, so a change here has to be made there too.
    Helper()
    {
        bigChars = 42;
        smallChars = 56;
    }
    // The overrides below read the members at call time, so a case may change an answer after the
    // form has its helper. The form sees the new answer the next time it asks.
    bool isMoneyAcceptorValid() override { return billValid; }
    bool isDispenserValid() override { return dispenserValid; }
    int dispenserCassetteCount() override { return dispenserCassettes.size(); }
    // The two connection calls go straight into the inherited call log and not through record(),
    // so they leave no entry in frameDuringCall. That list therefore pairs with the dispenser
    // calls alone, not with calls as a whole.
    void checkConnection() override { calls << "check"; }
    void stopCheckConnection() override { calls << "stopCheck"; }
    void dispenserPurge() override { record("purge"); }
    void dispenserTestDispense(int c) override { record("test " + QString::number(c)); }
    void dispenserDispenseBanknote(int c) override { record("one " + QString::number(c)); }
    // Both arguments go into one log entry: cassette 2 and value 500 give "nominal 2 500".
    void setRecyclerCassetteNominal(int c, double v) override
    {
        record(QString("nominal %1 %2").arg(c).arg(v));
    }

    // Logs the call and samples the frame at the same moment, while the form is still inside the
    // device call. A check made after the click could not see a frame that is disabled and enabled
    // again within it.
    void record(const QString& call)
    {
        calls << call;
        // The frame is disabled while a device call runs.
        frameDuringCall << (frame ? frame->isEnabled() : true);
    }

    // Both flags start true, so a case that sets nothing has a working validator and a valid
    // dispenser. The dispenser still counts zero cassettes until a case adds some.
    bool billValid = true;
    bool dispenserValid = true;
    // One entry per call that passes through record(), in call order.
    QList<bool> frameDuringCall;
    // The widget to sample, owned by the form. While it is null, record() notes true, so cases
    // that do not care about the frame need not set it.
    QWidget* frame = nullptr;
};

// Builds a record with the same phone and, unless given, the same password each time. The default
// "secret" is what collectorsEditing expects to find in the password field.
Collector collector(int id, const QString& name, bool admin, const QString& password = "secret")
{
    Collector c;
    c.id = id;
    c.name = name;
    c.isAdmin = admin;
    c.password = password;
    c.phone = "+7 900";
    return c;
}

// The records are out of display order on purpose of the check: ids 5, -1, 0, 7 go in, and
// collectorsList expects rows 0, -1, 5, 7. Id 0 is the built-in administrator and -1 the built-in
// collector. Several cases address rows by number, so row 2 means Olga and row 3 means Boris.
QList<Collector> someCollectors()
{
    return {collector(5, "Olga", false), collector(-1, "Collector", false), collector(0, "Admin", true),
            collector(7, "Boris", true)};
}

// Returns the row texts from top to bottom, so one comparison checks the count, the order and the
// wording together. An empty list gives an empty result.
QStringList texts(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// The same for a combo box: the item texts in index order, whichever item is current.
QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Runs the dialog a slot opens: the check gets the open modal widget.
void onModal(std::function<void(QWidget*)> check)
{
    // The timer fires once an event loop runs, which is normally the dialog's own loop. Call this
    // before the click that opens the dialog, since that click does not return until the dialog
    // closes. The callback is copied into the timer, but whatever it captured by reference must
    // still exist when it runs.
    QTimer::singleShot(0, [check] {
        QWidget* w = QApplication::activeModalWidget();
        // The dialog may not be up when the timer fires, so this keeps processing events for up to
        // five seconds. On a timeout the macro records a failure and leaves the lambda, and check
        // is not called.
        QTRY_VERIFY_WITH_TIMEOUT((w = QApplication::activeModalWidget()) != nullptr, 5000);
        check(w);
    });
}

// Schedules the reply to the next message box. The optional pointers receive the question and
// whether No is the default button; they are copied into the callback and written later, so the
// variables behind them must outlive the dialog.
void answer(QMessageBox::StandardButton button, QString* text = nullptr, bool* noIsDefault = nullptr)
{
    onModal([=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        // The box is read before its button is clicked, as the click ends the dialog.
        if (text)
            *text = box->text();
        if (noIsDefault)
            *noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->button(button)->click();
    });
}

// Derives the title from the id, so "3" becomes "Provider 3" and the list texts in favourites show
// the order of the ids directly.
PaymentAttributeList providers(const QStringList& ids)
{
    PaymentAttributeList out;
    for (const QString& id : ids)
        out << PaymentAttribute(id, "Provider " + id);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// supplies the rows for its namesake, which then runs once per row, with init() before each of
// those runs.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void objectTree_data();
    void objectTree();
    void builtState();
    void keyboardInput();
    void clockAndLists();
    void languageChangeKeepsValues();
    void denominations_data();
    void denominations();
    void fileChoosers_data();
    void fileChoosers();
    void connectionCheckAndPrinter();
    void backSteps();
    void testPagesFromHelper_data();
    void testPagesFromHelper();
    void collectorsList();
    void collectorsEditing();
    void collectorsFailedStore();
    void collectorsRemove();
    void gateUrls();
    void favourites();
    void dispenserPage();
    void dispenserCalls();
    void billValidatorTest();
    void translations();
    void screenshots();

private:
    // Held by the test object and not by a case, so the temporary root and the paths in it last
    // through the whole run.
    QScopedPointer<TempAppRoot> m_root;
    QScopedPointer<DefaultForms> m_forms;
};

void TestSettings::initTestCase()
{
    // Runs once, ahead of init() and of every case, so the root is in place before the first use
    // of the settings store here.
    m_root.reset(new TempAppRoot);
}

// Runs before each case and each data row. gateUrls writes addresses to the shared store and
// expects to start from the default one, so the array is removed here, and sync() carries the
// removal to the store's file.
void TestSettings::init()
{
    QSettings* store = Settings::instance()->getStorage();
    store->remove("gateUrls");
    store->sync();
}

// Every widget the editor's code reaches, with its kind.
void TestSettings::objectTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // Each pair is an object name and an exact class name. Code that finds widgets by name depends
    // on these strings, so renaming a widget in a layout has to be matched here.
    const char* const tree[][2] = {
        {"tbSettings", "QTabWidget"}, {"fKeyboard", "QFrame"}, {"pbBack", "QPushButton"}, {"pbNext", "QPushButton"},
        {"lCurrentTime", "QLabel"}, {"tbCustom", "QWidget"}, {"tbAccess", "QWidget"}, {"tbAuth", "QWidget"},
        {"tbDevices", "QWidget"}, {"tbPlugins", "QWidget"}, {"tbConnection", "QWidget"}, {"tbPath", "QWidget"},
        {"tbInfo", "QWidget"}, {"cbLanguages", "QComboBox"}, {"cbStyle", "QComboBox"}, {"cbCurrency", "QComboBox"},
        {"dateTimeEdit", "QDateTimeEdit"}, {"cbEnableSounds", "QCheckBox"}, {"cbAutoUpdate", "QCheckBox"},
        {"cbPrintBarCodeOnComplete", "QCheckBox"}, {"frameAddon", "QFrame"}, {"twGeneralAddon", "QTabWidget"},
        {"tbKeyboardLang", "QWidget"}, {"lwKeyboardLayouts", "QListWidget"}, {"tbNominals", "QWidget"},
        {"saAvalilableNominals", "QScrollArea"}, {"wAvailableNominals", "QWidget"}, {"tbTOPProviders", "QWidget"},
        {"rbFavProvAutoSort", "QRadioButton"}, {"rbFavProvCustomSort", "QRadioButton"},
        {"lwFavProviders", "QListWidget"}, {"bFavPrvUp", "QToolButton"}, {"bFavPrvDown", "QToolButton"},
        {"tbKKM", "QWidget"}, {"cb_kkmForcePrint", "QCheckBox"}, {"cb_kkmAutoZReport", "QCheckBox"},
        {"fkkmAutoZReport", "QFrame"}, {"bMinusTime", "QToolButton"}, {"teAutoZReport", "QTimeEdit"},
        {"bPlusTime", "QToolButton"}, {"lkkmAutoZReportHelp", "QLabel"}, {"lkkmCurrentTime", "QLabel"},
        {"leAdminCombination", "QLineEdit"}, {"lwCollectors", "QListWidget"}, {"bAddCollector", "QPushButton"},
        {"bEditCollector", "QPushButton"}, {"bRemoveCollector", "QPushButton"}, {"fInputCollector", "QFrame"},
        {"cbCollectorIsAdmin", "QCheckBox"}, {"leCollectorName", "QLineEdit"}, {"leCollectorPhone", "QLineEdit"},
        {"leCollectorPassword", "QLineEdit"}, {"bCollectorShowPwd", "QPushButton"},
        {"bCollectorApplyChange", "QPushButton"}, {"bCollectorCancelChange", "QPushButton"},
        {"leLogin", "QLineEdit"}, {"lePassword", "QLineEdit"}, {"lePointId", "QLineEdit"},
        {"lePaySystemName", "QLineEdit"}, {"lePaySystemLogo", "QLineEdit"}, {"bOpenPaySystemLogo", "QToolButton"},
        {"cbSignType", "QComboBox"}, {"leMD5PassPhrase", "QLineEdit"}, {"leCapiPrivateKey", "QLineEdit"},
        {"bOpenPrivateKey", "QToolButton"}, {"leCapiPublicKey", "QLineEdit"}, {"bOpenPublicKey", "QToolButton"},
        {"cbBillValidatorPort", "QComboBox"}, {"cbCoinAcceptorPort", "QComboBox"}, {"cbDispenserPort", "QComboBox"},
        {"cbPrinterPort", "QComboBox"}, {"cbPrinterPortSpeed", "QComboBox"}, {"cbWatchdogPort", "QComboBox"},
        {"cbModemPort", "QComboBox"}, {"cbBarScannerPort", "QComboBox"}, {"cbBarScannerAlwaysOn", "QCheckBox"},
        {"cbAutoSearch", "QCheckBox"}, {"cbScanLPT", "QCheckBox"}, {"cbDebugLog", "QCheckBox"},
        {"frameDevices", "QFrame"}, {"twDevices", "QTabWidget"}, {"tabDispenser", "QWidget"},
        {"fDispenser", "QFrame"}, {"lDispNoteState", "QLabel"}, {"gbDispenserCassettes", "QGroupBox"},
        {"dispenserActions", "QStackedWidget"}, {"pageDispenser", "QWidget"}, {"bPurge", "QPushButton"},
        {"bDispenseBanknote", "QPushButton"}, {"bTestDispense", "QPushButton"}, {"pageRecycler", "QWidget"},
        {"cbCassetteNominals", "QComboBox"}, {"bSetNominal", "QPushButton"},
        {"bDispenseFromCassette", "QPushButton"}, {"tabTestBillValidator", "QWidget"}, {"teBillLog", "QTextEdit"},
        {"pbBillEnable", "QPushButton"}, {"pbBillDisable", "QPushButton"}, {"tabPrinter", "QWidget"},
        {"lePaperWidth", "QLineEdit"}, {"leBigCharCount", "QLineEdit"}, {"pbBigCharDefault", "QPushButton"},
        {"leSmallCharCount", "QLineEdit"}, {"pbSmallCharDefault", "QPushButton"},
        {"pbCustomPrinterSettings", "QPushButton"}, {"cbBillvalidatorPlugin", "QComboBox"},
        {"cbCoinAcceptorPlugin", "QComboBox"}, {"cbDispenserPlugin", "QComboBox"}, {"cbModemPlugin", "QComboBox"},
        {"cbPrinterPlugin", "QComboBox"}, {"cbWatchdogPlugin", "QComboBox"}, {"cbBarScannerPlugin", "QComboBox"},
        {"cbSplashScreenPlugin", "QComboBox"}, {"lSplashScreenPlugin", "QLabel"}, {"cbUseModem", "QCheckBox"},
        {"leModemLogin", "QLineEdit"}, {"leModemPass", "QLineEdit"}, {"lePhoneNumber", "QLineEdit"},
        {"leInitString", "QLineEdit"}, {"cbUseProxy", "QCheckBox"}, {"leProxyHost", "QLineEdit"},
        {"leProxyPort", "QLineEdit"}, {"leProxyLogin", "QLineEdit"}, {"leProxyPassword", "QLineEdit"},
        {"leCustomConnectionName", "QLineEdit"}, {"bCheckConnection", "QPushButton"},
        {"lCheckConnectionResult", "QLabel"}, {"label_59", "QLabel"}, {"cbDatabasePath", "QComboBox"},
        {"cbLogPath", "QComboBox"}, {"cbAdvertPath", "QComboBox"}, {"cbSecondAdvertPath", "QComboBox"},
        {"leUpdaterUrl", "QLineEdit"}, {"leUpdaterFileName", "QLineEdit"}, {"leMonitoringUrl", "QLineEdit"},
        {"swGateUrls", "QStackedWidget"}, {"pGateUrlsEdit", "QWidget"}, {"lwGateUrls", "QListWidget"},
        {"bGateUrlUp", "QToolButton"}, {"bGateUrlDown", "QToolButton"}, {"bGateUrlDel", "QToolButton"},
        {"leGateUrl", "QLineEdit"}, {"bGateUrlAdd", "QToolButton"}, {"bGateUrlsApply", "QPushButton"},
        {"pGateUrlsResult", "QWidget"}, {"lGateUrls", "QLabel"}, {"bGateUrlsEdit", "QPushButton"},
        {"leManagerProne", "QLineEdit"}, {"leDealerInn", "QLineEdit"}, {"leOfficeAddress", "QLineEdit"},
        {"lePointAddress", "QLineEdit"}, {"leTPIN", "QLineEdit"}, {"leDealerInfo", "QLineEdit"},
        {"leOnScreenInfo", "QLineEdit"}, {"leSenderEmail", "QLineEdit"}};
    // The widget name doubles as the row name, so a failure report says which widget is missing or
    // of another kind.
    for (const auto& row : tree)
        QTest::newRow(row[0]) << row[0] << row[1];
}

void TestSettings::objectTree()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    // The form gets neither a helper nor settings here, so each widget has to exist straight after
    // construction.
    SettingsForm form;
    QObject* o = form.findChild<QObject*>(name);
    QVERIFY2(o, qPrintable(name));
    // className() gives the most derived class with a meta-object, so a subclass would not match:
    // a QPushButton replaced by a Q_OBJECT class derived from it fails this comparison.
    QCOMPARE(QString(o->metaObject()->className()), kind);
}

void TestSettings::builtState()
{
    SettingsForm form;
    // The same name appears in the style sheet's selector, checked a few lines below. If the two
    // differed, the rules for the form itself would not match it.
    QCOMPARE(form.objectName(), "SettingsForm" + layoutSuffix);
    QCOMPARE(form.size(), small ? QSize(1024, 768) : QSize(1280, 1024));
    // Equal minimum and maximum sizes mean the form cannot be resized, which the absolute
    // positions below depend on.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.styleSheet().contains("QWidget#SettingsForm" + layoutSuffix));
    if (!small) {
        // Places of the 1280x1024 layout.
        const QList<QPair<const char*, QRect>> places = {
            {"tbSettings", {23, 25, 1232, 511}},      {"fKeyboard", {23, 550, 1232, 281}},
            {"pbBack", {23, 847, 297, 158}},          {"lCurrentTime", {360, 850, 571, 141}},
            {"pbNext", {959, 847, 297, 158}},         {"cbStyle", {30, 100, 270, 40}},
            {"frameAddon", {580, 0, 651, 441}},       {"lwCollectors", {20, 110, 451, 331}},
            {"fInputCollector", {660, 80, 560, 360}}, {"leCollectorPassword", {10, 218, 431, 40}},
            {"bOpenPrivateKey", {1160, 170, 41, 41}}, {"frameDevices", {670, 10, 551, 441}},
            {"cbSplashScreenPlugin", {420, 170, 381, 40}}, {"swGateUrls", {640, 240, 581, 211}},
            {"leSenderEmail", {30, 380, 1170, 40}},   {"bGateUrlsApply", {470, 160, 101, 41}}};
        // geometry() is relative to the parent widget, so widgets on different pages may have
        // overlapping rectangles in this table.
        for (const auto& p : places)
            QVERIFY2(child<QWidget>(&form, p.first)->geometry() == p.second, p.first);
    }

    // Each entry joins the page's object name and its caption. This fixes the page order too,
    // which other cases rely on when they select pages by index, for example 2 for tbAuth and 3
    // for tbDevices.
    auto* tabs = child<QTabWidget>(&form, "tbSettings");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->widget(i)->objectName() + "=" + tabs->tabText(i);
    QCOMPARE(titles, QStringList({"tbCustom=General", "tbAccess=Access", "tbAuth=Authorization", "tbDevices=Devices",
                                  "tbPlugins=Plugins", "tbConnection=Connection", "tbPath=Paths",
                                  "tbInfo=Information"}));
    // The start pages are checked by the object name of the current page, which does not change
    // with the language.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(child<QTabWidget>(&form, "twGeneralAddon")->currentWidget()->objectName(), QString("tbKeyboardLang"));
    QCOMPARE(child<QTabWidget>(&form, "twDevices")->currentWidget()->objectName(), QString("tabDispenser"));
    QCOMPARE(child<QStackedWidget>(&form, "dispenserActions")->currentWidget()->objectName(), QString("pageDispenser"));
    QCOMPARE(child<QStackedWidget>(&form, "swGateUrls")->currentWidget()->objectName(), QString("pGateUrlsEdit"));
    // With no list loaded there is no current row, and Qt reports that as -1.
    QCOMPARE(child<QListWidget>(&form, "lwCollectors")->currentRow(), -1);

    // Masks, focus policies and the speed list.
    for (const char* masked : {"lePassword", "leMD5PassPhrase", "leModemPass", "leProxyPassword",
                               "leAdminCombination", "leCollectorPassword"})
        QVERIFY2(child<QLineEdit>(&form, masked)->echoMode() == QLineEdit::Password, masked);
    QCOMPARE(child<QLineEdit>(&form, "leCollectorPhone")->echoMode(), QLineEdit::Normal);
    // Tapping a control that takes no focus leaves the text field focused, so the on-screen
    // keyboard keeps typing into it. keyboardInput tries this with cbUseModem.
    for (const char* none : {"pbBack", "pbNext", "tbSettings", "lwKeyboardLayouts", "cbEnableSounds", "cbAutoUpdate",
                             "cbPrintBarCodeOnComplete", "cb_kkmForcePrint", "cb_kkmAutoZReport",
                             "cbCollectorIsAdmin", "cbBarScannerAlwaysOn", "cbAutoSearch", "cbScanLPT", "cbUseModem",
                             "cbUseProxy"})
        QVERIFY2(child<QWidget>(&form, none)->focusPolicy() == Qt::NoFocus, none);
    QCOMPARE(child<QWidget>(&form, "lwCollectors")->focusPolicy(), Qt::ClickFocus);
    auto* speed = child<QComboBox>(&form, "cbPrinterPortSpeed");
    QCOMPARE(items(speed), QStringList({"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"}));
    QCOMPARE(speed->currentText(), QString("1200"));
    QCOMPARE(child<QPushButton>(&form, "bSetNominal")->text(), QString("Set\n nominal"));
    QVERIFY(child<QPushButton>(&form, "bCollectorShowPwd")->isCheckable());
    QCOMPARE(child<QTextEdit>(&form, "teBillLog")->textInteractionFlags(), Qt::NoTextInteraction);

    // The focus chain from the language chooser on.
    const QStringList chain = {"cbLanguages", "cbCurrency", "cbStyle", "teAutoZReport", "bMinusTime", "bPlusTime",
                               "leAdminCombination"};
    // Compares each name with its successor, so the seven names give six steps.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget* w = child<QWidget>(&form, qPrintable(chain[i]));
        // Labels, frames and a spin box's inner editor sit between the stops.
        QWidget* next = w->nextInFocusChain();
        // Skips children of the widget itself, widgets that Tab does not stop at, and widgets
        // without a name. What remains is the next named stop a user would reach with Tab.
        while (next->parentWidget() == w || !(next->focusPolicy() & Qt::TabFocus) || next->objectName().isEmpty())
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), chain[i + 1]);
    }

    // "-" and "+" step the Z report time in both layouts; the custom order
    // button drives the arrows, which start enabled.
    auto* z = child<QTimeEdit>(&form, "teAutoZReport");
    QCOMPARE(z->time(), QTime(0, 0));
    // A time editor steps its current section, so the hour is selected first. The plus button then
    // turns 00:00 into 01:00, and minus brings it back.
    z->setCurrentSection(QDateTimeEdit::HourSection);
    // The click slot is called by name, with no mouse event, as the form is not shown here. It
    // still does nothing on a disabled button, so the time change also shows that the button is
    // enabled.
    QMetaObject::invokeMethod(child<QToolButton>(&form, "bPlusTime"), "click");
    QCOMPARE(z->time(), QTime(1, 0));
    QMetaObject::invokeMethod(child<QToolButton>(&form, "bMinusTime"), "click");
    QCOMPARE(z->time(), QTime(0, 0));
    auto* up = child<QToolButton>(&form, "bFavPrvUp");
    auto* down = child<QToolButton>(&form, "bFavPrvDown");
    QVERIFY(up->isEnabled() && down->isEnabled());
    // The custom order is chosen first, so the later choice of the automatic order is a real
    // change away from it. The arrows stay enabled after the first step and are disabled after the
    // second.
    child<QRadioButton>(&form, "rbFavProvCustomSort")->setChecked(true);
    QVERIFY(up->isEnabled());
    child<QRadioButton>(&form, "rbFavProvAutoSort")->setChecked(true);
    QVERIFY(!up->isEnabled() && !down->isEnabled());
}

void TestSettings::keyboardInput()
{
    SettingsForm form;
    form.setKeyboards(":/keyboard.ini", {"EN"});
    form.show();
    // Keys go to the application's focus widget, and a window that is not active has none. The
    // wait makes the rest of the case independent of how fast the window system activates the
    // form.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* name = child<QLineEdit>(&form, "leLogin");
    auto* other = child<QLineEdit>(&form, "lePointId");
    // Index 2 is the authorization page. A widget on a page that is not shown cannot receive the
    // focus, so the page is switched before setFocus().
    child<QTabWidget>(&form, "tbSettings")->setCurrentIndex(2);

    // No focus widget: nothing happens.
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    form.onKeyClicked("x");
    // Events are processed before the text is read, so a key delivered as a posted event would
    // show up here too. Without this the check for an empty field could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(name->text(), QString());

    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    for (const char* key : {"a", "b", "c"})
        form.onKeyClicked(key);
    QCoreApplication::processEvents();
    QCOMPARE(name->text(), QString("abc"));

    // A tap on a check box that takes no focus leaves the field focused.
    QTest::mouseClick(child<QCheckBox>(&form, "cbUseModem"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), name);

    // Shift is switched on first to show that the action key releases it. Backspace takes the last
    // letter, so "abc" becomes "ab", and Shift is off afterwards.
    form.keyboard()->setShift(true);
    form.onActionButtonClicked(AbstractKeyboard::Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(name->text(), QString("ab"));
    QVERIFY(!form.keyboard()->isShift());

    form.keyboard()->setShift(true);
    form.onActionButtonClicked(AbstractKeyboard::Tab);
    QCoreApplication::processEvents();
    QVERIFY(!form.keyboard()->isShift());
    QCOMPARE(QApplication::focusWidget(), name);   // a line edit takes no tab character
    QCOMPARE(name->text(), QString("ab"));

    // Other action keys are the keyboard's own.
    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), other);
    form.onActionButtonClicked(AbstractKeyboard::Enter);
    form.onActionButtonClicked(AbstractKeyboard::Left);
    QCoreApplication::processEvents();
    QCOMPARE(other->text(), QString());
    QCOMPARE(name->text(), QString("ab"));
}

void TestSettings::clockAndLists()
{
    SettingsForm form;
    Helper helper;
    const QDateTime now = QDateTime::currentDateTime();
    // The printer's clock is set 125 seconds behind. At 05:10:00 on the terminal, two minutes and
    // five seconds less gives 05:07:55 for the printer.
    helper.printerTime = now.addSecs(-125);
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    form.updateTime(QDateTime(QDate(2026, 12, 27), QTime(5, 10, 0)));
    QCOMPARE(child<QLabel>(&form, "lCurrentTime")->text(), QString("Current date:<br/>27.12.2026<br/>05:10:00"));
    const QString kkm = child<QLabel>(&form, "lkkmCurrentTime")->text();
    // The offset is measured at load, a second either side.
    QVERIFY2(kkm == "Time: Terminal - 05:10:00 Printer - 05:07:55" || kkm == "Time: Terminal - 05:10:00 Printer - 05:07:54"
                 || kkm == "Time: Terminal - 05:10:00 Printer - 05:07:56",
             qPrintable(kkm));

    // The helper's clock signal reaches the form.
    emit helper.currentTimeChanged(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    QVERIFY(child<QLabel>(&form, "lCurrentTime")->text().endsWith("02.01.2026<br/>03:04:05"));

    auto* languages = child<QComboBox>(&form, "cbLanguages");
    QCOMPARE(items(languages), QStringList({"English", "Portuguese", "Russian"}));
    // The item data holds the language code and stays the same when the visible names are
    // translated. Code that needs the chosen language should read the data and not the text.
    QCOMPARE(languages->itemData(2).toString(), QString("ru"));
    auto* currencies = child<QComboBox>(&form, "cbCurrency");
    QCOMPARE(items(currencies), QStringList({"Rubles", "Rands", "KZT", "USD", "EUR", "UAH", "ZMK", "MZN"}));
    QList<int> codes;
    for (int i = 0; i < currencies->count(); ++i)
        codes << currencies->itemData(i).toInt();
    // The codes stand in the same order as the names above, so index 0 pairs Rubles with 643 and
    // index 5 pairs UAH with 980. languageChangeKeepsValues relies on that second pair.
    QCOMPARE(codes, QList<int>({643, 710, 398, 840, 978, 980, 967, 943}));
}

// A language change touches captions and items only.
void TestSettings::languageChangeKeepsValues()
{
    SettingsForm form;
    Helper helper;
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    form.setCollectorList(someCollectors());
    child<QLineEdit>(&form, "leLogin")->setText("kiosk-17");
    child<QLineEdit>(&form, "leAdminCombination")->setText("1234");
    child<QLineEdit>(&form, "leManagerProne")->setText("+7 800");
    child<QComboBox>(&form, "cbPrinterPortSpeed")->setCurrentText("9600");
    // Neither choice is the first item. If the items were rebuilt without restoring the selection,
    // the box would not come back to index 1 or 5 and the comparisons below would fail.
    child<QComboBox>(&form, "cbLanguages")->setCurrentIndex(1);
    child<QComboBox>(&form, "cbCurrency")->setCurrentIndex(5);
    form.setResultCheckConnection(true, "Connection is OK");
    // The address and clock labels hold text made at run time, so their current text is saved and
    // compared afterwards. A plain retranslation would replace them with the caption from the
    // layout.
    const QString urls = child<QLabel>(&form, "lGateUrls")->text();
    form.updateTime(QDateTime(QDate(2026, 12, 27), QTime(5, 10, 0)));
    const QString clock = child<QLabel>(&form, "lCurrentTime")->text();

    form.updateTranslation();
    QCOMPARE(child<QLineEdit>(&form, "leLogin")->text(), QString("kiosk-17"));
    QCOMPARE(child<QLineEdit>(&form, "leAdminCombination")->text(), QString("1234"));
    QCOMPARE(child<QLineEdit>(&form, "leManagerProne")->text(), QString("+7 800"));
    QCOMPARE(child<QComboBox>(&form, "cbPrinterPortSpeed")->currentText(), QString("9600"));
    // The selection is compared by item data, as the item's text is one of the things a language
    // change may replace.
    QCOMPARE(child<QComboBox>(&form, "cbLanguages")->currentData().toString(), QString("pt"));
    QCOMPARE(child<QComboBox>(&form, "cbCurrency")->currentData().toInt(), 980);
    QCOMPARE(child<QLabel>(&form, "lCheckConnectionResult")->text(), QString("Connection is OK"));
    QCOMPARE(child<QLabel>(&form, "lGateUrls")->text(), urls);
    QCOMPARE(child<QLabel>(&form, "lCurrentTime")->text(), clock);
    QCOMPARE(child<QListWidget>(&form, "lwCollectors")->count(), 4);
}

void TestSettings::denominations_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPoint>>("cells");   // column, row per entry
    // A point is (column, row), and the boxes fill the left column first. The expected cells fit a
    // left column of count / 2 + 1 boxes in integer division: six give 4 and 2, five give 3 and 2,
    // and one gives a single box.
    QTest::newRow("six") << 6 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}};
    QTest::newRow("one") << 1 << QList<QPoint>{{0, 0}};
    QTest::newRow("five") << 5 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
}

void TestSettings::denominations()
{
    QFETCH(int, count);
    QFETCH(QList<QPoint>, cells);
    SettingsForm form;
    Helper helper;
    // Creates the values 10, 20, 30 and so on, with every second one switched on starting from the
    // first. For six entries 10, 30 and 50 are on.
    for (int i = 0; i < count; ++i)
        helper.nominals << qMakePair(QString::number((i + 1) * 10), i % 2 == 0);
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    form.setSettings(":/keyboard.ini");   // a second load replaces the boxes
    auto* grid = qobject_cast<QGridLayout*>(child<QWidget>(&form, "wAvailableNominals")->layout());
    QVERIFY(grid);
    // After two loads the grid must hold count items and not twice as many, so the earlier boxes
    // have to be out of the layout by the time the second load returns.
    QCOMPARE(grid->count(), count);
    for (int i = 0; i < count; ++i) {
        int row, column, rs, cs;
        // Item i of the layout has to be entry i of the helper's list, so this checks the order in
        // which boxes are added as well as their cells.
        grid->getItemPosition(i, &row, &column, &rs, &cs);
        QCOMPARE(QPoint(column, row), cells[i]);
        auto* box = qobject_cast<QCheckBox*>(grid->itemAt(i)->widget());
        QCOMPARE(box->text(), QString::number((i + 1) * 10));
        QCOMPARE(box->isChecked(), i % 2 == 0);
    }
    // Toggles the last box and makes the same change in the expected list. With six entries, 60
    // goes from off to on.
    qobject_cast<QCheckBox*>(grid->itemAt(count - 1)->widget())->toggle();
    helper.nominals.last().second = !helper.nominals.last().second;
    // The save slot is called by name, so its name and its being a slot matter. The comparison
    // covers the whole list, which shows that the untouched boxes are saved with their loaded
    // states.
    QMetaObject::invokeMethod(&form, "on_pbNext_clicked");
    QCOMPARE(helper.savedNominals.last(), helper.nominals);
}

void TestSettings::fileChoosers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("privateKey");   // the private key field's text
    QTest::addColumn<QString>("folder");       // relative to the root; empty: the logos folder
    QTest::addColumn<QString>("filter");
    QTest::newRow("logo") << "bOpenPaySystemLogo" << "lePaySystemLogo" << "" << "" << "Images (*.png *.jpg *.bmp)";
    QTest::newRow("private") << "bOpenPrivateKey" << "leCapiPrivateKey" << "" << "keys" << "Private key (*private.key)";
    QTest::newRow("public, no private key")
        << "bOpenPublicKey" << "leCapiPublicKey" << "" << "keys" << "Public key (*public.key)";
    // This row puts a private key path into the other field. The chooser for the public key should
    // then open in that key's folder, "mine", and not in "keys".
    QTest::newRow("public beside the private key")
        << "bOpenPublicKey" << "leCapiPublicKey" << "mine/a_private.key" << "mine" << "Public key (*public.key)";
}

void TestSettings::fileChoosers()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, privateKey);
    QFETCH(QString, folder);
    QFETCH(QString, filter);
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString shared = paths->sharedPath();
    // canonicalPath() returns an empty string for a folder that does not exist. The folders are
    // created first, so the comparison below is between two real paths and not two empty strings.
    QDir().mkpath(QDir(shared).filePath("keys"));
    QDir().mkpath(QDir(shared).filePath("mine"));
    QDir().mkpath(paths->logosPath());
    const QString expected = folder.isEmpty() ? paths->logosPath() : QDir(shared).filePath(folder);
    SettingsForm form;
    auto* edit = child<QLineEdit>(&form, qPrintable(field));
    if (!privateKey.isEmpty())
        child<QLineEdit>(&form, "leCapiPrivateKey")->setText(QDir(shared).filePath(privateKey));
    // Clears the field under test, so the dialog has no earlier choice of its own to start from.
    // In the row with a private key the text just set is in the other field and stays there.
    edit->setText(field == "leCapiPrivateKey" && !privateKey.isEmpty() ? edit->text() : QString());
    const QString before = edit->text();

    // Cancel keeps the field.
    QString shownFolder, shownFilter;
    // The local strings are captured by reference. This works because the click further down does
    // not return before the dialog is rejected, and by then they are filled.
    onModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        shownFolder = dialog->directory().absolutePath();
        shownFilter = dialog->nameFilters().value(0);
        dialog->reject();
    });
    QMetaObject::invokeMethod(child<QToolButton>(&form, qPrintable(button)), "click");
    // Both sides are resolved to canonical paths, so a temporary folder reached through a symbolic
    // link still compares equal.
    QCOMPARE(QDir(shownFolder).canonicalPath(), QDir(expected).canonicalPath());
    QCOMPARE(shownFilter, filter);
    QCOMPARE(edit->text(), before);

    // A chosen file goes into the field with its full path.
    const QString chosen = QDir(expected).filePath("chosen_public.key");
    onModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        // With AnyFile the dialog accepts a name whatever its current filter is. The same file
        // name is used for every row, though it does not fit the image filter or the private key
        // filter.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but is a slot, so it can be called by name through
        // the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The file has to exist before the comparison, since canonicalFilePath() is empty for a
    // missing file. Creating it after onModal() is still in time, as the timer waits for an event
    // loop, which starts with the click.
    QFile(chosen).open(QIODevice::WriteOnly);
    QMetaObject::invokeMethod(child<QToolButton>(&form, qPrintable(button)), "click");
    QCOMPARE(QFileInfo(edit->text()).canonicalFilePath(), QFileInfo(chosen).canonicalFilePath());
}

void TestSettings::connectionCheckAndPrinter()
{
    SettingsForm form;
    Helper helper;
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    // isHidden() is used because the form is not shown: isVisible() would be false for every
    // child, while isHidden() tells whether this button was hidden itself.
    QVERIFY(child<QPushButton>(&form, "pbCustomPrinterSettings")->isHidden());
    auto* check = child<QPushButton>(&form, "bCheckConnection");
    auto* result = child<QLabel>(&form, "lCheckConnectionResult");
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isEnabled());
    // Either form of the waiting state is accepted, an animation on the label or the text, so the
    // case does not depend on the animation being available.
    QVERIFY(result->movie() || result->text() == "Checking...");
    QCOMPARE(helper.calls, QStringList({"check"}));
    // A disabled button ignores the click, so the number of helper calls stays at one until the
    // result arrives and enables the button again.
    QTest::mouseClick(check, Qt::LeftButton);   // disabled: no second check
    QCOMPARE(helper.calls.size(), 1);
    emit helper.checkConnectionResult(false, "No answer from the gateway");
    QVERIFY(check->isEnabled());
    QCOMPARE(result->text(), QString("No answer from the gateway"));

    QTest::mouseClick(child<QPushButton>(&form, "pbBigCharDefault"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&form, "pbSmallCharDefault"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(&form, "leBigCharCount")->text(), QString("42"));
    QCOMPARE(child<QLineEdit>(&form, "leSmallCharCount")->text(), QString("56"));
    helper.printerCustomSettings = true;
    // The flag is changed on the helper after the first load, and the button appears after the
    // second. A load therefore asks the helper again and does not keep the earlier answer.
    form.setSettings(":/keyboard.ini");
    QVERIFY(!child<QPushButton>(&form, "pbCustomPrinterSettings")->isHidden());
    QMetaObject::invokeMethod(child<QPushButton>(&form, "pbCustomPrinterSettings"), "click");
    QCOMPARE(helper.calls.last(), QString("showPrinterCustomSettings"));
}

void TestSettings::backSteps()
{
    SettingsForm form;
    Helper helper;
    FakeCassette cassette(ICassette::Dispense, 1);
    helper.dispenserCassettes << &cassette;
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    // Starts a validator test and logs one line, so that Back has something to stop and something
    // to clear.
    QMetaObject::invokeMethod(child<QPushButton>(&form, "pbBillEnable"), "click");
    QMetaObject::invokeMethod(&helper, "billLog", Q_ARG(QString, "Note 100 accepted"));
    QVERIFY(!child<QTextEdit>(&form, "teBillLog")->toPlainText().isEmpty());
    QSignalSpy back(&form, &AbstractSettingsForm::backClicked);
    // Drops the calls made while loading and starting the test, so the next comparison holds just
    // what Back itself causes, in order.
    helper.calls.clear();
    QTest::mouseClick(child<QPushButton>(&form, "pbBack"), Qt::LeftButton);
    QCOMPARE(helper.calls, QStringList({"billDisable", "stopCheck"}));
    QCOMPARE(back.count(), 1);
    QVERIFY(child<QTextEdit>(&form, "teBillLog")->toPlainText().isEmpty());
    // The cassette no longer reaches the form.
    const QString shown = child<QLabel>(&form, "lDispNoteState")->text();
    // The cassette gets a new title after Back. The label keeps its old text, which shows that the
    // form stopped following the cassette's changes.
    cassette.init(1, "Changed title", BanknoteCountList());
    QCOMPARE(child<QLabel>(&form, "lDispNoteState")->text(), shown);
    // Back without a running test does not stop the validator again.
    helper.calls.clear();
    QTest::mouseClick(child<QPushButton>(&form, "pbBack"), Qt::LeftButton);
    QCOMPARE(helper.calls, QStringList({"stopCheck"}));
}

void TestSettings::testPagesFromHelper_data()
{
    QTest::addColumn<bool>("billValid");
    QTest::addColumn<bool>("dispenserValid");
    QTest::addColumn<int>("cassettes");
    QTest::addColumn<bool>("billPage");
    QTest::addColumn<bool>("dispenserPage");
    // The rows show that the dispenser page needs both a valid dispenser and at least one
    // cassette, while the validator page depends on the validator alone.
    QTest::newRow("all working") << true << true << 2 << true << true;
    QTest::newRow("no validator") << false << true << 1 << false << true;
    QTest::newRow("dispenser without cassettes") << true << true << 0 << true << false;
    QTest::newRow("dispenser not valid") << true << false << 2 << true << false;
}

void TestSettings::testPagesFromHelper()
{
    QFETCH(bool, billValid);
    QFETCH(bool, dispenserValid);
    QFETCH(int, cassettes);
    QFETCH(bool, billPage);
    QFETCH(bool, dispenserPage);
    SettingsForm form;
    Helper helper;
    FakeCassette a(ICassette::Dispense, 1), b(ICassette::Dispense, 2);
    // mid(0, n) takes the first n cassettes, so 0 gives an empty list and 2 gives both.
    helper.dispenserCassettes = CassetteList(QList<ICassette*>{&a, &b}.mid(0, cassettes));
    helper.billValid = billValid;
    helper.dispenserValid = dispenserValid;
    form.setAdminHelper(&helper);
    // The pages are compared right after the helper is set, before any settings are loaded. The
    // dispenser page is compared again after the load, which must not enable or disable it against
    // the helper's answer.
    QCOMPARE(child<QWidget>(&form, "tabTestBillValidator")->isEnabled(), billPage);
    QCOMPARE(child<QWidget>(&form, "tabDispenser")->isEnabled(), dispenserPage);
    if (billPage) {
        QVERIFY(child<QWidget>(&form, "pbBillEnable")->isEnabled());
        QVERIFY(!child<QWidget>(&form, "pbBillDisable")->isEnabled());
    }
    form.setSettings(":/keyboard.ini");
    QCOMPARE(child<QWidget>(&form, "tabDispenser")->isEnabled(), dispenserPage);
}

void TestSettings::collectorsList()
{
    SettingsForm form;
    Helper helper;
    form.setAdminHelper(&helper);
    form.setCollectorList(someCollectors());
    auto* list = child<QListWidget>(&form, "lwCollectors");
    // The built-in administrator comes first and the built-in collector second, followed by the
    // others in the order they were given. The prefix is (A) for an administrator and (E) for the
    // rest.
    QCOMPARE(texts(list), QStringList({"(A) Admin", "(E) Collector", "(E) Olga", "(A) Boris"}));
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    QCOMPARE(ids, QList<int>({0, -1, 5, 7}));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(child<QWidget>(&form, "fInputCollector")->isHidden());
    auto* remove = child<QPushButton>(&form, "bRemoveCollector");
    QVERIFY(remove->isEnabled());
    // Remove on row 0 asks nothing and does nothing.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(list->count(), 4);
    QVERIFY(helper.removed.isEmpty());
    // Remove is enabled for rows past the two built-in ones. The sequence goes up through the list
    // and back down, so the button has to be switched off again as well as on.
    for (int row : {1, 2, 3, 1, 0}) {
        list->setCurrentRow(row);
        QCOMPARE(remove->isEnabled(), row > 1);
    }

    // Without a built-in collector its row still stands, as the empty record.
    form.setCollectorList({collector(0, "Admin", true)});
    QCOMPARE(texts(list), QStringList({"(A) Admin", "(E) "}));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), -2);
}

void TestSettings::collectorsEditing()
{
    SettingsForm form;
    Helper helper;
    form.setAdminHelper(&helper);
    form.setCollectorList(someCollectors());
    form.show();
    auto* list = child<QListWidget>(&form, "lwCollectors");
    auto* frame = child<QWidget>(&form, "fInputCollector");
    auto* password = child<QLineEdit>(&form, "leCollectorPassword");
    auto* show = child<QPushButton>(&form, "bCollectorShowPwd");
    // Reads Add, Edit and Remove, in that order, each time it is called. The three are locked
    // together while a record is being edited.
    const auto buttons = [&] {
        return QList<bool>{child<QWidget>(&form, "bAddCollector")->isEnabled(),
                           child<QWidget>(&form, "bEditCollector")->isEnabled(),
                           child<QWidget>(&form, "bRemoveCollector")->isEnabled()};
    };

    // Edit loads the record masked; "show" unmasks; Cancel keeps the list.
    list->setCurrentRow(2);
    QTest::mouseClick(child<QPushButton>(&form, "bEditCollector"), Qt::LeftButton);
    QVERIFY(!frame->isHidden());
    QCOMPARE(buttons(), QList<bool>({false, false, false}));
    QCOMPARE(child<QLineEdit>(&form, "leCollectorName")->text(), QString("Olga"));
    QCOMPARE(password->text(), QString("secret"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    list->setCurrentRow(0);   // the frame is open: Remove stays as it is
    QVERIFY(!child<QWidget>(&form, "bRemoveCollector")->isEnabled());
    // Row 2 is selected again before Cancel. It is a row for which collectorsList also expects
    // Remove to be enabled, as the check after Cancel does.
    list->setCurrentRow(2);
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(child<QPushButton>(&form, "bCollectorCancelChange"), Qt::LeftButton);
    QVERIFY(frame->isHidden());
    QCOMPARE(buttons(), QList<bool>({true, true, true}));

    // Add unchecks "show" and masks again.
    QTest::mouseClick(child<QPushButton>(&form, "bAddCollector"), Qt::LeftButton);
    QVERIFY(!show->isChecked());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(&form, "leCollectorName")->text(), QString());
    child<QCheckBox>(&form, "cbCollectorIsAdmin")->setChecked(true);
    child<QLineEdit>(&form, "leCollectorName")->setText("Vera");
    password->setText("vera-pass");
    QTest::mouseClick(child<QPushButton>(&form, "bCollectorApplyChange"), Qt::LeftButton);
    QCOMPARE(helper.added.size(), 1);
    QCOMPARE(helper.added[0].name, QString("Vera"));
    QVERIFY(helper.added[0].isAdmin);
    QCOMPARE(texts(list).last(), QString("(A) Vera"));
    // The list had four rows, so the new record is at index 4. Its id comes back from the helper,
    // and the row has to keep it for later edits and removals.
    QCOMPARE(list->item(4)->data(Qt::UserRole).toInt(), 10);   // the store's id
    QVERIFY(frame->isHidden());

    // Editing the built-in collector is allowed; the row follows.
    list->setCurrentRow(1);
    QTest::mouseClick(child<QPushButton>(&form, "bEditCollector"), Qt::LeftButton);
    child<QLineEdit>(&form, "leCollectorName")->setText("Night shift");
    QTest::mouseClick(child<QPushButton>(&form, "bCollectorApplyChange"), Qt::LeftButton);
    QCOMPARE(helper.edited.size(), 1);
    QCOMPARE(helper.edited[0].id, -1);
    // The password field was not touched in this edit, so the stored password must go through the
    // editor unchanged.
    QCOMPARE(helper.edited[0].password, QString("secret"));
    QCOMPARE(list->item(1)->text(), QString("(E) Night shift"));
    // Editing again reads the changed record.
    QTest::mouseClick(child<QPushButton>(&form, "bEditCollector"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(&form, "leCollectorName")->text(), QString("Night shift"));
}

// A record the store refuses stays in the editor; the list does not change.
void TestSettings::collectorsFailedStore()
{
    SettingsForm form;
    Helper helper;
    // Makes the helper refuse records, both new and edited ones.
    helper.acceptCollectors = false;
    form.setAdminHelper(&helper);
    form.setCollectorList(someCollectors());
    form.show();
    auto* list = child<QListWidget>(&form, "lwCollectors");
    const QStringList before = texts(list);
    // Runs the same steps for a new record and an existing one. The button's name is passed to
    // QVERIFY2, so a missing message can be traced to the right pass.
    for (const char* start : {"bAddCollector", "bEditCollector"}) {
        list->setCurrentRow(2);
        QTest::mouseClick(child<QPushButton>(&form, start), Qt::LeftButton);
        child<QLineEdit>(&form, "leCollectorName")->setText("Typed name");
        child<QLineEdit>(&form, "leCollectorPassword")->clear();
        QString message;
        // Scheduled just before the click on Apply, whose message box would otherwise wait for an
        // answer. The text is copied before the box is closed.
        onModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            message = box->text();
            box->accept();
        });
        QTest::mouseClick(child<QPushButton>(&form, "bCollectorApplyChange"), Qt::LeftButton);
        QVERIFY2(!message.isEmpty(), start);
        // The frame is still open with the typed name in it, so the user can correct the record
        // and try again. Cancel then closes it for the next pass of the loop.
        QVERIFY(!child<QWidget>(&form, "fInputCollector")->isHidden());
        QCOMPARE(child<QLineEdit>(&form, "leCollectorName")->text(), QString("Typed name"));
        QCOMPARE(texts(list), before);
        QTest::mouseClick(child<QPushButton>(&form, "bCollectorCancelChange"), Qt::LeftButton);
    }
}

void TestSettings::collectorsRemove()
{
    SettingsForm form;
    Helper helper;
    form.setAdminHelper(&helper);
    form.setCollectorList(someCollectors());
    auto* list = child<QListWidget>(&form, "lwCollectors");
    list->setCurrentRow(3);
    QString question;
    bool noIsDefault = false;
    // The first answer is No, and the row and the helper's list must both stay as they are. The
    // question quotes the row's text with its prefix, and No has to be the default button, so that
    // pressing Enter deletes nothing.
    answer(QMessageBox::No, &question, &noIsDefault);
    QMetaObject::invokeMethod(child<QPushButton>(&form, "bRemoveCollector"), "click");
    QCOMPARE(question, QString("Are you sure you want to delete \"(A) Boris\"?"));
    QVERIFY(noIsDefault);
    QCOMPARE(list->count(), 4);
    QVERIFY(helper.removed.isEmpty());

    answer(QMessageBox::Yes);
    QMetaObject::invokeMethod(child<QPushButton>(&form, "bRemoveCollector"), "click");
    QCOMPARE(texts(list), QStringList({"(A) Admin", "(E) Collector", "(E) Olga"}));
    // After a removal the first row becomes current. The helper receives the record's id, 7, and
    // not its row number, 3.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(helper.removed, QList<int>({7}));
}

void TestSettings::gateUrls()
{
    SettingsForm form;
    form.setSettings(":/keyboard.ini");
    auto* stack = child<QStackedWidget>(&form, "swGateUrls");
    auto* list = child<QListWidget>(&form, "lwGateUrls");
    // init() removed the stored addresses, so the load falls back to the default one and opens the
    // result page, not the editing page the form is built with.
    QCOMPARE(stack->currentWidget()->objectName(), QString("pGateUrlsResult"));
    QCOMPARE(SettingsForm::defaultGateUrl(), QString("https://gate.vorny.net"));
    QCOMPARE(child<QLabel>(&form, "lGateUrls")->text(), "1) " + SettingsForm::defaultGateUrl() + "<br/>");

    QTest::mouseClick(child<QPushButton>(&form, "bGateUrlsEdit"), Qt::LeftButton);
    QCOMPARE(stack->currentWidget()->objectName(), QString("pGateUrlsEdit"));
    auto* field = child<QLineEdit>(&form, "leGateUrl");
    auto* add = child<QToolButton>(&form, "bGateUrlAdd");
    QTest::mouseClick(add, Qt::LeftButton);   // empty: nothing
    QCOMPARE(list->count(), 1);
    // The second string is no address at all and is still added, so the list takes any text that
    // is not empty. The field is cleared after each addition.
    for (const char* url : {"http://b.example/pay", "not an address"}) {
        field->setText(url);
        QTest::mouseClick(add, Qt::LeftButton);
    }
    QVERIFY(field->text().isEmpty());
    // The list is now the default, b.example, "not an address". Moving row 2 up puts the last one
    // in the middle, and the selection moves along with it to row 1.
    list->setCurrentRow(2);
    QTest::mouseClick(child<QToolButton>(&form, "bGateUrlUp"), Qt::LeftButton);
    QCOMPARE(list->currentRow(), 1);
    // Up does nothing on the first row. Down then swaps the default with its neighbour, which
    // gives "not an address", the default, b.example.
    list->setCurrentRow(0);
    QTest::mouseClick(child<QToolButton>(&form, "bGateUrlUp"), Qt::LeftButton);   // already first
    QTest::mouseClick(child<QToolButton>(&form, "bGateUrlDown"), Qt::LeftButton);
    QCOMPARE(texts(list), QStringList({"not an address", SettingsForm::defaultGateUrl(), "http://b.example/pay"}));
    list->setCurrentRow(0);
    QTest::mouseClick(child<QToolButton>(&form, "bGateUrlDel"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&form, "bGateUrlsApply"), Qt::LeftButton);
    QCOMPARE(stack->currentWidget()->objectName(), QString("pGateUrlsResult"));
    // The label numbers the addresses from 1, while the stored priority further down counts from
    // 0.
    QCOMPARE(child<QLabel>(&form, "lGateUrls")->text(),
             "1) " + SettingsForm::defaultGateUrl() + "<br/>2) http://b.example/pay<br/>");

    // Stored at once, in the store's file.
    QSettings* store = Settings::instance()->getStorage();
    // Syncs first, then reads the array from the same store the form writes to. Index 1 is the
    // second address, with priority 1.
    store->sync();
    QCOMPARE(store->beginReadArray("gateUrls"), 2);
    store->setArrayIndex(1);
    QCOMPARE(store->value("url").toString(), QString("http://b.example/pay"));
    QCOMPARE(store->value("priority").toInt(), 1);
    // Closes the array before the form uses the store again. While it is open, keys are resolved
    // inside the array, and the form shares this object.
    store->endArray();

    // An empty list is stored empty; the next load shows the default again.
    QTest::mouseClick(child<QPushButton>(&form, "bGateUrlsEdit"), Qt::LeftButton);
    while (list->count()) {
        list->setCurrentRow(0);
        QTest::mouseClick(child<QToolButton>(&form, "bGateUrlDel"), Qt::LeftButton);
    }
    // One more Delete on the empty list, which must have no effect.
    QTest::mouseClick(child<QToolButton>(&form, "bGateUrlDel"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&form, "bGateUrlsApply"), Qt::LeftButton);
    store->sync();
    // The stored array is empty, yet the list shows the default address again afterwards, so the
    // default is a display fallback and is not written to the store.
    QCOMPARE(store->beginReadArray("gateUrls"), 0);
    store->endArray();
    QCOMPARE(texts(list), QStringList({SettingsForm::defaultGateUrl()}));
}

void TestSettings::favourites()
{
    SettingsForm form;
    Helper helper;
    // The two lists differ in order, so the texts alone tell which one the form has loaded.
    helper.favouritesByPopularity = providers({"3", "1", "2"});
    helper.favouritesInOrder = providers({"1", "2", "3"});
    form.setAdminHelper(&helper);
    // Stores the custom order before the load, so the list starts as 1, 2, 3 and not in order of
    // popularity.
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::favouriteProviders), 0);
    form.setSettings(":/keyboard.ini");
    auto* list = child<QListWidget>(&form, "lwFavProviders");
    QCOMPARE(texts(list), QStringList({"Provider 1", "Provider 2", "Provider 3"}));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QString("1"));

    child<QRadioButton>(&form, "rbFavProvAutoSort")->setChecked(true);
    QCOMPARE(texts(list), QStringList({"Provider 3", "Provider 1", "Provider 2"}));
    // Saving is called by name here, without going through the save button, so the case sees just
    // the rule for the favourites: an order is sent when the custom order is on and something was
    // moved.
    QMetaObject::invokeMethod(&form, "saveFavProviders");
    QVERIFY(helper.favouriteOrders.isEmpty());   // automatic order

    child<QRadioButton>(&form, "rbFavProvCustomSort")->setChecked(true);
    QCOMPARE(texts(list), QStringList({"Provider 1", "Provider 2", "Provider 3"}));
    QMetaObject::invokeMethod(&form, "saveFavProviders");
    QVERIFY(helper.favouriteOrders.isEmpty());   // nothing moved

    // Row 2 is the last, so Down moves nothing and must not count as a change either.
    list->setCurrentRow(2);
    QTest::mouseClick(child<QToolButton>(&form, "bFavPrvDown"), Qt::LeftButton);   // last: no move
    QMetaObject::invokeMethod(&form, "saveFavProviders");
    QVERIFY(helper.favouriteOrders.isEmpty());
    // Up moves provider 3 above provider 2, which gives 1, 3, 2. The selection follows the moved
    // row, and this order is the first one sent to the helper.
    QTest::mouseClick(child<QToolButton>(&form, "bFavPrvUp"), Qt::LeftButton);
    QCOMPARE(list->currentRow(), 1);
    QMetaObject::invokeMethod(&form, "saveFavProviders");
    QCOMPARE(helper.favouriteOrders, QList<QStringList>({{"1", "3", "2"}}));

    // Toggling twice reloads the list but keeps the flag.
    child<QRadioButton>(&form, "rbFavProvAutoSort")->setChecked(true);
    child<QRadioButton>(&form, "rbFavProvCustomSort")->setChecked(true);
    QMetaObject::invokeMethod(&form, "saveFavProviders");
    // The toggles reload the helper's list, which is still 1, 2, 3, so the earlier move is gone
    // from the view. The changed flag remains set, and that reloaded order is what gets saved.
    QCOMPARE(helper.favouriteOrders.last(), QStringList({"1", "2", "3"}));
    // A load clears it.
    form.setSettings(":/keyboard.ini");
    helper.favouriteOrders.clear();
    QMetaObject::invokeMethod(&form, "saveFavProviders");
    QVERIFY(helper.favouriteOrders.isEmpty());
}

void TestSettings::dispenserPage()
{
    // The three cases run in one function, each with a new form, helper and cassettes. They cover
    // the plain dispenser, the recycler page, and a reject box placed ahead of the dispensing
    // cassettes.
    struct Case
    {
        const char* name;
        bool recycler;
        bool rejectFirst;
    };
    for (const Case& c : {Case{"dispenser", false, false}, Case{"recycler", true, false},
                          Case{"reject first", false, true}}) {
        SettingsForm form;
        Helper helper;
        FakeCassette reject(ICassette::Reject, 9), first(ICassette::Dispense, 1), second(ICassette::Dispense, 2);
        // The reject box holds two notes with value 50, and 50 is also an accepted value. If the
        // form took the first cassette in the list as the selected one, the nominal box would show
        // 50 and not 100.
        reject.init(90, "Reject", BanknoteCountList(Banknote(Banknote::Note, 50, 0), 2));
        first.init(10, "Cassette 1", BanknoteCountList(Banknote(Banknote::Note, 100, 643), 20));
        second.init(20, "Cassette 2", BanknoteCountList(Banknote(Banknote::Note, 500, 643), 5));
        helper.dispenserCassettes = c.rejectFirst ? CassetteList({&reject, &first, &second}) : CassetteList({&first, &second, &reject});
        helper.recycler = c.recycler;
        // The fractional value checks the text format: whole values are shown without decimals,
        // and 0.5 as "0.5".
        helper.acceptedNotes = {50, 100, 1000, 0.5};
        form.setAdminHelper(&helper);
        form.setSettings(":/keyboard.ini");
        QCOMPARE(child<QStackedWidget>(&form, "dispenserActions")->currentWidget()->objectName(),
                 QString(c.recycler ? "pageRecycler" : "pageDispenser"));
        QCOMPARE(items(child<QComboBox>(&form, "cbCassetteNominals")), QStringList({"50", "100", "1000", "0.5"}));
        const QList<QRadioButton*> radios =
            child<QGroupBox>(&form, "gbDispenserCassettes")->findChildren<QRadioButton*>();
        // There are three cassettes but two buttons, since the reject box cannot be chosen for
        // dispensing. It still appears in the state text.
        QCOMPARE(radios.size(), 2);
        QCOMPARE(radios[0]->text(), QString("Cassette 1"));
        // The button carries the cassette's own number, which can differ from its position in the
        // list: with the reject box first, cassette 2 is third.
        QCOMPARE(radios[1]->property("cassetteNumber").toInt(), 2);
        // The first button starts checked, behind a reject box too.
        QVERIFY(radios[0]->isChecked());
        const QString state = child<QLabel>(&form, "lDispNoteState")->text();
        QVERIFY2(state.startsWith(c.rejectFirst ? "Reject:\nmoney_note:  2\n\n" : "Cassette 1:\n"), qPrintable(state));
        QVERIFY2(state.contains("Cassette 2:\n") && state.contains(":  5\n\n"), qPrintable(state));
        // The first cassette holds notes of 100, which is entry 1 of the accepted values, so this
        // is not just the box's default first entry.
        QCOMPARE(child<QComboBox>(&form, "cbCassetteNominals")->currentText(), QString("100"));
        // A cassette whose value is not accepted picks entry 0.
        radios[1]->setChecked(true);
        QCOMPARE(child<QComboBox>(&form, "cbCassetteNominals")->currentIndex(), 0);
        // A change of content shows at once; a second load does not double the buttons.
        first.init(10, "Cassette 1", BanknoteCountList(Banknote(Banknote::Note, 100, 643), 19));
        QVERIFY(child<QLabel>(&form, "lDispNoteState")->text().contains(":  19\n"));
        form.setSettings(":/keyboard.ini");
        // findChildren() also finds widgets that are merely waiting for deletion, so the old
        // buttons have to be gone by the time the load returns.
        QCOMPARE(child<QGroupBox>(&form, "gbDispenserCassettes")->findChildren<QRadioButton*>().size(), 2);
    }
}

void TestSettings::dispenserCalls()
{
    SettingsForm form;
    Helper helper;
    FakeCassette first(ICassette::Dispense, 1), second(ICassette::Recycle, 2);
    helper.dispenserCassettes = CassetteList({&first, &second});
    helper.recycler = true;
    helper.acceptedNotes = {100, 500};
    // Gives the helper the frame to sample, so each recorded call notes whether the dispenser
    // controls were locked at that moment.
    helper.frame = child<QWidget>(&form, "fDispenser");
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    const QList<QRadioButton*> radios = child<QGroupBox>(&form, "gbDispenserCassettes")->findChildren<QRadioButton*>();
    radios[1]->setChecked(true);
    // Set after the cassette is chosen, as choosing one also selects a value in this box. Entry 1
    // is 500, the value expected in the last call.
    child<QComboBox>(&form, "cbCassetteNominals")->setCurrentIndex(1);
    // The buttons sit on two pages of a stack, of which one is shown. Calling click by name works
    // for both pages, as it needs an enabled button and not a visible one.
    for (const char* b : {"bPurge", "bTestDispense", "bDispenseBanknote", "bDispenseFromCassette", "bSetNominal"})
        QMetaObject::invokeMethod(child<QPushButton>(&form, b), "click");
    // The validator is disabled before a single note is paid out and before the nominal is set,
    // even though no validator test was started. Purge and test dispense do not disable it.
    QCOMPARE(helper.calls, QStringList({"purge", "test 2", "billDisable", "one 2", "billDisable", "one 2",
                                        "billDisable", "nominal 2 500"}));
    // Disabled around each call but the nominal's; enabled after.
    QCOMPARE(helper.frameDuringCall, QList<bool>({false, false, false, false, true}));
    QVERIFY(helper.frame->isEnabled());
}

void TestSettings::billValidatorTest()
{
    SettingsForm form;
    Helper helper;
    FakeCassette cassette(ICassette::Dispense, 1);
    helper.dispenserCassettes << &cassette;
    form.setAdminHelper(&helper);
    auto* enable = child<QPushButton>(&form, "pbBillEnable");
    auto* disable = child<QPushButton>(&form, "pbBillDisable");
    auto* log = child<QTextEdit>(&form, "teBillLog");
    // Sent before the test starts, this line has to be ignored, so the log stays empty.
    emit helper.billLog("before the test");
    QVERIFY(log->toPlainText().isEmpty());
    QTest::mouseClick(enable, Qt::LeftButton);
    QVERIFY(!enable->isEnabled() && disable->isEnabled());
    emit helper.billLog("Note 100 RUB");
    emit helper.billLog("Rejected");
    // Empty parts are skipped, so a trailing line break does not change the number of lines.
    const QStringList lines = log->toPlainText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Each line gets the time in front, for example "12:34:56 - Note 100 RUB". The pattern checks
    // the digits' layout but not the time itself.
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d - Note 100 RUB$").match(lines[0]).hasMatch());
    // One banknote out ends the test but keeps the log.
    QMetaObject::invokeMethod(child<QPushButton>(&form, "bDispenseBanknote"), "click");
    QVERIFY(enable->isEnabled() && !disable->isEnabled());
    emit helper.billLog("after");
    QCOMPARE(log->toPlainText().split('\n', Qt::SkipEmptyParts).size(), 2);
    // The settings were not loaded in this case, and the cassette number passed on is 0, although
    // the cassette itself has number 1. The validator is disabled before the note goes out.
    QCOMPARE(helper.calls, QStringList({"billEnable", "billDisable", "one 0"}));
}

void TestSettings::translations()
{
    SettingsForm form;
    Helper helper;
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    form.setCollectorList(someCollectors());
    Translator t;
    // English comes last, so the loop ends in the language that the literals in the other cases
    // use.
    for (const char* lang : {"ru", "pt", "en"}) {
        // The new language is set first, then the form is told to read its texts again. Reversing
        // the two would show the previous language.
        t.setLanguage(lang);
        form.updateTranslation();
        const QString l(lang);
        // Chooses the expected text for the current pass of the loop. It captures the language by
        // reference, so it is valid within that pass.
        const auto pick = [&l](const char* ru, const char* pt, const char* en) {
            return QString(l == "ru" ? ru : l == "pt" ? pt : en);
        };
        auto* tabs = child<QTabWidget>(&form, "tbSettings");
        // The page is looked up by its widget, since its caption is the thing being tested.
        QCOMPARE(tabs->tabText(tabs->indexOf(child<QWidget>(&form, "tbAccess"))), pick("Доступ", "Acesso", "Access"));
        QCOMPARE(child<QPushButton>(&form, "pbNext")->text(), pick("Сохранить", "Guardar", "Save"));
        QCOMPARE(child<QPushButton>(&form, "bSetNominal")->text(), pick("Задать\n номинал", "Definir\n valor",
                                                                        "Set\n nominal"));
        QCOMPARE(child<QComboBox>(&form, "cbLanguages")->itemText(2), pick("Русский", "Russo", "Russian"));
        QCOMPARE(child<QComboBox>(&form, "cbCurrency")->itemText(0), pick("Рубли", "Rublos", "Rubles"));
        form.updateTime(QDateTime(QDate(2026, 12, 27), QTime(5, 10, 0)));
        QVERIFY(child<QLabel>(&form, "lkkmCurrentTime")->text().startsWith(
            pick("Время: терминал - ", "Hora: terminal - ", "Time: Terminal - ")));
        // A collector's row keeps its prefix and name in every language.
        QCOMPARE(child<QListWidget>(&form, "lwCollectors")->item(0)->text(), QString("(A) Admin"));
        // Takes one picture of the devices page in Russian, then hides the form so the next pass
        // starts from a hidden window again.
        if (l == "ru") {
            child<QTabWidget>(&form, "tbSettings")->setCurrentIndex(3);
            form.show();
            QVERIFY(saveScreenshot(&form, "ru_settings_tbDevices"));
            form.hide();
        }
    }
}

void TestSettings::screenshots()
{
    SettingsForm form;
    Helper helper;
    FakeCassette first(ICassette::Dispense, 1), second(ICassette::Dispense, 2);
    first.init(10, "Cassette 1", BanknoteCountList(Banknote(Banknote::Note, 100, 643), 20));
    second.init(20, "Cassette 2", BanknoteCountList(Banknote(Banknote::Note, 500, 643), 5));
    helper.dispenserCassettes = CassetteList({&first, &second});
    helper.acceptedNotes = {100, 500, 1000};
    // Six values fill the grid with four boxes on the left and two on the right, as in the "six"
    // row of denominations, with both checked and unchecked boxes in the picture.
    helper.nominals = {{"10", true}, {"50", true}, {"100", true}, {"500", false}, {"1000", true}, {"5000", false}};
    helper.favouritesInOrder = providers({"1", "2", "3"});
    form.setKeyboards(":/keyboard.ini", {"EN"});
    form.setAdminHelper(&helper);
    form.setSettings(":/keyboard.ini");
    form.setCollectorList(someCollectors());
    form.updateTime(QDateTime(QDate(2026, 12, 27), QTime(5, 15, 0)));
    child<QLineEdit>(&form, "leLogin")->setText("kiosk-17");
    child<QLineEdit>(&form, "lePassword")->setText("gateway-secret");
    child<QLineEdit>(&form, "leAdminCombination")->setText("1234");
    child<QCheckBox>(&form, "cb_kkmAutoZReport")->setChecked(true);
    form.show();
    auto* tabs = child<QTabWidget>(&form, "tbSettings");
    auto* addon = child<QTabWidget>(&form, "twGeneralAddon");
    auto* devices = child<QTabWidget>(&form, "twDevices");
    // Takes one picture per inner page of the first tab. The outer tab stays at index 0
    // throughout, so it needs no picture of its own in the next loop.
    for (int i = 0; i < addon->count(); ++i) {
        addon->setCurrentIndex(i);
        QVERIFY(saveScreenshot(&form, "settings_general_" + addon->widget(i)->objectName()));
    }
    for (int i = 1; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QVERIFY(saveScreenshot(&form, "settings_" + tabs->widget(i)->objectName()));
    }
    tabs->setCurrentIndex(3);
    // Starts at 1, as the loop above already showed the devices page with its first inner page.
    for (int i = 1; i < devices->count(); ++i) {
        devices->setCurrentIndex(i);
        QVERIFY(saveScreenshot(&form, "settings_devices_" + devices->widget(i)->objectName()));
    }
    tabs->setCurrentIndex(1);
    // Opens the editor on the record selected after loading, so the picture shows the password
    // field masked.
    QTest::mouseClick(child<QPushButton>(&form, "bEditCollector"), Qt::LeftButton);
    QVERIFY(saveScreenshot(&form, "settings_tbAccess_edit_masked"));
    tabs->setCurrentIndex(6);
    QTest::mouseClick(child<QPushButton>(&form, "bGateUrlsEdit"), Qt::LeftButton);
    QVERIFY(saveScreenshot(&form, "settings_tbPath_edit"));
    helper.recycler = true;
    // The helper now reports a recycler, and the form picks this up on a new load. The page
    // indexes are then set back to the dispenser tab for the last picture.
    form.setSettings(":/keyboard.ini");
    tabs->setCurrentIndex(3);
    devices->setCurrentIndex(0);
    QVERIFY(saveScreenshot(&form, "settings_devices_recycler"));
}

// With Qt Widgets in use this main creates a QApplication, which the forms need. The include after
// it is required because the class with Q_OBJECT is declared in a source file, so its meta-object
// code has to be compiled in here.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

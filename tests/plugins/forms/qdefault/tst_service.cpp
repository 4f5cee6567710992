/*
 * Checks the service-side dialogs of the skin, from the out-of-work page to logs and payment
 * search, against object trees, texts and signals. Dialogs are built directly or through a small
 * factory class, then fed by setters, by a fake admin helper that holds the records and notes each
 * call, or by pressing named buttons. One factory and one temporary root live for the whole run,
 * and the factory has to be made first because it registers the keyboard used by the shared
 * dialogs. Tests that change the language set it back to English, which the others compare with.
 * The numbers for exact places belong to the 1280x1024 layout.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <defaultforms.h>
#include <customerscreens.h>
#include <keyboard.h>
#include <service/admininfoform.h>
#include <service/adminpassform.h>
#include <service/paysearchform.h>
#include <servicescreens/adminform.h>
#include <servicescreens/logsform.h>
#include <servicescreens/noworkform.h>

#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>
#include <support/adminsamples.h>
#include <support/fakeadminhelper.h>
#include <support/tempapproot.h>
#include <support/touchscroll.h>
#include <support/windowfit.h>
#include <translator/translator.h>
#include <wwwidgets/qwwrichtextbutton.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace AdminSamples;

namespace {

const bool small = layoutSuffix == "15";
// The whole screen, unlike the lower page on which the payment widgets are placed.
const QSize screenSize = small ? QSize(1024, 768) : QSize(1280, 1024);

// The skin's factory without a plug-in file around it.
class Forms : public DefaultForms
{
public:
    // These overrides give the factory what a plug-in would supply: no style sheet for encashment,
    // no files of its own, and the screen size of this build.
    QString encashmentStyleSheetPath() override { return QString(); }
    bool isOwnResourceFile(QString) override { return false; }
    // Follows the same switch as the expected sizes, so factory and expectations cannot disagree
    // about the layout.
    int skinOption() override { return small ? Default1024x768 : Default1280x1024; }
};

}

class TestService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void objectTree_data();
    void objectTree();
    void formsAndImages();
    void factory();

    void infoStates_data();
    void infoStates();
    void infoVersionsCountTranslation();

    void passwordEntry();
    void passwordBackAndLogo();
    void passwordLockedCaption_data();
    void passwordLockedCaption();

    void searchRangeIsTheDayTheScreenOpens();
    void searchPerTabAndFilter();
    void searchResultsAndDetails();
    void searchBackLeavesNoRows();
    void searchDetailRows_data();
    void searchDetailRows();
    void searchActionAndPrint_data();
    void searchActionAndPrint();
    void searchKeyboard();
    void searchEventsAndRejections();
    void searchLanguageChange();
    void searchCalendarsInTheKiosksLanguage_data();
    void searchCalendarsInTheKiosksLanguage();
    void searchYearByTouch();

    void translations();
    void screenshots();

private:
    // Declared before the factory on purpose of order: members are destroyed in reverse, so the
    // factory goes while the root still exists.
    QScopedPointer<TempAppRoot> m_root;
    QScopedPointer<Forms> m_forms;
};

void TestService::initTestCase()
{
    // The root comes first, so that the factory is constructed with it in place.
    m_root.reset(new TempAppRoot);
    m_forms.reset(new Forms);   // registers the skin's keyboard with the shared screens
}

// Object name, kind and parent of every widget the classes and sheets use;
// the place is the 1280x1024 one.
void TestService::objectTree_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    // Names each row "screen/widget", for instance "AdminForm/pbBack", so a failure tells which
    // widget moved and a single one can be run from the command line.
    const auto row = [](const char* screen, const char* name, const char* kind, const char* parent, QRect place) {
        QTest::newRow(qPrintable(QString("%1/%2").arg(screen, name))) << screen << name << kind << parent << place;
    };
    // A null rectangle means that the exact place is not compared; name, kind and parent still
    // are.
    const QRect none;
    // An empty parent stands for the form itself, whose name carries the layout suffix and so
    // cannot be written here. Places are relative to the parent, not to the screen.
    row("NoWorkForm", "fFrame", "QFrame", "", QRect(157, 340, 966, 289));
    row("NoWorkForm", "lText", "QLabel", "fFrame", QRect(320, 30, 600, 230));
    row("NoWorkForm", "lInformation", "QLabel", "fFrame", QRect(0, 0, 288, 288));
    row("NoWorkForm", "lError", "QLabel", "fFrame", QRect(0, 0, 288, 288));
    row("NoWorkForm", "pbService1", "QPushButton", "", QRect(0, 0, 150, 150));
    // The four service buttons fill the corners exactly: 1130 + 150 = 1280 across and 874 + 150 =
    // 1024 down.
    row("NoWorkForm", "pbService2", "QPushButton", "", QRect(1130, 0, 150, 150));
    row("NoWorkForm", "pbService3", "QPushButton", "", QRect(1130, 874, 150, 150));
    row("NoWorkForm", "pbService4", "QPushButton", "", QRect(0, 874, 150, 150));
    row("NoWorkForm", "lDatabase", "QLabel", "", QRect(590, 880, 32, 32));
    row("NoWorkForm", "lBillValidator", "QLabel", "", QRect(630, 880, 32, 32));
    row("NoWorkForm", "lStopped", "QLabel", "", QRect(670, 880, 32, 32));
    row("NoWorkForm", "lTextState", "QLabel", "", QRect(160, 660, 961, 191));
    row("NoWorkForm", "lDealerInfo", "QLabel", "", QRect(160, 940, 961, 81));
    // Eight tiles in two rows of four. Columns step by 312 (a tile of 297 and a gap of 15) and
    // rows by 219 (202 and 17), so a change to one tile's size moves the others.
    row("AdminForm", "pbEncashment", "QwwRichTextButton", "", QRect(23, 404, 297, 202));
    row("AdminForm", "pbTestBill", "QwwRichTextButton", "", QRect(335, 404, 297, 202));
    row("AdminForm", "pbSettings", "QwwRichTextButton", "", QRect(647, 404, 297, 202));
    row("AdminForm", "pbSearchPayment", "QwwRichTextButton", "", QRect(959, 404, 297, 202));
    row("AdminForm", "pbSendLogs", "QwwRichTextButton", "", QRect(23, 623, 297, 202));
    row("AdminForm", "pbRestartInterface", "QwwRichTextButton", "", QRect(335, 623, 297, 202));
    row("AdminForm", "pbReboot", "QwwRichTextButton", "", QRect(647, 623, 297, 202));
    row("AdminForm", "pbInformation", "QwwRichTextButton", "", QRect(959, 623, 297, 202));
    row("AdminForm", "pbBack", "QPushButton", "", QRect(23, 847, 297, 158));
    row("AdminForm", "lLogo", "QLabel", "", QRect(502, 52, 276, 207));
    row("AdminForm", "label", "QLabel", "", QRect(0, 266, 1280, 70));
    row("AdminForm", "leAdminName", "QLabel", "", QRect(5, 350, 1271, 41));
    row("AdminForm", "lCurrentTime", "QLabel", "", QRect(360, 850, 571, 141));
    row("AdminInfoForm", "pbBack", "QPushButton", "", QRect(23, 847, 297, 158));
    row("AdminInfoForm", "pbRefresh", "QPushButton", "", QRect(959, 847, 297, 158));
    row("AdminInfoForm", "fRed", "QFrame", "", QRect(23, 25, 1231, 792));
    row("AdminInfoForm", "fGrey", "QFrame", "fRed", QRect(20, 80, 1192, 690));
    // As high as its line of 38 pt, about where the line's middle was.
    row("AdminInfoForm", "label", "QLabel", "fRed", QRect(30, 14, 1000, 58));
    // One entry per line of the technical state: the caption label with its top, the state label's
    // name, then the tops of state, description, icon and version. A version top of 0 means that
    // the line has no version label.
    const struct { const char* caption; int y; const char* state; int sy, dy, iy, vy; } info[] = {
        {"label_2", 20, "lCustomState", 5, 41, 9, 0},       {"label_3", 90, "lBillValidator", 70, 111, 78, 0},
        {"label_10", 159, "lCoinAcceptor", 139, 180, 147, 0}, {"label_11", 225, "lDispenser", 210, 251, 215, 0},
        {"label_4", 296, "lPrinter", 280, 318, 287, 0},      {"label_5", 362, "lModem", 350, 388, 354, 0},
        {"label_6", 420, "lInterface", 420, 458, 424, 461},  {"label_7", 490, "lMonitoring", 490, 526, 495, 530},
        {"label_8", 560, "lGate", 560, 598, 565, 600},       {"label_9", 630, "lUpdater", 629, 663, 633, 663}};
    for (const auto& r : info) {
        // Other names are built from the state label's: lPrinter gives lPrinterDescription and
        // lPrinterIcon. For that line the tops 296, 280 and 318 become 294, 278 and 316, since the
        // text labels sit two pixels higher than the table says; the icon keeps its 287.
        const QString s = r.state;
        // Taller than the line of text (room for the font's descenders), the captions as wide as the translations.
        row("AdminInfoForm", r.caption, "QLabel", "fGrey", QRect(15, r.y - 2, 315, 34));
        row("AdminInfoForm", r.state, "QLabel", "fGrey", QRect(330, r.sy - 2, 750, 34));
        row("AdminInfoForm", qPrintable(s + "Description"), "QLabel", "fGrey", QRect(320, r.dy - 2, 750, 24));
        row("AdminInfoForm", qPrintable(s + "Icon"), "QLabel", "fGrey", QRect(1120, r.iy, 50, 50));
        if (r.vy)
            row("AdminInfoForm", qPrintable(s + "Version"), "QLabel", "fGrey", QRect(30, r.vy, 260, 20));
    }
    row("AdminPassForm", "fPaymentField", "QFrame", "", QRect(23, 234, 930, 147));
    row("AdminPassForm", "leField", "QLineEdit", "fPaymentField", QRect(12, 10, 900, 84));
    row("AdminPassForm", "lFieldCaption", "QLabel", "fPaymentField", QRect(15, 101, 811, 36));
    row("AdminPassForm", "pbNext", "QPushButton", "", QRect(959, 847, 297, 158));
    row("AdminPassForm", "pbDelete", "QPushButton", "", QRect(953, 234, 302, 147));
    row("AdminPassForm", "lLogo", "QLabel", "", QRect(500, 20, 281, 211));
    row("AdminPassForm", "pbBack", "QPushButton", "", QRect(23, 847, 297, 158));
    // The keyboard frames have no fixed place here; passwordEntry() and searchKeyboard() compare
    // their size with that of the keyboard inside.
    row("AdminPassForm", "fKeyboard", "QFrame", "", none);
    row("PaySearchForm", "pbBack", "QPushButton", "", QRect(23, 847, 297, 158));
    row("PaySearchForm", "pbSearch", "QPushButton", "", QRect(959, 847, 297, 158));
    row("PaySearchForm", "twMain", "QTabWidget", "", QRect(10, 10, 1251, 831));
    // Qt gives the stack inside a QTabWidget this name and makes the tab pages its children, so
    // the pages do not have twMain as their direct parent.
    row("PaySearchForm", "tbPaySearch", "QWidget", "qt_tabwidget_stackedwidget", none);
    row("PaySearchForm", "deTo", "QDateEdit", "tbPaySearch", QRect(1020, 410, 211, 41));
    row("PaySearchForm", "twSearched", "QTableView", "tbPaySearch", QRect(10, 10, 1231, 390));
    row("PaySearchForm", "leSearchString", "QLineEdit", "tbPaySearch", QRect(10, 410, 541, 41));
    row("PaySearchForm", "deFrom", "QDateEdit", "tbPaySearch", QRect(800, 410, 211, 41));
    row("PaySearchForm", "cbFilter", "QComboBox", "tbPaySearch", QRect(570, 410, 221, 41));
    // Two pages share this area: the keyboard and the details of a payment with its two buttons.
    // searchKeyboard() checks which one the focus brings up.
    row("PaySearchForm", "swTools", "QStackedWidget", "tbPaySearch", QRect(0, 470, 1250, 301));
    row("PaySearchForm", "pageKeyboard", "QWidget", "swTools", none);
    row("PaySearchForm", "fKeyboard", "QFrame", "pageKeyboard", none);
    row("PaySearchForm", "pagePaymentInfo", "QWidget", "swTools", none);
    row("PaySearchForm", "lPaymentInfo", "QLabel", "pagePaymentInfo", QRect(10, 10, 921, 271));
    row("PaySearchForm", "pbPrint", "QPushButton", "pagePaymentInfo", QRect(950, 150, 297, 135));
    row("PaySearchForm", "pbAction", "QPushButton", "pagePaymentInfo", QRect(950, 10, 297, 135));
    row("PaySearchForm", "tbEvents", "QWidget", "qt_tabwidget_stackedwidget", none);
    row("PaySearchForm", "twEvents", "QTableWidget", "tbEvents", QRect(10, 10, 1231, 751));
    row("PaySearchForm", "tbStatistic", "QWidget", "qt_tabwidget_stackedwidget", none);
    row("PaySearchForm", "twRejectionStatistic", "QTableWidget", "tbStatistic", QRect(10, 10, 1231, 751));
    row("LogsForm", "pbBack", "QPushButton", "", QRect(23, 847, 297, 158));
    row("LogsForm", "pbSend", "QPushButton", "", QRect(959, 847, 297, 158));
    row("LogsForm", "pbSave", "QPushButton", "", QRect(640, 847, 297, 158));
    row("LogsForm", "fSendLogs", "QFrame", "", QRect(23, 55, 1232, 299));
    row("LogsForm", "label_33", "QLabel", "fSendLogs", QRect(50, 57, 341, 22));
    // Buttons of 83 pixels every 90 pixels. The next step after 950 is 1040, where the wider
    // button for all days begins.
    const struct { const char* name; int x; } days[] = {{"pb_days_1", 410}, {"pb_days_3", 500}, {"pb_days_5", 590},
                                                        {"pb_days_7", 680}, {"pb_days_10", 770}, {"pb_days_14", 860},
                                                        {"pb_days_30", 950}};
    for (const auto& d : days)
        row("LogsForm", d.name, "QPushButton", "fSendLogs", QRect(d.x, 30, 83, 81));
    row("LogsForm", "pb_days_all", "QPushButton", "fSendLogs", QRect(1040, 30, 160, 81));
    row("LogsForm", "wDisks", "QWidget", "fSendLogs", QRect(40, 123, 1171, 91));
    row("LogsForm", "label_disk", "QLabel", "wDisks", none);
    row("LogsForm", "lLastState", "QLabel", "wDisks", none);
    row("LogsForm", "label_36", "QLabel", "fSendLogs", QRect(50, 217, 330, 22));
    row("LogsForm", "leComment", "QLineEdit", "fSendLogs", QRect(30, 240, 1170, 40));
    row("LogsForm", "fKeyboard", "QFrame", "", none);
}

void TestService::objectTree()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    // Static, so the six forms are built for the first row and reused by all later ones instead of
    // once per row. That works because the test only reads them.
    static QMap<QString, QWidget*> screens;
    if (screens.isEmpty()) {
        screens = {{"NoWorkForm", new NoWorkForm}, {"AdminForm", new AdminForm},
                   {"AdminInfoForm", new AdminInfoForm}, {"AdminPassForm", new AdminPassForm},
                   {"PaySearchForm", new PaySearchForm}, {"LogsForm", new LogsForm}};
    }
    QWidget* form = screens.value(screen);
    // The table holds the name without a suffix; the form's own name has it, for example
    // "AdminForm" followed by the layout's two characters.
    QCOMPARE(form->objectName(), screen + layoutSuffix);
    QWidget* w = form->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // The exact class of the object, not a base class: a QTableWidget where QTableView is expected
    // would fail.
    QCOMPARE(QString(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent.isEmpty() ? form->objectName() : parent);
    // The small layout has no table of places, so there only the corner check below applies.
    if (!small && !place.isNull())
        QCOMPARE(w->geometry(), place);
    // Translates the widget's top left corner through all its parents into form coordinates. Only
    // that corner is checked, not the whole rectangle.
    QVERIFY2(QRect(QPoint(), screenSize).contains(w->mapTo(form, QPoint())), qPrintable(name));
    // Plain buttons must not take the focus, as the input field would lose it and the keyboard
    // would have nowhere to type. The tiles are a class of their own and do accept it.
    if (kind == "QPushButton")
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    if (kind == "QwwRichTextButton")
        QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
}

void TestService::formsAndImages()
{
    const QString own = small ? ":/icons/small/" : ":/icons/big/";
    QList<QWidget*> screens{new NoWorkForm, new AdminForm, new AdminInfoForm, new AdminPassForm, new PaySearchForm,
                            new LogsForm};
    const QRegularExpression url("url\\(([^)]+)\\)");
    // Collects the file names without the folder, so the list of required images below is the same
    // for both layouts.
    QSet<QString> named;
    for (QWidget* screen : screens) {
        QCOMPARE(screen->size(), screenSize);
        // Minimum and maximum equal to the size itself: the dialog can be neither stretched nor
        // shrunk.
        QCOMPARE(screen->minimumSize(), screenSize);
        QCOMPARE(screen->maximumSize(), screenSize);
        QCOMPARE(screen->windowTitle(), QString("Form"));
        QCOMPARE(screen->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // Reads the style sheet of the form itself and not those of its children, so an image
        // counts as named only if the form's sheet uses it.
        auto it = url.globalMatch(screen->styleSheet());
        while (it.hasNext()) {
            const QString path = it.next().captured(1);
            QVERIFY2(path.startsWith(own), qPrintable(path));
            // Cuts the folder off: ":/icons/big/red_button.png" is kept as "red_button.png".
            named << path.mid(own.size());
            QVERIFY2(QFile::exists(path), qPrintable(screen->objectName() + ": " + path));
        }
    }
    for (const char* image : {"red_button.png", "admin_info_red_bg.png",
                              "admin_info_grey_bg.png", "red_field_background.png", "delete.png", "icon_error.png",
                              "icon_info.png", "red_frame_background.png", "grey_key_lang.png"})
        QVERIFY2(named.contains(image), image);
    // These need only exist, since no style sheet has to name them; the admin_reboot picture, for
    // one, is placed in the button's HTML.
    for (const char* image : {"admin_encashment", "admin_testbill", "admin_settings", "admin_searchpayment", "admin_sendlogs",
                              "admin_restartinterface", "admin_reboot", "admin_info", "icon_ok"})
        QVERIFY2(QFile::exists(own + image + ".png"), image);
    // The size of a tile in the object tree, so the background is drawn unscaled. The small one is
    // 0.8 of it: 237.6 by 161.6, rounded to 238 by 162.
    QCOMPARE(QImage(own + "red_button.png").size(), small ? QSize(238, 162) : QSize(297, 202));
    // The small password screen's pad sits on a strip of its own.
    AdminPassForm pass;
    QCOMPARE(pass.findChild<QFrame*>("fBottomDigits0") != nullptr, small);
    qDeleteAll(screens);
}

void TestService::factory()
{
    // The order matters below, where the search and logs dialogs are taken out by index 4 and 5.
    const QList<QPair<QDialog*, const char*>> made = {
        {m_forms->createNoWorkForm(), "NoWorkForm"},     {m_forms->createAdminForm(), "AdminForm"},
        {m_forms->createAdminInfoForm(), "AdminInfoForm"}, {m_forms->createAdminPassForm(), "AdminPassForm"},
        {m_forms->createPaySearchForm(), "PaySearchForm"}, {m_forms->createLogsForm(), "LogsForm"}};
    for (const auto& m : made) {
        // Checks the real class behind the QDialog pointer, which is what makes the static casts
        // further down valid.
        QCOMPARE(m.first->metaObject()->className(), m.second);
        QVERIFY(m.first->windowFlags() & Qt::FramelessWindowHint);
        // The dialogs come without a parent, so no parent deletes them or keeps them above its own
        // window.
        QVERIFY(!m.first->parent());
    }
    // The shared logs dialog has the skin's full keyboard; the search's came with the skin's layouts.
    auto* logs = static_cast<LogsForm*>(made[5].first);
    // keyboard() gives the abstract type; the cast returns null if the skin's own class was not
    // registered, and the next line catches that.
    auto* kb = qobject_cast<Keyboard*>(logs->keyboard());
    QVERIFY(kb);
    QCOMPARE(kb->keyboardType(), 0);
    QCOMPARE(kb->parentWidget(), logs->findChild<QWidget*>("fKeyboard"));
    // Index 4 was compared with "PaySearchForm" in the loop above, so the cast fits the object.
    auto* search = static_cast<PaySearchForm*>(made[4].first);
    QCOMPARE(search->keyboard()->languages(), QStringList{"EN"});
}

// --- information ---------------------------------------------------------------

void TestService::infoStates_data()
{
    QTest::addColumn<HWStateList>("states");
    QTest::addColumn<QStringList>("expected");   // label=text, icon: ok, error or none
    // Builds one device record from its id, its state text, a ready flag of 1 or 0 that chooses
    // the icon, and a description.
    const auto hw = [](const char* id, const char* error, int ready, const char* description) {
        HWState s;
        s.hwid = id;
        s.error = error;
        s.ready = ready;
        s.description = description;
        return s;
    };
    // Devices without a record keep empty texts and no icon, which the lGate, lModem and
    // lCustomState entries check. The records are not in the order of the lines, so each must be
    // placed by its id.
    QTest::newRow("each row") << HWStateList{hw("interface", "Works", 1, "up 2 h"), hw("printer", "Paper out", 0, "CUPS"),
                                             hw("billvalidator", "Ok", 1, "Validex"), hw("updater", "Idle", 1, ""),
                                             hw("coinacceptor", "No link", 0, "port 3"), hw("dispenser", "Ok", 1, "")}
                              << QStringList{"lInterface=Works", "lInterfaceDescription=up 2 h", "lInterfaceIcon=ok",
                                             "lPrinter=Paper out", "lPrinterIcon=error", "lBillValidatorIcon=ok",
                                             "lCoinAcceptor=No link", "lCoinAcceptorIcon=error", "lDispenserIcon=ok",
                                             "lUpdater=Idle", "lGate=", "lModem=", "lCustomState=", "lGateIcon=none"};
    // Ids are compared with case, so "Printer" does not overwrite "printer". Neither "gate" nor
    // "System" belongs to an id the form fills from device records, hence the empty lGate and
    // lInterface.
    QTest::newRow("a later record wins; other ids and cases fill nothing")
        << HWStateList{hw("printer", "First", 1, ""), hw("printer", "Second", 0, "again"), hw("Printer", "Upper", 1, ""),
                       hw("gate", "Ready", 1, ""), hw("System", "x", 1, "")}
        << QStringList{"lPrinter=Second", "lPrinterDescription=again", "lPrinterIcon=error", "lGate=",
                       "lGateIcon=none", "lInterface=", "lInterfaceIcon=none"};
}

void TestService::infoStates()
{
    QFETCH(HWStateList, states);
    QFETCH(QStringList, expected);
    AdminInfoForm form;
    // Taken before any picture is set, as the size that each icon has to be scaled to.
    const QSize iconSize = child(&form, "lBillValidatorIcon")->size();
    form.setHwStates(states);
    // Repeats the scaling that the form is expected to do, ignoring the proportions, to get an
    // image that can be compared pixel by pixel.
    const QImage ok = QPixmap(QString(small ? ":/icons/small/" : ":/icons/big/") + "icon_ok.png")
                          .scaled(iconSize, Qt::IgnoreAspectRatio).toImage();
    for (const QString& e : expected) {
        // Splits at the first equals sign and keeps the rest, so "lGate=" gives the name lGate and
        // an empty expected text.
        const QString name = e.section('=', 0, 0), want = e.section('=', 1);
        auto* l = child<QLabel>(&form, qPrintable(name));
        QVERIFY2(l, qPrintable(name));
        if (name.endsWith("Icon")) {
            // In this form pixmap() returns a null pointer for a label without a picture, so both
            // the pointer and its content are tested.
            const QPixmap* p = l->pixmap();
            const bool has = p && !p->isNull();
            QCOMPARE(has, want != "none");
            if (has) {
                QCOMPARE(p->size(), iconSize);
                // Images compare equal only in the same format, so this one is converted first.
                // For "error" the test asks just for a picture that differs from the ok icon, not
                // for a certain one.
                QCOMPARE(p->toImage().convertToFormat(ok.format()) == ok, want == "ok");
            }
        } else {
            QCOMPARE(l->text(), want);
        }
    }
    // Icons stay from the call before; the texts go.
    form.setHwStates({});
    QCOMPARE(child<QLabel>(&form, "lPrinter")->text(), QString());
    // With an empty list the printer's text is gone while its icon is still that of the last
    // record, so a caller must not read the icon alone as current.
    QVERIFY(child<QLabel>(&form, "lPrinterIcon")->pixmap() && !child<QLabel>(&form, "lPrinterIcon")->pixmap()->isNull());
}

void TestService::infoVersionsCountTranslation()
{
    AdminInfoForm form;
    // The spies come before the presses, and two presses of refresh must give two signals, so the
    // dialog neither swallows nor merges them.
    QSignalSpy back(&form, &AbstractAdminInfoForm::backClicked);
    QSignalSpy refresh(&form, &AbstractAdminInfoForm::refreshClicked);
    press(&form, "pbBack");
    press(&form, "pbRefresh");
    press(&form, "pbRefresh");
    QCOMPARE(back.count(), 1);
    QCOMPARE(refresh.count(), 2);
    // Until versions are set, these labels show the name of the component.
    QCOMPARE(child<QLabel>(&form, "lGateVersion")->text(), QString("Payment service"));
    // The order is interface, gate, monitoring, updater, which is not the order of the lines on
    // the screen; four different values reveal any mix-up.
    form.setVersions("1.2.3", "4.5", "6", "7.0.1");
    QCOMPARE(child<QLabel>(&form, "lInterfaceVersion")->text(), QString("1.2.3"));
    QCOMPARE(child<QLabel>(&form, "lGateVersion")->text(), QString("4.5"));
    QCOMPARE(child<QLabel>(&form, "lMonitoringVersion")->text(), QString("6"));
    QCOMPARE(child<QLabel>(&form, "lUpdaterVersion")->text(), QString("7.0.1"));
    // Zero is written out like any other number; the line is not left empty.
    form.setPaymentCount(0, 0);
    QCOMPARE(child<QLabel>(&form, "lCustomStateDescription")->text(), QString("Payments in error 0. Payments pending 0."));
    form.setPaymentCount(3, 12);
    QCOMPARE(child<QLabel>(&form, "lCustomStateDescription")->text(), QString("Payments in error 3. Payments pending 12."));
    HWState s;
    s.hwid = "printer";
    s.ready = 1;
    form.setHwStates({s});
    // After this the labels hold their default captions and the icons are cleared, so states,
    // versions and counts have to be set again. The record set just before makes sure that there
    // is an icon to clear.
    form.updateTranslation();
    QCOMPARE(child<QLabel>(&form, "lUpdaterVersion")->text(), QString("Updater"));
    QCOMPARE(child<QLabel>(&form, "lPrinter")->text(), QString("Printer"));
    QCOMPARE(child<QLabel>(&form, "lCustomStateDescription")->text(), QString("Terminal overview"));
    QCOMPARE(child<QLabel>(&form, "lPrinterIcon")->text(), QString());
    QVERIFY(!child<QLabel>(&form, "lPrinterIcon")->pixmap() || child<QLabel>(&form, "lPrinterIcon")->pixmap()->isNull());
    QCOMPARE(child<QLabel>(&form, "label")->text(), QString("Tarvik technical state"));
}

// --- password ------------------------------------------------------------------

void TestService::passwordEntry()
{
    AdminPassForm form;
    form.show();
    // The window has to be really shown, because the focus checks at the end have no meaning in a
    // hidden one.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Keyboard* pad = form.keyboard();
    // The password screen uses the pad of type 3; its keys are named pbDigit_ and the digit.
    QCOMPARE(pad->keyboardType(), 3);
    // The pad whole inside its frame's border.
    auto* frame = child<QFrame>(&form, "fKeyboard");
    // contentsRect() is the frame without its border. It is compared with a fresh pad's natural
    // size, so the frame must be larger than the pad by exactly the border.
    QCOMPARE(frame->contentsRect().size(), Keyboard(3).size());
    auto* field = child<QLineEdit>(&form, "leField");
    QSignalSpy entered(&form, &AbstractAdminPassForm::passwordEntered);

    press(&form, "pbNext");   // an empty field is handed on as it is
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.last().at(0).toString(), QString());
    press(&form, "pbDelete");
    QCOMPARE(field->text(), QString());

    for (const char* key : {"pbDigit_1", "pbDigit_2", "pbDigit_3"})
        press(pad, key);
    // Moves the cursor behind the first digit of 123. The 9 goes in there and gives 1923, and the
    // delete button then removes the character before the cursor, which leaves 123 again.
    field->setCursorPosition(1);
    press(pad, "pbDigit_9");
    QCOMPARE(field->text(), QString("1923"));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // Looks at what is drawn rather than at the stored text: no digit may be readable on the
    // screen.
    QVERIFY(!field->displayText().contains('1'));
    press(&form, "pbDelete");
    QCOMPARE(field->text(), QString("123"));
    press(&form, "pbNext");
    press(&form, "pbNext");
    // One from the empty field and two just now. Handing a password on does not clear the field,
    // so the second press sends 123 again.
    QCOMPARE(entered.count(), 3);
    QCOMPARE(entered.last().at(0).toString(), QString("123"));
    // The return key of a real keyboard takes the same path as the next button.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(entered.count(), 4);
    QCOMPARE(entered.last().at(0).toString(), QString("123"));
    // No push button takes the focus from the field.
    field->setFocus();
    press(&form, "pbNext");
    // With a focusable button the press would have moved the focus, and later key presses would
    // miss the field.
    QCOMPARE(QApplication::focusWidget(), field);
    // Emptying is a separate call: the dialog itself keeps the password until somebody asks for
    // this.
    form.clearField();
    QCOMPARE(field->text(), QString());
}

void TestService::passwordBackAndLogo()
{
    AdminPassForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy back(&form, &AbstractAdminPassForm::backClicked);
    form.setBackVisible(false);
    QVERIFY(child(&form, "pbBack")->isHidden());
    form.setBackVisible(true);
    press(&form, "pbBack");
    QCOMPARE(back.count(), 1);
    auto* logo = child<QLabel>(&form, "lLogo");
    form.setLogo(":/logos/no_picture.png");
    // The logo is drawn as a border image, which stretches to the label. The selector with the
    // object name keeps the rule from reaching other widgets.
    QCOMPARE(logo->styleSheet(), QString("QLabel#lLogo { border-image: url(:/logos/no_picture.png);}"));
    // An empty path removes the whole rule instead of leaving one that names no file.
    form.setLogo(QString());
    QCOMPARE(logo->styleSheet(), QString());
    // Puts some text in so that the check can see the update removing it; a text would otherwise
    // be drawn over the logo.
    logo->setText("x");
    form.updateTranslation();
    QCOMPARE(logo->text(), QString());
    QCOMPARE(child<QLabel>(&form, "lFieldCaption")->text(), QString("Enter admin or encashment password"));
}

// While locked the caption says until when, whole, in the screen's language,
// also after a language change; unlocked it asks for the password again.
void TestService::passwordLockedCaption_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("asking");
    QTest::addColumn<QString>("locked");
    // The %1 is filled in by the test with the local time of day, so each language may put the
    // time where its sentence needs it.
    QTest::newRow("en") << "en" << "Enter admin or encashment password" << "Wrong passwords: logins locked until %1";
    QTest::newRow("ru") << "ru" << QString("Введите пароль администратора или инкассатора")
                        << QString("Неверные пароли: вход закрыт до %1");
    QTest::newRow("pt") << "pt" << QString("Introduza a senha de administrador ou de recolha")
                        << QString("Senhas erradas: acesso bloqueado até %1");
}

void TestService::passwordLockedCaption()
{
    QFETCH(QString, language);
    QFETCH(QString, asking);
    QFETCH(QString, locked);
    AdminPassForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Translator t;
    // Choosing a language does not by itself rewrite an open dialog; updateTranslation() fetches
    // the texts again.
    t.setLanguage(language);
    form.updateTranslation();
    auto* caption = child<QLabel>(&form, "lFieldCaption");
    QCOMPARE(caption->text(), asking);
    // Built in local time but handed over as UTC. The caption must turn it back, so the expected
    // 23:59:30 holds in any time zone.
    const QDateTime until(QDate(2026, 3, 10), QTime(23, 59, 30), Qt::LocalTime);
    form.setLockedUntil(until.toUTC());
    const QString text = locked.arg("23:59:30");
    QCOMPARE(caption->text(), text);
    // Measures the full sentence in the label's own font: the longest translation must fit, or the
    // time at its end would be cut off.
    QVERIFY2(caption->width() >= caption->fontMetrics().horizontalAdvance(text), qPrintable(text));
    // The dialog has to remember the lock, because an update that simply wrote the default caption
    // would hide it.
    form.updateTranslation();
    QCOMPARE(caption->text(), text);
    // An invalid date and time means that nothing is locked any more.
    form.setLockedUntil(QDateTime());
    QCOMPARE(caption->text(), asking);
    // The chosen language reaches beyond this test, so English is put back for those that compare
    // English texts.
    t.setLanguage("en");
}

// --- payment search ------------------------------------------------------------

void TestService::searchRangeIsTheDayTheScreenOpens()
{
    QDateEdit from;
    QDateEdit to;
    // Starts out null, which equals no real day, so the first opening always counts as a new one
    // and sets both dates.
    QDate day;
    CustomerScreens::openSearchRange(&from, &to, day, QDate(2026, 6, 15));
    // The range reaches one calendar month back: opened on 15 June it starts on 15 May.
    QCOMPARE(from.date(), QDate(2026, 5, 15));
    QCOMPARE(to.date(), QDate(2026, 6, 15));
    // A range chosen that day stays when the screen opens again the same day.
    from.setDate(QDate(2026, 6, 1));
    CustomerScreens::openSearchRange(&from, &to, day, QDate(2026, 6, 15));
    QCOMPARE(from.date(), QDate(2026, 6, 1));
    // Opened on another day, the clock set back among them.
    CustomerScreens::openSearchRange(&from, &to, day, QDate(2001, 3, 10));
    // A day earlier than the last one also counts as another day; a test for a later day alone
    // would keep the range of 2026 here.
    QCOMPARE(from.date(), QDate(2001, 2, 10));
    QCOMPARE(to.date(), QDate(2001, 3, 10));

    PaySearchForm form;
    form.show();
    // The same rule in the real dialog, where showing it is what opens the range.
    QCOMPARE(child<QDateEdit>(&form, "deTo")->date(), QDate::currentDate());
}

void TestService::searchPerTabAndFilter()
{
    FakeAdminHelper helper;
    PaySearchForm form;
    form.setAdminHelper(&helper);
    // The dialog is not shown here, so its range must be right before the first opening too.
    QCOMPARE(child<QDateEdit>(&form, "deFrom")->date(), QDate::currentDate().addMonths(-1));
    QCOMPARE(child<QDateEdit>(&form, "deTo")->date(), QDate::currentDate());
    // The day, month and year order is fixed by the form and does not follow the system's locale.
    QCOMPARE(child<QDateEdit>(&form, "deTo")->displayFormat(), QString("dd.MM.yyyy"));
    child<QDateEdit>(&form, "deFrom")->setDate(QDate(2026, 1, 2));
    child<QDateEdit>(&form, "deTo")->setDate(QDate(2026, 2, 3));
    auto* filter = child<QComboBox>(&form, "cbFilter");
    QCOMPARE(filter->count(), 3);
    // The index in the box is itself the filter value that reaches the helper, so reordering the
    // entries would change what is searched. The first round also covers an empty search text.
    for (int i = 0; i < 3; ++i) {
        filter->setCurrentIndex(i);
        child<QLineEdit>(&form, "leSearchString")->setText(i == 0 ? QString() : QString("55 5"));
        press(&form, "pbSearch");
    }
    QCOMPARE(helper.searches.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(helper.searches[i].filter, i);
        QCOMPARE(helper.searches[i].from, QDate(2026, 1, 2));
        QCOMPARE(helper.searches[i].to, QDate(2026, 2, 3));
    }
    QCOMPARE(helper.searches[0].text, QString());
    // The inner space survives: the text goes to the helper as typed.
    QCOMPARE(helper.searches[2].text, QString("55 5"));

    // The other tabs read their own lists and leave the payments alone.
    helper.events = {EventRecord()};
    auto* tabs = child<QTabWidget>(&form, "twMain");
    tabs->setCurrentIndex(1);
    // One search button serves all three tabs; which list it loads depends on the current tab, so
    // the tab has to be switched before the press.
    press(&form, "pbSearch");
    QCOMPARE(child<QTableWidget>(&form, "twEvents")->rowCount(), 1);
    tabs->setCurrentIndex(2);
    press(&form, "pbSearch");
    // The helper has no rejections, so the table ends up with no rows instead of keeping an empty
    // one.
    QCOMPARE(child<QTableWidget>(&form, "twRejectionStatistic")->rowCount(), 0);
    QCOMPARE(helper.searches.size(), 3);
}

void TestService::searchResultsAndDetails()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "PsOk"), found("13", "PsPaid")};
    // A payment without field data has to give an empty last cell and must not take over the text
    // of the row above.
    helper.found[1].data.clear();
    // The two amounts are what is to be paid and the fee; their sum appears as the amount in the
    // details.
    helper.payments.insert(12, payment(12, PaymentState::PsOk, 100, 2, status("0", "Accepted")));
    helper.payments.insert(13, payment(13, PaymentState::PsPaid, 50, 0, status("1", "Wait")));
    PaySearchForm form;
    form.setAdminHelper(&helper);
    auto* table = child<QTableView>(&form, "twSearched");
    QCOMPARE(headers(table), QStringList({"Payment ID", "Provider ID", "Amount", "State", "Post date", "Data"}));
    // The table is for reading and choosing: no cell can be edited, and a tap on any cell selects
    // its whole row.
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    press(&form, "pbSearch");
    QCOMPARE(rows(table), 2);
    QCOMPARE(cells(table, 0), QStringList({"12", "prv7", "100", "PsOk", "01.12.2026 12:30:05", "account:555;name:Ann;"}));
    QCOMPARE(cells(table, 1).last(), QString());
    QCOMPARE(table->columnWidth(4), 200);
    // The first payment's details show without making its row current.
    QCOMPARE(helper.lookedUp, QList<qlonglong>{12});
    // The details were looked up for the first row, yet no row is current, so actions that work on
    // the current row have nothing to work on.
    QVERIFY(!table->currentIndex().isValid());
    QVERIFY(!child(&form, "pbPrint")->isHidden());
    // PsOk is a final state, so there is nothing to retry or to turn into an error.
    QVERIFY(child(&form, "pbAction")->isHidden());
    QVERIFY(child<QLabel>(&form, "lPaymentInfo")->text().contains("Transaction ID"));
    // Choosing a row shows its payment.
    choose(table, 1, 2);
    // The tap was on the third column and still found payment 13 by its row. As PsPaid is not
    // final, the action button appears.
    QCOMPARE(helper.lookedUp.last(), 13);
    QVERIFY(!child(&form, "pbAction")->isHidden());
    // Nothing found clears the details and hides both buttons.
    helper.found.clear();
    // A search without results must also undo what the previous one showed, or the buttons would
    // still point to a payment no longer listed.
    press(&form, "pbSearch");
    QCOMPARE(rows(table), 0);
    QCOMPARE(child<QLabel>(&form, "lPaymentInfo")->text(), QString());
    QVERIFY(child(&form, "pbPrint")->isHidden());
    QVERIFY(child(&form, "pbAction")->isHidden());
}

// A year's rows take hundreds of megabytes: the screen keeps none once left.
void TestService::searchBackLeavesNoRows()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "PsOk"), found("13", "PsPaid")};
    helper.payments.insert(12, payment(12, PaymentState::PsOk, 100, 2, status("0", "Accepted")));
    PaySearchForm form;
    form.setAdminHelper(&helper);
    auto* table = child<QTableView>(&form, "twSearched");
    press(&form, "pbSearch");
    QCOMPARE(rows(table), 2);
    QSignalSpy back(&form, &AbstractPaySearchForm::backClicked);
    // The signal only reports that the dialog was left; emptying table, details and buttons is
    // done by the dialog itself and does not depend on who listens.
    press(&form, "pbBack");
    QCOMPARE(back.count(), 1);
    QCOMPARE(rows(table), 0);
    QCOMPARE(child<QLabel>(&form, "lPaymentInfo")->text(), QString());
    QVERIFY(child(&form, "pbPrint")->isHidden());
}

void TestService::searchDetailRows_data()
{
    QTest::addColumn<PaymentTransactionAdditional>("pay");
    // Above 0 it makes the test put banknotes into the payment's session.
    QTest::addColumn<double>("notes");
    QTest::addColumn<QStringList>("rows");   // caption=value in order
    // The record's time is in UTC and the screen shows local time, so the expected text is
    // converted and not written out.
    const QString when = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5), Qt::UTC).toLocalTime()
                             .toString("dd.MM.yyyy hh:mm:ss");
    PaymentTransactionAdditional p = payment(12, PaymentState::PsOk, 100.5, 1.25, status("0", "Accepted"));
    // A field of type list stores the key of a variant. The value b is found among the variants
    // and shown by its name, Night.
    Field list = field("tariff", "Tariff", "b", "list");
    list.values = {VarValue("a", "Day"), VarValue("b", "Night")};
    // The value z matches no variant, so the whole row is left out; Zone is absent from the
    // expected list.
    Field unmatched = field("zone", "Zone", "z", "list");
    unmatched.values = {VarValue("a", "A")};
    // The second field has no title, so its id is used as caption. Its value holds characters
    // special to HTML, which must come out escaped as they are put into a rich text label.
    p.setFields(FieldList({field("account", "Account", "555"), field("name", "", "Ann & <Bob>"), list, unmatched}));
    // The amount is what is to be paid plus the fee: 100.5 + 1.25 = 101.75.
    QTest::newRow("fields, list variants, names for missing captions")
        << p << 0.0
        << QStringList{"Provider=City &lt;Power&gt; (prv7)", "Account=555", "name=Ann &amp; &lt;Bob&gt;", "Tariff=Night",
                       "Transaction ID=12", "Date/time=" + when, "Amount=101.75", "Fee=1.25", "To pay=100.5",
                       "State=PsOk", "0=Accepted"};
    // With nothing to pay, the sum of payment and fee would be 0, so the amount is taken from the
    // notes of the session: 100 + 50 = 150. The status text has markup in it to check the escaping
    // there too.
    PaymentTransactionAdditional zero = payment(14, PaymentState::PsPaid, 0, 0, status("5", "<i>late</i>"));
    QTest::newRow("nothing to pay: the session's notes")
        << zero << 150.0
        << QStringList{"Provider=City &lt;Power&gt; (prv7)", "Transaction ID=14", "Date/time=" + when, "Amount=150",
                       "Fee=0", "To pay=0", "State=PsPaid", "5=&lt;i&gt;late&lt;/i&gt;"};
    // Numbers are written with six significant digits, so 1234567.891 becomes 1.23457e+06 and the
    // small fee does not change it. Without a status the last row stays, with both cells empty.
    PaymentTransactionAdditional big = payment(15, PaymentState::PsOk, 1234567.891, 0.000123, QString());
    QTest::newRow("six significant digits")
        << big << 0.0
        << QStringList{"Provider=City &lt;Power&gt; (prv7)", "Transaction ID=15", "Date/time=" + when,
                       "Amount=1.23457e+06", "Fee=0.000123", "To pay=1.23457e+06", "State=PsOk", "="};
}

void TestService::searchDetailRows()
{
    QFETCH(PaymentTransactionAdditional, pay);
    QFETCH(double, notes);
    QFETCH(QStringList, rows);
    FakeAdminHelper helper;
    FoundPayment f = found(QString::number(pay.id()), "x");
    helper.found = {f};
    helper.payments.insert(pay.id(), pay);
    // The column only switches the notes on; their values are fixed here as one of 100 and one of
    // 50. They are stored under the session's id, not the payment's.
    if (notes > 0)
        helper.notes.insert(int(pay.sessionId()), BanknoteCountList() << BanknoteCount(Banknote::Note, 100, 643, 1)
                                                                     << BanknoteCount(Banknote::Note, 50, 643, 1));
    PaySearchForm form;
    form.setAdminHelper(&helper);
    press(&form, "pbSearch");
    // Rebuilds the complete table from the caption=value strings, so a missing, extra or reordered
    // row fails the comparison.
    QString html = "<table border='0'>";
    for (const QString& r : rows)
        html += QString("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(r.section('=', 0, 0), r.section('=', 1));
    html += "</table>";
    QCOMPARE(child<QLabel>(&form, "lPaymentInfo")->text(), html);
}

void TestService::searchActionAndPrint_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");   // empty: hidden
    QTest::addColumn<QString>("call");
    const QString limit = dealerLimitCode();
    // An empty code would make the rows for the dealer's limit test an ordinary status without
    // anyone noticing.
    QVERIFY(!limit.isEmpty());
    QTest::newRow("final state") << int(PaymentState::PsOk) << "0" << "" << "";
    // The state is looked at before the code: a payment that has already failed gets no button,
    // even with the limit's code.
    QTest::newRow("failed state") << int(PaymentState::PsPayError) << limit << "" << "";
    QTest::newRow("pending") << int(PaymentState::PsPaid) << "1" << "Update state" << "retry";
    // With the limit's code another retry is not offered; the same button then turns the payment
    // into an error.
    QTest::newRow("pending at the dealer's limit") << int(PaymentState::PsChecked) << limit << "Turn into error"
                                                   << "fail";
}

void TestService::searchActionAndPrint()
{
    QFETCH(int, state);
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, call);
    FakeAdminHelper helper;
    // Two payments in the same state, so that a call for the wrong row shows up as 21 instead of
    // 22.
    helper.found = {found("21", "x"), found("22", "x")};
    helper.payments.insert(21, payment(21, state, 10, 1, status(code, "text")));
    helper.payments.insert(22, payment(22, state, 10, 1, status(code, "text")));
    PaySearchForm form;
    form.setAdminHelper(&helper);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    press(&form, "pbSearch");
    // Print acts on the current row only: the details of row 0 do not make it current.
    press(&form, "pbPrint");
    QVERIFY(helper.printed.isEmpty());
    // Makes the second row current, which is what print and action look at.
    choose(child<QTableView>(&form, "twSearched"), 1, 0);
    // Brings the payment page to the front; the focus may have left the keyboard page there, and
    // the buttons lie on this one.
    child(&form, "swTools")->setProperty("currentIndex", 1);
    press(&form, "pbPrint");
    QCOMPARE(helper.printed, QList<qlonglong>{22});

    auto* action = child<QPushButton>(&form, "pbAction");
    QCOMPARE(!action->isHidden(), !button.isEmpty());
    // The rows without a button end here, as there is nothing to press.
    if (button.isEmpty())
        return;
    QCOMPARE(action->text(), button);
    press(&form, "pbAction");
    // The button hides itself on the first press, so a quick double tap cannot send the payment
    // twice.
    QVERIFY(action->isHidden());
    // Hidden now: a second tap at its place reaches something else.
    const QPoint at = action->mapTo(&form, action->rect().center());
    QVERIFY(form.childAt(at) != action);
    // Compares the whole list: exactly one call for payment 22 went to the method that the row
    // names, and the next line checks that the other one got none.
    QCOMPARE(call == "fail" ? helper.failed : helper.retried, QList<qlonglong>{22});
    QVERIFY((call == "fail" ? helper.retried : helper.failed).isEmpty());
}

void TestService::searchKeyboard()
{
    FakeAdminHelper helper;
    PaySearchForm form;
    form.setAdminHelper(&helper);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Keyboard* k = form.keyboard();
    QCOMPARE(k->keyboardType(), 1);
    // The frame is as large as a keyboard of this type, with no room added for a border.
    QCOMPARE(child(&form, "fKeyboard")->size(), Keyboard(1).size());
    auto* tools = child<QStackedWidget>(&form, "swTools");
    auto* text = child<QLineEdit>(&form, "leSearchString");
    text->setFocus();
    // The focus decides which page is shown: the text field brings the keyboard, the date field
    // the payment page.
    QCOMPARE(tools->currentWidget()->objectName(), QString("pageKeyboard"));
    child(&form, "deFrom")->setFocus();
    QCOMPARE(tools->currentWidget()->objectName(), QString("pagePaymentInfo"));
    text->setFocus();
    QCOMPARE(tools->currentWidget()->objectName(), QString("pageKeyboard"));

    // The keyboard's signals are emitted directly, so the test covers what the dialog does with a
    // key and not the drawing of the keys.
    emit k->keyboardKeyClicked("a");
    emit k->keyboardKeyClicked("c");
    // Puts the cursor between a and c; the next character must go there and not to the end, giving
    // abc.
    text->setCursorPosition(1);
    emit k->keyboardKeyClicked("b");
    QCOMPARE(text->text(), QString("abc"));
    k->setShift(true);
    // The cursor stands behind b, so that is the character removed. Shift holds for one key only
    // and is released by this one too.
    emit k->actionButtonClicked(AbstractKeyboard::Backspace);
    QCOMPARE(text->text(), QString("ac"));
    QVERIFY(!k->isShift());
    k->setShift(true);
    emit k->actionButtonClicked(AbstractKeyboard::Tab);
    // Tab inserts a tab character at the cursor instead of moving the focus to the next field.
    QCOMPARE(text->text(), QString("a\tc"));
    QVERIFY(!k->isShift());
    // Enter neither changes the text nor starts a search; searching is left to the button.
    emit k->actionButtonClicked(AbstractKeyboard::Enter);
    QCOMPARE(text->text(), QString("a\tc"));
    QVERIFY(helper.searches.isEmpty());
}

void TestService::searchEventsAndRejections()
{
    FakeAdminHelper helper;
    EventRecord e;
    e.creationDate = QDateTime(QDate(2026, 12, 3), QTime(4, 5, 6, 78), Qt::UTC);
    e.source = "tarvikinterface";
    e.eventCode = 3105;
    e.description = "Interface go to admin mode (1)";
    // Text from an event may look like markup; it has to appear as typed, which the check for
    // plain text below makes sure of.
    e.data = "<b>data</b>";
    EventRecord e2 = e;
    e2.eventCode = 3103;
    helper.events = {e, e2};
    RejectionErrorEntry r;
    r.errorName = "Jam";
    r.errorCount = 4;
    r.errorDate = QDate(2026, 12, 2);
    r.description = "Bill jammed";
    helper.rejections = {r};
    PaySearchForm form;
    form.setAdminHelper(&helper);
    auto* tabs = child<QTabWidget>(&form, "twMain");
    auto* events = child<QTableWidget>(&form, "twEvents");
    auto* stats = child<QTableWidget>(&form, "twRejectionStatistic");
    QCOMPARE(headers(events), QStringList({"Date/Time", "Sender", "Code", "Data", "Detail"}));
    QCOMPARE(headers(stats), QStringList({"Date", "Name", "Count", "Description"}));
    QVERIFY(!events->verticalHeader()->isVisible());
    tabs->setCurrentIndex(1);
    press(&form, "pbSearch");
    QCOMPARE(events->rowCount(), 2);
    // UTC in the record, local time on the screen, here down to the millisecond, so 78 ms reads as
    // 078.
    const QString when = e.creationDate.toLocalTime().toString("dd.MM.yyyy hh:mm:ss:zzz");
    // The fourth column holds the description and the fifth the data, although the fourth one is
    // headed "Data".
    QCOMPARE(cells(events, 0), QStringList({when, "tarvikinterface", "3105", "Interface go to admin mode (1)", "<b>data</b>"}));
    QCOMPARE(cells(events, 1).at(2), QString("3103"));
    // The cells are labels placed into the table and not items, so the text format has to be set
    // on each label.
    QCOMPARE(qobject_cast<QLabel*>(events->cellWidget(0, 0))->textFormat(), Qt::PlainText);
    // Columns share the table's width less 50 pixels, and each part is cut to whole pixels. In the
    // big layout that is 1231 - 50 = 1181, so 0.15 gives 177 and 0.25 gives 295.
    const int w = events->width() - 50;
    QCOMPARE(events->columnWidth(0), int(0.15 * w));
    QCOMPARE(events->columnWidth(3), int(0.25 * w));
    tabs->setCurrentIndex(2);
    press(&form, "pbSearch");
    QCOMPARE(stats->rowCount(), 1);
    QCOMPARE(cells(stats, 0), QStringList({"02.12.2026", "Jam", "4", "Bill jammed"}));
    // The same 50 pixels are left out here; 0.2 of 1181 is 236.2, cut to 236.
    QCOMPARE(stats->columnWidth(1), int(0.2 * (stats->width() - 50)));
}

void TestService::searchLanguageChange()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "PsOk")};
    helper.payments.insert(12, payment(12, PaymentState::PsOk, 1, 0, QString()));
    PaySearchForm form;
    form.setAdminHelper(&helper);
    press(&form, "pbSearch");
    auto* filter = child<QComboBox>(&form, "cbFilter");
    // Moved off the first entry so that the reset by the language change can be seen.
    filter->setCurrentIndex(2);
    Translator t;
    t.setLanguage("ru");
    form.updateTranslation();
    // Entries are renamed by the update and the choice falls back to the first, so a filter chosen
    // before has to be chosen again.
    QCOMPARE(filter->currentIndex(), 0);
    QCOMPARE(filter->itemText(0), QString("Все"));
    QCOMPARE(filter->itemText(2), QString("В обработке"));
    // The details were written in the old language; they are dropped and not translated.
    QCOMPARE(child<QLabel>(&form, "lPaymentInfo")->text(), QString());
    QCOMPARE(child<QPushButton>(&form, "pbAction")->text(), QString("Update"));
    QCOMPARE(child<QPushButton>(&form, "pbPrint")->text(), QString("Печать"));
    QCOMPARE(child<QTabWidget>(&form, "twMain")->tabText(2), QString("Статистика отказов"));
    // Switching back checks the way to English as well and leaves that language for the tests that
    // follow.
    t.setLanguage("en");
    form.updateTranslation();
    QCOMPARE(filter->itemText(0), QString("All"));
}

// The date pickers' calendars name months and days in the kiosk's language.
void TestService::searchCalendarsInTheKiosksLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The language is carried as a plain int, which the test table can store without registering
    // the enumeration.
    QTest::addColumn<int>("expected");
    QTest::newRow("ru") << QString("ru") << int(QLocale::Russian);
    QTest::newRow("pt") << QString("pt") << int(QLocale::Portuguese);
    QTest::newRow("en") << QString("en") << int(QLocale::English);
}

void TestService::searchCalendarsInTheKiosksLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, expected);
    PaySearchForm form;
    // Sets another language first, so that the call under test is a real change even for the one
    // the dialog may have started with.
    form.setCurrentLang(language == "en" ? QString("ru") : QString("en"));
    form.setCurrentLang(language);
    for (const char* name : {"deFrom", "deTo"}) {
        QCalendarWidget* calendar = child<QDateEdit>(&form, name)->calendarWidget();
        QCOMPARE(int(calendar->locale().language()), expected);
        // Comparing the name of January shows that the texts really follow, not just the language
        // number.
        QCOMPARE(calendar->locale().monthName(1), QLocale(language).monthName(1));
    }
}

void TestService::translations()
{
    NoWorkForm nowork;
    AdminForm admin;
    AdminInfoForm info;
    AdminPassForm pass;
    LogsForm logs;
    // One translator serves all the dialogs: after each change of language every one of them is
    // told to fetch its texts again.
    Translator t;
    for (const char* lang : {"ru", "pt"}) {
        t.setLanguage(lang);
        const bool ru = QString(lang) == "ru";
        nowork.updateTranslation();
        admin.updateTranslation();
        info.updateTranslation();
        pass.updateTranslation();
        logs.updateTranslation();
        QCOMPARE(child<QLabel>(&nowork, "lText")->text(),
                 ru ? QString("Сервис временно недоступен") : QString("Serviço temporariamente indisponível"));
        // The tile's text contains an inline picture, which Qt represents by the character U+FFFC.
        // It is removed and the spaces around it trimmed, so only the caption is compared.
        QCOMPARE(child<QwwRichTextButton>(&admin, "pbReboot")->text().remove(QChar(0xFFFC)).simplified(),
                 ru ? QString("Перезагрузка") : QString("Reiniciar"));
        QVERIFY(child<QwwRichTextButton>(&admin, "pbReboot")->html().contains("admin_reboot.png"));
        QCOMPARE(child<QLabel>(&info, "label_3")->text(), ru ? QString("Купюроприёмник") : QString("Validador de notas"));
        // Longer translations must still fit their labels. On failure the message lists the labels
        // that are cut.
        QVERIFY2(WindowFit::cutLabels(&info).isEmpty(), qPrintable(WindowFit::cutLabels(&info).join('\n')));
        // Set after the update, because updating puts the default text back into this label.
        info.setPaymentCount(1, 2);
        QCOMPARE(child<QLabel>(&info, "lCustomStateDescription")->text(),
                 ru ? QString("Платежей с ошибкой 1. Платежей в обработке 2.")
                    : QString("Pagamentos com erro 1. Pagamentos pendentes 2."));
        QCOMPARE(child<QPushButton>(&pass, "pbDelete")->text(), ru ? QString("Удалить") : QString("Apagar"));
        QCOMPARE(child<QPushButton>(&logs, "pbSave")->text(), ru ? QString("Сохранить на диск") : QString("Guardar na unidade"));
        // The slots are called by name through the meta-object. The drive has to be set before the
        // error is reported, since the message names it.
        QMetaObject::invokeMethod(&logs, "setDrives", Q_ARG(QStringList, QStringList{"/media/usb"}));
        QMetaObject::invokeMethod(&logs, "onSaveError");
        QCOMPARE(child<QLabel>(&logs, "lLastState")->text(),
                 ru ? QString("Логи не сохранены в /media/usb") : QString("Registos não guardados em /media/usb"));
        // A date set after the language change picks up the new wording; the label is written by
        // this call.
        admin.showCurrentTime(QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3)));
        QVERIFY(child<QLabel>(&admin, "lCurrentTime")->text().startsWith(ru ? "Текущая дата:" : "Data atual:"));
        nowork.setInfo("1", "2", "", "", "", "", "", "");
        QVERIFY(child<QLabel>(&nowork, "lDealerInfo")->text().contains(ru ? "версия" : "versão"));
        // Works without a dialog, and even an empty payment gives the fee row, whose caption is
        // then checked.
        QVERIFY(PaySearchForm::detailsText(PaymentTransactionAdditional(), 0).contains(ru ? "Комиссия" : "Comissão"));
        if (ru) {
            QVERIFY(saveScreenshot(&admin, "ru_adminform"));
            QVERIFY(saveScreenshot(&info, "ru_admininfoform"));
        }
    }
    t.setLanguage("en");
}

// A year's rows reached by one finger: the handle is drawn a finger long and,
// dragged to the groove's end, shows the last payment.
void TestService::searchYearByTouch()
{
    // 8000 payments make the scroll handle very short if it is sized by proportion alone, which is
    // the case the finger-long handle is for.
    FakeAdminHelper helper;
    for (int i = 1; i <= 8000; ++i)
        helper.found << found(QString::number(i), "PsOk");
    PaySearchForm form;
    form.setAdminHelper(&helper);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    press(&form, "pbSearch");
    auto* table = child<QTableView>(&form, "twSearched");
    verifyHandleReachesLastRow(table, QColor(Qt::white));
    // Rows count from 0, so index 7999 is the last of the ids 1 to 8000. The model has to hold all
    // of them, not just the part scrolled to.
    QCOMPARE(table->model()->index(7999, 0).data().toString(), QString("8000"));
    QVERIFY(saveScreenshot(&form, "paysearchform_year_end"));
}

void TestService::screenshots()
{
    NoWorkForm nowork;
    // With false as second argument the message is shown as information; the later call leaves it
    // out and gives the error look.
    nowork.setMessage("Service temporarily unavailable", false);
    nowork.setTextState("The bill validator does not answer");
    nowork.setInfo("2", "14", "Tarvik Kiosks Ltd", "7701234567", "", "1 Main street", "P-17", "+7 800 100 10 10");
    QVERIFY(saveScreenshot(&nowork, "noworkform_info"));
    nowork.setMessage("Printer error");
    QVERIFY(saveScreenshot(&nowork, "noworkform_error"));

    AdminForm admin;
    admin.setAdminName("Ivan Petrov");
    admin.setLogo(":/logos/no_picture.png");
    admin.showCurrentTime(QDateTime(QDate(2026, 12, 27), QTime(4, 15, 0)));
    QVERIFY(saveScreenshot(&admin, "adminform"));
    // The second picture shows the page after the tile was pressed, so it can be compared with the
    // one just before.
    press(&admin, "pbReboot");
    QVERIFY(saveScreenshot(&admin, "adminform_reboot_pressed"));

    AdminInfoForm info;
    HWState ok, bad;
    ok.hwid = "billvalidator";
    ok.error = "Ready";
    ok.ready = 1;
    ok.description = "Validex ID-003";
    bad.hwid = "printer";
    bad.error = "Paper out";
    // No ready flag is set for this record, so its icon follows the default of the structure,
    // while the other two are marked ready.
    bad.description = "Replace the roll";
    HWState iface = ok;
    iface.hwid = "interface";
    iface.error = "Working";
    iface.description = "Since 04:00";
    // The order of the list does not matter, as each record finds its line by its id.
    info.setHwStates({ok, bad, iface});
    info.setVersions("2.14.0", "2.3.1", "1.9", "1.4.2");
    info.setPaymentCount(2, 5);
    QVERIFY(saveScreenshot(&info, "admininfoform"));
    QVERIFY2(WindowFit::cutLabels(&info).isEmpty(), qPrintable(WindowFit::cutLabels(&info).join('\n')));

    AdminPassForm pass;
    pass.setLogo(":/logos/no_picture.png");
    // The digits go through the pad, so the picture shows a field filled the way a user would fill
    // it.
    for (const char* key : {"pbDigit_4", "pbDigit_2", "pbDigit_7"})
        press(pass.keyboard(), key);
    QVERIFY(saveScreenshot(&pass, "adminpassform"));
    pass.setBackVisible(false);
    QVERIFY(saveScreenshot(&pass, "adminpassform_noback"));

    FakeAdminHelper helper;
    helper.found = {found("12", "PsOk"), found("13", "PsPaid")};
    PaymentTransactionAdditional p = payment(12, PaymentState::PsPaid, 100, 2, status("1", "In progress at the gateway"));
    p.setFields(FieldList({field("account", "Account", "5550001")}));
    helper.payments.insert(12, p);
    PaySearchForm search;
    search.setAdminHelper(&helper);
    // The dialog is built here without the factory, so the keyboard gets its layouts and then the
    // current language by hand before the picture is taken.
    search.setKeyboards(":/keyboard.ini", {"EN"});
    search.setCurrentLang("EN");
    QVERIFY(saveScreenshot(&search, "paysearchform_keyboard"));
    press(&search, "pbSearch");
    // Turns to the page with the payment details by index instead of moving the focus, which would
    // need an active window.
    child<QStackedWidget>(&search, "swTools")->setCurrentIndex(1);
    QVERIFY(saveScreenshot(&search, "paysearchform_details"));
    EventRecord e;
    e.creationDate = QDateTime::currentDateTimeUtc();
    e.source = "tarvikinterface";
    e.eventCode = 3105;
    e.description = "Interface go to admin mode (1)";
    helper.events = {e};
    // The tab comes first and the press second, as the button loads the list of the current tab.
    child<QTabWidget>(&search, "twMain")->setCurrentIndex(1);
    press(&search, "pbSearch");
    QVERIFY(saveScreenshot(&search, "paysearchform_events"));
    RejectionErrorEntry r;
    r.errorName = "Jam";
    r.errorCount = 3;
    r.errorDate = QDate::currentDate();
    r.description = "Bill jammed";
    helper.rejections = {r};
    child<QTabWidget>(&search, "twMain")->setCurrentIndex(2);
    press(&search, "pbSearch");
    QVERIFY(saveScreenshot(&search, "paysearchform_rejections"));

    LogsForm logs;
    logs.setKeyboards(":/keyboard.ini", {"EN"});
    logs.setCurrentLang("EN");
    // Puts the logs dialog into its starting state before drives and comment are filled in for the
    // picture.
    logs.prepare();
    QMetaObject::invokeMethod(&logs, "setDrives", Q_ARG(QStringList, QStringList({"/media/kiosk/USB", "/mnt/card"})));
    child<QLineEdit>(&logs, "leComment")->setText("Printer jams since Monday");
    QVERIFY(saveScreenshot(&logs, "logsform"));
    // Imitates the end of the preparation, with its size text, and swaps the buttons: sending is
    // hidden and saving is shown. No archive is made for it.
    QMetaObject::invokeMethod(&logs, "onPrepareOk", Q_ARG(QString, "12 KB"));
    QMetaObject::invokeMethod(&logs, "setSendVisible", Q_ARG(bool, false));
    QMetaObject::invokeMethod(&logs, "setSaveVisible", Q_ARG(bool, true));
    QVERIFY(saveScreenshot(&logs, "logsform_prepared"));
}

// The dialogs and the factory need a QApplication, which this macro creates before the test object
// and its members.
QTEST_MAIN(TestService)
#include "tst_service.moc"

// The showcase's service screens: the menu, the information screen, the
// payment search and the logs screen; their forms, sheets, texts in three
// languages, what each operation shows and what it asks of the helper, and
// their look on grabs.
#include <admininfoform.h>
#include <paysearchform.h>
#include <showcaselook.h>

#include <keyboard.h>
#include <servicescreens/adminform.h>
#include <servicescreens/logsform.h>

#include <common/applicationpaths.h>
#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>
#include <support/adminsamples.h>
#include <support/fakeadminhelper.h>
#include <support/tempapproot.h>
#include <support/touchscroll.h>
#include <support/wholetitles.h>
#include <translator/translator.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using namespace AdminSamples;

namespace {

// Filled by the message handler below and read by sheets(), which clears it before building its
// screens so that warnings from earlier tests do not count against it.
QStringList styleWarnings;

// Installed in initTestCase() as the process's Qt message handler and left in place for the rest
// of the run. It does not pass messages on to the handler it replaces.
void collectStyleWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Both spellings are matched without regard to case. Qt's "Could not parse stylesheet of
    // object ..." is kept, while a warning about something else is not.
    if (type == QtWarningMsg
        && (text.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)))
        styleWarnings << text;
}

// Saves a PNG of the widget when the SHOWCASE_SCREENSHOTS variable names a folder. The result
// tells whether the picture was written, so a caller may verify it or ignore it.
bool keepScreenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    // With no folder asked for there is nothing to fail, so callers that verify the result still
    // pass on an ordinary run.
    if (folder.isEmpty())
        return true;
    // Creates missing parent folders too and does nothing when the folder exists. Its result is
    // not read here: if the folder cannot be made, save() below returns false.
    QDir().mkpath(folder);
    // Widgets added to a shown screen appear, and layouts settle, on the next event round.
    QCoreApplication::processEvents();
    // For the folder "/tmp/shots" and the name "service_menu_en" the file is
    // "/tmp/shots/service_menu_en.png". A file of that name from an earlier run is overwritten.
    return w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Searches the whole tree below the widget by object name and type, so a widget of the right name
// but another class counts as not found. The default type is enough for size, visibility or
// layout. Callers use the result without checking it, so the name must exist in the screen.
template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s in %s", name, qPrintable(w->objectName()));
    return c;
}

// Gives the label's text as it was set, with markup and entities still in it, which lets tests
// compare the exact HTML. The name must belong to a QLabel.
QString text(QWidget* w, const char* name)
{
    return child<QLabel>(w, name)->text();
}

// Records which texts a screen asks for, in order, in one context.
class RecordingTranslator : public QTranslator
{
public:
    // The pointer itself is kept and the characters are not copied, so the context string must
    // live as long as the recorder. A string literal does.
    explicit RecordingTranslator(const char* context) : m_context(context) {}
    // Notes the source text and returns a null string. Qt takes null as "not translated here",
    // asks the next installed translator and at last falls back to the source, so recording does
    // not change what the screen shows.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, m_context) == 0)
            asked << QString::fromUtf8(source);
        return QString();
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator() then reports
    // failure. Answering false makes the recorder count as a usable translator.
    bool isEmpty() const override { return false; }
    // Mutable because translate() is const in QTranslator. Repeated requests are appended again,
    // so a text asked for twice shows up twice in the comparison.
    mutable QStringList asked;

private:
    const char* m_context;
};

// A screen at the kiosk's size, shown and laid out.
template <typename T>
void showFull(T& screen)
{
    // Changing window flags hides a widget that is already shown, so this comes before show().
    // Without a frame the window is just the screen's own area.
    screen.setWindowFlags(Qt::FramelessWindowHint);
    screen.resize(1280, 1024);
    screen.show();
    // Focus, clicks and geometry are dependable once the window is exposed. A failed QVERIFY here
    // marks the running test as failed but returns from this helper alone, so the caller's next
    // lines still run.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
}

// Builds one element of the list given to setHwStates(). The rows of infoStates_data() use ready 1
// for a device expected to show the green mark and 0 for the red one.
HWState hw(const QString& id, const QString& error, int ready, const QString& description)
{
    HWState s;
    s.hwid = id;
    s.error = error;
    s.ready = ready;
    s.description = description;
    return s;
}

// The pixel of a label's mark: green for ready, red for failed, none when empty.
QString mark(QLabel* icon)
{
    // ReturnByValue picks the overload that returns a pixmap object. A label without a picture
    // then gives a null pixmap and there is no pointer to check.
    const QPixmap p = icon->pixmap(Qt::ReturnByValue);
    if (p.isNull())
        return "none";
    // One pixel is sampled, halfway across and a quarter of the way down: in a 35 by 30 mark that
    // is x 17, y 7. Equal green and red read as "error", so a new icon must be clearly green at
    // that spot to count as ready.
    const QColor c = p.toImage().pixelColor(p.width() / 2, p.height() / 4);
    return c.green() > c.red() ? "ok" : "error";
}

// Adds no behaviour: the using lines make inherited members public so that tests can call them
// directly. There is no Q_OBJECT, so the class keeps the meta-object of LogsForm.
class LogsScreen : public LogsForm
{
public:
    using LogsForm::getDaysChecked;
    using LogsForm::getDriveChecked;
    using LogsForm::onActionButtonClicked;
    using LogsForm::onKeyClicked;
    using LogsForm::onPrepareError;
    using LogsForm::onPrepareOk;
    using LogsForm::onSaveError;
    using LogsForm::onSaveOk;
    using LogsForm::setDrives;
    using LogsForm::getCommentText;
};

// Creates a log below the application's logs folder with a chosen age. The name may hold a
// subfolder, as in "tarvikgate/four_days.log", which is made first. It is joined to logsPath()
// with no separator, so that path has to end with one.
void writeLog(const QString& name, const QByteArray& data, int daysOld)
{
    const QString path = ApplicationPaths::getInstance()->logsPath() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    // Writing and closing set the modification time to now, so the age is applied in a second
    // opening after the data is on disk. ReadWrite keeps the contents, where WriteOnly would cut
    // the file to nothing.
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The age is negated: 4 puts the modification time four days before now, and 0 leaves it at
    // the present.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime));
}

}

// QtTest runs the private slots in the order they are declared, initTestCase() first, and a slot
// ending in _data supplies the rows for the test of the same name. Tests build their own screens.
// What they share is the temporary root, the translator and the message handler, so a test that
// changes the language sets it back to English at its end.
class TestService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void objectTree_data();
    void objectTree();
    void sheets();
    void slotsByName();

    void menuButtons_data();
    void menuButtons();
    void menuRebootOnce();
    void menuLogoNameClock();
    void menuTranslationOrder();

    void infoStates_data();
    void infoStates();
    void infoVersionsCountTranslation();

    void searchTablesAndVisitedTabs();
    void searchFilterIndex_data();
    void searchFilterIndex();
    void searchDetails_data();
    void searchDetails();
    void searchActionAndPrint_data();
    void searchActionAndPrint();
    void searchKeyboardAndFocus();
    void searchBackLeavesNoRows();
    void searchTranslation();
    void searchCalendarsInTheKiosksLanguage();
    void searchYearByTouch();
    void searchTitlesWhole_data();
    void searchTitlesWhole();

    void logsDaysAndDrives();
    void logsKeysAndStates();
    void logsPrepareAndSave();

    void translations_data();
    void translations();
    void screenshots();

private:
    // Made in initTestCase() and kept until the test object goes, because the logs tests write
    // below it and expect its "media" folder in the messages they compare.
    QScopedPointer<TempAppRoot> m_root;
    // Shared by the tests. The other tests compare English texts, so the language must be "en"
    // again when a test that switched it is done.
    Translator m_translator;
};

void TestService::initTestCase()
{
    // A failed check in this slot makes QtTest skip the remaining tests, so missing fonts stop the
    // run here. The handler goes in last, which keeps messages from the setup out of
    // styleWarnings.
    m_root.reset(new TempAppRoot);
    QVERIFY(ShowcaseLook::loadFonts());
    qInstallMessageHandler(collectStyleWarnings);
}

// Object name, kind and parent (the nearest named widget) of every object
// the classes and sheets address.
void TestService::objectTree_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    // The screen is part of the row's title because names such as "label", "widget" and "pbBack"
    // recur in several screens. A failure then reads "AdminInfoForm/pbBack".
    const auto row = [](const char* screen, const char* name, const char* kind, const char* parent) {
        QTest::newRow(qPrintable(QString("%1/%2").arg(screen, name))) << screen << name << kind << parent;
    };
    row("AdminForm", "widget", "QWidget", "AdminForm");
    row("AdminForm", "widget_13", "QWidget", "widget");
    row("AdminForm", "lLogo", "QLabel", "widget_13");
    row("AdminForm", "label", "QLabel", "widget");
    row("AdminForm", "leAdminName", "QLabel", "widget");
    row("AdminForm", "widget_2", "QWidget", "AdminForm");
    for (const char* b : {"pbEncashment", "pbTestBill", "pbSettings", "pbSearchPayment", "pbSendLogs",
                          "pbRestartInterface", "pbReboot", "pbInformation"})
        row("AdminForm", b, "QToolButton", "widget_2");
    row("AdminForm", "widget_11", "QWidget", "AdminForm");
    row("AdminForm", "pbBack", "QPushButton", "widget_11");
    row("AdminForm", "lCurrentTime", "QLabel", "widget_11");
    row("AdminForm", "widget_12", "QWidget", "widget_11");
    row("AdminInfoForm", "label", "QLabel", "AdminInfoForm");
    row("AdminInfoForm", "widget_15", "QWidget", "AdminInfoForm");
    row("AdminInfoForm", "widget_16", "QWidget", "AdminInfoForm");
    row("AdminInfoForm", "pbBack", "QPushButton", "widget_16");
    row("AdminInfoForm", "pbRefresh", "QPushButton", "widget_16");
    // Each triple holds a caption cell, the caption label inside it and the cell for the values.
    // Both cells sit directly in widget_15, which the sheet rule "#widget_15 > QWidget" relies on
    // for the line under them.
    const char* infoRows[][3] = {{"widget_17", "label_2", "widget"},       {"widget_18", "label_3", "widget_2"},
                                 {"widget_19", "label_10", "widget_3"},    {"widget_20", "label_11", "widget_4"},
                                 {"widget_21", "label_4", "widget_5"},     {"widget_22", "label_5", "widget_6"},
                                 {"widget_11", "label_6", "widget_7"},     {"widget_12", "label_7", "widget_8"},
                                 {"widget_13", "label_8", "widget_9"},     {"widget_14", "label_9", "widget_10"}};
    for (const auto& r : infoRows) {
        row("AdminInfoForm", r[0], "QWidget", "widget_15");
        row("AdminInfoForm", r[1], "QLabel", r[0]);
        row("AdminInfoForm", r[2], "QWidget", "widget_15");
    }
    // An empty parent means that objectTree() checks name and kind and leaves the parent open.
    for (const char* v : {"lInterfaceVersion", "lMonitoringVersion", "lGateVersion", "lUpdaterVersion"})
        row("AdminInfoForm", v, "QLabel", "");
    row("AdminInfoForm", "lPrinter", "QLabel", "widget_5");
    row("AdminInfoForm", "lPrinterDescription", "QLabel", "widget_5");
    row("AdminInfoForm", "lPrinterIcon", "QLabel", "widget_5");
    row("AdminInfoForm", "lCustomStateDescription", "QLabel", "widget");
    row("PaySearchForm", "twMain", "QTabWidget", "");
    row("PaySearchForm", "tbPaySearch", "QWidget", "");
    // The payments table is listed as a QTableView and the other two as QTableWidget. The tests
    // accordingly read payments through the model and count the others' rows on the widget itself.
    row("PaySearchForm", "twSearched", "QTableView", "tbPaySearch");
    row("PaySearchForm", "wFilter", "QWidget", "tbPaySearch");
    row("PaySearchForm", "leSearchString", "QLineEdit", "wFilter");
    row("PaySearchForm", "cbFilter", "QComboBox", "wFilter");
    row("PaySearchForm", "deFrom", "QDateEdit", "wFilter");
    row("PaySearchForm", "deTo", "QDateEdit", "wFilter");
    row("PaySearchForm", "swTools", "QStackedWidget", "tbPaySearch");
    row("PaySearchForm", "pageKeyboard", "QWidget", "");
    row("PaySearchForm", "wKeyboard", "QWidget", "pageKeyboard");
    row("PaySearchForm", "pagePaymentInfo", "QWidget", "");
    row("PaySearchForm", "lPaymentInfo", "QLabel", "pagePaymentInfo");
    row("PaySearchForm", "pbAction", "QPushButton", "pagePaymentInfo");
    row("PaySearchForm", "twEvents", "QTableWidget", "tbEvents");
    row("PaySearchForm", "twRejectionStatistic", "QTableWidget", "tbStatistic");
    row("PaySearchForm", "wButtons", "QWidget", "PaySearchForm");
    for (const char* b : {"pbBack", "pbPrint", "pbSearch"})
        row("PaySearchForm", b, "QPushButton", "wButtons");
    row("LogsForm", "wDays", "QWidget", "LogsForm");
    row("LogsForm", "label_33", "QLabel", "wDays");
    for (const char* d : {"pb_days_1", "pb_days_3", "pb_days_5", "pb_days_7", "pb_days_10", "pb_days_14",
                          "pb_days_30", "pb_days_all"})
        row("LogsForm", d, "QPushButton", "wDays");
    row("LogsForm", "wOption", "QWidget", "LogsForm");
    row("LogsForm", "label_disk", "QLabel", "wOption");
    row("LogsForm", "lLastState", "QLabel", "wOption");
    row("LogsForm", "widget", "QWidget", "LogsForm");
    row("LogsForm", "leComment", "QLineEdit", "widget");
    row("LogsForm", "wKeyboard", "QWidget", "widget");
    row("LogsForm", "fKeyboard", "QFrame", "");
    row("LogsForm", "wButtons", "QWidget", "LogsForm");
    for (const char* b : {"pbBack", "pbSave", "pbSend"})
        row("LogsForm", b, "QPushButton", "wButtons");
}

void TestService::objectTree()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QScopedPointer<QWidget> w;
    // The last branch takes whatever name is left, so a row for a new screen needs a branch of its
    // own. Without one it would get a LogsForm, and the object name comparison below would fail.
    if (screen == "AdminForm")
        w.reset(new AdminForm);
    else if (screen == "AdminInfoForm")
        w.reset(new AdminInfoForm);
    else if (screen == "PaySearchForm")
        w.reset(new PaySearchForm);
    else
        w.reset(new LogsForm);
    QCOMPARE(w->objectName(), screen);
    QWidget* c = w->findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));
    // inherits() accepts subclasses, so a widget may be replaced by one derived from the listed
    // kind. The message on failure is the class that was found.
    QVERIFY2(c->inherits(qPrintable(kind)), c->metaObject()->className());
    if (!parent.isEmpty())
        QCOMPARE(c->parentWidget()->objectName(), parent);
}

// Every sheet parses (no warning while drawn) and carries the market look.
void TestService::sheets()
{
    // Drops what earlier tests caused, so the check after the loop speaks for the four screens
    // built here.
    styleWarnings.clear();
    AdminForm menu;
    AdminInfoForm info;
    PaySearchForm search;
    LogsForm logs;
    // The rules are searched as exact substrings of the sheet, spaces and letter case included.
    // Reformatting a sheet without changing its meaning therefore fails this test.
    const QList<QPair<QWidget*, QStringList>> screens = {
        {&menu, {"QWidget { font-family: \"Roboto\"; }", "QToolButton { border: none; background-color: rgb(229,44,38)",
                 "#label { font-size: 48px; }",
                 "#pbBack:disabled { background-color: #E6E3E3; color: rgb(149,147,147); }"}},
        {&info, {"#label { padding-left: 20px; background-color: #E8291A; color: white; font-size: 38pt; }",
                 "#widget_15 > QWidget { border-bottom: 1px solid #e5e5e5; }"}},
        {&search, {"#PaySearchForm { background-color: #e22f2f; }", "QTabBar::tab:selected { background: black; }",
                   "image: url(:/icons/combobo_drop-down.png) no-repeat"}},
        {&logs, {"#wDays { background-color: #e22f2f; }",
                 "#wOption QPushButton:checked { color: white; background-color: #e22f2f; }"}}};
    for (const auto& s : screens) {
        for (const QString& rule : s.second)
            QVERIFY2(s.first->styleSheet().contains(rule), qPrintable(rule));
        // grab() draws the screen without showing it. Drawing makes Qt resolve the rules and load
        // the images they name, so a bad sheet has warned before the list is checked.
        s.first->resize(1280, 1024);
        s.first->grab();
    }
    QVERIFY2(styleWarnings.isEmpty(), qPrintable(styleWarnings.join('\n')));
    // QFont::family() would repeat the family that was asked for. QFontInfo tells which one was
    // really matched, so this also shows that the fonts loaded in initTestCase() are in use.
    QCOMPARE(QFontInfo(child(&menu, "pbReboot")->font()).family(), QString("Roboto"));
    // The images the sheets and icons name are embedded.
    for (const char* image : {":/icons/combobo_drop-down.png", ":/icons/scroll_up.png", ":/icons/scroll_down.png",
                              ":/icons/checkbox.png", ":/icons/admin-info_ok.png", ":/icons/admin-info_error.png"})
        QVERIFY2(QFile::exists(image), image);
}

// The operations the service menu and the base reach by name.
void TestService::slotsByName()
{
    // These are normalized signatures: no spaces, no parameter names, and a const reference
    // written as the plain type. "setHwStates(HWStateList)" thus also stands for a parameter of
    // type const HWStateList&.
    const QList<QPair<const QMetaObject*, QStringList>> screens = {
        {&AdminForm::staticMetaObject,
         {"setAdminName(QString)", "setLogo(QString)", "showCurrentTime(QDateTime)", "updateTranslation()",
          "on_pbBack_clicked()", "on_pbInformation_clicked()", "on_pbReboot_clicked()",
          "on_pbRestartInterface_clicked()", "on_pbSendLogs_clicked()", "on_pbSearchPayment_clicked()",
          "on_pbSettings_clicked()", "on_pbTestBill_clicked()", "on_pbEncashment_clicked()"}},
        {&AdminInfoForm::staticMetaObject,
         {"setHwStates(HWStateList)", "setVersions(QString,QString,QString,QString)", "setPaymentCount(int,int)",
          "updateTranslation()"}},
        {&PaySearchForm::staticMetaObject,
         {"setKeyboards(QString,QStringList)", "setCurrentLang(QString)", "updateTranslation()",
          "updateCurrentTable()", "onPrintClicked()", "onPaymentSelected(int)", "onFocusChanged(QWidget*,QWidget*)",
          "onKeyClicked(QString)", "onActionButtonClicked(AbstractKeyboard::ActionButtonType)",
          "onTabWidgetCurrentChanged(int)", "actionClicked()"}},
        {&LogsForm::staticMetaObject,
         {"setKeyboards(QString,QStringList)", "setCurrentLang(QString)", "prepare()", "setDrives(QStringList)",
          "setSaveVisible(bool)", "setSendVisible(bool)", "setButtonsEnable(bool)", "setLastState(QString)",
          "getCommentText()", "getDaysChecked()", "getDriveChecked()", "onPrepareOk(QString)", "onPrepareError()",
          "onSaveOk()", "onSaveError()", "updateTranslation()", "onKeyClicked(QString)",
          "onActionButtonClicked(AbstractKeyboard::ActionButtonType)"}}};
    for (const auto& s : screens)
        for (const QString& slot : s.second)
            QVERIFY2(s.first->indexOfSlot(qPrintable(slot)) >= 0,
                     qPrintable(QString(s.first->className()) + "::" + slot));
}

void TestService::menuButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signal");
    // Row and column are positions in the menu's grid. No button stands in column 2, so the
    // positions go from 1 to 3 and the two pairs in a row stay apart.
    QTest::newRow("encashment") << "pbEncashment" << 0 << 0 << QSize(113, 57) << "Encashment" << "encashmentClicked";
    QTest::newRow("test receipt") << "pbTestBill" << 0 << 1 << QSize(64, 72) << "Test receipt" << "testBillClicked";
    QTest::newRow("settings") << "pbSettings" << 0 << 3 << QSize(71, 70) << "Settings" << "settingsClicked";
    QTest::newRow("search") << "pbSearchPayment" << 0 << 4 << QSize(65, 65) << "View database"
                            << "searchPaymentClicked";
    QTest::newRow("logs") << "pbSendLogs" << 1 << 0 << QSize(66, 76) << "Request logs" << "sendLogsClicked";
    QTest::newRow("restart") << "pbRestartInterface" << 1 << 1 << QSize(72, 76) << "Restart interface"
                             << "restartInterfaceClicked";
    QTest::newRow("reboot") << "pbReboot" << 1 << 3 << QSize(85, 75) << "Reboot" << "rebootClicked";
    QTest::newRow("information") << "pbInformation" << 1 << 4 << QSize(77, 78) << "Information"
                                 << "informationClicked";
    // Back lies in the bottom bar, not in the grid. Row -1 makes menuButtons() skip the icon and
    // grid checks, so the empty icon size is not read.
    QTest::newRow("back") << "pbBack" << -1 << -1 << QSize() << "< Back" << "backClicked";
}

// Each button emits its own signal once and nothing else.
void TestService::menuButtons()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QSize, iconSize);
    QFETCH(QString, text);
    QFETCH(QString, signal);
    AdminForm menu;
    showFull(menu);
    QAbstractButton* b = menu.findChild<QAbstractButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), text);
    // The casts below need a QToolButton inside the grid of widget_2. For pbBack, a QPushButton,
    // the first of them would give null.
    if (row >= 0) {
        auto* tool = qobject_cast<QToolButton*>(b);
        QCOMPARE(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(tool->iconSize(), iconSize);
        // An icon whose image is missing yields a null pixmap, so this proves that the picture was
        // found.
        QVERIFY(!tool->icon().pixmap(iconSize).isNull());
        QCOMPARE(tool->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        auto* grid = qobject_cast<QGridLayout*>(child(&menu, "widget_2")->layout());
        const int at = grid->indexOf(b);
        int r, c, rs, cs;
        // indexOf() gives the item's number in the layout, which getItemPosition() turns into row,
        // column and spans. Both points put the column first, as x.
        grid->getItemPosition(at, &r, &c, &rs, &cs);
        QCOMPARE(QPoint(c, r), QPoint(column, row));
    }
    const QStringList all = {"encashmentClicked", "testBillClicked", "settingsClicked", "searchPaymentClicked",
                             "sendLogsClicked", "restartInterfaceClicked", "rebootClicked", "informationClicked",
                             "backClicked"};
    QList<QSharedPointer<QSignalSpy>> spies;
    // The leading "2" is what Qt's SIGNAL() macro puts before a signature, and QSignalSpy needs it
    // when the signal is given as a string: "2rebootClicked()". Spies cannot be copied, so the
    // list holds shared pointers.
    for (const QString& s : all)
        spies << QSharedPointer<QSignalSpy>::create(&menu, qPrintable(QString("2%1()").arg(s)));
    // The spies are in place before the click. The loop then expects a count of 1 for the named
    // signal and 0 for the other eight.
    QTest::mouseClick(b, Qt::LeftButton);
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(spies.at(i)->count(), all.at(i) == signal ? 1 : 0);
}

void TestService::menuRebootOnce()
{
    AdminForm menu;
    showFull(menu);
    QSignalSpy reboot(&menu, &AbstractAdminForm::rebootClicked);
    auto* b = child<QToolButton>(&menu, "pbReboot");
    QTest::mouseClick(b, Qt::LeftButton);
    // The first click disables the button itself. A disabled button ignores the mouse, so the
    // second click adds nothing and the count stays at 1.
    QVERIFY(!b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(reboot.count(), 1);
    // Setting the texts again must not enable the button, or a language change would allow a
    // second reboot request.
    menu.updateTranslation();
    QVERIFY(!b->isEnabled());
    keepScreenshot(&menu, "service_menu_reboot_disabled");
}

void TestService::menuLogoNameClock()
{
    AdminForm menu;
    showFull(menu);
    auto* logo = child<QLabel>(&menu, "lLogo");
    // The path goes into the rule as given, without quotes and with its space kept. The expected
    // string is compared character by character.
    menu.setLogo("/tmp/brand logo.png");
    QCOMPARE(logo->styleSheet(), QString("QLabel#lLogo { border-image: url(/tmp/brand logo.png);}"));
    // An empty path removes the whole sheet, not just the image. The size check shows that the
    // label's 143 by 120 does not depend on the logo rule.
    menu.setLogo(QString());
    QCOMPARE(logo->styleSheet(), QString());
    QCOMPARE(logo->size(), QSize(143, 120));
    menu.setAdminName("<b>Ann</b>");
    QCOMPARE(text(&menu, "leAdminName"), QString("<b>Ann</b>"));
    // With PlainText the tags in a name appear as typed. With Qt's automatic format the label
    // would take them as markup and show the name in bold.
    QCOMPARE(child<QLabel>(&menu, "leAdminName")->textFormat(), Qt::PlainText);
    // Single-digit hours, minutes and seconds show the padding: 7, 5 and 9 become 07:05:09.
    menu.showCurrentTime(QDateTime(QDate(2026, 12, 27), QTime(7, 5, 9)));
    QCOMPARE(text(&menu, "lCurrentTime"), QString("Current date:<br/>27.12.2026<br/>07:05:09"));
    QCOMPARE(child(&menu, "widget_11")->height(), 100);
    // Translating puts the form's own placeholder texts back, so the name and the time are lost. A
    // caller has to set both again after a translation, in the order that screenshots() follows.
    menu.updateTranslation();
    QCOMPARE(text(&menu, "leAdminName"), QString("admin"));
    QCOMPARE(text(&menu, "lCurrentTime"), QString("TextLabel"));
}

void TestService::menuTranslationOrder()
{
    AdminForm menu;
    RecordingTranslator recorder("AdminForm");
    // Qt asks the translator installed last first, so the recorder sees every lookup before
    // another translator can answer it. It is installed after the form is built, which leaves the
    // constructor's own requests out of the list.
    QCoreApplication::installTranslator(&recorder);
    menu.updateTranslation();
    QCoreApplication::removeTranslator(&recorder);
    // The list fixes the order as well as the texts, and each text is asked for once. Adding,
    // dropping or moving a label in the translation code changes it.
    QCOMPARE(recorder.asked, QStringList({"Form", "Administration zone", "admin", "Restart interface", "Settings",
                                          "Information", "Test receipt", "View database", "Reboot", "Request logs",
                                          "Encashment", "< Back", "TextLabel"}));
    QCOMPARE(text(&menu, "lLogo"), QString());
}

void TestService::infoStates_data()
{
    QTest::addColumn<HWStateList>("states");
    QTest::addColumn<QStringList>("printer");       // state, description, mark
    QTest::addColumn<QStringList>("billValidator");
    QTest::addColumn<QStringList>("updater");
    // The expectation for a device that is not in the list: no state, no description and no mark.
    const QStringList none = {"", "", "none"};
    QTest::newRow("empty list") << HWStateList() << none << none << none;
    QTest::newRow("printer failed") << HWStateList{hw("printer", "Paper out", 0, "Load paper")}
                                    << QStringList{"Paper out", "Load paper", "error"} << none << none;
    // Two elements share one id. They are applied in turn, so the second replaces the text, the
    // description and the mark of the first.
    QTest::newRow("later element wins")
        << HWStateList{hw("printer", "Paper out", 0, "Load paper"), hw("printer", "OK", 1, "Ready")}
        << QStringList{"OK", "Ready", "ok"} << none << none;
    // Ids are compared with letter case and spaces: neither "BillValidator" nor "billvalidator "
    // with its trailing space reaches the bill validator's row. The same goes for "modem", which
    // infoStates() checks on the modem's labels.
    QTest::newRow("ids are exact")
        << HWStateList{hw("BillValidator", "x", 1, "x"), hw("billvalidator ", "y", 1, "y"), hw("modem", "z", 1, "z")}
        << none << none << none;
    // Here an empty description still comes with a mark, so the mark follows the ready value and
    // not the text.
    QTest::newRow("several") << HWStateList{hw("billvalidator", "Jam", 0, "Cassette full"), hw("updater", "Up", 1, "")}
                             << none << QStringList{"Jam", "Cassette full", "error"} << QStringList{"Up", "", "ok"};
}

void TestService::infoStates()
{
    QFETCH(HWStateList, states);
    QFETCH(QStringList, printer);
    QFETCH(QStringList, billValidator);
    QFETCH(QStringList, updater);
    AdminInfoForm info;
    showFull(info);
    info.setHwStates(states);
    // The three labels of a device share a stem: "lPrinter" holds the state, "lPrinterDescription"
    // the description and "lPrinterIcon" the mark.
    const auto row = [&](const char* stem) {
        const QString s(stem);
        return QStringList{text(&info, qPrintable(s)), text(&info, qPrintable(s + "Description")),
                           mark(child<QLabel>(&info, qPrintable(s + "Icon")))};
    };
    QCOMPARE(row("lPrinter"), printer);
    QCOMPARE(row("lBillValidator"), billValidator);
    QCOMPARE(row("lUpdater"), updater);
    // No row addresses these devices, so they must stay empty even when others are filled.
    for (const char* stem : {"lCustomState", "lModem", "lMonitoring", "lGate", "lInterface", "lCoinAcceptor"})
        QCOMPARE(row(stem), QStringList({"", "", "none"}));
    QCOMPARE(child<QLabel>(&info, "lPrinterIcon")->size(), QSize(35, 30));
    // Rows that start with a printer have a mark to measure. Its pixmap must be as large as the
    // label, so the picture is neither cut nor padded.
    if (!states.isEmpty() && states.first().hwid == "printer")
        QCOMPARE(child<QLabel>(&info, "lPrinterIcon")->pixmap(Qt::ReturnByValue).size(), QSize(35, 30));
    // A new list empties the texts and keeps the marks.
    info.setHwStates({});
    // Holds for the rows without a printer too: their expected mark is "none", and an empty list
    // does not add one.
    QCOMPARE(row("lPrinter").last(), printer.last());
    QCOMPARE(text(&info, "lPrinter"), QString());
}

void TestService::infoVersionsCountTranslation()
{
    AdminInfoForm info;
    showFull(info);
    // Until states arrive, the value labels show the texts the form was designed with, here the
    // device's name in both places.
    QCOMPARE(text(&info, "lDispenser"), QString("Dispenser"));
    QCOMPARE(text(&info, "lDispenserDescription"), QString("Dispenser"));
    QCOMPARE(text(&info, "lGateVersion"), QString("Payment service"));
    QSignalSpy back(&info, &AbstractAdminInfoForm::backClicked);
    QSignalSpy refresh(&info, &AbstractAdminInfoForm::refreshClicked);
    QTest::mouseClick(child<QPushButton>(&info, "pbRefresh"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&info, "pbBack"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QCOMPARE(refresh.count(), 1);
    info.setHwStates({hw("printer", "OK", 1, "Ready")});
    info.setVersions("2.1 <i>", "3.0", "4.5", "1.9");
    // setVersions() takes interface, gate, monitoring and updater in that order, so "3.0" belongs
    // to the gate and "4.5" to monitoring. The four are strings alike, so swapped arguments would
    // compile and show up just here.
    QCOMPARE(QStringList({text(&info, "lInterfaceVersion"), text(&info, "lGateVersion"),
                          text(&info, "lMonitoringVersion"), text(&info, "lUpdaterVersion")}),
             QStringList({"2.1 <i>", "3.0", "4.5", "1.9"}));
    // The counts share the label of the custom state's description. A count of zero is still
    // written out, not left away.
    info.setPaymentCount(3, 0);
    QCOMPARE(text(&info, "lCustomStateDescription"), QString("Payments in error 3. Payments pending 0."));
    keepScreenshot(&info, "service_info_filled_en");
    // Translating brings back the design texts and removes the marks, so states, versions and
    // counts must be set again afterwards.
    info.updateTranslation();
    QCOMPARE(text(&info, "lPrinter"), QString("Printer"));
    QCOMPARE(text(&info, "lCustomStateDescription"), QString("Terminal overview"));
    QCOMPARE(text(&info, "lInterfaceVersion"), QString("Interface"));
    QCOMPARE(mark(child<QLabel>(&info, "lPrinterIcon")), QString("none"));
}

void TestService::searchTablesAndVisitedTabs()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "Paid"), found("13", "Failed")};
    EventRecord e;
    // The time is given in UTC while the table shows local time. The expected cell is converted in
    // the same way, so the test does not depend on the machine's time zone.
    e.creationDate = QDateTime(QDate(2026, 12, 2), QTime(8, 0, 1), Qt::UTC);
    e.source = "validex";
    e.eventCode = 3105;
    e.description = "Interface go to admin mode (Ann)";
    e.data = "details";
    helper.events = {e};
    RejectionErrorEntry r;
    r.errorDate = QDate(2026, 12, 3);
    r.errorName = "Insertion";
    r.errorCount = 4;
    r.description = "Note pulled back";
    helper.rejections = {r};

    PaySearchForm form;
    showFull(form);
    auto* tabs = child<QTabWidget>(&form, "twMain");
    auto* payments = child<QTableView>(&form, "twSearched");
    auto* events = child<QTableWidget>(&form, "twEvents");
    auto* rejections = child<QTableWidget>(&form, "twRejectionStatistic");
    QCOMPARE(headers(payments), QStringList({"Payment ID", "Provider ID", "Amount", "State", "Post date", "Data"}));
    QCOMPARE(headers(events), QStringList({"Date/Time", "Sender", "Code", "Data", "Detail"}));
    QCOMPARE(headers(rejections), QStringList({"Date", "Name", "Count", "Description"}));
    // The element type is spelled out because the three pointers have different classes. The
    // QTableWidget pointers convert to QTableView*, so one loop covers them all.
    for (QTableView* t : std::initializer_list<QTableView*>{payments, events, rejections}) {
        QVERIFY(!t->showGrid());
        QVERIFY(t->horizontalHeader()->stretchLastSection());
        QVERIFY(t->verticalHeader()->isHidden());
        QCOMPARE(t->verticalHeader()->defaultSectionSize(), 50);
        QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    QCOMPARE(tabs->currentIndex(), 0);
    // The default period runs from one month back to today. addMonths() moves to the last valid
    // day when the month is shorter, so 31 March gives the end of February.
    QCOMPARE(child<QDateEdit>(&form, "deFrom")->date(), QDate::currentDate().addMonths(-1));
    QCOMPARE(child<QDateEdit>(&form, "deTo")->date(), QDate::currentDate());
    QCOMPARE(child<QDateEdit>(&form, "deTo")->displayFormat(), QString("dd.MM.yyyy"));
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false
    // because of a parent or a tab that is not showing.
    QVERIFY(child(&form, "pbPrint")->isHidden());
    QVERIFY(child(&form, "pbAction")->isHidden());

    // Giving the form its helper runs the first search at once, with an empty text, filter 0 and
    // the default dates.
    form.setAdminHelper(&helper);
    QCOMPARE(helper.searches.size(), 1);
    QCOMPARE(helper.searches.first().text, QString());
    QCOMPARE(helper.searches.first().filter, 0);
    QCOMPARE(helper.searches.first().from, QDate::currentDate().addMonths(-1));
    QCOMPARE(rows(payments), 2);
    QCOMPARE(cells(payments, 0), QStringList({"12", "prv7", "100", "Paid", "01.12.2026 12:30:05",
                                              "account:555;name:Ann;"}));
    // Filling the table chooses nothing, and 0 is the value for "no payment chosen".
    QCOMPARE(form.selectedId(), 0);

    // The events were not read with the payments: opening their tab for the first time fills the
    // table.
    tabs->setCurrentIndex(1);
    QCOMPARE(events->rowCount(), 1);
    QCOMPARE(cells(events, 0), QStringList({e.creationDate.toLocalTime().toString("dd.MM.yyyy hh:mm:ss"), "validex",
                                            "3105", "Interface go to admin mode (Ann)", "details"}));
    tabs->setCurrentIndex(2);
    QCOMPARE(cells(rejections, 0), QStringList({"03.12.2026", "Insertion", "4", "Note pulled back"}));
    // The first return to the payments searches again; later visits read nothing.
    tabs->setCurrentIndex(0);
    QCOMPARE(helper.searches.size(), 2);
    // The extra event exists just to expose a second read. Since the table still has one row after
    // the next visit, the tab was not loaded again.
    helper.events.append(e);
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    QCOMPARE(events->rowCount(), 1);
    QCOMPARE(helper.searches.size(), 2);
    tabs->setCurrentIndex(1);
    // Search refreshes the table of the current tab alone: the events grow to two rows and the
    // number of payment searches stays at 2.
    QTest::mouseClick(child<QPushButton>(&form, "pbSearch"), Qt::LeftButton);
    QCOMPARE(events->rowCount(), 2);
    QCOMPARE(helper.searches.size(), 2);
    // Print shows on the payment tab only with a chosen row.
    tabs->setCurrentIndex(0);
    QVERIFY(child(&form, "pbPrint")->isHidden());
    // Choosing a row is remembered across tabs. Print is hidden while the events are open and
    // comes back with the payments, with no new choice needed.
    payments->selectRow(1);
    tabs->setCurrentIndex(1);
    QVERIFY(child(&form, "pbPrint")->isHidden());
    tabs->setCurrentIndex(0);
    QVERIFY(!child(&form, "pbPrint")->isHidden());
    // Refreshing forgets the chosen payment.
    QTest::mouseClick(child<QPushButton>(&form, "pbSearch"), Qt::LeftButton);
    QCOMPARE(form.selectedId(), 0);
    QVERIFY(child(&form, "pbPrint")->isHidden());
    QCOMPARE(text(&form, "lPaymentInfo"), QString());
}

void TestService::searchFilterIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("item");
    QTest::newRow("all") << 0 << "All";
    QTest::newRow("error") << 1 << "Error";
    QTest::newRow("in progress") << 2 << "In progress";
}

void TestService::searchFilterIndex()
{
    QFETCH(int, index);
    QFETCH(QString, item);
    FakeAdminHelper helper;
    PaySearchForm form;
    form.setAdminHelper(&helper);
    auto* filter = child<QComboBox>(&form, "cbFilter");
    QCOMPARE(filter->count(), 3);
    filter->setCurrentIndex(index);
    QCOMPARE(filter->currentText(), item);
    // The quote and the spaces must reach the helper unchanged: the form hands over what was typed
    // and alters nothing.
    child<QLineEdit>(&form, "leSearchString")->setText("555' OR 1=1");
    child<QDateEdit>(&form, "deFrom")->setDate(QDate(2026, 11, 1));
    QTest::mouseClick(child<QPushButton>(&form, "pbSearch"), Qt::LeftButton);
    // One search comes from setAdminHelper() and one from the click. Changing the filter, the text
    // or a date therefore does not search by itself.
    QCOMPARE(helper.searches.size(), 2);
    QCOMPARE(helper.searches.last().filter, index);
    QCOMPARE(helper.searches.last().text, QString("555' OR 1=1"));
    QCOMPARE(helper.searches.last().from, QDate(2026, 11, 1));
    QCOMPARE(helper.searches.last().to, QDate::currentDate());
}

void TestService::searchDetails_data()
{
    QTest::addColumn<PaymentTransactionAdditional>("payment");
    QTest::addColumn<double>("notes");
    QTest::addColumn<QStringList>("rows");
    // Shown in local time like the table, so the expected text is converted from UTC here and fits
    // every time zone.
    const QString when = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5), Qt::UTC).toLocalTime().toString(
        "dd.MM.yyyy hh:mm:ss");
    // Amount is the sum to pay plus the fee: 100 and 2.5 give 102.5. The field with a title shows
    // that title, the one with an empty title shows its name, and markup characters in titles,
    // values and status texts are escaped.
    PaymentTransactionAdditional plain = payment(12, PaymentState::PsOk, 100, 2.5, status("0", "Paid & done"));
    plain.setFields(FieldList({field("account", "Account <no>", "555"), field("name", "", "Ann")}));
    QTest::newRow("fields, title or name")
        << plain << 0.0
        << QStringList{"Provider|City &lt;Power&gt; (prv7)", "Account &lt;no&gt;|555", "name|Ann",
                       "Transaction ID|12", "Date/time|" + when, "Amount|102.5", "Fee|2.5", "To pay|100",
                       "State|" + PaymentState::getStateName(PaymentState::PsOk), "0|Paid &amp; done"};
    // Large sums appear with six significant digits, so 1234567 is written as 1.23457e+06.
    PaymentTransactionAdditional list = payment(13, PaymentState::PsOk, 1234567, 0, status("0", "ok"));
    Field tariff = field("tariff", "Tariff", "b", "list");
    // The field's value "b" matches two items of the list, and each match gets its own row under
    // the same title. "Night %2" contains a placeholder that must come out as text and not be
    // filled by a later arg().
    tariff.values = {VarValue{"a", "Basic"}, VarValue{"b", "Night"}, VarValue{"b", "Night %2"}};
    list.setFields(FieldList({tariff}));
    QTest::newRow("list items, six digits")
        << list << 0.0
        << QStringList{"Provider|City &lt;Power&gt; (prv7)", "Tariff|Night", "Tariff|Night %2", "Transaction ID|13",
                       "Date/time|" + when, "Amount|1.23457e+06", "Fee|0", "To pay|1.23457e+06",
                       "State|" + PaymentState::getStateName(PaymentState::PsOk), "0|ok"};
    // A payment over 0 with notes in its session shows their total as Amount: three notes of 50
    // make 150. The sum to pay stays 0.
    PaymentTransactionAdditional zero = payment(14, PaymentState::PsOk, 0, 0, status("0", "ok"));
    QTest::newRow("zero takes the session's notes")
        << zero << 150.0
        << QStringList{"Provider|City &lt;Power&gt; (prv7)", "Transaction ID|14", "Date/time|" + when, "Amount|150",
                       "Fee|0", "To pay|0", "State|" + PaymentState::getStateName(PaymentState::PsOk), "0|ok"};
}

void TestService::searchDetails()
{
    QFETCH(PaymentTransactionAdditional, payment);
    QFETCH(double, notes);
    QFETCH(QStringList, rows);
    FakeAdminHelper helper;
    helper.found = {found(QString::number(payment.id()), "Paid")};
    helper.payments.insert(payment.id(), payment);
    // The column merely switches the notes on. Their total is fixed here as 3 times 50, so a row
    // with a sum other than 0 or 150 would need its own notes.
    if (notes > 0) {
        BanknoteCountList n;
        n.addBanknotes(Banknote(Banknote::Note, 50, 1), 3);
        // Notes are kept under the session's id, not the payment's, because the form looks them up
        // by session.
        helper.notes.insert(int(payment.sessionId()), n);
    }
    PaySearchForm form;
    showFull(form);
    form.setAdminHelper(&helper);
    choose(child<QTableView>(&form, "twSearched"), 0, 1);
    // The whole list is compared, so choosing a row must look the payment up exactly once.
    QCOMPARE(helper.lookedUp, QList<qlonglong>({payment.id()}));
    QCOMPARE(form.selectedId(), payment.id());
    QString expected = "<table border='0'>";
    for (const QString& r : rows)
        expected += QString("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(r.section('|', 0, 0), r.section('|', 1));
    QCOMPARE(text(&form, "lPaymentInfo"), expected + "</table>");
    QVERIFY(!child(&form, "pbPrint")->isHidden());
}

void TestService::searchActionAndPrint_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("action");   // empty: none offered
    QTest::addColumn<QString>("call");
    // An action is offered while the payment is pending. The status code then picks which one: the
    // dealer limit code turns the payment into an error, and another code, such as "17", repeats
    // it.
    QTest::newRow("pending, dealer limit") << int(PaymentState::PsPaid) << dealerLimitCode() << "Turn into error"
                                           << "fail";
    QTest::newRow("pending, other code") << int(PaymentState::PsPaid) << "17" << "Update state" << "retry";
    // Finished and failed payments are settled, so no action is expected whatever the code.
    QTest::newRow("finished") << int(PaymentState::PsOk) << "0" << "" << "";
    QTest::newRow("failed") << int(PaymentState::PsPayError) << "17" << "" << "";
}

void TestService::searchActionAndPrint()
{
    QFETCH(int, state);
    QFETCH(QString, code);
    QFETCH(QString, action);
    QFETCH(QString, call);
    // An empty code would leave the dealer limit row with nothing to tell it apart from the other
    // pending row.
    QVERIFY(!dealerLimitCode().isEmpty());
    FakeAdminHelper helper;
    helper.found = {found("21", "x"), found("22", "y")};
    helper.payments.insert(21, payment(21, state, 10, 0, status(code, "text")));
    helper.payments.insert(22, payment(22, PaymentState::PsOk, 10, 0, status("0", "ok")));
    PaySearchForm form;
    showFull(form);
    form.setAdminHelper(&helper);
    auto* table = child<QTableView>(&form, "twSearched");
    const QModelIndex first = table->model()->index(0, 0);
    // A touch on the row: the details take the keyboard's place.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(first).center());
    QCOMPARE(table->currentIndex().row(), 0);
    auto* button = child<QPushButton>(&form, "pbAction");
    QCOMPARE(button->isVisible(), !action.isEmpty());
    if (!action.isEmpty()) {
        QCOMPARE(button->text(), action);
        QTest::mouseClick(button, Qt::LeftButton);
        // The button goes away after one click, so the same payment cannot be sent twice. Of the
        // two lists below exactly one holds 21 and the other stays empty.
        QVERIFY(!button->isVisible());
        QCOMPARE(helper.failed, call == "fail" ? QList<qlonglong>{21} : QList<qlonglong>{});
        QCOMPARE(helper.retried, call == "retry" ? QList<qlonglong>{21} : QList<qlonglong>{});
        // No refresh after the action.
        QCOMPARE(helper.searches.size(), 1);
    }
    QTest::mouseClick(child<QPushButton>(&form, "pbPrint"), Qt::LeftButton);
    QCOMPARE(helper.printed, QList<qlonglong>({21}));
    // The cells cannot be edited: Print follows the chosen payment, not a cell's text.
    QVERIFY(!first.flags().testFlag(Qt::ItemIsEditable));
    // An opened editor would be a QLineEdit inside the table, so finding none shows that the
    // request to edit had no effect.
    table->edit(first);
    QVERIFY(!table->findChild<QLineEdit*>());
    // Moving to a finished payment hides the action, and Print takes the new id: the list grows
    // from 21 to 21, 22.
    choose(table, 1, 0);
    QVERIFY(!button->isVisible());
    QTest::mouseClick(child<QPushButton>(&form, "pbPrint"), Qt::LeftButton);
    QCOMPARE(helper.printed, QList<qlonglong>({21, 22}));
}

// A year's rows take hundreds of megabytes: the screen keeps none once left.
void TestService::searchBackLeavesNoRows()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "Paid"), found("13", "Paid")};
    helper.payments.insert(12, payment(12, PaymentState::PsOk, 10, 0, status("0", "ok")));
    PaySearchForm form;
    showFull(form);
    form.setAdminHelper(&helper);
    auto* table = child<QTableView>(&form, "twSearched");
    QCOMPARE(rows(table), 2);
    choose(table, 0, 0);
    QVERIFY(!text(&form, "lPaymentInfo").isEmpty());
    QSignalSpy back(&form, &AbstractPaySearchForm::backClicked);
    // The one click both emits backClicked and clears the screen: the rows, the chosen id, the
    // details and the Print button go together. Details left behind would belong to a payment that
    // is no longer listed.
    QTest::mouseClick(child<QPushButton>(&form, "pbBack"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QCOMPARE(rows(table), 0);
    QCOMPARE(form.selectedId(), 0);
    QCOMPARE(text(&form, "lPaymentInfo"), QString());
    QVERIFY(child(&form, "pbPrint")->isHidden());
}

void TestService::searchKeyboardAndFocus()
{
    PaySearchForm form;
    form.setKeyboards(":/keyboard.ini", {"EN"});
    QCOMPARE(child<QStackedWidget>(&form, "swTools")->currentWidget()->objectName(), QString("pageKeyboard"));
    showFull(form);
    Keyboard* keyboard = form.keyboard();
    // The search has the small keyboard and the logs screen the full one. The holder takes the
    // size of the keyboard, so neither cuts it.
    QCOMPARE(keyboard->keyboardType(), int(Keyboard::TextSmall));
    QCOMPARE(child(&form, "wKeyboard")->size(), keyboard->size());
    // The keyboards were set up with "EN" alone. A language outside that list is ignored and the
    // current one stays.
    form.setCurrentLang("RU");
    QCOMPARE(keyboard->currentLang(), QString("EN"));
    auto* line = child<QLineEdit>(&form, "leSearchString");
    auto* tools = child<QStackedWidget>(&form, "swTools");
    // Focus decides which page is in view: the table brings up the payment's details, the search
    // line the keyboard. Moving focus needs the window to be shown first.
    child<QTableView>(&form, "twSearched")->setFocus();
    QCOMPARE(tools->currentWidget()->objectName(), QString("pagePaymentInfo"));
    line->setFocus();
    QCOMPARE(tools->currentWidget()->objectName(), QString("pageKeyboard"));

    emit keyboard->keyboardKeyClicked("a");
    emit keyboard->keyboardKeyClicked("b");
    // Keys act at the cursor and not at the end. With the cursor between a and b, X gives "aXb",
    // Backspace takes the X away again, and Tab puts a tab character in the same place.
    line->setCursorPosition(1);
    emit keyboard->keyboardKeyClicked("X");
    QCOMPARE(line->text(), QString("aXb"));
    // Shift is set before each action so that its release can be seen: Backspace and Tab both
    // switch it off.
    keyboard->setShift(true);
    emit keyboard->actionButtonClicked(AbstractKeyboard::Backspace);
    QCOMPARE(line->text(), QString("ab"));
    QVERIFY(!keyboard->isShift());
    keyboard->setShift(true);
    emit keyboard->actionButtonClicked(AbstractKeyboard::Tab);
    QCOMPARE(line->text(), QString("a\tb"));
    QVERIFY(!keyboard->isShift());
    for (auto type : {AbstractKeyboard::Enter, AbstractKeyboard::Left, AbstractKeyboard::Up})
        emit keyboard->actionButtonClicked(type);
    QCOMPARE(line->text(), QString("a\tb"));
    keepScreenshot(&form, "service_search_keyboard_en");
}

void TestService::searchTranslation()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "Paid")};
    helper.payments.insert(12, payment(12, PaymentState::PsOk, 10, 0, status("0", "ok")));
    PaySearchForm form;
    form.setAdminHelper(&helper);
    // Set to the last item so that the return to index 0 after the translation can be seen.
    child<QComboBox>(&form, "cbFilter")->setCurrentIndex(2);
    choose(child<QTableView>(&form, "twSearched"), 0, 0);
    QVERIFY(!text(&form, "lPaymentInfo").isEmpty());
    auto* action = child<QPushButton>(&form, "pbAction");
    // Translating refills the filter, empties the details and resets the action's caption. A
    // choice made before a language change is thus not kept on screen.
    form.updateTranslation();
    QCOMPARE(child<QComboBox>(&form, "cbFilter")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(&form, "cbFilter")->currentText(), QString("All"));
    QCOMPARE(text(&form, "lPaymentInfo"), QString());
    QCOMPARE(action->text(), QString("Update"));
    QCOMPARE(child<QTabWidget>(&form, "twMain")->tabText(2), QString("Rejection statistic"));
}

// The date pickers' calendars name months and days in the kiosk's language.
void TestService::searchCalendarsInTheKiosksLanguage()
{
    PaySearchForm form;
    form.setCurrentLang(QString("ru"));
    for (const char* name : {"deFrom", "deTo"})
        QCOMPARE(child<QDateEdit>(&form, name)->calendarWidget()->locale().language(), QLocale::Russian);
}

// A year's rows reached by one finger: the handle is drawn a finger long and,
// dragged to the groove's end, shows the last payment.
void TestService::searchYearByTouch()
{
    FakeAdminHelper helper;
    // The ids run from 1, so the last of the 8000 rows has index 7999 and shows "8000". That is
    // the row the drag must reach.
    for (int i = 1; i <= 8000; ++i)
        helper.found << found(QString::number(i), "Paid");
    PaySearchForm form;
    showFull(form);
    form.setAdminHelper(&helper);
    auto* table = child<QTableView>(&form, "twSearched");
    verifyHandleReachesLastRow(table, QColor(239, 239, 239));
    QCOMPARE(table->model()->index(7999, 0).data().toString(), QString("8000"));
    QVERIFY(keepScreenshot(&form, "service_search_year_end"));
}

void TestService::searchTitlesWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ru") << "ru";
    QTest::newRow("pt") << "pt";
}

// Each tab's title and the calendar's longest month name drawn whole, in the
// kiosk's language.
void TestService::searchTitlesWhole()
{
    QFETCH(QString, language);
    // The language is switched before the form exists, and updateTranslation() then writes the
    // titles in it. setCurrentLang() is needed as well, since it sets the calendars' language. The
    // form is measured after both.
    m_translator.setLanguage(language);
    PaySearchForm form;
    form.updateTranslation();
    form.setCurrentLang(language);
    showFull(form);
    verifyTitlesWhole(child<QTabWidget>(&form, "twMain"), child<QDateEdit>(&form, "deFrom"), QLocale(language));
    m_translator.setLanguage("en");
}

void TestService::logsDaysAndDrives()
{
    LogsScreen logs;
    showFull(logs);
    QCOMPARE(logs.getDaysChecked(), 3);
    QCOMPARE(logs.getDriveChecked(), QString());
    QCOMPARE(logs.getCommentText(), QString());
    // "All" is reported as 0 days. The 3 comes last because it is the choice at the start:
    // clicking it after the others proves that it can be chosen again, and the check at the end of
    // the test expects it.
    const QList<QPair<const char*, int>> days = {{"pb_days_1", 1},   {"pb_days_5", 5},   {"pb_days_7", 7},
                                                 {"pb_days_10", 10}, {"pb_days_14", 14}, {"pb_days_30", 30},
                                                 {"pb_days_all", 0}, {"pb_days_3", 3}};
    for (const auto& d : days) {
        auto* b = child<QPushButton>(&logs, d.first);
        QCOMPARE(b->size(), QSize(70, 70));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(logs.getDaysChecked(), d.second);
    }
    QCOMPARE(child<QPushButton>(&logs, "pb_days_all")->text(), QString("All"));

    logs.setDrives({"/media/usb/KEY A", "/media/usb/STICK"});
    // The new buttons get their place and size on the next event round. Before that their size
    // could not be compared, nor a click land on them.
    QCoreApplication::processEvents();
    auto* option = child(&logs, "wOption");
    QList<QPushButton*> drives;
    for (QPushButton* b : option->findChildren<QPushButton*>())
        drives << b;
    // The option area has no push buttons besides those for the drives, so their number equals the
    // number of drives.
    QCOMPARE(drives.size(), 2);
    // The caption is the last part of the path, while getDriveChecked() returns the whole path.
    QCOMPARE(drives.at(0)->text(), QString("KEY A"));
    QCOMPARE(drives.at(1)->text(), QString("STICK"));
    QCOMPARE(drives.at(0)->size(), QSize(70, 70));
    // With several drives the last one offered is chosen until the user picks another.
    QVERIFY(drives.at(1)->isChecked());
    QCOMPARE(logs.getDriveChecked(), QString("/media/usb/STICK"));
    QTest::mouseClick(drives.at(0), Qt::LeftButton);
    QCOMPARE(logs.getDriveChecked(), QString("/media/usb/KEY A"));
    keepScreenshot(&logs, "service_logs_drives_en");
    logs.setDrives({"/mnt/x"});
    // Buttons removed with deleteLater() stay children of the area until their deletion event is
    // handled. Forcing those events here keeps the old ones out of the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(option->findChildren<QPushButton*>().size(), 1);
    QCOMPARE(logs.getDriveChecked(), QString("/mnt/x"));
    // With an empty list no drive is checked and the path is empty. The choice of days is separate
    // and is still 3.
    logs.setDrives({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(option->findChildren<QPushButton*>().size(), 0);
    QCOMPARE(logs.getDriveChecked(), QString());
    QCOMPARE(logs.getDaysChecked(), 3);
}

void TestService::logsKeysAndStates()
{
    LogsScreen logs;
    logs.setKeyboards(":/keyboard.ini", {"EN", "RU"});
    showFull(logs);
    auto* keyboard = logs.findChild<AbstractKeyboard*>();
    QVERIFY(keyboard);
    QCOMPARE(keyboard->keyboardType(), int(Keyboard::TextFull));
    QCOMPARE(child(&logs, "wKeyboard")->size(), keyboard->size());
    // "RU" is among the languages given to setKeyboards(), so the switch takes effect here.
    logs.setCurrentLang("RU");
    QCOMPARE(keyboard->currentLang(), QString("RU"));
    auto* comment = child<QLineEdit>(&logs, "leComment");
    QCOMPARE(comment->placeholderText(), QString("Add comment"));
    emit keyboard->keyboardKeyClicked("a");
    emit keyboard->keyboardKeyClicked("&");
    emit keyboard->actionButtonClicked(AbstractKeyboard::Tab);
    QCOMPARE(comment->text(), QString("a&\t"));
    keyboard->setShift(true);
    emit keyboard->actionButtonClicked(AbstractKeyboard::Backspace);
    QCOMPARE(comment->text(), QString("a&"));
    QVERIFY(!keyboard->isShift());
    for (auto type : {AbstractKeyboard::Enter, AbstractKeyboard::Left, AbstractKeyboard::Right,
                      AbstractKeyboard::Up, AbstractKeyboard::Down})
        emit keyboard->actionButtonClicked(type);
    QCOMPARE(comment->text(), QString("a&"));
    // Backspace on an empty line has nothing to delete but must still release shift.
    comment->clear();
    keyboard->setShift(true);
    emit keyboard->actionButtonClicked(AbstractKeyboard::Backspace);
    QVERIFY(!keyboard->isShift());

    // The order matters. The third entry runs while no drive is set and so names the folder that
    // was searched. The fourth sets a drive first and gets the message with that drive's path.
    const QList<QPair<std::function<void()>, QString>> states = {
        {[&] { logs.onPrepareOk("1.2 MB"); }, "Logs prepared. Complete size: 1.2 MB"},
        {[&] { logs.onPrepareError(); }, "Last logs was not prepared(with error) "},
        {[&] { logs.onSaveError(); }, "No writable drive under " + m_root->filePath("media")},
        {[&] { logs.setDrives({"/media/usb"}); logs.onSaveError(); }, "Logs not saved to /media/usb"},
    };
    for (const auto& s : states) {
        s.first();
        QCOMPARE(text(&logs, "lLastState"), s.second);
    }
    comment->setText("note");
    // Translating empties the comment but leaves the last state as it is, so the operator still
    // sees the result of the last operation.
    logs.updateTranslation();
    QCOMPARE(comment->text(), QString());
    QCOMPARE(text(&logs, "lLastState"), QString("Logs not saved to /media/usb"));
    QCOMPARE(child<QPushButton>(&logs, "pbSend")->text(), QString("Prepare"));
}

// Prepare and Save as the base runs them, on the temp root's logs, onto a
// folder offered as a drive.
void TestService::logsPrepareAndSave()
{
    // Ages of 0, 4 and 20 days lie on both sides of the 5 days chosen below: the first two belong
    // in the archive and the third does not.
    writeLog("tarvikinterface/today.log", "today\n", 0);
    writeLog("tarvikgate/four_days.log", "four days\n", 4);
    writeLog("tarvikinterface/old.log", "old\n", 20);
    QTemporaryDir drive;
    LogsScreen logs;
    showFull(logs);
    // Stands for a comment from an earlier visit, which prepare() must remove.
    child<QLineEdit>(&logs, "leComment")->setText("left over");
    logs.prepare();
    QCOMPARE(text(&logs, "lLastState"), "No writable drive under " + m_root->filePath("media"));
    QCOMPARE(logs.getCommentText(), QString());
    // Save has nothing to copy before an archive exists, so it is hidden while the Prepare button,
    // pbSend, is offered. Preparing swaps the two.
    QVERIFY(child(&logs, "pbSave")->isHidden());
    QVERIFY(!child(&logs, "pbSend")->isHidden());
    logs.setDrives({drive.path()});
    QTest::mouseClick(child<QPushButton>(&logs, "pb_days_5"), Qt::LeftButton);
    // The key goes into the comment and is found again in comment.txt inside the archive.
    emit logs.findChild<AbstractKeyboard*>()->keyboardKeyClicked("J");
    QTest::mouseClick(child<QPushButton>(&logs, "pbSend"), Qt::LeftButton);
    const QString prepared = text(&logs, "lLastState");
    QVERIFY2(prepared.startsWith("Logs prepared. Complete size: "), qPrintable(prepared));
    QVERIFY(child(&logs, "pbSend")->isHidden());
    QVERIFY(!child(&logs, "pbSave")->isHidden());
    keepScreenshot(&logs, "service_logs_prepared_en");
    QTest::mouseClick(child<QPushButton>(&logs, "pbSave"), Qt::LeftButton);
    const QStringList zips = QDir(drive.path()).entryList({"*.zip"}, QDir::Files);
    QCOMPARE(zips.size(), 1);
    QCOMPARE(text(&logs, "lLastState"), "Logs saved to " + drive.filePath(zips.first()));
    QProcess unzip;
    // Lists the names in the archive with the system's unzip program, so the test needs that
    // program in the path. If it cannot be started, waitForFinished() returns false and the test
    // fails.
    unzip.start("unzip", {"-l", drive.path() + "/" + zips.first()});
    QVERIFY(unzip.waitForFinished(10000));
    const QString listing = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY2(listing.contains("tarvikinterface/today.log"), qPrintable(listing));
    QVERIFY(listing.contains("tarvikgate/four_days.log"));
    QVERIFY(!listing.contains("old.log"));
    QVERIFY(listing.contains("comment.txt"));
    QProcess comment;
    // The option -p writes the member's contents to standard output, so nothing is unpacked to
    // disk.
    comment.start("unzip", {"-p", drive.path() + "/" + zips.first(), "comment.txt"});
    QVERIFY(comment.waitForFinished(10000));
    QVERIFY(comment.readAllStandardOutput().contains("J"));
    // A new prepare offers Prepare again and keeps the choices.
    logs.prepare();
    QVERIFY(!child(&logs, "pbSend")->isHidden());
    QVERIFY(child(&logs, "pbSave")->isHidden());
    // The 5 was chosen before the first prepare, so this shows that the days are not set back to
    // the default of 3.
    QCOMPARE(logs.getDaysChecked(), 5);
}

void TestService::translations_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    // The translations are UTF-8 bytes in the source, so they are converted explicitly. The other
    // columns are plain ASCII.
    const auto row = [](const char* lang, const char* ctx, const char* src, const char* tr) {
        QTest::newRow(qPrintable(QString("%1 %2 %3").arg(lang, ctx, src))) << lang << ctx << src
                                                                           << QString::fromUtf8(tr);
    };
    // Line breaks and the spaces next to them are part of the expected text, since the menu shows
    // such captions on two lines.
    row("ru", "AdminForm", "Test receipt", "Тестовый\n чек");
    row("ru", "AdminForm", "Restart interface", "Перезапусть \nинтерфейс");
    row("ru", "AdminForm", "Current date:", "Текущее время:");
    row("pt", "AdminForm", "View database", "Visualizar a base de dados");
    row("pt", "AdminForm", "Form", "Form");
    row("ru", "AdminInfoForm", "Payments in error ", "Платежей с ошибками ");
    row("ru", "AdminInfoForm", "Tarvik technical state", "Техническое состояние терминала");
    row("pt", "AdminInfoForm", "Refresh", "Refrescar");
    row("pt", "AdminInfoForm", ". Payments pending ", ". Pagamentos pendentes ");
    row("ru", "PaySearchForm", "Turn into error", "Перевести в ошибку");
    row("pt", "PaySearchForm", "dd.MM.yyyy", "dd.MM.yyyy");
    row("ru", "LogsForm", "Add comment", "Добавьте комментарий");
    // The placeholder must survive the translation, because the form puts the path in its place.
    row("pt", "LogsForm", "Logs saved to %1", "Registos guardados em %1");
    row("ru", "LogsForm", "No writable drive under %1", "Нет доступного для записи диска в %1");
}

void TestService::translations()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    m_translator.setLanguage(language);
    // The lookup goes through the application and not through m_translator directly, so it also
    // proves that setLanguage() made the translator active there. A missing entry would return the
    // English source.
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), translation);
    m_translator.setLanguage("en");
}

// Every screen and state in the three languages, at the kiosk's size.
void TestService::screenshots()
{
    FakeAdminHelper helper;
    helper.found = {found("12", "Paid"), found("13", "Sending")};
    // A pending payment with a code other than the dealer limit, so the details are grabbed with
    // the action button in view.
    PaymentTransactionAdditional p = payment(13, PaymentState::PsPaid, 100, 2, status("17", "Gateway busy"));
    p.setFields(FieldList({field("account", "Account", "555")}));
    helper.payments.insert(13, p);
    EventRecord e;
    e.creationDate = QDateTime::currentDateTimeUtc();
    e.source = "interface";
    e.eventCode = 3105;
    e.description = "Interface go to admin mode (Ann)";
    helper.events = {e};
    for (const QString& lang : {QString("en"), QString("ru"), QString("pt")}) {
        m_translator.setLanguage(lang);
        AdminForm menu;
        // Comes before the name and the clock, because translating would replace both with
        // placeholder texts.
        menu.updateTranslation();
        menu.setAdminName("Ann Collector");
        menu.showCurrentTime(QDateTime(QDate(2026, 12, 27), QTime(7, 5, 9)));
        showFull(menu);
        QVERIFY(keepScreenshot(&menu, "service_menu_" + lang));
        if (lang == "ru") {
            const QString caption = child<QToolButton>(&menu, "pbTestBill")->text();
            QVERIFY(caption.contains('\n'));
            // The Russian caption takes two lines. The icon of this button is 72 high and that of
            // Reboot 75, so a greater height can come just from the extra line of text and shows
            // that the break is honoured.
            QVERIFY(child<QToolButton>(&menu, "pbTestBill")->sizeHint().height()
                    > child<QToolButton>(&menu, "pbReboot")->sizeHint().height());
        }

        AdminInfoForm info;
        info.updateTranslation();
        showFull(info);
        // Grabbed twice: first with the design texts, then with states, versions and counts filled
        // in. The values must follow updateTranslation(), which would wipe them.
        QVERIFY(keepScreenshot(&info, "service_info_design_" + lang));
        info.setHwStates({hw("interface", "OK", 1, "Running"), hw("billvalidator", "Jammed", 0, "Note stuck"),
                          hw("printer", "OK", 1, "Paper low")});
        info.setVersions("2.1.0", "3.0.2", "1.4", "1.9");
        info.setPaymentCount(3, 1);
        QVERIFY(keepScreenshot(&info, "service_info_" + lang));

        PaySearchForm search;
        search.setKeyboards(":/keyboard.ini", {"EN"});
        search.updateTranslation();
        showFull(search);
        search.setAdminHelper(&helper);
        QVERIFY(keepScreenshot(&search, "service_search_" + lang));
        // Focus on the table brings up the details page in place of the keyboard. Row 1 is payment
        // 13, the one the helper has details for.
        child<QTableView>(&search, "twSearched")->setFocus();
        choose(child<QTableView>(&search, "twSearched"), 1, 0);
        QVERIFY(keepScreenshot(&search, "service_search_details_" + lang));
        child<QTabWidget>(&search, "twMain")->setCurrentIndex(1);
        QVERIFY(keepScreenshot(&search, "service_search_events_" + lang));

        LogsScreen logs;
        logs.setKeyboards(":/keyboard.ini", {"EN", "RU"});
        // Translated before the drive and the state are set, so the message for the prepared logs
        // is made in the current language.
        logs.updateTranslation();
        showFull(logs);
        logs.setDrives({"/media/usb/STICK"});
        logs.onPrepareOk("12 KB");
        QVERIFY(keepScreenshot(&logs, "service_logs_" + lang));
    }
    m_translator.setLanguage("en");
}

// Provides main() with the application object the widgets need and runs the slots of the class.
// The class is declared in a source file, so its generated moc code has to be included below.
QTEST_MAIN(TestService)
#include "tst_service.moc"

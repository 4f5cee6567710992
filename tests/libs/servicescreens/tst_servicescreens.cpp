/*
 * Drives the out-of-service screen, the service menu and the logs screen as a user would: forms
 * are created, tapped or called through their slots, and then judged by their child widgets, found
 * by object name, and by their signals. The same tests serve two screen layouts, told apart by a
 * compile-time constant that also sets the expected sizes, icon folders and object names.
 * initTestCase() has to run first, because it sets up the temporary application root and the
 * keyboard maker that the logs screen relies on. The last two tests write real log files and
 * follow them through preparing and saving into an archive.
 */
#include <servicescreens/adminform.h>
#include <servicescreens/keyboardmaker.h>
#include <servicescreens/logsform.h>
#include <servicescreens/noworkform.h>

#include <common/applicationpaths.h>
#include <support/fakeforms.h>
#include <support/tempapproot.h>
#include <wwwidgets/qwwrichtextbutton.h>
#include <zip/ziper.h>

#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// Fixed when the program is built: 15 selects the small layout, and any other value is treated as
// 17.
const bool small = SERVICESCREENS_LAYOUT == 15;
const QString suffix = small ? QStringLiteral("15") : QStringLiteral("17");

// Searches the whole tree below w, not just its direct children. A miss prints the wanted name
// before null is returned, so the log tells which widget was absent.
template <typename T = QWidget>
T* child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

// Clicks whatever widget lies under a point of the screen, as a tap does.
QWidget* tap(QWidget* screen, QPoint at)
{
    // childAt() gives the innermost visible child, so a widget lying on top of a button would get
    // the click and be returned in its place. mouseClick() wants the point in the target's own
    // coordinates, hence mapFrom().
    QWidget* target = screen->childAt(at);
    if (target)
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(screen, at));
    return target;
}

// Turns a point given for the 17 layout into one for the layout being tested. Fractions are cut
// off: (30, 410) becomes (24, 307) on the small screen.
QPoint scaled(int x, int y)
{
    return small ? QPoint(int(x * 0.8), int(y * 0.75)) : QPoint(x, y);
}

// Answers one source text with a replacement and notes every context asked.
class RecordingTranslator : public QTranslator
{
public:
    void replace(const QString& source, const QString& translation) { m_map.insert(source, translation); }
    QSet<QString> contexts() const { return m_contexts; }
    // A plain QTranslator counts as empty until it has loaded a file; this one answers from its
    // map, so it must say otherwise.
    bool isEmpty() const override { return false; }
    // A text not in the map gives a null string, which Qt takes as "no translation", so the source
    // text is shown. The function is const in the base class, which is why the set of contexts is
    // mutable.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        m_contexts.insert(QString::fromUtf8(context));
        return m_map.value(QString::fromUtf8(source));
    }

private:
    QHash<QString, QString> m_map;
    mutable QSet<QString> m_contexts;
};

// The base's view of the dialog: the service zone calls it through there.
AbstractLogsForm& base(LogsForm& f)
{
    return f;
}

// Keeps the keyboards the screens asked for.
QList<QPointer<FakeKeyboard>> keyboards;

}

class TestServiceScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void noWorkMessageIcons_data();
    void noWorkMessageIcons();
    void noWorkTranslationResets();
    void noWorkInfo_data();
    void noWorkInfo();
    void noWorkCornersAndCombination_data();
    void noWorkCornersAndCombination();

    void adminCaptions();
    void adminButtons_data();
    void adminButtons();
    void adminRebootOnce();
    void adminNameLogoClock();

    void logsDays();
    void logsDrives();
    void logsPrepareAndStatus();
    void logsKeys();
    void logsTranslationClears();
    void logsPrepareAndSaveThroughBase();
    void logsTapDuringRunStartsNothing();

private:
    // Created in initTestCase() and kept until the test object goes, so the tests share one
    // application root and see the log files written by earlier ones.
    QScopedPointer<TempAppRoot> m_root;
};

void TestServiceScreens::initTestCase()
{
    // The images belong to the skin that links the screens, not to this program.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    // The lambda has to capture nothing to be usable as a plain function pointer; it reaches the
    // former handler through the static variable. Only the message about missing icons is dropped,
    // the others are passed on.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("Could not create pixmap from :/icons/")))
            previous(type, context, text);
    });
    m_root.reset(new TempAppRoot);
    // Each keyboard a form asks for is a fake that is also noted in the shared list. The list
    // holds guarded pointers, which turn null when a keyboard is deleted, and tests that look into
    // it clear it before creating their form.
    ServiceScreens::setKeyboardMaker([](int type) -> AbstractKeyboard* {
        auto* k = new FakeKeyboard(type);
        keyboards << k;
        return k;
    });
}

// --- out of service ----------------------------------------------------------

void TestServiceScreens::noWorkMessageIcons_data()
{
    // The number of arguments selects the overload of setMessage(): with 1 the isError column is
    // not used.
    QTest::addColumn<int>("arguments");
    QTest::addColumn<bool>("isError");
    QTest::addColumn<bool>("errorShown");
    QTest::newRow("text alone is an error") << 1 << false << true;
    QTest::newRow("error") << 2 << true << true;
    QTest::newRow("information") << 2 << false << false;
}

void TestServiceScreens::noWorkMessageIcons()
{
    QFETCH(int, arguments);
    QFETCH(bool, isError);
    QFETCH(bool, errorShown);
    NoWorkForm form;
    QCOMPARE(form.objectName(), "NoWorkForm" + suffix);
    if (arguments == 1)
        form.setMessage("Printer error");
    else
        form.setMessage("Printer error", isError);
    QCOMPARE(child<QLabel>(&form, "lText")->text(), QString("Printer error"));
    // The form is never shown, so isVisible() would be false for both icons; isHidden() tells what
    // the form itself has set.
    QCOMPARE(!child(&form, "lError")->isHidden(), errorShown);
    QCOMPARE(!child(&form, "lInformation")->isHidden(), !errorShown);
}

// updateTranslation() puts the designer's texts back, which also discards a message and a state
// text set earlier. Callers that still need those have to set them again afterwards.
void TestServiceScreens::noWorkTranslationResets()
{
    NoWorkForm form;
    QCOMPARE(child<QLabel>(&form, "lTextState")->text(), QString());
    form.setMessage("No link", false);
    form.setTextState("Waiting for the gateway");
    form.setInfo("2", "7", "Owner", "", "", "", "", "");
    // Kept before the update so that the very same markup can be compared after it.
    const QString info = child<QLabel>(&form, "lDealerInfo")->text();
    form.updateTranslation();
    QCOMPARE(child<QLabel>(&form, "lText")->text(), QString("Service temporarily unavailable"));
    QCOMPARE(child<QLabel>(&form, "lTextState")->text(), QString());
    QCOMPARE(child<QLabel>(&form, "lError")->text(), QString());
    QCOMPARE(child<QPushButton>(&form, "pbService3")->text(), QString());
    QCOMPARE(form.windowTitle(), QString("Form"));
    // The dealer's details are no designer text: they stay.
    QCOMPARE(child<QLabel>(&form, "lDealerInfo")->text(), info);
}

void TestServiceScreens::noWorkInfo_data()
{
    // Markup of one entry, label first and value second. The two-argument arg() fills both places
    // in one pass, so a value is not searched for place markers.
    const QString e = "<span style='font-size: 16px'><span style='font-weight: bold;'>%1: </span><span>%2</span></span>";
    // The eight values are, in order: the two parts of the version, owner, INN, TPIN, office
    // address, point number and support phone.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("html");
    // "3" and "12" are joined to "3.12". The two paragraphs, owner details and contact details,
    // are written even when they hold no entry.
    QTest::newRow("only the version") << QStringList{"3", "12", "", "", "", "", "", ""}
                                      << e.arg("version", "3.12") + "<p></p><p></p>";
    // Only an empty string leaves an entry out; the owner " " is kept. The missing INN leaves no
    // extra separator between owner and TPIN.
    QTest::newRow("a blank is a value")
        << QStringList{"1", "0", " ", "", "77", "", "", "+7 800"}
        << e.arg("version", "1.0") + "<p>" + e.arg("The owner of the terminal", " ") + " " + e.arg("TPIN", "77")
               + "</p><p>" + e.arg("Support phone", "+7 800") + "</p>";
    QTest::newRow("every entry")
        << QStringList{"1", "2", "Owner", "123", "456", "Street 1", "P-9", "555"}
        << e.arg("version", "1.2") + "<p>" + e.arg("The owner of the terminal", "Owner") + " " + e.arg("INN", "123")
               + " " + e.arg("TPIN", "456") + "</p><p>" + e.arg("Office address", "Street 1") + " "
               + e.arg("Point number", "P-9") + " " + e.arg("Support phone", "555") + "</p>";
    // The owner's angle brackets and ampersand must arrive escaped, since the label shows rich
    // text and would otherwise take them as tags.
    QTest::newRow("values are text, not markup")
        << QStringList{"1", "2", "<b>Owner</b> & Co", "", "", "", "", ""}
        << e.arg("version", "1.2") + "<p>" + e.arg("The owner of the terminal", "&lt;b&gt;Owner&lt;/b&gt; &amp; Co")
               + "</p><p></p>";
}

void TestServiceScreens::noWorkInfo()
{
    QFETCH(QStringList, values);
    QFETCH(QString, html);
    NoWorkForm form;
    form.setInfo(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
    QCOMPARE(child<QLabel>(&form, "lDealerInfo")->text(), html);
}

void TestServiceScreens::noWorkCornersAndCombination_data()
{
    QTest::addColumn<QString>("combination");
    // Corner numbers in the order they are tapped; requests is how many times the form must ask
    // for the admin zone by the end.
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<int>("requests");
    QTest::newRow("right order") << "1234" << QList<int>{1, 2, 3, 4} << 1;
    QTest::newRow("wrong order") << "1234" << QList<int>{1, 3, 2, 4} << 0;
    // The extra 4 at the start must not spoil the attempt: the last four taps, 4, 3, 1, 2, make up
    // the combination.
    QTest::newRow("after a false start") << "4312" << QList<int>{4, 4, 3, 1, 2} << 1;
    // After a match the form starts afresh, so the same combination works again.
    QTest::newRow("twice") << "13" << QList<int>{1, 3, 1, 3} << 2;
}

void TestServiceScreens::noWorkCornersAndCombination()
{
    QFETCH(QString, combination);
    QFETCH(QList<int>, taps);
    QFETCH(int, requests);
    NoWorkForm form;
    form.show();
    // Children can only be found under a point once the form is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setAdminCombination(combination);
    QSignalSpy spy(&form, &AbstractNoWorkForm::needGoToAdmin);
    // c is the side of a corner square, which differs between the layouts.
    const int w = form.width(), h = form.height(), c = small ? 120 : 150;
    // A point inside each corner's square: 1 top left, 2 top right, 3 bottom right, 4 bottom left.
    const QPoint corners[] = {QPoint(5, 5), QPoint(w - 5, 5), QPoint(w - 5, h - 5), QPoint(5, h - 5)};
    // Taps count from 1 and the array from 0. Checking the name of the widget that was hit proves
    // that nothing covers the corner; NoFocus keeps a tap from moving the keyboard focus.
    for (int t : taps) {
        QWidget* hit = tap(&form, corners[t - 1]);
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), QString("pbService%1").arg(t));
        QCOMPARE(hit->size(), QSize(c, c));
        QCOMPARE(hit->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(spy.count(), requests);
}

// --- service menu ------------------------------------------------------------

void TestServiceScreens::adminCaptions()
{
    AdminForm form;
    QCOMPARE(form.objectName(), "AdminForm" + suffix);
    const QString folder = small ? ":/icons/small/" : ":/icons/big/";
    // Written out for the 17 layout. It must match character for character, because the
    // translation is looked up by the entire markup.
    QString expected17 =
        "<center style=\"font-size: 18pt; font-family: Arial; font-weight:bold\"><table><tr><td><img src=\"..\" "
        "height=\"90\" width=\"0\"/></td><td align=\"center\" valign=\"middle\"><img "
        "src=\":/icons/big/admin_encashment.png\" /></td><td><img src=\"..\" height=\"90\" width=\"0\"/></td></tr><tr><td><img "
        "src=\"..\" height=\"70\" width=\"0\"/></td><td align=\"center\" valign=\"middle\">Encashment</td><td><img "
        "src=\"..\" height=\"70\" width=\"0\"/></td></tr></table></center>";
    // The whole markup is the source text of the form's context: a translation replaces all of it.
    RecordingTranslator translator;
    // Adapts the text to the layout: on the small one the icon folder, font size 18 to 16 and row
    // heights 90 to 80 and 70 to 56 change, on the big one each replacement puts back the same
    // text. replace() alters expected17 itself and returns it, so the calls can be chained.
    translator.replace(expected17.replace(":/icons/big/", folder).replace("18pt", small ? "16pt" : "18pt")
                           .replace("\"90\"", small ? "\"80\"" : "\"90\"")
                           .replace("\"70\"", small ? "\"56\"" : "\"70\""),
                       "<b>Инкассация</b>");
    QCoreApplication::installTranslator(&translator);
    form.updateTranslation();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(child<QwwRichTextButton>(&form, "pbEncashment")->text(), QString("Инкассация"));
    QVERIFY(translator.contexts().contains("AdminForm" + suffix));
    // With the translator removed, this second update must bring the source captions back on the
    // button that was translated.
    form.updateTranslation();
    const QList<QPair<QString, QString>> buttons = {
        {"pbEncashment", "Encashment"},          {"pbTestBill", "Test receipt"},   {"pbSettings", "Settings"},
        {"pbSearchPayment", "View database"},    {"pbSendLogs", "Request Logs"},   {"pbRestartInterface", "Restart interface"},
        {"pbReboot", "Reboot"},                  {"pbInformation", "Information"}};
    // Runs parallel to buttons, entry by entry. The names cannot be derived from the button names:
    // pbInformation goes with admin_info.
    const QStringList icons = {"admin_encashment", "admin_testbill", "admin_settings", "admin_searchpayment",
                               "admin_sendlogs", "admin_restartinterface", "admin_reboot", "admin_info"};
    for (int i = 0; i < buttons.size(); ++i) {
        auto* b = child<QwwRichTextButton>(&form, buttons[i].first);
        QVERIFY(b);
        // In plain text an image is represented by the character U+FFFC. Taking it out and
        // collapsing the blanks left by the table cells leaves just the caption.
        QCOMPARE(b->text().remove(QChar(0xFFFC)).simplified(), buttons[i].second);
        QVERIFY2(b->html().contains(folder + icons[i] + ".png"), qPrintable(buttons[i].first));
        // The menu buttons keep the focus policy of an ordinary push button; only the back button
        // is checked for NoFocus.
        QCOMPARE(b->focusPolicy(), QPushButton().focusPolicy());
    }
    QCOMPARE(child<QPushButton>(&form, "pbBack")->focusPolicy(), Qt::NoFocus);
}

void TestServiceScreens::adminButtons_data()
{
    // Points are given for the 17 layout and scaled. The menu buttons form two rows of four, 310
    // pixels apart, with the back button below.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("button");
    // Holds the string made by the SIGNAL macro, which QSignalSpy accepts, so that one test body
    // can watch a different signal in each row.
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("encashment") << scaled(30, 410) << "pbEncashment" << QByteArray(SIGNAL(encashmentClicked()));
    QTest::newRow("test receipt") << scaled(340, 410) << "pbTestBill" << QByteArray(SIGNAL(testBillClicked()));
    QTest::newRow("settings") << scaled(650, 410) << "pbSettings" << QByteArray(SIGNAL(settingsClicked()));
    QTest::newRow("search") << scaled(960, 410) << "pbSearchPayment" << QByteArray(SIGNAL(searchPaymentClicked()));
    QTest::newRow("logs") << scaled(30, 630) << "pbSendLogs" << QByteArray(SIGNAL(sendLogsClicked()));
    QTest::newRow("restart") << scaled(340, 630) << "pbRestartInterface"
                             << QByteArray(SIGNAL(restartInterfaceClicked()));
    QTest::newRow("reboot") << scaled(650, 630) << "pbReboot" << QByteArray(SIGNAL(rebootClicked()));
    QTest::newRow("information") << scaled(960, 630) << "pbInformation" << QByteArray(SIGNAL(informationClicked()));
    QTest::newRow("back") << scaled(30, 860) << "pbBack" << QByteArray(SIGNAL(backClicked()));
}

void TestServiceScreens::adminButtons()
{
    QFETCH(QPoint, at);
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    AdminForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy spy(&form, signal.constData());
    QList<QSignalSpy*> others;
    // Watches all nine signals, the expected one included. A total of 1 together with spy.count()
    // of 1 then means that no other button's signal was sent.
    for (const char* s : {SIGNAL(encashmentClicked()), SIGNAL(testBillClicked()), SIGNAL(settingsClicked()),
                          SIGNAL(searchPaymentClicked()), SIGNAL(sendLogsClicked()), SIGNAL(restartInterfaceClicked()),
                          SIGNAL(rebootClicked()), SIGNAL(informationClicked()), SIGNAL(backClicked())})
        others << new QSignalSpy(&form, s);
    QWidget* hit = tap(&form, at);
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), button);
    QCOMPARE(spy.count(), 1);
    int total = 0;
    for (QSignalSpy* s : others)
        total += s->count();
    // Released ahead of the last check, because a failing QCOMPARE returns from the function at
    // once.
    qDeleteAll(others);
    QCOMPARE(total, 1);
}

// The first click disables the button, so the second one reaches a disabled widget and sends
// nothing. Updating the texts must not enable it again, or a second reboot could be requested
// while the first is under way.
void TestServiceScreens::adminRebootOnce()
{
    AdminForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy spy(&form, &AbstractAdminForm::rebootClicked);
    auto* reboot = child<QPushButton>(&form, "pbReboot");
    QTest::mouseClick(reboot, Qt::LeftButton);
    QTest::mouseClick(reboot, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!reboot->isEnabled());
    form.updateTranslation();
    QVERIFY(!reboot->isEnabled());
}

void TestServiceScreens::adminNameLogoClock()
{
    AdminForm form;
    auto* name = child<QLabel>(&form, "leAdminName");
    auto* logo = child<QLabel>(&form, "lLogo");
    auto* clock = child<QLabel>(&form, "lCurrentTime");
    QCOMPARE(name->text(), QString("admin"));
    QCOMPARE(clock->text(), QString("TextLabel"));
    form.setAdminName("<b>Ivan</b>");
    QCOMPARE(name->text(), QString("<b>Ivan</b>"));
    // A label left to detect the format itself would show this name in bold instead of showing the
    // tags.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    form.setLogo("/tmp/logo.png");
    // The style sheet is bound to the label by its object name; an empty path removes it
    // altogether.
    QCOMPARE(logo->styleSheet(), QString("QLabel#lLogo { border-image: url(/tmp/logo.png);}"));
    form.setLogo(QString());
    QCOMPARE(logo->styleSheet(), QString());
    // Single digits are padded: 9 March, 7:05:02 becomes 09.03.2026 and 07:05:02.
    form.showCurrentTime(QDateTime(QDate(2026, 3, 9), QTime(7, 5, 2)));
    QCOMPARE(clock->text(), QString("Current date:<br/>09.03.2026<br/>07:05:02"));
    // Name and clock fall back to the designer's placeholders, so both have to be set again after
    // a change of language.
    form.updateTranslation();
    QCOMPARE(name->text(), QString("admin"));
    QCOMPARE(clock->text(), QString("TextLabel"));
    QCOMPARE(child<QLabel>(&form, "label")->text(), QString("Administration zone"));
}

// --- logs --------------------------------------------------------------------

void TestServiceScreens::logsDays()
{
    LogsForm form;
    QCOMPARE(form.objectName(), "LogsForm" + suffix);
    // Three days are selected before anything is tapped.
    QCOMPARE(base(form).getDaysChecked(), 3);
    // "All" is reported as 0 days; the other buttons report the number in their name.
    const QList<QPair<QString, int>> days = {{"pb_days_all", 0}, {"pb_days_1", 1}, {"pb_days_14", 14},
                                             {"pb_days_30", 30}, {"pb_days_7", 7}};
    for (const auto& d : days) {
        QTest::mouseClick(child<QPushButton>(&form, d.first), Qt::LeftButton);
        QCOMPARE(base(form).getDaysChecked(), d.second);
        int checked = 0;
        // Adds up the checked day buttons, including those not tapped here, to show that tapping
        // one releases the previous one.
        for (QPushButton* b : form.findChildren<QPushButton*>(QRegularExpression("^pb_days_")))
            checked += b->isChecked();
        QCOMPARE(checked, 1);
    }
    QCOMPARE(child<QPushButton>(&form, "pb_days_all")->text(), QString("All"));
}

void TestServiceScreens::logsDrives()
{
    LogsForm form;
    QCOMPARE(base(form).getDriveChecked(), QString());
    // The slot is called by name through the meta-object. Form and test share a thread, so it has
    // finished when invokeMethod() returns.
    QMetaObject::invokeMethod(&form, "setDrives", Q_ARG(QStringList, QStringList({"/media/kiosk/USB STICK", "/mnt/"})));
    QList<QPushButton*> drives = child(&form, "wDisks")->findChildren<QPushButton*>();
    QCOMPARE(drives.size(), 2);
    // The caption is the last part of the path, with a trailing slash ignored: "/mnt/" gives
    // "mnt".
    QCOMPARE(drives[0]->text(), QString("USB STICK"));
    QCOMPARE(drives[1]->text(), QString("mnt"));
    const QSize key = child<QPushButton>(&form, "pb_days_1")->size();
    QCOMPARE(drives[0]->size(), key);
    // The last drive of the list is selected to begin with. getDriveChecked() returns the path
    // exactly as it was given, trailing slash included, and not the caption.
    QVERIFY(drives[1]->isChecked());
    QCOMPARE(base(form).getDriveChecked(), QString("/mnt/"));
    QTest::mouseClick(drives[0], Qt::LeftButton);
    QCOMPARE(base(form).getDriveChecked(), QString("/media/kiosk/USB STICK"));

    QMetaObject::invokeMethod(&form, "setDrives", Q_ARG(QStringList, QStringList({"E:\\", "/"})));
    // A widget released with deleteLater() remains a child until its deferred deletion is handled,
    // and no event loop runs here to do that. Without this line the search below could still find
    // buttons of the previous list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drives = child(&form, "wDisks")->findChildren<QPushButton*>();
    QCOMPARE(drives.size(), 2);
    QCOMPARE(drives[0]->text(), QString("E:"));
    // The root folder has no last part to show, so its caption stays "/" and is not left blank.
    QCOMPARE(drives[1]->text(), QString("/"));
    QCOMPARE(base(form).getDriveChecked(), QString("/"));

    QMetaObject::invokeMethod(&form, "setDrives", Q_ARG(QStringList, QStringList()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(child(&form, "wDisks")->findChildren<QPushButton*>().isEmpty());
    // An empty list also drops the earlier selection, so no path of a removed drive is left to
    // save to.
    QCOMPARE(base(form).getDriveChecked(), QString());
}

void TestServiceScreens::logsPrepareAndStatus()
{
    LogsForm form;
    auto* state = child<QLabel>(&form, "lLastState");
    auto* comment = child<QLineEdit>(&form, "leComment");
    // Picks something other than the default, to show that prepare() clears the comment but keeps
    // the chosen number of days.
    QTest::mouseClick(child<QPushButton>(&form, "pb_days_10"), Qt::LeftButton);
    comment->setText("old comment");
    form.prepare();
    QCOMPARE(comment->text(), QString());
    QCOMPARE(base(form).getDaysChecked(), 10);
    // A fresh start offers Send and hides Save; Save only appears after an archive has been
    // prepared.
    QVERIFY(!child(&form, "pbSend")->isHidden());
    QVERIFY(child(&form, "pbSave")->isHidden());
    for (const char* b : {"pbSend", "pbSave", "pbBack"})
        QVERIFY(child(&form, b)->isEnabled());
    // No volume below the media folders: the screen says where it looked.
    const QString noDrive = "No writable drive under " + m_root->filePath("media");
    QCOMPARE(state->text(), noDrive);
    // With no drive selected, a failed save reports the missing drive. Once a drive is set, the
    // same slot names its path, as checked further down.
    const QList<QPair<const char*, QString>> reports = {
        {"onPrepareError", "Last logs was not prepared(with error) "}, {"onSaveError", noDrive}};
    for (const auto& r : reports) {
        QMetaObject::invokeMethod(&form, r.first);
        QCOMPARE(state->text(), r.second);
    }
    QMetaObject::invokeMethod(&form, "setDrives", Q_ARG(QStringList, QStringList{"/media/usb"}));
    QMetaObject::invokeMethod(&form, "onSaveError");
    QCOMPARE(state->text(), QString("Logs not saved to /media/usb"));
    // The size arrives as text and goes into the message unchanged.
    QMetaObject::invokeMethod(&form, "onPrepareOk", Q_ARG(QString, "5"));
    QCOMPARE(state->text(), QString("Logs prepared. Complete size: 5"));
}

void TestServiceScreens::logsKeys()
{
    // Forgets keyboards of earlier forms, so that the count and first() below refer to this form's
    // own.
    keyboards.clear();
    LogsForm form;
    QCOMPARE(keyboards.size(), 1);
    FakeKeyboard* k = keyboards.first();
    QCOMPARE(k->keyboardType(), 0);
    QCOMPARE(k->parentWidget(), child(&form, "fKeyboard"));
    // The frame takes the size of the keyboard it holds, not the other way round.
    QCOMPARE(child(&form, "fKeyboard")->size(), k->size());
    form.setKeyboards(":/keyboard.ini", {"EN", "RU"});
    form.setCurrentLang("RU");
    // The fake logs the calls it receives, so this checks the arguments and their order in one go.
    QCOMPARE(k->calls, QStringList({"setKeyboards :/keyboard.ini EN,RU", "setCurrentLang RU"}));

    auto* comment = child<QLineEdit>(&form, "leComment");
    emit k->keyboardKeyClicked("a");
    emit k->keyboardKeyClicked("b");
    emit k->keyboardKeyClicked("c");
    // Moves the cursor behind the "a". A key must insert there, not append: "abc" becomes "aXbc",
    // with the cursor behind the X.
    comment->setCursorPosition(1);
    emit k->keyboardKeyClicked("X");
    QCOMPARE(comment->text(), QString("aXbc"));
    // Shift is set by hand before each action key, to see that the form releases it afterwards.
    k->shift = true;
    // Deletes the character before the cursor, the X. The cursor is then behind the "a" again,
    // which is where the tab goes next.
    emit k->actionButtonClicked(AbstractKeyboard::Backspace);
    QCOMPARE(comment->text(), QString("abc"));
    QVERIFY(!k->shift);
    k->shift = true;
    emit k->actionButtonClicked(AbstractKeyboard::Tab);
    QCOMPARE(comment->text(), QString("a\tbc"));
    QVERIFY(!k->shift);
    // Enter and Left are ignored as far as the text goes: the comment must stay as it was.
    emit k->actionButtonClicked(AbstractKeyboard::Enter);
    emit k->actionButtonClicked(AbstractKeyboard::Left);
    QCOMPARE(comment->text(), QString("a\tbc"));
}

void TestServiceScreens::logsTranslationClears()
{
    keyboards.clear();
    LogsForm form;
    child<QLineEdit>(&form, "leComment")->setText("note");
    QMetaObject::invokeMethod(&form, "setLastState", Q_ARG(QString, "busy"));
    QTest::mouseClick(child<QPushButton>(&form, "pb_days_all"), Qt::LeftButton);
    // Clears the comment and the status line, yet leaves the chosen days alone: 0, for "All", is
    // still selected below. The form also passes the update on to its keyboard.
    form.updateTranslation();
    QCOMPARE(child<QLineEdit>(&form, "leComment")->text(), QString());
    QCOMPARE(child<QLabel>(&form, "lLastState")->text(), QString());
    QCOMPARE(child<QPushButton>(&form, "pbSend")->text(), QString("Prepare"));
    QCOMPARE(child<QPushButton>(&form, "pbSave")->text(), QString("Save to drive"));
    QCOMPARE(child<QLabel>(&form, "label_disk")->text(), QString("Select drive"));
    QCOMPARE(base(form).getDaysChecked(), 0);
    QVERIFY(keyboards.first()->calls.contains("updateTranslation"));
}

namespace {

// Creates a log file below the application's log folder and dates it back by daysOld days. A
// QVERIFY that fails here marks the test as failed but returns only from this helper, so the
// caller carries on.
void writeLog(const QString& name, const QByteArray& text, int daysOld)
{
    // The name is appended directly, so logsPath() has to end with a separator.
    const QString path = ApplicationPaths::getInstance()->logsPath() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const QDateTime when = QDateTime::currentDateTime().addDays(-daysOld);
    // The content is written and closed first, so that no late write can renew the time.
    // setFileTime() needs an open file, and ReadWrite opens it without emptying it as WriteOnly
    // would.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Lists the files in the folder's only archive, sorted and relative to its root. If there is not
// exactly one archive, the result is a single entry such as "0 archives", which then appears in
// the failure message of the caller.
QStringList archiveOf(const QString& folder)
{
    const QStringList zips = QDir(folder).entryList({"*.zip"}, QDir::Files);
    if (zips.size() != 1)
        return {QString("%1 archives").arg(zips.size())};
    QTemporaryDir out;
    QStringList names;
    // Unpacks into a temporary folder that vanishes on return; only the names outlive it.
    for (const QString& f : Ziper().unzip(folder + "/" + zips.first(), out.path()))
        names << QDir(out.path()).relativeFilePath(f);
    names.sort();
    return names;
}

// Counts the base's runs and can queue a tap at the moment the base enables
// the buttons again (the events it processes then are the collector's).
class CountingLogsForm : public LogsForm
{
public:
    void setButtonsEnable(bool enabled) override
    {
        // Press and release are queued before the buttons are enabled, so they are already waiting
        // when that happens. postEvent() takes ownership of the events. The pointer is not reset,
        // so every later run that enables the buttons queues another tap.
        if (enabled && queueTapOn) {
            QPoint centre = queueTapOn->rect().center();
            QCoreApplication::postEvent(queueTapOn, new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton,
                                                                     Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(queueTapOn, new QMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton,
                                                                     Qt::NoButton, Qt::NoModifier));
        }
        LogsForm::setButtonsEnable(enabled);
    }
    // The counting overrides note the call first and then let the form do its normal work, so the
    // screen behaves as usual.
    void onPrepareOk(QString size) override
    {
        ++prepared;
        LogsForm::onPrepareOk(size);
    }
    void onSaveOk() override
    {
        ++saved;
        LogsForm::onSaveOk();
    }
    void onSaveError() override
    {
        ++saveErrors;
        LogsForm::onSaveError();
    }
    using LogsForm::setDrives;

    // Not owned; null means that no tap is queued.
    QWidget* queueTapOn = nullptr;
    int prepared = 0;
    int saved = 0;
    int saveErrors = 0;
};

}

void TestServiceScreens::logsPrepareAndSaveThroughBase()
{
    // Ages of 0, 2 and 20 days against the 3 days chosen below: the first two files belong in the
    // archive, the third does not.
    writeLog("tarvikinterface/today.log", "today\n", 0);
    writeLog("tarvikgate/two_days.log", "two days\n", 2);
    writeLog("tarvikinterface/old.log", "old\n", 20);
    QTemporaryDir drive;
    CountingLogsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Has to come before the drive and the comment are set: prepare() looks for drives itself and
    // empties the comment field.
    form.prepare();
    QCOMPARE(child<QLabel>(&form, "lLastState")->text(), "No writable drive under " + m_root->filePath("media"));
    form.setDrives({drive.path()});
    QTest::mouseClick(child<QPushButton>(&form, "pb_days_3"), Qt::LeftButton);
    child<QLineEdit>(&form, "leComment")->setText("Jammed twice");
    // The run finishes within the click, which is why its results can be checked straight away.
    QTest::mouseClick(child<QPushButton>(&form, "pbSend"), Qt::LeftButton);
    QCOMPARE(form.prepared, 1);
    QVERIFY(child<QLabel>(&form, "lLastState")->text().startsWith("Logs prepared. Complete size: "));
    QVERIFY(child(&form, "pbSend")->isHidden());
    QVERIFY(!child(&form, "pbSave")->isHidden());
    QTest::mouseClick(child<QPushButton>(&form, "pbSave"), Qt::LeftButton);
    QCOMPARE(form.saved, 1);
    const QStringList zips = QDir(drive.path()).entryList({"*.zip"}, QDir::Files);
    QCOMPARE(zips.size(), 1);
    // The message must name the archive really found on the drive, not just the folder.
    QCOMPARE(child<QLabel>(&form, "lLastState")->text(), "Logs saved to " + drive.filePath(zips.first()));
    const QStringList files = archiveOf(drive.path());
    // Prints the list found when the check fails, including the "0 archives" kind of entry.
    QVERIFY2(files.contains("tarvikinterface/today.log"), qPrintable(files.join(',')));
    QVERIFY(files.contains("tarvikgate/two_days.log"));
    QVERIFY(!files.contains("tarvikinterface/old.log"));
    // The comment typed on the screen travels in the archive as a file of its own.
    QVERIFY(files.contains("comment.txt"));
}

void TestServiceScreens::logsTapDuringRunStartsNothing()
{
    writeLog("tarvikinterface/today.log", "today\n", 0);
    QTemporaryDir drive;
    CountingLogsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Called while queueTapOn is still null, so that enabling the buttons here queues no tap; only
    // the runs started below do.
    form.prepare();
    form.setDrives({drive.path()});
    // Save shows once the archive is made: a tap on it while the prepare run ends starts no save.
    form.queueTapOn = child(&form, "pbSave");
    QTest::mouseClick(child<QPushButton>(&form, "pbSend"), Qt::LeftButton);
    // Delivers whatever is still queued, so that a tap that came through late would be counted
    // before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(form.prepared, 1);
    QCOMPARE(form.saved + form.saveErrors, 0);
    QVERIFY(QDir(drive.path()).entryList({"*.zip"}).isEmpty());
    // Nor does a second tap on Save during a save.
    QTest::mouseClick(child<QPushButton>(&form, "pbSave"), Qt::LeftButton);
    // queueTapOn still points to Save, so the end of this save queued a further tap on it. After
    // it is handled there must still be just one save.
    QCoreApplication::processEvents();
    QCOMPARE(form.saved, 1);
    QCOMPARE(form.saveErrors, 0);
}

// The screens are widgets and need a full application object, unlike a test of a bare model.
QTEST_MAIN(TestServiceScreens)
#include "tst_servicescreens.moc"

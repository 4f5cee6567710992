/*
 * Drives the customer-side payment screens as a Qt Test suite: each test builds a screen, calls
 * its setters or clicks its buttons, and compares child widgets found by object name. Expected
 * sizes, fonts and image folders follow the layout that the build was made for, so one source
 * serves both layouts. Functions ending in _data supply the rows for the test of the same name.
 * The screens are built afresh in each test, and what they share is the temporary application root
 * set up first. The logo file written by changeProvider() is also there for screenshots(), which
 * runs later and names the same provider.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <keyboard.h>
#include <wgtcashout.h>
#include <wgtchangeprovider.h>
#include <wgtcomplete.h>
#include <wgtpostcheck.h>
#include <wgtprogress.h>
#include <wgtpaymentbuttons.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>
#include <wgtquestion.h>
#include <wgttarvik.h>

#include <common/applicationpaths.h>
#include <support/tempapproot.h>

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Picks the expected values throughout these tests: true for the layout whose object names end in
// 15, false for the larger one.
const bool small = layoutSuffix == "15";

// Numbers start at 1, so rows(2) gives Field 1/Value 1 and Field 2/Value 2, and rows(0) gives an
// empty list. The table tests look for the first pair by its text.
PaymentDataRows rows(int count)
{
    PaymentDataRows r;
    for (int i = 1; i <= count; ++i)
        r << qMakePair(QStringLiteral("Field %1").arg(i), QStringLiteral("Value %1").arg(i));
    return r;
}

// Returns the names that are not hidden, joined by spaces in the order asked for. With pbNext
// hidden, asking for pbBack and pbNext gives "pbBack", so one string comparison proves both what
// is shown and what is not.
QString visibleOf(QWidget* w, const QStringList& names)
{
    QStringList shown;
    for (const QString& n : names) {
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false for
        // every child here, because the screens under test are not shown.
        if (!child(w, qPrintable(n))->isHidden())
            shown << n;
    }
    return shown.join(QLatin1Char(' '));
}

}

// Qt Test finds the private slots through the meta-object and runs them in the order declared,
// initTestCase() before the rest. A new slot must be declared here to be run at all.
class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages();
    void imagesOfTheLayout();
    void buttonsSendSignals_data();
    void buttonsSendSignals();
    void icons_data();
    void icons();
    void confirmationTable_data();
    void confirmationTable();
    void confirmationButtonsAndCustomPage();
    void question();
    void progressDetailLine();
    void progressBar();
    void progressCountsDown();
    void changeProvider();
    void completion();
    void screenshots();

private:
    // Held by the test object, so the root outlives every screen that a test builds on its stack.
    QScopedPointer<TempAppRoot> m_root;
};

void TestScreens::initTestCase()
{
    // Made in the slot that runs first, so the root is in place before any screen is constructed.
    m_root.reset(new TempAppRoot);
}

void TestScreens::pages()
{
    // The page is lower than the whole screen, which is 768 or 1024 high in the service tests; the
    // width is the same.
    const QSize page = small ? QSize(1024, 640) : QSize(1280, 800);
    WgtPostCheck a;
    WgtQuestion b;
    WgtProgress c;
    WgtComplete d;
    WgtChangeProvider e;
    // The casts give the braced list a single element type. Without them the loop could not deduce
    // one from five different pointer types.
    for (QWidget* w : {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b), static_cast<QWidget*>(&c),
                       static_cast<QWidget*>(&d), static_cast<QWidget*>(&e)}) {
        QCOMPARE(w->size(), page);
        // Compares the last two characters of the form's name, which shows that the form of this
        // layout was loaded and not that of the other.
        QCOMPARE(w->objectName().right(2), layoutSuffix);
        QCOMPARE(w->windowTitle(), QStringLiteral("Form"));
        // Every bottom key lies inside the page and below the message box.
        for (QPushButton* key : w->findChildren<QPushButton*>(QRegularExpression("^pb(Back|Next|BackToMain|Cancel)$")))
            QVERIFY2(QRect(QPoint(), page).contains(key->geometry()), qPrintable(key->objectName()));
    }
    // The small frame is the big one scaled by 1024/1280 = 0.8: 966 becomes 772.8, rounded to 773,
    // and 587 becomes 469.6, rounded to 470.
    QCOMPARE(child(&a, "fFrame")->size(), small ? QSize(773, 470) : QSize(966, 587));
}

void TestScreens::imagesOfTheLayout()
{
    // The folder this build must use. The wanted list below is built first because the style sheet
    // check also accepts any path in it.
    const QString own = small ? ":/icons/small/" : ":/icons/big/";
    // What plug-ins' own forms may name, and the four small pictures both builds use.
    QStringList wanted;
    for (const char* name : {"red_frame_background", "grey_frame_background", "back", "back_pressed", "back_blocked",
                             "next", "next_pressed", "next_blocked", "bottom_button", "bottom_button_pressed",
                             "bottom_button_blocked"})
        wanted << own + name + ".png";
    // These come from the small folder in either build, so a big build has to carry this much of
    // it.
    for (const char* name : {"money_fly", "money_safe", "money_purse", "small_grey_background"})
        wanted << QStringLiteral(":/icons/small/") + name + ".png";
    wanted << ":/logos/no_picture.png" << ":/keyboard.ini" << ":/keyboard/keyboard_text_full.ui"
           << ":/keyboard/keyboard_text_small.ui" << ":/keyboard/keyboard_number.ui";
    for (const QString& path : wanted)
        QVERIFY2(QFile::exists(path), qPrintable(path));
    // One picture stands for the other layout's set: if back.png of the other size is found, both
    // sets were packed into this build.
    QVERIFY(!QFile::exists(QString(small ? ":/icons/big/" : ":/icons/small/") + "back.png"));

    // Every image a style sheet names is there, and of this layout.
    QList<QWidget*> screens{new WgtPaymentNumber, new WgtPaymentText, new WgtPaymentButtons, new WgtTarvik,
                            new WgtCashout, new WgtPostCheck, new WgtQuestion, new WgtProgress, new WgtComplete,
                            new WgtChangeProvider, new Keyboard(1), new Keyboard(4)};
    // The group captures what stands between the parentheses, so url(:/icons/big/back.png) yields
    // :/icons/big/back.png, ready for QFile::exists().
    const QRegularExpression url("url\\(([^)]+)\\)");
    // Counts the paths found, so that the loop cannot pass merely because nothing matched.
    int named = 0;
    for (QWidget* screen : screens) {
        // findChildren() leaves out the widget it is called on, so the screen is appended to have
        // its own style sheet checked too.
        QList<QWidget*> all = screen->findChildren<QWidget*>();
        all << screen;
        for (QWidget* w : all) {
            auto it = url.globalMatch(w->styleSheet());
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                ++named;
                QVERIFY2(QFile::exists(path), qPrintable(screen->objectName() + ": " + path));
                // A path passes when it lies in this layout's folder or is one of the wanted
                // files. That second part lets a big build name small/money_fly.png but not
                // small/back.png.
                QVERIFY2(path.startsWith(own) || wanted.contains(path), qPrintable(path));
            }
        }
    }
    // If style sheets stopped loading or the pattern stopped matching, the checks above would run
    // zero times; this turns such an empty pass into a failure.
    QVERIFY(named > 50);
    // The screens were created without a parent, so no other object deletes them.
    qDeleteAll(screens);
}

void TestScreens::buttonsSendSignals_data()
{
    // An index into the switch of the test: 0 to 3 name a screen each, and 4 falls to its default
    // branch. Both places must change together.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("button");
    // SIGNAL() turns the signature into the coded string that the text form of QSignalSpy expects;
    // a bare "backClicked()" would not be accepted.
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("confirm back") << 0 << "pbBack" << QByteArray(SIGNAL(backClicked()));
    QTest::newRow("confirm next") << 0 << "pbNext" << QByteArray(SIGNAL(nextClicked()));
    QTest::newRow("confirm main menu") << 0 << "pbBackToMain" << QByteArray(SIGNAL(toMainMenuClicked()));
    QTest::newRow("question no") << 1 << "pbBack" << QByteArray(SIGNAL(noClicked()));
    QTest::newRow("question yes") << 1 << "pbNext" << QByteArray(SIGNAL(yesClicked()));
    QTest::newRow("progress cancel") << 2 << "pbCancel" << QByteArray(SIGNAL(cancelClicked()));
    QTest::newRow("complete main menu") << 3 << "pbBackToMain" << QByteArray(SIGNAL(backToMainClicked()));
    QTest::newRow("change back") << 4 << "pbBack" << QByteArray(SIGNAL(backClicked()));
    QTest::newRow("change leave") << 4 << "pbLeave" << QByteArray(SIGNAL(leaveClicked()));
    QTest::newRow("change change") << 4 << "pbChange" << QByteArray(SIGNAL(changeClicked()));
}

void TestScreens::buttonsSendSignals()
{
    QFETCH(int, screen);
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    // A plain QWidget pointer is enough, since the button is looked up by name and the signal by
    // its text at run time. The scoped pointer also deletes the screen when a check fails and
    // returns early.
    QScopedPointer<QWidget> w;
    switch (screen) {
    case 0: w.reset(new WgtPostCheck); break;
    case 1: w.reset(new WgtQuestion); break;
    case 2: w.reset(new WgtProgress); break;
    case 3: w.reset(new WgtComplete); break;
    default: w.reset(new WgtChangeProvider); break;
    }
    // Must exist before the click, as a spy records only what is emitted after it was made. A
    // signal name the class lacks gives an invalid spy, whose count stays 0 and fails the last
    // check.
    QSignalSpy spy(w.data(), signal.constData());
    QPushButton* b = child<QPushButton>(w.data(), qPrintable(button));
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(b, Qt::LeftButton);
    // Exactly one: a button connected twice would give 2 and fail as surely as one not connected.
    QCOMPARE(spy.count(), 1);
}

void TestScreens::icons_data()
{
    QTest::addColumn<bool>("progress");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    // The same number means different pictures on the two screens: 0 is lError on a question but
    // lFind on progress. The value 7 is outside the known range and checks the fallback, lQuestion
    // on one screen and lInformation on the other.
    QTest::newRow("question error") << false << 0 << "lError";
    QTest::newRow("question information") << false << 1 << "lInformation";
    QTest::newRow("question question") << false << 2 << "lQuestion";
    QTest::newRow("question other") << false << 7 << "lQuestion";
    QTest::newRow("progress find") << true << 0 << "lFind";
    QTest::newRow("progress information") << true << 1 << "lInformation";
    QTest::newRow("progress connect") << true << 2 << "lConnect";
    QTest::newRow("progress other") << true << 7 << "lInformation";
}

void TestScreens::icons()
{
    QFETCH(bool, progress);
    QFETCH(int, type);
    QFETCH(QString, shown);
    if (progress) {
        WgtProgress w;
        const QStringList all{"lFind", "lInformation", "lConnect"};
        QCOMPARE(visibleOf(&w, all), all.join(' '));   // all at one place until the first call
        w.setIcon(type);
        // Comparing with a single name also proves that the other two labels were hidden, which
        // matters because all three lie at one place.
        QCOMPARE(visibleOf(&w, all), shown);
    } else {
        WgtQuestion w;
        const QStringList all{"lError", "lInformation", "lQuestion"};
        QCOMPARE(visibleOf(&w, all), all.join(' '));
        w.setIcon(type);
        QCOMPARE(visibleOf(&w, all), shown);
    }
}

void TestScreens::confirmationTable_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("centred");
    QTest::newRow("one row, still a table") << 1 << false << (small ? "24" : "28") << true;
    QTest::newRow("five rows") << 5 << false << (small ? "24" : "28") << true;
    QTest::newRow("six rows") << 6 << false << (small ? "22" : "24") << false;
    // Four fields plus the heading make five rows, which still gets the larger font and the
    // centred table. The limit therefore counts headings too, and the sixth row is the first to
    // change the style.
    QTest::newRow("five with a heading") << 4 << true << (small ? "24" : "28") << true;
}

void TestScreens::confirmationTable()
{
    QFETCH(int, count);
    QFETCH(bool, heading);
    QFETCH(QString, font);
    QFETCH(bool, centred);
    PaymentDataRows r = rows(count);
    // A pair with an empty name is drawn as a heading across all three columns instead of a name
    // with its value.
    if (heading)
        r << qMakePair(QString(), QStringLiteral("Section"));
    WgtPostCheck w;
    w.setPaymentData("City power", ":/logos/no_picture.png", r);
    const QString page = child<QLabel>(&w, "lPayFields")->text();
    // The page is checked as HTML text, so spaces, attribute order and quotes are part of what is
    // compared.
    QVERIFY(page.contains(QStringLiteral("font-size: %1px;").arg(font)));
    QCOMPARE(page.contains("<center><table width=\"80%\" align=\"center\">"), centred);
    QCOMPARE(page.contains("</table></center>"), centred);
    QCOMPARE(page.contains("<table width=\"100%\">"), !centred);
    // arg() replaces only a per cent sign followed by a digit, so the widths such as 30% stay as
    // they are and just %1 and %2 are filled.
    const QString row = "<tr><td width=\"30%\">%1: </td><td width=\"1%\"></td><td width=\"70%\">%2</td></tr>";
    // One joined string checks the order as well: the provider row follows the table tag directly,
    // and the first field comes right after it.
    QVERIFY(page.contains("<table " + QString(centred ? "width=\"80%\" align=\"center\"" : "width=\"100%\"") + ">"
                          + row.arg("Provider name", "City power") + row.arg("Field 1", "Value 1")));
    // The provider name takes one row of its own above the data. Four fields and a heading thus
    // give 5 + 1 = 6 row tags.
    QCOMPARE(page.count("<tr>"), r.size() + 1);
    QCOMPARE(page.contains("<tr><th colspan=\"3\"><div align=\"left\">Section</div></th></tr>"), heading);
    QCOMPARE(child<QLabel>(&w, "lPayFields")->textFormat(), Qt::RichText);
    QVERIFY(!child<QLabel>(&w, "lProviderIcon")->pixmap(Qt::ReturnByValue).isNull());
}

void TestScreens::confirmationButtonsAndCustomPage()
{
    WgtPostCheck w;
    // Arguments come in pairs of caption and visibility, for back, next and main menu in that
    // order.
    w.setButtonProperty("Correct", true, "Next", true, "Menu", true);
    QCOMPARE(visibleOf(&w, {"pbBack", "pbNext", "pbBackToMain"}), QStringLiteral("pbBack pbNext pbBackToMain"));
    QCOMPARE(child<QPushButton>(&w, "pbBackToMain")->text(), QStringLiteral("Menu"));
    // Leaving out the last pair hides the main menu button and empties its caption, so nothing
    // remains of the call before.
    w.setButtonProperty("Correct", true, "Next", false);
    QCOMPARE(visibleOf(&w, {"pbBack", "pbNext", "pbBackToMain"}), QStringLiteral("pbBack"));
    QCOMPARE(child<QPushButton>(&w, "pbBackToMain")->text(), QString());
    QCOMPARE(child<QPushButton>(&w, "pbBack")->text(), QStringLiteral("Correct"));

    // A typed value that looks like a placeholder of the page stays as typed.
    w.setPaymentData("P", QString(), {qMakePair(QString("Note"), QString("#C1#"))});
    QVERIFY(child<QLabel>(&w, "lPayFields")->text().contains("<td width=\"70%\">#C1#</td>"));

    QLabel* icon = child<QLabel>(&w, "lProviderIcon");
    // A picture that cannot be loaded hides the icon label rather than leaving an empty or old
    // picture; the next call with a good path brings it back.
    w.setCustomData("Your change", "/nonexistent/change.png", "<b>12.00</b>");
    QVERIFY(icon->isHidden());
    QCOMPARE(child<QLabel>(&w, "label")->text(), QStringLiteral("Your change"));
    QCOMPARE(child<QLabel>(&w, "lPayFields")->text(), QStringLiteral("<b>12.00</b>"));
    w.setCustomData("Your change", ":/logos/no_picture.png", "x");
    QVERIFY(!icon->isHidden());
    // The picture is scaled to the label, so the pixmap has the label's size whatever the file's
    // size is.
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), icon->size());

    w.setDetailStyleSheet("color: red;");
    QCOMPARE(child(&w, "lPayFields")->styleSheet(), QStringLiteral("color: red;"));
    // A translation update writes the default texts over custom ones and empties the payment
    // table, so the data must be set again after it. The main menu button gets its caption back
    // but stays hidden from the earlier call.
    w.updateTranslation();
    QCOMPARE(child<QLabel>(&w, "label")->text(), QStringLiteral("Please confirm information entered"));
    QCOMPARE(child<QPushButton>(&w, "pbBackToMain")->text(), QStringLiteral("Main menu"));
    QCOMPARE(child<QLabel>(&w, "lPayFields")->text(), QString());
    QVERIFY(child(&w, "pbBackToMain")->isHidden());   // visibility stays
}

void TestScreens::question()
{
    WgtQuestion w;
    QLabel* detail = child<QLabel>(&w, "lDetail");
    QVERIFY(!detail->isHidden());   // until the first question
    // Here the flag after each caption means enabled, not visible as in
    // WgtPostCheck::setButtonProperty(): "Yes" stays on the page but cannot be pressed.
    w.setQuestionDetail("Print?", "Paper is low", "No", true, "Yes", false);
    QVERIFY(!detail->isHidden());
    QCOMPARE(detail->text(), QStringLiteral("Paper is low"));
    QCOMPARE(child<QLabel>(&w, "lText")->text(), QStringLiteral("Print?"));
    QVERIFY(child<QPushButton>(&w, "pbBack")->isEnabled() && !child<QPushButton>(&w, "pbNext")->isEnabled());
    QCOMPARE(child<QPushButton>(&w, "pbNext")->text(), QStringLiteral("Yes"));
    // The form without a detail hides the line that the previous question showed.
    w.setQuestion("Do you want a receipt?", "No", true, "Yes", true);
    QVERIFY(detail->isHidden());
    w.setButtonVisible(false, true);
    QCOMPARE(visibleOf(&w, {"pbBack", "pbNext"}), QStringLiteral("pbNext"));
    // Switches from the default to the error picture, so the last check can tell that the update
    // below does not bring lQuestion back.
    w.setIcon(0);
    w.updateTranslation();
    QCOMPARE(child<QPushButton>(&w, "pbBack")->text(), QStringLiteral("Back"));
    // The update puts the form's own text back into the detail line, which does no harm only while
    // the line stays hidden.
    QCOMPARE(detail->text(), QStringLiteral("TextLabel"));
    QVERIFY(detail->isHidden() && child(&w, "pbBack")->isHidden() && child(&w, "lQuestion")->isHidden());
}

void TestScreens::progressDetailLine()
{
    WgtProgress w;
    QLabel* detail = child<QLabel>(&w, "lDetail");
    QVERIFY(detail->isHidden() && detail->text().isEmpty());
    // The two flags after the caption are visible and enabled: here the button is shown but
    // greyed, in the later "Stop" call it is hidden.
    w.setInformationText("Checking", "", "Cancel", true, false);
    QVERIFY(detail->isHidden());
    QVERIFY(!child<QPushButton>(&w, "pbCancel")->isEnabled());
    // A bar update shows the detail line only if it has text; it is still empty here.
    w.setProgressSetting(0, 10, 3, true);
    QVERIFY(detail->isHidden());
    // Setting a detail text is what makes the line appear, and the bar update after it keeps both
    // the text and the visibility.
    w.setProgress(4, "42");
    QVERIFY(!detail->isHidden());
    w.setProgressSetting(0, 10, 5, true);
    QCOMPARE(detail->text(), QStringLiteral("42"));
    QVERIFY(!detail->isHidden());
    w.setInformationText("Checking", "", "Stop", false, true);
    QVERIFY(detail->isHidden() && child(&w, "pbCancel")->isHidden());

    // A language change leaves a hidden detail line hidden through later bar updates.
    w.updateTranslation();
    QCOMPARE(child<QLabel>(&w, "lText")->text(), QStringLiteral("Please, wait"));
    // The translation update may have filled the label with text, so this call checks that text
    // alone does not make the line reappear.
    w.setProgressSetting(0, 10, 6, true);
    QVERIFY(detail->isHidden());
}

void TestScreens::progressBar()
{
    WgtProgress w;
    QProgressBar* bar = child<QProgressBar>(&w, "progressBar");
    w.setProgressSetting(0, 10, 3, true);
    // 3 on a scale from 0 to 10 is 30 per cent.
    QCOMPARE(bar->text(), QStringLiteral("30%"));
    QVERIFY(bar->isTextVisible());
    // Qt draws a bar whose minimum and maximum are both 0 as busy, without a known end, so a
    // percentage would mean nothing and its text is switched off.
    w.setProgressGoogle();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);   // a busy bar
    QVERIFY(!bar->isTextVisible());
}

void TestScreens::progressCountsDown()
{
    WgtProgress w;
    QProgressBar* bar = child<QProgressBar>(&w, "progressBar");
    QSignalSpy changed(&w, &AbstractWgtProgress::timeChanged);
    QSignalSpy timeout(&w, &AbstractWgtProgress::timeout);
    // Seconds to count, the step in which timeChanged() is sent, and the bar's text, where %t
    // becomes the seconds left.
    w.startTimer(120, 5, "Left %t");
    QCOMPARE(bar->text(), QStringLiteral("Left 120"));
    QCOMPARE(bar->maximum(), 120);

    // The countdown's timer is found as a child object, which lets the test speed it up without
    // waiting two minutes.
    QTimer* tick = w.findChild<QTimer*>();
    QVERIFY(tick);
    QCOMPARE(tick->interval(), 1000);   // a tick each second
    QStringList texts;
    // Reads the text at the moment the value changes, so the caption has to be up to date by then
    // and not one tick late.
    connect(bar, &QProgressBar::valueChanged, this, [&] { texts << bar->text(); });
    // Changing the interval of a running timer restarts it with the new one; 120 ticks then fit
    // well into the five seconds allowed below.
    tick->setInterval(1);
    QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, 5000);
    // The bar starts at 120, so the changes run from 119 down to 0, which is 120 of them.
    QCOMPARE(texts.size(), 120);
    QCOMPARE(texts.first(), QStringLiteral("Left 119"));
    QCOMPARE(texts.last(), QStringLiteral("Left 0"));
    QList<int> every5;
    for (const QList<QVariant>& args : changed)
        every5 << args.first().toInt();
    QList<int> expected;
    // Gives 115, 110 and so on down to 5. Neither the start value 120 nor 0 is reported as a
    // change of time; at 0 timeout() is sent instead.
    for (int left = 115; left > 0; left -= 5)
        expected << left;
    QCOMPARE(every5, expected);
    QVERIFY(!w.isCounting());
}

void TestScreens::changeProvider()
{
    // A provider's logo is looked up as its id plus .png in this folder, so prv1 gets a file here
    // while prv2 has none.
    const QString logo = ApplicationPaths::getInstance()->logosPath() + "prv1.png";
    QDir().mkpath(QFileInfo(logo).absolutePath());
    // An uneven size makes this picture recognizable by its dimensions alone.
    QPixmap dot(40, 20);
    dot.fill(Qt::darkGreen);
    dot.save(logo);

    WgtChangeProvider w;
    QLabel* leave = child<QLabel>(&w, "lLeaveLogo");
    QLabel* change = child<QLabel>(&w, "lChangeLogo");
    w.setCustomInfo("Which one?", "Stay", "Switch");
    // Own texts without providers leave both logos hidden; they appear once providers are given.
    QVERIFY(leave->isHidden() && change->isHidden());
    QCOMPARE(child<QPushButton>(&w, "pbLeave")->text(), QStringLiteral("Stay"));
    w.setProvidersInfo("prv1", "prv2");
    QVERIFY(!leave->isHidden() && !change->isHidden());
    QCOMPARE(leave->pixmap(Qt::ReturnByValue).size(), QSize(40, 20));
    // The second provider has no file, so the general no_picture image takes its place.
    QCOMPARE(change->pixmap(Qt::ReturnByValue).size(), QPixmap(":/logos/no_picture.png").size());
    QCOMPARE(child<QLabel>(&w, "lText")->text(), QStringLiteral("Which one?"));   // texts untouched
    // Puts the default captions back and also drops the logos, so a caller has to set the
    // providers again after a language change.
    w.updateTranslation();
    QCOMPARE(child<QPushButton>(&w, "pbChange")->text(), QStringLiteral("Change provider"));
    QVERIFY(leave->pixmap(Qt::ReturnByValue).isNull());
}

void TestScreens::completion()
{
    WgtComplete w;
    w.setThankYouText("Thanks, John");
    QCOMPARE(child<QLabel>(&w, "lThankyou")->text(), QStringLiteral("Thanks, John"));
    // The custom text is lost on a translation update, as on the other screens.
    w.updateTranslation();
    QCOMPARE(child<QLabel>(&w, "lThankyou")->text(), QStringLiteral("Thank you"));
}

void TestScreens::screenshots()
{
    WgtPostCheck check;
    check.setPaymentData("City power", ":/logos/no_picture.png", rows(3));
    check.setButtonProperty("Correct", true, "Next", true);
    QVERIFY(saveScreenshot(&check, "wgtpostcheck"));
    // Nine rows are past the five-row limit, so this picture shows the small font and the
    // full-width table, unlike the one before.
    check.setPaymentData("City power", ":/logos/no_picture.png", rows(9));
    QVERIFY(saveScreenshot(&check, "wgtpostcheck_long"));

    WgtQuestion q;
    q.setQuestionDetail("Unable to print receipt. Do you want to continue without a receipt?", "Printer: paper out",
                        "No", true, "Yes", true);
    q.setIcon(2);
    QVERIFY(saveScreenshot(&q, "wgtquestion"));

    WgtProgress p;
    p.setInformationText("Checking the payment", "", "Cancel", true, true);
    p.setIcon(2);
    // Started before the picture is taken so that the bar shows its countdown text rather than a
    // percentage.
    p.startTimer(120, 5, "Left %t");
    QVERIFY(saveScreenshot(&p, "wgtprogress"));

    WgtComplete c;
    QVERIFY(saveScreenshot(&c, "wgtcomplete"));

    WgtChangeProvider ch;
    ch.setProvidersInfo("prv1", "prv2");
    QVERIFY(saveScreenshot(&ch, "wgtchangeprovider"));
}

// Creates the QApplication that widgets need before the test object. The moc file is included
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"

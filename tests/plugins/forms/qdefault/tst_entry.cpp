/*
 * Drives the two payment entry pages, one for numbers and one for text, through their buttons and
 * on-screen keys, and checks what the line shows and which signals come out. A test usually builds
 * a page of its own, loads the record made by field(), presses children by object name and reads
 * the labels and the line back. Functions ending in _data() supply the rows for the test of the
 * same name. The tests share one temporary application root, which initTestCase() must set up
 * first because helpPanel() writes its help texts and logo below the paths taken from
 * ApplicationPaths.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <keyboard.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>

#include <common/applicationpaths.h>
#include <support/largepng.h>
#include <support/tempapproot.h>
#include <support/typedfields.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Creates or overwrites a file with the given bytes; the file is closed when f goes out of scope.
// QVERIFY returns from this function alone, so a failed open marks the test failed while the
// caller runs on.
void writeFile(const QString& path, const QByteArray& data)
{
    // QFile::open() does not create missing folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Builds the one kind of field these tests use: required, numeric and at most 10 characters long.
// The name matters to helpPanel(), where the file prv1_account.txt is named after it; the caption
// is what fieldLoaded() expects in the label.
Field field(const QString& userValue, const QString& defaultValue, int minLength = 0)
{
    Field f;
    f.name = "account";
    f.caption = "Account number";
    f.required = true;
    f.number = true;
    f.minLength = minLength;
    f.maxLength = 10;
    f.userValue = userValue;
    f.defaultValue = defaultValue;
    return f;
}

}

class TestEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesAndKeyboards();
    void fieldLoaded_data();
    void fieldLoaded();
    void nextHandsTheValueOn();
    void typedKeyByKey_data();
    void typedKeyByKey();
    void collectorPhoneOnAMaskedField();
    void stepText_data();
    void stepText();
    void cursorOnFirstBlank_data();
    void cursorOnFirstBlank();
    void keysEditTheLine();
    void numberKeysOfOneCharacterOnly();
    void adminKey();
    void clearAndCancelOfThePad();
    void helpPanel();
    void updateTranslationDiffers();
    void screenshots();

private:
    // Made in initTestCase() and released with the test object, so the folders last for the whole
    // run.
    QScopedPointer<TempAppRoot> m_root;
};

// QtTest calls this once before the other slots, and runs none of them if it fails, so they can
// take a valid root for granted.
void TestEntry::initTestCase()
{
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
}

// Checks the page size for the layout in use, the keyboard each page starts with, and the
// switching of the number pad. The frame around a keyboard must have exactly the keyboard's size,
// or the pad would be cut or leave a gap.
void TestEntry::pagesAndKeyboards()
{
    WgtPaymentNumber number;
    WgtPaymentText text;
    const QSize page = layoutSuffix == "15" ? QSize(1024, 640) : QSize(1280, 800);
    QCOMPARE(number.size(), page);
    QCOMPARE(text.size(), page);
    QCOMPARE(number.keyboard()->keyboardType(), int(Keyboard::NumberWideZero));
    QCOMPARE(text.keyboard()->keyboardType(), int(Keyboard::TextFull));
    QCOMPARE(child<QFrame>(&number, "fKeyboard")->size(), number.keyboard()->size());
    QCOMPARE(child<QFrame>(&text, "fKeyboard")->size(), text.keyboard()->size());
    // The pad reaches into the bottom band between Back and Next, never over them.
    const QRect pad = number.keyboard()->geometry().translated(child<QFrame>(&number, "fKeyboard")->pos());
    // geometry() of the pad is relative to its frame, so it was moved by the frame's position to
    // compare it with buttons that lie directly on the page.
    QVERIFY(!pad.intersects(child<QPushButton>(&number, "pbBack")->geometry()));
    QVERIFY(!pad.intersects(child<QPushButton>(&number, "pbNext")->geometry()));
    QVERIFY(QRect(QPoint(), page).contains(pad));

    number.setKeyboardType(PaymentKeyboardDotSlash);
    QCOMPARE(number.keyboard()->keyboardType(), int(Keyboard::NumberDotSlash));
    number.setKeyboardType(PaymentKeyboardClearCancel);
    QCOMPARE(number.keyboard()->keyboardType(), int(Keyboard::NumberClearCancel));
    // An unknown type leaves the pad as it is. The call comes while the clear and cancel pad is
    // up, so a fallback to the starting pad would be noticed.
    number.setKeyboardType(7);
    QCOMPARE(number.keyboard()->keyboardType(), int(Keyboard::NumberClearCancel));
    number.setKeyboardType(PaymentKeyboardWideZero);
    QCOMPARE(number.keyboard()->keyboardType(), int(Keyboard::NumberWideZero));
}

// Five cases for each of the two pages, ten rows in all. Both pages are held to the same results.
void TestEntry::fieldLoaded_data()
{
    QTest::addColumn<bool>("numberWidget");
    QTest::addColumn<QString>("userValue");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("next");

    for (bool number : {true, false}) {
        const char* w = number ? "number" : "text";
        // Both values are given here, so the row proves that the user's value goes before the
        // default.
        QTest::newRow(qPrintable(QStringLiteral("%1 user value").arg(w))) << number << "12345" << "999" << 0 << "12345"
                                                                          << true;
        // With an empty user value the default is shown, and it counts as an entry: "999" is
        // enough to enable Next.
        QTest::newRow(qPrintable(QStringLiteral("%1 default value").arg(w))) << number << "" << "999" << 0 << "999"
                                                                             << true;
        // Two characters against a minimum of five: the text is still shown, but Next stays off.
        QTest::newRow(qPrintable(QStringLiteral("%1 too short").arg(w))) << number << "12" << "" << 5 << "12" << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 empty required").arg(w))) << number << "" << "" << 0 << ""
                                                                              << false;
        // The letter is not filtered out on loading; "12a" is shown as given and fails the number
        // check.
        QTest::newRow(qPrintable(QStringLiteral("%1 not a number").arg(w))) << number << "12a" << "" << 0 << "12a"
                                                                            << false;
    }
}

// Loads one field into the page chosen by the row and checks line, caption and Next. The number
// page is loaded through its own type because its call also takes the provider's id and name; the
// checks then run through the shared base pointer.
void TestEntry::fieldLoaded()
{
    QFETCH(bool, numberWidget);
    QFETCH(QString, userValue);
    QFETCH(QString, defaultValue);
    QFETCH(int, minLength);
    QFETCH(QString, shown);
    QFETCH(bool, next);

    QScopedPointer<AbstractWgtPaymentText> w;
    const Field f = field(userValue, defaultValue, minLength);
    if (numberWidget) {
        auto* n = new WgtPaymentNumber;
        w.reset(n);
        n->setPaymentField(f, "p1", "Provider", 1, 2);
    } else {
        w.reset(new WgtPaymentText);
        w->setPaymentField(f, 1, 2);
    }
    QCOMPARE(child<QLineEdit>(w.data(), "leField")->text(), shown);
    QCOMPARE(child<QLabel>(w.data(), "lFieldCaption")->text(), QStringLiteral("Account number"));
    QCOMPARE(child<QPushButton>(w.data(), "pbNext")->isEnabled(), next);

    // Typing keeps Next in step with the field's check.
    QLineEdit* line = child<QLineEdit>(w.data(), "leField");
    // Seven digits lie between the largest minimum in the rows, 5, and the maximum of 10, so this
    // text is valid whatever the row loaded before.
    line->setText("1234567");
    QVERIFY(child<QPushButton>(w.data(), "pbNext")->isEnabled());
    line->setText("123x");
    QVERIFY(!child<QPushButton>(w.data(), "pbNext")->isEnabled());
}

// Next must send the changed field first and the click after it, so that a receiver of nextClicked
// already has the value. Both handlers append to one string, which makes the order itself
// comparable.
void TestEntry::nextHandsTheValueOn()
{
    WgtPaymentText w;
    w.setPaymentField(field("", "", 3), 1, 1);
    QString order;
    Field changed;
    connect(&w, &AbstractWgtPaymentText::paymentFieldChanged, this, [&](Field f) {
        order += "field ";
        changed = f;
    });
    connect(&w, &AbstractWgtPaymentText::nextClicked, this, [&] { order += "next"; });
    w.setFieldText("12");
    // The field asks for at least 3 characters and has 2. Neither signal may come out, which the
    // empty order string shows.
    child<QPushButton>(&w, "pbNext")->click();   // refused: nothing happens
    QCOMPARE(order, QString());
    w.setFieldText("1234");
    press(&w, "pbNext");
    QCOMPARE(order, QStringLiteral("field next"));
    QCOMPARE(changed.userValue, QStringLiteral("1234"));
    // The page's own copy of the field has to carry the new value too, not just the one sent with
    // the signal.
    QCOMPARE(w.currentField().userValue, QStringLiteral("1234"));

    QSignalSpy back(&w, &AbstractWgtPaymentText::backClicked);
    press(&w, "pbBack");
    QCOMPARE(back.count(), 1);
}

// The rows come from a shared support helper, and typedKeyByKey() hands its page to the check of
// the same helper, so rows and check have to be changed together.
void TestEntry::typedKeyByKey_data()
{
    TypedFields::rows();
}

void TestEntry::typedKeyByKey()
{
    WgtPaymentNumber w;
    TypedFields::check(&w);
}

// Checks that admin numbers are recognised under an input mask. The line displays "912 345-67-89"
// while the admin number is the bare "9123456789", so the comparison has to work without the blank
// and the dashes of the mask.
void TestEntry::collectorPhoneOnAMaskedField()
{
    WgtPaymentNumber w;
    QSignalSpy admin(&w, &AbstractWgtPaymentNumber::needGoToAdmin);
    w.setAdminNumber({"9123456789"});
    w.setPaymentField(TypedFields::phone(), "1001", "Telra Mobile", 1, 1);
    QVERIFY(OnScreenKeys::type(&w, "9123456789"));
    QCOMPARE(child<QLineEdit>(&w, "leField")->displayText(), QStringLiteral("912 345-67-89"));
    // The collector's phone is a customer's number too.
    QVERIFY(child<QPushButton>(&w, "pbNext")->isEnabled());
    QCOMPARE(child<QPushButton>(&w, "pbDigit_0")->text(), QStringLiteral("Admin zone"));
    // While the key reads "Admin zone", a press asks for the admin page and passes on the number
    // without the mask's characters.
    press(&w, "pbDigit_0");
    QCOMPARE(admin.count(), 1);
    QCOMPARE(admin.first().first().toString(), QStringLiteral("9123456789"));
}

// A count of zero or less means that the number of steps is not known, and the label is then left
// empty instead of reading "Step 1 of 0".
void TestEntry::stepText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("2 of 3") << 2 << 3 << "Step 2 of 3";
    QTest::newRow("no count") << 1 << 0 << "";
    QTest::newRow("negative count") << 1 << -1 << "";
}

void TestEntry::stepText()
{
    QFETCH(int, number);
    QFETCH(int, count);
    QFETCH(QString, text);
    WgtPaymentNumber n;
    WgtPaymentText t;
    n.setStep(number, count);
    t.setStep(number, count);
    QCOMPARE(child<QLabel>(&n, "lStep")->text(), text);
    QCOMPARE(child<QLabel>(&t, "lStep")->text(), text);
}

// The expected positions count the literals of the mask as well as the typed characters. The
// character after the semicolon in a mask is the one that stands for a blank.
void TestEntry::cursorOnFirstBlank_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("first blank after typed") << "999-999;_" << "12" << 2;
    // The line shows "123-4__": three digits, the dash at 3, the 4 at position 4, so the first
    // blank is at 5.
    QTest::newRow("blank after a literal") << "999-999;_" << "1234" << 5;
    // No blank is left in "123-456", so the cursor goes behind the last of its seven characters.
    QTest::newRow("full mask: at the end") << "999-999;_" << "123456" << 7;
    QTest::newRow("empty text: at the start") << "999-999;_" << "" << 0;
    QTest::newRow("no mask: at the end") << "" << "12345" << 5;
    // The line shows "(12*) ***". The bracket takes position 0, so the first star is at 3; a
    // search for an underscore would find nothing here.
    QTest::newRow("blank is a star") << "(999) 999;*" << "12" << 3;
}

void TestEntry::cursorOnFirstBlank()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    WgtPaymentNumber w;
    w.setFieldLimits(mask, 20);
    w.setFieldText(text);
    QCOMPARE(child<QLineEdit>(&w, "leField")->cursorPosition(), cursor);
    // Under a mask getFieldText() is as long as what the line displays, blanks and literals
    // included: seven characters for "12" in 999-999. Without a mask this is not checked.
    if (!mask.isEmpty())
        QCOMPARE(w.getFieldText().size(), child<QLineEdit>(&w, "leField")->displayText().size());
}

// Follows one line of text through the full keyboard: letters, Shift, Tab, Space, Backspace and
// the page's Delete button. The running text shows after each step what a key has done.
void TestEntry::keysEditTheLine()
{
    WgtPaymentText w;
    w.setKeyboards(":/keyboard.ini", {"EN"});
    w.setPaymentField(field("", ""), 1, 1);
    // The spy starts after the field is loaded, so the count at the end holds just what the key
    // presses below send.
    QSignalSpy timeouts(&w, &AbstractWgtPaymentText::resetFormTimeout);
    QLineEdit* line = child<QLineEdit>(&w, "leField");

    press(&w, "pb_2_1");      // q
    press(&w, "pbShift");
    press(&w, "pbTab");       // Tab releases Shift and types a tab
    QVERIFY(!w.keyboard()->isShift());
    press(&w, "pb_2_2");      // w, not W
    press(&w, "pbSpace");
    QCOMPARE(line->text(), QStringLiteral("q\tw "));
    // Shift is pressed again to show that Backspace releases it as Tab does. Backspace removes the
    // blank that was typed last.
    press(&w, "pbShift");
    press(&w, "pbBackspace");
    QVERIFY(!w.keyboard()->isShift());
    QCOMPARE(line->text(), QStringLiteral("q\tw"));
    // The cursor now stands between "q" and the tab, so deleting backwards takes the "q" and
    // leaves the tab and "w".
    line->setCursorPosition(1);
    press(&w, "pbDelete");    // the character before the cursor
    QCOMPARE(line->text(), QStringLiteral("\tw"));
    press(&w, "pbLeft");      // other actions change nothing
    QCOMPARE(line->text(), QStringLiteral("\tw"));
    for (const QList<QVariant>& args : timeouts)
        QCOMPARE(args.at(0).toInt(), 120000);
    QCOMPARE(timeouts.count(), 10);   // eight keyboard keys, Backspace once more, Delete
}

// Key text of more than one character is dropped: "12" leaves the line empty, "7" is typed, and
// the Tab action adds a tab character. The slots are called directly because this needs a key text
// the test can choose freely.
void TestEntry::numberKeysOfOneCharacterOnly()
{
    WgtPaymentNumber w;
    w.setPaymentField(field("", ""), "p1", "Provider", 1, 1);
    w.onKeyboardKeyClicked("12");
    w.onKeyboardKeyClicked("7");
    w.onActionButtonClicked(AbstractKeyboard::Tab);
    QCOMPARE(child<QLineEdit>(&w, "leField")->text(), QStringLiteral("7\t"));
}

// The zero key turns into the admin key exactly while the line equals one of the admin numbers.
// The steps go into the match, past it and back: "51", "512", "5123", then "512" again after
// Delete.
void TestEntry::adminKey()
{
    WgtPaymentNumber w;
    QSignalSpy admin(&w, &AbstractWgtPaymentNumber::needGoToAdmin);
    QPushButton* zero = child<QPushButton>(&w, "pbDigit_0");
    w.setPaymentField(field("", ""), "p1", "Provider", 1, 1);
    for (const char* k : {"pbDigit_5", "pbDigit_1"})
        press(&w, k);
    // "51" is typed while the list is still empty; the key must keep its digit.
    QCOMPARE(zero->text(), QStringLiteral("0"));   // no admin numbers: never changes

    w.setAdminNumber({"512", "777"});
    press(&w, "pbDigit_2");
    QCOMPARE(zero->text(), QStringLiteral("Admin zone"));
    press(&w, "pbDigit_3");
    // "5123" merely begins with an admin number. The whole text is compared, so the key is a plain
    // zero again.
    QCOMPARE(zero->text(), QStringLiteral("0"));
    press(&w, "pbDelete");
    QCOMPARE(zero->text(), QStringLiteral("Admin zone"));
    press(&w, "pbDigit_0");
    QCOMPARE(admin.count(), 1);
    QCOMPARE(admin.first().first().toString(), QStringLiteral("512"));
    // The press was used up by the admin request; a typed zero would have given "5120".
    QCOMPARE(child<QLineEdit>(&w, "leField")->text(), QStringLiteral("512"));   // no digit typed
}

// Clear empties the line and stays on the page, while Cancel counts as Back. Each of the two keys
// also restarts the form's timeout, hence two signals for two presses.
void TestEntry::clearAndCancelOfThePad()
{
    WgtPaymentNumber w;
    w.setKeyboardType(PaymentKeyboardClearCancel);
    w.setPaymentField(field("123", ""), "p1", "Provider", 1, 1);
    QSignalSpy timeouts(&w, &AbstractWgtPaymentText::resetFormTimeout);
    QSignalSpy back(&w, &AbstractWgtPaymentText::backClicked);
    press(&w, "pb_Clear");
    QCOMPARE(child<QLineEdit>(&w, "leField")->text(), QString());
    QCOMPARE(back.count(), 0);
    press(&w, "pb_Cancel");
    QCOMPARE(back.count(), 1);
    QCOMPARE(timeouts.count(), 2);
    QCOMPARE(timeouts.last().first().toInt(), 120000);
}

// Covers the panel beside the entry line: where its text comes from, how names and plain text are
// escaped, and which picture is shown. The files are named after the provider ids, so prv1 has two
// helps, prv2 a text but no logo, and prv3 a logo but no text.
void TestEntry::helpPanel()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString help = paths->payHelpPath();
    writeFile(help + "prv1_account.txt", "text help");
    writeFile(help + "prv1.html", "<b>Html help</b>");
    writeFile(help + "prv2.txt", "Line 1 <one>\nLine 2");
    writeFile(paths->logosPath() + "prv3.png", goodLogo());

    WgtPaymentNumber w;
    QLabel* info = child<QLabel>(&w, "lInfo");
    w.setPaymentField(field("", ""), "prv1", "First", 1, 1);
    // prv1 has both a text for this field and an HTML help for the provider. The HTML one is
    // shown, and with its tags intact.
    QCOMPARE(info->text(), QStringLiteral("<b>Html help</b>"));

    // The catalogue's name and caption are text, control characters taken out.
    Field marked = field("", "");
    // U+202E turns the direction of the text that follows it. It is put into the caption here and
    // into the provider's name below to show that it is removed from both.
    marked.caption = QStringLiteral("<b>Account</b>\u202E");
    w.setPaymentField(marked, "prv2", "Second & co <Ltd>\u202E", 1, 1);
    QVERIFY(info->text().contains("<img src=\":/logos/no_picture.png\">"));
    // The "<" that ends the expected string is the start of the next tag. It can follow the name
    // directly only when the control character between them is gone.
    QVERIFY2(info->text().contains("Second &amp; co &lt;Ltd&gt;<"), qPrintable(info->text()));
    QLabel* caption = child<QLabel>(&w, "lFieldCaption");
    QCOMPARE(caption->textFormat(), Qt::PlainText);
    QCOMPARE(caption->text(), QStringLiteral("<b>Account</b>"));
    // A text help is escaped first and its line breaks become tags afterwards; the other way round
    // the new tags would be escaped as well.
    QVERIFY2(info->text().contains("Line 1 &lt;one&gt;<br>Line 2"), qPrintable(info->text()));
    QVERIFY(info->text().contains("color: #727272; font-size: 18pt; font-family: Arial; font-weight:bold"));
    QCOMPARE(info->text().count("height=\"90\""), 2);
    // Two of these four cells belong to the row with the help text. They drop out for prv3 below,
    // which has no text, and two remain.
    QCOMPARE(info->text().count("height=\"70\""), 4);

    w.setPaymentField(field("", ""), "prv3", "Third", 1, 1);
    QVERIFY(info->text().contains(QStringLiteral("<img src=\"%1\">").arg(paths->logosPath() + "prv3.png")));
    QCOMPARE(info->text().count("height=\"70\""), 2);   // no text row

    w.setPaymentField(field("", ""), "", "Nobody", 1, 1);
    // Without a provider id there is no picture at all, neither from the resources, whose paths
    // start with a colon, nor from a folder.
    QVERIFY(!info->text().contains("<img src=\":"));
    QVERIFY(!info->text().contains("<img src=\"/"));
}

// The two pages react differently to a change of language: the number page drops its entry and its
// panel, the text page keeps the typed "123". Step and caption are emptied on both, and the button
// texts return to the defaults, replacing the "Later" and "Go" set before.
void TestEntry::updateTranslationDiffers()
{
    WgtPaymentNumber n;
    WgtPaymentText t;
    n.setPaymentField(field("123", ""), "p1", "Provider", 1, 2);
    t.setPaymentField(field("123", ""), 1, 2);
    n.setButtonsText("Later", "Go");
    n.updateTranslation();
    t.updateTranslation();
    QCOMPARE(child<QLineEdit>(&n, "leField")->text(), QString());
    QCOMPARE(child<QLabel>(&n, "lInfo")->text(), QString());
    QCOMPARE(child<QLineEdit>(&t, "leField")->text(), QStringLiteral("123"));
    for (QWidget* w : {static_cast<QWidget*>(&n), static_cast<QWidget*>(&t)}) {
        QCOMPARE(child<QLabel>(w, "lStep")->text(), QString());
        QCOMPARE(child<QLabel>(w, "lFieldCaption")->text(), QString());
        QCOMPARE(child<QPushButton>(w, "pbBack")->text(), QStringLiteral("Back"));
        QCOMPARE(child<QPushButton>(w, "pbNext")->text(), QStringLiteral("Next"));
        QCOMPARE(child<QPushButton>(w, "pbDelete")->text(), QStringLiteral("Delete"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Form"));
    }

    n.setButtonsState(false, true, true, false);
    // isHidden() is asked because the page itself is never shown: isVisible() would be false for
    // each of its children and prove nothing.
    QVERIFY(child<QPushButton>(&n, "pbBack")->isHidden());
    QVERIFY(!child<QPushButton>(&n, "pbNext")->isHidden() && !child<QPushButton>(&n, "pbNext")->isEnabled());
}

// Saves pictures of both pages and fails if one cannot be saved. QtTest runs the slots in the
// order of their declaration, so in a full run the prv2 help written by helpPanel() is still there
// for the number page.
void TestEntry::screenshots()
{
    WgtPaymentNumber n;
    n.setPaymentField(field("0501234", ""), "prv2", "Mobile operator", 1, 2);
    QVERIFY(saveScreenshot(&n, "wgtpaymentnumber"));
    // The admin number equals the field's value, so the second picture is taken in the state where
    // the two match.
    n.setAdminNumber({"0501234"});
    n.setPaymentField(field("0501234", ""), "prv2", "Mobile operator", 1, 2);
    QVERIFY(saveScreenshot(&n, "wgtpaymentnumber_admin"));

    WgtPaymentText t;
    t.setKeyboards(":/keyboard.ini", {"EN", "RU"});
    t.setPaymentField(field("John Smith", ""), 2, 3);
    QVERIFY(saveScreenshot(&t, "wgtpaymenttext"));
}

// Supplies main() with the application object that widgets need. The .moc file is included because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"

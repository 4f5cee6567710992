// The showcase's number and text entry and the service password screen on
// it: construction by keyboard type, the keys' wiring, echo, texts, the
// service-zone button and the password's way out.
#include <adminpassform.h>
#include <keyboard.h>
#include <showcaselook.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>

#include "showcasecatalogue.h"
#include "showcasetest.h"

#include <support/tempapproot.h>
#include <support/typedfields.h>
#include <translator/translator.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace ShowcaseTest;

namespace {

// Three digits is the least the field takes, so "567" passes the check and an empty line keeps
// Next disabled. The twelve-digit limit leaves room for a ten-digit phone and one digit more,
// which adminButtonOnlyForCollectors relies on.
Field accountField(int maxLength = 12)
{
    Field f;
    f.name = QStringLiteral("account");
    f.caption = QStringLiteral("Account number");
    f.type = QStringLiteral("text");
    f.required = true;
    f.number = true;
    f.minLength = 3;
    f.maxLength = maxLength;
    return f;
}

// Finds a button by its object name, which holds while translation and setButtonsText change the
// text it shows.
QPushButton* key(QWidget* w, const char* name)
{
    return find<QPushButton>(w, name);
}

// Clicks the pad's keys by the digits they show (the pages relabel them).
void type(QWidget* w, const QString& digits)
{
    // The search covers all pages of the pad, including those not in front, so a digit may turn up
    // on more than one key.
    const QList<QPushButton*> keys = w->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^pbDigit_")));
    for (const QChar& c : digits) {
        QPushButton* hit = nullptr;
        // isVisibleTo asks whether the key would show if w were shown. It drops the keys of the
        // hidden pages and works on a widget that was never shown.
        for (QPushButton* k : keys) {
            if (k->text() == QString(c) && k->isVisibleTo(w))
                hit = k;
        }
        // A failure here leaves only this helper: the test is marked as failed, but the calling
        // function runs on.
        QVERIFY2(hit, qPrintable(QString(c)));
        QTest::mouseClick(hit, Qt::LeftButton);
    }
}

QLineEdit* line(QWidget* w)
{
    return find<QLineEdit>(w, "leField");
}

}

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row.
class TestEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetsParse();
    void keyboardTypes_data();
    void keyboardTypes();
    void keysAndButtonsWiring();
    void keyTexts_data();
    void keyTexts();
    void deleteBackspaceAndTabReleaseShift();
    void echoOfPasswordAndMask();
    void buttonsTextAndTranslation();
    void keyboardTypeReachesPadTypes_data();
    void keyboardTypeReachesPadTypes();
    void adminButtonOnlyForCollectors();
    void typedKeyByKey_data();
    void typedKeyByKey();
    void collectorPhoneOnAMaskedField();
    void everyMaskedFieldOfTheCatalogue();
    void walletAsksForThePhone();
    void passwordLayout();
    void passwordFitsTheScreen_data();
    void passwordFitsTheScreen();
    void passwordFlow();
    void passwordRefusals();
    void screenshots();

private:
    // Not a slot, so the test runner does not call it; screenshots() does, once per language.
    void shootScreens(AbstractDbPay* pay, const QString& language);

    // Built with the test object, so it exists before initTestCase runs and goes after the last
    // test.
    TempAppRoot m_root;
};

// Runs once before the tests, and QtTest runs none of them if it fails, so no size is measured and
// no screenshot taken without the fonts.
void TestEntry::initTestCase()
{
    QVERIFY(ShowcaseLook::loadFonts());
}

void TestEntry::sheetsParse()
{
    // The list of warnings outlives a test, so it starts empty here.
    styleWarnings().clear();
    // Qt reports a style sheet it can't parse only as a logged warning, so the test has to listen
    // to the message log to notice one.
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    {
        WgtPaymentNumber number;
        number.resize(1280, 810);
        // grab() renders the widget without showing it, and that makes Qt apply the style sheets,
        // so parse warnings come out here.
        number.grab();
        WgtPaymentText text;
        text.grab();
        AdminPassForm pass;
        pass.grab();
        QVERIFY(number.styleSheet().startsWith(QLatin1String("QWidget { font-family: \"Roboto\"; }")));
        QCOMPARE(WgtPaymentNumber().size(), QSize(1280, 800));
    }
    // The widgets of the block above are destroyed by now, so warnings from their whole life are
    // in the list.
    qInstallMessageHandler(previous);
    QVERIFY2(styleWarnings().isEmpty(), qPrintable(styleWarnings().join(QLatin1Char('\n'))));
}

// "sides" tells whether the two labels beside the keyboard, lInfo and lAdvert, are shown. The text
// keyboards span 1232 pixels and hide them; the 456 pixel pads leave them room.
void TestEntry::keyboardTypes_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<bool>("sides");
    QTest::addColumn<QSize>("keyboard");
    QTest::newRow("full text") << 0 << false << QSize(1232, 427);
    QTest::newRow("small text") << 1 << false << QSize(1232, 281);
    for (int t = 2; t <= 4; ++t)
        QTest::newRow(qPrintable(QStringLiteral("number pad %1").arg(t))) << t << true << QSize(456, 472);
    // QSize() is invalid, which makes the test skip the comparison with a fixed size. The frame
    // must still fit whatever keyboard was chosen.
    QTest::newRow("unknown type") << 7 << true << QSize();
}

void TestEntry::keyboardTypes()
{
    QFETCH(int, keyboardType);
    QFETCH(bool, sides);
    QFETCH(QSize, keyboard);
    WgtPaymentNumber w(keyboardType, nullptr);
    // isHidden tells whether the label itself was hidden. isVisible would be false for everything
    // here, as the window is never shown.
    QCOMPARE(!find<QLabel>(&w, "lInfo")->isHidden(), sides);
    QCOMPARE(!find<QLabel>(&w, "lAdvert")->isHidden(), sides);
    QFrame* frame = find<QFrame>(&w, "fKeyboard");
    // Minimum and maximum both equal the keyboard's size, so a layout can neither stretch nor
    // squeeze the frame.
    QCOMPARE(frame->minimumSize(), w.keyboard()->geometry().size());
    QCOMPARE(frame->maximumSize(), w.keyboard()->geometry().size());
    if (keyboard.isValid())
        QCOMPARE(frame->minimumSize(), keyboard);
    QCOMPARE(w.keyboard()->parentWidget(), frame);
    // Hidden until a collector's number is typed, whatever the keyboard.
    QVERIFY(key(&w, "pbAdmin")->isHidden());
}

void TestEntry::keysAndButtonsWiring()
{
    WgtPaymentNumber w(Keyboard::NumberClearCancel, nullptr);
    // Built without a type, the entry takes the wide zero pad, so the Clear/Cancel pad has to be
    // asked for above.
    QCOMPARE(WgtPaymentNumber().keyboard()->keyboardType(), int(Keyboard::NumberWideZero));
    QSignalSpy back(&w, &AbstractWgtPaymentText::backClicked);
    QSignalSpy next(&w, &AbstractWgtPaymentText::nextClicked);
    QSignalSpy changed(&w, &AbstractWgtPaymentText::paymentFieldChanged);
    QSignalSpy reset(&w, &AbstractWgtPaymentText::resetFormTimeout);
    w.setPaymentField(accountField(), QString(), QString(), 1, 2);
    // The field is required and still empty.
    QVERIFY(!key(&w, "pbNext")->isEnabled());

    type(&w, QStringLiteral("1234"));
    QCOMPARE(line(&w)->text(), QStringLiteral("1234"));
    // Each key press asks for the form timeout to start over: four digits, four signals.
    QCOMPARE(reset.count(), 4);
    QCOMPARE(reset.last().first().toInt(), 120000);
    QVERIFY(key(&w, "pbNext")->isEnabled());

    // Clear empties the line, which checks the field again.
    QTest::mouseClick(key(&w, "pb_Clear"), Qt::LeftButton);
    QCOMPARE(line(&w)->text(), QString());
    QVERIFY(!key(&w, "pbNext")->isEnabled());

    // Cancel and Back both leave.
    QTest::mouseClick(key(&w, "pb_Cancel"), Qt::LeftButton);
    QTest::mouseClick(key(&w, "pbBack"), Qt::LeftButton);
    // One signal from the pad's Cancel key and one from the Back button.
    QCOMPARE(back.count(), 2);

    type(&w, QStringLiteral("567"));
    // Two spies can count the signals but not show which came first, so both handlers write to one
    // list. The field's value has to be out before Next is announced.
    QList<QString> order;
    connect(&w, &AbstractWgtPaymentText::paymentFieldChanged, this, [&](Field f) { order << f.userValue; });
    connect(&w, &AbstractWgtPaymentText::nextClicked, this, [&] { order << QStringLiteral("next"); });
    QTest::mouseClick(key(&w, "pbNext"), Qt::LeftButton);
    QCOMPARE(order, (QList<QString>{QStringLiteral("567"), QStringLiteral("next")}));
    // This spy has listened since before the first digit, so a count of one also shows that
    // typing, Clear, Cancel and Back sent no field.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(next.count(), 1);
    QCOMPARE(w.currentField().userValue, QStringLiteral("567"));

    // Cancel and Clear sit only on the Clear/Cancel page of the pad.
    auto* pages = find<QStackedWidget>(&w, "buttonType");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_ClearCancel"));
    w.setKeyboardType(PaymentKeyboardWideZero);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_Zero"));
    // The key itself is not hidden, only the page it sits on, so isHidden would not tell.
    // isVisibleTo takes the parents up to w into account.
    QVERIFY(!key(&w, "pb_Cancel")->isVisibleTo(&w));
}

void TestEntry::keyTexts_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("inserted");
    // In a button's text Qt takes a single & as the mark of a shortcut, so a key that shows one
    // ampersand carries "&&". It must type just one.
    QTest::newRow("ampersand key") << "&&" << "&";
    QTest::newRow("letter") << "a" << "a";
    QTest::newRow("several characters") << "abc" << "abc";
    // Only a text that is exactly "&&" is shortened. Three ampersands go in as they are.
    QTest::newRow("three ampersands") << "&&&" << "&&&";
    QTest::newRow("space") << " " << " ";
}

void TestEntry::keyTexts()
{
    QFETCH(QString, keyText);
    QFETCH(QString, inserted);
    WgtPaymentText w;
    line(&w)->setText(QStringLiteral("x"));
    // Calls the slot by name with the key's text, so texts can be tried without a key that carries
    // them. The call returns false if no such slot exists, hence the check.
    QVERIFY(QMetaObject::invokeMethod(&w, "onKeyboardKeyClicked", Q_ARG(QString, keyText)));
    QCOMPARE(line(&w)->text(), QStringLiteral("x") + inserted);
}

void TestEntry::deleteBackspaceAndTabReleaseShift()
{
    WgtPaymentText w;
    w.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
    line(&w)->setText(QStringLiteral("abc"));
    // Each of the two keys takes one character off the end: "abc" becomes "ab", then "a". Shift is
    // set again before each click, so each key has to release it by itself.
    for (const char* name : {"pbDelete", "pbBackspace"}) {
        w.keyboard()->setShift(true);
        QTest::mouseClick(key(&w, name), Qt::LeftButton);
        QVERIFY2(!w.keyboard()->isShift(), name);
    }
    QCOMPARE(line(&w)->text(), QStringLiteral("a"));
    w.keyboard()->setShift(true);
    QTest::mouseClick(key(&w, "pbTab"), Qt::LeftButton);
    QVERIFY(!w.keyboard()->isShift());
    // Tab types a tab character into the line; it does not move the focus.
    QCOMPARE(line(&w)->text(), QStringLiteral("a\t"));
    // The text entry keeps the full keyboard and never shows the service zone.
    QCOMPARE(w.keyboard()->keyboardType(), int(Keyboard::TextFull));
    QVERIFY(key(&w, "pbAdmin")->isHidden());
    QCOMPARE(find<QWidget>(&w, "fKeyboard")->minimumSize(), QSize(1232, 427));
}

void TestEntry::echoOfPasswordAndMask()
{
    WgtPaymentNumber w;
    w.setPasswordMode(true);
    type(&w, QStringLiteral("4321"));
    // Password mode changes only what is shown. The field's text stays readable for the caller.
    QCOMPARE(w.getFieldText(), QStringLiteral("4321"));
    QVERIFY(line(&w)->displayText() != QStringLiteral("4321"));
    w.setPasswordMode(false);
    QCOMPARE(line(&w)->displayText(), QStringLiteral("4321"));

    // A masked field gives its literals and blanks as shown.
    line(&w)->clear();
    // The mask takes three digits, a dash and two digits, with "_" for each blank: six places in
    // all, counting the dash. After "12" the text is therefore "12_-__", whereas QLineEdit::text()
    // would leave the blanks out.
    w.setFieldLimits(QStringLiteral("999-99;_"), 6);
    w.setFieldText(QString());
    type(&w, QStringLiteral("12"));
    QCOMPARE(w.getFieldText(), QStringLiteral("12_-__"));
}

void TestEntry::buttonsTextAndTranslation()
{
    WgtPaymentNumber w(Keyboard::NumberClearCancel, nullptr);
    // The arrows are added by the entry, not by the caller: an empty text gives "< " and "Pay"
    // gives "Pay >".
    w.setButtonsText(QString(), QStringLiteral("Pay"));
    QCOMPARE(key(&w, "pbBack")->text(), QStringLiteral("< "));
    QCOMPARE(key(&w, "pbNext")->text(), QStringLiteral("Pay >"));
    w.setHtmlInfo(QStringLiteral("<b>help</b>"));
    w.setFieldCaption(QStringLiteral("Phone"));
    Translator t;
    t.setLanguage(QStringLiteral("ru"));
    // Setting the language alone is not relied on to change a built widget; updateTranslation is
    // what the texts below are checked after.
    w.updateTranslation();
    // The designer texts come back, the help goes, the caption stays.
    QCOMPARE(key(&w, "pbBack")->text(), QStringLiteral("< Назад"));
    QCOMPARE(key(&w, "pbNext")->text(), QStringLiteral("Далее >"));
    QCOMPARE(key(&w, "pbDelete")->text(), QStringLiteral("Удалить"));
    QCOMPARE(key(&w, "pbAdmin")->text(), QStringLiteral("Зона\nадмина"));
    QCOMPARE(find<QLabel>(&w, "lInfo")->text(), QString());
    QCOMPARE(find<QLabel>(&w, "lFieldCaption")->text(), QStringLiteral("Phone"));
    // The keyboard translates last.
    QCOMPARE(key(&w, "pb_Cancel")->text(), QCoreApplication::translate("Keyboard", "Cancel"));
    // Later tests, such as passwordFlow, compare English texts.
    t.setLanguage(QStringLiteral("en"));
}

// The payment screens and the pad number their types differently: 0, 1 and 2 become 2, 4 and 3. A
// number outside the table, such as 5, falls back to the wide zero pad.
void TestEntry::keyboardTypeReachesPadTypes_data()
{
    QTest::addColumn<int>("paymentType");
    QTest::addColumn<int>("padType");
    QTest::newRow("dot and slash") << 0 << 2;
    QTest::newRow("clear and cancel") << 1 << 4;
    QTest::newRow("wide zero") << 2 << 3;
    QTest::newRow("unknown") << 5 << 3;
}

void TestEntry::keyboardTypeReachesPadTypes()
{
    QFETCH(int, paymentType);
    QFETCH(int, padType);
    WgtPaymentNumber w;
    w.setKeyboardType(paymentType);
    QCOMPARE(w.keyboard()->keyboardType(), padType);
}

void TestEntry::adminButtonOnlyForCollectors()
{
    QPushButton* admin = nullptr;
    {
        // Without collector numbers nothing shows it.
        WgtPaymentNumber w;
        // The pointer belongs to the widget of this block and is looked up again for the next one,
        // as the first is destroyed at the closing brace.
        admin = key(&w, "pbAdmin");
        w.setPaymentField(accountField(), QStringLiteral("p1"), QStringLiteral("P"), 1, 1);
        type(&w, QStringLiteral("0501234567"));
        QVERIFY(admin->isHidden());
    }
    // A collector without a phone is no number any entry matches.
    WgtPaymentNumber w;
    admin = key(&w, "pbAdmin");
    QSignalSpy goAdmin(&w, &AbstractWgtPaymentNumber::needGoToAdmin);
    w.setAdminNumber({QString(), QStringLiteral("0501234567")});
    w.setPaymentField(accountField(), QStringLiteral("p1"), QStringLiteral("P"), 1, 1);
    // The line is empty now and one of the collector numbers is empty too. If the two were simply
    // compared, the button would show before a key is pressed.
    QVERIFY(admin->isHidden());
    type(&w, QStringLiteral("0501234567"));
    QVERIFY(!admin->isHidden());
    QTest::mouseClick(admin, Qt::LeftButton);
    QCOMPARE(goAdmin.count(), 1);
    // The signal carries the typed number, so the receiver knows which collector it was.
    QCOMPARE(goAdmin.first().first().toString(), QStringLiteral("0501234567"));
    // An eleventh digit makes "05012345678". The whole number has to match, not just its
    // beginning, so the button goes again.
    type(&w, QStringLiteral("8"));
    QVERIFY(admin->isHidden());
}

void TestEntry::typedKeyByKey_data()
{
    // The table comes from the same helper that runs the check below, so rows and columns are kept
    // in step there.
    TypedFields::rows();
}

void TestEntry::typedKeyByKey()
{
    WgtPaymentNumber w(Keyboard::NumberWideZero, nullptr);
    TypedFields::check(&w);
}

void TestEntry::collectorPhoneOnAMaskedField()
{
    WgtPaymentNumber w(Keyboard::NumberWideZero, nullptr);
    QSignalSpy admin(&w, &AbstractWgtPaymentNumber::needGoToAdmin);
    // Collector numbers are given as bare digits, without the spaces and dashes of any mask.
    w.setAdminNumber({QStringLiteral("9123456789")});
    w.setPaymentField(TypedFields::phone(), QStringLiteral("1001"), QStringLiteral("Telra Mobile"), 1, 1);
    type(&w, QStringLiteral("9123456789"));
    QCOMPARE(line(&w)->displayText(), QStringLiteral("912 345-67-89"));
    // The collector's phone is a customer's number too.
    QVERIFY(key(&w, "pbNext")->isEnabled());
    QVERIFY(key(&w, "pbAdmin")->isVisibleTo(&w));
    QTest::mouseClick(key(&w, "pbAdmin"), Qt::LeftButton);
    QCOMPARE(admin.count(), 1);
    // The line shows "912 345-67-89", but the signal gives the ten digits without the mask's
    // literals, in the form setAdminNumber got them.
    QCOMPARE(admin.first().first().toString(), QStringLiteral("9123456789"));
}

void TestEntry::everyMaskedFieldOfTheCatalogue()
{
    ShowcaseCatalogue catalogue;
    QVERIFY2(catalogue.open(), qPrintable(catalogue.error()));
    WgtPaymentNumber w(Keyboard::NumberWideZero, nullptr);
    QStringList checked;
    TypedFields::everyMaskedField(&w, catalogue.pay(), &checked);
    // A failed check inside the helper returns only from the helper. Without this the comparison
    // below would go on with a half-filled list.
    if (QTest::currentTestFailed())
        return;
    // Sorted so that the order in which the catalogue gives its providers does not matter.
    // Comparing the whole list also catches a masked field that was left out or added.
    checked.sort();
    QCOMPARE(checked, TypedFields::samplePhones());
}

// The sample wallet's login is the customer's phone: ten digits on the
// number pad, under a caption in the kiosk's language.
void TestEntry::walletAsksForThePhone()
{
    ShowcaseCatalogue catalogue;
    QVERIFY2(catalogue.open(), qPrintable(catalogue.error()));
    const Provider wallet = catalogue.pay()->getProvider(QStringLiteral("c6"));
    const Field login = wallet.fields.atByName(QStringLiteral("login"));
    QVERIFY(login.number && login.required);
    QCOMPARE(login.minLength, 10);
    QCOMPARE(login.maxLength, 10);
    WgtPaymentNumber w(Keyboard::NumberWideZero, nullptr);
    // The captions are UTF-8 bytes, so they are read with fromUtf8 below; the language codes are
    // plain Latin-1.
    const struct { const char* language; const char* caption; } texts[] = {
        {"ru", "Номер телефона"}, {"pt", "Número de telefone"}, {"en", "Phone number"}};
    Translator t;
    for (const auto& text : texts) {
        t.setLanguage(QLatin1String(text.language));
        w.updateTranslation();
        // The field was read once, before the language changed, so its caption has to be
        // translated when it is set. updateTranslation alone would leave the old caption standing,
        // as buttonsTextAndTranslation shows.
        w.setPaymentField(login, wallet.id, wallet.name, 1, 3);
        QCOMPARE(find<QLabel>(&w, "lFieldCaption")->text(), QString::fromUtf8(text.caption));
    }
    // QSignalSpy can store an argument only if its type is known to the meta-object system. This
    // has to come before the spy is made; the spies that only count this signal do without it.
    qRegisterMetaType<Field>("Field");
    QSignalSpy changed(&w, &AbstractWgtPaymentText::paymentFieldChanged);
    type(&w, QStringLiteral("9123456789"));
    QVERIFY(key(&w, "pbNext")->isEnabled());
    QTest::mouseClick(key(&w, "pbNext"), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<Field>().userValue, QStringLiteral("9123456789"));
}

void TestEntry::passwordLayout()
{
    AdminPassForm f;
    QCOMPARE(f.objectName(), QStringLiteral("AdminPassForm"));
    auto* grid = qobject_cast<QGridLayout*>(f.layout());
    QVERIFY(grid);
    QCOMPARE(grid->horizontalSpacing(), 0);
    QCOMPARE(grid->verticalSpacing(), 40);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 40, 0, 0));
    auto* logo = find<QLabel>(&f, "lLogo");
    QCOMPARE(logo->minimumSize(), QSize(276, 207));
    // Equal limits fix the label at 276 by 207, and scaled contents fit a picture of another size
    // into it.
    QCOMPARE(logo->maximumSize(), QSize(276, 207));
    QVERIFY(logo->hasScaledContents());
    // getItemPosition fills these with the cell and its spans: the logo sits in the middle column
    // of the top row, the entry's holder spans all three columns below it.
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(logo), &row, &column, &rows, &columns);
    QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({0, 1, 1, 1}));
    QWidget* holder = find<QWidget>(&f, "widget");
    grid->getItemPosition(grid->indexOf(holder), &row, &column, &rows, &columns);
    QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({1, 0, 1, 3}));
    QCOMPARE(f.entry()->parentWidget(), holder);
    QVERIFY(key(&f, "pbAdmin")->isHidden());
    QCOMPARE(line(&f)->echoMode(), QLineEdit::Password);
    QCOMPARE(line(&f)->maxLength(), 32);

    const QString path = QStringLiteral(":/logos/no_picture.png");
    f.setLogo(path);
    // The logo is drawn by the style sheet, not set as a pixmap, and the selector by name keeps
    // the rule to this label.
    QCOMPARE(logo->styleSheet(), QStringLiteral("QLabel#lLogo { border-image: url(%1);}").arg(path));
    f.setLogo(QString());
    QCOMPARE(logo->styleSheet(), QString());
}

// The gap is used twice, above the logo and between logo and entry. At 1059 the two gaps of 40
// leave 979 pixels for the content. At 1024 there are 45 left over, so each gap is 22; at 1200 the
// gap stays at 40; at 900 the content alone is too tall and the gap is 0.
void TestEntry::passwordFitsTheScreen_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gap");
    QTest::newRow("as drawn") << 1059 << 40;
    QTest::newRow("taller") << 1200 << 40;
    // A 1280x1024 screen: the gaps give way, the keys and Next stay whole.
    QTest::newRow("a 1024 screen") << 1024 << 22;
    QTest::newRow("far too short") << 900 << 0;
}

void TestEntry::passwordFitsTheScreen()
{
    QFETCH(int, height);
    QFETCH(int, gap);
    AdminPassForm f;
    // Without a frame the window takes up just the geometry set below, with no title bar added.
    f.setWindowFlags(Qt::FramelessWindowHint);
    f.setGeometry(0, 0, 1280, height);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The window system may apply the size a little after the window appears, so this waits for
    // it.
    QTRY_COMPARE(f.height(), height);
    auto* grid = qobject_cast<QGridLayout*>(f.layout());
    QCOMPARE(grid->verticalSpacing(), gap);
    QCOMPARE(grid->contentsMargins(), QMargins(0, gap, 0, 0));
    // With no gap left to give, the content does not fit, so the positions below can't be asked
    // for.
    if (gap == 0)
        return;
    // Gives a widget's lower edge in the form's coordinates, so widgets with different parents can
    // be compared.
    const auto bottomOf = [&f](QWidget* w) { return w->mapTo(&f, QPoint(0, w->height())).y(); };
    QPushButton* next = key(&f, "pbNext");
    // Next ends exactly at the form's lower edge, so it is neither cut off nor left floating when
    // the form is taller.
    QCOMPARE(bottomOf(next), height);
    QVERIFY(bottomOf(find<QWidget>(&f, "fKeyboard")) <= next->mapTo(&f, QPoint()).y());
    QVERIFY(bottomOf(find<QLabel>(&f, "lLogo")) <= f.entry()->mapTo(&f, QPoint()).y());
}

void TestEntry::passwordFlow()
{
    AdminPassForm f;
    QSignalSpy entered(&f, &AbstractAdminPassForm::passwordEntered);
    QSignalSpy back(&f, &AbstractAdminPassForm::backClicked);
    QList<QString> order;
    // One list for both objects shows the order: the entry reports its field first, then the form
    // sends the password.
    connect(f.entry(), &AbstractWgtPaymentText::paymentFieldChanged, this, [&] { order << QStringLiteral("field"); });
    connect(&f, &AbstractAdminPassForm::passwordEntered, this, [&](QString p) { order << p; });
    QCOMPARE(find<QLabel>(&f, "lFieldCaption")->text(), QStringLiteral("Enter admin or encashment password"));
    QCOMPARE(find<QLabel>(&f, "lStep")->text(), QString());

    type(&f, QStringLiteral("123"));
    f.clearField();
    f.setBackVisible(true);
    QCOMPARE(line(&f)->text(), QString());
    QVERIFY(!key(&f, "pbBack")->isHidden() && key(&f, "pbBack")->isEnabled());
    // Next stays in sight while the password is empty, but can't be clicked.
    QVERIFY(!key(&f, "pbNext")->isHidden() && !key(&f, "pbNext")->isEnabled());

    type(&f, QStringLiteral("9876"));
    QTest::mouseClick(key(&f, "pbNext"), Qt::LeftButton);
    QCOMPARE(order, (QList<QString>{QStringLiteral("field"), QStringLiteral("9876")}));
    QCOMPARE(entered.count(), 1);
    // Kept until the next clearField: Next stays enabled.
    f.setBackVisible(false);
    QVERIFY(key(&f, "pbBack")->isHidden() && !key(&f, "pbBack")->isEnabled());
    QVERIFY(!key(&f, "pbNext")->isHidden() && key(&f, "pbNext")->isEnabled());
    QTest::mouseClick(key(&f, "pbBack"), Qt::LeftButton);   // disabled: the click goes nowhere
    QCOMPARE(back.count(), 0);
    f.setBackVisible(true);
    QTest::mouseClick(key(&f, "pbBack"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);

    // The caption follows a language change only at the next clearField.
    Translator t;
    t.setLanguage(QStringLiteral("ru"));
    f.updateTranslation();
    QCOMPARE(find<QLabel>(&f, "lFieldCaption")->text(), QStringLiteral("Enter admin or encashment password"));
    QCOMPARE(key(&f, "pbDelete")->text(), QStringLiteral("Удалить"));
    f.clearField();
    QCOMPARE(find<QLabel>(&f, "lFieldCaption")->text(),
             QStringLiteral("Введите пароль администратора или инкассатора"));
    t.setLanguage(QStringLiteral("en"));
}

void TestEntry::passwordRefusals()
{
    AdminPassForm f;
    QSignalSpy entered(&f, &AbstractAdminPassForm::passwordEntered);
    QSignalSpy changed(f.entry(), &AbstractWgtPaymentText::paymentFieldChanged);
    // The 33rd digit is refused.
    type(&f, QString(33, QLatin1Char('7')));
    QCOMPARE(f.entry()->getFieldText(), QString(32, QLatin1Char('7')));
    // A value the field check refuses sends nothing.
    line(&f)->clear();
    // The number pad has no letter key, so the text goes straight to the slot to bring a letter
    // into the line.
    QVERIFY(QMetaObject::invokeMethod(f.entry(), "onKeyboardKeyClicked", Q_ARG(QString, QStringLiteral("12a"))));
    f.entry()->onNextClick();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(entered.count(), 0);
    // An empty password goes out: the service zone refuses it.
    line(&f)->clear();
    // The slot is called directly because the button is disabled while the line is empty, as
    // passwordFlow checks.
    f.entry()->onNextClick();
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.first().first().toString(), QString());
}

void TestEntry::screenshots()
{
    ShowcaseCatalogue catalogue;
    QVERIFY2(catalogue.open(), qPrintable(catalogue.error()));
    const struct { const char* language; const char* del; const char* caption; } texts[] = {
        {"en", "Delete", "Enter admin or encashment password"},
        {"ru", "Удалить", "Введите пароль администратора или инкассатора"},
        {"pt", "Apagar", "Digite a senha de administrador ou de cobrança"}};
    for (const auto& text : texts) {
        Translator t;
        t.setLanguage(QLatin1String(text.language));
        shootScreens(catalogue.pay(), QLatin1String(text.language));
        // Built after the language is set, since the caption is taken when the form is built and
        // updateTranslation does not change it.
        AdminPassForm pass;
        QCOMPARE(key(&pass, "pbDelete")->text(), QString::fromUtf8(text.del));
        QCOMPARE(find<QLabel>(&pass, "lFieldCaption")->text(), QString::fromUtf8(text.caption));
    }
}

// The screens as the payment process fills them for the sample catalogue's
// phone (number pad, mask), number plate (text keyboard) and a collector's
// phone typed on a payment screen.
void TestEntry::shootScreens(AbstractDbPay* pay, const QString& language)
{
    const Provider mobile = pay->getProvider(QStringLiteral("1001"));
    const Provider parking = pay->getProvider(QStringLiteral("4002"));
    QCOMPARE(mobile.fields.size(), 1);
    QCOMPARE(parking.fields.size(), 1);
    const QStringList languages{QStringLiteral("EN"), QStringLiteral("RU")};

    WgtPaymentNumber number(Keyboard::NumberWideZero, nullptr);
    number.resize(1280, 810);
    number.setKeyboards(QStringLiteral(":/keyboard.ini"), languages);
    number.setPaymentField(mobile.fields.first(), mobile.id, mobile.name, 1, 1);
    // Only half of the phone, so the first picture shows the mask partly filled. The five digits
    // typed later complete 5012345678, the collector's number, and bring up the service-zone
    // button for the second picture.
    type(&number, QStringLiteral("50123"));
    number.show();
    QVERIFY(QTest::qWaitForWindowExposed(&number));
    QVERIFY(keepScreenshot(&number, QStringLiteral("wgtpaymentnumber_") + language));
    number.setAdminNumber({QStringLiteral("5012345678")});
    type(&number, QStringLiteral("45678"));
    QVERIFY(!key(&number, "pbAdmin")->isHidden());
    QVERIFY(keepScreenshot(&number, QStringLiteral("wgtpaymentnumber_collector_") + language));

    WgtPaymentText text;
    text.resize(1280, 810);
    text.setKeyboards(QStringLiteral(":/keyboard.ini"), languages);
    // Only English and Russian layouts are loaded, so the Portuguese screen is pictured with the
    // English keyboard.
    text.setCurrentLang(language == QLatin1String("ru") ? QStringLiteral("RU") : QStringLiteral("EN"));
    text.setPaymentField(parking.fields.first(), parking.id, parking.name, 1, 1);
    // Set directly, as type() clicks only digit keys and the plate has letters.
    line(&text)->setText(QStringLiteral("AB123"));
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    QVERIFY(keepScreenshot(&text, QStringLiteral("wgtpaymenttext_") + language));

    AdminPassForm pass;
    pass.resize(1280, 1024);
    pass.setLogo(ApplicationPaths::getInstance()->logosPath() + QStringLiteral("1001.png"));
    // Done before typing, because clearField would empty the line again.
    pass.clearField();
    pass.setBackVisible(true);
    type(&pass, QStringLiteral("1234"));
    pass.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pass));
    QVERIFY(keepScreenshot(&pass, QStringLiteral("adminpassform_") + language));
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"

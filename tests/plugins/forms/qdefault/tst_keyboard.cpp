/*
 * Drives the on-screen keyboard from outside: builds Keyboard objects of types 0 to 4, finds
 * buttons by object name, clicks them and compares the texts shown and the signals sent with
 * expected strings. Types 0 and 1 carry letters and modifiers, types 2 to 4 are number pads. key()
 * and rowTexts() read the buttons, while Recorder turns signals into one string so that their
 * order is checked too. Letter keys stay blank until setKeyboards() has loaded a layouts file, so
 * tests of letters call it first.
 */
#include "screenshot.h"

#include <keyboard.h>
#include <qdefaultresources.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

#if QDEFAULT_LAYOUT == 15
const QSize fullSize(975, 338), smallSize(975, 221), padSize(355, 460), letterSize(66, 64), digitSize(105, 105);
#else
const QSize fullSize(1232, 427), smallSize(1232, 281), padSize(431, 602), letterSize(83, 81), digitSize(133, 133);
#endif

const QString layouts = QStringLiteral(":/keyboard.ini");

// The shipped layouts row by row, as the keys show them.
const struct { const char* group; const char* rows[4]; } shippedLayouts[] = {
    {"EN/normal", {"@ 1 2 3 4 5 6 7 8 9 0 - +", "q w e r t y u i o p [ ] /", "a s d f g h j k l ; '",
                   "z x c v b n m , . /"}},
    {"EN/caps", {"~ ! @ # $ % ^ && * ( ) _ +", "Q W E R T Y U I O P { } /", "A S D F G H J K L : \"",
                 "Z X C V B N M < > ?"}},
    {"RU/normal", {"ё 1 2 3 4 5 6 7 8 9 0 - +", "й ц у к е н г ш щ з х ъ /", "ф ы в а п р о л д ж э",
                   "я ч с м и т ь б ю ."}},
    {"RU/caps", {"Ё ! \" № ; % : ? * ( ) _ +", "Й Ц У К Е Н Г Ш Щ З Х Ъ /", "Ф Ы В А П Р О Л Д Ж Э",
                 "Я Ч С М И Т Ь Б Ю ,"}}};

// Returns null when the keyboard has no push button of that name. The checks for absent keys
// depend on that, so a caller that expects a key must test the result or be sure of the type it
// built.
QPushButton* key(Keyboard& k, const QString& name)
{
    return k.findChild<QPushButton*>(name);
}

// Rows and columns in the key names count from 1: row 2 with a count of 3 reads pb_2_1 to pb_2_3
// and gives "q w e" in the normal English layer. A missing key yields a marker word instead of a
// crash, which keeps later columns in step.
QString rowTexts(Keyboard& k, int row, int count)
{
    QStringList texts;
    for (int c = 1; c <= count; ++c) {
        QPushButton* b = key(k, QStringLiteral("pb_%1_%2").arg(row).arg(c));
        texts << (b ? b->text() : QStringLiteral("<none>"));
    }
    return texts.join(QLatin1Char(' '));
}

// What a keyboard sent: characters as they came, actions as "#<type>",
// each preceded by "." for its userActive.
class Recorder : public QObject
{
public:
    explicit Recorder(Keyboard& k)
    {
        connect(&k, &AbstractKeyboard::userActive, this, [this] { log += QLatin1Char('.'); });
        connect(&k, &AbstractKeyboard::keyboardKeyClicked, this, [this](QString t) { log += t; });
        // Actions are logged by their enum number, so the expected strings in keyPresses_data()
        // depend on the values of ActionButtonType: shift has to stay 8 and caps 9, for instance.
        connect(&k, &AbstractKeyboard::actionButtonClicked, this,
                [this](AbstractKeyboard::ActionButtonType t) { log += QStringLiteral("#%1").arg(int(t)); });
        connect(&k, &AbstractKeyboard::cancelClicked, this, [this] { log += QStringLiteral("<cancel>"); });
        connect(&k, &AbstractKeyboard::clearClicked, this, [this] { log += QStringLiteral("<clear>"); });
    }
    QString log;
};

}

// QtTest runs the private slots in the order declared and calls a slot ending in _data before its
// namesake to fill the rows. screenshots() follows builtWithoutTheMainResources(), so that one has
// to leave the resources registered again.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void builtFromDesignerFiles_data();
    void builtFromDesignerFiles();
    void shippedLayoutsKeyByKey();
    void keyPresses_data();
    void keyPresses();
    void languageList_data();
    void languageList();
    void numberPadOrders_data();
    void numberPadOrders();
    void buttonTextsAndTranslation();
    void builtWithoutTheMainResources();
    void screenshots();
};

void TestKeyboard::builtFromDesignerFiles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QStringList arrows{"pbLeft", "pbRight", "pbUp", "pbDown", "pbEnter", "pbTab"};
    QTest::newRow("full") << 0 << fullSize
                          << (QStringList{"pb_1_13", "pb_2_13", "pb_3_11", "pb_4_10", "pbBackspace", "pbCaps",
                                          "pbShift", "pbLang", "pbSpace"} + arrows)
                          << QStringList{"pbAlt", "pbDigit_1"};
    // Row 1 here has pb_1_1 but no pb_1_2, and rows 2 and 4 end one key earlier than on the full
    // keyboard. Digits are reached through pbAlt, which the full keyboard lacks.
    QTest::newRow("small") << 1 << smallSize
                           << QStringList{"pb_1_1", "pb_2_12", "pb_3_11", "pb_4_9", "pbBackspace", "pbCaps",
                                          "pbShift", "pbLang", "pbAlt", "pbSpace"}
                           << (QStringList{"pb_1_2", "pb_1_13", "pb_2_13", "pb_4_10"} + arrows);
    for (int type = 2; type <= 4; ++type)
        QTest::newRow(qPrintable(QStringLiteral("pad %1").arg(type)))
            << type << padSize
            << QStringList{"pbDigit_1", "pbDigit_9", "pbDigit_0", "pbDigit_02", "pbDigit_03", "pbDigit_Dot",
                           "pbDigit_Slash", "pb_Clear", "pb_Cancel"}
            << QStringList{"pbCaps", "pbShift", "pbLang", "pb_1_1"};
}

void TestKeyboard::builtFromDesignerFiles()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Keyboard k(type);
    QCOMPARE(k.size(), size);
    QCOMPARE(k.keyboardType(), type);
    QVERIFY(k.findChild<QFrame*>("fKeyboard"));
    for (const QString& name : present)
        QVERIFY2(key(k, name), qPrintable(name));
    for (const QString& name : absent)
        QVERIFY2(!key(k, name), qPrintable(name));
    if (type < 2) {
        QCOMPARE(key(k, "pb_2_1")->size(), letterSize);
        QVERIFY(key(k, "pbCaps")->isCheckable() && key(k, "pbShift")->isCheckable());
        QCOMPARE(key(k, "pb_2_1")->text(), QString());   // no letters before a layouts file
    } else {
        QCOMPARE(key(k, "pbDigit_5")->size(), digitSize);
    }
}

void TestKeyboard::shippedLayoutsKeyByKey()
{
    Keyboard k(0);
    k.setKeyboards(layouts, {"EN", "RU"});
    // These counts must match the number of words in each shippedLayouts row, because rowTexts()
    // reads just that many keys.
    const int lengths[4] = {13, 13, 11, 10};
    for (const auto& l : shippedLayouts) {
        const QString group = QString::fromLatin1(l.group);
        // The group name is split into arguments: "RU/caps" gives the language "RU" and caps on.
        // One keyboard goes through all four layers, so a key that is not rewritten keeps its
        // previous text and fails wherever the two layers differ.
        k.setKeyTexts(group.section('/', 0, 0), group.endsWith("caps"), false);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(rowTexts(k, r + 1, lengths[r]), QString::fromUtf8(l.rows[r]));
    }
}

// In the sent column ".#8.Q.w" reads as shift, action 8, then Q, then w, each after its dot. The
// small w shows that shift lasts for one letter, whereas caps stays latched for all three letters
// of its row.
void TestKeyboard::keyPresses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("latched");   // C caps, S shift, A alt
    QTest::addColumn<QString>("row2");      // the first three keys of row 2 afterwards

    QTest::newRow("letter") << 0 << QStringList{"pb_2_1"} << ".q" << "" << "q w e";
    QTest::newRow("shift one letter") << 0 << QStringList{"pbShift", "pb_2_1", "pb_2_2"} << ".#8.Q.w" << ""
                                      << "q w e";
    QTest::newRow("caps latched") << 0 << QStringList{"pbCaps", "pb_2_1", "pb_2_2", "pb_2_3"} << ".#9.Q.W.E" << "C"
                                  << "Q W E";
    // Shift replaces a latched caps instead of joining it: only S remains, and the row still shows
    // capitals. Once a letter has used up the shift, caps does not return, so the next row expects
    // Q and then w.
    QTest::newRow("caps then shift") << 0 << QStringList{"pbCaps", "pbShift"} << ".#9.#8" << "S" << "Q W E";
    QTest::newRow("caps then shift then letter")
        << 0 << QStringList{"pbCaps", "pbShift", "pb_2_1", "pb_2_2"} << ".#9.#8.Q.w" << "" << "q w e";
    QTest::newRow("caps twice") << 0 << QStringList{"pbCaps", "pbCaps", "pb_2_1"} << ".#9.#9.q" << "" << "q w e";
    QTest::newRow("space") << 0 << QStringList{"pbSpace"} << ". " << "" << "q w e";
    // pb_1_8 shows a doubled ampersand in the caps layer, since a button needs two to draw one,
    // yet the character sent has to be a single one.
    QTest::newRow("ampersand") << 0 << QStringList{"pbShift", "pb_1_8"} << ".#8.&" << "" << "q w e";
    // The semicolon and the comma come from the normal layer, the quote from the shifted one. The
    // comma also proves that shift ended with the quote: in the caps layer pb_4_8 holds a
    // less-than sign.
    QTest::newRow("escaped quote and semicolon")
        << 0 << QStringList{"pb_3_10", "pbShift", "pb_3_11", "pb_4_8"} << ".;.#8.\".," << "" << "q w e";
    QTest::newRow("actions") << 0
                             << QStringList{"pbLeft", "pbRight", "pbUp", "pbDown", "pbEnter", "pbBackspace", "pbTab"}
                             << ".#0.#1.#2.#3.#4.#5.#10" << "" << "q w e";
    QTest::newRow("alt layer") << 1 << QStringList{"pbAlt", "pb_2_1", "pb_4_9", "pb_1_1"} << ".#7.1.@.!" << "A"
                               << "1 2 3";
    QTest::newRow("alt off again") << 1 << QStringList{"pbAlt", "pbAlt"} << ".#7.#7" << "" << "q w e";
    QTest::newRow("shift clears alt") << 1 << QStringList{"pbAlt", "pbShift"} << ".#7.#8" << "S" << "Q W E";
    QTest::newRow("alt clears caps") << 1 << QStringList{"pbCaps", "pbAlt"} << ".#9.#7" << "A" << "1 2 3";
    QTest::newRow("caps clears alt") << 1 << QStringList{"pbAlt", "pbCaps"} << ".#7.#9" << "C" << "Q W E";
    // From EN the language key moves on to RU, so the same pb_2_1 then sends й. The next rows
    // expect the switch to drop Alt and caps as well, and a second press to come back to EN.
    QTest::newRow("language key") << 0 << QStringList{"pbLang", "pb_2_1"} << ".#6.й" << "" << "й ц у";
    QTest::newRow("language clears alt") << 1 << QStringList{"pbAlt", "pbLang"} << ".#7.#6" << "" << "й ц у";
    QTest::newRow("language clears caps") << 0 << QStringList{"pbCaps", "pbLang"} << ".#9.#6" << "" << "й ц у";
    QTest::newRow("language wraps") << 0 << QStringList{"pbLang", "pbLang"} << ".#6.#6" << "" << "q w e";
    QTest::newRow("digits") << 3 << QStringList{"pbDigit_1", "pbDigit_9", "pbDigit_0"} << ".1.9.0" << "" << "";
    // \x2e is the full stop sent by pbDigit_Dot; the other dots stand for userActive. pbDigit_02
    // sends a plain 0.
    QTest::newRow("dot and slash") << 2 << QStringList{"pbDigit_Dot", "pbDigit_02", "pbDigit_Slash"} << ".\x2e.0./"
                                   << "" << "";
    // Clear and cancel are expected without a leading dot, that is, without userActive. On type 4
    // the digits start from 7, hence pbDigit_1 sends 7.
    QTest::newRow("clear and cancel") << 4 << QStringList{"pb_Clear", "pbDigit_03", "pb_Cancel", "pbDigit_1"}
                                      << "<clear>.0<cancel>.7" << "" << "";
}

void TestKeyboard::keyPresses()
{
    QFETCH(int, type);
    QFETCH(QStringList, clicks);
    QFETCH(QString, sent);
    QFETCH(QString, latched);
    QFETCH(QString, row2);

    Keyboard k(type);
    k.setKeyboards(layouts, {"EN", "RU"});
    Recorder r(k);
    for (const QString& name : clicks) {
        QPushButton* b = key(k, name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(r.log, sent);
    // The letters are added in the fixed order C, S, A, so one string covers all three modifiers:
    // caps and shift latched together would give "CS", which no row expects.
    QString state;
    if (k.isCaps())
        state += 'C';
    if (k.isShift())
        state += 'S';
    if (k.isAlt())
        state += 'A';
    QCOMPARE(state, latched);
    if (type < 2)
        QCOMPARE(rowTexts(k, 2, 3), row2);
}

// langKey is the text of the language key, which names the language it would switch to: RU while
// EN is current. With a single language it shows that one, and with none it is empty.
void TestKeyboard::languageList_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("langKey");
    QTest::addColumn<QString>("firstKey");

    QTest::newRow("both") << layouts << QStringList{"EN", "RU"} << "" << QStringList{"EN", "RU"} << "EN" << "RU"
                          << "@";
    QTest::newRow("select RU") << layouts << QStringList{"EN", "RU"} << "ru" << QStringList{"EN", "RU"} << "RU"
                               << "EN" << "ё";
    QTest::newRow("lower-case filter") << layouts << QStringList{"en"} << "" << QStringList{"EN"} << "EN" << "EN"
                                       << "@";
    QTest::newRow("unknown language ignored") << layouts << QStringList{"EN", "RU"} << "DE"
                                              << QStringList{"EN", "RU"} << "EN" << "RU" << "@";
    QTest::newRow("none of the file") << layouts << QStringList{"DE"} << "EN" << QStringList() << "" << "" << "";
    QTest::newRow("missing file") << "/nonexistent/keyboard.ini" << QStringList{"EN"} << "" << QStringList() << ""
                                  << "" << "";
}

void TestKeyboard::languageList()
{
    QFETCH(QString, ini);
    QFETCH(QStringList, wanted);
    QFETCH(QString, select);
    QFETCH(QStringList, languages);
    QFETCH(QString, current);
    QFETCH(QString, langKey);
    QFETCH(QString, firstKey);

    Keyboard k(0);
    k.setKeyboards(ini, wanted);
    if (!select.isEmpty())
        k.setCurrentLang(select);
    QCOMPARE(k.languages(), languages);
    QCOMPARE(k.currentLang(), current);
    QCOMPARE(key(k, "pbLang")->text(), langKey);
    QCOMPARE(key(k, "pb_1_1")->text(), firstKey);
    QCOMPARE(key(k, "pb_4_10")->text(), languages.isEmpty() ? QString() : key(k, "pb_4_10")->text());

    // The language key always sends its action, even with nothing to switch to.
    Recorder r(k);
    QTest::mouseClick(key(k, "pbLang"), Qt::LeftButton);
    QCOMPARE(r.log, QStringLiteral(".#6"));
    // The expected language wraps round: with RU current, index 1 gives (1 + 1) % 2 = 0, which is
    // EN. The fixed 2 holds because no row loads more than two languages; with one or none the
    // current language must not change.
    QCOMPARE(k.currentLang(), languages.size() > 1 ? languages.at((languages.indexOf(current) + 1) % 2) : current);
}

void TestKeyboard::numberPadOrders_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("switchTo");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("page");

    // grid holds the texts of pbDigit_1 to pbDigit_9 in the order of their names. For type 4 it
    // starts with 7, so a key's name is not its digit there. A switchTo of -1 means no switch.
    QTest::newRow("type 2") << 2 << -1 << "123456789" << "page_Numbers";
    QTest::newRow("type 3") << 3 << -1 << "123456789" << "page_Zero";
    QTest::newRow("type 4") << 4 << -1 << "789456123" << "page_ClearCancel";
    QTest::newRow("3 to 4") << 3 << 4 << "789456123" << "page_ClearCancel";
    QTest::newRow("4 to 2") << 4 << 2 << "123456789" << "page_Numbers";
    QTest::newRow("outside ignored") << 3 << 5 << "123456789" << "page_Zero";
    QTest::newRow("text type ignored") << 2 << 0 << "123456789" << "page_Numbers";
}

void TestKeyboard::numberPadOrders()
{
    QFETCH(int, type);
    QFETCH(int, switchTo);
    QFETCH(QString, grid);
    QFETCH(QString, page);

    Keyboard k(type);
    if (switchTo >= 0)
        k.setNumberType(switchTo);
    QString shown;
    for (int i = 1; i <= 9; ++i)
        shown += key(k, QStringLiteral("pbDigit_%1").arg(i))->text();
    QCOMPARE(shown, grid);
    QCOMPARE(k.findChild<QStackedWidget*>("buttonType")->currentWidget()->objectName(), page);
    QCOMPARE(k.keyboardType(), switchTo >= 2 && switchTo <= 4 ? switchTo : type);

    // Layer operations do nothing on a pad.
    k.setKeyTexts("EN", true, false);
    k.setShift(true);
    QVERIFY(!k.isShift() && !k.isCaps() && !k.isAlt());
    // On type 4 this is "7": the ignored calls must leave the texts alone too, not just the
    // modifier flags.
    QCOMPARE(key(k, "pbDigit_1")->text(), grid.left(1));
}

void TestKeyboard::buttonTextsAndTranslation()
{
    Keyboard pad(4);
    QCOMPARE(key(pad, "pb_Clear")->text(), QStringLiteral("Clear"));
    QCOMPARE(key(pad, "pb_Cancel")->text(), QStringLiteral("Cancel"));
    QVERIFY(pad.setButtonText("pbDigit_0", "Admin zone"));
    QCOMPARE(key(pad, "pbDigit_0")->text(), QStringLiteral("Admin zone"));
    QVERIFY(!pad.setButtonText("pbNoSuchKey", "x"));

    Keyboard text(0);
    text.setKeyboards(layouts, {"EN"});
    text.setCaps(true);
    QVERIFY(text.isCaps());
    text.setAlt(true);   // no Alt key on the full keyboard
    QVERIFY(!text.isAlt());
    text.setKeyboards(layouts, {"EN"});   // a new layouts file clears the modifiers
    QVERIFY(!text.isCaps());

    // Texts set from outside stay until the keyboard writes its layer again.
    QVERIFY(text.setButtonText("pb_2_1", "x"));
    QCOMPARE(key(text, "pb_2_1")->text(), QStringLiteral("x"));
    text.setShift(true);
    QCOMPARE(key(text, "pb_2_1")->text(), QStringLiteral("Q"));
}

void TestKeyboard::builtWithoutTheMainResources()
{
    // The picture folder differs by layout, so the path follows layoutSuffix. Its presence is
    // verified first, since its absence after unregistering would otherwise prove nothing.
    const QString image = QStringLiteral("%1grey_button_key.png").arg(layoutSuffix == "15" ? ":/icons/small/"
                                                                                           : ":/icons/big/");
    QVERIFY(QFile::exists(image));
    QDefault::unregisterMainResources();
    QVERIFY(!QFile::exists(image) && !QFile::exists(layouts));
    {
        // The inner block destroys both keyboards before the resources come back. The pad must
        // still get its designed size, and the text keyboard must come up with blank letters.
        Keyboard pad(3);
        QCOMPARE(pad.size(), padSize);
        Keyboard text(0);
        text.setKeyboards(layouts, {"EN"});
        QVERIFY(text.languages().isEmpty());   // no layouts file without the main block
        QCOMPARE(key(text, "pb_2_1")->text(), QString());
    }
    QDefault::registerMainResources();
    QVERIFY(QFile::exists(image) && QFile::exists(layouts));
}

void TestKeyboard::screenshots()
{
    for (int type : {0, 1, 2, 3, 4}) {
        Keyboard k(type);
        k.setKeyboards(layouts, {"EN", "RU"});
        // The full keyboard has no Alt key, so the small one is the only type whose picture is
        // taken in that layer.
        if (type == 1)
            k.setAlt(true);
        QVERIFY(saveScreenshot(&k, QStringLiteral("keyboard_type%1").arg(type)));
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

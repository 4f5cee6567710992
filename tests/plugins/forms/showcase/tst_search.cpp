// The showcase's provider search and its keyboards on the shared Keyboard.
#include <keyboard.h>
#include <providersearchform.h>
#include <showcaselook.h>

#include <common/applicationpaths.h>
#include "showcasetest.h"

#include <support/catalogueedges.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>
#include <translator/translator.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Sets the id and the name; the other fields keep their defaults, so the searches here can match
// on the name alone.
Provider provider(const QString& id, const QString& name)
{
    Provider p;
    p.id = id;
    p.name = name;
    return p;
}

// Looks through all descendants, not just direct children, and gives null unless both the class
// and the object name match. The callers use the result at once, so a widget renamed in the form
// has to be renamed in these tests too.
template <class T>
T* find(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// Saves a plain one-colour picture as the provider's logo. The id is appended straight to
// logosPath(), and the result of save() is not looked at, so the folder must exist before the
// first call; initTestCase() creates it.
void writeLogo(const QString& id, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 200));
    image.save(ApplicationPaths::getInstance()->logosPath() + id + QStringLiteral(".png"));
}

}

// Qt Test runs initTestCase() first and then the slots in the order declared. Each slot builds its
// own form or keyboard, so no typed text or scroll position carries over. What they share is the
// provider list and the logos folder, which some slots add files to; a new slot should use ids of
// its own there.
class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keyboards_data();
    void keyboards();
    void numberPadPages();
    void everyKeyShowsSomething();
    void deleteFollowsText();
    void itemsInCallOrder();
    void changedLogoReadAgain();
    void emptyResultAndBack();
    void scrollingAndKeys();
    void translations();
    void namesWholeInTheStrip();
    void brokenLogosAndLongNames();
    void screenshots();

private:
    TempAppRoot m_root;
    // Filled once in initTestCase() and just read afterwards. The order matters: the tests address
    // results by row and expect them in the order of this list.
    QList<Provider> m_providers;
};

// Builds a catalogue of 14 providers: ids 101 to 112 named "Power 1" to "Power 12", then 300 and
// 200. A QVERIFY that fails here keeps Qt Test from running the other slots, so they can count on
// the fonts and the list.
void TestSearch::initTestCase()
{
    QVERIFY(ShowcaseLook::loadFonts());
    QDir().mkpath(ApplicationPaths::getInstance()->logosPath());
    for (int i = 1; i <= 12; ++i) {
        m_providers << provider(QString::number(100 + i), QStringLiteral("Power %1").arg(i));
        // Id 105 gets no file, so "Power 5" at row 4 of a search for "pow" has to show the
        // placeholder. The others are written at 360x200, twice the list's icon size of 180x100,
        // which lets a test tell a real logo from the placeholder by its size.
        if (i != 5)
            writeLogo(QString::number(100 + i), QSize(360, 200));
    }
    // Twice the same name: neither dropped nor merged.
    m_providers << provider(QStringLiteral("300"), QStringLiteral("Power 1"));
    // The one name without "Power" in it: a search for "pow" must leave it out and give 13 of the
    // 14.
    m_providers << provider(QStringLiteral("200"), QStringLiteral("Water"));
}

// Form sizes, key places and widths of the showcase's designer files.
void TestSearch::keyboards_data()
{
    // The column names and types must agree with the QFETCH lines in keyboards(), which look the
    // values up by name. An empty text does not mean that the key must be blank: keyboards() then
    // compares no text, and for a "pb_" key asks that it has some.
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("full letter") << 0 << QSize(1232, 427) << "pb_1_2" << QRect(92, 9, 83, 81) << "";
    QTest::newRow("full backspace") << 0 << QSize(1232, 427) << "pbBackspace" << QRect(1100, 9, 124, 81) << "";
    QTest::newRow("full tab") << 0 << QSize(1232, 427) << "pbTab" << QRect(8, 91, 124, 81) << "TAB";
    QTest::newRow("full caps") << 0 << QSize(1232, 427) << "pbCaps" << QRect(8, 173, 167, 81) << "CAPS LOCK";
    QTest::newRow("full enter") << 0 << QSize(1232, 427) << "pbEnter" << QRect(1100, 173, 123, 163) << "ENTER";
    QTest::newRow("full shift") << 0 << QSize(1232, 427) << "pbShift" << QRect(8, 255, 207, 81) << "SHIFT";
    QTest::newRow("full up") << 0 << QSize(1232, 427) << "pbUp" << QRect(1056, 255, 83, 81) << "\u2191";
    QTest::newRow("full space") << 0 << QSize(1232, 427) << "pbSpace" << QRect(169, 337, 802, 81) << "";
    QTest::newRow("full left") << 0 << QSize(1232, 427) << "pbLeft" << QRect(973, 337, 83, 81) << "\u2190";
    QTest::newRow("full down") << 0 << QSize(1232, 427) << "pbDown" << QRect(1057, 337, 83, 81) << "\u2193";
    QTest::newRow("full right") << 0 << QSize(1232, 427) << "pbRight" << QRect(1141, 337, 83, 81) << "\u2192";
    QTest::newRow("small caps") << 1 << QSize(1232, 281) << "pbCaps" << QRect(8, 16, 123, 81) << "CAPS\nLOCK";
    QTest::newRow("small 1_1") << 1 << QSize(1232, 281) << "pb_1_1" << QRect(1141, 15, 83, 81) << "";
    QTest::newRow("small alt") << 1 << QSize(1232, 281) << "pbAlt" << QRect(112, 180, 102, 81) << "ALT";
    QTest::newRow("small space") << 1 << QSize(1232, 281) << "pbSpace" << QRect(972, 180, 252, 81) << "";
    QTest::newRow("small last letter") << 1 << QSize(1232, 281) << "pb_4_9" << QRect(888, 180, 83, 81) << "";
    // The empty QRect() is not valid, so keyboards() skips the geometry check for this row and
    // tests the form size and the text.
    QTest::newRow("number") << 2 << QSize(456, 472) << "pbDigit_5" << QRect() << "5";
}

// Runs once per row of keyboards_data(). The layouts are loaded before any check because the
// letter keys have no text to compare until then; the size and the places come from the form of
// the given type.
void TestSearch::keyboards()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    QFETCH(QString, key);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    Keyboard k(type);
    k.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
    QCOMPARE(k.size(), size);
    auto* b = k.findChild<QPushButton*>(key);
    QVERIFY2(b, qPrintable(key));
    // A default QRect has no width or height and so is not valid, which is how a row says that it
    // gives no place.
    if (place.isValid())
        QCOMPARE(b->geometry(), place);
    if (!text.isEmpty())
        QCOMPARE(b->text(), text);
    else if (key.startsWith(QLatin1String("pb_")))
        QVERIFY2(!b->text().isEmpty(), "letter keys take their texts from :/keyboard.ini");
}

// The digit pad keeps its variants as pages of one stacked widget. The test starts on the wide
// zero, goes through the other two types and ends on the wide zero again, so switching back is
// covered as well as switching away.
void TestSearch::numberPadPages()
{
    Keyboard pad(Keyboard::NumberWideZero);
    auto* pages = pad.findChild<QStackedWidget*>(QStringLiteral("buttonType"));
    QVERIFY(pages);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_Zero"));
    const struct { int type; const char* page; const char* key; const char* label; } rows[] = {
        {Keyboard::NumberDotSlash, "page_Numbers", "pbDigit_Slash", "/"},
        // The shared keyboard labels Clear and Cancel in its own context.
        {Keyboard::NumberClearCancel, "page_ClearCancel", "pb_Cancel", "Cancel"},
        {Keyboard::NumberWideZero, "page_Zero", "pbDigit_0", "0"}};
    // The key is looked up inside the current page and not in the whole pad, so a label found on a
    // page that is not showing cannot satisfy the check.
    for (const auto& row : rows) {
        pad.setNumberType(row.type);
        QCOMPARE(pages->currentWidget()->objectName(), QLatin1String(row.page));
        QCOMPARE(pages->currentWidget()->findChild<QPushButton*>(QLatin1String(row.key))->text(),
                 QLatin1String(row.label));
    }
    // value() gives an empty QVariant when nothing was recorded. A click that sends no signal
    // therefore fails the comparison with "7" and does not index past the end of the spy.
    QSignalSpy keys(&pad, &AbstractKeyboard::keyboardKeyClicked);
    pad.findChild<QPushButton*>(QStringLiteral("pbDigit_7"))->click();
    QCOMPARE(keys.value(0).value(0).toString(), QStringLiteral("7"));
}

// A key drawn as a plain block (no text, icon or image) is a dead key to the customer: the middle of
// every key must show more than its background, as rendered from the skin's own files.
void TestSearch::everyKeyShowsSomething()
{
    const int types[] = {Keyboard::TextFull, Keyboard::TextSmall, Keyboard::NumberDotSlash,
                         Keyboard::NumberWideZero, Keyboard::NumberClearCancel};
    // The pad hides the keys of the pages not in use, so no single type shows them all. The names
    // are gathered over the three number types: all the keys that exist, and those that were
    // visible and had their pixels checked.
    QSet<QString> allNumberKeys, seenNumberKeys;
    for (int type : types) {
        Keyboard k(type);
        k.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
        const QImage shot = k.grab().toImage();
        for (QPushButton* b : k.findChildren<QPushButton*>()) {
            // Relies on the order of the type values: both text keyboards must come before
            // NumberDotSlash, and the number types from it onwards.
            const bool number = type >= Keyboard::NumberDotSlash;
            if (number)
                allNumberKeys << b->objectName();
            // The space bar is blank by design.
            if (!b->isVisibleTo(&k) || b->objectName() == QLatin1String("pbSpace"))
                continue;
            // Comes after the skip on purpose, so that a hidden key counts as seen just when
            // another type shows it.
            if (number)
                seenNumberKeys << b->objectName();
            // The key's rectangle is mapped into the keyboard because the picture is of the whole
            // keyboard. Cutting 12 pixels from each side keeps borders and rounded corners out of
            // the scan: a letter key of 83x81 leaves 59x57. Widget positions are used directly as
            // image positions, which needs a pixel ratio of 1.
            const QRect middle = QRect(b->mapTo(&k, QPoint(0, 0)), b->size()).adjusted(12, 12, -12, -12);
            // The corner of the inner area stands for the background, so a label or icon must not
            // reach it. One pixel of another colour is enough to count the key as drawn, and both
            // loops then stop.
            const QRgb background = shot.pixel(middle.topLeft());
            bool drawn = false;
            for (int y = middle.top(); y <= middle.bottom() && !drawn; ++y)
                for (int x = middle.left(); x <= middle.right() && !drawn; ++x)
                    drawn = shot.pixel(x, y) != background;
            QVERIFY2(drawn, qPrintable(QStringLiteral("keyboard %1 key %2 is blank").arg(type).arg(b->objectName())));
        }
    }
    // Without this a key that no type shows would be skipped each time and never fail. When it
    // does fail, some key exists on the pad but is hidden in all three number types.
    QCOMPARE(seenNumberKeys, allNumberKeys);
}

// The delete button is there just while there is text to delete. The form has to be shown first:
// isVisible() is false for a child of a hidden window, whatever the button's own state, while
// isHidden() tells of that own state alone.
void TestSearch::deleteFollowsText()
{
    ProviderSearchForm search;
    search.setProviders(m_providers, PaymentAttributeList());
    search.show();
    auto* del = find<QPushButton>(&search, "pbDelete");
    search.reset();
    QVERIFY(del->isHidden());
    search.onKeyClicked(QStringLiteral("w"));
    QVERIFY(del->isVisible());
    del->click();
    QVERIFY(search.getSearchText().isEmpty());
    QVERIFY(del->isHidden());
    auto* line = find<QLineEdit>(&search, "leField");
    // The field is disabled and read-only, so the customer's text reaches it through the form's
    // key handlers and not by typing into it.
    QVERIFY(!line->isEnabled());
    QVERIFY(line->isReadOnly());
}

// First adds items directly, then through a search. The direct part has names out of order and one
// name twice, so sorting or merging by name would show. Exactly three entries also means that
// setProviders() lists nothing by itself.
void TestSearch::itemsInCallOrder()
{
    ProviderSearchForm search;
    search.setProviders(m_providers, PaymentAttributeList());
    auto* list = find<QListWidget>(&search, "lwScroll");
    search.addProvivderItem(QStringLiteral("9"), QStringLiteral("Zeta"), QString());
    search.addProvivderItem(QStringLiteral("3"), QStringLiteral("Alpha"), QString());
    search.addProvivderItem(QStringLiteral("4"), QStringLiteral("Alpha"), QString());
    QStringList seen;
    for (int i = 0; i < list->count(); ++i)
        seen << list->item(i)->data(Qt::UserRole).toString() + QLatin1Char(':') + list->item(i)->text();
    QCOMPARE(seen, QStringList({"9:Zeta", "3:Alpha", "4:Alpha"}));

    // Through the base's search with real logos: the icon as it is, an
    // unreadable one empty.
    search.onKeyClicked(QStringLiteral("pow"));
    // The search replaces the three items added by hand: "Power 1" to "Power 12" make 12, and the
    // second "Power 1" with id 300 makes 13.
    QCOMPARE(list->count(), 13);
    // The namesake stays last, at its place in the provider list, and is not moved up beside the
    // first "Power 1".
    QCOMPARE(list->item(12)->data(Qt::UserRole).toString(), QStringLiteral("300"));
    // The icon holds the picture at its full 360x200; the list's iconSize, checked below, sets how
    // large it is drawn.
    QCOMPARE(list->item(0)->icon().availableSizes(), QList<QSize>{QSize(360, 200)});
    // No logo of its own: the placeholder.
    QCOMPARE(list->item(4)->icon().availableSizes(), QList<QSize>{QSize(180, 100)});
    QCOMPARE(list->item(4)->text(), QStringLiteral("Power 5"));
    search.addProvivderItem(QStringLiteral("7"), QStringLiteral("Unreadable"), QStringLiteral("/nonexistent.png"));
    // Row 13 is the item just added after the 13 results. A path that cannot be read, passed in
    // directly, gives an empty icon, unlike the placeholder a search gives to a provider without a
    // logo.
    QVERIFY(list->item(13)->icon().isNull());
    QCOMPARE(list->item(13)->text(), QStringLiteral("Unreadable"));
    QCOMPARE(list->iconSize(), QSize(180, 100));
    QSignalSpy selected(&search, &AbstractProviderSearchForm::providerSelected);
    search.on_lwScroll_itemClicked(list->item(12));
    // The id is taken from the clicked item and not from its name, so the second "Power 1" reports
    // 300 and not 101.
    QCOMPARE(selected.takeFirst(), QVariantList({QStringLiteral("300"), false, true}));
}

// Both pictures use the same path and differ in size, so the size tells which one was read. A
// picture remembered by its path alone would give 100x50 again for the second item. The item
// listed earlier keeps the picture it was made with.
void TestSearch::changedLogoReadAgain()
{
    ProviderSearchForm search;
    auto* list = find<QListWidget>(&search, "lwScroll");
    const QString path = ApplicationPaths::getInstance()->logosPath() + QStringLiteral("900.png");
    QImage first(100, 50, QImage::Format_ARGB32);
    first.fill(Qt::red);
    QVERIFY(first.save(path));
    search.addProvivderItem(QStringLiteral("900"), QStringLiteral("A"), path);
    // An update replaces the logo: the next listing shows the new file.
    QImage second(120, 60, QImage::Format_ARGB32);
    second.fill(Qt::green);
    QFile::remove(path);
    QVERIFY(second.save(path));
    search.addProvivderItem(QStringLiteral("900"), QStringLiteral("A"), path);
    QCOMPARE(list->item(0)->icon().availableSizes(), QList<QSize>{QSize(100, 50)});
    QCOMPARE(list->item(1)->icon().availableSizes(), QList<QSize>{QSize(120, 60)});
}

void TestSearch::emptyResultAndBack()
{
    ProviderSearchForm search;
    search.setProviders(m_providers, PaymentAttributeList());
    search.show();
    search.onKeyClicked(QStringLiteral("zzz"));
    auto* list = find<QListWidget>(&search, "lwScroll");
    // The message is itself an item of the list, so an empty result counts 1, not 0. Code that
    // counts rows must not take it for a provider.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->viewMode(), QListView::ListMode);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Nothing was found. Try another search."));
    QVERIFY(list->item(0)->font().italic());
    QSignalSpy selected(&search, &AbstractProviderSearchForm::providerSelected);
    search.on_lwScroll_itemClicked(list->item(0));
    // Clicking the message must not report a selection, as there is no provider behind it.
    QCOMPARE(selected.count(), 0);
    search.addProvivderItem(QStringLiteral("1"), QStringLiteral("One"), QString());
    // The message is shown in list mode; adding a provider has to bring icon mode back, or the
    // logos after an empty result would be laid out as text lines.
    QCOMPARE(list->viewMode(), QListView::IconMode);
    QSignalSpy back(&search, &AbstractProviderSearchForm::backClicked);
    QSignalSpy main(&search, &AbstractProviderSearchForm::backToMainClicked);
    find<QPushButton>(&search, "pbBack")->click();
    find<QPushButton>(&search, "pbBackToMain")->click();
    QCOMPARE(back.count(), 1);
    QCOMPARE(main.count(), 1);
}

// The steps build on one another: the scroll position and the typed text left by one are what the
// next expects, so a step added in the middle changes the values after it.
void TestSearch::scrollingAndKeys()
{
    ProviderSearchForm search;
    search.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
    search.setProviders(m_providers, PaymentAttributeList());
    search.resize(1280, 1024);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    search.onKeyClicked(QStringLiteral("po"));
    // Set up after "po" is typed, so that the count below starts from the scroll buttons.
    QSignalSpy timeouts(&search, &AbstractProviderSearchForm::resetFormTimeout);
    QScrollBar* bar = find<QListWidget>(&search, "lwScroll")->horizontalScrollBar();
    // The scroll range is known once the list has laid out its items, which may take a few turns
    // of the event loop, hence the waiting check. Below 360 the bar would stop early and two steps
    // could not be told from one.
    QTRY_VERIFY(bar->maximum() >= 360);
    find<QPushButton>(&search, "pbScrollRight")->click();
    find<QPushButton>(&search, "pbScrollRight")->click();
    // Each click moves 180 pixels, the width of one icon: 0 to 180 to 360, and one click back
    // gives 180.
    QCOMPARE(bar->value(), 360);
    find<QPushButton>(&search, "pbScrollLeft")->click();
    QCOMPARE(bar->value(), 180);
    // Three clicks, three requests: each scroll button asks for a new form timeout of 60000 ms,
    // half of what a typed key asks for.
    QCOMPARE(timeouts.count(), 3);
    QCOMPARE(timeouts.at(2).at(0).toInt(), 60000);
    search.scrollToTop();
    QCOMPARE(bar->value(), 0);

    // A key: typed and 120000 ms.
    timeouts.clear();
    // The letter is read from the button, so the test does not depend on what the layout file puts
    // on this key. The mouse click then goes the whole way from the keyboard to the search text.
    auto* key = search.keyboard()->findChild<QPushButton*>(QStringLiteral("pb_3_1"));
    const QString letter = key->text();
    QTest::mouseClick(key, Qt::LeftButton);
    QCOMPARE(search.getSearchText(), QStringLiteral("po") + letter);
    QCOMPARE(timeouts.value(0).value(0).toInt(), 120000);
    // Backspace and Tab release a latched Shift; Delete too.
    const struct { AbstractKeyboard::ActionButtonType type; const char* after; } actions[] = {
        {AbstractKeyboard::Backspace, "po"}, {AbstractKeyboard::Tab, "po\t"}};
    // The text runs on from the click above: Backspace takes the letter off and leaves "po", then
    // Tab adds a tab character. Shift is latched again in each pass, because the action before it
    // has released it.
    for (const auto& a : actions) {
        search.keyboard()->setShift(true);
        search.onActionButtonClicked(a.type);
        QCOMPARE(search.getSearchText(), QLatin1String(a.after));
        QVERIFY(!search.keyboard()->isShift());
    }
    search.keyboard()->setShift(true);
    find<QPushButton>(&search, "pbDelete")->click();
    // Delete removes the tab left by the loop, which brings the text back to "po".
    QCOMPARE(search.getSearchText(), QStringLiteral("po"));
    QVERIFY(!search.keyboard()->isShift());
    // Enter must add no character to the text.
    search.onActionButtonClicked(AbstractKeyboard::Enter);
    QCOMPARE(search.getSearchText(), QStringLiteral("po"));
}

// Changes the language under a form that already exists and has text in it: updateTranslation()
// must relabel the buttons and the caption and leave the typed text alone.
void TestSearch::translations()
{
    ProviderSearchForm search;
    search.onKeyClicked(QStringLiteral("wa"));
    Translator t;
    t.setLanguage(QStringLiteral("ru"));
    search.updateTranslation();
    // The text typed so far stays; nothing re-runs the search.
    QCOMPARE(search.getSearchText(), QStringLiteral("wa"));
    QCOMPARE(find<QPushButton>(&search, "pbScrollLeft")->text(), QStringLiteral("<"));
    QCOMPARE(find<QPushButton>(&search, "pbBack")->text(), QStringLiteral("< Назад"));
    QCOMPARE(find<QLabel>(&search, "lFieldCaption")->text(),
             QStringLiteral("Введите несколько первых букв названия поставщика услуг:"));
    // The message is made anew after the language change, since its text is set when the item is
    // created. The list is cleared first so that the message is at row 0.
    search.clearScroll();
    search.showEmptyResult();
    QCOMPARE(find<QListWidget>(&search, "lwScroll")->item(0)->text(),
             QStringLiteral("Ничего не найдено. Попробуйте другие значения поиска."));
}

// Under each logo its name whole, descenders too: a long one on two lines.
void TestSearch::namesWholeInTheStrip()
{
    // The names are chosen for their shapes: an ampersand, letters that reach below the line, and
    // one too long for a single line. They share the logo of id 101, so the text is what differs.
    ProviderSearchForm search;
    search.resize(1280, 1024);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    for (const char* name : {"Power & Light", "Prepaid meter", "Horizon Wireless Communications Group", "Game top-up"})
        search.addProvivderItem(QStringLiteral("101"), QLatin1String(name),
                                ApplicationPaths::getInstance()->logosPath() + QStringLiteral("101.png"));
    // Lets the list place the new items before they are measured.
    QCoreApplication::processEvents();
    // Keeps the misfits that mention the list and passes over the other widgets of the form, then
    // prints them all together when the check fails.
    QStringList cut;
    for (const QString& m : WindowFit::misfits(&search))
        if (m.contains(QLatin1String("lwScroll")))
            cut << m;
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestSearch::brokenLogosAndLongNames()
{
    // Puts its broken logo files into the shared folder when constructed; written tells whether
    // that worked, and without it the checks below would prove nothing about broken files.
    const BrokenLogoCatalogue broken(ApplicationPaths::getInstance()->logosPath());
    QVERIFY(broken.written);
    const QString longName = longCatalogueName(QStringLiteral("Broken water and yearly inspection of Ashfordham "));
    QList<Provider> providers = broken.providers;
    providers << provider(QStringLiteral("134"), longName);
    ProviderSearchForm search;
    search.resize(1280, 1024);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    search.setProviders(providers, PaymentAttributeList());
    search.onKeyClicked(QStringLiteral("broken"));
    auto* list = find<QListWidget>(&search, "lwScroll");
    // The shared providers are not used here: the three with broken logos and the long name, which
    // also begins with "Broken", make the four.
    QCOMPARE(list->count(), 4);
    // A logo that does not decode is drawn as none: the placeholder, with the name.
    for (int i = 0; i < broken.providers.size(); ++i) {
        QCOMPARE(list->item(i)->icon().availableSizes(), QList<QSize>{QSize(180, 100)});
        QCOMPARE(list->item(i)->text(), providers.at(i).name);
    }
    // The long name ends visibly within the strip.
    QVERIFY2(endsVisibly(list->item(3)->text(), longName), qPrintable(list->item(3)->text()));
    // visualItemRect() is in the viewport's coordinates, so the bottom is compared with the
    // viewport's height and not with that of the list or the window.
    QVERIFY(list->visualItemRect(list->item(3)).bottom() < list->viewport()->height());
    ShowcaseTest::keepScreenshot(&search, QStringLiteral("search_brokenlogos_longname"));
}

// Opens the form in three languages and runs a search in each. Pictures are saved just when
// SHOWCASE_SCREENSHOTS names a folder; without it the slot still checks that the window comes up.
void TestSearch::screenshots()
{
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("pt")}) {
        // Made afresh in each pass and before the form, so that the form is built and then updated
        // with this language set.
        Translator t;
        t.setLanguage(language);
        ProviderSearchForm search;
        search.updateTranslation();
        search.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
        search.setProviders(m_providers, PaymentAttributeList());
        search.resize(1280, 1024);
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        search.onKeyClicked(QStringLiteral("pow"));
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(search.grab().save(folder + QStringLiteral("/providersearch_") + language + ".png"));
            // Adds to the text already typed: "pow" becomes "powzz", which matches no name, so the
            // second picture shows the empty result.
            search.onKeyClicked(QStringLiteral("zz"));
            QVERIFY(search.grab().save(folder + QStringLiteral("/providersearch_empty_") + language + ".png"));
        }
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"

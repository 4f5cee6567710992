// The ways to a provider: the group page, the search and the main menu.
#include "screenshot.h"
#include "widgetlookup.h"

#include <keyboard.h>
#include <providersearchform.h>
#include <wgtprovidergroup.h>
#include <wgtpostcheck.h>
#include <wgtselect.h>
#include <wgttarvik.h>

#include <common/applicationpaths.h>
#include <interface/interfaceconstants.h>
#include <interface/paymentdatarows.h>
#include <support/catalogueedges.h>
#include <support/largepng.h>
#include <support/markupname.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>
#include <translator/translator.h>
#include <wwwidgets/qwwrichtextbutton.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTextDocument>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

namespace {

// Chosen at build layout level: the suffix "15" marks the smaller layout, and the expected sizes
// and icon folders below depend on it. It has to stand before icons, which reads it during its own
// initialisation.
const bool small = layoutSuffix == "15";
// The trailing slash belongs to the value: entryButtonLook puts the image name straight after it
// and compares the result with the style sheet text.
const QString icons = small ? QStringLiteral(":/icons/small/") : QStringLiteral(":/icons/big/");

// Makes the folder first, as QImage::save does not create one. Returns the path so that a caller
// can write the file and keep its name in one expression.
QString writeImage(const QString& path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A QImage made from a size has undefined pixels, so the fill below is what makes the
    // picture's content the same in each run.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    image.save(path);
    return path;
}

// Groups 1 to 10, named by their numbers: more than a page.
QList<Group> tenGroups()
{
    // With eight buttons to a page, ten groups give a full page and a second one of two. Group 7
    // is the one whose logo initTestCase writes; the others fall back to the placeholder.
    QList<Group> groups;
    for (int i = 1; i <= 10; ++i) {
        Group g;
        g.id = i;
        g.name = QStringLiteral("Group %1").arg(i);
        groups << g;
    }
    return groups;
}

// Ids run from 101, so the first entry meets the logo file 101.png and the later ones have none
// from initTestCase. The second entry is the one sub-group, id 102; a list of one has no
// sub-group.
QList<OnePrvGrp> entries(int count)
{
    QList<OnePrvGrp> list;
    for (int i = 1; i <= count; ++i) {
        OnePrvGrp e;
        e.id = QString::number(100 + i);
        e.name = QStringLiteral("Provider %1").arg(i);
        e.isGroup = i == 2;
        list << e;
    }
    return list;
}

// The words a rich-text button shows, without its pictures.
QString faceText(QwwRichTextButton* b)
{
    // The button's html goes through a text document, so tags and entities are resolved as they
    // would be for display. Pictures become U+FFFC in the plain text and are dropped, and
    // simplified() folds the line breaks between table cells into single spaces.
    QTextDocument doc;
    doc.setHtml(b->html());
    return doc.toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
}

// The same reduction as faceText for html that does not come from a button, such as a label's
// text.
QString plainOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
}

// The number is the button's place on the page, from 1, not an entry's id: on page 2 of a group,
// button 1 holds the ninth entry. The name's temporary lives until the call returns, so passing
// its pointer is valid.
QwwRichTextButton* entry(QWidget* w, int n)
{
    return child<QwwRichTextButton>(w, qPrintable(QStringLiteral("pb%1").arg(n)));
}

// Fills in the id and the name and leaves the other members as Provider's constructor sets them; a
// test that needs fields adds them itself.
Provider provider(const QString& id, const QString& name)
{
    Provider p;
    p.id = id;
    p.name = name;
    return p;
}

}

// Drives the three screens that lead to a provider as a user would, by clicks and typed text, and
// checks signals, button faces and layout. Qt Test runs initTestCase first and then the private
// slots in the order declared here; a slot ending in _data feeds rows to its namesake. The tests
// share the logo folder and the translator's language, so one that changes either has to leave it
// fit for the next. Each test builds its own widgets.
class TestGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void entryButtonLook();
    void entryFaceFont_data();
    void entryFaceFont();
    void groupPagePaging_data();
    void groupPagePaging();
    void groupPageSignals();
    void searchResults();
    void searchEmptyResult();
    void searchKeysAndTimeouts();
    void mainMenuFavourites();
    void mainMenuGroups();
    void mainMenuPageCaptionFollowsTheLanguage();
    void mainMenuHelpTextWhole_data();
    void mainMenuHelpTextWhole();
    void catalogueNamesShownAsText();
    void hugeLogoNeverDecoded();
    void headerCountsWhole();
    void brokenLogosDrawnAsNone();
    void longNamesEndVisibly();

private:
    // Lives as long as the test object, thus through the whole run. Its validity is checked before
    // the first file is written.
    TempAppRoot m_root;
    // A member, so that the language set by one test stays in force for those after it.
    Translator m_translator;
};

void TestGroups::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so nothing runs against a
    // root that was not set up.
    QVERIFY(m_root.isValid());
    QDir().mkpath(ApplicationPaths::getInstance()->logosPath());
    // The 180x100 size matters: the favourites scale it to exactly 135x75, and the search strip
    // has to fit it into a square.
    writeImage(ApplicationPaths::getInstance()->logosPath() + QStringLiteral("101.png"), QSize(180, 100));
    // A group's logo has the prefix "group_" before the id, so provider 7 and group 7 do not share
    // a file.
    writeImage(ApplicationPaths::getInstance()->logosPath() + QStringLiteral("group_7.png"), QSize(110, 101));
}

void TestGroups::entryButtonLook()
{
    WgtProviderGroup page;
    // Group id, entries, caption, page number from 1. Three entries leave button 4 unused, which
    // the check for hidden buttons needs.
    page.setProviders(7, entries(3), QStringLiteral("Mobile"), 1);
    // A provider: grey, a sub-group: red; each with a pressed image of its own.
    for (int n : {1, 2}) {
        // The button's object name is also the selector in its style sheet, so pb1 is expected to
        // carry a rule for #pb1.
        const QString name = QStringLiteral("pb%1").arg(n);
        const QString sheet = entry(&page, n)->styleSheet();
        const QString image = n == 2 ? QStringLiteral("red_button") : QStringLiteral("grey_button");
        // Compared as literal text, spaces included, so a change of formatting in the page's style
        // sheet shows up here too.
        QVERIFY2(sheet.contains(QStringLiteral("QwwRichTextButton#%1 { background-image: url(%2%3.png);")
                                    .arg(name, icons, image)), qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("QwwRichTextButton#%1:pressed  { background-image: url(%2%3_pressed.png);}")
                                   .arg(name, icons, image)));
        // No stray ";" between the rules: Qt would drop the pressed rule after it.
        QVERIFY(!sheet.contains(QStringLiteral("};")));
    }
    QCOMPARE(entry(&page, 1)->styleSheet().contains(QStringLiteral("color: #727272")), true);
    QCOMPARE(entry(&page, 2)->styleSheet().contains(QStringLiteral("color:white")), true);
    // Icons by their logo files, the placeholder without one; the face's icon is half the button high.
    QVERIFY(entry(&page, 1)->html().contains(ApplicationPaths::getInstance()->logosPath() + "101.png"));
    // Entry 3 has the id 103, for which no logo file was written.
    QVERIFY(entry(&page, 3)->html().contains(QLatin1String(Interface::noPictureLogo)));
    // Integer division: a button 202 high gives an icon height of 101.
    QVERIFY(entry(&page, 1)->html().contains(QStringLiteral("height=\"%1\"").arg(entry(&page, 1)->height() / 2)));
    if (!small)
        QCOMPARE(entry(&page, 1)->height() / 2, 101);
    // Unused buttons and an empty text hide, even with an icon.
    QVERIFY(entry(&page, 4)->isHidden());
    // The arguments are the button, its text, the icon and the sub-group flag. Button 1 was
    // visible with a logo, so it is the empty text that hides it.
    page.setProviderButton(entry(&page, 1), QString(), QStringLiteral("x.png"), false);
    QVERIFY(entry(&page, 1)->isHidden());
    // Not an entry button: nothing happens.
    QLabel label;
    // The parameter takes widgets of other kinds; a plain label is let through without a change to
    // the page, as the header checks after it confirm.
    page.setProviderButton(&label, QStringLiteral("x"), QString(), false);
    // With no picture set this overload returns a null pointer, so the check is for the header
    // having an icon.
    QVERIFY(child<QLabel>(&page, "lGroupIcon")->pixmap());
    QCOMPARE(child<QLabel>(&page, "lGroupName")->text(), QStringLiteral("Mobile"));
}

void TestGroups::entryFaceFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("smaller");
    // Thirty characters is the last length in the normal size; the thirty-first brings the smaller
    // one.
    QTest::newRow("30 characters") << QString(30, QLatin1Char('a')) << false;
    QTest::newRow("31 characters") << QString(31, QLatin1Char('a')) << true;
    // Only 14 characters long, so it is the closing bracketed part and not the length that asks
    // for the smaller size. The two rows after it show that text must come before the bracket and
    // that the bracket must be closed.
    QTest::newRow("bracketed city") << QStringLiteral("Power (Lisbon)") << true;
    QTest::newRow("starts with a bracket") << QStringLiteral("(Power) net") << false;
    QTest::newRow("no closing bracket") << QStringLiteral("Power (Lisbon") << false;
    QTest::newRow("short") << QStringLiteral("Water") << false;
}

void TestGroups::entryFaceFont()
{
    QFETCH(QString, name);
    QFETCH(bool, smaller);
    // The third argument is the button's height, from which the icon gets half: 202 gives the
    // height 101 checked below.
    const QString face = WgtProviderGroup::entryFace(name, QStringLiteral("icon.png"), 202);
    // Comparing the presence of the span with the flag tests both directions: the 14pt span has to
    // be there for a smaller name and missing for the others.
    QCOMPARE(face.contains(QStringLiteral("<span style=\"font-size: 14pt;\">") + name + QStringLiteral("</span>")),
             smaller);
    QVERIFY(face.startsWith(QStringLiteral("<center style=\"font-size: 18pt; font-family: Arial; font-weight:bold\">")));
    QVERIFY(face.contains(QStringLiteral("<img src=\"icon.png\" height=\"101\"/>")));
}

void TestGroups::groupPagePaging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("next");
    // Eight entries to a page: 20 make 8 + 8 + 4, so three pages. Exactly 8 stay on one page with
    // no empty second, and an empty group counts as page 0 of 0 although page 1 was asked for.
    QTest::newRow("page 1 of 3") << 20 << 1 << "1/3" << true;
    QTest::newRow("page 3 of 3") << 20 << 3 << "3/3" << false;
    QTest::newRow("one page") << 8 << 1 << "1/1" << false;
    QTest::newRow("empty group") << 0 << 1 << "0/0" << false;
}

void TestGroups::groupPagePaging()
{
    QFETCH(int, count);
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(bool, next);
    WgtProviderGroup w;
    w.setProviders(7, entries(count), QStringLiteral("Group"), page);
    QCOMPARE(child<QLabel>(&w, "lPage")->text() + '/' + child<QLabel>(&w, "lPageTotal")->text(), caption);
    QCOMPARE(child(&w, "pbNext")->isEnabled(), next);
    // Back stays enabled on the first page and even in an empty group, because there it leaves the
    // group instead of turning a page.
    QVERIFY(child(&w, "pbBack")->isEnabled());
}

void TestGroups::groupPageSignals()
{
    WgtProviderGroup page;
    // Twelve entries give a first page of eight and a second of four, enough to tell turning back
    // a page from leaving the group.
    page.setProviders(7, entries(12), QStringLiteral("Mobile"), 1);
    // The spies have to be connected before the clicks, since a QSignalSpy records nothing emitted
    // earlier.
    QSignalSpy provider(&page, &AbstractWgtProviderGroup::providerSelected);
    QSignalSpy group(&page, &AbstractWgtProviderGroup::groupSelected2);
    QSignalSpy back(&page, &AbstractWgtProviderGroup::backClicked);
    QSignalSpy search(&page, &AbstractWgtProviderGroup::searchProviderClicked);
    QSignalSpy main(&page, &AbstractWgtProviderGroup::backToMainClicked);
    page.show();
    QTest::mouseClick(entry(&page, 1), Qt::LeftButton);
    // The id is passed as text. The flags are true, false here, while the search form sends false,
    // true for a provider chosen there.
    QCOMPARE(provider.takeFirst(), QVariantList({QStringLiteral("101"), true, false}));
    QTest::mouseClick(entry(&page, 2), Qt::LeftButton);
    // A sub-group goes out as numbers: its own id 102, the group it was opened from, 7, and the
    // page it was on, 1. The last two come from the setProviders call.
    QCOMPARE(group.takeFirst(), QVariantList({102, 7, 1}));
    saveScreenshot(&page, QStringLiteral("grouppage"));
    press(&page, "pbNext");
    QCOMPARE(child<QLabel>(&page, "lPage")->text(), QStringLiteral("2"));
    // Page 2 holds entries 9 to 12 in buttons 1 to 4, so the fifth is the first one left over.
    QVERIFY(!entry(&page, 4)->isHidden());
    QVERIFY(entry(&page, 5)->isHidden());
    // From page 2 the button turns back to page 1 and no signal goes out; the second press, on
    // page 1, emits backClicked.
    press(&page, "pbBack");
    QCOMPARE(back.count(), 0);
    press(&page, "pbBack");
    QCOMPARE(back.count(), 1);
    press(&page, "pbProviderSearch");
    press(&page, "pbBackToMain");
    QCOMPARE(search.count(), 1);
    QCOMPARE(main.count(), 1);
    // A language change empties the page; its caller fills it again.
    page.updateTranslation();
    QVERIFY(faceText(entry(&page, 1)).isEmpty());
    // The faces are cleared but the buttons stay visible, so a caller has to fill the page again
    // after updateTranslation.
    QVERIFY(!entry(&page, 1)->isHidden());
    QVERIFY(child<QLabel>(&page, "lGroupName")->text().isEmpty());
    QCOMPARE(child<QLabel>(&page, "lPageText")->text(), QStringLiteral("page of"));
}

void TestGroups::searchResults()
{
    ProviderSearchForm search;
    search.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
    // Twelve names that match "pow" and one that does not, so the count of 12 shows both the match
    // without regard to case and the filter at work.
    QList<Provider> providers;
    for (int i = 1; i <= 12; ++i)
        providers << provider(QString::number(100 + i), QStringLiteral("Power company %1").arg(i));
    providers << provider(QStringLiteral("200"), QStringLiteral("Water"));
    search.setProviders(providers, PaymentAttributeList());
    // Puts the form in its starting state after the providers are set; the check below shows that
    // setting them lists nothing by itself.
    search.reset();
    auto* list = child<QListWidget>(&search, "lwScroll");
    // An empty text lists nothing.
    QCOMPARE(list->count(), 0);
    // The count is read straight after setText, with no event loop between, so the search has to
    // run within that call.
    child<QLineEdit>(&search, "leField")->setText(QStringLiteral("pow"));
    QCOMPARE(list->count(), 12);
    QCOMPARE(list->viewMode(), QListView::IconMode);
    // The id travels in the item's user data and the name in its text; a touch on the item has to
    // be turned back into that id.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("101"));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Power company 1"));
    QVERIFY(!list->item(0)->icon().isNull());
    // The 180x100 logo fitted into the strip's height, square.
    QCOMPARE(list->item(0)->icon().availableSizes().value(0).width(), list->height());
    search.show();
    saveScreenshot(&search, QStringLiteral("search"));
    QSignalSpy selected(&search, &AbstractProviderSearchForm::providerSelected);
    // Calls the slot with the item itself, so the result does not depend on where the strip
    // happens to draw it. Item 2 is the third provider, id 103.
    search.on_lwScroll_itemClicked(list->item(2));
    QCOMPARE(selected.takeFirst(), QVariantList({QStringLiteral("103"), false, true}));

    // The arrows: 180 each way, kept within the strip; 60000 ms each.
    QSignalSpy timeouts(&search, &AbstractProviderSearchForm::resetFormTimeout);
    QScrollBar* bar = list->horizontalScrollBar();
    press(&search, "pbScrollLeft");
    QCOMPARE(bar->value(), 0);
    press(&search, "pbScrollRight");
    // The bar's range depends on the layout's width. With a maximum of 500 the step ends at 180,
    // with a maximum of 100 it ends at 100.
    QCOMPARE(bar->value(), qMin(180, bar->maximum()));
    // Both presses count, including the one to the left that could not move the bar: a touch
    // prolongs the form's time-out whether or not it scrolls.
    QCOMPARE(timeouts.count(), 2);
    QCOMPARE(timeouts.at(0).first().toInt(), 60000);
    search.scrollToTop();
    QCOMPARE(bar->value(), 0);

    // reset empties the line and the list before the search runs.
    search.reset();
    QCOMPARE(list->count(), 0);
    QVERIFY(search.getSearchText().isEmpty());
}

void TestGroups::searchEmptyResult()
{
    ProviderSearchForm search;
    search.setProviders({provider(QStringLiteral("101"), QStringLiteral("Power"))}, PaymentAttributeList());
    // Text that matches no name, as opposed to an empty line, which lists nothing at all.
    child<QLineEdit>(&search, "leField")->setText(QStringLiteral("zzz"));
    auto* list = child<QListWidget>(&search, "lwScroll");
    // The one item is the message, not a provider, so a count above zero does not by itself mean a
    // result was found.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->viewMode(), QListView::ListMode);
    QListWidgetItem* item = list->item(0);
    QCOMPARE(item->text(), QStringLiteral("Nothing was found. Try another search."));
    QVERIFY(item->font().italic());
    QCOMPARE(item->font().pointSize(), 28);
    // One pixel less than the list each way: a list of 900x200 gives a hint of 899x199.
    QCOMPARE(item->sizeHint(), list->size() - QSize(1, 1));
    search.show();
    saveScreenshot(&search, QStringLiteral("search_empty"));
    // A touch on the message selects nothing.
    QSignalSpy selected(&search, &AbstractProviderSearchForm::providerSelected);
    search.on_lwScroll_itemClicked(item);
    QCOMPARE(selected.count(), 0);
    // A result again: icon mode.
    search.addProvivderItem(QStringLiteral("101"), QStringLiteral("Power"), QStringLiteral("missing.png"));
    QCOMPARE(list->viewMode(), QListView::IconMode);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Power"));
}

void TestGroups::searchKeysAndTimeouts()
{
    ProviderSearchForm search;
    search.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
    search.setProviders({provider(QStringLiteral("101"), QStringLiteral("Power"))}, PaymentAttributeList());
    QSignalSpy timeouts(&search, &AbstractProviderSearchForm::resetFormTimeout);
    search.show();
    // A letter key of the keyboard: typed, and 120000 ms.
    auto* key = search.keyboard()->findChild<QPushButton*>(QStringLiteral("pb_3_1"));
    QVERIFY(key);
    // Taken from the key instead of written out, so the test holds for whichever letter the
    // keyboard file puts there.
    const QString letter = key->text();
    QVERIFY(!letter.isEmpty());
    QTest::mouseClick(key, Qt::LeftButton);
    QCOMPARE(search.getSearchText(), letter);
    QCOMPARE(timeouts.count(), 1);
    QCOMPARE(timeouts.first().first().toInt(), 120000);
    // Delete takes the character back without a time-out of its own.
    timeouts.clear();
    press(&search, "pbDelete");
    QVERIFY(search.getSearchText().isEmpty());
    QCOMPARE(timeouts.count(), 0);
    // Backspace on the keyboard: a key press (120000) that deletes.
    search.onKeyboardKeyClicked(QStringLiteral("ab"));
    search.onActionButtonClicked(AbstractKeyboard::Backspace);
    QCOMPARE(search.getSearchText(), QStringLiteral("a"));
    QSignalSpy back(&search, &AbstractProviderSearchForm::backClicked);
    QSignalSpy main(&search, &AbstractProviderSearchForm::backToMainClicked);
    press(&search, "pbBack");
    press(&search, "pbBackToMain");
    QCOMPARE(back.count() + main.count(), 2);
}

void TestGroups::mainMenuFavourites()
{
    WgtSelect menu;
    // The smaller layout is four fifths of the larger: 1280 x 0.8 = 1024 and 800 x 0.8 = 640.
    QCOMPARE(menu.size(), small ? QSize(1024, 640) : QSize(1280, 800));
    PaymentAttributeList favourites;
    // The key is the provider's id and finds the logo. 101 has a file and 999 has none, yet both
    // get a visible button; the third place has no favourite and stays hidden.
    favourites << PaymentAttribute(QStringLiteral("101"), QStringLiteral("Power"));
    favourites << PaymentAttribute(QStringLiteral("999"), QStringLiteral("No logo"));
    menu.setFavoriteProviders(favourites);
    auto* first = child<QPushButton>(&menu, "pbFavorite1");
    QVERIFY(!first->isHidden());
    // Fitted into 135x75, aspect kept: the 180x100 logo becomes 135x75.
    QCOMPARE(first->icon().availableSizes().value(0), QSize(135, 75));
    QVERIFY(!child(&menu, "pbFavorite2")->isHidden());
    QVERIFY(child(&menu, "pbFavorite3")->isHidden());
    // An empty path both clears the icon and hides the button; the call with a path after it
    // brings the button back.
    menu.setButtonIcon(first, QString());
    QVERIFY(first->isHidden());
    QVERIFY(first->icon().isNull());
    menu.setButtonIcon(first, ApplicationPaths::getInstance()->logosPath() + QStringLiteral("101.png"));
    QVERIFY(!first->isHidden());
    QSignalSpy selected(&menu, &AbstractWgtSelect::providerSelected);
    menu.show();
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    // The icon was taken away and set again before this click, so the button must keep its
    // provider apart from its icon.
    QCOMPARE(selected.first().first().toString(), QStringLiteral("101"));
    QSignalSpy search(&menu, &AbstractWgtSelect::searchProviderClicked);
    QSignalSpy terminal(&menu, &AbstractWgtSelect::terminalInfoClicked);
    QSignalSpy payment(&menu, &AbstractWgtSelect::paymentInfoClicked);
    press(&menu, "pbProviderSearch");
    press(&menu, "pbTermInfo");
    press(&menu, "pbPaymentInfo");
    QCOMPARE(search.count() + terminal.count() + payment.count(), 3);
}

void TestGroups::mainMenuGroups()
{
    WgtSelect menu;
    // Ten groups bring out the page row: the first page shows groups 1 to 8, the second 9 and 10.
    menu.setProviderGroups(tenGroups());
    auto* first = entry(&menu, 1);
    QCOMPARE(faceText(first), QStringLiteral("Group 1"));
    QVERIFY(first->html().contains(QLatin1String(Interface::noPictureLogo)));
    QVERIFY(entry(&menu, 7)->html().contains(ApplicationPaths::getInstance()->logosPath() + "group_7.png"));
    // The smaller layout's tiles have their rows at four fifths, their icons 80 high.
    const QString iconRow = QDEFAULT_LAYOUT == 15 ? QStringLiteral("72") : QStringLiteral("90");
    const QString textRow = QDEFAULT_LAYOUT == 15 ? QStringLiteral("56") : QStringLiteral("70");
    // The face is compared whole. The pictures of width 0 on either side are struts: they take no
    // room across but give the icon row and the text row their heights, so names line up from tile
    // to tile. The three-argument arg() fills its places in one pass, so a "%" in an inserted text
    // would not be taken for a place.
    QCOMPARE(WgtSelect::groupFace(QStringLiteral("g.png"), QStringLiteral("Name")),
             QStringLiteral("<center style=\"font-size: 18pt; font-family: Arial; font-weight:bold\"><table><tr><td>"
                            "<img src=\"..\" height=\"%1\" width=\"0\"/></td><td align=\"center\" valign=\"middle\">"
                            "%3</td><td><img src=\"..\" height=\"%1\" width=\"0\"/></td></tr><tr><td>"
                            "<img src=\"..\" height=\"%2\" width=\"0\"/></td><td align=\"center\" valign=\"middle\">Name</td>"
                            "<td><img src=\"..\" height=\"%2\" width=\"0\"/></td></tr></table></center>")
                 .arg(iconRow, textRow,
                      QDEFAULT_LAYOUT == 15 ? QStringLiteral("<img src=\"g.png\" height=\"80\"/>")
                                            : QStringLiteral("<img src=\"g.png\" />")));
    QVERIFY(!child(&menu, "widgetGroupPage")->isHidden());
    QCOMPARE(child<QLabel>(&menu, "labelPage")->text(), QStringLiteral("Groups 1-8 of 10"));
    QVERIFY(!child(&menu, "pbPrevPage")->isEnabled());
    QVERIFY(child(&menu, "pbNextPage")->isEnabled());
    menu.setDispetcherInfo(QStringLiteral("<b>Kiosk 12</b>"));
    QCOMPARE(child<QLabel>(&menu, "lInfo")->text(), QStringLiteral("<b>Kiosk 12</b>"));
    menu.show();
    saveScreenshot(&menu, QStringLiteral("mainmenu"));
    press(&menu, "pbNextPage");
    QCOMPARE(child<QLabel>(&menu, "labelPage")->text(), QStringLiteral("Groups 9-10 of 10"));
    // The second page holds groups 9 and 10 in buttons 1 and 2; button 3, in use on the first
    // page, has to be hidden again.
    QVERIFY(entry(&menu, 3)->isHidden());
    // An empty icon path hides a button whatever its name.
    menu.setGroupButton(entry(&menu, 1), QString(), QStringLiteral("Named"));
    QVERIFY(entry(&menu, 1)->isHidden());
    // First, last and total; zeros are shown as they are.
    menu.setPageInfo(0, 0, 0);
    QCOMPARE(child<QLabel>(&menu, "labelPage")->text(), QStringLiteral("Groups 0-0 of 0"));
    // The page row goes as one; the group buttons stay.
    menu.setGroupPageVisible(false);
    QVERIFY(child(&menu, "widgetGroupPage")->isHidden());
    QVERIFY(!entry(&menu, 2)->isHidden());
}

void TestGroups::mainMenuPageCaptionFollowsTheLanguage()
{
    WgtSelect menu;
    // Set once, before any language change: updateTranslation takes no numbers, so the menu has to
    // remember these to build the caption anew.
    menu.setPageInfo(9, 16, 20);
    QCOMPARE(child<QLabel>(&menu, "labelPage")->text(), QStringLiteral("Groups 9-16 of 20"));
    auto* group = entry(&menu, 1);
    // One visible and one hidden button, so the loop can check that a language change keeps both
    // states.
    menu.setGroupButton(group, QStringLiteral("icon.png"), QStringLiteral("Name"));
    menu.setGroupButton(entry(&menu, 2), QString(), QString());
    // English comes last so that the translator is left on it for the tests that follow. The
    // captions are compared exactly, down to the space before the Portuguese word for search.
    struct Case { const char* lang; const char* caption; const char* search; } cases[] = {
        {"ru", "Группы 9-16 из 20", "Поиск"}, {"pt", "Grupos 9-16 do 20", " Pesquisa"}, {"en", "Groups 9-16 of 20", "Search"}};
    for (const Case& c : cases) {
        // The language has to change before updateTranslation, which fetches the texts from the
        // translator then in force.
        m_translator.setLanguage(QLatin1String(c.lang));
        menu.updateTranslation();
        QCOMPARE(child<QLabel>(&menu, "labelPage")->text(), QString::fromUtf8(c.caption));
        QCOMPARE(child<QPushButton>(&menu, "pbProviderSearch")->text(), QString::fromUtf8(c.search));
        // The faces go, visibility stays.
        QVERIFY(faceText(group).isEmpty());
        QVERIFY(!group->isHidden());
        QVERIFY(entry(&menu, 2)->isHidden());
    }
}

void TestGroups::mainMenuHelpTextWhole_data()
{
    // The language also picks the file displabel_<language>.html; the second column is a line that
    // must still be found in the label once the text is fitted.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Суббота и воскресенье выходные дни.");
    QTest::newRow("pt") << "pt" << QString::fromUtf8("Linha de apoio ao cliente");
    QTest::newRow("en") << "en" << QStringLiteral("Support phone");
}

// The kiosk's help label, with a long phone, below a page row: every line
// shows (the sizes shrink together where the room is short), and one that
// fits is shown as given.
void TestGroups::mainMenuHelpTextWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, lastLine);
    // The real help text is read from the source tree, so TARVIK_SOURCE_DIR must point at its
    // root; a file that cannot be opened ends the row at the check below.
    QFile file(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/apps/tarvikinterface/resources/displabel_" + language
               + ".html");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two phone numbers in place of one make the line longer than a single number would.
    const QString text = QString::fromUtf8(file.readAll())
                             .replace(QLatin1String("%%phone%%"), QStringLiteral("+7 (800) 555-35-35, +7 (495) 123-45-67"));
    WgtSelect menu;
    // More groups than one page holds keep the page row visible, which leaves less room for the
    // label.
    menu.setProviderGroups(tenGroups());
    menu.show();
    // A widget's layout is settled when it is shown, so waiting here gives the label its real size
    // before the text is fitted to it.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.setDispetcherInfo(text);
    auto* label = child<QLabel>(&menu, "lInfo");
    QVERIFY(label->text().contains(lastLine));
    // On failure the message lists the labels found cut.
    QVERIFY2(WindowFit::cutLabels(&menu).isEmpty(), qPrintable(WindowFit::cutLabels(&menu).join('\n')));
    saveScreenshot(&menu, QStringLiteral("mainmenu_help_") + language);
    // Set on the label that has just held the long text: the short one must come out unchanged,
    // with nothing left over from the fitting.
    menu.setDispetcherInfo(QStringLiteral("<b>Kiosk 12</b>"));
    QCOMPARE(label->text(), QStringLiteral("<b>Kiosk 12</b>"));
}

void TestGroups::catalogueNamesShownAsText()
{
    // A real picture file, so a name whose markup refers to it would have something to load if the
    // markup were obeyed.
    const QString probe = writeImage(ApplicationPaths::getInstance()->rootPath() + QStringLiteral("/probe.png"),
                                     QSize(40, 40));
    const QString hostile = markupName(probe);
    // A right-to-left override would turn the rest of the label round.
    const QString reordering = QStringLiteral("Water\u202Eretaw\u202C & Co\n<Ltd>\u0007");
    const QString asSent = QStringLiteral("Waterretaw & Co <Ltd>");
    // Looks through the pictures named in the html and fails on one from the probe file. The
    // placeholder and the logos may be there, which is why a check for no pictures would not do.
    const auto loadsNoFile = [&](const QString& html) {
        for (const QString& name : faceImages(html)) {
            if (name.contains(QLatin1String("probe")))
                return false;
        }
        return true;
    };

    WgtProviderGroup page;
    QList<OnePrvGrp> list;
    for (const QString& name : {hostile, reordering}) {
        OnePrvGrp e;
        // The list's size before the append gives the id and the kind: the first is provider 101,
        // the second sub-group 102. Both sorts of button are thus tested.
        e.id = QString::number(101 + list.size());
        e.name = name;
        e.isGroup = list.size() == 1;
        list << e;
    }
    // The markup name serves as the group's caption too, so the header is tested along with the
    // buttons.
    page.setProviders(7, list, hostile, 1);
    QCOMPARE(faceText(entry(&page, 1)), hostile);
    QVERIFY(loadsNoFile(entry(&page, 1)->html()));
    QCOMPARE(faceText(entry(&page, 2)), asSent);
    auto* groupName = child<QLabel>(&page, "lGroupName");
    // A QLabel in its default format guesses from the text whether it is rich text, and tags in a
    // name would make it so; the plain format has to be set outright.
    QCOMPARE(groupName->textFormat(), Qt::PlainText);
    QCOMPARE(groupName->text(), hostile);
    page.show();
    saveScreenshot(&page, QStringLiteral("grouppage_names"));

    WgtSelect menu;
    Group g;
    g.id = 1;
    g.name = hostile;
    menu.setProviderGroups({g});
    QCOMPARE(faceText(entry(&menu, 1)), hostile);
    QVERIFY(loadsNoFile(entry(&menu, 1)->html()));

    ProviderSearchForm search;
    search.setProviders({provider(QStringLiteral("101"), hostile), provider(QStringLiteral("102"), reordering)},
                        PaymentAttributeList());
    // The second name is found although control characters follow its first word; the count of 1
    // shows that the markup name does not match.
    child<QLineEdit>(&search, "leField")->setText(QStringLiteral("water"));
    auto* strip = child<QListWidget>(&search, "lwScroll");
    QCOMPARE(strip->count(), 1);
    QCOMPARE(strip->item(0)->text(), asSent);

    // The cash-in and confirmation screens: the provider box and the table
    // of the fields, a caption and a list text of the catalogue's.
    Provider p = provider(QStringLiteral("101"), hostile);
    // A list field stores the key the user chose, "1", and shows the value that belongs to it. The
    // caption and that value are thus two separate ways for a catalogue text to reach the table.
    Field list_;
    list_.name = QStringLiteral("tariff");
    list_.caption = reordering;
    list_.type = QStringLiteral("list");
    list_.userValue = QStringLiteral("1");
    VarValue v;
    v.key = QStringLiteral("1");
    v.value = hostile;
    list_.values << v;
    p.fields << list_;
    // Built once and handed to both screens, so a difference between them comes from how each
    // draws the rows.
    const PaymentDataRows rows = Interface::paymentDataRows(p, PaymentAttributeList());
    WgtTarvik cashIn;
    cashIn.setPaymentData(hostile, Interface::providerLogoPath(QStringLiteral("101")), rows);
    auto* name = child<QLabel>(&cashIn, "lProviderName");
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), hostile);
    auto* fields = child<QLabel>(&cashIn, "lPayFields");
    QVERIFY(loadsNoFile(fields->text()));
    // The cash-in table is expected to hold this single row, caption, colon and value, and nothing
    // else.
    QCOMPARE(plainOf(fields->text()), asSent + QStringLiteral(": ") + hostile);
    cashIn.show();
    saveScreenshot(&cashIn, QStringLiteral("cashin_names"));
    WgtPostCheck confirm;
    confirm.setPaymentData(hostile, Interface::providerLogoPath(QStringLiteral("101")), rows);
    const QString table = child<QLabel>(&confirm, "lPayFields")->text();
    QVERIFY(loadsNoFile(table));
    // Looks for the texts within the table instead of comparing it whole, so other text in it does
    // not matter.
    QVERIFY2(plainOf(table).contains(hostile), qPrintable(plainOf(table)));
    QVERIFY(plainOf(table).contains(asSent));
    confirm.show();
    saveScreenshot(&confirm, QStringLiteral("confirm_names"));
}

void TestGroups::hugeLogoNeverDecoded()
{
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    // 20000 x 20000 is 400 million pixels, about 1.6 GB at four bytes each, so one decoded copy
    // would go far past the limit checked at the end.
    QVERIFY(writeLargePng(logos + QStringLiteral("109.png"), 20000, 20000));
    QVERIFY(writeLargePng(logos + QStringLiteral("group_9.png"), 20000, 20000));
    // The reader gets a PNG's size from its header, so this confirms a readable file of the meant
    // size without decoding it.
    QCOMPARE(QImageReader(logos + QStringLiteral("109.png")).size(), QSize(20000, 20000));
    // The peak only grows, so without a reset a high mark from an earlier test could hide a decode
    // here.
    if (!resetPeakMemory())
        QSKIP("the kernel keeps no peak memory that can be reset");
    const qint64 before = peakMemory();
    {
        QList<OnePrvGrp> list;
        // Provider 109 leads to 109.png and sub-group 9 to group_9.png, so both kinds of logo file
        // are met on one page.
        for (const QString& id : {QStringLiteral("109"), QStringLiteral("9")}) {
            OnePrvGrp e;
            e.id = id;
            e.name = QStringLiteral("Huge ") + id;
            e.isGroup = id == QLatin1String("9");
            list << e;
        }
        WgtProviderGroup page;
        page.setProviders(9, list, QStringLiteral("Huge"), 1);
        page.show();
        // Draws the page into a picture, so a load put off until layout or painting also falls
        // inside the measured span.
        page.grab();
        // Shown as a provider without a logo is.
        QVERIFY(entry(&page, 1)->html().contains(QLatin1String(Interface::noPictureLogo)));
        QVERIFY(entry(&page, 2)->html().contains(QLatin1String(Interface::noPictureLogo)));
        QCOMPARE(faceText(entry(&page, 1)), QStringLiteral("Huge 109"));

        WgtSelect menu;
        Group g;
        g.id = 9;
        g.name = QStringLiteral("Huge");
        menu.setProviderGroups({g});
        menu.show();
        menu.grab();
        QVERIFY(entry(&menu, 1)->html().contains(QLatin1String(Interface::noPictureLogo)));

        ProviderSearchForm search;
        search.setProviders({provider(QStringLiteral("109"), QStringLiteral("Huge"))}, PaymentAttributeList());
        child<QLineEdit>(&search, "leField")->setText(QStringLiteral("hu"));
        search.show();
        search.grab();

        WgtTarvik cashIn;
        // The other screens find the logo by id; this one is given the path directly, so it has to
        // turn the file down by itself.
        cashIn.setPaymentData(QStringLiteral("Huge"), logos + QStringLiteral("109.png"), PaymentDataRows());
        cashIn.show();
        cashIn.grab();
        // Handed the file itself, the screen leaves the picture out.
        QVERIFY(child<QLabel>(&cashIn, "lProviderIcon")->pixmap(Qt::ReturnByValue).isNull());
    }
    // Read after the widgets are gone, which loses nothing, as a peak stays when memory is
    // released.
    const qint64 grown = peakMemory() - before;
    // The limit is 100 MB in bytes; the shift by 20 turns bytes into whole megabytes for the
    // message.
    QVERIFY2(grown < 100 * 1024 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 MB").arg(grown >> 20)));
    // The folder is shared with the tests that follow, so the files are taken out again.
    QFile::remove(logos + QStringLiteral("109.png"));
    QFile::remove(logos + QStringLiteral("group_9.png"));
}

void TestGroups::headerCountsWhole()
{
    WgtProviderGroup page;
    // 100000 entries at eight to a page make 12500 pages, and the last one is opened, so both
    // labels have to show five digits.
    page.setProviders(7, entries(100000), QStringLiteral("Many"), 12500);
    page.show();
    for (const char* name : {"lPage", "lPageTotal"}) {
        auto* label = child<QLabel>(&page, name);
        QCOMPARE(label->text(), QStringLiteral("12500"));
        // Measured with the font the label has now, so a count may pass by being drawn smaller but
        // not by being cut.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
    }
    saveScreenshot(&page, QStringLiteral("grouppage_count"));
    // A short count keeps the form's face.
    page.setProviders(7, entries(20), QStringLiteral("Few"), 1);
    QCOMPARE(child<QLabel>(&page, "lPageTotal")->text(), QStringLiteral("3"));
    QVERIFY(!child<QLabel>(&page, "lPageTotal")->styleSheet().contains(QLatin1String("px")));
}

void TestGroups::brokenLogosDrawnAsNone()
{
    // Writes the damaged files into the logo folder and offers the same catalogue in three forms,
    // as entries, groups and providers; written tells whether that worked.
    const BrokenLogoCatalogue broken(ApplicationPaths::getInstance()->logosPath());
    QVERIFY(broken.written);
    // Each drawn as a provider without a logo, with its name.
    WgtProviderGroup page;
    page.setProviders(13, broken.entries, QStringLiteral("Broken"), 1);
    page.show();
    saveScreenshot(&page, QStringLiteral("grouppage_brokenlogos"));
    WgtSelect menu;
    menu.setProviderGroups(broken.groups);
    menu.show();
    saveScreenshot(&menu, QStringLiteral("mainmenu_brokenlogos"));
    // Button n is compared with entry n - 1 on both screens, so entries and groups must run in the
    // same order with the same names, and must fit on one page of eight.
    for (int n = 1; n <= broken.entries.size(); ++n) {
        QVERIFY2(drawnWithoutLogo(entry(&page, n), broken.entries.at(n - 1).name), qPrintable(entry(&page, n)->html()));
        QVERIFY2(drawnWithoutLogo(entry(&menu, n), broken.entries.at(n - 1).name), qPrintable(entry(&menu, n)->html()));
    }
    ProviderSearchForm search;
    search.setProviders(broken.providers, PaymentAttributeList());
    child<QLineEdit>(&search, "leField")->setText(QStringLiteral("broken"));
    search.show();
    saveScreenshot(&search, QStringLiteral("search_brokenlogos"));
    auto* strip = child<QListWidget>(&search, "lwScroll");
    // The search word has to occur in the name of each provider in the catalogue, or the strip
    // would be shorter than the list.
    QCOMPARE(strip->count(), broken.providers.size());
    for (int i = 0; i < strip->count(); ++i) {
        QCOMPARE(strip->item(i)->text(), broken.providers.at(i).name);
        // The placeholder's picture, not an empty space.
        QVERIFY(!strip->item(i)->icon().isNull());
    }
}

void TestGroups::longNamesEndVisibly()
{
    const QString name = longCatalogueName();
    WgtSelect menu;
    // A short name beside the long one shows that a name with enough room is left whole.
    const Group fitting = catalogueGroup(2, QStringLiteral("Mobile"));
    menu.setProviderGroups({catalogueGroup(1, name), fitting});
    menu.show();
    // Compares what is shown with the full name; the check after it adds that the words stay
    // inside the button.
    QVERIFY2(endsVisibly(faceText(entry(&menu, 1)), name), qPrintable(faceText(entry(&menu, 1))));
    QVERIFY(wordsWithinButton(entry(&menu, 1)));
    QCOMPARE(faceText(entry(&menu, 2)), fitting.name);
    saveScreenshot(&menu, QStringLiteral("mainmenu_longname"));

    WgtProviderGroup page;
    QList<OnePrvGrp> list = entries(2);
    // The second entry keeps its name "Provider 2", so one page shows a shortened and an untouched
    // button. The long name is also the group's caption.
    list[0].name = name;
    page.setProviders(7, list, name, 1);
    page.show();
    QVERIFY2(endsVisibly(faceText(entry(&page, 1)), name), qPrintable(faceText(entry(&page, 1))));
    QVERIFY(wordsWithinButton(entry(&page, 1)));
    QCOMPARE(faceText(entry(&page, 2)), list.at(1).name);
    auto* header = child<QLabel>(&page, "lGroupName");
    QVERIFY2(endsVisibly(header->text(), name), qPrintable(header->text()));
    const QRect room = header->contentsRect();
    // Whole lines only, one at the least.
    const QFontMetricsF metrics(header->font());
    // Measures the wrapped text against the label's room. Where the room is lower than a line, one
    // line is still allowed: with a room of 20 and a line of 23.4 the limit is 24.
    QVERIFY(metrics.boundingRect(QRectF(room), Qt::TextWordWrap, header->text()).height()
            <= qMax(room.height(), qCeil(metrics.height())));
    saveScreenshot(&page, QStringLiteral("grouppage_longname"));
    // A name that fits is whole again.
    page.setProviders(7, entries(2), QStringLiteral("Utilities"), 1);
    QCOMPARE(header->text(), QStringLiteral("Utilities"));

    ProviderSearchForm search;
    search.setProviders({provider(QStringLiteral("101"), name), provider(QStringLiteral("102"), QStringLiteral("Water"))},
                        PaymentAttributeList());
    // Both providers are expected, so the long name has to contain "water" as well.
    child<QLineEdit>(&search, "leField")->setText(QStringLiteral("water"));
    search.show();
    auto* strip = child<QListWidget>(&search, "lwScroll");
    QCOMPARE(strip->count(), 2);
    QVERIFY2(endsVisibly(strip->item(0)->text(), name), qPrintable(strip->item(0)->text()));
    QCOMPARE(strip->item(1)->text(), QStringLiteral("Water"));
    // A QRect's bottom is its last row, so an item 100 high at the top ends at 99 and fits a
    // viewport of 100. The long name may not push the item below the strip's edge.
    QVERIFY(strip->visualItemRect(strip->item(0)).bottom() < strip->viewport()->height());
    saveScreenshot(&search, QStringLiteral("search_longname"));
}

// Supplies main() with an application object, which widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGroups)
#include "tst_groups.moc"

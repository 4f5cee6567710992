// The showcase's main menu and provider group page: forms, sheets, fitting,
// filling and their look on grabs.
#include <providersearchform.h>
#include <showcaselook.h>
#include <wgtpaymentbuttons.h>
#include <wgtprovidergroup.h>
#include <wgtselect.h>

#include "showcasecatalogue.h"
#include "showcasetest.h"

#include <common/applicationpaths.h>
#include <interface/interfaceconstants.h>
#include <support/catalogueedges.h>
#include <support/markupname.h>
#include <support/tempapproot.h>
#include <translator/translator.h>
#include <wwwidgets/qwwrichtextbutton.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>
#include <QtTest>

using namespace ShowcaseTest;

namespace {

QString faceText(QwwRichTextButton* b)
{
    QTextDocument doc;
    doc.setHtml(b->html());
    return doc.toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
}

// The character format the tile's words are set in.
QTextCharFormat wordFormat(QwwRichTextButton* b, const QString& words)
{
    QTextDocument doc;
    doc.setHtml(b->html());
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(words.left(5)))
                return it.fragment().charFormat();
    return QTextCharFormat();
}

}

class TestMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void robotoLoads();
    void formsAsGiven_data();
    void formsAsGiven();
    void sheetsParse();
    void pageCaption();
    void tileSizes_data();
    void tileSizes();
    void favouriteLogos_data();
    void favouriteLogos();
    void groupPageVisibleAndTranslation();
    void menuClicksInListOrder();
    void menuColours();
    void tileTextRule_data();
    void tileTextRule();
    void isGroupRestylesAtOnce();
    void emptyTileKeepsProperty();
    void headerIcon_data();
    void headerIcon();
    void groupPageInfoAndSizes();
    void showRunsNoOtherEvents();
    void translations_data();
    void translations();
    void namesShownAsText();
    void brokenLogosDrawnAsNone();
    void longNamesEndVisibly();
    void headerCountsWhole();
    void screenshots();

private:
    void shootScreens(AbstractDbPay* pay, const QString& language);

    TempAppRoot m_root;
    QTemporaryDir m_dir;
};

void TestMenu::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ShowcaseLook::loadFonts());
}

void TestMenu::robotoLoads()
{
    QVERIFY(QFontDatabase().families().contains(QStringLiteral("Roboto")));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Roboto"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Roboto Lt"))).family(), QStringLiteral("Roboto"));
    const QStringList faces = QDir(QStringLiteral(":/fonts")).entryList();
    QCOMPARE(faces.size(), 4);
}

// Every name the code uses, with its class and the settings that matter.
void TestMenu::formsAsGiven_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("fixed");
    QTest::addColumn<QString>("text");
    const QSize any;
    const char* select[] = {"pbFavorite1", "pbFavorite2", "pbFavorite3", "pbFavorite4"};
    for (const char* n : select)
        QTest::newRow(n) << "select" << n << "QPushButton" << any << "";
    QTest::newRow("select search") << "select" << "pbProviderSearch" << "QPushButton" << QSize(300, 100) << " Search";
    QTest::newRow("select prev") << "select" << "pbPrevPage" << "QPushButton" << QSize(55, 55) << "<";
    QTest::newRow("select next") << "select" << "pbNextPage" << "QPushButton" << QSize(55, 55) << ">";
    QTest::newRow("select term") << "select" << "pbTermInfo" << "QToolButton" << any << "Terminal Info";
    QTest::newRow("select pay") << "select" << "pbPaymentInfo" << "QToolButton" << any << "Payment Info";
    QTest::newRow("select caption") << "select" << "labelPage" << "QLabel" << any << "groups 1 - 8 of 11";
    QTest::newRow("select info") << "select" << "lInfo" << "QLabel" << any << "";
    QTest::newRow("select page row") << "select" << "widgetGroupPage" << "QWidget" << any << "";
    QTest::newRow("select content") << "select" << "widgetContent" << "QWidget" << any << "";
    QTest::newRow("select favourites") << "select" << "fFavoriteProviders" << "QFrame" << any << "";
    QTest::newRow("group header") << "group" << "fPaymentField" << "QFrame" << any << "";
    QTest::newRow("group icon") << "group" << "lGroupIcon" << "QLabel" << QSize(120, 120) << "";
    QTest::newRow("group name") << "group" << "lGroupName" << "QLabel" << any << "";
    QTest::newRow("group page") << "group" << "lPage" << "QLabel" << any << "";
    QTest::newRow("group page of") << "group" << "lPageText" << "QLabel" << any << "page of";
    QTest::newRow("group total") << "group" << "lPageTotal" << "QLabel" << any << "";
    QTest::newRow("group search") << "group" << "pbProviderSearch" << "QPushButton" << QSize(300, 100) << " Search";
    QTest::newRow("group back") << "group" << "pbBack" << "QPushButton" << any << "< Back";
    QTest::newRow("group main") << "group" << "pbBackToMain" << "QPushButton" << any << " Main menu";
    QTest::newRow("group next") << "group" << "pbNext" << "QPushButton" << any << "Next >";
    for (int n = 1; n <= 8; ++n) {
        QTest::newRow(qPrintable(QStringLiteral("select pb%1").arg(n)))
            << "select" << QStringLiteral("pb%1").arg(n) << "QwwRichTextButton" << any << "";
        QTest::newRow(qPrintable(QStringLiteral("group pb%1").arg(n)))
            << "group" << QStringLiteral("pb%1").arg(n) << "QwwRichTextButton" << any << "";
    }
}

void TestMenu::formsAsGiven()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QSize, fixed);
    QFETCH(QString, text);
    QScopedPointer<QWidget> w(form == QLatin1String("select") ? static_cast<QWidget*>(new WgtSelect)
                                                                 : new WgtProviderGroup);
    QWidget* child = w->findChild<QWidget*>(name);
    QVERIFY2(child, qPrintable(name));
    QCOMPARE(QString::fromLatin1(child->metaObject()->className()), className);
    if (fixed.isValid()) {
        QCOMPARE(child->minimumSize(), fixed);
        QCOMPARE(child->maximumSize(), fixed);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(child))
        QCOMPARE(b->text(), text);
    else if (auto* l = qobject_cast<QLabel*>(child))
        QCOMPARE(l->text(), text);
    if (form == QLatin1String("group") && name.startsWith(QLatin1String("pb")) && name.size() == 3)
        QCOMPARE(child->property("isGroup"), QVariant(false));
}

void TestMenu::sheetsParse()
{
    styleWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    {
        WgtSelect select;
        WgtProviderGroup group;
        select.resize(1280, 810);
        group.resize(1280, 810);
        select.grab();
        group.grab();
        // The other screens and the keyboards their designer files give.
        WgtPaymentButtons choice;
        choice.grab();
        ProviderSearchForm search;
        search.grab();
        QVERIFY(select.styleSheet().startsWith(QLatin1String("QWidget { font-family: \"Roboto\"; }")));
        QVERIFY(group.styleSheet().startsWith(QLatin1String("QWidget { font-family: \"Roboto\"; }")));
        QCOMPARE(select.size(), QSize(1280, 810));
        QCOMPARE(WgtSelect().size(), QSize(1280, 800));
        QCOMPARE(WgtProviderGroup().size(), QSize(938, 627));
    }
    qInstallMessageHandler(previous);
    QVERIFY2(styleWarnings().isEmpty(), qPrintable(styleWarnings().join(QLatin1Char('\n'))));
}

void TestMenu::pageCaption()
{
    WgtSelect w;
    auto* label = find<QLabel>(&w, "labelPage");
    QCOMPARE(label->text(), QStringLiteral("groups 1 - 8 of 11"));
    w.updateTranslation();
    QCOMPARE(label->text(), QString());
    w.setPageInfo(9, 16, 20);
    QCOMPARE(label->text(), QStringLiteral("Groups 9-16 of 20"));
    w.updateTranslation();
    QCOMPARE(label->text(), QStringLiteral("Groups 9-16 of 20"));
}

void TestMenu::tileSizes_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("tile");
    QTest::newRow("1280x640") << QSize(1280, 640) << QSize(295, 186);
    QTest::newRow("1280x650") << QSize(1280, 650) << QSize(295, 190);
    QTest::newRow("1024x500") << QSize(1023, 500) << QSize(230, 140);
}

void TestMenu::tileSizes()
{
    QFETCH(QSize, content);
    QFETCH(QSize, tile);
    WgtSelect w;
    // The content area takes what the favourites' 160 px leave.
    w.resize(content.width(), content.height() + 160);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(find<QWidget>(&w, "widgetContent")->size(), content);
    for (int n = 1; n <= 8; ++n) {
        auto* b = w.findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n));
        QCOMPARE(b->size(), tile);
        QCOMPARE(b->parentWidget()->size(), tile);
    }
    QCOMPARE(find<QLabel>(&w, "labelPage")->width(), int(tile.width() * 0.8));
}

void TestMenu::favouriteLogos_data()
{
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wider") << QSize(270, 75) << QSize(135, 37);
    QTest::newRow("smaller") << QSize(100, 50) << QSize(135, 67);
    QTest::newRow("unreadable") << QSize() << QSize();
    QTest::newRow("empty path") << QSize(-1, -1) << QSize();
}

void TestMenu::favouriteLogos()
{
    QFETCH(QSize, logo);
    QFETCH(QSize, shown);
    WgtSelect w;
    auto* b = find<QPushButton>(&w, "pbFavorite2");
    w.show();
    b->hide();
    QString path;
    if (logo.isValid())
        path = writeImage(m_dir.filePath(QStringLiteral("logo.png")), logo);
    else if (logo.width() != -1)
        path = m_dir.filePath(QStringLiteral("missing.png"));
    b->setIcon(QIcon(writeImage(m_dir.filePath(QStringLiteral("old.png")), QSize(10, 10))));
    w.setButtonIcon(b, path);
    QVERIFY(b->isHidden());
    const QList<QSize> sizes = b->icon().availableSizes();
    if (shown.isValid())
        QCOMPARE(sizes, QList<QSize>{shown});
    else
        QVERIFY(b->icon().isNull());
}

void TestMenu::groupPageVisibleAndTranslation()
{
    WgtSelect w;
    w.show();
    w.setGroupPageVisible(false);
    QVERIFY(!find<QWidget>(&w, "widgetGroupPage")->isVisible());
    QVERIFY(!find<QWidget>(&w, "pbNextPage")->isVisible());
    QVERIFY(find<QWidget>(&w, "lInfo")->isVisible());
    w.setGroupPageVisible(true);
    QVERIFY(find<QWidget>(&w, "labelPage")->isVisible());

    w.setDispetcherInfo(QStringLiteral("<b>Call 555</b>"));
    QCOMPARE(find<QLabel>(&w, "lInfo")->text(), QStringLiteral("<b>Call 555</b>"));
    w.setGroupButton(w.findChild<QObject*>(QStringLiteral("pb3")), QStringLiteral(":/icons/search.png"),
                     QStringLiteral("Mobile"));
    auto* pb3 = w.findChild<QwwRichTextButton*>(QStringLiteral("pb3"));
    QCOMPARE(faceText(pb3), QStringLiteral("Mobile"));
    QVERIFY(pb3->isVisible());
    w.updateTranslation();
    QCOMPARE(faceText(pb3), QString());
    QCOMPARE(find<QLabel>(&w, "lInfo")->text(), QString());
    w.setGroupButton(pb3, QString(), QStringLiteral("Mobile"));
    QVERIFY(pb3->isHidden());
}

void TestMenu::menuClicksInListOrder()
{
    WgtSelect w;
    QList<Group> groups;
    for (int i = 0; i < 8; ++i) {
        Group g;
        g.id = 10 + i;
        g.name = QStringLiteral("Group %1").arg(i);
        groups << g;
    }
    w.setProviderGroups(groups);
    QSignalSpy chosen(&w, &AbstractWgtSelect::groupSelected);
    for (int n = 1; n <= 8; ++n)
        w.findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n))->click();
    QCOMPARE(chosen.size(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(chosen.at(i).at(0).toInt(), 10 + i);
    QSignalSpy search(&w, &AbstractWgtSelect::searchProviderClicked);
    QSignalSpy term(&w, &AbstractWgtSelect::terminalInfoClicked);
    QSignalSpy pay(&w, &AbstractWgtSelect::paymentInfoClicked);
    find<QPushButton>(&w, "pbProviderSearch")->click();
    find<QToolButton>(&w, "pbTermInfo")->click();
    find<QToolButton>(&w, "pbPaymentInfo")->click();
    QCOMPARE(search.size() + term.size() + pay.size(), 3);
    QCOMPARE(search.size() * term.size() * pay.size(), 1);
}

void TestMenu::menuColours()
{
    WgtSelect w;
    w.resize(1280, 810);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* pb1 = w.findChild<QwwRichTextButton*>(QStringLiteral("pb1"));
    QVERIFY(near(pixel(pb1, QPoint(5, 5)), QColor(229, 44, 38)));
    pb1->setDown(true);
    QVERIFY(near(pixel(pb1, QPoint(5, 5)), Qt::black));
    pb1->setDown(false);
    auto* search = find<QPushButton>(&w, "pbProviderSearch");
    QVERIFY(near(pixel(search, QPoint(10, 50)), QColor(85, 85, 85)));
    auto* next = find<QPushButton>(&w, "pbNextPage");
    QVERIFY(near(pixel(next, QPoint(3, 3)), QColor(85, 85, 85)));
    w.setNextPageEnabled(false);
    // Disabled variant A.
    QVERIFY(near(pixel(next, QPoint(3, 3)), QColor(231, 228, 228)));
    QVERIFY(near(pixel(find<QToolButton>(&w, "pbTermInfo"), QPoint(5, 5)), QColor(85, 85, 85)));
}

void TestMenu::tileTextRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("small");
    QTest::newRow("30 characters") << QString(30, QLatin1Char('a')) << false;
    QTest::newRow("31 characters") << QString(31, QLatin1Char('a')) << true;
    QTest::newRow("bracket later") << QStringLiteral("Water (city)") << true;
    QTest::newRow("bracket first") << QStringLiteral("(promo) Water") << false;
    QTest::newRow("closing alone") << QStringLiteral("Water city)") << false;
    QTest::newRow("opening alone") << QStringLiteral("Water (city") << false;
}

void TestMenu::tileTextRule()
{
    QFETCH(QString, text);
    QFETCH(bool, small);
    WgtProviderGroup w;
    auto* pb1 = w.findChild<QwwRichTextButton*>(QStringLiteral("pb1"));
    w.setProviderButton(pb1, text, QStringLiteral(":/icons/search.png"), false);
    // Raw catalogue text in 18pt (or 14pt) bold Arial whatever the sheet says.
    const QTextCharFormat format = wordFormat(pb1, text);
    QCOMPARE(format.fontPointSize(), small ? 14.0 : 18.0);
    QCOMPARE(format.fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
    QCOMPARE(faceText(pb1), text);
}

void TestMenu::isGroupRestylesAtOnce()
{
    WgtProviderGroup w;
    w.resize(1280, 810);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* pb2 = w.findChild<QwwRichTextButton*>(QStringLiteral("pb2"));
    w.setProviderButton(pb2, QStringLiteral("Internet"), QString(), false);
    QVERIFY(near(pixel(pb2, QPoint(10, 10)), Qt::white));
    QVERIFY(near(pixel(pb2, QPoint(0, 0)), QColor(232, 232, 232)));
    w.setProviderButton(pb2, QStringLiteral("Internet"), QString(), true);
    QCOMPARE(pb2->property("isGroup"), QVariant(true));
    QVERIFY(near(pixel(pb2, QPoint(10, 10)), QColor(232, 41, 26)));
    pb2->setDown(true);
    QVERIFY(near(pixel(pb2, QPoint(10, 10)), Qt::black));
    pb2->setDown(false);
    QVERIFY(near(pixel(find<QWidget>(&w, "fPaymentField"), QPoint(5, 5)), QColor(0xE8, 0x29, 0x1A)));
    QVERIFY(near(pixel(find<QWidget>(&w, "pbProviderSearch"), QPoint(10, 50)), QColor(156, 28, 20)));
    auto* next = find<QPushButton>(&w, "pbNext");
    QVERIFY(near(pixel(next, QPoint(5, 5)), QColor(0xE8, 0x29, 0x1A)));
    w.setPageInfo(3, 3);
    QVERIFY(near(pixel(next, QPoint(5, 5)), QColor(231, 228, 228)));
}

void TestMenu::emptyTileKeepsProperty()
{
    WgtProviderGroup w;
    w.show();
    auto* pb4 = w.findChild<QwwRichTextButton*>(QStringLiteral("pb4"));
    w.setProviderButton(pb4, QStringLiteral("Gas"), QString(), true);
    w.setProviderButton(pb4, QString(), QString(), false);
    QVERIFY(pb4->isHidden());
    QCOMPARE(faceText(pb4), QString());
    QCOMPARE(pb4->property("isGroup"), QVariant(true));
    w.setProviderButton(pb4, QStringLiteral("Gas"), QString(), false);
    QVERIFY(pb4->isVisible());
    QCOMPARE(pb4->property("isGroup"), QVariant(false));
    w.setProviderButton(find<QPushButton>(&w, "pbBack"), QStringLiteral("x"), QString(), true);
    QCOMPARE(find<QPushButton>(&w, "pbBack")->property("isGroup"), QVariant());
    w.updateTranslation();
    QCOMPARE(faceText(pb4), QString());
}

void TestMenu::headerIcon_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide") << QSize(240, 120) << QSize(120, 60);
    QTest::newRow("small") << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("unreadable") << QSize() << QSize();
}

void TestMenu::headerIcon()
{
    QFETCH(QSize, image);
    QFETCH(QSize, shown);
    WgtProviderGroup w;
    const QString path = image.isValid() ? writeImage(m_dir.filePath(QStringLiteral("group.png")), image)
                                         : m_dir.filePath(QStringLiteral("none.png"));
    w.setGroupInfo(QStringLiteral("Utilities"), path);
    auto* icon = find<QLabel>(&w, "lGroupIcon");
    const QPixmap shownIcon = icon->pixmap(Qt::ReturnByValue);
    QCOMPARE(shownIcon.isNull() ? QSize() : shownIcon.size(), shown);
    QCOMPARE(find<QLabel>(&w, "lGroupName")->text(), QStringLiteral("Utilities"));
}

void TestMenu::groupPageInfoAndSizes()
{
    WgtProviderGroup w;
    w.setPageInfo(2, 3);
    QCOMPARE(find<QLabel>(&w, "lPage")->text(), QStringLiteral("2"));
    QCOMPARE(find<QLabel>(&w, "lPageTotal")->text(), QStringLiteral("3"));
    QVERIFY(find<QPushButton>(&w, "pbNext")->isEnabled());
    w.setPageInfo(3, 3);
    QVERIFY(!find<QPushButton>(&w, "pbNext")->isEnabled());
    QVERIFY(find<QPushButton>(&w, "pbBack")->isEnabled());

    // The content area gets what the 160 px header and the 100 px bar leave.
    w.resize(1280, 800);
    w.show();
    QCOMPARE(find<QWidget>(&w, "widgetContent")->size(), QSize(1280, 540));
    for (int n = 1; n <= 8; ++n) {
        auto* b = w.findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n));
        QCOMPARE(b->size(), QSize(295, 240));
        QCOMPARE(b->parentWidget()->size(), QSize(295, 240));
    }
    QSignalSpy next(&w, &AbstractWgtProviderGroup::searchProviderClicked);
    find<QPushButton>(&w, "pbProviderSearch")->click();
    QCOMPARE(next.size(), 1);
}

void TestMenu::translations_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<QStringList>("group");
    // Search, terminal, payment, caption; page of, search, back, main, next.
    QTest::newRow("en") << "en"
                        << QStringList{" Search", "Terminal Info", "Payment Info", "Groups 1-8 of 8"}
                        << QStringList{"page of", " Search", "< Back", " Main menu", "Next >"};
    QTest::newRow("ru") << "ru"
                        << QStringList{"Поиск", "Информация\nо терминале", "Информация\nо платеже", "Группы 1-8 из 8"}
                        << QStringList{"стр из", "Поиск", "< Назад", " В меню", "Далее >"};
    QTest::newRow("pt") << "pt"
                        << QStringList{" Pesquisa", "Informação da terminal", "Informação do pagamento",
                                       "Grupos 1-8 do 8"}
                        << QStringList{"página de", "Pesquisa", "< Voltar", " Menu principal", "A seguir >"};
}

void TestMenu::translations()
{
    QFETCH(QString, language);
    QFETCH(QStringList, select);
    QFETCH(QStringList, group);
    WgtSelect s;
    WgtProviderGroup g;
    s.setPageInfo(1, 8, 8);
    Translator t;
    t.setLanguage(language);
    // The caption follows without a new page call.
    s.updateTranslation();
    g.updateTranslation();
    QCOMPARE(find<QPushButton>(&s, "pbProviderSearch")->text(), select.at(0));
    QCOMPARE(find<QToolButton>(&s, "pbTermInfo")->text(), select.at(1));
    QCOMPARE(find<QToolButton>(&s, "pbPaymentInfo")->text(), select.at(2));
    QCOMPARE(find<QLabel>(&s, "labelPage")->text(), select.at(3));
    QCOMPARE(find<QLabel>(&g, "lPageText")->text(), group.at(0));
    QCOMPARE(find<QPushButton>(&g, "pbProviderSearch")->text(), group.at(1));
    QCOMPARE(find<QPushButton>(&g, "pbBack")->text(), group.at(2));
    QCOMPARE(find<QPushButton>(&g, "pbBackToMain")->text(), group.at(3));
    QCOMPARE(find<QPushButton>(&g, "pbNext")->text(), group.at(4));
    // The arrows and the placeholder caption are not translated.
    QCOMPARE(find<QPushButton>(&s, "pbNextPage")->text(), QStringLiteral(">"));
}

void TestMenu::showRunsNoOtherEvents()
{
    // A timer due, as the idle time-out could be, must not fire inside the
    // page's show: it could switch screens in the middle of it.
    WgtProviderGroup w;
    w.resize(1280, 800);
    bool fired = false;
    QTimer::singleShot(0, this, [&] { fired = true; });
    w.show();
    QVERIFY(!fired);
    QCOMPARE(w.findChild<QwwRichTextButton*>(QStringLiteral("pb8"))->size(), QSize(295, 240));
    QTRY_VERIFY(fired);
}

void TestMenu::namesShownAsText()
{
    const QString probe = m_dir.filePath(QStringLiteral("probe.png"));
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(probe));
    const QString hostile = markupName(probe);
    // The tile reads as sent and loads no picture of the name's.
    const auto asText = [&](QwwRichTextButton* tile) {
        return faceText(tile) == hostile && faceImages(tile->html()).filter(QStringLiteral("probe")).isEmpty();
    };

    Group g;
    g.id = 1;
    g.name = hostile;
    WgtSelect menu;
    menu.setProviderGroups({g});
    QVERIFY(asText(menu.findChild<QwwRichTextButton*>(QStringLiteral("pb1"))));

    OnePrvGrp e;
    e.id = QStringLiteral("101");
    e.name = QStringLiteral("\u202E") + hostile;
    WgtProviderGroup page;
    page.setProviders(7, {e}, hostile, 1);
    QVERIFY(asText(page.findChild<QwwRichTextButton*>(QStringLiteral("pb1"))));
    const auto* name = page.findChild<QLabel*>(QStringLiteral("lGroupName"));
    QVERIFY(name->textFormat() == Qt::PlainText && name->text() == hostile);
    page.show();
    keepScreenshot(&page, QStringLiteral("grouppage_names"));

    WgtPaymentButtons choice;
    auto* button = choice.findChild<QwwRichTextButton*>(QStringLiteral("pb1"));
    choice.setVariantInfo(button, hostile);
    QVERIFY(asText(button));
}

void TestMenu::headerCountsWhole()
{
    QList<OnePrvGrp> many;
    for (int i = 1; i <= 100000; ++i) {
        OnePrvGrp e;
        e.id = QString::number(i);
        e.name = QStringLiteral("Provider %1").arg(i);
        many << e;
    }
    WgtProviderGroup page;
    page.setProviders(7, many, QStringLiteral("Many"), 12500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const char* name : {"lPage", "lPageTotal"}) {
        const auto* label = page.findChild<QLabel*>(QLatin1String(name));
        QCOMPARE(label->text(), QStringLiteral("12500"));
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
    }
    keepScreenshot(&page, QStringLiteral("grouppage_count"));
}

void TestMenu::brokenLogosDrawnAsNone()
{
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    QDir().mkpath(logos);
    const BrokenLogoCatalogue broken(logos);
    QVERIFY(broken.written);
    WgtProviderGroup page;
    page.resize(1280, 810);
    page.setProviders(13, broken.entries, QStringLiteral("Broken"), 1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    keepScreenshot(&page, QStringLiteral("grouppage_brokenlogos"));
    WgtSelect menu;
    menu.resize(1280, 810);
    menu.setProviderGroups(broken.groups);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    keepScreenshot(&menu, QStringLiteral("mainmenu_brokenlogos"));
    for (int n = 1; n <= broken.entries.size(); ++n) {
        for (QWidget* screen : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&menu)}) {
            auto* tile = screen->findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n));
            QVERIFY2(drawnWithoutLogo(tile, broken.entries.at(n - 1).name), qPrintable(tile->html()));
        }
    }
}

void TestMenu::longNamesEndVisibly()
{
    const QString name = longCatalogueName();
    WgtSelect menu;
    menu.resize(1280, 810);
    menu.show();
    const Group fitting = catalogueGroup(2, QStringLiteral("Mobile"));
    menu.setProviderGroups({catalogueGroup(1, name), fitting});
    auto* tile = menu.findChild<QwwRichTextButton*>(QStringLiteral("pb1"));
    QVERIFY2(endsVisibly(faceText(tile), name), qPrintable(faceText(tile)));
    QVERIFY(wordsWithinButton(tile));
    QCOMPARE(faceText(menu.findChild<QwwRichTextButton*>(QStringLiteral("pb2"))), fitting.name);
    keepScreenshot(&menu, QStringLiteral("mainmenu_longname"));
    // Cut anew for another size from the whole name.
    menu.resize(1024, 700);
    QVERIFY2(endsVisibly(faceText(tile), name), qPrintable(faceText(tile)));
    QVERIFY(wordsWithinButton(tile));

    WgtProviderGroup page;
    page.resize(1280, 810);
    OnePrvGrp e;
    e.id = QStringLiteral("101");
    e.name = name;
    OnePrvGrp shortOne;
    shortOne.id = QStringLiteral("102");
    shortOne.name = QStringLiteral("Water");
    page.setProviders(7, {e, shortOne}, name, 1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    tile = page.findChild<QwwRichTextButton*>(QStringLiteral("pb1"));
    QVERIFY2(endsVisibly(faceText(tile), name), qPrintable(faceText(tile)));
    QVERIFY(wordsWithinButton(tile));
    QCOMPARE(faceText(page.findChild<QwwRichTextButton*>(QStringLiteral("pb2"))), shortOne.name);
    auto* header = page.findChild<QLabel*>(QStringLiteral("lGroupName"));
    keepScreenshot(&page, QStringLiteral("grouppage_longname"));
    QVERIFY2(endsVisibly(header->text(), name), qPrintable(header->text()));
    const QRect room = header->contentsRect();
    // Whole lines only, one at the least.
    const QFontMetricsF metrics(header->font());
    QVERIFY(metrics.boundingRect(QRectF(room), Qt::TextWordWrap, header->text()).height()
            <= qMax(room.height(), qCeil(metrics.height())));


    WgtPaymentButtons choice;
    choice.resize(1280, 810);
    choice.show();
    auto* button = choice.findChild<QwwRichTextButton*>(QStringLiteral("pb1"));
    choice.setVariantInfo(button, name);
    QVERIFY2(endsVisibly(faceText(button), name), qPrintable(faceText(button)));
    QVERIFY(wordsWithinButton(button));
    keepScreenshot(&choice, QStringLiteral("choice_longname"));
}

void TestMenu::screenshots()
{
    ShowcaseCatalogue catalogue;
    QVERIFY2(catalogue.open(), qPrintable(catalogue.error()));
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("pt")}) {
        Translator t;
        t.setLanguage(language);
        shootScreens(catalogue.pay(), language);
    }
}

// The screens filled from the sample catalogue as the kiosk fills them.
void TestMenu::shootScreens(AbstractDbPay* pay, const QString& language)
{
    WgtSelect select;
    select.updateTranslation();
    select.resize(1280, 810);
    const QList<Group> groups = pay->getGroupList();
    QVERIFY(groups.size() >= 5);
    select.setProviderGroups(groups);
    select.setFavoriteProviders(pay->getFavoriteProvider(true));
    select.setDispetcherInfo(QStringLiteral("Support: 8 800 000 00 00"));
    select.show();
    QVERIFY(QTest::qWaitForWindowExposed(&select));
    QVERIFY(find<QWidget>(&select, "pb1")->isVisible());
    // The content area is white under the tiles, whatever the window's colour.
    QWidget* content = find<QWidget>(&select, "widgetContent");
    QVERIFY(near(pixel(content, QPoint(5, 5)), Qt::white));
    QVERIFY(keepScreenshot(&select, QStringLiteral("wgtselect_") + language));

    WgtProviderGroup group;
    group.updateTranslation();
    group.resize(1280, 810);
    const QList<OnePrvGrp> mobiles = pay->getGroupContent(QStringLiteral("1"), QString());
    QVERIFY(mobiles.size() > 8);
    group.setProviders(1, mobiles, pay->getGroupName(1), 1);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QVERIFY(keepScreenshot(&group, QStringLiteral("wgtprovidergroup_") + language));
    group.onNextPage();
    QVERIFY(keepScreenshot(&group, QStringLiteral("wgtprovidergroup_page2_") + language));
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"

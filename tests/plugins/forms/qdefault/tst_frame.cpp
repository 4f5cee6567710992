// The frame of every customer page: main window, start page, full-screen
// advert and offer page.
#include "screenshot.h"
#include "widgetlookup.h"

#include <wgtmainform.h>
#include <wgtoffer.h>

#include <common/applicationpaths.h>
#include <servicescreens/mainform.h>
#include <servicescreens/wgtadvertfrom.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>
#include <translator/translator.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// Says which of the two layouts is in use; the expected sizes in the tests below are chosen by it.
const bool small = layoutSuffix == "15";
const QSize fullScreen = small ? QSize(1024, 768) : QSize(1280, 1024);

// Writes a page for the views to load, creating its folders first. A failure is recorded by
// QVERIFY, which leaves this function but not the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Saves a plain picture of a given size; the format follows from the ending of the file name.
void writeImage(const QString& path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before it is saved.
    image.fill(QColor(20, 120, 200));
    QVERIFY(image.save(path));
}

// Waits up to ten seconds for the end of a load and tells whether it succeeded. Call it directly
// after starting the load: the spy sees only signals sent after it is made, so running the event
// loop in between could lose the one it waits for.
bool loaded(QWebView* view)
{
    QSignalSpy spy(view, &QWebView::loadFinished);
    // On a timeout the list is empty, and the && keeps first() from being called on it.
    return spy.wait(10000) && spy.first().first().toBool();
}

// Runs a script in the main frame of the page and gives its result as text, so a true condition is
// compared with "true".
QString evaluate(QWebView* view, const char* script)
{
    return view->page()->mainFrame()->evaluateJavaScript(QLatin1String(script)).toString();
}

// The image of the image page is shown: found, decoded, not a broken one.
const char* const imageShown = "String(document.images.length == 1 && document.images[0].complete "
                               "&& document.images[0].naturalWidth > 0)";

}

// What a page sees as "Obj".
class PageObject : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable from a page's script; the test calls it as Obj.name().
    Q_INVOKABLE QString name() const { return QStringLiteral("kiosk"); }
};

// Tests the windows and pages around the entry forms. Pages and pictures are written below the
// temporary root, because a file elsewhere is refused by the views.
class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowSwapsItsWidget();
    void logoScaling_data();
    void logoScaling();
    void contentFrameHoldsOnePage();
    void advertStripShowsLocalFiles();
    void fullScreenAdvert();
    void pageObjectAtTheNextLoad();
    void brokenAdvertPages();
    void offerPage();
    void offerTitleLiesWhole_data();
    void offerTitleLiesWhole();

private:
    // Held by value, so the root exists before initTestCase() checks it and until the test object
    // is gone.
    TempAppRoot m_root;
    // File names are appended to this path as they are, so it has to end in a slash.
    QString m_shared;
};

void TestFrame::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_shared = ApplicationPaths::getInstance()->sharedPath();
    QDir().mkpath(m_shared);
    QDir().mkpath(ApplicationPaths::getInstance()->advertPath());
}

// Follows two widgets through setMainWidget(). The window holds one at a time, hides the one taken
// out and removes it from the layout, but does not delete it. It also has to notice when its
// present widget is deleted by someone else.
void TestFrame::mainWindowSwapsItsWidget()
{
    MainForm main;
    QCOMPARE(main.objectName(), QStringLiteral("MainForm") + layoutSuffix);
    // Minimum and maximum are equal, which fixes the window at the size of the screen.
    QCOMPARE(main.minimumSize(), fullScreen);
    QCOMPARE(main.maximumSize(), fullScreen);
    QVERIFY(!main.mainWidget());
    auto* first = new QWidget;
    auto* second = new QWidget;
    main.setMainWidget(first);
    first->show();
    QCOMPARE(first->parentWidget(), &main);
    main.setMainWidget(second);
    QCOMPARE(main.mainWidget(), second);
    QVERIFY(first->isHidden());
    QCOMPARE(main.layout()->indexOf(first), -1);
    QVERIFY(main.layout()->indexOf(second) >= 0);
    // The same widget again: hidden until its caller shows it.
    second->show();
    main.setMainWidget(second);
    QVERIFY(second->isHidden());
    QCOMPARE(main.mainWidget(), second);
    // The widget taken out no longer reaches the window.
    delete first;
    // The end of a former widget must not clear the pointer to the present one.
    QCOMPARE(main.mainWidget(), second);
    delete second;
    // Deleting the present widget has to leave a null pointer here, not the address of a widget
    // that is gone.
    QVERIFY(!main.mainWidget());
}

// Each picture is fitted into the room of both layouts with its proportions kept, and never
// enlarged. Fractions of a pixel are cut off.
void TestFrame::logoScaling_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("shown17");
    QTest::addColumn<QSize>("shown15");
    // The room is the label less 50 pixels wide: 70x120 and 45x95.
    QTest::newRow("wide, scaled, height rounded down") << QSize(200, 50) << QSize(70, 17) << QSize(45, 11);
    // The square fits into 70x120 and stays as it is; in the small layout the width of 45 limits
    // it.
    QTest::newRow("small square") << QSize(60, 60) << QSize(60, 60) << QSize(45, 45);
    // Here the height is the limit: 120/300 makes the width 20, and 95/300 makes it 15.8, cut to
    // 15.
    QTest::newRow("tall") << QSize(50, 300) << QSize(20, 120) << QSize(15, 95);
}

// Besides the scaling, this tells two cases apart: an empty path hides the label, while a path to
// a missing file leaves it visible without a picture.
void TestFrame::logoScaling()
{
    QFETCH(QSize, image);
    QFETCH(QSize, shown17);
    QFETCH(QSize, shown15);
    WgtMainForm page;
    const QString path = m_root.filePath(QStringLiteral("logo.png"));
    writeImage(path, image);
    page.setLogoPixmap(path);
    auto* logo = child<QLabel>(&page, "lLogo");
    QVERIFY(!logo->isHidden());
    QCOMPARE(logo->pixmap()->size(), small ? shown15 : shown17);
    page.setLogoPixmap(QString());
    QVERIFY(logo->isHidden());
    // An unreadable file: an empty label, still shown.
    page.setLogoPixmap(m_root.filePath(QStringLiteral("missing.png")));
    QVERIFY(!logo->isHidden());
    // pixmap() returns a pointer that is null when no picture is set, so it is tested before its
    // content is asked for.
    QVERIFY(!logo->pixmap() || logo->pixmap()->isNull());
}

// The start page keeps a single content widget in fMain. A replaced page leaves the layout and is
// hidden but stays a child of the frame, so the frame still deletes it in the end.
void TestFrame::contentFrameHoldsOnePage()
{
    WgtMainForm page;
    QCOMPARE(page.size(), fullScreen);
    QCOMPARE(child(&page, "fMain")->size(), small ? QSize(1024, 640) : QSize(1280, 800));
    // A subclass of QWidget needs this attribute to paint the background that its style sheet
    // gives it.
    QVERIFY(page.testAttribute(Qt::WA_StyledBackground));
    // The style is bound to the object name with the layout's suffix, so renaming the form would
    // silently switch it off.
    QVERIFY(page.styleSheet().contains(QStringLiteral("QWidget#WgtMainForm") + layoutSuffix));
    auto* first = new QWidget;
    auto* second = new QWidget;
    page.setContentWidget(first);
    page.show();
    QVERIFY(first->isVisible());
    page.setContentWidget(second);
    // A widget put into a window that is already visible stays hidden until it is shown. The first
    // page needed no such call, since it went in before page.show().
    second->show();
    QLayout* layout = child(&page, "fMain")->layout();
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), second);
    // The page taken out is not drawn in the frame any more.
    QVERIFY(first->isHidden());
    QCOMPARE(first->parentWidget(), child(&page, "fMain"));
    // The same page again stays.
    page.setContentWidget(second);
    // Setting the same page again leaves it visible, unlike MainForm, which hides its widget in
    // that case.
    QVERIFY(second->isVisible());
    QCOMPARE(layout->count(), 1);
}

// Loads the strip with an image, with a page and with a file from a foreign folder. The second
// argument of setMainPage() selects between them: true wraps the file in an image page, false
// opens the file itself.
void TestFrame::advertStripShowsLocalFiles()
{
    WgtMainForm page;
    auto* strip = child<QWebView>(&page, "wvAdvert");
    QCOMPARE(strip->size(), small ? QSize(830, 94) : QSize(1098, 180));
    // An image in a folder with a blank in its name: the image page finds it.
    const QString image = ApplicationPaths::getInstance()->advertPath() + QStringLiteral("strip pics/strip.png");
    writeImage(image, QSize(400, 90));
    page.setMainPage(image, true);
    QVERIFY(loaded(strip));
    QCOMPARE(evaluate(strip, imageShown), QStringLiteral("true"));
    // The base address is the folder of the picture with a slash at the end. Without the slash,
    // the last folder would be dropped when a relative name is resolved.
    QCOMPARE(strip->page()->mainFrame()->baseUrl(), QUrl::fromLocalFile(QFileInfo(image).absolutePath() + '/'));
    QVERIFY(strip->page()->settings()->testAttribute(QWebSettings::PluginsEnabled));
    QCOMPARE(strip->page()->mainFrame()->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
    QVERIFY(strip->testAttribute(Qt::WA_TranslucentBackground));
    // A page by its bare path.
    const QString html = m_shared + QStringLiteral("strip.html");
    writeFile(html, "<html><body><p id='t'>strip</p></body></html>");
    page.setMainPage(html, false);
    QVERIFY(loaded(strip));
    QCOMPARE(evaluate(strip, "document.getElementById('t').textContent"), QStringLiteral("strip"));
    // Outside the kiosk's folders: refused, the strip keeps its page.
    QTemporaryDir outside;
    writeFile(outside.filePath(QStringLiteral("other.html")), "<html><body>other</body></html>");
    // Must be set up before the call that logs. It also makes the test fail if the warning does
    // not come, so it is a check in itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page refused")));
    page.setMainPage(outside.filePath(QStringLiteral("other.html")), false);
    // The view reports the path with links resolved, and the expected one is brought to the same
    // form; a temporary folder may well be reached through a link.
    QCOMPARE(strip->url(), QUrl::fromLocalFile(QFileInfo(html).canonicalFilePath()));
    saveScreenshot(&page, QStringLiteral("startpage"));
}

// The same choice as in the strip, but made by the file and not by a flag: a picture gets the
// image page, another file is loaded directly. Names are resolved against the shared folder.
void TestFrame::fullScreenAdvert()
{
    WgtAdvertFrom advert;
    QCOMPARE(advert.objectName(), QStringLiteral("WgtAdvertFrom") + layoutSuffix);
    auto* view = child<QWebView>(&advert, "webView");
    QCOMPARE(view->size(), fullScreen);
    // A relative name lies in the shared folder; an image gets the image page.
    writeImage(m_shared + QStringLiteral("adverts/full.png"), fullScreen);
    advert.setWebViewHtml(QStringLiteral("adverts/full.png"));
    QVERIFY(loaded(view));
    QCOMPARE(evaluate(view, imageShown), QStringLiteral("true"));
    // The image page carries a handler for the start of a drag, which tells it from a picture
    // opened by the view alone.
    QVERIFY(view->page()->mainFrame()->toHtml().contains(QStringLiteral("ondragstart")));
    advert.show();
    saveScreenshot(&advert, QStringLiteral("advert"));
    // Any other file is loaded as it is.
    writeFile(m_shared + QStringLiteral("adverts/full.html"), "<html><body><p id='t'>full</p></body></html>");
    advert.setWebViewHtml(QStringLiteral("adverts/full.html"));
    QVERIFY(loaded(view));
    QCOMPARE(evaluate(view, "document.getElementById('t').textContent"), QStringLiteral("full"));
    // No file: nothing changes.
    const QUrl before = view->url();
    advert.setWebViewHtml(QStringLiteral("adverts/none.html"));
    QCOMPARE(view->url(), before);
}

// An object given to the view becomes visible to scripts with the next load, not in the page
// already open. Callers therefore have to set it before the page that uses it.
void TestFrame::pageObjectAtTheNextLoad()
{
    WgtAdvertFrom advert;
    auto* view = child<QWebView>(&advert, "webView");
    writeFile(m_shared + QStringLiteral("obj.html"), "<html><body>page</body></html>");
    advert.setWebViewHtml(m_shared + QStringLiteral("obj.html"));
    QVERIFY(loaded(view));
    QCOMPARE(evaluate(view, "typeof Obj"), QStringLiteral("undefined"));
    PageObject object;
    advert.setJavaScriptObject(&object);
    QCOMPARE(evaluate(view, "typeof Obj"), QStringLiteral("undefined"));
    // The same file is loaded a second time, which has to be a real load; if it were skipped as
    // unchanged, Obj would still be undefined.
    advert.setWebViewHtml(m_shared + QStringLiteral("obj.html"));
    QVERIFY(loaded(view));
    QCOMPARE(evaluate(view, "Obj.name()"), QStringLiteral("kiosk"));
}

// A faulty page may neither stop the view nor lead it out of the local files. The paragraph after
// the throwing script shows that the rest of the page is still built.
void TestFrame::brokenAdvertPages()
{
    WgtAdvertFrom advert;
    auto* view = child<QWebView>(&advert, "webView");
    // A script that throws is logged; the view goes on.
    writeFile(m_shared + QStringLiteral("throws.html"),
              "<html><body><script>throw new Error('advert broke');</script><p id='t'>after</p></body></html>");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page script.*advert broke")));
    advert.setWebViewHtml(QStringLiteral("throws.html"));
    QVERIFY(loaded(view));
    QCOMPARE(evaluate(view, "document.getElementById('t').textContent"), QStringLiteral("after"));
    // A link out of the kiosk's folders is not followed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page refused.*example")));
    view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("location.href = 'http://example.invalid/';"));
    // A change of location.href takes effect later, from the event loop, so the loop gets a moment
    // to run before the address is checked.
    QTest::qWait(50);
    QVERIFY(view->url().isLocalFile());
}

// Fills the offer page the way its caller does, by method name through the meta-object system.
// setButtonProperty therefore has to stay invokable in a form with six arguments and one with
// four; invokeMethod() returns false when no method matches.
void TestFrame::offerPage()
{
    WgtOffer offer;
    QCOMPARE(offer.size(), small ? QSize(1024, 640) : QSize(1280, 800));
    QVERIFY(child<QLabel>(&offer, "label")->text().contains(QStringLiteral("Please read information below")));
    offer.setCustomData(QStringLiteral("Pay attention!"), QStringLiteral("The offer text."));
    offer.setDetailStyleSheet(QStringLiteral("background-color: transparent; border-radius: 10px; color: black; "
                                             "font: 75 18pt Arial;"));
    QVERIFY(QMetaObject::invokeMethod(&offer, "setButtonProperty", Q_ARG(QString, QStringLiteral("Back")),
                                      Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("Agree")), Q_ARG(bool, true),
                                      Q_ARG(QString, QStringLiteral("Main menu")), Q_ARG(bool, true)));
    // The middle button gets its text here first, so that its disappearance after the shorter call
    // is a real change.
    QCOMPARE(child<QPushButton>(&offer, "pbBackToMain")->text(), QStringLiteral("Main menu"));
    // Four arguments, as the payment process sends them: the middle button goes.
    QVERIFY(QMetaObject::invokeMethod(&offer, "setButtonProperty", Q_ARG(QString, QStringLiteral("Back")),
                                      Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("Agree")),
                                      Q_ARG(bool, true)));
    QVERIFY(child(&offer, "pbBackToMain")->isHidden());
    QVERIFY(child<QPushButton>(&offer, "pbBackToMain")->text().isEmpty());
    QCOMPARE(child<QPushButton>(&offer, "pbNext")->text(), QStringLiteral("Agree"));
    QCOMPARE(child<QLabel>(&offer, "label")->text(), QStringLiteral("Pay attention!"));
    QCOMPARE(child<QLabel>(&offer, "lPayFields")->text(), QStringLiteral("The offer text."));
    // The detail style belongs to the label with the offer's text, not to the title.
    QVERIFY(child(&offer, "lPayFields")->styleSheet().contains(QStringLiteral("18pt")));
    QSignalSpy back(&offer, &AbstractWgtOffer::backClicked);
    QSignalSpy next(&offer, &AbstractWgtOffer::nextClicked);
    press(&offer, "pbBack");
    press(&offer, "pbNext");
    QCOMPARE(back.count(), 1);
    QCOMPARE(next.count(), 1);
    offer.show();
    saveScreenshot(&offer, QStringLiteral("offer"));
}

// The title in one line of its label, in the designed size where it fits
// and smaller where it would run past the label (the designer's in Russian,
// a long one a plug-in gives), also after a live switch of the language.
void TestFrame::offerTitleLiesWhole_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");   // empty: the designer's
    QTest::addColumn<QString>("shows");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("en") << "en" << "en" << QString() << "Please read information below" << false;
    QTest::newRow("ru") << "ru" << "ru" << QString() << QString::fromUtf8("Пожалуйста, ознакомьтесь") << true;
    QTest::newRow("pt") << "pt" << "pt" << QString() << QString::fromUtf8("Por favor, leia") << false;
    // The two switched rows show that the size is worked out anew with each language: it shrinks
    // on going to Russian and returns to the designed size on going back to English.
    QTest::newRow("ru, switched from en") << "en" << "ru" << QString() << QString::fromUtf8("ознакомьтесь") << true;
    QTest::newRow("en, switched from ru") << "ru" << "en" << QString() << "Please read information below" << false;
    // The ampersand and the angle brackets must appear as typed. Read as HTML, "<company>" would
    // vanish as an unknown tag.
    QTest::newRow("a long plain title") << "en" << "en"
                                        << "Terms & conditions of the City power and water supply <company> offer"
                                        << "Terms & conditions of the City power and water supply <company> offer"
                                        << true;
}

// Builds the page in one language, switches to another and checks the words, the font size and
// that no label is cut. The translator is declared before the page and so outlives it.
void TestFrame::offerTitleLiesWhole()
{
    QFETCH(QString, start);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, shows);
    QFETCH(bool, smaller);
    Translator translator;
    // Has to come before the page is built, since the page takes its first texts while it is
    // constructed.
    translator.setLanguage(start);
    WgtOffer offer;
    translator.setLanguage(language);
    offer.updateTranslation();
    if (!title.isEmpty())
        offer.setCustomData(title, QStringLiteral("The offer text."));
    offer.show();
    // The widths are final once the window is on the screen; measuring labels earlier would use
    // sizes from before the layout.
    QVERIFY(QTest::qWaitForWindowExposed(&offer));
    auto* label = child<QLabel>(&offer, "label");
    // The words as the label draws them: a text it takes for plain is not read as HTML.
    QTextDocument shown;
    if (Qt::mightBeRichText(label->text()))
        shown.setHtml(label->text());
    else
        shown.setPlainText(label->text());
    QVERIFY2(shown.toPlainText().contains(shows), qPrintable(label->text()));
    // A size appears in the label's text only when the title was made smaller, so its mere
    // presence is compared with the row.
    QCOMPARE(label->text().contains(QStringLiteral("font-size")), smaller);
    QVERIFY2(WindowFit::cutLabels(&offer).isEmpty(), qPrintable(WindowFit::cutLabels(&offer).join('\n')));
    // Rows without a switch are also saved as pictures. The name comes from the row, with blanks
    // replaced: "a long plain title" gives offer_title_a_long_plain_title.
    if (start == language)
        QVERIFY(saveScreenshot(&offer, QStringLiteral("offer_title_") + QString::fromLatin1(QTest::currentDataTag())
                                           .replace(QLatin1Char(' '), QLatin1Char('_'))));
}

// Creates the application object before the test object, which the widgets and web views need.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"

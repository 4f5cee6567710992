// The showcase's start page, offer, dialogs, dispense and out-of-service
// screens: their forms' state, texts in three languages and screenshots.
#include <wgtpostcheck.h>
#include <backdropblur.h>
#include <dialogscreens.h>
#include <formsshowcase.h>
#include <myeventfilter.h>

#include <common/applicationpaths.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>
#include <translator/translator.h>

#include <QDir>
#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The default type serves callers that need only what QWidget offers, such as size or visibility.
template <class T = QWidget>
T* find(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// Labels are tried before buttons. A name that fits neither gives a marker text, so a failed
// comparison prints the name instead of the test crashing on a null pointer.
QString text(QWidget* w, const char* name)
{
    if (auto* l = find<QLabel>(w, name))
        return l->text();
    if (auto* b = find<QPushButton>(w, name))
        return b->text();
    return QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// isVisibleTo() tells whether the child would be seen if w were shown, so most checks here need no
// window on screen. A child that does not exist counts as not shown.
bool shown(QWidget* w, const char* name)
{
    QWidget* child = find(w, name);
    return child && child->isVisibleTo(w);
}

void screenshot(QWidget* w, const QString& name)
{
    // Pictures are written only when the variable names a folder; otherwise the call returns
    // before it touches the widget.
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->resize(1280, 1024);
    w->ensurePolished();
    // The dialogs are white on the backdrop, a darkened page stands in for
    // it; the dispense screen lies on the white start page.
    QPixmap page(w->size());
    page.fill(qobject_cast<WgtCashout*>(w) ? QColor(Qt::white) : QColor(60, 60, 60));
    QPainter painter(&page);
    // DrawChildren without DrawWindowBackground leaves out the screen's own background, so the
    // page filled above shows through wherever the children do not paint.
    w->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    // The painter has to let go of the pixmap before it is saved.
    painter.end();
    page.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}

// QtTest runs the slots in the order of declaration and calls a slot once for each row of its
// _data() partner. missingFonts() stands last, so the font resource is taken away only after the
// other tests have used it.
class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startPage();
    void offerTable_data();
    void offerTable();
    void offerButtons();
    void progress();
    void question_data();
    void question();
    void completion();
    void dispense();
    void dispenseMessageLiesWhole_data();
    void dispenseMessageLiesWhole();
    void changeProvider();
    void outOfService();
    void outOfServiceInfo_data();
    void outOfServiceInfo();
    void screensInThreeLanguages();
    void faces_data();
    void faces();
    void backdropFilter();
    void backdropLook();
    void layeredBackdrop();
    void dialogBeforeInit();
    void missingFonts();

private:
    // Members are built in this order and destroyed in reverse, so the temporary root exists for
    // the whole life of the translator.
    TempAppRoot m_root;
    // One translator serves all the tests. Those that switch the language set English again at
    // their end, because the tests after them compare English texts.
    Translator m_translator;
};

// The fonts come before any screen, so the screens are built with Roboto as the application font.
// A failure here keeps the remaining tests from running.
void TestDialogs::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(!FormsShowcase::loadFonts().isEmpty());
    QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
    m_translator.setLanguage(QStringLiteral("en"));
}

void TestDialogs::startPage()
{
    WgtMainForm page;
    QCOMPARE(page.objectName(), QStringLiteral("WgtMainForm"));
    QCOMPARE(find(&page, "wHead")->maximumHeight(), 214);
    QCOMPARE(find(&page, "lLogo")->size(), QSize(184, 184));

    // A logo larger than the room is fitted into 134 x 184, aspect kept; a
    // smaller one keeps its size.
    const QString logo = m_root.filePath(QStringLiteral("logo.png"));
    // The scale is the smaller of the two ratios and never above 1. 400 x 200 gives min(134/400,
    // 184/200) = 0.335 and so 134 x 67; 100 x 368 gives min(1.34, 0.5) and so 50 x 184; 60 x 40
    // would have to grow and is left as it is.
    const QList<QPair<QSize, QSize>> logos = {{QSize(400, 200), QSize(134, 67)},
                                              {QSize(100, 368), QSize(50, 184)},
                                              {QSize(60, 40), QSize(60, 40)}};
    for (const auto& sizes : logos) {
        QImage image(sizes.first, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Each turn writes over the same path, so the size check would also fail if the picture of
        // the turn before were kept.
        QVERIFY(image.save(logo));
        page.setLogoPixmap(logo);
        QCOMPARE(find<QLabel>(&page, "lLogo")->pixmap()->size(), sizes.second);
        QVERIFY(shown(&page, "lLogo"));
    }
    page.setLogoPixmap(QString());
    // An empty path hides the label instead of leaving the last logo in place.
    QVERIFY(!shown(&page, "lLogo"));

    // The second page replaces the first, which is hidden and stays a child.
    QWidget first, second;
    page.setMainWidget(&first);
    page.show();
    QVERIFY(first.isVisible());
    page.setMainWidget(&second);
    QLayout* layout = find(&page, "fMain")->layout();
    // The layout holds the new page alone, although the old one is still a child of the form.
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), &second);
    QVERIFY(!first.isVisible());
    QVERIFY(page.isAncestorOf(&first));
    // Both pages are local variables with the form as their parent. Taken out of it, they are no
    // longer children that it would delete.
    first.setParent(nullptr);
    second.setParent(nullptr);
}

void TestDialogs::offerTable_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("rows");
    // Blank lines, those of spaces included, are dropped at both ends only. The eight pieces of
    // this text shrink to A, the empty line and B.
    QTest::newRow("blank lines around") << "\n\n  \nA\n\nB\n \n" << QStringList{"A", "", "B"};
    // With no filled line to trim towards, all three lines stay just as they are, spaces included.
    QTest::newRow("blanks only") << "  \n \n" << QStringList{"  ", " ", ""};
    // An empty text still gives one row, so the table is never without one.
    QTest::newRow("empty") << "" << QStringList{""};
    // CR LF counts as one break, while a CR on its own stays inside its row.
    QTest::newRow("CRLF and a lone CR") << "A\r\nB\rC" << QStringList{"A", "B\rC"};
    // Mark-up goes into the table unescaped, unlike the dealer's data in outOfServiceInfo().
    QTest::newRow("mark-up kept") << "<b>terms</b>" << QStringList{"<b>terms</b>"};
}

void TestDialogs::offerTable()
{
    QFETCH(QString, detail);
    QFETCH(QStringList, rows);
    // The expected table is put together from the rows: each becomes one table row with its text
    // in the second of four cells.
    QString expected;
    for (const QString& row : rows)
        expected += QStringLiteral("<tr><td width='15%'></td><td width='70%' style='color: rgb(70,70,70);'>") + row
            + QStringLiteral("</td><td width='1%'></td><td width='15%'></td></tr>");
    QCOMPARE(WgtOffer::offerTable(detail), QStringLiteral("<table>") + expected + QStringLiteral("</table>"));
}

void TestDialogs::offerButtons()
{
    WgtOffer offer;
    WgtPostCheck* check = offer.postCheck();
    QVERIFY(offer.isAncestorOf(check));
    offer.setCustomData(QStringLiteral("Offer"), QStringLiteral("Line"));
    QCOMPARE(text(check, "label"), QStringLiteral("Offer"));
    // The detail arrives as a table cell. Only the end of the cell is looked for, since
    // offerTable() has its own test for the full mark-up.
    QVERIFY(text(check, "lPayFields").contains(QStringLiteral(">Line</td>")));

    // Four arguments: no main-menu button; six: it shows.
    QVERIFY(QMetaObject::invokeMethod(&offer, "setButtonProperty", Q_ARG(QString, "Back"), Q_ARG(bool, true),
                                      Q_ARG(QString, "Agree"), Q_ARG(bool, true)));
    // The caller passes bare captions and the screen adds the arrows, on the left for back and on
    // the right for next.
    QCOMPARE(text(check, "pbBack"), QStringLiteral("< Back"));
    QCOMPARE(text(check, "pbNext"), QStringLiteral("Agree >"));
    QVERIFY(!shown(check, "pbBackToMain"));
    // The short form also leaves the hidden button without a caption.
    QCOMPARE(text(check, "pbBackToMain"), QString());
    offer.setButtonProperty("Back", false, "Agree", true, "Menu", true);
    QVERIFY(shown(check, "pbBackToMain"));
    // The flag after a caption decides whether its button is visible.
    QVERIFY(!shown(check, "pbBack"));

    // The confirmation's signals come out of the offer.
    QSignalSpy next(&offer, &AbstractWgtOffer::nextClicked);
    QSignalSpy menu(&offer, &AbstractWgtOffer::toMainMenuClicked);
    // The clicks go to the buttons of the inner confirmation, while the spies listen to the offer
    // around it.
    find<QPushButton>(check, "pbNext")->click();
    find<QPushButton>(check, "pbBackToMain")->click();
    QCOMPARE(next.count(), 1);
    QCOMPARE(menu.count(), 1);
}

void TestDialogs::progress()
{
    WgtProgress screen;
    QVERIFY(!shown(&screen, "lDetail"));
    QCOMPARE(find<QProgressBar>(&screen, "progressBar")->maximum(), 5);
    screen.setInformationText(QStringLiteral("Checking"), QString(), QStringLiteral("Stop"), true, false);
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Checking"));
    // An empty detail keeps its label hidden.
    QVERIFY(!shown(&screen, "lDetail"));
    QCOMPARE(text(&screen, "pbCancel"), QStringLiteral("< Stop"));
    // The last flag is false here: the button has its new caption but cannot be pressed.
    QVERIFY(!find(&screen, "pbCancel")->isEnabled());
    screen.setProgressSetting(0, 10, 4, true, QStringLiteral("%v s"));
    // Qt puts the current value in place of %v, so a value of 4 reads "4 s".
    QCOMPARE(find<QProgressBar>(&screen, "progressBar")->text(), QStringLiteral("4 s"));
    screen.setProgress(6, QStringLiteral("6 left"));
    // A text passed along with the progress makes the detail label appear, which the empty one
    // before had left hidden.
    QVERIFY(shown(&screen, "lDetail"));
    QCOMPARE(text(&screen, "lDetail"), QStringLiteral("6 left"));
    screen.setIcon(AbstractWgtProgress::Connect);
    QSignalSpy cancel(&screen, &AbstractWgtProgress::cancelClicked);
    // click() does nothing on a disabled button, and setInformationText() disabled this one above.
    find<QPushButton>(&screen, "pbCancel")->setEnabled(true);
    find<QPushButton>(&screen, "pbCancel")->click();
    QCOMPARE(cancel.count(), 1);

    // The form's texts again, the placeholder included.
    screen.updateTranslation();
    // updateTranslation() writes the form's own texts over whatever was set at run time. A caller
    // that wants its texts kept has to set them again afterwards.
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Please, wait"));
    QCOMPARE(text(&screen, "lDetail"), QStringLiteral("TextLabel"));
    QCOMPARE(text(&screen, "pbCancel"), QStringLiteral("< Cancel"));
}

void TestDialogs::question_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("alignment");
    // The comparison is exact, so AlignVCenter has to be there beside AlignTop. In numbers that is
    // 0x20 + 0x04 + 0x80 = 0xA4, against 0x84 for the centred case.
    const int top = int(Qt::AlignTop | Qt::AlignHCenter | Qt::AlignVCenter);
    const int centre = int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("error") << 0 << "pError" << top;
    QTest::newRow("information") << 1 << "pInfo" << top;
    QTest::newRow("question") << 2 << "pQuestion" << top;
    // An empty page name in a row means that the icon stack is hidden, and the text then moves
    // from the top to the centre.
    QTest::newRow("wait: no icon") << 3 << "" << centre;
    // A number that stands for no icon is treated like the wait case and does not leave an old
    // picture on screen.
    QTest::newRow("unknown: no icon") << 42 << "" << centre;
}

void TestDialogs::question()
{
    QFETCH(int, icon);
    QFETCH(QString, page);
    QFETCH(int, alignment);
    WgtQuestion screen;
    screen.setIcon(icon);
    auto* stack = find<QStackedWidget>(&screen, "stackedWidget");
    // A hidden stack still has a current page, so the page's name is compared only when a row
    // expects one.
    QCOMPARE(stack->isVisibleTo(&screen), !page.isEmpty());
    if (!page.isEmpty())
        QCOMPARE(stack->currentWidget()->objectName(), page);
    QCOMPARE(int(find<QLabel>(&screen, "lText")->alignment()), alignment);
    // Shown again with the information icon after any of them.
    screen.setIcon(1);
    QVERIFY(stack->isVisibleTo(&screen));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pInfo"));

    // The flag after each caption enables its button: "No" can be pressed, "Yes" cannot.
    screen.setQuestionDetail("Sure?", "10.00", "No", true, "Yes", false);
    QVERIFY(shown(&screen, "lDetail"));
    QVERIFY(!find(&screen, "pbNext")->isEnabled());
    // The plain question has to hide the detail left by the call before. It also enables pbNext
    // again, without which the click further down would send no signal.
    screen.setQuestion("Again?", "No", true, "Yes", true);
    QVERIFY(!shown(&screen, "lDetail"));
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Again?"));
    // The first flag belongs to pbBack, the second to pbNext.
    screen.setButtonVisible(false, true);
    QVERIFY(!shown(&screen, "pbBack"));
    QSignalSpy yes(&screen, &AbstractWgtQuestion::yesClicked);
    find<QPushButton>(&screen, "pbNext")->click();
    QCOMPARE(yes.count(), 1);
    screen.updateTranslation();
    // The form's own text replaces the question set above.
    QVERIFY(text(&screen, "lText").startsWith(QStringLiteral("Insert notes individually.")));
}

void TestDialogs::completion()
{
    WgtComplete screen;
    screen.setThankYouText(QStringLiteral("Paid"));
    QCOMPARE(text(&screen, "lThankyou"), QStringLiteral("Paid"));
    QSignalSpy back(&screen, &AbstractWgtComplete::backToMainClicked);
    find<QPushButton>(&screen, "pbBackToMain")->click();
    QCOMPARE(back.count(), 1);

    // The note's lines: one break in English and Portuguese; Russian puts the
    // warning word alone, an empty line, then two lines.
    const QList<QPair<QString, int>> languages = {{"en", 2}, {"pt", 2}, {"ru", 4}};
    for (const auto& language : languages) {
        m_translator.setLanguage(language.first);
        screen.updateTranslation();
        // Splitting gives one piece more than there are breaks: one break makes 2 lines, the
        // Russian note's three breaks make 4.
        const QStringList lines = text(&screen, "lText").split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), language.second);
        if (language.first == QLatin1String("ru")) {
            QCOMPARE(lines.at(0), QStringLiteral("ВНИМАНИЕ!"));
            QCOMPARE(lines.at(1), QString());
            // The translation also replaces the thank-you text set at the start of the test.
            QCOMPARE(text(&screen, "lThankyou"), QStringLiteral("Спасибо за платеж"));
        }
    }
    m_translator.setLanguage(QStringLiteral("en"));
}

void TestDialogs::dispense()
{
    WgtCashout screen;
    auto* picture = find<QLabel>(&screen, "lPursePic");
    QCOMPARE(picture->property("dispenseComplite").toBool(), false);
    screen.setInfo(QString(), QStringLiteral("100.00"), false);
    // Caption and amount are joined by a line break, which stays even when the caption is empty.
    QCOMPARE(text(&screen, "lPurse"), QStringLiteral("\n100.00"));
    const QImage coins = picture->pixmap()->toImage();
    QCOMPARE(coins.size(), QSize(211, 231));
    screen.setInfo(QStringLiteral("Dispensed"), QStringLiteral("100.00"), true);
    QCOMPARE(text(&screen, "lPurse"), QStringLiteral("Dispensed\n100.00"));
    // The finished state has a picture of its own. Its size, 210 x 209 against 211 x 231 before,
    // shows that the picture was exchanged.
    QCOMPARE(picture->pixmap()->size(), QSize(210, 209));
    QCOMPARE(picture->alignment(), Qt::AlignCenter);

    screen.setNextButtonText(QString());
    // The arrow is added to an empty caption too, which leaves a blank and the arrow.
    QCOMPARE(text(&screen, "pbNext"), QStringLiteral(" >"));
    screen.setNextEnabled(false);
    QVERIFY(!find(&screen, "pbNext")->isEnabled());
    screen.setText(QStringLiteral("Take the notes"));
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Take the notes"));
    // initText() puts the form's opening text back over the one just set.
    screen.initText();
    QCOMPARE(text(&screen, "lText"), QStringLiteral("We are dispensing"));
    screen.updateTranslation();
    // The retranslation brings back the form's placeholder in place of the amount, so setInfo()
    // has to follow it, as it does in screensInThreeLanguages().
    QCOMPARE(text(&screen, "lPurse"), QStringLiteral("120222 he,"));
    QCOMPARE(text(&screen, "pbNext"), QStringLiteral("Next >"));

    // A disabled Next keeps white text on the grey face.
    screen.resize(1280, 800);
    const QImage shot = screen.grab().toImage();
    QWidget* next = find(&screen, "pbNext");
    // The point lies three pixels inside the button's corner, on the face and away from the
    // caption. geometry() is relative to the button's parent, so it fits the shot as long as that
    // parent starts at the screen's own corner.
    const QColor face = shot.pixelColor(next->geometry().topLeft() + QPoint(3, 3));
    QCOMPARE(face, QColor(0xE6, 0xE3, 0xE3));
    // The text colour is read from the palette, since the smoothed edges of the letters have mixed
    // colours in the shot.
    QCOMPARE(next->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::white));
}

void TestDialogs::changeProvider()
{
    WgtChangeProvider screen;
    // QImage::save() does not create folders, so the logos folder has to exist first.
    QDir().mkpath(ApplicationPaths::getInstance()->logosPath());
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(Qt::green);
    QVERIFY(logo.save(ApplicationPaths::getInstance()->logosPath() + QStringLiteral("77.png")));

    // A logo is looked up as the provider's id with ".png" added. "77" finds the file just
    // written, "missing" has none and gets the substitute picture from the resources.
    screen.setProvidersInfo(QStringLiteral("77"), QStringLiteral("missing"));
    QCOMPARE(find<QLabel>(&screen, "lLeaveLogo")->pixmap()->size(), QSize(60, 40));
    QCOMPARE(find<QLabel>(&screen, "lChangeLogo")->pixmap()->toImage(),
             QPixmap(QStringLiteral(":/logos/no_picture.png")).toImage());
    // A text of the caller's own takes both logos off the screen and replaces the captions of the
    // two choices.
    screen.setCustomInfo("Other text", "Stay", "Move");
    QVERIFY(!shown(&screen, "lLeaveLogo") && !shown(&screen, "lChangeLogo"));
    QCOMPARE(text(&screen, "pbLeave"), QStringLiteral("Stay"));
    screen.updateTranslation();
    QVERIFY(!shown(&screen, "lLeaveLogo"));
    // The translation must not bring the old logos back. QLabel may report an unset picture as a
    // null pointer or as a null pixmap, and either will do.
    QVERIFY(!find<QLabel>(&screen, "lLeaveLogo")->pixmap() || find<QLabel>(&screen, "lLeaveLogo")->pixmap()->isNull());
    QVERIFY(text(&screen, "lText").startsWith(QStringLiteral("WARNING!\nThe entered data")));
    QCOMPARE(text(&screen, "pbChange"), QStringLiteral("Change provider"));
    // New provider data shows both logos again after the custom text had hidden them; here both
    // come from the same file.
    screen.setProvidersInfo(QStringLiteral("77"), QStringLiteral("77"));
    QVERIFY(shown(&screen, "lLeaveLogo") && shown(&screen, "lChangeLogo"));

    QSignalSpy leave(&screen, &AbstractWgtChangeProvider::leaveClicked);
    QSignalSpy change(&screen, &AbstractWgtChangeProvider::changeClicked);
    QSignalSpy back(&screen, &AbstractWgtChangeProvider::backClicked);
    for (const char* name : {"pbLeave", "pbChange", "pbBack"})
        find<QPushButton>(&screen, name)->click();
    QCOMPARE(leave.count() + change.count() + back.count(), 3);
}

void TestDialogs::outOfService()
{
    NoWorkForm screen;
    QCOMPARE(screen.objectName(), QStringLiteral("NoWorkForm"));
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Service temporarily unavailable"));
    QCOMPARE(text(&screen, "lTextState"), QString());

    screen.setMessage(QStringLiteral("Broken"));
    // Without a second argument the message counts as an error. The expected image is converted
    // first because QImage also compares formats, and the same picture in another format would be
    // unequal.
    QCOMPARE(find<QLabel>(&screen, "lIcon")->pixmap()->toImage(), QImage(QStringLiteral(":/icons/error.png"))
                                                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // With false the same call shows the information icon instead.
    screen.setMessage(QStringLiteral("Starting"), false);
    QCOMPARE(find<QLabel>(&screen, "lIcon")->pixmap()->toImage(),
             QImage(QStringLiteral(":/icons/information.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    screen.setTextState(QStringLiteral("Init devices..."));

    m_translator.setLanguage(QStringLiteral("ru"));
    screen.updateTranslation();
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Приём платежей временно приостановлен"));
    // The state line was set at run time and outlives the retranslation, while the main text is
    // replaced. The icon stays as well.
    QCOMPARE(text(&screen, "lTextState"), QStringLiteral("Init devices..."));
    QVERIFY(find<QLabel>(&screen, "lIcon")->pixmap());
    m_translator.setLanguage(QStringLiteral("pt"));
    screen.updateTranslation();
    QCOMPARE(text(&screen, "lText"), QStringLiteral("Serviço temporariamente indisponível"));
    m_translator.setLanguage(QStringLiteral("en"));

    // The corners feed the base's combination in every state.
    screen.setAdminCombination(QStringLiteral("1234"));
    QSignalSpy admin(&screen, &AbstractNoWorkForm::needGoToAdmin);
    for (const char* name : {"pbService1", "pbService2", "pbService3", "pbService4"})
        find<QPushButton>(&screen, name)->click();
    QCOMPARE(admin.count(), 1);
    screen.setMessage(QStringLiteral("Again"), true);
    for (const char* name : {"pbService1", "pbService2", "pbService3", "pbService4"})
        find<QPushButton>(&screen, name)->click();
    // A second full run gives one more signal, so the input starts afresh after a match, and a new
    // message does not disturb it.
    QCOMPARE(admin.count(), 2);
}

void TestDialogs::outOfServiceInfo_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    // The pattern of a single item, with its name at %1 and its value at %2. The rows below build
    // their expected texts from it.
    const QString item = QStringLiteral(
        "<span style='font-size: 16px'><span style='font-weight: bold; color: #ffa7a7;'>%1: </span>"
        "<span style='color: #ffa7a7;'>%2</span></span>");
    // The values go in as the two version parts, owner, INN, TPIN, address, point number and
    // phone. Both paragraphs stay in the text even when they have no items.
    QTest::newRow("version only") << QStringList{"2", "5", "", "", "", "", "", ""}
                                  << item.arg("version", "2.5") + "<p></p><p></p>";
    // The version item is never left out: two empty parts still give the dot between them. The
    // other items vanish when empty, so the phone stands alone in its paragraph.
    QTest::newRow("support phone only") << QStringList{"", "", "", "", "", "", "", "+1 555"}
                                        << item.arg("version", ".") + "<p></p><p>" + item.arg("Support phone", "+1 555")
            + "</p>";
    // Items in a paragraph are separated by one blank. Values are escaped, so "A & B" and "<Main
    // st>" appear as typed and are not read as mark-up.
    QTest::newRow("all, escaped") << QStringList{"1", "0", "A & B", "7", "8", "<Main st>", "12", "3"}
                                  << item.arg("version", "1.0") + "<p>" + item.arg("The owner of the terminal", "A &amp; B")
            + " " + item.arg("INN", "7") + " " + item.arg("TPIN", "8") + "</p><p>"
            + item.arg("Office address", "&lt;Main st&gt;") + " " + item.arg("Point number", "12") + " "
            + item.arg("Support phone", "3") + "</p>";
}

void TestDialogs::outOfServiceInfo()
{
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    NoWorkForm screen;
    screen.setInfo(values.at(0), values.at(1), values.at(2), values.at(3), values.at(4), values.at(5), values.at(6),
                   values.at(7));
    QCOMPARE(text(&screen, "lDealerInfo"), expected);
}

// A payout cut short tells what came out and what comes as a new bar code:
// the message lies whole in its frame, and the frame on the page.
void TestDialogs::dispenseMessageLiesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("paid out") << "Amount dispensed";
    QTest::newRow("change") << "Amount dispensed\nPlease wait for a receipt. The new barcode will be issued for your "
                               "change 700.00";
    QTest::newRow("change, Russian")
        << QString::fromUtf8("Сумма выдана\nДождитесь чека. На сдачу 700.00 руб. будет выдан новый штрихкод");
    // This text brings two line breaks of its own, more than the other rows, and can wrap on top
    // of that.
    QTest::newRow("wallet's balance, Russian")
        << QString::fromUtf8("Полную сумму выдать не удалось.\nЧтобы получить остаток,\nпопробуйте ещё раз.");
}

void TestDialogs::dispenseMessageLiesWhole()
{
    QFETCH(QString, text);
    WgtCashout screen;
    screen.init(QStringLiteral("Next"), false, 1000, 643);
    screen.dispense(300, true);
    // The message follows init() and dispense(), so it is the text left in the label when the
    // measuring starts.
    screen.showMessage(text, true, 5000);
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* label = find<QLabel>(&screen, "lText");
    QCOMPARE(label->text(), text);
    // The layouts settle through posted events.
    const auto whole = [&] {
        // The text is laid out with the label's own alignment and word wrap at the width it has
        // now. If the wrapped lines need 120 pixels and the label has 100, the needed rectangle
        // sticks out and the answer is false.
        const QRect room = label->contentsRect();
        const QRect need = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        return room.contains(need);
    };
    // qWaitFor() keeps handling events while it repeats the check, for at most five seconds, so
    // the layouts can reach their final sizes.
    QVERIFY(QTest::qWaitFor(whole, 5000));
    // The screen is a window of its own and can stand anywhere on the desktop, so the page is
    // given in global coordinates.
    const QRect page(screen.mapToGlobal(QPoint(0, 0)), screen.size());
    // Four kinds of misfit are gathered in one list, so a failure prints them all together, one to
    // a line.
    const QStringList misfits = WindowFit::widgetsOutside(&screen, page) + WindowFit::cutCaptions(&screen)
                                + WindowFit::cutPictures(&screen, page) + WindowFit::crossingFrames(&screen);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));
    // The row's name becomes part of the file name, with each run of other characters turned into
    // one underscore: "change, Russian" gives "change_Russian". The picture comes after the
    // measuring because screenshot() changes the screen's size.
    screenshot(&screen, QStringLiteral("dispense_message_") + QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")));
}

void TestDialogs::screensInThreeLanguages()
{
    // The same six objects go through all the languages, so a text left over from the language
    // before would show.
    WgtProgress progress;
    WgtQuestion question;
    WgtComplete complete;
    WgtCashout cashout;
    WgtChangeProvider change;
    NoWorkForm nowork;
    // The second part of each pair begins the name of its picture; the language is added to it
    // below.
    const QList<QPair<QWidget*, QString>> screens = {{&progress, "progress"}, {&question, "question"},
                                                     {&complete, "complete"}, {&cashout, "dispense"},
                                                     {&change, "changeprovider"}, {&nowork, "nowork"}};
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("pt")}) {
        m_translator.setLanguage(language);
        // For each screen the translation comes first and the run-time texts after it, since
        // updateTranslation() would write over them.
        progress.updateTranslation();
        // mid(2) cuts the arrow and its blank off the translated caption, because
        // setInformationText() puts them in front again: "< Cancel" goes in as "Cancel".
        progress.setInformationText(QCoreApplication::translate("WgtProgress", "Please, wait"), QString(),
                                    QCoreApplication::translate("WgtProgress", "< Cancel").mid(2), true, true);
        progress.setProgressSetting(0, 5, 2, false);
        question.updateTranslation();
        question.setIcon(AbstractWgtQuestion::Question);
        complete.updateTranslation();
        cashout.updateTranslation();
        cashout.setInfo(QStringLiteral("10.00"), QStringLiteral("of 20.00"), false);
        change.updateTranslation();
        change.setProvidersInfo(QStringLiteral("1"), QStringLiteral("2"));
        nowork.updateTranslation();
        // The translated text is handed back as the message, which sets the error icon and leaves
        // the wording as it was.
        nowork.setMessage(nowork.findChild<QLabel*>(QStringLiteral("lText"))->text());
        nowork.setTextState(QStringLiteral("Init devices..."));
        nowork.setInfo("2", "5", "Owner", "123", "", "Main street 1", "7", "+1 555");
        for (const auto& screen : screens)
            screenshot(screen.first, screen.second + QLatin1Char('_') + language);
    }
    // Portuguese was last in the loop and is still in force here.
    QCOMPARE(text(&question, "pbNext"), QStringLiteral("A seguir"));
    m_translator.setLanguage(QStringLiteral("en"));
    question.updateTranslation();
    // The same object has to follow the switch back to English.
    QCOMPARE(text(&question, "pbNext"), QStringLiteral("Next"));
}

namespace {
// Counts the events that get through to the widget. The handlers draw nothing and do not call the
// base class, so what a shot shows does not come from this class's painting.
class Counted : public QWidget
{
public:
    int paints = 0;
    int resizes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void resizeEvent(QResizeEvent*) override { ++resizes; }
};
}

void TestDialogs::backdropFilter()
{
    // Declared before the widgets, the filter is destroyed after them.
    MyEventFilter filter;
    Counted twice, other;
    twice.resize(40, 30);
    other.resize(40, 30);
    filter.registerWidget(&twice);
    // Registrations are counted, so the second one calls for a second unregisterWidget() at the
    // end of the test.
    filter.registerWidget(&twice);
    QVERIFY(filter.containsWidget(&twice));
    // Before any snapshot: the widget's own painting under the black layer.
    QImage shot = twice.grab().toImage();
    // Registered twice, the widget is still painted only once for each grab.
    QCOMPARE(twice.paints, 1);
    QColor inside = shot.pixelColor(20, 15);
    // The result is opaque and dark even though there is no snapshot to lay under the widget.
    QCOMPARE(inside.alpha(), 255);
    QVERIFY(inside.value() < 150);

    QPixmap snapshot(80, 60);
    // One plain colour makes the result independent of how the 80 x 60 snapshot is placed on the
    // 40 x 30 widget.
    snapshot.fill(Qt::green);
    filter.setSnapshot(snapshot);
    // Equal cache keys mean that the filter hands back the same pixmap data and not a converted
    // copy.
    QCOMPARE(filter.snapshot().cacheKey(), snapshot.cacheKey());
    shot = twice.grab().toImage();
    QCOMPARE(twice.paints, 2);
    inside = shot.pixelColor(20, 15);
    // Full green, 255, comes out between 121 and 149, so the black layer takes about half of the
    // light. Red near zero shows that the snapshot is what lies underneath.
    QVERIFY2(inside.green() > 120 && inside.green() < 150 && inside.red() < 5, qPrintable(inside.name()));
    // Other widgets and other events pass untouched.
    other.grab();
    QCOMPARE(other.paints, 1);
    const int resizes = twice.resizes;
    QResizeEvent resize(QSize(50, 30), twice.size());
    // The event is sent directly, so it has to arrive exactly once; the widget's real size does
    // not change.
    QCoreApplication::sendEvent(&twice, &resize);
    QCOMPARE(twice.resizes, resizes + 1);
    filter.unregisterWidget(&twice);
    // The first call takes back only one of the two registrations, and the filter keeps serving
    // the widget until the second.
    QVERIFY(filter.containsWidget(&twice));
    filter.unregisterWidget(&twice);
    QVERIFY(!filter.containsWidget(&twice));
}

void TestDialogs::faces_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    // The size is in points and is compared with the face that Qt really picked, not with the one
    // asked for.
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    // The question's weight 75 is bold (a bare number would be read as a
    // CSS weight and pick the thinnest face installed).
    QTest::newRow("question") << "WgtQuestion" << "lText" << 32 << true;
    QTest::newRow("question detail") << "WgtQuestion" << "lDetail" << 32 << true;
    QTest::newRow("thank you") << "WgtComplete" << "lThankyou" << 30 << false;
    QTest::newRow("receipt note") << "WgtComplete" << "lText" << 24 << false;
    QTest::newRow("please wait") << "WgtProgress" << "lText" << 32 << false;
}

void TestDialogs::faces()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(int, points);
    QFETCH(bool, bold);
    // The casts give the branches one common type, which the conditional operator needs. A name
    // other than the first two makes a WgtProgress. The scoped pointer deletes the dialog even
    // when a check returns early.
    QScopedPointer<QWidget> dialog(screen == "WgtQuestion"   ? static_cast<QWidget*>(new WgtQuestion)
                                   : screen == "WgtComplete" ? static_cast<QWidget*>(new WgtComplete)
                                                             : static_cast<QWidget*>(new WgtProgress));
    auto* l = find<QLabel>(dialog.data(), qPrintable(label));
    QVERIFY(l);
    // The dialog is never shown, so the label has to be polished by hand before a font from a
    // style sheet is in its font().
    l->ensurePolished();
    // QFontInfo describes the face in use. If Roboto were not there, the substitute's name would
    // appear and the test would fail.
    const QFontInfo face(l->font());
    QCOMPARE(face.family(), QStringLiteral("Roboto"));
    QCOMPARE(face.pointSize(), points);
    QCOMPARE(face.bold(), bold);
    // bold() alone would accept a thinner face for the plain rows; the exact weight does not.
    QCOMPARE(face.weight(), bold ? int(QFont::Bold) : int(QFont::Normal));
}

void TestDialogs::backdropLook()
{
    // A window of the kiosk's size with hard edges, text and a gradient, as a
    // blur effect of the radius draws it and as the backdrop does.
    QLabel window(QStringLiteral("<h1>Main menu</h1><p>Choose a provider</p>"));
    window.setFixedSize(1280, 1024);
    window.setAlignment(Qt::AlignCenter);
    window.setStyleSheet(QStringLiteral("QLabel { font-size: 48pt; color: black; background: qlineargradient("
                                        "x1:0, y1:0, x2:1, y2:1, stop:0 #e22f2f, stop:0.5 #ffffff, stop:1 #2f2fe2); }"));
    auto* effect = new QGraphicsBlurEffect;
    effect->setBlurRadius(FormsShowcase::backdropBlurRadius);
    effect->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    window.setGraphicsEffect(effect);
    // Both images are brought to RGB32, so their pixels are read and compared in the same form.
    const QImage expected = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Taking the effect off also deletes it, as the window owns it. Left in place, it would blur
    // the window a first time before blurredGrab() does its own work.
    window.setGraphicsEffect(nullptr);
    const QImage backdrop = BackdropBlur::blurredGrab(&window, FormsShowcase::backdropBlurRadius)
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(backdrop.size(), expected.size());
    // Nowhere more than a faint step from the effect's look, and on the
    // whole within a few levels (the effect rounds down at each pass).
    double sum = 0;
    int most = 0;
    for (int y = 0; y < backdrop.height(); ++y) {
        for (int x = 0; x < backdrop.width(); ++x) {
            const QRgb a = backdrop.pixel(x, y), b = expected.pixel(x, y);
            // The difference of two pixels is that of their worst channel: (10, 20, 30) against
            // (12, 15, 30) counts as 5.
            const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            sum += d;
            most = qMax(most, d);
        }
    }
    const double mean = sum / (backdrop.width() * backdrop.height());
    // The mean catches a slight shift over the whole picture, the maximum below catches a single
    // bad spot; neither would show the other's fault.
    QVERIFY2(mean < 3, qPrintable(QString::number(mean)));
    QVERIFY2(most <= 16, qPrintable(QString::number(most)));
    // Blurred indeed: the text's sharp strokes are gone.
    const QImage sharp = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int sharpSteps = 0, blurredSteps = 0;
    // Every fourth row of a band of 240 around the middle, 60 rows in all, where the centred text
    // lies.
    for (int row = backdrop.height() / 2 - 120; row < backdrop.height() / 2 + 120; row += 4) {
        for (int x = 1; x < backdrop.width(); ++x) {
            // A step is the change in grey from one pixel to its left neighbour, and the largest
            // one found is kept.
            sharpSteps = qMax(sharpSteps, qAbs(qGray(sharp.pixel(x, row)) - qGray(sharp.pixel(x - 1, row))));
            blurredSteps =
                qMax(blurredSteps, qAbs(qGray(backdrop.pixel(x, row)) - qGray(backdrop.pixel(x - 1, row))));
        }
    }
    // The first half makes sure that the band really crosses sharp strokes; without it, a low
    // value for the blurred picture would prove nothing.
    QVERIFY2(sharpSteps > 100 && blurredSteps < 40, qPrintable(QStringLiteral("%1 %2").arg(sharpSteps).arg(blurredSteps)));
}

void TestDialogs::layeredBackdrop()
{
    // The backdrop made with the layer on it is, pixel for pixel, the plain
    // backdrop with the layer painted over it; and a dialog paints either
    // snapshot alike.
    QLabel window(QStringLiteral("<h1>Main menu</h1>"));
    window.setFixedSize(640, 480);
    window.setStyleSheet(QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                        "stop:0 #e22f2f, stop:0.5 #ffffff, stop:1 #2f2fe2); }"));
    // Both versions start from this one small grab, so they can differ only in where the layer is
    // put on.
    const QImage small = BackdropBlur::smallGrab(&window, BackdropBlur::shrink);
    QImage painted = BackdropBlur::blurSmall(small, window.size(), FormsShowcase::backdropBlurRadius, BackdropBlur::shrink);
    QPainter painter(&painted);
    BackdropBlur::paintLayer(&painter, painted.size());
    painter.end();
    const QImage layered =
        BackdropBlur::blurSmall(small, window.size(), FormsShowcase::backdropBlurRadius, BackdropBlur::shrink, true);
    // This is an exact comparison, format included, with no tolerance as in backdropLook().
    QCOMPARE(layered, painted);

    Counted dialog;
    // At the window's size each pixel of the snapshot falls on one pixel of the dialog.
    dialog.resize(window.size());
    MyEventFilter filter;
    filter.registerWidget(&dialog);
    filter.setSnapshot(BackdropBlur::blurredGrab(&window, FormsShowcase::backdropBlurRadius));
    const QImage fromPlain = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The flag tells the filter that this snapshot already has the layer on it. Painted a second
    // time, the layer would make the dialog darker than with the plain snapshot.
    filter.setSnapshot(BackdropBlur::blurredGrab(&window, FormsShowcase::backdropBlurRadius, true), true);
    const QImage fromLayered = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(fromLayered, fromPlain);
    // The dialog's paint must also match the picture put together by hand above, so the two
    // snapshots cannot agree on a wrong look.
    QCOMPARE(fromPlain, painted.convertToFormat(QImage::Format_RGB32));
}

void TestDialogs::dialogBeforeInit()
{
    // No main window yet: the dialog shows on the black layer alone, and the
    // log says so once.
    FormsShowcase forms;
    QWidget* question = forms.createWgtQuestion();
    // The dialog is registered with the backdrop when it is created, before it is first shown.
    QVERIFY(forms.backdrop()->containsWidget(question));
    // This has to stand before the call that logs. It swallows one matching warning, and the test
    // fails if none arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("before the main window")));
    forms.showWidgetFullScreen(question);
    // The second call finds the dialog already shown and must leave it so.
    forms.showWidgetFullScreen(question);
    QVERIFY(question->isVisible());
    // A missing main window leaves nothing to grab, so the backdrop keeps a null snapshot and
    // counts as not taken.
    QVERIFY(!forms.isSnapshotTaken());
    QVERIFY(forms.backdrop()->snapshot().isNull());
    // Deleted while the forms object and its backdrop still exist; those go at the end of the
    // function.
    delete question;
}

// Outside any namespace: the resource functions are global.
static void dropFonts() { Q_CLEANUP_RESOURCE(showcase_fonts); }
static void bringFonts() { Q_INIT_RESOURCE(showcase_fonts); }

void TestDialogs::missingFonts()
{
    // Without the embedded faces the application font stays and a log line
    // names the cause.
    dropFonts();
    // The font is noted before the attempt, so the comparison below shows that a failed load
    // changes nothing.
    const QFont before = QApplication::font();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no embedded font loaded")));
    // An empty name is the sign of failure that initTestCase() checks for.
    QCOMPARE(FormsShowcase::loadFonts(), QString());
    QCOMPARE(QApplication::font(), before);
    bringFonts();
    // Once the resource is back, the same call succeeds, so an earlier failure is not remembered.
    QCOMPARE(FormsShowcase::loadFonts(), QStringLiteral("Roboto"));
}

// The macro supplies main() with a QApplication, which has to exist before any widget is made.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

// The showcase's cash-in and confirmation screens: wiring, the provider box,
// the data tables, named amounts, the two confirmation modes and the idle
// time-outs their scroll bars ask for.
#include <showcaselook.h>
#include <wgtpostcheck.h>
#include <wgttarvik.h>

#include "showcasecatalogue.h"
#include "showcasetest.h"

#include <common/currencyutility.h>
#include <support/tempapproot.h>
#include <translator/translator.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace ShowcaseTest;

namespace {

// Matches type and object name at any depth below w, so a child of that name but another class is
// not found.
QPushButton* button(QWidget* w, const char* name)
{
    return find<QPushButton>(w, name);
}

QLabel* label(QWidget* w, const char* name)
{
    return find<QLabel>(w, name);
}

// A null pixmap reports 0 x 0, while a default QSize is -1 x -1. Mapping the empty icon to the
// default lets the data rows write "no icon" as QSize().
QSize iconSize(QWidget* w)
{
    const QPixmap p = label(w, "lProviderIcon")->pixmap(Qt::ReturnByValue);
    return p.isNull() ? QSize() : p.size();
}

// A table long enough to scroll, and the bar moved down.
QScrollBar* scrolledDown(QWidget* w)
{
    // Two hundred paragraphs are taller than the 810 pixels of the window, and the window is shown
    // because the bar gets its real range only once the layout has run. Without a range the value
    // could not leave the minimum.
    auto* bar = find<QScrollArea>(w, "scrollArea")->verticalScrollBar();
    label(w, "lPayFields")->setText(QString(QStringLiteral("<p>row</p>")).repeated(200));
    w->resize(1280, 810);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("the screen was not exposed");
    bar->setValue(bar->maximum());
    return bar;
}

// Expected markup of one row of the cash-in table, with %1 for the caption and %2 for the value.
// The percent signs of the widths are followed by a quote, so arg() leaves them alone. The row has
// three cells, which is why a row without a caption spans three columns.
const char* const tarvikRow = "<tr><td style='color: rgb(179,179,179)' width='30%'>%1: </td><td width='1%'></td>"
                              "<td style='color: rgb(35,35,35)' width='70%'>%2</td></tr>";
// The confirmation screen centres its rows between two empty cells, which makes five cells and a
// colspan of 5 for a row without a caption. Both templates are compared character by character
// with what the widgets produce.
const char* const checkRow = "<tr><td width='25%'></td><td style='color: rgb(179,179,179)' width='25%'>%1: </td>"
                             "<td width='1%'></td><td style='color: rgb(35,35,35)' width='25%'>%2</td>"
                             "<td width='25%'></td></tr>";

}

// The slots share only the application root and the image folder; each test builds its own
// widgets, so no screen state passes from one to the next.
class TestCashIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetsParse();
    void cashInWiring();
    void providerBoxLogo_data();
    void providerBoxLogo();
    void cashInTable();
    void cashInBarBackToTop();
    void customAmounts();
    void cashInTranslationEmptiesValues();
    void confirmationModes();
    void confirmationTable();
    void buttonProperty_data();
    void buttonProperty();
    void confirmationScrollsAndStyle();
    void screenshots();

private:
    // Declared outside the private slots, so Qt Test does not run it as a test; screenshots()
    // calls it once per language.
    void shootScreens(AbstractDbPay* pay, const QString& language);

    // As a member it exists before the first slot runs and until the last has finished, which the
    // sample catalogue needs for its databases and logos.
    TempAppRoot m_root;
    // Takes the images the tests write; the folder is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestCashIn::initTestCase()
{
    // Comes before any widget is built, since text heights enter the expected logo sizes. A
    // failure in initTestCase() makes Qt Test skip the other tests.
    QVERIFY(ShowcaseLook::loadFonts());
    QVERIFY(m_dir.isValid());
}

// Collects style sheet warnings while both screens are built and drawn. Qt parses a sheet when it
// is applied and reports errors only as messages, so a handler has to be installed to turn them
// into a failure.
void TestCashIn::sheetsParse()
{
    // The list is static and shared by the whole process, so earlier entries are dropped first.
    styleWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    {
        WgtTarvik cash;
        // Drawing the widget polishes it and its children, which applies the sheet even though the
        // screen is not shown.
        cash.grab();
        WgtPostCheck check;
        check.grab();
        QCOMPARE(WgtTarvik().size(), QSize(1280, 1024));
        QCOMPARE(WgtPostCheck().size(), QSize(790, 403));
        QCOMPARE(cash.objectName(), QStringLiteral("WgtTarvik"));
    }
    // The widgets are gone by now, so warnings from their destruction are collected too, and the
    // list is judged with the usual handler back in place.
    qInstallMessageHandler(previous);
    QVERIFY2(styleWarnings().isEmpty(), qPrintable(styleWarnings().join(QLatin1Char('\n'))));
}

void TestCashIn::cashInWiring()
{
    WgtTarvik w;
    QSignalSpy back(&w, &AbstractWgtTarvik::backClicked);
    QSignalSpy next(&w, &AbstractWgtTarvik::nextClicked);
    QSignalSpy test(&w, &AbstractWgtTarvik::testBill);
    QSignalSpy reset(&w, &AbstractWgtTarvik::resetFormTimeout);
    QPushButton* pbTest = button(&w, "pbTest");
    // isHidden() tells whether the child itself was hidden. isVisible() would be false for all
    // children here, as the window is not shown.
    QVERIFY(pbTest->isHidden());
    QVERIFY(!pbTest->isEnabled());
    // A disabled button ignores click(), so it is enabled first; only then does a count of 0 show
    // that the button is not connected to testBill.
    pbTest->setEnabled(true);
    pbTest->click();
    QCOMPARE(test.count(), 0);
    button(&w, "pbBack")->click();
    button(&w, "pbNext")->click();
    QCOMPARE(back.count(), 1);
    QCOMPARE(next.count(), 1);

    auto* area = find<QScrollArea>(&w, "scrollArea");
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        // setValue() clamps to the range, so the bar needs room to move. The range alone leaves
        // the value at 0; the step to 50 is one change per bar and gives the two signals counted
        // below.
        bar->setRange(0, 100);
        bar->setValue(50);
    }
    QCOMPARE(reset.count(), 2);
    QCOMPARE(reset.last().first().toInt(), 120000);
}

void TestCashIn::providerBoxLogo_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("smaller keeps its size") << QSize(100, 60) << QSize(100, 60);
    // The width sets the limit: 400 becomes 162, and 200 * 162 / 400 is 81.
    QTest::newRow("wider is scaled with its proportions") << QSize(400, 200) << QSize(162, 81);
    // A valid image with an invalid expected size marks the case whose result depends on the font;
    // the test works it out from the name label's height.
    QTest::newRow("taller is scaled with its proportions") << QSize(100, 400) << QSize();
    // An invalid image size makes the test pass the path of a file that does not exist.
    QTest::newRow("unreadable leaves the icon empty") << QSize() << QSize();
}

void TestCashIn::providerBoxLogo()
{
    QFETCH(QSize, image);
    QFETCH(QSize, shown);
    const QString path = image.isValid() ? writeImage(m_dir.filePath(QStringLiteral("logo.png")), image)
                                         : m_dir.filePath(QStringLiteral("missing.png"));
    WgtTarvik cash;
    WgtPostCheck check;
    cash.setPaymentData(QStringLiteral("Water"), path, {});
    check.setPaymentData(QStringLiteral("Water"), path, {});
    // The casts give the list one element type, so both screens go through the same checks.
    for (QWidget* w : {static_cast<QWidget*>(&cash), static_cast<QWidget*>(&check)}) {
        QCOMPARE(label(w, "lProviderName")->text(), QStringLiteral("Water"));
        // The box's 150 less its margins, the spacing and the name's line.
        const int room = 150 - 18 - 6 - label(w, "lProviderName")->sizeHint().height();
        if (image.isValid() && !shown.isValid()) {
            // Tall: as high as the room above the name, proportions kept.
            QCOMPARE(iconSize(w).height(), room);
            // If the name's line were 26 high, the room would be 150 - 18 - 6 - 26 = 100 and the
            // 100 x 400 image would be shown 25 wide. The division drops the remainder.
            QCOMPARE(iconSize(w).width(), 100 * room / 400);
        } else {
            QCOMPARE(iconSize(w), shown);
        }
    }
}

void TestCashIn::cashInTable()
{
    WgtTarvik w;
    auto rows = [](const QString& inner) {
        return QStringLiteral("<table cellpadding='4' style='font-size: 18pt; font-weight: normal;'>%1</table>")
            .arg(inner);
    };
    // Even without any data the table keeps its provider row, with an empty value.
    w.setPaymentData(QString(), QString(), {});
    QCOMPARE(label(&w, "lPayFields")->text(), rows(QString::fromLatin1(tarvikRow).arg(QStringLiteral("Provider name"),
                                                                                      QString())));
    // A pair with an empty first part becomes one cell across all columns, and the markup in its
    // text is kept.
    w.setPaymentData(QStringLiteral("City Water"), QString(),
                     {qMakePair(QStringLiteral("Account"), QStringLiteral("123456")),
                      qMakePair(QString(), QStringLiteral("<b>Debt 10</b>"))});
    QCOMPARE(label(&w, "lPayFields")->text(),
             rows(QString::fromLatin1(tarvikRow).arg(QStringLiteral("Provider name"), QStringLiteral("City Water"))
                  + QString::fromLatin1(tarvikRow).arg(QStringLiteral("Account"), QStringLiteral("123456"))
                  + QStringLiteral("<tr><td colspan='3' align='left'><b>Debt 10</b></td></tr>")));
}

// Setting new data has to bring a scrolled table back to its top on both screens. That jump moves
// the bar and so asks for the idle time-out once, with 120000 on the cash-in screen and 60000 on
// the confirmation screen.
void TestCashIn::cashInBarBackToTop()
{
    for (bool cashIn : {true, false}) {
        QScopedPointer<QWidget> w(cashIn ? static_cast<QWidget*>(new WgtTarvik) : new WgtPostCheck);
        QScrollBar* bar = scrolledDown(w.data());
        QVERIFY(bar->value() > 0);
        // The pointer is a plain QWidget, which has no such signal at compile time, so the spy
        // looks it up by its text signature. It is created after scrolledDown(), whose own
        // scrolling would otherwise be counted.
        QSignalSpy reset(w.data(), SIGNAL(resetFormTimeout(qint32)));
        const PaymentDataRows rows{qMakePair(QStringLiteral("Account"), QStringLiteral("1"))};
        if (cashIn)
            static_cast<WgtTarvik*>(w.data())->setPaymentData(QStringLiteral("P"), QString(), rows);
        else
            static_cast<WgtPostCheck*>(w.data())->setPaymentData(QStringLiteral("P"), QString(), rows);
        QCOMPARE(bar->value(), bar->minimum());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(reset.first().first().toInt(), cashIn ? 120000 : 60000);
        // Already at the top: nothing moves, nothing is asked.
        if (cashIn)
            static_cast<WgtTarvik*>(w.data())->setPaymentData(QStringLiteral("P"), QString(), rows);
        else
            static_cast<WgtPostCheck*>(w.data())->setCustomData(QStringLiteral("T"), QString(), QStringLiteral("d"));
        QCOMPARE(reset.count(), 1);
    }
}

// Covers named amounts: where a new one is placed, what a repeated or unknown name does, and the
// two ways to set a value.
void TestCashIn::customAmounts()
{
    WgtTarvik w;
    // Set before any number is shown, as setCustomAmount() formats with this currency.
    w.setCurrencyId(643);
    w.addCustomAmount(QStringLiteral("a"), QStringLiteral("First"));
    w.addCustomAmount(QStringLiteral("b"), QStringLiteral("Second"));
    w.addCustomAmount(QStringLiteral("a"), QStringLiteral("Again"));
    auto* row = qobject_cast<QBoxLayout*>(find<QWidget>(&w, "widgetCommissionAndToPay")->layout());
    QCOMPARE(row->count(), 4);
    QStringList order;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        // The two fixed entries are widgets, while a named amount is a nested layout, for which
        // widget() is null; its caption is the second item in that layout.
        if (item->widget())
            order << item->widget()->objectName();
        else
            order << qobject_cast<QLabel*>(item->layout()->itemAt(1)->widget())->text();
    }
    // A new amount goes to the front, so "Second" stands before "First". "Again" is absent because
    // the name "a" was already taken, and the first caption stays.
    QCOMPARE(order, (QStringList{"Second", "First", "widgetCommission", "widgetToPay"}));
    // The value over the caption, by object name for the sheet.
    QLayout* block = row->itemAt(1)->layout();
    // Position 1 is the block named "a", so this label is the one the updates below have to
    // change.
    QLabel* value = qobject_cast<QLabel*>(block->itemAt(0)->widget());
    QCOMPARE(value->objectName(), QStringLiteral("customAmount"));
    QCOMPARE(block->itemAt(1)->widget()->objectName(), QStringLiteral("customAmountText"));

    w.updateCustomAmount(QStringLiteral("a"), QStringLiteral("5.00"));
    QCOMPARE(value->text(), QStringLiteral("5.00"));
    // Neither setter creates a block for an unknown name; the row still has four entries.
    w.updateCustomAmount(QStringLiteral("unknown"), QStringLiteral("9.00"));
    w.setCustomAmount(QStringLiteral("unknown"), 9);
    QCOMPARE(row->count(), 4);
    // A number is formatted as currency, whereas updateCustomAmount() shows the text it is given.
    w.setCustomAmount(QStringLiteral("a"), 7.5);
    QCOMPARE(value->text(), CurrencyUtility::getCurrencyString(7.5, 2, 643, false));
}

// Pins down what updateTranslation() keeps and what it empties, since callers have to set the
// emptied values again. The amount, its description and the provider name stay; the commission,
// the sum to pay and the table go.
void TestCashIn::cashInTranslationEmptiesValues()
{
    WgtTarvik w;
    w.setAmounts(QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("95"));
    QCOMPARE(label(&w, "lCommission")->text(), QStringLiteral("<b>5</b>"));
    w.setPaymentDescription(QStringLiteral("For the account"));
    w.setPaymentData(QStringLiteral("City Water"), QString(), {});
    w.setButtonsText(QStringLiteral("Later"), QStringLiteral("Now"));
    w.setHowToPayText(QStringLiteral("Coins too"));
    w.updateTranslation();
    for (const char* empty : {"lCommission", "lToPay", "lPayFields"})
        QVERIFY2(label(&w, empty)->text().isEmpty(), empty);
    QCOMPARE(label(&w, "lAmount")->text(), QStringLiteral("100"));
    QCOMPARE(label(&w, "lAmountDescription")->text(), QStringLiteral("For the account"));
    QCOMPARE(label(&w, "lProviderName")->text(), QStringLiteral("City Water"));
    // Texts given through setButtonsText() and setHowToPayText() do not outlast the call; the
    // standard ones return.
    QCOMPARE(button(&w, "pbBack")->text(), QStringLiteral("< Back"));
    QCOMPARE(button(&w, "pbNext")->text(), QStringLiteral("Pay >"));
    QVERIFY(label(&w, "lHowToPay")->text().startsWith(QLatin1String("Insert notes individually.")));

    // The last argument shows or hides the value together with its caption.
    w.setCommission(QStringLiteral("Fee"), QStringLiteral("1.00"), false);
    QVERIFY(label(&w, "lCommission")->isHidden() && label(&w, "lTextCommission")->isHidden());
    w.setToPay(QStringLiteral("Credited"), QStringLiteral("99.00"), true);
    QCOMPARE(label(&w, "lTextToPay")->text(), QStringLiteral("Credited"));
    QVERIFY(!label(&w, "lToPay")->isHidden());
}

// The screen has a custom mode, with a header image, title and free text, and a payment mode with
// the provider box. The test goes back and forth, because each mode has to hide what belongs to
// the other.
void TestCashIn::confirmationModes()
{
    WgtPostCheck w;
    QWidget* wrapper = find<QWidget>(&w, "providerIconAndNameWrapper");
    QLabel* header = label(&w, "headerIcon");
    const QString image = writeImage(m_dir.filePath(QStringLiteral("offer.png")), QSize(400, 100));

    w.setCustomData(QStringLiteral("Your offer"), image, QStringLiteral("<b>Terms</b> apply"));
    QVERIFY(wrapper->isHidden());
    // The width sets the limit again: 400 becomes 162, and 100 * 162 / 400 = 40.5 is cut to 40.
    QVERIFY(!header->isHidden());
    // Scaled into the provider box's logo room with its proportions.
    QCOMPARE(header->pixmap(Qt::ReturnByValue).size(), QSize(162, 40));
    QCOMPARE(label(&w, "label")->text(), QStringLiteral("Your offer"));
    QCOMPARE(label(&w, "lPayFields")->text(), QStringLiteral("<b>Terms</b> apply"));

    // An image that cannot be read hides the header left from the call before, while title and
    // text are still replaced.
    w.setCustomData(QStringLiteral("No image"), m_dir.filePath(QStringLiteral("missing.png")), QStringLiteral("x"));
    QVERIFY(header->isHidden());
    QCOMPARE(label(&w, "label")->text(), QStringLiteral("No image"));

    // Brings the header back first, so that the payment data really has something to hide.
    w.setCustomData(QStringLiteral("Again"), image, QStringLiteral("x"));
    w.setPaymentData(QStringLiteral("City Water"), QString(), {});
    QVERIFY(!wrapper->isHidden());
    QVERIFY(header->isHidden());
    QCOMPARE(label(&w, "label")->text(), QStringLiteral("Please confirm information entered"));

    // updateTranslation empties the images and the box, keeps the table and
    // every widget's visibility.
    const QString table = label(&w, "lPayFields")->text();
    // The opposite of the cash-in screen, where the provider name stays and the table is emptied.
    w.updateTranslation();
    QCOMPARE(label(&w, "lPayFields")->text(), table);
    QCOMPARE(label(&w, "lProviderName")->text(), QString());
    QVERIFY(!wrapper->isHidden());
}

void TestCashIn::confirmationTable()
{
    WgtPostCheck w;
    w.setPaymentData(QStringLiteral("Fibrenet"), QString(),
                     {qMakePair(QStringLiteral("Tariff"), QStringLiteral("Family")),
                      qMakePair(QString(), QStringLiteral("Free month"))});
    const QString rows = QString::fromLatin1(checkRow).arg(QStringLiteral("Provider name"), QStringLiteral("Fibrenet"))
                         + QString::fromLatin1(checkRow).arg(QStringLiteral("Tariff"), QStringLiteral("Family"))
                         + QStringLiteral("<tr><td colspan='5' align='center'>Free month</td></tr>");
    const QString text = label(&w, "lPayFields")->text();
    // The start and the end are compared separately, which leaves the attributes of the body tag
    // open.
    QVERIFY(text.startsWith(QLatin1String("<html><head><style type=\"text/css\"> th, td { font-family: Roboto; "
                                          "font-weight: normal; font-size: 18px;} </style></head><body")));
    QVERIFY(text.endsWith(QStringLiteral("<table cellpadding='4'>%1</table></body></html>").arg(rows)));
    // The complete table element is compared, so the tariff row of the first call must be gone and
    // not merely followed by new rows.
    w.setPaymentData(QStringLiteral("Fibrenet"), QString(), {});
    QVERIFY(label(&w, "lPayFields")->text().contains(
        QStringLiteral("<table cellpadding='4'>%1</table>")
            .arg(QString::fromLatin1(checkRow).arg(QStringLiteral("Provider name"), QStringLiteral("Fibrenet")))));
}

// The middle column is the text expected on the main menu button, not an argument. Only the form
// with six arguments shows that button; with five it gets its text but stays hidden, and with four
// it is expected to read "%p%".
void TestCashIn::buttonProperty_data()
{
    QTest::addColumn<int>("arguments");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<bool>("middleVisible");
    QTest::newRow("six") << 6 << "Menu" << true;
    QTest::newRow("five") << 5 << "Menu" << false;
    QTest::newRow("four") << 4 << "%p%" << false;
}

// Calls setButtonProperty with six, five or four arguments by name. invokeMethod() returns false
// when no slot matches the name and the argument types, so each QVERIFY also proves that this form
// exists.
void TestCashIn::buttonProperty()
{
    QFETCH(int, arguments);
    QFETCH(QString, middle);
    QFETCH(bool, middleVisible);
    WgtPostCheck w;
    const QString back = QStringLiteral("Back"), next = QStringLiteral("Pay"), menu = QStringLiteral("Menu");
    // Through the meta-object, as the slots with fewer arguments exist too.
    if (arguments == 6)
        QVERIFY(QMetaObject::invokeMethod(&w, "setButtonProperty", Q_ARG(QString, back), Q_ARG(bool, true),
                                          Q_ARG(QString, next), Q_ARG(bool, false), Q_ARG(QString, menu),
                                          Q_ARG(bool, true)));
    else if (arguments == 5)
        QVERIFY(QMetaObject::invokeMethod(&w, "setButtonProperty", Q_ARG(QString, back), Q_ARG(bool, true),
                                          Q_ARG(QString, next), Q_ARG(bool, false), Q_ARG(QString, menu)));
    else
        QVERIFY(QMetaObject::invokeMethod(&w, "setButtonProperty", Q_ARG(QString, back), Q_ARG(bool, true),
                                          Q_ARG(QString, next), Q_ARG(bool, false)));
    // The widget adds the arrows to the plain words it was given. The next button gets its text
    // although the same call hides it.
    QCOMPARE(button(&w, "pbBack")->text(), QStringLiteral("< Back"));
    QCOMPARE(button(&w, "pbNext")->text(), QStringLiteral("Pay >"));
    QCOMPARE(button(&w, "pbBackToMain")->text(), middle);
    QVERIFY(!button(&w, "pbBack")->isHidden());
    QVERIFY(button(&w, "pbNext")->isHidden());
    QCOMPARE(!button(&w, "pbBackToMain")->isHidden(), middleVisible);

    // The payment data brings the texts back; visibility stays.
    w.setPaymentData(QStringLiteral("P"), QString(), {});
    // The texts from setButtonProperty() last only until the next payment data, but a button
    // hidden by it remains hidden.
    QCOMPARE(button(&w, "pbBack")->text(), QStringLiteral("< Correct"));
    QCOMPARE(button(&w, "pbBackToMain")->text(), QStringLiteral(" Main menu"));
    QCOMPARE(button(&w, "pbNext")->text(), QStringLiteral("Next >"));
    QVERIFY(button(&w, "pbNext")->isHidden());
    QCOMPARE(!button(&w, "pbBackToMain")->isHidden(), middleVisible);
}

void TestCashIn::confirmationScrollsAndStyle()
{
    WgtPostCheck w;
    QSignalSpy back(&w, &AbstractWgtPostCheck::backClicked);
    QSignalSpy next(&w, &AbstractWgtPostCheck::nextClicked);
    QSignalSpy menu(&w, &AbstractWgtPostCheck::toMainMenuClicked);
    QSignalSpy reset(&w, &AbstractWgtPostCheck::resetFormTimeout);
    for (const char* name : {"pbBack", "pbNext", "pbBackToMain"})
        button(&w, name)->click();
    QCOMPARE(back.count() + next.count() + menu.count(), 3);
    QCOMPARE(button(&w, "pbBackToMain")->iconSize(), QSize(30, 30));
    auto* area = find<QScrollArea>(&w, "scrollArea");
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        // The range lets the value move from 0 to 30, giving one signal per bar.
        bar->setRange(0, 100);
        bar->setValue(30);
    }
    QCOMPARE(reset.count(), 2);
    QCOMPARE(reset.last().first().toInt(), 60000);
    // The detail style goes to the table's label alone, not to the whole screen.
    w.setDetailStyleSheet(QStringLiteral("color: blue;"));
    QCOMPARE(label(&w, "lPayFields")->styleSheet(), QStringLiteral("color: blue;"));
}

void TestCashIn::screenshots()
{
    // Owns the database plug-in behind pay() and closes it when destroyed, so it has to outlive
    // the loop that uses that pointer.
    ShowcaseCatalogue catalogue;
    QVERIFY2(catalogue.open(), qPrintable(catalogue.error()));
    const struct { const char* language; const char* pay; const char* title; } texts[] = {
        {"en", "Pay >", "Please confirm information entered"},
        {"ru", "Оплатить >", "Проверьте правильность введённых данных"},
        {"pt", "Pagar >", "Por favor, confirme a informação inserida"}};
    for (const auto& text : texts) {
        // The language is set before the screens are built, so these checks cover the texts the
        // constructors write, without a call to updateTranslation().
        Translator t;
        t.setLanguage(QLatin1String(text.language));
        WgtTarvik cash;
        WgtPostCheck check;
        QCOMPARE(button(&cash, "pbNext")->text(), QString::fromUtf8(text.pay));
        // The instructions name the key by the words it shows.
        const QString key = QString::fromUtf8(text.pay).remove(QStringLiteral(" >"));
        QVERIFY2(label(&cash, "lHowToPay")->text().contains(QLatin1Char('"') + key + QLatin1Char('"')),
                 qPrintable(label(&cash, "lHowToPay")->text()));
        QCOMPARE(label(&check, "label")->text(), QString::fromUtf8(text.title));
        // A failed check inside the helper marks the test as failed but returns only from the
        // helper, so the remaining languages still run.
        shootScreens(catalogue.pay(), QLatin1String(text.language));
    }
}

// The sample catalogue's internet provider with its account and tariff list,
// a shown attribute and the commission, as the payment process fills them.
void TestCashIn::shootScreens(AbstractDbPay* pay, const QString& language)
{
    Provider fibre = pay->getProvider(QStringLiteral("3001"));
    QCOMPARE(fibre.fields.size(), 2);
    // Taken by reference so the values end up in fibre. The list field gets the value of an entry,
    // "2", and the other field an account number.
    for (Field& f : fibre.fields)
        f.userValue = f.type == QLatin1String("list") ? QStringLiteral("2") : QStringLiteral("40051234");
    PaymentAttributeList attributes;
    attributes << PaymentAttribute::getTextAttributeForShow(QStringLiteral("Debt"), QStringLiteral("12.50"));

    WgtTarvik cash;
    cash.resize(1280, 810);
    // Has to come before the data, since it empties the table, the commission and the sum to pay.
    cash.updateTranslation();
    cash.setCurrencyId(fibre.currencyId);
    cash.setPaymentData(fibre, attributes);
    // The amount must be added before it is set, because an unknown name is ignored.
    cash.addCustomAmount(QStringLiteral("bonus"), QStringLiteral("Bonus"));
    cash.setCustomAmount(QStringLiteral("bonus"), 1);
    cash.setAmounts(200, 4, 196);
    cash.setPaymentDescription(fibre.name);
    cash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cash));
    // The field holds "2", yet the table has to show the word the customer knows.
    QVERIFY(label(&cash, "lPayFields")->text().contains(QLatin1String("Family")));
    // Succeeds without writing anything when SHOWCASE_SCREENSHOTS is not set.
    QVERIFY(keepScreenshot(&cash, QStringLiteral("wgttarvik_") + language));

    WgtPostCheck check;
    check.resize(1280, 810);
    check.setPaymentData(fibre, attributes);
    check.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    QVERIFY(keepScreenshot(&check, QStringLiteral("wgtpostcheck_") + language));
    // Reuses the widget that just showed payment data, so the picture also shows the change to the
    // custom mode.
    check.setCustomData(QStringLiteral("Fibrenet offer"),
                        ApplicationPaths::getInstance()->logosPath() + QStringLiteral("3001.png"),
                        QStringLiteral("<p style='font-size: 18pt'>The first month of <b>Family</b> is free.</p>"));
    QVERIFY(keepScreenshot(&check, QStringLiteral("wgtpostcheck_custom_") + language));
}

QTEST_MAIN(TestCashIn)
#include "tst_cashin.moc"

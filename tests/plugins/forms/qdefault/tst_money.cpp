/*
 * Exercises two payment screens, WgtTarvik for taking cash in and WgtCashout for paying it out, by
 * calling their setters and reading child labels and buttons by object name. Expected amounts come
 * from money() and the expected payment table from tableOf(), which repeats the whole HTML. Row
 * positions and text fit are measured on a shown window, so those tests wait until it is exposed.
 * On the cash-out screen init() comes first, then dispense() and showMessage() change what it
 * shows.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <wgtcashout.h>
#include <wgttarvik.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>
#include <translator/translator.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QString money(double v, int currency)
{
    return CurrencyUtility::getCurrencyString(v, 2, currency, false);
}

QString tableOf(const QString& rows)
{
    // The table is compared character by character, so a change to its style must be repeated
    // here. The rows go in with the last arg() call: a "%2" inside a caption, as in the "Ref %2"
    // row, then stays text and is not taken for a marker.
    const int font = layoutSuffix == "15" ? 22 : 24;
    return QStringLiteral("<html><head><style type=\"text/css\"> th, td { font-family: Arial; font-weight: normal; "
                          "font-size: %1px;} </style></head><body style=\"margin: 0; padding: 0; -moz-user-select: "
                          "none; -khtml-user-select: none; user-select: none; -webkit-user-select: none;\" "
                          "ondragstart=\"return false\"><table>%2</table></body></html>")
        .arg(font)
        .arg(rows);
}

Provider provider()
{
    // The typed value holds angle brackets, and the list field stores "n", which stands for a
    // caption with markup in it. Together they let a test see both the lookup of list captions and
    // the escaping.
    Provider p;
    p.id = "prv7";
    p.name = "City power";
    Field account;
    account.caption = "Account";
    account.userValue = "12<3>";
    Field tariff;
    tariff.caption = "Tariff";
    tariff.type = "list";
    tariff.userValue = "n";
    tariff.values = {VarValue("d", "Day"), VarValue("n", "<i>Night</i>")};
    p.fields = FieldList({account, tariff});
    return p;
}

// Seconds of a screen's count-down pass in milliseconds.
void hurry(QWidget* w)
{
    // Reaches the timers owned by the screen at any depth, so it has to be called once the
    // count-down timer exists. The check for 1000 ms makes sure that a tick stood for one second
    // before it is cut to 2 ms; five ticks then take about 10 ms.
    for (QTimer* t : w->findChildren<QTimer*>()) {
        QCOMPARE(t->interval(), 1000);
        t->setInterval(2);
    }
}

}

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cashInAmounts();
    void cashInCaptionsAndButtons();
    void cashInTable_data();
    void cashInTable();
    void cashInRowsFromProvider();
    void customRowsNewestOnTop();
    void cashInUpdateTranslation();
    void cashoutDrivenByItsBase();
    void cashoutMessageCountsDown();
    void cashoutTimerCaption_data();
    void cashoutTimerCaption();
    void cashoutMessageLiesWhole_data();
    void cashoutMessageLiesWhole();
    void cashoutInstructionsLieWhole_data();
    void cashoutInstructionsLieWhole();
    void screenshots();

private:
    QScopedPointer<TempAppRoot> m_root;
};

void TestMoney::initTestCase()
{
    m_root.reset(new TempAppRoot);
}

void TestMoney::cashInAmounts()
{
    WgtTarvik w;
    QCOMPARE(w.size(), layoutSuffix == "15" ? QSize(1024, 640) : QSize(1280, 800));
    w.setCurrencyId(643);
    // The numeric overload is expected to format amounts in the currency set before it; the string
    // overload below shows its arguments as given. Both put the commission in bold.
    w.setAmounts(100, 2.5, 97.5);
    QCOMPARE(child<QLabel>(&w, "lAmount")->text(), money(100, 643));
    QCOMPARE(child<QLabel>(&w, "lCommission")->text(), "<b>" + money(2.5, 643) + "</b>");
    QCOMPARE(child<QLabel>(&w, "lToPay")->text(), money(97.5, 643));
    w.setAmounts("1", "2", "3");
    QCOMPARE(child<QLabel>(&w, "lAmount")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(&w, "lCommission")->text(), QStringLiteral("<b>2</b>"));
    w.setPaymentDescription("Fee <b>2%</b>");
    QCOMPARE(child<QLabel>(&w, "lAmountDescription")->text(), QStringLiteral("Fee <b>2%</b>"));
}

void TestMoney::cashInCaptionsAndButtons()
{
    WgtTarvik w;
    QSignalSpy back(&w, &AbstractWgtTarvik::backClicked);
    QSignalSpy next(&w, &AbstractWgtTarvik::nextClicked);
    press(&w, "pbBack");
    press(&w, "pbNext");
    QCOMPARE(back.count(), 1);
    QCOMPARE(next.count(), 1);

    w.setButtonsText("Return", "Pay now");
    w.setButtonsState(false, true);
    QCOMPARE(child<QPushButton>(&w, "pbBack")->text(), QStringLiteral("Return"));
    QVERIFY(!child<QPushButton>(&w, "pbBack")->isEnabled());
    QVERIFY(child<QPushButton>(&w, "pbNext")->isEnabled());
    w.setCommission("Fee", "1.00", false);
    // isHidden() is used because this window is not shown: isVisible() would be false for every
    // child and prove nothing.
    QVERIFY(child(&w, "lTextCommission")->isHidden() && child(&w, "lCommission")->isHidden());
    w.setToPay("Goes to provider", "99.00", true);
    QCOMPARE(child<QLabel>(&w, "lTextToPay")->text(), QStringLiteral("Goes to provider"));
    QCOMPARE(child<QLabel>(&w, "lToPay")->text(), QStringLiteral("99.00"));
    w.setHowToPayText("Insert coins");
    QCOMPARE(child<QLabel>(&w, "lHowToPay")->text(), QStringLiteral("Insert coins"));
}

void TestMoney::cashInTable_data()
{
    QTest::addColumn<PaymentDataRows>("rows");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one row: with its caption")
        << PaymentDataRows{qMakePair(QString("Account"), QString("<b>42</b>"))}
        << tableOf("<tr><td>Account: </td><td><b>42</b></td></tr>");
    // A pair with an empty caption becomes a heading across both columns, while the others get a
    // colon after the caption. Values are taken as HTML, so the bold tags in the row above arrive
    // unescaped.
    QTest::newRow("rows and a heading")
        << PaymentDataRows{qMakePair(QString("Account"), QString("42")), qMakePair(QString(), QString("Extra")),
                           qMakePair(QString("Ref %2"), QString("7"))}
        << tableOf("<tr><td>Account: </td><td>42</td></tr><tr><th colspan=\"2\"><div align=\"left\">Extra</div></th>"
                   "</tr><tr><td>Ref %2: </td><td>7</td></tr>");
    QTest::newRow("no rows") << PaymentDataRows() << tableOf("");
}

void TestMoney::cashInTable()
{
    QFETCH(PaymentDataRows, rows);
    QFETCH(QString, shown);
    WgtTarvik w;
    w.setPaymentData("Provider", ":/logos/no_picture.png", rows);
    QLabel* fields = child<QLabel>(&w, "lPayFields");
    QCOMPARE(fields->text(), shown);
    QCOMPARE(fields->textFormat(), Qt::RichText);
    QCOMPARE(child<QLabel>(&w, "lProviderName")->text(), QStringLiteral("Provider"));
    QVERIFY(!child<QLabel>(&w, "lProviderIcon")->pixmap(Qt::ReturnByValue).isNull());
}

void TestMoney::cashInRowsFromProvider()
{
    PaymentAttributeList attributes;
    // Only the attribute meant for show may reach the table, and it keeps its markup. Field values
    // from the provider are escaped instead, and the tariff appears as the caption belonging to
    // "n", not as the stored value.
    attributes << PaymentAttribute::getTextAttributeForShow("Debt", "<b>10.00</b>")
               << PaymentAttribute::getTextAttributeForPrint("Receipt only", "x");
    WgtTarvik w;
    w.setPaymentData(provider(), attributes);
    QCOMPARE(child<QLabel>(&w, "lPayFields")->text(),
             tableOf("<tr><td>Account: </td><td>12&lt;3&gt;</td></tr><tr><td>Tariff: </td><td>&lt;i&gt;Night&lt;/i&gt;</td></tr>"
                     "<tr><td>Debt: </td><td><b>10.00</b></td></tr>"));
    QCOMPARE(child<QLabel>(&w, "lProviderName")->text(), QStringLiteral("City power"));
    // No logo file: the placeholder, shrunk into the label keeping its
    // proportions (the label has them at both sizes, 180x100 and 144x80).
    QLabel* icon = child<QLabel>(&w, "lProviderIcon");
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), icon->contentsRect().size());

    // One row keeps its caption, the typed value as typed.
    Provider single = provider();
    single.fields.removeLast();
    w.setPaymentData(single, PaymentAttributeList());
    QCOMPARE(child<QLabel>(&w, "lPayFields")->text(), tableOf("<tr><td>Account: </td><td>12&lt;3&gt;</td></tr>"));
}

void TestMoney::customRowsNewestOnTop()
{
    WgtTarvik w;
    w.setCurrencyId(840);
    w.addCustomAmount("a", "First");
    w.addCustomAmount("b", "Second");
    // A repeated id adds no row and leaves the first caption, so two rows remain. Setting an
    // amount for an id that was not added must not create a row either.
    w.addCustomAmount("a", "Ignored");
    QList<QLabel*> captions = w.findChildren<QLabel*>("customAmountText");
    QCOMPARE(captions.size(), 2);
    w.setCustomAmount("a", 5);
    w.updateCustomAmount("b", "7 units");
    w.updateCustomAmount("never", "1");
    w.setCustomAmount("never", 1);
    QCOMPARE(w.findChildren<QLabel*>("customAmount").size(), 2);

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Gives the top of the first label with exactly this text, in window coordinates, or -1 if
    // there is none. A greater y lies further down, so the checks below demand the order Second,
    // First, the fee, To pay. The window must be shown before, or the layout may not have placed
    // the rows yet.
    auto y = [&](const QString& caption) {
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (l->text() == caption)
                return l->mapTo(&w, QPoint()).y();
        }
        return -1;
    };
    QVERIFY(y("Second") >= 0 && y("First") > y("Second"));
    QVERIFY(y("<b> Cash Handling Fee</b>") > y("First"));
    QVERIFY(y("To pay") > y("<b> Cash Handling Fee</b>"));
    QVERIFY(y("Ignored") < 0);
    QVERIFY(y(money(5, 840)) >= 0);
    QCOMPARE(y("7 units"), y("Second"));
}

void TestMoney::cashInUpdateTranslation()
{
    WgtTarvik w;
    w.addCustomAmount("a", "First");
    w.setAmounts("1", "2", "3");
    w.setPaymentData("Provider", ":/logos/no_picture.png", {qMakePair(QString("A"), QString("1"))});
    w.setButtonsText("x", "y");
    w.setButtonsState(false, false);
    w.setHowToPayText("custom");
    // updateTranslation() also resets: amounts, table, provider name and logo are emptied, and the
    // captions return to their defaults. The disabled state of pbNext and the added custom row
    // have to survive it.
    w.updateTranslation();
    for (const char* name : {"lAmount", "lAmountDescription", "lCommission", "lToPay", "lPayFields", "lProviderName"})
        QCOMPARE(child<QLabel>(&w, name)->text(), QString());
    QVERIFY(child<QLabel>(&w, "lProviderIcon")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(child<QPushButton>(&w, "pbNext")->text(), QStringLiteral("Pay"));
    QCOMPARE(child<QLabel>(&w, "lHowToPay")->text(),
             QStringLiteral("Insert notes individually. Wait until the amount is displayed. Then select \"Pay\"."));
    QVERIFY(!child<QPushButton>(&w, "pbNext")->isEnabled());
    QCOMPARE(w.findChildren<QLabel*>("customAmountText").size(), 1);
}

void TestMoney::cashoutDrivenByItsBase()
{
    WgtCashout w;
    QCOMPARE(w.size(), layoutSuffix == "15" ? QSize(1024, 640) : QSize(1280, 800));
    QPushButton* next = child<QPushButton>(&w, "pbNext");
    // The screen starts with 150 in lSafe and 0 in lPurse. Each dispense() adds to the purse, 50
    // and then 100 making 150, and Next is enabled by the call whose second argument is true.
    w.init(QStringLiteral("Next"), false, 150, 643);
    QCOMPARE(next->text(), QStringLiteral("Next"));
    QVERIFY(!next->isEnabled());
    QCOMPARE(child<QLabel>(&w, "lSafe")->text(), money(150, 643));
    QCOMPARE(child<QLabel>(&w, "lPurse")->text(), money(0, 643));
    QVERIFY(child(&w, "fFrame")->isHidden() && !child(&w, "lFly")->isHidden());

    w.dispense(50, false);
    QCOMPARE(child<QLabel>(&w, "lPurse")->text(), money(50, 643));
    QVERIFY(!next->isEnabled());
    w.dispense(100, true);
    QCOMPARE(child<QLabel>(&w, "lPurse")->text(), money(150, 643));
    QVERIFY(next->isEnabled());

    QSignalSpy pressed(&w, &AbstractWgtCashout::nextClicked);
    press(&w, "pbNext");
    QCOMPARE(pressed.count(), 1);
}

void TestMoney::cashoutMessageCountsDown()
{
    WgtCashout w;
    w.init(QStringLiteral("Next"), false, 20, 643);
    QSignalSpy pressed(&w, &AbstractWgtCashout::nextClicked);
    QStringList captions;
    QPushButton* next = child<QPushButton>(&w, "pbNext");
    // The 5000 ms become "Next (5)", the whole seconds left. The message enables Next, which
    // init() had left disabled, and puts the frame in place of lFly.
    w.showMessage("Take your notes", true, 5000);
    QCOMPARE(next->text(), QStringLiteral("Next (5)"));
    QVERIFY(next->isEnabled());
    QCOMPARE(child<QLabel>(&w, "lText")->text(), QStringLiteral("Take your notes"));
    QVERIFY(!child(&w, "fFrame")->isHidden() && child(&w, "lFly")->isHidden());
    // The amounts keep the message frame up.
    w.dispense(20, true);
    QVERIFY(!child(&w, "fFrame")->isHidden());

    hurry(&w);
    QTimer watch;
    // A timer with interval 0 fires on each pass of the event loop and notes the caption whenever
    // it has changed, so the steps of the count-down can be checked afterwards. QTRY_COMPARE keeps
    // the loop running meanwhile.
    connect(&watch, &QTimer::timeout, this, [&] {
        if (captions.isEmpty() || captions.last() != next->text())
            captions << next->text();
    });
    watch.start(0);
    QTRY_COMPARE(pressed.count(), 1);
    watch.stop();
    QCOMPARE(next->text(), QStringLiteral("Next"));
    QVERIFY(captions.contains("Next (4)") && captions.contains("Next (1)"));
    // Twenty milliseconds leave room for about ten more ticks, so a count-down that went on after
    // its end could press again and be noticed.
    QTest::qWait(20);
    QCOMPARE(pressed.count(), 1);   // pressed once, by itself
}

void TestMoney::cashoutTimerCaption_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("caption");
    // At zero and below the brackets disappear, so an expired count-down leaves the plain caption.
    QTest::newRow("zero") << 0 << "Next";
    QTest::newRow("negative") << -3 << "Next";
    QTest::newRow("one") << 1 << "Next (1)";
    QTest::newRow("fifteen") << 15 << "Next (15)";
}

void TestMoney::cashoutTimerCaption()
{
    QFETCH(int, left);
    QFETCH(QString, caption);
    WgtCashout w;
    w.setNextButtonText("Next");
    w.onTimer(left);
    QCOMPARE(child<QPushButton>(&w, "pbNext")->text(), caption);

    w.setText("Shown");
    w.setInfo("1", "2", false);
    QVERIFY(child(&w, "fFrame")->isHidden() && !child(&w, "lFly")->isHidden());
    // The retranslation replaces the "1" in lSafe with a fixed text but must not bring up the
    // message frame. onTimer(2) then shows that the caption from setNextButtonText() was kept.
    w.updateTranslation();
    QCOMPARE(child<QLabel>(&w, "lSafe")->text(), QStringLiteral("120222 he,"));
    QVERIFY(child(&w, "fFrame")->isHidden());
    w.onTimer(2);
    QCOMPARE(child<QPushButton>(&w, "pbNext")->text(), QStringLiteral("Next (2)"));
}

// A payout cut short tells what came out and what comes as a new bar code:
// the message lies whole in its frame, in the designed size where it fits.
void TestMoney::cashoutMessageLiesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("designedSize");   // 1 kept, 0 smaller, -1 as it fits
    QTest::newRow("paid out") << "Amount dispensed" << 1;
    QTest::newRow("change") << "Amount dispensed\nPlease wait for a receipt. The new barcode will be issued for your "
                               "change 700.00" << 0;
    QTest::newRow("change, Russian")
        << QString::fromUtf8("Сумма выдана\nДождитесь чека. На сдачу 700.00 руб. будет выдан новый штрихкод") << -1;
    QTest::newRow("wallet's balance, Russian")
        << QString::fromUtf8("Полную сумму выдать не удалось.\nЧтобы получить остаток,\nпопробуйте ещё раз.") << -1;
}

void TestMoney::cashoutMessageLiesWhole()
{
    QFETCH(QString, text);
    QFETCH(int, designedSize);
    WgtCashout w;
    auto* label = child<QLabel>(&w, "lText");
    // A font from a style sheet is applied when the widget is polished, so the designed size can
    // be read only after this call.
    label->ensurePolished();
    const qreal designed = label->font().pointSizeF();
    w.init("Next", false, 1000, 643);
    w.dispense(300, true);
    w.showMessage(text, true, 5000);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(label->text(), text);
    QVERIFY(label->isVisible());
    const QRect room = label->contentsRect();
    // Measures the text wrapped at the label's own width and with its alignment; the message
    // counts as whole only if this rectangle lies inside the contents rectangle.
    const QRect need = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
    QVERIFY2(room.contains(need), qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(need.width()).arg(need.height())
                                                 .arg(room.width()).arg(room.height())));
    // The two truths must agree: 1 demands the designed size, 0 a different one, and -1 skips the
    // check. In all three cases the size may not fall below half.
    if (designedSize >= 0)
        QCOMPARE(label->font().pointSizeF() == designed, designedSize == 1);
    QVERIFY(label->font().pointSizeF() >= designed / 2);
    const QRect page(w.mapToGlobal(QPoint(0, 0)), w.size());
    const QStringList misfits = WindowFit::widgetsOutside(&w, page) + WindowFit::cutCaptions(&w)
                                + WindowFit::cutPictures(&w, page) + WindowFit::crossingFrames(&w);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));
    // The row's tag becomes part of the file name, each run of non-word characters turning into
    // one underscore: "change, Russian" gives "change_Russian".
    QVERIFY(saveScreenshot(&w, QStringLiteral("wgtcashout_message_") + QString::fromLatin1(QTest::currentDataTag())
                                   .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"))));

    // The next message starts from the designed size again.
    w.showMessage(QStringLiteral("Amount dispensed"), true, 5000);
    QCOMPARE(label->font().pointSizeF(), designed);
}

// The designer's instructions in the frame as the screen comes in the
// kiosk's language and after a live switch to it: whole in every language,
// in the designed size where that fits.
void TestMoney::cashoutInstructionsLieWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("opening");
    // Each language gets two rows, one starting in it and one switched to it, from ru for English
    // and from en for the other two. Switched rows leave the opening empty, which skips that
    // check.
    for (const char* language : {"en", "ru", "pt"}) {
        QTest::addRow("%s", language) << language << language
                                      << QString::fromUtf8(language[0] == 'e'   ? "Insert notes individually."
                                                           : language[0] == 'r' ? "Вставляйте купюры"
                                                                                : "Agora insira as notas");
        const char* from = language[0] == 'e' ? "ru" : "en";
        QTest::addRow("%s, switched from %s", language, from) << language << from << QString();
    }
}

void TestMoney::cashoutInstructionsLieWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, start);
    QFETCH(QString, opening);
    Translator translator;
    // The start language is set before the screen is built, so its first texts are made under it;
    // the later switch is followed by updateTranslation() to renew them.
    translator.setLanguage(start);
    WgtCashout w;
    auto* label = child<QLabel>(&w, "lText");
    translator.setLanguage(language);
    w.updateTranslation();
    if (!opening.isEmpty())
        QVERIFY2(label->text().startsWith(opening), qPrintable(label->text()));
    // The English sentence must appear for en and must not appear for ru and pt, which catches a
    // text left untranslated.
    QCOMPARE(label->text() == QLatin1String("Insert notes individually. Wait until the amount is displayed. Then "
                                            "select \"Pay\"."),
             language == QLatin1String("en"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(label->isVisible());
    QVERIFY2(WindowFit::cutLabels(&w).isEmpty(), qPrintable(WindowFit::cutLabels(&w).join('\n')));
    // The font check has the same two-way form: 26 or 32 points, depending on the layout, must be
    // kept for en and must not be for ru and pt.
    QCOMPARE(label->font().pointSizeF() == (layoutSuffix == "15" ? 26 : 32), language == QLatin1String("en"));
    if (start == language)
        QVERIFY(saveScreenshot(&w, QStringLiteral("wgtcashout_instructions_") + language));
}

void TestMoney::screenshots()
{
    WgtTarvik t;
    t.setCurrencyId(643);
    t.setAmounts(500, 10, 490);
    t.setPaymentDescription("Fee 2%, at least 10");
    t.addCustomAmount("bonus", "Bonus");
    t.setCustomAmount("bonus", 5);
    t.setPaymentData(provider(), PaymentAttributeList());
    QVERIFY(saveScreenshot(&t, "wgttarvik"));

    WgtCashout c;
    // One cash-out screen serves both pictures: first the amounts after a part payout, then the
    // message frame that showMessage() puts in their place.
    c.init("Next", false, 1500, 643);
    c.dispense(500, false);
    QVERIFY(saveScreenshot(&c, "wgtcashout"));
    c.showMessage("Please take your money", true, 15000);
    QVERIFY(saveScreenshot(&c, "wgtcashout_message"));
}

QTEST_MAIN(TestMoney)
#include "tst_money.moc"

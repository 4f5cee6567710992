/*
 * Drives a WgtPaymentButtons widget through its public calls and button presses, then reads the
 * result back from its child widgets, found by object name. A generated list field goes in,
 * presses on the paging and value buttons move through it, and the eight choice buttons are
 * condensed into one string to compare. Each test builds its own widget, so no state passes
 * between them. Expected sizes and fonts follow layoutSuffix, which is fixed at compile time.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <wgtpaymentbuttons.h>

#include <support/catalogueedges.h>
#include <wwwidgets/qwwrichtextbutton.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

namespace {

// Numbering starts at 1 and key and caption share the number, so a chosen key tells which caption
// was pressed: listField(19) runs from k1/"Value 1" to k19/"Value 19".
Field listField(int count)
{
    Field f;
    f.name = "tariff";
    f.caption = "Choose a tariff";
    f.type = "list";
    for (int i = 1; i <= count; ++i)
        f.values << VarValue(QStringLiteral("k%1").arg(i), QStringLiteral("Value %1").arg(i));
    return f;
}

QwwRichTextButton* valueButton(QWidget* w, int i)
{
    return w->findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(i));
}

// The values the page shows, "-" for a hidden button.
QString page(QWidget* w)
{
    QStringList faces;
    // Eight buttons make a page, so the result always has eight parts. isHidden() reads the
    // widget's own hidden flag and, unlike isVisible(), gives a useful answer while the window has
    // not been shown.
    for (int i = 1; i <= 8; ++i) {
        QwwRichTextButton* b = valueButton(w, i);
        faces << (b->isHidden() ? QStringLiteral("-") : b->document()->toPlainText());
    }
    return faces.join(QLatin1Char('|'));
}

}

class TestChoice : public QObject
{
    Q_OBJECT
private slots:
    void paging();
    void faces();
    void steps_data();
    void steps();
    void updateTranslationResetsTexts();
    void screenshots();
};

void TestChoice::paging()
{
    WgtPaymentButtons w;
    QCOMPARE(w.size(), layoutSuffix == "15" ? QSize(1024, 640) : QSize(1280, 800));
    w.setPaymentField(listField(19), 2, 3, true);
    QCOMPARE(child<QLabel>(&w, "lFieldCaption")->text(), QStringLiteral("Choose a tariff"));
    QCOMPARE(page(&w), QStringLiteral("Value 1|Value 2|Value 3|Value 4|Value 5|Value 6|Value 7|Value 8"));
    QPushButton* back = child<QPushButton>(&w, "pbBack");
    QPushButton* next = child<QPushButton>(&w, "pbNext");
    QCOMPARE(back->text(), QStringLiteral("Back"));
    QVERIFY(!next->isHidden() && !back->isHidden());

    // With 19 values the pages hold 1-8, 9-16 and 17-19. From the second page on, the back button
    // pages instead of leaving the step, and its text says so.
    press(&w, "pbNext");
    QCOMPARE(back->text(), QStringLiteral("Previous page"));
    QVERIFY(!next->isHidden());
    press(&w, "pbNext");
    QCOMPARE(page(&w), QStringLiteral("Value 17|Value 18|Value 19|-|-|-|-|-"));
    QVERIFY(next->isHidden());

    // The chosen value arrives before the step moves on.
    QString order;
    Field chosen;
    // Both handlers append to the same string, so it records the order of the two signals and not
    // merely that both came.
    connect(&w, &AbstractWgtPaymentButtons::paymentFieldChanged, this, [&](Field f) {
        order += "field ";
        chosen = f;
    });
    connect(&w, &AbstractWgtPaymentButtons::nextClicked, this, [&] { order += "next"; });
    // The third page starts at value 17, so its second button stands for value 18 and must report
    // the key k18.
    press(&w, "pb2");
    QCOMPARE(order, QStringLiteral("field next"));
    QCOMPARE(chosen.userValue, QStringLiteral("k18"));

    // From the third page two presses only page back to the first, with no backClicked; the third
    // press, on the first page, emits it.
    QSignalSpy leave(&w, &AbstractWgtPaymentButtons::backClicked);
    press(&w, "pbBack");
    press(&w, "pbBack");
    QCOMPARE(back->text(), QStringLiteral("Back"));
    QCOMPARE(leave.count(), 0);
    press(&w, "pbBack");
    QCOMPARE(leave.count(), 1);

    // A new field starts on its first page.
    w.setPaymentField(listField(3), 1, 1, true);
    QCOMPARE(page(&w), QStringLiteral("Value 1|Value 2|Value 3|-|-|-|-|-"));
    QVERIFY(next->isHidden());
}

void TestChoice::faces()
{
    WgtPaymentButtons w;
    QwwRichTextButton* b = valueButton(&w, 1);
    const int font = layoutSuffix == "15" ? 16 : 18;
    // The catalogue's value is text in the face, centred in the face's font.
    w.setVariantInfo(b, "<i>Night</i> tariff");
    QCOMPARE(b->document()->toPlainText(), QStringLiteral("<i>Night</i> tariff"));
    const QString face = b->html();
    QVERIFY2(!face.contains("font-style:italic"), qPrintable(face));
    QVERIFY(face.contains(QStringLiteral("font-size:%1pt").arg(font)) && face.contains("font-weight:600"));
    QVERIFY(face.contains("Arial") && face.contains("align=\"center\""));
    QVERIFY(!b->isHidden());
    // An empty value hides the button and also clears its document, so no old text can reappear
    // when the button is shown again.
    w.setVariantInfo(b, QString());
    QVERIFY(b->isHidden());
    QVERIFY(b->document()->toPlainText().isEmpty());

    // A value too long for its button ends visibly on the screen.
    const QString name = longCatalogueName();
    w.show();
    w.setVariantInfo(b, name);
    QVERIFY2(endsVisibly(b->document()->toPlainText(), name), qPrintable(b->document()->toPlainText()));
    QVERIFY(wordsWithinButton(b));
    saveScreenshot(&w, QStringLiteral("choice_longname"));
    w.hide();

    QPushButton* back = child<QPushButton>(&w, "pbBack");
    w.setVariantInfo(back, "Changed");   // no choice button: ignored
    QCOMPARE(back->text(), QStringLiteral("Back"));
    QVERIFY(!back->isHidden());
}

void TestChoice::steps_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1 of 4") << 1 << 4 << true;
    // A count of 0 means the total is unknown, and the whole step panel is hidden rather than
    // showing "3 of 0".
    QTest::newRow("no count") << 3 << 0 << false;
}

void TestChoice::steps()
{
    QFETCH(int, number);
    QFETCH(int, count);
    QFETCH(bool, shown);
    WgtPaymentButtons w;
    w.setStep(number, count);
    QCOMPARE(!child(&w, "wSteps")->isHidden(), shown);
    if (shown) {
        QCOMPARE(child<QLabel>(&w, "lStep")->text(), QString::number(number));
        QCOMPARE(child<QLabel>(&w, "lStepText")->text(), QStringLiteral("step of"));
        QCOMPARE(child<QLabel>(&w, "lStepTotal")->text(), QString::number(count));
    }
}

void TestChoice::updateTranslationResetsTexts()
{
    WgtPaymentButtons w;
    w.setPaymentField(listField(12), 1, 2, true);
    // Twelve values leave four for the second page, so buttons 1-4 are visible and 5-8 hidden when
    // the translation is updated. The checks below rely on that split: button 1 loses its text but
    // stays visible, button 5 stays hidden.
    press(&w, "pbNext");
    w.updateTranslation();
    QCOMPARE(child<QPushButton>(&w, "pbBack")->text(), QStringLiteral("Back"));
    QCOMPARE(child<QLabel>(&w, "lFieldCaption")->text(), QString());
    QCOMPARE(child<QLabel>(&w, "lStep")->text(), QString());
    QVERIFY(valueButton(&w, 1)->document()->toPlainText().isEmpty());
    QVERIFY(!valueButton(&w, 1)->isHidden());   // visibility stays
    QVERIFY(valueButton(&w, 5)->isHidden());
}

void TestChoice::screenshots()
{
    WgtPaymentButtons w;
    // Eleven values give one full page and one with three buttons, so the two pictures cover both
    // looks.
    w.setPaymentField(listField(11), 2, 3, true);
    QVERIFY(saveScreenshot(&w, "wgtpaymentbuttons"));
    press(&w, "pbNext");
    QVERIFY(saveScreenshot(&w, "wgtpaymentbuttons_page2"));
}

QTEST_MAIN(TestChoice)
#include "tst_choice.moc"

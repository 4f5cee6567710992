// The showcase's choice buttons on the base class's paging.
#include <showcaselook.h>
#include <wgtpaymentbuttons.h>

#include <translator/translator.h>
#include <wwwidgets/qwwrichtextbutton.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// Twenty entries make three pages of eight: 1 to 8, 9 to 16, and 17 to 20 with four places over.
// The first part of a value is what userValue returns after a click, the second is the button's
// face.
Field twentyValues()
{
    Field f;
    f.name = QStringLiteral("plan");
    f.caption = QStringLiteral("Choose a plan");
    f.type = QStringLiteral("list");
    for (int i = 1; i <= 20; ++i)
        f.values << VarValue(QStringLiteral("p%1").arg(i), QStringLiteral("Plan %1").arg(i));
    return f;
}

QwwRichTextButton* tile(QWidget* w, int n)
{
    return w->findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n));
}

template <class T>
T* find(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// The faces of the page, "-" for a hidden button.
QString shownPage(QWidget* w)
{
    // isHidden() reads the button's own flag, so the answer is right even when the window was
    // never shown. A visible tile without text gives an empty entry, which stays distinct from
    // "-".
    QStringList faces;
    for (int n = 1; n <= 8; ++n)
        faces << (tile(w, n)->isHidden() ? QStringLiteral("-") : tile(w, n)->document()->toPlainText());
    return faces.join(QLatin1Char('|'));
}

}

class TestChoice : public QObject
{
    Q_OBJECT
private slots:
    // If this check fails, QtTest runs none of the other tests, so the font comparisons are not
    // made with substitute faces.
    void initTestCase() { QVERIFY(ShowcaseLook::loadFonts()); }
    void pagingAndMapping();
    void faces();
    void steps_data();
    void steps();
    void translationKeepsVisibility();
    void screenshots();
};

void TestChoice::pagingAndMapping()
{
    WgtPaymentButtons w;
    QCOMPARE(w.size(), QSize(1234, 805));
    w.setPaymentField(twentyValues(), 1, 2, true);
    QCOMPARE(find<QLabel>(&w, "lFieldCaption")->text(), QStringLiteral("Choose a plan"));
    QCOMPARE(shownPage(&w), QStringLiteral("Plan 1|Plan 2|Plan 3|Plan 4|Plan 5|Plan 6|Plan 7|Plan 8"));
    auto* back = find<QPushButton>(&w, "pbBack");
    QCOMPARE(back->text(), QStringLiteral("Back"));
    find<QPushButton>(&w, "pbNext")->click();
    QCOMPARE(back->text(), QStringLiteral("Previous page"));
    find<QPushButton>(&w, "pbNext")->click();
    // Two pages forward skip 16 values; the remaining four fill pb1 to pb4, the other tiles are
    // hidden and so is pbNext.
    QCOMPARE(shownPage(&w), QStringLiteral("Plan 17|Plan 18|Plan 19|Plan 20|-|-|-|-"));
    QVERIFY(find<QPushButton>(&w, "pbNext")->isHidden());
    // Upper row left to right, then the lower row: pb4 is the fourth value.
    Field chosen;
    connect(&w, &AbstractWgtPaymentButtons::paymentFieldChanged, this, [&](Field f) { chosen = f; });
    tile(&w, 4)->click();
    // On the third page pb4 stands for value 16 + 4 = 20.
    QCOMPARE(chosen.userValue, QStringLiteral("p20"));
    back->click();
    tile(&w, 5)->click();
    // Back on the second page the same kind of sum gives 8 + 5 = 13, so the mapping follows the
    // page shown and not the last click.
    QCOMPARE(chosen.userValue, QStringLiteral("p13"));
}

void TestChoice::faces()
{
    WgtPaymentButtons w;
    QwwRichTextButton* b = tile(&w, 2);
    w.setVariantInfo(b, QStringLiteral("Night"));
    QTextDocument doc;
    // The button's html is parsed into a separate document, so the checks read the format that the
    // text itself carries and not the widget's font.
    doc.setHtml(b->html());
    const QTextBlock block = doc.begin();
    // The mask leaves out other alignment flags that the block may have.
    QCOMPARE(block.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    const QTextCharFormat format = block.begin().fragment().charFormat();
    QCOMPARE(format.fontPointSize(), 18.0);
    QCOMPARE(format.fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
    w.setVariantInfo(b, QString());
    // An empty text hides the tile, and the next non-empty one must bring it back.
    QVERIFY(b->isHidden());
    w.setVariantInfo(b, QStringLiteral("Day"));
    QVERIFY(!b->isHidden());
    QCOMPARE(b->document()->toPlainText(), QStringLiteral("Day"));
    auto* next = find<QPushButton>(&w, "pbNext");
    w.setVariantInfo(next, QStringLiteral("x"));
    // pbNext is not one of the tiles, so setVariantInfo() leaves its caption alone.
    QCOMPARE(next->text(), QStringLiteral("Next page >"));
}

void TestChoice::steps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::newRow("3") << 3 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestChoice::steps()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    WgtPaymentButtons w;
    // isVisible() is true only when the parents are shown as well, so the "3" row needs the window
    // on screen.
    w.show();
    w.setStep(2, count);
    QCOMPARE(find<QWidget>(&w, "wSteps")->isVisible(), shown);
    QCOMPARE(find<QLabel>(&w, "lStep")->text(), QStringLiteral("2"));
    // The labels are filled even when the count is 0 or -1 and the steps are hidden.
    QCOMPARE(find<QLabel>(&w, "lStepTotal")->text(), QString::number(count));
}

void TestChoice::translationKeepsVisibility()
{
    WgtPaymentButtons w;
    w.show();
    w.setPaymentField(twentyValues(), 1, 2, true);
    w.setVariantInfo(tile(&w, 7), QString());
    w.changeBackButtonText(false);
    Translator t;
    t.setLanguage(QStringLiteral("ru"));
    // The language has to be set first: updateTranslation() fills in the texts of the language in
    // force.
    w.updateTranslation();
    // Eight entries: the faces are emptied, yet the seventh tile stays hidden and the others stay
    // visible.
    QCOMPARE(shownPage(&w), QStringLiteral("||||||-|"));
    QCOMPARE(find<QLabel>(&w, "lFieldCaption")->text(), QString());
    QCOMPARE(find<QLabel>(&w, "lStep")->text(), QString());
    QCOMPARE(find<QPushButton>(&w, "pbBack")->text(), QStringLiteral("< Назад"));
    QCOMPARE(find<QLabel>(&w, "lStepText")->text(), QStringLiteral("шаг из"));
    w.changeBackButtonText(true);
    QCOMPARE(find<QPushButton>(&w, "pbBack")->text(), QStringLiteral("Назад"));
}

void TestChoice::screenshots()
{
    // Without the variable each language is still built and shown, only the saving is left out.
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("pt")}) {
        Translator t;
        t.setLanguage(language);
        // Transparent: drawn over a backdrop as the main window gives it.
        QWidget backdrop;
        // The selector keeps the grey on the backdrop; a bare rule would also reach the widgets
        // inside it.
        backdrop.setStyleSheet(QStringLiteral("QWidget#backdrop { background-color: #b0b0b0; }"));
        backdrop.setObjectName(QStringLiteral("backdrop"));
        backdrop.resize(1280, 810);
        // The backdrop owns the screen and deletes it at the end of each turn.
        auto* w = new WgtPaymentButtons(&backdrop);
        w->updateTranslation();
        w->resize(1280, 810);
        w->setPaymentField(twentyValues(), 2, 3, true);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(backdrop.grab().save(folder + QStringLiteral("/wgtpaymentbuttons_") + language + ".png"));
        }
    }
}

QTEST_MAIN(TestChoice)
#include "tst_choice.moc"

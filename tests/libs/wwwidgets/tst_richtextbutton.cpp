/*
 * Checks a push button whose face is a rich text document: its class identity, its text and HTML,
 * its style sheet colours and the cutting of a long text to the button's size. The colour tests
 * show the widget, grab it as an image and count pixels. They therefore need a window system and
 * wait until the window is exposed.
 */
#include <wwwidgets/qwwrichtextbutton.h>

#include <QTextDocument>
#include <QtTest>

namespace {
// Only exact matches count, so the blended pixels at the edges of letters belong to neither
// colour. The thresholds in the tests leave room for them.
int countColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}
}

class TestRichTextButton : public QObject
{
    Q_OBJECT
private slots:
    void keepsItsClassName();
    void faceIsTheDocument();
    void propertySelectorFollowsSetProperty();
    void styleSheetColourReachesTheText();
    void fittedFaceFollowsTheSize();
};

void TestRichTextButton::keepsItsClassName()
{
    QWidget parent;
    QwwRichTextButton* button = new QwwRichTextButton(&parent);
    QPushButton plain(&parent);
    // Style sheets select widgets by this name, and the sheets in the tests below rely on it.
    QCOMPARE(QString(button->metaObject()->className()), QString("QwwRichTextButton"));
    QObject* object = button;
    QVERIFY(qobject_cast<QwwRichTextButton*>(object));
    QVERIFY(!qobject_cast<QwwRichTextButton*>(&plain));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    button->click();
    QCOMPARE(clicked.count(), 1);
}

void TestRichTextButton::faceIsTheDocument()
{
    QwwRichTextButton button;
    button.setHtml("<center><b>Mobile</b> operators</center>");
    // text() returns the document's plain text, without the markup that setHtml was given.
    QCOMPARE(button.text(), QString("Mobile operators"));
    QVERIFY(button.html().contains("font-weight"));
    // setText takes its argument literally, so the tags become visible characters of the face.
    button.setText("<b>raw</b>");
    QCOMPARE(button.text(), QString("<b>raw</b>"));
    button.setHtml(QString());
    QVERIFY(button.text().isEmpty());
    button.setHtml("<p>a</p><p>b</p><p>c</p>");
    // The hint must grow with the document: three paragraphs need more height than an empty
    // button.
    QVERIFY(button.sizeHint().height() > QwwRichTextButton().sizeHint().height());
}

void TestRichTextButton::propertySelectorFollowsSetProperty()
{
    QWidget page;
    page.setObjectName("widgetContent");
    page.setStyleSheet("#widgetContent QwwRichTextButton { background-color: rgb(0,0,255); border: none; }"
                       "#widgetContent QwwRichTextButton[isGroup=\"true\"] { background-color: rgb(255,0,0); }");
    QwwRichTextButton* button = new QwwRichTextButton(&page);
    button->setObjectName("pb1");
    button->resize(120, 60);
    page.resize(200, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QColor blue(0, 0, 255), red(255, 0, 0);
    QImage face = button->grab().toImage();
    // The face has 120 * 60 = 7200 pixels, so more than 5000 means that the background fills it.
    QVERIFY(countColour(face, blue) > 5000);
    // Qt does not by itself evaluate a property selector again when the property changes, so the
    // button has to renew its style. Otherwise the next grab would still be blue.
    button->setProperty("isGroup", true);
    face = button->grab().toImage();
    QVERIFY(countColour(face, red) > 5000);
    QCOMPARE(countColour(face, blue), 0);
    button->setProperty("isGroup", false);
    QVERIFY(countColour(button->grab().toImage(), blue) > 5000);
}

void TestRichTextButton::styleSheetColourReachesTheText()
{
    QwwRichTextButton button;
    button.setObjectName("pb1");
    button.setStyleSheet("QwwRichTextButton#pb1 { background-color: black; border: none; color: white; }");
    button.resize(200, 80);
    // The HTML names no colour, so white letters can only come from the style sheet.
    button.setHtml("<center style=\"font-size: 18pt; font-weight:bold\">ABC</center>");
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QImage face = button.grab().toImage();
    QVERIFY(countColour(face, Qt::white) > 20);
    // Of 200 * 80 = 16000 pixels, more than 10000 must be background; the letters cover a small
    // part.
    QVERIFY(countColour(face, Qt::black) > 10000);
}

void TestRichTextButton::fittedFaceFollowsTheSize()
{
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    QwwRichTextButton b;
    b.resize(120, 40);
    // The callback turns a possibly shortened text into the HTML of the face. Cutting thus happens
    // on plain text, before escaping, and cannot split a tag or an entity.
    b.setFittedFace(words, [](const QString& text) { return QStringLiteral("<p>") + text.toHtmlEscaped() + "</p>"; });
    // Hidden, it holds the whole face: its size is not yet its own.
    QCOMPARE(b.text(), words);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    const QString cut = b.text();
    // Taking off the ellipsis and the blank that may stand before it must leave a beginning of the
    // original words.
    QVERIFY2(cut.endsWith(QChar(0x2026)) && words.startsWith(cut.chopped(1).trimmed()), qPrintable(cut));
    QVERIFY(b.document()->size().height() <= b.height());
    // Larger, more of the whole text; large enough, all of it.
    b.resize(240, 40);
    // The button keeps the whole text and cuts it anew on each resize; working from the text
    // already cut, it could not grow again.
    QVERIFY(b.text().size() > cut.size());
    b.resize(1200, 200);
    QCOMPARE(b.text(), words);
    // A long text asks for no room of its length.
    QVERIFY(b.sizeHint().width() < 200);
    // A face set as it is is never cut.
    b.resize(120, 40);
    b.setHtml(QStringLiteral("<p>") + words + "</p>");
    // A second resize after setHtml checks that the earlier fitted text is forgotten and does not
    // come back.
    b.resize(100, 40);
    QCOMPARE(b.text(), words);
}

QTEST_MAIN(TestRichTextButton)
#include "tst_richtextbutton.moc"

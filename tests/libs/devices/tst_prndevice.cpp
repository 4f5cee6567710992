/*
 * Checks how the printer base class turns tagged receipt text into printable bytes, using a
 * RecordingPrinter with 20 big or 30 small characters to a line. The tag methods each handle one
 * family of tags: justify, fill, heading and barcode processing rewrite the byte array passed in,
 * while replaceFormatToCommand returns the rendered result. Most expected values follow from the
 * two line widths. The remaining slots cover defaults, state texts and the removal of control
 * characters.
 */
#include <support/recordingprinter.h>

#include <QtTest>

class TestPrnDevice : public QObject
{
    Q_OBJECT

private slots:
    void receiptPrinterDefaults();
    void charCounts();
    void stateTexts();
    void justify_data();
    void justify();
    void fill_data();
    void fill();
    void headings();
    void getBarcodeRemovesTheTag();
    void barcodeBecomesEscPos();
    void defaultRenderingDropsTags();
    void controlCharactersRemoved();
};

void TestPrnDevice::receiptPrinterDefaults()
{
    RecordingPrinter printer(20, 30);
    QCOMPARE(printer.type(), AbstractDevice::Printer);
    QVERIFY(!printer.isKKM());
    QCOMPARE(printer.getPrinterErrorState(), PrnDevice::NoError);
    QDateTime when(QDate(2000, 1, 1), QTime(1, 1, 1));
    // A printer that is no KKM leaves the caller's date and time as they were.
    printer.getKKMDateTime(when);
    QCOMPARE(when, QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1)));
    QSignalSpy init(&printer, SIGNAL(initComplete()));
    printer.initDevice();
    QCOMPARE(init.count(), 1);
    printer.setPaperWidth(57);
    QCOMPARE(printer.paperWidth(), 57);
}

void TestPrnDevice::charCounts()
{
    RecordingPrinter printer(20, 30);
    QCOMPARE(printer.bigCharCount(), 20);
    QCOMPARE(printer.smallCharCount(), 30);
    printer.setBigCharCount(42);
    printer.setSmallCharCount(56);
    QCOMPARE(printer.bigCharCount(), 42);
    QCOMPARE(printer.smallCharCount(), 56);
    // Zero does not become the width; it drops the 42 set above and brings back the printer's own
    // 20.
    printer.setBigCharCount(0);
    QCOMPARE(printer.bigCharCount(), 20);
}

void TestPrnDevice::stateTexts()
{
    RecordingPrinter printer(20, 30);
    QCOMPARE(printer.getErrorStateText(PrnDevice::NoError), QStringLiteral("OK"));
    QCOMPARE(printer.getErrorStateText(PrnDevice::NotAvailable), QStringLiteral("NOT_AVAILABLE"));
    QCOMPARE(printer.getDescriptionByError(PrnDevice::NotAvailable), QStringLiteral("Printer does not answer"));
    // A code outside the table still gets a text, so callers need not check the range first.
    QCOMPARE(printer.getErrorStateText(99), QStringLiteral("UNKNOWN_ERROR"));
    QCOMPARE(printer.getPaperStateText(PrnDevice::PaperPresent), QStringLiteral("OK"));
    QCOMPARE(printer.getPaperStateText(PrnDevice::PaperOut), QStringLiteral("PAPER_OUT"));
    QCOMPARE(printer.getPaperStateDescription(PrnDevice::PaperNearEnd), QStringLiteral("Paper near end"));
}

void TestPrnDevice::justify_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // The tag becomes as many blanks as push the right part to the line's end: 20 - 5 for "Total"
    // - 6 for "100.00" = 9.
    QTest::newRow("big") << QByteArray("Total[jb]100.00") << QByteArray("Total" + QByteArray(9, ' ') + "100.00");
    // The small font has 30 characters to a line: 30 - 3 - 1 = 26 blanks.
    QTest::newRow("small") << QByteArray("Fee[js]5") << QByteArray("Fee" + QByteArray(26, ' ') + "5");
    // [b] and [/b] stay in the text but are not counted: 20 - 3 - 1 = 16 blanks.
    QTest::newRow("tags take no room") << QByteArray("[b]Sum[/b][jb]5") << QByteArray("[b]Sum[/b]" + QByteArray(16, ' ') + "5");
    // 14 + 10 = 24 characters do not fit in 20. The blanks never go below one, so the two parts do
    // not run together.
    QTest::newRow("too long keeps a blank") << QByteArray("Account number[jb]1234567890")
                                            << QByteArray("Account number 1234567890");
    // The width is worked out for the tagged line alone, 20 - 1 - 1 = 18, and the neighbouring
    // lines are left as they are.
    QTest::newRow("only its line") << QByteArray("head\nA[jb]B\ntail")
                                   << QByteArray("head\nA" + QByteArray(18, ' ') + "B\ntail");
    QTest::newRow("line ends at [br]") << QByteArray("A[jb]B[br]C") << QByteArray("A" + QByteArray(18, ' ') + "B[br]C");
    // An unknown letter after j makes it ordinary text, which must survive unchanged.
    QTest::newRow("no tag") << QByteArray("plain [jx] text") << QByteArray("plain [jx] text");
}

void TestPrnDevice::justify()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    RecordingPrinter printer(20, 30);
    // Works in place, so text is input and result at once.
    printer.processJustifyTags(text);
    QCOMPARE(text, expected);
}

void TestPrnDevice::fill_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("big rule") << QByteArray("[fb]-") << QByteArray(20, '-');
    QTest::newRow("small rule") << QByteArray("a\n[fs]-\nb") << QByteArray("a\n" + QByteArray(30, '-') + "\nb");
    // The rule fills only what is left of the line: 20 - 2 = 18 hyphens.
    QTest::newRow("after text") << QByteArray("ab[fb]-") << QByteArray("ab" + QByteArray(18, '-'));
    // The rule already takes all 30 places, so a line break is put in before the text that follows
    // it.
    QTest::newRow("text after the rule: on the next line")
        << QByteArray("[fs]-Not registered\r\n") << QByteArray(QByteArray(30, '-') + "\nNot registered\r\n");
    // Tags print nothing, so [/b] after the rule needs no line break; adding one would leave an
    // empty line on the receipt.
    QTest::newRow("tags only after the rule") << QByteArray("[b][fb]-[/b]\r\nb")
                                               << QByteArray("[b]" + QByteArray(20, '-') + "[/b]\r\nb");
    QTest::newRow("hyphen missing: no tag") << QByteArray("[fb]x") << QByteArray("[fb]x");
}

void TestPrnDevice::fill()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    RecordingPrinter printer(20, 30);
    printer.processFillTags(text);
    QCOMPARE(text, expected);
}

void TestPrnDevice::headings()
{
    RecordingPrinter printer(20, 30);
    // A heading has no closing tag: bold ends at the line's end, and [h2] in the middle of a line
    // affects only what follows it. [hx] is no heading and stays as text.
    QByteArray text("[h1]Receipt\nline [h2]two\n[hx]no");
    printer.processHTags(text);
    QCOMPARE(text, QByteArray("[b]Receipt[/b]\nline [b]two[/b]\n[hx]no"));
}

void TestPrnDevice::getBarcodeRemovesTheTag()
{
    RecordingPrinter printer(20, 30);
    QByteArray text("pre[barcode:ean13]4607001234567[/barcode]post[barcode:code128:3:100]AB1[/barcode]");
    PrnDevice::BarcodeData data;
    // The result is the place where the tag stood, here 3 after "pre". One call takes out one
    // barcode, so a caller repeats it until it returns -1.
    QCOMPARE(printer.getBarcode(text, &data), 3);
    QCOMPARE(text, QByteArray("prepost[barcode:code128:3:100]AB1[/barcode]"));
    QCOMPARE(data.code, QByteArray("4607001234567"));
    QCOMPARE(data.type, QStringLiteral("ean13"));
    // A tag without sizes gives 0, which also clears values left from an earlier barcode in the
    // same structure.
    QCOMPARE(data.width, 0);
    // The first tag is gone by now, so the position counts in the shortened text: "prepost" has 7
    // characters.
    QCOMPARE(printer.getBarcode(text, &data), 7);
    QCOMPARE(data.type, QStringLiteral("code128"));
    QCOMPARE(data.width, 3);
    QCOMPARE(data.height, 100);
    QCOMPARE(text, QByteArray("prepost"));
    QCOMPARE(printer.getBarcode(text, &data), -1);

    // The first tag has no type and the second has no end. Neither counts as a barcode, and the
    // text has to stay as it was.
    QByteArray broken("[barcode:]x[/barcode] [barcode:ean8]12");
    QCOMPARE(printer.getBarcode(broken, &data), -1);
    QCOMPARE(broken, QByteArray("[barcode:]x[/barcode] [barcode:ean8]12"));
}

void TestPrnDevice::barcodeBecomesEscPos()
{
    RecordingPrinter printer(20, 30);
    // The type is accepted in capitals. The qr tag gives no command here and is dropped with its
    // content, leaving just the line break and "end".
    QByteArray text("[barcode:EAN13]4607001234567[/barcode]\n[barcode:qr]x[/barcode]end");
    printer.processBarcodeTags(text);
    // The digits are added as a separate string, because right after \x0d they would be read as
    // part of the hex escape. That last byte is 13, the number of digits that follow.
    const QByteArray expected = QByteArray("\x1d\x48\x02\x1d\x68\x50\x1d\x77\x02\x1d\x6b\x43\x0d", 13)
        + "4607001234567\nend";
    QCOMPARE(text.toHex(' '), expected.toHex(' '));
}

void TestPrnDevice::defaultRenderingDropsTags()
{
    RecordingPrinter printer(20, 30);
    // Known format tags vanish, the unknown [Q] stays, and [tab] becomes four blanks, which with
    // the one before it makes five. The [br] at the end leaves nothing behind.
    QCOMPARE(printer.replaceFormatToCommand("[c][b]Hi[/b] [Q] [tab]x[br]"), QByteArray("Hi [Q]     x"));
}

void TestPrnDevice::controlCharactersRemoved()
{
    // Line breaks and tabs stay; ESC, GS, DLE, NUL, DEL and C1 controls go.
    const QString text = QString::fromUtf8("a\x1b@b\x1d" "V\x10\x04\x01" "c\n\r\td\x7f\u0085" "e") + QChar(0) + QStringLiteral("f");
    // Only the control characters go, so the @ after ESC and the V after GS remain as plain text.
    // The NUL is appended as a QChar, since a C string would end at it.
    QCOMPARE(PrnDevice::removeControlCharacters(text), QString::fromUtf8("a@bVc\n\r\tdef"));
    // Letters outside ASCII and format tags pass through unchanged; the tags are still needed for
    // rendering.
    QCOMPARE(PrnDevice::removeControlCharacters(QString::fromUtf8("Сумма [b]100[/b]")), QString::fromUtf8("Сумма [b]100[/b]"));
}

QTEST_GUILESS_MAIN(TestPrnDevice)
#include "tst_prndevice.moc"

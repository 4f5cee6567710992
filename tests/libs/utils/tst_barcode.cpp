/*
 * Checks the barcode drawing by having an independent reader, the zbarimg program, decode the
 * saved image. The data rows pair the text given to the generator with the text the reader must
 * return, which differs where a check digit is added or letters are folded. Other tests cover data
 * that must give no image and the relation between modules and pixels.
 */
#include <utils/barcode.h>

#include <QtTest>

namespace {
// What the zbar reader makes of the drawn image.
QString decode(const QImage& image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("code.png");
    // The failure texts returned here and below match no expected code, so the comparison fails
    // and its message names the cause.
    if (!image.save(path))
        return "<not saved>";
    QProcess zbar;
    // With --raw the program prints the bare data without the name of the symbology, so the output
    // can be compared directly with the row.
    zbar.start("zbarimg", {"--raw", "-q", "-Supca.enable", "-Supce.enable", "-Sean8.enable", path});
    // This is false also when the program could not be started, which is how a machine without
    // zbarimg shows up.
    if (!zbar.waitForFinished(30000))
        return "<no reader>";
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}
}

class TestBarcode : public QObject
{
    Q_OBJECT
private slots:
    void readerReadsWhatWasDrawn_data();
    void readerReadsWhatWasDrawn();
    void badDataGivesNoImage_data();
    void badDataGivesNoImage();
    void sizes();
};

void TestBarcode::readerReadsWhatWasDrawn_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("read");
    QTest::newRow("ean13 with check") << "ean13" << "4006381333931" << "4006381333931";
    // Twelve digits get their check digit. With weights 1 and 3 in turn 400638133393 sums to 89,
    // and 1 brings that to 90.
    QTest::newRow("ean13 check added") << "EAN13" << "400638133393" << "4006381333931";
    QTest::newRow("ean8") << "ean8" << "9638507" << "96385074";
    QTest::newRow("upc-a") << "upc-a" << "03600029145" << "036000291452";
    // The check digit is that of the expanded UPC-A number: 0123456 stands for 01234500006, whose
    // weighted sum of 45 needs a 5.
    QTest::newRow("upc-e") << "upc-e" << "0123456" << "01234565";
    QTest::newRow("code39") << "code39" << "TARVIK-42 $" << "TARVIK-42 $";
    QTest::newRow("code39 lower case") << "code39" << "abc" << "ABC";
    QTest::newRow("code128 text") << "code128" << "Pay #17 ok" << "Pay #17 ok";
    QTest::newRow("code128 digits") << "code128" << "12345678901234" << "12345678901234";
    QTest::newRow("code128 odd digits") << "code128" << "1234567" << "1234567";
    QTest::newRow("code128 mixed") << "code128" << "AB12345678CD9" << "AB12345678CD9";
    QTest::newRow("itf") << "itf" << "12345678" << "12345678";

    // Every symbol of code sets B and C once.
    QString printable;
    // The space, code 32, is left out here; the "code128 text" row contains it.
    for (char c = 33; c <= 126; ++c)
        printable += QLatin1Char(c);
    QTest::newRow("code128 every character") << "code128" << printable << printable;
    QString pairs;
    // Padding to two digits keeps the pairs aligned: 7 becomes "07", and the 100 numbers make 200
    // digits, an even count.
    for (int i = 0; i < 100; ++i)
        pairs += QString("%1").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("code128 every pair") << "code128" << pairs << pairs;
}

void TestBarcode::readerReadsWhatWasDrawn()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    QFETCH(QString, read);
    const QImage image = Barcode::generateImage(code, type, 0, 0);
    QVERIFY(!image.isNull());
    QCOMPARE(decode(image), read);
    QVERIFY(!Barcode::generate(code, type, 0, 0).isNull());
}

void TestBarcode::badDataGivesNoImage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    // The correct check digit for these twelve digits is 1, so a given 2 is refused and not
    // corrected.
    QTest::newRow("ean13 wrong check") << "ean13" << "4006381333932";
    QTest::newRow("ean13 letters") << "ean13" << "40063813339a";
    QTest::newRow("ean13 short") << "ean13" << "12345";
    QTest::newRow("upc-e system 2") << "upc-e" << "2123456";
    // Code 39 uses the star as its start and stop mark, so it cannot be part of the data.
    QTest::newRow("code39 star") << "code39" << "A*B";
    QTest::newRow("code39 unknown char") << "code39" << "a_b";
    QTest::newRow("code128 control char") << "code128" << "a\tb";
    QTest::newRow("code128 Cyrillic") << "code128" << QStringLiteral("Платёж");
    // Interleaved 2 of 5 encodes digits in pairs, and three digits leave one without a partner.
    QTest::newRow("itf odd length") << "itf" << "123";
    QTest::newRow("unknown type") << "qr" << "123";
    QTest::newRow("empty") << "code128" << "";
}

void TestBarcode::badDataGivesNoImage()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    QVERIFY(Barcode::generateImage(code, type, 0, 0).isNull());
    QVERIFY(Barcode::generate(code, type, 0, 0).isNull());
}

void TestBarcode::sizes()
{
    const int modules = Barcode::modules("4006381333931", "ean13").size();
    // Twelve digits of 7 modules make 84, and the guard bars add 3 + 5 + 3, which gives 95.
    QCOMPARE(modules, 95);
    const QImage standard = Barcode::generateImage("4006381333931", "ean13", 0, 0);
    // The image is 20 modules wider than the symbol. A width of 0 chooses 2 pixels per module: 115
    // * 2 = 230.
    QCOMPARE(standard.width(), (95 + 20) * 2);
    QCOMPARE(standard.height(), 80);
    // 460 pixels are exactly 4 for each of the 115 modules, so the image needs no rounding of the
    // width.
    const QImage wide = Barcode::generateImage("4006381333931", "ean13", 460, 40);
    QCOMPARE(wide.width(), 460);
    QCOMPARE(wide.height(), 40);
    QCOMPARE(decode(wide), QString("4006381333931"));
    // Too narrow a width still draws every module one pixel wide.
    QCOMPARE(Barcode::generateImage("4006381333931", "ean13", 50, 30).width(), 115);
}

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"

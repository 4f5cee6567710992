// The Atol register's link rules as pure functions: stuffing, frames and
// their check byte, reply unwrapping, the time-out and model tables, money.
#include "printerplugin.h"

#include <devices/abstractportcontroller.h>
#include <fiskal/atolprotocol.h>

#include <QtTest>

// Each slot runs once for every row of the _data slot with its name. No port is opened: bytes or
// text go into a function and the result is compared with the row.
class TestAtolLink : public QObject
{
    Q_OBJECT

private slots:
    void buildFrame_data();
    void buildFrame();
    void unwrapAndFrameEnd_data();
    void unwrapAndFrameEnd();
    void checkFrame_data();
    void checkFrame();
    void replyTimeout_data();
    void replyTimeout();
    void modelTables_data();
    void modelTables();
    void money_data();
    void money();
    void passwords_data();
    void passwords();
    void states_data();
    void states();
    void maskedHex();
};

void TestAtolLink::buildFrame_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("frame");
    // The check byte is the XOR of everything after the leading 02, including the closing 03: 45 ^
    // 03 = 46.
    QTest::newRow("no password") << QByteArray() << hex("45") << hex("02 45 03 46");
    // The password goes inside the frame and into the check: 00 ^ 1e ^ 45 ^ 03 = 58.
    QTest::newRow("password ahead") << hex("00 1e") << hex("45") << hex("02 00 1e 45 03 58");
    // A DLE and an ETX in the data are escaped; the check covers the
    // stuffed bytes and the ETX.
    QTest::newRow("DLE and ETX stuffed") << QByteArray() << hex("4c 10 03")
                                         << hex("02 4c 10 10 10 03 03 5c");
    // A check byte equal to ETX or DLE is sent as it is.
    QTest::newRow("check byte is ETX") << QByteArray() << hex("00") << hex("02 00 03 03");
    // 13 ^ 03 = 10. Escaping this byte would add a byte that the receiver does not expect after
    // the ETX.
    QTest::newRow("check byte is DLE") << QByteArray() << hex("13") << hex("02 13 03 10");
    // The 10 in the amount is doubled on the wire. The pair cancels out in the XOR, which leaves
    // 52 ^ 03 = 51.
    QTest::newRow("sale") << QByteArray() << hex("52 01 00 00 01 50 50 00 00 00 10 00 00")
                          << hex("02 52 01 00 00 01 50 50 00 00 00 10 10 00 00 03 51");
    QTest::newRow("settlement") << QByteArray() << hex("99 00 01 00 00 01 00 00")
                                << hex("02 99 00 01 00 00 01 00 00 03 9a");
}

void TestAtolLink::buildFrame()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, frame);
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(Atol::buildFrame(prefix, command).toHex(' '), frame.toHex(' '));
}

void TestAtolLink::unwrapAndFrameEnd_data()
{
    // The length counts the whole frame, from the leading 02 to the check byte. The unwrapped
    // reply loses both of these and the escapes but keeps the closing 03.
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("plain") << hex("02 55 00 03 56") << 5 << hex("55 00 03");
    // The stray 04 belongs to no frame: the length stays 5.
    QTest::newRow("trailing bytes") << hex("02 55 00 03 56 04") << 5 << hex("55 00 03");
    // -1 means that the frame is not complete yet. The ETX is there, but the check byte that must
    // follow it is not.
    QTest::newRow("incomplete, no check byte") << hex("02 55 00 03") << -1 << QByteArray();
    // The 10 makes the 03 data, so the search for the end has to go on.
    QTest::newRow("stuffed ETX is no end") << hex("02 55 10 03") << -1 << QByteArray();
    // A data DLE right before ETX: one pass keeps it and finds the end.
    QTest::newRow("DLE before ETX") << hex("02 55 10 10 03 56") << 6 << hex("55 10 03");
    // Read in pairs, 10 10 is a data 10 and 10 03 a data 03; the next 03 ends the frame. The final
    // 00 is not the right XOR, so finding the end must not depend on a correct check byte.
    QTest::newRow("stuffed DLE and ETX") << hex("02 55 10 10 10 03 03 00") << 8 << hex("55 10 03 03");
}

void TestAtolLink::unwrapAndFrameEnd()
{
    QFETCH(QByteArray, wire);
    QFETCH(int, length);
    QFETCH(QByteArray, reply);
    QCOMPARE(Atol::frameLength(wire), length);
    // Only a complete frame is unwrapped, cut to its length so that trailing bytes stay out.
    if (length > 0)
        QCOMPARE(Atol::unwrapReply(wire.left(length)).toHex(' '), reply.toHex(' '));
}

void TestAtolLink::checkFrame_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("good");
    // 55 ^ 00 ^ 03 = 56; the next row is off by one and has to be refused.
    QTest::newRow("good") << hex("02 55 00 03 56") << true;
    QTest::newRow("bad") << hex("02 55 00 03 57") << false;
    // The check is taken over the stuffed bytes: 55 ^ 10 ^ 10 ^ 03 = 56.
    QTest::newRow("stuffed, good") << hex("02 55 10 10 03 56") << true;
    // With no room for a check byte the frame is bad, and nothing may be read past its end.
    QTest::newRow("too short") << hex("02 03") << false;
}

void TestAtolLink::checkFrame()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, good);
    QCOMPARE(Atol::checkFrame(frame), good);
}

void TestAtolLink::replyTimeout_data()
{
    // An int column, so that a failing row prints a number and not a character; each code fits the
    // quint8 it is cast to.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("ms");
    QTest::newRow("45") << 0x45 << 500;
    QTest::newRow("4C") << 0x4C << 200;
    QTest::newRow("87") << 0x87 << 200;
    QTest::newRow("4A") << 0x4A << 20000;
    QTest::newRow("A7") << 0xA7 << 20000;
    // The only code in the table with 45 seconds; its neighbours here wait 20 or 120, so a range
    // of codes cannot share one value.
    QTest::newRow("91") << 0x91 << 45000;
    QTest::newRow("A8") << 0xA8 << 120000;
    QTest::newRow("AB") << 0xAB << 120000;
    QTest::newRow("AD") << 0xAD << 120000;
    QTest::newRow("AE") << 0xAE << 10000;
    QTest::newRow("56") << 0x56 << 10000;
}

void TestAtolLink::replyTimeout()
{
    QFETCH(int, code);
    QFETCH(int, ms);
    QCOMPARE(Atol::replyTimeout(quint8(code)), ms);
}

void TestAtolLink::modelTables_data()
{
    QTest::addColumn<QByteArray>("reply866");
    // The two widths come from lineWidth() with true and with false as its second argument. They
    // differ only for fprint-02k and for names that are not recognised: 52 and 40.
    QTest::addColumn<int>("width4C");
    QTest::addColumn<int>("width87");
    QTest::addColumn<bool>("password");
    // Names as the register sends them: IBM 866 bytes.
    QTest::newRow("ФЕЛИКС-Р К") << hex("94 85 8b 88 8a 91 2d 90 20 8a 00 ff") << 38 << 38 << true;
    // Differs from the row above only in the last letter, yet gives 20 and not 38, so matching the
    // common start of the name is not enough.
    QTest::newRow("ФЕЛИКС-Р Ф") << hex("94 85 8b 88 8a 91 2d 90 20 94") << 20 << 20 << true;
    QTest::newRow("Триум-Ф") << hex("92 e0 a8 e3 ac 2d 94") << 40 << 40 << true;
    QTest::newRow("ТОРНАДО") << hex("92 8e 90 8d 80 84 8e") << 48 << 48 << true;
    QTest::newRow("Меркурий-140Ф") << hex("8c a5 e0 aa e3 e0 a8 a9 2d 31 34 30 94") << 24 << 24 << false;
    QTest::newRow("FPrint-5200K") << QByteArray("FPrint-5200K") << 36 << 36 << false;
    // Upper and lower case must not matter when a name is looked up.
    QTest::newRow("fprint-02k, any case") << QByteArray("fprint-02k") << 52 << 40 << true;
    QTest::newRow("FPrint-03K") << QByteArray("FPrint-03K") << 32 << 32 << true;
    QTest::newRow("PayCTS-2000K") << QByteArray("PayCTS-2000K") << 72 << 72 << false;
    QTest::newRow("unknown") << QByteArray("PayVKP-80K") << 52 << 40 << false;
    // Before the model has been read, the same values apply as for an unknown name.
    QTest::newRow("not yet known") << QByteArray() << 52 << 40 << false;
}

void TestAtolLink::modelTables()
{
    QFETCH(QByteArray, reply866);
    QFETCH(int, width4C);
    QFETCH(int, width87);
    QFETCH(bool, password);
    const QString model = Atol::decodeText(reply866);
    // The first row's reply has a zero byte after the name; it must not end up in the text.
    QVERIFY(!model.contains(QChar(0)));
    QCOMPARE(Atol::lineWidth(model, true), width4C);
    QCOMPARE(Atol::lineWidth(model, false), width87);
    QCOMPARE(Atol::needsPassword(model), password);
}

void TestAtolLink::money_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Five bytes with two decimal digits each, counted in hundredths: 123.45 is 12345, padded to
    // 0000012345.
    QTest::addColumn<QByteArray>("packed");
    QTest::newRow("123.45") << "123.45" << true << hex("00 00 01 23 45");
    QTest::newRow("150.5") << "150.5" << true << hex("00 00 01 50 50");
    QTest::newRow("100") << "100" << true << hex("00 00 01 00 00");
    QTest::newRow("1000.5, whole in hundredths") << "1000.5" << true << hex("00 00 10 00 50");
    // 12.5 hundredths round up to 13.
    QTest::newRow("rounded") << "0.125" << true << hex("00 00 00 00 13");
    // As a double, 0.29 * 100 falls just below 29, so cutting off the fraction would give 28.
    QTest::newRow("binary fraction") << "0.29" << true << hex("00 00 00 00 29");
    QTest::newRow("zero") << "0" << true << hex("00 00 00 00 00");
    // 9999999999 hundredths is the largest amount that five bytes hold. It does not fit 32 bits,
    // hence the qint64.
    QTest::newRow("ten digits") << "99999999.99" << true << hex("99 99 99 99 99");
    // 10000000000 hundredths need an eleventh digit, so the amount is refused and not cut.
    QTest::newRow("eleven digits") << "100000000" << false << QByteArray();
    QTest::newRow("negative") << "-1" << false << QByteArray();
    QTest::newRow("not a number") << "abc" << false << QByteArray();
    QTest::newRow("empty") << "" << false << QByteArray();
}

void TestAtolLink::money()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, packed);
    qint64 hundredths = -1;
    QCOMPARE(Atol::moneyHundredths(text, &hundredths), ok);
    // A refused text has no amount to pack.
    if (ok)
        QCOMPARE(Atol::packMoney(hundredths).toHex(' '), packed.toHex(' '));
}

void TestAtolLink::passwords_data()
{
    QTest::addColumn<QString>("text");
    // The text must have exactly two hex digits for each byte; whatever does not fit gives an
    // empty array, not a shortened or padded password.
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("access") << "001E" << 2 << hex("00 1e");
    QTest::newRow("mode, lower case") << "0000001e" << 4 << hex("00 00 00 1e");
    QTest::newRow("empty") << "" << 2 << QByteArray();
    QTest::newRow("too short") << "001" << 2 << QByteArray();
    QTest::newRow("too long") << "00001" << 2 << QByteArray();
    QTest::newRow("not hex") << "00zz" << 2 << QByteArray();
    // Four characters, as two bytes need, but a blank is not a digit; a lenient hex decoder would
    // skip it.
    QTest::newRow("blanks") << "00 1" << 2 << QByteArray();
}

void TestAtolLink::passwords()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QByteArray, password);
    QCOMPARE(Atol::hexPassword(text, bytes), password);
}

void TestAtolLink::states_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("error");
    // Without a usable reply the result is pessimistic: 1, 2 and 4, not the 0, 0 and 11 of a good
    // status.
    QTest::newRow("empty") << QByteArray() << 1 << 2 << 4;
    QTest::newRow("short") << hex("55 01") << 1 << 2 << 4;
    QTest::newRow("00") << hex("55 01 00 03") << 0 << 0 << 11;
    QTest::newRow("01 paper out") << hex("55 01 01 03") << 0 << 2 << 11;
    QTest::newRow("06") << hex("55 01 06 03") << 0 << 0 << 4;
    // 0x24 includes the bit of 0x20, which alone gives 6 below. Testing that bit without looking
    // at bit 2 would give the wrong error.
    QTest::newRow("24") << hex("55 01 24 03") << 0 << 0 << 10;
    QTest::newRow("10") << hex("55 01 10 03") << 0 << 0 << 2;
    QTest::newRow("20") << hex("55 01 20 03") << 0 << 0 << 6;
    QTest::newRow("80") << hex("55 01 80 03") << 0 << 0 << 9;
    QTest::newRow("48, bits 3 and 6 ignored") << hex("55 01 48 03") << 0 << 0 << 11;
}

void TestAtolLink::states()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, printer);
    QFETCH(int, paper);
    QFETCH(int, error);
    const Atol::States s = Atol::statesOf(reply);
    // Cast to int because the columns hold plain numbers, not the enum types.
    QCOMPARE(int(s.printer), printer);
    QCOMPARE(int(s.paper), paper);
    QCOMPARE(int(s.error), error);
}

void TestAtolLink::maskedHex()
{
    // The first secret is given in its stuffed form, 10 10 1e, as it appears on the wire; the bare
    // 10 1e would leave the extra 10 visible.
    const QList<QByteArray> secrets = {Atol::stuff(hex("10 1e")), hex("00 00 00 30")};
    QCOMPARE(AbstractPortController::maskedHex(hex("02 10 10 1e 45 03 00"), secrets),
             QStringLiteral("02 ** 45 03 00"));
    QCOMPARE(AbstractPortController::maskedHex(hex("56 01 00 00 00 30"), secrets), QStringLiteral("56 01 **"));
    // An empty secret must mask nothing, although an empty array is found at every position.
    QCOMPARE(AbstractPortController::maskedHex(hex("45"), {QByteArray()}), QStringLiteral("45"));
    // A head: a secret that starts in it is masked whole, the rest counted.
    QCOMPARE(AbstractPortController::maskedHex(hex("56 01 00 00 00 30 45 46"), secrets, 3),
             QStringLiteral("56 01 ** ... (8 bytes)"));
    // Exactly as long as the head, so there is neither an ellipsis nor a count.
    QCOMPARE(AbstractPortController::maskedHex(hex("56 01 45"), secrets, 3), QStringLiteral("56 01 45"));
}

// Needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAtolLink)
#include "tst_atollink.moc"

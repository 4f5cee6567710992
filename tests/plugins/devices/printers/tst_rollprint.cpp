// The roll printer with presenter against a simulated Custom printer.
#include "printerplugin.h"

#include <simulators/escpossimulator.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The queries behind getPrinterState(), getPrinterPaperState(), getPrinterErrorState(), model()
// and romVersion(), in this order. The tests hang their replies on these exact bytes.
const QByteArray kDleEot1 = hex("10 04 01");
const QByteArray kDleEot4 = hex("10 04 04");
const QByteArray kFullStatus = hex("10 04 14");
const QByteArray kModel = hex("1d 49 01");
const QByteArray kFirmware = hex("1d 49 03");
// What printString() sends ahead of any text: code page, character set and left margin, of 3, 3
// and 4 bytes. writesInPiecesOf128 relies on those sizes.
const QByteArray kSetters = hex("1b 74 00 1b 52 00 1d 4c 0a 00");

} // namespace

// Each row gets a simulator of its own from init(), so a reply set for one row cannot answer in
// the next. A row sets its reply first and then calls the printer.
class TestRollprint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commands_data();
    void commands();
    void printerState_data();
    void printerState();
    void paperState_data();
    void paperState();
    void fullStatus_data();
    void fullStatus();
    void model_data();
    void model();
    void firmware();
    void printString_data();
    void printString();
    void writesInPiecesOf128_data();
    void writesInPiecesOf128();
    void receiptSequence();
    void silentPrinterWithinItsTimeouts();

private:
    // Loaded once for the whole run; init() asks it for a printer before every row.
    PrinterPlugin m_plugin{QStringLiteral("rollprint")};
    // Set by init() and not deleted by this class.
    PrnDevice* m_printer = nullptr;
    // Owned here: made in init() and deleted in cleanup().
    EscPosSimulator* m_sim = nullptr;
};

// The simulator comes first because its port name is needed to open the printer's port.
void TestRollprint::init()
{
    m_sim = new EscPosSimulator;
    m_printer = m_plugin.fresh();
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    QVERIFY(m_printer->port()->open(m_sim->portName()));
}

void TestRollprint::cleanup()
{
    // Null when the plug-in did not load. The port is closed before the simulator goes, so that
    // the printer does not hold on to a port whose other end has vanished.
    if (m_printer)
        m_printer->port()->close();
    delete m_sim;
    m_sim = nullptr;
}

// The operation is a name for callOperation(), with the argument at the end where one method has
// several rows. Empty bytes mean that the call must send nothing, which holds for arguments out of
// range such as underline 3 and adjust -1.
void TestRollprint::commands_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("init") << "initDevice" << hex("1b 40");
    QTest::newRow("code page") << "setCodePage" << hex("1b 74 00");
    QTest::newRow("character set") << "setCharacterSet" << hex("1b 52 00");
    QTest::newRow("left margin") << "setleftMargin" << hex("1d 4c 0a 00");
    QTest::newRow("font") << "setFont" << QByteArray();
    QTest::newRow("character size 3") << "setCharacterSize" << hex("1d 21 33");
    // The method sends 1b 47, while the "[b]" tag sends 1b 45. That is why "[/b]" switches off
    // both.
    QTest::newRow("bold on") << "setBold" << hex("1b 47 01");
    QTest::newRow("bold off") << "setBoldOff" << hex("1b 47 00");
    QTest::newRow("italic") << "setItalic" << hex("1b 34 01");
    QTest::newRow("underline 1") << "setUnderline" << hex("1b 2d 01");
    QTest::newRow("underline 2") << "setUnderline2" << hex("1b 2d 02");
    QTest::newRow("underline 3 sends nothing") << "setUnderline3" << QByteArray();
    QTest::newRow("adjust centre") << "setAjust" << hex("1b 61 01");
    QTest::newRow("adjust right") << "setAjust2" << hex("1b 61 02");
    QTest::newRow("adjust -1 sends nothing") << "setAjust-1" << QByteArray();
    QTest::newRow("cut") << "cut" << hex("1b 69");
    QTest::newRow("feed") << "feed" << hex("0d 0a");
    QTest::newRow("dispense") << "dispense" << hex("1d 65 03 1e");
    QTest::newRow("clear dispenser") << "clearDispenser" << hex("1d 65 05");
    QTest::newRow("paper width sends nothing") << "setPaperWidth" << QByteArray();
}

void TestRollprint::commands()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, bytes);
    callOperation(m_printer, operation);
    // The marker makes silence testable: it is sent after the operation, so when it arrives alone
    // the operation sent nothing. For underline 3 the expected bytes are just 23, the marker
    // itself.
    m_printer->port()->write("#");
    QCOMPARE(settle(*m_sim, bytes.size() + 1).toHex(' '), (bytes + "#").toHex(' '));
}

void TestRollprint::printerState_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");
    QTest::newRow("0x08 off line") << hex("08") << 1;
    QTest::newRow("0x00 ready") << hex("00") << 0;
    // Silence counts as off line, the same as bit 0x08.
    QTest::newRow("no reply") << QByteArray() << 1;
}

void TestRollprint::printerState()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, state);
    m_sim->setReply(kDleEot1, reply);
    QCOMPARE(int(m_printer->getPrinterState()), state);
}

// Paper out needs both bits of 0x60, and it wins over near end: 0x6C also holds both bits of 0x0C,
// yet gives 2. One bit of a pair, as in 0x04 or 0x20, is not enough.
void TestRollprint::paperState_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("paper");
    QTest::newRow("0x6C out") << hex("6c") << 2;
    QTest::newRow("0x60 out") << hex("60") << 2;
    QTest::newRow("0x0C near end") << hex("0c") << 1;
    QTest::newRow("0x04 present") << hex("04") << 0;
    QTest::newRow("0x20 one sensor only: present") << hex("20") << 0;
    // Unlike the state and error queries, a silent printer reports nothing wrong here, so callers
    // cannot tell silence from paper present by this query alone.
    QTest::newRow("no reply counts as paper present") << QByteArray() << 0;
}

void TestRollprint::paperState()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, paper);
    m_sim->setReply(kDleEot4, reply);
    QCOMPARE(int(m_printer->getPrinterPaperState()), paper);
}

// After 10 0f the third byte tells of paper, the fourth of the cover and the last two of the other
// errors. Cover comes before paper, and paper before the rest.
void TestRollprint::fullStatus_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("error");
    QTest::newRow("no error") << hex("10 0f 00 00 00 00") << 11;
    QTest::newRow("cover over every other error") << hex("10 0f 01 01 ff ff") << 3;
    QTest::newRow("cover, bit 1") << hex("10 0f 00 02 00 00") << 3;
    // 4b and 4d join all the error bits that the rows below test one by one (01, 02, 08, 40 and
    // 01, 04, 08, 40), so paper out must win over each of them.
    QTest::newRow("paper out") << hex("10 0f 01 00 4b 4d") << 1;
    QTest::newRow("head") << hex("10 0f 00 00 01 00") << 6;
    QTest::newRow("not available") << hex("10 0f 00 00 02 00") << 4;
    QTest::newRow("mechanical") << hex("10 0f 00 00 08 00") << 5;
    QTest::newRow("printer error") << hex("10 0f 00 00 40 00") << 0;
    QTest::newRow("unrecoverable") << hex("10 0f 00 00 00 01") << 2;
    QTest::newRow("paper jam") << hex("10 0f 00 00 00 04") << 7;
    QTest::newRow("presenter") << hex("10 0f 00 00 00 08") << 8;
    QTest::newRow("power") << hex("10 0f 00 00 00 40") << 9;
    // A reply cut short is judged by the bytes that came, and those that did not come count as no
    // error.
    QTest::newRow("three bytes, paper out") << hex("10 0f 01") << 1;
    QTest::newRow("three bytes, no error") << hex("10 0f 00") << 11;
    QTest::newRow("two bytes") << hex("10 0f") << 11;
    QTest::newRow("one byte") << hex("10") << 11;
    // Only the first six bytes count; the two ff would otherwise read as errors.
    QTest::newRow("extra bytes after six") << hex("10 0f 00 00 00 00 ff ff") << 11;
    // Only complete silence gives 4, the same value as "not available"; a single byte already
    // gives 11.
    QTest::newRow("no reply") << QByteArray() << 4;
}

void TestRollprint::fullStatus()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, error);
    m_sim->setReply(kFullStatus, reply);
    QCOMPARE(int(m_printer->getPrinterErrorState()), error);
}

void TestRollprint::model_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("model");
    QTest::newRow("0x5D") << hex("5d") << "ROLLPRINT 200 dpi";
    QTest::newRow("0x5E") << hex("5e") << "ROLLPRINT 300 dpi";
    QTest::newRow("0x93") << hex("93") << "TG2480";
    QTest::newRow("0x72") << hex("72") << "Custom TPL 82.5";
    QTest::newRow("0xA9") << hex("a9") << "Custom KPM150";
    QTest::newRow("0x00") << hex("00") << "";
    QTest::newRow("no reply") << QByteArray() << "";
}

void TestRollprint::model()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, model);
    m_sim->setReply(kModel, reply);
    // Must listen before model() is called, because the two messages checked below are the first
    // ones logged.
    QSignalSpy log(m_printer, SIGNAL(toLog(QString)));
    QCOMPARE(m_printer->model(), model);
    // The printer is recognised exactly when its id byte has a name, so 0x00 is refused like
    // silence.
    QCOMPARE(m_printer->IsItYou(), !model.isEmpty());
    // value() gives an empty default when a message is absent, so the comparison fails and no
    // index runs out of range.
    QCOMPARE(log.value(0).value(0).toString(), QStringLiteral("get printer id"));
    // The id is logged even when it has no name, but not when no byte came. The quint8 keeps it
    // positive: 0x93 is logged as 147, not -109.
    if (!reply.isEmpty())
        QCOMPARE(log.value(1).value(0).toString(), QStringLiteral("printer id %1").arg(quint8(reply.at(0))));
    // The widths stay the same whatever the printer answers, even nothing.
    QCOMPARE(m_printer->defaultBigCharCount(), 39);
    QCOMPARE(m_printer->defaultSmallCharCount(), 53);
}

void TestRollprint::firmware()
{
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // The version must stop there and leave out "zz".
    m_sim->setReply(kFirmware, QByteArray("R2.01\0zz", 8));
    QCOMPARE(m_printer->romVersion(), QStringLiteral("R2.01"));
    // The second call must ask the printer again and not return the version it read before.
    m_sim->setReply(kFirmware, QByteArray());
    QCOMPARE(m_printer->romVersion(), QString());
}

// The body is what follows the setters. One line feed is added to every text, so a text that ends
// in a newline ends in two.
void TestRollprint::printString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("big line ended by [br]") << "[bb]Line[br]\n" << hex("1d 21 22") + "Line" + hex("1d 21 00") + "\n\n";
    // IBM 866: С у м м а
    QTest::newRow("Cyrillic heading") << QString::fromUtf8("[h1]Сумма\nok")
                                      << hex("1d 21 22 91 e3 ac ac a0 1d 21 00") + "\nok\n";
    // A big size that no newline ended is reset after the final LF.
    QTest::newRow("big size left on") << "total [bb]100" << "total " + hex("1d 21 22") + "100\n" + hex("1d 21 00");
    QTest::newRow("bar code") << "[barcode:EAN13]4607001234567[/barcode]"
                              << hex("1d 6b 02") + "4607001234567" + hex("0d") + "\n";
    // Only control characters of the text itself go; the 1d bytes that mark-up adds in the rows
    // above stay. The literal is split because "e" and "b" are hex digits and would be taken into
    // the escapes before them.
    QTest::newRow("control characters removed") << QString::fromUtf8("a\x1d" "e\x03\x1e" "b") << QByteArray("aeb\n");
}

void TestRollprint::printString()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    m_printer->printString(text);
    const QByteArray expected = kSetters + body;
    QCOMPARE(settle(*m_sim, expected.size()).toHex(' '), expected.toHex(' '));
}

// The added line feed counts: 299 + 1 = 300 goes out as 128 + 128 + 44. Exactly 128 bytes must not
// be followed by an empty write, and one byte more makes a second write of 1.
void TestRollprint::writesInPiecesOf128_data()
{
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QList<int>>("writes");
    QTest::newRow("300 bytes") << 299 << QList<int>{128, 128, 44};
    QTest::newRow("128 bytes") << 127 << QList<int>{128};
    QTest::newRow("129 bytes") << 128 << QList<int>{128, 1};
}

void TestRollprint::writesInPiecesOf128()
{
    QFETCH(int, textSize);
    QFETCH(QList<int>, writes);
    WriteLog log(m_printer);
    m_printer->printString(QString(textSize, QLatin1Char('x')));
    // The setters are written one by one ahead of the text and are not packed into its pieces.
    QCOMPARE(log.writeSizes(), QList<int>({3, 3, 4}) + writes);
}

// The setters appear once, at the front: feed, cut and dispense add only their own bytes.
void TestRollprint::receiptSequence()
{
    // What the kiosk sends for one receipt: the text, three feeds, cut, present.
    m_printer->printString(QStringLiteral("Paid"));
    for (int i = 0; i < 3; ++i)
        m_printer->feed();
    m_printer->cut();
    m_printer->dispense();
    const QByteArray expected = kSetters + "Paid\n" + hex("0d 0a 0d 0a 0d 0a 1b 69 1d 65 03 1e");
    QCOMPARE(settle(*m_sim, expected.size()).toHex(' '), expected.toHex(' '));
}

// No reply is set, so every query runs into its time-out. The limit counts three status queries of
// 100 + 100 ms and three id or firmware queries of 100 + 200 ms, IsItYou() being one of them: 1500
// ms. The 20 seconds on top allow for a slow machine, so the check catches a hang, not a small
// delay.
void TestRollprint::silentPrinterWithinItsTimeouts()
{
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(m_printer->getPrinterState()), 1);
    QCOMPARE(int(m_printer->getPrinterPaperState()), 0);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
    QCOMPARE(m_printer->model(), QString());
    QVERIFY(!m_printer->IsItYou());
    QCOMPARE(m_printer->romVersion(), QString());
    // 100 ms drains, 100 ms status reads, 200 ms id and firmware reads.
    QVERIFY2(timer.elapsed() < 3 * 200 + 3 * 300 + 20000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestRollprint)
#include "tst_rollprint.moc"

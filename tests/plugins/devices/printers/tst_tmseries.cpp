// The reference member of the ESC/POS family against a simulated printer.
#include "printerplugin.h"

#include <simulators/escpossimulator.h>

#include <common/pluginsinterface.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The tests call the driver and compare either the raw bytes that reach the simulator or the value
// the driver makes of a scripted reply. Replies are keyed by the query bytes below, so a test sets
// one with setReply() before the call that asks for it, and an empty reply stands for silence.
// Operations that only write are checked through settle(), which collects what the simulator
// received. Timing matters in a few tests: a late or stale byte must not be taken for the answer
// to a later query.
const QByteArray kDleEot1 = hex("10 04 01");
const QByteArray kDleEot2 = hex("10 04 02");
const QByteArray kDleEot3 = hex("10 04 03");
const QByteArray kDleEot4 = hex("10 04 04");
const QByteArray kModel = hex("1d 49 01");
const QByteArray kFirmware = hex("1d 49 41");
// The four setters printString sends before every text.
const QByteArray kSetters = hex("1b 74 07 1b 74 11 1d 4c 0a 00 1b 4d 00");

} // namespace

class TestTmSeries : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so replies, delays and query counts start anew with a new
    // simulator.
    void init();
    void cleanup();

    void isAPrinterPlugin();
    void commands_data();
    void commands();
    void settersDrainStaleInput();
    void printerState_data();
    void printerState();
    void paperState_data();
    void paperState();
    void errorChain_data();
    void errorChain();
    void modelAndCharCounts_data();
    void modelAndCharCounts();
    void firmware_data();
    void firmware();
    void printString_data();
    void printString();
    void writesInPiecesOf125_data();
    void writesInPiecesOf125();
    void barcode_data();
    void barcode();
    void lateReplyIsDrainedByTheNextQuery();
    void silentPrinterWithinItsTimeouts();

private:
    PrinterPlugin m_plugin{QStringLiteral("tmseries")};
    // Comes from m_plugin.fresh() in init(); the test closes its port but does not delete it.
    PrnDevice* m_printer = nullptr;
    EscPosSimulator* m_sim = nullptr;
};

void TestTmSeries::init()
{
    m_sim = new EscPosSimulator;
    QVERIFY(m_sim->isValid());
    m_printer = m_plugin.fresh();
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    QVERIFY(m_printer->port()->open(m_sim->portName()));
}

void TestTmSeries::cleanup()
{
    // Closed while the simulator at the other end still exists; null when fresh() gave no printer.
    if (m_printer)
        m_printer->port()->close();
    delete m_sim;
    m_sim = nullptr;
}

void TestTmSeries::isAPrinterPlugin()
{
    // A dynamic cast, since it has to find the plug-in interface beside PrnDevice in the same
    // object, which needs the type information to work across the plug-in's border.
    auto* root = dynamic_cast<PluginsInterface*>(m_printer);
    QVERIFY(root);
    QCOMPARE(root->pluginType(), 12);
    QCOMPARE(m_printer->type(), AbstractDevice::Printer);
    QVERIFY(!m_printer->isKKM());
    QVERIFY(!m_printer->isPlug());
}

void TestTmSeries::commands_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("init") << "initDevice" << hex("1b 40");
    QTest::newRow("code page") << "setCodePage" << hex("1b 74 07");
    QTest::newRow("character set") << "setCharacterSet" << hex("1b 74 11");
    QTest::newRow("left margin") << "setleftMargin" << hex("1d 4c 0a 00");
    QTest::newRow("font") << "setFont" << hex("1b 4d 00");
    // This setter is not among those printString() sends, so its bytes are missing from kSetters.
    QTest::newRow("character size") << "setCharacterSize" << hex("1d 21 77");
    QTest::newRow("cut") << "cut" << hex("1b 6d");
    QTest::newRow("feed") << "feed" << hex("0a");
    // From here on the operations must send nothing: an empty row expects the marker alone.
    QTest::newRow("bold") << "setBold" << QByteArray();
    QTest::newRow("italic") << "setItalic" << QByteArray();
    QTest::newRow("underline") << "setUnderline" << QByteArray();
    QTest::newRow("adjust") << "setAjust" << QByteArray();
    QTest::newRow("dispense") << "dispense" << QByteArray();
    QTest::newRow("clear dispenser") << "clearDispenser" << QByteArray();
}

void TestTmSeries::commands()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, bytes);
    QSignalSpy init(m_printer, SIGNAL(initComplete()));
    callOperation(m_printer, operation);
    // A marker after the command shows that nothing else went out before it.
    m_printer->port()->write("#");
    // One byte more than the command, for the marker. For "cut" the line must hold 1b 6d 23, and a
    // stray byte before the marker would shift it and fail the comparison.
    QCOMPARE(settle(*m_sim, bytes.size() + 1).toHex(' '), (bytes + "#").toHex(' '));
    // Only initDevice() may report that initialisation is complete, and just once.
    QCOMPARE(init.count(), operation == QLatin1String("initDevice") ? 1 : 0);
}

void TestTmSeries::settersDrainStaleInput()
{
    // Each setter reads first and drops what a late reply left on the line.
    const QStringList setters = {"setCodePage", "setCharacterSet", "setleftMargin", "setFont", "setCharacterSize"};
    for (const QString& setter : setters) {
        // The byte stands for an answer nobody waited for. Left on the line, it would be the first
        // byte the next status query reads.
        m_sim->inject(hex("55"));
        QTest::qWait(30);
        callOperation(m_printer, setter);
        // An empty read shows that the setter itself took the byte away.
        QVERIFY2(m_printer->port()->read(50).isEmpty(), qPrintable(setter));
    }
}

void TestTmSeries::printerState_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");
    // The state hangs on bit 0x08: 0x12 has it clear, 0x1e (0x10 + 0x08 + 0x04 + 0x02) has it set.
    QTest::newRow("on line") << hex("12") << 0;
    QTest::newRow("off line") << hex("08") << 1;
    QTest::newRow("off line among other bits") << hex("1e") << 1;
    QTest::newRow("no reply") << QByteArray() << 1;
    // The first byte alone decides. Both bytes after it have bit 0x08 set and would give 1 if they
    // were looked at.
    QTest::newRow("extra bytes after the reply") << hex("00 08 ff") << 0;
}

void TestTmSeries::printerState()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, state);
    m_sim->setReply(kDleEot1, reply);
    QCOMPARE(int(m_printer->getPrinterState()), state);
    // One query per call: silence gives state 1 at once, without a second try.
    QCOMPARE(m_sim->queryCount(kDleEot1), 1);
}

void TestTmSeries::paperState_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("paper");
    QTest::newRow("0x12 present") << hex("12") << 0;
    // Bits 0x0c (here both set) tell that paper runs low; with bits of 0x60 set as well, as in
    // 0x7e, it is out.
    QTest::newRow("0x1E near end") << hex("1e") << 1;
    QTest::newRow("0x7E out") << hex("7e") << 2;
    // Bits 0x60 are set but 0x0c are clear, and without the latter the paper counts as present.
    QTest::newRow("0x72 counts as present") << hex("72") << 0;
    // One bit of each pair, 0x40 and 0x08, is enough for "out".
    QTest::newRow("0x5A out") << hex("5a") << 2;
    QTest::newRow("no reply: out") << QByteArray() << 2;
}

void TestTmSeries::paperState()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, paper);
    m_sim->setReply(kDleEot4, reply);
    QCOMPARE(int(m_printer->getPrinterPaperState()), paper);
}

void TestTmSeries::errorChain_data()
{
    QTest::addColumn<QByteArray>("cause");
    QTest::addColumn<QByteArray>("offline");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("queries"); // DLE EOT 2, 1, 3

    // The queries column follows the order in which the driver asks. A chain that stops early
    // leaves zeros at its end, so the column also proves that no needless query was sent.
    QTest::newRow("0x12: no error after one query") << hex("12") << hex("00") << hex("00") << 11 << QList<int>{1, 0, 0};
    // 0x16 is 0x12 with bit 0x04 added, which names the cover without asking further.
    QTest::newRow("0x16: cover open") << hex("16") << hex("00") << hex("00") << 3 << QList<int>{1, 0, 0};
    // 0x52 is 0x12 with bit 0x40 added: there is an error, but its kind has to come from the next
    // two replies. Both are 0x00 here, so it stays unknown.
    QTest::newRow("0x52, then 0x00, then 0x00: unknown") << hex("52") << hex("00") << hex("00") << 12
                                                         << QList<int>{1, 1, 1};
    // The second reply has the cover bit 0x04, so the third query is not sent.
    QTest::newRow("0x52, then cover bit") << hex("52") << hex("04") << hex("00") << 3 << QList<int>{1, 1, 0};
    // The same value 0x04 means the cutter in the third reply and the cover in the first two: a
    // bit has its meaning only together with its query.
    QTest::newRow("auto-cutter error") << hex("52") << hex("00") << hex("04") << 10 << QList<int>{1, 1, 1};
    QTest::newRow("unrecoverable error") << hex("52") << hex("00") << hex("08") << 2 << QList<int>{1, 1, 1};
    QTest::newRow("silent printer") << QByteArray() << QByteArray() << QByteArray() << 4 << QList<int>{1, 0, 0};
    // Silence at any step ends the chain with state 4, whatever the earlier replies told.
    QTest::newRow("silence in the middle of the chain") << hex("52") << QByteArray() << hex("00") << 4
                                                        << QList<int>{1, 1, 0};
    QTest::newRow("silence at the last step") << hex("52") << hex("00") << QByteArray() << 4 << QList<int>{1, 1, 1};
}

void TestTmSeries::errorChain()
{
    QFETCH(QByteArray, cause);
    QFETCH(QByteArray, offline);
    QFETCH(QByteArray, error);
    QFETCH(int, state);
    QFETCH(QList<int>, queries);
    m_sim->setReply(kDleEot2, cause);
    m_sim->setReply(kDleEot1, offline);
    m_sim->setReply(kDleEot3, error);
    QCOMPARE(int(m_printer->getPrinterErrorState()), state);
    // Must list the queries in the same order as the rows do: 2, 1, 3.
    const QList<int> asked = {m_sim->queryCount(kDleEot2), m_sim->queryCount(kDleEot1), m_sim->queryCount(kDleEot3)};
    QCOMPARE(asked, queries);
}

void TestTmSeries::modelAndCharCounts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("big");
    QTest::addColumn<int>("small");
    QTest::newRow("EU-T400 at 82 mm") << hex("27") << 82 << "Epson EU-T400" << 50 << 65;
    QTest::newRow("TM-T88 II at 82 mm") << hex("20") << 82 << "Epson TM-T88 II" << 48 << 64;
    QTest::newRow("EU-T400 at 57 mm") << hex("27") << 57 << "Epson EU-T400" << 35 << 46;
    QTest::newRow("EU-T400 at 60 mm") << hex("27") << 60 << "Epson EU-T400" << 36 << 48;
    QTest::newRow("TM-T88 II at 57 mm") << hex("20") << 57 << "Epson TM-T88 II" << 30 << 40;
    QTest::newRow("TM-T88 II at 80 mm") << hex("20") << 80 << "Epson TM-T88 II" << 42 << 56;
    // A width outside the table gives the counts this model has at 82 mm.
    QTest::newRow("TM-T88 II at an unknown width") << hex("20") << 67 << "Epson TM-T88 II" << 48 << 64;
    // The width is 57 on purpose: a known model would give narrower counts there, such as 30 and
    // 40, so 48 and 64 show that the width is ignored without a model.
    QTest::newRow("unknown id") << hex("99") << 57 << "" << 48 << 64;
    QTest::newRow("no reply") << QByteArray() << 57 << "" << 48 << 64;
}

void TestTmSeries::modelAndCharCounts()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, width);
    QFETCH(QString, model);
    QFETCH(int, big);
    QFETCH(int, small);
    m_printer->setPaperWidth(width);
    // Before any detection the counts are those of no model.
    QCOMPARE(m_printer->defaultBigCharCount(), 48);
    m_sim->setReply(kModel, reply);
    // This call does the detection, and the counts below depend on it: the same
    // defaultBigCharCount() gave 48 just before, and gives 35 for an EU-T400 at 57 mm now.
    QCOMPARE(m_printer->model(), model);
    QCOMPARE(m_printer->defaultBigCharCount(), big);
    QCOMPARE(m_printer->defaultSmallCharCount(), small);
    QCOMPARE(m_printer->IsItYou(), !model.isEmpty());
}

void TestTmSeries::firmware_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("version");
    // The size is given because the constructor would otherwise stop at the NUL and the bytes
    // after it would never reach the driver.
    QTest::newRow("up to the NUL") << QByteArray("1.02\0xx", 7) << "1.02";
    QTest::newRow("no NUL") << QByteArray("2.10E") << "2.10E";
    QTest::newRow("no reply") << QByteArray() << "";
}

void TestTmSeries::firmware()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, version);
    m_sim->setReply(kFirmware, reply);
    QCOMPARE(m_printer->romVersion(), version);
}

void TestTmSeries::printString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("plain text") << "Hello" << QByteArray("Hello");
    // Closing the tag sends two commands, 1b 45 00 and 1b 47 00, though opening it sends one.
    QTest::newRow("a bold word") << "[b]Total[/b]" << hex("1b 45 01") + "Total" + hex("1b 45 00 1b 47 00");
    // IBM 866: С у м м а
    QTest::newRow("Cyrillic in code page 866") << QString::fromUtf8("Сумма: [c]100") << hex("91 e3 ac ac a0") + ": "
            + hex("1b 61 01") + "100";
    // Tab and line feed stay, other control bytes go. With its 1b left in, the start of this text
    // would hold 1b 40, the very command initDevice() sends.
    QTest::newRow("control characters are removed") << QString::fromUtf8("a\x1b@b\x1dV\x10\x04\x01\tc\nd")
                                                    << QByteArray("a@bV\tc\nd");
}

void TestTmSeries::printString()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    m_printer->printString(text);
    // The text ends with a line feed and then a carriage return, in that order.
    const QByteArray expected = kSetters + body + hex("0a 0d");
    QCOMPARE(settle(*m_sim, expected.size()).toHex(' '), expected.toHex(' '));
}

void TestTmSeries::writesInPiecesOf125_data()
{
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QList<int>>("writes");
    // The line end adds two bytes.
    QTest::newRow("250 bytes: two writes") << 248 << QList<int>{125, 125};
    // 298 characters and the line end make 300 bytes: two full pieces and the remaining 50. The
    // row above divides evenly and must not end with an empty write.
    QTest::newRow("300 bytes") << 298 << QList<int>{125, 125, 50};
    QTest::newRow("125 bytes: one write") << 123 << QList<int>{125};
    // The line end itself may be split: 124 characters and the 0a fill the first piece, and the 0d
    // goes out alone.
    QTest::newRow("126 bytes") << 124 << QList<int>{125, 1};
}

void TestTmSeries::writesInPiecesOf125()
{
    QFETCH(int, textSize);
    QFETCH(QList<int>, writes);
    // Has to exist before printString(), as it records the sizes of the writes while they happen.
    WriteLog log(m_printer);
    m_printer->printString(QString(textSize, QLatin1Char('x')));
    // Four setter writes come first.
    QCOMPARE(log.writeSizes(), QList<int>({3, 3, 4, 3}) + writes);
    // The simulator must have received every byte: 13 of the setters, the text and two of the line
    // end.
    QCOMPARE(settle(*m_sim, kSetters.size() + textSize + 2).size(), kSetters.size() + textSize + 2);
}

void TestTmSeries::barcode_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray code("4607001234567");
    // The code goes out twice: first as the bar code's data, closed by the 00, then as plain
    // digits. The type is matched without regard to case, as the rows mix capitals and small
    // letters.
    QTest::newRow("EAN13 in capitals") << "EAN13" << hex("1d 6b 02") + code + hex("00") + code;
    QTest::newRow("upc-a") << "upc-a" << hex("1d 6b 00") + code + hex("00") + code;
    QTest::newRow("upc-e") << "UPC-E" << hex("1d 6b 01") + code + hex("00") + code;
    QTest::newRow("ean8") << "ean8" << hex("1d 6b 03") + code + hex("00") + code;
    QTest::newRow("unknown type prints nothing") << "code128" << QByteArray();
}

void TestTmSeries::barcode()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    m_printer->printBarcode(QStringLiteral("4607001234567"), type);
    m_printer->port()->write("#");
    // For the unknown type only the marker may arrive, so not even the digits are printed.
    QCOMPARE(settle(*m_sim, bytes.size() + 1).toHex(' '), (bytes + "#").toHex(' '));
}

void TestTmSeries::lateReplyIsDrainedByTheNextQuery()
{
    m_sim->setReply(kDleEot1, hex("08"));
    m_sim->setReplyDelay(250);
    QCOMPARE(int(m_printer->getPrinterState()), 1); // no reply in time
    QTest::qWait(250);                              // the late 0x08 is on the line now
    m_sim->setReplyDelay(0);
    m_sim->setReply(kDleEot1, hex("00"));
    // Were the late 0x08 still on the line, it would be the first byte read and give state 1; a
    // result of 0 means the query dropped it before asking.
    QCOMPARE(int(m_printer->getPrinterState()), 0);
}

void TestTmSeries::silentPrinterWithinItsTimeouts()
{
    // Every call must still return, each with its own value for silence: 1 for the state, 2 for
    // the paper, 4 for the error, and empty texts.
    m_sim->silenceAll();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(m_printer->getPrinterState()), 1);
    QCOMPARE(int(m_printer->getPrinterPaperState()), 2);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
    QCOMPARE(m_printer->model(), QString());
    QVERIFY(!m_printer->IsItYou());
    QCOMPARE(m_printer->romVersion(), QString());
    // Reads of 100 ms: two each for state, paper, model, id and firmware, two for the error chain.
    QVERIFY2(timer.elapsed() < 12 * 100 + 20000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestTmSeries)
#include "tst_tmseries.moc"

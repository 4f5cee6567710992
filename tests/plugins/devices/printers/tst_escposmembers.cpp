// The other members of the ESC/POS family against a simulated printer: what
// each does differently from the reference member.
#include "printerplugin.h"

#include <simulators/escpossimulator.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Status queries of the printers. The simulator finds its prepared reply by these bytes and counts
// how often each one arrives.
const QByteArray kDleEot1 = hex("10 04 01");
const QByteArray kDleEot2 = hex("10 04 02");
const QByteArray kDleEot3 = hex("10 04 03");
const QByteArray kDleEot4 = hex("10 04 04");
const QByteArray kModel = hex("1d 49 01");
const QByteArray kFirmware = hex("1d 49 41");
const QByteArray kPaperSensor = hex("1c 76");

// The code page, character set, left margin and font commands one after the other, as
// commands_data() lists them singly. printString() sends them ahead of the text.
const QByteArray kEscPosSetters = hex("1b 74 07 1b 74 11 1d 4c 0a 00 1b 4d 00");
// This member has only two setters that send anything: 1b 37 and 1b 51 01.
const QByteArray kLumenSetters = hex("1b 37 1b 51 01");
const QByteArray kIbisSetters = hex("1b 25 b0");

} // namespace

// Each test opens one plugin on the port of a fresh simulator, calls the printer and compares the
// bytes that arrive, or prepares replies and compares the states the printer derives from them.
class TestEscPosMembers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void commands_data();
    void commands();
    void settersDoNotDrain_data();
    void settersDoNotDrain();
    void printString_data();
    void printString();
    void writesInPiecesOf128_data();
    void writesInPiecesOf128();
    void fixedStatesWithoutAQuery_data();
    void fixedStatesWithoutAQuery();
    void plainescProbeAsksThePrinter_data();
    void plainescProbeAsksThePrinter();
    void lumenPaperSensor_data();
    void lumenPaperSensor();
    void citizenStateTries_data();
    void citizenStateTries();
    void citizenPaperAndErrors_data();
    void citizenPaperAndErrors();
    void citizenModelAndCharCounts_data();
    void citizenModelAndCharCounts();
    void firmware_data();
    void firmware();
    void plainescBarcodes_data();
    void plainescBarcodes();
    void ibisKeepsNoPaperWidth();

private:
    // Returns null if the plugin gives no printer or the port does not open, so callers check the
    // result before they use it.
    PrnDevice* open(const QString& plugin, EscPosSimulator& sim);

    // Kept as a member so that the plugin outlives open() and stays in place while the test uses
    // the printer.
    QScopedPointer<PrinterPlugin> m_plugin;
};

PrnDevice* TestEscPosMembers::open(const QString& plugin, EscPosSimulator& sim)
{
    // Replaces the plugin of an earlier call; a printer obtained from that one must not be used
    // any more.
    m_plugin.reset(new PrinterPlugin(plugin));
    PrnDevice* printer = m_plugin->fresh();
    if (printer && !printer->port()->open(sim.portName()))
        return nullptr;
    return printer;
}

void TestEscPosMembers::cleanup()
{
    // Runs after every row, failed ones included, so no plugin state passes to the next row. The
    // simulator is a local of the test and is already gone by then.
    m_plugin.reset();
}

void TestEscPosMembers::commands_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("operation");
    // Empty bytes mean that the operation must send nothing at all.
    QTest::addColumn<QByteArray>("bytes");
    // These three share the bytes of all eight basic operations, so one loop makes 24 rows; lumen
    // and ibis differ and are written out below.
    for (const char* p : {"citizen", "plainesc", "citizenplus"}) {
        QTest::addRow("%s init", p) << p << "initDevice" << hex("1b 40");
        QTest::addRow("%s code page", p) << p << "setCodePage" << hex("1b 74 07");
        QTest::addRow("%s character set", p) << p << "setCharacterSet" << hex("1b 74 11");
        QTest::addRow("%s left margin", p) << p << "setleftMargin" << hex("1d 4c 0a 00");
        QTest::addRow("%s font", p) << p << "setFont" << hex("1b 4d 00");
        QTest::addRow("%s character size", p) << p << "setCharacterSize" << hex("1d 21 77");
        QTest::addRow("%s cut", p) << p << "cut" << hex("1b 6d");
        QTest::addRow("%s feed", p) << p << "feed" << hex("0a");
    }
    QTest::newRow("lumen init") << "lumen" << "initDevice" << hex("1b 40");
    // No code page command here: lumen selects its characters with the 1b 37 of the next row.
    QTest::newRow("lumen code page") << "lumen" << "setCodePage" << QByteArray();
    QTest::newRow("lumen character set") << "lumen" << "setCharacterSet" << hex("1b 37");
    QTest::newRow("lumen left margin") << "lumen" << "setleftMargin" << hex("1b 51 01");
    QTest::newRow("lumen font") << "lumen" << "setFont" << QByteArray();
    QTest::newRow("lumen character size") << "lumen" << "setCharacterSize" << QByteArray();
    QTest::newRow("lumen cut") << "lumen" << "cut" << QByteArray();
    QTest::newRow("lumen feed") << "lumen" << "feed" << hex("0a");
    QTest::newRow("ibis init") << "ibis" << "initDevice" << hex("1b 40");
    QTest::newRow("ibis code page") << "ibis" << "setCodePage" << QByteArray();
    QTest::newRow("ibis character set") << "ibis" << "setCharacterSet" << hex("1b 25 b0");
    QTest::newRow("ibis left margin") << "ibis" << "setleftMargin" << QByteArray();
    QTest::newRow("ibis font") << "ibis" << "setFont" << QByteArray();
    QTest::newRow("ibis character size") << "ibis" << "setCharacterSize" << QByteArray();
    // The same two bytes could occur in a text to be printed; printString_data() has a row in
    // which they must not get through.
    QTest::newRow("ibis cut") << "ibis" << "cut" << hex("1b 69");
    QTest::newRow("ibis feed") << "ibis" << "feed" << hex("0d 0a");
    // Style and dispenser calls are silent in all five members: 5 times 6 makes 30 rows. Bold
    // still works in some of them, but through the tags in printString().
    for (const char* p : {"citizen", "plainesc", "citizenplus", "lumen", "ibis"}) {
        for (const char* op : {"setBold", "setItalic", "setUnderline", "setAjust", "dispense", "clearDispenser"})
            QTest::addRow("%s %s", p, op) << p << op << QByteArray();
    }
}

void TestEscPosMembers::commands()
{
    QFETCH(QString, plugin);
    QFETCH(QString, operation);
    QFETCH(QByteArray, bytes);
    EscPosSimulator sim;
    PrnDevice* printer = open(plugin, sim);
    QVERIFY(printer);
    // Has to exist before the operation is called, or the signal would be missed.
    QSignalSpy init(printer, SIGNAL(initComplete()));
    callOperation(printer, operation);
    // The marker shows where the operation's output ends. For an operation that sends nothing it
    // is the one byte that arrives, so silence can be checked without guessing how long to wait.
    printer->port()->write("#");
    QCOMPARE(settle(sim, bytes.size() + 1).toHex(' '), (bytes + "#").toHex(' '));
    // Once for initDevice and not at all for the others; a setter that initialised the printer on
    // the way would show up here.
    QCOMPARE(init.count(), operation == QLatin1String("initDevice") ? 1 : 0);
}

// One setter for each member, chosen among those that do send bytes.
void TestEscPosMembers::settersDoNotDrain_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("operation");
    QTest::newRow("citizen") << "citizen" << "setCodePage";
    QTest::newRow("plainesc") << "plainesc" << "setFont";
    QTest::newRow("citizenplus") << "citizenplus" << "setleftMargin";
    QTest::newRow("lumen") << "lumen" << "setCharacterSet";
    QTest::newRow("ibis") << "ibis" << "setCharacterSet";
}

void TestEscPosMembers::settersDoNotDrain()
{
    QFETCH(QString, plugin);
    QFETCH(QString, operation);
    EscPosSimulator sim;
    PrnDevice* printer = open(plugin, sim);
    QVERIFY(printer);
    // An unread byte waits in the port while the setter runs. A setter that emptied the input
    // before writing would lose it, and with it a reply still to be read.
    sim.inject(hex("55"));
    // Gives the byte time to reach the port. If it arrived after the setter, the read below would
    // succeed even with a setter that drains.
    QTest::qWait(30);
    callOperation(printer, operation);
    QCOMPARE(printer->port()->read(100).toHex(), QByteArray("55"));
}

void TestEscPosMembers::printString_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // The bold tags must turn into commands or vanish; they are never printed as text.
    const QString cyrillic = QString::fromUtf8("[b]Сумма[/b]");
    // IBM 866 and Windows-1251 of С у м м а
    const QByteArray cp866 = hex("91 e3 ac ac a0");
    // The same five letters as above in the other code page, so a member that uses the wrong one
    // fails on each letter.
    const QByteArray cp1251 = hex("d1 f3 ec ec e0");
    const QByteArray boldOn = hex("1b 45 01");
    // Switching bold off takes two commands, 1b 45 00 and 1b 47 00.
    const QByteArray boldOff = hex("1b 45 00 1b 47 00");
    // On the wire: 13 bytes of setters, bold on, five letters, bold off, then LF before CR. ibis
    // below ends its line the other way round.
    QTest::newRow("citizen") << "citizen" << cyrillic << kEscPosSetters + boldOn + cp866 + boldOff + hex("0a 0d");
    QTest::newRow("plainesc in Windows-1251") << "plainesc" << cyrillic
                                              << kEscPosSetters + boldOn + cp1251 + boldOff + hex("0a 0d");
    QTest::newRow("citizenplus") << "citizenplus" << cyrillic << kEscPosSetters + boldOn + cp866 + boldOff + hex("0a 0d");
    // The tags disappear without any bytes in their place.
    QTest::newRow("lumen: no bold") << "lumen" << cyrillic << kLumenSetters + cp866 + hex("0a 0d");
    QTest::newRow("ibis: CR LF at the end") << "ibis" << cyrillic << kIbisSetters + cp866 + hex("0d 0a");
    // Left in, 1b and the letter i would form this member's cut command, and 10 04 would begin a
    // status query. The letter b stands in a literal of its own because it is a hex digit and
    // would otherwise be read as part of the escape before it.
    QTest::newRow("ibis: control characters removed")
        << "ibis" << QString::fromUtf8("a\x1b" "i\x10\x04\x14" "b") << kIbisSetters + "aib" + hex("0d 0a");
}

void TestEscPosMembers::printString()
{
    QFETCH(QString, plugin);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    EscPosSimulator sim;
    PrnDevice* printer = open(plugin, sim);
    QVERIFY(printer);
    printer->printString(text);
    QCOMPARE(settle(sim, expected.size()).toHex(' '), expected.toHex(' '));
}

void TestEscPosMembers::writesInPiecesOf128_data()
{
    QTest::addColumn<QString>("plugin");
    // Each setter goes out as a write of its own: 3, 3, 4 and 3 are the lengths of the code page,
    // character set, margin and font commands.
    QTest::addColumn<QList<int>>("setterWrites");
    QTest::newRow("citizen") << "citizen" << QList<int>{3, 3, 4, 3};
    QTest::newRow("plainesc") << "plainesc" << QList<int>{3, 3, 4, 3};
    QTest::newRow("citizenplus") << "citizenplus" << QList<int>{3, 3, 4, 3};
    // The lengths of 1b 37 and 1b 51 01.
    QTest::newRow("lumen") << "lumen" << QList<int>{2, 3};
    QTest::newRow("ibis") << "ibis" << QList<int>{3};
}

void TestEscPosMembers::writesInPiecesOf128()
{
    QFETCH(QString, plugin);
    QFETCH(QList<int>, setterWrites);
    EscPosSimulator sim;
    PrnDevice* printer = open(plugin, sim);
    QVERIFY(printer);
    WriteLog log(printer);
    printer->printString(QString(248, QLatin1Char('x'))); // 250 with the line end
    // The setters are not joined with the text. Text and line end make 250 bytes, split into 128
    // and 122.
    QCOMPARE(log.writeSizes(), setterWrites + QList<int>({128, 122}));
    // The sizes of the first print would otherwise be counted again in the second comparison.
    log.clear();
    // 126 characters and two bytes of line end fill one piece exactly; no empty write may follow.
    printer->printString(QString(126, QLatin1Char('x'))); // exactly one piece
    QCOMPARE(log.writeSizes(), setterWrites + QList<int>({128}));
}

void TestEscPosMembers::fixedStatesWithoutAQuery_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("itIsYou");
    // plainesc is the only member here that needs an answer before it recognises its printer, and
    // this simulator gives none.
    QTest::newRow("plainesc") << "plainesc" << "Plainesc" << false;
    QTest::newRow("citizenplus") << "citizenplus" << "Citizenplus" << true;
    QTest::newRow("lumen") << "lumen" << "Lumen Thermal Printer" << true;
    QTest::newRow("ibis") << "ibis" << "IBIS" << true;
}

void TestEscPosMembers::fixedStatesWithoutAQuery()
{
    QFETCH(QString, plugin);
    QFETCH(QString, model);
    QFETCH(bool, itIsYou);
    EscPosSimulator sim; // answers nothing at all
    PrnDevice* printer = open(plugin, sim);
    QVERIFY(printer);
    // 0 and 11 are the values of a printer that is ready and has no error, reported although
    // nothing answers.
    QCOMPARE(int(printer->getPrinterState()), 0);
    QCOMPARE(int(printer->getPrinterErrorState()), 11);
    // lumen does ask for its paper state; lumenPaperSensor() covers that.
    if (plugin != QLatin1String("lumen"))
        QCOMPARE(int(printer->getPrinterPaperState()), 0);
    QCOMPARE(printer->model(), model);
    QCOMPARE(printer->IsItYou(), itIsYou);
    sim.clearReceived();
    printer->port()->write("#");
    QCOMPARE(settle(sim, 1), QByteArray("#"));
    // The others are found on any port, plainesc only where a printer answers.
    printer->port()->close();
    // The port has just been closed, so tryConnect() has to open it again by name.
    QCOMPARE(printer->tryConnect(sim.portName()), itIsYou);
}

void TestEscPosMembers::plainescProbeAsksThePrinter_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("itIsYou");
    // 0x12 has bits 1 and 4 set and bits 0 and 7 clear, the fixed pattern of a status byte.
    QTest::newRow("ready") << hex("12") << true;
    // 0x1e adds bits 2 and 3 to 0x12. They report a condition and do not disturb the pattern, so
    // an off-line printer is still recognised.
    QTest::newRow("off line, drawer pin") << hex("1e") << true;
    QTest::newRow("no reply") << QByteArray() << false;
    // A line that returns what is sent must not pass for a printer: the first byte, 0x10, has bit
    // 1 clear.
    QTest::newRow("the query echoed") << hex("10 04 01") << false;
    QTest::newRow("bit 0 set") << hex("13") << false;
    QTest::newRow("bit 7 set") << hex("92") << false;
    // Another device on the port may answer too; its first byte, 0x02, has bit 4 clear.
    QTest::newRow("an acceptor's frame") << hex("02 03 06 14 00 00") << false;
}

void TestEscPosMembers::plainescProbeAsksThePrinter()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, itIsYou);
    EscPosSimulator sim;
    sim.setReply(kDleEot1, reply);
    // Does not use open(), because tryConnect() has to open the port itself.
    m_plugin.reset(new PrinterPlugin(QStringLiteral("plainesc")));
    PrnDevice* printer = m_plugin->fresh();
    QVERIFY(printer);
    QCOMPARE(printer->tryConnect(sim.portName()), itIsYou);
    // One query, even when no reply comes: the probe does not try again.
    QCOMPARE(sim.queryCount(kDleEot1), 1);
    // A port that turned out not to be the printer's is closed again, so that it is free for
    // another device.
    QCOMPARE(printer->port()->isOpen(), itIsYou);
}

void TestEscPosMembers::lumenPaperSensor_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("paper");
    QTest::newRow("0x04 present") << hex("04") << 0;
    QTest::newRow("0x00 out") << hex("00") << 2;
    // 0x0c contains the bit of 0x04 and still means no paper, so the byte has to be compared as a
    // whole and not masked.
    QTest::newRow("0x0C out") << hex("0c") << 2;
    // Only the first byte decides; what follows it is ignored.
    QTest::newRow("noise after 0x04") << hex("04 ff ff") << 0;
    // Silence counts as no paper, not as paper present.
    QTest::newRow("no reply") << QByteArray() << 2;
}

void TestEscPosMembers::lumenPaperSensor()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, paper);
    EscPosSimulator sim;
    PrnDevice* printer = open(QStringLiteral("lumen"), sim);
    QVERIFY(printer);
    sim.setReply(kPaperSensor, reply);
    QCOMPARE(int(printer->getPrinterPaperState()), paper);
    // Holds for the silent row too: a missing reply is not asked for again.
    QCOMPARE(sim.queryCount(kPaperSensor), 1);
}

void TestEscPosMembers::citizenStateTries_data()
{
    // How many queries the simulator leaves unanswered before it replies. The expected number of
    // queries is one more than this, but at most three.
    QTest::addColumn<int>("silentTries");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("queries");
    QTest::newRow("first try answered") << 0 << hex("00") << 0 << 1;
    // Bit 3 of the reply, 0x08, means off line. An answer ends the tries even when it is bad news.
    QTest::newRow("off line") << 0 << hex("08") << 1 << 1;
    // Two silent tries must not be reported as a fault when the third one is answered.
    QTest::newRow("only the third try answered") << 2 << hex("00") << 0 << 3;
    QTest::newRow("only the third try, off line") << 2 << hex("08") << 1 << 3;
    // Silence ends in the same state 1 as an off-line printer; a fourth query is not sent.
    QTest::newRow("no answer to three tries") << 3 << hex("00") << 1 << 3;
}

void TestEscPosMembers::citizenStateTries()
{
    QFETCH(int, silentTries);
    QFETCH(QByteArray, reply);
    QFETCH(int, state);
    QFETCH(int, queries);
    EscPosSimulator sim;
    PrnDevice* printer = open(QStringLiteral("citizen"), sim);
    QVERIFY(printer);
    sim.setReply(kDleEot1, reply);
    sim.setSilentFor(kDleEot1, silentTries);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(printer->getPrinterState()), state);
    QCOMPARE(sim.queryCount(kDleEot1), queries);
    // The limit comes to 20400 ms, wide enough for a slow machine; it catches only a wait that
    // hardly ends.
    QVERIFY(timer.elapsed() < 4 * 100 + 20000);
}

void TestEscPosMembers::citizenPaperAndErrors_data()
{
    // Paper comes from the reply to 10 04 04. The error state draws on the other three replies:
    // cause is the answer to 10 04 02, offline to 10 04 01 and error to 10 04 03.
    QTest::addColumn<QByteArray>("paperReply");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QByteArray>("cause");
    QTest::addColumn<QByteArray>("offline");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<int>("state");
    QTest::newRow("ready") << hex("12") << 0 << hex("12") << hex("00") << hex("00") << 11;
    // 0x1e is 0x12 with bits 2 and 3, which means near the end. The cause 0x16 is 0x12 with bit 2,
    // the open cover.
    QTest::newRow("near end, cover open") << hex("1e") << 1 << hex("16") << hex("00") << hex("00") << 3;
    // 0x7e adds bits 5 and 6 to 0x1e and means out. The cause 0x52 has bit 6, an error, but the
    // error reply names none, so the result is the unknown error, 12.
    QTest::newRow("out, unknown error") << hex("7e") << 2 << hex("52") << hex("00") << hex("00") << 12;
    // 0x72 has bits 5 and 6 but not bits 2 and 3 and still counts as paper present. The cause is
    // the same as above; this time bit 2 of the error reply names the cutter.
    QTest::newRow("0x72 present, cutter") << hex("72") << 0 << hex("52") << hex("00") << hex("04") << 10;
    // With no replies at all, paper counts as out and the error state is 4, not the 11 of a ready
    // printer.
    QTest::newRow("silent") << QByteArray() << 2 << QByteArray() << QByteArray() << QByteArray() << 4;
}

void TestEscPosMembers::citizenPaperAndErrors()
{
    QFETCH(QByteArray, paperReply);
    QFETCH(int, paper);
    QFETCH(QByteArray, cause);
    QFETCH(QByteArray, offline);
    QFETCH(QByteArray, error);
    QFETCH(int, state);
    EscPosSimulator sim;
    PrnDevice* printer = open(QStringLiteral("citizen"), sim);
    QVERIFY(printer);
    // The four queries get separate replies, so a query sent for the wrong state shows up as a
    // wrong result.
    sim.setReply(kDleEot4, paperReply);
    sim.setReply(kDleEot2, cause);
    sim.setReply(kDleEot1, offline);
    sim.setReply(kDleEot3, error);
    QCOMPARE(int(printer->getPrinterPaperState()), paper);
    QCOMPARE(int(printer->getPrinterErrorState()), state);
}

void TestEscPosMembers::citizenModelAndCharCounts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("big");
    QTest::addColumn<int>("small");
    // The reply is the character 0, not a zero byte.
    QTest::newRow("CBM 1000 II at 57") << QByteArray("0") << 57 << "Citizen CBM 1000 II" << 36 << 48;
    QTest::newRow("CBM 1000 II at 82") << QByteArray("0") << 82 << "Citizen CBM 1000 II" << 48 << 64;
    QTest::newRow("S2000 at 57") << QByteArray("Q") << 57 << "Citizen S2000" << 35 << 46;
    QTest::newRow("S2000 at 60") << QByteArray("Q") << 60 << "Citizen S2000" << 36 << 48;
    QTest::newRow("S2000 at 67") << QByteArray("Q") << 67 << "Citizen S2000" << 48 << 64;
    // Fewer characters at 80 than at 67, 47 against 48, so the counts cannot be worked out in
    // proportion to the width.
    QTest::newRow("S2000 at 80") << QByteArray("Q") << 80 << "Citizen S2000" << 47 << 62;
    QTest::newRow("S2000 at 82") << QByteArray("Q") << 82 << "Citizen S2000" << 53 << 71;
    QTest::newRow("PPU 700 at 57") << QByteArray("u") << 57 << "Citizen PPU 700" << 35 << 46;
    // At the same width of 67 the S2000 has 48 and 64, so model and width both have to be known.
    QTest::newRow("PPU 700 at 67") << QByteArray("u") << 67 << "Citizen PPU 700" << 40 << 53;
    QTest::newRow("PPU 700 at 82") << QByteArray("u") << 82 << "Citizen PPU 700" << 53 << 71;
    QTest::newRow("PPU 700 at 70") << QByteArray("u") << 70 << "Citizen PPU 700" << 48 << 64;
    // An id that is not in the table leaves the model empty and the counts at 48 and 64, whatever
    // the width.
    QTest::newRow("unknown id") << hex("27") << 57 << "" << 48 << 64;
    QTest::newRow("no reply") << QByteArray() << 82 << "" << 48 << 64;
}

void TestEscPosMembers::citizenModelAndCharCounts()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, width);
    QFETCH(QString, model);
    QFETCH(int, big);
    QFETCH(int, small);
    EscPosSimulator sim;
    PrnDevice* printer = open(QStringLiteral("citizen"), sim);
    QVERIFY(printer);
    printer->setPaperWidth(width);
    // The width is already set, but without a model it changes nothing yet.
    QCOMPARE(printer->defaultBigCharCount(), 48);
    sim.setReply(kModel, reply);
    // Has to come before the checks below: it asks for the id, and model name and counts depend on
    // the answer.
    QCOMPARE(printer->IsItYou(), !model.isEmpty());
    QCOMPARE(printer->model(), model);
    QCOMPARE(printer->defaultBigCharCount(), big);
    QCOMPARE(printer->defaultSmallCharCount(), small);
}

void TestEscPosMembers::firmware_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("queries");
    QTest::newRow("citizen") << "citizen" << "V1.2" << 1;
    QTest::newRow("plainesc") << "plainesc" << "V1.2" << 1;
    QTest::newRow("citizenplus") << "citizenplus" << "V1.2" << 1;
    // The simulator would answer this member as well; it must not ask, and its version stays
    // empty.
    QTest::newRow("lumen") << "lumen" << "" << 0;
    QTest::newRow("ibis") << "ibis" << "" << 0;
}

void TestEscPosMembers::firmware()
{
    QFETCH(QString, plugin);
    QFETCH(QString, version);
    QFETCH(int, queries);
    EscPosSimulator sim;
    PrnDevice* printer = open(plugin, sim);
    QVERIFY(printer);
    // The explicit length of 5 keeps the closing zero byte in the reply; without it the array
    // would end at the 2. The version must come back without that byte.
    sim.setReply(kFirmware, QByteArray("V1.2\0", 5));
    QCOMPARE(printer->romVersion(), version);
    QCOMPARE(sim.queryCount(kFirmware), queries);
}

void TestEscPosMembers::plainescBarcodes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("char position") << "pos" << hex("1d 48 02");
    QTest::newRow("height") << "height" << hex("1d 68 50");
    QTest::newRow("width") << "width" << hex("1d 77 03");
    // The test asks for upc-a, yet the type byte is the 02 of EAN-13. The digits go out as given,
    // with no check digit added, and a zero byte ends them.
    QTest::newRow("always EAN-13") << "print" << hex("1d 6b 02") + "12345" + hex("00");
}

void TestEscPosMembers::plainescBarcodes()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, bytes);
    EscPosSimulator sim;
    PrnDevice* printer = open(QStringLiteral("plainesc"), sim);
    QVERIFY(printer);
    // Called by name: invokeMethod() returns false unless a method with exactly these argument
    // types exists, so QVERIFY checks the signature too.
    if (operation == QLatin1String("pos"))
        QVERIFY(QMetaObject::invokeMethod(printer, "setBarcodeCharPos", Q_ARG(unsigned char, 2)));
    else if (operation == QLatin1String("height"))
        QVERIFY(QMetaObject::invokeMethod(printer, "setBarcodeHeight", Q_ARG(unsigned char, 0x50)));
    else if (operation == QLatin1String("width"))
        QVERIFY(QMetaObject::invokeMethod(printer, "setBarcodeWidth", Q_ARG(unsigned char, 3)));
    else
        QVERIFY(QMetaObject::invokeMethod(printer, "printBarcode", Q_ARG(QString, "12345"), Q_ARG(QString, "upc-a")));
    printer->port()->write("#");
    // Comparing the marker as well catches additional bytes sent after the command.
    QCOMPARE(settle(sim, bytes.size() + 1).toHex(' '), (bytes + "#").toHex(' '));
}

void TestEscPosMembers::ibisKeepsNoPaperWidth()
{
    EscPosSimulator sim;
    PrnDevice* printer = open(QStringLiteral("ibis"), sim);
    QVERIFY(printer);
    // The width it starts with is read, not assumed; the test only demands that it does not
    // change.
    const int before = printer->paperWidth();
    printer->setPaperWidth(57);
    QCOMPARE(printer->paperWidth(), before);
    // 28 and 43 are fixed for this member, whatever width was asked for.
    QCOMPARE(printer->defaultBigCharCount(), 28);
    QCOMPARE(printer->defaultSmallCharCount(), 43);
}

QTEST_GUILESS_MAIN(TestEscPosMembers)
#include "tst_escposmembers.moc"

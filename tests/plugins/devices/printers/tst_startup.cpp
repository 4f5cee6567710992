// The Star-mode printer against a simulated Star TUP 900.
#include "printerplugin.h"

#include <simulators/escpossimulator.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The one-byte status query. The simulator matches its replies and its query count against it.
const QByteArray kEot = hex("04");
// Sent by setFont, and by printString() ahead of each text.
const QByteArray kStarFont = hex("1b 1e 46 01");

} // namespace

// Each test and data row gets a new simulator and a new device, so replies and query counts start
// from nothing.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commands_data();
    void commands();
    void statusByte_data();
    void statusByte();
    void threeQueriesForTheKioskCheck();
    void printString_data();
    void printString();
    void charCountsIgnoreTheWidth();
    void silentPrinter();

private:
    PrinterPlugin m_plugin{QStringLiteral("startup")};
    PrnDevice* m_printer = nullptr;
    // Owned here and deleted in cleanup(). The device comes from m_plugin and is not deleted here.
    EscPosSimulator* m_sim = nullptr;
};

// No reply is set, so the simulated printer stays silent until a test calls setReply().
// silentPrinter() relies on this.
void TestStartup::init()
{
    m_sim = new EscPosSimulator(EscPosSimulator::StarDialect);
    m_printer = m_plugin.fresh();
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    QVERIFY(m_printer->port()->open(m_sim->portName()));
}

// The port is closed while the simulator behind it still exists. The device is null if the plug-in
// did not load.
void TestStartup::cleanup()
{
    if (m_printer)
        m_printer->port()->close();
    delete m_sim;
    m_sim = nullptr;
}

void TestStartup::commands_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("init") << "initDevice" << hex("1b 40");
    QTest::newRow("font: exactly four bytes") << "setFont" << kStarFont;
    QTest::newRow("cut") << "cut" << hex("1b 64 02");
    QTest::newRow("feed") << "feed" << hex("0a");
    // These operations have no command on this printer and must write nothing at all, not even a
    // default sequence.
    for (const char* op : {"setCodePage", "setCharacterSet", "setleftMargin", "setCharacterSize", "setBold",
                           "setItalic", "setUnderline", "setAjust", "dispense", "clearDispenser"})
        QTest::newRow(op) << op << QByteArray();
}

void TestStartup::commands()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, bytes);
    callOperation(m_printer, operation);
    // Silence cannot be waited for, so a marker follows the operation. "cut" has to give 1b 64 02
    // 23, and an operation without a command just 23; stray bytes would show up before the marker.
    m_printer->port()->write("#");
    QCOMPARE(settle(*m_sim, bytes.size() + 1).toHex(' '), (bytes + "#").toHex(' '));
}

// Only the first byte of a reply counts. Against the ready value 0x10, an added 0x40 means an
// error, 0x04 paper near its end and 0x08 paper out; 0x1C has both paper bits, and out wins. 0x11
// yields normal states but an empty model, so the device is not taken for this printer.
void TestStartup::statusByte_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("paper");
    QTest::newRow("0x10 ready") << hex("10") << "STAR TUP 900" << 11 << 0 << 0;
    QTest::newRow("0x11 answers but is not ours") << hex("11") << "" << 11 << 0 << 0;
    QTest::newRow("0x50 error") << hex("50") << "STAR TUP 900" << 0 << 1 << 0;
    QTest::newRow("0x14 near end") << hex("14") << "STAR TUP 900" << 11 << 0 << 1;
    QTest::newRow("0x18 out") << hex("18") << "STAR TUP 900" << 11 << 0 << 2;
    QTest::newRow("0x1C out") << hex("1c") << "STAR TUP 900" << 11 << 0 << 2;
    QTest::newRow("noise after the byte") << hex("10 ff 04") << "STAR TUP 900" << 11 << 0 << 0;
    QTest::newRow("silent") << QByteArray() << "" << 4 << 1 << 2;
}

void TestStartup::statusByte()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, model);
    QFETCH(int, error);
    QFETCH(int, state);
    QFETCH(int, paper);
    m_sim->setReply(kEot, reply);
    QCOMPARE(m_printer->model(), model);
    QCOMPARE(m_printer->IsItYou(), !model.isEmpty());
    QCOMPARE(int(m_printer->getPrinterErrorState()), error);
    QCOMPARE(int(m_printer->getPrinterState()), state);
    QCOMPARE(int(m_printer->getPrinterPaperState()), paper);
    QCOMPARE(m_printer->romVersion(), QString());
}

// Each of the three getters asks the printer anew. A cached answer would make the count smaller, a
// repeated query larger.
void TestStartup::threeQueriesForTheKioskCheck()
{
    m_sim->setReply(kEot, hex("10"));
    m_printer->getPrinterState();
    m_printer->getPrinterErrorState();
    m_printer->getPrinterPaperState();
    QCOMPARE(m_sim->queryCount(kEot), 3);
}

void TestStartup::printString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");
    // Windows-1251: С у м м а
    QTest::newRow("Cyrillic in Windows-1251") << QString::fromUtf8("Сумма") << hex("d1 f3 ec ec e0");
    // [b] is looked for first and not found. Removing [i] then leaves "[b]", which stays as text
    // because its turn has passed. In the opposite order it would be taken for a tag.
    QTest::newRow("order P: [b] before [i]") << "[[i]b]" << QByteArray("[b]");
    // The tags produce bytes here although the setAjust and setUnderline operations write none.
    QTest::newRow("styles as ESC/POS") << "[c][u]x[/u]" << hex("1b 61 01 1b 2d 01") + "x" + hex("1b 2d 00");
}

void TestStartup::printString()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    WriteLog log(m_printer);
    m_printer->printString(text);
    // The line end is LF before CR, the reverse of the usual order.
    const QByteArray expected = kStarFont + body + hex("0a 0d");
    QCOMPARE(settle(*m_sim, expected.size()).toHex(' '), expected.toHex(' '));
    // The font command goes out in a write of its own, then the text with its two line-end bytes:
    // 4 and 7 for the five Cyrillic letters.
    QCOMPARE(log.writeSizes(), QList<int>({4, body.size() + 2}));
    log.clear();
    m_printer->printString(QString(250, QLatin1Char('x')));
    // Long texts are written in pieces of at most 128 bytes: 250 characters and the line end make
    // 252, that is 128 + 124.
    QCOMPARE(log.writeSizes(), QList<int>({4, 128, 124}));
}

// The width is stored and read back, yet both counts stay at 50 characters.
void TestStartup::charCountsIgnoreTheWidth()
{
    for (int width : {57, 60, 80, 82}) {
        m_printer->setPaperWidth(width);
        QCOMPARE(m_printer->paperWidth(), width);
        QCOMPARE(m_printer->defaultBigCharCount(), 50);
        QCOMPARE(m_printer->defaultSmallCharCount(), 50);
    }
}

void TestStartup::silentPrinter()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!m_printer->IsItYou());
    QCOMPARE(int(m_printer->getPrinterState()), 1);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
    QCOMPARE(int(m_printer->getPrinterPaperState()), 2);
    // Waiting for answers that never come must end by itself: all four calls together have to
    // return within 20.8 seconds.
    QVERIFY(timer.elapsed() < 8 * 100 + 20000);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

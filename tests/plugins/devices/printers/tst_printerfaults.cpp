// Every character printer against a misbehaving printer: late replies, noise,
// and a printer that vanishes in the middle of a print. Nothing hangs or
// crashes, and a printer that cannot answer reports its silent states.
#include "printerplugin.h"

#include <simulators/escpossimulator.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

struct Silent {
    const char* plugin;
    int state;
    int paper;
    int error;
    bool itIsYou;
    int queryMs; // the read time-outs of the four operations below
};

const Silent kSilentStates[] = {
    {"tmseries", 1, 2, 4, false, 200 + 200 + 200 + 200},
    {"citizen", 1, 2, 4, false, 400 + 200 + 200 + 200},
    {"plainesc", 0, 0, 11, false, 200}, // its probe alone asks the printer
    {"citizenplus", 0, 0, 11, true, 0},
    {"lumen", 0, 2, 11, true, 200},
    {"ibis", 0, 0, 11, true, 0},
    {"startup", 1, 2, 4, false, 200 + 200 + 200 + 200},
    {"rollprint", 1, 0, 4, false, 200 + 200 + 200 + 300},
};

// Every query a member asks, with the reply of a printer that is ready.
const QList<QPair<QByteArray, QByteArray>> kReadyReplies = {
    {hex("10 04 01"), hex("12")}, {hex("10 04 02"), hex("12")}, {hex("10 04 04"), hex("12")},
    {hex("10 04 14"), hex("10 0f 00 00 00 00")}, {hex("1c 76"), hex("04")},
};

EscPosSimulator::Dialect dialectOf(const QString& plugin)
{
    return plugin == QLatin1String("startup") ? EscPosSimulator::StarDialect : EscPosSimulator::EscPosDialect;
}

} // namespace

class TestPrinterFaults : public QObject
{
    Q_OBJECT

private slots:
    void repliesAfterTheTimeout_data();
    void repliesAfterTheTimeout();
    void noiseIsDrained_data();
    void noiseIsDrained();
    void vanishesInTheMiddleOfAPrint_data();
    void vanishesInTheMiddleOfAPrint();

private:
    void addRows();
};

void TestPrinterFaults::addRows()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("itIsYou");
    QTest::addColumn<int>("queryMs");
    for (const Silent& s : kSilentStates)
        QTest::newRow(s.plugin) << s.plugin << s.state << s.paper << s.error << s.itIsYou << s.queryMs;
}

void TestPrinterFaults::repliesAfterTheTimeout_data()
{
    addRows();
}

void TestPrinterFaults::repliesAfterTheTimeout()
{
    QFETCH(QString, plugin);
    QFETCH(int, state);
    QFETCH(int, paper);
    QFETCH(int, error);
    QFETCH(int, queryMs);
    EscPosSimulator sim(dialectOf(plugin));
    for (const auto& r : kReadyReplies)
        sim.setReply(r.first, r.second);
    sim.setReply(hex("04"), hex("10"));
    // Later than a 100 ms read; the citizen's second try of its state query
    // still catches it.
    sim.setReplyDelay(150);
    if (plugin == QLatin1String("citizen"))
        state = 0;
    PrinterPlugin loader(plugin);
    PrnDevice* printer = loader.fresh();
    QVERIFY(printer);
    QVERIFY(printer->port()->open(sim.portName()));
    QElapsedTimer timer;
    timer.start();
    // Each late reply arrives before the next query, whose drain drops it.
    QCOMPARE(int(printer->getPrinterState()), state);
    QTest::qWait(200);
    QCOMPARE(int(printer->getPrinterPaperState()), paper);
    QTest::qWait(200);
    QCOMPARE(int(printer->getPrinterErrorState()), error);
    QVERIFY2(timer.elapsed() < queryMs + 400 + 20000, qPrintable(QString::number(timer.elapsed())));
}

void TestPrinterFaults::noiseIsDrained_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("paper");
    // Members whose paper query reads the printer: 0x12 (or 0x04, 0x10) is paper present.
    QTest::newRow("tmseries") << "tmseries" << 0;
    QTest::newRow("citizen") << "citizen" << 0;
    QTest::newRow("lumen") << "lumen" << 0;
    QTest::newRow("startup") << "startup" << 0;
    QTest::newRow("rollprint") << "rollprint" << 0;
}

void TestPrinterFaults::noiseIsDrained()
{
    QFETCH(QString, plugin);
    QFETCH(int, paper);
    EscPosSimulator sim(dialectOf(plugin));
    for (const auto& r : kReadyReplies)
        sim.setReply(r.first, r.second);
    sim.setReply(hex("04"), hex("10"));
    PrinterPlugin loader(plugin);
    PrnDevice* printer = loader.fresh();
    QVERIFY(printer);
    QVERIFY(printer->port()->open(sim.portName()));
    for (int i = 0; i < 3; ++i) {
        // Line noise that reads as paper out and off line on every member.
        sim.inject(hex("7e 6c 08 7e"));
        QTest::qWait(40);
        QCOMPARE(int(printer->getPrinterPaperState()), paper);
    }
}

void TestPrinterFaults::vanishesInTheMiddleOfAPrint_data()
{
    addRows();
}

void TestPrinterFaults::vanishesInTheMiddleOfAPrint()
{
    QFETCH(QString, plugin);
    QFETCH(int, state);
    QFETCH(int, paper);
    QFETCH(int, error);
    QFETCH(bool, itIsYou);
    QFETCH(int, queryMs);
    EscPosSimulator sim(dialectOf(plugin));
    for (const auto& r : kReadyReplies)
        sim.setReply(r.first, r.second);
    PrinterPlugin loader(plugin);
    PrnDevice* printer = loader.fresh();
    QVERIFY(printer);
    QVERIFY(printer->port()->open(sim.portName()));
    sim.hangUpAfter(1000);
    QStringList receipt;
    for (int i = 0; i < 200; ++i)
        receipt.append(QStringLiteral("Line %1[jb]%2.00").arg(i).arg(i * 10));
    QElapsedTimer timer;
    timer.start();
    printer->printString(receipt.join(QLatin1Char('\n')));
    printer->feed();
    printer->cut();
    printer->dispense();
    // Four setters with their drains at most, then writes that fail at once.
    QVERIFY2(timer.elapsed() < 4 * 100 + 20000, qPrintable(QString::number(timer.elapsed())));
    // The simulator's thread may not have read the last bytes yet.
    QTRY_VERIFY_WITH_TIMEOUT(sim.hasHungUp(), 5000);
    timer.restart();
    QCOMPARE(int(printer->getPrinterState()), state);
    QCOMPARE(int(printer->getPrinterPaperState()), paper);
    QCOMPARE(int(printer->getPrinterErrorState()), error);
    QCOMPARE(printer->IsItYou(), itIsYou);
    QVERIFY2(timer.elapsed() < queryMs + 20000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestPrinterFaults)
#include "tst_printerfaults.moc"

// The PRIM fiscal register: its frame rules, and the plug-in against a
// simulated register on a pseudo-terminal.
#include "printerplugin.h"

#include <common/settings.h>
#include <fiscus/primprotocol.h>
#include <simulators/primsimulator.h>
#include <support/tempapproot.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Given to both sides in init(): the plug-in reads it from the settings and the simulator gets
// these bytes directly. It has to be four printable ASCII characters, or Prim::accessPassword()
// gives an empty result and nothing is sent.
const QByteArray kPassword("AERF");

// missingPassword() calls this after the plug-in object exists, so a changed setting must still
// take effect before the next command.
void setPassword(const QString& text)
{
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::kkm>(Setting::kkm::primAccessPassword), text);
}

// A frame's fields with the kiosk's date and time shown as <date>, <time>.
QString shown(const PrimSimulator::Frame& f)
{
    // The command comes first and the fields follow, split by slashes. An empty field leaves two
    // slashes together or one at the end: "10/<date>/<time>/00/Tarvik|01///01/" has eight fields,
    // of which the fifth, sixth and eighth are empty. A command without fields, such as "12", has
    // no slash.
    QStringList parts{QString::fromLatin1(f.command)};
    for (int i = 0; i < f.fields.size(); ++i) {
        QString field = QString::fromLatin1(f.fields.at(i));
        // The kiosk's clock differs on each run, so its values cannot stand in the tables. Both
        // position and length must match: six digits are replaced only in the first field and four
        // only in the second, which leaves "00000000" and "150.50" of a sale as sent.
        if (i == 0 && QRegularExpression(QStringLiteral("^\\d{6}$")).match(field).hasMatch())
            field = QStringLiteral("<date>");
        else if (i == 1 && QRegularExpression(QStringLiteral("^\\d{4}$")).match(field).hasMatch())
            field = QStringLiteral("<time>");
        parts << field;
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace

// init() and cleanup() run around each test function and each data row, so no row sees the frames,
// codes or settings of another.
class TestFiscus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checksum_data();
    void checksum();
    void sequence_data();
    void sequence();
    void frame();
    void parseReply_data();
    void parseReply();
    void accessPassword_data();
    void accessPassword();

    void commands_data();
    void commands();
    void sequenceNumbers();
    void clock_data();
    void clock();
    void model_data();
    void model();
    void errorStates();
    void refusedStepReportsError();
    void trickleStaysWithinItsTimeout();
    void missingPassword();
    void passwordNeverLogged();
    void hangUpInTheMiddleOfAReceipt();

private:
    TempAppRoot* m_root = nullptr;
    // Lives as long as the test object, while init() asks fresh() for the device, so a row does
    // not start with the counter or error state of the row before.
    PrinterPlugin m_plugin{QStringLiteral("fiscus")};
    // Not deleted here; cleanup() only closes its port.
    PrnDevice* m_printer = nullptr;
    PrimSimulator* m_sim = nullptr;
};

void TestFiscus::init()
{
    // The root is made before the first settings write and deleted last in cleanup(), so settings,
    // simulator and port are used within its lifetime.
    m_root = new TempAppRoot;
    setPassword(QString::fromLatin1(kPassword));
    m_sim = new PrimSimulator;
    m_sim->setPassword(kPassword);
    m_printer = m_plugin.fresh();
    // A plug-in that fails to load ends init() here with its own error text, before the null
    // pointer is used.
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    // The port is the simulator's pseudo-terminal, so the simulator has to exist before this line.
    QVERIFY(m_printer->port()->open(m_sim->portName()));
}

void TestFiscus::cleanup()
{
    // The pointer is null when fresh() failed in init(). The port is closed before the simulator
    // goes, as the simulator provides the terminal that the port has open.
    if (m_printer)
        m_printer->port()->close();
    delete m_sim;
    m_sim = nullptr;
    delete m_root;
    m_root = nullptr;
}

void TestFiscus::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("digits");
    // 0x01A7: A, 7, 0, 1.
    QTest::newRow("0x01A7") << QByteArray("\xff\xa8") << QByteArray("A701");
    // 258 bytes of 0xFF add up to 65790, or 0x100FE. Only 0x00FE is kept, and the low byte is
    // written first: FE, then 00.
    QTest::newRow("low 16 bits") << QByteArray(258, char(0xFF)) << QByteArray("FE00");
    QTest::newRow("empty") << QByteArray() << QByteArray("0000");
}

void TestFiscus::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, digits);
    QCOMPARE(Prim::checksum(bytes), digits);
}

// The sequence byte runs from 0x20 to 0xFF and wraps to 0x20. A value below the range is brought
// to its start, not counted up: 0x05 gives 0x20, not 0x06.
void TestFiscus::sequence_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::newRow("first") << 0x20 << 0x21;
    QTest::newRow("FE") << 0xFE << 0xFF;
    QTest::newRow("after FF") << 0xFF << 0x20;
    QTest::newRow("below 20") << 0x05 << 0x20;
}

void TestFiscus::sequence()
{
    QFETCH(int, current);
    QFETCH(int, next);
    QCOMPARE(int(Prim::nextSequence(quint8(current))), next);
}

void TestFiscus::frame()
{
    // The command is closed by 0x1C even without fields. The sum covers everything from 0x02
    // through 0x03, here 0x01C7, hence C701. The literal is split after \x21 because a hex escape
    // would otherwise take the following digits as its own.
    QCOMPARE(Prim::buildFrame(kPassword, 0x21, "43", {}), QByteArray("\x02" "AERF\x21" "43\x1c\x03" "C701"));
    // mid(6) skips 0x02, the four password bytes and the sequence byte, which the first comparison
    // has covered; the checksum still has to include them. An empty last field keeps its own 0x1C,
    // so two of them stand before 0x03.
    QCOMPARE(Prim::buildFrame(kPassword, 0x22, "13", {"00", "10", ""}).mid(6),
             QByteArray("13\x1c" "00\x1c" "10\x1c\x1c\x03") + Prim::checksum(QByteArray("\x02" "AERF\x22" "13\x1c" "00\x1c" "10\x1c\x1c\x03")));
}

void TestFiscus::parseReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("fields");
    // A reply's last field ends at 0x03 without a separator of its own. The digits 0000 are not
    // the sum of these bytes, yet the row expects a valid reply: parseReply() judges the layout
    // and does not compare the checksum.
    QTest::newRow("two fields") << QByteArray("\x02\x21" "00\x1c" "a\x1c" "b\x03" "0000") << true << QByteArray("00") << 2;
    QTest::newRow("no fields") << QByteArray("\x02\x21" "01\x1c\x03" "0000") << true << QByteArray("01") << 0;
    // Four digits must follow 0x03, and here there are two. An invalid reply has to give an empty
    // code and no fields, even where these could be read.
    QTest::newRow("incomplete") << QByteArray("\x02\x21" "00\x1c" "a\x03" "00") << false << QByteArray() << 0;
    QTest::newRow("short") << QByteArray("\x03" "0000") << false << QByteArray() << 0;
}

void TestFiscus::parseReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(QByteArray, code);
    QFETCH(int, fields);
    const Prim::Reply r = Prim::parseReply(reply);
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.code, code);
    QCOMPARE(r.fields.size(), fields);
}

void TestFiscus::accessPassword_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("four characters") << "AERF" << QByteArray("AERF");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("three") << "AER" << QByteArray();
    QTest::newRow("five") << "AERFX" << QByteArray();
    // This row and the next have four characters, so they fail by the kind of character and not by
    // length. A refused password comes back as an empty array.
    QTest::newRow("not ASCII") << QStringLiteral("AERЖ") << QByteArray();
    QTest::newRow("control character") << QStringLiteral("AE\tF") << QByteArray();
}

void TestFiscus::accessPassword()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, password);
    QCOMPARE(Prim::accessPassword(text), password);
}

void TestFiscus::commands_data()
{
    // The expected frames are written in the form that shown() gives. A row's order is the order
    // of sending: closeBill has to send 12, 13 and 14 one after the other.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("initDevice") << "initDevice" << QStringList{"01/<date>/<time>"};
    QTest::newRow("openShift") << "openShift" << QStringList{"02/<date>/<time>/Open shift"};
    QTest::newRow("openBill") << "openBill" << QStringList{"10/<date>/<time>/00/Tarvik|01///01/"};
    QTest::newRow("sell") << "sell" << QStringList{"11/Phone/00000000/150.50/1//01/Tarvik"};
    QTest::newRow("closeBill") << "closeBill" << QStringList{"12", "13/00/150.50/", "14"};
    QTest::newRow("xReport") << "xReport" << QStringList{"30/<date>/<time>/00"};
    QTest::newRow("zReport") << "zReport" << QStringList{"31/<date>/<time>"};
    QTest::newRow("getKKMDateTime") << "getKKMDateTime" << QStringList{"43"};
    QTest::newRow("model") << "model" << QStringList{"97"};
    // Two lines and an empty one between them; a CR before the newline and
    // control characters are not sent.
    QTest::newRow("printString") << "printString" << QStringList{"1C/first", "1C/sec ond"};
    QTest::newRow("setters, cut, feed send nothing") << "nothing" << QStringList();
}

void TestFiscus::commands()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, frames);
    if (operation == QLatin1String("initDevice")) {
        // The spy must exist before the call. No event loop runs between the call and the check,
        // so the signal has to be emitted before initDevice() returns.
        QSignalSpy done(m_printer, SIGNAL(initComplete()));
        m_printer->initDevice();
        QCOMPARE(done.count(), 1);
    } else if (operation == QLatin1String("openShift")) m_printer->openShift();
    else if (operation == QLatin1String("openBill")) m_printer->openBill();
    else if (operation == QLatin1String("sell")) m_printer->sell(QStringLiteral("Phone"), QStringLiteral("150.50"));
    else if (operation == QLatin1String("closeBill")) m_printer->closeBill(QStringLiteral("150.50"));
    else if (operation == QLatin1String("xReport")) m_printer->xReport();
    else if (operation == QLatin1String("zReport")) m_printer->zReport();
    else if (operation == QLatin1String("getKKMDateTime")) { QDateTime d; m_printer->getKKMDateTime(d); }
    else if (operation == QLatin1String("model")) m_printer->model();
    else if (operation == QLatin1String("printString")) m_printer->printString(QStringLiteral("first\r\n\nsec\x1b ond"));
    else {
        // These operations, the two state getters and isKKM() must put nothing on the line. The
        // empty list of frames is compared below, after all of them have run.
        for (const char* op : {"setBold", "setCodePage", "cut", "feed", "dispense", "setPaperWidth"})
            callOperation(m_printer, QLatin1String(op));
        QCOMPARE(int(m_printer->getPrinterState()), 0);
        QCOMPARE(int(m_printer->getPrinterPaperState()), 0);
        QVERIFY(m_printer->isKKM());
    }
    QStringList seen;
    for (const PrimSimulator::Frame& f : m_sim->frames()) {
        seen << shown(f);
        QCOMPARE(f.password, kPassword);
    }
    QCOMPARE(seen, frames);
}

void TestFiscus::sequenceNumbers()
{
    m_printer->model();
    m_printer->initDevice(); // fixed 0xEA, the counter stays
    m_printer->closeBill(QStringLiteral("1"));
    QList<int> seqs;
    for (const PrimSimulator::Frame& f : m_sim->frames())
        seqs << f.sequence;
    // The counter starts at 0x20 and is raised before use, so model() sends 0x21. The three frames
    // of closeBill() go on with 0x22, as the 0xEA of initDevice() is not counted. The brackets
    // around the list keep the macro from splitting it at its commas.
    QCOMPARE(seqs, (QList<int>{0x21, 0xEA, 0x22, 0x23, 0x24}));
    // After 0xFF comes 0x20.
    m_sim->clearLog();
    m_printer->setProperty("timeScale", 0.05);
    // One frame for each call, 220 in all: 0x25 to 0xFF take 219 of them, and the last one, i =
    // 0x100, has to carry 0x20. The small time scale keeps so many exchanges short.
    for (int i = 0x25; i <= 0x100; ++i)
        m_printer->openBill();
    const QList<PrimSimulator::Frame> frames = m_sim->frames();
    QCOMPARE(int(frames.at(frames.size() - 2).sequence), 0xFF);
    QCOMPARE(int(frames.last().sequence), 0x20);
}

void TestFiscus::clock_data()
{
    QTest::addColumn<QList<QByteArray>>("fields");
    QTest::addColumn<QString>("expected");
    // The date is the fifth field, day, month and two-digit year, and the time is the sixth, hours
    // and minutes; seconds are set to 0. If either is missing or cannot be read, the caller gets
    // the fixed 2000-01-01 01:01:01 and not an invalid date.
    QTest::newRow("31 December 24, 23:59") << QList<QByteArray>{"0", "0", "0", "0", "311224", "2359"}
                                           << "2024-12-31 23:59:00";
    QTest::newRow("five fields") << QList<QByteArray>{"0", "0", "0", "0", "311224"} << "2000-01-01 01:01:01";
    QTest::newRow("bad date") << QList<QByteArray>{"0", "0", "0", "0", "xx1224", "2359"} << "2000-01-01 01:01:01";
}

void TestFiscus::clock()
{
    QFETCH(QList<QByteArray>, fields);
    QFETCH(QString, expected);
    m_sim->setFields("43", fields);
    QDateTime d;
    m_printer->getKKMDateTime(d);
    QCOMPARE(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), expected);
}

void TestFiscus::model_data()
{
    QTest::addColumn<QList<QByteArray>>("fields");
    QTest::addColumn<QString>("expected");
    // The name is the fifth field, in code page 866, where 0x8F is П. Without that field the name
    // is empty, and IsItYou() then has to say no.
    QTest::newRow("five fields") << QList<QByteArray>{"0", "0", "0", "0", "\x8f\x90\x88\x8c-08\x92\x8a"}
                                 << QStringLiteral("ПРИМ-08ТК");
    QTest::newRow("four fields") << QList<QByteArray>{"0", "0", "0", "0"} << QString();
}

void TestFiscus::model()
{
    QFETCH(QList<QByteArray>, fields);
    QFETCH(QString, expected);
    m_sim->setFields("97", fields);
    QCOMPARE(m_printer->model(), expected);
    QCOMPARE(m_printer->IsItYou(), !expected.isEmpty());
}

void TestFiscus::errorStates()
{
    m_printer->setProperty("timeScale", 0.1);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11); // before any exchange
    QVERIFY(m_sim->frames().isEmpty());
    m_sim->setSilent(true);
    m_printer->model();
    // The state getter sends a second 97 because the last exchange failed. Once the register
    // answers one, the state is 11 again and the getter goes back to sending nothing.
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
    QCOMPARE(m_sim->count("97"), 2); // asked again whether it is back
    m_sim->setSilent(false);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
    QCOMPARE(m_sim->count("97"), 3);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
    QCOMPARE(m_sim->count("97"), 3); // a register that answers is not asked
}

void TestFiscus::refusedStepReportsError()
{
    // The refusal falls in the middle of a receipt, so the steps of closeBill() that follow must
    // not hide it. The code stays set, but only a sale sends 11, so the reports below are not
    // refused.
    m_sim->setCode("11", "01");
    m_printer->openBill();
    m_printer->sell(QStringLiteral("Phone"), QStringLiteral("1"));
    m_printer->closeBill(QStringLiteral("1"));
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12);
    m_printer->xReport(); // succeeds, but does not clear the error
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12);
    m_printer->zReport();
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
}

void TestFiscus::trickleStaysWithinItsTimeout()
{
    m_printer->setProperty("timeScale", 0.1); // "43" waits 500 ms in all
    m_sim->setTrickle(1, 40);                 // every byte restarts no wait
    QElapsedTimer t;
    t.start();
    QDateTime d;
    m_printer->getKKMDateTime(d);
    // A time-out counted from the last byte would keep being put off while bytes arrive. The limit
    // is loose to allow for a slow machine; the state and the fixed date show that the reply was
    // given up.
    QVERIFY(t.elapsed() < 8000);
    QCOMPARE(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QStringLiteral("2000-01-01 01:01:01"));
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
}

void TestFiscus::missingPassword()
{
    // Two characters are as good as none, so both operations end before anything is sent.
    setPassword(QStringLiteral("AE"));
    QSignalSpy log(m_printer, SIGNAL(toLog(QString)));
    m_printer->openShift();
    m_printer->openBill();
    QVERIFY(m_sim->frames().isEmpty());
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
    int told = 0;
    for (const QList<QVariant>& args : qAsConst(log))
        told += args.at(0).toString().contains(QLatin1String("password")) ? 1 : 0;
    // Two operations failed for the same reason, but the log gets one message.
    QCOMPARE(told, 1);
}

void TestFiscus::passwordNeverLogged()
{
    QSignalSpy debug(m_printer, SIGNAL(toLogDebug(QString)));
    m_printer->openShift();
    m_printer->printString(QStringLiteral("line"));
    // Shows that both commands went out, so that the search of the log below has real frames to
    // look at.
    QCOMPARE(m_sim->frames().size(), 2);
    const QString hexPassword = QString::fromLatin1(kPassword.toHex().toUpper());
    int masked = 0;
    for (const QList<QVariant>& args : qAsConst(debug)) {
        // Frames are logged as hex, so the search is for 41455246. Removing the spaces finds it in
        // "41 45 52 46" as well.
        const QString line = args.at(0).toString().remove(QLatin1Char(' '));
        QVERIFY2(!line.contains(hexPassword, Qt::CaseInsensitive), qPrintable(line));
        masked += line.contains(QLatin1String("**")) ? 1 : 0;
    }
    // One masked line for each frame sent. Without this count the test would also pass if nothing
    // were logged.
    QCOMPARE(masked, 2);
}

void TestFiscus::hangUpInTheMiddleOfAReceipt()
{
    m_printer->setProperty("timeScale", 0.1);
    m_sim->hangUpOnCommand("11");
    QElapsedTimer t;
    t.start();
    m_printer->openBill();
    m_printer->printString(QStringLiteral("Receipt"));
    m_printer->sell(QStringLiteral("Phone"), QStringLiteral("1"));
    m_printer->closeBill(QStringLiteral("1"));
    QVERIFY(m_sim->hasHungUp());
    QVERIFY(t.elapsed() < 10000);
    // The sale must not be sent again when the link is lost on it. The calls after it have to
    // return in bounded time on a dead terminal.
    QCOMPARE(m_sim->count("11"), 1);
    QVERIFY(m_printer->getPrinterErrorState() != PrnDevice::NoError);
}

// Runs with a QCoreApplication, so no display is needed. The .moc file has to be included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFiscus)
#include "tst_fiscus.moc"

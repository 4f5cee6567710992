// The Atol fiscal register plug-in against a simulated register on a
// pseudo-terminal: commands as the register receives them, the model rules,
// states, and the link's faults with bounded waits.
#include "printerplugin.h"

#include <common/settings.h>
#include <simulators/atolsimulator.h>
#include <support/tempapproot.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Passwords are kept in the settings as hex digits: two bytes for access, four each for the
// register and report passwords. The three share no digits, so each can be recognised in a command
// or a log line.
const QString kAccess = QStringLiteral("A1B2");
const QString kRegister = QStringLiteral("C3D4E5F6");
const QString kReport = QStringLiteral("0708090A");

void setKkm(Setting::kkm::key key, const QString& value)
{
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::kkm>(key), value);
}

// Lower-case pairs split by spaces, the form in which the tables must write their commands: bytes
// 0x75 0x00 become "75 00".
QStringList hexList(const QList<QByteArray>& list)
{
    QStringList out;
    for (const QByteArray& b : list)
        out << QString::fromLatin1(b.toHex(' '));
    return out;
}

QByteArray ascii(const char* text)
{
    return QByteArray(text);
}

// Runs an operation of the tables: "name" or "name:arg1:arg2".
void run(PrnDevice* p, const QString& call)
{
    // value() gives an empty string for a part that is not there, so a name without arguments is
    // enough. An argument cannot hold a colon, and "|" stands for a line break: "printString:a||b"
    // prints "a", an empty line and "b".
    const QStringList parts = call.split(QLatin1Char(':'));
    const QString op = parts.value(0);
    if (op == QLatin1String("sell")) p->sell(parts.value(1), parts.value(2));
    else if (op == QLatin1String("closeBill")) p->closeBill(parts.value(1));
    else if (op == QLatin1String("printString")) p->printString(parts.value(1).replace(QLatin1String("|"), QLatin1String("\n")));
    else if (op == QLatin1String("openShift")) p->openShift();
    else if (op == QLatin1String("openBill")) p->openBill();
    else if (op == QLatin1String("xReport")) p->xReport();
    else if (op == QLatin1String("zReport")) p->zReport();
    else if (op == QLatin1String("printBufferizeZReport")) p->printBufferizeZReport();
    else if (op == QLatin1String("getKKMDateTime")) { QDateTime d; p->getKKMDateTime(d); }
    else if (op == QLatin1String("state")) p->getPrinterState();
    else callOperation(p, op);
}

} // namespace

// As init() makes a new simulator and device for each row, faults and refusals set in one row do
// not reach the next.
class TestFiskal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initDevice_data();
    void initDevice();
    void commands_data();
    void commands();
    void printWidths_data();
    void printWidths();
    void states_data();
    void states();
    void clock_data();
    void clock();
    void modeRefusedWith88();
    void zReportInsideZReportModeChange();
    void shiftCheck66Twice();
    void failedFiscalStepReportsError();
    void lostAckExecutesOnce();
    void missingPasswords_data();
    void missingPasswords();
    void passwordsNeverLogged();
    void silentRegisterGettersShareOneQuery();
    void linkFaults_data();
    void linkFaults();
    void registerStaysInReportMode();
    void hangUpInTheMiddleOfAReceipt();
    void controlCharactersStripped();

private:
    // Most tests call this first, so that the model is known and the log is empty when their own
    // commands begin.
    void start(const QString& model = QStringLiteral("FPrint-5200K"));

    TempAppRoot* m_root = nullptr;
    PrinterPlugin m_plugin{QStringLiteral("fiskal")};
    PrnDevice* m_printer = nullptr;
    AtolSimulator* m_sim = nullptr;
};

void TestFiskal::init()
{
    m_root = new TempAppRoot;
    // The settings are written before the plug-in object is made, so a fresh device finds all
    // three passwords from its first command on.
    setKkm(Setting::kkm::atolAccessPassword, kAccess);
    setKkm(Setting::kkm::atolRegisterPassword, kRegister);
    setKkm(Setting::kkm::atolReportPassword, kReport);
    m_sim = new AtolSimulator;
    // The simulator compares raw bytes, so the hex text of the settings is decoded for it.
    m_sim->setPasswords(QByteArray::fromHex(kAccess.toLatin1()), QByteArray::fromHex(kRegister.toLatin1()),
                        QByteArray::fromHex(kReport.toLatin1()));
    m_printer = m_plugin.fresh();
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    QVERIFY(m_printer->port()->open(m_sim->portName()));
}

void TestFiskal::cleanup()
{
    // Null if the plug-in failed to load. Closing comes before the simulator is deleted, because
    // the open port is the simulator's terminal.
    if (m_printer)
        m_printer->port()->close();
    delete m_sim;
    m_sim = nullptr;
    delete m_root;
    m_root = nullptr;
}

void TestFiskal::start(const QString& model)
{
    // The model has to be set before initDevice(), which asks for it and keeps it; the widths and
    // the use of the access password depend on it.
    m_sim->setModel(model);
    QSignalSpy done(m_printer, SIGNAL(initComplete()));
    m_printer->initDevice();
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_printer->model(), model);
    // Drops the commands of initDevice(), so a test's list starts with the first command of the
    // operation under test.
    m_sim->clearLog();
}

void TestFiskal::initDevice_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("demands");
    QTest::addColumn<QStringList>("commands");
    // Runs parallel to the commands column, one entry for each command received. It says only
    // whether a password came with the command.
    QTest::addColumn<QList<bool>>("withPassword");
    QTest::newRow("plain model") << "FPrint-5200K" << 0 << QStringList{"3f", "a5", "45"}
                                 << QList<bool>{false, false, false};
    // The password goes ahead of every command once the model is known.
    QTest::newRow("Cyrillic model with password") << QStringLiteral("ФЕЛИКС-Р К") << 0
                                                  << QStringList{"3f", "a5", "45"} << QList<bool>{false, false, true};
    // The register asks for the password twice: it is sent from then on.
    QTest::newRow("password asked twice") << "FPrint-5200K" << 2 << QStringList{"3f", "3f", "a5", "45"}
                                          << QList<bool>{false, true, true, true};
}

void TestFiskal::initDevice()
{
    QFETCH(QString, model);
    QFETCH(int, demands);
    QFETCH(QStringList, commands);
    QFETCH(QList<bool>, withPassword);
    m_sim->setModel(model);
    // Has to be set before initDevice(). With two demands the first 3f comes bare and is refused;
    // the repeat comes with the password, and so does the rest.
    m_sim->setPasswordDemands(demands);
    m_sim->setVersion(hex("02 03 04 05"));
    QSignalSpy done(m_printer, SIGNAL(initComplete()));
    m_printer->initDevice();
    QCOMPARE(done.count(), 1);
    QCOMPARE(hexList(m_sim->commands()), commands);
    QCOMPARE(m_printer->model(), model);
    // The third and fourth bytes are written together: 02 03 04 05 becomes 2.3.45, not 2.3.4.5.
    QCOMPARE(m_printer->romVersion(), QStringLiteral("2.3.45"));
    QVERIFY(m_printer->IsItYou());
    QVERIFY(m_printer->isKKM());
    QList<bool> seen;
    for (const QByteArray& p : m_sim->passwordsSeen())
        seen << !p.isEmpty();
    QCOMPARE(seen, withPassword);
}

void TestFiskal::commands_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("commands");
    // Mode 1 is entered with the register password, modes 2 and 3 with the report password. A 48
    // goes ahead of each mode change in these rows.
    const QString reg = QStringLiteral("56 01 c3 d4 e5 f6");
    const QString rep2 = QStringLiteral("56 02 07 08 09 0a");
    const QString rep3 = QStringLiteral("56 03 07 08 09 0a");
    const QString shift = QString::fromLatin1(ascii("Open shift").toHex(' '));
    // A sale is sent twice: first with 01, which only checks it, then with 00, which carries it
    // out. The sum is in hundredths, packed two digits to a byte in five bytes: 150.5 is 15050, or
    // 00 00 01 50 50.
    QTest::newRow("sell") << "sell:Phone:150.5"
                          << QStringList{"4c 50 68 6f 6e 65", "52 01 00 00 01 50 50 00 00 00 10 00 00",
                                         "52 00 00 00 01 50 50 00 00 00 10 00 00"};
    // 100 becomes 10000 hundredths, 00 00 01 00 00, in the first command. The closing command has
    // zeros in that place.
    QTest::newRow("closeBill") << "closeBill:100"
                               << QStringList{"99 00 01 00 00 01 00 00", "4a 00 01 00 00 00 00 00"};
    QTest::newRow("cut") << "cut" << QStringList{"75 00"};
    // A feed is a printed line holding one space, as an empty line would not be sent.
    QTest::newRow("feed") << "feed" << QStringList{"4c 20"};
    QTest::newRow("empty middle line") << "printString:a||b" << QStringList{"4c 61", "4c 62"};
    // The mode is changed first, then the shift is checked with 01 and opened with 00, both times
    // with the same text.
    QTest::newRow("openShift") << "openShift"
                               << QStringList{"48", reg, "9a 01 " + shift, "9a 00 " + shift};
    QTest::newRow("openBill") << "openBill" << QStringList{"92 01 01", "92 00 01"};
    // The repeated 45 asks whether the report is finished. Only then is report mode left and mode
    // 1 entered again, ready for the next receipt.
    QTest::newRow("xReport") << "xReport" << QStringList{"48", rep2, "67 01", "45", "45", "45", "48", reg};
    QTest::newRow("zReport") << "zReport"
                             << QStringList{"48", rep3, "b4", "5a", "45", "45", "45", "45", "45"};
    QTest::newRow("printBufferizeZReport") << "printBufferizeZReport" << QStringList{"48", rep3, "b5"};
    QTest::newRow("getKKMDateTime") << "getKKMDateTime" << QStringList{"3f"};
    QTest::newRow("setters send nothing") << "setBold" << QStringList();
}

void TestFiskal::commands()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, commands);
    // The plain model is used, so no access password goes with the commands.
    start();
    run(m_printer, operation);
    QCOMPARE(hexList(m_sim->commands()), commands);
}

void TestFiskal::printWidths_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    // The sizes of a row add up to the 80 characters printed: 36 + 36 + 8, 40 + 40, 38 + 38 + 4
    // and 52 + 28. A model that is not known gets 52 to a line.
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("FPrint-5200K") << "FPrint-5200K" << 0x4C << QList<int>{36, 36, 8};
    QTest::newRow("PayVKP-80K") << "PayVKP-80K" << 0x87 << QList<int>{40, 40};
    QTest::newRow("ФЕЛИКС-Р К") << QStringLiteral("ФЕЛИКС-Р К") << 0x4C << QList<int>{38, 38, 4};
    QTest::newRow("unknown model") << "Other" << 0x4C << QList<int>{52, 28};
}

void TestFiskal::printWidths()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QFETCH(QList<int>, sizes);
    start(model);
    m_printer->printString(QString(80, QLatin1Char('x')));
    QList<int> seen;
    for (const QByteArray& c : m_sim->commands()) {
        QCOMPARE(int(quint8(c.at(0))), code);
        // Takes off what stands ahead of the text: the command byte alone for 4C, but twelve bytes
        // for 87. With the wrong number the sizes would be off by the same amount for each line.
        seen << c.size() - (code == 0x87 ? 12 : 1);
    }
    QCOMPARE(seen, sizes);
    // Characters lost or doubled where the line is split would show here, even if the sizes look
    // right.
    QCOMPARE(m_sim->printed().count('x'), 80);
}

void TestFiskal::states_data()
{
    // One flag byte and what the three getters make of it. 06 and 24 both have bit 0x04 but give 4
    // and 10, so that bit alone does not settle the error state.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("error");
    QTest::newRow("00") << 0x00 << 0 << 0 << 11;
    QTest::newRow("01") << 0x01 << 0 << 2 << 11;
    QTest::newRow("06") << 0x06 << 0 << 0 << 4;
    QTest::newRow("24") << 0x24 << 0 << 0 << 10;
    QTest::newRow("80") << 0x80 << 0 << 0 << 9;
}

void TestFiskal::states()
{
    QFETCH(int, flags);
    QFETCH(int, printer);
    QFETCH(int, paper);
    QFETCH(int, error);
    start();
    m_sim->setStateFlags(quint8(flags));
    QCOMPARE(int(m_printer->getPrinterState()), printer);
    QCOMPARE(int(m_printer->getPrinterPaperState()), paper);
    QCOMPARE(int(m_printer->getPrinterErrorState()), error);
    // While the register answers, each getter sends its own 45 and no stored state is used.
    // silentRegisterGettersShareOneQuery() covers the other case.
    QCOMPARE(m_sim->count(0x45), 3);
}

void TestFiskal::clock_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2013-05-20") << QByteArray() << "2013-05-20 14:30:00";
    // The reply breaks off after the hour, so no part of it is used and the caller gets the fixed
    // date.
    QTest::newRow("short reply") << hex("44 01 00 13 05 20 14") << "2000-01-01 01:01:01";
}

void TestFiskal::clock()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    start();
    // Packed decimal in the order year, month, day, hour, minute, second: 13 05 20 14 30 00 is
    // 2013-05-20 14:30:00.
    m_sim->setClock(hex("13 05 20 14 30 00"));
    // Set after start(), since initDevice() sends a 3F too and needs a proper reply.
    if (!reply.isEmpty())
        m_sim->setRawReply(0x3F, reply);
    QDateTime d;
    m_printer->getKKMDateTime(d);
    QCOMPARE(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), expected);
}

void TestFiskal::modeRefusedWith88()
{
    start();
    // Mode 1 is refused five times. Each refusal with 88 is met by a Z report and another try, so
    // the sixth try succeeds after five reports.
    m_sim->setModeResult(1, 0x88, 5);
    m_printer->openShift();
    QCOMPARE(m_sim->zReports(), 5);
    QCOMPARE(m_sim->count(0x9A), 2); // the shift is checked and opened
}

void TestFiskal::zReportInsideZReportModeChange()
{
    start();
    m_sim->setModeResult(1, 0x88, 1);
    // The Z report needs mode 3, which is refused with 88 as well. If that refusal also started a
    // report, reports would nest inside one another up to a thousand deep.
    m_sim->setModeResult(3, 0x88, 1000);
    QElapsedTimer t;
    t.start();
    m_printer->openShift();
    // The Z report's own refused mode changes run no Z report of their own.
    QCOMPARE(m_sim->zReports(), 1);
    QCOMPARE(m_sim->count(0x9A), 2);
    QVERIFY(t.elapsed() < 30000);
}

void TestFiskal::shiftCheck66Twice()
{
    start();
    // The check is refused with 66, a Z report follows, the second check is refused too, and
    // another report follows. A third check would pass, so the two entries in the list show that
    // openShift() gives up after two.
    m_sim->setResult(0x9A, 0x66, 2);
    m_printer->openShift();
    QCOMPARE(m_sim->zReports(), 2);
    QStringList shifts;
    for (const QByteArray& c : m_sim->commands())
        if (quint8(c.at(0)) == 0x9A)
            shifts << QString::number(int(c.at(1)));
    QCOMPARE(shifts, QStringList({"1", "1"})); // checked twice, never opened
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12);
}

void TestFiskal::failedFiscalStepReportsError()
{
    start();
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
    // Without a count the refusal holds until it is taken back further down. The check-only
    // command fails first, so no sale may be booked.
    m_sim->setResult(0x52, 0x01);
    m_printer->sell(QStringLiteral("Phone"), QStringLiteral("10"));
    QCOMPARE(m_sim->sales(), 0);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12); // 45 does not clear it
    m_sim->setResult(0x52, 0x00, 0);
    // A Z report that succeeds clears the stored error; reading the state does not.
    m_printer->zReport();
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);

    // Sums beyond ten digits are refused before anything is sent.
    m_sim->clearLog();
    // With hundredths these twelve digits become fourteen, and the sum's field of five bytes holds
    // ten. The step still has to leave error 12, though nothing went out.
    m_printer->sell(QStringLiteral("Big"), QStringLiteral("123456789012"));
    QCOMPARE(m_sim->count(0x52), 0);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12);
}

void TestFiskal::lostAckExecutesOnce()
{
    start();
    m_printer->setProperty("timeScale", 0.2);
    m_sim->setAcksLost(3); // the name's line, the check-only sale, the sale
    m_printer->sell(QStringLiteral("Phone"), QStringLiteral("150.5"));
    QCOMPARE(m_sim->sales(), 1);
    // Commands the register took, not frames: the check and the sale, once each, although both
    // frames came twice.
    QCOMPARE(m_sim->count(0x52), 2);
    int saleFrames = 0;
    // The default model sends no password, so the command stands right after the frame's first
    // byte. Two commands, each repeated once for its lost acknowledgement, make four frames.
    for (const QByteArray& f : m_sim->framesReceived())
        saleFrames += f.size() > 2 && quint8(f.at(1)) == 0x52 ? 1 : 0;
    QCOMPARE(saleFrames, 4);
    // The name's frame was repeated as well, but its line may be printed only once.
    QCOMPARE(m_sim->printed(), QByteArray("Phone\n"));
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
}

void TestFiskal::missingPasswords_data()
{
    // Carried as int, for which Qt has a metatype already, and turned back into the enum in the
    // test.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("register password empty") << int(Setting::kkm::atolRegisterPassword) << "" << "FPrint-5200K"
                                             << QStringList{"48"};
    // Three bytes where four are needed count as no password: 48 still goes out, but the mode
    // change that would carry it does not.
    QTest::newRow("register password malformed") << int(Setting::kkm::atolRegisterPassword) << "C3D4E5" << "FPrint-5200K"
                                                 << QStringList{"48"};
    // This model needs the access password with its commands, so without it not even 48 is sent.
    QTest::newRow("access password empty") << int(Setting::kkm::atolAccessPassword) << "" << "FPrint-02K"
                                           << QStringList();
}

void TestFiskal::missingPasswords()
{
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(QString, model);
    QFETCH(QStringList, commands);
    start(model);
    // Changed only after start(), so that initDevice() still finds good passwords and the failure
    // falls on openShift() alone.
    setKkm(Setting::kkm::key(key), value);
    m_printer->setProperty("timeScale", 0.05);
    QSignalSpy log(m_printer, SIGNAL(toLog(QString)));
    m_printer->openShift();
    m_printer->openShift();
    // The second call tries again and gets just as far as the first, but the missing password is
    // reported in the log once for both.
    QCOMPARE(hexList(m_sim->commands()), commands + commands);
    int told = 0;
    for (const QList<QVariant>& args : qAsConst(log))
        told += args.at(0).toString().contains(QLatin1String("password")) ? 1 : 0;
    QCOMPARE(told, 1);
    QVERIFY(m_printer->getPrinterErrorState() != PrnDevice::NoError);
}

void TestFiskal::passwordsNeverLogged()
{
    // Both spies are set before start(), so the lines logged by initDevice() are searched too.
    QSignalSpy debug(m_printer, SIGNAL(toLogDebug(QString)));
    QSignalSpy log(m_printer, SIGNAL(toLog(QString)));
    // This model has the access password sent with its commands. openShift() adds the register
    // password and xReport() the report password, so all three cross the line.
    start(QStringLiteral("ФЕЛИКС-Р К"));
    m_printer->openShift();
    m_printer->xReport();
    // With the count of reports below, this shows that the commands carrying the passwords were
    // really carried out.
    QCOMPARE(m_sim->count(0x9A), 2);
    QCOMPARE(m_sim->xReports(), 1);
    int masked = 0;
    for (QSignalSpy* spy : {&debug, &log}) {
        for (const QList<QVariant>& args : qAsConst(*spy)) {
            const QString line = args.at(0).toString().toLower().remove(QLatin1Char(' '));
            QVERIFY2(!line.contains(QLatin1String("a1b2")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("c3d4e5f6")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("0708090a")), qPrintable(line));
            masked += line.contains(QLatin1String("**")) ? 1 : 0;
        }
    }
    // Guards against passing only because no frames were logged.
    QVERIFY(masked > 0);
}

void TestFiskal::silentRegisterGettersShareOneQuery()
{
    start();
    m_printer->setProperty("timeScale", 0.05);
    m_sim->setSilent(true);
    // Counts raw bytes, as a register that is silent at the hand-shake never gets a whole frame.
    const int before = m_sim->received().size();
    QElapsedTimer t;
    t.start();
    // Only this first getter tries the line. The two below answer from what it found, so the kiosk
    // waits once and not three times.
    QCOMPARE(int(m_printer->getPrinterState()), 1);
    const int afterFirst = m_sim->received().size();
    QCOMPARE(int(m_printer->getPrinterErrorState()), 4);
    QCOMPARE(int(m_printer->getPrinterPaperState()), 2);
    QCOMPARE(m_sim->received().size(), afterFirst); // the stored states
    QVERIFY(afterFirst - before >= 11);             // 5 ENQ, EOT, 5 ENQ
    QVERIFY(t.elapsed() < 10000);                    // 11 reads of 25 ms
    // A failed query is remembered for 2 s, which is 100 ms at this scale. After 150 ms the next
    // getter must ask the register again and find it back.
    QTest::qWait(150);                              // 2 s scaled
    m_sim->setSilent(false);
    QCOMPARE(int(m_printer->getPrinterState()), 0);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
}

void TestFiskal::linkFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("answered");
    // Frames that reached the register, repeats included. An endless ENQ lets none through. A
    // refused frame is sent up to ten times, so nine NAKs still succeed on the tenth. After a bad
    // reply the frame itself is not sent again, hence 1.
    QTest::addColumn<int>("frames");
    QTest::newRow("endless ENQ") << "enq" << false << 0;
    QTest::newRow("ten NAKs") << "nak10" << false << 10;
    QTest::newRow("nine NAKs") << "nak9" << true << 10;
    QTest::newRow("three bad replies") << "bad3" << true << 1;
    QTest::newRow("ten bad replies") << "bad10" << false << 1;
    QTest::newRow("reply later than its time-out") << "late" << false << 1;
    QTest::newRow("silent after taking the frame") << "withheld" << false << 1;
    QTest::newRow("short reply") << "short" << false << 1;
}

void TestFiskal::linkFaults()
{
    QFETCH(QString, fault);
    QFETCH(bool, answered);
    QFETCH(int, frames);
    // The faults are set only after a normal start, so they meet a single 3F, the one of
    // getKKMDateTime().
    start();
    m_printer->setProperty("timeScale", 0.1);
    m_sim->setClock(hex("13 05 20 14 30 00"));
    if (fault == QLatin1String("enq")) m_sim->setEnqAnswer(AtolSimulator::EnqEnq);
    else if (fault == QLatin1String("nak10")) m_sim->setFramesNaked(10);
    else if (fault == QLatin1String("nak9")) m_sim->setFramesNaked(9);
    else if (fault == QLatin1String("bad3")) m_sim->setBadReplies(3);
    else if (fault == QLatin1String("bad10")) m_sim->setBadReplies(10);
    else if (fault == QLatin1String("late")) m_sim->setReplyDelay(2000); // 3F waits 1000 ms scaled
    else if (fault == QLatin1String("withheld")) m_sim->setRepliesWithheld(true);
    else if (fault == QLatin1String("short")) m_sim->setRawReply(0x3F, hex("44"));
    QElapsedTimer t;
    t.start();
    QDateTime d;
    m_printer->getKKMDateTime(d);
    // Hand-shake 11 x 500, ten sends of 500, the reply's 10000 and ten
    // frame reads of 2000 and more: scaled, far below 6 s.
    QVERIFY(t.elapsed() < 20000);
    // A failed exchange has to give the fixed date, never a part of a damaged reply.
    QCOMPARE(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
             QString::fromLatin1(answered ? "2013-05-20 14:30:00" : "2000-01-01 01:01:01"));
    QCOMPARE(m_sim->framesReceived().size(), frames);
}

void TestFiskal::registerStaysInReportMode()
{
    start();
    // 120 s of polls: 24 s; each poll's hand-shake waits long enough that a
    // loaded machine's pause does not end the polls before their budget.
    const double scale = 0.2;
    m_printer->setProperty("timeScale", scale);
    // With -1 the register never reports the end, so only the time budget can stop the polls.
    m_sim->setReportPolls(-1);
    QSignalSpy log(m_printer, SIGNAL(toLog(QString)));
    QElapsedTimer t;
    t.start();
    m_printer->zReport();
    QVERIFY(t.elapsed() < 200000);
    // The lower limit shows that the polls really went on for 120 s, 24 s at this scale, and did
    // not end early through a failed exchange.
    QVERIFY(t.elapsed() >= qint64(120000 * scale));
    bool told = false;
    for (const QList<QVariant>& args : qAsConst(log))
        told = told || args.at(0).toString().contains(QLatin1String("given up after 120 s"));
    QVERIFY(told);
    // Giving up must not start the report a second time.
    QCOMPARE(m_sim->zReports(), 1);
    // Lets the register answer normally again; the error of the unfinished report has to remain
    // all the same.
    m_sim->setReportPolls(0);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 12);
}

void TestFiskal::hangUpInTheMiddleOfAReceipt()
{
    start();
    m_printer->setProperty("timeScale", 0.05);
    // The link is lost on the first command of closeBill(), after the sale has been booked. The
    // sale has to stay counted once, and closeBill() and the state getter must return in bounded
    // time.
    m_sim->hangUpOnCommand(0x99);
    QElapsedTimer t;
    t.start();
    m_printer->openBill();
    m_printer->printString(QStringLiteral("Receipt"));
    m_printer->sell(QStringLiteral("Phone"), QStringLiteral("10"));
    m_printer->closeBill(QStringLiteral("10"));
    QVERIFY(m_sim->hasHungUp());
    QCOMPARE(m_sim->sales(), 1);
    QVERIFY(t.elapsed() < 15000);
    QVERIFY(m_printer->getPrinterErrorState() != PrnDevice::NoError);
}

void TestFiskal::controlCharactersStripped()
{
    start();
    // The literal is split before B because \x10B would be read as one escape. The three control
    // characters are dropped and nothing takes their place, so the text is 41 42.
    m_printer->printString(QStringLiteral("A\x1b\x02\x10" "B"));
    QCOMPARE(hexList(m_sim->commands()), QStringList{"4c 41 42"});
}

// Needs no display, as it starts a QCoreApplication. The .moc file below belongs to the Q_OBJECT
// class declared in this source file.
QTEST_GUILESS_MAIN(TestFiskal)
#include "tst_fiskal.moc"

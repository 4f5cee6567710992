// The Shtrih-M printer: its frame rules, and the plug-in against a simulated
// register on a pseudo-terminal.
#include "printerplugin.h"

#include <common/settings.h>
#include <simulators/stripesimulator.h>
#include <stripe/stripeprotocol.h>
#include <support/tempapproot.h>

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The tests work the driver from one end of a pseudo-terminal and then ask the simulator at the
// other end which frames, passwords and ENQs reached it. init() gives both ends the same password
// and opens the port; cleanup() closes it before the simulator goes. A test that needs a special
// reply, a busy spell or a fault sets it on the simulator before it calls the printer. The frame
// builder and the reply parser are also checked by direct calls, without the line.
const QString kPassword = QStringLiteral("1E2D3C4B");

// The hex is in lower case with a space between bytes, so the expected lists in the data rows must
// be written the same way.
QStringList hexList(const QList<QByteArray>& list)
{
    QStringList out;
    for (const QByteArray& b : list)
        out << QString::fromLatin1(b.toHex(' '));
    return out;
}

} // namespace

class TestStripe : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each data row, so a fault set on the simulator or a
    // changed password does not reach the next row.
    void init();
    void cleanup();

    void frames_data();
    void frames();
    void replyBody_data();
    void replyBody();
    void commands_data();
    void commands();
    void printerState_data();
    void printerState();
    void model();
    void fixedStates();
    void busyThenReady();
    void missingPassword();
    void passwordNeverLogged();
    void faults_data();
    void faults();

private:
    TempAppRoot* m_root = nullptr;
    PrinterPlugin m_plugin{QStringLiteral("stripe")};
    // What m_plugin.fresh() gave for the current row; cleanup() closes its port but does not
    // delete it.
    PrnDevice* m_printer = nullptr;
    StripeSimulator* m_sim = nullptr;
};

void TestStripe::init()
{
    m_root = new TempAppRoot;
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::kkm>(Setting::kkm::stripeOperatorPassword),
                                          kPassword);
    m_sim = new StripeSimulator;
    // The setting holds the password as hex text, while the simulator takes the bytes: eight
    // digits become four.
    m_sim->setPassword(QByteArray::fromHex(kPassword.toLatin1()));
    m_printer = m_plugin.fresh();
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    QVERIFY(m_printer->port()->open(m_sim->portName()));
}

void TestStripe::cleanup()
{
    // The pointer is null when fresh() gave no printer and init() stopped there.
    if (m_printer)
        m_printer->port()->close();
    delete m_sim;
    m_sim = nullptr;
    delete m_root;
    m_root = nullptr;
}

void TestStripe::frames_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("frame");
    // Cut: STX, 06, 25, the password, 00, the LRC over the bytes from 06 on.
    QTest::newRow("cut") << hex("25 1e 2d 3c 4b 00") << hex("02 06 25 1e 2d 3c 4b 00 67");
    // The length byte counts what lies between itself and the LRC, here the command alone, and the
    // LRC is an XOR: 01 ^ fc = fd. This command has no password.
    QTest::newRow("device type") << hex("fc") << hex("02 01 fc fd");
    // Length 07 is the command, four password bytes, the 07 parameter and one byte of text.
    QTest::newRow("print line") << hex("17 1e 2d 3c 4b 07 41") << hex("02 07 17 1e 2d 3c 4b 07 41 12");
}

void TestStripe::frames()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, frame);
    QCOMPARE(Stripe::buildFrame(command).toHex(' '), frame.toHex(' '));
}

void TestStripe::replyBody_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("body");
    // The first byte (the command code) and the last (the LRC) are dropped by position. 55 is not
    // the XOR of this reply, so replyBody() is expected to cut and not to verify.
    QTest::newRow("status") << hex("10 00 1e 55") << hex("00 1e");
    QTest::newRow("code and LRC only") << hex("10 55") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestStripe::replyBody()
{
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, body);
    QCOMPARE(Stripe::replyBody(reply), body);
}

void TestStripe::commands_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("cut") << "cut" << QStringList{"25 00"};
    QTest::newRow("feed") << "feed" << QStringList{"29 03 02"};
    QTest::newRow("dispense") << "dispense" << QStringList{"f1 00"};
    // The bars become line feeds, giving three lines and so three commands. The empty line goes
    // out as a space (20), and the Cyrillic letter as its single Windows-1251 byte, c1.
    QTest::newRow("lines, an empty one a blank") << "print:A||Б" << QStringList{"17 07 41", "17 07 20", "17 07 c1"};
    // Unlike an empty line, a line left empty by dropping its tags gets no space: the command goes
    // out without text.
    QTest::newRow("only mark-up") << "print:[b]" << QStringList{"17 07"};
    // [tab] turns into four spaces, and the closing [br] starts no second command.
    QTest::newRow("tags dropped, tab") << "print:[c][b]x[tab]y[/b][br]" << QStringList{"17 07 78 20 20 20 20 79"};
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the b
    // would belong to the escape.
    QTest::newRow("control characters stripped") << "print:a\x1b" "b" << QStringList{"17 07 61 62"};
    QTest::newRow("fiscal operations do nothing") << "fiscal" << QStringList();
    QTest::newRow("setters do nothing") << "setPaperWidth" << QStringList();
}

void TestStripe::commands()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, commands);
    if (operation.startsWith(QLatin1String("print:"))) {
        // mid(6) cuts off "print:".
        m_printer->printString(operation.mid(6).replace(QLatin1Char('|'), QLatin1Char('\n')));
    } else if (operation == QLatin1String("fiscal")) {
        m_printer->openShift();
        m_printer->openBill();
        m_printer->sell(QStringLiteral("x"), QStringLiteral("1"));
        m_printer->closeBill(QStringLiteral("1"));
        m_printer->xReport();
        m_printer->zReport();
        QVERIFY(!m_printer->isKKM());
    } else {
        callOperation(m_printer, operation);
    }
    QCOMPARE(hexList(m_sim->commands()), commands);
    // The simulator lists passwords apart from commands, which is why the expected commands above
    // hold none. The rows that send nothing pass this loop without a check.
    for (const QByteArray& p : m_sim->passwordsSeen())
        QCOMPARE(p.toHex().toUpper(), kPassword.toLatin1());
    QCOMPARE(m_printer->bigCharCount(), 38);
    QCOMPARE(m_printer->smallCharCount(), 38);
}

void TestStripe::printerState_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("state");
    // Byte 5 is counted from zero within the body: in the next row that is the 02, and any body
    // too short to have it gives state 1 as well.
    QTest::newRow("byte 5 zero") << hex("00 1e 00 00 00 00 00") << 0;
    QTest::newRow("byte 5 set") << hex("00 1e 00 00 00 02 00") << 1;
    QTest::newRow("short status") << hex("00 1e 00") << 1;
    QTest::newRow("empty body") << QByteArray() << 1;
}

void TestStripe::printerState()
{
    QFETCH(QByteArray, body);
    QFETCH(int, state);
    m_sim->setRawReply(0x10, body);
    QCOMPARE(int(m_printer->getPrinterState()), state);
    QCOMPARE(hexList(m_sim->commands()), QStringList{"10"});
}

void TestStripe::model()
{
    m_sim->setModel(QStringLiteral("ШТРИХ-М-ФР-К"));
    QSignalSpy done(m_printer, SIGNAL(initComplete()));
    m_printer->initDevice();
    // Counted right after the call, with no wait: the signal has to come before initDevice()
    // returns.
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_printer->model(), QStringLiteral("ШТРИХ-М-ФР-К"));
    QVERIFY(m_printer->IsItYou());
    QCOMPARE(m_sim->passwordsSeen().size(), 0); // FC carries none
    // A reply that ends without a name. model() gave a name just before, so the empty result also
    // shows that it asks the register again and keeps no old answer.
    m_sim->setRawReply(0xFC, hex("00 00 01 00 02 00 00"));
    QCOMPARE(m_printer->model(), QString());
    QVERIFY(m_printer->romVersion().isEmpty());
}

void TestStripe::fixedStates()
{
    // Neither the status byte nor the paper width may change these answers, and no command may go
    // out to find them.
    m_sim->setStatusByte(0x7f);
    m_printer->setPaperWidth(57);
    QCOMPARE(int(m_printer->getPrinterPaperState()), 0);
    QCOMPARE(int(m_printer->getPrinterErrorState()), 11);
    QCOMPARE(m_printer->bigCharCount(), 38);
    QVERIFY(m_sim->commands().isEmpty());
}

void TestStripe::busyThenReady()
{
    m_sim->setBusyFor(7);
    m_printer->cut();
    // Seven busy answers and then the ready one make eight ENQs; the cut itself is sent once.
    QCOMPARE(m_sim->enqCount(), 8);
    QCOMPARE(hexList(m_sim->commands()), QStringList{"25 00"});
}

void TestStripe::missingPassword()
{
    // Two bytes in place of four. The value changes after the plug-in was made and its port
    // opened, so the driver has to look at the setting when it is used.
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::kkm>(Setting::kkm::stripeOperatorPassword),
                                          QStringLiteral("1E2D"));
    QSignalSpy log(m_printer, SIGNAL(toLog(QString)));
    m_printer->cut();
    m_printer->printString(QStringLiteral("a\nb"));
    QCOMPARE(int(m_printer->getPrinterState()), 1);
    QVERIFY(m_sim->framesReceived().isEmpty());
    QCOMPARE(m_sim->enqCount(), 0);
    // Three operations are refused, but the log gets one line for them all.
    QCOMPARE(log.count(), 1);
}

void TestStripe::passwordNeverLogged()
{
    QSignalSpy debug(m_printer, SIGNAL(toLogDebug(QString)));
    m_printer->cut();
    m_printer->printString(QStringLiteral("x"));
    QCOMPARE(m_sim->commands().size(), 2);
    int masked = 0;
    for (const QList<QVariant>& args : qAsConst(debug)) {
        // Spaces are removed so that a password written as separate hex bytes would still match
        // the unbroken text.
        const QString line = args.at(0).toString().remove(QLatin1Char(' '));
        QVERIFY2(!line.contains(kPassword, Qt::CaseInsensitive), qPrintable(line));
        masked += line.contains(QLatin1String("**")) ? 1 : 0;
    }
    // One masked line for each of the two commands: the frames must be logged, with the password
    // hidden, and not left out.
    QCOMPARE(masked, 2);
}

void TestStripe::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("frames");
    QTest::newRow("silent") << "silent" << 0;
    QTest::newRow("busy for ever") << "busy" << 0;
    // The row counts frames per query: each of the two queries sends its frame ten times, so the
    // simulator must refuse 20.
    QTest::newRow("ten NAKs") << "nak" << 10;
    QTest::newRow("reply stops in its body") << "cut" << 1;
    QTest::newRow("reply stops after its length") << "cut2" << 1;
}

void TestStripe::faults()
{
    QFETCH(QString, fault);
    QFETCH(int, frames);
    // Shortens the driver's waits to a twentieth: the 15 s of hand-shake reads counted below take
    // 0.75 s.
    m_printer->setProperty("timeScale", 0.05);
    if (fault == QLatin1String("silent")) m_sim->setSilent(true);
    else if (fault == QLatin1String("busy")) m_sim->setBusyFor(1000);
    else if (fault == QLatin1String("nak")) m_sim->setFramesNaked(20);
    else if (fault == QLatin1String("cut")) m_sim->setReplyCut(6);
    else if (fault == QLatin1String("cut2")) m_sim->setReplyCut(2);
    QElapsedTimer t;
    t.start();
    QCOMPARE(int(m_printer->getPrinterState()), 1);
    QCOMPARE(m_printer->model(), QString());
    // 10 hand-shake reads of 500 ms and 10 of 1000 ms, scaled.
    QVERIFY(t.elapsed() < 20000);
    // Twice the row's number, for the state query and the model query. Silent and busy registers
    // get no frame at all, as the hand-shake never lets one through.
    QCOMPARE(m_sim->framesReceived().size(), frames * 2);
}

QTEST_GUILESS_MAIN(TestStripe)
#include "tst_stripe.moc"

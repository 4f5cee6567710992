/*
 * Checks the port controllers against a pseudo-terminal: the test writes and reads the master side
 * while a controller has the slave side open. The first slots cover single reads, their time
 * limits and the traffic log. The threaded ones cover the exchange, in which a write reserves the
 * line for its thread until the answer has been read, an ExchangeLocker ends or the hold time runs
 * out. The rest deals with serial and parallel printer ports, the text kept after a failed open,
 * and the NullPort that stands in for a line.
 */
#include <devices/comportcontroller.h>
#include <devices/nullport.h>
#include <devices/printercomboport.h>
#include <devices/printercomport.h>

#include <serialline/wwserialkkm.h>

#include <support/ptypair.h>

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

class TestPortController : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void partialReadsKeepTheRest();
    void readTimesOut();
    void readBytesTakesCount();
    void trafficIsLogged();
    void aFloodIsLoggedAsABoundedHead();
    void twoThreadsKeepTheirAnswers();
    void exchangeLockerKeepsSeveralCommandsTogether();
    void abandonedExchangeIsGivenUp();
    void printerPortOnAKkmLine();
    void parallelNames_data();
    void parallelNames();
    void missingParallelPortFails();
    void openErrorNamesPortAndReason();
    void nullPort();
};

void TestPortController::roundTrip()
{
    PtyPair pty;
    PtyResponder device(&pty);
    // The lengths are given because the request holds a zero byte; without them the array would
    // end after \x02.
    device.addReply(QByteArray("\x02\x00\x33", 3), QByteArray("\x06\x10", 2));
    device.start();
    ComPortController port(wwserialEnum::PortSetting{9600, 8, 0, 1, 0});
    QVERIFY(port.open(pty.slavePath()));
    QVERIFY(port.isOpen());
    QVERIFY(port.write(QByteArray("\x02\x00\x33", 3)));
    QCOMPARE(port.read(1000), QByteArray("\x06\x10", 2));
    port.close();
    QVERIFY(!port.isOpen());
    // Writing to a closed port reports false and does not reopen it.
    QVERIFY(!port.write("x"));
}

void TestPortController::partialReadsKeepTheRest()
{
    PtyPair pty;
    ComPortController port;
    QVERIFY(port.open(pty.slavePath()));
    QVERIFY(pty.write("AB"));
    QCOMPARE(port.read(500), QByteArray("AB"));
    // Bytes that come while nobody reads wait for the next read.
    QVERIFY(pty.write("CD"));
    // The pauses make CD and EF arrive as two separate pieces; both have to be kept and come out
    // joined in one read.
    QThread::msleep(50);
    QVERIFY(pty.write("EF"));
    QThread::msleep(50);
    QCOMPARE(port.read(500), QByteArray("CDEF"));

    PtyResponder device(&pty);
    device.addReply("?", "0123456789abcdef");
    device.setChunking(5, 5);
    device.start();
    // A read without a byte count can only tell the end of an answer by silence on the line. The
    // gap must therefore be longer than the pauses between the pieces, or the read would return
    // just the first of the 16 bytes.
    port.setQuietGap(200); // wide enough for a busy machine's pauses
    port.write("?");
    QCOMPARE(port.read(1000), QByteArray("0123456789abcdef"));
}

void TestPortController::readTimesOut()
{
    PtyPair pty;
    ComPortController port;
    QVERIFY(port.open(pty.slavePath()));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(port.read(200), QByteArray());
    // 10 ms less than the limit, to allow for timer granularity.
    QVERIFY(timer.elapsed() >= 190);
    // It ends at its limit, not never; a loaded machine only adds.
    QVERIFY(timer.elapsed() < 30000);
    timer.restart();
    // A limit of 0 is valid: it gives an empty answer and does not mean waiting without end.
    QCOMPARE(port.read(0), QByteArray());
    QVERIFY(timer.elapsed() < 30000);
}

void TestPortController::readBytesTakesCount()
{
    PtyPair pty;
    PrinterComPort port;
    QVERIFY(port.open(pty.slavePath()));
    QVERIFY(pty.write("\x12\x34\x56"));
    // Three bytes are waiting but one is asked for, so the other two have to stay for the next
    // call. That call asks for 5 and gets those 2: a short answer is returned as it is and not
    // thrown away.
    QCOMPARE(port.readBytes(500, 1), QByteArray("\x12"));
    QCOMPARE(port.readBytes(500, 5), QByteArray("\x34\x56"));
}

void TestPortController::trafficIsLogged()
{
    PtyPair pty;
    ComPortController port;
    QSignalSpy log(&port, SIGNAL(logMessage(QString)));
    QVERIFY(port.open(pty.slavePath()));
    port.write(QByteArray("\x1b\x40", 2));
    QVERIFY(pty.write(QByteArray("\x0a", 1)));
    port.read(300);
    QStringList lines;
    for (const QList<QVariant>& args : log)
        lines << args.first().toString();
    // Bytes are logged as upper-case hex pairs, after >> when written and after << when read.
    // Other lines may be in the log too, so the matching ones are picked out, and the whole log is
    // printed on failure.
    QVERIFY2(lines.filter(QStringLiteral(">> 1B 40")).size() == 1, qPrintable(lines.join('|')));
    QVERIFY2(lines.filter(QStringLiteral("<< 0A")).size() == 1, qPrintable(lines.join('|')));
}

void TestPortController::aFloodIsLoggedAsABoundedHead()
{
    PtyPair pty;
    ComPortController port;
    QSignalSpy log(&port, SIGNAL(logMessage(QString)));
    QVERIFY(port.open(pty.slavePath()));
    // Written out as hex pairs with blanks, 3000 bytes would take about 9000 characters, far over
    // the 500 allowed for a line below.
    const QByteArray flood(3000, '\x55');
    QVERIFY(pty.write(flood));
    QByteArray got;
    // The flood may come in several parts, so each round asks only for what is still missing. The
    // limit of 100 rounds turns lost bytes into a failed comparison instead of an endless loop.
    for (int i = 0; i < 100 && got.size() < flood.size(); ++i)
        got += port.readBytes(2000, flood.size() - got.size());
    QCOMPARE(got, flood);
    int cut = 0;
    for (const QList<QVariant>& args : log) {
        const QString line = args.first().toString();
        QVERIFY2(line.size() < 500, qPrintable(line.left(500)));
        // This ending marks a line that was cut. At least one must exist, otherwise the length
        // check could pass without any shortening having been tested.
        if (line.contains(QStringLiteral(" bytes)")))
            ++cut;
    }
    QVERIFY(cut > 0);
}

void TestPortController::twoThreadsKeepTheirAnswers()
{
    PtyPair pty;
    PtyResponder device(&pty);
    // Every request "<letter><digits>\n" gets its lower-case echo, late and in
    // pieces, so an unserialised second writer would take the other's answer.
    device.setHandler([](QByteArray& pending) {
        const int end = pending.indexOf('\n');
        // No line end yet: the partial request stays in pending until the rest has come.
        if (end < 0)
            return QByteArray();
        const QByteArray request = pending.left(end + 1);
        pending.remove(0, end + 1);
        return request.toLower();
    });
    device.setReplyDelay(3);
    device.setChunking(2, 2);
    device.start();

    ComPortController port;
    QVERIFY(port.open(pty.slavePath()));
    port.setQuietGap(100); // wide enough for a busy machine's pauses
    auto worker = [&port](char letter) {
        int wrong = 0;
        for (int i = 0; i < 15; ++i) {
            // Thread A sends "A0\n" and expects "a0\n". The letter tells the threads apart and the
            // number tells the rounds apart, so a swapped or late answer is counted as wrong.
            const QByteArray request = QByteArray(1, letter) + QByteArray::number(i) + '\n';
            // The write opens the exchange and the read ends it; a write from the other thread has
            // to wait in between.
            port.write(request);
            if (port.read(2000) != request.toLower())
                ++wrong;
        }
        return wrong;
    };
    // Real threads: a QFuture's result() may run a task on the waiting thread.
    int wrongA = -1;
    // Starting at -1 keeps a worker that never ran from passing as one without mistakes.
    int wrongB = -1;
    std::thread a([&] { wrongA = worker('A'); });
    std::thread b([&] { wrongB = worker('B'); });
    // The counters are plain ints, so they may be read only after both joins. The comparisons stay
    // on the test thread for the same reason.
    a.join();
    b.join();
    QCOMPARE(wrongA, 0);
    QCOMPARE(wrongB, 0);
}

void TestPortController::exchangeLockerKeepsSeveralCommandsTogether()
{
    PtyPair pty;
    ComPortController port;
    QVERIFY(port.open(pty.slavePath()));
    std::thread other;
    {
        // Without the locker each read below would end its exchange, and X could slip in between 1
        // and 2.
        AbstractPortController::ExchangeLocker exchange(&port);
        port.write("1");
        port.read(10);
        other = std::thread([&port] { port.write("X"); });
        // Gives the other thread time to reach its write while the locker is still held.
        QThread::msleep(100);
        port.write("2");
        port.read(10);
    }
    // Joined outside the block, because the other thread can write only after the locker has gone.
    // The order 12X shows that it waited.
    other.join();
    QCOMPARE(pty.readUntilQuiet(100), QByteArray("12X"));
}

void TestPortController::abandonedExchangeIsGivenUp()
{
    PtyPair pty;
    ComPortController port;
    QVERIFY(port.open(pty.slavePath()));
    port.write("w"); // a command whose thread never reads
    QElapsedTimer timer;
    timer.start();
    bool written = false;
    // Written from a second thread, since this one holds the exchange. The write has to succeed
    // once the hold time is over, so a command that is never read cannot block the line for good.
    std::thread([&] { written = port.write("o"); }).join();
    QVERIFY(written);
    // The timer starts only after the first write, when part of the hold time may have gone
    // already; 100 ms are allowed for that.
    QVERIFY(timer.elapsed() >= AbstractPortController::kExchangeHoldMs - 100);
    QVERIFY(timer.elapsed() < 30 * AbstractPortController::kExchangeHoldMs);
}

void TestPortController::printerPortOnAKkmLine()
{
    PtyPair pty;
    // Declared before the port that points to it, so it is destroyed after the port.
    WWSerialKKM line;
    PrinterComPort port(&line);
    QCOMPARE(port.serialLine(), static_cast<AbstractSerialLine*>(&line));
    QVERIFY(port.open(pty.slavePath()));
    // The port opens the line it was given and not one of its own, so both report the same state.
    QVERIFY(line.isOpen());
    QVERIFY(port.write("\x10\x04\x01"));
    QCOMPARE(pty.read(500, 3), QByteArray("\x10\x04\x01"));
}

void TestPortController::parallelNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("parallel");
    QTest::newRow("LPT1") << "LPT1" << true;
    QTest::newRow("lpt2") << "lpt2" << true;
    QTest::newRow("parport0") << "parport0" << true;
    QTest::newRow("/dev/parport1") << "/dev/parport1" << true;
    QTest::newRow("COM1") << "COM1" << false;
    QTest::newRow("/dev/ttyS0") << "/dev/ttyS0" << false;
    QTest::newRow("/dev/pts/3") << "/dev/pts/3" << false;
    // One digit is accepted after LPT, so a two-digit number is not taken as a parallel port. The
    // rows above show that case and a leading /dev/ make no difference.
    QTest::newRow("LPT10") << "LPT10" << false;
}

void TestPortController::parallelNames()
{
    QFETCH(QString, name);
    QFETCH(bool, parallel);
    QCOMPARE(PrinterComboPort::isParallelName(name), parallel);
}

void TestPortController::missingParallelPortFails()
{
    PrinterComboPort port;
    QSignalSpy log(&port, SIGNAL(logMessage(QString)));
    QVERIFY(!port.open(QStringLiteral("LPT9")));
    QVERIFY(!port.isOpen());
    // A failed open must not leave the controller in parallel mode, or the serial open further
    // down would go the wrong way.
    QVERIFY(!port.isParallel());
    QCOMPARE(log.count(), 1);
    QVERIFY(port.openError().startsWith(QLatin1String("Port LPT9 cannot be opened: ")));
    // The log line and the kept error are the same text, so the reason reads alike in both places.
    QCOMPARE(log.first().first().toString(), port.openError());
    QVERIFY(!port.write("x"));
    QCOMPARE(port.read(10), QByteArray());

    PtyPair pty; // the same controller still serves a serial printer
    QVERIFY(port.open(pty.slavePath()));
    // A successful open clears the error left by LPT9.
    QCOMPARE(port.openError(), QString());
    QVERIFY(port.write("\x1b\x40"));
    QCOMPARE(pty.read(500, 2), QByteArray("\x1b\x40"));
}

void TestPortController::openErrorNamesPortAndReason()
{
    // The system's reason, told once in the port's log and kept for the
    // device's start; a later open that succeeds forgets it.
    ComPortController port;
    QSignalSpy log(&port, SIGNAL(logMessage(QString)));
    const QString missing = QStringLiteral("/dev/tarvik-no-such-tty");
    QVERIFY(!port.open(missing));
    // The ending is the system's own text for a path that does not exist, compared word for word.
    QCOMPARE(port.openError(), QStringLiteral("Port %1 cannot be opened: No such file or directory").arg(missing));
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.first().first().toString(), port.openError());
    PtyPair pty;
    QVERIFY(port.open(pty.slavePath()));
    QCOMPARE(port.openError(), QString());
    QCOMPARE(NullPort().openError(), QString());
}

void TestPortController::nullPort()
{
    NullPort port;
    QVERIFY(!port.isOpen());
    QVERIFY(port.open(QStringLiteral("anything")));
    QVERIFY(port.isOpen());
    QCOMPARE(port.portName(), QStringLiteral("anything"));
    QVERIFY(port.write("data"));
    // Writes are accepted and dropped, so there is never an answer: the read comes back empty
    // although the port counts as open.
    QCOMPARE(port.read(1000), QByteArray());
    port.close();
    QVERIFY(!port.isOpen());
}

QTEST_GUILESS_MAIN(TestPortController)
#include "tst_portcontroller.moc"

/*
 * Runs the serial line classes against a pseudo-terminal pair: the line opens the slave end, while
 * the test plays the device on the other end, directly or through a PtyResponder. Where the side
 * that waits would block the one that must act, a second thread takes one of the roles. Time
 * checks leave wide margins, with lower bounds a little under the time-out and upper bounds far
 * under a very long one, so that a loaded machine does not fail them. The tests of a vanished
 * device also measure processor time, to catch a thread that spins.
 */
#include <serialline/abstractserialline.h>
#include <serialline/wwserialkkm.h>

#include <support/ptypair.h>

#include <QElapsedTimer>
#include <QtTest>

#include <thread>
#include <time.h>

// Qt Test runs the private slots in the order declared; a slot ending in _data supplies the rows
// for the test of the same name.
class TestSerialLine : public QObject
{
    Q_OBJECT

private slots:
    void writeReachesTheDevice();
    void readTakesOneByteOrEverything();
    void waitForReadyReadTimesOutAndWakes();
    void lineOpenedOnOneThreadWorksOnAnother();
    void readWithinCollectsAnAnswerInPieces();
    void readWithinStopsAtCount();
    void settingsReachTheLine_data();
    void settingsReachTheLine();
    void openFailsOnMissingPort();
    void leftoverLockOfAFreshPairIsCleared();
    void kkmLineReadsWithItsTimeout();
    void parityFallsBackOnAPseudoTerminal_data();
    void parityFallsBackOnAPseudoTerminal();
    void vanishedDeviceClosesTheLine();
    void vanishedMidAnswerStopsTheLine_data();
    void vanishedMidAnswerStopsTheLine();
};

namespace {
// Processor time of the whole process, its other threads included, so a spinning I/O thread shows
// even while the test thread sleeps. In whole milliseconds: 1 s and 250,000,000 ns give 1250.
qint64 processCpuMs()
{
    struct timespec t;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
} // namespace

void TestSerialLine::writeReachesTheDevice()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    AbstractSerialLine line;
    QVERIFY2(line.open(pty.slavePath(), wwserialEnum::PortSetting{}), qPrintable(line.errorString()));
    QVERIFY(line.isOpen());
    // The length is given because the frame holds a zero byte; without it the array would end
    // after four bytes.
    const QByteArray frame("\x02\x03\x06\x30\x00\xff", 6);
    QCOMPARE(line.write(frame), qint64(frame.size()));
    QVERIFY(line.flush());
    QCOMPARE(pty.read(1000, frame.size()), frame);
    line.close();
    QVERIFY(!line.isOpen());
    // A closed line answers a write with -1, which a caller can tell from zero bytes written.
    QCOMPARE(line.write("x"), qint64(-1));
}

void TestSerialLine::readTakesOneByteOrEverything()
{
    PtyPair pty;
    AbstractSerialLine line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    QVERIFY(pty.write("ABCD"));
    // The bytes arrive asynchronously, so the test waits for all four; a plain compare could see
    // fewer.
    QTRY_COMPARE(line.bytesAvailable(), 4);
    QCOMPARE(line.read(1), QByteArray("A"));
    QCOMPARE(line.bytesAvailable(), 3);
    // A size of 0 asks for everything buffered, here the three bytes left after "A". On an empty
    // buffer both forms return an empty array.
    QCOMPARE(line.read(0), QByteArray("BCD"));
    QCOMPARE(line.read(0), QByteArray());
    QCOMPARE(line.read(1), QByteArray());
}

void TestSerialLine::waitForReadyReadTimesOutAndWakes()
{
    PtyPair pty;
    AbstractSerialLine line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!line.waitForReadyRead(150));
    // Ten milliseconds less than the time-out, to allow for coarse timers.
    QVERIFY(timer.elapsed() >= 140);

    // This thread is blocked in the wait below, so another has to send the byte. The pause makes
    // it likely that the wait has begun by then.
    std::thread writer([&pty] {
        QThread::msleep(50);
        pty.write("Z");
    });
    timer.restart();
    // Woken by the byte, far before the time-out however loaded the machine.
    QVERIFY(line.waitForReadyRead(60000));
    QVERIFY(timer.elapsed() < 30000);
    QCOMPARE(line.read(0), QByteArray("Z"));
    writer.join();
}

void TestSerialLine::lineOpenedOnOneThreadWorksOnAnother()
{
    PtyPair pty;
    AbstractSerialLine line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    QByteArray answer;
    // The worker uses the line opened on the test thread, while the test thread plays the device.
    // The answer is looked at after join(), which orders the two threads' access to it.
    std::thread exchange([&line, &answer] {
        line.write("ping");
        line.flush();
        answer = line.waitForReadyRead(3000) ? line.readWithin(500) : QByteArray();
    });
    QCOMPARE(pty.read(2000, 4), QByteArray("ping"));
    QVERIFY(pty.write("pong"));
    exchange.join();
    QCOMPARE(answer, QByteArray("pong"));
}

void TestSerialLine::readWithinCollectsAnAnswerInPieces()
{
    PtyPair pty;
    AbstractSerialLine line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    PtyResponder device(&pty);
    device.addReply("?", "0123456789");
    // The answer goes out in pieces, so readWithin has to go on reading after the first bytes
    // arrive.
    device.setChunking(3, 10);
    device.start();

    line.write("?");
    QElapsedTimer timer;
    timer.start();
    // A wide gap, so that a busy machine's pauses between pieces do not end
    // the answer early.
    QCOMPARE(line.readWithin(60000, 0, 200), QByteArray("0123456789"));
    QVERIFY(timer.elapsed() < 30000); // ends at the quiet gap, not the time-out

    timer.restart();
    // With nothing sent, the call waits out its time-out and returns an empty array.
    QCOMPARE(line.readWithin(120), QByteArray());
    QVERIFY(timer.elapsed() >= 110);
}

void TestSerialLine::readWithinStopsAtCount()
{
    PtyPair pty;
    AbstractSerialLine line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    QVERIFY(pty.write("abcdef"));
    QCOMPARE(line.readWithin(1000, 2), QByteArray("ab"));
    // The bytes beyond the count of 2 were kept for this call. A count of 0 sets no limit, so the
    // remaining four come back together.
    QCOMPARE(line.readWithin(1000, 0, 0), QByteArray("cdef"));
}

void TestSerialLine::settingsReachTheLine_data()
{
    // A pseudo-terminal always keeps 8 data bits without parity, so only
    // speed and stop bits can be seen on it.
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("stopBits");
    QTest::newRow("9600 8N1") << 9600 << 1;
    QTest::newRow("115200 8N1") << 115200 << 1;
    QTest::newRow("19200 8N2") << 19200 << 2;
}

void TestSerialLine::settingsReachTheLine()
{
    QFETCH(int, baud);
    QFETCH(int, stopBits);
    PtyPair pty;
    AbstractSerialLine line;
    wwserialEnum::PortSetting setting{baud, 8, 0, stopBits, 0};
    QVERIFY(line.open(pty.slavePath(), setting));
    QCOMPARE(pty.baudRate(), baud);
    // CSTOPB stands for two stop bits: set for the 8N2 row, clear for the two 8N1 rows.
    QCOMPARE(bool(pty.lineSettings().c_cflag & CSTOPB), stopBits == 2);
    QVERIFY(line.setting() == setting);
}

void TestSerialLine::openFailsOnMissingPort()
{
    AbstractSerialLine line;
    QVERIFY(!line.open(QStringLiteral("/dev/tarvik-no-such-port"), wwserialEnum::PortSetting{}));
    QVERIFY(!line.isOpen());
    QVERIFY(!line.errorString().isEmpty());
    // Waiting on a line that did not open reports false instead of blocking.
    QVERIFY(!line.waitForReadyRead(10));
}

// A lock file of the pair's name that a live process of the same name seems to
// hold (a reused pid, a zombie) keeps the port from opening until it is 30 s old.
void TestSerialLine::leftoverLockOfAFreshPairIsCleared()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    if (!QFileInfo(QStringLiteral("/var/lock")).isWritable())
        QSKIP("no writable /var/lock");
    // mid(5) drops "/dev/" and the slashes left become underscores: "/dev/pts/3" gives
    // "LCK..pts_3".
    QFile lock(QStringLiteral("/var/lock/LCK..") + pty.slavePath().mid(5).replace('/', '_'));
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The lines follow the order of a QLockFile: process id, program name, host name, machine id,
    // boot id. With the test's own id and name the holder looks alive, so the lock is not taken
    // for a stale one.
    lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n'
               + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit() + '\n'
               + QSysInfo::machineHostName().toLocal8Bit() + '\n' + QSysInfo::machineUniqueId() + '\n'
               + QSysInfo::bootUniqueId() + '\n');
    lock.close();
    AbstractSerialLine line;
    // This open has to fail first, else the later success would not show that clearing the lock
    // made the difference.
    QVERIFY(!line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    PtyPair::clearStaleLock(pty.slavePath());
    QVERIFY(!lock.exists());
    QVERIFY2(line.open(pty.slavePath(), wwserialEnum::PortSetting{}), qPrintable(line.errorString()));
}

void TestSerialLine::kkmLineReadsWithItsTimeout()
{
    PtyPair pty;
    WWSerialKKM line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    // Used by the readAnswer() call without an argument; the first call below passes its own 1000
    // instead.
    line.setTimeout(100);
    PtyResponder device(&pty);
    device.addReply(QByteArray("\x02\x10", 2), QByteArray("\x06", 1));
    device.start();
    QCOMPARE(line.write(QByteArray("\x02\x10", 2)), qint64(2));
    QCOMPARE(line.readAnswer(1000), QByteArray("\x06", 1));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(line.readAnswer(), QByteArray());
    QVERIFY(timer.elapsed() >= 90);
}

void TestSerialLine::parityFallsBackOnAPseudoTerminal_data()
{
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("parity");
    // Both rows ask for parity, which a pseudo-terminal does not keep; the second also asks for
    // seven data bits.
    QTest::newRow("8E1") << 8 << int(wwserialEnum::PAR_EVEN);
    QTest::newRow("7E1") << 7 << int(wwserialEnum::PAR_EVEN);
}

void TestSerialLine::parityFallsBackOnAPseudoTerminal()
{
    QFETCH(int, dataBits);
    QFETCH(int, parity);
    PtyPair pty;
    AbstractSerialLine line;
    QStringList notes;
    // A direct connection stores the note at once in whichever thread emits it, so it is there
    // when open() returns without an event loop turning.
    connect(&line, &AbstractSerialLine::logMessage, this, [&](QString m) { notes << m; }, Qt::DirectConnection);
    const wwserialEnum::PortSetting setting{9600, dataBits, parity, 1, 0};
    QVERIFY2(line.open(pty.slavePath(), setting), qPrintable(line.errorString()));
    QVERIFY(AbstractSerialLine::isPseudoTerminal(pty.slavePath()));
    QVERIFY(line.setting() == setting); // what the device asked for
    QCOMPARE(notes.size(), 1);
    QVERIFY(notes.first().contains(QStringLiteral("8N1")));
    QVERIFY(pty.write("ok"));
    QCOMPARE(line.readWithin(1000), QByteArray("ok"));
    // A character device that is no terminal must not pass for one.
    QVERIFY(!AbstractSerialLine::isPseudoTerminal(QStringLiteral("/dev/null")));
}

void TestSerialLine::vanishedDeviceClosesTheLine()
{
    PtyPair pty;
    AbstractSerialLine line;
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{}));
    QSignalSpy lost(&line, &AbstractSerialLine::lost);
    QVERIFY(pty.write("x"));
    // Shows that the line worked before the hang-up, so the later failure is due to it.
    QCOMPARE(line.readWithin(1000), QByteArray("x"));

    // A reader waiting for an answer is woken by the hang-up, not by its time-out.
    QElapsedTimer timer;
    timer.start();
    std::thread far([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty.hangUp();
    });
    QCOMPARE(line.readWithin(60000), QByteArray());
    far.join();
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    // The close and the signal may need this thread's event loop, which the QTRY macros keep
    // turning.
    QTRY_VERIFY(!line.isOpen());
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!line.errorString().isEmpty());

    // The I/O thread no longer turns on a flood of read errors.
    const qint64 cpu = processCpuMs();
    QTest::qWait(400);
    // A thread spinning through the 400 ms would use about that much processor time; an idle one
    // stays well under 150.
    QVERIFY2(processCpuMs() - cpu < 150, qPrintable(QString::number(processCpuMs() - cpu)));
    QCOMPARE(line.write("y"), qint64(-1));
    QVERIFY(!line.waitForReadyRead(50));
    // Neither the failed write nor the failed wait reports the loss a second time.
    QCOMPARE(lost.count(), 1);
    line.close();
}

void TestSerialLine::vanishedMidAnswerStopsTheLine_data()
{
    // What the modem got out before it vanished.
    QTest::addColumn<QByteArray>("partial");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("the echo") << QByteArray("AT+CGMR\r");
    QTest::newRow("half the answer") << QByteArray("AT+CGMR\r\r\nREVIS");
}

// A modem that vanishes in the middle of an answer: the line notices the
// hang-up, logs it once and closes, and nothing spins on the dead port,
// neither the line's thread nor a reader polling it for the rest.
void TestSerialLine::vanishedMidAnswerStopsTheLine()
{
    QFETCH(QByteArray, partial);
    PtyPair pty;
    AbstractSerialLine line;
    QStringList notes;
    connect(&line, &AbstractSerialLine::logMessage, this, [&](QString m) { notes << m; }, Qt::DirectConnection);
    QVERIFY(line.open(pty.slavePath(), wwserialEnum::PortSetting{115200, 8, 0, 1, 0}));
    PtyResponder device(&pty);
    // Waits for the carriage return that ends the command, sends the partial answer itself and
    // hangs up right after it. The returned array is empty, as there is nothing left for the
    // responder to send.
    device.setHandler([&](QByteArray& pending) {
        if (!pending.contains('\r'))
            return QByteArray();
        pending.clear();
        if (!partial.isEmpty())
            pty.write(partial);
        pty.hangUp();
        return QByteArray();
    });
    device.start();
    QSignalSpy lost(&line, &AbstractSerialLine::lost);
    QCOMPARE(line.write("AT+CGMR\r"), qint64(8));
    // The modem plug-in's reading: slices until its time-out.
    const qint64 cpu = processCpuMs();
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    // If readWithin came back at once on the dead port, this loop would spin for up to 1500 ms of
    // processor time; the limit of 400 below would catch that.
    while (timer.elapsed() < 1500)
        answer += line.readWithin(100);
    const qint64 used = processCpuMs() - cpu;
    device.stop();
    // The hang-up may flush what the pseudo-terminal still held.
    QVERIFY2(partial.startsWith(answer), answer.constData());
    QTRY_VERIFY(!line.isOpen());
    QCOMPARE(lost.count(), 1);
    QCOMPARE(notes.filter(QStringLiteral("device vanished")).size(), 1);
    QVERIFY2(used < 400, qPrintable(QString::number(used)));
    QVERIFY(!line.waitForReadyRead(50));
    // One more wait on the closed line adds neither a signal nor a log note.
    QCOMPARE(lost.count(), 1);
    QCOMPARE(notes.filter(QStringLiteral("device vanished")).size(), 1);
}

// No GUI is needed, but a core application is, for the event loop that the QTRY macros and qWait
// turn.
QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_serialline.moc"

/*
 * Checks several small helpers that do not depend on each other: the logger, the sound player, the
 * JSON parser, the byte formatting and the serial port list. The logger is a single shared object,
 * so its tests work on the same instance, and what one test opens stays open until the next
 * openFile call. The JSON tests read their results through valueOf, which looks an attribute up by
 * its flattened name.
 */
#include <utils/byteoperationsutillity.h>
#include <utils/getports.h>
#include <utils/jsonparser.h>
#include <utils/logger.h>
#include <utils/soundplayer.h>

#include <QtTest>

namespace {
QString valueOf(const PaymentAttributeList& list, const QString& name)
{
    for (const PaymentAttribute& a : list) {
        if (a.name() == name)
            return a.value();
    }
    // The marker keeps a missing attribute apart from one with an empty value, which is what a
    // JSON null becomes.
    return QStringLiteral("<none>");
}
}

class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    void loggerWritesStampedLines();
    void loggerWithoutFileDropsLines();
    void soundPlayerReportsFailure();
    void simpleParseFlattens();
    void parseListGivesOneListPerObject();
    void badJsonIsRefused_data();
    void badJsonIsRefused();
    void byteOperations_data();
    void byteOperations();
    void portListIsSorted();
};

void TestUtils::loggerWritesStampedLines()
{
    QTemporaryDir dir;
    Logger* logger = Logger::InitInstance();
    QCOMPARE(Logger::InitInstance(), logger);
    // The pm folder does not exist yet, so openFile has to create it.
    const QString path = dir.filePath("pm/pm_2026-01-01.log");
    QVERIFY(logger->openFile(path));
    logger->writeMessage(QStringLiteral("Запуск"), CcWarning);
    logger->writeMessage("done", CcSuccess);
    // A type outside the named ones must still be logged, with the label "Unknown".
    logger->writeMessage("odd", CcMsgType(7));

    // Lines from several threads stay whole.
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is captured by value, because it changes while the thread is already
        // running.
        threads << QThread::create([logger, t]() {
            for (int i = 0; i < 50; ++i)
                logger->writeMessage(QString("thread %1 line %2").arg(t).arg(i), CcDebug);
        });
        threads.last()->start();
    }
    for (QThread* t : threads) {
        // The wait has to come before the delete, since destroying a QThread that is still running
        // aborts the program. It also ensures that the lines have been issued before the file is
        // read.
        t->wait();
        delete t;
    }

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The three lines above and 4 threads with 50 lines each make 203.
    QCOMPARE(lines.size(), 203);
    QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
    QVERIFY(stamp.match(lines[0]).hasMatch());
    QVERIFY(lines[0].endsWith(QStringLiteral("(Warning) Запуск")));
    QVERIFY(lines[1].endsWith("(Success) done"));
    QVERIFY(lines[2].endsWith("(Unknown) odd"));
    // The threads may interleave in any order, so only the shape of each line is checked. Two
    // lines run together would not match up to the end anchor.
    for (const QString& l : lines.mid(3))
        QVERIFY2(QRegularExpression(stamp.pattern() + "\\(Debug\\) thread \\d line \\d+$").match(l).hasMatch(),
                 qPrintable(l));

    // A queued line (as from a signal of another thread) arrives with its type.
    QVERIFY(QMetaObject::invokeMethod(logger, "writeMessage", Qt::QueuedConnection, Q_ARG(QString, "queued"),
                                      Q_ARG(CcMsgType, CcFatal)));
    QCoreApplication::processEvents();

    // Reopening appends.
    QVERIFY(logger->openFile(path));
    logger->writeMessage("again", CcDebug);
    // The file handle has been open since the first read; going back to the start picks up what
    // was appended since. One queued line and "again" bring 203 to 205.
    f.seek(0);
    const QString all = QString::fromUtf8(f.readAll());
    QCOMPARE(all.count('\n'), 205);
    QVERIFY(all.contains("(Fatal) queued"));
}

void TestUtils::loggerWithoutFileDropsLines()
{
    QTemporaryDir dir;
    Logger* logger = Logger::InitInstance();
    // A plain file stands where the log path needs a folder, so opening must fail whatever rights
    // the user has.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!logger->openFile(dir.filePath("blocker/x.log")));
    // The logger is shared, so a failed open must also forget the file name set by an earlier
    // successful one.
    QVERIFY(logger->fileName().isEmpty());
    // Nothing can be read back here; the call only has to return without a file to write to.
    logger->writeMessage("nowhere", CcDebug);
}

void TestUtils::soundPlayerReportsFailure()
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("beep.wav");
    QFile f(wav);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    SoundPlayer player;
    // The program "true" ends at once with success, so the test needs no audio device, and an
    // empty file will do as the sound.
    player.setPlayer(QStandardPaths::findExecutable("true"));
    QVERIFY(player.playSound(wav));
    QVERIFY(player.playSound(wav));   // the sound before is stopped
    QVERIFY(!player.playSound(dir.filePath("missing.mp3")));
    // A sound that just played is refused while sound is off, so the result depends on the switch
    // and not on the file.
    player.setSoundEnable(false);
    QVERIFY(!player.playSound(wav));
    player.setSoundEnable(true);
    player.setPlayer(dir.filePath("no-such-player"));
    QVERIFY(!player.playSound(wav));
}

void TestUtils::simpleParseFlattens()
{
    const QString json = QStringLiteral(
        R"({"error":"E1","errorDescription":"Нет денег","amount":150,"rate":1.25,"ok":true,"none":null,)"
        R"("TariffBlocks":[{"Cost":"1.10","Units":3}],"meta":{"date":"2026-01-02"}})");
    PaymentAttributeList list;
    QVERIFY(JsonParser::simpleParse(json, list, false, QString()));
    QCOMPARE(valueOf(list, "error"), QString("E1"));
    QCOMPARE(valueOf(list, "errorDescription"), QStringLiteral("Нет денег"));
    QCOMPARE(valueOf(list, "amount"), QString("150"));
    QCOMPARE(valueOf(list, "rate"), QString("1.25"));
    QCOMPARE(valueOf(list, "ok"), QString("true"));
    // A null keeps its attribute, with an empty value; valueOf would return its marker if the
    // attribute had been left out.
    QCOMPARE(valueOf(list, "none"), QString(""));
    // An array element is named by the array's name with its index directly after it, and its
    // members follow a dot: TariffBlocks, 0, Cost.
    QCOMPARE(valueOf(list, "TariffBlocks0.Cost"), QString("1.10"));
    QCOMPARE(valueOf(list, "TariffBlocks0.Units"), QString("3"));
    QCOMPARE(valueOf(list, "meta.date"), QString("2026-01-02"));
    for (const PaymentAttribute& a : list)
        QCOMPARE(a.type(), PaymentAttribute::Text);

    PaymentAttributeList prefixed;
    // The third argument turns names to lower case, the prefix included: "Token1" and "Amount"
    // come out as "token1.amount".
    QVERIFY(JsonParser::simpleParse(R"({"token":"1234","Amount":5})", prefixed, true, "Token1"));
    QCOMPARE(valueOf(prefixed, "token1.token"), QString("1234"));
    QCOMPARE(valueOf(prefixed, "token1.amount"), QString("5"));

    // With a prefix a top-level array is read, its elements numbered.
    PaymentAttributeList array;
    QVERIFY(JsonParser::simpleParse(R"([{"Reason":"Rates","Amount":"R 10.00"},"x"])", array, false, "Debts"));
    QCOMPARE(valueOf(array, "Debts0.Reason"), QString("Rates"));
    QCOMPARE(valueOf(array, "Debts0.Amount"), QString("R 10.00"));
    QCOMPARE(valueOf(array, "Debts1"), QString("x"));
    PaymentAttributeList empty;
    // An empty array is valid input that yields no attributes, so success and an empty list go
    // together.
    QVERIFY(JsonParser::simpleParse("[]", empty, false, "Notes"));
    QVERIFY(empty.isEmpty());
}

void TestUtils::parseListGivesOneListPerObject()
{
    QList<PaymentAttributeList> lists;
    QVERIFY(JsonParser::parseList(R"([{"productkey":"A","productname":"Basic"},{"productkey":"B"}])", lists, false));
    QCOMPARE(lists.size(), 2);
    QCOMPARE(valueOf(lists[0], "productname"), QString("Basic"));
    QCOMPARE(valueOf(lists[1], "productkey"), QString("B"));
    QVERIFY(JsonParser::parseList("[]", lists, false));
    // The two lists of the earlier call are still there: parsing an empty array does not clear the
    // output.
    QCOMPARE(lists.size(), 2);
}

void TestUtils::badJsonIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("broken") << "{\"a\":";
    // simpleParse refuses this because no prefix is given, and parseList because the elements are
    // not objects.
    QTest::newRow("array for object") << "[1,2]";
    QTest::newRow("scalar") << "42";
}

void TestUtils::badJsonIsRefused()
{
    QFETCH(QString, text);
    PaymentAttributeList list;
    QVERIFY(!JsonParser::simpleParse(text, list, false, QString()));
    QVERIFY(list.isEmpty());
    QList<PaymentAttributeList> lists;
    QVERIFY(!JsonParser::parseList(text, lists, false));
    // The first element is a good object and the second is not. The whole text is refused, and
    // nothing of the first may remain in the output.
    QVERIFY(!JsonParser::parseList("[{\"a\":1}, 3]", lists, false));
    QVERIFY(lists.isEmpty());
}

void TestUtils::byteOperations_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex") << QByteArray("\x06\x15\xa0", 3) << true << "06 15 A0";
    QTest::newRow("hex empty") << QByteArray() << true << "";
    // Printable characters pass unchanged and the others become \x with two lower-case digits,
    // while the hex form above uses upper case and spaces.
    QTest::newRow("readable") << QByteArray("OK\r\n", 4) << false << "OK\\x0d\\x0a";
}

void TestUtils::byteOperations()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hex);
    QFETCH(QString, text);
    QCOMPARE(ByteOperationsUtillity::byteArrayToStr(bytes, hex), text);

    // 0x81 is 1000 0001: bits 0 and 7 are set and bit 1 is clear. Index 8 lies outside the byte
    // and gives false.
    const char b = char(0x81);
    QVERIFY(ByteOperationsUtillity::testBit(b, 0, true));
    QVERIFY(!ByteOperationsUtillity::testBit(b, 1, true));
    QVERIFY(ByteOperationsUtillity::testBit(b, 7, true));
    QVERIFY(ByteOperationsUtillity::testBit(char(0x40), 1, false));
    QVERIFY(!ByteOperationsUtillity::testBit(b, 8, true));
}

void TestUtils::portListIsSorted()
{
    GetPorts ports;
    QStringList list;
    ports.getPortList(list, true);
    // The expected list is built from the same machine's ports, so the test holds with any number
    // of them, even none. The flag adds the parallel ports after the serial ones.
    QCOMPARE(list, GetPorts::getComPorts() + GetPorts::getLptPorts());
    QStringList again;
    ports.getPortList(again, false);
    QCOMPARE(again, GetPorts::getComPorts());
}

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"

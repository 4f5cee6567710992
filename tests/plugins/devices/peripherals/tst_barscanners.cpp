// The bar-code scanner plug-ins against their simulators on pseudo-terminals.
#include <simulators/heronsimulator.h>
#include <simulators/ploversimulator.h>

#include <common/pluginsinterface.h>
#include <devices/abstractbarscanner.h>
#include <devices/abstractportcontroller.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMutex>
#include <QPluginLoader>
#include <QPointer>
#include <QtTest>

namespace {

// A plug-in's root object with its codes and log, opened on a port.
class Scanner
{
public:
    explicit Scanner(const QString& plugin, const QString& portName = QString())
    {
        m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath(plugin + ".plugin.so"));
        m_root = m_loader.instance();
        if (!device())
            return;
        QObject::connect(device(), &AbstractBarScanner::toLog, device(), [this](QString line) {
            QMutexLocker lock(&m_mutex);
            m_log << line;
        }, Qt::DirectConnection);
        QObject::connect(device(), &AbstractBarScanner::scannedString, device(), [this](QString code) {
            QMutexLocker lock(&m_mutex);
            m_codes << code;
            m_lastCodeMs = m_clock.elapsed();
        }, Qt::DirectConnection);
        m_clock.start();
        if (!portName.isEmpty()) {
            device()->setConfiguredPort(portName);
            m_started = device()->startDevice();
        }
    }
    ~Scanner() { delete m_root.data(); }

    AbstractBarScanner* device() const { return qobject_cast<AbstractBarScanner*>(m_root.data()); }
    QJsonObject metaData() const { return m_loader.metaData().value("MetaData").toObject(); }
    bool started() const { return m_started; }
    QStringList codes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_codes;
    }
    QStringList log() const
    {
        QMutexLocker lock(&m_mutex);
        return m_log;
    }
    bool waitForCodes(int count, int ms = 5000) const
    {
        QElapsedTimer t;
        t.start();
        while (codes().size() < count) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(5);
        }
        return true;
    }
    qint64 lastCodeMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lastCodeMs;
    }
    qint64 nowMs() const { return m_clock.elapsed(); }

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_root;
    mutable QMutex m_mutex;
    QStringList m_codes;
    QStringList m_log;
    QElapsedTimer m_clock;
    qint64 m_lastCodeMs = -1;
    bool m_started = false;
};

QByteArray hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Waits until the scanner's loop has probed count more times: each probe
// follows a read cycle that ended, so what was sent before has been judged.
bool waitForProbes(const HeronSimulator& sim, int more)
{
    const int target = sim.probes() + more;
    QElapsedTimer t;
    t.start();
    while (sim.probes() < target) {
        if (t.elapsed() > 10000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(HeronSimulator::Config)

class TstBarScanners : public QObject
{
    Q_OBJECT
private slots:
    void identity_data();
    void identity();
    void heronQueries();
    void heronAnswers_data();
    void heronAnswers();
    void heronCodes_data();
    void heronCodes();
    void heronCodeDuringProbe();
    void heronState();
    void ploverHandshake();
    void ploverStream_data();
    void ploverStream();
    void ploverCodeRightAfterEnable();
    void testscan();
    void loopsEnd_data();
    void loopsEnd();
};

void TstBarScanners::identity_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("plug");
    QTest::newRow("heron") << "heron" << "HeronScanner" << "Heron_" << false;
    QTest::newRow("plover") << "plover" << "Plover" << "Plover" << false;
    QTest::newRow("testscan") << "testscan" << "Testscan" << "BarScannerPlug" << true;
}

void TstBarScanners::identity()
{
    QFETCH(QString, plugin);
    QFETCH(QString, className);
    QFETCH(QString, model);
    QFETCH(bool, plug);
    Scanner s(plugin);
    QVERIFY(s.device());
    QObject* root = s.device();
    QVERIFY(root->qt_metacast(className.toLatin1().constData()));
    QVERIFY(root->qt_metacast("Vorny.PluginsInterface/2.0"));
    QVERIFY(root->qt_metacast("PluginsInterface"));
    QCOMPARE(qobject_cast<PluginsInterface*>(root)->pluginType(), 15);
    QCOMPARE(s.metaData().value("type").toInt(), 15);
    // The scan skips the device without hardware: it would answer on any port.
    QCOMPARE(s.metaData().value("noProbe").toBool(), plug);
    QCOMPARE(s.device()->type(), AbstractDevice::BarScanner);
    QCOMPARE(s.device()->model(), model);
    QCOMPARE(s.device()->romVersion(), QString());
    QCOMPARE(s.device()->isPlug(), plug);
}

void TstBarScanners::heronQueries()
{
    HeronSimulator sim;
    HeronSimulator::Config c;
    c.deviceId = "HS7";
    c.prefix = "P";
    c.suffix = "S";
    c.aim = 3;
    sim.setConfig(c);
    Scanner s("heron", sim.portName());
    QVERIFY(s.started());
    QVERIFY(s.device()->IsItYou());
    QCOMPARE(s.device()->model(), QStringLiteral("Heron_HS7"));
    const QList<QByteArray> frames{
        "?",
        hex("7E 00 00 05 33 48 30 33 30 B2"), // device id H030
        hex("7E 00 00 04 33 46 30 30 8E"),    // pack mode F00
        hex("7E 00 00 02 33 37 F9"),          // prefix and suffix 7
        hex("7E 00 00 02 33 40 8E"),          // terminator @
        hex("7E 00 00 02 33 39 F7"),          // AIM symbols 9
        hex("7E 00 00 04 33 38 33 33 F0"),    // CodeId symbols 833
    };
    QCOMPARE(sim.requests(), frames);
    QCOMPARE(s.log(), QStringList({"Device id: HS7", "pack enabled 0", "Prefix: P Suffix: S",
                                   "Terminal symbols: \r\n (0d0a)", "AIM symbols count: 3",
                                   "CodeId symbols count: 0"}));
    // The configuration is read once per object: a second call only probes.
    sim.clear();
    QVERIFY(s.device()->IsItYou());
    QCOMPARE(sim.requests(), QList<QByteArray>({"?"}));
    sim.setSilent(true);
    QVERIFY(!s.device()->IsItYou());
}

void TstBarScanners::heronAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("it");
    QTest::addColumn<QString>("model");
    const QByteArray good = HeronSimulator::answerFrame(QByteArray("\0\0" "04ID42", 8));
    QByteArray badCheck = good;
    badCheck[badCheck.size() - 1] = char(badCheck.at(badCheck.size() - 1) ^ 1);
    QByteArray badStart = good;
    badStart[0] = 0x03;
    QTest::newRow("good") << good << true << "Heron_ID42";
    QTest::newRow("wrong check byte") << badCheck << false << "Heron_";
    QTest::newRow("wrong first byte") << badStart << false << "Heron_";
    QTest::newRow("incomplete") << good.left(good.size() - 2) << false << "Heron_";
    QTest::newRow("length header only") << good.left(3) << false << "Heron_";
    QTest::newRow("count disagrees") << HeronSimulator::answerFrame(QByteArray("\0\0" "05ID42", 8)) << false
                                     << "Heron_";
    QTest::newRow("too short") << HeronSimulator::answerFrame("ab") << false << "Heron_";
    QTest::newRow("silent") << QByteArray() << false << "Heron_";
}

void TstBarScanners::heronAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, it);
    QFETCH(QString, model);
    HeronSimulator sim;
    sim.setRawAnswer("H030", answer);
    Scanner s("heron", sim.portName());
    QVERIFY(s.started());
    QCOMPARE(s.device()->IsItYou(), it);
    QCOMPARE(s.device()->model(), model);
    // Without a device id no further query is sent.
    QCOMPARE(sim.requests().size(), it ? 7 : 2);
}

void TstBarScanners::heronCodes_data()
{
    QTest::addColumn<HeronSimulator::Config>("config");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("codes");
    HeronSimulator::Config full;
    full.prefix = "P";
    full.suffix = "S";
    full.aim = 3;
    QTest::newRow("prefix, AIM, suffix, CR LF") << full << QByteArray("P]E0123S\r\n") << QStringList{"123"};
    QTest::newRow("nothing between the parts") << full << QByteArray("P]E0S\r\n") << QStringList{};
    HeronSimulator::Config plain;
    QTest::newRow("two codes in one read") << plain << QByteArray("11\r\n22\r\n") << QStringList{"11", "22"};
    QTest::newRow("terminator first, then a code") << plain << QByteArray("\r\n33\r\n") << QStringList{"33"};
    QTest::newRow("code cut at a zero byte") << plain << QByteArray("44\0x\r\n", 6) << QStringList{"44"};
    HeronSimulator::Config codeId;
    codeId.codeId = true;
    QTest::newRow("CodeId symbol") << codeId << QByteArray("d789\r\n") << QStringList{"789"};
    HeronSimulator::Config bare;
    bare.terminator.clear();
    QTest::newRow("no terminator: the read is the code") << bare << QByteArray("ABC\r\n") << QStringList{"ABC\r\n"};
    HeronSimulator::Config pack = bare;
    pack.pack = true;
    const QByteArray frame = HeronSimulator::answerFrame("555");
    QByteArray broken = frame;
    broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0x10);
    QTest::newRow("pack mode") << pack << frame << QStringList{"555"};
    QTest::newRow("pack mode, wrong check byte") << pack << broken << QStringList{};
    HeronSimulator::Config packed = pack;
    packed.terminator = "\r";
    QTest::newRow("pack mode with a terminator") << packed << frame + "\r" << QStringList{"555"};
}

void TstBarScanners::heronCodes()
{
    QFETCH(HeronSimulator::Config, config);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, codes);
    HeronSimulator sim;
    sim.setConfig(config);
    Scanner s("heron", sim.portName());
    QVERIFY(s.device()->IsItYou());
    s.device()->initDevice();
    s.device()->enable();
    QVERIFY(waitForProbes(sim, 1));
    QVERIFY(sim.send(input));
    QVERIFY(waitForProbes(sim, 2));
    QCOMPARE(s.codes(), codes);
}

void TstBarScanners::heronCodeDuringProbe()
{
    HeronSimulator sim;
    Scanner s("heron", sim.portName());
    QVERIFY(s.device()->IsItYou());
    sim.setAfterProbe("9876\r\n");
    s.device()->initDevice();
    s.device()->enable();
    QVERIFY(s.waitForCodes(1));
    QCOMPARE(s.codes(), QStringList{"9876"});
}

void TstBarScanners::heronState()
{
    HeronSimulator sim;
    Scanner s("heron", sim.portName());
    QVERIFY(s.device()->IsItYou());
    s.device()->initDevice();
    s.device()->enable();
    QVERIFY(waitForProbes(sim, 2));
    sim.setSilent(true);
    QElapsedTimer t;
    t.start();
    while (!s.log().contains("State no response") && t.elapsed() < 10000)
        QThread::msleep(10);
    sim.setSilent(false);
    QVERIFY(waitForProbes(sim, 2));
    s.device()->disable();
    QStringList states;
    for (const QString& line : s.log())
        if (line.startsWith("State") || line.startsWith("Device "))
            states << line;
    QCOMPARE(states, QStringList({"Device id: HS7", "Device enabled", "State ready", "State no response",
                                  "State ready", "Device disabled"}));
}

void TstBarScanners::ploverHandshake()
{
    PloverSimulator sim;
    Scanner s("plover", sim.portName());
    QVERIFY(s.started());
    QVERIFY(s.device()->IsItYou());
    QCOMPARE(sim.commands(), QStringList({"enable", "disable"}));
    QVERIFY(!sim.enabled());
    sim.setSilent(true);
    QVERIFY(!s.device()->IsItYou());
    QCOMPARE(sim.commands().size(), 3); // no disable after a silent enable
}

void TstBarScanners::ploverStream_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("one code") << QList<QByteArray>{"123\r\n"} << QStringList{"123"};
    QTest::newRow("lone ACK") << QList<QByteArray>{"\x06"} << QStringList{};
    QTest::newRow("code and a rest") << QList<QByteArray>{"12\r\n34", "\r\n"} << QStringList{"12", "34"};
    QTest::newRow("two codes in one read") << QList<QByteArray>{"11\r\n22\r\n"} << QStringList{"11", "22"};
    QTest::newRow("ACK beside a code") << QList<QByteArray>{"\x06" "77\r\n"} << QStringList{"77"};
    QTest::newRow("ACK inside a code") << QList<QByteArray>{"5\x06", "6\r\n"} << QStringList{"56"};
    QTest::newRow("zero byte ends the read") << QList<QByteArray>{QByteArray("8\0junk", 6), "9\r\n"}
                                             << QStringList{"89"};
}

void TstBarScanners::ploverStream()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, codes);
    PloverSimulator sim;
    Scanner s("plover", sim.portName());
    QVERIFY(s.started());
    s.device()->initDevice();
    for (const QByteArray& r : reads) {
        QVERIFY(sim.send(r));
        QThread::msleep(100); // separate reads
    }
    QVERIFY(sim.send("END\r\n"));
    QVERIFY(s.waitForCodes(codes.size() + 1));
    QCOMPARE(s.codes(), codes + QStringList{"END"});
}

void TstBarScanners::ploverCodeRightAfterEnable()
{
    PloverSimulator sim;
    Scanner s("plover", sim.portName());
    QVERIFY(s.started());
    s.device()->initDevice();
    QThread::msleep(50); // the loop is inside its read
    const qint64 before = s.nowMs();
    s.device()->enable();
    QVERIFY(sim.waitForCommands(1, 5000));
    QVERIFY(sim.send("4242\r\n"));
    QVERIFY(s.waitForCodes(1));
    QCOMPARE(s.codes(), QStringList{"4242"});
    QVERIFY(sim.enabled());
    // Neither the write nor the loop's next read waits for the kiosk thread's
    // answer that never comes.
    QVERIFY2(s.lastCodeMs() - before < AbstractPortController::kExchangeHoldMs,
             qPrintable(QString::number(s.lastCodeMs() - before)));
}

void TstBarScanners::testscan()
{
    Scanner s("testscan");
    QVERIFY(s.device());
    QVERIFY(s.device()->tryConnect("/dev/nonexistent-port"));
    QVERIFY(s.device()->IsItYou());
    for (const QString& text : {QStringLiteral("4600000000017"), QString(), QStringLiteral("a b\tc")}) {
        QVERIFY(QMetaObject::invokeMethod(s.device(), "testInput", Qt::DirectConnection, Q_ARG(QString, text)));
    }
    QCOMPARE(s.codes(), QStringList({"4600000000017", QString(), "a b\tc"}));
    bool plug = false;
    QVERIFY(QMetaObject::invokeMethod(s.device(), "isPlug", Qt::DirectConnection, Q_RETURN_ARG(bool, plug)));
    QVERIFY(plug);
}

void TstBarScanners::loopsEnd_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::newRow("heron") << "heron";
    QTest::newRow("plover") << "plover";
    QTest::newRow("testscan") << "testscan";
}

void TstBarScanners::loopsEnd()
{
    QFETCH(QString, plugin);
    PtyPair pty;
    Scanner s(plugin, pty.slavePath());
    QVERIFY(s.device());
    s.device()->initDevice();
    s.device()->enable();
    QThread::msleep(150);
    s.device()->cleanupDevice();
    QVERIFY(s.device()->wait(100));
    QVERIFY(!s.device()->isRunning());
}

QTEST_GUILESS_MAIN(TstBarScanners)
#include "tst_barscanners.moc"

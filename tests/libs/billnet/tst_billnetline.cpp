#include <billnet/billnetbillvalidator.h>

#include <simulators/ccnetsimulator.h>
#include <serialline/abstractserialline.h>

#include <devices/vstatecommon.h>

#include <QElapsedTimer>
#include <QtConcurrent>
#include <QtTest>

// The driver on a pseudo-terminal against the CCNET simulator: the exchange
// with its ACKs and NAKs, time-outs and the link, commands and readings.
class TestBillnetLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void simulatorFixedFrames();
    void billSequence();
    void ackNakBothWays();
    void illegalCommandKeepsPollState();
    void timeoutsAndLinkDown();
    void readings();
    void enableBillTypesStoresOrSends();
    void lastResponseIsPerThread();

private:
    void bringUp();
    quint8 pollUntil(quint8 status, int tries = 40);

    CcnetSimulator* m_sim = nullptr;
    AbstractSerialLine* m_line = nullptr;
    BillnetBillValidator* m_driver = nullptr;
    QStringList m_logs;
};

void TestBillnetLine::init()
{
    m_sim = new CcnetSimulator;
    QVERIFY(m_sim->isValid());
    m_sim->start();
    m_line = new AbstractSerialLine;
    QVERIFY(m_line->open(m_sim->portName(), wwserialEnum::PortSetting{9600, 8, 0, 1, 0}));
    m_driver = new BillnetBillValidator;
    m_driver->setPort(m_line);
    m_driver->setTimeScale(0.1);
    m_logs.clear();
    connect(m_driver, &BillnetDriver::toLog, this, [this](const QString& t) { m_logs << t; }, Qt::DirectConnection);
}

void TestBillnetLine::cleanup()
{
    delete m_driver;
    delete m_line;
    delete m_sim;
    m_driver = nullptr;
    m_line = nullptr;
    m_sim = nullptr;
}

quint8 TestBillnetLine::pollUntil(quint8 wanted, int tries)
{
    quint8 status = 0, data = 0;
    for (int i = 0; i < tries; ++i) {
        m_driver->pool(status, data);
        if (status == wanted)
            break;
    }
    return status;
}

void TestBillnetLine::bringUp()
{
    QVERIFY(m_driver->reset());
    QCOMPARE(int(pollUntil(0x19)), 0x19);
    QVERIFY(m_driver->loadBillTable(643));
    QVERIFY(m_driver->enable());
    QCOMPARE(int(pollUntil(0x14)), 0x14);
}

// The simulator answers the protocol's own example frames byte for byte.
void TestBillnetLine::simulatorFixedFrames()
{
    QCOMPARE(CcnetSimulator::frame(0x33).toHex(' '), QByteArray("02 03 06 33 da 81"));
    QCOMPARE(CcnetSimulator::crc("123456789"), quint16(0x2189));
    const QByteArray poll = QByteArray::fromHex("02030633da81");
    QCOMPARE(m_line->write(poll), qint64(poll.size()));
    QCOMPARE(m_line->readWithin(1000, 6).toHex(' '), CcnetSimulator::frame(0x10).toHex(' ')); // power up
    // A request with a bad check is NAKed.
    m_line->write(QByteArray::fromHex("02030633da82"));
    QCOMPARE(m_line->readWithin(1000, 6).toHex(' '), QByteArray("02 03 06 ff ba 8d"));
    // Another unit's frames go unanswered.
    m_line->write(BillnetDriver::frame(0x01, 0x33));
    QVERIFY(m_line->readWithin(200, 6).isEmpty());
}

void TestBillnetLine::billSequence()
{
    bringUp();
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("0000fc0000fc"));
    m_sim->insertBill(5);
    QCOMPARE(int(pollUntil(0x80)), 0x80);
    quint8 status = 0, data = 0;
    QByteArray extra;
    m_driver->pool(status, data, extra);
    QCOMPARE(int(status), 0x80);
    QCOMPARE(int(data), 5);
    QCOMPARE(m_driver->getBanknoteByCode(data).nominal(), 500.0);
    QVERIFY(m_driver->billStack());
    QCOMPARE(int(pollUntil(0x81)), 0x81);
    QCOMPARE(m_sim->stackedLog(), QList<double>{500});
    QCOMPARE(int(pollUntil(0x14)), 0x14);

    m_sim->insertBill(7);
    QCOMPARE(int(pollUntil(0x80)), 0x80);
    QVERIFY(m_driver->billReturn());
    QCOMPARE(int(pollUntil(0x82)), 0x82);
    QCOMPARE(m_sim->returnedLog(), QList<double>{5000});

    m_sim->insertRejected(0x61);
    QCOMPARE(int(pollUntil(0x1C)), 0x1C);
    m_driver->lastResponse(status, data, extra);
    QCOMPARE(m_driver->getRejectionError(data), VRejectionError::Magnetic);

    QVERIFY(m_driver->disable());
    QCOMPARE(int(pollUntil(0x19)), 0x19);
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("000000000000"));
}

void TestBillnetLine::ackNakBothWays()
{
    bringUp();
    m_sim->insertBill(4);
    QCOMPARE(int(pollUntil(0x80)), 0x80);
    // Replies spoiled on the way: the driver NAKs and asks again, and the
    // unit keeps the state until a reply got through and was ACKed.
    m_sim->injectFault(AcceptorSimulator::Corrupt, 2);
    quint8 status = 0, data = 0;
    QVERIFY(m_driver->pool(status, data));
    QCOMPARE(int(status), 0x80);
    const QList<QByteArray> frames = m_sim->hostFrames();
    int naks = 0;
    for (const QByteArray& f : frames)
        naks += quint8(f.at(3)) == 0xFF;
    QCOMPARE(naks, 2);
    // Noise and duplicates are passed over.
    m_sim->injectFault(AcceptorSimulator::Noise);
    QVERIFY(m_driver->pool(status, data));
    QCOMPARE(int(status), 0x80);
    m_sim->injectFault(AcceptorSimulator::Duplicate);
    QVERIFY(m_driver->billStack());
    QCOMPARE(int(pollUntil(0x81)), 0x81);
    QCOMPARE(m_sim->stackedLog(), QList<double>{100});
    // Every data reply the driver took was ACKed: the unit moved on.
    QCOMPARE(int(pollUntil(0x14)), 0x14);
}

void TestBillnetLine::illegalCommandKeepsPollState()
{
    bringUp();
    m_sim->insertBill(2);
    QCOMPARE(int(pollUntil(0x80)), 0x80);
    // HOLD twice: the second is illegal in holding; either answer shows the
    // last poll's state, not a new one.
    QVERIFY(m_driver->hold());
    QVERIFY(!m_driver->hold());
    quint8 status = 0, data = 0;
    QByteArray answer;
    m_driver->lastResponse(status, data, answer);
    QCOMPARE(int(status), 0x80);
    QCOMPARE(int(data), 2);
    QVERIFY(m_driver->billStack());
    m_driver->lastResponse(status, data, answer);
    QCOMPARE(int(status), 0x80);
}

void TestBillnetLine::timeoutsAndLinkDown()
{
    bringUp();
    m_sim->setSilent(true);
    quint8 status = 0, data = 0;
    QVERIFY(!m_driver->pool(status, data));
    QVERIFY(!m_driver->pool(status, data));
    QVERIFY(!m_driver->linkDown());
    QVERIFY(!m_driver->pool(status, data));
    QVERIFY(m_driver->linkDown());
    QVERIFY(m_logs.contains("link down"));
    QCOMPARE(int(status), 0x14); // the last state as polled
    m_sim->setSilent(false);
    QVERIFY(m_driver->pool(status, data));
    QVERIFY(!m_driver->linkDown());
    QVERIFY(m_logs.contains("link up"));
}

void TestBillnetLine::readings()
{
    QVERIFY(m_driver->IsItYou());
    QString model, part, serial, asset;
    QVERIFY(m_driver->identification(model, part, serial, asset));
    QCOMPARE(part, QStringLiteral("SM-RU1353"));
    QCOMPARE(model, part);
    QCOMPARE(serial, QStringLiteral("41K123456"));
    QCOMPARE(asset, QStringLiteral("01020304050607"));
    QVERIFY(m_driver->getIdentification(model, part, serial, asset));

    m_sim->setBillType(0, 2, "USA", 1);
    m_sim->setBillType(9, 5, "RUB", 0x81);
    QVERIFY(m_driver->loadBillTable(643));
    const BillnetBillValidator::BillTable table = m_driver->getBanknoteTable();
    QCOMPARE(table.keys(), (QList<int>{2, 3, 4, 5, 6, 7, 9}));
    QCOMPARE(table.value(9).nominal(), 0.5);
    QCOMPARE(m_driver->getBanknoteCode(Banknote(Banknote::Note, 1000, 643)), 6);
    QVERIFY(m_driver->loadBillTable(840));
    QCOMPARE(m_driver->getBanknoteTable().keys(), QList<int>{0});

    // Nothing answers on a silent port.
    m_sim->setSilent(true);
    QVERIFY(!m_driver->IsItYou());
    m_line->close();
    QVERIFY(!m_driver->isOpen());
}

void TestBillnetLine::enableBillTypesStoresOrSends()
{
    QVERIFY(m_driver->reset());
    QCOMPARE(int(pollUntil(0x19)), 0x19);
    QVERIFY(m_driver->loadBillTable(643));
    BillnetBillValidator::BillTable some = m_driver->getBanknoteTable();
    some.remove(2);
    some.remove(7);
    // Disabled: kept for the next enable.
    QVERIFY(m_driver->enableBillTypes(some, true));
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("000000000000"));
    QVERIFY(m_driver->enable());
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("000078000078"));
    // Enabled: sent at once; false keeps it for later.
    some.remove(3);
    QVERIFY(m_driver->setEnableBillTypes(some, true));
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("000070000070"));
    QVERIFY(m_driver->enableBillTypes(BillnetBillValidator::BillTable(), false));
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("000070000070"));
    QVERIFY(m_driver->enable());
    QCOMPARE(m_sim->enableBits().toHex(), QByteArray("000000000000"));
}

void TestBillnetLine::lastResponseIsPerThread()
{
    bringUp();
    m_sim->insertBill(3);
    QCOMPARE(int(pollUntil(0x80)), 0x80);
    // Another thread's exchange, stalled or not, leaves this thread's answer.
    QFuture<void> other = QtConcurrent::run([this] {
        QString a, b, c, d;
        m_driver->identification(a, b, c, d);
    });
    other.waitForFinished();
    quint8 status = 0, data = 0;
    QByteArray answer;
    m_driver->lastResponse(status, data, answer);
    QCOMPARE(int(status), 0x80);
    QCOMPARE(int(data), 3);
}

QTEST_GUILESS_MAIN(TestBillnetLine)
#include "tst_billnetline.moc"

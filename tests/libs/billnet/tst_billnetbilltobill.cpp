#include <billnet/billnetbilltobill.h>

#include <simulators/ccnetb2bsimulator.h>
#include <serialline/abstractserialline.h>

#include <QtTest>

// The bill-to-bill driver against the bill-to-bill simulator: the cassette
// status and content, the cassette type, and pay-out and unloading commands
// that are never sent twice once the unit may have taken them.
class TestBillnetBillToBill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cassetteStatusAndContent();
    void setCassetteType();
    void dispenseOutcomes_data();
    void dispenseOutcomes();
    void unload();

private:
    quint8 pollUntil(quint8 status, int tries = 60);
    int framesWith(quint8 code) const;

    CcnetB2bSimulator* m_sim = nullptr;
    AbstractSerialLine* m_line = nullptr;
    BillnetBillToBill* m_driver = nullptr;
};

void TestBillnetBillToBill::init()
{
    m_sim = new CcnetB2bSimulator(3);
    QVERIFY(m_sim->isValid());
    m_sim->setCassette(1, 4, 10);        // 100s
    m_sim->setCassette(2, 5, 3);         // 500s
    m_sim->setCassette(3, -1, 0, true);  // escrow cassette
    m_sim->start();
    m_line = new AbstractSerialLine;
    QVERIFY(m_line->open(m_sim->portName(), wwserialEnum::PortSetting{9600, 8, 0, 1, 0}));
    m_driver = new BillnetBillToBill;
    m_driver->setPort(m_line);
    m_driver->setTimeScale(0.1);
    QVERIFY(m_driver->reset());
    QCOMPARE(int(pollUntil(0x19)), 0x19);
    QVERIFY(m_driver->loadBillTable(643));
}

void TestBillnetBillToBill::cleanup()
{
    delete m_driver;
    delete m_line;
    delete m_sim;
}

quint8 TestBillnetBillToBill::pollUntil(quint8 wanted, int tries)
{
    quint8 status = 0, data = 0, extra = 0;
    for (int i = 0; i < tries; ++i) {
        m_driver->pool(status, data, extra);
        if (status == wanted)
            break;
    }
    return status;
}

int TestBillnetBillToBill::framesWith(quint8 code) const
{
    int n = 0;
    for (const QByteArray& f : m_sim->hostFrames())
        n += quint8(f.at(3)) == code;
    return n;
}

void TestBillnetBillToBill::cassetteStatusAndContent()
{
    QList<CassetteStatus> list;
    QVERIFY(m_driver->getRecyclingCassetteStatus(list));
    QCOMPARE(list.size(), 3);
    QVERIFY(list.at(0).isPresent() && list.at(0).isAssigned() && !list.at(0).isEscrowMode());
    QCOMPARE(list.at(0).banknote().banknote().nominal(), 100.0);
    QCOMPARE(list.at(0).banknote().count(), 10);
    QCOMPARE(list.at(1).banknote().banknote().nominal(), 500.0);
    QVERIFY(list.at(2).isEscrowMode() && list.at(2).isAssigned());

    // A bill stacked goes to the cassette of its type; one of no cassette's
    // type to the escrow cassette, and the reply says where.
    m_sim->setCassette(3, -1, 0, true);
    QVERIFY(m_driver->enable());
    m_sim->insertBill(6); // 1000: no cassette of its own
    QCOMPARE(int(pollUntil(0x80)), 0x80);
    QVERIFY(m_driver->billStack());
    quint8 status = 0, data = 0, where = 0;
    for (int i = 0; i < 40 && status != 0x81; ++i)
        m_driver->pool(status, data, where);
    QCOMPARE(int(status), 0x81);
    QCOMPARE(int(data), 6);
    QCOMPARE(int(where), 3);
    QList<char> codes;
    QVERIFY(m_driver->getRecyclingCassetteContent(3, codes));
    QCOMPARE(codes, QList<char>{char(6)});
    QVERIFY(m_driver->getRecyclingCassetteContent(2, codes));
    QCOMPARE(codes.size(), 3);

    // A position without a cassette.
    m_sim->setCassettePresent(2, false);
    QVERIFY(m_driver->getRecyclingCassetteStatus(list));
    QVERIFY(!list.at(1).isPresent() && !list.at(1).isAssigned());
}

void TestBillnetBillToBill::setCassetteType()
{
    m_sim->setCassette(2, -1, 0);
    QList<CassetteStatus> list;
    QVERIFY(m_driver->getRecyclingCassetteStatus(list));
    QVERIFY(!list.at(1).isAssigned());
    CassetteStatus entry = list.at(1);
    entry.setTypeBill(char(3));
    QVERIFY(m_driver->setRecyclingCassetteType(2, entry));
    QCOMPARE(int(pollUntil(0x29)), 0x29);
    QVERIFY(m_driver->getRecyclingCassetteStatus(list));
    QVERIFY(list.at(1).isAssigned());
    QCOMPARE(list.at(1).banknote().banknote().nominal(), 50.0);
    // A cassette holding notes of another type keeps its type.
    entry.setTypeBill(char(2));
    QVERIFY(!m_driver->setRecyclingCassetteType(1, entry));
}

void TestBillnetBillToBill::dispenseOutcomes_data()
{
    QTest::addColumn<int>("fault"); // -1: none
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("frames");
    QTest::newRow("answered") << -1 << int(BillnetBillToBill::Accepted) << 1;
    QTest::newRow("answer lost") << int(AcceptorSimulator::Drop) << int(BillnetBillToBill::Unanswered) << 1;
    QTest::newRow("answer garbled") << int(AcceptorSimulator::Corrupt) << int(BillnetBillToBill::Unanswered) << 1;
}

void TestBillnetBillToBill::dispenseOutcomes()
{
    QFETCH(int, fault);
    QFETCH(int, outcome);
    QFETCH(int, frames);
    const BanknoteCountList pack(Banknote(Banknote::Note, 100, 643), 2);
    if (fault >= 0)
        m_sim->injectFault(AcceptorSimulator::Fault(fault));
    QCOMPARE(int(m_driver->dispense(pack)), outcome);
    QCOMPARE(framesWith(0x3C), frames);
    // Taken either way: the unit pays the pack once.
    QCOMPARE(int(pollUntil(0x25)), 0x25);
    QCOMPARE(m_sim->paidOutLog(), (QList<double>{100, 100}));
    QCOMPARE(m_sim->cassetteCount(1), 8);
    QCOMPARE(int(pollUntil(0x19)), 0x19);

    // More than the cassettes hold, or a note the table lacks: refused.
    QCOMPARE(int(m_driver->dispense(BanknoteCountList(Banknote(Banknote::Note, 500, 643), 4))),
             int(BillnetBillToBill::Refused));
    QCOMPARE(int(m_driver->dispense(BanknoteCountList(Banknote(Banknote::Note, 200, 643), 1))),
             int(BillnetBillToBill::Refused));
    QCOMPARE(m_sim->packsAccepted(), 1);
}

void TestBillnetBillToBill::unload()
{
    QCOMPARE(int(m_driver->unload(1, 4)), int(BillnetBillToBill::Accepted));
    quint8 status = 0, data = 0, extra = 0;
    m_driver->pool(status, data, extra);
    QCOMPARE(int(status), 0x1E);
    QCOMPARE(int(data), 0);
    QCOMPARE(int(pollUntil(0x26)), 0x26);
    QCOMPARE(m_sim->cassetteCount(1), 6);
    QCOMPARE(m_sim->unloadedLog().size(), 4);
    QCOMPARE(int(pollUntil(0x19)), 0x19);
    // More than it holds: the unit says so and moves what there is.
    QCOMPARE(int(m_driver->unload(2, 9)), int(BillnetBillToBill::Accepted));
    m_driver->pool(status, data, extra);
    QCOMPARE(int(status), 0x1E);
    QCOMPARE(int(data), 1);
    QCOMPARE(int(pollUntil(0x26)), 0x26);
    QCOMPARE(m_sim->cassetteCount(2), 0);
}

QTEST_GUILESS_MAIN(TestBillnetBillToBill)
#include "tst_billnetbilltobill.moc"

// The port scan in process: the pool's lending rules and the scanner's
// endings with devices that answer, fail or block.
#include <devicepool.h>
#include <devicescanner.h>

#include <support/fakeprobedevice.h>
#include <support/signalwaiter.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// A plug-in's device whose class the meta-object can make more of, as the
// device plug-ins can: every try waits until the plug-in is being tried on
// all ports of the scan at once (or gives up after a long while).
class SideBySideDevice : public QObject, public AbstractDevice
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice)

public:
    Q_INVOKABLE SideBySideDevice() { setPort(new NullPort); }

    static const int kPorts = 4;
    static std::atomic<int> inside;
    static std::atomic<int> most;
    static FakeProbeDevice::Record record;

    bool IsItYou() override
    {
        record.add(port()->portName());
        const int now = ++inside;
        int seen = most;
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        QElapsedTimer waited;
        waited.start();
        while (most < kPorts && waited.elapsed() < 30000)
            QThread::msleep(5);
        --inside;
        return false;
    }

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
};

std::atomic<int> SideBySideDevice::inside{0};
std::atomic<int> SideBySideDevice::most{0};
FakeProbeDevice::Record SideBySideDevice::record;

} // namespace

class TstDeviceScanner : public QObject
{
    Q_OBJECT
private slots:
    void poolLendingRules();
    void poolLockTaken();
    void oneFailingPortTriesEachDeviceOnceInDescendingOrder();
    void detectionOnOnePortOfSeveral();
    void queuedJobNeverProbesAfterAFind();
    void waitingJobTakesTheFreedDevice();
    void onePluginTriesThePortsSideBySide();
    void noPortsOrNoDevices();
    void blockedProbeEndsByIdleRuleAndLaterReportIsIgnored();

private:
    static AbstractDevice* waitResult(QSignalSpy& spy, int count = 1, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (spy.count() < count && t.elapsed() < ms)
            spy.wait(50);
        return spy.count() >= count ? spy.at(count - 1).at(0).value<AbstractDevice*>() : reinterpret_cast<AbstractDevice*>(-1);
    }
};

void TstDeviceScanner::poolLendingRules()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec), b("b", &rec), c("c", &rec);
    DevicePool pool({&a, &b, &c});
    // One port: the last device first, each once.
    QCOMPARE(pool.acquire("p1"), &c);
    // c is busy: another port gets the next one.
    QCOMPARE(pool.acquire("p2"), &b);
    pool.release("p1");
    // The device with most ports tried wins: c (tried on p1) before a.
    QCOMPARE(pool.acquire("p2"), &c);
    QCOMPARE(pool.acquire("p1"), &a);
    pool.release("p1");
    pool.release("p2");
    pool.release("p2");
    QCOMPARE(pool.acquire("p1"), &b);
    pool.release("p1");
    QCOMPARE(pool.acquire("p1"), nullptr); // every device tried on p1
    QCOMPARE(pool.acquire("p2"), &a);
    pool.release("p2");
    QCOMPARE(pool.acquire("p2"), nullptr);
}

void TstDeviceScanner::poolLockTaken()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec);
    DevicePool pool({&a});
    std::atomic<bool> held{false}, done{false};
    std::thread holder([&] {
        pool.lock()->lock();
        held = true;
        while (!done)
            QThread::msleep(5);
        pool.lock()->unlock();
    });
    while (!held)
        QThread::msleep(1);
    QElapsedTimer t;
    t.start();
    QCOMPARE(pool.acquire("p1"), nullptr);
    QVERIFY(t.elapsed() >= DevicePool::kLockTryMs - 20);
    done = true;
    holder.join();
    QCOMPARE(pool.acquire("p1"), &a);
}

void TstDeviceScanner::oneFailingPortTriesEachDeviceOnceInDescendingOrder()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec), b("b", &rec), c("c", &rec);
    DeviceScanner scanner;
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&a, &b, &c}, {"p1"}, 120);
    QCOMPARE(waitResult(spy), nullptr);
    QCOMPARE(rec.all(), QStringList({"c@p1", "b@p1", "a@p1"}));
    QVERIFY(!scanner.isScanning());
}

void TstDeviceScanner::detectionOnOnePortOfSeveral()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec), b("b", &rec, {"p3"});
    DeviceScanner scanner;
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&a, &b}, {"p1", "p2", "p3"}, 120);
    QCOMPARE(waitResult(spy), &b);
    QCOMPARE(b.port()->portName(), QStringLiteral("p3"));
    // No device on two ports, none twice on one port.
    const QStringList tries = rec.all();
    QCOMPARE(tries.count("b@p3"), 1);
    for (const QString& t : tries)
        QCOMPARE(tries.count(t), 1);
    QTest::qWait(100);
    QCOMPARE(spy.count(), 1);
}

void TstDeviceScanner::queuedJobNeverProbesAfterAFind()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec, {"p1"}), b("b", &rec);
    // One thread: the jobs of p2 and p3 wait in the queue while p1 finds.
    QThreadPool one;
    one.setMaxThreadCount(1);
    DeviceScanner scanner;
    scanner.setThreadPool(&one);
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&a, &b}, {"p1", "p2", "p3"}, 120);
    QCOMPARE(waitResult(spy), &a);
    // b stays free for the queued jobs, which still never try it.
    QCOMPARE(rec.all(), QStringList({"b@p1", "a@p1"}));
    one.waitForDone(5000);
}

void TstDeviceScanner::waitingJobTakesTheFreedDevice()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec);
    DeviceScanner scanner;
    // Jobs without a free device would sleep a minute: only the release
    // that wakes them lets the scan end within the wait below.
    scanner.setTiming(1000, 5000, 60000);
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&a}, {"p1", "p2", "p3"}, 120);
    QCOMPARE(waitResult(spy, 1, 20000), nullptr);
    QStringList tries = rec.all();
    tries.sort();
    QCOMPARE(tries, QStringList({"a@p1", "a@p2", "a@p3"}));
}

void TstDeviceScanner::onePluginTriesThePortsSideBySide()
{
    SideBySideDevice device;
    QStringList ports;
    for (int i = 1; i <= SideBySideDevice::kPorts; ++i)
        ports << QStringLiteral("p%1").arg(i);
    DeviceScanner scanner;
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&device}, ports, 120);
    QCOMPARE(waitResult(spy, 1, 60000), nullptr);
    // Each port once, all of them at the same time.
    QStringList tries = SideBySideDevice::record.all();
    tries.sort();
    QCOMPARE(tries, ports);
    QCOMPARE(SideBySideDevice::most.load(), SideBySideDevice::kPorts);
}

void TstDeviceScanner::noPortsOrNoDevices()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice a("a", &rec);
    DeviceScanner scanner;
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&a}, {}, 120);
    scanner.startScan({}, {"p1"}, 120);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<AbstractDevice*>(), nullptr);
    QCOMPARE(spy.at(1).at(0).value<AbstractDevice*>(), nullptr);
    QVERIFY(rec.all().isEmpty());
}

void TstDeviceScanner::blockedProbeEndsByIdleRuleAndLaterReportIsIgnored()
{
    FakeProbeDevice::Record rec;
    FakeProbeDevice stuck("stuck", &rec, {"p1"});
    stuck.setBlocking(true);
    DeviceScanner scanner;
    scanner.setTiming(20, 100, 20);
    QSignalSpy spy(&scanner, &DeviceScanner::scanFinished);
    scanner.startScan({&stuck}, {"p1"}, 5);
    QCOMPARE(waitResult(spy), nullptr);
    QVERIFY(scanner.pool()->callsInside() > 0); // its plug-in must stay loaded
    const std::shared_ptr<DevicePool> oldPool = scanner.pool();

    // The next scan runs while the stuck job still waits; its late "found"
    // neither ends this scan nor enters its result.
    FakeProbeDevice other("other", &rec, {"p2"});
    scanner.setTiming(1000, 5000, 1000);
    scanner.startScan({&other}, {"p2"}, 120);
    QCOMPARE(waitResult(spy, 2), &other);
    stuck.setBlocking(false);
    stuck.release();
    QElapsedTimer t;
    t.start();
    while (oldPool->callsInside() > 0 && t.elapsed() < 5000)
        QThread::msleep(5);
    QCOMPARE(oldPool->callsInside(), 0);
    QTest::qWait(200);
    QCOMPARE(spy.count(), 2);
    QThreadPool::globalInstance()->waitForDone(5000);
}

QTEST_MAIN(TstDeviceScanner)
#include "tst_devicescanner.moc"

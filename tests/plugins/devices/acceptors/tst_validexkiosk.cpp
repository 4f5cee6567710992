// The kiosk's device manager with validex.plugin on its simulator: loaded by
// its settings name, initialised, a note escrowed, stacked and counted.

#include <support/tempapproot.h>

#include <simulators/id003simulator.h>

#include "devices.h"

#include <common/icassette.h>
#include <common/settings.h>
#include <devices/abstractbillvalidator.h>

#include <QtTest>

class TestValidexKiosk : public QObject
{
    Q_OBJECT

private slots:
    void noteThroughTheDeviceManager();
};

namespace {
bool waitFor(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QTest::qWait(5);
    return condition();
}
} // namespace

void TestValidexKiosk::noteThroughTheDeviceManager()
{
    TempAppRoot root;
    Id003Simulator sim;
    sim.start();
    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator),
                              QStringLiteral("plugins/validex.plugin.dll"));
    settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort), sim.portName());

    Devices devices;
    QStringList lines;
    connect(&devices, &AbstractDevices::logMessage, this, [&](QString who, QString text) { lines << who + ": " + text; });
    QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
    devices.readSettings();
    devices.setCurrencyId(643);
    devices.loadDevice(AbstractDevice::BillValidator);
    QVERIFY2(devices.billValidator, qPrintable(lines.join('\n')));
    QPointer<QObject> device = devices.billValidator->asQObject();
    device->setProperty("timeScale", 0.2);
    QVERIFY2(waitFor([&] { return all.count() == 1; }), qPrintable(lines.join('\n')));
    QVERIFY(!devices.validatorIsPlug);
    QCOMPARE(devices.billValidator->model(), QStringLiteral("CashCode WBA"));
    QCOMPARE(devices.billValidator->getCurrency(), 643);

    AbstractBillValidator* validator = devices.billValidator;
    ICassette* box = validator->cassettes().value(0);
    QVERIFY(box);
    box->init(3, QStringLiteral("stack"), BanknoteCountList());
    // The payment logic's side: it is offered the note and stacks it.
    QSignalSpy escrowSpy(device, SIGNAL(billEscrow(double)));
    QSignalSpy stackedSpy(device, SIGNAL(stacked(int, BanknoteCountList)));
    validator->enableNominal({10, 50, 100, 500, 1000, 5000});
    validator->billEnable();
    QVERIFY(waitFor([&] { return sim.currentStatus() == 0x11; }));
    sim.insertNote(0x66);
    QVERIFY(waitFor([&] { return escrowSpy.count() > 0; }));
    QCOMPARE(escrowSpy.first().at(0).toDouble(), 500.0);
    validator->billStack();
    QVERIFY(waitFor([&] { return stackedSpy.count() == 1; }));
    QCOMPARE(stackedSpy.first().at(0).toInt(), 3);
    QCOMPARE(sim.stackedLog(), QList<double>({500}));
    QCOMPARE(box->banknotes().summBanknotes(643), 500.0);
    QVERIFY(devices.openedCassettes.contains(0) || devices.openedCassettes.contains(3));

    validator->cleanupDevice();
    QVERIFY(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return device.isNull();
    }));
    devices.billValidator = nullptr;
}

QTEST_MAIN(TestValidexKiosk)
#include "tst_validexkiosk.moc"

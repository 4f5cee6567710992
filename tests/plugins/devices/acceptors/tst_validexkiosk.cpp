// The kiosk's device manager with a bill validator plug-in on its simulator:
// loaded by its settings name, initialised, a note escrowed, stacked and counted.

#include <support/tempapproot.h>

#include <simulators/ccnetsimulator.h>
#include <simulators/id003simulator.h>

#include "devices.h"

#include <common/icassette.h>
#include <common/settings.h>
#include <devices/abstractbillvalidator.h>

#include <QtTest>

// Both slots go through run(), which takes a plug-in from its settings path to a counted note and
// then waits for the device object to be destroyed. They differ in plug-in path, simulator,
// expected model and the two callbacks.
class TestValidexKiosk : public QObject
{
    Q_OBJECT

private slots:
    void noteThroughTheDeviceManager();
    void ccnetNoteThroughTheDeviceManager();

private:
    // The run for one plug-in; idle tells when the simulator takes notes,
    // insert feeds one of 500.
    void run(const QString& plugin, AcceptorSimulator& sim, const QString& model,
             const std::function<bool()>& idle, const std::function<void()>& insert);
};

namespace {
// Runs the event loop in 5 ms steps until the condition holds or ms has passed, so signals and
// timers of this thread are delivered meanwhile. The condition is called repeatedly, and once more
// at the end, so one that turns true during the last step still counts.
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
    Id003Simulator sim;
    run(QStringLiteral("plugins/validex.plugin.dll"), sim, QStringLiteral("CashCode WBA"),
        [&] { return sim.currentStatus() == 0x11; }, [&] { sim.insertNote(0x66); });
}

void TestValidexKiosk::ccnetNoteThroughTheDeviceManager()
{
    CcnetSimulator sim;
    run(QStringLiteral("plugins/billnet.plugin.dll"), sim, QStringLiteral("SM-RU1353"),
        [&] { return sim.currentStatus() == 0x14; }, [&] { sim.insertBill(5); });
}

void TestValidexKiosk::run(const QString& plugin, AcceptorSimulator& sim, const QString& model,
                           const std::function<bool()>& idle, const std::function<void()>& insert)
{
    TempAppRoot root;
    sim.start();
    Settings* settings = Settings::instance();
    // The plug-in path and the port go into the settings before readSettings() and loadDevice()
    // run. The simulator is already started, so portName() is read from a running one.
    settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator),
                              plugin);
    settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort), sim.portName());

    Devices devices;
    QStringList lines;
    connect(&devices, &AbstractDevices::logMessage, this, [&](QString who, QString text) { lines << who + ": " + text; });
    // The spy exists before loadDevice(), so a signal sent while the plug-in loads is counted too.
    QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
    devices.readSettings();
    devices.setCurrencyId(643);
    devices.loadDevice(AbstractDevice::BillValidator);
    QVERIFY2(devices.billValidator, qPrintable(lines.join('\n')));
    // QPointer turns null when the object is destroyed, and the last wait of this test relies on
    // that.
    QPointer<QObject> device = devices.billValidator->asQObject();
    device->setProperty("timeScale", 0.2);
    QVERIFY2(waitFor([&] { return all.count() == 1; }), qPrintable(lines.join('\n')));
    QVERIFY(!devices.validatorIsPlug);
    QCOMPARE(devices.billValidator->model(), model);
    QCOMPARE(devices.billValidator->getCurrency(), 643);

    AbstractBillValidator* validator = devices.billValidator;
    ICassette* box = validator->cassettes().value(0);
    QVERIFY(box);
    // The cassette sits at position 0 but gets number 3 and empty counts. The stacked signal must
    // later carry 3, and the sum must be exactly the one note of 500.
    box->init(3, QStringLiteral("stack"), BanknoteCountList());
    // The payment logic's side: it is offered the note and stacks it.
    QSignalSpy escrowSpy(device, SIGNAL(billEscrow(double)));
    QSignalSpy stackedSpy(device, SIGNAL(stacked(int, BanknoteCountList)));
    validator->enableNominal({10, 50, 100, 500, 1000, 5000});
    validator->billEnable();
    // The note goes in only after the simulator reports the state in which it takes notes.
    QVERIFY(waitFor(idle));
    insert();
    QVERIFY(waitFor([&] { return escrowSpy.count() > 0; }));
    QCOMPARE(escrowSpy.first().at(0).toDouble(), 500.0);
    validator->billStack();
    QVERIFY(waitFor([&] { return stackedSpy.count() == 1; }));
    QCOMPARE(stackedSpy.first().at(0).toInt(), 3);
    QCOMPARE(sim.stackedLog(), QList<double>({500}));
    QCOMPARE(box->banknotes().summBanknotes(643), 500.0);
    QVERIFY(devices.openedCassettes.contains(0) || devices.openedCassettes.contains(3));

    validator->cleanupDevice();
    // Pending deleteLater() calls are delivered explicitly here, and the wait ends when the device
    // object is really gone.
    QVERIFY(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return device.isNull();
    }));
    // The device no longer exists, so the pointer is cleared before devices goes out of scope.
    devices.billValidator = nullptr;
}

QTEST_MAIN(TestValidexKiosk)
#include "tst_validexkiosk.moc"

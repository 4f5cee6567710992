// The kiosk's device manager with the dispenser plug-ins: notedrop on its
// simulator when one answers, the plug when none does.

#include <support/tempapproot.h>

#include <simulators/lcdmsimulator.h>

#include "devices.h"

#include <common/settings.h>
#include <devices/abstractdispenserdevice.h>

#include <QtTest>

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

class TestNotedropKiosk : public QObject
{
    Q_OBJECT

private slots:
    void dispenserThroughTheDeviceManager_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::newRow("LCDM-2000 answers") << true;
        QTest::newRow("no dispenser") << false;
    }

    void dispenserThroughTheDeviceManager()
    {
        QFETCH(bool, answering);
        TempAppRoot root;
        LcdmSimulator sim('T');
        sim.start();
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                  QStringLiteral("plugins/notedrop.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort),
                                  answering ? sim.portName() : root.path() + QStringLiteral("/no-such-port"));

        Devices devices;
        QStringList lines;
        connect(&devices, &AbstractDevices::logMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Dispenser);
        QVERIFY2(devices.dispenser, qPrintable(lines.join('\n')));
        QVERIFY2(waitFor([&] { return all.count() == 1; }), qPrintable(lines.join('\n')));
        AbstractDispenserDevice* disp = devices.dispenser;
        QObject* device = disp->asQObject();
        if (answering) {
            QCOMPARE(device->metaObject()->className(), "Notedrop");
            QVERIFY(!devices.dispenserIsPlug);
            QCOMPARE(disp->model(), QStringLiteral("Notedrop LCDM-2000"));
            QCOMPARE(disp->cassetteCount(), 2);
            QVERIFY(waitFor([&] {
                int purges = 0;
                for (const QByteArray& f : sim.hostFrames())
                    purges += f.at(3) == 'D';
                return purges == 1;
            }));
            QCOMPARE(disp->getState(), 0);
            QPointer<QObject> guard = device;
            disp->cleanupDevice();
            QVERIFY(waitFor([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return guard.isNull();
            }));
            devices.dispenser = nullptr;
        } else {
            QCOMPARE(device->metaObject()->className(), "Nulldisp");
            QVERIFY(devices.dispenserIsPlug);
            QCOMPARE(disp->getState(), 3);
            QVERIFY(lines.filter("Creating plug instance").size() == 1);
        }
    }
};

QTEST_MAIN(TestNotedropKiosk)
#include "tst_notedropkiosk.moc"

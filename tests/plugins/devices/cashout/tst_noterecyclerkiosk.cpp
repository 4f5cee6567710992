// The kiosk's device manager with noterecycler on the bill-to-bill
// simulator: one device serves as bill validator and dispenser; bills
// escrowed and stacked into a recycling cassette are paid out again and
// booked in its model.

#include <support/tempapproot.h>

#include <simulators/ccnetb2bsimulator.h>

#include "devices.h"

#include <common/settings.h>
#include <devices/abstractrecyclerdevice.h>

#include <QTimer>
#include <QtTest>

namespace {
bool waitFor(const std::function<bool()>& condition, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QTest::qWait(5);
    return condition();
}
} // namespace

class TestNoteRecyclerKiosk : public QObject
{
    Q_OBJECT

private slots:
    void recyclerThroughTheDeviceManager()
    {
        qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
        TempAppRoot root;
        CcnetB2bSimulator sim(2);
        sim.setCassette(1, 4, 0); // 100s, empty
        sim.setCassette(2, 5, 0); // 500s, empty
        sim.start();
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator),
                                  QStringLiteral("plugins/noterecycler.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort), sim.portName());

        Devices devices;
        QStringList lines;
        connect(&devices, &AbstractDevices::logMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Recycler);
        QVERIFY2(devices.recycler, qPrintable(lines.join('\n')));
        QVERIFY(devices.billValidator == devices.recycler);
        QVERIFY(devices.dispenser == devices.recycler);
        QVERIFY2(waitFor([&] { return all.count() == 1; }), qPrintable(lines.join('\n')));
        QObject* device = devices.recycler->asQObject();
        QCOMPARE(device->metaObject()->className(), "BillnetRecycler");
        QCOMPARE(devices.recycler->model(), QStringLiteral("SM-RU1353"));
        QVERIFY(waitFor([&] { return devices.recycler->cassettes().size() == 3; }));
        device->setProperty("timeScale", 0.25);

        // Three bills of 100: escrowed, stacked, each once into cassette 1.
        QSignalSpy escrows(device, SIGNAL(billEscrow(double)));
        QSignalSpy stacked(device, SIGNAL(stacked(int,BanknoteCountList)));
        QSignalSpy deviceLog(device, SIGNAL(toLog(QString)));
        auto* validator = devices.billValidator;
        connect(&escrows, &QObject::destroyed, this, [] {});
        QTimer stacker;
        int stackedAsked = 0;
        connect(&stacker, &QTimer::timeout, this, [&] {
            if (escrows.count() > stackedAsked) {
                ++stackedAsked;
                validator->billStack();
            }
        });
        stacker.start(5);
        devices.billValidator->billEnable();
        for (int i = 0; i < 3; ++i)
            sim.insertBill(4);
        QVERIFY2(waitFor([&] { return stacked.count() == 3; }), qPrintable(lines.join('\n')));
        QCOMPARE(escrows.count(), 3);
        ICassette* cassette = devices.recycler->findCassette(ICassette::Recycle, 1);
        QVERIFY(cassette);
        QVERIFY(waitFor([&] { return cassette->banknotes().countBanknotes() == 3; }));
        devices.billValidator->billDisable();
        QVERIFY(waitFor([&] { return sim.currentStatus() == 0x19; }));

        // A sum paid back out of them, booked once.
        QSignalSpy complete(device, SIGNAL(dispenseComplete(double)));
        QSignalSpy dispensed(device, SIGNAL(dispensed(int,BanknoteCountList)));
        double available = 0;
        QVERIFY(devices.dispenser->dispense(643, 200, available, false));
        QVERIFY2(waitFor([&] { return complete.count() == 1; }), qPrintable(lines.join('\n')));
        QStringList text;
        for (const QList<QVariant>& l : deviceLog)
            text << l.first().toString();
        QVERIFY2(complete.first().first().toDouble() == 200.0, qPrintable(text.join("\n")));
        QCOMPARE(dispensed.count(), 1);
        QCOMPARE(sim.paidOutLog(), (QList<double>{100, 100}));
        QCOMPARE(cassette->banknotes().countBanknotes(), 1);
        QCOMPARE(sim.cassetteCount(1), 1);

        QPointer<QObject> guard = device;
        devices.recycler->cleanupDevice();
        QVERIFY(waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        }));
        devices.recycler = nullptr;
        devices.billValidator = nullptr;
        devices.dispenser = nullptr;
    }
};

QTEST_MAIN(TestNoteRecyclerKiosk)
#include "tst_noterecyclerkiosk.moc"

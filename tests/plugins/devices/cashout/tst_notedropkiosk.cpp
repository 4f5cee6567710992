// The kiosk's device manager with the dispenser plug-ins: notedrop on its
// simulator when one answers, the plug when none does.

#include <support/tempapproot.h>

#include <simulators/lcdmsimulator.h>

#include "devices.h"

#include <common/settings.h>
#include <common/icassette.h>
#include <devices/abstractdispenserdevice.h>

#include <QTranslator>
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

    // A dispenser still paying out what a killed kiosk asked for answers
    // nothing at the start: the plug stands in, the device is tried again
    // only while the kiosk is idle, then takes the plug's place, reports its
    // start and pays as after a normal start; its tries are logged once.
    void busyDispenserTriedAgain()
    {
        TempAppRoot root;
        LcdmSimulator sim('T');
        sim.setNotes(0, 20);
        sim.setNotes(1, 20);
        sim.setNoteMs(1500);
        sim.start();
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                  QStringLiteral("plugins/notedrop.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort), sim.portName());
        QVERIFY(sim.dispenseForAGoneHost(4, 4));
        QVERIFY(waitFor([&] { return sim.paying(); }));

        Devices devices;
        QStringList lines;
        connect(&devices, &AbstractDevices::logMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        QList<AbstractDevice*> started;
        connect(&devices, &AbstractDevices::deviceStarted, this, [&](AbstractDevice* d) { started << d; });
        bool idle = false;
        devices.setIdleCheck([&] { return idle; });
        devices.setRetryInterval(300);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Dispenser);
        QVERIFY2(waitFor([&] { return all.count() == 1; }, 60000), qPrintable(lines.join('\n')));
        QCOMPARE(devices.dispenser->asQObject()->metaObject()->className(), "Nulldisp");
        QVERIFY(devices.dispenserIsPlug);
        QVERIFY(devices.retrying(AbstractDevice::Dispenser));
        QCOMPARE(lines.filter("Device start error!").size(), 1);

        // Done paying, the device is still left alone while the kiosk is busy.
        QVERIFY(waitFor([&] { return !sim.paying(); }, 60000));
        sim.setNoteMs(0);
        // The frames of the start's try, read once the device is done, go first.
        for (int seen = -1; seen != sim.hostFrames().size();) {
            seen = sim.hostFrames().size();
            QTest::qWait(2000);
        }
        sim.clearLog();
        QTest::qWait(1500);
        QVERIFY(sim.hostFrames().isEmpty());
        QCOMPARE(devices.dispenser->asQObject()->metaObject()->className(), "Nulldisp");

        idle = true;
        QVERIFY2(waitFor([&] { return started.size() == 2 && !devices.dispenserIsPlug; }, 60000),
                 qPrintable(lines.join('\n')));
        AbstractDispenserDevice* disp = devices.dispenser;
        QCOMPARE(disp->asQObject()->metaObject()->className(), "Notedrop");
        QCOMPARE(dynamic_cast<AbstractDispenserDevice*>(started.last()), disp);
        QVERIFY(!devices.retrying(AbstractDevice::Dispenser));
        QCOMPARE(all.count(), 1);
        QVERIFY2(lines.filter("tried again every").size() <= 1, qPrintable(lines.join('\n')));

        disp->asQObject()->setProperty("timeScale", 0.05);
        for (ICassette* c : disp->cassettes())
            if (c->type() == ICassette::Dispense)
                c->init(10 + c->number(), QStringLiteral("Cassette %1").arg(c->number()),
                        BanknoteCountList(Banknote(Banknote::Note, 100, 643), 16));
        disp->checkCassettesContent();
        QVERIFY2(waitFor([&] { return disp->isReady(); }), qPrintable(disp->getErrorDescription()));
        double paid = 0;
        QVERIFY(disp->dispense(643, 500, paid, false));
        QCOMPARE(paid, 500.0);
        QCOMPARE(sim.notesOut(0) + sim.notesOut(1), 8 + 5);
        QPointer<QObject> guard = disp->asQObject();
        disp->cleanupDevice();
        QVERIFY(waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        }));
        devices.dispenser = nullptr;
    }

    // The kiosk starts with both cassettes empty; the collector's load, and
    // an unload, reach the device at once, and its refusal speaks the
    // kiosk's language.
    void loadPaysAtOnce()
    {
        TempAppRoot root;
        LcdmSimulator sim('T');
        sim.start();
        sim.setNotes(0, 20);
        sim.setNotes(1, 20);
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                  QStringLiteral("plugins/notedrop.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort), sim.portName());
        Devices devices;
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Dispenser);
        QVERIFY(devices.dispenser);
        QVERIFY(waitFor([&] { return all.count() == 1; }));
        AbstractDispenserDevice* disp = devices.dispenser;
        disp->asQObject()->setProperty("timeScale", 0.05);
        QList<ICassette*> boxes;
        for (ICassette* c : disp->cassettes()) {
            if (c->type() == ICassette::Dispense) {
                c->init(10 + c->number(), QStringLiteral("Cassette %1").arg(c->number()), BanknoteCountList());
                boxes << c;
            }
        }
        QCOMPARE(boxes.size(), 2);
        disp->checkCassettesContent();
        QVERIFY(!disp->isReady());
        QCOMPARE(disp->getError(), 7);

        Q_INIT_RESOURCE(tarvik_languages);
        QTranslator ru;
        QVERIFY(ru.load(QStringLiteral(":/languages/tarvik_ru.qm")));
        QCoreApplication::installTranslator(&ru);
        QCOMPARE(disp->getErrorDescription(), QStringLiteral("\u041d\u0435\u0442 \u043a\u0443\u043f\u044e\u0440 "
                                                             "\u0432 \u043a\u0430\u0441\u0441\u0435\u0442\u0435"));
        QCoreApplication::removeTranslator(&ru);
        QCOMPARE(disp->getErrorDescription(), QStringLiteral("No notes in cassette"));

        for (ICassette* c : boxes) {
            c->load(BanknoteCountList(Banknote(Banknote::Note, 100, 643), 20));
            disp->checkCassettesContent();
        }
        QVERIFY(disp->isReady());
        QVERIFY(!disp->haveErrorInCassettes());
        double paid = 0;
        QVERIFY(disp->dispense(643, 1500, paid, false));
        QCOMPARE(paid, 1500.0);
        QCOMPARE(sim.notesOut(0) + sim.notesOut(1), 15);

        for (ICassette* c : boxes) {
            c->unload(c->banknotes());
            disp->checkCassettesContent();
        }
        QVERIFY(!disp->isReady());
        QCOMPARE(disp->getError(), 7);
        disp->cleanupDevice();
        QPointer<QObject> guard = disp->asQObject();
        QVERIFY(waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        }));
        devices.dispenser = nullptr;
    }
};

QTEST_MAIN(TestNotedropKiosk)
#include "tst_notedropkiosk.moc"

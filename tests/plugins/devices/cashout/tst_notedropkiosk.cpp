// The kiosk's device manager with the dispenser plug-ins: notedrop on its
// simulator when one answers, the plug when none does.

#include <support/portlink.h>
#include <support/tempapproot.h>

#include <simulators/lcdmsimulator.h>

#include "devices.h"

#include <common/settings.h>
#include <common/icassette.h>
#include <devices/abstractdispenserdevice.h>

#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Polls the condition every 5 ms and lets events through in between, so that queued signals and
// timers of this thread run while a test waits. The condition is evaluated once more after the
// time is up, so one that comes true during the last pause still counts. It is called many times
// and should only read state.
bool waitFor(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QTest::qWait(5);
    return condition();
}

// Ends the dispenser's thread and lets its object go, as the kiosk's end does.
bool releaseDispenser(Devices& devices)
{
    // The pointer is taken out of the manager first, so that devices.dispenser doesn't go on
    // naming an object that is about to be deleted.
    AbstractDispenserDevice* disp = devices.dispenser;
    devices.dispenser = nullptr;
    // The QPointer turns null when the object is destroyed, which is how the wait below sees the
    // end of it. Disp itself must not be used after that.
    QPointer<QObject> guard = disp->asQObject();
    disp->cleanupDevice();
    return waitFor([&] {
        // Deferred deletes are delivered explicitly on each pass, since a nested event loop may
        // leave them queued until control is back in the outer one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    });
}
} // namespace

// Each test writes the plug-in and the port into the process-wide Settings before readSettings(),
// so nothing is carried over from the test before. TempAppRoot is declared first and therefore
// goes last, after the simulator and the manager that run within it.
class TestNotedropKiosk : public QObject
{
    Q_OBJECT

private slots:
    void dispenserThroughTheDeviceManager_data()
    {
        // One flag picks both the port written to the settings and the set of checks made at the
        // end.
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
        // Without an answer the port is a path under the temporary root that nothing here creates.
        // The simulator is started in that row too, but on a port the settings don't name.
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort),
                                  answering ? sim.portName() : root.path() + QStringLiteral("/no-such-port"));

        Devices devices;
        QStringList lines;
        connect(&devices, &AbstractDevices::logMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        // The spy is attached before loadDevice(), so a signal sent early in the start can't be
        // missed.
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Dispenser);
        // The collected log lines are the failure message in these checks, because a failed start
        // is explained there and not in the pointer.
        QVERIFY2(devices.dispenser, qPrintable(lines.join('\n')));
        QVERIFY2(waitFor([&] { return all.count() == 1; }), qPrintable(lines.join('\n')));
        AbstractDispenserDevice* disp = devices.dispenser;
        QObject* device = disp->asQObject();
        if (answering) {
            QCOMPARE(device->metaObject()->className(), "Notedrop");
            QVERIFY(!devices.dispenserIsPlug);
            QCOMPARE(disp->model(), QStringLiteral("Notedrop LCDM-2000"));
            QCOMPARE(disp->cassetteCount(), 2);
            // Frames with 'D' as their fourth byte are counted over the simulator's whole log. The
            // wait ends when the count is exactly 1, so a log that already holds two can never
            // satisfy it.
            QVERIFY(waitFor([&] {
                int purges = 0;
                for (const QByteArray& f : sim.hostFrames())
                    purges += f.at(3) == 'D';
                return purges == 1;
            }));
            QCOMPARE(disp->getState(), 0);
            QVERIFY(releaseDispenser(devices));
        } else {
            QCOMPARE(device->metaObject()->className(), "Nulldisp");
            QVERIFY(devices.dispenserIsPlug);
            // The plug reports state 3, where the started device in the other row reports 0.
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
        // Slow notes stretch the payout of the 4 + 4 notes ordered below, so that it is still
        // going on when the manager makes its first try.
        sim.setNoteMs(1500);
        sim.start();
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                  QStringLiteral("plugins/notedrop.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort), sim.portName());
        QVERIFY(sim.dispenseForAGoneHost(4, 4));
        // The payout has to be under way before the manager exists, or the first start could find
        // a device that answers.
        QVERIFY(waitFor([&] { return sim.paying(); }));

        Devices devices;
        QStringList lines;
        connect(&devices, &AbstractDevices::logMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        // Gathers what deviceStarted hands over. Two entries are expected by the end, the last of
        // them the real device.
        QList<AbstractDevice*> started;
        connect(&devices, &AbstractDevices::deviceStarted, this, [&](AbstractDevice* d) { started << d; });
        // The idle check reads this variable by reference, so setting it to true further down is
        // all that releases the tries.
        bool idle = false;
        devices.setIdleCheck([&] { return idle; });
        devices.setRetryInterval(300);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Dispenser);
        // The limit is a minute instead of ten seconds, because the start has to give up on a
        // silent device before the plug takes its place.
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
            // Starting from -1 forces a first pass; the loop then ends once the frame count stays
            // the same over two seconds. With 6 frames, then 8, then 8 again, it takes two passes.
            seen = sim.hostFrames().size();
            QTest::qWait(2000);
        }
        // With the log cleared, 1500 ms cover five retry intervals of 300 ms. An empty log
        // afterwards shows that no try was made while idle was false.
        sim.clearLog();
        QTest::qWait(1500);
        QVERIFY(sim.hostFrames().isEmpty());
        QCOMPARE(devices.dispenser->asQObject()->metaObject()->className(), "Nulldisp");

        idle = true;
        // Both parts are needed: the second deviceStarted tells that the device came up, and
        // dispenserIsPlug that it has replaced the plug in the manager.
        QVERIFY2(waitFor([&] { return started.size() == 2 && !devices.dispenserIsPlug; }, 60000),
                 qPrintable(lines.join('\n')));
        AbstractDispenserDevice* disp = devices.dispenser;
        QCOMPARE(disp->asQObject()->metaObject()->className(), "Notedrop");
        // The list holds AbstractDevice pointers, so the entry is cast to the dispenser interface
        // before the two are compared.
        QCOMPARE(dynamic_cast<AbstractDispenserDevice*>(started.last()), disp);
        QVERIFY(!devices.retrying(AbstractDevice::Dispenser));
        // The late start doesn't announce allDevicesInited a second time.
        QCOMPARE(all.count(), 1);
        QVERIFY2(lines.filter("tried again every").size() <= 1, qPrintable(lines.join('\n')));

        // The property is set by name, since the plug-in's class is unknown here and only its
        // interface is included.
        disp->asQObject()->setProperty("timeScale", 0.05);
        // The kiosk side is given 16 notes of 100 in each dispensing cassette, with ids made of 10
        // plus the number. Other cassette types are left as they are.
        for (ICassette* c : disp->cassettes())
            if (c->type() == ICassette::Dispense)
                c->init(10 + c->number(), QStringLiteral("Cassette %1").arg(c->number()),
                        BanknoteCountList(Banknote(Banknote::Note, 100, 643), 16));
        // The device is asked to look at its cassettes again after init(); only then is it
        // expected to become ready.
        disp->checkCassettesContent();
        QVERIFY2(waitFor([&] { return disp->isReady(); }), qPrintable(disp->getErrorDescription()));
        double paid = 0;
        QVERIFY(disp->dispense(643, 500, paid, false));
        QCOMPARE(paid, 500.0);
        // The simulator's counters still hold the 8 notes paid for the gone host. The order adds
        // 500 / 100 = 5, so 13 in all means that neither payout was repeated.
        QCOMPARE(sim.notesOut(0) + sim.notesOut(1), 8 + 5);
        QVERIFY(releaseDispenser(devices));
    }

    // A dispenser that stops answering after a payout (its adapter unplugged
    // and plugged in again on the same link, or silent on an open port) is
    // out of use at once and keeps its place; it is tried again only while
    // the kiosk is idle, writes at most a line a log interval meanwhile, and
    // pays again from the cassettes the kiosk holds, their counts unchanged.
    void lostDispenserComesBack_data()
    {
        // The two flags are independent, and the four rows cover every combination.
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<bool>("busyAtReturn");
        QTest::newRow("unplugged, back while idle") << true << false;
        QTest::newRow("unplugged, back while the collector works") << true << true;
        QTest::newRow("silent, back while idle") << false << false;
        QTest::newRow("silent, back while the collector works") << false << true;
    }

    void lostDispenserComesBack()
    {
        QFETCH(bool, unplugged);
        QFETCH(bool, busyAtReturn);
        TempAppRoot root;
        PortLink link(root.path() + QStringLiteral("dispenser"));
        // Makes a started simulator with 20 notes in each cassette. It is used for the first
        // connection and again for the return after unplugging, when the port name may be a new
        // one.
        auto plugIn = [&] {
            auto made = std::make_unique<LcdmSimulator>('T');
            made->setNotes(0, 20);
            made->setNotes(1, 20);
            made->start();
            return made;
        };
        auto sim = plugIn();
        // The settings get the link's path and not the simulator's port, so the configured name
        // stays the same when another simulator is put behind it.
        QVERIFY(link.pointTo(sim->portName()));
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                  QStringLiteral("plugins/notedrop.plugin.dll"));
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort), link.path());

        Devices devices;
        QStringList lines;
        connect(&devices, &AbstractDevices::logMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        // Device messages go into the same list as the log lines, so the limit on lines checked
        // later covers both.
        connect(&devices, &AbstractDevices::deviceMessage, this,
                [&](QString who, QString text) { lines << who + ": " + text; });
        QSignalSpy all(&devices, &AbstractDevices::allDevicesInited);
        QSignalSpy lost(&devices, &Devices::deviceLost);
        QSignalSpy back(&devices, &Devices::deviceBack);
        bool idle = true;
        devices.setIdleCheck([&] { return idle; });
        // Short intervals keep the waits small: a try every 200 ms, a log line at most every 1000
        // ms, a watch every 100 ms.
        devices.setRetryInterval(200);
        devices.setRetryLogInterval(1000);
        devices.setWatchInterval(100);
        devices.readSettings();
        devices.setCurrencyId(643);
        devices.loadDevice(AbstractDevice::Dispenser);
        QVERIFY2(waitFor([&] { return all.count() == 1; }), qPrintable(lines.join('\n')));
        AbstractDispenserDevice* disp = devices.dispenser;
        QCOMPARE(disp->asQObject()->metaObject()->className(), "Notedrop");
        disp->asQObject()->setProperty("timeScale", 0.05);
        // The cassette pointers are kept to show later that the device came back with the same
        // objects.
        QList<ICassette*> boxes;
        for (ICassette* c : disp->cassettes()) {
            if (c->type() == ICassette::Dispense) {
                c->init(10 + c->number(), QStringLiteral("Cassette %1").arg(c->number()),
                        BanknoteCountList(Banknote(Banknote::Note, 100, 643), 16));
                boxes << c;
            }
        }
        disp->checkCassettesContent();
        QVERIFY2(waitFor([&] { return disp->isReady(); }), qPrintable(disp->getErrorDescription()));
        double paid = 0;
        QVERIFY(disp->dispense(643, 500, paid, false));
        QCOMPARE(paid, 500.0);
        int held = 0;
        for (ICassette* c : boxes)
            held += c->banknotes().countBanknotes();
        // Two cassettes of 16 make 32, and 500 in notes of 100 takes 5, which leaves 27 on the
        // kiosk's side.
        QCOMPARE(held, 32 - 5);

        if (unplugged) {
            sim.reset();
            link.unplug();
        } else {
            sim->setSilent(true);
        }
        QVERIFY2(waitFor([&] { return lost.count() == 1; }, 30000), qPrintable(lines.join('\n')));
        QVERIFY(devices.isLost(disp));
        // The manager still holds the same object, so a lost dispenser isn't exchanged for the
        // plug as a failed start is.
        QCOMPARE(devices.dispenser, disp);
        QVERIFY(!disp->isReady());
        // An order to a lost device is refused, and paid, which still held 500 from the payout
        // before, is set back to 0.
        QVERIFY(!disp->dispense(643, 500, paid, false));
        QCOMPARE(paid, 0.0);
        // Fifteen tries in three log intervals, at most a line each interval.
        const int before = lines.size();
        QTest::qWait(3000);
        QVERIFY2(lines.size() - before <= 3, qPrintable(lines.mid(before).join('\n')));
        // No line with "Plugin" among them: the tries write nothing about loading the plug-in
        // again.
        QVERIFY(lines.mid(before).filter(QStringLiteral("Plugin")).isEmpty());

        // The idle flag is set before the dispenser is reachable again. In the other order a try
        // could take it back before the kiosk counts as busy.
        idle = !busyAtReturn;
        if (unplugged) {
            sim = plugIn();
            QVERIFY(link.pointTo(sim->portName()));
        } else {
            sim->setSilent(false);
        }
        if (busyAtReturn) {
            // Two seconds are ten retry intervals with a dispenser that would answer, so back
            // staying at 0 is due to the idle check alone.
            QTest::qWait(2000);
            QCOMPARE(back.count(), 0);
            QVERIFY(devices.isLost(disp));
            idle = true;
        }
        QVERIFY2(waitFor([&] { return back.count() == 1; }, 60000), qPrintable(lines.join('\n')));
        QVERIFY(!devices.isLost(disp));
        QCOMPARE(devices.dispenser, disp);
        QCOMPARE(lines.filter(QStringLiteral("Device answers again")).size(), 1);
        // Compares pointers: the first two entries must be the very objects filled before the
        // loss, in the same order.
        QVERIFY(disp->cassettes().mid(0, 2) == boxes);
        int kept = 0;
        for (ICassette* c : boxes)
            kept += c->banknotes().countBanknotes();
        QCOMPARE(kept, held);
        QVERIFY2(waitFor([&] { return disp->isReady(); }), qPrintable(disp->getErrorDescription()));
        // Read only now, because the rows differ: the silent simulator has already paid 5 notes,
        // while a newly plugged one has its own counters. The difference of 3 holds for both.
        const int outBefore = sim->notesOut(0) + sim->notesOut(1);
        QVERIFY(disp->dispense(643, 300, paid, false));
        QCOMPARE(paid, 300.0);
        QCOMPARE(sim->notesOut(0) + sim->notesOut(1), outBefore + 3);
        // The return and the payout after it were not taken for another loss.
        QCOMPARE(lost.count(), 1);

        QVERIFY(releaseDispenser(devices));
    }

    // The kiosk starts with both cassettes empty; the collector's load, and
    // an unload, reach the device at once, and its refusal speaks the
    // kiosk's language.
    void loadPaysAtOnce()
    {
        TempAppRoot root;
        LcdmSimulator sim('T');
        sim.start();
        // The unit holds 20 notes in each cassette from the start, so the refusals below come from
        // the kiosk's counts and not from the simulator.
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
        // Error 7 stands for the empty cassettes here, and it comes back after the unload at the
        // end.
        QCOMPARE(disp->getError(), 7);

        // Resources linked in from a static library are not registered by themselves; without this
        // call the translation file might not be found.
        Q_INIT_RESOURCE(tarvik_languages);
        QTranslator ru;
        QVERIFY(ru.load(QStringLiteral(":/languages/tarvik_ru.qm")));
        QCoreApplication::installTranslator(&ru);
        QCOMPARE(disp->getErrorDescription(), QStringLiteral("\u041d\u0435\u0442 \u043a\u0443\u043f\u044e\u0440 "
                                                             "\u0432 \u043a\u0430\u0441\u0441\u0435\u0442\u0435"));
        // The same error is read again without the translator, which shows that the text is
        // translated when asked for and not stored. Removing it also keeps Russian out of whatever
        // runs later.
        QCoreApplication::removeTranslator(&ru);
        QCOMPARE(disp->getErrorDescription(), QStringLiteral("No notes in cassette"));

        for (ICassette* c : boxes) {
            // Each cassette is loaded and checked in turn, so the device also passes through the
            // state with one full and one empty.
            c->load(BanknoteCountList(Banknote(Banknote::Note, 100, 643), 20));
            disp->checkCassettesContent();
        }
        QVERIFY(disp->isReady());
        QVERIFY(!disp->haveErrorInCassettes());
        double paid = 0;
        QVERIFY(disp->dispense(643, 1500, paid, false));
        QCOMPARE(paid, 1500.0);
        // 1500 in notes of 100 is 15 of the 40 loaded, in whatever split between the two
        // cassettes.
        QCOMPARE(sim.notesOut(0) + sim.notesOut(1), 15);

        for (ICassette* c : boxes) {
            // Unloads exactly what the cassette still counts, together 40 - 15 = 25 notes, so both
            // end at zero.
            c->unload(c->banknotes());
            disp->checkCassettesContent();
        }
        QVERIFY(!disp->isReady());
        QCOMPARE(disp->getError(), 7);
        QVERIFY(releaseDispenser(devices));
    }
};

// Supplies main() with an application object, which the timers and queued signals need. The moc
// include after it is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestNotedropKiosk)
#include "tst_notedropkiosk.moc"

// The device manager with the fake validator plug-in, which reports from its
// own thread, and the devices without hardware.

#include "kioskfixture.h"

#include <simulators/ccnetsimulator.h>
#include <simulators/escpossimulator.h>
#include <simulators/ploversimulator.h>
#include <support/portlink.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>

#include "devices.h"

#include <common/settings.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractrecyclerdevice.h>
#include <devices/prndevice.h>

#include <QtTest>

#include <memory>

// Runs the device manager against fake plug-ins, simulated serial devices and plugs, and checks
// which device ends up in use and what the logs say. A test stores the plug-in and port settings,
// builds the manager through make() or makeQuick(), and then calls loadDevice(). The outcome
// arrives later by signal, so the waiters are created before the event loop gets to run, and it
// runs inside their waits. Two line lists, filled by the manager's log signals, are shared by the
// helpers and the tests. init() and cleanup() give each test a root and a manager of its own.
class DevicesTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointers so that init(), make() and cleanup() can renew them between tests; the
    // manager is released before the root it works in.
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<Devices> devices;
    QStringList lines;       // "source: text" of logMessage
    QStringList deviceLines; // of deviceMessage

    // Tests call this before make(), whose readSettings() then works on the stored value.
    static void setPlugin(Setting::plugins::key key, const QString& value)
    {
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::plugins>(key), value);
    }
    // The fake has no real port, so the port setting carries its behaviour instead:
    // setMode("hang") stores "fake:hang". The tests use ok, fail (the start is refused) and hang
    // (no initialization report comes by itself).
    static void setMode(const QString& mode)
    {
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort),
                                              QStringLiteral("fake:") + mode);
    }
    void make()
    {
        // Both log signals are connected before readSettings(), so that lines said while the
        // settings are read are recorded too. With the test object as context, a signal emitted in
        // another thread is queued, and the lists change in the test's own thread.
        devices.reset(new Devices);
        connect(devices.get(), &AbstractDevices::logMessage, this, [this](QString who, QString text) { lines << who + ": " + text; });
        connect(devices.get(), &AbstractDevices::deviceMessage, this, [this](QString who, QString text) { deviceLines << who + ": " + text; });
        devices->readSettings();
    }
    QStringList texts() const
    {
        // Cuts the source off at the first ": " and keeps later ones, so "FakeValidator: Setting
        // currency ID to 0" gives "Setting currency ID to 0". The order of the lines is kept,
        // which fallsBackToAPlug() depends on.
        QStringList out;
        for (const QString& l : lines)
            out << l.section(QStringLiteral(": "), 1);
        return out;
    }
    // Asks the manager afresh at each call, so once a device has been replaced this gives the
    // plug's object and not the fake's. It needs a loaded validator, since the pointer is
    // dereferenced. The fake's methods are called by name on the result, so its class need not be
    // known here.
    QObject* validator() { return devices->billValidator->asQObject(); }
    // Stores the port as given, without the "fake:" prefix of setMode(). For validatorPort both
    // write the same setting, so a test that calls this replaces the mode stored by init().
    static void setPort(Setting::devices::key key, const QString& port)
    {
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::devices>(key), port);
    }
    // Short tries and log intervals, so that minutes of a lost device pass in seconds.
    void makeQuick()
    {
        // The intervals are set after make(), as they need the manager, and before a device is
        // loaded, so that they already hold for its first loss. With a try every 200 ms, about
        // five tries fall into one log interval of 1000 ms, which lets a test tell a line per
        // interval from a line per try.
        make();
        devices->setRetryInterval(200);
        devices->setRetryLogInterval(1000);
        devices->setWatchInterval(100);
    }
    // What the lost device cost the logs over three log intervals.
    QStringList linesOverThreeIntervals()
    {
        // The two lists are joined, so the tail has the right length but not always the new lines.
        // With 10 manager lines and 5 device lines, before is 15; two new manager lines make 17 in
        // all, and mid(15) returns two entries, here the last two device lines.
        const int before = lines.size() + deviceLines.size();
        // Three log intervals of 1000 ms as set by makeQuick(); after a plain make() the count
        // would say nothing about intervals. The event loop runs meanwhile, so the retries and the
        // recording go on.
        QTest::qWait(3000);
        // Lines of both logs, in no particular order: only their number counts.
        return (lines + deviceLines).mid(before);
    }

private slots:
    void init()
    {
        // The root comes first, since the settings and the plug-in path below are meant for it.
        // The lists belong to the test object, which lives through all tests, and would otherwise
        // still hold the lines of the previous one.
        root.reset(new TempAppRoot);
        lines.clear();
        deviceLines.clear();
        // The default for a test is a validator that starts and reports; a test that needs another
        // plug-in or mode overwrites these before it calls make().
        setPlugin(Setting::plugins::billValidator, KioskFixture::testPlugin(QStringLiteral("fakevalidator")));
        setMode(QStringLiteral("ok"));
    }
    void cleanup()
    {
        // Qt Test calls this after a failed test too, where a failed check has left the function
        // early, so the manager is taken down here and not at the end of the tests.
        devices.reset();
        root.reset();
    }

    void serialScannerCodeReachesTheKiosk()
    {
        PloverSimulator sim;
        setPlugin(Setting::plugins::barScanner, QStringLiteral("plugins/plover.plugin.dll"));
        Settings* s = Settings::instance();
        // Both the port and the use flag are stored before make(): the enable command expected
        // below depends on the flag.
        s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::scannerPort), sim.portName());
        s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::barScannerUsed), true);
        make();
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::BarScanner);
        // Loading finished is not enough to go on: the command travels over the simulated serial
        // line and gets up to 5000 ms to arrive.
        QVERIFY(all.wait());
        // The kiosk enables a scanner its settings use.
        QVERIFY(sim.waitForCommands(1, 5000));
        QCOMPARE(sim.commands().first(), QStringLiteral("enable"));
        SignalWaiter code(devices.get(), &AbstractDevices::barScannerData);
        // The line end closes the code and is not part of it: 15 characters are sent and the 13
        // digits are expected in the signal.
        QVERIFY(sim.send("4607001234567\r\n"));
        QVERIFY(code.wait());
        QCOMPARE(code.last().first().toString(), QStringLiteral("4607001234567"));
    }

    void loadsAndCountsTheValidator()
    {
        make();
        SignalWaiter started(devices.get(), &AbstractDevices::deviceStarted);
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::BillValidator);
        // Checked before the event loop runs. The kind stays pending after loadDevice() returns,
        // because the fake's report comes from its own thread and is handled later.
        QCOMPARE(devices->pendingKinds, QList<int>({AbstractDevice::BillValidator}));
        QVERIFY(all.wait());
        QCOMPARE(started.count(), 1);
        QVERIFY(!devices->validatorIsPlug);
        QCOMPARE(devices->billValidator->model(), QStringLiteral("FakeValidator"));
        QVERIFY(texts().contains(QStringLiteral("Initialization...")));
        // No currency was set in this test, so the device is prepared with 0.
        QVERIFY(lines.contains(QStringLiteral("FakeValidator: Setting currency ID to 0")));
        // A second report changes nothing.
        QMetaObject::invokeMethod(validator(), "sendInit");
        // The marker is sent after the second report, so once it shows in the log that report has
        // been handled as well. Without it the counts below could be compared too early and pass
        // for nothing.
        QMetaObject::invokeMethod(validator(), "sendLog", Q_ARG(QString, "marker"), Q_ARG(bool, false));
        QVERIFY(SignalWaiter::waitFor([&] { return deviceLines.contains(QStringLiteral("FakeValidator: marker")); }));
        QCOMPARE(started.count(), 1);
        QCOMPARE(all.count(), 1);
    }

    // The word "fake" in the file column stands for the path of the fake validator, which the test
    // looks up itself. The third row puts that validator under the coin acceptor's key, so the
    // file loads but is of the wrong type. The last one loads the right type, and its start fails.
    void fallsBackToAPlug_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("model");
        QTest::newRow("no plug-in set") << int(Setting::plugins::billValidator) << "" << "ok" << 1 << "Plugin load error" << "NullBillValidator";
        QTest::newRow("missing file") << int(Setting::plugins::billValidator) << "plugins/nosuch.plugin.dll" << "ok" << 1 << "Plugin load error" << "NullBillValidator";
        QTest::newRow("other kind") << int(Setting::plugins::coinAcceptor) << "fake" << "ok" << 4 << "Device type mismatch!" << "NullCoinAcceptor";
        QTest::newRow("start fails") << int(Setting::plugins::billValidator) << "fake" << "fail" << 1 << "Device start error!" << "NullBillValidator";
    }
    void fallsBackToAPlug()
    {
        QFETCH(int, key);
        QFETCH(QString, file);
        QFETCH(QString, mode);
        QFETCH(int, kind);
        QFETCH(QString, failure);
        QFETCH(QString, model);
        setPlugin(Setting::plugins::key(key), file == "fake" ? KioskFixture::testPlugin(QStringLiteral("fakevalidator")) : file);
        setMode(mode);
        make();
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::DeviceType(kind));
        // Read straight after loadDevice(), with no event loop in between, so the five lines must
        // be written during the call itself. Their order is the rule checked here: load, failure,
        // unload, plug created, plug initialized. The failed plug-in is thus unloaded before the
        // plug takes its place.
        const QStringList t = texts();
        QVERIFY2(t.size() >= 5, qPrintable(t.join('|')));
        QVERIFY(t.at(0).startsWith(QLatin1String("Load plugin ")));
        QCOMPARE(t.at(1), failure);
        QVERIFY(t.at(2).startsWith(QLatin1String("Unload plugin ")));
        QCOMPARE(t.at(3), QStringLiteral("Creating plug instance"));
        QCOMPARE(t.at(4), QStringLiteral("Initialization..."));
        // The plug reports its initialization like a device, so a kiosk with a failed plug-in
        // still gets to the signal that all devices are ready.
        QVERIFY(all.wait());
        if (kind == AbstractDevice::BillValidator) {
            QCOMPARE(devices->billValidator->model(), model);
            QVERIFY(devices->validatorIsPlug);
        } else {
            QCOMPARE(devices->coinAcceptor->model(), model);
            QVERIFY(devices->coinAcceptorIsPlug);
        }
    }

    void validatorUnderTheRecyclerKeyIsNoRecycler()
    {
        make();
        // The recycler is read from the bill validator's setting, which init() has pointed at a
        // plain validator. A recycler has no plug to fall back on, so the pointer stays null,
        // nothing is left pending and the last line is the plug create error.
        devices->loadDevice(AbstractDevice::Recycler);
        QVERIFY(!devices->recycler);
        QVERIFY(devices->pendingKinds.isEmpty());
        QVERIFY(texts().contains(QStringLiteral("Device type mismatch!")));
        QCOMPARE(texts().last(), QStringLiteral("Plug create error"));
        // The same file then serves as the bill validator.
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        // The refused attempt must leave nothing behind that would keep the same file from loading
        // under its right kind.
        devices->loadDevice(AbstractDevice::BillValidator);
        QVERIFY(all.wait());
        QVERIFY(!devices->validatorIsPlug);
    }

    void recyclerStandsForValidatorAndDispenser()
    {
        setPlugin(Setting::plugins::billValidator, KioskFixture::testPlugin(QStringLiteral("fakerecycler")));
        make();
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::Recycler);
        QVERIFY(devices->recycler);
        // The three pointers have different interface types, so they are cast to their common base
        // before being compared. One object fills all three places, and one kind is pending for
        // it, not three.
        QCOMPARE(static_cast<AbstractDevice*>(devices->billValidator), static_cast<AbstractDevice*>(devices->recycler));
        QCOMPARE(static_cast<AbstractDevice*>(devices->dispenser), static_cast<AbstractDevice*>(devices->recycler));
        QCOMPARE(devices->pendingKinds, QList<int>({AbstractDevice::Recycler}));
        // Created after loadDevice() and still in time, since the report is handled once the event
        // loop runs in the wait below.
        SignalWaiter started(devices.get(), &AbstractDevices::deviceStarted);
        QVERIFY(all.wait());
        QCOMPARE(started.count(), 1);
        QCOMPARE(devices->recycler->model(), QStringLiteral("FakeRecycler"));
        // Prepared once, as the recycler alone.
        QCOMPARE(lines.filter(QStringLiteral("Setting currency ID to")).size(), 1);
        QVERIFY(!devices->validatorIsPlug);
        QVERIFY(!devices->dispenserIsPlug);
    }

    void silentRecyclerIsReplacedByBothPlugs()
    {
        setPlugin(Setting::plugins::billValidator, KioskFixture::testPlugin(QStringLiteral("fakerecycler")));
        setMode(QStringLiteral("hang"));
        make();
        // The timeout is set before the load, as a hanging device sends nothing that could end the
        // wait; after 200 ms the manager gives up on it.
        devices->setInitTimeout(200);
        QSignalSpy timedOut(devices.get(), &Devices::deviceInitTimedOut);
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::Recycler);
        QVERIFY(all.wait());
        QCOMPARE(timedOut.count(), 1);
        // The second argument of the signal is the kind. It names the recycler that was asked for,
        // not the validator or dispenser it stands for.
        QCOMPARE(timedOut.at(0).at(1).toInt(), int(AbstractDevice::Recycler));
        QVERIFY(!devices->recycler);
        QCOMPARE(devices->billValidator->model(), QStringLiteral("NullBillValidator"));
        QVERIFY(devices->validatorIsPlug);
    }

    void pluginFileOutsideTheFolderIsRefused_data()
    {
        // The rows cover different ways out of the plug-in folder. "plugins/../../evil.plugin.dll"
        // ends one level above the root. The "inner parent" path would resolve to a file inside
        // the folder and is refused all the same, because of its ".." step. The drive path is
        // refused on any platform.
        QTest::addColumn<QString>("file");
        QTest::newRow("parent") << "plugins/../../evil.plugin.dll";
        QTest::newRow("absolute") << "/tmp/evil.plugin.dll";
        QTest::newRow("inner parent") << "plugins/test/../test/fakevalidator.plugin.dll";
        QTest::newRow("drive") << "C:/evil.plugin.dll";
    }
    void pluginFileOutsideTheFolderIsRefused()
    {
        QFETCH(QString, file);
        setPlugin(Setting::plugins::billValidator, file);
        make();
        // A refused file gives an empty name, and the refusal is logged with the file as it was
        // set. Loading then goes on as with no plug-in, and a plug takes the place.
        QCOMPARE(devices->pluginFileForKind(AbstractDevice::BillValidator), QString());
        QVERIFY(lines.contains(QStringLiteral("BillValidator: Plugin file refused: ") + file)
                || lines.contains(AbstractDevice::nameByType(1) + QStringLiteral(": Plugin file refused: ") + file));
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::BillValidator);
        QVERIFY(all.wait());
        QVERIFY(devices->validatorIsPlug);
    }

    void silentDeviceIsReplacedAndItsLateReportIgnored()
    {
        setMode(QStringLiteral("hang"));
        make();
        devices->setInitTimeout(200);
        QSignalSpy timedOut(devices.get(), &Devices::deviceInitTimedOut);
        SignalWaiter started(devices.get(), &AbstractDevices::deviceStarted);
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::BillValidator);
        // Kept because billValidator points to the plug after the timeout. The calls further down
        // need the replaced object to exist still.
        AbstractBillValidator* hung = devices->billValidator;
        QVERIFY(all.wait());
        QCOMPARE(timedOut.count(), 1);
        // The one start counted here is the plug's; the hung device has reported nothing yet.
        QCOMPARE(started.count(), 1);
        QCOMPARE(devices->billValidator->model(), QStringLiteral("NullBillValidator"));
        QVERIFY(devices->validatorIsPlug);
        QMetaObject::invokeMethod(hung->asQObject(), "sendInit");
        QMetaObject::invokeMethod(hung->asQObject(), "sendCassetteOpened", Q_ARG(int, 1), Q_ARG(bool, true));
        // The late reports should have no effect, so there is no signal to wait for; they get 100
        // ms to do harm before the counts are compared.
        QTest::qWait(100);
        QCOMPARE(started.count(), 1);
        QCOMPARE(all.count(), 1);
        QVERIFY(devices->openedCassettes.isEmpty());
    }

    void cassettesOpenedAndClosed()
    {
        make();
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::BillValidator);
        QVERIFY(all.wait());
        SignalWaiter opened(devices.get(), &AbstractDevices::cassetteOpened);
        // Cassette 3 is reported open twice, and the second report must not raise the signal: four
        // reports, three signals.
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 3), Q_ARG(bool, true));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 3), Q_ARG(bool, true));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 4), Q_ARG(bool, true));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 2), Q_ARG(bool, true));
        QVERIFY(opened.wait(3));
        // Cassettes 3, 4 and 2 are open at this point, and 2 is the one named.
        QCOMPARE(devices->openedCassette(), 2);
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 3), Q_ARG(bool, false));
        // The waiter counts from its creation, so this is the fourth signal in all: three openings
        // and one closing. The two closings below bring it to six, and with no cassette open the
        // answer is 0.
        QVERIFY(opened.wait(4));
        QCOMPARE(lines.filter(QStringLiteral("Cassette 3 is disconnected")).size(), 1);
        QVERIFY(lines.contains(QStringLiteral("FakeValidator: Cassette 3 is connected")));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 4), Q_ARG(bool, false));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 2), Q_ARG(bool, false));
        QVERIFY(opened.wait(6));
        QCOMPARE(devices->openedCassette(), 0);
    }

    // A CCNET validator whose adapter is unplugged (its simulator stopped) is
    // reported not ready once, not at every poll, and is taken back when it
    // is plugged in again on the same link; a silent one likewise. Back, it
    // takes a note.
    void lostValidatorComesBack_data()
    {
        QTest::addColumn<bool>("unplugged");
        QTest::newRow("unplugged") << true;
        QTest::newRow("silent") << false;
    }
    void lostValidatorComesBack()
    {
        QFETCH(bool, unplugged);
        PortLink link(root->path() + QStringLiteral("validator"));
        auto sim = std::make_unique<CcnetSimulator>();
        sim->start();
        // The link's path is what the settings hold. A simulator started later has a port name of
        // its own, and pointing the link at it makes the device reappear under the unchanged path.
        QVERIFY(link.pointTo(sim->portName()));
        setPlugin(Setting::plugins::billValidator, QStringLiteral("plugins/billnet.plugin.dll"));
        setPort(Setting::devices::validatorPort, link.path());
        makeQuick();
        QList<QVariantList> errors;
        connect(devices.get(), &AbstractDevices::billValidatorError, this,
                [&](QString code, QString text, qint32 fatal) { errors << QVariantList{code, text, fatal}; });
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        SignalWaiter lost(devices.get(), &Devices::deviceLost);
        SignalWaiter back(devices.get(), &Devices::deviceBack);
        devices->setCurrencyId(643);
        devices->loadDevice(AbstractDevice::BillValidator);
        QVERIFY(all.wait());
        AbstractBillValidator* bv = devices->billValidator;
        QVERIFY2(!devices->validatorIsPlug, qPrintable((lines + deviceLines).join('\n')));
        // The validator has to be reported ready (last argument 0) before it is taken away;
        // otherwise a late first report could be mistaken for one caused by the loss.
        QVERIFY(SignalWaiter::waitFor([&] { return !errors.isEmpty() && errors.last().at(2).toInt() == 0; }));

        if (unplugged) {
            // The two cases differ in what is left: here both the simulator and the link are gone,
            // while the silent one keeps its port open and stops answering.
            sim.reset();
            link.unplug();
        } else {
            sim->setSilent(true);
        }
        QVERIFY(lost.wait());
        QVERIFY(devices->isLost(bv));
        if (unplugged)
            QVERIFY(SignalWaiter::waitFor([&] { return !errors.isEmpty() && errors.last().at(2).toInt() == 1; }));
        // Taken after the report of the loss has come in, so that later reports are the repeated
        // ones. About 15 tries fall into the 3000 ms that follow; at most three log lines, one per
        // interval, and no new error report are allowed.
        const int reports = errors.size();
        const QStringList quiet = linesOverThreeIntervals();
        QVERIFY2(quiet.size() <= 3, qPrintable(quiet.join('\n')));
        QStringList later;
        for (const QVariantList& e : errors.mid(reports))
            later << e.value(0).toString() + ' ' + e.value(1).toString();
        QVERIFY2(later.isEmpty(), qPrintable(later.join('\n')));

        if (unplugged) {
            sim = std::make_unique<CcnetSimulator>();
            sim->start();
            QVERIFY(link.pointTo(sim->portName()));
        } else {
            sim->setSilent(false);
        }
        QVERIFY(back.wait(1, 60000));
        // The manager revives the same object instead of loading a new one, so pointers taken
        // before the loss stay valid.
        QCOMPARE(devices->billValidator, bv);
        QVERIFY(!devices->isLost(bv));
        // Its state after the return is said even when it is the one it left with.
        QVERIFY(SignalWaiter::waitFor([&] { return errors.size() > reports && errors.last().at(2).toInt() == 0; }));

        // Each step waits for the status the previous one leads to: 0x14 before the bill is
        // inserted, 0x80 before it is stacked. Sent without the waits, a command could reach the
        // validator before it is ready for it.
        bv->enableNominal({10, 50, 100, 500, 1000, 5000});
        bv->billEnable();
        QVERIFY(SignalWaiter::waitFor([&] { return sim->currentStatus() == 0x14; }));
        sim->insertBill(3);
        QVERIFY(SignalWaiter::waitFor([&] { return sim->currentStatus() == 0x80; }));
        bv->billStack();
        QVERIFY(SignalWaiter::waitFor([&] { return !sim->stackedLog().isEmpty(); }));
    }

    // A receipt printer unplugged and plugged in again on the same link: out
    // of use while gone, then set up again and printing.
    void lostPrinterComesBack()
    {
        PortLink link(root->path() + QStringLiteral("printer"));
        // A TM printer on line, with paper, reporting no error.
        auto plugIn = [] {
            auto made = std::make_unique<EscPosSimulator>();
            // The replies belong to one simulator object, so the one made for the return needs
            // them again. The three bytes 10 04 01, for instance, are answered with the single
            // byte 12 (all hex).
            for (char query : {'\x01', '\x02', '\x03', '\x04'})
                made->setReply(QByteArray("\x10\x04", 2) + query, QByteArray(1, '\x12'));
            return made;
        };
        auto sim = plugIn();
        QVERIFY(link.pointTo(sim->portName()));
        setPlugin(Setting::plugins::printer, QStringLiteral("plugins/tmseries.plugin.dll"));
        setPort(Setting::devices::printerPort, link.path());
        makeQuick();
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        SignalWaiter lost(devices.get(), &Devices::deviceLost);
        SignalWaiter back(devices.get(), &Devices::deviceBack);
        devices->loadDevice(AbstractDevice::Printer);
        QVERIFY2(all.wait(), qPrintable((lines + deviceLines).join('\n')));
        PrnDevice* printer = devices->printer;
        QVERIFY(!printer->isPlug());
        // Checked before the loss, so that a printer that was never ready is not taken for one
        // that failed to come back.
        const PrnDevice::Readiness first = printer->readiness();
        QVERIFY2(first.ready(), qPrintable(printer->readinessText(first)));

        sim.reset();
        link.unplug();
        QVERIFY(lost.wait());
        QVERIFY(devices->isLost(printer));
        // While the printer is lost, a direct question must also say that it is gone, not repeat
        // the readiness seen before.
        QVERIFY(!printer->checkConnection());
        const QStringList quiet = linesOverThreeIntervals();
        QVERIFY2(quiet.size() <= 3, qPrintable(quiet.join('\n')));

        sim = plugIn();
        QVERIFY(link.pointTo(sim->portName()));
        QVERIFY(back.wait(1, 60000));
        QCOMPARE(devices->printer, printer);
        const PrnDevice::Readiness r = printer->readiness();
        QVERIFY2(r.ready(), qPrintable(printer->readinessText(r) + '\n' + (lines + deviceLines).join('\n')));
        // Readiness alone could come from answered queries; the text arriving at the new simulator
        // shows that print data goes to the port that was opened again.
        printer->printString(QStringLiteral("Receipt after the return"));
        QVERIFY(SignalWaiter::waitFor([&] { return sim->received().contains("Receipt after the return"); }));
    }

    void debugLinesFollowTheSetting()
    {
        make();
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        devices->loadDevice(AbstractDevice::BillValidator);
        QVERIFY(all.wait());
        QMetaObject::invokeMethod(validator(), "sendLog", Q_ARG(QString, "debug 1"), Q_ARG(bool, true));
        // Sent after the debug line, so when this one has arrived the debug line would have been
        // there too. That makes its absence a real result and not a matter of time.
        QMetaObject::invokeMethod(validator(), "sendLog", Q_ARG(QString, "plain 1"), Q_ARG(bool, false));
        QVERIFY(SignalWaiter::waitFor([&] { return deviceLines.contains(QStringLiteral("FakeValidator: plain 1")); }));
        QVERIFY(!deviceLines.contains(QStringLiteral("FakeValidator: debug 1")));
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::devicesDebugLog), true);
        // The manager is running already, so it is told to read the settings again for the new
        // value to take effect; the loaded device stays.
        devices->readSettings();
        QMetaObject::invokeMethod(validator(), "sendLog", Q_ARG(QString, "debug 2"), Q_ARG(bool, true));
        QVERIFY(SignalWaiter::waitFor([&] { return deviceLines.contains(QStringLiteral("FakeValidator: debug 2")); }));
    }
};

// Supplies the application object and its event loop support, which the queued reports need. The
// moc include below belongs here because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(DevicesTest)
#include "tst_devices.moc"

// The search of one kind and the search plan in process, with probe fakes
// as plug-in files in a plug-ins folder of the test's own: the re-check
// through startDevice() and IsItYou(), the scan, what is stored, the port
// taken out, the plug-ins kept loaded while a probe is stuck, the plan's
// order and the texts in Russian and Portuguese.
#include <detector.h>
#include <devicepool.h>
#include <devicetypedetector.h>

#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <support/splashrecorder.h>
#include <support/tempapproot.h>

#include <QDir>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace {

// The tests pick a fake by its place in this list: 0 is a, 1 is b, 2 is c. The names carry the
// .dll ending that the settings store; ModuleLoader::toDiskName() turns one into the name on disk.
const QStringList kFakes{"fakeprobe_a.plugin.dll", "fakeprobe_b.plugin.dll", "fakeprobe_c.plugin.dll"};

// Storage path of the setting that keeps the file of the bar scanner found; the tests read it back
// to see what a search stored.
QString barScannerKey()
{
    return Settings::keyPath<Setting::plugins>(Setting::plugins::barScanner);
}

// The fake of a file, loaded as the detector will find it loaded.
QObject* fake(const QString& file)
{
    // A test sets up the fake through this root object before the detector searches, so both have
    // to work on the same loaded instance.
    ModuleLoader* l = ModuleLoader::instance();
    return l->rootObject(l->loadPluginFile(file));
}

// Run from cleanup() after the thread pool has been waited for: a job still inside a plug-in would
// lose its code when the library goes.
void unloadAll()
{
    for (const QString& f : ModuleLoader::instance()->loadedPlugins())
        ModuleLoader::instance()->unloadPlugin(f);
}

// What the type detector tells: its log lines and splash texts.
struct Heard : QObject {
    explicit Heard(DeviceTypeDetector* d)
    {
        // With this as context the connection ends with the Heard object, and a line sent from
        // another thread is queued to the test's thread, so the lists need no lock.
        connect(d, &DeviceTypeDetector::writeToLog, this, [this](QString text, CcMsgType type) {
            log << text;
            // A success line lands in both lists: log keeps the whole order, success can be
            // compared as a whole.
            if (type == CcSuccess)
                success << text;
        });
        connect(d, &DeviceTypeDetector::logToSplash, this, [this](QString text) { splash << text; });
    }
    // The fakes' tries, as the detector names their sender.
    QStringList tries() const
    {
        QStringList out;
        // The prefix is 17 characters long with its colon and space, so "FakeProbePlugin: a@p9"
        // becomes "a@p9".
        for (const QString& l : log)
            if (l.startsWith(QLatin1String("FakeProbePlugin: ")))
                out << l.mid(17);
        return out;
    }
    QStringList log, success, splash;
};

} // namespace

// QtTest calls initTestCase() once, and init() and cleanup() around each test function and each
// data row. Settings and loaded plug-ins therefore start afresh for a test, while the environment
// variables hold for the whole run.
class TstDeviceTypeDetector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recheckFindsWithoutScan();
    void scanStoresTheFileAndTakesThePort();
    void stuckProbeKeepsThePluginsLoaded();
    void planInOrder_data();
    void planInOrder();

private:
    // Made by init() and dropped as the last step of cleanup(), when the plug-ins are already
    // unloaded.
    std::unique_ptr<TempAppRoot> m_root;
};

void TstDeviceTypeDetector::initTestCase()
{
    // QSignalSpy looks up the signal's argument types by name when it is built, and can record the
    // device kind only if the type is registered.
    qRegisterMetaType<AbstractDevice::DeviceType>("AbstractDevice::DeviceType");
    // The fakes' folder stands for the installed plug-ins.
    for (const QString& f : kFakes)
        QVERIFY2(QFile::exists(QDir(PROBE_FAKES_DIR).filePath(ModuleLoader::toDiskName(f))), qPrintable(f));
    // Both variables are set before the first detector is built. The port list is split at its
    // commas, so a new detector starts with p1, p2 and p3.
    qputenv("TARVIK_PLUGINS", PROBE_FAKES_DIR);
    qputenv("TARVIK_COM_PORTS", "p1,p2,p3");
}

void TstDeviceTypeDetector::init()
{
    m_root.reset(new TempAppRoot);
    m_root->storeDefaultSettings();
}

void TstDeviceTypeDetector::cleanup()
{
    // The order matters: running jobs get up to ten seconds to leave the plug-ins, then the
    // libraries are unloaded, and the temporary installation goes last.
    QThreadPool::globalInstance()->waitForDone(10000);
    unloadAll();
    m_root.reset();
}

void TstDeviceTypeDetector::recheckFindsWithoutScan()
{
    DeviceTypeDetector detector;
    Heard heard(&detector);
    QSignalSpy done(&detector, &DeviceTypeDetector::deviceTypeDetected);
    // a starts but does not answer; b answers where it was set up; c has no
    // port set up and fails to start.
    QMetaObject::invokeMethod(fake(kFakes[0]), "setStartPort", Q_ARG(QString, "p9"));
    // Both calls are needed for b to be found: the start port decides where the re-check tries it,
    // the answer list whether it says yes there.
    QMetaObject::invokeMethod(fake(kFakes[1]), "setStartPort", Q_ARG(QString, "p2"));
    QMetaObject::invokeMethod(fake(kFakes[1]), "setAnswersOn", Q_ARG(QStringList, {"p2"}));
    detector.detect(AbstractDevice::BarScanner);

    // Answered at once, in file-name order, without a scan.
    QCOMPARE(done.count(), 1);
    // Argument 1 of the signal tells whether the kind was found. The event loop has not run since
    // detect(), so the result must have come from within that call.
    QVERIFY2(done.at(0).at(1).toBool(), qPrintable(heard.log.join('\n')));
    // p9 is not among the configured ports: the re-check tries a plug-in on the port it was set up
    // with, not on the detector's list.
    QCOMPARE(heard.tries(), QStringList({"a@p9", "b@p2"}));
    QVERIFY(!heard.splash.join('\n').contains("Searching"));
    // The log line names the plug-in file as well; the splash text below ends after the model.
    QCOMPARE(heard.success, QStringList{"Bar scanner found on port p2. Model: b (v.1.0). Plugin: fakeprobe_b.plugin.dll"});
    QVERIFY(heard.splash.contains("Bar scanner found on port p2. Model: b (v.1.0)"));
    QCOMPARE(Settings::instance()->getStorageValue(barScannerKey()).toString(), QStringLiteral("plugins/fakeprobe_b.plugin.dll"));
    // The port of the find leaves the list, so searches of later kinds do not disturb the device
    // on it.
    QCOMPARE(detector.ports(), QStringList({"p1", "p3"}));
    // Even the fakes that the test itself loaded are unloaded once the search has ended.
    QVERIFY(ModuleLoader::instance()->loadedPlugins().isEmpty());
}

void TstDeviceTypeDetector::scanStoresTheFileAndTakesThePort()
{
    DeviceTypeDetector detector;
    Heard heard(&detector);
    QSignalSpy done(&detector, &DeviceTypeDetector::deviceTypeDetected);
    // No fake has a start port here, so the re-check finds nothing and the scan has to do the
    // work.
    QMetaObject::invokeMethod(fake(kFakes[0]), "setAnswersOn", Q_ARG(QStringList, {"p3"}));
    detector.detect(AbstractDevice::BarScanner);
    // wait() sees only signals that arrive after it began, so this also shows that detect()
    // returned before the scan ended.
    QVERIFY(done.wait(20000));
    QCOMPARE(done.at(0).at(1).toBool(), true);
    QVERIFY(heard.splash.contains("Searching Bar scanner on port p1, p2, p3"));
    // Ports are tried in parallel and the scan stops at the find, so which other tries were made
    // is left open.
    QVERIFY(heard.tries().contains("a@p3"));
    QVERIFY(heard.splash.contains("Bar scanner found on port p3. Model: a (v.1.0)"));
    QCOMPARE(Settings::instance()->getStorageValue(barScannerKey()).toString(), QStringLiteral("plugins/fakeprobe_a.plugin.dll"));
    QVERIFY(ModuleLoader::instance()->loadedPlugins().isEmpty());

    // The next search of the kind no longer probes p3; finding nothing, it
    // leaves the stored file alone.
    heard.log.clear();
    // Emptied so that the checks below see the second search alone; done is not cleared, hence its
    // index 1.
    heard.splash.clear();
    detector.detect(AbstractDevice::BarScanner);
    QVERIFY(done.wait(20000));
    QCOMPARE(done.at(1).at(1).toBool(), false);
    QVERIFY(heard.splash.contains("Searching Bar scanner on port p1, p2"));
    QCOMPARE(heard.splash.last(), QStringLiteral("Bar scanner not found"));
    QStringList tries = heard.tries();
    // The order across ports depends on the threads. Sorted, the list shows three fakes on two
    // ports, six tries, none repeated and none on p3.
    tries.sort();
    QCOMPARE(tries, QStringList({"a@p1", "a@p2", "b@p1", "b@p2", "c@p1", "c@p2"}));
    QCOMPARE(Settings::instance()->getStorageValue(barScannerKey()).toString(), QStringLiteral("plugins/fakeprobe_a.plugin.dll"));
}

void TstDeviceTypeDetector::stuckProbeKeepsThePluginsLoaded()
{
    DeviceTypeDetector detector;
    Heard heard(&detector);
    QSignalSpy done(&detector, &DeviceTypeDetector::deviceTypeDetected);
    QObject* stuck = fake(kFakes[2]);
    // Set before the search, so that c's probe stays in its call until the test releases it.
    QMetaObject::invokeMethod(stuck, "setBlocking", Q_ARG(bool, true));
    // The idle rule's 120 ticks at 10 ms.
    detector.scanner()->setTiming(10, 100, 10);
    detector.detect(AbstractDevice::BarScanner);
    QVERIFY(done.wait(30000));
    QCOMPARE(done.at(0).at(1).toBool(), false);
    QCOMPARE(heard.splash.last(), QStringLiteral("Bar scanner not found"));
    QVERIFY(heard.log.contains("Plugins of Bar scanner stay loaded: a probe has not returned"));
    // Still inside c's call: none of the kind's files was unloaded.
    QCOMPARE(detector.scanner()->pool()->callsInside(), 1);
    QCOMPARE(ModuleLoader::instance()->loadedPlugins().size(), kFakes.size());
    int blocked = 0;
    QMetaObject::invokeMethod(stuck, "blocked", Q_RETURN_ARG(int, blocked));
    QCOMPARE(blocked, 1);
    QVERIFY(Settings::instance()->getStorageValue(barScannerKey()).toString() != QLatin1String("plugins/fakeprobe_c.plugin.dll"));

    // Blocking goes off before the held call is released. The pool's count then falls to 0, which
    // cleanup() relies on before it unloads the files.
    QMetaObject::invokeMethod(stuck, "setBlocking", Q_ARG(bool, false));
    QMetaObject::invokeMethod(stuck, "release");
    QTRY_COMPARE_WITH_TIMEOUT(detector.scanner()->pool()->callsInside(), 0, 10000);
    // Its late report is not heard.
    QTest::qWait(100);
    // The wait above runs the event loop, so a late report would have been delivered and counted
    // by now.
    QCOMPARE(done.count(), 1);
}

void TstDeviceTypeDetector::planInOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("workerName");
    QTest::addColumn<QString>("scannerStep");
    // The last text of a row has to be the closing one: planInOrder() waits for it before it
    // checks anything else.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("default is English")
        << "default" << "Device Detector" << "Search Bar scanner"
        << QStringList{"Plugins for Printer not found", "Printer not found", "Searching Bar scanner on port p1, p2, p3",
                       "Bar scanner found on port p2. Model: b (v.1.0)", "Search devices finished"};
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Поиск оборудования")
                        << QString::fromUtf8("Поиск Сканер штрих-кодов")
                        << QStringList{QString::fromUtf8("Плагин для работы Принтер не найден"),
                                       QString::fromUtf8("Принтер не найден"),
                                       QString::fromUtf8("Поиск Сканер штрих-кодов на порту p1, p2, p3"),
                                       QString::fromUtf8("Сканер штрих-кодов найден на порту p2. Модель: b (v.1.0)"),
                                       QString::fromUtf8("Купюроприёмник не найден"),
                                       QString::fromUtf8("Монетопрёмник не найден"),
                                       QString::fromUtf8("Поиск оборудования завершен")};
    // This row expects the missing printer plug-in and the found scanner in English, next to the
    // Portuguese worker, step and closing texts.
    QTest::newRow("pt") << "pt" << "Detector de despositivos" << "Pesquisa Bar scanner"
                        << QStringList{"Plugins for Printer not found", "Bar scanner found on port p2. Model: b (v.1.0)",
                                       QString::fromUtf8("Pesquisar dispositivos concluídos")};
}

void TstDeviceTypeDetector::planInOrder()
{
    QFETCH(QString, language);
    QFETCH(QString, workerName);
    QFETCH(QString, scannerStep);
    QFETCH(QStringList, texts);
    Settings* s = Settings::instance();
    // Language and search request are saved before the Detector is built, so it starts with them.
    s->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::language), language);
    s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices), 1);
    s->save();
    // It has to listen before the detector starts, or the registration of the worker would be
    // missed.
    SplashRecorder splash;
    QVERIFY(splash.listening);
    QMetaObject::invokeMethod(fake(kFakes[1]), "setAnswersOn", Q_ARG(QStringList, {"p2"}));

    Detector detector;
    auto* types = detector.findChild<DeviceTypeDetector*>();
    QVERIFY(types);
    QList<int> searched;
    // A found kind k is noted as -k - 1, so the scanner, kind 6, gives -7. The extra 1 keeps a
    // found kind 0 apart from one not found, since -0 equals 0.
    connect(types, &DeviceTypeDetector::deviceTypeDetected, this,
            [&](AbstractDevice::DeviceType kind, bool found) { searched << (found ? -int(kind) - 1 : int(kind)); });
    // The argument does not force a search; the stored request of 1 brings it about.
    detector.start(false);
    QVERIFY(QTest::qWaitFor([&] { return splash.logs.contains(texts.last()); }, 30000));

    // One kind after another in the plan's order, the scanner found (as -7).
    QCOMPARE(searched, QList<int>({1, 4, 2, 5, 7, -7, 0}));
    // The request is cleared once the plan has run, so the next start does not search again.
    QCOMPARE(s->getStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices)).toInt(), 0);
    QCOMPARE(s->getStorageValue(barScannerKey()).toString(), QStringLiteral("plugins/fakeprobe_b.plugin.dll"));
    QVERIFY(!splash.workers.isEmpty());
    const Worker w = splash.workers.first();
    QCOMPARE(w.name(), workerName);
    QStringList steps, names;
    for (const WorkerStep& st : w.steps()) {
        steps << st.id();
        names << st.name();
    }
    // The step ids stay the same in every language; only the names follow the language setting.
    QCOMPARE(steps, QStringList({"validator", "coinacceptor", "dispenser", "modem", "watchdog", "barscanner", "printer"}));
    QVERIFY2(names.contains(scannerStep), qPrintable(names.join(", ")));
    QVERIFY(splash.calls.contains("complete detector barscanner ok"));
    QVERIFY(splash.calls.contains("complete detector printer fail"));
    for (const QString& t : texts)
        QVERIFY2(splash.logs.contains(t), qPrintable(t + "\nin\n" + splash.logs.join('\n')));
}

QTEST_MAIN(TstDeviceTypeDetector)
#include "tst_devicetypedetector.moc"

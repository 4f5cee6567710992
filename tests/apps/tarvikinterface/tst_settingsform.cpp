// The default skin's settings editor on the kiosk's service helper, the real
// store in a temp root and the kiosk's device manager with the fake device
// plug-in files, which signal from their own threads: what the editor changes
// at once lands in the databases, the settings and the devices. Built for both
// skins' editors (SHOWCASE_EDITOR: the showcase's), whose device pages, lists
// and choosers share their names.

#include "plugintree.h"

#include <settings/settingsform.h>
#include <settingshelpers.h>

#include "settingseditorcases.h"

#include <support/fakedevices.h>

#include <devices/abstractbillvalidator.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractrecyclerdevice.h>

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>

using namespace EditorCases;

namespace {

#ifdef SHOWCASE_EDITOR
const char* const CollectorEditor = "wInputCollector";
const char* const SetNominal = "bSetCassetteNominal";
#else
const char* const CollectorEditor = "fInputCollector";
const char* const SetNominal = "bSetNominal";
#endif

// What a loaded fake device recorded, read by name: the file holds a
// meta-object of its own.
QStringList recorded(AbstractDevice* device)
{
    QStringList calls;
    QMetaObject::invokeMethod(device->asQObject(), "recordedCalls", Q_RETURN_ARG(QStringList, calls));
    return calls;
}

}  // namespace

struct Rig : EditorRig
{
    // Loads the fake bill validator and dispenser plug-ins, or the fake
    // recycler standing for both, as the kiosk does at its start.
    bool loadDevices(bool withRecycler = false)
    {
        qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
        using Setting::plugins;
        Settings* s = Settings::instance();
        s->setStorageValue(Settings::keyPath<plugins>(plugins::billValidator),
                           KioskFixture::testPlugin(withRecycler ? QStringLiteral("fakerecycler")
                                                                 : QStringLiteral("fakevalidator")));
        s->setStorageValue(Settings::keyPath<plugins>(plugins::dispenser),
                           KioskFixture::testPlugin(QStringLiteral("fakedispenser")));
        s->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort), "fake:ok");
        devices.reset(new Devices);
        devices->readSettings();
        devices->setCurrencyId(643);
        SignalWaiter all(devices.get(), &AbstractDevices::allDevicesInited);
        if (withRecycler) {
            devices->loadDevice(AbstractDevice::Recycler);
        } else {
            devices->loadDevice(AbstractDevice::BillValidator);
            devices->loadDevice(AbstractDevice::Dispenser);
        }
        if (!all.wait(1, 10000))
            return false;
        helper.setDevices(devices.get());
        return withRecycler ? devices->recycler != nullptr
                            : devices->dispenser && devices->dispenser->model() == QLatin1String("FakeDispenser");
    }
};

class SettingsFormTest : public EditorCasesTest
{
    Q_OBJECT
public:
    SettingsFormTest() : EditorCasesTest(CollectorEditor, SettingsHelpers::defaultGateUrl()) {}

private slots:
    void favouritesInStaticData();
    void dispenserTests();
    void recyclerTests();
    void choosersFromRealFiles();
    void saveAppliesActionsInTheKiosk();
};

void SettingsFormTest::favouritesInStaticData()
{
    Rig r;
    QVERIFY(r.fx.ready());
    for (const char* id : {"p1", "p2", "p3"})
        r.fx.addProvider(id);
    QVERIFY(r.fx.exec("static.dat", "INSERT INTO favProvider (providerId, priority, customOrder) VALUES "
                                    "('p1', 1, 1), ('p2', 5, 2), ('p3', 3, 3)"));
    KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::favouriteProviders), 0);
    r.open();
    auto* list = child<QListWidget>(&r.form, "lwFavProviders");
    QCOMPARE(texts(list), QStringList({"Provider p1", "Provider p2", "Provider p3"}));
    child<QAbstractButton>(&r.form, "rbFavProvAutoSort")->setChecked(true);
    QCOMPARE(texts(list), QStringList({"Provider p2", "Provider p3", "Provider p1"}));
    child<QAbstractButton>(&r.form, "rbFavProvCustomSort")->setChecked(true);
    list->setCurrentRow(2);
    click(&r.form, "bFavPrvUp");
    click(&r.form, "bFavPrvUp");
    QMetaObject::invokeMethod(&r.form, "saveFavProviders");
    const QString order = sqliteCli(r.fx.dbPath() + "static.dat",
                                    "SELECT providerId FROM favProvider ORDER BY customOrder");
    QCOMPARE(order.split('\n'), QStringList({"p3", "p1", "p2"}));
}

void SettingsFormTest::dispenserTests()
{
    Rig r;
    QVERIFY(r.fx.ready());
    QVERIFY(r.loadDevices());
    r.open();
    QVERIFY(child<QWidget>(&r.form, "tabDispenser")->isEnabled());
    QVERIFY(child<QWidget>(&r.form, "tabTestBillValidator")->isEnabled());
    const QList<QRadioButton*> radios =
        child<QGroupBox>(&r.form, "gbDispenserCassettes")->findChildren<QRadioButton*>();
    QCOMPARE(radios.size(), 2);   // the reject box has none
    QVERIFY(radios[0]->isChecked());
    QCOMPARE(radios[1]->property("cassetteNumber").toInt(), 2);
    radios[1]->setChecked(true);
    AbstractDevice* dispenser = r.devices->dispenser;
    const int before = recorded(dispenser).size();   // the kiosk's own purge at the load
    click(&r.form, "bPurge");
    click(&r.form, "bTestDispense");
    click(&r.form, "bDispenseBanknote");
    QCOMPARE(recorded(dispenser).mid(before), QStringList({"purge", "testDispense:2", "dispense:2:1"}));

    // A cassette's change in the device thread shows in the contents label.
    auto* state = child<QLabel>(&r.form, "lDispNoteState");
    QVERIFY2(state->text().contains(":  20\n"), qPrintable(state->text()));
    QMetaObject::invokeMethod(dispenser->asQObject(), "takeNotes", Q_ARG(int, 1), Q_ARG(int, 1));
    QTRY_VERIFY_WITH_TIMEOUT(state->text().contains(":  19\n"), 10000);

    // The bill validator test logs what the validator reports; Back ends it.
    click(&r.form, "pbBillEnable");
    auto* log = child<QTextEdit>(&r.form, "teBillLog");
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().contains("Accepted notes"), 10000);
    QMetaObject::invokeMethod(r.devices->billValidator->asQObject(), "sendStacked", Q_ARG(int, 1), Q_ARG(double, 100.0));
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().contains("Stacked"), 10000);
    click(&r.form, "pbBack");
    QVERIFY(log->toPlainText().isEmpty());
    QVERIFY(r.log.contains("AdminHelper: Stop test validator"));
}

void SettingsFormTest::recyclerTests()
{
    Rig r;
    QVERIFY(r.fx.ready());
    QVERIFY(r.loadDevices(true));
    QCOMPARE(r.devices->recycler->model(), QString("FakeRecycler"));
    r.open();
    QCOMPARE(child<QStackedWidget>(&r.form, "dispenserActions")->currentWidget()->objectName(),
             QString("pageRecycler"));
    child<QGroupBox>(&r.form, "gbDispenserCassettes")->findChildren<QRadioButton*>().at(1)->setChecked(true);
    auto* nominals = child<QComboBox>(&r.form, "cbCassetteNominals");
    QVERIFY(nominals->count() > 0);
    const QString value = nominals->itemText(nominals->count() - 1);
    nominals->setCurrentIndex(nominals->count() - 1);
    click(&r.form, SetNominal);
    click(&r.form, "bDispenseFromCassette");
    QCOMPARE(recorded(static_cast<AbstractBillValidator*>(r.devices->recycler)).filter(":2:"),
             QStringList({QString("setCassetteBanknote:2:%1 643 Note").arg(value), "dispense:2:1"}));
    QVERIFY(r.log.join('\n').contains("cassette by number 2"));
}

// The plug-in choosers from plug-in files and their metadata, the styles from
// resource files made by rcc and from the forms plug-ins, the ports from the
// list the installation names.
void SettingsFormTest::choosersFromRealFiles()
{
    PluginTree tree;
    QVERIFY(tree.isValid());
    const QString so = QStringLiteral(".plugin.so");
    for (const char* stem : {"fakevalidator", "fakeprinter", "testpreferred"})
        QVERIFY(tree.copy("test/" + QLatin1String(stem) + so, QLatin1String(stem) + so));
    QVERIFY(tree.copy("sqlstore" + so, "sqlstore" + so));
    QVERIFY(tree.copy("test/fakedispenser" + so, "cashout/fakedispenser" + so));
    QVERIFY(tree.copy("forms/testforms" + so, "forms/testforms" + so));
    QVERIFY(tree.copy("forms/qdefault" + so, "forms/qdefault" + so));
    const QString resources = qEnvironmentVariable("TARVIK_SKIN_RESOURCES") + "/skin_";
    QVERIFY(tree.copyFile(resources + "blue.rcc", "forms/resources/qdefault_blue.rcc"));
    QVERIFY(tree.copyFile(resources + "dark.rcc", "forms/resources/qdefault_default_dark.rcc"));
    // Another skin's styles are not offered, nor is that skin's plug-in.
    QVERIFY(tree.copyFile(resources + "dark.rcc", "forms/resources/testforms_default_night.rcc"));
    qputenv("TARVIK_COM_PORTS", "ttyS0,ttyS1");
    Rig r;
    QVERIFY(r.fx.ready());
    KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::skin), "DEFAULT_dark");
    r.open();
    qunsetenv("TARVIK_COM_PORTS");

    auto entries = [&r](const char* name) {
        auto* c = child<QComboBox>(&r.form, name);
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i) + "=" + c->itemData(i).toString();
        return out;
    };
    QCOMPARE(entries("cbBillvalidatorPlugin"), QStringList({"=", "Fake validator=plugins/fakevalidator.plugin.dll"}));
    QCOMPARE(entries("cbDispenserPlugin"),
             QStringList({"=", "Fake dispenser=plugins/cashout/fakedispenser.plugin.dll"}));
    // The stored printer (the default spooler) is not installed: the preferred one is chosen.
    auto* printers = child<QComboBox>(&r.form, "cbPrinterPlugin");
    QCOMPARE(entries("cbPrinterPlugin"), QStringList({"Fake fiscal printer=plugins/fakeprinter.plugin.dll",
                                                      "Preferred printer=plugins/testpreferred.plugin.dll"}));
    QCOMPARE(printers->currentIndex(), 1);
    const QFont font = printers->itemData(1, Qt::FontRole).value<QFont>();
    QVERIFY(font.italic() && font.bold());
    // Both skins have default styles, so neither plug-in is offered itself.
    QStringList styles = entries("cbStyle");
    styles.sort();
    QCOMPARE(styles, QStringList({"default_blue=qdefault_blue.rcc", "default_dark=qdefault_default_dark.rcc"}));
    QCOMPARE(child<QComboBox>(&r.form, "cbStyle")->currentText(), QString("default_dark"));
    QCOMPARE(entries("cbPrinterPort"), QStringList({"ttyS0=", "ttyS1="}));
}

// In the kiosk the helper acts on the flags 1, 8, 2 and 4 in that order and
// leaves 16 and 32 for the service zone controller.
void SettingsFormTest::saveAppliesActionsInTheKiosk()
{
    Rig r;
    QVERIFY(r.fx.ready());
    FakeDevices devices;
    r.helper.setDevices(&devices);
    QObject::connect(&r.helper, &AbstractAdminHelper::changeDealerData, [&devices] { devices.calls << "dealer data"; });
    QObject::connect(&r.helper, &AbstractAdminHelper::changeSoundEnabled, [&devices] { devices.calls << "sound"; });
    r.open();
    devices.calls.clear();
    child<QLineEdit>(&r.form, "leDealerInn")->setText("7701");
    child<QCheckBox>(&r.form, "cbEnableSounds")->setChecked(false);
    child<QCheckBox>(&r.form, "cbDebugLog")->setChecked(true);
    child<QLineEdit>(&r.form, "lePaperWidth")->setText("58");
    child<QLineEdit>(&r.form, "leAdminCombination")->setText("9999");
    child<QLineEdit>(&r.form, "leProxyHost")->setText("proxy.local");
    QSignalSpy back(&r.form, &AbstractSettingsForm::backClicked);
    click(&r.form, "pbNext");
    QCOMPARE(devices.calls, QStringList({"updatePrinterSettings", "readSettings", "dealer data", "sound"}));
    QCOMPARE(r.helper.settingsChangeActions(),
             int(AbstractAdminHelper::NeedRestartInterface | AbstractAdminHelper::NeedRestartAll));
    QCOMPARE(back.count(), 1);
    QCOMPARE(Settings::instance()->getValue<Setting::devices>(Setting::devices::paperWidth).toInt(), 58);
}

int main(int argc, char** argv)
{
    const int reader = runSettingsStoreReader(argc, argv);
    if (reader >= 0)
        return reader;
    QApplication app(argc, argv);
    SettingsFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsform.moc"
// The cases' meta-object, built against this skin's editor.
#include "moc_settingseditorcases.cpp"

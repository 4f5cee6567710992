// The default skin's settings editor on the kiosk's service helper, the real
// store in a temp root and the kiosk's device manager with the fake device
// plug-in files, which signal from their own threads: what the editor changes
// at once lands in the databases, the settings and the devices. Built for both
// skins' editors (SHOWCASE_EDITOR: the showcase's).

#include "plugintree.h"
#include "registerfixture.h"

#include "adminhelper.h"
#include "devices.h"

#include <settings/settingsform.h>
#include <settingshelpers.h>

#include <support/fakedevices.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <devices/abstractbillvalidator.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractrecyclerdevice.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

#ifdef SHOWCASE_EDITOR
const char* const CollectorEditor = "wInputCollector";
const char* const SetNominal = "bSetCassetteNominal";
#else
const char* const CollectorEditor = "fInputCollector";
const char* const SetNominal = "bSetNominal";
#endif

const char* const ReadGateUrls = "TARVIK_READ_GATE_URLS";

template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

void click(QWidget* w, const char* name)
{
    QMetaObject::invokeMethod(child<QAbstractButton>(w, name), "click");
}

// Answers the message box a slot opens with the given button.
void answer(QMessageBox::StandardButton button, QString* text = nullptr)
{
    QTimer::singleShot(0, [=] {
        QWidget* w = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((w = QApplication::activeModalWidget()) != nullptr, 10000);
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// What a loaded fake device recorded, read by name: the file holds a
// meta-object of its own.
QStringList recorded(AbstractDevice* device)
{
    QStringList calls;
    QMetaObject::invokeMethod(device->asQObject(), "recordedCalls", Q_RETURN_ARG(QStringList, calls));
    return calls;
}

QStringList texts(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

}  // namespace

struct Rig
{
    RegisterFixture fx;
    std::unique_ptr<Devices> devices;
    AdminHelper helper;
    SettingsForm form;
    QStringList log;

    Rig()
    {
        helper.setDb(fx.root);
        QObject::connect(&helper, &AdminHelper::toLog,
                         [this](const QString& s, const QString& t) { log << s + QStringLiteral(": ") + t; });
    }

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

    void open(const QList<Collector>& collectors = {})
    {
        form.setAdminHelper(&helper);
        form.setSettings(QStringLiteral(":/keyboard.ini"));
        form.setCollectorList(collectors);
    }

    QString collectors()
    {
        return sqliteCli(fx.dbPath() + QStringLiteral("base.dat"),
                         QStringLiteral("SELECT collectorId, name, isAdmin FROM collectors ORDER BY collectorId"));
    }
};

class SettingsFormTest : public QObject
{
    Q_OBJECT
private slots:
    void collectorsInTheStore();
    void refusedCollectorStaysInTheEditor();
    void connectionCheckThroughTheQueue();
    void gateUrlsForTheGatewayService();
    void favouritesInStaticData();
    void dispenserTests();
    void recyclerTests();
    void choosersFromRealFiles();
    void saveAppliesActionsInTheKiosk();
};

void SettingsFormTest::collectorsInTheStore()
{
    Rig r;
    QVERIFY(r.fx.ready());
    Collector admin;
    admin.id = Collector::DefaultAdminId;
    admin.name = "Administrator";
    admin.isAdmin = true;
    Collector builtIn;
    builtIn.id = Collector::DefaultCollectorId;
    builtIn.name = "Collector";
    r.open({builtIn, admin});
    auto* list = child<QListWidget>(&r.form, "lwCollectors");

    click(&r.form, "bAddCollector");
    child<QLineEdit>(&r.form, "leCollectorName")->setText("Ivan");
    child<QLineEdit>(&r.form, "leCollectorPhone")->setText("9001");
    child<QLineEdit>(&r.form, "leCollectorPassword")->setText("ivan-pass");
    click(&r.form, "bCollectorApplyChange");
    QCOMPARE(texts(list), QStringList({"(A) Administrator", "(E) Collector", "(E) Ivan"}));
    const int id = list->item(2)->data(Qt::UserRole).toInt();
    QVERIFY(id > 0);
    QVERIFY2(r.collectors().contains(QString("%1|Ivan|0").arg(id)), qPrintable(r.collectors()));

    list->setCurrentRow(2);
    click(&r.form, "bEditCollector");
    child<QCheckBox>(&r.form, "cbCollectorIsAdmin")->setChecked(true);
    child<QLineEdit>(&r.form, "leCollectorName")->setText("Ivan Petrov");
    click(&r.form, "bCollectorApplyChange");
    QCOMPARE(list->item(2)->text(), QString("(A) Ivan Petrov"));
    QVERIFY2(r.collectors().contains(QString("%1|Ivan Petrov|1").arg(id)), qPrintable(r.collectors()));

    list->setCurrentRow(2);
    answer(QMessageBox::No);
    click(&r.form, "bRemoveCollector");
    QVERIFY(r.collectors().contains("Ivan Petrov"));
    answer(QMessageBox::Yes);
    click(&r.form, "bRemoveCollector");
    QCOMPARE(list->count(), 2);
    QVERIFY2(!r.collectors().contains("Ivan Petrov"), qPrintable(r.collectors()));
    for (const QString& line : r.log)
        QVERIFY2(!line.contains("ivan-pass"), qPrintable(line));
}

// The cash store refuses an empty password: the editor keeps the typed
// record and the list and the table stay as they were.
void SettingsFormTest::refusedCollectorStaysInTheEditor()
{
    Rig r;
    QVERIFY(r.fx.ready());
    r.open();
    auto* list = child<QListWidget>(&r.form, "lwCollectors");
    const QStringList before = texts(list);
    const QString table = r.collectors();
    click(&r.form, "bAddCollector");
    child<QLineEdit>(&r.form, "leCollectorName")->setText("No password");
    QString message;
    answer(QMessageBox::Ok, &message);
    click(&r.form, "bCollectorApplyChange");
    QVERIFY(!message.isEmpty());
    QVERIFY(!child<QWidget>(&r.form, CollectorEditor)->isHidden());
    QCOMPARE(child<QLineEdit>(&r.form, "leCollectorName")->text(), QString("No password"));
    QCOMPARE(texts(list), before);
    QCOMPARE(r.collectors(), table);
}

// The check waits, button disabled, until another process answers its command.
void SettingsFormTest::connectionCheckThroughTheQueue()
{
    Rig r;
    QVERIFY(r.fx.ready());
    r.helper.setConnectionCheckTiming(50, 60000);
    r.open();
    auto* button = child<QPushButton>(&r.form, "bCheckConnection");
    click(&r.form, "bCheckConnection");
    QVERIFY(!button->isEnabled());
    const QString select = "SELECT id FROM commandQueue WHERE type='GetDealerBalance' AND who='settings'";
    QString id;
    QTRY_VERIFY_WITH_TIMEOUT(!(id = sqliteCli(r.fx.dbPath() + "command.dat", select)).isEmpty(), 10000);
    QTest::qWait(200);
    QVERIFY(!button->isEnabled());
    sqliteCli(r.fx.dbPath() + "command.dat", QString("UPDATE commandQueue SET status=3 WHERE id='%1'").arg(id));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 10000);
    QCOMPARE(child<QLabel>(&r.form, "lCheckConnectionResult")->text(), QString("Connection succesful"));
}

// Apply stores the list at once; another process reads it through the store
// as the gateway service does.
void SettingsFormTest::gateUrlsForTheGatewayService()
{
    Rig r;
    QVERIFY(r.fx.ready());
    r.open();
    QVERIFY(child<QLabel>(&r.form, "lGateUrls")->text().startsWith("1) https://"));
    click(&r.form, "bGateUrlsEdit");
    child<QLineEdit>(&r.form, "leGateUrl")->setText("https://second.example/gate");
    click(&r.form, "bGateUrlAdd");
    child<QListWidget>(&r.form, "lwGateUrls")->setCurrentRow(1);
    click(&r.form, "bGateUrlUp");
    click(&r.form, "bGateUrlsApply");

    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ReadGateUrls, r.fx.KioskFixture::root());
    reader.setProcessEnvironment(env);
    reader.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
             "0 https://second.example/gate\n1 " + SettingsHelpers::defaultGateUrl());
}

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

// The reader half of gateUrlsForTheGatewayService: prints "priority url" lines.
static int readGateUrls(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ApplicationPaths::Create(qEnvironmentVariable(ReadGateUrls));
    QSettings* storage = Settings::instance()->getStorage();
    const int count = storage->beginReadArray(QStringLiteral("gateUrls"));
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        storage->setArrayIndex(i);
        out << storage->value(QStringLiteral("priority")).toInt() << ' ' << storage->value(QStringLiteral("url")).toString()
            << '\n';
    }
    storage->endArray();
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(ReadGateUrls))
        return readGateUrls(argc, argv);
    QApplication app(argc, argv);
    SettingsFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsform.moc"

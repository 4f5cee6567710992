// The settings editor on a real settings file in a temp root: every page
// loaded from the store, and Save writing back exactly what was changed.
// Built for both skins' editors (SHOWCASE_EDITOR: the showcase's), which
// fill and store the same keys into widgets of the same names.

#include "screenshot.h"
#include "widgetlookup.h"

#include <settings/settingsform.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/fakeadminhelper.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

#ifdef SHOWCASE_EDITOR
// What cbDispenserPort shows when the file names ttyACM7, a port initTestCase() leaves out of the
// port list. ttyS0 is the first name in that list, so the two must change together.
const char* const AbsentPortShows = "ttyS0";
#else
// The same text as the value in the ttyACM7 row of load_data(); change both or neither.
const char* const AbsentPortShows = "ttyACM7";
#endif

// The store's file as "group/key" -> the value's text, read from disk.
QMap<QString, QString> fileKeys()
{
    QMap<QString, QString> out;
    QFile f(ApplicationPaths::getInstance()->settingsFile());
    // A file that cannot be opened gives an empty map, so callers see it as a file without keys
    // and not as a failure.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // Carries over from line to line until the next header. A key above the first header is filed
    // under "/name", with an empty group.
    QString group;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // Trimming also drops a carriage return at the line's end, so blanks around a line never
        // count as a difference.
        const QString line = QString::fromUtf8(raw).trimmed();
        // A header such as "[general]" loses its brackets by mid(1, size - 2) and becomes the
        // group. For other lines the key ends at the first '=' and the value is all that follows:
        // "a=b=c" gives "a" and "b=c". The text is kept raw, without undoing any escapes, and the
        // last of two equal keys wins.
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1, line.size() - 2);
        else if (line.contains('='))
            out.insert(group + '/' + line.section('=', 0, 0), line.section('=', 1));
    }
    return out;
}

// The keys whose text differs between two reads of the file.
QStringList changedKeys(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    // Two passes: added or altered keys first, then removed ones. The second pass takes only keys
    // missing from the later read, so no key is listed twice.
    QStringList keys;
    // The "<absent>" default makes a new key with empty text count as a change. With a plain
    // value() the missing key would read as an empty string and compare equal.
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (before.value(it.key(), QStringLiteral("<absent>")) != it.value())
            keys << it.key();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!after.contains(it.key()))
            keys << it.key();
    return keys;
}

// Saves at once, because fileKeys() reads the disk and would not see a value held in memory only.
// Tests call it both before open(), to prepare the file, and after it, to play another program
// writing meanwhile.
void store(const QString& key, const QVariant& value)
{
    Settings::instance()->setStorageValue(key, value);
    Settings::instance()->save();
}

// What a widget shows, as text: "<none>" for a chooser without a current entry.
QString shown(SettingsForm* form, const QString& name)
{
    // A name for two widgets at once: the answer is "hidden" only if both are. isHidden() tells
    // the widget's own state, which works although load() never shows the form; isVisible() would
    // be false there for any child.
    if (name == QLatin1String("hidden"))
        return child<QWidget>(form, "cbStyle")->isHidden() && child<QWidget>(form, "cbSplashScreenPlugin")->isHidden()
                   ? "hidden" : "shown";
    // A wrong name gives null, the casts below then give null too, and the text at the end names
    // the missing widget in the failed comparison.
    QWidget* w = form->findChild<QWidget*>(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // Covers check boxes and radio buttons alike, so rows write their state as "1" or "0".
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? "1" : "0";
    if (auto* t = qobject_cast<QTimeEdit*>(w))
        return t->time().toString("hh:mm");
    // Selected rows are joined in list order, not in the order of selection, so both layouts
    // selected read "EN,RU".
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        QStringList on;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                on << l->item(i)->text();
        return on.join(',');
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Typed text may match no entry of the list, so for an editable chooser the index says
        // nothing.
        if (c->isEditable())
            return c->currentText();
        // Tells "nothing chosen" from an entry whose text is empty, such as the blank one at the
        // head of a plug-in list, which reads "".
        if (c->currentIndex() < 0)
            return "<none>";
        // The entry's data wins over its caption when it holds something. The blue style reads
        // "qdefault_blue.rcc" here, while its caption, as choosers() checks, is "default_blue".
        const QVariant data = c->currentData();
        return data.isValid() && !data.toString().isEmpty() ? data.toString() : c->currentText();
    }
    return "<unknown widget " + name + ">";
}

// Gives a widget a value as the user would.
void edit(SettingsForm* form, const QString& name, const QString& value)
{
    QWidget* w = form->findChild<QWidget*>(name);
    // The order of the branches matters in one place: the rbFavProvAutoSort case has to come
    // before the general button case, which would take it otherwise.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
    } else if (name == QLatin1String("rbFavProvAutoSort")) {
        // To get "0" the partner button is checked. Qt does not let setChecked(false) clear the
        // checked button of an exclusive group, so unchecking this one directly would do nothing.
        child<QAbstractButton>(form, value == "1" ? "rbFavProvAutoSort" : "rbFavProvCustomSort")->setChecked(true);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setChecked(value == "1");
    } else if (auto* t = qobject_cast<QTimeEdit*>(w)) {
        t->setTime(QTime::fromString(value, "hh:mm"));
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // The value is the whole selection: rows it does not name are deselected. Names are
        // compared with case, so it has to be "RU", not "ru".
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(value.split(',').contains(l->item(i)->text()));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) {
            // Any text is accepted, also one that is not in the list, as with "/srv/kiosk/db" for
            // cbDatabasePath.
            c->setEditText(value);
            return;
        }
        // Finds the first row whose data or caption equals the value, so a test may give a
        // plug-in's path as well as a visible caption. The loop stops at the first hit.
        int i = -1;
        for (int row = 0; row < c->count() && i < 0; ++row)
            if (c->itemData(row).toString() == value || c->itemText(row) == value)
                i = row;
        // A failed check here records the failure and returns from edit() only; the calling test
        // goes on with its next line.
        QVERIFY2(i >= 0, qPrintable(name + ": " + value));
        c->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is sent by hand for slots connected to it.
        emit c->activated(i);
    } else {
        QFAIL(qPrintable("no widget " + name));
    }
}

// Builds one plug-in the fake helper can offer: choice("circle", "Circle") has the path
// "plugins/circle.plugin.dll", and it is this path that the rows of load_data() and save_data()
// store and expect.
PluginChoice choice(const QString& stem, const QString& caption, bool preferred = false)
{
    PluginChoice c;
    c.path = "plugins/" + stem + ".plugin.dll";
    c.name = caption;
    c.preferred = preferred;
    return c;
}

using namespace Setting;

// The group has to be written out, as in key<auth>(auth::login), because the compiler cannot
// deduce G from a nested Key type. The result serves both store() and lookups in fileKeys(), so it
// has to have the "group/key" form used there.
template <typename G>
QString key(typename SettingDetail::Traits<G>::Key k)
{
    return Settings::keyPath<G>(k);
}

} // namespace

// Tests drive the form by widget name through edit() and shown(), and press Save by calling
// on_pbNext_clicked(). Results are read from three places: the file on disk by fileKeys(), the
// form's signals, and the fake helper, which records the actions applied and the clock set. Qt
// Test runs init() and cleanup() around each test function and each data row, so no row sees the
// file or widgets of another.
class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the slots by name: initTestCase() runs once, and a slot with the suffix _data
    // fills the table for the test it is named after. Renaming one of a pair parts it from the
    // other.
    void initTestCase();
    void init();
    void cleanup();
    void load_data();
    void load();
    void choosers();
    void save_data();
    void save();
    void saveWithoutEdits();
    void keysKeptWhenNothingIsChosen();
    void numberWithoutNumberStoredAsZero();
    void keyChangedMeanwhileIsKept();
    void clockOnlyWhenEdited();
    void languageSwitch();
    void permissionsKept();
    void screenshots();

private:
    void open();

    // Lives as long as the test object, unlike the members below, since the environment set in
    // initTestCase() points to it for the whole run.
    QTemporaryDir m_plugins;
    // The three pointers are declared in the order they are built. Destruction runs the other way,
    // so the form goes before the helper and the root even without cleanup().
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<FakeAdminHelper> m_helper;
    std::unique_ptr<SettingsForm> m_form;
};

void TestSettingsStore::initTestCase()
{
    // The style chooser lists the skin files of the plug-ins folder.
    QDir(m_plugins.path()).mkpath("forms/resources");
    // Opening for writing is enough to create the files; they stay empty, as only their names
    // matter to these tests. The plug-in ends in .so here, yet the first row of load_data()
    // expects "qdefault.plugin.dll" for it.
    for (const char* file : {"forms/resources/qdefault_blue.rcc", "forms/qdefault.plugin.so"}) {
        QFile f(m_plugins.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Both variables are set before init() builds the first form.
    qputenv("TARVIK_PLUGINS", m_plugins.path().toUtf8());
    // choosers() expects exactly these three ports in this order, and several tests rely on
    // ttyACM7 not being among them.
    qputenv("TARVIK_COM_PORTS", "ttyS0,ttyS1,ttyUSB0");
}

void TestSettingsStore::init()
{
    // The root comes first, so that the form and the settings it reads find a fresh place for this
    // test.
    m_root.reset(new TempAppRoot);
    m_helper.reset(new FakeAdminHelper);
    // The tables rely on these entries: for unset keys load_data() expects circle, spooler,
    // testscan and nulldisp, and an empty choice for the kinds with a single plug-in. No entry is
    // preferred here; choosers() adds a preferred one itself.
    m_helper->plugins = {
        {PluginsInterface::BillValidator, {choice("validex", "Validex")}},
        {PluginsInterface::SplashScreen, {choice("circle", "Circle"), choice("startup", "Startup")}},
        {PluginsInterface::Printer, {choice("spooler", "Spooler"), choice("tmseries", "TM series")}},
        {PluginsInterface::Modem, {choice("gsmlink", "GSM link")}},
        {PluginsInterface::Watchdog, {choice("guardone", "Guard one")}},
        {PluginsInterface::BarScanner, {choice("testscan", "Test scanner"), choice("plover", "Plover")}},
        {PluginsInterface::CoinAcceptor, {choice("coinbus", "Coin bus")}},
        {PluginsInterface::Dispenser, {choice("nulldisp", "No dispenser"), choice("notedrop", "Notedrop")}}};
    m_form.reset(new SettingsForm);
    // The form gets a bare pointer while m_helper goes on owning the object, so the helper has to
    // outlive the form.
    m_form->setAdminHelper(m_helper.get());
}

// Takes things down in the reverse order of init(): the form first, as it was given a pointer to
// the helper, and the temp root last.
void TestSettingsStore::cleanup()
{
    m_form.reset();
    m_helper.reset();
    m_root.reset();
}

// Loads the form from the store. Tests call it again on the same form to read the file anew, so a
// second call has to refill widgets that already hold values.
void TestSettingsStore::open()
{
    m_form->setSettings(QStringLiteral(":/keyboard.ini"));
}

// Each key stored with a value other than its default: the widget shows it;
// without the key, its default.
void TestSettingsStore::load_data()
{
    // Each row runs in load() as two checks on one widget: byDefault before the key is stored,
    // expected after it.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("byDefault");
    const struct
    {
        QString key;
        // The text put into the store, which need not be the spelling Save uses: fiscalMode is
        // loaded from "true" here but written as "1" in save_data(). The printer path in capitals
        // still has to find the entry in small letters.
        const char* value;
        // An object name, or "hidden", which shown() answers for two widgets together.
        const char* widget;
        const char* expected;
        const char* byDefault;
    } rows[] = {
        {key<general>(general::skin), "DEFAULT_Blue", "cbStyle", "qdefault_blue.rcc", "qdefault.plugin.dll"},
        {key<general>(general::language), "ru", "cbLanguages", "ru", "en"},
        {key<general>(general::currencyId), "840", "cbCurrency", "840", "643"},
        {key<general>(general::favouriteProviders), "0", "rbFavProvAutoSort", "0", "1"},
        {key<general>(general::soundEnabled), "0", "cbEnableSounds", "0", "1"},
        {key<updater>(updater::timedUpdates), "0", "cbAutoUpdate", "0", "1"},
        {key<devices>(devices::printPaymentBarcode), "1", "cbPrintBarCodeOnComplete", "1", "0"},
        {key<kkm>(kkm::fiscalMode), "true", "cb_kkmForcePrint", "1", "0"},
        {key<kkm>(kkm::zReportTime), "23:45", "teAutoZReport", "23:45", "00:00"},
        {key<kkm>(kkm::autoZReport), "1", "cb_kkmAutoZReport", "1", "0"},
        {key<general>(general::keyboardLanguages), "ru", "lwKeyboardLayouts", "RU", "EN,RU"},
        {key<general>(general::adminCombination), "4321", "leAdminCombination", "4321", "1234"},
        {key<auth>(auth::login), "dealer", "leLogin", "dealer", ""},
        {key<auth>(auth::password), "s3cret", "lePassword", "s3cret", ""},
        {key<auth>(auth::pointId), "77", "lePointId", "77", ""},
        {key<general>(general::paySystemName), "Vorny", "lePaySystemName", "Vorny", ""},
        {key<uri>(uri::paySystemLogo), "logo.png", "lePaySystemLogo", "logo.png", ""},
        {key<auth>(auth::signatureType), "md5", "cbSignType", "md5", "<none>"},
        {key<auth>(auth::md5Phrase), "phrase", "leMD5PassPhrase", "phrase", ""},
        {key<auth>(auth::privateKeyPath), "k/a.key", "leCapiPrivateKey", "k/a.key", "keys/private.pem"},
        {key<auth>(auth::publicKeyPath), "k/b.key", "leCapiPublicKey", "k/b.key", "keys/public.pem"},
        {key<devices>(devices::validatorPort), "ttyS1", "cbBillValidatorPort", "ttyS1", "<none>"},
        {key<devices>(devices::printerPort), "ttyUSB0", "cbPrinterPort", "ttyUSB0", "<none>"},
        {key<devices>(devices::modemPort), "ttyS0", "cbModemPort", "ttyS0", "<none>"},
        {key<devices>(devices::watchdogPort), "ttyS1", "cbWatchdogPort", "ttyS1", "<none>"},
        {key<devices>(devices::scannerPort), "ttyUSB0", "cbBarScannerPort", "ttyUSB0", "<none>"},
        {key<devices>(devices::coinAcceptorPort), "ttyS0", "cbCoinAcceptorPort", "ttyS0", "<none>"},
        {key<devices>(devices::dispenserPort), "ttyS1", "cbDispenserPort", "ttyS1", "<none>"},
        // A port that is not present now: the default skin shows it as it is
        // stored, the showcase the first port.
        {key<devices>(devices::dispenserPort), "ttyACM7", "cbDispenserPort", AbsentPortShows, "<none>"},
        {key<devices>(devices::printerPortSpeed), "115200", "cbPrinterPortSpeed", "115200", "9600"},
        {key<devices>(devices::printerPortSpeed), "12345", "cbPrinterPortSpeed", "<none>", "9600"},
        {key<devices>(devices::paperWidth), "58", "lePaperWidth", "58", "80"},
        {key<devices>(devices::bigCharCount), "40", "leBigCharCount", "40", "32"},
        {key<devices>(devices::smallCharCount), "64", "leSmallCharCount", "64", "48"},
        {key<devices>(devices::barScannerUsed), "1", "cbBarScannerAlwaysOn", "1", "0"},
        {key<devices>(devices::searchDevices), "0", "cbAutoSearch", "0", "1"},
        {key<devices>(devices::probeLptPorts), "1", "cbScanLPT", "1", "0"},
        {key<devices>(devices::devicesDebugLog), "true", "cbDebugLog", "1", "0"},
        {key<plugins>(plugins::billValidator), "plugins/validex.plugin.dll", "cbBillvalidatorPlugin",
         "plugins/validex.plugin.dll", ""},
        {key<plugins>(plugins::splashScreen), "plugins/startup.plugin.dll", "cbSplashScreenPlugin",
         "plugins/startup.plugin.dll", "plugins/circle.plugin.dll"},
        {key<plugins>(plugins::printer), "plugins/TMSERIES.plugin.dll", "cbPrinterPlugin",
         "plugins/tmseries.plugin.dll", "plugins/spooler.plugin.dll"},
        {key<plugins>(plugins::modem), "plugins/gsmlink.plugin.dll", "cbModemPlugin", "plugins/gsmlink.plugin.dll", ""},
        {key<plugins>(plugins::watchdog), "plugins/guardone.plugin.dll", "cbWatchdogPlugin",
         "plugins/guardone.plugin.dll", ""},
        {key<plugins>(plugins::barScanner), "plugins/plover.plugin.dll", "cbBarScannerPlugin",
         "plugins/plover.plugin.dll", "plugins/testscan.plugin.dll"},
        {key<plugins>(plugins::coinAcceptor), "plugins/coinbus.plugin.dll", "cbCoinAcceptorPlugin",
         "plugins/coinbus.plugin.dll", ""},
        {key<plugins>(plugins::dispenser), "plugins/notedrop.plugin.dll", "cbDispenserPlugin",
         "plugins/notedrop.plugin.dll", "plugins/nulldisp.plugin.dll"},
        {key<modemConnection>(modemConnection::useModem), "1", "cbUseModem", "1", "0"},
        {key<modemConnection>(modemConnection::login), "gsm", "leModemLogin", "gsm", ""},
        {key<modemConnection>(modemConnection::password), "gsmpass", "leModemPass", "gsmpass", ""},
        {key<modemConnection>(modemConnection::phone), "*99#", "lePhoneNumber", "*99#", ""},
        {key<modemConnection>(modemConnection::apn), "internet", "leInitString", "internet", ""},
        {key<proxy>(proxy::useProxy), "1", "cbUseProxy", "1", "0"},
        {key<proxy>(proxy::host), "proxy.local", "leProxyHost", "proxy.local", ""},
        {key<proxy>(proxy::port), "8080", "leProxyPort", "8080", "3128"},
        {key<proxy>(proxy::user), "puser", "leProxyLogin", "puser", ""},
        {key<proxy>(proxy::password), "ppass", "leProxyPassword", "ppass", ""},
        {key<proxy>(proxy::connectionName), "vpn", "leCustomConnectionName", "vpn", ""},
        {key<uri>(uri::advertPage), "adv/main.html", "cbAdvertPath", "adv/main.html", ""},
        {key<uri>(uri::secondScreenAdvert), "adv/two.html", "cbSecondAdvertPath", "adv/two.html", ""},
        {key<uri>(uri::updateDescription), "update.xml", "leUpdaterFileName", "update.xml", ""},
        {key<uri>(uri::monitoringServer), "https://mon.example", "leMonitoringUrl", "https://mon.example", ""},
        {key<uri>(uri::updateServer), "https://upd.example", "leUpdaterUrl", "https://upd.example", ""},
        {key<general>(general::supportPhone), "+7 800", "leManagerProne", "+7 800", ""},
        {key<general>(general::dealerOffice), "Office 1", "leOfficeAddress", "Office 1", ""},
        {key<general>(general::dealerInn), "7701", "leDealerInn", "7701", ""},
        {key<general>(general::dealerInn), "ИНН 7701", "leDealerInn", "ИНН 7701", ""},
        // "default" is English, as the kiosk takes it; a code in capitals its language.
        {key<general>(general::language), "default", "cbLanguages", "en", "en"},
        {key<general>(general::language), "PT", "cbLanguages", "pt", "en"},
        {key<general>(general::dealerAddress), "Main st", "lePointAddress", "Main st", ""},
        {key<general>(general::dealerPerson), "Ivanov", "leDealerInfo", "Ivanov", ""},
        {key<general>(general::dispatcherInfo), "info.txt", "leOnScreenInfo", "info.txt", ""},
        {key<general>(general::dealerTpin), "TP1", "leTPIN", "TP1", ""},
        {key<email>(email::feedbackEmail), "a@b.c", "leSenderEmail", "a@b.c", ""},
        {key<general>(general::hideStyleChoice), "1", "hidden", "hidden", "shown"}};
    // The value is part of the row's name because some keys come more than once, such as language
    // with "ru", "default" and "PT".
    for (const auto& r : rows)
        QTest::newRow(qPrintable(r.key + " " + r.value)) << r.key << r.value << r.widget << r.expected << r.byDefault;
}

void TestSettingsStore::load()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, widget);
    QFETCH(QString, expected);
    QFETCH(QString, byDefault);
    // The default is checked first, while the fresh root has no value stored by this row yet.
    open();
    QCOMPARE(shown(m_form.get(), widget), byDefault);
    store(key, value);
    open();
    QCOMPARE(shown(m_form.get(), widget), expected);
}

// The lists that depend on files, ports and plug-ins.
void TestSettingsStore::choosers()
{
    // Ends in a separator, as "a" is appended to it directly below.
    const QString shared = ApplicationPaths::getInstance()->sharedPath();
    // Made in the order b, a, so finding a at index 0 shows that the list is sorted and not in
    // order of creation.
    for (const char* folder : {"b", "a"})
        QVERIFY(QDir(shared).mkpath(folder));
    open();
    auto* db = child<QComboBox>(m_form.get(), "cbDatabasePath");
    QCOMPARE(db->count(), 2);
    QCOMPARE(db->itemText(0), QDir::cleanPath(shared + "a"));
    // The folder in use is shown although no key is stored. The chooser's text has no trailing
    // slash while dbPath() has one, hence the added '/'.
    QCOMPARE(db->currentText() + '/', ApplicationPaths::getInstance()->dbPath());
    QCOMPARE(child<QComboBox>(m_form.get(), "cbLogPath")->currentText() + '/',
             ApplicationPaths::getInstance()->logsPath());
    auto* ports = child<QComboBox>(m_form.get(), "cbPrinterPort");
    // Just the three ports of TARVIK_COM_PORTS, with no blank entry among them.
    QCOMPARE(ports->count(), 3);
    QCOMPARE(ports->itemText(2), QString("ttyUSB0"));
    // Without a preferred plug-in an empty entry heads the list; a preferred
    // one is emphasised and chosen when the stored one is not offered.
    auto* validators = child<QComboBox>(m_form.get(), "cbBillvalidatorPlugin");
    // The blank entry plus Validex.
    QCOMPARE(validators->count(), 2);
    QCOMPARE(validators->itemText(0), QString());
    // Added after the form was given the helper, so this also checks that open() asks the helper
    // for its plug-ins again.
    m_helper->plugins[PluginsInterface::Printer] << choice("rollprint", "Roll printer", true);
    // A path no offered plug-in has, so the preferred one must be taken.
    store(key<plugins>(plugins::printer), "plugins/gone.plugin.dll");
    open();
    auto* printers = child<QComboBox>(m_form.get(), "cbPrinterPlugin");
    // Spooler, TM series and Roll printer: with a preferred plug-in there is no blank entry, and
    // the stored but missing one is not added.
    QCOMPARE(printers->count(), 3);
    QCOMPARE(printers->currentText(), QString("Roll printer"));
    // Index 2 is Roll printer, appended last. The ordinary entry at index 0 must carry no font at
    // all, not merely a plain one.
    const QFont font = printers->itemData(2, Qt::FontRole).value<QFont>();
    QVERIFY(font.italic() && font.weight() == QFont::Bold);
    QVERIFY(!printers->itemData(0, Qt::FontRole).isValid());
    // The skin's own resource file, then the forms plug-in.
    auto* styles = child<QComboBox>(m_form.get(), "cbStyle");
    // One entry for each file made in initTestCase(): qdefault_blue.rcc is captioned
    // "default_blue" and qdefault.plugin.so "qdefault".
    QCOMPARE(styles->count(), 2);
    QCOMPARE(styles->itemText(0) + ' ' + styles->itemText(1), QString("default_blue qdefault"));
    QVERIFY(styles->isEnabled());
}

// One field changed after a load: the file then differs from the one a Save
// without edits leaves in that key only, and the key's actions are pending.
void TestSettingsStore::save_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("actions");
    // Short names for the helper's action flags, to keep the table readable. A row's actions are
    // compared as a whole, so an extra flag fails the test as much as a missing one.
    const int printer = AbstractAdminHelper::UpdatePrinterSettings, dealer = AbstractAdminHelper::ChangeDealerData,
              sound = AbstractAdminHelper::ChangeSoundEnabled, device = AbstractAdminHelper::ReadDeviceSettings,
              kiosk = AbstractAdminHelper::NeedRestartInterface, all = AbstractAdminHelper::NeedRestartAll;
    const struct
    {
        const char* widget;
        const char* value;
        // Empty when the edit must leave the file as it is; save() then expects no changed key and
        // does not look at the written text.
        QString key;
        // The raw text in the file, which may differ from the widget's value: the style
        // "qdefault_blue.rcc" is written as "default_blue", and cbDebugLog as "true", while other
        // check boxes give "1" or "0".
        const char* written;
        // Zero means nothing is left to apply. That holds for the time edited alone, which is not
        // written, but also for cbLanguages, whose key is written.
        int actions;
    } rows[] = {
        {"cbStyle", "qdefault_blue.rcc", key<general>(general::skin), "default_blue", kiosk},
        {"cbCurrency", "840", key<general>(general::currencyId), "840", kiosk},
        {"rbFavProvAutoSort", "0", key<general>(general::favouriteProviders), "0", kiosk},
        {"cbEnableSounds", "0", key<general>(general::soundEnabled), "0", sound},
        {"cbAutoUpdate", "0", key<updater>(updater::timedUpdates), "0", all},
        {"cbPrintBarCodeOnComplete", "1", key<devices>(devices::printPaymentBarcode), "1", printer},
        {"cb_kkmForcePrint", "1", key<kkm>(kkm::fiscalMode), "1", kiosk},
        {"cb_kkmAutoZReport", "1", key<kkm>(kkm::autoZReport), "1", kiosk},
        // The time is written only with the automatic report on.
        {"teAutoZReport", "12:30", QString(), "", 0},
        {"lwKeyboardLayouts", "RU", key<general>(general::keyboardLanguages), "RU", kiosk},
        {"leAdminCombination", "9999", key<general>(general::adminCombination), "9999", kiosk},
        {"leLogin", "dealer", key<auth>(auth::login), "dealer", all},
        {"lePassword", "pw", key<auth>(auth::password), "pw", all},
        {"lePointId", "77", key<auth>(auth::pointId), "77", all},
        {"lePaySystemName", "Vorny", key<general>(general::paySystemName), "Vorny", dealer},
        {"lePaySystemLogo", "logo.png", key<uri>(uri::paySystemLogo), "logo.png", kiosk},
        {"cbSignType", "md5", key<auth>(auth::signatureType), "md5", all},
        {"leMD5PassPhrase", "phrase", key<auth>(auth::md5Phrase), "phrase", all},
        {"leCapiPrivateKey", "k/a.key", key<auth>(auth::privateKeyPath), "k/a.key", all},
        {"leCapiPublicKey", "k/b.key", key<auth>(auth::publicKeyPath), "k/b.key", all},
        {"cbBillValidatorPort", "ttyS1", key<devices>(devices::validatorPort), "ttyS1", kiosk},
        {"cbPrinterPort", "ttyUSB0", key<devices>(devices::printerPort), "ttyUSB0", kiosk},
        {"cbPrinterPortSpeed", "115200", key<devices>(devices::printerPortSpeed), "115200", kiosk},
        {"lePaperWidth", "58", key<devices>(devices::paperWidth), "58", printer},
        {"leBigCharCount", "40", key<devices>(devices::bigCharCount), "40", printer},
        {"leSmallCharCount", "64", key<devices>(devices::smallCharCount), "64", printer},
        {"cbModemPort", "ttyS0", key<devices>(devices::modemPort), "ttyS0", all},
        {"cbWatchdogPort", "ttyS0", key<devices>(devices::watchdogPort), "ttyS0", all},
        {"cbBarScannerPort", "ttyS0", key<devices>(devices::scannerPort), "ttyS0", kiosk},
        {"cbDispenserPort", "ttyS1", key<devices>(devices::dispenserPort), "ttyS1", kiosk},
        {"cbCoinAcceptorPort", "ttyS1", key<devices>(devices::coinAcceptorPort), "ttyS1", kiosk},
        {"cbBarScannerAlwaysOn", "1", key<devices>(devices::barScannerUsed), "1", kiosk},
        {"cbAutoSearch", "0", key<devices>(devices::searchDevices), "0", all},
        {"cbScanLPT", "1", key<devices>(devices::probeLptPorts), "1", all},
        {"cbDebugLog", "1", key<devices>(devices::devicesDebugLog), "true", device},
        {"cbBillvalidatorPlugin", "plugins/validex.plugin.dll", key<plugins>(plugins::billValidator),
         "plugins/validex.plugin.dll", kiosk},
        {"cbSplashScreenPlugin", "plugins/startup.plugin.dll", key<plugins>(plugins::splashScreen),
         "plugins/startup.plugin.dll", kiosk},
        {"cbPrinterPlugin", "plugins/tmseries.plugin.dll", key<plugins>(plugins::printer), "plugins/tmseries.plugin.dll",
         kiosk},
        {"cbModemPlugin", "plugins/gsmlink.plugin.dll", key<plugins>(plugins::modem), "plugins/gsmlink.plugin.dll", all},
        {"cbWatchdogPlugin", "plugins/guardone.plugin.dll", key<plugins>(plugins::watchdog),
         "plugins/guardone.plugin.dll", all},
        {"cbBarScannerPlugin", "plugins/plover.plugin.dll", key<plugins>(plugins::barScanner),
         "plugins/plover.plugin.dll", kiosk},
        {"cbDispenserPlugin", "plugins/notedrop.plugin.dll", key<plugins>(plugins::dispenser),
         "plugins/notedrop.plugin.dll", kiosk},
        {"cbCoinAcceptorPlugin", "plugins/coinbus.plugin.dll", key<plugins>(plugins::coinAcceptor),
         "plugins/coinbus.plugin.dll", kiosk},
        {"cbUseModem", "1", key<modemConnection>(modemConnection::useModem), "1", all},
        {"leModemLogin", "gsm", key<modemConnection>(modemConnection::login), "gsm", all},
        {"leModemPass", "gsmpass", key<modemConnection>(modemConnection::password), "gsmpass", all},
        {"lePhoneNumber", "*99#", key<modemConnection>(modemConnection::phone), "*99#", all},
        {"leInitString", "internet", key<modemConnection>(modemConnection::apn), "internet", all},
        {"cbUseProxy", "1", key<proxy>(proxy::useProxy), "1", all},
        {"leProxyHost", "proxy.local", key<proxy>(proxy::host), "proxy.local", all},
        {"leProxyPort", "8080", key<proxy>(proxy::port), "8080", all},
        {"leProxyLogin", "puser", key<proxy>(proxy::user), "puser", all},
        {"leProxyPassword", "ppass", key<proxy>(proxy::password), "ppass", all},
        {"leCustomConnectionName", "vpn", key<proxy>(proxy::connectionName), "vpn", all},
        {"cbDatabasePath", "/srv/kiosk/db", key<uri>(uri::dbPath), "/srv/kiosk/db", all},
        {"cbLogPath", "/srv/kiosk/logs", key<uri>(uri::logPath), "/srv/kiosk/logs", all},
        {"cbAdvertPath", "adv/main.html", key<uri>(uri::advertPage), "adv/main.html", kiosk},
        {"cbSecondAdvertPath", "adv/two.html", key<uri>(uri::secondScreenAdvert), "adv/two.html", kiosk},
        {"leUpdaterFileName", "update.xml", key<uri>(uri::updateDescription), "update.xml", all},
        {"leMonitoringUrl", "https://mon.example", key<uri>(uri::monitoringServer), "https://mon.example", all},
        {"leUpdaterUrl", "https://upd.example", key<uri>(uri::updateServer), "https://upd.example", all},
        {"leManagerProne", "+7 800", key<general>(general::supportPhone), "+7 800", dealer},
        {"leOfficeAddress", "Office 1", key<general>(general::dealerOffice), "Office 1", dealer},
        {"leDealerInn", "7701", key<general>(general::dealerInn), "7701", dealer},
        {"lePointAddress", "Main st", key<general>(general::dealerAddress), "Main st", dealer},
        {"leDealerInfo", "Ivanov", key<general>(general::dealerPerson), "Ivanov", dealer},
        {"leOnScreenInfo", "info.txt", key<general>(general::dispatcherInfo), "info.txt", kiosk},
        {"leTPIN", "TP1", key<general>(general::dealerTpin), "TP1", dealer},
        {"leSenderEmail", "a@b.c", key<email>(email::feedbackEmail), "a@b.c", all},
        {"cbLanguages", "ru", key<general>(general::language), "ru", 0}};
    // Each widget has one row here, so its name is enough to tell the rows apart.
    for (const auto& r : rows)
        QTest::newRow(r.widget) << r.widget << r.value << r.key << r.written << r.actions;
}

void TestSettingsStore::save()
{
    QFETCH(QString, widget);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(int, actions);
    // Starts from stored defaults, so that a changed value stands out against known ones.
    m_root->storeDefaultSettings();
    open();
    // A first Save without edits, so that whatever a plain Save writes is already in the base and
    // is not put down to the edit.
    m_form->on_pbNext_clicked();
    const QMap<QString, QString> base = fileKeys();
    // Cleared so that the second Save reports only the actions of this row's edit.
    m_helper->pendingActions = 0;
    // Loads again from the file just saved, so the edit starts from the same values as the base.
    open();
    edit(m_form.get(), widget, value);
    m_form->on_pbNext_clicked();
    // Read before any event runs: Save itself wrote the file.
    const QMap<QString, QString> after = fileKeys();
    // Exactly one key may differ. A second key written along with it fails here, even if the
    // expected one is right.
    QCOMPARE(changedKeys(base, after), key.isEmpty() ? QStringList() : QStringList({key}));
    if (!key.isEmpty())
        QCOMPARE(after.value(key), written);
    // One entry for each Save, also when there is nothing to do: the row for teAutoZReport still
    // gives two, the last being 0.
    QCOMPARE(m_helper->applied.size(), 2);
    QCOMPARE(m_helper->applied.last(), actions);
}

// On a file of defaults a Save without edits writes no key: the folders in
// use and the default address, shown for unset keys, stay unset.
void TestSettingsStore::saveWithoutEdits()
{
    m_root->storeDefaultSettings();
    const QMap<QString, QString> before = fileKeys();
    // Both spies are set before open(), so a signal sent while loading would be counted too.
    QSignalSpy back(m_form.get(), &AbstractSettingsForm::backClicked);
    QSignalSpy language(m_form.get(), &AbstractSettingsForm::languageChanged);
    open();
    m_form->on_pbNext_clicked();
    const QMap<QString, QString> after = fileKeys();
    QCOMPARE(changedKeys(before, after), QStringList());
    // Save passes its actions on once even without edits, and then they are 0.
    QCOMPARE(m_helper->applied, QList<int>({0}));
    QVERIFY(m_helper->clockSet.isEmpty());
    // The editor is left exactly once, and a language that was not changed is not announced.
    QCOMPARE(back.count(), 1);
    QCOMPARE(language.count(), 0);
}

// Choosers without a current entry, and a port absent now, keep their keys.
void TestSettingsStore::keysKeptWhenNothingIsChosen()
{
    // Four values their choosers have no entry for: an odd speed, an unlisted currency, an absent
    // port and an unknown signature type.
    store(key<devices>(devices::printerPortSpeed), "12345");
    store(key<general>(general::currencyId), "999");
    store(key<devices>(devices::dispenserPort), "ttyACM7");
    store(key<auth>(auth::signatureType), "7");
    // Read after the four stores, so the later comparison is between texts as they stand in the
    // file, whatever their notation.
    const QMap<QString, QString> before = fileKeys();
    open();
    m_form->on_pbNext_clicked();
    const QMap<QString, QString> after = fileKeys();
    // Only these four keys are compared; this test does not look at what Save does to the rest.
    for (const QString& k : {key<devices>(devices::printerPortSpeed), key<general>(general::currencyId),
                             key<devices>(devices::dispenserPort), key<auth>(auth::signatureType)})
        QCOMPARE(after.value(k), before.value(k));
    // Another port chosen is written.
    open();
    // The counterpart: keeping an absent port must not block a real choice. ttyS0 is also the
    // entry the showcase shows for it, so choosing it has to count as an edit there as well.
    edit(m_form.get(), "cbDispenserPort", "ttyS0");
    m_form->on_pbNext_clicked();
    QCOMPARE(fileKeys().value(key<devices>(devices::dispenserPort)), QString("ttyS0"));
}

// A number field holding no number is stored as 0; Save goes on and leaves.
void TestSettingsStore::numberWithoutNumberStoredAsZero()
{
    // A number stored beforehand, so that "0" below can only come from Save overwriting it.
    store(key<auth>(auth::pointId), "123");
    open();
    QSignalSpy back(m_form.get(), &AbstractSettingsForm::backClicked);
    // Begins with digits, yet the result must be 0 and not 12.
    edit(m_form.get(), "lePointId", "12a");
    // An emptied port is written as 0 too; it does not fall back to 3128, the default shown for an
    // unset key.
    edit(m_form.get(), "leProxyPort", "");
    m_form->on_pbNext_clicked();
    QCOMPARE(fileKeys().value(key<auth>(auth::pointId)), QString("0"));
    QCOMPARE(fileKeys().value(key<proxy>(proxy::port)), QString("0"));
    QCOMPARE(back.count(), 1);
}

// What another program wrote while the editor was open stays, unless the
// user changed that field.
void TestSettingsStore::keyChangedMeanwhileIsKept()
{
    // The form is loaded first, so its widgets hold the values from before the two stores below.
    open();
    // This field is not edited, so Save must leave 398 alone and not write back the currency
    // loaded earlier.
    store(key<general>(general::currencyId), "398");
    store(key<general>(general::dealerInn), "from the gateway");
    // Here both sides changed the same key, and the user's text has to win over the one stored
    // meanwhile.
    edit(m_form.get(), "leDealerInn", "typed");
    m_form->on_pbNext_clicked();
    QCOMPARE(fileKeys().value(key<general>(general::currencyId)), QString("398"));
    QCOMPARE(fileKeys().value(key<general>(general::dealerInn)), QString("typed"));
}

void TestSettingsStore::clockOnlyWhenEdited()
{
    open();
    // First a Save with the date field untouched: the time shown in it must not be passed on as a
    // new clock.
    m_form->on_pbNext_clicked();
    QVERIFY(m_helper->clockSet.isEmpty());
    open();
    auto* editor = child<QDateTimeEdit>(m_form.get(), "dateTimeEdit");
    // Taken from the editor's own time, so the value surely differs from the loaded one, here by
    // an hour.
    const QDateTime wanted = editor->dateTime().addSecs(3600);
    editor->setDateTime(wanted);
    m_form->on_pbNext_clicked();
    // Exactly one call with exactly the time entered; the first Save added nothing to the list.
    QCOMPARE(m_helper->clockSet, QList<QDateTime>({wanted}));
}

// A new language is in the file when languageChanged() comes; the stored one
// again changes nothing.
void TestSettingsStore::languageSwitch()
{
    // Stored explicitly, so the first Save below meets a language that is in the file and not just
    // a default.
    store(key<general>(general::language), "en");
    QStringList seen;
    // The slot runs directly within the signal, so it reads the file as it is at that moment and
    // not as it is after Save has returned.
    connect(m_form.get(), &AbstractSettingsForm::languageChanged, this,
            [&seen] { seen << fileKeys().value(key<general>(general::language)); });
    open();
    m_form->on_pbNext_clicked();
    QVERIFY(seen.isEmpty());
    open();
    edit(m_form.get(), "cbLanguages", "pt");
    m_form->on_pbNext_clicked();
    // One signal only, with "pt" already in the file when it came. An "en" here would mean that
    // the signal was sent before the file was written.
    QCOMPARE(seen, QStringList({"pt"}));
}

void TestSettingsStore::permissionsKept()
{
    // Creates the settings file, which has to exist before its permissions can be set.
    store(key<general>(general::dealerInn), "1");
    QFile file(ApplicationPaths::getInstance()->settingsFile());
    // Qt reports the rights of the file's owner and of the current user as separate flags. Here
    // both are the same person, so both pairs are needed for the comparison below to match.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(file.setPermissions(own));
    open();
    edit(m_form.get(), "leDealerInn", "2");
    m_form->on_pbNext_clicked();
    // Shows that Save did write the file; otherwise unchanged permissions would prove nothing.
    QCOMPARE(fileKeys().value(key<general>(general::dealerInn)), QString("2"));
    QCOMPARE(file.permissions(), own);   // 0600
}

// Every page loaded from a file holding values of its own; secrets masked.
void TestSettingsStore::screenshots()
{
    // Values for fields on several pages, so that the pictures show loaded data. The passwords
    // among them are there to be seen masked.
    const struct
    {
        QString key;
        const char* value;
    } values[] = {{key<auth>(auth::login), "dealer"},
                  {key<auth>(auth::password), "s3cret"},
                  {key<auth>(auth::md5Phrase), "phrase"},
                  {key<auth>(auth::pointId), "77"},
                  {key<modemConnection>(modemConnection::password), "gsmpass"},
                  {key<proxy>(proxy::password), "ppass"},
                  {key<proxy>(proxy::host), "proxy.local"},
                  {key<general>(general::dealerInn), "7701"},
                  {key<general>(general::language), "ru"},
                  {key<devices>(devices::printerPort), "ttyUSB0"},
                  {key<plugins>(plugins::printer), "plugins/tmseries.plugin.dll"},
                  {key<general>(general::skin), "default_blue"}};
    for (const auto& v : values)
        store(v.key, v.value);
    // Layouts and current language are set before the load.
    m_form->setKeyboards(":/keyboard.ini", {"EN", "RU"});
    m_form->setCurrentLang("EN");
    open();
    // Checked before any picture is taken, so a field showing its secret stops the test first.
    // leAdminCombination has no value stored here, but it is filled by default.
    for (const char* secret : {"lePassword", "leMD5PassPhrase", "leModemPass", "leProxyPassword", "leAdminCombination"})
        QCOMPARE(child<QLineEdit>(m_form.get(), secret)->echoMode(), QLineEdit::Password);
    m_form->show();
    auto* tabs = child<QTabWidget>(m_form.get(), "tbSettings");
    // Goes by index, so a page added later gets its picture without a change here.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // The page's object name becomes part of the picture's name, so pages need names of their
        // own. The first picture that fails ends the test.
        QVERIFY(saveScreenshot(m_form.get(), "settings_loaded_" + tabs->widget(i)->objectName()));
    }
}

int main(int argc, char** argv)
{
    // Widgets need a QApplication before the first of them is made. The test object is declared
    // after it and so is destroyed before it, together with any form it still holds.
    QApplication app(argc, argv);
    TestSettingsStore test;
    // The result is the number of failed tests, so the process exits with 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"

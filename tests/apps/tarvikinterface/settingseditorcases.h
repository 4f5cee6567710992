#pragma once

// What both skins' settings editors do alike on the kiosk's service helper
// and the real store in a temp root: collectors reach base.dat at once (and
// the built-in ones the saved settings), the connection check goes through
// the command queue, and Apply writes the gateway addresses for the gateway
// service. The test includes its skin's settingsform.h before this header
// (both skins name the class SettingsForm), derives its test object from
// EditorCasesTest and calls runSettingsStoreReader() first thing in main().

#include "registerfixture.h"

#include "adminhelper.h"
#include "devices.h"

#include <settingshelpers.h>

#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace EditorCases {

const char* const ReadStore = "TARVIK_READ_SETTINGS_STORE";

template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

inline void click(QWidget* w, const char* name)
{
    QMetaObject::invokeMethod(child<QAbstractButton>(w, name), "click");
}

// Answers the message box a slot opens with the given button.
inline void answer(QMessageBox::StandardButton button, QString* text = nullptr)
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

inline QStringList texts(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

inline Collector collector(int id, const QString& name, bool admin)
{
    Collector c;
    c.id = id;
    c.name = name;
    c.isAdmin = admin;
    return c;
}

// What another process finds in the settings file through the store, as the
// gateway service reads it: "priority url" lines of "gateUrls", then
// "key=value" for each key asked.
inline QStringList storeSeenByAnotherProcess(const QString& root, const QStringList& keys = {})
{
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ReadStore, root);
    reader.setProcessEnvironment(env);
    reader.start(QCoreApplication::applicationFilePath(), keys);
    if (!reader.waitForFinished(60000))
        return {QStringLiteral("<reader timed out>")};
    return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The reader half of storeSeenByAnotherProcess; -1 when this process is not
// the reader.
inline int runSettingsStoreReader(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet(ReadStore))
        return -1;
    QCoreApplication app(argc, argv);
    ApplicationPaths::Create(qEnvironmentVariable(ReadStore));
    QSettings* storage = Settings::instance()->getStorage();
    const int count = storage->beginReadArray(QStringLiteral("gateUrls"));
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        storage->setArrayIndex(i);
        out << storage->value(QStringLiteral("priority")).toInt() << ' ' << storage->value(QStringLiteral("url")).toString()
            << '\n';
    }
    storage->endArray();
    for (const QString& key : app.arguments().mid(1))
        out << key << '=' << Settings::instance()->getStorageValue(key).toString() << '\n';
    return 0;
}

// The editor on the kiosk's helper over the store of a temp root; devices
// are loaded by the tests that need them.
struct EditorRig
{
    RegisterFixture fx;
    std::unique_ptr<Devices> devices;
    AdminHelper helper;
    SettingsForm form;
    QStringList log;

    EditorRig()
    {
        helper.setDb(fx.root);
        QObject::connect(&helper, &AdminHelper::toLog,
                         [this](const QString& s, const QString& t) { log << s + QStringLiteral(": ") + t; });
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

// Add, edit and remove (No, then Yes) each reach the table at once.
inline void collectorsInTheStore(EditorRig& r)
{
    QVERIFY(r.fx.ready());
    r.open({collector(Collector::DefaultCollectorId, "Collector", false),
            collector(Collector::DefaultAdminId, "Administrator", true)});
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
    QCOMPARE(child<QLineEdit>(&r.form, "leCollectorPassword")->text(), QString("ivan-pass"));
    child<QCheckBox>(&r.form, "cbCollectorIsAdmin")->setChecked(true);
    child<QLineEdit>(&r.form, "leCollectorName")->setText("Ivan Petrov");
    click(&r.form, "bCollectorApplyChange");
    QCOMPARE(list->item(2)->text(), QString("(A) Ivan Petrov"));
    QVERIFY2(r.collectors().contains(QString("%1|Ivan Petrov|1").arg(id)), qPrintable(r.collectors()));

    list->setCurrentRow(2);
    answer(QMessageBox::No);
    click(&r.form, "bRemoveCollector");
    QVERIFY(r.collectors().contains("Ivan Petrov"));
    QCOMPARE(list->count(), 3);
    answer(QMessageBox::Yes);
    click(&r.form, "bRemoveCollector");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY2(!r.collectors().contains("Ivan Petrov"), qPrintable(r.collectors()));
    for (const QString& line : r.log)
        QVERIFY2(!line.contains("ivan-pass"), qPrintable(line));
}

// The built-in collectors live in the settings too: their phone (key 8) and
// passwords (keys 9 and 19) are in the saved file after an edit.
inline void builtInCollectorsInTheSettings(EditorRig& r)
{
    QVERIFY(r.fx.ready());
    // The rows the kiosk's start writes for them.
    QVERIFY(r.fx.exec("base.dat", "INSERT OR REPLACE INTO collectors (collectorId, name, basePassword, phone, isAdmin) "
                                  "VALUES (0, 'Administrator', 'old', '111', 1), (-1, 'Collector', 'old', '111', 0)"));
    r.open({collector(Collector::DefaultAdminId, "Administrator", true),
            collector(Collector::DefaultCollectorId, "Collector", false)});
    auto* list = child<QListWidget>(&r.form, "lwCollectors");
    struct Edit
    {
        int row;
        const char* phone;
        const char* password;
    };
    for (const Edit& e : {Edit{0, "7001", "admin-new"}, Edit{1, "7002", "collector-new"}}) {
        list->setCurrentRow(e.row);
        click(&r.form, "bEditCollector");
        child<QLineEdit>(&r.form, "leCollectorPhone")->setText(e.phone);
        child<QLineEdit>(&r.form, "leCollectorPassword")->setText(e.password);
        click(&r.form, "bCollectorApplyChange");
        QVERIFY(child<QWidget>(&r.form, "bAddCollector")->isEnabled());   // applied: browsing again
    }
    using Setting::general;
    const QString phone = Settings::keyPath<general>(general::collectorPhone);
    const QString admin = Settings::keyPath<general>(general::adminPassword);
    const QString collector = Settings::keyPath<general>(general::collectorPassword);
    QCOMPARE(storeSeenByAnotherProcess(r.fx.KioskFixture::root(), {phone, admin, collector}),
             QStringList({phone + "=7002", admin + "=admin-new", collector + "=collector-new"}));
    QVERIFY2(r.collectors().contains("-1|Collector|0") && r.collectors().contains("0|Administrator|1"),
             qPrintable(r.collectors()));
    for (const QString& line : r.log)
        QVERIFY2(!line.contains("-new"), qPrintable(line));
}

// The cash store refuses an empty password: the editor panel stays with the
// typed record, and the list and the table stay as they were.
inline void refusedCollectorStaysInTheEditor(EditorRig& r, const char* editorPanel)
{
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
    QVERIFY(!child<QWidget>(&r.form, editorPanel)->isHidden());
    QCOMPARE(child<QLineEdit>(&r.form, "leCollectorName")->text(), QString("No password"));
    QCOMPARE(texts(list), before);
    QCOMPARE(r.collectors(), table);
}

// Starts a check and gives the id of the command it queued.
inline QString startCheck(EditorRig& r)
{
    r.helper.setConnectionCheckTiming(50, 60000);
    r.open();
    click(&r.form, "bCheckConnection");
    const QString select = "SELECT id FROM commandQueue WHERE type='GetDealerBalance' AND who='settings'";
    QString id;
    for (int i = 0; i < 200 && id.isEmpty(); ++i) {
        id = sqliteCli(r.fx.dbPath() + "command.dat", select);
        if (id.isEmpty())
            QTest::qWait(50);
    }
    return id;
}

// The check waits, button disabled, until another process answers its command.
inline void connectionCheckThroughTheQueue(EditorRig& r)
{
    QVERIFY(r.fx.ready());
    const QString id = startCheck(r);
    QVERIFY(!id.isEmpty());
    auto* button = child<QPushButton>(&r.form, "bCheckConnection");
    QTest::qWait(200);
    QVERIFY(!button->isEnabled());
    sqliteCli(r.fx.dbPath() + "command.dat", QString("UPDATE commandQueue SET status=3 WHERE id='%1'").arg(id));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 10000);
    QCOMPARE(child<QLabel>(&r.form, "lCheckConnectionResult")->text(), QString("Connection succesful"));
}

// Back while the check runs ends it at once, before the editor is left.
inline void leavingEndsTheCheck(EditorRig& r)
{
    QVERIFY(r.fx.ready());
    QVERIFY(!startCheck(r).isEmpty());
    auto* button = child<QPushButton>(&r.form, "bCheckConnection");
    QVERIFY(!button->isEnabled());
    QStringList order;
    QObject::connect(&r.helper, &AbstractAdminHelper::checkConnectionResult, [&order] { order << "result"; });
    QObject::connect(&r.form, &AbstractSettingsForm::backClicked, [&order] { order << "back"; });
    click(&r.form, "pbBack");
    QCOMPARE(order, QStringList({"result", "back"}));
    QVERIFY(button->isEnabled());
    QVERIFY2(child<QLabel>(&r.form, "lCheckConnectionResult")->text().contains("timeout"),
             qPrintable(child<QLabel>(&r.form, "lCheckConnectionResult")->text()));
}

// Apply stores the list at once; another process reads it through the store
// as the gateway service does.
inline void gateUrlsForTheGatewayService(EditorRig& r, const QString& defaultUrl)
{
    QVERIFY(r.fx.ready());
    r.open();
    QCOMPARE(child<QLabel>(&r.form, "lGateUrls")->text(), "1) " + defaultUrl + "<br/>");
    click(&r.form, "bGateUrlsEdit");
    child<QLineEdit>(&r.form, "leGateUrl")->setText("https://second.example/gate");
    click(&r.form, "bGateUrlAdd");
    child<QListWidget>(&r.form, "lwGateUrls")->setCurrentRow(1);
    click(&r.form, "bGateUrlUp");
    click(&r.form, "bGateUrlsApply");
    QCOMPARE(storeSeenByAnotherProcess(r.fx.KioskFixture::root()),
             QStringList({"0 https://second.example/gate", "1 " + defaultUrl}));
}

// Fields that show what their key stands for (the folders in use for the
// paths, English for "default", the default skin's plug-in for "default",
// the default address for an empty list) write nothing while untouched: a
// Save after one change leaves those keys as they were, unset or written by
// hand, and raises that change's action alone.
inline void untouchedStandInsKeepTheirKeys(EditorRig& r, bool pathsByHand)
{
    QVERIFY(r.fx.ready());
    using namespace Setting;
    Settings* s = Settings::instance();
    const QString db = Settings::keyPath<uri>(uri::dbPath);
    const QString logs = Settings::keyPath<uri>(uri::logPath);
    const QString language = Settings::keyPath<general>(general::language);
    const QString skin = Settings::keyPath<general>(general::skin);
    s->setStorageValue(language, QStringLiteral("default"));
    s->setStorageValue(skin, QStringLiteral("default"));
    // As an installer writes them: the folders in use, with a closing slash.
    const QString dbText = ApplicationPaths::getInstance()->dbPath();
    const QString logsText = ApplicationPaths::getInstance()->logsPath();
    if (pathsByHand) {
        s->setStorageValue(db, dbText);
        s->setStorageValue(logs, logsText);
    }
    s->save();
    QSignalSpy languageChanged(&r.form, &AbstractSettingsForm::languageChanged);
    r.open();
    QCOMPARE(child<QComboBox>(&r.form, "cbLanguages")->currentData().toString(), QStringLiteral("en"));
    QCOMPARE(child<QComboBox>(&r.form, "cbStyle")->currentText(), QStringLiteral("qdefault"));
    QCOMPARE(child<QComboBox>(&r.form, "cbDatabasePath")->currentText() + QLatin1Char('/'), dbText);
    QCOMPARE(child<QListWidget>(&r.form, "lwGateUrls")->count(), 1);
    child<QCheckBox>(&r.form, "cbEnableSounds")->setChecked(false);
    click(&r.form, "pbNext");

    QCOMPARE(s->getStorageValue(Settings::keyPath<general>(general::soundEnabled)).toInt(), 0);
    QCOMPARE(s->getStorageValue(language).toString(), QStringLiteral("default"));
    QCOMPARE(s->getStorageValue(skin).toString(), QStringLiteral("default"));
    QCOMPARE(s->haveKey(db), pathsByHand);
    QCOMPARE(s->haveKey(logs), pathsByHand);
    if (pathsByHand) {
        QCOMPARE(s->getStorageValue(db).toString(), dbText);
        QCOMPARE(s->getStorageValue(logs).toString(), logsText);
    }
    QSettings* file = s->getStorage();
    file->sync();
    QVERIFY2(!file->childGroups().contains(QStringLiteral("gateUrls")), qPrintable(file->childGroups().join(' ')));
    QCOMPARE(r.helper.settingsChangeActions()
                 & int(AbstractAdminHelper::NeedRestartInterface | AbstractAdminHelper::NeedRestartAll),
             0);
    QCOMPARE(languageChanged.count(), 0);

    // An edited list is Save's to write, Apply or not.
    r.open();
    click(&r.form, "bGateUrlsEdit");
    child<QLineEdit>(&r.form, "leGateUrl")->setText("https://second.example/gate");
    click(&r.form, "bGateUrlAdd");
    click(&r.form, "pbNext");
    QCOMPARE(storeSeenByAnotherProcess(r.fx.KioskFixture::root()),
             QStringList({"0 " + SettingsHelpers::defaultGateUrl(), "1 https://second.example/gate"}));
}

}  // namespace EditorCases

// The cases above as test functions, run before the skin's own.
class EditorCasesTest : public QObject
{
    Q_OBJECT
public:
    // The collector editor panel's object name and the editor's default
    // gateway address.
    EditorCasesTest(const char* editorPanel, const QString& defaultUrl)
        : m_editorPanel(editorPanel), m_defaultUrl(defaultUrl)
    {
    }

private slots:
    void collectorsInTheStore()
    {
        EditorCases::EditorRig r;
        EditorCases::collectorsInTheStore(r);
    }
    void builtInCollectorsInTheSettings()
    {
        EditorCases::EditorRig r;
        EditorCases::builtInCollectorsInTheSettings(r);
    }
    void refusedCollectorStaysInTheEditor()
    {
        EditorCases::EditorRig r;
        EditorCases::refusedCollectorStaysInTheEditor(r, m_editorPanel);
    }
    void connectionCheckThroughTheQueue()
    {
        EditorCases::EditorRig r;
        EditorCases::connectionCheckThroughTheQueue(r);
    }
    void leavingEndsTheCheck()
    {
        EditorCases::EditorRig r;
        EditorCases::leavingEndsTheCheck(r);
    }
    void untouchedStandInsKeepTheirKeys_data()
    {
        QTest::addColumn<bool>("pathsByHand");
        QTest::newRow("paths unset") << false;
        QTest::newRow("paths written by hand") << true;
    }
    void untouchedStandInsKeepTheirKeys()
    {
        QFETCH(bool, pathsByHand);
        EditorCases::EditorRig r;
        EditorCases::untouchedStandInsKeepTheirKeys(r, pathsByHand);
    }
    void gateUrlsForTheGatewayService()
    {
        EditorCases::EditorRig r;
        EditorCases::gateUrlsForTheGatewayService(r, m_defaultUrl);
    }

private:
    const char* m_editorPanel;
    QString m_defaultUrl;
};

// Times the settings editor's load (setSettings with 40 plug-in files and 20
// style files present) and a Save with every key changed, against the same
// store reads, plug-in listings and writes done directly, in the same run.
// Built for both skins' editors.
// Run: build/bench/bench_settingsstore [rounds]   (QT_QPA_PLATFORM=offscreen)
#include <settings/settingsform.h>

#include <support/fakeadminhelper.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <utils/getports.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <cstdio>

#include "../common/benchreport.h"

namespace {

// The kiosk helper's plug-in listing, the rest canned.
class Helper : public FakeAdminHelper
{
public:
    // Turns the module loader's plug-in records into the choices the editor gets, with each path
    // put under plugins/. The direct side calls this same method, so its cost falls on both sides.
    QList<PluginChoice> getPluginsByType(PluginsInterface::_PluginType type) override
    {
        QList<PluginChoice> out;
        for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(type)) {
            PluginChoice c;
            c.path = QStringLiteral("plugins/") + info.fullFileName();
            c.name = info.caption;
            c.preferred = info.preferred;
            out << c;
        }
        return out;
    }
};

// Reads the settings file as plain text into a map from group/key to value; a file that cannot be
// opened gives an empty map. Only the first equals sign splits a line: under [a], the line b=1=2
// becomes key a/b with value 1=2. Escapes stay as written, which is enough for comparing two
// readings.
QMap<QString, QString> fileKeys()
{
    QMap<QString, QString> out;
    QFile f(ApplicationPaths::getInstance()->settingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString group;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1, line.size() - 2);
        else if (line.contains('='))
            out.insert(group + '/' + line.section('=', 0, 0), line.section('=', 1));
    }
    return out;
}

// Changes every field the Save writes; round picks the values.
void editAll(SettingsForm& form, int round)
{
    const QString tag = QString::number(round);
    // These fields get a number, 40 in even rounds and 41 in odd ones, so the value differs from
    // the round before. Other fields get their object name plus the round.
    const QStringList numbers = {"lePointId", "lePaperWidth", "leBigCharCount", "leSmallCharCount", "leProxyPort"};
    for (QLineEdit* e : form.findChildren<QLineEdit*>()) {
        // A line edit whose parent is a combo box is that box's own editor and is left to the
        // combo loop below.
        if (e->objectName().startsWith("leCollector") || e->objectName() == "leGateUrl" || !e->isEnabled()
            || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        e->setText(numbers.contains(e->objectName()) ? QString::number(40 + round % 2) : e->objectName() + tag);
    }
    for (QCheckBox* b : form.findChildren<QCheckBox*>())
        if (b->parentWidget() != form.findChild<QWidget*>("wAvailableNominals") && b->objectName() != "cbCollectorIsAdmin")
            b->setChecked(!b->isChecked());
    for (QComboBox* c : form.findChildren<QComboBox*>()) {
        if (c->objectName() == "cbCassetteNominals")
            continue;
        // Fixed lists move on one entry and wrap round: with three entries, index 2 goes to 0. A
        // list with a single entry has nothing to change to.
        if (c->isEditable())
            c->setEditText(c->objectName() + tag);
        else if (c->count() > 1)
            c->setCurrentIndex((c->currentIndex() + 1) % c->count());
        // Qt emits activated only for a user's choice, not for setCurrentIndex or setEditText, so
        // slots connected to it would not run without this.
        emit c->activated(c->currentIndex());   // as the user's pick
    }
    auto* layouts = form.findChild<QListWidget*>("lwKeyboardLayouts");
    // Odd rounds select only the first layout and even rounds ask for all of them, so the
    // selection changes from round to round when there are several.
    for (int i = 0; i < layouts->count(); ++i)
        layouts->item(i)->setSelected(round % 2 ? i == 0 : true);
    auto* z = form.findChild<QTimeEdit*>("teAutoZReport");
    // QTime wraps at midnight, so 23:59 becomes 00:00 and still counts as a change.
    z->setTime(z->time().addSecs(60));
}

// Sums in milliseconds, kept once for the editor and once for the direct work.
struct Times
{
    double load = 0;
    double save = 0;
};

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least two rounds are run, also when the argument is not a number.
    const int rounds = argc > 1 ? qMax(2, atoi(argv[1])) : 20;

    // A plug-ins folder of 40 device plug-in files and 20 skin styles.
    QTemporaryDir plugins, root;
    const QString built = QCoreApplication::applicationDirPath() + "/../bin/plugins/test/";
    const char* const stems[] = {"fakeprinter", "fakevalidator", "fakedispenser", "fakerecycler"};
    // The copies go through the four stems in turn, with the index added to keep names apart: i =
    // 5 gives fakevalidator5.plugin.so.
    for (int i = 0; i < 40; ++i)
        QFile::copy(built + stems[i % 4] + ".plugin.so", plugins.filePath(QString("%1%2.plugin.so").arg(stems[i % 4]).arg(i)));
    // Creates forms as well as resources; the files written below need both folders.
    QDir(plugins.path()).mkpath("forms/resources");
    // Indexes 0 to 15 become style files in forms/resources, and 16 to 19 become skin plug-in
    // names in forms. Opening for writing is enough to create each one, empty.
    for (int i = 0; i < 20; ++i) {
        QFile style(plugins.filePath(i < 16 ? QString("forms/resources/qdefault_style%1.rcc").arg(i)
                                            : QString("forms/skin%1.plugin.so").arg(i)));
        style.open(QIODevice::WriteOnly);
    }
    // The environment is set before the paths and the store are created, so anything they read
    // from it at that point already names the temporary folders.
    qputenv("TARVIK_PLUGINS", plugins.path().toUtf8());
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    qputenv("TARVIK_COM_PORTS", "ttyS0,ttyS1,ttyS2,ttyUSB0");
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings* store = Settings::instance();
    store->saveDefaultValues<Setting::general>();
    store->save();

    // Declared before the form, so it is destroyed after the form that was given its address.
    Helper helper;
    SettingsForm form;
    form.setAdminHelper(&helper);

    // A warm-up round, which also names the keys a Save writes.
    form.setSettings(":/keyboard.ini");
    // Read after the load and before the edits, so the difference from the second reading is what
    // the Save wrote.
    QMap<QString, QString> before = fileKeys();
    editAll(form, 0);
    form.on_pbNext_clicked();
    QStringList keys;
    const QMap<QString, QString> after = fileKeys();
    // Keeps the keys whose value changed. A key missing before compares as an empty string, so a
    // new key counts only when it has a value. The gateUrls entries are left out because the
    // direct side writes them as an array of its own.
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (!it.key().startsWith("gateUrls/") && before.value(it.key()) != it.value())
            keys << it.key();

    Times editor, direct;
    QElapsedTimer clock;
    // Starts at 1 because the warm-up used round 0, so the first timed edits use other values.
    for (int r = 1; r <= rounds; ++r) {
        clock.start();
        form.setSettings(":/keyboard.ini");
        editor.load += clock.nsecsElapsed() / 1e6;
        editAll(form, r);
        // Restarting here keeps the time spent in editAll out of the save.
        clock.restart();
        form.on_pbNext_clicked();
        editor.save += clock.nsecsElapsed() / 1e6;

        // The same reads, listings and writes without the editor.
        clock.restart();
        for (const QString& k : keys)
            if (store->haveKey(k))
                store->getStorageValue(k);
        // The listings go through the same helper the form holds. Their results are dropped, as
        // only the work matters.
        for (int type : {11, 23, 12, 13, 14, 15, 21, 24})
            helper.getPluginsByType(PluginsInterface::_PluginType(type));
        QDir(plugins.filePath("forms/resources")).entryList({"*.rcc"}, QDir::Files, QDir::Unsorted);
        ModuleLoader::pluginFiles(plugins.filePath("forms"), Settings::getPluginFileName("*"));
        QStringList ports;
        GetPorts().getPortList(ports, true);
        direct.load += clock.nsecsElapsed() / 1e6;
        clock.restart();
        // The round number in the value makes each write differ from the one before.
        for (const QString& k : keys)
            store->setStorageValue(k, k + QString::number(r));
        QSettings* raw = store->getStorage();
        // Removing the group first clears entries left by an earlier, longer array. endArray then
        // stores the size, here 1.
        raw->remove("gateUrls");
        raw->beginWriteArray("gateUrls");
        raw->setArrayIndex(0);
        raw->setValue("url", "https://gate.example");
        raw->setValue("priority", 0);
        raw->endArray();
        // Inside the timed stretch, so the direct side pays for its store's save as well.
        store->save();
        direct.save += clock.nsecsElapsed() / 1e6;
    }
    std::printf("keys written per Save: %d\n", int(keys.size()));
    std::printf("editor: load %7.2f ms  save %7.2f ms  total %7.2f ms\n", editor.load / rounds, editor.save / rounds,
                (editor.load + editor.save) / rounds);
    std::printf("direct: load %7.2f ms  save %7.2f ms  total %7.2f ms\n", direct.load / rounds, direct.save / rounds,
                (direct.load + direct.save) / rounds);
    // Load and save are added before dividing, so the longer phase weighs more: 300 + 100 ms
    // against 200 + 50 ms gives 1.6.
    const double ratio = (editor.load + editor.save) / (direct.load + direct.save);
    std::printf("ratio %.2f (goal: within 2x) %s\n", ratio, ratio <= 2 ? "met" : "missed");
    // The report takes the name of the running executable, so builds with different file names
    // report separately.
    BenchReport report(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit().constData());
    report.goal("load and Save against the direct work", ratio, 2);
    return report.finish();
}

// The settings file that every program of the kiosk shares, against an
// editor process killed at random moments while it loads, edits and saves,
// and against another process writing keys of its own while the editor saves.
// Built for both skins' editors, which include as settings/settingsform.h.

#include <settings/settingsform.h>

#include <support/childoutput.h>
#include <support/keptfiles.h>
#include <support/fakeadminhelper.h>
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

namespace {

// The test program starts itself again with one of these two variables set, and main() then
// becomes that child instead of running the tests.
const char* const EditorChild = "TARVIK_SETTINGS_EDITOR";   // "loop" or "once"
const char* const WriterChild = "TARVIK_SETTINGS_WRITER";   // the number of keys

using namespace Setting;

// The fields the editor child changes, with the two values it alternates.
struct Edited
{
    const char* widget;
    QString key;
    const char* a;
    const char* b;
};

// Both the child that fills the form and the test that reads the file use this list, so a new
// field is covered on both sides. The test compares raw file text without unescaping, so pick
// values that read the same in the file as in the field. Each widget must be a QLineEdit, as the
// child uses the lookup's result unchecked.
QList<Edited> editedFields()
{
    return {{"leDealerInn", Settings::keyPath<general>(general::dealerInn), "inn-a", "inn-b"},
            {"lePassword", Settings::keyPath<auth>(auth::password), "pass-a", "pass-b"},
            {"leProxyHost", Settings::keyPath<proxy>(proxy::host), "host-a", "host-b"},
            {"lePaperWidth", Settings::keyPath<devices>(devices::paperWidth), "58", "60"},
            {"leMonitoringUrl", Settings::keyPath<uri>(uri::monitoringServer), "https://a.example", "https://b.example"},
            {"leSenderEmail", Settings::keyPath<email>(email::feedbackEmail), "a@example", "b@example"}};
}

// The file as "group/key" -> text; false when a line is not a group, a key or
// empty (a file cut short or mixed up).
bool readFile(QMap<QString, QString>& out)
{
    // An empty file passes as well formed and gives an empty map, so a caller must also look for
    // the keys it expects.
    QFile f(ApplicationPaths::getInstance()->settingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString group;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        // "[general]" followed by "weatherCity=Omsk" becomes "general/weatherCity" with the text
        // "Omsk". Only the first equals sign splits a line, so later ones stay in the value, and a
        // line that starts with one is refused.
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1, line.size() - 2);
        else if (line.indexOf('=') > 0)
            out.insert(group + '/' + line.section('=', 0, 0), line.section('=', 1));
        else
            return false;
    }
    return true;
}

// Loads, edits and saves, alternating the two value sets, until killed (or
// once). Prints "saved" after each Save.
int editorChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    FakeAdminHelper helper;
    SettingsForm form;
    form.setAdminHelper(&helper);
    const bool once = qEnvironmentVariable(EditorChild) == QLatin1String("once");
    const QList<Edited> fields = editedFields();
    QTextStream out(stdout);
    for (int n = 1;; ++n) {
        // Loading again in each pass lets a kill land in the load as well as in the edit or the
        // save.
        form.setSettings(QStringLiteral(":/keyboard.ini"));
        // Odd passes write the b values and even ones the a values. The file starts with the a
        // values, so the first pass already changes each field.
        for (const Edited& e : fields)
            form.findChild<QLineEdit*>(QLatin1String(e.widget))->setText(QLatin1String(n % 2 ? e.b : e.a));
        form.findChild<QCheckBox*>(QStringLiteral("cbEnableSounds"))->setChecked(n % 2 == 0);
        form.on_pbNext_clicked();
        // endl flushes the line to the pipe at once. With a plain line end it could sit in the
        // buffer and be lost at the kill, and the parent would count too few saves.
        out << "saved " << n << endl;
        if (once)
            return 0;
    }
}

// Writes keys of a group the editor does not know, one save each.
int writerChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    // A value that is not a number gives 0, and the child then ends at once without writing a key.
    const int count = qEnvironmentVariableIntValue(WriterChild);
    Settings* s = Settings::instance();
    for (int i = 0; i < count; ++i) {
        s->setStorageValue(QStringLiteral("otherProgram/k%1").arg(i), i);
        // One save per key makes the file change again and again under the editor. Forty keys with
        // 20 ms between them take at least 800 ms.
        s->save();
        QThread::msleep(20);   // spread over several of the editor's saves
    }
    return 0;
}

// The caller owns the process returned and has to wait for its start itself.
QProcess* start(const char* variable, const QByteArray& value)
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable goes into a copy of the environment, so the test process never sees it set and
    // does not turn into a child.
    env.insert(QLatin1String(variable), QString::fromLatin1(value));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    // Errors go straight to the test's own output, while standard output stays readable for
    // counting the "saved" lines.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ChildOutput::watch(*p);
    p->start(QCoreApplication::applicationFilePath(), QStringList());
    return p;
}

} // namespace

class SettingsFormKillTest : public QObject
{
    Q_OBJECT
private slots:
    void killedAtRandomMoments();
    void anotherProgramWritesMeanwhile();
};

// All fifty rounds work on one file and never reset it, so damage from one kill is still there for
// the later checks.
void SettingsFormKillTest::killedAtRandomMoments()
{
    TempAppRoot root;
    root.storeDefaultSettings();
    Settings* s = Settings::instance();
    // What other programs keep in the file: an array, a group and a key the
    // editor never shows.
    QSettings* raw = s->getStorage();
    raw->beginWriteArray(QStringLiteral("watchedApps"));
    for (int i = 0; i < 2; ++i) {
        raw->setArrayIndex(i);
        raw->setValue(QStringLiteral("name"), QStringLiteral("app%1").arg(i));
    }
    raw->endArray();
    s->setStorageValue(QStringLiteral("otherProgram/marker"), QStringLiteral("keep me"));
    s->setStorageValue(Settings::keyPath<general>(general::weatherCity), QStringLiteral("Omsk"));
    for (const Edited& e : editedFields())
        s->setStorageValue(e.key, QLatin1String(e.a));
    s->save();
    // The keys as they stand before the first child runs. Later rounds must still have each of
    // them, whatever the values are by then.
    QMap<QString, QString> first;
    QVERIFY(readFile(first));

    int saves = 0;
    for (int round = 0; round < 50; ++round) {
        std::unique_ptr<QProcess> child(start(EditorChild, "loop"));
        QVERIFY2(child->waitForStarted(10000), qPrintable(ChildOutput::ending(*child, QStringLiteral("the editor"))));
        // The upper bound is excluded, so the delay is 100 to 699 ms, counted from the child's
        // start and including the time it needs to set itself up.
        const int killMs = int(QRandomGenerator::global()->bounded(100, 700));
        QTest::qWait(killMs);
        // This has to come before kill(), since a killed process also ends abnormally and could
        // not be told from one that crashed by itself.
        QVERIFY2(!ChildOutput::crashed(*child),
                 qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(*child, QStringLiteral("the editor"))));
        saves += QString::fromLatin1(child->readAllStandardOutput()).count(QStringLiteral("saved"));
        child->kill();
        // The file is read only once the child is gone, so nothing can still be writing to it.
        QVERIFY(child->waitForFinished(30000));
        // A failed round leaves the settings file for the reader.
        const KeepFilesOnFailure keep(QFileInfo(ApplicationPaths::getInstance()->settingsFile()).path(),
                                      QStringLiteral("round-%1-killed-at-%2ms").arg(round).arg(killMs));

        QMap<QString, QString> now;
        QVERIFY2(readFile(now), qPrintable(QString("round %1").arg(round)));
        for (auto it = first.constBegin(); it != first.constEnd(); ++it)
            QVERIFY2(now.contains(it.key()), qPrintable(QString("round %1 lost %2").arg(round).arg(it.key())));
        // Either value is right, because the kill can come before or after a save takes effect.
        for (const Edited& e : editedFields()) {
            const QString v = now.value(e.key);
            QVERIFY2(v == QLatin1String(e.a) || v == QLatin1String(e.b), qPrintable(e.key + "=" + v));
        }
        QCOMPARE(now.value("otherProgram/marker"), QString("keep me"));
        QCOMPARE(now.value("general/weatherCity"), QString("Omsk"));
        // QSettings numbers array entries from 1 in its keys, so the entry written with index 1 is
        // found under 2.
        QCOMPARE(now.value("watchedApps/2/name"), QString("app1"));
        QCOMPARE(now.value("watchedApps/size"), QString("2"));
    }
    // If no save had ever completed, the rounds would have tested only the loading.
    QVERIFY2(saves > 0, "no Save completed before a kill");
    // A lock file left by a killed save does not keep the next one waiting.
    std::unique_ptr<QProcess> last(start(EditorChild, "once"));
    // Opened only when the last child hangs, to show in the log what the lock file held.
    QFile lock(ApplicationPaths::getInstance()->settingsFile() + ".lock");
    const bool finished = last->waitForFinished(30000);
    if (!finished && lock.open(QIODevice::ReadOnly))
        qWarning("lock file: '%s'", lock.readAll().toHex().constData());
    QVERIFY2(finished, qPrintable(ChildOutput::ending(*last, QStringLiteral("the editor"))));
    QVERIFY2(last->exitStatus() == QProcess::NormalExit && last->exitCode() == 0,
             qPrintable(ChildOutput::ending(*last, QStringLiteral("the editor"))));
    QVERIFY(QString::fromLatin1(last->readAllStandardOutput()).contains("saved 1"));
    QMap<QString, QString> now;
    QVERIFY(readFile(now));
    // A single pass has n = 1, which is odd, so the first field must hold its b value.
    QCOMPARE(now.value(editedFields().first().key), QString("inn-b"));
}

// Here the editor runs in the test process and the writer is the child. Each side's keys must
// survive the other's saves.
void SettingsFormKillTest::anotherProgramWritesMeanwhile()
{
    TempAppRoot root;
    root.storeDefaultSettings();
    FakeAdminHelper helper;
    SettingsForm form;
    form.setAdminHelper(&helper);
    const int count = 40;
    std::unique_ptr<QProcess> writer(start(WriterChild, QByteArray::number(count)));
    QVERIFY(writer->waitForStarted(10000));
    int n = 0;
    auto* inn = form.findChild<QLineEdit*>(QStringLiteral("leDealerInn"));
    // Each pass loads the file afresh and saves a new number, v1, v2 and so on, so the last one is
    // known at the end. The wait runs the event loop, which lets the process state change when the
    // writer ends.
    do {
        form.setSettings(QStringLiteral(":/keyboard.ini"));
        inn->setText(QStringLiteral("v%1").arg(++n));
        form.on_pbNext_clicked();
        QTest::qWait(10);
    } while (writer->state() != QProcess::NotRunning && n < 100000);
    QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer->exitCode(), 0);
    // With n = 1 the writer was already gone at the first check, and the two had hardly met.
    QVERIFY2(n > 1, "the editor saved only after the writer");
    QMap<QString, QString> now;
    QVERIFY(readFile(now));
    // An editor save that put back an older picture of the file would lose some of these keys.
    for (int i = 0; i < count; ++i)
        QCOMPARE(now.value(QStringLiteral("otherProgram/k%1").arg(i)), QString::number(i));
    QCOMPARE(now.value(Settings::keyPath<general>(general::dealerInn)), QStringLiteral("v%1").arg(n));
}

// The child roles are settled before an application object exists, because each child makes its
// own and Qt allows one per process.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(EditorChild))
        return editorChild(argc, argv);
    if (qEnvironmentVariableIsSet(WriterChild))
        return writerChild(argc, argv);
    QApplication app(argc, argv);
    SettingsFormKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsformkill.moc"

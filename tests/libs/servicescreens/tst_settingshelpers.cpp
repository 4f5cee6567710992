/*
 * Checks how the gateway address list travels between a list widget, the settings store and a
 * second process, and how posted keys reach the focused widget. The executable has two roles:
 * started plainly it runs the tests, and started with SETTINGSHELPERS_PRINT in its environment it
 * prints the stored list and exits. The saving test starts its own binary in the second role and
 * compares what it prints. The tests each get a new TempAppRoot, made in init and dropped in
 * cleanup.
 */
#include "settingshelpers.h"
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// The child's way: read the array as the gateway service does and print it.
int printGateUrls()
{
    QSettings* storage = Settings::instance()->getStorage();
    const int n = storage->beginReadArray(QStringLiteral("gateUrls"));
    QTextStream out(stdout);
    for (int i = 0; i < n; ++i) {
        // The index has to be set before the two reads, because it selects the array entry that
        // "url" and "priority" are looked up in.
        storage->setArrayIndex(i);
        out << storage->value("url").toString() << ' ' << storage->value("priority").toInt() << '\n';
    }
    storage->endArray();
    return 0;
}

QStringList rows(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

}

class TestSettingsHelpers : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_root = std::make_unique<TempAppRoot>(); }
    void cleanup() { m_root.reset(); }

    void defaultAddressWhenNoneStored_data();
    void defaultAddressWhenNoneStored();
    void savedListReadByAnotherProcess();
    void keysGoToTheFocusWidgetOnly();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TestSettingsHelpers::defaultAddressWhenNoneStored_data()
{
    QTest::addColumn<bool>("writeEmpty");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestSettingsHelpers::defaultAddressWhenNoneStored()
{
    QFETCH(bool, writeEmpty);
    QListWidget list;
    // In the "missing" row this entry is still there at load time, so the comparison of the rows
    // shows that loading replaces the widget's content and does not add to it.
    list.addItem("stale");
    if (writeEmpty) {
        // Saving one row and then none leaves a store that was written but holds an empty list,
        // unlike the "missing" row, where nothing was ever saved.
        SettingsHelpers::saveGateUrls(&list);
        list.clear();
        SettingsHelpers::saveGateUrls(&list);
    }
    const QString summary = SettingsHelpers::loadGateUrls(&list);
    QCOMPARE(SettingsHelpers::defaultGateUrl(), QStringLiteral("https://gate.vorny.net"));
    QCOMPARE(rows(list), QStringList{SettingsHelpers::defaultGateUrl()});
    QCOMPARE(summary, "1) " + SettingsHelpers::defaultGateUrl() + "<br/>");
}

void TestSettingsHelpers::savedListReadByAnotherProcess()
{
    QListWidget list;
    list.addItems({"https://a.example/pay", "not an address", "http://b.example"});
    SettingsHelpers::saveGateUrls(&list);
    list.clear();
    QCOMPARE(SettingsHelpers::loadGateUrls(&list),
             QStringLiteral("1) https://a.example/pay<br/>2) not an address<br/>3) http://b.example<br/>"));
    QCOMPARE(rows(list), QStringList({"https://a.example/pay", "not an address", "http://b.example"}));

    // A shorter list leaves no entries of the longer one behind.
    list.takeItem(1);
    // Two rows remain, so the child must print exactly two lines, with the row numbers 0 and 1 as
    // priorities.
    SettingsHelpers::saveGateUrls(&list);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable is put into a copy of the environment handed to the child; in this process it
    // stays unset.
    env.insert("SETTINGSHELPERS_PRINT", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
             QStringLiteral("https://a.example/pay 0\nhttp://b.example 1\n"));
}

void TestSettingsHelpers::keysGoToTheFocusWidgetOnly()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    SettingsHelpers::postKeyToFocus(Qt::Key_Space, "a");
    // The event loop has not run since the post, so the text must still be empty here;
    // QTRY_COMPARE then spins the loop until the key arrives.
    QCOMPARE(edit->text(), QString());   // queued, not sent
    QTRY_COMPARE(edit->text(), QStringLiteral("a"));
    SettingsHelpers::postKeyToFocus(Qt::Key_Backspace, QString());
    QTRY_COMPARE(edit->text(), QString());
    QCOMPARE(other->text(), QString());

    edit->clearFocus();
    QTRY_VERIFY(!QApplication::focusWidget());
    SettingsHelpers::postKeyToFocus(Qt::Key_Space, "b");   // dropped
    QCoreApplication::processEvents();
    QCOMPARE(edit->text() + other->text(), QString());
}

int main(int argc, char** argv)
{
    // This comes before any application object exists, since a process may hold only one: the
    // printing role needs no window system, the tests do.
    if (qEnvironmentVariableIsSet("SETTINGSHELPERS_PRINT")) {
        QCoreApplication app(argc, argv);
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());   // the root from TARVIK_ROOT
        return printGateUrls();
    }
    QApplication app(argc, argv);
    TestSettingsHelpers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingshelpers.moc"

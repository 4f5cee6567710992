/*
 * Tests Tester, the window that combines views for one object, and Testers, the registry that
 * keeps such windows as named tabs. A Kind value picks both an object and the meta-object handed
 * over with it, which lets the table-driven tests cover matching, mismatching and absent objects.
 * Edits are made in the views and then read back from the object, while signals are checked
 * through the tester's log. The registry tests follow entries, tab indices and serials while
 * objects are added, replaced and destroyed. The program can also start itself with a flag to test
 * the registry at the end of an event loop.
 */
#include "dialoganswer.h"
#include "entrywidgets.h"
#include "messagelog.h"
#include "testerprobe.h"

#include <widgetbench/methodsview.h>
#include <widgetbench/paymentfieldview.h>
#include <widgetbench/propertiesview.h>
#include <widgetbench/qssview.h>
#include <widgetbench/signalsview.h>
#include <widgetbench/tester.h>
#include <widgetbench/testers.h>
#include <widgetbench/uiparser.h>

#include <ui_paymentfieldview.h>
#include <ui_qssview.h>

#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>

#include <common/applicationpaths.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Each value selects an object in make() and a class in metaFor(); a new value needs a case in
// both.
enum Kind { SkinNumber, SkinText, TestNumber, TestText, PlainWidget, PlainObject, NoObject, WrongClass };

// The caller owns the result, which is null for NoObject.
QObject* make(Kind kind)
{
    switch (kind) {
    case SkinNumber: return new WgtPaymentNumber;
    case SkinText: return new WgtPaymentText;
    case TestNumber: return new NumberEntry;
    case TestText: return new TextEntry;
    case PlainWidget: return new QWidget;
    case PlainObject:
    case WrongClass: return new QObject;
    case NoObject: return nullptr;
    }
    return nullptr;
}

// WrongClass pairs a plain QObject from make() with TextEntry's meta-object, so object and class
// disagree on purpose. NoObject still gets a class, since a tester can be built from the class
// alone.
const QMetaObject* metaFor(Kind kind)
{
    switch (kind) {
    case SkinNumber: return &AbstractWgtPaymentNumber::staticMetaObject;
    case SkinText: return &AbstractWgtPaymentText::staticMetaObject;
    case TestNumber: return &NumberEntry::staticMetaObject;
    case TestText:
    case WrongClass: return &TextEntry::staticMetaObject;
    case PlainWidget: return &QWidget::staticMetaObject;
    case PlainObject:
    case NoObject: return &QObject::staticMetaObject;
    }
    return nullptr;
}

// Body of the child process that instanceAtProgramEnd() starts. It returns 0 only if the event
// loop ended with code 0 and the shared registry is already gone at that point, otherwise 1.
int runRegistryProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed before it, as widgets must be.
    QWidget widget;
    Testers::instance()->addTester(&widget, "widget");
    // A zero timer fires once the loop runs, so exec() is really entered and left. Calling quit()
    // before exec() would have no effect.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int code = app.exec();
    return Testers::instance() == nullptr && code == 0 ? 0 : 1;
}

}

class TestTester : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void views_data();
    void views();
    void ownDeclarationsOnly();
    void fieldEdits_data();
    void fieldEdits();
    void skinScreensTakeFields();
    void propertyEdits();
    void registryKeepsEntries();
    void destructionRemovesOneEntry();
    void addAndReplaceByName();
    void registryDestruction();
    void instanceAtProgramEnd();
    void styleSheetsOnTheSkinScreen();
    void screenshots();

private:
    QScopedPointer<TempAppRoot> m_root;
};

void TestTester::initTestCase()
{
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
    // The logo of the test provider, so that its identifier shows.
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    QVERIFY(QDir().mkpath(logos));
    // The name is appended without a separator, so the path has to end with one for the file to
    // land in the folder. QFile::copy() doesn't overwrite, which suits a fresh temporary root.
    QVERIFY(QFile::copy(":/logos/no_picture.png", logos + "be2.png"));
}

void TestTester::views_data()
{
    // The kind travels as an int because a test column needs a type known to QVariant; views()
    // casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("showProperties");
    QTest::addColumn<QStringList>("row");

    // The expected rows follow simple rules: the field form appears for payment entries, the
    // properties view follows the flag, the methods view is there in each row, and the style sheet
    // view needs a widget. An object of the wrong class gets the row of a plain object.
    const QString fields = "PaymentFieldView:0", props = "PropertiesView:0", methods = "MethodsView:0",
                  qss = "QssView:0";
    QTest::newRow("skin number entry") << int(SkinNumber) << true << QStringList({fields, props, methods, qss});
    QTest::newRow("skin number entry, no properties") << int(SkinNumber) << false << QStringList({fields, methods, qss});
    QTest::newRow("skin text entry") << int(SkinText) << true << QStringList({fields, props, methods, qss});
    QTest::newRow("test number entry") << int(TestNumber) << false << QStringList({fields, methods, qss});
    QTest::newRow("test text entry") << int(TestText) << true << QStringList({fields, props, methods, qss});
    QTest::newRow("plain widget") << int(PlainWidget) << true << QStringList({props, methods, qss});
    QTest::newRow("plain widget, no properties") << int(PlainWidget) << false << QStringList({methods, qss});
    QTest::newRow("plain object") << int(PlainObject) << true << QStringList({props, methods});
    QTest::newRow("no object") << int(NoObject) << true << QStringList({props, methods});
    QTest::newRow("no object, no properties") << int(NoObject) << false << QStringList({methods});
    QTest::newRow("object of another class") << int(WrongClass) << true << QStringList({props, methods});
}

void TestTester::views()
{
    QFETCH(int, kind);
    QFETCH(bool, showProperties);
    QFETCH(QStringList, row);

    QScopedPointer<QObject> object(make(Kind(kind)));
    // Has to exist before the tester, because the message about a wrong class comes while the
    // tester is built.
    MessageLog log;
    Tester tester(object.data(), metaFor(Kind(kind)), showProperties);
    QCOMPARE(rowOf(tester), row);
    QCOMPARE(tester.propertiesView() != nullptr, showProperties);
    QVERIFY(tester.signalsView() && tester.methodsView());
    // Views are the tester's children through its layout.
    for (QWidget* view : tester.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(view->parentWidget(), static_cast<QWidget*>(&tester));
    if (Kind(kind) == WrongClass) {
        // A mismatch is reported and the object dropped: the tester then answers null for its
        // object, as if none had been given.
        QCOMPARE(log.messages(), QStringList({"QObject is no TextEntry"}));
        QVERIFY(!tester.object());
    }
}

void TestTester::ownDeclarationsOnly()
{
    WgtPaymentNumber number;
    Tester tester(&number, &AbstractWgtPaymentNumber::staticMetaObject, true);
    // What the number entry's interface declares itself.
    QCOMPARE(methodTitles(tester), numberEntryMethods());
    QVERIFY(tester.propertiesView()->findChildren<QLineEdit*>().isEmpty());   // it declares no properties

    // Only its own signal is logged, also when the methods panel invokes it.
    emit number.nextClicked();
    // Two lines are expected from two calls: the first method raises the signal from inside the
    // widget, the second call invokes the signal itself. The nextClicked() emitted just before is
    // inherited and leaves no line.
    invokeFromPanel(tester, "onAdminButtonClick()");
    invokeFromPanel(tester, "needGoToAdmin(QString)");
    QCOMPARE(logLines(tester), QStringList({"needGoToAdmin(QString)", "needGoToAdmin(QString)"}));

    // The text entry's interface: its signals, with the Field one logged but
    // not callable.
    WgtPaymentText text;
    Tester textTester(&text, &AbstractWgtPaymentText::staticMetaObject, false);
    const QStringList titles = methodTitles(textTester);
    // The signals lead the list. With paymentFieldChanged(Field) left out, the first three titles
    // are exactly the callable ones.
    QCOMPARE(titles.mid(0, 3), QStringList({"backClicked()", "nextClicked()", "resetFormTimeout(int)"}));
    QVERIFY(!titles.contains("setKeyboards(QString,QStringList)"));
    QVERIFY(titles.contains("getFieldText()") && titles.contains("onNextClick()"));
    emit text.paymentFieldChanged(Field());
    emit text.backClicked();
    QCOMPARE(logLines(textTester), QStringList({"paymentFieldChanged(Field)", "backClicked()"}));
}

void TestTester::fieldEdits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("calls");

    // The number entry's five-argument form shows the provider's help first;
    // the text entry's three-argument form has none.
    QTest::newRow("number entry") << int(TestNumber) << QStringList({"info Test be2.png", "caption A", "step 0 10"});
    QTest::newRow("text entry") << int(TestText) << QStringList({"caption A", "step 0 10"});
}

void TestTester::fieldEdits()
{
    QFETCH(int, kind);
    QFETCH(QStringList, calls);

    QScopedPointer<QObject> object(make(Kind(kind)));
    Tester tester(object.data(), metaFor(Kind(kind)), false);
    Ui::PaymentFieldView* ui = tester.paymentFieldView()->form();
    // The static_cast is valid only while the kind matches the object make() built. Any kind other
    // than TestNumber is taken for a TextEntry, so a further row with another kind would need its
    // own branch.
    QStringList* seen = kind == TestNumber ? &static_cast<NumberEntry*>(object.data())->calls
                                           : &static_cast<TextEntry*>(object.data())->calls;
    // One character is one edit, so the list holds exactly one set of calls.
    QTest::keyClicks(ui->lineEditCaption, "A");
    QCOMPARE(*seen, calls);

    // Every edit reaches the widget with the whole field.
    seen->clear();
    QTest::keyClicks(ui->lineEditUserValue, "42");
    ui->spinBoxMaxLength->setValue(5);
    // Two keystrokes and one spin box change make three edits. The number entry therefore records
    // 3 * 3 = 9 calls and the text entry 3 * 2 = 6.
    QCOMPARE(seen->size(), 3 * calls.size());
    // Succeeds for both kinds, as the number entry is a text entry too; the lines below use the
    // pointer directly.
    AbstractWgtPaymentText* entry = qobject_cast<AbstractWgtPaymentText*>(object.data());
    QCOMPARE(entry->currentField(), tester.paymentFieldView()->field());
    QCOMPARE(entry->getFieldText(), QStringLiteral("42"));
}

void TestTester::skinScreensTakeFields()
{
    WgtPaymentNumber number;
    Tester numberTester(&number, &AbstractWgtPaymentNumber::staticMetaObject, false);
    Ui::PaymentFieldView* ui = numberTester.paymentFieldView()->form();
    type(ui->lineEditCaption, "Номер телефона");
    QTest::keyClicks(ui->lineEditUserValue, "9031234567");
    // The labels are found by object name, so renaming them in the skin's form makes findChild()
    // return null here.
    QCOMPARE(number.findChild<QLabel*>("lFieldCaption")->text(), QStringLiteral("Номер телефона"));
    // The real screen's form of the "step 0 10" call that the test entries record.
    QCOMPARE(number.findChild<QLabel*>("lStep")->text(), QStringLiteral("Step 0 of 10"));
    QVERIFY(number.findChild<QLabel*>("lInfo")->text().contains("Test"));
    QCOMPARE(number.getFieldText(), QStringLiteral("9031234567"));

    WgtPaymentText text;
    Tester textTester(&text, &AbstractWgtPaymentText::staticMetaObject, false);
    // From here on the pointer refers to the second tester's form.
    ui = textTester.paymentFieldView()->form();
    type(ui->lineEditCaption, "Фамилия");
    type(ui->lineEditUserValue, "Иванов");
    QCOMPARE(text.findChild<QLabel*>("lFieldCaption")->text(), QStringLiteral("Фамилия"));
    QCOMPARE(text.getFieldText(), QStringLiteral("Иванов"));
    QCOMPARE(text.currentField().userValue, QStringLiteral("Иванов"));
}

void TestTester::propertyEdits()
{
    TextEntry entry;
    Tester tester(&entry, &TextEntry::staticMetaObject, true);
    // Editors carry the name of their property as object name, which is how the tests find them.
    QLineEdit* title = tester.propertiesView()->findChild<QLineEdit*>("title");
    QCOMPARE(title->text(), QStringLiteral("first"));
    // Clearing is an edit as well: the object's title becomes empty first and then grows with each
    // key to "new".
    title->clear();
    QTest::keyClicks(title, "new");
    QCOMPARE(entry.m_title, QStringLiteral("new"));
    // A value set by code on the editor travels the same way as a typed one, because the spin box
    // signals any change of value.
    tester.propertiesView()->findChild<QSpinBox*>("limit")->setValue(-9);
    QCOMPARE(entry.m_limit, -9);

    // Without an object the editors show empty values and edits go nowhere.
    Tester empty(nullptr, &TextEntry::staticMetaObject, true);
    QLineEdit* none = empty.propertiesView()->findChild<QLineEdit*>("title");
    QCOMPARE(none->text(), QString());
    QTest::keyClicks(none, "x");
    // The other tester shows the same class but has no object, so the "x" typed there must not
    // turn up in this entry.
    QCOMPARE(entry.m_title, QStringLiteral("new"));

    // A Qt widget's own properties.
    QLabel label("before");
    Tester labelTester(&label, &QLabel::staticMetaObject, true);
    QLineEdit* labelText = labelTester.propertiesView()->findChild<QLineEdit*>("text");
    QCOMPARE(labelText->text(), QStringLiteral("before"));
    // With the old text selected, the first key replaces it; otherwise the label would end up with
    // both texts joined.
    labelText->selectAll();
    QTest::keyClicks(labelText, "after");
    QCOMPARE(label.text(), QStringLiteral("after"));
    QCheckBox* wrap = labelTester.propertiesView()->findChild<QCheckBox*>("wordWrap");
    // Clicks near the left edge, where the indicator is. A check box stretched by its layout
    // ignores clicks in the empty space beside its text, which is where its centre may lie.
    QTest::mouseClick(wrap, Qt::LeftButton, {}, QPoint(5, wrap->height() / 2));
    QVERIFY(label.wordWrap());
    labelTester.propertiesView()->findChild<QSpinBox*>("margin")->setValue(7);
    QCOMPARE(label.margin(), 7);
    QVERIFY(!labelTester.propertiesView()->findChild<QWidget*>("objectName"));   // QObject's, not QLabel's
    labelTester.resize(1200, 700);
    saveScreenshot(&labelTester, "tester_qlabel");

    // The object went away under the tester.
    QScopedPointer<TextEntry> gone(new TextEntry);
    Tester late(gone.data(), &TextEntry::staticMetaObject, true);
    gone.reset();
    // The editor outlives the object, so typing into it must neither crash nor write anywhere, and
    // the tester must have forgotten the pointer.
    QTest::keyClicks(late.propertiesView()->findChild<QLineEdit*>("title"), "y");
    QVERIFY(!late.object());
}

void TestTester::registryKeepsEntries()
{
    // A registry of its own, apart from Testers::instance(). It is declared before the objects, so
    // they are destroyed while it still exists and their entries are removed in the normal way.
    Testers registry;
    // There is no tab widget until the first tester is added.
    QVERIFY(!registry.tabWidget());
    QWidget a;
    QObject b;
    TextEntry c;
    registry.addTester(&a, "a");
    registry.addTester(&b, "b");
    registry.addTester(&c, "c");

    QTabWidget* tabs = registry.tabWidget();
    QVERIFY(tabs);
    // Nothing in the test shows the tab widget; the registry does so itself.
    QVERIFY(tabs->isVisible());
    QCOMPARE(tabs->count(), 3);
    // A local copy, unaffected by later changes to the registry; tests that change it fetch the
    // entries again.
    const QHash<QString, TesterEntry> entries = registry.entries();
    QCOMPARE(entries.size(), 3);
    const QStringList names = {"a", "b", "c"};
    const QList<QObject*> objects = {&a, &b, &c};
    for (int i = 0; i < names.size(); ++i) {
        const TesterEntry e = entries.value(names.at(i));
        QCOMPARE(e.object, objects.at(i));
        QCOMPARE(e.tabIndex, i);
        // Serials count registrations from 1, while tab indices count from 0.
        QCOMPARE(e.serial, i + 1);
        QCOMPARE(tabs->tabText(i), names.at(i));
        // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
        QCOMPARE(tabs->widget(i), static_cast<QWidget*>(e.tester));
        QCOMPARE(e.tester->object(), objects.at(i));
        QVERIFY(e.tester->propertiesView());
    }
    // The object's own class is shown.
    QVERIFY(entries.value("c").tester->propertiesView()->findChild<QLineEdit*>("title"));
    QVERIFY(entries.value("c").tester->paymentFieldView());
}

void TestTester::destructionRemovesOneEntry()
{
    Testers registry;
    QWidget a;
    QScopedPointer<QWidget> b(new QWidget);
    QWidget c;
    QScopedPointer<QObject> twice(new QObject);
    registry.addTester(&a, "a");
    registry.addTester(b.data(), "b");
    registry.addTester(&c, "c");
    // Turns null when the tester is deleted, which is how the test sees that removing the entry
    // deletes the window too.
    QPointer<Tester> testerOfB = registry.entries().value("b").tester;

    // An object without an entry changes nothing.
    QObject stranger;
    // Calls the slot by name, as a destroyed signal would, with an object that was never
    // registered. The returned value only tells that the slot was found and called.
    QVERIFY(QMetaObject::invokeMethod(&registry, "onDestroyed", Q_ARG(QObject*, &stranger)));
    QCOMPARE(registry.entries().size(), 3);
    QCOMPARE(registry.tabWidget()->count(), 3);

    b.reset();
    // No events are processed in between, so the tester is deleted right away and not scheduled
    // for later.
    QVERIFY(testerOfB.isNull());
    QHash<QString, TesterEntry> entries = registry.entries();
    QCOMPARE(entries.keys().size(), 2);
    QVERIFY(!entries.contains("b"));
    QTabWidget* tabs = registry.tabWidget();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(entries.value("a").tabIndex, 0);
    // The third tab moves from index 2 to 1 when "b" goes, so the stored index has to be brought
    // down with it.
    QCOMPARE(entries.value("c").tabIndex, 1);   // the later tab is still found
    QCOMPARE(tabs->widget(1), static_cast<QWidget*>(entries.value("c").tester));
    QCOMPARE(tabs->tabText(1), QStringLiteral("c"));

    // One object under two names: each name has its entry, both go.
    registry.addTester(twice.data(), "first");
    registry.addTester(twice.data(), "second");
    // The tabs are now a, c, first and second.
    QCOMPARE(tabs->count(), 4);
    // One destruction has to remove two entries; the stored index of "c" must still point to its
    // own tab afterwards.
    twice.reset();
    entries = registry.entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->widget(entries.value("c").tabIndex), static_cast<QWidget*>(entries.value("c").tester));
}

void TestTester::addAndReplaceByName()
{
    Testers registry;
    QWidget a;
    QScopedPointer<QWidget> old(new QWidget);
    QWidget fresh;
    registry.addTester(&a, "a");
    registry.addTester(old.data(), "screen");
    QPointer<Tester> oldTester = registry.entries().value("screen").tester;

    {
        // Lives only in this block, so the list compared holds nothing from the calls before it.
        MessageLog log;
        registry.addTester(&fresh, "screen");   // a known name keeps its entry
        QCOMPARE(log.messages(), QStringList({"A tester named screen is registered already"}));
    }
    // The refused call changes neither object nor tab count, and it uses up no serial, as the
    // check for serial 3 below shows.
    QCOMPARE(registry.entries().value("screen").object, old.data());
    QCOMPARE(registry.tabWidget()->count(), 2);

    // Unlike addTester(), this takes over a known name: the old tester is deleted and the new one
    // gets the same tab position.
    registry.replaceTester(&fresh, "screen");
    QVERIFY(oldTester.isNull());
    TesterEntry entry = registry.entries().value("screen");
    QCOMPARE(entry.object, &fresh);
    QCOMPARE(entry.tabIndex, 1);
    // "a" had 1 and the first "screen" had 2. The replacement counts as a new registration and
    // gets 3, although its tab index stays 1.
    QCOMPARE(entry.serial, 3);
    QCOMPARE(registry.tabWidget()->count(), 2);
    QCOMPARE(registry.tabWidget()->widget(1), static_cast<QWidget*>(entry.tester));
    QCOMPARE(registry.tabWidget()->tabText(1), QStringLiteral("screen"));

    // The replaced object is no longer watched.
    old.reset();
    QCOMPARE(registry.entries().size(), 2);
    QCOMPARE(registry.tabWidget()->count(), 2);

    // An unknown name is added.
    QObject other;
    registry.replaceTester(&other, "other");
    QCOMPARE(registry.entries().size(), 3);
    QCOMPARE(registry.entries().value("other").tabIndex, 2);
}

void TestTester::registryDestruction()
{
    QWidget a;
    // Declared outside the block, so they can still be asked after the registry is gone.
    QPointer<QTabWidget> tabs;
    QPointer<Tester> tester;
    {
        Testers registry;
        registry.addTester(&a, "a");
        tabs = registry.tabWidget();
        tester = registry.entries().value("a").tester;
    }
    // Scheduled, not done at once; the testers go with the tabs.
    QVERIFY(!tabs.isNull());
    // Deferred deletes wait for an event loop, which isn't running here, so they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tabs.isNull());
    QVERIFY(tester.isNull());
}

void TestTester::instanceAtProgramEnd()
{
    QCOMPARE(Testers::instance(), Testers::instance());
    // A program that registers a tester and leaves its event loop ends cleanly.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same executable; main() sees the flag and runs runRegistryProgram() instead of
    // the tests. A process of its own is needed because the application here has to live on for
    // the remaining tests.
    child.start(QCoreApplication::applicationFilePath(), {"--registry-program"});
    // Waits up to 30 seconds, so a child whose loop never ends fails the test rather than blocking
    // it.
    QVERIFY(child.waitForFinished(30000));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestTester::styleSheetsOnTheSkinScreen()
{
    // The skin's own designer form, copied so that nothing is written
    // beside the sources.
    QTemporaryDir dir;
    // The environment variable must name the source tree. If it is unset the path starts with
    // "/plugins" and the copy below fails.
    const QString form = qEnvironmentVariable("TARVIK_SOURCE_DIR")
                         + "/plugins/forms/qdefault/forms17/wgtpaymenttext17.ui";
    QVERIFY(QFile::copy(form, dir.filePath("wgtpaymenttext17.ui")));

    WgtPaymentText text;
    text.setKeyboards(":/keyboard.ini", {"EN"});
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    Tester tester(&text, &AbstractWgtPaymentText::staticMetaObject, false);
    Ui::QssView* ui = tester.qssView()->form();
    DialogSeen generate;
    clickAndAnswer(ui->pushButtonGenerateQss, dir.path(), &generate);
    // entryList() sorts by name, so the order of the two sheets is fixed.
    QCOMPARE(QDir(dir.path()).entryList({"*.qss"}),
             QStringList({"wgtpaymenttext17_1024x640.qss", "wgtpaymenttext17_1280x800.qss"}));

    // The screen's own sheet beside them, so that both can be ticked.
    const QString skinSheet = text.styleSheet();
    // An empty text would let the startsWith() check below pass for any sheet, so it is ruled out
    // here.
    QVERIFY(!skinSheet.isEmpty());
    // The name sorts before "wgtpaymenttext17", which puts this sheet at box 0 and the 1024x640
    // one at box 1. The indices used below depend on that.
    QFile own(dir.filePath("a_skin.qss"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write(skinSheet.toUtf8());
    // Closing flushes the text to disk before the view reads the folder.
    own.close();

    DialogSeen open;
    clickAndAnswer(ui->pushButtonOpenDir, dir.path(), &open);
    QList<QCheckBox*> boxes = tester.qssView()->styleSheetBoxes();
    QStringList names;
    for (QCheckBox* box : boxes)
        names << box->text();
    QCOMPARE(names, QStringList({"a_skin", "wgtpaymenttext17_1024x640", "wgtpaymenttext17_1280x800"}));
    const auto tick = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); };
    // Only the generated sheet is on now, so the screen's sheet must begin with its first rule,
    // and the geometry in that rule resizes the screen.
    tick(boxes.at(1));
    QVERIFY(text.styleSheet().startsWith("QWidget#WgtPaymentText17 {qproperty-geometry:rect(0 0 1024 640);}"));
    QCOMPARE(text.size(), QSize(1024, 640));
    tick(boxes.at(0));
    // Box 0 was ticked second, yet its sheet comes first: the sheets are joined in the order of
    // the boxes, not of the clicks. The generated one stays at the end.
    QVERIFY(text.styleSheet().startsWith(skinSheet));
    QVERIFY(text.styleSheet().endsWith("QPushButton#pbNext {qproperty-geometry:rect(767 504 237 126);}\n"));
    // The entry frame takes its design place scaled from 1280 x 800.
    QFile file(form);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QRect design;
    for (const UiParser::WidgetInfo& w : UiParser().parseWidgetGeometry(QString::fromUtf8(file.readAll()))) {
        if (w.name == "fPaymentField")
            design = w.rect;
    }
    // A default QRect is invalid, so this fails if the form holds no such frame.
    QVERIFY(design.isValid());
    // 1024 / 1280 and 640 / 800 are both 0.8. The result is cut and not rounded: an x of 959 would
    // give 767.2 and so 767.
    QCOMPARE(text.findChild<QWidget*>("fPaymentField")->geometry(),
             QRect(int(design.x() * 0.8), int(design.y() * 0.8), int(design.width() * 0.8), int(design.height() * 0.8)));
    saveScreenshot(&text, "wgtpaymenttext_qss_1024x640");

    // Both unticked, the screen is left without a sheet.
    tick(boxes.at(0));
    tick(boxes.at(1));
    QCOMPARE(text.styleSheet(), QString());
}

void TestTester::screenshots()
{
    WgtPaymentText text;
    text.setKeyboards(":/keyboard.ini", {"EN"});
    text.show();
    Tester tester(&text, &AbstractWgtPaymentText::staticMetaObject, true);
    tester.resize(1600, 900);
    tester.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tester));
    Ui::PaymentFieldView* ui = tester.paymentFieldView()->form();
    QTest::keyClicks(ui->lineEditName, "surname");
    type(ui->lineEditCaption, "Фамилия плательщика");
    ui->spinBoxMaxLength->setValue(20);
    type(ui->lineEditUserValue, "Иванов");
    // Invokes a signal from the panel, so the log must hold this one line in spite of all the
    // edits before it.
    invokeFromPanel(tester, "backClicked()");
    QCOMPARE(text.getFieldText(), QStringLiteral("Иванов"));
    QCOMPARE(logLines(tester), QStringList({"backClicked()"}));
    saveScreenshot(&tester, "tester_wgtpaymenttext");
    saveScreenshot(&text, "wgtpaymenttext_1280x800");

    // Previewed at 1024 x 768 from the style sheet view.
    QComboBox* box = tester.qssView()->form()->comboBoxResolution;
    // The box starts on the size wanted here, and a choice that doesn't change raises nothing.
    // Moving down and back up makes it a real change, which resizes the screen.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);   // "1280x1024" first, then back up to the first size
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), QStringLiteral("1024x768"));
    QCOMPARE(text.size(), QSize(1024, 768));
    saveScreenshot(&text, "wgtpaymenttext_1024x768");

    WgtPaymentNumber number;
    number.setKeyboards(":/keyboard.ini", {"EN"});
    Tester numberTester(&number, &AbstractWgtPaymentNumber::staticMetaObject, true);
    numberTester.resize(1600, 900);
    numberTester.show();
    QVERIFY(QTest::qWaitForWindowExposed(&numberTester));
    ui = numberTester.paymentFieldView()->form();
    type(ui->lineEditCaption, "Номер телефона");
    QTest::keyClicks(ui->lineEditMask, "(000) 000-00-00;0;_");
    QTest::keyClicks(ui->lineEditUserValue, "9031234567");
    // The ten digits fill the ten places of the mask; brackets, space and dashes are added by it
    // and belong to the returned text.
    QCOMPARE(number.getFieldText(), QStringLiteral("(903) 123-45-67"));
    saveScreenshot(&numberTester, "tester_wgtpaymentnumber");
    saveScreenshot(&number, "wgtpaymentnumber_1280x800");
}

// Written out instead of QTEST_MAIN because the flag must be read before a QApplication exists: a
// process can have only one at a time, and the child run creates its own.
int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--registry-program") == 0)
        return runRegistryProgram(argc, argv);
    QApplication app(argc, argv);
    // Fixes the assumed resolution at 96 DPI, so text sizes in points don't vary with the display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Declared after the application, so it and the temporary root it holds are gone before the
    // application is.
    TestTester test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tester.moc"

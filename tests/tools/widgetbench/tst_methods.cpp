/*
 * Checks the panel that lists an object's methods and calls them with values entered by hand:
 * which parameter types get an editor, which methods are listed, and how an editor's content
 * becomes an argument. A MethodView makes the row for one method, press() clicks its button, and
 * Target records the call that arrives, which the test then reads. Calls that must fail are judged
 * by the messages a MessageLog collects. The last test has its target in another thread, so that
 * calls to it are queued.
 */
#include "messagelog.h"

#include <widgetbench/attrlistmethodargument.h>
#include <widgetbench/defaultmethodargument.h>
#include <widgetbench/methodsview.h>
#include <widgetbench/methodview.h>
#include <widgetbench/prvlistmethodargument.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>

namespace {

// A type nobody registers with the meta-type system.
struct Opaque
{
    int n = 0;
};

// Methods of every kind the methods panel meets; each records its call.
class Target : public QObject
{
    Q_OBJECT
public:
    enum Mode { First, Second };
    // Being known to the meta-object does not give the enum an editor; takeMode is expected to
    // stay out of the panel.
    Q_ENUM(Mode)

    Q_INVOKABLE void invokable() { record("invokable", {}); }

    // Each call overwrites the name, arguments and thread of the one before; only the counter adds
    // up over a target's life.
    QString lastCall;
    QVariantList lastArgs;
    int calls = 0;
    QThread* callThread = nullptr;

signals:
    void ping();

public slots:
    void none() { record("none", {}); }
    void takeDouble(double v) { record("double", {v}); }
    void takeBool(bool v) { record("bool", {v}); }
    void takeString(QString v) { record("QString", {v}); }
    void takeInt(int v) { record("int", {v}); }
    void takeQint32(qint32 v) { record("qint32", {v}); }
    // The second parameter has no name on purpose of the row test: its label is expected to be
    // empty.
    void named(int count, QString) { record("named", {count}); }
    void takeAttribute(PaymentAttribute a) { record("attribute", {a.name()}); }
    // last() needs a list that is not empty; the sample list sent here has five entries.
    void takeAttributes(PaymentAttributeList list) { record("attributes", {list.size(), list.last().name()}); }
    // Records the value, where takeAttribute records the name, so the two tests between them cover
    // both parts of an attribute.
    void takeAttributeRef(PaymentAttribute& a) { record("attributeRef", {a.value()}); }
    // moc drops the const reference from the signature, so this method is looked up and listed as
    // takeProvider(Provider).
    void takeProvider(const Provider& p) { record("provider", {p.id, p.fields.size()}); }
    void takeProviders(ProviderList list) { record("providers", {list.size()}); }
    void seven(int, int, int, int, int, int, int) { record("seven", {}); }
    void six(int a, int b, int c, int d, int e, int f) { record("six", {a, b, c, d, e, f}); }
    // The empty bodies here belong to methods whose parameter has no editor; no test calls them.
    void takeStringList(QStringList) {}
    void takeField(Field) {}
    void takePointer(QObject*) {}
    void takeMode(Target::Mode) {}
    void takeProviderQList(QList<Provider>) {}
    // Has no editor in the panel either, but it does record, since queuedCalls reaches it through
    // MethodView::invoke with an editor of its own.
    void takeOpaque(Opaque) { record("opaque", {}); }

private:
    void record(const QString& name, const QVariantList& args)
    {
        lastCall = name;
        lastArgs = args;
        ++calls;
        callThread = QThread::currentThread();
    }
};

QList<QMetaMethod> ownMethods(const QMetaObject& mo)
{
    QList<QMetaMethod> list;
    // Starting at methodOffset() leaves out what QObject itself brings, such as deleteLater().
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        list.append(mo.method(i));
    return list;
}

QMetaMethod method(const char* signature)
{
    // The signature must be in moc's normalized form, for example takeQint32(int) and not
    // takeQint32(qint32). An unknown one gives index -1 and an invalid method.
    const int index = Target::staticMetaObject.indexOfMethod(signature);
    return Target::staticMetaObject.method(index);
}

// An editor for a type the bench has none for.
class OpaqueArgument : public AbstractMethodArgument
{
public:
    // The argument only points at m_value, so this object has to live until the call has been
    // made.
    QGenericArgument currentArg() override { return QGenericArgument("Opaque", &m_value); }
    Opaque m_value;
};

void press(MethodView& view)
{
    QPushButton* button = view.findChild<QPushButton*>();
    // A check that fails in this helper leaves only the helper; the calling test runs on, already
    // marked as failed.
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Invoke"));
    QTest::mouseClick(button, Qt::LeftButton);
}

}

class TestMethods : public QObject
{
    Q_OBJECT
private slots:
    void supportedTypeNames_data();
    void supportedTypeNames();
    void listedMethods();
    void rowOfOneMethod();
    void unsupportedRow();
    void plainValues_data();
    void plainValues();
    void argumentTypeNames_data();
    void argumentTypeNames();
    void sampleData();
    void sevenParametersNeverCalled();
    void errorInvoke();
    void queuedCalls();
};

void TestMethods::supportedTypeNames_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("editor");   // empty: none

    for (const char* name : {"double", "QString", "bool", "int", "qint32"})
        QTest::newRow(name) << name << "DefaultMethodArgument";
    for (const char* name : {"PaymentAttribute", "PaymentAttributeList", "PaymentAttribute&", "PaymentAttributeList&"})
        QTest::newRow(name) << name << "AttrListMethodArgument";
    for (const char* name : {"Provider", "ProviderList", "Provider&", "ProviderList&"})
        QTest::newRow(name) << name << "PrvListMethodArgument";
    // Many of these are near misses: another case, a leading space, a doubled suffix, a second
    // ampersand. QString& has no editor although the references to sample types do, and
    // QList<Provider> has none although ProviderList does.
    for (const char* name : {"QStringList", "Field", "QObject*", "Target::Mode", "QList<Provider>", "qint64",
                             "float", "Int", "qstring", "QString&", "provider", "PaymentAttributeListList",
                             "PaymentAttribute&&", "Provider{,1}", " Provider", "VarValue"})
        QTest::newRow(name) << name << QString();
}

void TestMethods::supportedTypeNames()
{
    QFETCH(QString, typeName);
    QFETCH(QString, editor);

    // The three sets do not overlap.
    const int supporting = int(DefaultMethodArgument::isSupportTypeName(typeName))
                           + int(AttrListMethodArgument::isSupportTypeName(typeName))
                           + int(PrvListMethodArgument::isSupportTypeName(typeName));
    // The sum counts the editors that claim the name, so a name claimed by two gives 2 and fails
    // even if the right one is among them.
    QCOMPARE(supporting, editor.isEmpty() ? 0 : 1);

    // The method and the missing object play no part here; the view is needed only to reach
    // createArgument().
    MethodView view(method("none()"), nullptr);
    // The editor comes without a parent, as checked at the end, so the scoped pointer is its only
    // owner.
    QScopedPointer<AbstractMethodArgument> argument(view.createArgument(typeName));
    if (editor.isEmpty()) {
        QVERIFY(!argument);
        return;
    }
    QVERIFY(argument);
    QCOMPARE(QString::fromLatin1(argument->metaObject()->className()), editor);
    QCOMPARE(argument->typeName(), typeName);
    QVERIFY(!argument->parent());
}

void TestMethods::listedMethods()
{
    Target target;
    MethodsView view(ownMethods(Target::staticMetaObject), &target);
    // moc numbers signals first, then slots, then invokable methods, which puts invokable() last
    // although it is declared before the others. Of Target's 22 methods, six have a parameter
    // without an editor, which leaves 16 titles.
    QStringList titles;
    for (QGroupBox* box : view.widget()->findChildren<QGroupBox*>())
        titles.append(box->title());
    // Signals, slots and invokable methods in index order; a method with a
    // parameter no editor supports is left out.
    QCOMPARE(titles, QStringList({"ping()", "none()", "takeDouble(double)", "takeBool(bool)",
                                  "takeString(QString)", "takeInt(int)", "takeQint32(int)", "named(int,QString)",
                                  "takeAttribute(PaymentAttribute)", "takeAttributes(PaymentAttributeList)",
                                  "takeAttributeRef(PaymentAttribute&)", "takeProvider(Provider)",
                                  "takeProviders(ProviderList)", "seven(int,int,int,int,int,int,int)",
                                  "six(int,int,int,int,int,int)", "invokable()"}));
}

void TestMethods::rowOfOneMethod()
{
    Target target;
    MethodView none(method("none()"), &target);
    QVERIFY(none.init());
    QVERIFY(none.arguments().isEmpty());
    QCOMPARE(none.findChildren<QLabel*>().size(), 0);
    press(none);
    QCOMPARE(target.lastCall, QStringLiteral("none"));

    // One column per parameter: its name above its editor, the button last.
    MethodView named(method("named(int,QString)"), &target);
    QVERIFY(named.init());
    QCOMPARE(named.arguments().size(), 2);
    QStringList labels;
    for (QLabel* l : named.findChildren<QLabel*>())
        labels.append(l->text());
    QCOMPARE(labels, QStringList({"count", ""}));
    QLayout* row = named.layout();
    // Two parameter columns and the button make three items. In a column, item 0 is the label and
    // item 1 the editor.
    QCOMPARE(row->count(), 3);
    QCOMPARE(row->itemAt(0)->layout()->itemAt(1)->widget(), static_cast<QWidget*>(named.arguments().at(0)));
    QCOMPARE(qobject_cast<QPushButton*>(row->itemAt(2)->widget())->text(), QStringLiteral("Invoke"));
}

void TestMethods::unsupportedRow()
{
    Target target;
    MethodView view(method("takeStringList(QStringList)"), &target);
    // init() reports the failure, yet the view still shows a label in place of the editors, and it
    // has no button that could start a call.
    QVERIFY(!view.init());
    QList<QLabel*> labels = view.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Unsupport"));
    QVERIFY(!view.findChild<QPushButton*>());
}

void TestMethods::plainValues_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("double") << "takeDouble(double)" << "2.5" << QVariant(2.5);
    // Text that is not a number as a whole counts as zero: "1x" gives 0, not 1.
    QTest::newRow("double, no number") << "takeDouble(double)" << "abc" << QVariant(0.0);
    QTest::newRow("int") << "takeInt(int)" << "-17" << QVariant(-17);
    QTest::newRow("int, no number") << "takeInt(int)" << "1x" << QVariant(0);
    // The largest value an int holds, which must arrive without loss.
    QTest::newRow("qint32") << "takeQint32(int)" << "2147483647" << QVariant(2147483647);
    QTest::newRow("qint32, no number") << "takeQint32(int)" << "" << QVariant(0);
    QTest::newRow("text") << "takeString(QString)" << "Привет, мир" << QVariant("Привет, мир");
    // The rule is that of QVariant for strings: empty, "0" and "false" in any case are false, and
    // everything else is true, even "no".
    QTest::newRow("bool empty") << "takeBool(bool)" << "" << QVariant(false);
    QTest::newRow("bool 0") << "takeBool(bool)" << "0" << QVariant(false);
    QTest::newRow("bool false") << "takeBool(bool)" << "false" << QVariant(false);
    QTest::newRow("bool FALSE") << "takeBool(bool)" << "FALSE" << QVariant(false);
    QTest::newRow("bool no") << "takeBool(bool)" << "no" << QVariant(true);
    QTest::newRow("bool 1") << "takeBool(bool)" << "1" << QVariant(true);
}

void TestMethods::plainValues()
{
    QFETCH(QString, signature);
    QFETCH(QString, text);
    QFETCH(QVariant, value);

    Target target;
    // The temporary byte array lives until the end of this statement, long enough for the lookup.
    MethodView view(method(signature.toLatin1().constData()), &target);
    QVERIFY(view.init());
    // Each method in the table has one parameter, so the first line edit found is the only one.
    view.findChild<QLineEdit*>()->setText(text);
    press(view);
    QCOMPARE(target.calls, 1);
    QCOMPARE(target.lastArgs, QVariantList({value}));
}

void TestMethods::argumentTypeNames_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("argumentTypeName");   // empty: an empty argument

    // moc writes qint32 as int; a declaration that keeps the name is served too.
    QTest::newRow("qint32") << "qint32" << "12" << QByteArray("qint32");
    QTest::newRow("int") << "int" << "12" << QByteArray("int");
    QTest::newRow("double") << "double" << "12" << QByteArray("double");
    QTest::newRow("bool") << "bool" << "12" << QByteArray("bool");
    QTest::newRow("QString") << "QString" << "12" << QByteArray("QString");
    QTest::newRow("other") << "float" << "12" << QByteArray();
}

void TestMethods::argumentTypeNames()
{
    QFETCH(QString, typeName);
    QFETCH(QString, text);
    QFETCH(QByteArray, argumentTypeName);

    DefaultMethodArgument argument;
    // The type name is set directly, past createArgument(), which would give no editor for float;
    // that is how the row with the empty argument is reached.
    argument.setTypeName(typeName);
    argument.lineEdit()->setText(text);
    const QGenericArgument a = argument.currentArg();
    QCOMPARE(QByteArray(a.name()), argumentTypeName);
    if (argumentTypeName.isEmpty()) {
        QVERIFY(!a.data());
        return;
    }
    // Each call has a value of its own, valid until released.
    const QGenericArgument b = argument.currentArg();
    // The second currentArg() must not reuse or overwrite the storage of the first, which a
    // pending call may still be reading.
    QVERIFY(a.data() != b.data());
    const int id = QMetaType::type(argumentTypeName.constData());
    // The raw data is read back by its type: "12" is neither empty, "0" nor "false", so as a bool
    // it is true, while the number and text types give "12" again.
    QCOMPARE(QVariant(id, a.data()).toString(), typeName == "bool" ? QStringLiteral("true") : QStringLiteral("12"));
    // Frees the values behind both a and b; neither may be read after this.
    argument.releaseValues();
}

void TestMethods::sampleData()
{
    Target target;
    MethodView attribute(method("takeAttribute(PaymentAttribute)"), &target);
    QVERIFY(attribute.init());
    QComboBox* box = attribute.findChild<QComboBox*>();
    // The samples count from 0, so index 2 shows caption2 with AttrValue2, and the last of the
    // five is caption4.
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->itemText(2), QStringLiteral("name: Attribute/caption2; value: AttrValue2"));
    box->setCurrentIndex(3);
    press(attribute);
    QCOMPARE(target.lastArgs, QVariantList({"Attribute/caption3"}));

    MethodView attributeRef(method("takeAttributeRef(PaymentAttribute&)"), &target);
    QVERIFY(attributeRef.init());
    // Index 1 differs from the choice made above, so a row that ignored its own box would show.
    attributeRef.findChild<QComboBox*>()->setCurrentIndex(1);
    press(attributeRef);
    QCOMPARE(target.lastArgs, QVariantList({"AttrValue1"}));

    // A list parameter gets the whole list, whatever is selected.
    MethodView attributes(method("takeAttributes(PaymentAttributeList)"), &target);
    QVERIFY(attributes.init());
    attributes.findChild<QComboBox*>()->setCurrentIndex(1);
    press(attributes);
    QCOMPARE(target.lastArgs, QVariantList({5, "Attribute/caption4"}));

    MethodView provider(method("takeProvider(Provider)"), &target);
    QVERIFY(provider.init());
    QComboBox* providers = provider.findChild<QComboBox*>();
    QCOMPARE(providers->count(), 1);
    QCOMPARE(providers->itemText(0), QStringLiteral("mgf"));
    press(provider);
    // takeProvider records the id and the number of fields: the one sample provider has 22.
    QCOMPARE(target.lastArgs, QVariantList({"mgf", 22}));

    MethodView list(method("takeProviders(ProviderList)"), &target);
    QVERIFY(list.init());
    press(list);
    QCOMPARE(target.lastArgs, QVariantList({1}));
    // One target served all five rows above, and each press must have led to exactly one call.
    QCOMPARE(target.calls, 5);
}

void TestMethods::sevenParametersNeverCalled()
{
    Target target;
    MethodView seven(method("seven(int,int,int,int,int,int,int)"), &target);
    // The row for seven parameters is built like any other; the limit shows only when the button
    // is pressed.
    QVERIFY(seven.init());
    QCOMPARE(seven.arguments().size(), 7);
    MessageLog log;
    press(seven);
    QCOMPARE(target.calls, 0);
    // Too many parameters is a silent refusal, unlike the failures in errorInvoke, which write a
    // message.
    QVERIFY(log.messages().isEmpty());

    // Six is the most a call takes, in parameter order.
    MethodView six(method("six(int,int,int,int,int,int)"), &target);
    QVERIFY(six.init());
    const QList<QLineEdit*> edits = six.findChildren<QLineEdit*>();
    // Every editor gets a different number, 1 to 6, so two arguments that changed places would be
    // noticed.
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(QString::number(i + 1));
    press(six);
    QCOMPARE(target.lastArgs, QVariantList({1, 2, 3, 4, 5, 6}));
}

void TestMethods::errorInvoke()
{
    MessageLog log;
    MethodView noObject(method("takeInt(int)"), nullptr);
    // A missing object does not keep the row from being built; it matters only at the call.
    QVERIFY(noObject.init());
    press(noObject);

    // The object went away after the panel was built.
    QScopedPointer<Target> target(new Target);
    MethodView gone(method("none()"), target.data());
    QVERIFY(gone.init());
    // The view outlives its object here and must notice that it is gone instead of calling through
    // a stale pointer.
    target.reset();
    press(gone);
    // The whole list is compared, so each failed press must write exactly one message, and nothing
    // else may write any.
    QCOMPARE(log.messages(), QStringList({"Error invoke takeInt(int)", "Error invoke none()"}));
}

void TestMethods::queuedCalls()
{
    QThread thread;
    // Made on the heap without a parent: an object with a parent cannot be moved to another
    // thread.
    Target* worker = new Target;
    worker->moveToThread(&thread);
    thread.start();
    Target& target = *worker;

    // Sample types reach another thread's object queued: the editors
    // registered them.
    MethodView attributes(method("takeAttributes(PaymentAttributeList)"), &target);
    QVERIFY(attributes.init());
    press(attributes);
    // The press only posts the call and returns before it runs, so the count is polled.
    QTRY_COMPARE(target.calls, 1);
    QCOMPARE(target.callThread, &thread);

    // A type Qt cannot queue fails with the message, and nothing is called.
    OpaqueArgument opaque;
    {
        MessageLog log;
        // A queued call has to copy its arguments, which Qt can do only for registered types, and
        // Opaque is not one.
        QVERIFY(!MethodView::invoke(&target, method("takeOpaque(Opaque)"), {&opaque}));
        // Qt writes a warning of its own about the unregistered type; the filter keeps only the
        // bench's message.
        QCOMPARE(log.messages().filter("Error invoke"), QStringList({"Error invoke takeOpaque(Opaque)"}));
    }
    // The same call in the object's own thread goes through.
    Target local;
    // In the same thread the call is direct and gets the pointer to the value, so the type need
    // not be registered.
    QVERIFY(MethodView::invoke(&local, method("takeOpaque(Opaque)"), {&opaque}));
    QCOMPARE(local.lastCall, QStringLiteral("opaque"));

    // Still the one call from before: the failed one has left nothing in the worker's queue that
    // would run later.
    QCOMPARE(target.calls, 1);
    QMetaObject::invokeMethod(worker, "deleteLater");
    thread.quit();
    // The thread must have ended before its QThread object is destroyed, since destroying a
    // running one aborts the program.
    QVERIFY(thread.wait(5000));
}

QTEST_MAIN(TestMethods)
#include "tst_methods.moc"

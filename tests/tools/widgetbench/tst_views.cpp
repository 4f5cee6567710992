/*
 * Tests the single views without a Tester around them: the list editor, the properties view, the
 * signal log and the field editor, along with the sample data. The properties view and the signal
 * log get lists of meta-properties or meta-methods from a Sample object, and the small spy types
 * collect what the editors announce. The tests pin down which changes are announced and which stay
 * silent, down to the exact number of signals. That matters to whatever listens to the views,
 * since an extra or missing signal means an extra or missing update.
 */
#include <widgetbench/listview.h>
#include <widgetbench/paymentfieldview.h>
#include <widgetbench/propertiesview.h>
#include <widgetbench/signalsview.h>
#include <widgetbench/testdata.h>
#include <ui_listview.h>
#include <ui_paymentfieldview.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <climits>

namespace {

// Properties of every kind the properties view meets.
class Sample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flag MEMBER m_flag)
    Q_PROPERTY(int count MEMBER m_count)
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QStringList tags MEMBER m_tags)
    Q_PROPERTY(double ratio MEMBER m_ratio)
    Q_PROPERTY(QColor colour MEMBER m_colour)
    Q_PROPERTY(int fixed READ fixed)
public:
    // Has no setter, so the property can't be written and the view gives it no editor.
    int fixed() const { return 3; }

    bool m_flag = true;
    // Lies above 99, the default maximum of a QSpinBox, so it is shown correctly only if the view
    // widens the range.
    int m_count = 500;
    QString m_title = QStringLiteral("Hello");
    QStringList m_tags = {QStringLiteral("a"), QStringLiteral("b")};
    // This and the colour can be written, but their types have no editor in the view.
    double m_ratio = 1.5;
    QColor m_colour = Qt::red;

signals:
    // ownMethods() returns just these two for Sample: the class declares no slots or invokable
    // methods.
    void ping();
    void carry(int value, QString text);
};

QList<QMetaProperty> ownProperties(const QMetaObject& mo)
{
    QList<QMetaProperty> list;
    // Starting at the offset leaves out what base classes declare, such as objectName.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        list.append(mo.property(i));
    return list;
}

QList<QMetaMethod> ownMethods(const QMetaObject& mo)
{
    QList<QMetaMethod> list;
    // Like ownProperties(), this skips inherited members, so objectNameChanged from QObject is not
    // in the list.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        list.append(mo.method(i));
    return list;
}

// The reports of a properties view, the name copied while it is valid.
struct PropertyReports
{
    explicit PropertyReports(PropertiesView* view)
    {
        // The lambda keeps a pointer to this struct and the connection has no receiver object, so
        // it isn't cut when the struct goes. Don't copy or move the struct, and keep it alive
        // while the view can still emit.
        QObject::connect(view, &PropertiesView::propertyChanged,
                         [this](const char* name, QVariant value) { reports.append({QByteArray(name), value}); });
    }
    QList<QPair<QByteArray, QVariant>> reports;
};

QStringList comboTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// The fields a field editor announced (a reference QSignalSpy cannot keep).
struct FieldSpy
{
    explicit FieldSpy(PaymentFieldView* view)
    {
        // Stores a copy of the field, so later edits in the view don't alter what was recorded.
        // The lifetime rule of PropertyReports applies here too.
        QObject::connect(view, &PaymentFieldView::changed, [this](Field& f) { fields.append(f); });
    }
    int count() const { return fields.size(); }
    QList<Field> fields;
};

Field fullField()
{
    // The nine text and number members must differ from those of a new field: setFieldEmissions()
    // expects one signal for each of them, and an input set to the value it already has stays
    // silent.
    Field f;
    f.name = "account";
    f.caption = "Account";
    f.type = "list";
    f.mask = "000;0;_";
    f.regexp = "^[0-9]+$";
    f.required = true;
    f.minLength = 3;
    f.maxLength = 12;
    f.defaultValue = "100";
    f.number = true;
    f.order = 4;
    f.values = {VarValue("A", "Alpha"), VarValue("B", "Beta")};
    f.userValue = "A";
    f.soundFileName = "account.wav";
    return f;
}

}

Q_DECLARE_METATYPE(Field*)

class TestViews : public QObject
{
    Q_OBJECT
private slots:
    void listViewOperations();
    void listViewButtons();
    void propertyEditors_data();
    void propertyEditors();
    void propertyEdits();
    void propertiesWithoutObject();
    void signalLog();
    void testData();
    void fieldEditorStartsEmpty();
    void fieldEditorShowsEveryMember();
    void fieldEditorEdits();
    void setFieldEmissions();
    void setFieldType();
    void fieldValues();
    void lowestSpinValue();
};

void TestViews::listViewOperations()
{
    ListView view;
    QSignalSpy spy(&view, &ListView::changed);
    QCOMPARE(view.objectName(), QStringLiteral("ListView"));
    // An empty text is refused, and the two calls after it find nothing to remove; false tells the
    // caller that the list didn't change.
    QVERIFY(!view.addItem(QString()));
    QVERIFY(!view.removeLastItem());
    QVERIFY(!view.clearItems());
    QVERIFY(view.addItem("one"));
    QVERIFY(view.addItem("two"));
    QCOMPARE(view.items(), QStringList({"one", "two"}));
    QVERIFY(view.removeLastItem());
    QCOMPARE(view.items(), QStringList({"one"}));
    // Replaces the whole list, so "one" is gone, and drops the empty entry: three texts come in
    // and two remain.
    view.setItems({"x", "", "y"});
    QCOMPARE(view.items(), QStringList({"x", "y"}));
    QCOMPARE(comboTexts(view.form()->comboBox), view.items());
    QVERIFY(view.clearItems());
    QVERIFY(view.items().isEmpty());
    QCOMPARE(view.form()->comboBox->count(), 0);
    // None of the calls above announced anything. Changes made by code are silent in this view;
    // only its buttons report.
    QCOMPARE(spy.count(), 0);
}

void TestViews::listViewButtons()
{
    ListView view;
    QSignalSpy spy(&view, &ListView::changed);
    Ui::ListView* ui = view.form();

    // Nothing on an empty line or an empty list.
    QTest::mouseClick(ui->pushButtonAdd, Qt::LeftButton);
    // With an empty list this and the clear button must not announce a change that didn't happen.
    QTest::mouseClick(ui->pushButtonRemoveLast, Qt::LeftButton);
    QTest::mouseClick(ui->pushButtonClear, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);

    view.setItems({"a", "", "b"});
    ui->lineEdit->setText("c");
    QTest::mouseClick(ui->pushButtonAdd, Qt::LeftButton);
    // A successful add empties the input line.
    QCOMPARE(ui->lineEdit->text(), QString());
    QTest::mouseClick(ui->pushButtonRemoveLast, Qt::LeftButton);
    QTest::mouseClick(ui->pushButtonClear, Qt::LeftButton);
    // One signal for each of the three clicks, carrying the complete list after the change: a, b,
    // c, then a, b, then nothing.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({"a", "b", "c"}));
    QCOMPARE(spy.at(1).at(0).toStringList(), QStringList({"a", "b"}));
    QCOMPARE(spy.at(2).at(0).toStringList(), QStringList());
    QCOMPARE(ui->comboBox->count(), 0);
}

void TestViews::propertyEditors_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("editorClass");   // empty: no editor
    QTest::addColumn<QVariant>("shown");

    QTest::newRow("bool") << "flag" << "QCheckBox" << QVariant(true);
    QTest::newRow("int") << "count" << "QSpinBox" << QVariant(500);
    QTest::newRow("string") << "title" << "QLineEdit" << QVariant("Hello");
    QTest::newRow("string list") << "tags" << "ListView" << QVariant(QStringList({"a", "b"}));
    // An invalid QVariant stands for "nothing shown"; the test returns before it would be
    // compared.
    QTest::newRow("double") << "ratio" << QString() << QVariant();
    QTest::newRow("colour") << "colour" << QString() << QVariant();
    QTest::newRow("read-only") << "fixed" << QString() << QVariant();
    QTest::newRow("inherited") << "objectName" << QString() << QVariant();
}

void TestViews::propertyEditors()
{
    QFETCH(QString, property);
    QFETCH(QString, editorClass);
    QFETCH(QVariant, shown);

    Sample sample;
    const QList<QMetaProperty> properties = ownProperties(Sample::staticMetaObject);
    PropertiesView view(properties, &sample);
    // The editor's object name is the property name, and the search goes through all levels of the
    // view.
    QWidget* editor = view.findChild<QWidget*>(property);
    if (editorClass.isEmpty()) {
        QVERIFY(!editor);
        return;
    }
    QVERIFY(editor);
    QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
    if (QCheckBox* box = qobject_cast<QCheckBox*>(editor)) {
        QCOMPARE(box->text(), property);
        QCOMPARE(QVariant(box->isChecked()), shown);
    } else if (QSpinBox* spin = qobject_cast<QSpinBox*>(editor)) {
        // The lowest value is one above INT_MIN, so INT_MIN itself can't be shown;
        // lowestSpinValue() tests what happens to it.
        QCOMPARE(spin->minimum(), -2147483647);
        QCOMPARE(spin->maximum(), 2147483647);
        QCOMPARE(QVariant(spin->value()), shown);
    } else if (QLineEdit* edit = qobject_cast<QLineEdit*>(editor)) {
        QCOMPARE(QVariant(edit->text()), shown);
    } else if (ListView* list = qobject_cast<ListView*>(editor)) {
        QCOMPARE(QVariant(list->items()), shown);
        // A list editor gets its caption from the box around it and not from a label; a check box
        // carries the name as its own text.
        QGroupBox* group = qobject_cast<QGroupBox*>(list->parentWidget());
        QVERIFY(group);
        QCOMPARE(group->title(), property);
    }
    if (!qobject_cast<QCheckBox*>(editor) && !qobject_cast<ListView*>(editor)) {
        // A caption above the editor.
        QLabel* label = editor->parentWidget()->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), property);
    }
}

void TestViews::propertyEdits()
{
    Sample sample;
    // Negative on purpose: a spin box starts with a minimum of 0 and would show 0 without the
    // wider range.
    sample.m_count = -5;
    PropertiesView view(ownProperties(Sample::staticMetaObject), &sample);
    PropertyReports spy(&view);
    view.resize(400, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.findChild<QSpinBox*>("count")->value(), -5);
    QVERIFY(spy.reports.isEmpty());   // building reports nothing

    QLineEdit* title = view.findChild<QLineEdit*>("title");
    title->clear();
    // Clearing the text was a change too and has been reported, so it is dropped before the keys
    // are counted.
    spy.reports.clear();
    QTest::keyClicks(title, "abc");
    // One report per key, each with the whole text so far: "a", "ab", "abc".
    QCOMPARE(spy.reports.size(), 3);
    QCOMPARE(spy.reports.at(0).first, QByteArray("title"));
    QCOMPARE(spy.reports.at(0).second, QVariant("a"));
    QCOMPARE(spy.reports.at(2).second, QVariant("abc"));

    spy.reports.clear();
    QCheckBox* flag = view.findChild<QCheckBox*>("flag");
    QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(5, flag->height() / 2));   // on the box, not beside its text
    view.findChild<QSpinBox*>("count")->setValue(42);
    ListView* tags = view.findChild<ListView*>("tags");
    tags->form()->lineEdit->setText("c");
    QTest::mouseClick(tags->form()->pushButtonAdd, Qt::LeftButton);
    QCOMPARE(spy.reports.size(), 3);
    QCOMPARE(spy.reports.at(0), qMakePair(QByteArray("flag"), QVariant(false)));
    QCOMPARE(spy.reports.at(1), qMakePair(QByteArray("count"), QVariant(42)));
    // Pressing the button once reports the full list and not only the item added.
    QCOMPARE(spy.reports.at(2), qMakePair(QByteArray("tags"), QVariant(QStringList({"a", "b", "c"}))));
    // The view only reports; the object is the tester's to change.
    QCOMPARE(sample.m_count, -5);
}

void TestViews::propertiesWithoutObject()
{
    PropertiesView view(ownProperties(Sample::staticMetaObject), nullptr);
    // Without an object each editor falls back to the empty value of its type, so a view can be
    // built from a class alone.
    QCOMPARE(view.findChild<QCheckBox*>("flag")->isChecked(), false);
    QCOMPARE(view.findChild<QSpinBox*>("count")->value(), 0);
    QCOMPARE(view.findChild<QLineEdit*>("title")->text(), QString());
    QCOMPARE(view.findChild<ListView*>("tags")->items(), QStringList());
}

void TestViews::signalLog()
{
    Sample sample;
    SignalsView view(ownMethods(Sample::staticMetaObject), &sample);
    // Kept low, so that the later lines overflow the log and the scroll bar gets a range to test.
    view.resize(300, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    emit sample.carry(1, "x");
    emit sample.ping();
    // Splitting an empty text would still give one element, so the count of 2 is meaningful only
    // along with the content checks below.
    const QStringList lines = view.log()->toPlainText().split('\n');
    QCOMPARE(lines.size(), 2);
    // The time varies, so only its shape is matched; the part after the dash is captured and
    // compared.
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\d - (.*)$"));
    QCOMPARE(stamp.match(lines.at(0)).captured(1), QStringLiteral("carry(int,QString)"));
    QCOMPARE(stamp.match(lines.at(1)).captured(1), QStringLiteral("ping()"));

    // Many emissions within one millisecond keep their order; the newest
    // line stays in view.
    for (int i = 0; i < 50; ++i) {
        emit sample.ping();
        emit sample.carry(i, QString());
    }
    const QStringList all = view.log()->toPlainText().split('\n');
    // The 2 lines from before and 50 rounds of 2 signals make 102.
    QCOMPARE(all.size(), 102);
    // Starts at 2 because the first two lines came in the opposite order, carry before ping. From
    // there on, even lines are ping() and odd ones carry().
    for (int i = 2; i < all.size(); ++i)
        QVERIFY(all.at(i).endsWith(i % 2 ? QStringLiteral("carry(int,QString)") : QStringLiteral("ping()")));
    QScrollBar* bar = view.log()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // Inherited signals are not the class's own.
    sample.setObjectName("renamed");
    QCOMPARE(view.log()->toPlainText().split('\n').size(), 102);

    // With no object there is nothing to connect to, and the log stays empty.
    SignalsView empty(ownMethods(Sample::staticMetaObject), nullptr);
    QVERIFY(empty.log()->toPlainText().isEmpty());
}

void TestViews::testData()
{
    const PaymentAttributeList attributes = TestData::attributeList();
    QCOMPARE(attributes.size(), 5);
    // The numbers in names and values start at 0, so the last of the five is "Attribute/caption4".
    for (int i = 0; i < attributes.size(); ++i) {
        QCOMPARE(attributes.at(i).name(), QStringLiteral("Attribute/caption%1").arg(i));
        QCOMPARE(attributes.at(i).value(), QStringLiteral("AttrValue%1").arg(i));
        QCOMPARE(int(attributes.at(i).type()), 1);
        QCOMPARE(attributes.at(i).actions(), QList<PaymentAttribute::AttributeAction>({PaymentAttribute::Show}));
    }
    // All five attributes have the Show action, so filtering by it removes none.
    QCOMPARE(attributes.filterByAction(PaymentAttribute::Show).size(), 5);

    // Captions occur more than once, so the rows are compared by position and their order matters.
    const QList<QPair<QString, QString>> rows = {
        {"Provider name", "Энергосбыт Плюс"},
        {"Номер лс", "989879875641321214764"},
        {"Контрольное чилос", "41"},
        {"Сумма пени", "05,22"},
        {"Показания пик", "3341"},
        {"Показания ночь", "3555"},
        {"Контактный телефон", "892255004892"},
        {"Контрольное число", "41"},
        {"Сумма пени", "05,22"},
        {"Сумма пени, Показания пик, Контактный телефон, Контрольное число", "05,22"},
        {"Показания пик", "3341"},
        {"Показания ночь", "3555"},
        {"Контактный телефон", "892255004892"},
        {"Контрольное число", "445646456123137888896541321313241"},
        {"Показания ночь", "3555"},
        {"Контактный телефон", "892255004892"},
        {"Контрольное число", "41"},
        {"Сумма пени", "05,22"},
        {"Показания пик", "3341"},
        {"Показания ночь", "3555"},
        {"Контактный телефон", "892255004892"},
        {"Контрольное число", "41"},
    };
    const FieldList fields = TestData::fieldList();
    // Checked before the loop, which reads both lists with the same index.
    QCOMPARE(fields.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        Field expected;
        expected.caption = rows.at(i).first;
        expected.userValue = rows.at(i).second;
        QCOMPARE(fields.at(i), expected);   // every other member as in a new field
        QCOMPARE(fields.at(i).soundFileName, QString());
    }

    const QList<Provider> providers = TestData::providerList();
    QCOMPARE(providers.size(), 1);
    const Provider& p = providers.first();
    QCOMPARE(p.id, QStringLiteral("mgf"));
    QCOMPARE(p.name, QStringLiteral("Мегафон"));
    QCOMPARE(p.minAmount, 2.0);
    QCOMPARE(p.maxAmount, 12000.0);
    // Both sides are turned into the same list type, as QCOMPARE demands.
    QCOMPARE(QList<Field>(p.fields), QList<Field>(fields));
    // Supplies the defaults to compare with, so the test needn't repeat them as literals.
    const Provider fresh;
    QCOMPARE(p.active, fresh.active);
    QCOMPARE(p.currencyId, fresh.currencyId);
    QVERIFY(p.paySchemes.isEmpty() && p.groupIds.isEmpty() && p.tags.isEmpty());
    QVERIFY(p.logoUrl.isEmpty() && p.logoHash.isEmpty());

    // New values on every call.
    PaymentAttributeList changedAttributes = TestData::attributeList();
    changedAttributes[0].setName("changed");
    FieldList changedFields = TestData::fieldList();
    changedFields[0].caption = "changed";
    QList<Provider> changedProviders = TestData::providerList();
    changedProviders[0].fields.clear();
    QCOMPARE(TestData::attributeList(), attributes);
    QCOMPARE(QList<Field>(TestData::fieldList()), QList<Field>(fields));
    // 22 is the number of rows above; clearing the fields of the earlier copy has not reached the
    // next call.
    QCOMPARE(TestData::providerList().first().fields.size(), 22);
}

void TestViews::fieldEditorStartsEmpty()
{
    PaymentFieldView view;
    QCOMPARE(view.field(), Field());
    QCOMPARE(view.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(view.objectName(), QStringLiteral("PaymentFieldView"));
    Ui::PaymentFieldView* ui = view.form();
    // setField() can add further types, so this is only the starting choice.
    QCOMPARE(comboTexts(ui->comboBoxType), QStringList({"text", "list"}));
    QVERIFY(!ui->comboBoxType->isEditable());
    // All three boxes cover the int range except INT_MIN and begin at 0, as in a new field.
    for (QSpinBox* spin : {ui->spinBoxMinLength, ui->spinBoxMaxLength, ui->spinBoxOrder}) {
        QCOMPARE(spin->minimum(), -2147483647);
        QCOMPARE(spin->maximum(), 2147483647);
        QCOMPARE(spin->value(), 0);
    }
}

void TestViews::fieldEditorShowsEveryMember()
{
    PaymentFieldView view;
    const Field f = fullField();
    // field() must return what was put in, including the members that have no input of their own.
    view.setField(f);
    QCOMPARE(view.field(), f);
    QCOMPARE(view.field().soundFileName, f.soundFileName);   // carried, no input
    Ui::PaymentFieldView* ui = view.form();
    QCOMPARE(ui->lineEditName->text(), f.name);
    QCOMPARE(ui->lineEditCaption->text(), f.caption);
    QCOMPARE(ui->comboBoxType->currentText(), f.type);
    QCOMPARE(ui->lineEditMask->text(), f.mask);
    QCOMPARE(ui->lineEditRegexp->text(), f.regexp);
    QCOMPARE(ui->checkBoxRequered->isChecked(), f.required);
    QCOMPARE(ui->spinBoxMinLength->value(), f.minLength);
    QCOMPARE(ui->spinBoxMaxLength->value(), f.maxLength);
    QCOMPARE(ui->lineEditDefaultValue->text(), f.defaultValue);
    QCOMPARE(ui->checkBoxNumber->isChecked(), f.number);
    QCOMPARE(ui->spinBoxOrder->value(), f.order);
    QCOMPARE(ui->lineEditUserValue->text(), f.userValue);
    // An entry is shown as its key followed by the text in brackets.
    QCOMPARE(comboTexts(ui->comboBoxValues), QStringList({"A(Alpha)", "B(Beta)"}));
}

void TestViews::fieldEditorEdits()
{
    PaymentFieldView view;
    Ui::PaymentFieldView* ui = view.form();
    QList<Field> seen;
    connect(&view, &PaymentFieldView::changed, [&seen](Field& f) { seen.append(f); });

    QTest::keyClicks(ui->lineEditName, "n");
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.last().name, QStringLiteral("n"));

    ui->comboBoxType->setFocus();
    // The box starts on "text", so one step down lands on "list". A choice made by the user is
    // announced, unlike one made through setField().
    QTest::keyClick(ui->comboBoxType, Qt::Key_Down);   // the user picks "list"
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.last().type, QStringLiteral("list"));

    QTest::mouseClick(ui->checkBoxRequered, Qt::LeftButton);
    QTest::mouseClick(ui->checkBoxNumber, Qt::LeftButton);
    ui->spinBoxMinLength->setValue(2);
    ui->spinBoxMaxLength->setValue(9);
    ui->spinBoxOrder->setValue(-1);
    QTest::keyClicks(ui->lineEditCaption, "c");
    QTest::keyClicks(ui->lineEditMask, "m");
    QTest::keyClicks(ui->lineEditRegexp, "r");
    QTest::keyClicks(ui->lineEditDefaultValue, "d");
    QTest::keyClicks(ui->lineEditUserValue, "u");
    // The 2 signals from before, 2 check boxes, 3 spin boxes and 5 line edits with one character
    // each make 12.
    QCOMPARE(seen.size(), 12);
    Field expected;
    expected.name = "n";
    expected.caption = "c";
    expected.type = "list";
    expected.mask = "m";
    expected.regexp = "r";
    expected.required = true;
    expected.minLength = 2;
    expected.maxLength = 9;
    expected.defaultValue = "d";
    expected.number = true;
    expected.order = -1;
    expected.userValue = "u";
    // The last signal carries the results of all twelve edits, so an edit must not reset members
    // set earlier.
    QCOMPARE(seen.last(), expected);
    QCOMPARE(view.field(), expected);
}

void TestViews::setFieldEmissions()
{
    PaymentFieldView view;
    const Field f = fullField();
    QList<Field> seen;
    connect(&view, &PaymentFieldView::changed, [&seen](Field& field) { seen.append(field); });

    view.setField(f);
    // Name, caption, mask, regexp, the three numbers, default and user
    // value changed; the check boxes, the type and the values box raise nothing.
    QCOMPARE(seen.size(), 9);
    // The field must be stored whole before the inputs are filled one after the other; otherwise a
    // listener would see a mix of old and new members during the first signals.
    for (const Field& s : seen)
        QCOMPARE(s, f);   // complete from the first emission on

    seen.clear();
    view.setField(f);
    // Setting the same field again changes no input, so nothing is announced.
    QCOMPARE(seen.size(), 0);

    Field onlyFlags = f;
    onlyFlags.required = false;
    onlyFlags.number = false;
    onlyFlags.type = "text";
    onlyFlags.values.clear();
    view.setField(onlyFlags);
    // Silent, although the field did change. A caller that sets only these members can't rely on
    // the signal and has to read field().
    QCOMPARE(seen.size(), 0);
    QCOMPARE(view.field(), onlyFlags);

    Field oneText = onlyFlags;
    oneText.caption = "Other";
    view.setField(oneText);
    // Only the input whose text changed raises the signal.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first(), oneText);
}

void TestViews::setFieldType()
{
    PaymentFieldView view;
    QComboBox* box = view.form()->comboBoxType;
    Field f;
    f.type = "Text";
    view.setField(f);
    // The box compares and shows types in lower case, while the field keeps the caller's spelling.
    QCOMPARE(box->currentText(), QStringLiteral("text"));
    QCOMPARE(view.field().type, QStringLiteral("Text"));

    f.type = "Date";
    view.setField(f);
    // An unknown type is added to the choices, again in lower case, so "Date" appears as "date".
    QCOMPARE(comboTexts(box), QStringList({"text", "list", "date"}));
    QCOMPARE(box->currentText(), QStringLiteral("date"));
    QCOMPARE(view.field().type, QStringLiteral("Date"));

    f.type = "date";
    // "date" is already among the choices from the step before and must not be added a second
    // time.
    view.setField(f);
    f.type = "list";
    view.setField(f);
    QCOMPARE(comboTexts(box), QStringList({"text", "list", "date"}));   // choices only grow, once each
    QCOMPARE(box->currentText(), QStringLiteral("list"));
}

void TestViews::fieldValues()
{
    PaymentFieldView view;
    Ui::PaymentFieldView* ui = view.form();
    FieldSpy spy(&view);

    // Both parts are needed; the inputs keep their text.
    ui->lineEditKey->setText("A");
    QTest::mouseClick(ui->pushButtonAddValue, Qt::LeftButton);
    ui->lineEditKey->clear();
    ui->lineEditValue->setText("Alpha");
    QTest::mouseClick(ui->pushButtonAddValue, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(ui->lineEditValue->text(), QStringLiteral("Alpha"));

    // Nothing to remove or clear yet.
    ui->lineEditKey->setText("K");
    QTest::mouseClick(ui->pushButtonRemoveValue, Qt::LeftButton);
    QTest::mouseClick(ui->pushButtonClearValues, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(ui->lineEditKey->text(), QStringLiteral("K"));

    // The value line still holds "Alpha" from the refused click, so setting the key is enough to
    // make the pair complete.
    ui->lineEditKey->setText("A");
    QTest::mouseClick(ui->pushButtonAddValue, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(comboTexts(ui->comboBoxValues), QStringList({"A(Alpha)"}));
    // A successful add empties both inputs, in contrast to a refused one.
    QVERIFY(ui->lineEditKey->text().isEmpty() && ui->lineEditValue->text().isEmpty());
    QCOMPARE(view.field().values, QList<VarValue>({VarValue("A", "Alpha")}));

    ui->lineEditKey->setText("A");
    ui->lineEditValue->setText("Again");
    QTest::mouseClick(ui->pushButtonAddValue, Qt::LeftButton);   // duplicate keys are taken
    ui->lineEditKey->setText("kept");
    // Removes the last pair, whatever the key line says: "Again" goes, "Alpha" stays, and "kept"
    // is left in the line.
    QTest::mouseClick(ui->pushButtonRemoveValue, Qt::LeftButton);
    // One signal for the first pair, one for the duplicate and one for the removal.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(view.field().values, QList<VarValue>({VarValue("A", "Alpha")}));
    QCOMPARE(comboTexts(ui->comboBoxValues), QStringList({"A(Alpha)"}));
    QCOMPARE(ui->lineEditKey->text(), QStringLiteral("kept"));

    ui->lineEditValue->setText("v");
    QTest::mouseClick(ui->pushButtonClearValues, Qt::LeftButton);
    QCOMPARE(spy.count(), 4);
    QVERIFY(view.field().values.isEmpty());
    QCOMPARE(ui->comboBoxValues->count(), 0);
    // Clearing the values empties both inputs as well, which removing the last pair doesn't.
    QVERIFY(ui->lineEditKey->text().isEmpty() && ui->lineEditValue->text().isEmpty());
}

void TestViews::lowestSpinValue()
{
    PaymentFieldView view;
    FieldSpy spy(&view);
    Field f;
    // One below what the spin box can hold.
    f.minLength = INT_MIN;
    view.setField(f);
    QCOMPARE(view.form()->spinBoxMinLength->value(), -2147483647);
    // The box goes from 0 to its minimum, and that change is written back into the field: INT_MIN
    // becomes -2147483647.
    QCOMPARE(view.field().minLength, -2147483647);
    QCOMPARE(spy.count(), 1);

    // Shown already: the box does not change, so the member keeps the value.
    view.setField(f);
    QCOMPARE(view.field().minLength, INT_MIN);
    // The count is still 1, because the box already stood at its minimum and had no change to
    // signal.
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"

/*
 * Builds a scrolling column of editors for an object's properties and turns edits into
 * propertyChanged signals. The constructor calls widgetForProperty for each property, and the
 * editor made there carries the property's name as its object name. That name is the only link
 * from an edit back to its property: the typed slots hand the new value to report, which reads the
 * name from sender(). The object is only read here, for the starting values, so storing an edit is
 * up to the receiver of the signal.
 */
#include "propertiesview.h"

#include "listview.h"
#include "widgetbenchconstants.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A caption above the editor.
QWidget* labelled(const QString& name, QWidget* editor)
{
    QWidget* box = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(name));
    layout->addWidget(editor);
    return box;
}

}

PropertiesView::PropertiesView(const QList<QMetaProperty>& properties, const QObject* object, QWidget* parent)
    : QWidget(parent), m_properties(properties), m_object(object), m_editorsLayout(new QVBoxLayout)
{
    for (const QMetaProperty& p : qAsConst(m_properties)) {
        if (QWidget* editor = widgetForProperty(p))
            m_editorsLayout->addWidget(editor, 0);
    }
    QWidget* inner = new QWidget;
    inner->setLayout(m_editorsLayout);
    QScrollArea* scroll = new QScrollArea;
    // The scroll area does not resize its widget by default and takes the size hint at this call,
    // so the editors must already be in the inner layout.
    scroll->setWidget(inner);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
}

QWidget* PropertiesView::widgetForProperty(const QMetaProperty& property)
{
    if (!property.isWritable())
        return nullptr;
    const QString name = QString::fromLatin1(property.name());
    // An absent object reads as an invalid value, which converts to false,
    // 0, an empty text or an empty list.
    const QVariant value = m_object ? property.read(m_object) : QVariant();

    // Each editor is connected only after its value is set, so building the
    // view emits nothing.
    switch (property.type()) {
    case QVariant::Bool: {
        QCheckBox* box = new QCheckBox(name);
        box->setObjectName(name);
        box->setChecked(value.toBool());
        // clicked comes only from the user, so a later setChecked() from code is not reported,
        // whereas the text and number editors also report changes made by code.
        connect(box, &QCheckBox::clicked, this, &PropertiesView::onCheckBoxClicked);
        return box;
    }
    case QVariant::Int: {
        QSpinBox* spin = new QSpinBox;
        spin->setObjectName(name);
        // The range goes first because setValue clamps to it: under the default range of 0 to 99 a
        // value of 500 would be shown as 99.
        spin->setRange(WidgetBench::spinBoxMinimum, WidgetBench::spinBoxMaximum);
        spin->setValue(value.toInt());
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertiesView::onSpinBoxValueChanged);
        return labelled(name, spin);
    }
    case QVariant::String: {
        QLineEdit* edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setText(value.toString());
        connect(edit, &QLineEdit::textChanged, this, &PropertiesView::onLineEditTextChanged);
        return labelled(name, edit);
    }
    case QVariant::StringList: {
        QGroupBox* group = new QGroupBox(name);
        QVBoxLayout* layout = new QVBoxLayout(group);
        ListView* list = new ListView;
        // The list gets the name, not the group around it, because the list is the sender that
        // report asks.
        list->setObjectName(name);
        list->setItems(value.toStringList());
        connect(list, &ListView::changed, this, &PropertiesView::onListViewChanged);
        layout->addWidget(list);
        return group;
    }
    default:
        return nullptr;
    }
}

void PropertiesView::report(const QVariant& value)
{
    // Must run inside a slot started by an editor's signal, as sender() is null otherwise; the
    // slots' casts ensure that. The local array owns the bytes behind the emitted pointer and has
    // to outlive the emit.
    const QByteArray name = sender()->objectName().toLocal8Bit();
    emit propertyChanged(name.constData(), value);
}

void PropertiesView::onLineEditTextChanged(QString text)
{
    if (qobject_cast<QLineEdit*>(sender()))
        report(text);
}

void PropertiesView::onCheckBoxClicked(bool checked)
{
    if (qobject_cast<QCheckBox*>(sender()))
        report(checked);
}

void PropertiesView::onSpinBoxValueChanged(int value)
{
    if (qobject_cast<QSpinBox*>(sender()))
        report(value);
}

void PropertiesView::onListViewChanged(QStringList items)
{
    if (qobject_cast<ListView*>(sender()))
        report(items);
}

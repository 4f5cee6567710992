/*
 * Assembles the test bench for one object: views for its properties, methods and signals, plus
 * extra panels where its class allows them. The constructor settles which object may be touched,
 * collects the members of the given class and hands both to the views. Edits come back as signals:
 * a property edit is written to the object by name, and a field edit passes the whole field to a
 * payment entry widget. Signals the object emits in response appear in the log below.
 */
#include "tester.h"

#include "methodsview.h"
#include "paymentfieldview.h"
#include "propertiesview.h"
#include "qssview.h"
#include "signalsview.h"
#include "widgetbenchconstants.h"

#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>

Tester::Tester(QObject* object, const QMetaObject* metaObject, bool showProperties, QWidget* parent)
    : QWidget(parent), m_propertiesView(nullptr), m_paymentFieldView(nullptr), m_qssView(nullptr), m_object(object)
{
    if (object && metaObject && !object->metaObject()->inherits(metaObject)) {
        // Its properties and methods would be called on an object of another
        // class: the tester shows the class without touching the object.
        qDebug("%s is no %s", object->metaObject()->className(), metaObject->className());
        // Must happen before the views are built, since they receive this pointer. With null, the
        // casts below fail too, so neither the style sheet panel nor the field panel is created.
        m_object = nullptr;
    }

    // Only what the class declares itself, in index order.
    QList<QMetaProperty> properties;
    QList<QMetaMethod> methods;
    if (metaObject) {
        // The offset equals the number of inherited properties, so starting there leaves out those
        // of the base classes. Without a meta object both lists stay empty.
        for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i)
            properties.append(metaObject->property(i));
        for (int i = metaObject->methodOffset(); i < metaObject->methodCount(); ++i)
            methods.append(metaObject->method(i));
    }

    if (showProperties) {
        m_propertiesView = new PropertiesView(properties, m_object);
        connect(m_propertiesView, &PropertiesView::propertyChanged, this, &Tester::onPropertiesViewPropertyChanged);
    }
    // The same method list goes to both views; SignalsView picks out the signals itself.
    m_signalsView = new SignalsView(methods, m_object);
    m_methodsView = new MethodsView(methods, m_object);
    if (QWidget* widget = qobject_cast<QWidget*>(m_object))
        m_qssView = new QssView(widget);
    if (qobject_cast<AbstractWgtPaymentNumber*>(m_object) || qobject_cast<AbstractWgtPaymentText*>(m_object)) {
        m_paymentFieldView = new PaymentFieldView;
        connect(m_paymentFieldView, &PaymentFieldView::changed, this, &Tester::onFieldViewChanged);
    }

    QHBoxLayout* row = new QHBoxLayout;
    const QList<QWidget*> views = {m_paymentFieldView, m_propertiesView, m_methodsView, m_qssView};
    for (QWidget* view : views) {
        // Panels that were not created are null here and leave no gap in the row.
        if (view)
            row->addWidget(view, 0);
    }
    QVBoxLayout* layout = new QVBoxLayout(this);
    // Spare height is shared 2 to 1 between the row of panels and the signal log.
    layout->addLayout(row, 2);
    layout->addWidget(m_signalsView, 1);
}

void Tester::onPropertiesViewPropertyChanged(const char* name, QVariant value)
{
    // setProperty looks the property up by name while the signal is being delivered, when the name
    // is still valid.
    if (m_object)
        m_object->setProperty(name, value);
}

void Tester::onFieldViewChanged(Field& field)
{
    // A number entry is a text entry too, so it is asked first.
    if (AbstractWgtPaymentNumber* number = qobject_cast<AbstractWgtPaymentNumber*>(m_object)) {
        number->setPaymentField(field, QLatin1String(WidgetBench::testProviderId),
                                QLatin1String(WidgetBench::testProviderName), WidgetBench::testFieldNumber,
                                WidgetBench::testFieldCount);
    } else if (AbstractWgtPaymentText* text = qobject_cast<AbstractWgtPaymentText*>(m_object)) {
        text->setPaymentField(field, WidgetBench::testFieldNumber, WidgetBench::testFieldCount);
    }
}

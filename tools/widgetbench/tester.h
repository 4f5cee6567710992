#pragma once

#include <common/field.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

class MethodsView;
class PaymentFieldView;
class PropertiesView;
class QssView;
class SignalsView;

// The window that shows and drives one object: what the given class declares
// itself (properties, signals, slots and invokable methods), the payment
// field editor for payment entry widgets and the style sheets for widgets.
class Tester : public QWidget
{
    Q_OBJECT
public:
    // metaObject is that of the object's class or of one of its bases (an
    // interface's static meta-object shows what that interface declares).
    Tester(QObject* object, const QMetaObject* metaObject, bool showProperties, QWidget* parent = nullptr);

    SignalsView* signalsView() const { return m_signalsView; }
    PropertiesView* propertiesView() const { return m_propertiesView; }
    PaymentFieldView* paymentFieldView() const { return m_paymentFieldView; }
    MethodsView* methodsView() const { return m_methodsView; }
    QssView* qssView() const { return m_qssView; }
    QObject* object() const { return m_object; }

private slots:
    void onPropertiesViewPropertyChanged(const char* name, QVariant value);
    void onFieldViewChanged(Field& field);

private:
    SignalsView* m_signalsView;
    PropertiesView* m_propertiesView;
    PaymentFieldView* m_paymentFieldView;
    MethodsView* m_methodsView;
    QssView* m_qssView;
    QPointer<QObject> m_object;   // not owned; may be null or go away
};

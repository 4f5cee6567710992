#pragma once

#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

class AbstractMethodArgument;
class QHBoxLayout;

// One method of the tested object: an editor per parameter and an "Invoke"
// button that calls the method with the edited arguments.
class MethodView : public QWidget
{
    Q_OBJECT
public:
    MethodView(const QMetaMethod& method, QObject* object, QWidget* parent = nullptr);

    // Builds the row; false when a parameter type has no editor.
    bool init();
    // The editor that supports the type name, without parent; null when none.
    AbstractMethodArgument* createArgument(const QString& typeName);

    QList<AbstractMethodArgument*> arguments() const { return m_arguments; }

    // Calls the method on the object with the editors' values (Qt::AutoConnection);
    // a failure is written as the debug message "Error invoke <signature>".
    // More editors than a call can take: nothing happens.
    static bool invoke(QObject* object, const QMetaMethod& method, const QList<AbstractMethodArgument*>& arguments);

private slots:
    void onPushButtonInvokeClicked();

private:
    QPointer<QObject> m_object;
    QMetaMethod m_method;
    QList<AbstractMethodArgument*> m_arguments;
    QHBoxLayout* m_row;
};

#pragma once

#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QScrollArea>

// The callable methods of the tested object, one group box each; methods
// with a parameter type no editor supports are left out.
class MethodsView : public QScrollArea
{
    Q_OBJECT
public:
    MethodsView(const QList<QMetaMethod>& methods, QObject* object, QWidget* parent = nullptr);

private:
    QPointer<QObject> m_object;
};

#include "methodsview.h"

#include "methodview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

MethodsView::MethodsView(const QList<QMetaMethod>& methods, QObject* object, QWidget* parent)
    : QScrollArea(parent), m_object(object)
{
    QVBoxLayout* list = new QVBoxLayout;
    for (const QMetaMethod& method : methods) {
        MethodView* view = new MethodView(method, object);
        if (!view->init()) {
            delete view;
            continue;
        }
        QHBoxLayout* row = new QHBoxLayout;
        row->addWidget(view);
        QGroupBox* group = new QGroupBox(QString::fromLatin1(method.methodSignature()));
        group->setLayout(row);
        list->addWidget(group, 0);
    }
    QWidget* inner = new QWidget;
    inner->setLayout(list);
    setWidget(inner);
}

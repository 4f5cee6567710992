#include "methodview.h"

#include "attrlistmethodargument.h"
#include "defaultmethodargument.h"
#include "prvlistmethodargument.h"
#include "widgetbenchconstants.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MethodView::MethodView(const QMetaMethod& method, QObject* object, QWidget* parent)
    : QWidget(parent), m_object(object), m_method(method), m_row(new QHBoxLayout(this))
{
}

bool MethodView::init()
{
    const QList<QByteArray> types = m_method.parameterTypes();
    const QList<QByteArray> names = m_method.parameterNames();
    for (int i = 0; i < types.size(); ++i) {
        AbstractMethodArgument* argument = createArgument(QString::fromLatin1(types.at(i)));
        if (!argument) {
            m_row->addWidget(new QLabel(QStringLiteral("Unsupport")));
            return false;
        }
        m_arguments.append(argument);
        QVBoxLayout* column = new QVBoxLayout;
        column->addWidget(new QLabel(QString::fromLatin1(names.value(i))));
        column->addWidget(argument);
        m_row->addLayout(column, 0);
    }
    QPushButton* invokeButton = new QPushButton(QStringLiteral("Invoke"));
    connect(invokeButton, &QPushButton::clicked, this, &MethodView::onPushButtonInvokeClicked);
    m_row->addWidget(invokeButton);
    return true;
}

AbstractMethodArgument* MethodView::createArgument(const QString& typeName)
{
    AbstractMethodArgument* argument = nullptr;
    if (DefaultMethodArgument::isSupportTypeName(typeName))
        argument = new DefaultMethodArgument;
    else if (AttrListMethodArgument::isSupportTypeName(typeName))
        argument = new AttrListMethodArgument;
    else if (PrvListMethodArgument::isSupportTypeName(typeName))
        argument = new PrvListMethodArgument;
    if (argument)
        argument->setTypeName(typeName);
    return argument;
}

bool MethodView::invoke(QObject* object, const QMetaMethod& method, const QList<AbstractMethodArgument*>& arguments)
{
    if (arguments.size() > WidgetBench::maximumInvokeArguments)
        return false;
    const QVariant bound = object ? object->property(WidgetBench::boundProperty) : QVariant();
    if (bound.isValid() && !bound.toBool()) {
        qDebug("Error invoke %s: %s is not bound (a payment plug-in needs its kiosk's init() first)",
               method.methodSignature().constData(), object->metaObject()->className());
        return false;
    }
    QGenericArgument a[WidgetBench::maximumInvokeArguments];
    for (int i = 0; i < arguments.size(); ++i)
        a[i] = arguments.at(i)->currentArg();
    const bool ok = method.invoke(object, Qt::AutoConnection, a[0], a[1], a[2], a[3], a[4], a[5]);
    // A queued call has copied the values by now.
    for (AbstractMethodArgument* argument : arguments)
        argument->releaseValues();
    if (!ok)
        qDebug("Error invoke %s", method.methodSignature().constData());
    return ok;
}

void MethodView::onPushButtonInvokeClicked()
{
    invoke(m_object, m_method, m_arguments);
}

#include "myeventfilter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

MyEventFilter::MyEventFilter(QObject* parent) : QObject(parent), m_active(true)
{
}

void MyEventFilter::registerWidget(QWidget* widget)
{
    m_widgets.append(widget);
    widget->installEventFilter(this);
}

void MyEventFilter::unregisterWidget(QWidget* widget)
{
    m_widgets.removeOne(widget);
    widget->removeEventFilter(this);
}

void MyEventFilter::setSnapshot(const QPixmap& snapshot)
{
    m_snapshot = snapshot;
}

bool MyEventFilter::eventFilter(QObject* object, QEvent* event)
{
    if (!m_active || event->type() != QEvent::Paint || !object->isWidgetType())
        return QObject::eventFilter(object, event);
    auto* widget = static_cast<QWidget*>(object);
    if (!m_widgets.contains(widget))
        return QObject::eventFilter(object, event);

    m_active = false;
    QCoreApplication::sendEvent(widget, event);
    m_active = true;

    QPainter painter(widget);
    if (!m_snapshot.isNull())
        painter.drawPixmap(QRect(0, 0, widget->width(), widget->height()), m_snapshot, m_snapshot.rect());
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawRect(0, 0, widget->width() - 1, widget->height() - 1);
    painter.end();
    return true;
}

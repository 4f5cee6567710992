/*
 * Draws a backdrop on top of registered widgets by taking over their paint events. setSnapshot
 * prepares the picture ahead of time, and eventFilter lets a widget paint itself, covers it with
 * that picture and ends the event there.
 */
#include "myeventfilter.h"

#include "backdropblur.h"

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

void MyEventFilter::setSnapshot(const QPixmap& snapshot, bool layered)
{
    m_snapshot = snapshot;
    // A null snapshot is never layered, so eventFilter still paints the plain layer over the
    // widget.
    m_layered = layered && !snapshot.isNull();
    m_darkened = m_layered ? snapshot : QPixmap();
    if (snapshot.isNull() || layered)
        return;
    // The same layer, painted once by the same painter calls: identical
    // pixels wherever a dialog of the snapshot's size shows it.
    QImage darkened = snapshot.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&darkened);
    BackdropBlur::paintLayer(&painter, darkened.size());
    painter.end();
    m_darkened = QPixmap::fromImage(std::move(darkened));
}

bool MyEventFilter::eventFilter(QObject* object, QEvent* event)
{
    if (!m_active || event->type() != QEvent::Paint || !object->isWidgetType())
        return QObject::eventFilter(object, event);
    auto* widget = static_cast<QWidget*>(object);
    if (!m_widgets.contains(widget))
        return QObject::eventFilter(object, event);

    // sendEvent passes through the event filters again, this one included: without the flag the
    // same paint event would recurse endlessly.
    m_active = false;
    QCoreApplication::sendEvent(widget, event);
    m_active = true;

    QPainter painter(widget);
    // Other sizes take the slower branch: a 1280x1024 snapshot on an 800x600 widget is stretched
    // to 800x600 at each paint.
    if (!m_darkened.isNull() && m_darkened.size() == widget->size()) {
        painter.drawPixmap(0, 0, m_darkened);
    } else {
        if (!m_snapshot.isNull())
            painter.drawPixmap(QRect(0, 0, widget->width(), widget->height()), m_snapshot, m_snapshot.rect());
        if (!m_layered)
            BackdropBlur::paintLayer(&painter, widget->size());
    }
    painter.end();
    // The widget has already painted; passing the event on would paint it again over the backdrop.
    return true;
}

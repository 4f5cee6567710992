#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class QWidget;

// Paints the backdrop of the showcase's dialogs: a registered widget paints
// itself, then the stored snapshot of the main window goes over it, darkened
// by a black layer; its children (the dialog's content) paint on top. The
// darkened snapshot is made once per snapshot (or comes with the layer on
// it): a dialog of its size then paints it with one copy.
class MyEventFilter : public QObject
{
    Q_OBJECT
public:
    explicit MyEventFilter(QObject* parent = nullptr);

    void registerWidget(QWidget* widget);
    void unregisterWidget(QWidget* widget);
    // layered: the snapshot already has the layer on it (BackdropBlur's
    // layered backdrop), for dialogs of its size.
    void setSnapshot(const QPixmap& snapshot, bool layered = false);
    QPixmap snapshot() const { return m_snapshot; }
    bool containsWidget(QWidget* widget) const { return m_widgets.contains(widget); }

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPixmap m_snapshot;
    QPixmap m_darkened; // the snapshot under the layer, at its own size
    bool m_layered = false;
    QList<QWidget*> m_widgets;
    // False while a paint event goes to its own widget.
    bool m_active;
};

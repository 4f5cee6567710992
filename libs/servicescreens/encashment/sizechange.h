#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

// Qt runs the layouts of visible widgets only, and a nested layout forgets
// its sizes only when its widget's layout runs: a detail view that changes
// while its page is not the stacked widget's current one, or that is left
// before its layout ran, would leave the stacked widget the minimum size of
// its old state (all five buttons, say) and so a form wider than the screen.
// The layouts from the view up to the window run at once. A part inside the
// view that changed while hidden (a statistic row, a sum) told no layout
// above it: the sizes kept of everything inside are forgotten first.
inline void passSizeChange(QWidget* view)
{
    for (QWidget* inside : view->findChildren<QWidget*>()) {
        if (QLayout* layout = inside->layout())
            layout->invalidate();
        inside->updateGeometry();
    }
    for (QWidget* w = view; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
        w->updateGeometry();
        // The window settles its own size through its own layout request.
        if (w->isWindow())
            QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
    }
}

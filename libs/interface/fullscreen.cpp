#include "fullscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QScreen* FullScreen::screenOf(QWidget* window)
{
    if (!window)
        return nullptr;
    if (window->windowHandle() && window->windowHandle()->screen())
        return window->windowHandle()->screen();
    return QGuiApplication::screenAt(window->geometry().center());
}

void FullScreen::show(QWidget* window)
{
    if (!window)
        return;
    // Before the state changes: a geometry set on a full-screen window
    // takes that state back. A fixed-size window keeps its size.
    if (QScreen* screen = screenOf(window)) {
        if (window->geometry() != screen->geometry())
            window->setGeometry(screen->geometry());
    }
    window->showFullScreen();
}

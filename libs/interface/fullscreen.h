#pragma once

class QScreen;
class QWidget;

// Shows a window over the whole of its screen. showFullScreen only asks a
// window manager for that size; a kiosk's bare X server runs none, so the
// window is also given the screen's geometry itself.
class FullScreen
{
public:
    static void show(QWidget* window);
    // The screen the window is on: its own once it has one, else the one
    // its geometry lies on; null when it lies on none (it is left there).
    static QScreen* screenOf(QWidget* window);
};

#pragma once

#include <QPushButton>
#include <QTest>
#include <QWidget>

// A named child of a screen; a missing one fails the lookup loudly.
template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s in %s", name, qPrintable(w->objectName()));
    return c;
}

inline void press(QWidget* w, const char* name)
{
    if (QPushButton* b = child<QPushButton>(w, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

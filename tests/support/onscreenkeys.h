#pragma once

// Typing as a customer types: a click on the on-screen key that shows each
// character, and on a screen's own buttons. Nothing is set on a field.

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace OnScreenKeys {

// The visible, enabled key of the screen that shows text; the last one
// found, as the pads relabel keys they keep hidden.
inline QPushButton* keyShowing(QWidget* screen, const QString& text)
{
    QPushButton* hit = nullptr;
    for (QPushButton* k : screen->findChildren<QPushButton*>()) {
        if (k->text() == text && k->isVisibleTo(screen) && k->isEnabled())
            hit = k;
    }
    return hit;
}

// Clicks the key of each character in turn; false, with a warning, at the
// first character that no key shows.
inline bool type(QWidget* screen, const QString& text)
{
    for (const QChar c : text) {
        QPushButton* key = keyShowing(screen, QString(c));
        if (!key) {
            qWarning("no key shows '%s' on %s", qPrintable(QString(c)), screen->metaObject()->className());
            return false;
        }
        QTest::mouseClick(key, Qt::LeftButton);
    }
    return true;
}

// Clicks the pad key of each digit in turn: the visible "pbDigit_<digit>",
// else the key that shows the digit (pads whose keys show pictures name
// them so); false, with a warning, at the first digit no key stands for.
inline bool typeDigits(QWidget* screen, const QString& digits)
{
    for (const QChar d : digits) {
        QPushButton* key = nullptr;
        for (QPushButton* k : screen->findChildren<QPushButton*>(QStringLiteral("pbDigit_%1").arg(d))) {
            if (k->isVisibleTo(screen))
                key = k;
        }
        if (!key)
            key = keyShowing(screen, QString(d));
        if (!key) {
            qWarning("no key for '%s' on %s", qPrintable(QString(d)), screen->metaObject()->className());
            return false;
        }
        QTest::mouseClick(key, Qt::LeftButton);
    }
    return true;
}

// The screen's visible button of that name; null, with a warning, when there is none.
inline QPushButton* button(QWidget* screen, const char* name)
{
    for (QPushButton* b : screen->findChildren<QPushButton*>(QLatin1String(name))) {
        if (b->isVisibleTo(screen))
            return b;
    }
    qWarning("no visible %s on %s", name, screen->metaObject()->className());
    return nullptr;
}

// Clicks the screen's visible button of that name; false when there is
// none or it is disabled (a click on it would go nowhere).
inline bool press(QWidget* screen, const char* name)
{
    QPushButton* b = button(screen, name);
    if (!b || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

}

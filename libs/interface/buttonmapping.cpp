/*
 * Links a list of plain QObject pointers to button behaviour, using casts to pass over objects of
 * the wrong kind.
 */
#include "buttonmapping.h"

#include <QAbstractButton>

namespace Interface {

void mapButtons(QObject* receiver, const QList<QObject*>& buttons, std::function<void(int)> onClick)
{
    for (int i = 0; i < buttons.size(); ++i) {
        QAbstractButton* button = qobject_cast<QAbstractButton*>(buttons.at(i));
        // The index is captured by value, so a skipped object does not shift the positions
        // reported for the buttons after it.
        if (button)
            QObject::connect(button, &QAbstractButton::clicked, receiver, [onClick, i]() { onClick(i); });
    }
}

void setButtonVisible(QObject* button, bool visible)
{
    if (QWidget* w = qobject_cast<QWidget*>(button))
        w->setVisible(visible);
}

}

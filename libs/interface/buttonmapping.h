#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace Interface {
// Calls onClick(i) when the i-th object (a button) is clicked; objects that
// are no buttons are skipped. Connections live as long as receiver.
void mapButtons(QObject* receiver, const QList<QObject*>& buttons, std::function<void(int)> onClick);
// Shows or hides the object when it is a widget.
void setButtonVisible(QObject* button, bool visible);
}

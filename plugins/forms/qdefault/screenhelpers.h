#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace QDefault {
// Shows the one widget of a group that stand at the same place.
void showOnly(const QList<QWidget*>& group, QWidget* shown);
}

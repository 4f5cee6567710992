#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace QDefault {
// Shows the one widget of a group that stand at the same place.
void showOnly(const QList<QWidget*>& group, QWidget* shown);
// Shows the image file on the label as it is; a file that cannot be read
// leaves the label empty.
void showImage(QLabel* label, const QString& path);
}

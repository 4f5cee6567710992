#include "screenhelpers.h"

#include <QLabel>
#include <QPixmap>

namespace QDefault {

void showOnly(const QList<QWidget*>& group, QWidget* shown)
{
    for (QWidget* w : group)
        w->setVisible(w == shown);
}

void showImage(QLabel* label, const QString& path)
{
    const QPixmap image(path);
    if (image.isNull())
        label->clear();
    else
        label->setPixmap(image);
}

}

/*
 * Shows one widget of a group and hides the others; a null choice hides them all.
 */
#include "screenhelpers.h"

#include <QWidget>

namespace QDefault {

void showOnly(const QList<QWidget*>& group, QWidget* shown)
{
    for (QWidget* w : group)
        w->setVisible(w == shown);
}

}

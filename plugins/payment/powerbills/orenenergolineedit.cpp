#include "orenenergolineedit.h"

void OrenEnergoLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focused();
}

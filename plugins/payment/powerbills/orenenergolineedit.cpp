#include "orenenergolineedit.h"

#include <QStyle>
#include <QStyleOptionFrame>

QSize OrenEnergoLineEdit::sizeHint() const
{
    // The room QLineEdit gives its text: the style's contents less the
    // text margins and two pixels a side; the rest of the width is chrome,
    // the same at any width.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int chrome = width() - contents.width() + margins.left() + margins.right() + 4;
    const QFontMetrics metrics = fontMetrics();
    const int text = metrics.horizontalAdvance(placeholderText()) + qMax(0, -metrics.minLeftBearing()) + 1;
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(qMax(minimumWidth(), chrome + text));
    return hint;
}

void OrenEnergoLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focused();
}

#include "entryline.h"
#include "customerscreens.h"

#include <QLineEdit>

namespace EntryLine {

QString stepText(const QString& step, const QString& of, int number, int count)
{
    if (count <= 0)
        return QString();
    return step + QString::number(number) + of + QString::number(count);
}

void setLimits(QLineEdit* line, const QString& mask, int maxLength)
{
    line->setInputMask(mask);
    line->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void setText(QLineEdit* line, const QString& text)
{
    line->setText(text);
    if (text.isEmpty()) {
        line->setCursorPosition(0);
        return;
    }
    const QString mask = line->inputMask();
    if (mask.isEmpty())
        return;
    // A Qt input mask ends with its blank character.
    const QString shown = line->displayText();
    const int blank = shown.indexOf(mask.right(1), 0, Qt::CaseSensitive);
    line->setCursorPosition(blank >= 0 ? blank : shown.size());
}

void releaseShift(AbstractKeyboard* keyboard)
{
    CustomerScreens::releaseShift(keyboard);
}

}

#pragma once

#include <interface/abstractkeyboard.h>

class QLineEdit;

// What the entry screens of every skin do alike with their entry line,
// keyboard and help panel.
namespace EntryLine {
// "Step 2 of 3" from the caller's translated pieces; empty without a count.
QString stepText(const QString& step, const QString& of, int number, int count);
// A field's mask and length; a length of 0 or less sets no limit, as the
// catalogue means by it.
void setLimits(QLineEdit* line, const QString& mask, int maxLength);
// Sets the text and puts the cursor on the first blank of the mask.
void setText(QLineEdit* line, const QString& text);
// The number pad (a keyboard type) of a payment keyboard type; -1 for none.
int numberPadType(int paymentKeyboardType);
// The provider block of the help panel: the logo (none for an empty path),
// the name (HTML) and the plain help text, which is escaped and keeps its
// breaks.
QString textInfo(const QString& name, const QString& logoPath, const QString& text);
}

#pragma once

#include <QString>

#include <functional>

// Cutting a text that does not fit its room to its longest start that does,
// followed by an ellipsis: the rich-text buttons' faces and the skins'
// labels cut alike.
namespace TextFit {

// The first n characters of the text (never half a surrogate pair), its
// blanks at either end dropped, followed by "\u2026".
QString start(const QString& text, int n);

// The largest n from 0 to length - 1 for which fits(n) holds, 0 where none
// does. A longer start never fits where a shorter one does not, so the
// search halves its range each step.
int longest(int length, const std::function<bool(int n)>& fits);

}

#pragma once

// Whether an empty line edit shows its placeholder whole: QLineEdit cuts a
// placeholder that is wider than its text room short with an ellipsis, which
// no check of the widget's geometry sees.

#include <QStringList>

class QLineEdit;
class QWidget;

namespace PlaceholderFit {

// Whether the edit draws its placeholder as it draws it with room to spare
// (true when it shows text or has no placeholder).
bool drawnWhole(QLineEdit* edit);

// The shown empty line edits of the window whose placeholder is cut.
QStringList cutPlaceholders(QWidget* window);

}

#pragma once

#include <QString>

// Token numbers and PINs are read in groups of four: a space follows every
// fourth character, the last one included when the length is a multiple of
// four ("1234 5678 ", "1234 5").
QString groupByFour(const QString& text);

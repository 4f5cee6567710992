#pragma once

#include <QString>

// Texts of the dispenser codes, in code order: working state 0-3, note state
// 0-3, error 0-11. Other codes give an empty text.
namespace DispenserTextTables {

QString stateText(int code);
QString noteStateText(int code);
QString errorText(int code);

int stateCount();
int noteStateCount();
int errorCount();

} // namespace DispenserTextTables

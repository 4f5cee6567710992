#pragma once

#include <common/banknotecountlist.h>

class AbstractDbAccess;

// Operations of neighbours that the kiosk core calls before those neighbours
// carry them: the box content of the cash accounting store and the cassette
// change register of the service menu.
namespace StoreSeam {

// What the box holds now; empty until the cash accounting store answers it.
BanknoteCountList banknoteBoxState(AbstractDbAccess* db, int boxId);
// Records a correction of a cassette's content, as the cassette change
// register does.
void registerCorrection(AbstractDbAccess* db, int cassette, const BanknoteCountList& banknotes, int target);

} // namespace StoreSeam

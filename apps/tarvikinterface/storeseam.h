#pragma once

#include <common/banknotecountlist.h>

class AbstractDbAccess;

// The cassette change register of the service menu, as far as the core
// needs it before the service menu is part of the program.
namespace StoreSeam {

// Records a correction of a cassette's content.
void registerCorrection(AbstractDbAccess* db, int cassette, const BanknoteCountList& banknotes, int target);

} // namespace StoreSeam

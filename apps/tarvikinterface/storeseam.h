#pragma once

#include <common/banknotecountlist.h>
#include <common/cassettedescription.h>
#include <common/group.h>

class AbstractDbAccess;

// The operations of the payment and cash accounting stores that the kiosk
// core calls, in one place. Each goes to AbstractDbPay / AbstractDbEnc once
// those interfaces carry it; until then the few that start-up and the state
// check need are served by fixed statements through AbstractDbUtil.
namespace StoreSeam {

// The database plug-in has the payment and cash accounting views. Until the
// plug-in carries them, the core works without (every call below copes).
bool hasStores(AbstractDbAccess* db);

int activeProviderCount(AbstractDbAccess* db);
void setDemoMode(AbstractDbAccess* db, bool demo);
GroupList groupList(AbstractDbAccess* db);
// The box id, or -1 on failure; a box registered before is kept as it is.
int registerCassette(AbstractDbAccess* db, const CassetteDescription& box);
BanknoteCountList banknoteBoxState(AbstractDbAccess* db, int boxId);
// Records a correction of a cassette's content (the cassette change register).
void registerCorrection(AbstractDbAccess* db, int cassette, const BanknoteCountList& banknotes, int target);

} // namespace StoreSeam

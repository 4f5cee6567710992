#include "storeseam.h"

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbpay.h>

namespace StoreSeam {

void registerCorrection(AbstractDbAccess* db, int cassette, const BanknoteCountList& banknotes, int target)
{
    if (auto* pay = dynamic_cast<AbstractDbPay*>(db))
        pay->registerCorrectionOperations(cassette, banknotes, target);
}

} // namespace StoreSeam

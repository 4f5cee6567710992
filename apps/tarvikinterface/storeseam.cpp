#include "storeseam.h"

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbpay.h>

namespace StoreSeam {

void registerCorrection(AbstractDbAccess* db, int cassette, const BanknoteCountList& banknotes, int target)
{
    if (auto* pay = dynamic_cast<AbstractDbPay*>(db))
        pay->registerCorrectionOperations(cassette, banknotes, target);
}

void registerInserted(AbstractDbAccess* db, int cassette, const BanknoteCountList& banknotes, qint64 sessionId)
{
    if (auto* pay = dynamic_cast<AbstractDbPay*>(db))
        pay->registerInsertedNotes(cassette, banknotes, sessionId);
}

} // namespace StoreSeam

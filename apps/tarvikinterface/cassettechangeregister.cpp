#include "cassettechangeregister.h"

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbpay.h>

namespace {

AbstractDbPay* store(AbstractDbAccess* db)
{
    return db ? dynamic_cast<AbstractDbPay*>(db) : nullptr;
}

} // namespace

CassetteChangeRegister::CassetteChangeRegister(QObject* parent)
    : QObject(parent)
{
}

void CassetteChangeRegister::onAddBanknotes(int cassette, BanknoteCountList notes, int session)
{
    if (AbstractDbPay* pay = store(m_db))
        pay->registerInsertedNotes(cassette, notes, session);
}

void CassetteChangeRegister::onRemoveBanknotes(int cassette, BanknoteCountList notes, int session)
{
    if (AbstractDbPay* pay = store(m_db))
        pay->registerDispensedNotes(cassette, notes, session);
}

void CassetteChangeRegister::onTransferBanknotes(int source, int destination, BanknoteCountList notes, int session)
{
    if (AbstractDbPay* pay = store(m_db))
        pay->registerNoteTransfer(source, destination, notes, session);
}

void CassetteChangeRegister::onCorrectCassetteContent(int cassette, BanknoteCountList notes, int target)
{
    if (AbstractDbPay* pay = store(m_db))
        pay->registerCorrectionOperations(cassette, notes, target);
}

void CassetteChangeRegister::onCorrectCassetteContent(int cassette, BanknoteCountList notes)
{
    onCorrectCassetteContent(cassette, notes, -1);
}

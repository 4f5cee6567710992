#pragma once

#include <common/banknotecountlist.h>

#include <QMap>

class AbstractDispenserDevice;
class IPaymentRegister;

// A cash-out's dispense written to the payment register's journal before the
// dispenser is asked, so that the next start after a kill books what the
// device's reports left unbooked. One object per plug-in, one dispense at a
// time.
class JournalledDispense
{
public:
    // The notes each dispense cassette (by id) is to give, split as the
    // dispenser splits a sum; cassettes of another currency give none.
    static QMap<int, BanknoteCountList> plan(AbstractDispenserDevice* disp, int currencyId, double sum);

    // Journals the dispense of amount under the register's open session.
    // False when the register could not write it: nothing may be dispensed
    // then. Without a register, or with one that keeps no journal, there is
    // nothing to end later.
    bool begin(IPaymentRegister* reg, AbstractDispenserDevice* disp, int currencyId, double amount);
    // The device reported the dispense's end (every note it moved booked
    // before), or refused it before any note moved.
    void end();
    bool isOpen() const { return m_register && m_entry > 0; }

private:
    IPaymentRegister* m_register = nullptr;
    qint64 m_entry = -1;
};

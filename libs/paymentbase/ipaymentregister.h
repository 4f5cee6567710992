#pragma once

#include <paymentbase/sale.h>

#include <common/banknotecountlist.h>

#include <QMap>
#include <QtPlugin>

class BanknoteCount;
class ICommisionCalculator;
class Provider;

// The kiosk's money and session register, handed to every payment process
// and payment plug-in. Time-outs are in milliseconds; ids are 64-bit, 0
// meaning none.
class IPaymentRegister
{
public:
    virtual bool addBills(const BanknoteCount& notes, int timeout) = 0;
    virtual double paymentMoney() = 0;   // money of the created payment, 0 when none
    virtual double freeMoney() = 0;      // money held while no payment is created, else 0
    virtual double money() = 0;
    virtual bool open(int timeout) = 0;
    virtual void close(int timeout) = 0;
    virtual bool isOpened() = 0;
    virtual qint64 sessionId() = 0;
    virtual qint64 createForCheckWithCalculator(const Provider& provider, ICommisionCalculator* calculator) = 0;
    virtual qint64 createForCheck(const Provider& provider, double amount, double commission) = 0;
    virtual bool createPayment(const Provider& provider, int timeout) = 0;
    virtual bool completePayment(double amount, double toPay, double commission, bool keepMoney, int timeout) = 0;
    virtual bool cancelPayment() = 0;
    virtual bool isPaymentCreated() = 0;
    virtual qint64 transactionId() = 0;
    virtual Sale lastSale() = 0;
    // Journals a stacked report before anything books it, so that a kill
    // between the device's report and the register's writes loses nothing.
    // Every booker calls it first, before open and addBills.
    virtual void recordStacked(int cassetteId, const BanknoteCountList& notes)
    {
        Q_UNUSED(cassetteId) Q_UNUSED(notes)
    }
    // Journals a dispense of the open session before the dispenser is asked:
    // the notes each cassette (by id) is to give. The next start after a kill
    // books what the device's reports left unbooked. The entry's number, 0
    // when it could not be written (the dispense must not run then), -1 for
    // a register that keeps no journal.
    virtual qint64 recordDispense(double amount, const QMap<int, BanknoteCountList>& plan)
    {
        Q_UNUSED(amount) Q_UNUSED(plan)
        return -1;
    }
    // The device reported the dispense's end and every note it moved.
    virtual void endDispense(qint64 entry) { Q_UNUSED(entry) }

protected:
    // The register belongs to the kiosk core; nobody deletes it through this view.
    ~IPaymentRegister() = default;
};

#define IPaymentRegister_iid "IPaymentRegister"
Q_DECLARE_INTERFACE(IPaymentRegister, IPaymentRegister_iid)

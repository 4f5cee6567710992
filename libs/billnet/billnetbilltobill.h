#pragma once

#include "billnetbillvalidator.h"
#include "cassettestatus.h"

#include <common/banknotecountlist.h>

#include <QList>

// A CCNET bill-to-bill unit (address 1): the validator's commands and the
// recycling cassettes' status, content, type, pay-out and unloading. What
// the protocol sheet leaves open about these is settled in
// docs/ccnet-bill-to-bill.md; every call is one exchange under the driver's lock.
class BillnetBillToBill : public BillnetBillValidator
{
    Q_OBJECT

public:
    // What became of a DISPENSE or UNLOAD: the unit may have taken a command
    // whose answer was lost, so such a command is never sent twice.
    enum Outcome { Accepted, Refused, Unanswered };

    explicit BillnetBillToBill(QObject* parent = nullptr);

    // POLL with the state byte, its data byte and the byte after it (where
    // a stacked bill went), 0 when the reply has none.
    virtual bool pool(quint8& state, quint8& data, quint8& extra);
    using BillnetBillValidator::pool;

    virtual bool getRecyclingCassetteStatus(QList<CassetteStatus>& list);
    virtual bool getRecyclingCassetteContent(char position, QList<char>& codes);
    virtual bool setRecyclingCassetteType(char position, const CassetteStatus& status);
    // One pack: (bill type, count) for each banknote of the list the bill
    // table knows.
    virtual Outcome dispense(const BanknoteCountList& pack);
    virtual Outcome unload(char position, char count);

    // The cassette status reply split into its entries.
    QList<CassetteStatus> parseCassetteStatus(const QByteArray& data) const;
    // The data bytes of DISPENSE for a pack; empty when a banknote is unknown.
    QByteArray dispenseData(const BanknoteCountList& pack) const;

    // Extra commands of the bill-to-bill unit.
    enum B2bCommand : quint8 { GetCassetteContent = 0x3F };

private:
    Outcome sendOnce(quint8 code, const QByteArray& data);
};

#pragma once

#include <common/hwstate.h>
#include <common/paymenttransaction.h>

#include <QDateTime>
#include <QList>
#include <QPixmap>

class QLabel;

// What the skins' information and payment search screens show of the
// kiosk's records, written once for every skin's forms.
namespace ServiceRecords {

// The details of a payment as an HTML table of escaped label and value rows
// (texts of the context "PaySearchForm"); notesSum stands for the amount when
// amount and fee are both 0.
QString paymentDetails(const PaymentTransactionAdditional& payment, double notesSum);

// One state row of the information screen and the device id it shows.
struct HwRow
{
    const char* id;
    QLabel* state;
    QLabel* description;
    QLabel* icon;
};

// Empties the texts of cleared, then shows each state in the row of its id
// (compared exactly; a later state of an id wins) with the ready or failed
// mark. The marks of rows without a state stay as they were.
void showHwStates(const HWStateList& states, const QList<QLabel*>& cleared, const QList<HwRow>& rows,
                  const QPixmap& ready, const QPixmap& failed);

// What the password screen says while logins are locked: until the local
// time of until (texts of the context "AdminPassForm").
QString loginLockedText(const QDateTime& until);

}

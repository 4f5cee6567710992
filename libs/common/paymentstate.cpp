/*
 * Answers what a payment state is called, which process status it has and what a customer reads
 * about it, from one constant table. Questions by id go through row(), which falls back to the
 * Unknown row, so callers need not check an id first. Questions by name or status scan the table
 * instead. Texts stay untranslated in the table and are translated at each call, so they follow
 * the translators installed at that moment.
 */
#include "paymentstate.h"

#include "enumnames.h"

#include <QCoreApplication>

namespace {

// The ints hold PaymentState::StateId and PaymentState::ProcessStatus values; QT_TRANSLATE_NOOP
// only marks the two texts for translation and leaves them as source strings.
struct StateRow
{
    int id;
    int status;
    const char* title;         // the state's name for a customer
    const char* description;
};

// The one table every program shares; the names are the enumerator keys.
const StateRow kStates[] = {
    {PaymentState::ServerOk, PaymentState::Pending, QT_TRANSLATE_NOOP("PaymentState", "Waiting to be sent"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment is waiting to be sent")},
    {PaymentState::PsChecking, PaymentState::Pending, QT_TRANSLATE_NOOP("PaymentState", "Checking"),
     QT_TRANSLATE_NOOP("PaymentState", "Request is being sent to the server")},
    {PaymentState::PsCheckError, PaymentState::Error, QT_TRANSLATE_NOOP("PaymentState", "Refused"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment was refused by the server")},
    {PaymentState::initMaxId, PaymentState::Done, QT_TRANSLATE_NOOP("PaymentState", "Not a payment"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment number bound, not a payment")},
    {PaymentState::PsChecked, PaymentState::Pending, QT_TRANSLATE_NOOP("PaymentState", "Checked"),
     QT_TRANSLATE_NOOP("PaymentState", "Account was checked")},
    {PaymentState::PsPaying, PaymentState::Pending, QT_TRANSLATE_NOOP("PaymentState", "Being paid"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment is being sent to the server")},
    {PaymentState::PsCheckEr, PaymentState::Error, QT_TRANSLATE_NOOP("PaymentState", "Check failed"),
     QT_TRANSLATE_NOOP("PaymentState", "Account check failed")},
    {PaymentState::PsPaid, PaymentState::Pending, QT_TRANSLATE_NOOP("PaymentState", "Accepted"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment was accepted, waiting for the final state")},
    {PaymentState::PsPayError, PaymentState::Error, QT_TRANSLATE_NOOP("PaymentState", "Failed"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment failed")},
    {PaymentState::PsOk, PaymentState::Done, QT_TRANSLATE_NOOP("PaymentState", "Paid"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment is complete")},
    {PaymentState::Canceled, PaymentState::Error, QT_TRANSLATE_NOOP("PaymentState", "Cancelled"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment was cancelled")},
    {PaymentState::PsDemo, PaymentState::Done, QT_TRANSLATE_NOOP("PaymentState", "Demo"),
     QT_TRANSLATE_NOOP("PaymentState", "Demo payment, not sent")},
    {PaymentState::PsZeroAmount, PaymentState::Done, QT_TRANSLATE_NOOP("PaymentState", "No amount"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment without amount, not sent")},
    {PaymentState::PsHashError, PaymentState::Error, QT_TRANSLATE_NOOP("PaymentState", "Data mismatch"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment data does not match, not sent. Check the terminal and transaction numbers on your receipt")},
    {PaymentState::Unknown, PaymentState::Pending, QT_TRANSLATE_NOOP("PaymentState", "Unknown"),
     QT_TRANSLATE_NOOP("PaymentState", "Payment state is unknown. Check the terminal and transaction numbers on your receipt")},
};

// The fallback uses Unknown (14) as an array index, so the rows must stay in id order without
// gaps: id 99 matches no row and gives kStates[14]. A new state needs its row at the position
// equal to its id.
const StateRow& row(int stateId)
{
    for (const StateRow& r : kStates)
        if (r.id == stateId)
            return r;
    return kStates[PaymentState::Unknown];
}

} // namespace

QString PaymentState::getStateName(int stateId)
{
    // The id is taken from the row found, not from the argument, so 99 yields the key of Unknown.
    return EnumNames::key<StateId>(row(stateId).id);
}

int PaymentState::getStateId(const QString& name)
{
    // Case is ignored: "psok" matches the key PsOk and gives 9.
    for (const StateRow& r : kStates)
        if (EnumNames::key<StateId>(r.id).compare(name, Qt::CaseInsensitive) == 0)
            return r.id;
    return Unknown;
}

int PaymentState::getProcessStatus(int stateId)
{
    // An id without a row counts as Pending, like Unknown itself, so it is not taken for a
    // finished payment.
    return row(stateId).status;
}

QStringList PaymentState::getStateNamesForStatus(int processStatus)
{
    // Names come in table order; a status that no row has gives an empty list.
    QStringList names;
    for (const StateRow& r : kStates)
        if (r.status == processStatus)
            names << EnumNames::key<StateId>(r.id);
    return names;
}

QString PaymentState::getStateTitle(int stateId)
{
    // The context must equal the one given to QT_TRANSLATE_NOOP in the table, or no translation is
    // found and the source text comes back.
    return QCoreApplication::translate("PaymentState", row(stateId).title);
}

QString PaymentState::getStateDescription(int stateId)
{
    return QCoreApplication::translate("PaymentState", row(stateId).description);
}

QList<int> PaymentState::stateIds()
{
    // Holds initMaxId and Unknown too, so a caller that wants real payments must leave them out.
    QList<int> ids;
    for (const StateRow& r : kStates)
        ids << r.id;
    return ids;
}

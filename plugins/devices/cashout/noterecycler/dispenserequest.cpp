#include "dispenserequest.h"

void DispenseRequest::resetRequest()
{
    *this = DispenseRequest();
}

bool DispenseRequest::isComplete() const
{
    return bySum ? dispensedSum >= requestedSum : dispensedCount >= requestedCount;
}

void DispenseRequest::addDispensed(const BanknoteCountList& notes)
{
    dispensedSum += centsOf(notes);
    dispensedCount += notes.countBanknotes();
}

qint64 DispenseRequest::centsOf(const BanknoteCountList& notes)
{
    qint64 sum = 0;
    for (const BanknoteCount& n : notes)
        sum += cents(n.banknote().nominal()) * n.count();
    return sum;
}

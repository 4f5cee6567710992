#pragma once

#include <common/banknotecountlist.h>

#include <QtGlobal>

// The recycler's one pay-out order. Sums are in minor units, so that a plan
// and a request compare exactly. Every field is read and written under the
// device's lock.
struct DispenseRequest
{
    bool bySum = true;
    bool active = true;
    int cassetteNumber = 0;
    int requestedCount = 0;
    int dispensedCount = 0;
    qint64 requestedSum = 0;
    qint64 dispensedSum = 0;
    BanknoteCountList pack;     // the notes last handed to the unit

    // An order handed to the unit owes exactly one dispenseComplete.
    bool running = false;
    bool abortRequested = false;
    bool interrupted = false;   // the unit stopped paying (power-up mid pack)
    bool packPending = false;   // handed out, its movement not booked yet
    bool packStarted = false;   // the unit reported paying it
    int pollsWaiting = 0;       // answered polls since, without its start

    void resetRequest();
    bool isComplete() const;
    bool isFinished() const { return isComplete() || !active; }
    void addDispensed(const BanknoteCountList& notes);

    static qint64 cents(double amount) { return qRound64(amount * 100.0); }
    static double amount(qint64 cents) { return double(cents) / 100.0; }
    static qint64 centsOf(const BanknoteCountList& notes);
};

#pragma once

#include "handlerwork.h"

#include <common/payment.h>
#include <common/responsepaymentstatus.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QElapsedTimer>
#include <QHash>

// Carries the kiosk's payments to the gateway: the next due payment gets a
// Check, payment or Status request, and the answer goes back into its row.
class PaymentsWorker : public HandlerWork
{
    Q_OBJECT
public:
    explicit PaymentsWorker(VornyHandler* handler);

    void work();
    void parseAnswer(Command command, QString reply, qint32 requestId, quint16 status);

    bool isInFlight(qint64 ptId) const { return inFlight.contains(ptId); }
    int inFlightCount() const { return inFlight.size(); }
    // Payments whose answer or request waits for the store to take a write.
    int heldCount() const { return held.size(); }
    // The store takes writes again: what it held is tried at the next pass.
    void retryHeldNow();

private:
    struct Flight
    {
        int state;               // the in-flight state written before the send
        QElapsedTimer since;
    };

    // What the store must take for a payment before anything more is sent
    // for it: the gateway's answer (its state and status record), or, with
    // nothing to write, a request whose in-flight state was refused.
    struct Held
    {
        enum Write { NoWrite, State, StateFromServer };
        Write write = NoWrite;
        int state = 0;
        bool countRepeat = true;   // the State write counts a repeat
        PaymentTag tag;
        bool hasRecord = false;
        ResponsePaymentStatus record;
        QElapsedTimer since;     // since the last refused try
        qint64 waitMs = 0;
        bool hasWrites() const { return write != NoWrite || hasRecord; }
        bool due() const { return since.elapsed() >= waitMs; }
        void refused();
    };

    bool store(qint64 ptId, Held& answer);
    void hold(qint64 ptId, Held answer, const QString& what);
    void retryHeld();
    void sendRequests(const Payment& payment, Command& command);
    bool sendFirstRequest(const Payment& payment, Command& command);
    bool sendPaymentAfterCheck(const Payment& payment, Command& command);
    bool sendStatusRequest(const Payment& payment, Command& command);
    void send(const Payment& payment, Command& command, int inFlightState, const QString& body);
    void handlePaymentTag(const PaymentTag& tag, const Command& command, ResponsePaymentStatus& record, Held& answer);
    void restoreState(const Command& command, Held& answer);
    void checkDealerBalanceLimit();
    double commissionOf(qint64 ptId);

    bool dealerLimitSuspended;
    QHash<qint64, Flight> inFlight;
    QHash<qint64, Held> held;
};

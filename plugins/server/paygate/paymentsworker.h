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

private:
    struct Flight
    {
        int state;               // the in-flight state written before the send
        QElapsedTimer since;
    };

    void sendRequests(const Payment& payment, Command& command);
    bool sendFirstRequest(const Payment& payment, Command& command);
    bool sendPaymentAfterCheck(const Payment& payment, Command& command);
    bool sendStatusRequest(const Payment& payment, Command& command);
    void send(const Payment& payment, Command& command, int inFlightState, const QString& body);
    void handlePaymentTag(const PaymentTag& tag, const Command& command, ResponsePaymentStatus& record);
    void restoreState(const Command& command);
    void checkDealerBalanceLimit();
    double commissionOf(qint64 ptId);

    bool dealerLimitSuspended;
    QHash<qint64, Flight> inFlight;
};

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The states of a payment row: the store keeps the name, everyone else the id.
// Process status: 0 finished successfully, 1 finished with an error, 2 still in process.
class PaymentState
{
    Q_GADGET
public:
    enum StateId {
        ServerOk = 0,        // new, due for its first request
        PsChecking = 1,      // a request is on its way
        PsCheckError = 2,    // refused by the gateway
        initMaxId = 3,       // placeholder row raising the id bound, not a payment
        PsChecked = 4,       // account checked; a live payment is due for paying
        PsPaying = 5,        // payment request after a check on its way
        PsCheckEr = 6,
        PsPaid = 7,          // accepted by the gateway, final state not yet known
        PsPayError = 8,      // failed at the gateway
        PsOk = 9,            // paid
        Canceled = 10,       // cancelled at the kiosk
        PsDemo = 11,         // demo mode: never sent
        PsZeroAmount = 12,   // nothing to pay: never sent
        PsHashError = 13,    // the stored row does not match its hash: never sent
        Unknown = 14         // no such payment or state
    };
    Q_ENUM(StateId)

    enum ProcessStatus {
        Done = 0,
        Error = 1,
        Pending = 2
    };

    static QString getStateName(int stateId);          // Unknown's name for any other id
    static int getStateId(const QString& name);         // Unknown for a name that is no state
    static int getProcessStatus(int stateId);
    static QStringList getStateNamesForStatus(int processStatus);
    static QString getStateTitle(int stateId);          // the name a customer reads, translated
    static QString getStateDescription(int stateId);    // translated
    static QList<int> stateIds();
};

#pragma once

#include "handlerwork.h"

#include <common/providerpins.h>

#include <QElapsedTimer>
#include <QHash>

// Fetches the voucher nominals of a provider that the kiosk asked for in a
// pinProviderNominal row. The request's ppnId travels in the Command's params.
class PinNominal : public HandlerWork
{
    Q_OBJECT
public:
    explicit PinNominal(VornyHandler* handler);

    void work();
    void doCommand(Command& command);
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status);

    int pendingCount() const { return pending.size(); }
    int timeout() const { return timeoutMs; }
    void setTimeout(int ms) { timeoutMs = ms; }

private:
    void expire();

    // Requests sent and not yet answered, by ppnId.
    QHash<QString, QElapsedTimer> pending;
    QHash<QString, ProviderPins> requests;
    int timeoutMs;
};

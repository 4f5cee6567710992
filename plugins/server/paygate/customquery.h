#pragma once

#include "handlerwork.h"

// Relays a raw HTTP request of the monitoring server (a queued command from
// "server") and writes the HTTP status and the reply body into its report.
class CustomQuery : public HandlerWork
{
public:
    explicit CustomQuery(VornyHandler* handler);

    int doCommand(Command& command);
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status);

    // The reply inside one CDATA section; a "]]>" in it is split across two.
    static QString report(quint16 status, const QString& reply);
};

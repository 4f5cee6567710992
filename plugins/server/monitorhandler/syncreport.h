#pragma once

#include "monworker.h"

class AbstractDbEnc;

// Base of the workers that send a table's unacknowledged rows, one a request
// and the lowest first, to the report address. The row's id rides in the
// request's command, so that only the answer naming it and giving it a
// server id sends the next one at once; any other answer waits for the period.
class SyncReport : public MonWorker
{
    Q_OBJECT
public:
    SyncReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

    // The text of uri key 4, read at every send.
    static QString reportUrl();

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;

    // 0 when every row is acknowledged.
    virtual qlonglong firstUnsynced(AbstractDbEnc* enc) = 0;
    // The request for that row; false sends nothing.
    virtual bool buildRequest(AbstractDbEnc* enc, qlonglong id, QString& body) = 0;
    // 1 when the answer holds the report's result.
    virtual int parseResult(const QString& answer, qlonglong& clientId, qlonglong& serverId) = 0;
    // True when the row now has the server's id.
    virtual bool storeServerId(AbstractDbEnc* enc, qlonglong clientId, qlonglong serverId) = 0;
};

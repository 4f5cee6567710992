#pragma once

#include "syncreport.h"

// Reports each cash-in visit to the server, the oldest unacknowledged first.
class TarvikReport : public SyncReport
{
    Q_OBJECT
public:
    TarvikReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    qlonglong firstUnsynced(AbstractDbEnc* enc) override;
    bool buildRequest(AbstractDbEnc* enc, qlonglong id, QString& body) override;
    int parseResult(const QString& answer, qlonglong& clientId, qlonglong& serverId) override;
    bool storeServerId(AbstractDbEnc* enc, qlonglong clientId, qlonglong serverId) override;
};

/*
 * Declares the encashment variant of SyncReport, which overrides the steps for choosing, building,
 * parsing and storing.
 */
#pragma once

#include "syncreport.h"

// Reports each encashment to the server, the oldest unacknowledged first.
class EncashmentReport : public SyncReport
{
    Q_OBJECT
public:
    EncashmentReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

    // Goes straight to sendReport without passing through doWork, so the periodic check made there
    // does not apply.
    void sendEncashment() { sendReport(); }

protected:
    qlonglong firstUnsynced(AbstractDbEnc* enc) override;
    bool buildRequest(AbstractDbEnc* enc, qlonglong id, QString& body) override;
    int parseResult(const QString& answer, qlonglong& clientId, qlonglong& serverId) override;
    bool storeServerId(AbstractDbEnc* enc, qlonglong clientId, qlonglong serverId) override;
};

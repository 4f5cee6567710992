#include "syncreport.h"

#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>

SyncReport::SyncReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent) : MonWorker(db, courier, parent)
{
}

QString SyncReport::reportUrl()
{
    return Settings::instance()->getValue<Setting::uri>(Setting::uri::monitoringHandler).toString();
}

void SyncReport::sendReport()
{
    AbstractDbEnc* enc = dbInterface<AbstractDbEnc>(AbstractDbEnc_iid);
    if (!enc || !courier)
        return;
    const qlonglong id = firstUnsynced(enc);
    if (id <= 0)
        return;
    Command command = newCommand();
    command.id = QString::number(id);
    if (buildRequest(enc, id, command.body))
        post(command, reportUrl());
}

void SyncReport::readAnswer(Command& command, const QString& answer)
{
    AbstractDbEnc* enc = dbInterface<AbstractDbEnc>(AbstractDbEnc_iid);
    if (!enc)
        return;
    qlonglong clientId = 0;
    qlonglong serverId = 0;
    if (parseResult(answer, clientId, serverId) != 1)
        return;
    const bool stored = storeServerId(enc, clientId, serverId);
    if (stored && clientId == command.id.toLongLong() && firstUnsynced(enc) > 0)
        sendReport();
}

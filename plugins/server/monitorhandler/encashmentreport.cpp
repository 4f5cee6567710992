/*
 * Supplies the steps of a SyncReport that are particular to encashments: finding the next id,
 * building its XML, reading the pair of ids from the answer and storing the server's id. A server
 * id other than 0 is what counts as acknowledged, both when building and when storing.
 */
#include "encashmentreport.h"

#include "monitorconstants.h"
#include "xmlencashmentreport.h"

#include <dbinterfaces/abstractdbenc.h>

EncashmentReport::EncashmentReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : SyncReport(db, courier, parent)
{
    kinds << Command::EncashmentReport;
    period = MonitorConstants::EncashmentPeriod;
}

qlonglong EncashmentReport::firstUnsynced(AbstractDbEnc* enc)
{
    return enc->getFirstUnsyncEncashmentId();
}

bool EncashmentReport::buildRequest(AbstractDbEnc* enc, qlonglong id, QString& body)
{
    const Encashment encashment = enc->getEncashment(id);
    // Acknowledged between the two reads.
    if (encashment.serverEcId != 0)
        return false;
    XmlEncashmentReport builder;
    // The builder reports success as 1; any other result makes this false, as an encashment
    // already acknowledged does.
    return builder.createXml(body, encashment, enc->getBanknoteBoxState(id), encashment.collector) == 1;
}

int EncashmentReport::parseResult(const QString& answer, qlonglong& clientId, qlonglong& serverId)
{
    XmlEncashmentReport parser;
    // The parser lives for this call only, so its messages are passed on through the worker's own
    // signal.
    connect(&parser, &XMLCommon::writeToLog, this, &MonWorker::writeToLog);
    return parser.parseXml(answer, clientId, serverId);
}

bool EncashmentReport::storeServerId(AbstractDbEnc* enc, qlonglong clientId, qlonglong serverId)
{
    // Without a server id the answer acknowledges nothing: storing 0 would
    // count the encashment as synchronised for ever.
    if (serverId == 0) {
        log(QStringLiteral("Encashment %1 answered without a server id").arg(clientId));
        return false;
    }
    // The database reports success as 0, which becomes true for the caller.
    const int result = enc->updateServerEnc(clientId, serverId);
    log(QStringLiteral("updateServerEncashmentId return %1").arg(result == 0 ? QStringLiteral("ok") : QStringLiteral("error")));
    return result == 0;
}

#include "tarvikreport.h"

#include "monitorconstants.h"
#include "xmltarvikreport.h"

#include <dbinterfaces/abstractdbenc.h>

TarvikReport::TarvikReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : SyncReport(db, courier, parent)
{
    kinds << Command::TarvikReport;
    period = MonitorConstants::TarvikReportPeriod;
}

qlonglong TarvikReport::firstUnsynced(AbstractDbEnc* enc)
{
    return enc->getFirstUnsyncTarvikReportId();
}

bool TarvikReport::buildRequest(AbstractDbEnc* enc, qlonglong id, QString& body)
{
    const TarvikOperation report = enc->getTarvikOperation(id);
    const BanknoteCountList loaded = enc->getTarvikReportNotes(false, true, id);
    const BanknoteCountList removed = enc->getTarvikReportNotes(true, true, id);
    XmlTarvikReport builder;
    return builder.createXml(body, report, loaded, removed) == 1;
}

int TarvikReport::parseResult(const QString& answer, qlonglong& clientId, qlonglong& serverId)
{
    XmlTarvikReport parser;
    connect(&parser, &XMLCommon::writeToLog, this, &MonWorker::writeToLog);
    return parser.parseXml(answer, clientId, serverId);
}

bool TarvikReport::storeServerId(AbstractDbEnc* enc, qlonglong clientId, qlonglong serverId)
{
    // A server id of 0 is stored as the answer gives it; the report still
    // counts as unacknowledged and goes again next period.
    const int result = enc->updateServerTarvikId(clientId, serverId);
    log(QStringLiteral("updateServerTarvikId return %1").arg(result == 0 ? QStringLiteral("ok") : QStringLiteral("error")));
    return result == 0 && serverId != 0;
}

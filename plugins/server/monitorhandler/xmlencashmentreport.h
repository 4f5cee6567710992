#pragma once

#include "xmlcommon.h"

#include <common/encashment.h>

// One encashment with its collector and the notes taken out of the stacker.
class XmlEncashmentReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlEncashmentReport(QObject* parent = nullptr);

    int createXml(QString& body, const Encashment& encashment, const BanknoteCountList& bills, const Collector& collector);
    // 1 when "EncashmentReportResult" is there (ClientId and ServerId read
    // where present), -1 without it.
    int parseXml(const QString& answer, qlonglong& clientId, qlonglong& serverId);
};

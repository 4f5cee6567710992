#pragma once

#include "xmlcommon.h"

#include <common/tarvikoperation.h>

// One cash-in visit: the notes loaded and removed, and what the boxes held after.
class XmlTarvikReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlTarvikReport(QObject* parent = nullptr);

    int createXml(QString& body, const TarvikOperation& report, const BanknoteCountList& loaded,
                  const BanknoteCountList& removed);
    // 1 when "TarvikReportResult" is there (its ServerId and ClientId read,
    // 0 when missing), -1 without it.
    int parseXml(const QString& answer, qlonglong& clientId, qlonglong& serverId);
};

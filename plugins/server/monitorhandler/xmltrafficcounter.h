#pragma once

#include "xmlcommon.h"

#include <dbinterfaces/abstractdbhw.h>

#include <QList>
#include <QPair>

// The daily traffic counters of past days, and the server's id for each.
class XmlTrafficCounter : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlTrafficCounter(QObject* parent = nullptr);

    int createXml(QString& body, const QList<TrafficItem>& items);
    // 1 with (client id, server id) per "Traffic" of the first "Traffics",
    // -1 without "TrafficResult".
    int parseXml(const QString& answer, QList<QPair<qlonglong, qlonglong>>& ids);
};

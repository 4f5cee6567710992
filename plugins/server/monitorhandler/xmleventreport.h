#pragma once

#include "xmlcommon.h"

#include <dbinterfaces/abstractdbhw.h>

#include <QList>

// The report of due events and the server's new state for each.
class XmlEventReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlEventReport(QObject* parent = nullptr);

    int createXml(QString& body, const QList<EventRecord>& events);
    // 0 with one record (id and state) per "Event" of the first
    // "EventReportResult" below the root, -1 without one.
    int parseXml(const QString& answer, QList<EventRecord>& events);
};

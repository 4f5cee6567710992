#include "xmleventreport.h"

#include "monitorconstants.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlEventReport::XmlEventReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlEventReport::createXml(QString& body, const QList<EventRecord>& events)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(EventReportElement));
        w.writeStartElement(QStringLiteral("Events"));
        for (const EventRecord& e : events) {
            w.writeStartElement(QStringLiteral("Event"));
            writeAttribute(w, QStringLiteral("Id"), e.eventId);
            w.writeAttribute(QStringLiteral("Code"), QString::number(e.eventCode));
            writeAttribute(w, QStringLiteral("Source"), e.source);
            w.writeAttribute(QStringLiteral("CreateDate"), dateText(e.creationDate));
            writeAttribute(w, QStringLiteral("Type"), e.eventType);
            writeCData(w, e.data);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
}

int XmlEventReport::parseXml(const QString& answer, QList<EventRecord>& events)
{
    const QDomElement result = firstBelow(replyRoot(answer), QLatin1String(EventReportResult));
    if (result.isNull())
        return -1;
    const QDomNodeList nodes = result.elementsByTagName(QStringLiteral("Event"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        EventRecord r;
        r.eventId = e.attribute(QStringLiteral("Id"));
        r.state = e.attribute(QStringLiteral("State")).toInt();
        events.append(r);
    }
    return 0;
}

#include "xmltrafficcounter.h"

#include "monitorconstants.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlTrafficCounter::XmlTrafficCounter(QObject* parent) : XMLCommon(parent)
{
}

int XmlTrafficCounter::createXml(QString& body, const QList<TrafficItem>& items)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(TrafficReportElement));
        w.writeStartElement(QStringLiteral("Traffics"));
        for (const TrafficItem& t : items) {
            w.writeStartElement(QStringLiteral("Traffic"));
            w.writeAttribute(QStringLiteral("ClientId"), QString::number(t.tcId));
            w.writeAttribute(QStringLiteral("Sent"), QString::number(quint64(t.send)));
            w.writeAttribute(QStringLiteral("Received"), QString::number(quint64(t.receive)));
            w.writeAttribute(QStringLiteral("Day"), t.day.toString(QStringLiteral("yyyy-MM-dd")));
            writeAttribute(w, QStringLiteral("ComponentId"), t.program);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
}

int XmlTrafficCounter::parseXml(const QString& answer, QList<QPair<qlonglong, qlonglong>>& ids)
{
    // Both looked for in the whole document, the root included.
    QDomDocument doc;
    doc.setContent(answer);
    if (doc.elementsByTagName(QLatin1String(TrafficResult)).at(0).toElement().isNull())
        return -1;
    const QDomNodeList traffic =
        doc.elementsByTagName(QStringLiteral("Traffics")).at(0).toElement().elementsByTagName(QStringLiteral("Traffic"));
    for (int i = 0; i < traffic.count(); ++i) {
        const QDomElement t = traffic.at(i).toElement();
        ids.append(qMakePair(t.attribute(QStringLiteral("ClientId")).toLongLong(), t.attribute(QStringLiteral("Id")).toLongLong()));
    }
    return 1;
}

#include "xmltarvikreport.h"

#include "monitorconstants.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlTarvikReport::XmlTarvikReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlTarvikReport::createXml(QString& body, const TarvikOperation& report, const BanknoteCountList& loaded,
                               const BanknoteCountList& removed)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(TarvikReportElement));
        w.writeAttribute(QStringLiteral("Id"), QString::number(report.crId));
        w.writeAttribute(QStringLiteral("PostDate"), dateText(report.endDate));
        writeCollector(w, report.collector.name, report.collector.password);
        writeBills(w, QStringLiteral("DispenserBills"), loaded);
        writeBills(w, QStringLiteral("RejectedBills"), removed);
        // The stored rest goes in as parsed XML, never as pasted text.
        writeParsed(w, report.rest);
        w.writeEndElement();
    });
}

int XmlTarvikReport::parseXml(const QString& answer, qlonglong& clientId, qlonglong& serverId)
{
    QDomDocument doc;
    doc.setContent(answer);
    const QDomElement result = doc.elementsByTagName(QLatin1String(TarvikReportResult)).at(0).toElement();
    if (result.isNull())
        return -1;
    serverId = firstBelow(result, QStringLiteral("ServerId")).text().toLongLong();
    clientId = firstBelow(result, QStringLiteral("ClientId")).text().toLongLong();
    return 1;
}

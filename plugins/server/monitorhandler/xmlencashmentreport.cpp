#include "xmlencashmentreport.h"

#include "monitorconstants.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlEncashmentReport::XmlEncashmentReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlEncashmentReport::createXml(QString& body, const Encashment& encashment, const BanknoteCountList& bills,
                                   const Collector& collector)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(EncashmentReportElement));
        w.writeAttribute(QStringLiteral("Id"), QString::number(encashment.ecId));
        w.writeAttribute(QStringLiteral("Amount"), amountText(encashment.amount));
        w.writeAttribute(QStringLiteral("PostDate"), dateText(encashment.endDate));
        w.writeAttribute(QStringLiteral("Commission"), amountText(encashment.commission));
        w.writeAttribute(QStringLiteral("MinIncomingId"), QString::number(encashment.startPtId));
        w.writeAttribute(QStringLiteral("MaxIncomingId"), QString::number(encashment.endPtId));
        writeCollector(w, collector.name, collector.password);
        writeBills(w, QStringLiteral("Bills"), bills, false);
        w.writeEndElement();
    });
}

int XmlEncashmentReport::parseXml(const QString& answer, qlonglong& clientId, qlonglong& serverId)
{
    const QDomElement root = replyRoot(answer);
    if (firstBelow(root, QLatin1String(EncashmentReportResult)).isNull())
        return -1;
    const QDomElement server = firstBelow(root, QStringLiteral("ServerId"));
    if (!server.isNull())
        serverId = server.text().toLongLong();
    const QDomElement client = firstBelow(root, QStringLiteral("ClientId"));
    if (!client.isNull())
        clientId = client.text().toLongLong();
    return 1;
}

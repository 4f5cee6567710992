#include "xmltransferreport.h"

#include "monitorconstants.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

namespace {
const char TransferDateFormat[] = "yyyy-MM-ddTHH:mm:ss";
}

XmlTransferReport::XmlTransferReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlTransferReport::createLastTransferXml(QString& body)
{
    return writeRequest(body, [](QXmlStreamWriter& w) { w.writeEmptyElement(QLatin1String(LastTransferElement)); });
}

int XmlTransferReport::parseLastTransferXml(const QString& answer, MoneyTransfer& transfer)
{
    QDomDocument doc;
    doc.setContent(answer);
    const QDomElement result = doc.elementsByTagName(QLatin1String(LastTransferResult)).at(0).toElement();
    if (result.isNull())
        return -1;
    const QDomElement server = result.firstChildElement(QStringLiteral("ServerId"));
    if (!server.isNull())
        transfer.serverId = server.text().toLongLong();
    const QDomElement client = result.firstChildElement(QStringLiteral("ClientId"));
    if (!client.isNull())
        transfer.id = client.text().toLongLong();
    const QDomElement date = result.firstChildElement(QStringLiteral("PostDate"));
    if (!date.isNull())
        transfer.postDate = QDateTime::fromString(date.text(), Qt::ISODate);
    return 1;
}

int XmlTransferReport::createXml(QString& body, const QList<MoneyTransfer>& transfers)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(TransferReportElement));
        w.writeStartElement(QStringLiteral("Transfers"));
        for (const MoneyTransfer& t : transfers)
            appendTransfer(w, t);
        w.writeEndElement();
        w.writeEndElement();
    });
}

void XmlTransferReport::appendTransfer(QXmlStreamWriter& w, const MoneyTransfer& t)
{
    w.writeStartElement(QStringLiteral("Transfer"));
    w.writeAttribute(QStringLiteral("Id"), QString::number(t.id));
    w.writeAttribute(QStringLiteral("PostDate"), t.postDate.toLocalTime().toString(QLatin1String(TransferDateFormat)));
    w.writeTextElement(QStringLiteral("Type"), MoneyTransfer::typeName(t.type));
    w.writeTextElement(QStringLiteral("Source"), MoneyTransfer::targetName(t.source));
    w.writeTextElement(QStringLiteral("Destination"), MoneyTransfer::targetName(t.destination));
    w.writeTextElement(QStringLiteral("Amount"), QString::number(t.amount, 'g', 6));
    if (t.paymentId > 0)
        w.writeTextElement(QStringLiteral("PaymentId"), QString::number(t.paymentId));
    w.writeEndElement();
}

int XmlTransferReport::parseXml(const QString& answer, QList<qlonglong>& ids, QList<qlonglong>& serverIds)
{
    QDomDocument doc;
    doc.setContent(answer);
    const QDomElement result = doc.elementsByTagName(QLatin1String(TransferResult)).at(0).toElement();
    const QDomElement transfers = firstBelow(result, QStringLiteral("Transfers"));
    if (result.isNull() || transfers.isNull())
        return -1;
    for (QDomElement t = transfers.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
        ids << t.attribute(QStringLiteral("ClientId")).toLongLong();
        serverIds << t.attribute(QStringLiteral("ServerId")).toLongLong();
    }
    return 1;
}

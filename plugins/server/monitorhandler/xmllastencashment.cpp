#include "xmllastencashment.h"

#include "monitorconstants.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlLastEncashment::XmlLastEncashment(QObject* parent) : XMLCommon(parent)
{
}

int XmlLastEncashment::createXml(QString& body)
{
    return writeRequest(body, [](QXmlStreamWriter& w) { w.writeEmptyElement(QLatin1String(LastEncashmentElement)); });
}

bool XmlLastEncashment::parseXml(const QString& answer, QString& clientId, QString& serverId, qlonglong& minPtId,
                                 qlonglong& maxPtId)
{
    QDomDocument doc;
    doc.setContent(answer);
    const QDomElement result = doc.elementsByTagName(QLatin1String(LastEncashmentResult)).at(0).toElement();
    if (result.isNull())
        return false;
    serverId = result.firstChildElement(QStringLiteral("ServerId")).text();
    const QDomElement client = result.firstChildElement(QStringLiteral("ClientId"));
    clientId = client.isNull() ? QStringLiteral("0") : client.text();
    maxPtId = result.firstChildElement(QStringLiteral("MaxPtId")).text().toLongLong();
    minPtId = result.firstChildElement(QStringLiteral("MinPtId")).text().toLongLong();
    return true;
}

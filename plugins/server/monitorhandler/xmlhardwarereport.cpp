#include "xmlhardwarereport.h"

#include "monitorconstants.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

namespace {
void writeParam(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    w.writeStartElement(QStringLiteral("Param"));
    XMLCommon::writeAttribute(w, QStringLiteral("Name"), name);
    w.writeCharacters(XMLCommon::xmlText(value));
    w.writeEndElement();
}
}

XmlHardwareReport::XmlHardwareReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlHardwareReport::createXml(QString& body, const QList<HWState>& states, const QList<DeviceInfoRecord>& info,
                                 qlonglong sessionId)
{
    bool allReady = true;
    for (const HWState& s : states)
        allReady = allReady && s.ready == 1;
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(HardwareReportElement));
        w.writeTextElement(QStringLiteral("SessionId"), QString::number(sessionId));
        w.writeTextElement(QStringLiteral("GlobalState"), allReady ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeStartElement(QStringLiteral("Devices"));
        for (const HWState& s : states) {
            w.writeStartElement(QStringLiteral("Device"));
            writeAttribute(w, QStringLiteral("Name"), s.hwid);
            writeAttribute(w, QStringLiteral("StateMessage"), s.error);
            w.writeAttribute(QStringLiteral("Ready"), QString::number(s.ready));
            for (const DeviceInfoRecord& d : info) {
                if (d.deviceName != s.hwid)
                    continue;
                w.writeStartElement(QStringLiteral("Params"));
                if (!d.model.isEmpty())
                    writeParam(w, QStringLiteral("Model"), d.model);
                if (!d.romVersion.isEmpty())
                    writeParam(w, QStringLiteral("Rom"), d.romVersion);
                if (!d.port.isEmpty())
                    writeParam(w, QStringLiteral("Port"), d.port);
                for (const Attribute& a : d.params) {
                    if (!a.name().isEmpty() || !a.value().isEmpty())
                        writeParam(w, a.name(), a.value());
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
}

int XmlHardwareReport::parseXml(const QString& answer, QList<QPair<qlonglong, QString>>& ids)
{
    const QDomElement root = replyRoot(answer);
    if (firstBelow(root, QLatin1String(HardwareResult)).isNull())
        return -1;
    const QDomNodeList devices = firstBelow(root, QStringLiteral("Devices")).elementsByTagName(QStringLiteral("Device"));
    for (int i = 0; i < devices.count(); ++i) {
        const QDomElement d = devices.at(i).toElement();
        ids.append(qMakePair(d.attribute(QStringLiteral("Id")).toLongLong(), d.attribute(QStringLiteral("Name"))));
    }
    return 1;
}

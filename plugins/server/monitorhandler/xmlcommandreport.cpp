#include "xmlcommandreport.h"

#include "monitorconstants.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlCommandReport::XmlCommandReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlCommandReport::createXml(QString& body, QList<Command> commands)
{
    if (commands.isEmpty())
        return -1;
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(CommandReportElement));
        w.writeStartElement(QStringLiteral("Commands"));
        for (Command& c : commands) {
            w.writeStartElement(QStringLiteral("Command"));
            writeAttribute(w, QStringLiteral("Id"), c.id);
            w.writeAttribute(QStringLiteral("Status"), QString::number(c.status));
            w.writeAttribute(QStringLiteral("UpdateDate"), dateText(c.stateUpdate));
            w.writeStartElement(QStringLiteral("Value"));
            writeCData(w, c.report);
            w.writeEndElement();
            w.writeEndElement();
            c.report = QString();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
}

int XmlCommandReport::parseXml(const QString& answer, QList<Command>& commands)
{
    const QDomElement root = replyRoot(answer);
    if (firstBelow(root, QLatin1String(CommandReportResult)).isNull())
        return -1;
    const QDomNodeList nodes = root.elementsByTagName(QStringLiteral("Command"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        Command c;
        c.id = e.attribute(QStringLiteral("Id"));
        c.status = e.attribute(QStringLiteral("State")).toInt();
        commands.append(c);
    }
    return 0;
}

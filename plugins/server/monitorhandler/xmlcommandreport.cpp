#include "xmlcommandreport.h"

#include "monitorconstants.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace MonitorConstants;

namespace {
// Room for one command's element around its report text.
const int CommandOverhead = 256;
// Released report text after which the freed memory goes back to the system.
const qint64 TrimAfterChars = 4 * 1024 * 1024;

// Large freed blocks stay with the allocator (its threshold for returning
// them grows with the blocks freed); handing them back keeps a report with
// large texts from holding them and the whole body at once.
void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
}

XmlCommandReport::XmlCommandReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlCommandReport::createXml(QString& body, QList<Command> commands)
{
    if (commands.isEmpty())
        return -1;
    qint64 expected = CommandOverhead;
    for (const Command& c : qAsConst(commands))
        expected += c.report.size() + CommandOverhead;
    body.clear();
    if (expected < std::numeric_limits<int>::max())
        body.reserve(int(expected));
    qint64 released = 0;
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
            released += c.report.size();
            c.report = QString();
            if (released > TrimAfterChars) {
                returnFreedMemory();
                released = 0;
            }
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

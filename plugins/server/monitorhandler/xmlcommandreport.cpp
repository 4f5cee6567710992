#include "xmlcommandreport.h"

#include "monitorconstants.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

using namespace MonitorConstants;

namespace {
// Room for one command's element around its report text.
const int CommandOverhead = 256;
// Released report text after which the freed memory goes back to the system.
const qint64 TrimAfterChars = 4 * 1024 * 1024;

// A body from this size on is a mapping of its own: above the largest
// size the allocator serves from its heap.
const quintptr LargePagesFrom = 32 * 1024 * 1024;
const quintptr LargePage = 2 * 1024 * 1024;

// Filling a large fresh body one small page at a time costs the kernel a
// fault per page, as much as the build itself; large pages take a few.
void adviseLargePages(QString& body)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const quintptr bytes = quintptr(body.capacity()) * sizeof(QChar);
    if (bytes < LargePagesFrom)
        return;
    const quintptr first = quintptr(body.data());
    const quintptr start = (first + LargePage - 1) & ~(LargePage - 1);
    const quintptr end = (first + bytes) & ~(LargePage - 1);
    // Only advice: without large pages the body fills as before.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(body);
#endif
}

// The command's report text as its section, released once written.
qint64 writeReportText(QXmlStreamWriter& w, Command& c)
{
    XMLCommon::writeCData(w, c.report);
    const qint64 size = c.report.size();
    c.report = QString();
    return size;
}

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
    return build(body, commands, expected, [&](QXmlStreamWriter& w, int i) { return writeReportText(w, commands[i]); });
}

int XmlCommandReport::createXml(QString& body, QList<Command> commands, QList<QByteArray> reports)
{
    if (commands.isEmpty())
        return -1;
    // A report's UTF-8 bytes are at least as many as its characters.
    qint64 expected = CommandOverhead;
    for (int i = 0; i < commands.size(); ++i)
        expected += (i < reports.size() ? reports.at(i).size() : commands.at(i).report.size()) + CommandOverhead;
    return build(body, commands, expected, [&](QXmlStreamWriter& w, int i) {
        if (i >= reports.size())
            return writeReportText(w, commands[i]);
        QByteArray& report = reports[i];
        writeCData(w, body, report);
        const qint64 size = report.size();
        report = QByteArray();
        return size;
    });
}

int XmlCommandReport::build(QString& body, QList<Command>& commands, qint64 expected,
                            const std::function<qint64(QXmlStreamWriter&, int)>& writeValue)
{
    body.clear();
    if (expected < std::numeric_limits<int>::max()) {
        body.reserve(int(expected));
        adviseLargePages(body);
    }
    qint64 released = 0;
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(CommandReportElement));
        w.writeStartElement(QStringLiteral("Commands"));
        for (int i = 0; i < commands.size(); ++i) {
            // Detached here, before writeValue releases the report.
            const Command& c = commands[i];
            w.writeStartElement(QStringLiteral("Command"));
            writeAttribute(w, QStringLiteral("Id"), c.id);
            w.writeAttribute(QStringLiteral("Status"), QString::number(c.status));
            w.writeAttribute(QStringLiteral("UpdateDate"), dateText(c.stateUpdate));
            w.writeStartElement(QStringLiteral("Value"));
            released += writeValue(w, i);
            w.writeEndElement();
            w.writeEndElement();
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

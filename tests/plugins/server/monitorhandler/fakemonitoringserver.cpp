#include "fakemonitoringserver.h"

#include <support/signalwaiter.h>

#include <QDomDocument>
#include <QMutexLocker>

namespace {
const int HeldMs = 600000;
const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
}

FakeMonitoringServer::FakeMonitoringServer()
{
    m_server.setHandler([this](const LocalHttpServer::Request& r) { return answer(r); });
}

bool FakeMonitoringServer::start()
{
    return m_server.listen();
}

QString FakeMonitoringServer::url() const
{
    return m_server.url(QStringLiteral("/monitoring")).toString();
}

void FakeMonitoringServer::setSessionId(qlonglong id)
{
    QMutexLocker lock(&m_mutex);
    m_session = id;
}

void FakeMonitoringServer::queueCommands(const QString& commandElements)
{
    QMutexLocker lock(&m_mutex);
    m_commands += commandElements;
}

void FakeMonitoringServer::script(const QString& kind, const QList<LocalHttpServer::Reply>& replies)
{
    QMutexLocker lock(&m_mutex);
    m_scripts[kind] = replies;
}

void FakeMonitoringServer::hold(const QString& kind, bool held)
{
    QMutexLocker lock(&m_mutex);
    m_held.removeAll(kind);
    if (held)
        m_held << kind;
}

void FakeMonitoringServer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
    m_scripts.clear();
    m_held.clear();
    m_kinds.clear();
    m_bodies.clear();
    m_faults.clear();
}

void FakeMonitoringServer::setCredentials(const QString& point, const QString& login, const QString& password)
{
    QMutexLocker lock(&m_mutex);
    m_credentials = QStringList{point, login, password};
}

QStringList FakeMonitoringServer::kinds() const
{
    QMutexLocker lock(&m_mutex);
    return m_kinds;
}

int FakeMonitoringServer::countOf(const QString& kind) const
{
    return kinds().count(kind);
}

QList<QByteArray> FakeMonitoringServer::bodies(const QString& kind) const
{
    QMutexLocker lock(&m_mutex);
    QList<QByteArray> out;
    for (int i = 0; i < m_kinds.size(); ++i) {
        if (m_kinds[i] == kind)
            out << m_bodies[i];
    }
    return out;
}

QByteArray FakeMonitoringServer::lastBody(const QString& kind) const
{
    const QList<QByteArray> all = bodies(kind);
    return all.isEmpty() ? QByteArray() : all.last();
}

QStringList FakeMonitoringServer::faults() const
{
    QMutexLocker lock(&m_mutex);
    return m_faults;
}

bool FakeMonitoringServer::waitFor(const QString& kind, int count, int ms) const
{
    return SignalWaiter::waitFor([&] { return countOf(kind) >= count; }, ms);
}

LocalHttpServer::Reply FakeMonitoringServer::xml(const QString& body, int status)
{
    LocalHttpServer::Reply r;
    r.status = status;
    r.body = Declaration + body.toUtf8();
    r.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    return r;
}

LocalHttpServer::Reply FakeMonitoringServer::answer(const LocalHttpServer::Request& request)
{
    QDomDocument doc;
    const bool parsed = doc.setContent(request.body);
    const QDomElement root = doc.documentElement();
    const QDomElement auth = root.firstChildElement();
    const QDomElement body = auth.nextSiblingElement();
    const QString kind = parsed ? body.tagName() : QStringLiteral("(not xml)");

    QMutexLocker lock(&m_mutex);
    m_kinds << kind;
    m_bodies << request.body;
    if (!request.body.startsWith(Declaration) || root.tagName() != QLatin1String("Xml")
        || auth.tagName() != QLatin1String("Auth"))
        m_faults << kind + ": frame";
    if (!m_credentials.isEmpty()
        && QStringList({auth.firstChildElement("Point").text(), auth.firstChildElement("Login").text(),
                        auth.firstChildElement("Password").text()})
               != m_credentials)
        m_faults << kind + ": credentials";
    if (!request.header("Content-Type").startsWith("text/xml"))
        m_faults << kind + ": content type";

    LocalHttpServer::Reply reply;
    QList<LocalHttpServer::Reply>& queued = m_scripts[kind];
    if (!queued.isEmpty()) {
        reply = queued.takeFirst();
    } else if (kind == QLatin1String("Ping")) {
        reply = xml(QStringLiteral("<Xml><PingResult/><SessionId>%1</SessionId>%2</Xml>").arg(m_session).arg(m_commands));
        m_commands.clear();
    } else if (kind == QLatin1String("CommandReport")) {
        QString ids;
        const QDomNodeList nodes = body.elementsByTagName(QStringLiteral("Command"));
        for (int i = 0; i < nodes.count(); ++i)
            ids += QStringLiteral("<Command Id=\"%1\" State=\"1\"/>").arg(nodes.at(i).toElement().attribute("Id"));
        reply = xml(QStringLiteral("<Xml><CommandReportResult>%1</CommandReportResult></Xml>").arg(ids));
    } else if (kind == QLatin1String("EventReport")) {
        QString ids;
        const QDomNodeList nodes = body.elementsByTagName(QStringLiteral("Event"));
        for (int i = 0; i < nodes.count(); ++i)
            ids += QStringLiteral("<Event Id=\"%1\" State=\"3\"/>").arg(nodes.at(i).toElement().attribute("Id"));
        reply = xml(QStringLiteral("<Xml><EventReportResult>%1</EventReportResult></Xml>").arg(ids));
    } else if (kind == QLatin1String("HardwareReport")) {
        QString ids;
        const QDomNodeList nodes = body.elementsByTagName(QStringLiteral("Device"));
        for (int i = 0; i < nodes.count(); ++i)
            ids += QStringLiteral("<Device Id=\"%1\" Name=\"%2\"/>").arg(500 + i).arg(nodes.at(i).toElement().attribute("Name"));
        reply = xml(QStringLiteral("<Xml><HardwareResult/><Devices>%1</Devices></Xml>").arg(ids));
    } else if (kind == QLatin1String("EncashmentReport") || kind == QLatin1String("TarvikReport")) {
        const qlonglong id = body.attribute(QStringLiteral("Id")).toLongLong();
        const bool encashment = kind == QLatin1String("EncashmentReport");
        reply = xml(QStringLiteral("<Xml><%1Result><ClientId>%2</ClientId><ServerId>%3</ServerId></%1Result></Xml>")
                        .arg(kind)
                        .arg(id)
                        .arg((encashment ? 7000 : 8000) + id));
    } else if (kind == QLatin1String("TrafficReport")) {
        QString ids;
        const QDomNodeList nodes = body.elementsByTagName(QStringLiteral("Traffic"));
        for (int i = 0; i < nodes.count(); ++i) {
            const qlonglong id = nodes.at(i).toElement().attribute("ClientId").toLongLong();
            ids += QStringLiteral("<Traffic ClientId=\"%1\" Id=\"%2\"/>").arg(id).arg(9000 + id);
        }
        reply = xml(QStringLiteral("<Xml><TrafficResult/><Traffics>%1</Traffics></Xml>").arg(ids));
    } else if (kind == QLatin1String("LastTransfer")) {
        // A server that has no transfer of this kiosk yet.
        reply = xml(QStringLiteral("<Xml><LastTransferResult><ClientId>0</ClientId><PostDate>2000-01-01T00:00:00</PostDate>"
                                   "</LastTransferResult></Xml>"));
    } else if (kind == QLatin1String("TransferReport")) {
        QString ids;
        const QDomNodeList nodes = body.elementsByTagName(QStringLiteral("Transfer"));
        for (int i = 0; i < nodes.count(); ++i) {
            const qlonglong id = nodes.at(i).toElement().attribute("Id").toLongLong();
            ids += QStringLiteral("<Transfer ClientId=\"%1\" ServerId=\"%2\"/>").arg(id).arg(6000 + id);
        }
        reply = xml(QStringLiteral("<Xml><TransferResult><Transfers>%1</Transfers></TransferResult></Xml>").arg(ids));
    } else {
        reply = LocalHttpServer::Reply::withStatus(404);
    }
    if (m_held.contains(kind))
        reply.delayMs = HeldMs;
    return reply;
}

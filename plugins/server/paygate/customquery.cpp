#include "customquery.h"

#include "paygateconstants.h"
#include "vornyhandler.h"

#include <dbinterfaces/abstractdbmon.h>
#include <gatecore/abstracthttpcourier.h>

#include <QDomDocument>
#include <QUrl>

using namespace PaygateConstants;

namespace {
const char AmpMarker[] = "!#!";

QString refusal(const QString& why)
{
    return QStringLiteral("<report name=\"CustomQuery\" status=\"error\">%1</report>").arg(why.toHtmlEscaped());
}
}

CustomQuery::CustomQuery(VornyHandler* h) : HandlerWork(h)
{
}

int CustomQuery::doCommand(Command& command)
{
    if (command.type != Command::CustomQuery)
        return -1;
    AbstractDbMon* mon = dbMon();
    if (!mon)
        return 1;
    if (command.who.compare(QLatin1String(ServerSender), Qt::CaseInsensitive) != 0) {
        log(QStringLiteral("CustomQuery from '%1' refused").arg(command.who));
        command.report = refusal(QStringLiteral("sender not allowed"));
        mon->setCommandReport(command, CommandError);
        return 1;
    }
    QString text = command.params;
    text.replace(QLatin1Char('&'), QLatin1String(AmpMarker));
    QDomDocument doc;
    doc.setContent(text);
    const QDomElement root = doc.documentElement();
    QStringList names;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        names << QLatin1Char('"') + n.nodeName() + QLatin1Char('"');
    log(QStringLiteral("Custom query elements: ") + names.join(QStringLiteral(", ")));
    const QDomElement request = root.elementsByTagName(QStringLiteral("request")).item(0).toElement();
    if (request.isNull()) {
        mon->setCommandReport(command, CommandError);
        return 1;
    }
    QString url = request.attribute(QStringLiteral("url"));
    const QString method = request.attribute(QStringLiteral("method"));
    QString body = request.text();
    url.replace(QLatin1String(AmpMarker), QLatin1String("&"));
    body.replace(QLatin1String(AmpMarker), QLatin1String("&"));
    if (!url.isEmpty()) {
        const QString scheme = QUrl(url).scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            // The scheme only: the address is the command's parameter.
            log(QStringLiteral("CustomQuery url refused: %1").arg(scheme + QStringLiteral("://...")));
            command.report = refusal(QStringLiteral("only http and https addresses"));
            mon->setCommandReport(command, CommandError);
            return 1;
        }
    }
    mon->setCommandReport(command, CommandTaken);
    command.body = body;
    if (AbstractHttpCourier* c = handler->httpCourier())
        c->SendQuery(command, url, method.toLower() == QLatin1String("get") ? Get : Post);
    return 1;
}

QString CustomQuery::report(quint16 status, const QString& reply)
{
    QString safe = reply;
    safe.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QStringLiteral("<xml><response httpcode='") + QString::number(status) + QStringLiteral("'><![CDATA[")
           + safe + QStringLiteral("]]></response></xml>");
}

void CustomQuery::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    Q_UNUSED(requestId)
    if (command.type != Command::CustomQuery)
        return;
    log(QStringLiteral("CustomQuery coming aReply.length=%1").arg(reply.length()));
    command.report = report(status, reply);
    if (AbstractDbMon* mon = dbMon())
        mon->setCommandReport(command, CommandDone);
}

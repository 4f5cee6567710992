/*
 * Asks the server for the last encashment and stores the answer as the starting point of a kiosk
 * that has none. Two flags steer it: one remembers that a request was tried, the other that a
 * usable answer came, which ends the asking for the life of this object.
 */
#include "lastencashmentworker.h"

#include "monitorconstants.h"
#include "syncreport.h"
#include "xmllastencashment.h"

#include <dbinterfaces/abstractdbenc.h>

LastEncashmentWorker::LastEncashmentWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent), asked(false), answered(false)
{
    kinds << Command::LastEncashment;
    period = MonitorConstants::LastEncashmentRetry;
}

void LastEncashmentWorker::sendReport()
{
    AbstractDbEnc* enc = dbInterface<AbstractDbEnc>(AbstractDbEnc_iid);
    if (!enc || !courier || answered)
        return;
    // Asked again only while the kiosk has no encashment of its own.
    if (asked && enc->getMaxEncashmentId() != 0)
        return;
    // Set before the XML is built, so a failed attempt counts too. With a highest id of 5 the
    // first call still asks and the second returns above; with 0 it asks again.
    asked = true;
    Command command = newCommand();
    XmlLastEncashment builder;
    if (builder.createXml(command.body) == 1)
        post(command, SyncReport::reportUrl());
}

void LastEncashmentWorker::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    AbstractDbEnc* enc = dbInterface<AbstractDbEnc>(AbstractDbEnc_iid);
    if (!enc)
        return;
    // An encashment may have been made while the request was on its way; the answer is then
    // dropped, so that it cannot replace the kiosk's own numbering.
    QString clientId = QString::number(enc->getMaxEncashmentId());
    if (clientId != QLatin1String("0"))
        return;
    QString serverId;
    qlonglong minPtId = 0;
    qlonglong maxPtId = 0;
    XmlLastEncashment parser;
    connect(&parser, &XMLCommon::writeToLog, this, &MonWorker::writeToLog);
    if (!parser.parseXml(answer, clientId, serverId, minPtId, maxPtId))
        return;
    // Set once the answer is parsed, whatever the update below returns.
    answered = true;
    const int result = enc->updateMaxLastEncashmentId(clientId, serverId, minPtId, maxPtId);
    log(QStringLiteral("updateMaxLastEncashmentWorkerId=%1").arg(result == 0 ? QStringLiteral("ok") : QStringLiteral("error")));
}

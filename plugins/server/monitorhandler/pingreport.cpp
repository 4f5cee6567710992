#include "pingreport.h"

#include "monclock.h"
#include "monitorconstants.h"
#include "xmlpingreport.h"

#include <common/payment.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QSettings>

using namespace MonitorConstants;

namespace {
const char VersionGroup[] = "version";
}

PingReport::PingReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent), lastSentPaymentId(0), paymentIncluded(false), versionsChanged(false),
      versionCheckInterval(VersionCheckSeconds), sessionErrorAnswered(false)
{
    kinds << Command::Ping;
    period = PingPeriod;
    sessionId = 0;
    readVersions();
}

void PingReport::doWork()
{
    MonWorker::doWork();
    const QDateTime now = MonClock::now();
    if ((versionCheckTime.isNull() || versionCheckTime.addSecs(versionCheckInterval) < now) && !versionsChanged) {
        versionCheckTime = now;
        readVersions();
    }
}

void PingReport::sendReport()
{
    sendPing();
}

void PingReport::readVersions()
{
    QSettings* storage = Settings::instance()->getStorage();
    storage->beginGroup(QLatin1String(VersionGroup));
    const QStringList keys = storage->childKeys();
    for (const QString& key : keys) {
        const QString value = storage->value(key).toString();
        auto it = std::find_if(versions.begin(), versions.end(),
                               [&key](const QPair<QString, QString>& v) { return v.first == key; });
        if (it == versions.end()) {
            versions.append(qMakePair(key, value));
            versionsChanged = true;
        } else if (it->second != value) {
            it->second = value;
            versionsChanged = true;
        }
    }
    storage->endGroup();
    if (versionsChanged)
        sendPing();
}

void PingReport::sendPing()
{
    Command command = newCommand();
    if (!courier)
        return;
    AbstractDbEnc* enc = dbInterface<AbstractDbEnc>(AbstractDbEnc_iid);
    AbstractDbPay* pay = dbInterface<AbstractDbPay>(AbstractDbPay_iid);
    if (!enc || !pay)
        return;
    emit writeToLog(QStringLiteral("session %1").arg(sessionId), CcDebug);

    const BanknoteCountList stacker = enc->getBanknoteBoxStateByGroup(QStringLiteral("stacker"));
    const BanknoteCountList rejects = enc->getBanknoteBoxStateByGroup(QStringLiteral("rejector"));
    const BanknoteCountList dispenser = enc->getBanknoteBoxStateByGroup(QStringLiteral("dispenser"));

    Payment payment;
    payment.id = 0;
    payment.monitoringSent = 0;
    const int found = pay->getLastPayment(payment);
    emit writeToLog(QStringLiteral("ret %1").arg(found), CcDebug);

    if ((payment.id != lastSentPaymentId && payment.monitoringSent == 0) || versionsChanged) {
        lastSentPaymentId = payment.id;
        payment.monitoringSent = 0;
        paymentIncluded = true;
    } else {
        payment.id = 0;
        payment.monitoringSent = 1;
        paymentIncluded = false;
    }
    // The carried payment rides with the request, so that only the answer
    // to this ping marks it sent.
    if (paymentIncluded && payment.id != 0)
        command.id = QString::number(payment.id);

    XmlPingReport builder;
    int built = 0;
    if (sessionId != 0 && !versionsChanged) {
        built = found == 1 ? builder.createXml(command.body, payment, stacker, dispenser, rejects, sessionId)
                           : builder.createXml(command.body, sessionId);
    } else {
        if (found == -1)
            return;
        built = builder.createXml(command.body, payment, stacker, dispenser, rejects);
    }
    if (built != 1)
        return;
    versionsChanged = false;
    post(command);
}

void PingReport::readAnswer(Command& command, const QString& answer)
{
    XmlPingReport parser;
    connect(&parser, &XMLCommon::writeToLog, this, &MonWorker::writeToLog);
    qlonglong session = sessionId;
    QList<Command> commands;
    const int result = parser.parseXml(answer, session, commands);
    if (result == XmlPingReport::SessionError) {
        sessionId = 0;
        const bool again = sessionErrorAnswered;
        sessionErrorAnswered = true;
        if (!again)
            sendPing();
        return;
    }
    if (result != XmlPingReport::Accepted)
        return;

    sessionErrorAnswered = false;
    sessionId = session;
    emit sessionStarted(sessionId);

    const qlonglong carried = command.id.toLongLong();
    if (carried != 0) {
        if (AbstractDbMon* mon = dbInterface<AbstractDbMon>(AbstractDbMon_iid))
            mon->setPaymentMonitoringSent(carried);
    }
    for (Command& c : commands)
        queueCommand(c);
}

QString PingReport::allowedReceiver(const QString& whom)
{
    const QString lower = whom.toLower();
    for (const char* receiver : AllowedReceivers) {
        if (lower == QLatin1String(receiver))
            return lower;
    }
    return QString();
}

void PingReport::queueCommand(Command& command)
{
    AbstractDbMon* mon = dbInterface<AbstractDbMon>(AbstractDbMon_iid);
    if (!mon)
        return;
    const QString named = command.whom;
    const QString receiver = allowedReceiver(named);
    if (!receiver.isEmpty())
        command.whom = receiver;
    else
        command.report = QLatin1String(ReceiverNotAllowedReport);

    const int added = mon->addCommand(command);
    // By id, type and receiver only: the params may carry secrets.
    log(QStringLiteral("Server command id=%1 type=%2 whom=%3")
            .arg(command.id, Command::typeName(command.type), named));
    log(QStringLiteral("addCommand=%1").arg(added));
    if (added == 0 && receiver.isEmpty()) {
        // Closed at once: no program reads commands for that receiver, and
        // the command report tells the server why it was not run.
        mon->setCommandReport(command, CommandError);
        log(QStringLiteral("Receiver not allowed: id=%1 whom=%2").arg(command.id, named));
    }
}

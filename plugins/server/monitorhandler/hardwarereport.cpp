/*
 * Reports device states together with descriptions of the devices, and stores the record ids that
 * come back. A new session triggers a full report and opens the gate in doWork; from then on the
 * periodic work sends just the states the database lists as not sent. Both ways meet in
 * sendStates.
 */
#include "hardwarereport.h"

#include "monclock.h"
#include "monitorconstants.h"
#include "xmlhardwarereport.h"

#include <dbinterfaces/abstractdbhw.h>

HardwareReport::HardwareReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent), firstReportSent(false)
{
    kinds << Command::HardwareReport;
    period = MonitorConstants::HardwarePeriod;
}

void HardwareReport::doWork()
{
    // Nothing before the first accepted ping answer.
    if (firstReportSent)
        MonWorker::doWork();
}

void HardwareReport::sendReport()
{
    sendChangedStates();
}

void HardwareReport::newSession(qlonglong session)
{
    Q_UNUSED(session);
    log(QStringLiteral("New session emited sending firstHardwareReport"));
    // Called directly, since doWork is still closed at the first session. The flag is set
    // afterwards even if sendStates found nothing to send.
    sendAllStates();
    firstReportSent = true;
}

void HardwareReport::sendChangedStates()
{
    sendStates(false);
}

void HardwareReport::sendAllStates()
{
    sendStates(true);
}

void HardwareReport::sendStates(bool all)
{
    AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid);
    if (!hw || !courier)
        return;
    Command command = newCommand();
    QList<HWState> states;
    if (all)
        states = hw->getHwsStaus();
    else
        hw->getNotSendedHwsStatus(states);
    // The session id goes into the XML, so without one nothing is sent, whatever states were read.
    if (sessionId == 0 || states.isEmpty())
        return;
    QList<DeviceInfoRecord> info;
    for (const HWState& s : qAsConst(states)) {
        const DeviceInfoRecord record = hw->getDeviceInfo(s.hwid);
        // A device without a name adds no description, but its state stays in the report.
        if (!record.deviceName.isEmpty())
            info.append(record);
    }
    XmlHardwareReport builder;
    if (builder.createXml(command.body, states, info, sessionId) == 1)
        post(command);
}

void HardwareReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    XmlHardwareReport parser;
    connect(&parser, &XMLCommon::writeToLog, this, &MonWorker::writeToLog);
    QList<QPair<qlonglong, QString>> ids;
    // Here 1 means success; on any other result the database is left alone.
    if (parser.parseXml(answer, ids) != 1)
        return;
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid))
        hw->updateStatusRecId(ids);
}

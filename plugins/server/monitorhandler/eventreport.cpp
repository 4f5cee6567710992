/*
 * Reports due events and writes back the states the server returns for them. An event passes
 * through an interim state between the sending and the answer, so both halves work through
 * changeEventState.
 */
#include "eventreport.h"

#include "monitorconstants.h"
#include "xmleventreport.h"

#include <dbinterfaces/abstractdbhw.h>

namespace {
const int BeingReported = 2;
}

EventReport::EventReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::EventReport;
    period = MonitorConstants::EventPeriod;
}

void EventReport::sendReport()
{
    AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid);
    if (!hw || !courier)
        return;
    QList<EventRecord> events;
    if (hw->getNotSendedEvent(events) <= 0)
        return;
    Command command = newCommand();
    XmlEventReport builder;
    // Leaving here comes before the marking, so events whose XML could not be built keep their old
    // state.
    if (builder.createXml(command.body, events) != 1)
        return;
    // Marked so that the next minute's report does not take them again; the
    // server's answer writes their real state.
    hw->changeEventState(events, BeingReported);
    post(command);
}

void EventReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    QList<EventRecord> states;
    XmlEventReport parser;
    // This parser reports success as 0, unlike createXml, where it is 1.
    if (parser.parseXml(answer, states) != 0 || states.isEmpty())
        return;
    if (AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid))
        hw->changeEventState(states);
}

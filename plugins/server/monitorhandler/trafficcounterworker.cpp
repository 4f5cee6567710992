#include "trafficcounterworker.h"

#include "monitorconstants.h"

TrafficCounterWorker::TrafficCounterWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::TrafficReport;
    period = 0;
    runsOnce = true;
}

void TrafficCounterWorker::sendReport()
{
}

void TrafficCounterWorker::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    Q_UNUSED(answer);
}

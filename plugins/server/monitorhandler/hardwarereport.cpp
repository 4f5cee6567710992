#include "hardwarereport.h"

#include "monitorconstants.h"

HardwareReport::HardwareReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::HardwareReport;
    period = MonitorConstants::HardwarePeriod;
}

void HardwareReport::sendReport()
{
}

void HardwareReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    Q_UNUSED(answer);
}

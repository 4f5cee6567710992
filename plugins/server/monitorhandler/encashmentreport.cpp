#include "encashmentreport.h"

#include "monitorconstants.h"

EncashmentReport::EncashmentReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::EncashmentReport;
    period = MonitorConstants::EncashmentPeriod;
}

void EncashmentReport::sendReport()
{
}

void EncashmentReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    Q_UNUSED(answer);
}

#include "tarvikreport.h"

#include "monitorconstants.h"

TarvikReport::TarvikReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::TarvikReport;
    period = MonitorConstants::TarvikReportPeriod;
}

void TarvikReport::sendReport()
{
}

void TarvikReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    Q_UNUSED(answer);
}

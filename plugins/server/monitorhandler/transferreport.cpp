#include "transferreport.h"

#include "monitorconstants.h"

TransferReport::TransferReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::TransferReport << Command::LastTransfer;
    period = MonitorConstants::TransferPeriod;
}

void TransferReport::sendReport()
{
}

void TransferReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    Q_UNUSED(answer);
}

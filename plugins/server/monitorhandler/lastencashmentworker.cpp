#include "lastencashmentworker.h"

#include "monitorconstants.h"

LastEncashmentWorker::LastEncashmentWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::LastEncashment;
    period = 0;
    runsOnce = true;
}

void LastEncashmentWorker::sendReport()
{
}

void LastEncashmentWorker::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    Q_UNUSED(answer);
}

#include "trafficcounterworker.h"

#include "xmltrafficcounter.h"

#include <dbinterfaces/abstractdbhw.h>

TrafficCounterWorker::TrafficCounterWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::TrafficReport;
    period = 0;
    runsOnce = true;
}

void TrafficCounterWorker::sendReport()
{
    AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid);
    if (!hw || !courier)
        return;
    QList<TrafficItem> items;
    hw->getTrafficItems(items);
    if (items.isEmpty())
        return;
    Command command = newCommand();
    XmlTrafficCounter builder;
    if (builder.createXml(command.body, items) == 1)
        post(command);
}

void TrafficCounterWorker::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    XmlTrafficCounter parser;
    QList<QPair<qlonglong, qlonglong>> ids;
    parser.parseXml(answer, ids);
    AbstractDbHW* hw = dbInterface<AbstractDbHW>(AbstractDbHW_iid);
    if (!hw)
        return;
    for (const auto& id : qAsConst(ids))
        log(QStringLiteral("updateTrafficCounterServId=%1").arg(hw->updateServerTc(id.first, id.second)));
}

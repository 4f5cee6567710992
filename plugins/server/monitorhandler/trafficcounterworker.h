#pragma once

#include "monworker.h"

// Reports the daily traffic of the past days, once per load.
class TrafficCounterWorker : public MonWorker
{
    Q_OBJECT
public:
    TrafficCounterWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

#pragma once

#include "monworker.h"

// Reports each encashment to the server, the oldest unacknowledged first.
class EncashmentReport : public MonWorker
{
    Q_OBJECT
public:
    EncashmentReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

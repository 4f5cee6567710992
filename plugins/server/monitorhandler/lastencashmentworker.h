#pragma once

#include "monworker.h"

// Tells the server of a new installation's last encashment, once per load.
class LastEncashmentWorker : public MonWorker
{
    Q_OBJECT
public:
    LastEncashmentWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

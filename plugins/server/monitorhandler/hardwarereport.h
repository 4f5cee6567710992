#pragma once

#include "monworker.h"

// Reports the devices' states: all at a new session, the changed ones each minute.
class HardwareReport : public MonWorker
{
    Q_OBJECT
public:
    HardwareReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

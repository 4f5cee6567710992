#pragma once

#include "monworker.h"

// Reports the money moved between customers, collectors and boxes.
class TransferReport : public MonWorker
{
    Q_OBJECT
public:
    TransferReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

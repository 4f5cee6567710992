#pragma once

#include "monworker.h"

// Reports each cash-in visit to the server, the oldest unacknowledged first.
class TarvikReport : public MonWorker
{
    Q_OBJECT
public:
    TarvikReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

#pragma once

#include "monworker.h"

// Reports up to 20 due events a minute; the server's answer gives each its
// new state.
class EventReport : public MonWorker
{
    Q_OBJECT
public:
    EventReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

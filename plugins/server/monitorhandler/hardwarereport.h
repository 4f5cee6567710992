#pragma once

#include "monworker.h"

// Reports the devices' states: all of them at each accepted ping answer, and
// every minute in between those written since the server acknowledged them.
class HardwareReport : public MonWorker
{
    Q_OBJECT
public:
    HardwareReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

    void doWork() override;
    void newSession(qlonglong session) override;
    void sendChangedStates();
    void sendAllStates();

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;

private:
    void sendStates(bool all);

    bool firstReportSent;
};

#pragma once

#include "monworker.h"

// Asks the server for this kiosk's last encashment, so that a new
// installation goes on with the server's numbering: at the first tick, and
// again each period while the kiosk has no encashment and no answer came.
class LastEncashmentWorker : public MonWorker
{
    Q_OBJECT
public:
    LastEncashmentWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;

private:
    bool asked;
    bool answered;
};

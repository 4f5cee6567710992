#pragma once

#include "monworker.h"

#include <QPair>

class Payment;

// The heartbeat: the session, the boxes, the newest payment and, without a
// session or after a version change, the module versions. Its answer keeps
// the session and carries the server's commands into the command queue.
class PingReport : public MonWorker
{
    Q_OBJECT
public:
    PingReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

    void doWork() override;
    void sendPing();
    void readVersions();

    // The receiver as stored (lower case), or empty when the server may not
    // queue commands for it.
    static QString allowedReceiver(const QString& whom);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;

private:
    void queueCommand(Command& command);

    qlonglong lastSentPaymentId;
    bool paymentIncluded;
    QList<QPair<QString, QString>> versions;
    bool versionsChanged;
    QDateTime versionCheckTime;
    int versionCheckInterval;
    // The last answer dropped the session; a second such answer in a row
    // waits for the period instead of pinging at once again.
    bool sessionErrorAnswered;
};

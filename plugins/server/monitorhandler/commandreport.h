#pragma once

#include "monworker.h"

// Reports the finished commands the server has not confirmed yet; the
// server's answer lists those it took, and only those are marked.
class CommandReport : public MonWorker
{
    Q_OBJECT
public:
    CommandReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;
};

#pragma once

#include <gatecore/abstracthandler.h>

// The monitoring handler as the monitoring service program drives it.
class AbstractMonHandler : public AbstractHandler
{
    Q_OBJECT
public:
    explicit AbstractMonHandler(QObject* parent = nullptr) : AbstractHandler(parent) {}

    void initWorkers() override {}
    // One pass over the report workers.
    virtual void doWork() = 0;
    virtual void runTimers() = 0;
    virtual void stopTimers() = 0;
};
